#pragma once
// The card data of every set is an asset bundle of its own, named after the set: "cards" for the
// base set, "starwick", "briarmoor" and "skyloom" for the expansions. A set's bundle holds its
// manifest, the data assets that CardBundle reads and the set's English texts ("texts_en.json"),
// so adding a set adds a folder and nothing else. The data is read through the asset-bundle
// service like every other bundle: each asset asynchronously, then the records at once.

#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/routine_runner.h"
#include "rules/card_loader.h"

namespace kt {

struct CardSetBundle {
    Expansions Set = Expansions::None;  // None for the base set
    const char* BundleName = "";
    const char* RepositoryAsset = "";   // the set's catalogue in its "repositories.json"
};

// The base set first, then the expansions in the order their catalogues are merged.
const std::vector<CardSetBundle>& CardSetBundles();
// The set of a bundle name; null for a bundle that holds no set.
const CardSetBundle* FindCardSetBundle(const std::string& bundleName);
// The names of the expansions' bundles, for the service's optional bundles.
std::vector<std::string> ExpansionBundleNames();

inline constexpr const char* kCardTextsAsset = "texts_en.json";

// A yield instruction: the card data of one set bundle, or why it could not be read.
class CardBundleLoad {
public:
    bool keepWaiting() const { return !Done; }
    bool Done = false;
    std::shared_ptr<const CardBundle> Bundle;  // null on failure
    std::string Error;                         // empty on success
};

// Reads a set's card data from its open bundle on the routine runner; the caller yields the
// result. A bundle that is not open, an asset that cannot be read and damaged data all end it
// with Error set (and logged), never with a half-read bundle.
std::shared_ptr<CardBundleLoad> LoadCardBundleAsync(
    AssetBundleService& service, RoutineRunner& runner, const std::string& bundleName,
    const AbilityRegistry& registry = AbilityRegistry::Global(),
    eAbilityBinding binding = eAbilityBinding::Lenient);

}  // namespace kt
