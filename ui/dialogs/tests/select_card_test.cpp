// The select-card dialog: its four forms, the keys of its uses, the choice rules, cancelling
// and what happens when its caller or its scene goes away.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>

#include "ui/cards/views/vertical_ability.h"
#include "ui/dialogs/select_card_dialog.h"

namespace kt::testing {
namespace {

// Drives one dialog over four cards and three Advancements of the fixture's game. A test builds a
// request, opens the dialog with a callback that records into answers, presses entries by their
// place in the list, and reads back what was answered.
class SelectCardTest : public DecisionDialogsTest {
protected:
    // Tests that need a source card use cards[3] and offer only the first three, so the source is
    // never among its own candidates there.
    SelectCardTest() {
        dialog = Make<KTSelectCardDialogRoot>();
        for (int i = 0; i < 4; ++i) cards.push_back(AddCard(0));
        for (int i = 0; i < 3; ++i) advancements.push_back(AddMarketAdvancement());
    }
    // Some tests end with the dialog still open, and deleting it then calls the answer callback.
    // Doing this in the destructor body keeps answers alive for that call, since members are
    // destroyed only afterwards. Where a test has already deleted the dialog, the QPointer is null
    // and the delete does nothing.
    ~SelectCardTest() override { delete dialog.data(); }

    // The three text keys are the same whatever the form. Source and target seat keep their
    // defaults, so a test that needs others sets them on the returned request.
    SelectCardRequest Request(std::vector<int32_t> ids, bool several, int max = 1, bool advs = false) {
        SelectCardRequest r;
        r.ids = std::move(ids);
        r.several = several;
        r.maxSelections = max;
        r.advancements = advs;
        r.titleKey = "ui_discard_cards";
        r.acceptKey = "ui_button_discard";
        r.cancelKey = "ui_common_cancel";
        return r;
    }
    // Calls the entry's handler directly, with no key event or focus involved. The index is the
    // place in the request's ids and is not checked, so the dialog must have its entries at that
    // moment; after a cancel the list is empty.
    void PressCard(int i) { dialog->CardEntries()[static_cast<std::size_t>(i)]->OnPressed(); }
    void PressAdvancement(int i) { dialog->AdvancementEntries()[static_cast<std::size_t>(i)]->OnPressed(); }

