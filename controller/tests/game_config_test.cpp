/*
 * Checks what a game configuration derives from its seats, type, scalar, sets and version, and how
 * it is copied, written to JSON and read back. Construction computes the token count and takes the
 * game id, and the seed when none is given, from the current clock. The fixture therefore installs
 * a clock with a fixed time, which makes those values exact. Reading lays stored members over the
 * constructed values, so a member left out falls back to what construction gives. The last tests
 * cover the members that stored configurations may carry and the error each kind of damage must
 * report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/clock.h"
#include "foundation/testing/source_dir.h"
#include "config/game_config.h"

namespace kt {
namespace {

// Seat 0 is the only human and the only logged-in player. The first argument wraps at 4, so a list
// of five seats is wrong in its length alone and can be used to provoke the player count error.
// The count itself is not checked here.
PlayerConfigs Seats(int n) {
    PlayerConfigs seats;
    for (int i = 0; i < n; ++i) {
        seats.push_back(std::make_shared<GamePlayerConfig>(
            i % 4, i == 0 ? ePlayerType::Human : ePlayerType::AI, "Seat" + std::to_string(i),
            AIDifficulty::Novice, "online-" + std::to_string(i), i == 0));
    }
    return seats;
}

// A clock that counts how often it is read.
class CountingClock final : public IClock {
public:
    // Not counted, as the tests only care about readings of the calendar time.
    double RealtimeSinceStartup() const override { return 0; }
    LocalDateTime LocalNow() const override {
        ++reads;
        // The expected game ids below are this moment written out, so changing it changes them
        // too.
        return {2024, 3, 5, 9, 7, 3, 42};
    }
    // Counts twice, once here and once through LocalNow. The counter therefore tells whether the
    // clock was read, not how many times.
    UtcTime UtcNow() const override {
        ++reads;
        return ToUtcTime(LocalNow());
    }
    // Mutable because the clock's methods are const.
    mutable int reads = 0;
};

class GameConfigTest : public ::testing::Test {
protected:
    // Must be declared before the scoped member, which is initialised from it. Members are
    // destroyed in reverse order, so the scope also ends before this pointer is released.
    std::shared_ptr<CountingClock> clock = std::make_shared<CountingClock>();
    ScopedClock scoped{clock};
};

TEST_F(GameConfigTest, TokenCountsBySeatsScalarAndSets) {
    struct Case {
        int seats;
        eGameType type;
        eVPScalar scalar;
        Expansions sets;
        int32_t tokens;
    };
    // Standard gives 23, 28 and 33 tokens for 2, 3 and 4 seats, and Half gives half of that
    // rounded down, so 23 becomes 11 and 33 becomes 16. Extended gives 59, 82 and 105, and an
    // enabled set adds 22 for each seat: 59 + 44 = 103 for two. A set adds nothing at Standard,
    // and a tutorial has 33 whatever the rest says.
    const Case cases[] = {
        {3, eGameType::Local, eVPScalar::Half, Expansions::None, 14},
        {2, eGameType::Local, eVPScalar::Extended, Expansions::Starwick, 103},
        {2, eGameType::Tutorial, eVPScalar::Extended, Expansions::Starwick, 33},
        {4, eGameType::Tutorial, eVPScalar::Half, Expansions::None, 33},
        {2, eGameType::Local, eVPScalar::Half, Expansions::None, 11},
        {4, eGameType::Network, eVPScalar::Half, Expansions::None, 16},
        {2, eGameType::Local, eVPScalar::Standard, Expansions::Skyloom, 23},
        {3, eGameType::Local, eVPScalar::Standard, Expansions::None, 28},
        {4, eGameType::Local, eVPScalar::Standard, Expansions::None, 33},
        {2, eGameType::Local, eVPScalar::Extended, Expansions::None, 59},
        {3, eGameType::Local, eVPScalar::Extended, Expansions::Briarmoor, 148},
        {3, eGameType::Local, eVPScalar::Extended, Expansions::None, 82},
        {4, eGameType::Local, eVPScalar::Extended, Expansions::Skyloom, 193},
        {4, eGameType::Local, eVPScalar::Extended, Expansions::None, 105},
    };
    for (const Case& c : cases) {
        // The first 1 is the seed and the second the configuration version. The sets come next,
        // followed by the sets allowed for leaders and those allowed for amulets.
        GameConfig config(Seats(c.seats), c.type, 1, c.scalar, 1, c.sets, Expansions::None,
                          Expansions::None, nullptr);
        EXPECT_EQ(config.VPTokenCount, c.tokens)
            << c.seats << " seats, type " << int(c.type) << ", scalar " << int(c.scalar);
    }
}

// Seat counts outside 2 to 4 are refused by the static helpers as well as by the constructor, all
// with the same message.
TEST_F(GameConfigTest, BadPlayerCount) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"default 1", [] { GameConfig::GetDefaultVPTokenCount(1, eGameType::Local); }},
        {"default 5", [] { GameConfig::GetDefaultVPTokenCount(5, eGameType::Network); }},
        {"scaled 0", [] {
             GameConfig::GetScaledVPTokenCount(0, eGameType::Local, eVPScalar::Half,
                                               Expansions::None);
         }},
        {"construct 5", [] {
             GameConfig(Seats(5), eGameType::Local, 1, eVPScalar::Standard, 1, Expansions::None,
                        Expansions::None, Expansions::None, nullptr);
         }},
        {"level-1 deck of a 5-seat tutorial", [] {
             // A tutorial gets its token count without looking at the seats, so the row goes on to
             // ask for the deck size, which does depend on them.
             GameConfig(Seats(5), eGameType::Tutorial, 1, eVPScalar::Standard, 1, Expansions::None,
                        Expansions::None, Expansions::None, nullptr)
                 .Level1AdvancementCount();
         }},
    };
    for (const Case& c : cases) {
        // Written out instead of using EXPECT_THROW because the message is compared too. An
        // exception of another type is not caught here and fails the test.
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Bad player count") << c.what;
        }
    }
    // A tutorial never asks the seat count for its token count.
    EXPECT_EQ(GameConfig::GetDefaultVPTokenCount(7, eGameType::Tutorial), 33);
}

TEST_F(GameConfigTest, Level1AdvancementCount) {
    struct Case {
        int seats;
        eVPScalar scalar;
        int32_t count;
    };
    // The Standard and Half rows fit 6 + 3 per seat, so 3 seats give 15. The Extended rows fit 6 +
    // 7 per seat, so 3 seats give 27.
    for (Case c : {Case{2, eVPScalar::Standard, 12}, Case{3, eVPScalar::Half, 15},
                   Case{4, eVPScalar::Standard, 18}, Case{2, eVPScalar::Extended, 20},
                   Case{3, eVPScalar::Extended, 27}, Case{4, eVPScalar::Extended, 34}}) {
        GameConfig config(Seats(c.seats), eGameType::Local, 1, c.scalar, 1, Expansions::None,
                          Expansions::None, Expansions::None, nullptr);
        EXPECT_EQ(config.Level1AdvancementCount(), c.count) << c.seats;
    }
}

// In version 0 leaders and amulets are on although both masks are None, so the masks do not decide
// there. From version 1 they do, and empty masks switch both off.
TEST_F(GameConfigTest, LeaderAndAmuletMasksByVersion) {
    const Expansions both = Expansions::Briarmoor | Expansions::Skyloom;
    GameConfig v0(Seats(2), eGameType::Local, 1, eVPScalar::Standard, 0, both, Expansions::None,
                  Expansions::None, nullptr);
    EXPECT_TRUE(v0.EnableLeaders());
    EXPECT_TRUE(v0.EnableAmulets());
    GameConfig v1(Seats(2), eGameType::Local, 1, eVPScalar::Standard, 1, both, Expansions::None,
                  Expansions::None, nullptr);
    EXPECT_FALSE(v1.EnableLeaders());
    EXPECT_FALSE(v1.EnableAmulets());
    // Starwick is enabled and in the leader mask, yet yields no leaders. The amulet mask names
    // Briarmoor, which is not among the enabled sets, so it has no effect either.
    GameConfig starwickLeaders(Seats(2), eGameType::Local, 1, eVPScalar::Standard, 1,
                               Expansions::Starwick, Expansions::Starwick, Expansions::Briarmoor,
                               nullptr);
    EXPECT_FALSE(starwickLeaders.EnableLeaders());
    EXPECT_FALSE(starwickLeaders.EnableAmulets());
}

TEST_F(GameConfigTest, DerivedFlags) {
    auto make = [](eGameType type, int humans, std::shared_ptr<SoakConfig> soak) {
        PlayerConfigs seats = Seats(3);
        // Seats makes only the first seat human, so the types are set again here, before the
        // configuration is built from them.
        for (int i = 0; i < 3; ++i) seats[i]->Type = i < humans ? ePlayerType::Human : ePlayerType::AI;
        return GameConfig(seats, type, 1, eVPScalar::Standard, 1, Expansions::None,
                          Expansions::None, Expansions::None, std::move(soak));
    };
    // A hotseat game has to be local and have at least two humans. Each of the next two lines
    // takes away one of these conditions.
    EXPECT_TRUE(make(eGameType::Local, 2, nullptr).IsHotseat());
    EXPECT_FALSE(make(eGameType::Local, 1, nullptr).IsHotseat());
    EXPECT_FALSE(make(eGameType::Network, 2, nullptr).IsHotseat());

    struct Case {
        std::shared_ptr<SoakConfig> soak;
        bool soaked, logging, saving, reloading;
    };
    // Without soak settings a game logs but does not save. With them, logging follows the first
    // flag, the second turns on saving, and the third turns on reloading together with the saving
    // it depends on.
    const Case cases[] = {
        {nullptr, false, true, false, false},
        {std::make_shared<SoakConfig>(false, false, false), true, false, false, false},
        {std::make_shared<SoakConfig>(true, true, false), true, true, true, false},
        {std::make_shared<SoakConfig>(false, false, true), true, false, true, true},  // reload saves
    };
    for (const Case& c : cases) {
        GameConfig config = make(eGameType::Local, 1, c.soak);
        EXPECT_EQ(config.Soak(), c.soaked);
        EXPECT_EQ(config.LoggingEnabled(), c.logging);
        EXPECT_EQ(config.SavingEnabled(), c.saving);
        EXPECT_EQ(config.ReloadingEnabled(), c.reloading);
    }
}

TEST_F(GameConfigTest, GameIdAndClockSeedComeFromTheClock) {
    GameConfig seeded(Seats(2), eGameType::Local, 77, eVPScalar::Standard, 1, Expansions::None,
                      Expansions::None, Expansions::None, nullptr);
    // The month is spelled out, and day, minute and second have two digits and the milliseconds
    // three. The hour is not padded: 9 stays 9.
    EXPECT_EQ(seeded.GameID, "2024-March-05-9-07-03.042");
    EXPECT_EQ(seeded.Seed, 77);
    EXPECT_EQ(seeded.NetTurnTimeLimit, 60);
    EXPECT_EQ(seeded.GameConfigVersion, 1);
    GameConfig clockSeeded(Seats(2), eGameType::Local, eVPScalar::Standard, 1, Expansions::None,
                           Expansions::None, Expansions::None, nullptr);
    // The seed is the low 32 bits of the tick count read as a signed number, so it can be
    // negative. The clock stands still, which is why asking it again gives the same ticks.
    EXPECT_EQ(clockSeeded.Seed, static_cast<int32_t>(static_cast<uint32_t>(clock->UtcTicks())));

    EXPECT_EQ(FormatTimestamp({2025, 12, 31, 23, 59, 58, 7}), "2025-December-31-23-59-58.007");
}

// The copy is a fresh configuration that takes over only some of the original's values. The
// assertions record which are kept and which return to their defaults.
TEST_F(GameConfigTest, CloneCopiesIdWithoutReadingTheClock) {
    auto soak = std::make_shared<SoakConfig>(true, false, false);
    GameConfig original(Seats(3), eGameType::Network, 99, eVPScalar::Extended, 1,
                        Expansions::Starwick | Expansions::Skyloom, Expansions::Skyloom,
                        Expansions::Skyloom, soak);
    // These four are set to values that construction would not produce, so each check below can
    // tell a copied value from a default.
    original.GameID = "stored-id";
    original.NetTurnTimeLimit = 15;
    original.VPTokenCount = 500;
    original.FutureType = eFutureType::Random;
    // Read after the original is built, because its construction reads the clock for the game id.
    const int readsBefore = clock->reads;

    auto copy = original.Clone();
    EXPECT_EQ(clock->reads, readsBefore);
    EXPECT_EQ(copy->GameID, "stored-id");
    EXPECT_EQ(copy->Seed, 99);
    EXPECT_EQ(copy->GameType, eGameType::Network);
    EXPECT_EQ(copy->VPScalar, eVPScalar::Extended);
    EXPECT_EQ(copy->EnabledExpansions, Expansions::Starwick | Expansions::Skyloom);
    EXPECT_EQ(copy->EnableLeadersPerExpansion, Expansions::Skyloom);
    EXPECT_EQ(copy->EnableAmuletsPerExpansion, Expansions::Skyloom);
    // Compares pointers: both configurations share one settings object, unlike the seats, which
    // are copied.
    EXPECT_EQ(copy->SoakSettings(), soak);
    // The stored pool, not the one the seats and scalar would give today (148): a copy must
    // play the same game length as the game it was made from.
    EXPECT_EQ(copy->VPTokenCount, 500);
    // The limit of 15 is not carried over, nor is the Random future type on the next line. Both
    // fall back to the values of a new configuration.
    EXPECT_EQ(copy->NetTurnTimeLimit, 60);
    EXPECT_EQ(copy->FutureType, eFutureType::Present);
    ASSERT_EQ(copy->Players.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each seat is a new object, so changing a seat of the copy leaves the original alone.
        EXPECT_NE(copy->Players[i], original.Players[i]);
        EXPECT_EQ(copy->Players[i]->PlayerName, original.Players[i]->PlayerName);
        EXPECT_EQ(copy->Players[i]->ClanIdx, original.Players[i]->ClanIdx);
        // The online id and the logged-in mark are dropped, although every original seat has an id
        // and seat 0 is the logged-in one.
        EXPECT_FALSE(copy->Players[i]->OnlineID.has_value());
        EXPECT_FALSE(copy->Players[i]->IsLoggedInPlayer);
    }
}

TEST_F(GameConfigTest, JsonKeepsStoredValuesAndMemberOrder) {
    GameConfig original(Seats(2), eGameType::Local, -5, eVPScalar::Half, 1, Expansions::Briarmoor,
                        Expansions::Briarmoor, Expansions::None,
                        std::make_shared<SoakConfig>(false, true, false));
    // Differs from the id the fixed clock would give, so reading it back proves that the stored id
    // wins over the generated one.
    original.GameID = "2020-May-01-1-02-03.004";
    original.VPTokenCount = 40;  // not what the seats and scalar give
    // A negative limit is a legal stored value and has to survive the round trip.
    original.NetTurnTimeLimit = -1;
    const Json j = original.ToJson();

    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // The order is compared as well as the names, so adding, dropping or moving a member in ToJson
    // fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "$type", "FutureType", "Players", "GameType", "VPTokenCount", "VPScalar",
                        "EnabledExpansions", "Seed", "OfflineGameId", "GameID", "NetTurnTimeLimit",
                        "EnableLeadersPerExpansion", "EnableAmuletsPerExpansion",
                        "GameConfigVersion", "_soak", "EnableLeaders", "EnableAmulets"}));
    EXPECT_EQ(j["$type"], "Game.CoreLogic.GameConfig, KessaTarn");
    EXPECT_EQ(j["Players"]["$type"], "Game.CoreLogic.GamePlayerConfig[], KessaTarn");
    EXPECT_TRUE(j["OfflineGameId"].is_null());
    EXPECT_EQ(j["Players"]["$values"][0]["OnlineID"], "online-0");

    JsonReadContext ctx("test");
    auto back = GameConfig::FromJson(j, ctx);
    EXPECT_EQ(back->GameID, original.GameID);
    EXPECT_EQ(back->Seed, -5);
    EXPECT_EQ(back->VPTokenCount, 40);
    EXPECT_EQ(back->NetTurnTimeLimit, -1);
    EXPECT_EQ(back->VPScalar, eVPScalar::Half);
    EXPECT_EQ(back->EnableLeadersPerExpansion, Expansions::Briarmoor);
    EXPECT_EQ(back->EnableAmuletsPerExpansion, Expansions::None);
    // Stops the test if the settings are missing, since the next lines dereference them.
    ASSERT_TRUE(back->Soak());
    EXPECT_TRUE(back->SoakSettings()->EndOfRoundSaving);
    EXPECT_FALSE(back->SoakSettings()->EndOfRoundLoading);
    // Writing the configuration again must give the same JSON, which also covers the members not
    // compared one by one above.
    EXPECT_EQ(back->ToJson(), j);
}

TEST_F(GameConfigTest, MissingMembersKeepTheConstructorsValues) {
    Json j = GameConfig(Seats(3), eGameType::Local, 4, eVPScalar::Extended, 1, Expansions::Skyloom,
                        Expansions::Skyloom, Expansions::Skyloom, nullptr)
                 .ToJson();
    // The stored game is Extended, and its scalar and token count are both removed. What comes
    // back must therefore be worked out from the remaining members and not remembered from the
    // original.
    for (const char* m : {"VPScalar", "VPTokenCount", "GameID", "NetTurnTimeLimit",
                          "EnableLeadersPerExpansion", "GameConfigVersion", "_soak"}) {
        j.erase(m);
    }
    JsonReadContext ctx("test");
    auto back = GameConfig::FromJson(j, ctx);
    EXPECT_EQ(back->VPScalar, eVPScalar::Half);         // the constructor's parameter got 0
    EXPECT_EQ(back->VPTokenCount, 14);                  // computed for 3 seats, Half
    EXPECT_EQ(back->GameID, "2024-March-05-9-07-03.042");  // from the clock
    EXPECT_EQ(back->NetTurnTimeLimit, 60);
    // An absent version reads as 0, not as the 1 this configuration was built with, so such a
    // configuration falls under the version 0 rules.
    EXPECT_EQ(back->GameConfigVersion, 0);
    EXPECT_EQ(back->EnableLeadersPerExpansion, Expansions::None);
    EXPECT_EQ(back->EnableAmuletsPerExpansion, Expansions::Skyloom);  // stored
    EXPECT_FALSE(back->Soak());
}

// Members are matched as the readers find them, ignoring case; every configuration stored in the
// tree (the golden playthroughs, the fuzz corpora of whole saves) carries only members that are
// read.
TEST_F(GameConfigTest, EveryStoredConfigurationHasOnlyKnownMembers) {
    Json j = GameConfig(Seats(2), eGameType::Local, 4, eVPScalar::Standard, 1, Expansions::None,
                        Expansions::None, Expansions::None, nullptr)
                 .ToJson();
    // Renames the member to lower case. The value 4 can then only be found by a lookup that
    // ignores case.
    j["seed"] = j["Seed"];
    j.erase("Seed");
    JsonReadContext lower("lower.kt");
    EXPECT_EQ(GameConfig::FromJson(j, lower)->Seed, 4);

    int configs = 0;
    // Kept in a std::function so that the lambda can call itself. It goes through whole saves and
    // finds configurations at whatever depth they are stored.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& v,
                                                                    const std::string& file) {
        if (v.is_object()) {
            if (v.contains("$type") && v["$type"] == json_tags::Record(GameConfig::kClassName)) {
                ++configs;
                JsonReadContext ctx(file);
                try {
                    GameConfig::FromJson(v, ctx);
                } catch (const SaveFormatError& e) {
                    // Other format errors are accepted, because fuzz corpora may hold damaged
                    // configurations. Only a complaint about an unknown member fails the test.
                    EXPECT_EQ(e.Problem().find("unknown member"), std::string::npos) << e.what();
                }
            }
            // Goes on below a configuration that was just read, so one nested inside another is
            // found too.
            for (const auto& [key, member] : v.items()) walk(member, file);
        } else if (v.is_array()) {
            for (const Json& e : v) walk(e, file);
        }
    };
    const auto source = test::SourceDir();
    for (const char* folder : {"debug/tests/golden", "controller/fuzz/corpus",
                               "controller/fuzz/replay_corpus"})
        for (const auto& entry : std::filesystem::directory_iterator(source / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // With exceptions turned off, text that is not JSON gives a discarded value, and the
            // file is skipped.
            const Json stored = Json::parse(text, nullptr, false);
            if (!stored.is_discarded()) walk(stored, entry.path().string());
        }
    // Guards against passing without having read anything, for instance if the tag changed or the
    // folders were nearly empty.
    EXPECT_GT(configs, 50);
}

TEST_F(GameConfigTest, BadConfigurationsNameTheMember) {
    const Json good = GameConfig(Seats(2), eGameType::Local, 4, eVPScalar::Standard, 1,
                                 Expansions::None, Expansions::None, Expansions::None, nullptr)
                          .ToJson();
    struct Case {
        // Applied to a valid configuration, so the damage is the only thing wrong with it.
        std::function<void(Json&)> damage;
        // Path of the member the error must name, with an index for a seat, as in
        // Players[1].ClanIdx. It is empty when the object as a whole is refused.
        std::string member;
        std::string problem;
    };
    // Covers wrong types, values out of range, wrong tags and unknown names. The seed 5000000000
    // is a whole number but exceeds the 32-bit limit of 2147483647, while 1.5 is no integer at
    // all, so the two get different messages. Two seats plus three copies make five, and removing
    // one leaves a single seat. Both counts are refused, as is a configuration with no list of
    // players.
    const Case cases[] = {
        {[](Json& j) { j["GameType"] = 9; }, "GameType", "from 0 to 2"},
        {[](Json& j) { j["Seed"] = 5000000000LL; }, "Seed", "out of range"},
        {[](Json& j) { j["Seed"] = 1.5; }, "Seed", "32-bit integer"},
        {[](Json& j) { j["VPTokenCount"] = "many"; }, "VPTokenCount", "found a string"},
        {[](Json& j) { j["EnabledExpansions"] = 8; }, "EnabledExpansions", "from 0 to 7"},
        // Targets no game reaches, or whose sums overflow, are refused like the rest.
        {[](Json& j) { j["VPTokenCount"] = 999999; }, "VPTokenCount", "from 1 to 1000"},
        {[](Json& j) { j["VPTokenCount"] = 2147483647; }, "VPTokenCount", "from 1 to 1000"},
        {[](Json& j) { j["VPTokenCount"] = 0; }, "VPTokenCount", "from 1 to 1000"},
        {[](Json& j) { j["NetTurnTimeLimit"] = 2147483647; }, "NetTurnTimeLimit", "to 86400"},
        {[](Json& j) { j["GameConfigVersion"] = 99; }, "GameConfigVersion", "from 0 to 1"},
        {[](Json& j) { j["Players"]["$values"].push_back(j["Players"]["$values"][0]);
                       j["Players"]["$values"].push_back(j["Players"]["$values"][0]);
                       j["Players"]["$values"].push_back(j["Players"]["$values"][0]); },
         "Players", "Bad player count"},
        {[](Json& j) { j["Players"]["$values"].erase(1); }, "Players", "Bad player count"},
        {[](Json& j) { j.erase("Players"); }, "Players", "Bad player count"},
        {[](Json& j) { j["Players"]["$values"][1]["ClanIdx"] = 4; }, "Players[1].ClanIdx",
         "from 0 to 3"},
        {[](Json& j) { j["Players"]["$values"][0]["Difficulty"] = 33; }, "Players[0].Difficulty",
         "from 0 to 32"},
        {[](Json& j) { j["Players"]["$values"][0]["$type"] = "Game.CoreLogic.Evil, KessaTarn"; },
         "Players[0]", "found the tag"},
        {[](Json& j) { j["Players"]["$type"] = "System.Object[], mscorlib"; }, "Players",
         "expected an array tagged"},
        {[](Json& j) { j["GameID"] = "../../../etc"; }, "GameID", "cannot name a save folder"},
        {[](Json& j) { j["_soak"] = 3; }, "_soak", "expected an object"},
        {[](Json& j) { j["_soak"] = {{"Realtime", true}}; }, "_soak", "type tag"},
        {[](Json& j) { j["$type"] = "Game.CoreLogic.GameActionLog, KessaTarn"; }, "",
         "game configuration"},
        // A member no reader reads was dropped in silence.
        {[](Json& j) { j["Seats"] = 4; }, "Seats", "unknown member of Game.CoreLogic.GameConfig"},
        {[](Json& j) { j["IsHotseat"] = true; }, "IsHotseat", "unknown member"},
        {[](Json& j) { j[""] = nullptr; }, "", "unknown member"},
    };
    for (const Case& c : cases) {
        // Every row damages its own copy, so that faults do not pile up from one row to the next.
        Json j = good;
        c.damage(j);
        JsonReadContext ctx("bad.kt");
        try {
            GameConfig::FromJson(j, ctx);
            ADD_FAILURE() << c.member << ": no error";
        } catch (const SaveFormatError& e) {
            EXPECT_EQ(e.Source(), "bad.kt");
            // The source and the member must match exactly, while the problem only has to contain
            // the given text, which leaves the rest of the wording free to change.
            EXPECT_EQ(e.Member(), c.member) << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kt
