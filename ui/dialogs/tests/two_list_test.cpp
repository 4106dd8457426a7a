// The two-list dialogs (grant and move-Advancement), the Burrow Wyrm question and the Advancement
// priority question, on a small game built in code: what each offers, refuses and answers; and
// the copies of a board card that fly out of the board and back.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt
#include "ui/dialogs/tests/ability_cards.h"

#include <QPointer>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "ui/cards/views/field_card_picture.h"
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/board_card_places.h"
#include "ui/dialogs/burrow_wyrm_dialog.h"
#include "ui/dialogs/grant_dialog.h"
#include "ui/dialogs/move_advancement_dialog.h"
#include "ui/dialogs/priority_dialog.h"

namespace kt::testing {
namespace {

// Cases build a game state from three pieces: Worded makes a design, EmptyCard puts a card on a
// seat's field, and Sleeve attaches an instance of the design to that card. The tests keep plain
// ids and turn them back into objects with Adv, SlotOf and EntryOf. A case then opens a dialog on
// `*gs`, lets the animation finish with Settle, presses things and reads the ids collected by its
// callback.
class TwoListTest : public DecisionDialogsTest {
protected:
    // A design with the given texts; a null text leaves that ability without words (a vertical
    // one also without functions).
    std::shared_ptr<AdvancementData> Worded(const std::string& name, const char* inlineText, const char* verticalText,
                                            int32_t level = 1, bool eclipsable = false) {
        // The level decides how the dialogs treat the result: the cases below use level 0 for an
        // Advancement printed on the card, which cannot be moved or covered, and the default 1 for
        // a bought one.
        auto d = test::Design(name, test::Mana(1), level);
        auto inl = std::make_shared<InlineAdvancementAbilityBehaviour>();
        inl->Name = name;
        inl->Description = inlineText ? inlineText : "";
        d->InlineAbility = inl;
        // Declared as the plain vertical type so that one variable can hold either kind; the
        // eclipsable one is a subclass, and its dynamic type is the only thing that sets the two
        // apart here.
        std::shared_ptr<VerticalAdvancementAbilityBehaviour> v =
            eclipsable ? std::make_shared<EclipsableVerticalAdvancementAbilityBehaviour>()
                       : std::make_shared<VerticalAdvancementAbilityBehaviour>();
        v->Name = name;
        v->Description = verticalText ? verticalText : "";
        // Null and an empty string differ for the vertical ability: "" gives one with functions
        // but no words, null gives one with neither. For the inline ability above, both end up as
        // an empty description.
        v->HasFunctions = verticalText != nullptr;
        d->VerticalAbility = v;
        d->BindAbilities();
        // The fixture's list becomes a second owner. Callers often write Sleeve(a, Worded(...)),
        // where the returned pointer dies at the end of the statement; this entry keeps the design
        // alive after that.
        designs.push_back(d);
        return d;
    }
    // An empty field card of the seat.
    int32_t EmptyCard(int seat) {
        // The card has to be in the index before the field can refer to it, since the field holds
        // a CardRef and not the card itself.
        Card& card = gs->GetCardIndex().Add(
            Card::Create(gs->GetCardIndex().GetNextId(), gs->Config->Players[static_cast<std::size_t>(seat)]->ClanIdx));
        gs->Players[static_cast<std::size_t>(seat)].Field.push_back(CardRef(card));
        return card.ID;
    }
    // Returns the id of the new instance, not of the design. Sleeving one design twice therefore
    // gives two ids, which the cases about a second copy depend on. The instance is entered in the
    // index first because the card stores only a reference to it.
    int32_t Sleeve(int32_t cardId, const std::shared_ptr<AdvancementData>& d, eSlot slot) {
        Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, slot);
        adv.Active = true;
        gs->GetCardIndex().Get(cardId).AddAdvancement(AdvancementRef(adv), gs->GetAdvancementIndex());
        return adv.ID;
    }
    // Gives the address of the game's own object, so comparing it with SelectedAdvancement()
    // checks identity: a dialog that returned a copy would fail.
    const Advancement* Adv(int32_t id) { return &gs->GetAdvancementIndex().Get(id); }
    // Finds the view that shows an Advancement among the source cards only; target cards are not
    // searched. The result is null when no source slot holds the id or the view is of another
    // type, and callers use it directly, so the id must be on an offered source card.
    template <class Dialog>
    TwoListSlotView* SlotOf(Dialog* d, int32_t advId) {
        // Slots without an Advancement are among those visited, hence the null test before the id
        // is read.
        for (DiscardCardEntry* e : d->SourceEntries())
            for (const auto& [slot, view] : e->Slots())
                if (view->Advancement() && view->Advancement()->ID == advId) return qobject_cast<TwoListSlotView*>(view);
        return nullptr;
    }
    // A card offered both as source and as target has one entry in each list, so the list passed
    // in decides which of the two is found.
    static DiscardCardEntry* EntryOf(const std::vector<DiscardCardEntry*>& list, int32_t cardId) {
        for (DiscardCardEntry* e : list)
            if (e->CardRef.ID == cardId) return e;
        return nullptr;
    }
};

// ---- the base: the tooltip and the target choice -------------------------------------------------

TEST_F(TwoListTest, TheDialogsTooltipReplacesTheBoardsWhileItHasTheFocusAndTheBoardsComesBack) {
    // The dialogs keep a pointer to these slots, so they must live longer than the dialogs; both
    // dialogs are deleted at the end of the case while `tips` is still in scope.
    UITooltipSlots tips;
    QStringList board;
    // The board's handlers only write down a word. An empty list later proves that the board was
    // not called, and a filled one shows the order of the calls. No handler is installed for
    // hiding the vertical tooltip, which is checked again at the end.
    tips.DelegateShowAdvancementTooltip.Add([&](AdvancementRef, const AdvancementAbilityBehaviour*) { board << "show"; });
    tips.DelegateHideAdvancementTooltip.Add([&] { board << "hide"; });
    tips.DelegateShowVerticalAbilityTooltip.Add(
        [&](AdvancementRef, const VerticalAdvancementAbilityBehaviour*) { board << "vertical"; });
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    // One Advancement with two different texts, so that the text in the panel tells which of the
    // two tooltip calls filled it.
    const int32_t adv = Sleeve(a, Worded("Thorn", "Gain one", "Top text"), eSlot::Middle);

    auto* move = Make<KTMoveAdvancementDialogRoot>();
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    move->SetTooltipSlots(&tips);
    grant->SetTooltipSlots(&tips);
    Answers answers;
    // The request is the seat, the source cards, the target cards and the card that asks; the
    // empty last part means that no card asks.
    move->Open({0, {a}, {b}, {}}, *gs, answers.Callback());
    Settle();
    ASSERT_TRUE(move->HoldsTooltipSlots());
    // The slot views reach the dialog's own panel through the slots, not the board's.
    SlotOf(move, adv)->OnPointerEnter();
    EXPECT_TRUE(move->tooltipShown());
    EXPECT_EQ(move->tooltipText(), QStringLiteral("Gain one"));
    tips.CheckedDelegateShowVerticalAbilityTooltip(AdvancementRef(adv), nullptr);
    // The call passed no ability, so the words were taken from the Advancement's own vertical
    // ability.
    EXPECT_EQ(move->tooltipText(), QStringLiteral("Top text"));
    SlotOf(move, adv)->OnPointerExit();
    // Leaving the slot closes the panel although the vertical text was the last thing put in it:
    // both kinds of tooltip share one panel.
    EXPECT_FALSE(move->tooltipShown());
    EXPECT_TRUE(board.isEmpty());

    // A second two-list dialog over the first takes the slots and gives them back to the first.
    grant->Open({0, {a}, {b}, {}}, *gs, answers.Callback());
    Settle();
    // Called on the slots directly and not through a view of either dialog, so the outcome depends
    // only on who holds the slots at this moment.
    tips.CheckedDelegateShowAdvancementTooltip(AdvancementRef(adv), nullptr);
    EXPECT_TRUE(grant->tooltipShown());
    EXPECT_FALSE(move->tooltipShown());
    grant->OnCancelPressed();
    Settle();
    // The slots go back in the reverse order of taking: closing the upper dialog must restore the
    // handlers of the lower one, not those of the board.
    EXPECT_FALSE(grant->HoldsTooltipSlots());
    EXPECT_TRUE(move->HoldsTooltipSlots());
    tips.CheckedDelegateShowAdvancementTooltip(AdvancementRef(adv), nullptr);
    EXPECT_TRUE(move->tooltipShown());
    EXPECT_TRUE(board.isEmpty());

    // Closed while its tooltip is still showing, so the close has to take the panel away as well
    // as return the slots.
    move->OnCancelPressed();
    Settle();
    EXPECT_FALSE(move->HoldsTooltipSlots());
    EXPECT_FALSE(move->tooltipShown()) << "its panel closes with it";
    tips.CheckedDelegateShowAdvancementTooltip(AdvancementRef(adv), nullptr);
    tips.CheckedDelegateHideAdvancementTooltip();
    tips.CheckedDelegateShowVerticalAbilityTooltip(AdvancementRef(adv), nullptr);
    // One word for each of the three calls above and nothing from before: the board's handlers are
    // back and were silent for as long as a dialog held the slots.
    EXPECT_EQ(board, (QStringList{"show", "hide", "vertical"}));
    // Exactly one handler means that the dialogs left none of their own behind and did not add the
    // board's a second time.
    EXPECT_EQ(tips.DelegateShowAdvancementTooltip.Count(), 1u);
    EXPECT_TRUE(tips.DelegateHideVerticalAbilityTooltip.Empty()) << "the board installed none there";
    delete grant;
    delete move;
}

// Calls the dialog's tooltip method directly, without slots. What matters is the difference
// between no lent ability (null) and a lent one without words: with an empty own text the first
// still shows the panel, for the name, and the second does not. The separator appears only between
// two texts that both have words, as in "Own / Lent".
TEST_F(TwoListTest, TheTooltipTextJoinsTheCardsAbilityAndTheLentOne) {
    struct Row {
        const char* own;   // the Advancement's inline text
        const char* lent;  // the lent ability's text; null: none lent
        bool shown;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"", nullptr, true, ""},          // a card without words still shows its name
        {"", "", false, ""},              // neither has words: no tooltip
        {"", "Lent", true, "Lent"},       // no separator before the first words
        {"Own", "Lent", true, "Own / Lent"},
        {"Own", nullptr, true, "Own"},
    };
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    Answers answers;
    for (const Row& row : rows) {
        // Makes each design's name unique, for example "DesignOwn|Lent", and the same string is
        // then the title expected in the panel.
        const std::string tag = std::string(row.own) + "|" + (row.lent ? row.lent : "none");
        // The rows share card `a`, which gathers one more Advancement each time. That does no
        // harm, because the tooltip is asked for by the id of the new one.
        const int32_t adv = Sleeve(a, Worded("Design" + tag, row.own, nullptr), eSlot::Upper);
        move->Open({0, {a}, {b}, {}}, *gs, answers.Callback());
        // Lives on the stack for one round only, so the tooltip that was given its address is
        // hidden before the round ends.
        InlineAdvancementAbilityBehaviour lent;
        lent.Name = "Lent";
        lent.Description = row.lent ? row.lent : "";
        move->ShowAdvancementTooltip(AdvancementRef(adv), row.lent ? &lent : nullptr);
        EXPECT_EQ(move->tooltipShown(), row.shown) << tag;
        if (row.shown) {
            EXPECT_EQ(move->tooltipText(), QString::fromUtf8(row.text)) << tag;
            EXPECT_EQ(move->tooltipTitle(), QString::fromStdString("Design" + tag)) << tag;
        }
        move->HideTooltip();
        // The same dialog serves the next row, so this run is closed and its hide animation played
        // out first.
        move->CloseCancelled();
        Settle();
    }
    delete move;
}

