#pragma once
// The configuration of one game: seats, game type, length, card sets, leaders and amulets dealt,
// random seed. With the action log it describes a game completely.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/json_io.h"

namespace kt {

enum class eGameType : int32_t { Local = 0, Network = 1, Tutorial = 2 };
enum class ePlayerType : int32_t { Human = 0, AI = 1 };
enum class eVPScalar : int32_t { Half = 0, Standard = 1, Extended = 2 };
enum class eFutureType : int32_t { Present = 0, Random = 1, Advancements = 2, TarnCards = 3 };

// Card sets, as bit flags.
enum class Expansions : int32_t { None = 0, Starwick = 1, Briarmoor = 2, Skyloom = 4 };
constexpr Expansions operator|(Expansions a, Expansions b) {
    return static_cast<Expansions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr Expansions operator&(Expansions a, Expansions b) {
    return static_cast<Expansions>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(Expansions mask, Expansions flag) {
    return (static_cast<int32_t>(mask) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
inline constexpr int32_t kAllExpansionBits = 7;

enum class AIDifficulty : int32_t {
    Tutorial = 0, Easy = 1, Medium = 2, Hard = 3,
    Tier4 = 4, Tier5, Tier6, Tier7, Tier8, Tier9, Tier10, Tier11, Tier12, Tier13, Tier14, Tier15,
    Tier16, Tier17, Tier18, Tier19, Tier20,
    Novice = 21, Apprentice = 22, Adept = 23, Expert = 24, Master = 25,
    Tier26 = 26, Tier27, Tier28, Tier29, Tier30, Tier31, Tier32 = 32,
};
inline constexpr int32_t kMaxAIDifficulty = 32;

std::string_view ToString(ePlayerType t);
std::string_view ToString(AIDifficulty d);

// The networking settings' default turn time of an online game, in seconds.
inline constexpr int32_t kDefaultOnlineTurnTimeLimit = 60;

// One seat. Shared by the configuration and by the game state's player.
class GamePlayerConfig {
public:
    static constexpr std::string_view kClassName = "GamePlayerConfig";

    GamePlayerConfig(int32_t clanIdx, ePlayerType type, std::string playerName,
                     AIDifficulty difficulty, std::optional<std::string> onlineId,
                     bool isLoggedInPlayer);
    GamePlayerConfig(int32_t clanIdx, ePlayerType type, std::string playerName,
                     AIDifficulty difficulty, bool isLoggedInPlayer);

    ePlayerType Type;
    AIDifficulty Difficulty;
    int32_t ClanIdx;  // 0..3: starting deck and own clan
    std::string PlayerName;
    bool IsLoggedInPlayer;
    std::optional<std::string> OnlineID;  // the room member owning the seat; none offline

    // "AI/Novice/1/Beastbrothers"
    std::string ToString() const;

    Json ToJson() const;
    static std::shared_ptr<GamePlayerConfig> FromJson(const Json& j, JsonReadContext& ctx);
};

// The settings of an automated test game.
class SoakConfig {
public:
    static constexpr std::string_view kClassName = "SoakConfig";

    // Reloading implies saving.
    SoakConfig(bool realtime, bool saving, bool loading)
        : Realtime(realtime), EndOfRoundSaving(saving || loading), EndOfRoundLoading(loading) {}

    bool Realtime;
    bool EndOfRoundSaving;
    bool EndOfRoundLoading;

    Json ToJson() const;
    static std::shared_ptr<SoakConfig> FromJson(const Json& j, JsonReadContext& ctx);
};

using PlayerConfigs = std::vector<std::shared_ptr<GamePlayerConfig>>;

class GameConfig {
public:
    static constexpr std::string_view kClassName = "GameConfig";
    static constexpr int32_t CurrentGameConfigVersion = 1;
    // Bounds of what a stored configuration may hold: far above any real game (the largest
    // scaled target is under 200 tokens), and below what would never end or overflow a sum.
    static constexpr int32_t MaxVPTokenCount = 1000;
    static constexpr int32_t MaxNetTurnTimeLimit = 24 * 60 * 60;

    // Main constructor. GameID is the creation time read from the process-wide clock.
    GameConfig(PlayerConfigs players, eGameType gameType, int32_t seed, eVPScalar vpScalar,
               int32_t gameConfigVersion, Expansions expansions, Expansions leadersForExpansions,
               Expansions amuletsForExpansions, std::shared_ptr<SoakConfig> soak);
    // Without a seed: seeded from the low 32 bits of the clock's UTC ticks.
    GameConfig(PlayerConfigs players, eGameType gameType, eVPScalar vpScalar,
               int32_t gameConfigVersion, Expansions expansions, Expansions leadersForExpansions,
               Expansions amuletsForExpansions, std::shared_ptr<SoakConfig> soak);

    eFutureType FutureType = eFutureType::Present;
    PlayerConfigs Players;
    eGameType GameType = eGameType::Local;
    int32_t VPTokenCount = 0;
    eVPScalar VPScalar = eVPScalar::Standard;
    Expansions EnabledExpansions = Expansions::None;
    int32_t Seed = 0;
    std::optional<std::string> OfflineGameId;  // never assigned
    std::optional<std::string> GameID;         // creation time; names the folder of the saves
    int32_t NetTurnTimeLimit = kDefaultOnlineTurnTimeLimit;  // seconds; 0 or less: no limit
    Expansions EnableLeadersPerExpansion = Expansions::None;
    Expansions EnableAmuletsPerExpansion = Expansions::None;
    int32_t GameConfigVersion = 0;
    // A setting of this run, not stored: the controller's and the look-ahead's debug lines
    // even in an automated game that is not real time (LoggingEnabled() false). Clone keeps it.
    bool ForceAIDebugLogs = false;

    // Derived values.
    bool EnableLeaders() const { return static_cast<int32_t>(EnableLeadersPerExpansion) > 1; }
    bool EnableAmulets() const { return HasFlag(EnableAmuletsPerExpansion, Expansions::Skyloom); }
    int32_t BaseVPTokenCount() const;
    int32_t Level1AdvancementCount() const;
    bool Soak() const { return _soak != nullptr; }
    bool LoggingEnabled() const { return !_soak || _soak->Realtime; }
    bool SavingEnabled() const { return _soak && _soak->EndOfRoundSaving; }
    bool ReloadingEnabled() const { return _soak && _soak->EndOfRoundLoading; }
    bool IsHotseat() const;
    const std::shared_ptr<SoakConfig>& SoakSettings() const { return _soak; }

    // Both raise std::invalid_argument "Bad player count" for a seat count other than 2 to 4
    // (the tutorial's token count excepted).
    static int32_t GetDefaultVPTokenCount(int32_t numPlayers, eGameType gameType);
    static int32_t GetScaledVPTokenCount(int32_t numPlayers, eGameType gameType, eVPScalar scalar,
                                         Expansions enabledExpansions);

    // A copy for the computer opponent's look-ahead: new seat records (no online id, not the
    // signed-in player), the same game type, scalar, version, sets, masks, soak settings, seed
    // and GameID, and the same token count. Reads no clock.
    std::shared_ptr<GameConfig> Clone() const;

    // A GameID names a folder of saves: it may hold no path separator, control character or
    // ".." and is at most 128 bytes long.
    static bool IsSafeGameId(std::string_view id);

    void ChangeSoakConfig(std::shared_ptr<SoakConfig> soakConfig) { _soak = std::move(soakConfig); }

    Json ToJson() const;
    // Builds through the main constructor, then assigns every stored member over the result.
    static std::shared_ptr<GameConfig> FromJson(const Json& j, JsonReadContext& ctx);

private:
    struct GivenId {
        std::string id;
    };
    GameConfig(PlayerConfigs players, eGameType gameType, int32_t seed, eVPScalar vpScalar,
               int32_t gameConfigVersion, Expansions expansions, Expansions leadersForExpansions,
               Expansions amuletsForExpansions, std::shared_ptr<SoakConfig> soak, GivenId gameId);

    std::shared_ptr<SoakConfig> _soak;
};

}  // namespace kt
