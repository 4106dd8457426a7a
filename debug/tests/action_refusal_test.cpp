// Whatever action a seat offers, at whatever question is open: one that cannot be played now is
// refused before it reaches the log and changes nothing; one that is taken is logged with the hash
// of the state it left, and the log replays as the game that was played.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controller/action_kinds.h"
#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "setup/game_setup.h"
#include "debug/soak_runner.h"
#include "debug/tests/debug_test_support.h"
#include "debug/tests/human_game.h"
#include "engine/scheduler.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"

namespace kt::test {
namespace {

// An action of the kind, as a reader would build it from a record naming only the seat.
ActionPtr Offer(const ActionKind& kind, int32_t seat, const ActionKindList& kinds) {
    Json j = Json::object();
    j["$type"] = std::string(json_tags::kNamespace) + std::string(kind.ClassName) + ", " +
                 std::string(json_tags::kModule);
    j["PlayerIdx"] = seat;
    // An undo holds the purchase it undoes.
    if (kind.ClassName == UndoPurchaseAction::kClassName)
        j["Action"] = PurchaseAdvancementAction(seat, 0, 0, 0).ToJson();
    return ReadActionText(j.dump(), "offer", &kinds);
}

class ActionRefusal : public DataFolderTest {};

TEST_F(ActionRefusal, EveryKindOfferedAtEveryOpenQuestionIsRefusedUnloggedOrLoggedWithItsHash) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    const ActionKindList& kinds = catalogues.Kinds();
    OpenQuestions(catalogues, OpenQuestions::EverySet())
        .ForEach([&](const OpenQuestions::Place& place, const auto& open, const IGameAction& waited) {
            const std::string& answered = place.Answered;
            const int32_t at = place.At;
            const int32_t asked = waited.PlayerIdx;
            for (const ActionKind& kind : kinds.Actions()) {
                for (int32_t seat : {asked, 1 - asked}) {
                    SCOPED_TRACE("at the question " + answered + " (entry " + std::to_string(at) +
                                 "), " + std::string(kind.ClassName) + " of seat " + std::to_string(seat));
                    const auto opened = open();
                    ASSERT_TRUE(opened) << "the game no longer waits where it waited before";
                    HumanGame& g = *opened;
                    ScopedLogCapture offerLog;
                    const bool taken = g.Controller().EnqueueAction(Offer(kind, seat, kinds));
                    g.Settle();
                    if (!taken) {
                        // The game goes on as the one that was offered nothing.
                        const auto untouched = open();
                        ASSERT_TRUE(untouched);
                        untouched->Settle();
                        EXPECT_EQ(g.Log().ToJson(), untouched->Log().ToJson()) << "refused but logged";
                        EXPECT_EQ(g.Hash(), untouched->Hash()) << "refused but played";
                        continue;
                    }
                    const int32_t unmatched = ReplayStoredGame(catalogues, *g.Runner->PersistentState());
                    if (offerLog.Count(LogLevel::Error, "No answer was queued") > 0) continue;
                    // A marker or an invocation carries no hash: what it changed shows in the
                    // hash of the entry after it.
                    const auto& logged = g.Log().Entries();
                    for (int32_t e = at; e < g.Log().Size(); ++e) {
                        const auto& entry = *logged[static_cast<std::size_t>(e)];
                        if (!IsUnhashable(entry.Action.get())) {
                            EXPECT_NE(entry.ResultingHash, 0u) << "entry " << e << " was logged without its hash";
                        }
                    }
                    EXPECT_EQ(unmatched, 0)
                        << "the log does not replay as it was played";
                }
            }
    });
}

}  // namespace
}  // namespace kt::test