// The stored choice and the selection marks on the entries are two separate things, and the last
// part of this case makes them differ: no target is marked any more while SelectedEntry() still
// names `b`.
TEST_F(TwoListTest, TheTargetChoiceIgnoresRepeatsAndPressesOutsideTheTargetList) {
    const int32_t a = EmptyCard(0), b = EmptyCard(0), c = EmptyCard(0);
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    Answers answers;
    grant->Open({0, {a}, {b, c}, {}}, *gs, answers.Callback());
    Settle();
    EntryOf(grant->TargetEntries(), b)->OnPressed();
    EXPECT_EQ(grant->SelectedEntry()->CardRef.ID, b);
    // Drops the sound of the first press, so that the check below speaks of the second press
    // alone.
    sounds.clear();
    EntryOf(grant->TargetEntries(), b)->OnPressed();
    EXPECT_TRUE(sounds.isEmpty()) << "the chosen target again: nothing, not even a click";
    // A source entry is not a target: every target is deselected, the choice stays.
    grant->DualSelectionDialogRoot::SelectEntry(grant->SourceEntries()[0]);
    // The call above names the base class explicitly, which bypasses virtual dispatch: what is
    // checked is the base's own handling of an entry that is not in the target list.
    EXPECT_EQ(grant->SelectedEntry()->CardRef.ID, b);
    for (DiscardCardEntry* e : grant->TargetEntries()) EXPECT_FALSE(e->IsSelected());
    delete grant;
}

// ---- the grant -----------------------------------------------------------------------------------

