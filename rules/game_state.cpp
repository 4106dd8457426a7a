#include "rules/game_state.h"

#include <algorithm>
#include <stdexcept>

namespace kt {

// --- Turn -------------------------------------------------------------------------------------

void Turn::IncrementPhase() { Phase = static_cast<ePhase>((static_cast<int32_t>(Phase) + 1) % 3); }

void Turn::IncrementTurn() {
    const int32_t seats = _gameState ? _gameState->NumPlayers() : 0;
    if (seats <= 0) throw std::logic_error("Turn.IncrementTurn: the turn belongs to no game with seats");
    PlayerIdx = (PlayerIdx + 1) % seats;
    ++Num;
    if (PlayerIdx == 0) ++RoundNum;
}

std::string_view ToString(Turn::ePhase phase) {
    switch (phase) {
        case Turn::ePhase::Planting: return "Planting";
        case Turn::ePhase::Harvest: return "Harvest";
        case Turn::ePhase::Discard: return "Discard";
    }
    return "Unknown";
}

std::string Turn::ToString() const {
    std::string name;
    if (_gameState && _gameState->Config && PlayerIdx >= 0 &&
        static_cast<std::size_t>(PlayerIdx) < _gameState->Config->Players.size() &&
        _gameState->Config->Players[static_cast<std::size_t>(PlayerIdx)])
        name = _gameState->Config->Players[static_cast<std::size_t>(PlayerIdx)]->PlayerName;
    return std::to_string(RoundNum) + ": " + name + ": " + std::string(kt::ToString(Phase));
}

// --- GameState --------------------------------------------------------------------------------

GameState::GameState(AnvilRandom rand, std::shared_ptr<GameConfig> config,
                     std::vector<Player> players, kt::Commons commons,
                     kt::TarnCommons tarnCommons, CardIndices indices,
                     std::vector<LeaderRef> leaders, std::vector<AmuletRef> amulets)
    : Config(std::move(config)),
      Players(std::move(players)),
      Commons(std::move(commons)),
      TarnCommons(std::move(tarnCommons)),
      Rand(std::move(rand)),
      Turn(this),
      Indices(std::move(indices)),
      Leaders(std::move(leaders)),
      Amulets(std::move(amulets)) {
    if (!Config) throw std::invalid_argument("GameState: no configuration");
    if (Config->Players.size() < Players.size())
        throw std::invalid_argument("GameState: " + std::to_string(Players.size()) +
                                    " players but the configuration has " +
                                    std::to_string(Config->Players.size()) + " seats");
    Bind();
}

GameState::GameState() : Rand(0), Turn(this) { Bind(); }

void GameState::Bind() {
    Turn._gameState = this;
    Commons.SetIndex(Indices.Advancements);
    for (Player& p : Players) p.SetGameState(*this);
}

int32_t GameState::SeatOf(const Player& player) const {
    for (std::size_t i = 0; i < Players.size(); ++i)
        if (&Players[i] == &player) return static_cast<int32_t>(i);
    return -1;
}

bool GameState::IsPlayersTurn(const Player& player) const {
    return Turn.PlayerIdx == SeatOf(player);
}

int32_t GameState::VPPool() const {
    if (!Config) return 0;
    int32_t taken = 0;
    for (const Player& p : Players) taken += p.VPTokens;
    return Config->VPTokenCount - taken;
}

std::unique_ptr<GameState> GameState::Clone() const {
    if (!Config) throw std::logic_error("GameState.Clone: the state has no configuration");
    // A turn the walk from the first turn could never reach (it would never end) is refused.
    const int32_t seats = NumPlayers();
    if (Turn.PlayerIdx < 0 || (seats > 0 && Turn.PlayerIdx >= seats) ||
        (seats <= 0 && (Turn.PlayerIdx > 0 || Turn.RoundNum > 1)))
        throw std::logic_error("GameState.Clone: the turn's seat " + std::to_string(Turn.PlayerIdx) +
                               " is not one of the " + std::to_string(seats) + " seats");
    if (static_cast<int32_t>(Turn.Phase) > static_cast<int32_t>(Turn::ePhase::Discard))
        throw std::logic_error("GameState.Clone: the turn's phase " +
                               std::to_string(static_cast<int32_t>(Turn.Phase)) + " is no phase");
    AnvilRandom rand = Rand.Clone();
    std::shared_ptr<GameConfig> config = Config->Clone();
    std::vector<Player> players;
    players.reserve(Players.size());
    for (const Player& p : Players) players.push_back(p.Clone());
    kt::Commons commons = Commons.Clone();
    kt::TarnCommons tarnCommons = TarnCommons.Clone();
    // Advancements, Tarn cards and amulets, then the cards against the copied Advancements.
    CardIndices indices = Indices.Clone(!UpgradedLeadersLeaveAbilityLists);
    auto copy = std::make_unique<GameState>(std::move(rand), std::move(config), std::move(players),
                                            std::move(commons), std::move(tarnCommons),
                                            std::move(indices), Leaders, Amulets);
    // The copy's turn stands where walking it turn by turn from the first to the source's seat
    // and round would leave it: Num counts those steps (it is not the source's own Num).
    kt::Turn& t = copy->Turn;
    const int32_t rounds = std::max(Turn.RoundNum, 1);
    t.PlayerIdx = Turn.PlayerIdx;
    t.RoundNum = rounds;
    t.Num = 1 + (rounds - 1) * seats + Turn.PlayerIdx;
    if (static_cast<int32_t>(Turn.Phase) > 0) t.Phase = Turn.Phase;
    copy->Preloading = Preloading;
    copy->HashesAmuletPile = HashesAmuletPile;
    copy->UpgradedLeadersLeaveAbilityLists = UpgradedLeadersLeaveAbilityLists;
    copy->HashesTurn = HashesTurn;
    copy->EasyLevelKeepsBuying = EasyLevelKeepsBuying;
    copy->LookaheadLevelsKeepBuying = LookaheadLevelsKeepBuying;
    copy->KeepBuyingInTheGameOnly = KeepBuyingInTheGameOnly;
    copy->WiderDeadPosition = WiderDeadPosition;
    copy->Catalogue = Catalogue;
    copy->_context = SharedContext();
    return copy;
}

const std::shared_ptr<GameContext>& GameState::SharedContext() const {
    if (!_context) _context = std::make_shared<GameContext>();
    return _context;
}

uint32_t GameState::GetHash() {
    MurmurHash3_int hasher;
    hasher.Reset(1234);
    CalculateHash(hasher);
    const uint32_t digest = hasher.Digest();
    // A stored 0 says the entry has no hash yet.
    return HashesTurn && digest == 0 ? 1u : digest;
}

void GameState::CalculateHash(MurmurHash3_int& hasher) const {
    for (const Player& p : Players) p.CalculateHash(hasher);
    Commons.CalculateHash(hasher);
    TarnCommons.CalculateHash(hasher);
    // The pile decides which amulets the opening choice offers: two games that differ in it are
    // not the same game. Nothing is added for an empty pile, so games without amulets keep the
    // hashes they always had.
    if (HashesAmuletPile)
        for (AmuletRef a : Amulets) a.CalculateHash(hasher);
    // Whose turn and which phase: the same cards in another seat's turn or phase (a pass changed
    // at a log's end) are not the same game.
    if (HashesTurn) {
        hasher.Add(Turn.PlayerIdx);
        hasher.Add(static_cast<int32_t>(Turn.Phase));
    }
}

void GameState::Free() { Indices.Free(); }

}  // namespace kt
