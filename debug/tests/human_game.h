#pragma once
// Games of human seats built from a stored log, which wait for whatever is offered to them, and
// the places of seeded computer games where such a game waits for a card's answer or a move.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/action_kinds.h"
#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "setup/game_setup.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"
#include "rules/save_versions.h"

namespace kt::test {

// A game of human seats (they wait for what is offered) built from a stored log.
struct HumanGame {
    RoutineScheduler Scheduler;
    std::unique_ptr<GameControllerRunner> Runner;

    HumanGame(const CardCatalogues& catalogues, std::shared_ptr<PersistentGameState> state) {
        GameControllerRunner::Services s;
        s.Scheduler = &Scheduler;
        s.LoadCatalogue = catalogues.Loader();
        s.Sets = catalogues.Modules();
        Runner = std::make_unique<GameControllerRunner>(catalogues.Base(), s);
        Scheduler.Start(Runner->Run(std::move(state), TutorialType::NONE, {}, nullptr));
        Settle();
    }
    GameController& Controller() { return *Runner->Controller(); }
    GameActionLog& Log() { return *Runner->PersistentState()->ActionLog; }
    uint32_t Hash() { return Runner->State()->GetHash(); }
    // Frames until everything queued has been played and the game waits for a seat.
    void Settle() {
        for (int i = 0; i < 200; ++i) Scheduler.Tick();
    }
};

// The game with its seats made human and its log cut to the first `entries` entries.
inline std::shared_ptr<PersistentGameState> HumanPrefix(const PersistentGameState& played, int32_t entries) {
    auto state = GameControllerRunner::KeptPart(played, entries);
    auto config = std::make_shared<GameConfig>(*state->Config);
    PlayerConfigs humans;
    for (const auto& p : config->Players) {
        auto h = std::make_shared<GamePlayerConfig>(*p);
        h->Type = ePlayerType::Human;
        humans.push_back(h);
    }
    config->Players = humans;
    state->Config = config;
    return state;
}

// The save version at which the seeded reference games below are played: their seeds were
// chosen for the places those games reach, which a change of how the computer plays would move.
inline constexpr int32_t kReferenceGamesVersion = 30;

// A game of computer seats played headless from its configuration to its end, as a build of
// save version `version` played it; `ending` (when given) is how it ended.
inline std::shared_ptr<PersistentGameState> PlayComputerGame(const CardCatalogues& catalogues,
                                                             const DrawnGame& drawn,
                                                             int32_t version = save_versions::kCurrent,
                                                             eGameEnding* ending = nullptr) {
    GameControllerRunner::Services s;
    s.ComputerOpponent = &ComputerOpponent::Instance();
    s.LoadCatalogue = catalogues.Loader();
    s.Sets = catalogues.Modules();
    GameControllerRunner computer(catalogues.Base(), s);
    auto state = std::make_shared<PersistentGameState>(
        MakeGameConfig(drawn, 0, std::make_shared<SoakConfig>(false, false, false)));
    state->SaveVersion = version;
    RunRoutineImmediate(computer.Run(state, TutorialType::NONE, {}, nullptr));
    RunRoutineImmediate(computer.GameRoutine());
    EXPECT_TRUE(computer.GameOver());
    if (ending) *ending = computer.Controller()->Ending;
    return GameControllerRunner::KeptPart(*computer.PersistentState(),
                                          computer.PersistentState()->ActionLog->Size());
}

// The seeded games of two computer seats, one per set, and in each the first place where a game
// of human seats built from its log waits for each class of entry (a card's question, a move).
class OpenQuestions {
public:
    struct Setup {
        const char* name;
        Expansions sets;
        int32_t seed;
    };
    // One game of each set and of all sets.
    static std::vector<Setup> EverySet() {
        return {
            {"base", Expansions::None, 4101},
            {"starwick", Expansions::Starwick, 4102},
            {"briarmoor", Expansions::Briarmoor, 4103},
            {"skyloom", Expansions::Skyloom, 4104},
            {"all sets", Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom, 4105},
        };
    }
    // fromAsker: a game waiting for an answer is built from the entries before the one that
    // asked, and is given that entry live.
    OpenQuestions(const CardCatalogues& catalogues, std::vector<Setup> setups, bool fromAsker = false)
        : _catalogues(catalogues), _setups(std::move(setups)), _fromAsker(fromAsker) {}