// A card never lends its own ability to itself, whatever the order of the presses.
TEST_F(TwoListTest, TheGrantNeverLendsACardItsOwnAbility) {
    // Both cards are offered on both sides, which is the only way a card could be asked to lend to
    // itself.
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    const int32_t onA = Sleeve(a, Worded("Gift", "Lend me", nullptr), eSlot::Upper);
    const int32_t wordless = Sleeve(b, Worded("Mute", "", nullptr), eSlot::Upper);
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    Answers answers;
    grant->Open({0, {a, b}, {a, b}, {}}, *gs, answers.Callback());
    Settle();
    DiscardCardEntry* targetA = EntryOf(grant->TargetEntries(), a);
    DiscardCardEntry* targetB = EntryOf(grant->TargetEntries(), b);

    // Target first, then a pick on that very card: the target goes and the card is ruled out.
    targetA->OnPressed();
    // A target alone is enough to accept: the grant does not require a pick, as the next case
    // shows with its answer.
    EXPECT_TRUE(grant->AcceptInteractable());
    EXPECT_FALSE(EntryOf(grant->SourceEntries(), a)->IsAvailable()) << "the target is not offered as a source";
    EXPECT_TRUE(EntryOf(grant->SourceEntries(), b)->IsAvailable());
    SlotOf(grant, onA)->SelectAdvancement();
    // The pick counted although its card had just been ruled out as a source. Of two presses that
    // exclude each other the later one wins, and the earlier choice is dropped.
    EXPECT_EQ(grant->SelectedAdvancement(), Adv(onA));
    EXPECT_EQ(grant->SelectedEntry(), nullptr);
    EXPECT_FALSE(grant->AcceptInteractable());
    EXPECT_FALSE(targetA->IsAvailable());
    targetA->OnPressed();
    EXPECT_EQ(grant->SelectedEntry(), nullptr) << "an unavailable target takes no press";

    // A pick with nothing to lend changes nothing: card A stays ruled out.
    SlotOf(grant, wordless)->SelectAdvancement();
    // A refused pick must leave the earlier one standing together with what followed from it. If
    // it only cleared the ruled-out card, the press on `targetA` below would let card A lend to
    // itself.
    EXPECT_EQ(grant->SelectedAdvancement(), Adv(onA));
    EXPECT_FALSE(targetA->IsAvailable());
    targetA->OnPressed();
    EXPECT_EQ(grant->SelectedEntry(), nullptr);

    targetB->OnPressed();
    ASSERT_TRUE(grant->AcceptInteractable());
    grant->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    // The first number is the position of the target in the request's target list, not a card id:
    // `b` is at index 1 of {a, b}. The second is the id of the lent Advancement.
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{1, onA}));
    // The answer arrived at the press itself, before the close animation; this lets the animation
    // finish before the dialog is deleted.
    Settle();
    delete grant;
}

// Covers the two ends of the offer: an Advancement with neither text is refused, and one with only
// a vertical ability can be lent although its inline text is empty.
TEST_F(TwoListTest, TheGrantAnswersTheTargetAloneWithoutAPickAndOffersOnlyWhatCanBeLent) {
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    const int32_t bare = Sleeve(a, Worded("Bare", nullptr, nullptr), eSlot::Upper);
    const int32_t top = Sleeve(a, Worded("Crown", nullptr, "Top ability"), eSlot::Middle);
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    Answers answers;
    grant->Open({0, {a}, {b, a}, {}}, *gs, answers.Callback());
    Settle();
    // Nothing to lend: drawn dim and not pickable.
    EXPECT_FALSE(SlotOf(grant, bare)->Pickable());
    EXPECT_FALSE(SlotOf(grant, bare)->IsActive());
    // Selecting is tried even though the slot is dim, because the refusal must lie in the method
    // and not just in the look.
    SlotOf(grant, bare)->SelectAdvancement();
    EXPECT_EQ(grant->SelectedAdvancement(), nullptr);
    // The vertical ability is picked through its band: the Advancement that gives it.
    grant->SelectVerticalAbility(grant->SourceEntries()[0]);
    // The caller passes the card's entry and not a slot; the dialog itself finds the Advancement
    // on that card from which the vertical ability comes.
    EXPECT_EQ(grant->SelectedAdvancement(), Adv(top));
    EXPECT_TRUE(grant->SourceEntries()[0]->GetVerticalAbilityUI()->IsHighlightedUsable());
    grant->OnCancelPressed();
    Settle();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);

    // The same dialog object is used again after a cancelled run, so a pick that survived the
    // close would show up here.
    grant->Open({0, {a}, {b, a}, {}}, *gs, answers.Callback());
    Settle();
    EXPECT_EQ(grant->SelectedAdvancement(), nullptr) << "a new run starts without a pick";
    EntryOf(grant->TargetEntries(), a)->OnPressed();
    grant->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 2u);
    // Card `a` is at index 1 of {b, a}. Without a pick the answer has one number instead of two,
    // and that length is how the receiver can tell the cases apart.
    EXPECT_EQ(answers.got[1].ids, (std::vector<int32_t>{1})) << "the resource modifier only";
    Settle();
    delete grant;
}

// A press on the card's picture picks what lies under it.
TEST_F(TwoListTest, APressOrAHoverOnTheCardPictureGoesToTheSlotTheBandOrTheEntry) {
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    const int32_t upper = Sleeve(a, Worded("Upper", "Lend", nullptr), eSlot::Upper);
    const int32_t top = Sleeve(a, Worded("Crown", nullptr, "Top ability"), eSlot::Middle);
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    Answers answers;
    grant->Open({0, {a}, {b}, {}}, *gs, answers.Callback());
    Settle();
    FieldCardPicture picture;
    // The slots and the band are placed within the picture's size, so it needs a width and a
    // height before positions are read from it.
    picture.setWidth(260);
    picture.setHeight(380);
    picture.setView(grant->SourceEntries()[0]);
    // Stays a null point when the picture does not place the slot; the assertion after the loop
    // stops the case before it presses at (0, 0).
    QPointF upperAt;
    for (const auto& placed : picture.PlacedSlots())
        if (placed.slot->Advancement() && placed.slot->Advancement()->ID == upper) upperAt = placed.rect.center();
    ASSERT_FALSE(upperAt.isNull());
    // The position is in the picture's own coordinates, the same ones PlacedSlots() and
    // VerticalBand() use.
    grant->PressCard(grant->SourceEntries()[0], &picture, upperAt.x(), upperAt.y());
    EXPECT_EQ(grant->SelectedAdvancement(), Adv(upper));
    const QPointF band = picture.VerticalBand().center();
    ASSERT_FALSE(picture.VerticalBand().isEmpty());
    grant->PressCard(grant->SourceEntries()[0], &picture, band.x(), band.y());
    // The second press replaces the first pick; there is one pick at a time, whether it came from
    // a slot or from the band.
    EXPECT_EQ(grant->SelectedAdvancement(), Adv(top));
    // Hovering a slot opens the dialog's tooltip through the slots; leaving it closes it.
    UITooltipSlots tips;
    // Handed over while the dialog is already open, and the hovers below must work all the same.
    // The dialog keeps the pointer, and `tips` is declared after it, so the explicit delete at the
    // end has to run before the scope closes.
    grant->SetTooltipSlots(&tips);
    grant->HoverCard(grant->SourceEntries()[0], &picture, upperAt.x(), upperAt.y());
    EXPECT_TRUE(grant->tooltipShown());
    EXPECT_EQ(grant->tooltipText(), QStringLiteral("Lend"));
    // The band can be pressed but is not a slot, so moving onto it counts as leaving the slot.
    grant->HoverCard(grant->SourceEntries()[0], &picture, band.x(), band.y());
    EXPECT_FALSE(grant->tooltipShown()) << "off the slot";
    grant->HoverCard(grant->SourceEntries()[0], &picture, upperAt.x(), upperAt.y());
    // Covers the pointer leaving the picture altogether, where there is no new position to report.
    grant->HoverEnded();
    EXPECT_FALSE(grant->tooltipShown());
    FieldCardPicture targetPicture;
    targetPicture.setWidth(260);
    targetPicture.setHeight(380);
    targetPicture.setView(grant->TargetEntries()[0]);
    // Half of the width of 260 and 10 above the lower edge of 380. Card `b` has no Advancements,
    // so the press falls through to the entry and chooses the card as target.
    grant->PressCard(grant->TargetEntries()[0], &targetPicture, 130, 370);
    EXPECT_EQ(grant->SelectedEntry(), grant->TargetEntries()[0]);
    grant->CloseCancelled();
    Settle();
    delete grant;
}

