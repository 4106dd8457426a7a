// The ability choice of a pressed card, the spirit-to-wild choice, the flip-amulet question and
// the leader choice's rules: what each offers, what it answers, and what it refuses.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt
#include "ui/dialogs/tests/ability_cards.h"

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "rules/tarn_card.h"
#include "rules/transaction.h"
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/flip_amulet_dialog.h"
#include "ui/dialogs/leader_dialog.h"
#include "ui/dialogs/spirit_to_wild_dialog.h"

namespace kt::testing {
namespace {

// Records what a typed dialog answered: how often, and the last value (nullopt: cancelled).
template <class T>
struct Got {
    // Tells a run not yet answered (0) from a cancelled one (1 with no value), which the value
    // alone could not.
    int count = 0;
    std::optional<T> value;
    TypedAnswerCallback<T> Callback() {
        // The callback holds the address of this object, so a Got must outlive the run it was
        // given to. The tests that pass one therefore answer or cancel before it goes out of
        // scope.
        return [this](std::optional<T> v) {
            ++count;
            value = std::move(v);
        };
    }
};

class AbilityDialogTest : public DecisionDialogsTest {
protected:
    AbilityDialogTest() { dialog = Make<KTSelectAdvancementDialogRoot>(); }
    // Runs before the members and the base fixture are destroyed, so the dialog goes first. If
    // something else has already deleted it, the QPointer is null and the delete does nothing.
    ~AbilityDialogTest() override { delete dialog.data(); }

    int32_t AbilityCard(const std::vector<bool>& inlineUsable, bool verticalUsable) {
        // The helper is a temporary that holds references; the designs it makes are stored in the
        // fixture and outlast it.
        return AbilityCards{*gs, designs}.Card(0, inlineUsable, verticalUsable);
    }
    // The leader on a field card of seat 0, and `manaCards` more field cards of one Mana each.
    int32_t LeaderCard(int32_t leader, int manaCards) {
        const int32_t card = AbilityCards{*gs, designs}.LeaderCard(0, leader);
        for (int i = 0; i < manaCards; ++i) AddCard(0);
        return card;
    }
    std::vector<int32_t> AdvancementsOf(int32_t card) { return AbilityCards{*gs, designs}.AdvancementsOf(card); }
    // Finds the nth row of a kind, counting from 0, or null. The counter drops only on rows of
    // that kind: with nth 1, the first match lowers it to 0 and the second is returned.
    AbilityOption* Row(int kind, std::size_t nth = 0) {
        for (AbilityOption* o : dialog->Options())
            if (o->kind() == kind && nth-- == 0) return o;
        return nullptr;
    }
    // Settles after opening, so the tests using this helper start from a dialog that has finished
    // its opening steps.
    void Open(int32_t card, Got<AbilityChoice>& got) {
        dialog->Open(0, card, *gs, got.Callback());
        Settle();
    }

