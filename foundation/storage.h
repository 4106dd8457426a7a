#pragma once
// Small named files in the persistent data folder.
//
// A file is named by a plain name ("session", "playerPrefs"); it lives at
// <folder>/<name>.bin and holds exactly one value (a text, an array of bytes or an array of
// texts) in the binary object-serialisation framing of StorageFraming below. Dictionaries are
// stored as the compact JSON text of the object.
//
// Writes are atomic: the new content goes to <name>.bin.tmp, is flushed to the disk and then
// renamed over the old file, so an interrupted write leaves the old or the new value, never a
// torn file. Write failures are logged and reported through the return value.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/errors.h"

namespace kt {

// A dictionary of simple values (JSON numbers, strings, booleans, nested objects), kept in
// insertion order so files are written with their members in a stable order.
using StorageDictionary = nlohmann::ordered_json;
using ByteArray = std::vector<uint8_t>;
// An array of texts; an element may be null.
using TextArray = std::vector<std::optional<std::string>>;

// A stored value whose shape is not the one asked for (an array where a text is expected).
class StorageTypeError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// Bytes that are not a valid framed value.
class StorageFormatError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// The byte framing of storage files.
namespace StorageFraming {
using Value = std::variant<std::string, ByteArray, TextArray>;

ByteArray EncodeText(std::string_view text);
ByteArray EncodeBytes(std::span<const uint8_t> bytes);
ByteArray EncodeTextArray(const TextArray& texts);
ByteArray Encode(const Value& value);
// Throws StorageFormatError for anything but exactly one well-formed value.
Value Decode(std::span<const uint8_t> bytes);
}  // namespace StorageFraming

// The persistent data folder: the argument when given, else $KT_DATA_DIR, else
// $XDG_DATA_HOME/KessaTarn, else ~/.local/share/KessaTarn. An empty argument is
// std::invalid_argument.
std::filesystem::path ResolvePersistentDataFolder(
    const std::optional<std::filesystem::path>& argument = std::nullopt);

class IStorage {
public:
    virtual ~IStorage() = default;

    // Each Save returns true when the value reached the disk (NullStorage: always true).
    virtual bool SaveDictionary(const StorageDictionary& data, const std::string& fileName) = 0;
    virtual bool SaveArray(const ByteArray& data, const std::string& fileName) = 0;
    virtual bool SaveArray(const TextArray& data, const std::string& fileName) = 0;
    // An empty dictionary when the file is missing or unreadable; no value from NullStorage.
    // A value of another shape throws StorageTypeError; a text that is not JSON throws the
    // JSON reader's error.
    virtual std::optional<StorageDictionary> LoadDictionary(const std::string& fileName) = 0;
    virtual std::optional<ByteArray> LoadByteArray(const std::string& fileName) = 0;
    virtual std::optional<TextArray> LoadTextArray(const std::string& fileName) = 0;
    virtual void Delete(const std::string& fileName) = 0;
    virtual bool Exists(const std::string& fileName) = 0;
    // Keeps a damaged file under another plain name ("<name>.damaged<n>") so that a later
    // write does not destroy it; returns that name, or nothing when there was no such file.
    virtual std::optional<std::string> SetAside(const std::string& fileName) = 0;

    // LoadArray<uint8_t> or LoadArray<std::optional<std::string>>.
    template <class T>
    std::optional<std::vector<T>> LoadArray(const std::string& fileName) {
        if constexpr (std::is_same_v<T, uint8_t>) {
            return LoadByteArray(fileName);
        } else {
            static_assert(std::is_same_v<T, std::optional<std::string>>,
                          "storage arrays hold bytes or texts");
            return LoadTextArray(fileName);
        }
    }
};

class LocalStorage : public IStorage {
public:
    explicit LocalStorage(std::filesystem::path folder);

    bool SaveDictionary(const StorageDictionary& data, const std::string& fileName) override;
    bool SaveArray(const ByteArray& data, const std::string& fileName) override;
    bool SaveArray(const TextArray& data, const std::string& fileName) override;
    std::optional<StorageDictionary> LoadDictionary(const std::string& fileName) override;
    std::optional<ByteArray> LoadByteArray(const std::string& fileName) override;
    std::optional<TextArray> LoadTextArray(const std::string& fileName) override;
    void Delete(const std::string& fileName) override;
    bool Exists(const std::string& fileName) override;
    std::optional<std::string> SetAside(const std::string& fileName) override;

    const std::filesystem::path& Folder() const { return _folder; }
    // <folder>/<fileName>.bin; throws std::invalid_argument for a name that is not plain.
    std::filesystem::path BuildPathWithFilenameAndExtension(const std::string& fileName) const;

    // Writes the framed value; false (and an error logged) when it failed.
    bool AttemptToWriteToFile(const StorageFraming::Value& value, const std::string& fileName);
    // The value read back; nothing when missing (warning) or damaged (error; the damaged file
    // is set aside).
    std::optional<StorageFraming::Value> AttemptToReadFromFile(const std::string& fileName);

    // Tests only: called once the first half of a file's new bytes are written; a hook that
    // throws stands for the process dying in the middle of the write.
    void SetWriteInterruptionForTesting(std::function<void()> hook) {
        _interruption = std::move(hook);
    }

private:
    // Throws std::system_error on failure.
    void WriteToFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    ByteArray ReadFromFile(const std::filesystem::path& path);

    std::filesystem::path _folder;
    std::function<void()> _interruption;
};

class NullStorage : public IStorage {
public:
    bool SaveDictionary(const StorageDictionary&, const std::string&) override { return true; }
    bool SaveArray(const ByteArray&, const std::string&) override { return true; }
    bool SaveArray(const TextArray&, const std::string&) override { return true; }
    std::optional<StorageDictionary> LoadDictionary(const std::string&) override { return {}; }
    std::optional<ByteArray> LoadByteArray(const std::string&) override { return {}; }
    std::optional<TextArray> LoadTextArray(const std::string&) override { return {}; }
    void Delete(const std::string&) override {}
    bool Exists(const std::string&) override { return false; }
    std::optional<std::string> SetAside(const std::string&) override { return {}; }
};

}  // namespace kt