// ---- moving an Advancement -----------------------------------------------------------------------

TEST_F(TwoListTest, ALevelZeroAdvancementCannotBeMoved) {
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    const int32_t printed = Sleeve(a, Worded("Printed", "Start", nullptr, 0), eSlot::Upper);
    const int32_t bought = Sleeve(a, Worded("Bought", "Later", nullptr, 1), eSlot::Middle);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    Answers answers;
    move->Open({0, {a}, {b}, {}}, *gs, answers.Callback());
    Settle();
    TwoListSlotView* printedSlot = SlotOf(move, printed);
    EXPECT_FALSE(printedSlot->IsActive()) << "drawn dim";
    EXPECT_FALSE(printedSlot->Pickable());
    // The slot must refuse the call itself and not merely look dim.
    printedSlot->SelectAdvancement();
    EXPECT_EQ(move->SelectedAdvancement(), nullptr);
    auto* entry = qobject_cast<MoveAdvancementCardEntry*>(move->SourceEntries()[0]);
    ASSERT_NE(entry, nullptr);
    // The upper slot holds the level-0 Advancement and is passed over, which leaves the one in the
    // middle.
    EXPECT_EQ(entry->FirstMoveableAdvancement(), SlotOf(move, bought)) << "the first slot a pad focuses";
    move->CloseCancelled();
    Settle();
    delete move;
}

// Whether a target has room is decided by the slot of the picked Advancement alone; what the
// target holds in its other slots does not matter. An eclipsable pick may also go over a bought
// Advancement in its slot, but not over a printed one. The card the pick sits on is never a target
// for it.
TEST_F(TwoListTest, OnlyTargetsWithRoomForThePickAreOfferedAndEachPickAsksForANewTarget) {
    const int32_t source = EmptyCard(0);
    const int32_t plain = Sleeve(source, Worded("Plain", "p", nullptr), eSlot::Upper);
    const int32_t shade = Sleeve(source, Worded("Shade", "s", nullptr, 1, true), eSlot::Middle);
    const int32_t empty = EmptyCard(0);
    const int32_t upperTaken = EmptyCard(0);
    Sleeve(upperTaken, Worded("Taken", "t", nullptr), eSlot::Upper);
    const int32_t middleTaken = EmptyCard(0);  // one bought Advancement in the middle: an eclipsable one fits over it
    Sleeve(middleTaken, Worded("Mid", "m", nullptr), eSlot::Middle);
    const int32_t middlePrinted = EmptyCard(0);  // a printed one there: nothing goes over it
    Sleeve(middlePrinted, Worded("MidStart", "m", nullptr, 0), eSlot::Middle);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    Answers answers;
    const std::vector<int32_t> targets{source, empty, upperTaken, middleTaken, middlePrinted};
    move->Open({0, {source}, targets, {}}, *gs, answers.Callback());
    Settle();
    struct Row {
        int32_t pick;
        std::vector<bool> available;  // in the order of `targets`
    };
    // `plain` belongs in the upper slot, so only the card with that slot taken drops out, besides
    // the source. `shade` belongs in the middle: the card with its upper slot taken is fine, the
    // bought one in the middle can be covered because `shade` is eclipsable, and the printed one
    // cannot.
    const std::vector<Row> rows = {
        {plain, {false, true, false, true, true}},
        {shade, {false, true, true, true, false}},
    };
    for (const Row& row : rows) {
        // A target is chosen first so that the pick has something to clear. `empty` has room for
        // both picks, so this press is accepted in the second round too, when the first pick is
        // still in force.
        EntryOf(move->TargetEntries(), empty)->OnPressed();
        SlotOf(move, row.pick)->SelectAdvancement();
        EXPECT_EQ(move->SelectedEntry(), nullptr) << "a pick clears the target";
        EXPECT_FALSE(move->AcceptInteractable());
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(EntryOf(move->TargetEntries(), targets[i])->IsAvailable(), row.available[i])
                << "pick " << row.pick << " target " << i;
    }
    // The loop ended with `shade` picked, and this card was unavailable for `plain`: the offer has
    // to be worked out anew for each pick.
    EntryOf(move->TargetEntries(), upperTaken)->OnPressed();
    EXPECT_TRUE(move->AcceptInteractable());
    move->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    // Source card, target card, moved Advancement and the place it takes on the target. The target
    // already has one Advancement, so the moved one goes to index 1.
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{source, upperTaken, shade, 1}));
    Settle();

    // Onto a card without Advancements the moved one goes first.
    move->Open({0, {source}, targets, {}}, *gs, answers.Callback());
    Settle();
    SlotOf(move, plain)->SelectAdvancement();
    EntryOf(move->TargetEntries(), empty)->OnPressed();
    move->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 2u);
    // The target has no Advancements, hence index 0.
    EXPECT_EQ(answers.got[1].ids, (std::vector<int32_t>{source, empty, plain, 0}));
    Settle();
    delete move;
}

