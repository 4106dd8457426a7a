/*
 * Keeps preferences in a map in memory and moves them to and from storage as one JSON object. The
 * constructor loads the file, the getters go through Find, which tries the load again while none
 * has completed, and the setters and DeleteKey change only the map. Nothing reaches storage until
 * Save writes the whole map. The two conversion functions define the shape of an entry, and the
 * reading one throws on a wrong type, which LoadPrefs turns into an empty start.
 */
#include "foundation/player_prefs.h"

#include <limits>

#include "engine/log.h"

namespace kt {

StorageDictionary PlayerPrefsContainerToJson(const PlayerPrefsContainer& c) {
    StorageDictionary j = StorageDictionary::object();
    // Null keeps a text that was never set distinct from an empty one.
    j["stringVal"] = c.stringVal ? StorageDictionary(*c.stringVal) : StorageDictionary(nullptr);
    j["floatVal"] = static_cast<double>(c.floatVal);
    j["intVal"] = c.intVal;
    return j;
}

PlayerPrefsContainer PlayerPrefsContainerFromJson(const StorageDictionary& j) {
    if (!j.is_object()) throw StorageTypeError("a preference entry is not an object");
    PlayerPrefsContainer c;
    // A missing or null text stays unset, and a missing number stays 0; only a value of the wrong
    // type is an error.
    if (auto it = j.find("stringVal"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw StorageTypeError("stringVal is not a text");
        c.stringVal = it->get<std::string>();
    }
    if (auto it = j.find("floatVal"); it != j.end()) {
        if (!it->is_number()) throw StorageTypeError("floatVal is not a number");
        c.floatVal = it->get<float>();
    }
    if (auto it = j.find("intVal"); it != j.end()) {
        if (!it->is_number_integer()) throw StorageTypeError("intVal is not an integer");
        // Read as 64 bits so the range can be tested before narrowing: 3000000000 throws here
        // instead of turning into a negative int32_t.
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            throw StorageTypeError("intVal is out of range");
        }
        c.intVal = static_cast<int32_t>(v);
    }
    return c;
}

LocalStoragePlayerPrefs::LocalStoragePlayerPrefs(IStorage* storage) : _storage(storage) {
    LoadPrefs();
}

void LocalStoragePlayerPrefs::LoadPrefs() {
    if (!_storage) {
        Log::Warning("WARNING: Storage not setup when trying to load player prefs.");
        // _isLoaded stays false, so each later Find comes back here and logs again. Values already
        // set in memory are kept, because the map is cleared only after this check.
        return;
    }
    _playerPrefs.clear();
    try {
        if (auto dict = _storage->LoadDictionary(kFileName)) {
            // Filled apart and moved in only once every entry has converted, so one bad entry
            // leaves no half-loaded preferences behind.
            std::map<std::string, PlayerPrefsContainer> loaded;
            for (auto it = dict->begin(); it != dict->end(); ++it) {
                loaded[it.key()] = PlayerPrefsContainerFromJson(it.value());
            }
            _playerPrefs = std::move(loaded);
            Log::Info("loaded prefs file");
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("The preferences file is unreadable, starting with defaults: ") +
                   e.what());
        // Done before anything can call Save, which writes under the same file name.
        if (auto aside = _storage->SetAside(kFileName)) {
            Log::Error("The unreadable preferences file is kept as " + *aside);
        }
    }
    // Also set when there was no file or it was unreadable. Otherwise the next Find would load
    // again and clear values set since.
    _isLoaded = true;
}

const PlayerPrefsContainer* LocalStoragePlayerPrefs::Find(const std::string& key) {
    if (!_isLoaded) LoadPrefs();
    auto it = _playerPrefs.find(key);
    return it == _playerPrefs.end() ? nullptr : &it->second;
}

// Looks at memory only and, unlike the getters, does not trigger a load. A key counts as present
// whichever of its three values was set.
bool LocalStoragePlayerPrefs::HasKey(const std::string& key) { return _playerPrefs.contains(key); }

bool LocalStoragePlayerPrefs::Save() {
    if (!_storage) {
        Log::Error("Cannot save the preferences: no storage");
        return false;
    }
    StorageDictionary dict = StorageDictionary::object();
    for (const auto& [key, value] : _playerPrefs) dict[key] = PlayerPrefsContainerToJson(value);
    return _storage->SaveDictionary(dict, kFileName);
}

void LocalStoragePlayerPrefs::DeleteKey(const std::string& key) { _playerPrefs.erase(key); }

float LocalStoragePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* c = Find(key);
    // The default serves only a key that is absent altogether: after SetInt("a", 5), GetFloat("a",
    // 2.5f) gives 0, not 2.5.
    return c ? c->floatVal : defaultValue;
}

int32_t LocalStoragePlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    const auto* c = Find(key);
    return c ? c->intVal : defaultValue;
}

std::optional<std::string> LocalStoragePlayerPrefs::GetString(const std::string& key,
                                                              const std::string& defaultValue) {
    const auto* c = Find(key);
    // A key that exists without a text gives no text rather than the default.
    return c ? c->stringVal : std::optional<std::string>(defaultValue);
}

bool LocalStoragePlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    const auto* c = Find(key);
    return c ? c->intVal == 1 : defaultValue;
}

void LocalStoragePlayerPrefs::SetFloat(const std::string& key, float value) {
    // operator[] creates a missing entry with its other values unset or 0; in an existing entry
    // they stay as they are.
    _playerPrefs[key].floatVal = value;
}

void LocalStoragePlayerPrefs::SetInt(const std::string& key, int32_t value) {
    _playerPrefs[key].intVal = value;
}

void LocalStoragePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    _playerPrefs[key].stringVal = value;
}

void LocalStoragePlayerPrefs::SetBool(const std::string& key, bool value) {
    _playerPrefs[key].intVal = value ? 1 : 0;
}

}  // namespace kt