    QPointer<KTSelectAdvancementDialogRoot> dialog;
    // Lent to cards by address, so it is kept in the fixture and not in a local of the test.
    InlineAdvancementAbilityBehaviour lentAbility;
};

// Only what is plainly the one thing to play is chosen as the dialog opens.
TEST_F(AbilityDialogTest, ThePlainlyOnlyAbilityIsPreselected) {
    struct Case {
        std::string name;
        std::vector<bool> inlineUsable;
        bool verticalUsable;
        bool lent;
        int kind;  // the row chosen (-1: none)
        std::size_t nth;
    };
    // The first three cases have exactly one usable thing, each of a different kind. The next two
    // have two, and the last has none; in those three nothing may be chosen.
    const std::vector<Case> cases = {
        {"one usable Advancement", {false, true}, false, false, AbilityOption::Inline, 1},
        {"only the vertical ability", {false, false}, true, false, AbilityOption::Vertical, 0},
        {"only a lent ability", {false}, false, true, AbilityOption::Lent, 0},
        {"two usable Advancements", {true, true}, false, false, -1, 0},
        {"an Advancement and the vertical ability", {true}, true, false, -1, 0},
        {"nothing usable", {false, false}, false, false, -1, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new card, so an ability lent in one case does not show up in the next.
        const int32_t card = AbilityCard(c.inlineUsable, c.verticalUsable);
        if (c.lent) {
            lentAbility.CanEverBeManuallyInvoked = true;
            Card& k = gs->GetCardIndex().Get(card);
            // Injected before the dialog opens, since the preselection under test happens during
            // Open.
            k.InjectTempAbility(&lentAbility, k.AdvancementRefs()[0].GetAdvancement(gs->GetAdvancementIndex()));
        }
        Got<AbilityChoice> got;
        Open(card, got);
        if (c.kind < 0) {
            // With nothing chosen the activate key must be off too; otherwise it could answer
            // without a choice.
            EXPECT_EQ(dialog->Selected(), nullptr) << c.name;
            EXPECT_FALSE(dialog->ActivateInteractable()) << c.name;
        } else {
            // Checked first, because two missing rows would both be null and compare equal below.
            ASSERT_NE(Row(c.kind, c.nth), nullptr) << c.name;
            EXPECT_EQ(dialog->Selected(), Row(c.kind, c.nth)) << c.name;
            EXPECT_TRUE(dialog->Selected()->selected()) << c.name;
            EXPECT_TRUE(dialog->ActivateInteractable()) << c.name;
        }
        Press("y");  // the in-game cancel action: the exit key's
        Settle();
        EXPECT_EQ(got.count, 1) << c.name;
        EXPECT_FALSE(got.value) << c.name << ": exit answers cancelled";
    }
}

// Activate answers the chosen row; a press on a row that cannot be used changes nothing.
TEST_F(AbilityDialogTest, ActivateAnswersTheChosenAbilityAndUnusableRowsAreSwallowed) {
    // The first Advancement has a usable inline ability and the second does not. The vertical
    // ability sits on the last Advancement, here the second.
    const int32_t card = AbilityCard({true, false}, true);
    const std::vector<int32_t> advs = AdvancementsOf(card);
    lentAbility.CanEverBeManuallyInvoked = true;
    Card& k = gs->GetCardIndex().Get(card);
    k.InjectTempAbility(&lentAbility, k.AdvancementRefs()[1].GetAdvancement(gs->GetAdvancementIndex()));
    struct Case {
        int kind;
        std::size_t nth;
        AbilityChoice want;
    };
    // The wanted choices differ in id and flags: the inline row answers advs[0], the vertical row
    // advs[1] with the third field set, and the lent row no Advancement id with the fourth field
    // set.
    const std::vector<Case> cases = {
        {AbilityOption::Inline, 0, {AbilityChoice::Kind::Ability, advs[0], false, false}},
        {AbilityOption::Vertical, 0, {AbilityChoice::Kind::Ability, advs[1], true, false}},
        {AbilityOption::Lent, 0, {AbilityChoice::Kind::Ability, kNullCardId, false, true}},
    };
    for (const Case& c : cases) {
        Got<AbilityChoice> got;
        Open(card, got);
        EXPECT_EQ(dialog->Selected(), nullptr) << "three things to play: none is chosen for the player";
        Row(c.kind, c.nth)->OnPressed();
        // Emptied after the valid press, so the list checked below holds just what the unusable
        // press adds.
        sounds.clear();
        Row(AbilityOption::Inline, 1)->OnPressed();  // its own ability cannot be used now
        // The unusable press still clicks; what it must not do is move the choice.
        EXPECT_EQ(sounds, QStringList{"Click"});
        EXPECT_EQ(dialog->Selected(), Row(c.kind, c.nth)) << "the unusable press is swallowed";
        dialog->OnActivatePressed();
        // The second press must not answer again, as the count of 1 below confirms.
        dialog->OnActivatePressed();
        ASSERT_EQ(got.count, 1);
        ASSERT_TRUE(got.value);
        EXPECT_EQ(*got.value, c.want) << "row kind " << c.kind;
        Settle();
        EXPECT_FALSE(dialog->IsOpen());
        // Opened again, nothing of the last choice is left.
        Got<AbilityChoice> again;
        Open(card, again);
        EXPECT_EQ(dialog->Selected(), nullptr);
        for (AbilityOption* o : dialog->Options()) EXPECT_FALSE(o->selected());
        // Cancels so that the run holding the address of `again` ends before that object does.
        dialog->OnCancelPressed();
        Settle();
    }
}

// The upgrade is offered in the harvest, below the purchase limit, when the Mana or the
// alternative spirit cost pays it; otherwise its row shows why, its key off and no preview.
// The pad walks the usable rows, then exit and activate; what it submits is what a press does.
TEST_F(AbilityDialogTest, ThePadWalksTheUsableRowsThenTheKeysAndActivates) {
    // Rows 0 and 2 are usable and row 1 is not, which gives the cursor something to step over.
    const int32_t card = AbilityCard({true, false, true}, false);
    const std::vector<int32_t> advs = AdvancementsOf(card);
    Got<AbilityChoice> got;
    Open(card, got);
    ASSERT_EQ(dialog->Selected(), nullptr) << "two usable rows: nothing is chosen for the player";
    EXPECT_EQ(dialog->padOption(), nullptr) << "no cursor before the pad is used";
    Press("dpdown");
    EXPECT_EQ(dialog->padOption(), Row(AbilityOption::Inline, 0)) << "the first press shows where it starts";
    Press("dpdown");
    EXPECT_EQ(dialog->padOption(), Row(AbilityOption::Inline, 2)) << "the unusable row is stepped over";
    // Confirming on a row chooses it but does not answer yet; the answer waits for the activate
    // key.
    Press("a");
    EXPECT_EQ(dialog->Selected(), Row(AbilityOption::Inline, 2));
    // Down from the last usable row leaves the list and lands on the exit key, not on activate.
    Press("dpdown");
    EXPECT_EQ(dialog->padKey(), KTSelectAdvancementDialogRoot::kExitKey);
    Press("dpright");
    EXPECT_EQ(dialog->padKey(), KTSelectAdvancementDialogRoot::kActivateKey);
    Press("dpright");
    EXPECT_EQ(dialog->padKey(), KTSelectAdvancementDialogRoot::kActivateKey) << "the row ends there";
    Press("a");
    ASSERT_EQ(got.count, 1);
    ASSERT_TRUE(got.value.has_value());
    // Row 2 was chosen, so its own Advancement must come back: the skipped row may not shift the
    // index.
    EXPECT_EQ(got.value->advancementId, advs[2]);

    // The next opening starts on the row chosen for the player, hidden again.
    const int32_t single = AbilityCard({true}, false);
    // Reuses the same recorder, so the count goes on from 1 and the cancel below must bring it to
    // 2 and empty the value.
    Open(single, got);
    EXPECT_EQ(dialog->padOption(), nullptr);
    // The first press only reveals the cursor, whichever direction it has; here it appears on the
    // preselected row.
    Press("dpup");
    EXPECT_EQ(dialog->padOption(), dialog->Selected());
    ASSERT_NE(dialog->Selected(), nullptr);
    // Exit on the pad cancels as the key does.
    Press("dpdown");
    Press("a");
    EXPECT_EQ(got.count, 2);
    EXPECT_FALSE(got.value.has_value());
}

// Checks that the upgrade row appears in every case, while its key, preview and caption depend on
// phase, purchase limit and cost.
TEST_F(AbilityDialogTest, TheLeaderUpgradeIsOfferedOnlyWhenTheRulesAllowIt) {
    struct Case {
        std::string name;
        Turn::ePhase phase;
        int manaCards;  // the leader's side costs 2 and yields 1 itself
        bool altCostPayable;
        bool limitReached;
        const char* why;  // null: offered
    };
    // Each refused case breaks a single condition, so the expected caption has one possible cause.
    // Two Mana cards and the leader's own yield make 3 against a cost of 2; with no cards there is
    // just 1, which is too little.
    const std::vector<Case> cases = {
        {"paid in Mana", Turn::ePhase::Harvest, 2, false, false, nullptr},
        {"paid by the alternative cost", Turn::ePhase::Harvest, 0, true, false, nullptr},
        {"outside the harvest", Turn::ePhase::Planting, 2, false, false, "ui_upgrade_leader_harvest_only"},
        {"purchase limit reached", Turn::ePhase::Harvest, 2, false, true, "ui_upgrade_leader_limit_reached"},
        {"not enough", Turn::ePhase::Harvest, 0, false, false, "ui_upgrade_leader_cannot_afford"},
    };
    for (const Case& c : cases) {
        // A new state for each case keeps the Mana and spirits of earlier cases from paying for
        // this one. The designs and leader sides carry on, hence the names numbered by list size.
        gs = test::NewState(2);
        const int32_t leader = AddLeader("Chief" + std::to_string(leaderSides.size()));
        if (c.altCostPayable) {
            // The last but one entry is the side the new leader is showing, whose upgrade cost is
            // the one that applies.
            leaderSides[leaderSides.size() - 2]->AltUpgradeCost = Currency{}.With(&Currency::AnimalSpirit, 1);
            auto d = test::Design("Paw" + std::to_string(designs.size()), Currency{}.With(&Currency::AnimalSpirit, 1));
            designs.push_back(d);
            // This extra field card carries one animal spirit, exactly the alternative cost. Mana
            // alone is 1 of the 2 needed, so only the alternative can pay.
            Card& paw = gs->GetCardIndex().Add(Card::Create(gs->GetCardIndex().GetNextId(), 0));
            Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
            a.Active = true;
            paw.AddAdvancement(AdvancementRef(a), gs->GetAdvancementIndex());
            gs->Players[0].Field.push_back(CardRef(paw));
        }
        const int32_t card = LeaderCard(leader, c.manaCards);
        gs->Turn.Phase = c.phase;
        Player& player = gs->Players[0];
        // With a limit of 1, the single Advancement transaction added below is enough to reach it.
        player.MaxAdvancementPurchase = 1;
        if (c.limitReached) player.CurrentTurnTransactions.push_back(Transaction(Currency::Zero, Transaction::ePCardType::Advancement));
        Got<AbilityChoice> got;
        Open(card, got);
        EXPECT_TRUE(dialog->UpgradeShown()) << c.name;
        EXPECT_EQ(dialog->UpgradeInteractable(), c.why == nullptr) << c.name;
        EXPECT_EQ(dialog->PreviewShown(), c.why == nullptr) << c.name;
        EXPECT_EQ(dialog->upgradeCaption(), c.why ? "text of " + QString::fromLatin1(c.why) : QString()) << c.name;
        // A refused case must be cancelled by hand: pressing the off key leaves the dialog open
        // and the run unanswered.
        if (c.why) {
            dialog->OnUpgradePressed();
            EXPECT_TRUE(dialog->IsOpen()) << c.name << ": the off key does nothing";
            dialog->OnCancelPressed();
            Settle();
            continue;
        }
        EXPECT_TRUE(dialog->Preview()->Upgraded()) << "the preview shows the other side";
        // The preview shows the upgraded side without touching the game state, so opening the
        // dialog upgrades nothing.
        EXPECT_FALSE(gs->GetAdvancementIndex().Get(leader).Upgraded()) << "the leader itself is unchanged";
        // The upgrade is answered once the dialog has closed, not before.
        dialog->OnUpgradePressed();
        // One step is enough to catch an answer given too early, but not enough for the dialog to
        // close.
        host.Step();
        EXPECT_EQ(got.count, 0) << c.name;
        Settle();
        EXPECT_FALSE(dialog->IsOpen());
        ASSERT_EQ(got.count, 1) << c.name;
        ASSERT_TRUE(got.value) << c.name;
        EXPECT_EQ(*got.value, (AbilityChoice{AbilityChoice::Kind::UpgradeLeader, leader, false, false})) << c.name;
    }
}

TEST_F(AbilityDialogTest, ACardWithoutAnUpgradableLeaderHasNoUpgradeRowAndBadRequestsAreCancelled) {
    // A card without a leader: the row must be missing altogether, not merely switched off as in
    // the refused cases of the test above.
    const int32_t plain = AbilityCard({true}, false);
    Got<AbilityChoice> got;
    Open(plain, got);
    EXPECT_FALSE(dialog->UpgradeShown());
    dialog->OnCancelPressed();
    Settle();

    const int32_t leader = AddLeader("Stone");
    // Set on the side now showing. The harvest phase and three Mana cards remove the other grounds
    // for refusal, so the missing row can only come from this flag.
    leaderSides[leaderSides.size() - 2]->EverAllowUpgrade = false;
    gs->Turn.Phase = Turn::ePhase::Harvest;
    Got<AbilityChoice> noUpgrade;
    Open(LeaderCard(leader, 3), noUpgrade);
    EXPECT_FALSE(dialog->UpgradeShown()) << "a side that never upgrades offers no row";
    dialog->OnCancelPressed();
    Settle();

    ScopedLogCapture log;
    // Each pair has one bad half: an unknown card for seat 0, then a known card for a seat that
    // does not exist.
    for (auto [seat, card] : {std::pair{0, 999}, std::pair{5, plain}}) {
        Got<AbilityChoice> refused;
        // Opened without the settling helper, because a refusal has to be answered within the call
        // itself.
        dialog->Open(seat, card, *gs, refused.Callback());
        EXPECT_EQ(refused.count, 1);
        EXPECT_FALSE(refused.value);
        EXPECT_FALSE(dialog->IsOpen());
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "ability dialog refused"), 2);
}

// ---- spirit to wild ------------------------------------------------------------------------------

class SpiritToWildTest : public DecisionDialogsTest {
protected:
    SpiritToWildTest() {
        dialog = Make<KTPlayerResourceModifyDialogRoot>();
        // The asking card; its id is valid, so a refusal in these tests cannot come from a missing
        // card.
        card = AddCard(0);
    }
    ~SpiritToWildTest() override { delete dialog.data(); }
    // Spells out all four counters in the order animal, sky, forest, wild.
    static Currency Held(int animal, int sky, int forest, int wild) {
        return Currency{}
            .With(&Currency::AnimalSpirit, animal)
            .With(&Currency::SkySpirit, sky)
            .With(&Currency::ForestSpirit, forest)
            .With(&Currency::WildSpirit, wild);
    }
    QPointer<KTPlayerResourceModifyDialogRoot> dialog;
    int32_t card = kNullCardId;
};

TEST_F(SpiritToWildTest, TheConfirmKeyCarriesTheCostWhenThereIsOne) {
    // Passes no callback, as this test looks at the caption and not at the answer.
    dialog->Open(0, *gs, Held(1, 0, 0, 0), ePCard::Card, card, Currency::Zero);
    EXPECT_EQ(dialog->ConfirmText(), QStringLiteral("text of ui_common_ok"));
    // Ends the first run before the same dialog is opened again with a cost.
    dialog->OnCancelPressed();
    Settle();
    dialog->Open(0, *gs, Held(1, 0, 0, 0), ePCard::Card, card, test::Mana(1));
    const QString caption = dialog->ConfirmText();
    EXPECT_TRUE(caption.startsWith("text of ui_common_ok text of symbol_left_bracket")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("text of symbol_right_bracket")) << caption.toStdString();
    // The prefix and suffix checks would also pass with nothing between the brackets, so the
    // length must exceed both parts together.
    EXPECT_GT(caption.size(), QStringLiteral("text of ui_common_ok text of symbol_left_bracket"
                                             "text of symbol_right_bracket").size())
        << "the cost itself stands between the brackets";
}

TEST_F(SpiritToWildTest, ALaterChoiceReplacesTheEarlierAndOnlyTheSpiritIsGivenUp) {
    Got<Currency> got;
    // Two animal, one sky, no forest and three wild: a row that can spare a token, one that drops
    // to 0, and one that cannot be chosen.
    dialog->Open(0, *gs, Held(2, 1, 0, 3), ePCard::Card, card, Currency::Zero, got.Callback());
    Settle();
    EXPECT_FALSE(dialog->AcceptInteractable());
    EXPECT_FALSE(dialog->Row(KTPlayerResourceModifyDialogRoot::Forest)->enabled());

    dialog->SelectResource(KTPlayerResourceModifyDialogRoot::Animal);
    dialog->SelectResource(KTPlayerResourceModifyDialogRoot::Sky);
    dialog->SelectResource(KTPlayerResourceModifyDialogRoot::Forest);  // none held: ignored
    EXPECT_EQ(dialog->SelectedRow(), KTPlayerResourceModifyDialogRoot::Sky);
    // Animal goes back to its full 2 once Sky replaces it. Sky shows 1 - 1 = 0 and wild 3 + 1 = 4.
    EXPECT_EQ(dialog->Row(KTPlayerResourceModifyDialogRoot::Animal)->shownCount(), 2);
    EXPECT_FALSE(dialog->Row(KTPlayerResourceModifyDialogRoot::Animal)->given());
    EXPECT_EQ(dialog->Row(KTPlayerResourceModifyDialogRoot::Sky)->shownCount(), 0);
    EXPECT_TRUE(dialog->Row(KTPlayerResourceModifyDialogRoot::Sky)->given());
    EXPECT_EQ(dialog->wildCount(), 4);
    EXPECT_TRUE(dialog->AcceptInteractable());

    // The hover marker goes only to rows with tokens; any other number hides it.
    dialog->OnPointerOver(KTPlayerResourceModifyDialogRoot::Animal);
    EXPECT_EQ(dialog->HoveredRow(), KTPlayerResourceModifyDialogRoot::Animal);
    // Hovering an empty row does not hide the marker; it stays on the last row that had tokens.
    dialog->OnPointerOver(KTPlayerResourceModifyDialogRoot::Forest);
    EXPECT_EQ(dialog->HoveredRow(), KTPlayerResourceModifyDialogRoot::Animal);
    dialog->OnPointerOver(7);
    EXPECT_EQ(dialog->HoveredRow(), -1);

    dialog->OnCompletePressed();
    ASSERT_EQ(got.count, 1);
    ASSERT_TRUE(got.value);
    // The wild count of 4 was for display only; the answer carries the -1 for sky and leaves the
    // wild counter at 0.
    EXPECT_EQ(*got.value, Currency{}.With(&Currency::SkySpirit, -1)) << "no wild spirit: the caller adds it";
}

TEST_F(SpiritToWildTest, WithoutSpiritsThePlayerCanOnlyExit) {
    Got<Currency> got;
    // The two wild spirits make no difference, since there is no wild row to give up.
    dialog->Open(0, *gs, Held(0, 0, 0, 2), ePCard::Card, card, Currency::Zero, got.Callback());
    Settle();
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(dialog->Row(r)->enabled());
        dialog->SelectResource(r);
    }
    // With nothing chosen, pressing the confirm key must leave the run unanswered, so the cancel
    // below is its first answer.
    dialog->OnCompletePressed();
    EXPECT_EQ(got.count, 0);
    EXPECT_TRUE(dialog->ExitInteractable());
    dialog->OnCancelPressed();
    ASSERT_EQ(got.count, 1);
    EXPECT_FALSE(got.value);
}

// The asking card shows as a field card or a Tarn card; any other source type is logged and
// cancelled, and never crashes.
TEST_F(SpiritToWildTest, TheSourceIsAFieldCardOrATarnCardAndAnyOtherTypeIsRefused) {
    TarnCardData tarnData;
    tarnData.ObjectName = tarnData.Name = "Aerie";
    tarnData.CardVisualsTemplate = "TarnCardVisuals";
    // Added to the index first, as the dialog is given just the id and the type.
    const int32_t tarn = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &tarnData)).ID;
    struct Case {
        ePCard type;
        int32_t id;
        int shownAs;  // -1: refused
    };
    // The last case pairs a valid card id with a type made from a bare number, so the type alone
    // must cause the refusal.
    const std::vector<Case> cases = {
        {ePCard::Card, card, DialogSourceViews::FieldCard},
        {ePCard::TarnCard, tarn, DialogSourceViews::Tarn},
        {ePCard::Amulet, 0, -1},
        {ePCard::Advancement, 0, -1},
        {static_cast<ePCard>(42), card, -1},
    };
    ScopedLogCapture log;
    for (const Case& c : cases) {
        Got<Currency> got;
        dialog->Open(0, *gs, Held(1, 1, 1, 0), c.type, c.id, Currency::Zero, got.Callback());
        // Refusals are answered inside Open, so these checks need no settling, and the loop moves
        // on because there is nothing to cancel.
        if (c.shownAs < 0) {
            EXPECT_EQ(got.count, 1) << ToString(c.type);
            EXPECT_FALSE(got.value);
            EXPECT_FALSE(dialog->IsOpen());
            continue;
        }
        EXPECT_EQ(got.count, 0) << ToString(c.type);
        EXPECT_EQ(dialog->Source()->kind(), c.shownAs) << ToString(c.type);
        dialog->OnCancelPressed();
        Settle();
    }
    // Three of the five cases are refused for their type, and each must log exactly one error.
    EXPECT_EQ(log.Count(LogLevel::Error, "Sunstone Aerie dialog called with unknown source type"), 3);
}

