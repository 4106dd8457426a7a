/*
 * Builds, copies, saves and loads the settings of one game: the seats, the seed, the card sets and
 * the size of the victory point pool. The public GameConfig constructors fill in what the caller
 * leaves out, a seed or a game id from the clock, and end in one private constructor that works
 * out the pool. Clone uses that private constructor directly and then copies the values it would
 * have worked out anew. FromJson builds a configuration from the seats and basic settings first,
 * then lays the stored members over it.
 */
#include "config/game_config.h"

#include <array>
#include <limits>
#include <stdexcept>

#include "foundation/clock.h"

namespace kt {

namespace {

// Indexed by the numeric value of AIDifficulty, so the order is part of the meaning: "Novice" has
// to stay at index 21.
constexpr std::array<std::string_view, 33> kDifficultyNames = {
    "Tutorial", "Easy",   "Medium", "Hard",   "Tier4",  "Tier5",      "Tier6",  "Tier7",  "Tier8",
    "Tier9",    "Tier10", "Tier11", "Tier12", "Tier13", "Tier14",     "Tier15", "Tier16", "Tier17",
    "Tier18",   "Tier19", "Tier20", "Novice", "Apprentice", "Adept",  "Expert", "Master", "Tier26",
    "Tier27",   "Tier28", "Tier29", "Tier30", "Tier31", "Tier32"};

// Marked noreturn so that a switch can end in it without returning a value.
[[noreturn]] void BadPlayerCount() { throw std::invalid_argument("Bad player count"); }

// Keeps the low 32 bits of the tick count. Going through uint32_t makes the cut well defined, and
// the seed may come out negative.
int32_t SeedFromClock() {
    return static_cast<int32_t>(static_cast<uint32_t>(GameClock::Get().UtcTicks()));
}

}  // namespace

std::string_view ToString(ePlayerType t) { return t == ePlayerType::AI ? "AI" : "Human"; }

// A negative value turns into a huge index through the cast, so one comparison catches both ends
// and gives "Unknown".
std::string_view ToString(AIDifficulty d) {
    const auto i = static_cast<std::size_t>(d);
    return i < kDifficultyNames.size() ? kDifficultyNames[i] : "Unknown";
}

// ---- GamePlayerConfig ----

GamePlayerConfig::GamePlayerConfig(int32_t clanIdx, ePlayerType type, std::string playerName,
                                   AIDifficulty difficulty, std::optional<std::string> onlineId,
                                   bool isLoggedInPlayer)
    : Type(type),
      Difficulty(difficulty),
      ClanIdx(clanIdx),
      PlayerName(std::move(playerName)),
      IsLoggedInPlayer(isLoggedInPlayer),
      OnlineID(std::move(onlineId)) {}

// For a seat without an online id; everything else is passed on unchanged.
GamePlayerConfig::GamePlayerConfig(int32_t clanIdx, ePlayerType type, std::string playerName,
                                   AIDifficulty difficulty, bool isLoggedInPlayer)
    : GamePlayerConfig(clanIdx, type, std::move(playerName), difficulty, std::nullopt,
                       isLoggedInPlayer) {}

std::string GamePlayerConfig::ToString() const {
    // The kt:: is needed because the member ToString hides the free functions of that name.
    return std::string(kt::ToString(Type)) + "/" + std::string(kt::ToString(Difficulty)) + "/" +
           std::to_string(ClanIdx) + "/" + PlayerName;
}

Json GamePlayerConfig::ToJson() const {
    Json j = NewRecord(kClassName);
    // Enums are stored as numbers, so renumbering one changes the meaning of existing files.
    j["Type"] = static_cast<int32_t>(Type);
    j["Difficulty"] = static_cast<int32_t>(Difficulty);
    j["ClanIdx"] = ClanIdx;
    j["PlayerName"] = PlayerName;
    j["IsLoggedInPlayer"] = IsLoggedInPlayer;
    // A seat without an id is written as null, which keeps it apart from an empty id.
    j["OnlineID"] = OnlineID ? Json(*OnlineID) : Json(nullptr);
    return j;
}

std::shared_ptr<GamePlayerConfig> GamePlayerConfig::FromJson(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    // The tag is checked before any field, so a wrong kind of record is reported as such and not
    // as a seat full of defaults.
    if (r.Tag() != json_tags::Record(kClassName)) {
        ctx.Fail("expected a seat (\"" + json_tags::Record(kClassName) + "\"), found the tag \"" +
                 r.Tag() + "\"");
    }
    // Members that are missing take the fallback given here: clan 0, a human, the Tutorial
    // difficulty. A name of null becomes the empty string, as PlayerName cannot hold null.
    return std::make_shared<GamePlayerConfig>(
        r.IntInRange("ClanIdx", 0, 0, 3), r.Enum("Type", ePlayerType::Human, 0, 1),
        r.NullableString("PlayerName", std::nullopt).value_or(std::string()),
        r.Enum("Difficulty", AIDifficulty::Tutorial, 0, kMaxAIDifficulty),
        r.NullableString("OnlineID", std::nullopt), r.Bool("IsLoggedInPlayer", false));
}

// ---- SoakConfig ----

Json SoakConfig::ToJson() const {
    Json j = NewRecord(kClassName);
    j["Realtime"] = Realtime;
    j["EndOfRoundSaving"] = EndOfRoundSaving;
    j["EndOfRoundLoading"] = EndOfRoundLoading;
    return j;
}

std::shared_ptr<SoakConfig> SoakConfig::FromJson(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    if (r.Tag() != json_tags::Record(kClassName)) {
        ctx.Fail("expected soak settings (\"" + json_tags::Record(kClassName) +
                 "\"), found the tag \"" + r.Tag() + "\"");
    }
    // The constructor's parameters match no member; the stored flags are assigned after it.
    auto soak = std::make_shared<SoakConfig>(false, false, false);
    // Each flag falls back to the value the object already has, so a missing member changes
    // nothing.
    soak->Realtime = r.Bool("Realtime", soak->Realtime);
    soak->EndOfRoundSaving = r.Bool("EndOfRoundSaving", soak->EndOfRoundSaving);
    soak->EndOfRoundLoading = r.Bool("EndOfRoundLoading", soak->EndOfRoundLoading);
    return soak;
}

// ---- GameConfig ----

GameConfig::GameConfig(PlayerConfigs players, eGameType gameType, int32_t seed, eVPScalar vpScalar,
                       int32_t gameConfigVersion, Expansions expansions,
                       Expansions leadersForExpansions, Expansions amuletsForExpansions,
                       std::shared_ptr<SoakConfig> soak, GivenId gameId)
    : Players(std::move(players)),
      GameType(gameType),
      EnabledExpansions(expansions),
      Seed(seed),
      GameID(std::move(gameId.id)),
      GameConfigVersion(gameConfigVersion),
      _soak(std::move(soak)) {
    // For version 0 or lower the two separate masks are ignored, and each enabled set brings its
    // leaders and amulets along.
    if (gameConfigVersion <= 0) {  // from before the per-set choice
        EnableLeadersPerExpansion = expansions;
        EnableAmuletsPerExpansion = expansions;
    } else {
        EnableLeadersPerExpansion = leadersForExpansions;
        EnableAmuletsPerExpansion = amuletsForExpansions;
    }
    VPScalar = vpScalar;
    // Has to come last: BaseVPTokenCount reads the seats, the game type, the scalar and the
    // expansions, and throws if the number of seats is not 2 to 4, except in a tutorial.
    VPTokenCount = BaseVPTokenCount();
}

// Takes the seed from the caller and makes the game id from the local time.
GameConfig::GameConfig(PlayerConfigs players, eGameType gameType, int32_t seed, eVPScalar vpScalar,
                       int32_t gameConfigVersion, Expansions expansions,
                       Expansions leadersForExpansions, Expansions amuletsForExpansions,
                       std::shared_ptr<SoakConfig> soak)
    : GameConfig(std::move(players), gameType, seed, vpScalar, gameConfigVersion, expansions,
                 leadersForExpansions, amuletsForExpansions, std::move(soak),
                 GivenId{FormatTimestamp(GameClock::Get().LocalNow())}) {}

// Takes the seed from the clock too, so a game that must be repeatable needs the overload with a
// seed.
GameConfig::GameConfig(PlayerConfigs players, eGameType gameType, eVPScalar vpScalar,
                       int32_t gameConfigVersion, Expansions expansions,
                       Expansions leadersForExpansions, Expansions amuletsForExpansions,
                       std::shared_ptr<SoakConfig> soak)
    : GameConfig(std::move(players), gameType, SeedFromClock(), vpScalar, gameConfigVersion,
                 expansions, leadersForExpansions, amuletsForExpansions, std::move(soak)) {}

int32_t GameConfig::GetDefaultVPTokenCount(int32_t numPlayers, eGameType gameType) {
    // Comes before the switch, so a tutorial gets 33 whatever the number of players.
    if (gameType == eGameType::Tutorial) return 33;
    switch (numPlayers) {
        case 2: return 23;
        case 3: return 28;
        case 4: return 33;
        // Only 2, 3 and 4 players have a pool size; any other number throws.
        default: BadPlayerCount();
    }
}

int32_t GameConfig::GetScaledVPTokenCount(int32_t numPlayers, eGameType gameType, eVPScalar scalar,
                                          Expansions enabledExpansions) {
    const int32_t d = GetDefaultVPTokenCount(numPlayers, gameType);
    // A tutorial keeps its fixed pool, and the scalar has no effect.
    if (gameType == eGameType::Tutorial) return d;
    switch (scalar) {
        // Integer division rounds down: 23 becomes 11 for two players, and 33 becomes 16 for four.
        case eVPScalar::Half: return d / 2;
        case eVPScalar::Extended: {
            const bool sets = enabledExpansions != Expansions::None;
            const int32_t a = sets ? 8 : 6;
            const int32_t b = sets ? 5 : 3;
            // Two players without card sets get 23 + 6 * 2 * 3 = 59, and with any set enabled 23 +
            // 8 * 2 * 5 = 103. How many sets are enabled makes no difference.
            return d + a * numPlayers * b;
        }
        default: return d;
    }
}

int32_t GameConfig::BaseVPTokenCount() const {
    const int32_t scaled = GetScaledVPTokenCount(static_cast<int32_t>(Players.size()), GameType,
                                                 VPScalar, EnabledExpansions);
    // Returns the larger of the present count and the computed one, so a pool that was raised is
    // not lowered: with two players at Half the formula gives 11, but a present count of 40 stays
    // 40.
    return VPTokenCount > scaled ? VPTokenCount : scaled;
}

int32_t GameConfig::Level1AdvancementCount() const {
    const auto n = static_cast<int32_t>(Players.size());
    // Checked here because the formula would give a number for any count of seats.
    if (n < 2 || n > 4) BadPlayerCount();
    // Gives 12, 15 or 18 cards for 2, 3 or 4 players. Extended adds four per player, so 20, 27 or
    // 34.
    const int32_t base = 12 + 3 * (n - 2);
    return VPScalar == eVPScalar::Extended ? base + 4 * n : base;
}

bool GameConfig::IsHotseat() const {
    if (GameType != eGameType::Local) return false;
    int humans = 0;
    // An empty seat counts as no human; the null test comes first so that it is not dereferenced.
    for (const auto& p : Players) humans += p && p->Type == ePlayerType::Human;
    return humans > 1;
}

// Makes new seat objects, so changes to a copy's seats do not reach the original. The soak
// settings are shared through their pointer. Unlike ToJson, this needs every seat to be non-null.
std::shared_ptr<GameConfig> GameConfig::Clone() const {
    PlayerConfigs seats;
    seats.reserve(Players.size());
    for (const auto& p : Players) {
        // This overload leaves the online id out, and false marks the copied seat as not the
        // logged-in player's.
        seats.push_back(std::make_shared<GamePlayerConfig>(p->ClanIdx, p->Type, p->PlayerName,
                                                           p->Difficulty, false));
    }
    // The private constructor takes the seed and id as they are: a look-ahead copy is made
    // hundreds of times per move and must neither read the clock nor format a date.
    std::shared_ptr<GameConfig> copy(new GameConfig(
        std::move(seats), GameType, Seed, VPScalar, GameConfigVersion, EnabledExpansions,
        EnableLeadersPerExpansion, EnableAmuletsPerExpansion, _soak, GivenId{}));
    // The constructor was given an empty id to keep it from formatting one, so the real id is put
    // in here.
    copy->GameID = GameID;
    // The pool decides when the game ends: a loaded game may hold a count the seats and scalar
    // would not give today, and its copies must play the same game length.
    copy->VPTokenCount = VPTokenCount;
    // Copied again because for version 0 the constructor sets both masks from the enabled
    // expansions, while a loaded configuration may hold other values.
    copy->EnableLeadersPerExpansion = EnableLeadersPerExpansion;
    copy->EnableAmuletsPerExpansion = EnableAmuletsPerExpansion;
    copy->ForceAIDebugLogs = ForceAIDebugLogs;
    return copy;
}

// Decides whether an id can serve as the name of a save folder; FromJson refuses a configuration
// whose id fails here.
bool GameConfig::IsSafeGameId(std::string_view id) {
    // A single "." needs its own test, as the search for ".." below does not find it. The length
    // limit counts bytes, not characters.
    if (id.empty() || id.size() > 128 || id == "." || id == "..") return false;
    // Refuses two dots in a row anywhere, so "a..b" fails while "a.b" passes.
    if (id.find("..") != std::string_view::npos) return false;
    // Read as unsigned char so that bytes from 0x80 up, as in UTF-8 letters, are not negative and
    // do not fall under the control character test.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

Json GameConfig::ToJson() const {
    Json j = NewRecord(kClassName);
    j["FutureType"] = static_cast<int32_t>(FutureType);
    Json seats = Json::array();
    // An empty seat is written as null, so the seats after it keep their positions.
    for (const auto& p : Players) seats.push_back(p ? p->ToJson() : Json(nullptr));
    j["Players"] = TaggedArray(json_tags::RecordArray(GamePlayerConfig::kClassName), std::move(seats));
    j["GameType"] = static_cast<int32_t>(GameType);
    j["VPTokenCount"] = VPTokenCount;
    j["VPScalar"] = static_cast<int32_t>(VPScalar);
    j["EnabledExpansions"] = static_cast<int32_t>(EnabledExpansions);
    j["Seed"] = Seed;
    j["OfflineGameId"] = OfflineGameId ? Json(*OfflineGameId) : Json(nullptr);
    j["GameID"] = GameID ? Json(*GameID) : Json(nullptr);
    j["NetTurnTimeLimit"] = NetTurnTimeLimit;
    j["EnableLeadersPerExpansion"] = static_cast<int32_t>(EnableLeadersPerExpansion);
    j["EnableAmuletsPerExpansion"] = static_cast<int32_t>(EnableAmuletsPerExpansion);
    j["GameConfigVersion"] = GameConfigVersion;
    j["_soak"] = _soak ? _soak->ToJson() : Json(nullptr);
    // Written from the accessors for readers of the file; FromJson accepts both members but takes
    // nothing from them.
    j["EnableLeaders"] = EnableLeaders();
    j["EnableAmulets"] = EnableAmulets();
    return j;
}

std::shared_ptr<GameConfig> GameConfig::FromJson(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    if (r.Tag() != json_tags::Record(kClassName)) {
        ctx.Fail("expected a game configuration (\"" + json_tags::Record(kClassName) +
                 "\"), found the tag \"" + r.Tag() + "\"");
    }
    // What every build has written; "EnableLeaders" and "EnableAmulets" are written only.
    r.RefuseUnknownMembers({"FutureType", "Players", "GameType", "VPTokenCount", "VPScalar",
                            "EnabledExpansions", "Seed", "OfflineGameId", "GameID",
                            "NetTurnTimeLimit", "EnableLeadersPerExpansion",
                            "EnableAmuletsPerExpansion", "GameConfigVersion", "_soak",
                            "EnableLeaders", "EnableAmulets"});
    PlayerConfigs seats;
    // The result tells whether the member was there at all, which is a different error from a
    // wrong number of seats.
    const bool hasPlayers = r.Member("Players", [&](const Json& m) {
        ReadTaggedArray(m, ctx, json_tags::RecordArray(GamePlayerConfig::kClassName),
                        [&](const Json& e, std::size_t) {
                            seats.push_back(GamePlayerConfig::FromJson(e, ctx));
                        });
        // Must happen before the GameConfig is made, since its constructor throws a plain
        // invalid_argument on a bad count, without the place in the file that ctx.Fail can report.
        if (seats.size() < 2 || seats.size() > 4) {
            ctx.Fail("Bad player count: " + std::to_string(seats.size()) +
                     " seats, a game has 2 to 4");
        }
    });
    if (!hasPlayers) {
        // Opened by hand because the callback for Players did not run, so the error still names
        // the member.
        JsonReadContext::Scope scope(ctx, "Players");
        ctx.Fail("Bad player count: the configuration has no seats");
    }
    // Accepts a number from 0 up to all known expansion bits together, so a file with an unknown
    // set's bit above them is refused.
    auto enumMask = [&](std::string_view name, Expansions fallback) {
        return r.Enum(name, fallback, 0, kAllExpansionBits);
    };
    // The card sets start as None and are filled in below. The constructor also gives a game id
    // from the clock and a pool worked out without sets, and these serve as the fallbacks for
    // missing members.
    auto config = std::make_shared<GameConfig>(
        std::move(seats), r.Enum("GameType", eGameType::Local, 0, 2), r.Int("Seed", 0),
        r.Enum("VPScalar", eVPScalar::Half, 0, 2),
        r.IntInRange("GameConfigVersion", 0, 0, CurrentGameConfigVersion),
        Expansions::None, Expansions::None, Expansions::None, nullptr);
    config->FutureType = r.Enum("FutureType", config->FutureType, 0, 3);
    // A stored count replaces the computed one even if it is smaller, so a saved game keeps its
    // length.
    config->VPTokenCount = r.IntInRange("VPTokenCount", config->VPTokenCount, 1, MaxVPTokenCount);
    config->EnabledExpansions = enumMask("EnabledExpansions", config->EnabledExpansions);
    config->OfflineGameId = r.NullableString("OfflineGameId", config->OfflineGameId);
    config->GameID = r.NullableString("GameID", config->GameID);
    // Checked while loading, before anything can use the id as a folder name. A configuration
    // without an id is accepted.
    if (config->GameID && !IsSafeGameId(*config->GameID)) {
        JsonReadContext::Scope scope(ctx, "GameID");
        ctx.Fail("the game id \"" + *config->GameID +
                 "\" cannot name a save folder (separators, control characters or \"..\")");
    }
    // Only the upper end is limited; zero and negative values are taken as they are.
    config->NetTurnTimeLimit = r.IntInRange("NetTurnTimeLimit", config->NetTurnTimeLimit,
                                            std::numeric_limits<int32_t>::min(), MaxNetTurnTimeLimit);
    // Assigned after construction because for version 0 the constructor ignores the masks it is
    // given; this way the stored values count for every version.
    config->EnableLeadersPerExpansion =
        enumMask("EnableLeadersPerExpansion", config->EnableLeadersPerExpansion);
    config->EnableAmuletsPerExpansion =
        enumMask("EnableAmuletsPerExpansion", config->EnableAmuletsPerExpansion);
    r.Member("_soak", [&](const Json& m) { config->_soak = SoakConfig::FromJson(m, ctx); });
    return config;
}

}  // namespace kt
