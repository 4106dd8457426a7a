/*
 * Loads the bundles and serves scene requests. LoadRoutine builds one AssetLoadResult per folder
 * name, polls them, then files each opened bundle in _bundles, where FindBundle looks it up for
 * the asset loads. A required bundle that failed throws out of the routine before the optional
 * ones are tried, and the base class's LoadService turns that into the Failed state. Scene loads
 * run as routines of their own and report through a shared result.
 */
#include "foundation/asset_bundle_service.h"

#include <cstdio>

namespace kt {

AssetBundleService::AssetBundleService(RoutineRunner& runner, std::vector<std::string> bundleNames,
                                       std::vector<std::string> optionalBundleNames)
    : AssetBundleService(runner, std::move(bundleNames), std::move(optionalBundleNames), Settings{}) {}

AssetBundleService::AssetBundleService(RoutineRunner& runner, std::vector<std::string> bundleNames,
                                       std::vector<std::string> optionalBundleNames,
                                       Settings settings)
    : AsyncService(runner),
      _bundleNames(std::move(bundleNames)),
      _optionalBundleNames(std::move(optionalBundleNames)),
      _settings(std::move(settings)) {}

std::filesystem::path AssetBundleService::BasePath() const {
    const auto folder = AssetBundlePlatformFolder(_settings.platform);
    // Joining an empty folder would add a trailing separator to the root, so the root is returned
    // as it is.
    return folder.empty() ? _settings.streamingAssetsRoot : _settings.streamingAssetsRoot / folder;
}

std::shared_ptr<AssetBundle> AssetBundleService::FindBundle(const std::string& bundleName) const {
    auto it = _bundles.find(bundleName);
    if (it == _bundles.end()) {
        Log::Error("Asset bundle not loaded: " + bundleName);
        return nullptr;
    }
    return it->second;
}

void AssetBundleService::LogOpened(std::vector<AssetLoadResult>& requests, double startTime) {
    for (auto& r : requests) {
        // hasLogged lets LogOpened be called repeatedly over the same requests and still report
        // each bundle once. Failed ones are skipped here; LoadRoutine reports them.
        if (!r.IsDone() || !r.IsValid() || r.hasLogged) continue;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f",
                      Runner().Clock().RealtimeSinceStartup() - startTime);
        Log::Info(r.Bundle()->name() + " loaded in " + seconds + "s");
        r.hasLogged = true;
    }
}

namespace {
bool AllDone(std::vector<AssetLoadResult>& requests) {
    bool done = true;
    // IsDone stands on the left of && because polling is what opens the bundle; the other way
    // round, one pending request would keep the later ones from being polled.
    for (auto& r : requests) done = r.IsDone() && done;
    return done;
}
}  // namespace

Routine AssetBundleService::LoadRoutine() {
    const auto base = BasePath();
    std::vector<AssetLoadResult> required;
    for (const auto& name : _bundleNames) required.emplace_back(base / name);
    const double start = Runner().Clock().RealtimeSinceStartup();
    while (!AllDone(required)) {
        LogOpened(required, start);
        co_await NextFrame{};
    }
    LogOpened(required, start);
    for (auto& r : required) {
        if (!r.IsValid()) {
            _loadError = "Failed to load all asset bundles: " + r.Path.string();
            Log::Error(_loadError + " (" + r.Error() + ")");
            throw AssetBundleError(_loadError);
        }
        // The key is the manifest's name, which may differ from the folder name in _bundleNames.
        // If two bundles share a name, the later one replaces the earlier.
        _bundles[r.Bundle()->name()] = r.Bundle();
    }
    if (!_optionalBundleNames.empty()) {
        std::vector<AssetLoadResult> optional;
        for (const auto& name : _optionalBundleNames) optional.emplace_back(base / name);
        while (!AllDone(optional)) co_await NextFrame{};
        for (auto& r : optional) {
            if (r.IsValid()) _bundles[r.Bundle()->name()] = r.Bundle();
        }
    }
    _loadCompleted = true;
}

// The parameters are taken by value so that the coroutine keeps its own copies after
// LoadSceneAsync has returned.
Routine AssetBundleService::LoadSceneRoutine(
    std::function<Routine(const std::string&, LoadSceneMode)> loader, std::string sceneName,
    LoadSceneMode mode, std::shared_ptr<LoadAssetResult> result) {
    if (loader) {
        co_await loader(sceneName, mode);
    } else {
        // Without a loader the result still completes only after a frame's wait.
        co_await NextFrame{};
    }
    result->Complete();
}

std::shared_ptr<LoadAssetResult> AssetBundleService::LoadSceneAsync(const std::string& sceneName,
                                                                    LoadSceneMode mode,
                                                                    bool /*internalScene*/) {
    auto result = std::make_shared<LoadAssetResult>();
    Runner().Run(LoadSceneRoutine(SceneLoader, sceneName, mode, result),
                 "AssetBundleService.LoadSceneAsync");
    return result;
}

}  // namespace kt
