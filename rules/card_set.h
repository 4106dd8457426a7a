#pragma once
// What the rules know of one card set: its flag in a game's configuration, the bundle and the
// catalogue asset that hold its cards, its name on a command line, where its catalogue is merged
// and whether its leaders and amulets follow the game's switches; and what the screens show of
// it: its name's text key and its colours. Each set's module fills one (controller/set_module.h);
// nothing else names a particular set, so a new set brings its own descriptor and is added to the
// build's list of sets. The set-up screens offer a set's switch and, when its leaders or amulets
// follow the game's switches, an options dialog with those switches (HasSetUpOptions).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "rules/card_data.h"

namespace kt {

// A set's colours as the screens paint it, each 0xRRGGBB: its light, middle and dark tone.
struct CardSetColours {
    uint32_t Light = 0xf6dc96;
    uint32_t Mid = 0xc4944c;
    uint32_t Dark = 0x6a461e;
};

struct CardSetDescriptor {
    Expansions Flag = Expansions::None;  // None for the base set
    const char* Name = "";               // on command lines: "base", "starwick", ...
    const char* BundleName = "";
    const char* RepositoryAsset = "";  // the set's catalogue in its bundle
    // Expansions are merged into the base catalogue in rising order (the order saved games were
    // played with: a different order deals different cards).
    int32_t MergeOrder = 0;
    // Whether the set's leaders are taken only when the game enables them for the set; when
    // false they are always merged.
    bool LeadersFollowSwitch = false;
    // Whether the set's amulets are taken only when the game enables them for the set; enabling
    // them replaces the catalogue's amulets with the set's. When false they are always merged.
    bool AmuletsFollowSwitch = false;
    // Whether a tutorial game merges the set.
    bool InTutorials = true;
    // The text key of the set's name on screen.
    const char* DisplayKey = "";
    CardSetColours Colours{};  // the base set's gold unless the set gives its own

    bool IsBase() const { return Flag == Expansions::None; }
    bool HasSetUpOptions() const { return LeadersFollowSwitch || AmuletsFollowSwitch; }
};

using CardSetList = std::span<const CardSetDescriptor* const>;

// The set of a bundle name; null for a bundle that holds no set of the list.
const CardSetDescriptor* FindCardSetByBundle(CardSetList sets, const std::string& bundleName);
// The set of a command-line name; null when none of the list has it.
const CardSetDescriptor* FindCardSetByName(CardSetList sets, const std::string& name);
// The set of a configuration flag (one bit); null when none of the list has it.
const CardSetDescriptor* FindCardSetByFlag(CardSetList sets, Expansions flag);
// The names of the expansions' bundles (for the asset-bundle service's optional bundles).
std::vector<std::string> ExpansionBundleNames(CardSetList sets);

// Loads one catalogue of a set (bundle, asset); null when it is not there.
using SetCatalogueLoader = std::function<std::shared_ptr<const BasicComponentRepository>(
    const std::string& bundle, const std::string& asset)>;

// The base catalogue merged with every set of the list that the configuration enables, in merge
// order. std::runtime_error naming the catalogue when an enabled set's cannot be loaded, and
// naming the flag when the configuration enables a set the list does not hold.
std::shared_ptr<const ComponentRepository> MergeCardSets(
    std::shared_ptr<const ComponentRepository> base, const GameConfig& config, CardSetList sets,
    const SetCatalogueLoader& load);

}  // namespace kt
