// The game program's command line: what each option gives the program's settings, and the values
// it refuses.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kt::testing {
namespace {

// Runs command lines through the game's option parsing and compares the outcome with tables of
// expected values. ReadArguments covers the ordinary path: the options are registered on a parser,
// the list is parsed, and the result is read into settings plus an error text that is empty on
// success. Settle covers the earlier stage, where help, version, bad options or a missing display
// end the program with a status. It swaps the environment and both output streams for its own, so
// results don't depend on the machine running the tests.
struct Read {
    GameProgramSettings settings;
    std::string error;
};

// Uses parse(), which reports failure through its return value, where process() would end the test
// program. The parser takes the first list entry as the program name, so one is put in front of
// the arguments.
Read ReadArguments(const QStringList& args) {
    QCommandLineParser cli;
    const GameCommandLine game;
    game.AddTo(cli);
    EXPECT_TRUE(cli.parse(QStringList{"kessa-tarn"} + args)) << cli.errorText().toStdString();
    Read read;
    read.error = game.Read(cli, read.settings);
    return read;
}

// The size and the variant are separate settings: 1080x1920 alone gives Phone, while the same size
// with an explicit desktop variant keeps its 1080x1920 window and gives Desktop.
TEST(GameCommandLineTest, TheWindowsSizeChoosesThePhoneLayoutsUnlessTheVariantIsGiven) {
    struct Case {
        QStringList args;
        QSize size;
        PlatformVariant variant;
    } cases[] = {
        {{}, {1920, 1080}, PlatformVariant::Desktop},
        {{"--size", "1080x1920"}, {1080, 1920}, PlatformVariant::Phone},
        {{"--size", "1080x1920", "--variant", "desktop"}, {1080, 1920}, PlatformVariant::Desktop},
        {{"--size", "1024x768", "--variant", "phone"}, {1024, 768}, PlatformVariant::Phone},
    };
    for (const Case& c : cases) {
        const Read read = ReadArguments(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.settings.host.windowSize, c.size);
        EXPECT_EQ(read.settings.host.variant, c.variant);
    }
}

TEST(GameCommandLineTest, ThePlatformTakesTheFoldersTheSwitchesAndTheSeed) {
    // The parser takes the entry after an option that needs a value as that value, even with a
    // leading dash, so -12 arrives as the seed. Entries starting with a slash are no options to Qt
    // and stay positional.
    const Read read = ReadArguments({"--data", "/tmp/kt-data", "--settings", "/tmp/kt.json", "--splash", "0", "--seed",
                                     "-12", "/noaudio", "/loadfile=/tmp/a game.json"});
    EXPECT_EQ(read.error, "");
    const AppPlatform& p = read.settings.platform;
    EXPECT_EQ(p.dataFolder, "/tmp/kt-data");
    EXPECT_EQ(p.settingsFile, "/tmp/kt.json");
    EXPECT_EQ(p.gameSeed, std::optional<int32_t>(-12));
    // Only the positional entries are passed on, in their order, and the space inside the file
    // name doesn't split it because the list is already divided into arguments.
    EXPECT_EQ(p.arguments, (std::vector<std::string>{"/noaudio", "/loadfile=/tmp/a game.json"}));
    EXPECT_EQ(read.settings.minSplashTime, 0.0);
    // A player's program: the production texts, and the clock's seed when none is given.
    EXPECT_EQ(p.environment, BuildEnvironment::Production);
    // An empty command line shows the defaults, among them a splash time of 6.5 against the
    // explicit 0 above.
    const Read plain = ReadArguments({});
    EXPECT_EQ(plain.settings.platform.gameSeed, std::nullopt);
    EXPECT_EQ(plain.settings.minSplashTime, 6.5);
    EXPECT_TRUE(plain.settings.platform.dataFolder.empty());
    EXPECT_EQ(ReadArguments({"--dev"}).settings.platform.environment, BuildEnvironment::Dev);
}

TEST(GameCommandLineTest, ASeedThatIsNoWholeNumberIsRefused) {
    // A word, a fraction, an empty value and a number beyond the 32-bit limit of 2147483647.
    for (const char* seed : {"twelve", "1.5", "", "99999999999"}) {
        SCOPED_TRACE(seed);
        // An empty string still counts as a value for the parser, so parsing succeeds and the
        // refusal comes from Read.
        const Read read = ReadArguments({"--seed", seed});
        EXPECT_EQ(read.error, "--seed takes a whole number");
        // A refused seed is not stored in part: the setting stays as if none had been given.
        EXPECT_EQ(read.settings.platform.gameSeed, std::nullopt);
    }
}

// What a settled command line printed and gave.
struct Settled {
    // Empty means nothing was settled and the program may go on to its window; a number is the
    // status to exit with.
    std::optional<int> status;
    std::string out, err;
};

// The streams are read back only after Settle has returned, since reading also closes them.
Settled Settle(const QStringList& args, std::map<std::string, std::string> environment) {
    EarlyCommandLine early;
    early.program = QStringLiteral("kessa-tarn");
    early.addOptions = [](QCommandLineParser& cli) { GameCommandLine().AddTo(cli); };
    // The /offscreen switch lifts the need for a display, so that command line goes through even
    // with an empty environment.
    early.needsWindow = [](const QCommandLineParser& cli) { return !cli.positionalArguments().contains("/offscreen"); };
    // Follows the contract of the C getenv: null for an unset name, a pointer to an empty text for
    // one set to nothing. The map is captured by value, so the returned pointers refer to text
    // that the closure itself holds.
    early.getenv = [environment](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    };
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    early.out = out;
    early.err = err;
    Settled settled;
    settled.status = early.Settle(QStringList{"kessa-tarn"} + args);
    // Rewinding is needed because the position stands at the end of what was written. The
    // character is kept in an int so that EOF differs from every byte value. Closing a tmpfile
    // also deletes it, so each stream can be read once.
    auto read = [](std::FILE* f) {
        std::string text;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
        return text;
    };
    settled.out = read(out);
    settled.err = read(err);
    return settled;
}

TEST(EarlyCommandLineTest, HelpVersionAndTheMissingDisplayAreSettledBeforeAnyWindow) {
    // The blank environment has DISPLAY set but empty, which must count as no display, just like
    // the unset one.
    const std::map<std::string, std::string> none, x11{{"DISPLAY", ":0"}}, wayland{{"WAYLAND_DISPLAY", "wayland-0"}},
        named{{"QT_QPA_PLATFORM", "offscreen"}}, blank{{"DISPLAY", ""}};
    // The rows also fix the precedence: help and version give 0 without a display, and a bad
    // option gives 2 even where the display is missing as well, so status 3 is left for command
    // lines that are otherwise valid.
    struct Case {
        QStringList args;
        std::map<std::string, std::string> environment;
        std::optional<int> status;
        const char* out;  // a part of what is printed on each, empty: nothing
        const char* err;
    } cases[] = {
        {{"--help"}, none, 0, "Usage: kessa-tarn", ""},
        {{"-h"}, none, 0, "--seed <seed>", ""},
        {{"--version"}, none, 0, "kessa-tarn 0.9.0", ""},
        {{"--help", "--version"}, x11, 0, "--size", ""},
        {{}, none, 3, "", "needs a display"},
        {{"--seed", "4"}, blank, 3, "", "kt-debug --seats 4 --humans 1"},
        {{}, x11, std::nullopt, "", ""},
        {{}, wayland, std::nullopt, "", ""},
        {{}, named, std::nullopt, "", ""},
        {{"/offscreen"}, none, std::nullopt, "", ""},
        {{"--no-such-option"}, x11, 2, "", "Unknown option 'no-such-option'"},
        {{"--seed"}, none, 2, "", "Missing value after '--seed'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Settled settled = Settle(c.args, c.environment);
        EXPECT_EQ(settled.status, c.status);
        // An empty expectation is strict: the stream must hold nothing, so an error message
        // printed to the wrong stream fails the row.
        if (*c.out) {
            EXPECT_NE(settled.out.find(c.out), std::string::npos) << settled.out;
        } else {
            EXPECT_EQ(settled.out, "");
        }
        if (*c.err) {
            EXPECT_NE(settled.err.find(c.err), std::string::npos) << settled.err;
        } else {
            EXPECT_EQ(settled.err, "");
        }
    }
}

}  // namespace
}  // namespace kt::testing
