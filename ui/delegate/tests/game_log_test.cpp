// The board's game log over the seeded mid-game board: each move a player would call one, in
// words with its seat's name and the card's, newest first, and nothing for the answers and
// markers in between; the board follows the controller's log by itself.

#include "ui/delegate/tests/flow_board.h"  // first: the rules headers before Qt's

#include "controller/decision_actions.h"
#include "controller/legality.h"
#include "rules/advancement.h"
#include "rules/tarn_card.h"
#include "ui/board/area/game_log.h"
#include "ui/board/area/player_area.h"
#include "ui/board/markets/advancements_scene.h"

namespace kt::test {
namespace {

// Shows which key made a line and what it filled in.
std::string Template(std::string_view key) { return std::string(key) + " [{name}] [{card}]"; }

// The actions are built and handed straight to DescribeAction; none is enqueued, so the game does
// not change and the table's order does not matter. Template returns the key with both holes still
// in it, which ties the expectations to the key and the filled-in values rather than to any
// wording. A pass has no card, so its second hole is filled with nothing: "ui_log_passed_planting
// [name] []".
TEST(GameLog, EachMoveInWordsWithTheSeatAndTheCard_NothingForAnswersAndMarkers) {
    FlowBoard b;
    GameState& gs = b.State();
    const std::string seat1 = gs.Config->Players[1]->PlayerName;
    // A market slot may be empty, so the first filled one is taken.
    std::optional<AdvancementRef> adv;
    for (const auto& slot : gs.Commons.Level1Advancements.Slots)
        if (slot && !adv) adv = *slot;
    std::optional<TarnCardRef> tarn;
    for (const auto& slot : gs.TarnCommons.Level1TarnCards.Slots)
        if (slot && !tarn) tarn = *slot;
    // The lines below dereference both, so the test ends here if either row has no card.
    ASSERT_TRUE(adv && tarn);
    // Card names go through the same lookup as the lines, so the expected text holds the name just
    // as DescribeAction would get it.
    const TextLookup names = Template;
    const std::string advName = gs.GetAdvancementIndex().Get(adv->ID).Data().LocalisedName(names);
    const std::string tarnName = gs.GetTarnCardIndex().Get(tarn->ID).Data().LocalisedName(names);
    // Needs a card in seat 1's field. It serves both as the card the Advancement goes onto and as
    // the card discarded in the answer.
    const int32_t target = gs.Players[1].Field.front().ID;
    struct Case {
        const char* what;
        ActionPtr action;
        // Empty when the action must give no line.
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {"an Advancement bought", std::make_shared<PurchaseAdvancementAction>(1, adv->ID, target, 0),
         "ui_log_bought_advancement [" + seat1 + "] [" + advName + "]"},
        {"a Tarn card bought", std::make_shared<PurchaseTarnCardAction>(1, tarn->ID, std::nullopt),
         "ui_log_bought_tarn [" + seat1 + "] [" + tarnName + "]"},
        {"a Tarn card used", std::make_shared<InvokeTarnCardAction>(1, tarn->ID, false),
         "ui_log_used [" + seat1 + "] [" + tarnName + "]"},
        {"an Advancement used", std::make_shared<InvokeAdvancementAction>(1, adv->ID, false),
         "ui_log_used [" + seat1 + "] [" + advName + "]"},
        {"the planting passed", std::make_shared<PlantingPassAction>(1), "ui_log_passed_planting [" + seat1 + "] []"},
        {"the turn ended", std::make_shared<HarvestPassAction>(1), "ui_log_passed_harvest [" + seat1 + "] []"},
        {"a push", std::make_shared<PlantingPushStartMarker>(1), "ui_log_pushed [" + seat1 + "] []"},
        {"the push's end", std::make_shared<PlantingPushEndMarker>(1), std::nullopt},
        {"a card's answer", std::make_shared<DecisionDiscardAction>(1, target, ePCard::TarnCard, tarn->ID, false), std::nullopt},
        {"a Tarn card the game has not", std::make_shared<PurchaseTarnCardAction>(1, 999999, std::nullopt), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto line = DescribeAction(*c.action, gs, Template);
        // Stops before a missing line could be dereferenced; when both sides are empty there is
        // nothing more to compare.
        ASSERT_EQ(line.has_value(), c.line.has_value());
        if (!line) continue;
        EXPECT_EQ(line->Text, *c.line);
        EXPECT_EQ(line->Seat, 1);
    }
}

TEST(GameLog, TheBoardListsTheMovesPlayedNewestFirstByItself) {
    FlowBoard b;
    GameState& gs = b.State();
    KTPlayerAreaSceneRoot& area = *b.delegate->GetPlayerAreaSceneRoot();
    GameLog& log = area.TheGameLog();
    QObject* published = area.property("gameLog").value<QObject*>();
    EXPECT_EQ(published, &log) << "the layout reads the same log";
    // Two moves of the human seat: an Advancement bought (with the means to), then the turn ended.
    b.Seat0().MaxAdvancementPurchase = 10;
    // Booked as a spending of -40 mana and -6 of each of the four spirits. Spendings are
    // subtracted from the seat's resources, so it has 40 and 6 more to spend.
    b.Purse(40, 6);
    std::optional<std::pair<int32_t, int32_t>> buy;
    // Finds the first pair of market card and field card that the rules accept. The scene's views
    // also include the Fertile Soils and may hold no card, hence the market check; once a pair is
    // found, both loops run on without changing it.
    for (CommonsAdvancementCard* card : b.delegate->GetAdvancementsSceneRoot()->GetAdvancementCards()) {
        if (buy || !card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef)) continue;
        for (CardRef ref : b.Seat0().Field) {
            // One past the last Advancement already on the card: with two there, at 0 and 1, the
            // new one goes to 2.
            const auto end = static_cast<int32_t>(gs.GetCardIndex().Get(ref.ID).AdvancementRefs().size());
            if (!buy && CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, card->AdvancementRef->ID, ref.ID, end)))
                buy = std::make_pair(card->AdvancementRef->ID, ref.ID);
        }
    }
    ASSERT_TRUE(buy) << "the seeded harvest can buy";
    // The board's own lookup returns the key itself, with no holes to fill, so these lines carry
    // neither the seat's name nor the card's.
    const auto texts = b.delegate->Services().cards->texts;
    // Counted before the purchase is played, since the position must be the one the search tested.
    const int32_t end = static_cast<int32_t>(gs.GetCardIndex().Get(buy->second).AdvancementRefs().size());
    const auto purchase = std::make_shared<PurchaseAdvancementAction>(0, buy->first, buy->second, end);
    const auto pass = std::make_shared<HarvestPassAction>(0);
    // Both kinds of action have a line, as the table in the first test shows, so the results can
    // be dereferenced.
    const std::string bought = DescribeAction(*purchase, gs, texts)->Text;
    const std::string passed = DescribeAction(*pass, gs, texts)->Text;
    std::vector<std::string> before;
    // Copied as strings, because the log's own rows shift once the purchase is played.
    for (const GameLogLine& l : log.Lines()) before.push_back(l.Text);
    ASSERT_TRUE(b.Ctl().EnqueueAction(purchase));
    // Two seconds on the board's clock, at 60 steps a second. The test never calls Update on this
    // log; the frames alone must bring the new row in.
    for (int i = 0; i < 120; ++i) b.Step();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().Text, bought) << "on top without anyone asking";
    // The rows before it moved down one.
    for (std::size_t i = 1; i < log.Lines().size() && i - 1 < before.size(); ++i)
        ASSERT_EQ(log.Lines()[i].Text, before[i - 1]) << i;
    EXPECT_EQ(log.Lines().front().Seat, 0);
    ASSERT_TRUE(b.Ctl().EnqueueAction(pass));
    for (int i = 0; i < 30; ++i) b.Step();
    // Newest first: the pass above the purchase (the next seat's first moves may be above both).
    const auto& lines = log.Lines();
    // Gives the row's index, or the number of rows when there is none. The seat has to be compared
    // too: the text is the bare key, so another seat's pass would read the same.
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const GameLogLine& l) { return l.Seat == 0 && l.Text == text; }) -
               lines.begin();
    };
    EXPECT_LT(at(passed), at(bought));
    // A missing purchase would give the number of rows and still pass the comparison above; this
    // rules that out, and with it a missing pass.
    EXPECT_LT(at(bought), static_cast<std::ptrdiff_t>(lines.size()));
    // The rows the layout draws are the lines.
    auto* model = qobject_cast<ObjectListModel*>(log.Entries());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->count(), static_cast<int>(log.Lines().size()));
    EXPECT_EQ(model->Objects().front()->property("text").toString().toStdString(), log.Lines().front().Text);
}

