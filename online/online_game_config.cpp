/*
 * Turns a received start event into a game configuration in two stages: the event's numbers are
 * checked against the game's limits, then the seats are turned into players in order. The
 * configuration is built only after every seat has passed, so a refusal leaves nothing half made.
 */
#include "online/online_game_config.h"

namespace kt {

std::shared_ptr<GameConfig> OnlineGameConfig(const GameStartEvent& start, const NetworkingSettings& networking) {
    const std::size_t seats = start.seats.size();
    // Stricter than the reader in protocol.cpp, which lets up to eight seats through: a start with
    // five seats parses there and is refused here.
    if (seats < 1 || seats > kMaxOnlineSeats)
        throw OnlineStartRefused("the start names " + std::to_string(seats) + " seats, not 1 to " +
                                 std::to_string(kMaxOnlineSeats));
    if (start.vpScalar < 0 || start.vpScalar > static_cast<int32_t>(eVPScalar::Extended))
        throw OnlineStartRefused("the start's victory-point scale " + std::to_string(start.vpScalar) + " is no scale");
    constexpr int32_t allSets = static_cast<int32_t>(Expansions::Starwick) | static_cast<int32_t>(Expansions::Briarmoor) |
                                static_cast<int32_t>(Expansions::Skyloom);
    // Each value is a set of bits; one bit outside the three known sets is enough to refuse the
    // start.
    for (const int32_t sets : {start.expansions, start.leadersForExpansions, start.amuletsForExpansions})
        if ((sets & ~allSets) != 0) throw OnlineStartRefused("the start names sets this game has not got");
    if (start.turnTimeLimit < 0 || start.turnTimeLimit > networking.MaxOnlineTurnTimeLimit)
        throw OnlineStartRefused("the start's turn limit " + std::to_string(start.turnTimeLimit) + " s is outside 0 to " +
                                 std::to_string(networking.MaxOnlineTurnTimeLimit));
    PlayerConfigs players;
    for (std::size_t i = 0; i < seats; ++i) {
        const std::string& id = start.seats[i];
        // The names list may be shorter than the seats or hold empty entries; either way the seat
        // falls back to its id, which is empty for a computer.
        const std::string name = i < start.names.size() && !start.names[i].empty() ? start.names[i] : id;
        const auto clan = static_cast<int32_t>(i);
        if (id.empty()) {
            // Levels are read and checked for computer seats alone, so an odd level given for a
            // human seat is ignored.
            int32_t level = i < start.levels.size() ? start.levels[i] : static_cast<int32_t>(AIDifficulty::Easy);
            if (level < static_cast<int32_t>(AIDifficulty::Easy) || level > static_cast<int32_t>(AIDifficulty::Tier20))
                throw OnlineStartRefused("seat " + std::to_string(i) + "'s computer level " + std::to_string(level) +
                                         " is no level");
            // An unnamed computer is numbered from one: seat index 2 becomes "Computer 3".
            players.push_back(std::make_shared<GamePlayerConfig>(clan, ePlayerType::AI, name.empty() ? "Computer " + std::to_string(i + 1) : name,
                                                                 static_cast<AIDifficulty>(level), std::nullopt, false));
        } else {
            players.push_back(std::make_shared<GamePlayerConfig>(clan, ePlayerType::Human, name, AIDifficulty::Easy,
                                                                 std::optional<std::string>(id), false));
        }
    }
    auto config = std::make_shared<GameConfig>(
        players, eGameType::Network, start.seed, static_cast<eVPScalar>(start.vpScalar), GameConfig::CurrentGameConfigVersion,
        static_cast<Expansions>(start.expansions), static_cast<Expansions>(start.leadersForExpansions),
        static_cast<Expansions>(start.amuletsForExpansions), nullptr);
    // Not the clock's: every peer names the game alike.
    config->GameID = "net-" + std::to_string(start.seed);
    config->NetTurnTimeLimit = start.turnTimeLimit;
    return config;
}

}  // namespace kt
