/*
 * Turns option text into a playable game and loads the card data it needs. ReadGameOption fills a
 * GameOptions from the arguments, DrawGame replaces its random parts with generator draws, and
 * MakeGameConfig builds the configuration from the result. CardCatalogues separately ticks a
 * private scheduler until the card bundles are loaded, then keeps the results for lookups. Parsing
 * accepts a set by name whether or not its bundle exists, so RequireBuilt has to be run on the
 * drawn sets before a game uses them. The folder functions at the end keep data paths below one
 * root.
 */
#include "setup/game_setup.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "engine/scheduler.h"
#include "expansions/all_sets/all_sets.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/routine_runner.h"
#include "rules/card_loader.h"
#include "rules/card_set.h"
#include "rules/card_set_bundles.h"

namespace kt {

namespace fs = std::filesystem;

namespace {

// The expansions' names, joined by `separator`.
std::string ExpansionNames(SetModuleList modules, const char* separator) {
    std::string out;
    for (const SetModule* m : modules) {
        if (m->Set.IsBase()) continue;
        if (!out.empty()) out += separator;
        out += m->Set.Name;
    }
    return out;
}

// The cast to unsigned char is needed because std::tolower is undefined for a negative char, which
// a non-ASCII byte can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int32_t ParseNumber(const std::string& option, const std::string& text, int32_t low, int32_t high) {
    // The sign is taken off first, so a lone "-" leaves no digits and is rejected as not a number,
    // as is empty text.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw SetupError(option + ": \"" + text + "\" is not a number");
    // Past ten significant digits a number is outside every range of 32 bits.
    const std::size_t first = digits.find_first_not_of('0');
    // Leading zeros don't count towards the length: "0000000000042" becomes "42", and text of
    // zeros alone becomes "0".
    const std::string_view significant = first == std::string_view::npos ? "0" : digits.substr(first);
    // At most ten digits reach the sum, so n stays below 10,000,000,000 and can't overflow
    // int64_t. Longer numbers skip to the range error below, the same one a short number outside
    // low to high gets.
    if (significant.size() <= 10) {
        int64_t n = 0;
        for (const char c : significant) n = n * 10 + (c - '0');
        if (negative) n = -n;
        if (n >= low && n <= high) return static_cast<int32_t>(n);
    }
    throw SetupError(option + ": " + text + " is outside " + std::to_string(low) + " to " +
                     std::to_string(high));
}

const std::vector<AIDifficulty>& BuiltLevels() {
    // Built once, on the first call, so the returned reference stays valid for the whole run.
    // DrawGame picks a random level by its index here, so a change to the order or length changes
    // what an existing seed draws.
    static const std::vector<AIDifficulty> levels = [] {
        std::vector<AIDifficulty> l{AIDifficulty::Easy};
        for (int32_t i = 21; i <= 32; ++i) l.push_back(static_cast<AIDifficulty>(i));
        return l;
    }();
    return levels;
}

AIDifficulty ParseLevel(const std::string& name) {
    // Goes through every level value, not just the built ones, so that a real level without a
    // player gets a different message from a misspelt name. Case is ignored.
    for (int32_t i = 0; i <= kMaxAIDifficulty; ++i) {
        const auto level = static_cast<AIDifficulty>(i);
        if (Lower(std::string(ToString(level))) != Lower(name)) continue;
        for (AIDifficulty built : BuiltLevels())
            if (built == level) return level;
        std::string built;
        for (AIDifficulty b : BuiltLevels()) built += (built.empty() ? "" : ", ") + std::string(ToString(b));
        throw SetupError("--level: the computer level " + std::string(ToString(level)) +
                         " has no player (the levels that play: " + built + ")");
    }
    throw SetupError("--level: unknown computer level \"" + name + "\"");
}

// "random" counts only as the whole text; within a list it is looked up like any other set name.
SetChoice ParseSets(const std::string& text, SetModuleList modules) {
    SetChoice choice;
    const std::string t = Lower(text);
    if (t == "random") {
        choice.Random = true;
        return choice;
    }
    if (t == "base") return choice;
    std::stringstream in(t);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Empty items and "base" add no flag, so "base,,starwick" chooses the same as "starwick",
        // and empty text the same as "base".
        if (item.empty() || item == "base") continue;
        const std::vector<const CardSetDescriptor*> sets = CardSetsOf(modules);
        const CardSetDescriptor* set = FindCardSetByName(sets, item);
        if (!set)
            throw SetupError("--sets: unknown card set \"" + item + "\" (base, " +
                             ExpansionNames(modules, ", ") + " or random)");
        // Flags are joined by OR, so a name given twice changes nothing.
        choice.Sets = choice.Sets | set->Flag;
    }
    return choice;
}