// A request that cannot be shown answers "cancelled" at once, says why, and opens nothing.
TEST_F(TwoListTest, ARequestThatCannotBeShownIsCancelledAndLogged) {
    const int32_t a = EmptyCard(0), b = EmptyCard(0);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    auto* wyrm = Make<KTBurrowWyrmDialogRoot>();
    auto* priority = Make<KTAdvancementPrioritySelectDialogRoot>();
    // Serves as a card id and as an Advancement id; the cases rely on nothing in this small game
    // having such a high number.
    const int32_t gone = 9999;
    struct Row {
        const char* what;
        // The four dialogs take different requests, so each row wraps its own Open behind one
        // common signature.
        std::function<void(AnswerCallback)> open;
    };
    const std::vector<Row> rows = {
        {"no target", [&](AnswerCallback cb) { move->Open({0, {a}, {}, {}}, *gs, cb); }},
        {"a target not in the game", [&](AnswerCallback cb) { move->Open({0, {a}, {gone}, {}}, *gs, cb); }},
        {"a source not in the game", [&](AnswerCallback cb) { grant->Open({0, {gone}, {b}, {}}, *gs, cb); }},
        {"no such seat", [&](AnswerCallback cb) { grant->Open({5, {a}, {b}, {}}, *gs, cb); }},
        {"Burrow Wyrm's card not in the game", [&](AnswerCallback cb) { wyrm->Open(0, gone, *gs, cb); }},
        {"Burrow Wyrm's seat", [&](AnswerCallback cb) { wyrm->Open(-1, a, *gs, cb); }},
        {"priority without Advancements", [&](AnswerCallback cb) { priority->Open({0, {}, 1, a}, *gs, cb); }},
        {"priority's purchase not in the game", [&](AnswerCallback cb) { priority->Open({0, {1}, gone, a}, *gs, cb); }},
    };
    for (const Row& row : rows) {
        // The log and the answers are new for each row, so the counts below belong to this request
        // only.
        ScopedLogCapture log;
        Answers answers;
        row.open(answers.Callback());
        // There is no Settle before this line: the callback has run by the time Open returns, so a
        // caller must be ready for an answer during the call.
        ASSERT_EQ(answers.got.size(), 1u) << row.what;
        EXPECT_TRUE(answers.got[0].cancelled) << row.what;
        // Exactly one error, so a refusal is neither silent nor reported twice.
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1) << row.what;
        EXPECT_FALSE(move->IsOpen() || grant->IsOpen() || wyrm->IsOpen() || priority->IsOpen()) << row.what;
    }
    // An asking card that is not in the game is logged and the choice goes on without it.
    ScopedLogCapture log;
    Answers answers;
    // Only the asking card is wrong here; seat, sources and targets are valid. A player can still
    // choose without it, which is why this gives a warning and not a refusal.
    DialogSource asking;
    asking.card = CardRef(gone);
    move->Open({0, {a}, {b}, asking}, *gs, answers.Callback());
    EXPECT_TRUE(move->IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning, "not in the game"), 1);
    move->CloseCancelled();
    Settle();
    delete move;
    delete grant;
    delete wyrm;
    delete priority;
}

// ---- the pad -------------------------------------------------------------------------------------

// Each dialog's run starts the pad where its show focuses: the move dialog on the first slot that
// can be moved, the grant on the first source Advancement with an ability, or on the first target
// when nothing is offered to lend.
TEST_F(TwoListTest, ThePadStartsWhereEachDialogFocuses) {
    const int32_t source = EmptyCard(0), target = EmptyCard(0);
    // Level 0 but with a text: the move dialog must skip it, while the grant may offer it, because
    // lending looks at the ability and not at the level. One card thus gives the two dialogs
    // different starting places.
    const int32_t basic = Sleeve(source, Worded("Basic", "plain", nullptr, 0), eSlot::Upper);
    const int32_t moveable = Sleeve(source, Worded("Moveable", "moves", nullptr), eSlot::Middle);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    auto* grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
    struct Row {
        const char* what;
        DualSelectionDialogRoot* dialog;
        std::vector<int32_t> sources;
        // A function and not a pointer, because the entries and slot views it looks up belong to
        // the run that Open starts; it is called only after that.
        std::function<QObject*()> expected;
    };
    const std::vector<Row> rows = {
        {"move: past the level-0 slot", move, {source}, [&] { return SlotOf(move, moveable); }},
        {"grant: the first Advancement with an ability", grant, {source}, [&] { return SlotOf(grant, basic); }},
        {"grant without sources: the first target", grant, {}, [&] { return grant->TargetEntries().front(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Answers answers;
        // The base type is enough for the pad checks, but the request goes through each dialog's
        // own Open, so the row's pointer selects the call.
        if (row.dialog == move) move->Open({0, row.sources, {target}, {}}, *gs, answers.Callback());
        else grant->Open({0, row.sources, {target}, {}}, *gs, answers.Callback());
        Settle();
        EXPECT_EQ(row.dialog->padEntry(), nullptr) << "hidden until the pad is used";
        // The first press only brings up the cursor at its starting place, so the direction does
        // not matter.
        Press("dpleft");
        EXPECT_EQ(row.dialog->Pad().Item(), row.expected());
        row.dialog->CloseCancelled();
        Settle();
    }
    delete move;
    delete grant;
}

// Up and down go from the source slots to the targets to the keys; submit picks, chooses and
// accepts as the pointer does, and what a pointer could not press the pad never reaches.
TEST_F(TwoListTest, ThePadPicksAnAdvancementChoosesATargetAndAccepts) {
    const int32_t source = EmptyCard(0), full = EmptyCard(0), open = EmptyCard(0);
    Sleeve(source, Worded("Basic", "plain", nullptr, 0), eSlot::Upper);
    const int32_t moveable = Sleeve(source, Worded("Moveable", "moves", nullptr), eSlot::Middle);
    // Takes the middle slot, the one `moveable` needs. Neither of the two is eclipsable, so this
    // card drops out of the targets once the pick is made.
    Sleeve(full, Worded("Taken", "here", nullptr), eSlot::Middle);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    Answers answers;
    move->Open({0, {source}, {full, open}, {}}, *gs, answers.Callback());
    Settle();
    Press("dpright");  // shows the cursor
    Press("dpleft");
    EXPECT_EQ(move->Pad().Item(), SlotOf(move, moveable)) << "the level-0 slot is no stop";
    EXPECT_EQ(move->padEntry(), move->SourceEntries().front());
    EXPECT_EQ(move->padCaption(), QStringLiteral("Moveable"));
    Press("a");
    // Asserted and not just expected, since the rest of the walk depends on the pick having been
    // made.
    ASSERT_EQ(move->SelectedAdvancement(), Adv(moveable));
    Press("dpdown");
    // The card whose middle slot is taken is unavailable: the row holds the open card only.
    EXPECT_EQ(move->padEntry(), EntryOf(move->TargetEntries(), open));
    Press("dpright");
    // With a single stop in the row, moving right stays where it is.
    EXPECT_EQ(move->padEntry(), EntryOf(move->TargetEntries(), open));
    Press("a");
    EXPECT_EQ(move->SelectedEntry(), EntryOf(move->TargetEntries(), open));
    Press("dpdown");
    // Coming from the targets the cursor lands on exit, not on accept; accept takes one more step
    // to the right.
    EXPECT_EQ(move->padKey(), DualSelectionDialogRoot::kExitKey);
    // The cursor is on either an entry or a key, so the entry is null while a key has it.
    EXPECT_EQ(move->padEntry(), nullptr);
    Press("dpright");
    EXPECT_EQ(move->padKey(), DualSelectionDialogRoot::kAcceptKey);
    Press("dpdown");
    EXPECT_EQ(move->padKey(), DualSelectionDialogRoot::kAcceptKey) << "no row below the keys";
    Press("a");
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{source, open, moveable, 0}));
    Settle();

    // A pad after the close reaches nothing.
    Press("a");
    // The count is unchanged: the closed dialog did not take the press as a second accept.
    EXPECT_EQ(answers.got.size(), 1u);
    delete move;
}

// A card's vertical ability comes from its last vertical Advancement; when that one is of level
// 0 the move dialog refuses the pick that way too, as its slot would.
TEST_F(TwoListTest, TheMoveDialogRefusesALevelZeroAdvancementThroughTheVerticalAbility) {
    const int32_t source = EmptyCard(0), target = EmptyCard(0);
    Sleeve(source, Worded("Base", "plain", "top", 0), eSlot::Upper);
    auto* move = Make<KTMoveAdvancementDialogRoot>();
    Answers answers;
    move->Open({0, {source}, {target}, {}}, *gs, answers.Callback());
    Settle();
    // Makes sure the card really has a vertical ability. Without one the call below would pick
    // nothing for another reason, and the case would prove nothing.
    ASSERT_NE(gs->GetCardIndex().Get(source).ActiveVerticalAbilitySource(), nullptr);
    move->SelectVerticalAbility(move->SourceEntries().front());
    EXPECT_EQ(move->SelectedAdvancement(), nullptr);
    Press("dpright");
    EXPECT_EQ(move->padEntry(), EntryOf(move->TargetEntries(), target)) << "no stop on the source card";
    move->CloseCancelled();
    Settle();
    delete move;
}

// The two questions on the pad: left and right along the keys (Burrow Wyrm, starting on "put
// into deck"), the two Advancements, then exit and confirm (priority).
TEST_F(TwoListTest, ThePadAnswersTheBurrowWyrmAndPriorityQuestions) {
    const int32_t a = AddCard(0);
    auto* wyrm = Make<KTBurrowWyrmDialogRoot>();
    Answers wyrmAnswers;
    wyrm->Open(0, a, *gs, wyrmAnswers.Callback());
    Settle();
    // No key has the cursor until the pad is used.
    EXPECT_EQ(wyrm->padKey(), -1);
    Press("dpright");
    // The press to the right did not move anything, it only showed the cursor on the starting key;
    // the press to the left after it is the first real step.
    EXPECT_EQ(wyrm->padKey(), KTBurrowWyrmDialogRoot::kPutInDeckKey);
    Press("dpleft");
    EXPECT_EQ(wyrm->padKey(), KTBurrowWyrmDialogRoot::kDiscardKey);
    Press("a");
    // This question needs the Settle before its answer is read, because it answers only after its
    // card has flown back. The priority question below answers at the press.
    Settle();
    ASSERT_EQ(wyrmAnswers.got.size(), 1u);
    // 0 stands for discard; 1, in a later case, for putting the card into the deck.
    EXPECT_EQ(wyrmAnswers.got[0].ids, (std::vector<int32_t>{0}));
    delete wyrm;

    const int32_t card = EmptyCard(0);
    const int32_t existing = Sleeve(card, Worded("Old", "o", "old top"), eSlot::Upper);
    // Entered in the index but not sleeved into the card: a purchase has no place on the card
    // until the question has been answered.
    Advancement& bought = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*Worded("New", "n", "new top"), eSlot::Lower);
    auto* priority = Make<KTAdvancementPrioritySelectDialogRoot>();
    Answers answers;
    priority->Open({0, {existing}, bought.ID, card}, *gs, answers.Callback());
    Settle();
    Press("dpright");
    // As before, the first press only shows the cursor, here on the existing Advancement; the
    // second one moves it.
    EXPECT_EQ(priority->padCard(), KTAdvancementPrioritySelectDialogRoot::kExisting);
    Press("dpright");
    EXPECT_EQ(priority->padCard(), KTAdvancementPrioritySelectDialogRoot::kPurchased);
    Press("a");
    EXPECT_EQ(priority->Choice(), KTAdvancementPrioritySelectDialogRoot::kPurchased);
    Press("dpdown");
    EXPECT_EQ(priority->padKey(), KTAdvancementPrioritySelectDialogRoot::kConfirmKey) << "below the right-hand card";
    Press("a");
    ASSERT_EQ(answers.got.size(), 1u);
    // The answer is the id of the Advancement that was given priority.
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{bought.ID}));
    Settle();
    delete priority;
}