    QPointer<KTSelectCardDialogRoot> dialog;
    std::vector<int32_t> cards, advancements;
    Answers answers;
};

TEST_F(SelectCardTest, EveryUseOpensItsFormWithTheKeysOfItsDecision) {
    struct Row {
        const char* decision;
        bool advancements, several;
        const char *title, *accept, *cancel;
    };
    const Row rows[] = {
        {"RunDiscardCardDialog", false, false, "ui_discard_card", "ui_button_discard", "ui_common_cancel"},
        {"RunDiscardCardsDialog", false, false, "ui_discard_card", "ui_button_discard", "ui_common_cancel"},
        {"RunMultiDiscardCardsDialog", false, true, "ui_discard_cards", "ui_button_discard", "ui_common_cancel"},
        {"RunCardsToDeckDialog", false, true, "ui_button_put_in_deck", "ui_button_put_in_deck", "ui_common_cancel"},
        {"RunGainTemporaryCardsDialog", false, true, "card_name_Asker", "ui_common_select", "ui_common_cancel"},
        {"RunChooseCardToResourceModDialog", false, false, "ui_modify_card", "ui_button_apply", "ui_common_cancel"},
        {"RunChooseCardToVariablyResourceModDialog", false, false, "ui_modify_card", "ui_button_apply",
         "ui_common_cancel"},
        {"RunDeepriverCrystalDialog", false, false, "amulet_name_DeepriverCrystal", "ui_button_put_in_deck",
         "ui_common_cancel"},
        {"RunRetainCardsDialog", false, false, "ui_retain_card", "ui_button_retain", "ui_common_cancel"},
        {"RunAddToWorkshopDialog", true, false, "ui_title_add_to_workshop", "ui_button_add_to_workshop",
         "ui_common_cancel"},
        {"RunChooseAdvancementToRePlayDialog", true, false, "ui_title_select_advancement", "ui_common_select",
         "ui_common_cancel"},
        {"RunSleeveAdvancementDialog", true, false, "ui_title_select_advancement", "ui_common_select",
         "ui_common_cancel"},
        {"RunMultiDiscardCommonsDialog", true, true, "ui_discard_cards", "ui_button_discard", "ui_common_cancel"},
    };
    // Together with the lookup of each row below, the equal count means that a use added to the
    // table without a row here fails the test.
    EXPECT_EQ(SelectCardUses().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.decision);
        const auto use = FindSelectCardUse(row.decision);
        // Must stop the test here, as the next line dereferences the result.
        ASSERT_TRUE(use);
        // The asker's title is passed for every use, but only RunGainTemporaryCardsDialog takes it
        // over; the other rows expect their own fixed title.
        SelectCardRequest r = MakeSelectCardRequest(*use, row.advancements ? advancements : cards, 2, "card_name_Asker");
        dialog->Open(r, *gs, answers.Callback());
        EXPECT_EQ(dialog->Several(), row.several);
        EXPECT_EQ(dialog->ShowsAdvancements(), row.advancements);
        EXPECT_EQ(dialog->TitleKey(), row.title);
        EXPECT_EQ(dialog->AcceptKey(), row.accept);
        EXPECT_EQ(dialog->CancelKey(), row.cancel);
        EXPECT_EQ(dialog->titleText(), QStringLiteral("text of ") + row.title);
        // Each row closes its dialog and lets the hide end, so the next row opens on a closed one.
        dialog->OnCancelPressed();
        Settle();
        EXPECT_FALSE(dialog->IsOpen());
    }
    EXPECT_FALSE(FindSelectCardUse("RunNoSuchDialog"));
    // A use titled by its caller, asked with no title, falls back to the plain key.
    EXPECT_EQ(MakeSelectCardRequest(*FindSelectCardUse("RunGainTemporaryCardsDialog"), cards, 1).titleKey,
              "ui_common_select");
}

TEST_F(SelectCardTest, OneCardIsChosenAsItOpensAndAnotherReplacesIt) {
    auto task = dialog->Open(Request({cards[0], cards[1], cards[2]}, false), *gs, answers.Callback());
    EXPECT_TRUE(dialog->AcceptInteractable());
    EXPECT_TRUE(dialog->CardEntries()[0]->IsSelected());
    // The choice made on opening clicks once. The next two presses add one click between them,
    // which gives the 2 expected below.
    EXPECT_EQ(sounds, QStringList{"Click"});
    PressCard(2);
    PressCard(2);  // again: nothing changes, no sound
    EXPECT_EQ(sounds.size(), 2);
    EXPECT_FALSE(dialog->CardEntries()[0]->IsSelected());
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(answers.got[0].cancelled);
    EXPECT_EQ(answers.got[0].ids, std::vector<int32_t>{cards[2]});
    ASSERT_TRUE(task->IsComplete());
    EXPECT_EQ(task->Result(), std::vector<int32_t>{cards[2]});
    // The dialog is still hiding here, as nothing has settled since the first press, so a quick
    // double press must not answer twice.
    dialog->OnCompletePressed();  // a second press is not taken
    EXPECT_EQ(answers.got.size(), 1u);
}

// Unlike the card form, which chooses its first entry on opening, two or more Advancements start
// with none chosen.
TEST_F(SelectCardTest, OneAdvancementWaitsForAPressUnlessItIsTheOnlyOne) {
    dialog->Open(Request({advancements[0], advancements[1]}, false, 1, true), *gs, answers.Callback());
    EXPECT_FALSE(dialog->AcceptInteractable());
    // Accepting with nothing chosen gives no answer at all, not an empty one, and the dialog stays
    // usable for the press that follows.
    dialog->OnCompletePressed();
    EXPECT_TRUE(answers.got.empty());
    PressAdvancement(1);
    EXPECT_TRUE(dialog->AcceptInteractable());
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, std::vector<int32_t>{advancements[1]});
    Settle();

    dialog->Open(Request({advancements[2]}, false, 1, true), *gs, answers.Callback());
    EXPECT_TRUE(dialog->AcceptInteractable());
    EXPECT_EQ(dialog->ChosenIds(), std::vector<int32_t>{advancements[2]});
}

TEST_F(SelectCardTest, SeveralReplaceTheEarliestChoiceBeyondTheMaximum) {
    dialog->Open(Request({cards[0], cards[1], cards[2]}, true, 2), *gs, answers.Callback());
    EXPECT_FALSE(dialog->AcceptInteractable());  // nothing chosen before a press
    PressCard(0);
    PressCard(1);
    PressCard(2);
    // With a maximum of 2, presses on 0, 1 and 2 give {0}, {0, 1} and then {1, 2}: the third press
    // is not refused, it pushes out the oldest choice.
    EXPECT_EQ(dialog->ChosenIds(), (std::vector<int32_t>{cards[1], cards[2]}));
    EXPECT_FALSE(dialog->CardEntries()[0]->IsSelected());
    EXPECT_EQ(dialog->SelectedCount(), 2);
    sounds.clear();
    PressCard(1);  // taking a choice back: no sound
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(dialog->ChosenIds(), std::vector<int32_t>{cards[2]});
    EXPECT_TRUE(dialog->AcceptInteractable());
    // In this form the last choice can be taken back too, which leaves nothing to accept. The
    // single form keeps its choice when the chosen card is pressed again.
    PressCard(2);
    EXPECT_TRUE(dialog->ChosenIds().empty());
    EXPECT_FALSE(dialog->AcceptInteractable());
    // The answer is in the order of choosing, not of the list.
    PressCard(2);
    PressCard(0);
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{cards[2], cards[0]}));
}

