/*
 * Reads the data assets of one open bundle in a routine and builds a CardBundle from them. The
 * caller and the routine share one CardBundleLoad: the routine fills in Bundle or Error and then
 * sets Done, which ends the caller's wait.
 */
#include "rules/card_set_bundles.h"

#include <map>
#include <optional>

#include "engine/log.h"

namespace kt {

namespace {

// The routine's frame holds its own bundleName and a share of result, so both last across the
// waits. The service and the registry are only referenced and must outlive the routine.
Routine ReadCardBundle(AssetBundleService& service, std::string bundleName,
                       const AbilityRegistry& registry, eAbilityBinding binding,
                       std::shared_ptr<CardBundleLoad> result) {
    auto fail = [&](std::string why) {
        result->Error = "Failed to load the card data of bundle " + bundleName + ": " + std::move(why);
        Log::Error(result->Error);
        result->Done = true;
    };
    if (!service.IsBundleLoaded(bundleName)) {
        fail("the bundle is not loaded");
        co_return;
    }
    // Every data asset is read before any record is made, so a failure leaves nothing behind.
    std::map<std::string, std::optional<nlohmann::json>> assets;
    for (const char* name : CardBundle::kDataAssets) {
        auto read = service.LoadAssetAsync<nlohmann::json>(bundleName, name);
        co_await read;
        if (read->Result != LoadAssetStatus::Success) {
            fail(std::string("the asset ") + name + " cannot be read");
            co_return;
        }
        assets[name] = std::move(read->Asset);
    }
    // Damaged data shows up as an exception from FromAssets. It is caught here so that Done is
    // still set; otherwise a caller waiting on the result would never go on.
    try {
        auto bundle = std::make_shared<CardBundle>(CardBundle::FromAssets(
            bundleName, [&](const std::string& name) { return assets[name]; }, registry, binding));
        result->Bundle = std::move(bundle);
        result->Done = true;
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace

std::shared_ptr<CardBundleLoad> LoadCardBundleAsync(AssetBundleService& service,
                                                    RoutineRunner& runner,
                                                    const std::string& bundleName,
                                                    const AbilityRegistry& registry,
                                                    eAbilityBinding binding) {
    auto result = std::make_shared<CardBundleLoad>();
    runner.Run(ReadCardBundle(service, bundleName, registry, binding, result), "LoadCardBundle");
    return result;
}

}  // namespace kt
