#pragma once
// One game's mutable context: everything that belongs to one game beyond its rules state and
// must not be shared with any other game in the process — the game-event bus its listeners
// register with, what the computer opponent's look-ahead counts and draws for it, and where the
// game was saved last.
//
//     GameState ── shares ──> GameContext (bus, look-ahead counters and tie-break generator)
//
// A game state and every look-ahead copy made from it share one context; the runner hands the
// same context to each state it builds for one game (a reload goes on with the same listeners).
// Two games never share a context. A context is used by the thread that runs its game.
//
// Names that the rest of the game reaches as statics (GameEventController, AI's counters) are
// front-ends over Current(): the context bound to this thread by the innermost Scope. The runner
// binds its game's context for each stretch of the game's routines it runs, so games
// interleaved on one thread each see their own; asking with nothing bound is a contract error
// (ContractError), never a quiet stand-in.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/anvil_random.h"
#include "foundation/game_event_bus.h"
#include "foundation/thread_binding.h"

namespace kt {

class KTTetherNetService;

// What the computer opponent's look-ahead keeps for one game.
struct LookAheadContext {
    // Any fixed seed: the tie-break generator is not a game's generator.
    static constexpr int32_t kDefaultTieBreakSeed = 0x5eed;

    // Look-ahead copies made so far (64 bits: long soak runs make billions). Only grows.
    int64_t RealityCount = 0;
    // The time-slice mark of planning in the real game.
    std::chrono::steady_clock::time_point LastUpdate{};
    // Simulations are stepped through the caller's runner instead of unrolled (soak runner).
    bool YieldFutures = false;
    // The time slice, in milliseconds, after which planning in the real game gives a frame back.
    int32_t AITargetFrameDuration = 32;
    // The engine's smoothed frame duration in milliseconds (0 without a frame loop).
    double SmoothedFrameDurationMs = 0.0;
    // The look-ahead's tie-breaks: never a seat's or the game's generator.
    AnvilRandom TieBreakRandom{kDefaultTieBreakSeed};
};

class GameContext {
public:
    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // Where the game was saved last, and whether it stopped at a round end to be reloaded.
    struct SaveRecord {
        std::string LastSavePath;
        std::string LastSave;  // the save's name; empty when the last save failed or none was made
        bool Reload = false;
    };

    GameEventBus Events;
    LookAheadContext LookAhead;
    SaveRecord Saves;
    // A network game's net service, null in any other game: the board reaches the room and the
    // service it shows through it (Room(), DelegatingService()). Set by whoever runs the game;
    // the service outlives it.
    KTTetherNetService* Online = nullptr;

    // The innermost bound context; ContractBrokenError when none is bound.
    static GameContext& Current();

    // Binds the context that a pointer holds to this thread for the scope's life (the newest
    // scope wins): what the pointer holds when asked, so its owner may replace the context.
    using Scope = ThreadBinding<GameContext>::Scope;
};

}  // namespace kt
