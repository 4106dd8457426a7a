// The reorder dialog by pointer (QTest's mouse over a real row item) and by pad, with the sorting
// constraint, and the field and deck cases the board offers it.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include "ui/dialogs/reorder_dialog.h"

namespace kt::testing {
namespace {

constexpr double kCell = 200;

class ReorderDialogTest : public DecisionDialogsTest {
protected:
    ReorderDialogTest() {
        dialog = Make<KTReorderCardsDialogRoot>();
        row = new ReorderRow(host->container());
        row->setSize({4 * kCell, 300});
        row->setCellWidth(kCell);
        row->setDialogObject(dialog);
    }
    ~ReorderDialogTest() override {
        delete row.data();
        delete dialog.data();
    }
    void Open(const std::vector<int32_t>& cards) {
        dialog->Open(0, cards, *gs, {}, "caption", answers.Callback());
        Settle();
    }
    QPoint At(double places) const { return row->mapToScene({places * kCell, 150}).toPoint(); }
    // A drag from the middle of `from` through the pointer positions given (in cells), released
    // at the last.
    void Drag(int from, std::initializer_list<double> through) {
        QQuickWindow* window = host->window();
        QTest::mousePress(window, Qt::LeftButton, {}, At(from + 0.5));
        for (double p : through) {
            QTest::mouseMove(window, At(p));
            host.Step();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, At(*std::prev(through.end())));
        host.Step();
    }

    QPointer<KTReorderCardsDialogRoot> dialog;
    QPointer<ReorderRow> row;
    Answers answers;
};

TEST_F(ReorderDialogTest, APointerDragTakesAPlaceOnlyPastTheBias) {
    ASSERT_TRUE(host.ShowWindow());
    const std::vector<int32_t> cards = {AddCard(0), AddCard(0), AddCard(0), AddCard(0)};
    Open(cards);
    EXPECT_EQ(dialog->Caption(), "text of caption") << "the caption is its key's text";
    Drag(0, {0.8, 1.2});  // 0.2 short of the hysteresis: stays
    EXPECT_EQ(dialog->Order(), cards);
    Drag(0, {0.8, 1.3});
    EXPECT_EQ(dialog->Order(), (std::vector<int32_t>{cards[1], cards[0], cards[2], cards[3]}));
    // Back from place 1: not at 0.75 cells, at 0.7.
    Drag(1, {1.2, 0.75});
    EXPECT_EQ(dialog->CardAtPlace(1)->CardRef.ID, cards[0]);
    Drag(1, {1.2, 0.7});
    EXPECT_EQ(dialog->Order(), cards);
    // Outside the row the card follows the pointer but keeps its place, and slides back.
    Drag(0, {2.5, 2.5});
    EXPECT_EQ(dialog->Order()[2], cards[0]);
    QTest::mousePress(host->window(), Qt::LeftButton, {}, At(2.5));
    QTest::mouseMove(host->window(), row->mapToScene({0.2 * kCell, 400}).toPoint());
    host.Step();
    QTest::mouseRelease(host->window(), Qt::LeftButton, {}, row->mapToScene({0.2 * kCell, 400}).toPoint());
    host.Step();
    EXPECT_EQ(dialog->Order()[2], cards[0]);
    EXPECT_EQ(dialog->CurrentDraggedCard(), nullptr);
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{cards[1], cards[2], cards[0], cards[3]}));
}

TEST_F(ReorderDialogTest, DraggingKeepsTheRetainedSortingOrder) {
    ASSERT_TRUE(host.ShowWindow());
    const std::vector<int32_t> cards = {AddCard(0, 0), AddCard(0, 1), AddCard(0), AddCard(0)};
    Open(cards);
    Drag(0, {1.5, 2.5, 3.5});  // the order-0 card never goes behind the order-1 card
    EXPECT_EQ(dialog->Order(), cards);
    Drag(3, {2.5, 1.5, 0.3});  // an unordered card goes anywhere
    EXPECT_EQ(dialog->Order(), (std::vector<int32_t>{cards[3], cards[0], cards[1], cards[2]}));
    Drag(2, {1.5, 0.3});  // the order-1 card stops just behind the order-0 card
    EXPECT_EQ(dialog->Order(), (std::vector<int32_t>{cards[3], cards[0], cards[1], cards[2]}));
}

