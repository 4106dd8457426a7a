// kt-versus's options: the numbers it takes have kt-soak's ranges and messages, and a match whose
// seeds would run past the largest seed is refused before it plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/soak_runner.h"
#include "debug/versus.h"

namespace kt::test {
namespace {

// The message of the SetupError the arguments end in, or "" when they are taken.
template <class Parse>
std::string Refusal(Parse parse, const std::vector<std::string>& args) {
    try {
        // Only SetupError is turned into text; an exception of another type leaves this helper and
        // fails the test that called it.
        parse(args);
        return {};
    } catch (const SetupError& e) {
        return e.what();
    }
}

// Takes the arguments by value, so the pair added here stays out of the caller's list, which the
// soak parser is given next.
std::string VersusRefusal(std::vector<std::string> args) {
    // The match goes in front so that an option without its value stays last: {"--games"} becomes
    // --versus, Novice,Easy, --games, with nothing after it to read as a value.
    args.insert(args.begin(), {"--versus", "Novice,Easy"});
    return Refusal([](const auto& a) { ParseVersusArgs(a); }, args);
}

TEST(VersusArgs, NumbersOutOfRangeOrMalformedAreRefusedAsTheSoakRefusesThem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string games = "outside 1 to " + std::to_string(kMaxSoakGames);
    const std::vector<Case> cases{
        {{"--games", "0"}, "--games: 0 is " + games},
        {{"--games", "-5"}, "--games: -5 is " + games},
        {{"--games", "1x"}, "--games: \"1x\" is not a number"},
        {{"--games", ""}, "--games: \"\" is not a number"},
        {{"--games", "99999999999999999999"}, "--games: 99999999999999999999 is " + games},
        {{"--jobs", "0"}, "--jobs: 0 is outside 1 to 256"},
        {{"--jobs", "-1"}, "--jobs: -1 is outside 1 to 256"},
        {{"--jobs", "1000"}, "--jobs: 1000 is outside 1 to 256"},
        {{"--jobs=2x"}, "--jobs: \"2x\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        EXPECT_EQ(VersusRefusal(c.args), c.message);
        // The soak parser gets the bare arguments, without the --versus pair, and must give the
        // same text word for word.
        EXPECT_EQ(Refusal([](const auto& a) { ParseSoakArgs(a, "bundles"); }, c.args), c.message);
    }
    // The options only kt-versus has.
    const std::vector<Case> own{
        {{"--max-rounds", "0"}, "--max-rounds: 0 is outside 1 to 200"},
        {{"--max-rounds", "201"}, "--max-rounds: 201 is outside 1 to 200"},
        {{"--max-rounds", "ten"}, "--max-rounds: \"ten\" is not a number"},
        {{"--seed", "2147483648"}, "--seed: 2147483648 is outside -2147483648 to 2147483647"},
        {{"--seed", "1.5"}, "--seed: \"1.5\" is not a number"},
        {{"--seed", "2147483647"},
         "--seed: 2147483647 with 200 games runs past the largest seed 2147483647 (game i plays "
         "seed S + i/2)"},
        {{"--games"}, "--games needs a value"},
        {{"--rounds", "5"}, "unknown option \"--rounds\" (--help lists the options)"},
    };
    // The case with seed 2147483647 passes no --games, so the 200 in its message is the count used
    // when none is given. Its last game, i = 199, would need a seed 99 past the largest.
    for (const Case& c : own) {
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(VersusRefusal(c.args), c.message);
    }
}

TEST(VersusArgs, ValuesAtTheEdgesOfTheirRangesArePlayable) {
    // Games 0, 1 and 2 add i/2 = 0, 0 and 1 to the seed, so the last one lands exactly on the
    // largest seed; a fifth game would go past it. Both spellings, "--name=value" and "--name
    // value", are mixed here.
    const VersusArgs v = ParseVersusArgs({"--versus=Master,Easy", "--games", "3", "--seed",
                                          "2147483646", "--max-rounds", "200", "--jobs=256"});
    EXPECT_EQ(v.Options.A, AIDifficulty::Master);
    EXPECT_EQ(v.Options.B, AIDifficulty::Easy);
    EXPECT_EQ(v.Options.Games, 3);
    EXPECT_EQ(v.Options.Seed, 2147483646);  // the third game plays 2147483647
    EXPECT_EQ(v.Options.MaxRounds, 200);
    EXPECT_EQ(v.Options.Jobs, 256);
    // Calls Refusal directly, since VersusRefusal would supply the very match whose absence is
    // tested.
    EXPECT_EQ(Refusal([](const auto& a) { ParseVersusArgs(a); }, {"--games", "4"}),
              "--versus A,B or --table is needed");
    // Help is accepted with neither a match nor a table named.
    EXPECT_TRUE(ParseVersusArgs({"--help"}).Help);
    // A caller that builds the options itself is held to the same ranges.
    VersusOptions none;
    none.Games = 0;
    EXPECT_THROW(CheckVersusOptions(none), SetupError);
}

}  // namespace
}  // namespace kt::test