// The names come out in the order of `modules`, whatever order the sets were chosen in.
std::string SetNames(Expansions sets, SetModuleList modules) {
    std::string out;
    for (const SetModule* m : modules) {
        if (m->Set.IsBase() || !HasFlag(sets, m->Set.Flag)) continue;
        if (!out.empty()) out += ",";
        out += m->Set.Name;
    }
    return out.empty() ? "base" : out;
}

Switch ParseSwitch(const std::string& option, const std::string& text) {
    const std::string t = Lower(text);
    if (t == "on") return Switch::On;
    if (t == "off") return Switch::Off;
    if (t == "random") return Switch::Random;
    throw SetupError(option + ": \"" + text + "\" is not on, off or random");
}

std::vector<std::string> SplitOptionValues(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& a : args) {
        const auto eq = a.find('=');
        // Only the first "=" splits: "--name=a=b" gives "--name" and "a=b", and "--name=" gives an
        // empty value. Arguments without the leading "--" stay whole, even with an "=" in them.
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            out.push_back(a.substr(0, eq));
            out.push_back(a.substr(eq + 1));
        } else {
            out.push_back(a);
        }
    }
    return out;
}

bool ReadGameOption(const std::vector<std::string>& args, std::size_t& i, GameOptions& options) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    static const char* kNames[] = {"--seats", "--seed", "--level", "--sets", "--leaders",
                                   "--amulets"};
    bool known = false;
    for (const char* n : kNames) known = known || name == n;
    // Returns before i or options is touched, so the caller can try the same argument as something
    // else.
    if (!known) return false;
    std::string value;
    if (inlineValue) {
        value = *inlineValue;
    } else {
        if (i + 1 >= args.size()) throw SetupError(name + " needs a value");
        // The next argument is taken as the value even if it starts with "-", which is what lets
        // "--seed -5" work. i is left on the value, so the caller's loop still has to step past
        // it.
        value = args[++i];
    }
    if (name == "--seats") {
        if (Lower(value) == "random") {
            // 0 marks random seats; DrawGame tests for it. A typed "0" can't get here, because the
            // check below refuses it.
            options.Seats = 0;
        } else {
            // Parsed over the full 32-bit range so that "7" gets the message about 2 to 4 seats;
            // only numbers beyond 32 bits get the general range message.
            const int32_t n = ParseNumber(name, value, INT32_MIN, INT32_MAX);
            if (n < 2 || n > 4) throw SetupError("--seats: a game has 2 to 4 seats, not " + value);
            options.Seats = n;
        }
    } else if (name == "--seed") {
        options.Seed = ParseNumber(name, value, INT32_MIN, INT32_MAX);
    } else if (name == "--level") {
        // An empty Level means random, unlike the default, which is Easy.
        if (Lower(value) == "random")
            options.Level.reset();
        else
            options.Level = ParseLevel(value);
    } else if (name == "--sets") {
        options.Sets = ParseSets(value);
    } else if (name == "--leaders") {
        options.Leaders = ParseSwitch(name, value);
    } else {
        // Reached by every name in kNames without a branch above, so a new option needs its own
        // branch as well as its entry there.
        options.Amulets = ParseSwitch(name, value);
    }
    return true;
}

std::string GameOptionsHelp(SetModuleList modules) {
    // The defaults are written out by hand and have to be kept in step with the initial values in
    // GameOptions.
    return "  --seats 2|3|4|random   seats at the table (default 4)\n"
           "  --seed S               the game seed (default: from the clock)\n"
           "  --level NAME|random    computer level, an AIDifficulty name (default Easy)\n"
           "  --sets base|LIST|random  card sets; LIST: " +
           ExpansionNames(modules, ",") +
           "\n"
           "  --leaders on|off|random  leaders of the chosen sets (default off)\n"
           "  --amulets on|off|random  amulets of the chosen sets (default off)\n";
}