TEST_F(ReorderDialogTest, AnUnsortedStretchKeepsEveryCardInTheRow) {
    ASSERT_TRUE(host.ShowWindow());
    const std::vector<int32_t> cards = {AddCard(0, 1), AddCard(0, 0)};
    Open(cards);
    Drag(1, {1.2, 0.3});
    EXPECT_EQ(dialog->Order(), (std::vector<int32_t>{cards[1], cards[0]}));
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids.size(), 2u);
}

TEST_F(ReorderDialogTest, ThePadPicksUpMovesAndPutsBack) {
    const std::vector<int32_t> cards = {AddCard(0, 0), AddCard(0, 1), AddCard(0), AddCard(0)};
    Open(cards);
    Press("a");  // pick up the first card
    EXPECT_TRUE(dialog->PickedUp());
    Press("dpright");
    Press("dpright");  // the pad moves past sorted cards: the constraint is for pointer drags
    EXPECT_EQ(dialog->Order()[2], cards[0]);
    Press("y");  // cancel puts it back and keeps the dialog open
    EXPECT_EQ(dialog->Order(), cards);
    EXPECT_FALSE(dialog->PickedUp());
    EXPECT_TRUE(answers.got.empty());
    Press("dpright");  // the focus moves to the second card
    Press("a");
    Press("dpleft");
    Press("a");  // put down at its new place
    EXPECT_FALSE(dialog->PickedUp());
    EXPECT_EQ(dialog->Order(), (std::vector<int32_t>{cards[1], cards[0], cards[2], cards[3]}));
    Press("y");  // nothing picked up: cancel closes, the order is the caller's to keep
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);
}

TEST_F(ReorderDialogTest, TheFieldIsReorderedAsACopyAndTheGameOnlyThroughTheAnswer) {
    const int32_t two = AddCard(0, 2), none = AddCard(0, -1), zero = AddCard(0, 0);
    const uint32_t hashBefore = gs->GetHash();
    std::vector<int32_t> field;
    for (const CardRef& c : gs->Players[0].Field) field.push_back(c.ID);
    Open(SortByRetainedOrder(field, gs->GetCardIndex()));
    EXPECT_EQ(dialog->Order(), (std::vector<int32_t>{zero, two, none}));
    dialog->OnCompletePressed();
    Settle();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, (std::vector<int32_t>{zero, two, none}));
    EXPECT_EQ(gs->Players[0].Field[0].ID, two);  // the field is the decision action's to change
    EXPECT_EQ(gs->GetHash(), hashBefore);
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(ReorderDialogTest, ADeckStretchOfThreeOfTenComesBackAsTheWholeDeck) {
    std::vector<int32_t> deck;
    for (int i = 0; i < 10; ++i) deck.push_back(AddCard(0));
    const auto stretch = DeckStretch(deck, 7, 3);
    ASSERT_TRUE(stretch);
    Open(*stretch);
    Press("a");
    Press("dpright");
    Press("dpright");
    Press("a");
    dialog->OnCompletePressed();
    ASSERT_EQ(answers.got.size(), 1u);
    const auto whole = DeckWithStretch(deck, 7, answers.got[0].ids);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->size(), 10u);
    EXPECT_TRUE(std::equal(deck.begin(), deck.begin() + 7, whole->begin()));
    EXPECT_EQ((std::vector<int32_t>(whole->begin() + 7, whole->end())),
              (std::vector<int32_t>{deck[8], deck[9], deck[7]}));
}

TEST_F(ReorderDialogTest, RefusedAndVanishedRunsAnswerCancelled) {
    dialog->Open(0, {}, *gs, {}, "caption", answers.Callback());
    dialog->Open(0, {555}, *gs, {}, "caption", answers.Callback());
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_TRUE(answers.got[0].cancelled && answers.got[1].cancelled);
    Open({AddCard(0), AddCard(0)});
    delete dialog.data();
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_TRUE(answers.got[2].cancelled);
    // The row outlives the dialog: a press finds no dialog and does nothing.
    ASSERT_TRUE(host.ShowWindow());
    QTest::mouseClick(host->window(), Qt::LeftButton, {}, At(0.5));
    host.Step();
}

}  // namespace
}  // namespace kt::testing