// ---- flip amulet ---------------------------------------------------------------------------------

class FlipAmuletTest : public DecisionDialogsTest {
protected:
    FlipAmuletTest() {
        dialog = Make<KTFlipAmuletDialogRoot>();
        amulet = AddAmulet("Ember");
        // The seat owns the amulet as well as the index, as it would in a game.
        gs->Players[0].AmuletRef = AmuletRef(amulet);
    }
    ~FlipAmuletTest() override { delete dialog.data(); }
    QPointer<KTFlipAmuletDialogRoot> dialog;
    int32_t amulet = kNullCardId;
};

TEST_F(FlipAmuletTest, YesFlipsNoKeepsAndNothingElseAnswers) {
    // Taken before either answer, to show at the end that neither of them changed the amulet
    // itself.
    const auto stateBefore = gs->GetAmuletIndex().Get(amulet).State;
    for (bool yes : {true, false}) {
        Got<bool> got;
        dialog->Open(0, "Ember", "Flip it?", amulet, *gs, got.Callback());
        Settle();
        EXPECT_TRUE(dialog->AmuletsShown());
        EXPECT_FALSE(dialog->UsedAmulet()->activeFace());
        EXPECT_TRUE(dialog->ActiveAmuletView()->activeFace());
        // Both ways of cancelling are tried while the question is open, and neither may answer it.
        Press("y");  // the in-game cancel action
        dialog->OnCancelPressed();
        EXPECT_EQ(got.count, 0) << "there is no cancel";
        if (yes) dialog->ChooseYes();
        else dialog->ChooseNo();
        // A press after the answer must be ignored. In the second round it would turn a no into a
        // yes if it counted.
        dialog->ChooseYes();
        ASSERT_EQ(got.count, 1);
        ASSERT_TRUE(got.value);
        EXPECT_EQ(*got.value, yes);
        Settle();
        EXPECT_FALSE(dialog->IsOpen());
    }
    EXPECT_EQ(gs->GetAmuletIndex().Get(amulet).State, stateBefore) << "the pictures are the dialog's own";
}