// Only the newest rows are kept, and a log that starts again (a reload) is followed from there.
TEST(GameLog, KeepsItsNewestRowsAndFollowsALogThatStartsAgain) {
    FlowBoard b;
    // A log of the test's own, apart from the board's, so that it decides when an action counts as
    // played. The board lends just its state and card services.
    GameActionLog actions;
    GameLog log;
    log.Attach(&b.State(), &actions, b.delegate->Services().cards);
    EXPECT_TRUE(log.Lines().empty());
    // Ten more than the log keeps, for seats 0 and 1 in turn.
    for (int i = 0; i < GameLog::kMaxRows + 10; ++i) actions.Enqueue(std::make_shared<PlantingPassAction>(i % 2));
    log.Update();
    EXPECT_TRUE(log.Lines().empty()) << "nothing is played yet";
    // Taking an action off the queue is what makes it played; while queued it gave no row.
    for (int i = 0; i < GameLog::kMaxRows + 10; ++i) actions.Dequeue();
    log.Update();
    ASSERT_EQ(log.Lines().size(), static_cast<std::size_t>(GameLog::kMaxRows));
    // The last action had i = kMaxRows + 9, and its seat is that number modulo 2.
    EXPECT_EQ(log.Lines().front().Seat, (GameLog::kMaxRows + 9) % 2) << "the last played on top";
    // Attaching again lists the actions already played without an Update, and the count stays at
    // the limit instead of doubling.
    log.Attach(&b.State(), &actions, b.delegate->Services().cards);
    EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(GameLog::kMaxRows)) << "a loaded log is listed at once";
}

}  // namespace
}  // namespace kt::test
