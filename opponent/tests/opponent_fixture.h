#pragma once
// Fixtures of the opponent tests: dealt base-set games of computer seats answered by the real
// computer opponent, and the last answers queued on a controller.

#include <pthread.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"
#include "opponent/ai.h"
#include "opponent/computer_opponent.h"

namespace kt::test {

// A base-set game of Easy computer seats, dealt (every field filled by the opening pushes) and
// waiting at the first seat's planting phase.
inline Game DealtGame(int seats, int32_t seed) {
    Game g = NewGame(AIConfig(seats, seed), &ComputerOpponent::Instance());
    Preload(*g.Controller);
    return g;
}

// The actions queued after the first `from` entries of the log, in order.
inline std::vector<ActionPtr> QueuedSince(const GameController& c, int32_t from) {
    std::vector<ActionPtr> out;
    const auto& entries = c.ActionLog().Entries();
    for (std::size_t i = static_cast<std::size_t>(from); i < entries.size(); ++i)
        out.push_back(entries[i]->Action);
    return out;
}

// The whole log as text: each entry's JSON and stored hash.
inline std::vector<std::string> LogText(const GameController& c) {
    std::vector<std::string> out;
    for (const auto& e : c.ActionLog().Entries())
        out.push_back(e->Action->ToJson().dump() + " #" + std::to_string(e->ResultingHash));
    return out;
}

// Runs f on a thread with a deep stack and waits for it. Builds without optimisation (the
// sanitizer build) resume nested routines without tail calls, so a look-ahead copy that plays a
// whole phase headless needs far more stack than the main thread's default.
inline void OnDeepStack(const std::function<void()>& f) {
    struct Job {
        const std::function<void()>* f;
        std::exception_ptr error;
    } job{&f, nullptr};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t{1} << 30);
    pthread_t thread;
    const auto run = [](void* p) -> void* {
        auto* j = static_cast<Job*>(p);
        try {
            (*j->f)();
        } catch (...) {
            j->error = std::current_exception();
        }
        return nullptr;
    };
    if (pthread_create(&thread, &attr, run, &job) != 0) {
        pthread_attr_destroy(&attr);
        f();  // no thread to be had: run here
        return;
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    if (job.error) std::rethrow_exception(job.error);
}

// The stored game, read back and replayed without the opponent: no hash differs and the log
// is the one that was played.
inline void ExpectReplayMatches(const Game& played) {
    const auto stored = PersistentGameState::FromJsonText(played.Persistent->ToJsonText(), "test");
    Game replay = NewGame(stored, nullptr);
    OnDeepStack([&] { Preload(*replay.Controller); });
    EXPECT_TRUE(replay.Controller->Desyncs().empty());
    EXPECT_EQ(LogText(*replay.Controller), LogText(*played.Controller));
}

// A base-set game with one seat per level, dealt and played to its end by `ai`, stepped frame
// by frame as the real game is (each frame starts on a fresh stack; the look-ahead's copies run
// headless inside the frames).
inline Game PlayLevels(const std::vector<AIDifficulty>& levels, int32_t seed,
                       IComputerOpponent& ai) {
    auto config = AIConfig(static_cast<int>(levels.size()), seed);
    for (std::size_t i = 0; i < levels.size(); ++i) config->Players[i]->Difficulty = levels[i];
    Game g = NewGame(config, &ai);
    Preload(*g.Controller);
    OnDeepStack([&] { RunRoutineStepped(g.Controller->RunGame(), 10'000'000); });
    return g;
}

}  // namespace kt::test