// ---- Burrow Wyrm ---------------------------------------------------------------------------------

// The board's field cards as a table: where each is drawn, and what was hidden and shown.
struct FakeBoardPlaces final : IBoardCardPlaces {
    // A card missing from this table is one the board does not draw. The test changes the entries
    // while a dialog is open, which is how it makes the board scroll.
    std::map<int32_t, QRectF> rects;
    // A set and not a counter: hiding a card twice still takes only one call to show it again.
    std::set<int32_t> hidden;
    // Returning no value for a missing card keeps "not drawn" apart from a card drawn with some
    // rectangle.
    std::optional<QRectF> FieldCardSceneRect(int32_t cardId) const override {
        const auto it = rects.find(cardId);
        return it == rects.end() ? std::nullopt : std::optional<QRectF>(it->second);
    }
    void SetFieldCardHidden(int32_t cardId, bool hide) override {
        if (hide) hidden.insert(cardId);
        else hidden.erase(cardId);
    }
};

// The Burrow Wyrm copy and the ability choice's enlarged card leave from the board card's place,
// hide it meanwhile, fly back to where it is by then, and show it again once landed; a card the
// board does not draw rises from below; a dialog that goes while the copy is out gives the board
// its card back.
TEST_F(TwoListTest, TheCopyFliesFromTheBoardCardAndBackToWhereItIsNow) {
    // The two dialogs share only a base class; their Open calls and answer types differ. Each row
    // supplies functions that take the base pointer and cast it down, which holds only as long as
    // a row's functions get the dialog its own `make` built.
    struct Row {
        const char* what;
        std::function<DecisionDialogRoot*()> make;
        std::function<void(DecisionDialogRoot*, std::shared_ptr<FakeBoardPlaces>, int32_t card)> open;
        std::function<BoardCardFlight*(DecisionDialogRoot*)> path;
        std::function<void(DecisionDialogRoot*)> answer;
        // Tells the two apart in time: true means that the board card is visible again when the
        // callback runs, false that the answer comes while the copy is still out.
        bool answersOnceLanded;  // the ability choice's exit answers at the press, as its activate
    };
    // These four are declared before the rows because the callbacks capture them by reference;
    // each round sets the counter, the card and the table anew.
    int answers = 0;
    bool shownAtAnswer = false;
    std::shared_ptr<FakeBoardPlaces> places;
    int32_t card = kNullCardId;
    const std::vector<Row> rows = {
        {"Burrow Wyrm", [&]() -> DecisionDialogRoot* { return Make<KTBurrowWyrmDialogRoot>(); },
         [&](DecisionDialogRoot* d, std::shared_ptr<FakeBoardPlaces> p, int32_t c) {
             auto* wyrm = static_cast<KTBurrowWyrmDialogRoot*>(d);
             wyrm->SetBoardCardPlaces(p);
             wyrm->Open(0, c, *gs, [&](const DialogAnswer&) {
                 ++answers;
                 // Read inside the callback, since by the end of the round the board card is
                 // visible for both dialogs and the difference could no longer be seen.
                 shownAtAnswer = !places->hidden.count(card);
             });
         },
         [](DecisionDialogRoot* d) { return static_cast<KTBurrowWyrmDialogRoot*>(d)->Card()->Path(); },
         [](DecisionDialogRoot* d) { static_cast<KTBurrowWyrmDialogRoot*>(d)->OnDiscardPressed(); }, true},
        {"the ability choice", [&]() -> DecisionDialogRoot* { return Make<KTSelectAdvancementDialogRoot>(); },
         [&](DecisionDialogRoot* d, std::shared_ptr<FakeBoardPlaces> p, int32_t c) {
             auto* ability = static_cast<KTSelectAdvancementDialogRoot*>(d);
             ability->SetBoardCardPlaces(p);
             ability->Open(0, c, *gs, [&](std::optional<AbilityChoice>) {
                 ++answers;
                 shownAtAnswer = !places->hidden.count(card);
             });
         },
         [](DecisionDialogRoot* d) { return static_cast<KTSelectAdvancementDialogRoot*>(d)->CardPath(); },
         [](DecisionDialogRoot* d) { static_cast<KTSelectAdvancementDialogRoot*>(d)->OnCancelPressed(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        answers = 0;
        card = AbilityCards{*gs, designs}.Card(0, {true}, false);
        places = std::make_shared<FakeBoardPlaces>();
        // The second place has the same size, 200 further to the right, so a copy that flew back
        // to the remembered place would be noticed.
        const QRectF onBoard(100, 700, 130, 190), scrolled(300, 700, 130, 190);
        places->rects[card] = onBoard;
        QPointer<DecisionDialogRoot> d = row.make();
        // Fetched once and used for all the runs of this round: the flight belongs to the dialog,
        // not to a single run.
        BoardCardFlight* path = row.path(d);
        row.open(d, places, card);
        // One step is enough to set the starting place and hide the board card, and too short for
        // the copy to arrive.
        host.Step();
        EXPECT_EQ(path->fromRect(), onBoard);
        EXPECT_TRUE(places->hidden.count(card)) << "the copy stands in for the board card";
        Settle();
        EXPECT_DOUBLE_EQ(path->flight(), 1.0);
        // Moved while the copy is resting in the dialog and before the answer, so the way back
        // must ask the board again instead of using the place it left from.
        places->rects[card] = scrolled;
        row.answer(d);
        host.Step();
        EXPECT_EQ(path->fromRect(), scrolled) << "back to where the card is now";
        EXPECT_TRUE(places->hidden.count(card)) << "hidden until the copy has landed";
        // 60 higher than the place the way back started with, and set in the middle of the flight:
        // the board is asked again as the copy flies, not only once at the start.
        const QRectF slid(300, 640, 130, 190);
        places->rects[card] = slid;
        host.Step();
        EXPECT_EQ(path->fromRect(), slid) << "followed on the way";
        Settle();
        EXPECT_EQ(answers, 1);
        // For Burrow Wyrm the answer waits for the landing, so the card is visible by then; the
        // ability choice has answered at the press, with the card still hidden.
        EXPECT_EQ(shownAtAnswer, row.answersOnceLanded);
        EXPECT_FALSE(places->hidden.count(card));

        // Not drawn on the board: no place to leave from.
        places->rects.clear();
        row.open(d, places, card);
        Settle();
        // An empty rectangle is how the flight says that it has no place on the board.
        EXPECT_TRUE(path->fromRect().isEmpty());
        // Gone while out: the board's card comes back.
        places->rects[card] = onBoard;
        // The run before was not answered or closed, so this one starts over an open dialog. It
        // reads the table afresh, finds the card drawn again and hides it.
        row.open(d, places, card);
        Settle();
        EXPECT_TRUE(places->hidden.count(card));
        // Deleted without any close, so only the dialog's own clean-up can show the card again.
        // The test's shared pointer keeps the table alive for the check after it.
        delete d.data();
        EXPECT_FALSE(places->hidden.count(card));
    }
}

// The answer is held back until the copy has landed, so whoever receives it finds the board card
// visible and the dialog closed and can change the board at once. The price is that the answer can
// still change during the flight.
TEST_F(TwoListTest, BurrowWyrmAnswersOnlyOnceItsCardIsBackOnTheBoard) {
    const int32_t a = AddCard(0);
    auto* wyrm = Make<KTBurrowWyrmDialogRoot>();
    std::vector<DialogAnswer> got;
    // Both start with the value that would fail, so the checks below pass only if the callback has
    // run and seen the right state.
    bool hiddenAtAnswer = true, openAtAnswer = true;
    wyrm->Open(0, a, *gs, [&](const DialogAnswer& answer) {
        got.push_back(answer);
        hiddenAtAnswer = wyrm->Card()->boardCardHidden();
        openAtAnswer = wyrm->IsOpen();
    });
    host.Step();
    EXPECT_TRUE(wyrm->Card()->boardCardHidden()) << "the copy stands in for the board card";
    EXPECT_EQ(wyrm->titleText(), QStringLiteral("Burrow Wyrm"));
    EXPECT_EQ(wyrm->messageText(), QStringLiteral("text of ui_burrow_wyrm_dialog_msg"));
    Settle();
    EXPECT_DOUBLE_EQ(wyrm->Card()->flight(), 1.0);
    // The key that abandons the priority question has no effect here: this question has to be
    // decided.
    Press("y");  // the cancel action: there is no cancel
    EXPECT_TRUE(wyrm->IsOpen());
    EXPECT_TRUE(got.empty());

    wyrm->OnPutInDeckPressed();
    host.Step();
    EXPECT_TRUE(got.empty()) << "no answer while the card flies back";
    wyrm->OnDiscardPressed();  // pressed again during the hide: the answer changes, one hide
    Settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].cancelled);
    // The later press decides: "put into deck" came first and would have given 1, the discard
    // during the flight turned it into 0.
    EXPECT_EQ(got[0].ids, (std::vector<int32_t>{0}));
    EXPECT_FALSE(hiddenAtAnswer);
    EXPECT_FALSE(openAtAnswer);
    // Both presses click, the one during the hide included, although they lead to a single answer.
    EXPECT_EQ(sounds.count("Click"), 2);

    wyrm->Open(0, a, *gs, [&](const DialogAnswer& answer) { got.push_back(answer); });
    Settle();
    wyrm->OnPutInDeckPressed();
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].ids, (std::vector<int32_t>{1}));

    // Closed from outside it answers "cancelled", once.
    wyrm->Open(0, a, *gs, [&](const DialogAnswer& answer) { got.push_back(answer); });
    Settle();
    wyrm->CloseCancelled();
    Settle();
    // One more answer and not two, even after the hide has played out: the close from outside does
    // not also send the choice of an earlier run.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[2].cancelled);
    EXPECT_FALSE(wyrm->Card()->boardCardHidden());
    delete wyrm;
}