TEST_F(FlipAmuletTest, WithoutAnAmuletOnlyTheTextsAndKeysShow) {
    // One id stands for no amulet and the other names none in the index; both must lead to the
    // same plain form.
    for (int32_t id : {kNullCardId, 777}) {
        Got<bool> got;
        dialog->Open(0, "Title", "Flip your mana token?", id, *gs, got.Callback());
        EXPECT_FALSE(dialog->AmuletsShown());
        EXPECT_EQ(dialog->messageText(), QStringLiteral("Flip your mana token?"));
        dialog->ChooseNo();
        Settle();
        EXPECT_EQ(got.count, 1);
    }
}

// The amulets fade in over 0.2 s as the dialog opens and out over 0.2 s as it closes.
TEST_F(FlipAmuletTest, TheAmuletsFadeWithTheOpeningAndTheClosing) {
    dialog->Open(0, "Ember", "Flip it?", amulet, *gs);
    // Six steps land in the middle of the fade, so the bounds are loose. Eight more, 14 in all,
    // must reach exactly 1.
    host.Steps(6);
    EXPECT_GT(dialog->amuletsOpacity(), 0.2);
    EXPECT_LT(dialog->amuletsOpacity(), 0.8);
    host.Steps(8);
    EXPECT_DOUBLE_EQ(dialog->amuletsOpacity(), 1);
    dialog->ChooseYes();
    // The fade out starts from full opacity and is sampled at the same two points, ending at
    // exactly 0.
    host.Steps(6);
    EXPECT_GT(dialog->amuletsOpacity(), 0.2);
    EXPECT_LT(dialog->amuletsOpacity(), 0.8);
    host.Steps(8);
    EXPECT_DOUBLE_EQ(dialog->amuletsOpacity(), 0);
}

