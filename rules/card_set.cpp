/*
 * Looks up card set descriptors in a caller's list and builds a game's card catalogue from them.
 * The lookups scan in list order and return the first match, a pointer the caller does not own.
 * Merging first checks the configuration against the list, then sorts the enabled expansions, and
 * then loads and adds them one at a time.
 */
#include "rules/card_set.h"

#include <algorithm>
#include <stdexcept>

namespace kt {

const CardSetDescriptor* FindCardSetByBundle(CardSetList sets, const std::string& bundleName) {
    for (const CardSetDescriptor* s : sets)
        if (bundleName == s->BundleName) return s;
    return nullptr;
}

const CardSetDescriptor* FindCardSetByName(CardSetList sets, const std::string& name) {
    for (const CardSetDescriptor* s : sets)
        if (name == s->Name) return s;
    return nullptr;
}

// Expansions::None finds the base set, since that is the flag the base carries.
const CardSetDescriptor* FindCardSetByFlag(CardSetList sets, Expansions flag) {
    for (const CardSetDescriptor* s : sets)
        if (s->Flag == flag) return s;
    return nullptr;
}

std::vector<std::string> ExpansionBundleNames(CardSetList sets) {
    std::vector<std::string> names;
    for (const CardSetDescriptor* s : sets)
        if (!s->IsBase()) names.emplace_back(s->BundleName);
    return names;
}

std::shared_ptr<const ComponentRepository> MergeCardSets(
    std::shared_ptr<const ComponentRepository> repo, const GameConfig& config, CardSetList sets,
    const SetCatalogueLoader& load) {
    std::vector<const CardSetDescriptor*> merged;
    int32_t known = 0;
    for (const CardSetDescriptor* s : sets) {
        if (s->IsBase()) continue;
        known |= static_cast<int32_t>(s->Flag);
        if (HasFlag(config.EnabledExpansions, s->Flag)) merged.push_back(s);
    }
    // Checked before any catalogue is loaded. Bits outside kAllExpansionBits are ignored. If 5 is
    // enabled, both its bits are in that mask and the list holds only flag 1, then 5 & ~1 leaves 4
    // and the merge throws.
    if (const int32_t unknown =
            static_cast<int32_t>(config.EnabledExpansions) & kAllExpansionBits & ~known)
        throw std::runtime_error("The game enables card sets (flags " + std::to_string(unknown) +
                                 ") that this program does not hold");
    // Sets with equal MergeOrder keep their list order, so the result stays repeatable.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto* a, const auto* b) { return a->MergeOrder < b->MergeOrder; });
    const bool tutorial = config.GameType == eGameType::Tutorial;
    for (const CardSetDescriptor* s : merged) {
        if (tutorial && !s->InTutorials) continue;
        std::shared_ptr<const BasicComponentRepository> c =
            load ? load(s->BundleName, s->RepositoryAsset) : nullptr;
        if (!c)
            throw std::runtime_error(std::string("Missing card catalogue ") + s->RepositoryAsset +
                                     " of bundle " + s->BundleName);
        const bool leaders =
            !s->LeadersFollowSwitch || HasFlag(config.EnableLeadersPerExpansion, s->Flag);
        const bool amulets =
            !s->AmuletsFollowSwitch || HasFlag(config.EnableAmuletsPerExpansion, s->Flag);
        // Must come before AddExpansion, or the set's own amulets would be removed too. Of two
        // such sets, the one merged later drops the earlier one's amulets.
        if (s->AmuletsFollowSwitch && amulets) repo = repo->RemoveAmuletsRepo();
        repo = repo->AddExpansion(*c, leaders, amulets);
    }
    return repo;
}

}  // namespace kt
