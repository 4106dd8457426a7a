/*
 * Turns a folder on disk into a readable bundle and picks the folders bundles come from. Open
 * checks the manifest first, then indexes the files by relative path without reading them;
 * ReadAsset goes back to the disk for each asset it finds. AssetLoadResult delays Open until its
 * first poll and turns an exception into a stored message.
 */
#include "foundation/asset_bundle.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kt {

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw AssetBundleError("no asset bundle at " + folder.string());
    }
    const auto manifestPath = folder / kManifestName;
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) throw AssetBundleError("asset bundle without " + std::string(kManifestName) + ": " + folder.string());
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw AssetBundleError("damaged manifest in " + folder.string() + ": " + e.what());
    }
    // The order matters: contains must pass before the non-const [] is used, which would otherwise
    // insert a null entry.
    if (!manifest.is_object() || !manifest.contains("bundle") || !manifest["bundle"].is_string() ||
        manifest["bundle"].get<std::string>().empty()) {
        throw AssetBundleError("manifest without a bundle name in " + folder.string());
    }
    // A manifest without a format reads as 0 and is refused like any other mismatch.
    if (manifest.value("format", 0) != kFormat) {
        throw AssetBundleError("unsupported bundle format in " + folder.string());
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->_name = manifest["bundle"].get<std::string>();
    bundle->_folder = folder;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The key uses forward slashes on every platform, so a file click.ogg in the subfolder sfx
        // becomes "sfx/click.ogg".
        const auto rel = std::filesystem::relative(it->path(), folder, ec).generic_string();
        // Only the top-level manifest is left out; a bundle.json in a subfolder has a longer key
        // and stays an asset.
        if (rel == kManifestName) continue;
        bundle->_assets.emplace(rel, it->path());
    }
    if (ec) throw AssetBundleError("cannot list asset bundle " + folder.string() + ": " + ec.message());
    return bundle;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : _assets) names.push_back(name);
    return names;
}

std::optional<ByteArray> AssetBundle::ReadAsset(const std::string& assetName) const {
    auto it = _assets.find(assetName);
    if (it == _assets.end()) return std::nullopt;
    std::ifstream in(it->second, std::ios::binary);
    if (!in) throw AssetBundleError("cannot read asset " + assetName + " of bundle " + _name);
    ByteArray bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file doesn't set bad, so an empty asset gives empty bytes, not an
    // error.
    if (in.bad()) throw AssetBundleError("cannot read asset " + assetName + " of bundle " + _name);
    return bytes;
}

bool AssetLoadResult::IsDone() {
    if (!_done) {
        // Set before the attempt, so a failed open is remembered and not tried again on later
        // polls.
        _done = true;
        try {
            _bundle = AssetBundle::Open(Path);
        } catch (const std::exception& e) {
            _error = e.what();
        }
    }
    return true;
}

std::string AssetBundlePlatformFolder(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXPlayer: return "AssetBundles/MacOS";
        case RuntimePlatform::WindowsPlayer: return "AssetBundles/Desktop";
        case RuntimePlatform::IPhonePlayer: return "AssetBundles/iOS";
        case RuntimePlatform::Android: return "AssetBundles/Android";
        case RuntimePlatform::Switch: return "AssetBundles/Switch";
        // Callers take the empty string to mean that there is no platform subfolder.
        default: return "";
    }
}

std::filesystem::path DefaultStreamingAssetsRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("KT_STREAMING_ASSETS"); env && *env) return env;
#ifdef KT_BUNDLE_DIR
    return KT_BUNDLE_DIR;
#else
    return std::filesystem::path("assets") / "bundles";
#endif
}

}  // namespace kt