TEST_F(SelectCardTest, SeveralAdvancementsClickOnEveryPressAndOneIsChosenAtOnce) {
    dialog->Open(Request({advancements[0], advancements[1], advancements[2]}, true, 2, true), *gs, answers.Callback());
    PressAdvancement(0);
    PressAdvancement(1);
    PressAdvancement(2);
    PressAdvancement(2);
    // Four presses make four clicks, the last one included although it takes a choice back; cards
    // stay silent in that case. The choices run {0}, {0, 1}, {1, 2}, {1}.
    EXPECT_EQ(sounds.size(), 4);
    EXPECT_EQ(dialog->ChosenIds(), std::vector<int32_t>{advancements[1]});
    dialog->OnCancelPressed();
    Settle();
    // A lone Advancement is chosen on opening even in the form for several, and with a maximum of
    // 3.
    dialog->Open(Request({advancements[0]}, true, 3, true), *gs, answers.Callback());
    EXPECT_EQ(dialog->SelectedCount(), 1);
    EXPECT_TRUE(dialog->AcceptInteractable());
}

TEST_F(SelectCardTest, TheCancelActionIsTheExitKeyAndLeavesEmptyLists) {
    dialog->Open(Request({cards[0], cards[1]}, true, 2), *gs, answers.Callback());
    Settle();  // shown: the dialog holds the focus
    PressCard(0);
    // Drops the click of the choice, so the single click expected below belongs to the cancel.
    sounds.clear();
    Press("y");  // UIGameDialogCancel
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);
    EXPECT_TRUE(answers.got[0].ids.empty());
    EXPECT_TRUE(dialog->Task()->Cancelled());
    EXPECT_EQ(sounds, QStringList{"Click"});
    // Checked before settling: the entries and choices are emptied with the answer itself, not
    // when the hide has ended.
    EXPECT_TRUE(dialog->CardEntries().empty());
    EXPECT_TRUE(dialog->ChosenIds().empty());
    Settle();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->IsTransitioning());
    // Entries are kept for the next run, not made again.
    const std::size_t made = dialog->EntriesMade();
    dialog->Open(Request({cards[1], cards[0]}, false), *gs, answers.Callback());
    EXPECT_EQ(dialog->EntriesMade(), made);
    // The reused entries follow the new request: cards[1] was second in the first run and is now
    // first, so it is the one chosen on opening.
    EXPECT_EQ(dialog->ChosenIds(), std::vector<int32_t>{cards[1]});
}

TEST_F(SelectCardTest, PressesReachTheDialogOnlyWhileItHoldsTheFocus) {
    dialog->Open(Request({cards[0], cards[1]}, true, 2), *gs, answers.Callback());
    Settle();
    PressCard(0);
    EXPECT_EQ(dialog->SelectedCount(), 1);
    // The press below still reaches the entry's handler; its availability is what keeps the choice
    // from being made, and switching it back on is enough for the same press to count.
    dialog->CardEntries()[1]->ToggleAvailable(false);
    PressCard(1);  // not available: ignored
    EXPECT_EQ(dialog->SelectedCount(), 1);
    dialog->CardEntries()[1]->ToggleAvailable(true);
    PressCard(1);
    EXPECT_EQ(dialog->SelectedCount(), 2);
    // The source card's own view is no candidate.
    dialog->SelectEntry(dialog->Source()->Card());
    EXPECT_EQ(dialog->SelectedCount(), 2);
}

