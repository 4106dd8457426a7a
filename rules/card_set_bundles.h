#pragma once
// The card data of every set is an asset bundle of its own, named by the set's descriptor
// (rules/card_set.h): "cards" for the base set, the set's own name for an expansion. A set's
// bundle holds its manifest, the data assets that CardBundle reads and the set's English texts
// ("texts_en.json"). The data is read through the asset-bundle service like every other
// bundle: each asset asynchronously, then the records at once.

#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/routine_runner.h"
#include "rules/card_loader.h"

namespace kt {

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