// The order of the draws is part of what a seed means: seed, seats, level, sets, leaders, amulets.
// A part that is given uses no draw, so the later parts then get earlier numbers. Moving, adding
// or dropping a draw makes old seeds give other games.
DrawnGame DrawGame(const GameOptions& options, AnvilRandom& rng, Expansions builtSets) {
    DrawnGame g;
    // No clock here: a caller without a seed reads the clock once and seeds rng with it too
    // (DrawSeededGame), so that the seed it prints replays every draw.
    g.Seed = options.Seed ? *options.Seed : rng.Range(0, INT32_MAX);
    // Range leaves out its upper bound, so this draws 2, 3 or 4.
    g.Seats = options.Seats != 0 ? options.Seats : rng.Range(2, 5);
    const auto& levels = BuiltLevels();
    g.Level = options.Level ? *options.Level
                            : levels[static_cast<std::size_t>(
                                  rng.Range(0, static_cast<int32_t>(levels.size())))];
    if (options.Sets.Random) {
        // Any combination of the built sets, none included.
        const int32_t mask = rng.Range(0, kAllExpansionBits + 1);
        // The mask is drawn over all expansions and cut down afterwards, so the range of the draw
        // doesn't depend on which bundles are present. Mask 5 with built sets 4 gives 4.
        g.Sets = static_cast<Expansions>(mask) & builtSets;
    } else {
        // Named sets are passed on without regard to builtSets; RequireBuilt is what rejects the
        // missing ones.
        g.Sets = options.Sets.Sets;
    }
    auto draw = [&](Switch s) { return s == Switch::Random ? rng.Range(0, 2) == 1 : s == Switch::On; };
    g.Leaders = draw(options.Leaders);
    g.Amulets = draw(options.Amulets);
    return g;
}

DrawnGame DrawSeededGame(GameOptions options, Expansions builtSets) {
    // Storing the clock value in the options makes DrawGame take it as given and spend no draw on
    // a seed. A later run with that seed and the same other options therefore sees the same
    // sequence. `options` is a copy, so the caller's stays without a seed.
    if (!options.Seed) options.Seed = TimeValue();
    AnvilRandom rng(*options.Seed);
    return DrawGame(options, rng, builtSets);
}

std::shared_ptr<GameConfig> MakeGameConfig(const DrawnGame& game, int32_t humans,
                                           std::shared_ptr<SoakConfig> soak) {
    PlayerConfigs players;
    // Seats bounds the loop, so `humans` above it just makes every seat human, and 0 gives
    // computer seats only.
    for (int32_t i = 0; i < game.Seats; ++i) {
        const bool human = i < humans;
        std::string name = human ? (humans == 1 ? "You" : "Human" + std::to_string(i))
                                 : std::string(ToString(game.Level)) + std::to_string(i);
        players.push_back(std::make_shared<GamePlayerConfig>(
            i, human ? ePlayerType::Human : ePlayerType::AI, std::move(name), game.Level,
            std::optional<std::string>(), human && i == 0));
    }
    // Leaders and amulets are passed as sets, not as switches: with only the base set chosen, both
    // are None even when switched on.
    return std::make_shared<GameConfig>(
        std::move(players), eGameType::Local, game.Seed, eVPScalar::Standard,
        GameConfig::CurrentGameConfigVersion, game.Sets,
        game.Leaders ? game.Sets : Expansions::None, game.Amulets ? game.Sets : Expansions::None,
        std::move(soak));
}

int32_t TimeValue() {
    // 100-nanosecond ticks from 0001-01-01 to the Unix epoch.
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks =
        kEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    // Going through unsigned types keeps exactly the low 32 bits; low bits of 0xFFFFFFFF come out
    // as -1. The value repeats after 2^32 ticks, about 429 seconds.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks)));
}

// ---- catalogues ---------------------------------------------------------------------------------