TEST_F(SelectCardTest, ARequestThatCannotBeShownIsAnsweredCancelledAtOnce) {
    struct Case {
        const char* what;
        SelectCardRequest request;
    };
    SelectCardRequest badSeat = Request({cards[0]}, false);
    // The fixture's game has two seats, so index 7 names none.
    badSeat.targetPlayerIdx = 7;
    // One unknown id refuses the whole request: {cards[0], 999} is not shortened to the card that
    // exists.
    const Case cases[] = {
        {"no candidate", Request({}, false)},
        {"a card not in the game", Request({cards[0], 999}, false)},
        {"an Advancement not in the game", Request({999}, false, 1, true)},
        {"a maximum of 0", Request({cards[0]}, true, 0)},
        {"no such seat", badSeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.got.clear();
        // The callback runs inside Open, before it returns, so a caller must be ready for its
        // answer by then. The returned task is still valid and already cancelled.
        auto task = dialog->Open(c.request, *gs, answers.Callback());
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_TRUE(answers.got[0].cancelled);
        EXPECT_TRUE(task->Cancelled());
        EXPECT_FALSE(dialog->IsOpen());
    }
}

TEST_F(SelectCardTest, AnOpenDialogThatGoesAwayAnswersCancelled) {
    dialog->Open(Request({cards[0], cards[1]}, false), *gs, answers.Callback());
    Settle();
    // The answer is given at once, while the dialog counts as closed only after the hide.
    dialog->CloseCancelled();  // its source card left the game
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);
    Settle();
    EXPECT_FALSE(dialog->IsOpen());

    answers.got.clear();
    auto task = dialog->Open(Request({cards[0], cards[1]}, false), *gs, answers.Callback());
    // The destructor gives the answer. The task is held here as well, so its result can still be
    // read once the dialog is gone.
    delete dialog.data();  // its scene was unloaded
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);
    EXPECT_TRUE(task->Cancelled());
}

TEST_F(SelectCardTest, OpeningAndClosingNeverChangesTheGame) {
    const uint32_t before = gs->GetHash();
    // The counts are compared besides the hash, so a card or Advancement added for display and
    // left in an index shows up by itself.
    const std::size_t cardsBefore = gs->GetCardIndex().Count(), advsBefore = gs->GetAdvancementIndex().Count();
    DialogSource source;
    source.card = CardRef(cards[3]);
    // Takes the first Advancement on the card, so the cards the fixture adds must carry at least
    // one.
    source.activeAdvancement = gs->GetCardIndex().Get(cards[3]).AdvancementRefs()[0];
    SelectCardRequest r = Request({cards[0], cards[1], cards[2]}, true, 2);
    r.source = source;
    dialog->Open(r, *gs, answers.Callback());
    EXPECT_EQ(dialog->Source()->kind(), DialogSourceViews::FieldCard);
    PressCard(1);
    PressCard(2);
    dialog->OnCompletePressed();
    Settle();
    // The second run ends in a cancel with a choice made, so both ways of closing are covered
    // before the comparison.
    dialog->Open(Request({advancements[0], advancements[1]}, true, 1, true), *gs, answers.Callback());
    PressAdvancement(0);
    dialog->OnCancelPressed();
    Settle();
    EXPECT_EQ(gs->GetHash(), before);
    EXPECT_EQ(gs->GetCardIndex().Count(), cardsBefore);
    EXPECT_EQ(gs->GetAdvancementIndex().Count(), advsBefore);
}

TEST_F(SelectCardTest, TheSourceShowsTheCardOverTheAmuletAndStaysWhenNothingResolves) {
    const int32_t amulet = AddAmulet("Pebble");
    DialogSource both;
    both.card = CardRef(cards[3]);
    both.amulet = AmuletRef(amulet);
    SelectCardRequest r = Request({cards[0]}, false);
    r.source = both;
    dialog->Open(r, *gs, answers.Callback());
    // The request names both a card and an amulet, and the card wins.
    EXPECT_EQ(dialog->Source()->kind(), DialogSourceViews::FieldCard);
    // Without an active Advancement the card's vertical ability is the usable part.
    EXPECT_TRUE(dialog->Source()->Card()->GetVerticalAbilityUI()->IsHighlightedUsable());
    dialog->OnCancelPressed();
    Settle();
    DialogSource amuletOnly;
    amuletOnly.amulet = AmuletRef(amulet);
    r.source = amuletOnly;
    dialog->Open(r, *gs, answers.Callback());
    EXPECT_EQ(dialog->Source()->kind(), DialogSourceViews::AmuletSource);
    dialog->OnCancelPressed();
    Settle();
    // An empty source leaves the view of the run before in place. The expected AmuletSource comes
    // from the previous Open, so the order of these runs matters.
    r.source = DialogSource{};
    dialog->Open(r, *gs, answers.Callback());
    EXPECT_EQ(dialog->Source()->kind(), DialogSourceViews::AmuletSource);
    dialog->OnCancelPressed();
    Settle();
    // An asking card that has left the game is no source; the choice still opens and answers.
    DialogSource gone;
    gone.card = CardRef(4711);
    r.source = gone;
    // The three runs above each left a cancelled answer, which would spoil the count below.
    answers.got.clear();
    dialog->Open(r, *gs, answers.Callback());
    EXPECT_TRUE(dialog->IsOpen());
    // No press is needed first, as the only card was chosen on opening.
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, std::vector<int32_t>{cards[0]});
}

}  // namespace
}  // namespace kt::testing