// ---- leader rules --------------------------------------------------------------------------------

// Each offered leader shows the rules of the side shown, and the flip shows the other side's.
TEST_F(DecisionDialogsTest, TheLeaderChoiceShowsEachLeadersRules) {
    const int32_t a = AddLeader("Algen");
    const int32_t b = AddLeader("Barka");
    // Both sides of each leader get their own text, so showing the wrong side's rules would fail.
    // This has to happen before the dialog opens and reads them.
    for (auto& side : leaderSides) {
        auto inl = std::make_shared<InlineAdvancementAbilityBehaviour>();
        inl->Name = side->ObjectName;
        inl->Description = "Rules of " + side->Name;
        side->InlineAbility = inl;
        side->BindAbilities();
    }
    auto* leader = Make<KTSelectLeaderDialogRoot>();
    leader->Open(0, {a, b}, *gs);
    Settle();
    // Stops here if an entry is missing, since the loops below index both.
    ASSERT_EQ(leader->Entries().size(), 2u);
    const std::vector<QString> names = {"Algen", "Barka"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(leader->Entries()[i]->RulesText(), "Rules of " + names[i]);
        EXPECT_EQ(leader->Entries()[i]->LeaderName(), names[i]);
    }
    // A single call flips both leaders, so each entry must now show the name and rules ending in
    // Risen.
    leader->FlipCards();
    Settle();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(leader->Entries()[i]->RulesText(), "Rules of " + names[i] + " Risen");
        EXPECT_EQ(leader->Entries()[i]->LeaderName(), names[i] + " Risen");
    }
    // Made by this test and not by a fixture destructor, so it is deleted here by hand.
    delete leader;
}

}  // namespace
}  // namespace kt::testing