CardCatalogues::CardCatalogues(fs::path bundles, SetModuleList modules)
    : _bundles(std::move(bundles)),
      _modules(modules),
      _kinds(BuildActionKinds(modules)),
      _sets(std::make_shared<std::map<std::string, std::shared_ptr<const CardBundle>>>()) {
    // The rest of the constructor takes the front module as the base set, for the required bundle
    // and for _base.
    if (_modules.empty() || !_modules.front()->Set.IsBase())
        throw SetupError("the list of card sets must begin with the base set");
    const CardSetDescriptor& baseSet = _modules.front()->Set;
    const std::vector<const CardSetDescriptor*> sets = CardSetsOf(_modules);
    if (!fs::is_directory(_bundles / baseSet.BundleName))
        throw SetupError("no card data in " + (_bundles / baseSet.BundleName).string() +
                         " (give the bundle folder with --assets or KT_ASSETS_DIR)");
    // The sets' card data comes through the asset-bundle service, as in the game: the base
    // set's bundle is required, the expansions' are taken when their folders are there.
    RoutineScheduler scheduler;
    // The runner works on the scheduler and the service on the runner, so they are declared in
    // that order and destroyed in reverse.
    RoutineRunner runner(scheduler);
    runner.Initialize();
    AssetBundleService service(
        runner, {baseSet.BundleName}, ExpansionBundleNames(sets),
        AssetBundleService::Settings{_bundles, RuntimePlatform::LinuxPlayer});
    service.Initialize();
    // Loading advances only while the scheduler ticks, so the constructor drives it here and
    // blocks until done. The limit of 100,000 ticks stops a load that doesn't finish from hanging
    // the program; reaching it isn't reported, so each wait is followed by a check of the result.
    auto tickUntil = [&](const auto& done) {
        for (int i = 0; i < 100'000 && !done(); ++i) scheduler.Tick();
    };
    tickUntil([&] { return service.Ready().Triggered() || service.Failed(); });
    // Tests for readiness, not failure, so running out of ticks is caught too; with no load error
    // to show, the general message is used.
    if (!service.Ready().Triggered())
        throw SetupError(service.LoadError().empty() ? "the card bundles did not load"
                                                     : service.LoadError());
    const AbilityRegistry abilities = SetModuleAbilities(_modules);
    for (const CardSetDescriptor* set : sets) {
        // A set skipped here gets no entry in _sets and no flag in _built, which is how Loader and
        // RequireBuilt know it is missing.
        if (!service.IsBundleLoaded(set->BundleName)) continue;
        auto load = LoadCardBundleAsync(service, runner, set->BundleName, abilities);
        tickUntil([&] { return load->Done; });
        if (!load->Bundle) throw SetupError(load->Error);
        _sets->emplace(set->BundleName, load->Bundle);
        _built = _built | set->Flag;
        // A set without texts shows its keys; texts of another form are damaged data.
        if (const auto texts = service.LoadAsset<nlohmann::json>(set->BundleName, kCardTextsAsset)) {
            if (!texts->is_object())
                throw SetupError(std::string(set->BundleName) + "/" + kCardTextsAsset +
                                 " is not an object of texts");
            // emplace keeps the first text stored for a key, so on a duplicate the earlier set in
            // `sets` wins. Values that aren't strings are passed over.
            for (const auto& [key, text] : texts->items())
                if (text.is_string()) _texts.emplace(key, text.get<std::string>());
        }
    }
    _base = _sets->at(baseSet.BundleName)->Repository(baseSet.RepositoryAsset);
    runner.Shutdown();
}

fs::path CardCatalogues::FindBundles(const std::optional<fs::path>& argument,
                                     const std::string& buildDefault) {
    if (argument) return *argument;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("KT_ASSETS_DIR"); env && *env) return env;
    return buildDefault;
}

// Works through the modules in order, so the first missing one is named. The base set is exempt,
// as the constructor can't finish without it.
void CardCatalogues::RequireBuilt(Expansions sets) const {
    for (const SetModule* m : _modules) {
        const CardSetDescriptor& s = m->Set;
        if (!s.IsBase() && HasFlag(sets, s.Flag) && !HasFlag(_built, s.Flag))
            throw SetupError(std::string("--sets: the card set ") + s.Name +
                             " is not built yet (no bundle " + (_bundles / s.BundleName).string() +
                             ")");
    }
}

GameControllerRunner::CatalogueLoader CardCatalogues::Loader() const {
    // Captures the shared map and not `this`, so the loader still works after the CardCatalogues
    // object is gone.
    return [sets = _sets](const std::string& bundle, const std::string& asset)
               -> std::shared_ptr<const BasicComponentRepository> {
        const auto it = sets->find(bundle);
        if (it == sets->end()) return nullptr;
        return it->second->BasicRepository(asset);
    };
}

std::string CardCatalogues::Text(const std::string& key) const {
    const auto it = _texts.find(key);
    return it == _texts.end() ? key : it->second;
}

// ---- data folder --------------------------------------------------------------------------------

bool IsInside(const fs::path& path, const fs::path& folder) {
    // Both paths are made canonical first, which resolves ".." and the symbolic links in the part
    // that exists, so the comparison is between real locations.
    const fs::path p = fs::weakly_canonical(fs::absolute(path));
    const fs::path f = fs::weakly_canonical(fs::absolute(folder));
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        // Compares whole path components, not text, so "/data2" isn't inside "/data". A folder
        // counts as inside itself.
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

fs::path DataSubfolder(const fs::path& dataFolder, const fs::path& relative) {
    // Joining an absolute `relative` discards dataFolder altogether, and "../x" climbs out of it;
    // the check below refuses both unless they lead back inside.
    const fs::path folder = (dataFolder / relative).lexically_normal();
    if (!IsInside(folder, dataFolder))
        throw SetupError("the folder " + folder.string() + " lies outside the data folder " +
                         dataFolder.string());
    // Comes after the check so that a refused path leaves no folder behind. A folder that already
    // exists is not an error.
    fs::create_directories(folder);
    return folder;
}

}  // namespace kt
