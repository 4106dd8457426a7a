#pragma once
// The terminal program around the text-mode front end: it starts a new game from the game
// options (or loads a saved game), drives it frame by frame on a RoutineScheduler, prints the
// board whenever it changed before the next question, and reads one command whenever the game
// waits for a local human (a move, or the answer to a choice dialog). Each label of the board is
// a printed block; each button is a typed command (`help` lists them). End of input ends the
// program cleanly.
//
// The loop reads and writes streams, so a test can play it from a string and a script from a
// pipe.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "setup/game_setup.h"

namespace kt {

struct DebugFrontEndOptions {
    GameOptions Game;
    int32_t Humans = 1;  // the first seats are human
    std::optional<std::filesystem::path> LoadFile;
    std::filesystem::path DataFolder;  // saves go to <DataFolder>/Game/Saves/
    std::filesystem::path Bundles;     // the card bundle folder
    bool Echo = false;                 // repeat each command read (input from a script)
    bool Help = false;
};

// Reads the program's arguments (without the program name). SetupError for a bad one.
// `defaultBundles` is the build's bundle folder.
DebugFrontEndOptions ParseDebugFrontEndArgs(const std::vector<std::string>& args,
                                            const std::string& defaultBundles);
std::string DebugFrontEndUsage();
// The commands of the front end, as `help` prints them.
std::string DebugFrontEndCommands();

// The longest command line read; a longer one is refused whole.
inline constexpr std::size_t kMaxCommandLine = 4096;
// Reads one line (without its newline) of at most kMaxCommandLine characters, dropping the rest
// of a longer one and setting tooLong. False at the end of input with nothing read.
bool ReadCommandLine(std::istream& in, std::string& line, bool& tooLong);

// Plays one game on the streams; returns the exit status (0 also at the end of input).
int RunDebugFrontEnd(const DebugFrontEndOptions& options, std::istream& in, std::ostream& out);

}  // namespace kt
