#pragma once
// Saved-game files and the cached game.
//
// Files: "<name>.kt" in the save folders under the persistent data folder given at
// construction, written atomically (temporary file, flush to disk, rename). The cached game: the
// running local game's JSON in the preference "cached_save", reached through ISaveGamePrefs (the
// stored-preferences service is adapted to it where the services are wired).
//
// Reading never changes a file or the cached game: a damaged or hostile text is an error that
// names the file (or preference) and the member.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "controller/persistent_game_state.h"
#include "engine/errors.h"

namespace kt {

// The part of the stored preferences the cached game needs.
class ISaveGamePrefs {
public:
    virtual ~ISaveGamePrefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Save() = 0;
};

// No file matched the requested name.
class SaveFileNotFound : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// A file could not be read (missing permissions, a folder, too large).
class SaveFileReadError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

struct SaveFileEntry {
    std::string Name;      // file name with extension
    std::string FullPath;  // folder path + name
};

class SaveGameUtils {
public:
    static constexpr std::string_view CachedSaveKey = "cached_save";
    static constexpr std::string_view SaveFileExtension = ".kt";

    // dataFolder: the application's persistent data folder (no trailing separator).
    // prefs may be null: caching then only logs a warning. kinds: the action kinds the saves may
    // hold (the table of the program's set modules, outliving this); null: the base set's.
    SaveGameUtils(std::string dataFolder, std::shared_ptr<ISaveGamePrefs> prefs,
                  const ActionKindList* kinds = nullptr);

    std::string LocalSavesDataPath() const { return _dataFolder + "/Game/Saves/"; }
    std::string TestSavesDataPath() const { return _dataFolder + "/Game/TestSaves/"; }
    // Soak saves stay inside the data folder (never above it).
    std::string SoakSavesDataPath() const { return _dataFolder + "/KT_Soak_Saves/"; }

    static std::string MakeSavePath(const std::string& name, const std::string& selectedDataPath);
    static void EnsureDataPathExists(const std::string& selectedDataPath);
    static void EnsureDiskSpace(const std::string&) {}

    // Writes the state to selectedDataPath + "<local time>#<log size>.kt" (time as
    // "yyyy-MMMM-dd-H-mm-ss.fff", from the process-wide clock) and returns that name without
    // the extension; nothing on failure (logged). The folder is created when missing.
    std::optional<std::string> SaveGame(const PersistentGameState& state,
                                        const std::string& selectedDataPath) const;

    // The save files of dataPath: when it has sub-folders, the files of each sub-folder (not
    // those lying in dataPath itself), else its own files. Only ".kt" files, none whose name
    // holds ".meta"; sorted by name within each folder, folders by name.
    std::vector<SaveFileEntry> GetAvailableSaves(const std::string& dataPath) const;

    // dataPath + gameName + ".kt" when it exists; otherwise, among GetAvailableSaves from the
    // last, first a file named exactly gameName + ".kt", then the first whose name starts with
    // gameName. SaveFileNotFound "Could not find file starting with <gameName>" when none does;
    // SaveFormatError for a damaged file.
    std::shared_ptr<PersistentGameState> LoadGame(const std::string& gameName,
                                                  const std::string& dataPath) const;

    // Reads one saved-game file (the "/loadfile=" path of the load-game scene), upgraded; its
    // actions are of the kinds of `kinds` (null: the base set's).
    static std::shared_ptr<PersistentGameState> ReadSaveFile(const std::filesystem::path& path,
                                                             const ActionKindList* kinds = nullptr);

    // The upgrade of old saves: up to save version 14 the leader and amulet masks are the
    // enabled sets.
    static std::shared_ptr<PersistentGameState> PostProcess(std::shared_ptr<PersistentGameState> s);

    void CacheGame(const PersistentGameState& state);
    bool HaveCachedGame() const;
    // The cached game, or null when there is none or it does not read (a warning
    // "Error loading save - <message>" is logged; the stored text is kept).
    std::shared_ptr<PersistentGameState> LoadCachedGame() const;
    void ClearCachedGame();

private:
    std::string _dataFolder;
    std::shared_ptr<ISaveGamePrefs> _prefs;
    bool _warnedNoPrefs = false;
    const ActionKindList* _kinds = nullptr;
};

// Writes text to path atomically: a temporary file beside it, flushed to disk, renamed over it.
// Returns an empty string on success, else the reason; the temporary file is removed on failure.
// Removes the temporary files of saves that never finished (a process killed while writing)
// anywhere below `folder`, without following links; returns how many went. A temporary file
// written to within the last `minAge` is left alone: another process sharing the folder may be
// writing it right now, and a finished write renames it within moments.
int32_t RemoveUnfinishedSaves(const std::filesystem::path& folder,
                              std::chrono::seconds minAge = std::chrono::seconds(60));

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace kt
