#pragma once
// Stored preferences by key.
//
// LocalStoragePlayerPrefs keeps every key in memory and writes them all, when Save() is called,
// as the storage file "playerPrefs": a JSON object whose members are the keys and whose values
// are {"stringVal": text or null, "floatVal": number, "intVal": integer}. The three typed values
// of a key are independent. Booleans are the integers 1 and 0, read as true only when exactly 1.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/storage.h"

namespace kt {

class IPlayerPrefs {
public:
    virtual ~IPlayerPrefs() = default;
    virtual bool HasKey(const std::string& key) = 0;
    // Writes the preferences now; false (logged) when they could not be written.
    virtual bool Save() = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual int32_t GetInt(const std::string& key) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    // A key whose text was never set gives no text.
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual std::optional<std::string> GetString(const std::string& key,
                                                 const std::string& defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
};

struct PlayerPrefsContainer {
    std::optional<std::string> stringVal;
    float floatVal = 0.0f;
    int32_t intVal = 0;

    bool operator==(const PlayerPrefsContainer&) const = default;
};

class LocalStoragePlayerPrefs final : public IPlayerPrefs {
public:
    static constexpr const char* kFileName = "playerPrefs";

    // Loads at once. A file that cannot be understood is logged, set aside under another name,
    // and the preferences start empty. `storage` may be null (then nothing loads or saves).
    explicit LocalStoragePlayerPrefs(IStorage* storage);

    bool IsLoaded() const { return _isLoaded; }

    bool HasKey(const std::string& key) override;
    bool Save() override;
    void DeleteKey(const std::string& key) override;
    float GetFloat(const std::string& key) override { return GetFloat(key, 0.0f); }
    float GetFloat(const std::string& key, float defaultValue) override;
    int32_t GetInt(const std::string& key) override { return GetInt(key, 0); }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    std::optional<std::string> GetString(const std::string& key) override {
        return GetString(key, std::string());
    }
    std::optional<std::string> GetString(const std::string& key,
                                         const std::string& defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetBool(const std::string& key, bool value) override;

private:
    void LoadPrefs();
    const PlayerPrefsContainer* Find(const std::string& key);

    IStorage* _storage;
    bool _isLoaded = false;
    std::map<std::string, PlayerPrefsContainer> _playerPrefs;  // the file lists keys sorted
};

// Conversions between a container and its JSON object; FromJson throws StorageTypeError for
// an entry that does not have the container's shape.
StorageDictionary PlayerPrefsContainerToJson(const PlayerPrefsContainer& c);
PlayerPrefsContainer PlayerPrefsContainerFromJson(const StorageDictionary& j);

}  // namespace kt