    struct Place {
        std::string Setup;
        std::string Answered;  // the class of the entry the game waits for
        int32_t At = -1;       // its index in the reference log
    };
    // Calls visit(place, open) for each place; open() builds a new game waiting there (null when
    // it no longer waits there).
    template <class Visit>
    void ForEach(Visit&& visit) {
        const ActionKindList& kinds = _catalogues.Kinds();
        for (const Setup& setup : _setups) {
            SCOPED_TRACE(setup.name);
            DrawnGame drawn;
            drawn.Seats = 2;
            drawn.Seed = setup.seed;
            drawn.Sets = setup.sets;
            drawn.Leaders = drawn.Amulets = setup.sets != Expansions::None;
            const auto reference = PlayComputerGame(_catalogues, drawn, kReferenceGamesVersion);
            const auto& entries = reference->ActionLog->Entries();

            // Each class of entry, at the places it stands in the log.
            std::map<std::string, std::vector<int32_t>> questions;
            for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
                questions[std::string(kinds.Of(*entries[i]->Action)->ClassName)].push_back(i);
            for (const auto& question : questions) {
                if (question.first == "GameOverMarker") continue;
                // A card's question is opened live: the game resumes before the entry that asks
                // it and is given that entry (and the answers before this one) again.
                const auto resumeAt = [&](int32_t at) {
                    int32_t resume = at;
                    if (_fromAsker) {
                        // The entry that asked (a move, a push) is given live too.
                        while (resume > 0 && dynamic_cast<const DecisionResultAction*>(
                                                 entries[static_cast<std::size_t>(resume)]->Action.get()))
                            --resume;
                        return resume;
                    }
                    while (resume > 0 &&
                           dynamic_cast<const DecisionResultAction*>(
                               entries[static_cast<std::size_t>(resume - 1)]->Action.get()))
                        --resume;
                    return resume < at ? resume - 1 : resume;
                };
                // The game waiting where the entry at `at` stands; null where it does not wait
                // there: the silent board answers a human's question with nothing and the game
                // goes on, the game logs the entry itself (a push's end), or the game with human
                // seats is another game by then (a human's declined answer gives the use back, a
                // computer's does not).
                const auto open = [&](int32_t at) -> std::unique_ptr<HumanGame> {
                    const int32_t resume = resumeAt(at);
                    ScopedLogCapture logged;
                    auto g = std::make_unique<HumanGame>(_catalogues, HumanPrefix(*reference, resume));
                    if (g->Log().Size() != resume) return nullptr;
                    for (int32_t e = resume; e < at; ++e) {
                        const IGameAction& again = *entries[static_cast<std::size_t>(e)]->Action;
                        if (!g->Controller().EnqueueAction(
                                ReadActionText(again.ToJson().dump(), "again", &kinds)))
                            return nullptr;
                        g->Settle();
                    }
                    g->Settle();
                    if (logged.Count(LogLevel::Error, "No answer was queued") > 0 ||
                        g->Log().Size() != at)
                        return nullptr;
                    return g;
                };
                // The first place the game waits for this class of entry, among its first few.
                int32_t at = -1;
                for (std::size_t k = 0; k < std::min<std::size_t>(question.second.size(), 8) && at < 0;
                     ++k)
                    if (open(question.second[k])) at = question.second[k];
                if (at < 0) continue;
                const Place place{setup.name, question.first, at};
                visit(place, [&] { return open(at); }, *entries[static_cast<std::size_t>(at)]->Action);
            }
        }
    }

private:
    const CardCatalogues& _catalogues;
    std::vector<Setup> _setups;
    bool _fromAsker = false;
};

}  // namespace kt::test
