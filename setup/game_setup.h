#pragma once
// What the programs share to start games (the game program, the developer tools, the galleries
// and the tests): the command-line options that describe a game (seats, seed, level, card sets,
// leaders, amulets), the drawing of the options given as "random", the configuration built from
// them, the card catalogues read from the bundle folder, and the persistent data folder.
//
// Only the card sets whose bundle folder exists can be played; the computer levels that can play
// are those of BuiltLevels. Asking for anything else is a clear SetupError, never a crash.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "controller/game_runner.h"
#include "engine/errors.h"
#include "expansions/all_sets/all_sets.h"
#include "foundation/anvil_random.h"
#include "rules/card_data.h"
#include "rules/card_loader.h"

namespace kt {

// A bad option or an option this build cannot play yet.
class SetupError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// The computer levels that have a player: Easy and the look-ahead levels 21 to 32.
const std::vector<AIDifficulty>& BuiltLevels();
// The level of an AIDifficulty name ("Easy"); SetupError for an unknown name or a level without
// a player, naming the levels that have one.
AIDifficulty ParseLevel(const std::string& name);

// The card-set options: "base", "random" or a comma-separated list of set names.
struct SetChoice {
    bool Random = false;
    Expansions Sets = Expansions::None;
};
// SetupError for an unknown name; sets not built are checked by CardCatalogues::RequireBuilt.
// The names are those of the modules' sets.
SetChoice ParseSets(const std::string& text, SetModuleList modules = SetModules());
// "base" or "starwick,skyloom"
std::string SetNames(Expansions sets, SetModuleList modules = SetModules());

// "on", "off" or "random".
enum class Switch { Off, On, Random };
Switch ParseSwitch(const std::string& option, const std::string& text);

// The game options, as given (random parts not yet drawn).
struct GameOptions {
    int32_t Seats = 4;  // 2 to 4; 0: random
    std::optional<int32_t> Seed;  // none: from the clock
    std::optional<AIDifficulty> Level = AIDifficulty::Easy;  // none: random among the built
    SetChoice Sets;
    Switch Leaders = Switch::Off;
    Switch Amulets = Switch::Off;
};

// The whole number an option's value gives, from low to high: SetupError
// `--games: "1x" is not a number` for anything but digits after an optional "-", and
// `--games: 0 is outside 1 to 100` for a number out of the range, however many digits it has.
int32_t ParseNumber(const std::string& option, const std::string& text, int32_t low, int32_t high);

// The ranges the tools that play many games share: games in one run and jobs at once.
inline constexpr int32_t kMaxSoakGames = 100'000'000;
inline constexpr int32_t kMaxJobs = 256;

// The arguments with every "--name=value" split into "--name" and "value".
std::vector<std::string> SplitOptionValues(const std::vector<std::string>& args);

// Reads one game option at args[i] ("--seats 3" or "--seats=3"); advances i past its value.
// False when args[i] is not a game option. SetupError for a bad value.
bool ReadGameOption(const std::vector<std::string>& args, std::size_t& i, GameOptions& options);
// The help lines of the game options.
std::string GameOptionsHelp(SetModuleList modules = SetModules());

// One game's options with every random part drawn.
struct DrawnGame {
    int32_t Seats = 4;
    int32_t Seed = 0;
    AIDifficulty Level = AIDifficulty::Easy;
    Expansions Sets = Expansions::None;
    bool Leaders = false;
    bool Amulets = false;
};

// Draws the random parts with rng (the seed too when none was given); `builtSets` are the sets
// a random choice may take.
DrawnGame DrawGame(const GameOptions& options, AnvilRandom& rng, Expansions builtSets);
// One game drawn from its seed alone: without a seed, the clock is read once and that value is
// both the game's seed and the generator's, so running again with it as the seed draws the same
// seats, level and sets.
DrawnGame DrawSeededGame(GameOptions options, Expansions builtSets);

// A local game of `humans` human seats first, then computer seats of the drawn level. Seat i is
// named "You" (one human), "Human<i>" (several) or the level's name and the seat digit
// ("Easy2"); clan i. The leader and amulet switches enable them for every chosen set.
std::shared_ptr<GameConfig> MakeGameConfig(const DrawnGame& game, int32_t humans,
                                           std::shared_ptr<SoakConfig> soak);

// The clock's time value: the low 32 bits of the UTC time in 100-nanosecond ticks since
// 0001-01-01, as a signed integer.
int32_t TimeValue();

// The card catalogues of a bundle folder ("<folder>/cards", "<folder>/starwick", ...), each set's
// read through the asset-bundle service. A set whose folder is missing is not built; a damaged
// bundle is a SetupError.
class CardCatalogues {
public:
    // The sets of `modules` (the base set's first) whose bundles are in the folder.
    explicit CardCatalogues(std::filesystem::path bundles, SetModuleList modules = SetModules());

    // The folder: the argument when given, else $KT_ASSETS_DIR, else the build's default.
    static std::filesystem::path FindBundles(const std::optional<std::filesystem::path>& argument,
                                             const std::string& buildDefault);

    std::shared_ptr<const ComponentRepository> Base() const { return _base; }
    // The sets whose bundles exist.
    Expansions BuiltSets() const { return _built; }
    // The modules of every set the catalogues were asked for, for the runners' services.
    SetModuleList Modules() const { return _modules; }
    // The action kinds of those modules: the table their saves and room payloads are read with.
    const ActionKindList& Kinds() const { return _kinds; }
    // SetupError naming the first set that is not built.
    void RequireBuilt(Expansions sets) const;
    // The runner's loader of set catalogues (null for a missing one).
    GameControllerRunner::CatalogueLoader Loader() const;
    // The English text of a key of the built sets' texts ("amulet_name_DeepriverCrystal": "Deepriver
    // Crystal"); the key itself when no set has it.
    std::string Text(const std::string& key) const;

private:
    std::filesystem::path _bundles;
    SetModuleList _modules;
    ActionKindList _kinds;
    std::shared_ptr<const ComponentRepository> _base;
    Expansions _built = Expansions::None;
    // The card data of each set whose bundle loaded, by bundle name.
    std::shared_ptr<std::map<std::string, std::shared_ptr<const CardBundle>>> _sets;
    std::map<std::string, std::string> _texts;
};

// A folder below the persistent data folder, created when missing. SetupError when the result
// would lie outside the data folder.
std::filesystem::path DataSubfolder(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& relative);
// Whether `path` lies inside `folder` (both made absolute and normalised, ".." resolved).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace kt
