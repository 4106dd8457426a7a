#pragma once
// Asset bundles of our own format: a folder holding "bundle.json" ({"bundle": "<name>",
// "format": 1}) and the assets, each a file named by its path inside the folder ("en.json",
// "sfx/click.ogg"). The bundle's own name is the manifest's, not the folder's.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/platform_info.h"
#include "foundation/storage.h"
#include "engine/errors.h"

namespace kt {

// A bundle that cannot be opened (missing folder, missing or damaged manifest).
class AssetBundleError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// An asset that exists but is not of the type asked for (a text that is not JSON).
class AssetTypeError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

class AssetBundle {
public:
    static constexpr const char* kManifestName = "bundle.json";
    static constexpr int kFormat = 1;

    // Reads the manifest and lists the assets; throws AssetBundleError.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& folder);

    const std::string& name() const { return _name; }
    const std::filesystem::path& folder() const { return _folder; }
    bool Contains(const std::string& assetName) const { return _assets.contains(assetName); }
    std::vector<std::string> AssetNames() const;
    // The asset's bytes; nothing when the bundle has no such asset. Throws AssetBundleError
    // when the file cannot be read.
    std::optional<ByteArray> ReadAsset(const std::string& assetName) const;

private:
    std::string _name;
    std::filesystem::path _folder;
    std::map<std::string, std::filesystem::path> _assets;
};

// How an asset's bytes become a value of type T: bytes, text or JSON.
template <class T>
struct AssetReader;
template <>
struct AssetReader<ByteArray> {
    static ByteArray Read(ByteArray bytes, const std::string&) { return bytes; }
};
template <>
struct AssetReader<std::string> {
    static std::string Read(const ByteArray& bytes, const std::string&) {
        return std::string(bytes.begin(), bytes.end());
    }
};
template <>
struct AssetReader<nlohmann::json> {
    static nlohmann::json Read(const ByteArray& bytes, const std::string& assetName) {
        try {
            return nlohmann::json::parse(bytes.begin(), bytes.end());
        } catch (const nlohmann::json::exception& e) {
            throw AssetTypeError("asset " + assetName + " is not JSON: " + e.what());
        }
    }
};

// One pending bundle open: the bundle is opened when the request is first polled, as a frame
// of its own, so that opening many bundles is spread over the load routine.
class AssetLoadResult {
public:
    explicit AssetLoadResult(std::filesystem::path path) : Path(std::move(path)) {}

    std::filesystem::path Path;
    bool hasLogged = false;

    bool IsDone();
    const std::shared_ptr<AssetBundle>& Bundle() const { return _bundle; }
    bool IsValid() const { return _bundle != nullptr; }
    // Why the bundle failed to open; empty while pending or after success.
    const std::string& Error() const { return _error; }

private:
    bool _done = false;
    std::shared_ptr<AssetBundle> _bundle;
    std::string _error;
};

// The bundle folder below the streaming-assets folder for a platform ("AssetBundles/Desktop"
// for Windows players; empty for editors and other desktop players such as Linux).
std::string AssetBundlePlatformFolder(RuntimePlatform platform);

// The streaming-assets folder: $KT_STREAMING_ASSETS when set, else the folder the build was
// configured with (the CMake setting KT_BUNDLE_DIR: the source tree's assets/bundles unless a
// packager names the installed one), else ./assets/bundles. It never depends on where the
// program or its build folder lies.
std::filesystem::path DefaultStreamingAssetsRoot();

}  // namespace kt
