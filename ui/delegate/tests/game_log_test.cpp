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

namespace kt::test {
namespace {

// Shows which key made a line and what it filled in.
std::string Template(std::string_view key) { return std::string(key) + " [{name}] [{card}]"; }

TEST(GameLog, EachMoveInWordsWithTheSeatAndTheCard_NothingForAnswersAndMarkers) {
    FlowBoard b;
    GameState& gs = b.State();
    const std::string seat1 = gs.Config->Players[1]->PlayerName;
    std::optional<AdvancementRef> adv;
    for (const auto& slot : gs.Commons.Level1Advancements.Slots)
        if (slot && !adv) adv = *slot;
    std::optional<TarnCardRef> tarn;
    for (const auto& slot : gs.TarnCommons.Level1TarnCards.Slots)
        if (slot && !tarn) tarn = *slot;
    ASSERT_TRUE(adv && tarn);
    const TextLookup names = Template;
    const std::string advName = gs.GetAdvancementIndex().Get(adv->ID).Data().LocalisedName(names);
    const std::string tarnName = gs.GetTarnCardIndex().Get(tarn->ID).Data().LocalisedName(names);
    const int32_t target = gs.Players[1].Field.front().ID;
    struct Case {
        const char* what;
        ActionPtr action;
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
    const std::size_t rowsBefore = log.Lines().size();
    // Two moves of the human seat: an Advancement bought (with the means to), then the turn ended.
    b.Seat0().MaxAdvancementPurchase = 10;
    b.Purse(40, 6);
    std::optional<std::pair<int32_t, int32_t>> buy;
    for (const auto& slot : gs.Commons.Level1Advancements.Slots)
        for (CardRef ref : b.Seat0().Field)
            if (slot && !buy &&
                CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, slot->ID, ref.ID,
                                                                     static_cast<int32_t>(gs.GetCardIndex().Get(ref.ID).AdvancementRefs().size()))))
                buy = std::make_pair(slot->ID, ref.ID);
    ASSERT_TRUE(buy) << "the seeded harvest can buy";
    const std::string name = gs.GetAdvancementIndex().Get(buy->first).Data().Name;
    const int32_t end = static_cast<int32_t>(gs.GetCardIndex().Get(buy->second).AdvancementRefs().size());
    ASSERT_TRUE(b.Ctl().EnqueueAction(std::make_shared<PurchaseAdvancementAction>(0, buy->first, buy->second, end)));
    for (int i = 0; i < 120; ++i) b.Step();
    ASSERT_EQ(log.Lines().size(), rowsBefore + 1);
    EXPECT_EQ(log.Lines().front().Seat, 0);
    EXPECT_NE(log.Lines().front().Text.find(gs.Config->Players[0]->PlayerName), std::string::npos) << log.Lines().front().Text;
    EXPECT_NE(log.Lines().front().Text.find(name), std::string::npos) << log.Lines().front().Text;
    ASSERT_TRUE(b.Ctl().EnqueueAction(std::make_shared<HarvestPassAction>(0)));
    for (int i = 0; i < 30; ++i) b.Step();
    ASSERT_GE(log.Lines().size(), rowsBefore + 2);
    // Newest first: the pass above the purchase (the next seat's first moves may be above both).
    std::size_t pass = log.Lines().size(), bought = log.Lines().size();
    for (std::size_t i = 0; i < log.Lines().size(); ++i) {
        if (log.Lines()[i].Seat != 0) continue;
        if (pass == log.Lines().size() && log.Lines()[i].Text.find(name) == std::string::npos) pass = i;
        else if (bought == log.Lines().size() && log.Lines()[i].Text.find(name) != std::string::npos) bought = i;
    }
    EXPECT_LT(pass, bought);
    // The rows the layout draws are the lines.
    auto* model = qobject_cast<ObjectListModel*>(log.Entries());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->count(), static_cast<int>(log.Lines().size()));
    EXPECT_EQ(model->Objects().front()->property("text").toString().toStdString(), log.Lines().front().Text);
}

// Only the newest rows are kept, and a log that starts again (a reload) is followed from there.
TEST(GameLog, KeepsItsNewestRowsAndFollowsALogThatStartsAgain) {
    FlowBoard b;
    GameActionLog actions;
    GameLog log;
    log.Attach(&b.State(), &actions, b.delegate->Services().cards);
    EXPECT_TRUE(log.Lines().empty());
    for (int i = 0; i < GameLog::kMaxRows + 10; ++i) actions.Enqueue(std::make_shared<PlantingPassAction>(i % 2));
    log.Update();
    EXPECT_TRUE(log.Lines().empty()) << "nothing is played yet";
    for (int i = 0; i < GameLog::kMaxRows + 10; ++i) actions.Dequeue();
    log.Update();
    ASSERT_EQ(log.Lines().size(), static_cast<std::size_t>(GameLog::kMaxRows));
    EXPECT_EQ(log.Lines().front().Seat, (GameLog::kMaxRows + 9) % 2) << "the last played on top";
    log.Attach(&b.State(), &actions, b.delegate->Services().cards);
    EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(GameLog::kMaxRows)) << "a loaded log is listed at once";
}

}  // namespace
}  // namespace kt::test