// ---- Advancement priority ------------------------------------------------------------------------

TEST_F(TwoListTest, AnEclipsableAdvancementCannotTakePriorityOverAVerticalAbilityInItsSlot) {
    // The purchase is placed in the upper slot in every row, so `existingSlot` alone decides
    // whether the two Advancements share a slot.
    struct Row {
        const char* what;
        bool purchasedEclipsable, existingEclipsable;
        eSlot existingSlot;  // where the card's vertical-ability Advancement sits
        int which;
        bool refused;
        const char* messageKey;
    };
    using P = KTAdvancementPrioritySelectDialogRoot;
    // A choice is refused when the chosen Advancement is eclipsable and the other one sits in the
    // same slot; rows three and five are such cases. Moving the other one to the middle slot lifts
    // the refusal, and so does choosing the one that is not eclipsable, as the last row does.
    const std::vector<Row> rows = {
        {"plain purchase", false, false, eSlot::Upper, P::kPurchased, false, ""},
        {"plain existing", false, false, eSlot::Upper, P::kExisting, false, ""},
        {"eclipsable purchase over the same slot", true, false, eSlot::Upper, P::kPurchased, true,
         "ui_advancement_selection_conflict_existing_advancement_priorty"},
        {"eclipsable purchase, other slot", true, false, eSlot::Middle, P::kPurchased, false, ""},
        {"eclipsable existing in the purchase's slot", false, true, eSlot::Upper, P::kExisting, true,
         "ui_advancement_selection_conflict_purchased_advancement_priorty"},
        {"eclipsable existing, other slot", false, true, eSlot::Middle, P::kExisting, false, ""},
        {"eclipsable purchase, the existing chosen", true, false, eSlot::Upper, P::kExisting, false, ""},
    };
    auto* priority = Make<P>();
    for (const Row& row : rows) {
        // A new card for each row, so that it carries exactly one Advancement and nothing from the
        // row before.
        const int32_t card = EmptyCard(0);
        const int32_t existing = Sleeve(card, Worded(std::string("Old") + row.what, "", "old top", 1, row.existingEclipsable),
                                        row.existingSlot);
        auto bought = Worded(std::string("New") + row.what, "", "new top", 1, row.purchasedEclipsable);
        const int32_t purchased = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*bought, eSlot::Upper).ID;
        Answers answers;
        priority->Open({0, {existing}, purchased, card}, *gs, answers.Callback());
        Settle();
        // With two different designs nothing is proposed, so the player has to choose before
        // confirming is possible.
        ASSERT_EQ(priority->Choice(), P::kNone) << row.what;
        EXPECT_FALSE(priority->ConfirmInteractable()) << row.what;
        // Another valid choice first, so that a refusal visibly keeps it.
        const int other = row.which == P::kPurchased ? P::kExisting : P::kPurchased;
        priority->SelectAdvancement(other);
        // In the last row this is still "none": the other choice there is the eclipsable purchase
        // over the same slot, which is itself refused. In the other rows the first choice is
        // accepted.
        const int before = priority->Choice();
        priority->SelectAdvancement(row.which);
        if (row.refused) {
            EXPECT_EQ(priority->Choice(), before) << row.what;
            ASSERT_TRUE(priority->conflictShown()) << row.what;
            EXPECT_EQ(priority->conflictMessage(), "text of " + QString::fromLatin1(row.messageKey)) << row.what;
            EXPECT_EQ(priority->conflictTitle(), QStringLiteral("text of ui_advancement_selection_conflict_title"));
            priority->DismissConflict();
            EXPECT_TRUE(priority->IsOpen()) << "a conflict leaves the dialog open";
        } else {
            EXPECT_EQ(priority->Choice(), row.which) << row.what;
            // In the last row the first press has raised a conflict, so this also checks that a
            // valid choice takes the message away again.
            EXPECT_FALSE(priority->conflictShown()) << row.what;
            EXPECT_TRUE(priority->ConfirmInteractable());
        }
        const int chosen = priority->Choice();
        priority->OnConfirmPressed();
        Settle();
        ASSERT_EQ(answers.got.size(), 1u) << row.what;
        if (chosen == P::kNone) {
            EXPECT_TRUE(answers.got[0].cancelled);
        } else {
            // After a refusal the answer is the choice that was kept: in row three the purchase is
            // refused, so confirming gives the id of the existing Advancement.
            EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{chosen == P::kPurchased ? purchased : existing}))
                << row.what;
        }
        // The copy of the card shows the purchase; the game's card is untouched.
        EXPECT_EQ(CardRef(card).GetCard(gs->GetCardIndex()).AdvancementRefs().size(), 1u) << row.what;
    }
    delete priority;
}

