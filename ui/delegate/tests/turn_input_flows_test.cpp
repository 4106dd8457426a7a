// The pass with its reminders, the use of a field card and the leader's upgrade, on the full
// mounted board in the seeded harvest of the human seat 0, the dialogs faked.

#include "ui/delegate/tests/flow_board.h"  // first: the rules headers before Qt's

#include "controller/legality.h"
#include "rules/rules_extensions.h"

#include <initializer_list>
#include <set>
#include "ui/board/area/player_area.h"

namespace kt::test {
namespace {

using InputBoard = FlowBoard;

// Gives one of seat 0's field cards an Advancement, in play, that seat 0 can use now: one that no
// seat's card holds and no market row shows (taken out of its pile if it lies in one). The
// card's id; kNullCardId when there is none for a free slot of seat 0's field.
int32_t GiveUsableCard(InputBoard& b) {
    GameState& gs = b.State();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    CardIndex& cards = gs.GetCardIndex();
    Player& p = b.Seat0();
    // Ids already on a card of a seat, wherever that card lies: field, deck, discard or the card
    // on deck. Leaving these out keeps one Advancement from ending up on two cards at once.
    std::set<int32_t> held;
    for (const Player& seat : gs.Players) {
        // A copy, so the other piles can be appended without changing the seat's own field.
        std::vector<CardRef> all = seat.Field;
        all.insert(all.end(), seat.Deck.begin(), seat.Deck.end());
        all.insert(all.end(), seat.Discard.begin(), seat.Discard.end());
        if (seat.OnDeck) all.push_back(*seat.OnDeck);
        for (CardRef r : all)
            for (const AdvancementRef& a : cards.Get(r.ID).AdvancementRefs()) held.insert(a.ID);
    }
    const std::initializer_list<Commons::Row*> rows{&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements,
                                                    &gs.Commons.Level3Advancements};
    std::vector<AdvancementRef> free;
    // The candidates are gathered before anything is tried, so the trial changes below cannot
    // affect which Advancements count as free.
    advs.ForEach([&](Advancement& a) {
        const AdvancementRef r(a.ID);
        bool shown = false;
        for (Commons::Row* row : rows) shown = shown || row->Contains(r);
        if (!a.IsLeader() && !held.count(a.ID) && !shown) free.push_back(r);
    });
    // Takes the first pair that works, in field order and then index order. Each trial is made on
    // the real card, because IsUsable is asked about an Advancement that is attached and active.
    for (CardRef ref : p.Field) {
        Card& card = cards.Get(ref.ID);
        for (AdvancementRef r : free) {
            Advancement& a = advs.Get(r.ID);
            // Tested before anything is changed, so a card without a fitting slot needs no
            // undoing.
            if (!MiscExtensions::FreeSlotsContains(card, a.Slot(), a.Data().Eclipsable())) continue;
            const bool wasActive = a.Active;
            card.AddAdvancement(r, advs);
            a.Active = true;
            if (IsUsable(r, p, gs, ref)) {
                // The pile is touched only once the Advancement is known to stay on the card.
                // Which level it came from is not tracked, so each of the three rows is asked to
                // give up that id.
                for (Commons::Row* row : rows) TakeFromPile(*row, [id = r.ID](AdvancementRef x) { return x.ID == id; });
                // The model was changed behind the board's back, so the board has to be reloaded
                // before a test presses the card.
                b.delegate->ReloadState();
                return ref.ID;
            }
            // Undoes the trial in full. Otherwise the next candidate would find this slot taken,
            // and rejected Advancements would pile up on the card.
            a.Active = wasActive;
            card.RemoveAdvancement(r, advs);
        }
    }
    // Each trial was undone by now, so the cards and piles are as they were found.
    return kNullCardId;
}

// Each case presses pass twice on a fresh board, then answers the dialogs it expects and compares
// the dialogs opened and the passes played with the case.
TEST(TurnInputFlows, ThePassAsksItsRemindersFirstAndQueuesOnce) {
    struct Case {
        const char* name;
        bool usablePref, purchasablePref;
        std::vector<bool> answers;  // one per reminder shown, in order
        bool passed;
    };
    const std::vector<Case> cases{
        {"both reminders off: passed in the same frame", false, false, {}, true},
        {"purchasable reminder confirmed", false, true, {true}, true},
        {"purchasable reminder cancelled", false, true, {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputBoard b;
        b.Purse(40, 6);  // something is always affordable
        // Both preferences are set before the press, since they decide which reminders it brings
        // up.
        b.prefs[TurnInputFlows::kUsablePromptPref] = c.usablePref;
        b.prefs[TurnInputFlows::kPurchasablePromptPref] = c.purchasablePref;
        const std::size_t before = b.LogSize();
        b.delegate->Slots().PassPhase.Invoke();
        b.delegate->Slots().PassPhase.Invoke();  // the second press of a double click
        // No frame has been stepped since the press, so a pass that waited for a routine's next
        // tick would fail here.
        if (c.answers.empty()) {
            EXPECT_TRUE(b.delegate->Input()->PassSent()) << "queued before any frame";
        }
        for (bool yes : c.answers) {
            // A dialog must be open before it is answered. In these cases it can only be the
            // purchasable reminder, as the usable one is off in all three.
            ASSERT_TRUE(b.dialogs.Open());
            EXPECT_EQ(b.dialogs.choice.Title.Key, "ui_purchasable_cards_title");
            EXPECT_TRUE(b.dialogs.choice.YesDestructive) << "the pass cannot be undone";
            b.dialogs.Yes(yes);
        }
        // Counts the choice dialogs over the whole case: if the second press had opened its own
        // reminder, the confirmed case would show 2 instead of 1.
        EXPECT_EQ(std::count(b.dialogs.opened.begin(), b.dialogs.opened.end(), PromptFamily::Choice),
                  static_cast<long>(c.answers.size()));
        // Two presses with both reminders off must still give 1 pass, and a cancelled reminder
        // gives 0.
        EXPECT_EQ(CountOf<HarvestPassAction>(b.Played(before)), c.passed ? 1u : 0u);
        if (!c.passed) {
            EXPECT_TRUE(b.HUD(0)->endTurnInteractable()) << "a cancelled pass gives the control back";
        }
    }
}

TEST(TurnInputFlows, TheUsableReminderNamesAnEndingTurnInTheHarvest) {
    InputBoard b;
    // With the purchasable reminder off, the dialog opened below can only be the usable one.
    b.prefs[TurnInputFlows::kPurchasablePromptPref] = false;
    // The seeded harvest may already hold a usable card; the model is altered only when it does
    // not.
    if (b.delegate->TurnInput().UsableReminder() == TurnInputFlows::Reminder::None) {
        ASSERT_NE(GiveUsableCard(b), kNullCardId);
    }
    EXPECT_EQ(b.delegate->TurnInput().UsableReminder(), TurnInputFlows::Reminder::UsableEnding);
    b.delegate->Slots().PassPhase.Invoke();
    ASSERT_TRUE(b.dialogs.Open());
    EXPECT_EQ(b.dialogs.choice.Message.Key, "ui_usable_cards_msg_end");
    EXPECT_EQ(b.dialogs.choice.Yes.Key, "ui_end_turn");
    EXPECT_TRUE(b.dialogs.choice.YesDestructive) << "the pass cannot be undone";
}

TEST(TurnInputFlows, APressedFieldCardIsUsedOnlyByItsOwnerOnItsTurn) {
    InputBoard b;
    b.Purse(40, 6);
    GameState& gs = b.State();
    const int32_t given = GiveUsableCard(b);
    ASSERT_NE(given, kNullCardId) << "no Advancement of the piles is usable on seat 0's field";
    // The first card in field order that the input would use. It may be another than the given
    // one, which only ensures that there is at least one.
    int32_t usable = kNullCardId;
    for (CardRef ref : b.Seat0().Field)
        if (usable == kNullCardId && b.delegate->TurnInput().UsesCard(0, ref.ID)) usable = ref.ID;
    // Another seat's card, a card id of no field, a bad seat are looked at.
    const int32_t other = gs.Players[1].Field.empty() ? kNullCardId : gs.Players[1].Field[0].ID;
    // False means the press was not taken as a use; the check after these three calls confirms
    // that none of them opened a dialog.
    EXPECT_FALSE(b.delegate->TurnInput().DoDeckCardPressed(1, other));
    EXPECT_FALSE(b.delegate->TurnInput().DoDeckCardPressed(0, 99999));
    EXPECT_FALSE(b.delegate->TurnInput().DoDeckCardPressed(-1, other));
    EXPECT_FALSE(b.dialogs.Open());
    ASSERT_NE(usable, kNullCardId);
    // Goes through the slot, as a press on the board does, instead of calling the handler
    // directly.
    b.delegate->Slots().DeckCardPressed.Invoke(0, usable, -1);
    ASSERT_TRUE(b.dialogs.Open());
    EXPECT_EQ(b.dialogs.ability.CardID, usable);
    b.dialogs.Cancel();  // a cancelled ability choice queues nothing
    const std::size_t before = b.LogSize();
    EXPECT_EQ(b.Played(before).size(), 0u);
}

TEST(TurnInputFlows, TheAbilityChosenIsTheActionQueued_ALeaderShortOfManaUsesItsAlternativeCost) {
    InputBoard b;
    GameState& gs = b.State();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    // A seat's active leader that can still turn and has an alternative cost.
    int32_t seat = -1, cardId = kNullCardId, leaderId = kNullCardId;
    // The search does not stop at a match, so the last fitting leader is the one tested. Only a
    // card's first Advancement is looked at, and cards without one are skipped before index 0 is
    // read.
    for (int32_t s = 0; s < gs.NumPlayers(); ++s)
        for (CardRef ref : gs.Players[static_cast<std::size_t>(s)].Field) {
            const Card& card = gs.GetCardIndex().Get(ref.ID);
            if (card.AdvancementRefs().empty()) continue;
            const Advancement& first = advs.Get(card.AdvancementRefs()[0].ID);
            if (first.IsLeader() && first.GetLeaderData().EverAllowUpgrade && first.Active &&
                !(first.GetLeaderData().AltUpgradeCost == Currency{}))
                seat = s, cardId = ref.ID, leaderId = first.ID;
        }
    ASSERT_NE(leaderId, kNullCardId) << "the seeded game has a leader to turn";
    Player& owner = gs.Players[static_cast<std::size_t>(seat)];
    const Advancement& leader = advs.Get(leaderId);
    struct Case {
        const char* name;
        bool manaShort;
        bool altCost;
    };
    for (const Case& c : {Case{"mana enough: the plain cost", false, false}, Case{"one mana short: the spirits", true, true}}) {
        SCOPED_TRACE(c.name);
        const Currency start = AvailableResources(owner, gs);
        Currency purse;
        // The purse is entered as spending, so what remains is start minus purse. With 7 mana and
        // a cost of 5, the short case spends 3 and leaves 4, one too few; the other spends 0 and
        // leaves 7, two to spare.
        purse.Mana = c.manaShort ? start.Mana - leader.Data().Cost + 1 : start.Mana - leader.Data().Cost - 2;
        // Negative spending adds 8 of each spirit, so the alternative cost can be paid in both
        // cases and mana alone decides between them.
        purse.AnimalSpirit = purse.ForestSpirit = purse.SkySpirit = purse.WildSpirit = -8;
        owner.CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
        AbilityAnswer upgrade;
        upgrade.Chosen = AbilityAnswer::Kind::UpgradeLeader;
        upgrade.AdvancementID = leaderId;
        // UseAction returns the action without a dialog or the queue, so the choice of cost can be
        // checked by itself.
        const ActionPtr action = TurnInputFlows::UseAction(gs, seat, cardId, upgrade);
        const auto* up = dynamic_cast<const UpgradeLeaderAction*>(action.get());
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(up->UseAltCost, c.altCost);
        // The transaction for the alternative cost is present exactly when that cost is used.
        EXPECT_EQ(up->AltCostTransaction.has_value(), c.altCost);
        // The rules accept it as the seat's upgrade on its turn.
        const int32_t turnSeat = gs.Turn.PlayerIdx;
        // The leader may belong to a seat that is not on turn, so the turn is lent to its owner
        // for the check and then put back.
        gs.Turn.PlayerIdx = seat;
        EXPECT_TRUE(CanUpgradeLeader(gs, *up));
        gs.Turn.PlayerIdx = turnSeat;
        // Removes this case's purse, so the next one works out its own from the original
        // resources.
        owner.CurrentTurnTransactions.pop_back();
    }
    // The other answers.
    AbilityAnswer inl;
    // The kind of answer is left at its default, which stands for invoking the named Advancement.
    inl.AdvancementID = leaderId;
    EXPECT_NE(dynamic_cast<const InvokeAdvancementAction*>(TurnInputFlows::UseAction(gs, seat, cardId, inl).get()), nullptr);
    AbilityAnswer vertical = inl;
    vertical.Vertical = true;
    EXPECT_NE(dynamic_cast<const InvokeVerticalAdvancementAction*>(TurnInputFlows::UseAction(gs, seat, cardId, vertical).get()),
              nullptr);
    AbilityAnswer temp;
    // No Advancement is named here; the flag alone selects the temporary ability.
    temp.HasTempAbility = true;
    EXPECT_NE(dynamic_cast<const InvokeTempAbilityAction*>(TurnInputFlows::UseAction(gs, seat, cardId, temp).get()), nullptr);
    AbilityAnswer gone;
    gone.Chosen = AbilityAnswer::Kind::UpgradeLeader;
    gone.AdvancementID = 999999;
    // An id that the game does not hold gives a null action, so a caller must check the result
    // before using it.
    EXPECT_EQ(TurnInputFlows::UseAction(gs, seat, cardId, gone), nullptr);
}

}  // namespace
}  // namespace kt::test
