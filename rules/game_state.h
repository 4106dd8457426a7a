#pragma once
// The complete rules state of one game: the configuration, the players, the two markets, the
// game's seeded generator, the turn, the four card indices and the undealt leaders and amulets.
// The game controller holds the real one; the computer opponent works on copies made by Clone
// and released with Free. GetHash reduces the state to the digest the action log stores.
//
// A state is neither copied nor moved (its players and turn point back at it): it lives behind
// a std::unique_ptr, and Clone makes a new one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "foundation/anvil_random.h"
#include "foundation/murmur3.h"
#include "rules/game_context.h"
#include "rules/indices.h"
#include "rules/markets.h"
#include "rules/player.h"
#include "rules/yield_evaluation.h"

namespace kt {

class ComponentRepository;

class Turn {
public:
    enum class ePhase : int32_t { Planting = 0, Harvest = 1, Discard = 2 };

    // Seat 0, turn 1, round 1, Planting.
    explicit Turn(const GameState* gameState = nullptr) : _gameState(gameState) {}

    int32_t PlayerIdx = 0;
    int32_t Num = 1;
    int32_t RoundNum = 1;
    ePhase Phase = ePhase::Planting;

    // Planting → Harvest → Discard → Planting; the seat and numbers stay.
    void IncrementPhase();
    // The next seat (wrapping), Num + 1, and RoundNum + 1 when the seat wraps to 0; the phase
    // stays.
    void IncrementTurn();
    // "4: Ann: Harvest".
    std::string ToString() const;

private:
    friend class GameState;
    const GameState* _gameState;
};

std::string_view ToString(Turn::ePhase phase);

class GameState final : public IHashable {
public:
    GameState(AnvilRandom rand, std::shared_ptr<GameConfig> config, std::vector<Player> players,
              Commons commons, TarnCommons tarnCommons, CardIndices indices,
              std::vector<LeaderRef> leaders, std::vector<AmuletRef> amulets);
    // An empty state: no configuration, no seats, empty markets and indices. Only for code
    // that passes a state along without reading it (tests of the UI delegate and the like).
    GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    ~GameState() = default;

    std::shared_ptr<GameConfig> Config;
    std::vector<Player> Players;  // one per seat, in seat order
    kt::Commons Commons;
    kt::TarnCommons TarnCommons;
    // Every shuffle of the shared decks and every reshuffle of a discard pile draws from it.
    AnvilRandom Rand;
    kt::Turn Turn;
    // The four indices (Advancements and leaders, Tarn cards, deck cards, amulets).
    CardIndices Indices;
    std::vector<LeaderRef> Leaders;  // not yet dealt, taken from the front
    std::vector<AmuletRef> Amulets;  // not yet dealt, taken from the front
    bool Preloading = false;
    // Whether the hash covers the undealt amulets; off only for the logs of the save versions
    // that stored hashes without them.
    bool HashesAmuletPile = true;
    // Whether a leader upgraded by a purchase leaves its card's ability list at once; off for
    // the logs of the save versions before that, whose lists keep the side it left until they
    // are next worked out. Such a game's copies take every card's list as it stands, so the
    // computer plans on the lists the game plays on.
    bool UpgradedLeadersLeaveAbilityLists = true;
    // Whether the hash covers the turn's seat and phase (and is never 0); off for the logs of
    // the save versions that stored hashes without them.
    bool HashesTurn = true;
    // Whether the easiest computer level buys and pushes its way out of a position where it
    // would otherwise buy nothing again (see the random player); off for the games of the save
    // versions before it, which go on as their computer seats played them.
    bool EasyLevelKeepsBuying = true;
    // The same for the look-ahead levels: where their judgement of placements turns every
    // affordable Advancement away, they weigh every placement the rules allow.
    bool LookaheadLevelsKeepBuying = true;
    // Whether that wider listing is left out of the look-ahead copies (RealityIndex above 0).
    bool KeepBuyingInTheGameOnly = true;
    // Whether the dead-position test lets an Advancement of the piles revive a game only where
    // it still fits beside the purchase that refills its row, and leaves out the owned Tarn
    // cards whose victory points came with their purchase; off for the games of the save
    // versions before it, which end where they ended.
    bool WiderDeadPosition = true;
    // The card catalogue the state was dealt from. Card objects point at its records, so the
    // state keeps it alive; copies share it.
    std::shared_ptr<const ComponentRepository> Catalogue;
    // 0 for the real game; a look-ahead copy is numbered by its maker.
    int32_t RealityIndex = 0;
    // The scratch of the card hooks working out yields (their nesting); a copy has its own.
    YieldEvaluation Evaluation;

    // The game's context (its event bus, the look-ahead's counters), shared with every copy;
    // made on first use when nobody gave one.
    GameContext& Context() const { return *SharedContext(); }
    const std::shared_ptr<GameContext>& SharedContext() const;
    void SetContext(std::shared_ptr<GameContext> context) { _context = std::move(context); }

    AdvancementIndex& GetAdvancementIndex() { return Indices.Advancements; }
    CardIndex& GetCardIndex() { return Indices.Cards; }
    TarnCardIndex& GetTarnCardIndex() { return Indices.TarnCards; }
    AmuletIndex& GetAmuletIndex() { return Indices.Amulets; }
    const AdvancementIndex& GetAdvancementIndex() const { return Indices.Advancements; }
    const CardIndex& GetCardIndex() const { return Indices.Cards; }
    const TarnCardIndex& GetTarnCardIndex() const { return Indices.TarnCards; }
    const AmuletIndex& GetAmuletIndex() const { return Indices.Amulets; }

    int32_t NumPlayers() const { return static_cast<int32_t>(Players.size()); }
    // The seat of the player object (by identity), or -1.
    int32_t SeatOf(const Player& player) const;
    // It is the player's turn: the turn's seat is the player's.
    bool IsPlayersTurn(const Player& player) const;
    Player& CurrentPlayer() { return Players.at(static_cast<std::size_t>(Turn.PlayerIdx)); }

    // VPTokenCount minus the pool tokens the players hold (box tokens do not count); may be 0
    // or below.
    int32_t VPPool() const;

    // A deep copy for look-ahead: its own generator, configuration, players, markets (piles
    // shared copy-on-write), indices, lists and the seats' generators. Same turn
    // and Preloading; RealityIndex 0. The copy shares the game's context and card pools.
    std::unique_ptr<GameState> Clone() const;
    // Reset with 1234, CalculateHash, digest (1 for a digest of 0, when HashesTurn).
    uint32_t GetHash();
    // Players in seat order, then the Advancement market, then the Tarn market, then the undealt
    // amulets (when HashesAmuletPile; an empty pile adds nothing), then the turn's seat and phase
    // (when HashesTurn). Not the configuration, the turn's numbers, the generator, undealt
    // leaders, flags or transactions.
    void CalculateHash(MurmurHash3_int& hasher) const override;
    // Returns every card object to its pool; the state must not be used afterwards.
    void Free();
    bool IsFreed() const { return Indices.Cards.IsFreed(); }

private:
    void Bind();
    mutable std::shared_ptr<GameContext> _context;
};

}  // namespace kt