// Two copies of one design give the same ability, so the order makes no difference to the player
// and the dialog opens with a choice already made, unlike the rows above.
TEST_F(TwoListTest, TheSecondCopyOfTheTopAdvancementIsProposedAsTheExistingOneAndExitAbandons) {
    const int32_t card = EmptyCard(0);
    auto design = Worded("Twin", "", "twin top");
    const int32_t existing = Sleeve(card, design, eSlot::Upper);
    // A second instance of the same design with an id of its own; it is in the index but not on
    // the card.
    const int32_t copy = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design, eSlot::Upper).ID;
    auto* priority = Make<KTAdvancementPrioritySelectDialogRoot>();
    Answers answers;
    priority->Open({0, {existing}, copy, card}, *gs, answers.Callback());
    // Checked before Settle: the proposal is made by Open itself, not at the end of the animation.
    EXPECT_EQ(priority->Choice(), KTAdvancementPrioritySelectDialogRoot::kExisting);
    EXPECT_TRUE(priority->Existing()->IsSelected());
    Settle();
    Press("y");  // the cancel action
    Settle();
    ASSERT_EQ(answers.got.size(), 1u);
    // A proposed choice is not a confirmed one: leaving by the cancel action gives "cancelled" and
    // not the existing Advancement.
    EXPECT_TRUE(answers.got[0].cancelled);
    EXPECT_FALSE(priority->IsOpen());

    // Where the purchase goes for each answer.
    EXPECT_EQ(PriorityPurchaseIndex(copy, copy, 2), 2);
    // Giving priority to the existing one puts the purchase at index 0, below the others, while
    // choosing the purchase, as in the line above, puts it at the given index 2. The order matters
    // because a card's vertical ability comes from its last vertical Advancement.
    EXPECT_EQ(PriorityPurchaseIndex(existing, copy, 2), 0);
    delete priority;
}

}  // namespace
}  // namespace kt::testing
