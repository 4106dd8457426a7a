#pragma once
// Opens every asset bundle the application needs at start-up and hands out assets from them.
//
// Bundles live under the streaming-assets folder joined with the platform folder. The required
// bundles are opened side by side and logged as they open; one that fails ends the load with
// "Failed to load all asset bundles: <path>" (logged, with the reason) and the service fails
// instead of becoming ready. Optional bundles that fail are left out silently.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/routine.h"
#include "foundation/asset_bundle.h"
#include "foundation/async_service.h"

namespace kt {

enum class LoadAssetStatus : int32_t { InProgress = 0, Success = 1, Fail = 2 };

// A yield instruction: waits while the result is in progress.
class LoadAssetResult {
public:
    using Status = LoadAssetStatus;
    Status Result = Status::InProgress;
    bool keepWaiting() const { return Result == Status::InProgress; }
    void Complete() { Result = Status::Success; }
    void Fail() { Result = Status::Fail; }
};

template <class T>
class LoadAssetResultT {
public:
    using Status = LoadAssetStatus;
    Status Result = Status::InProgress;
    std::optional<T> Asset;  // empty when the asset is missing or the load failed
    bool keepWaiting() const { return Result == Status::InProgress; }
    void Complete(std::optional<T> asset) {
        Result = Status::Success;
        Asset = std::move(asset);
    }
    void Fail() { Result = Status::Fail; }
};

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

class AssetBundleService final : public AsyncService {
public:
    struct Settings {
        std::filesystem::path streamingAssetsRoot = DefaultStreamingAssetsRoot();
        RuntimePlatform platform = CurrentRuntimePlatform();
    };

    AssetBundleService(RoutineRunner& runner, std::vector<std::string> bundleNames,
                       std::vector<std::string> optionalBundleNames = {});
    AssetBundleService(RoutineRunner& runner, std::vector<std::string> bundleNames,
                       std::vector<std::string> optionalBundleNames, Settings settings);

    std::filesystem::path BasePath() const;
    bool IsBundleLoaded(const std::string& bundleName) const { return _bundles.contains(bundleName); }
    bool LoadCompleted() const { return _loadCompleted; }
    // Why the load failed; empty unless it did.
    const std::string& LoadError() const { return _loadError; }

    // The asset read at once: nothing when the bundle is not open (logged) or the asset is
    // missing. Throws AssetTypeError when the asset is not of type T.
    template <class T>
    std::optional<T> LoadAsset(const std::string& bundleName, const std::string& assetName) const {
        const auto bundle = FindBundle(bundleName);
        if (!bundle) return std::nullopt;
        auto bytes = bundle->ReadAsset(assetName);
        if (!bytes) return std::nullopt;
        return AssetReader<T>::Read(std::move(*bytes), assetName);
    }

    // The asset read on the routine runner; the caller yields the result, then reads Result
    // and Asset. A bundle that is not open fails the result at once; a read or type error is
    // logged and fails it too.
    template <class T>
    std::shared_ptr<LoadAssetResultT<T>> LoadAssetAsync(const std::string& bundleName,
                                                        const std::string& assetName) {
        auto result = std::make_shared<LoadAssetResultT<T>>();
        Runner().Run(ReadAssetRoutine<T>(FindBundle(bundleName), bundleName, assetName, result),
                     "AssetBundleService.LoadAssetAsync");
        return result;
    }

    // Asks the scene loader (when set) to load the scene, then completes with Success; it has
    // no failure outcome. `internalScene` has no effect.
    std::shared_ptr<LoadAssetResult> LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode,
                                                    bool internalScene = false);
    // The scene director's loader: a routine that ends when the scene has loaded.
    std::function<Routine(const std::string&, LoadSceneMode)> SceneLoader;

protected:
    Routine LoadRoutine() override;

private:
    // The open bundle, or null with "Asset bundle not loaded: <name>" logged.
    std::shared_ptr<AssetBundle> FindBundle(const std::string& bundleName) const;
    void LogOpened(std::vector<AssetLoadResult>& requests, double startTime);

    template <class T>
    static Routine ReadAssetRoutine(std::shared_ptr<AssetBundle> bundle, std::string bundleName,
                                    std::string assetName,
                                    std::shared_ptr<LoadAssetResultT<T>> result) {
        if (!bundle) {
            result->Fail();
            co_return;
        }
        co_await NextFrame{};  // the read completes on a later frame
        try {
            auto bytes = bundle->ReadAsset(assetName);
            if (!bytes) {
                result->Complete(std::nullopt);
            } else {
                result->Complete(AssetReader<T>::Read(std::move(*bytes), assetName));
            }
        } catch (const std::exception& e) {
            Log::Error("Failed to load asset " + assetName + " from " + bundleName + ": " + e.what());
            result->Fail();
        }
    }
    static Routine LoadSceneRoutine(std::function<Routine(const std::string&, LoadSceneMode)> loader,
                                    std::string sceneName, LoadSceneMode mode,
                                    std::shared_ptr<LoadAssetResult> result);

    bool _loadCompleted = false;
    std::vector<std::string> _bundleNames;
    std::vector<std::string> _optionalBundleNames;
    std::map<std::string, std::shared_ptr<AssetBundle>> _bundles;
    Settings _settings;
    std::string _loadError;
};

}  // namespace kt
