/*
 * Writes games as JSON text to save files or to one cached slot in the preferences, and reads them
 * back. A save goes to a temporary file that then replaces the target, so a failed write leaves an
 * earlier file of that name as it was. Files and the cached text are both parsed and then pass
 * through PostProcess. Loading a file reports problems by throwing, while loading the cache logs
 * them and returns null.
 */
#include "controller/save_game_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "foundation/clock.h"
#include "engine/log.h"
#include "rules/save_versions.h"

namespace kt {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The .tmp files of WriteFileAtomically fail the ending test, and a name that is nothing but the
// extension fails the length test.
bool IsSaveFileName(const std::string& name) {
    return name.find(".meta") == std::string::npos && name.size() > SaveGameUtils::SaveFileExtension.size() &&
           name.ends_with(SaveGameUtils::SaveFileExtension);
}

// Directory iteration has no defined order, so sorting makes LoadGame's choice repeatable. A
// folder that cannot be opened gives an empty list.
std::vector<fs::path> SortedChildren(const fs::path& folder, bool folders) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const bool isFolder = it->is_directory(typeEc);
        const bool isFile = it->is_regular_file(typeEc);
        if (folders ? isFolder : isFile) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // A missing file is told apart from a folder or a device of that name.
        std::error_code existsEc;
        const bool exists = fs::exists(path, existsEc);
        throw SaveFileReadError("Could not read " + path.string() +
                                (exists || existsEc ? ": not a file" : ": not found"));
    }
    const auto size = fs::file_size(path, ec);
    if (ec) throw SaveFileReadError("Could not read " + path.string() + ": " + ec.message());
    if (size > kMaxSaveTextBytes) {
        throw SaveFileReadError("Could not read " + path.string() + ": " + std::to_string(size) +
                                " bytes is larger than a saved game may be");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SaveFileReadError("Could not read " + path.string());
    std::ostringstream text;
    // For an empty file this inserts nothing and sets failbit on text, not on in, so an empty
    // string is returned.
    text << in.rdbuf();
    if (in.bad()) throw SaveFileReadError("Could not read " + path.string());
    return text.str();
}

}  // namespace

std::string WriteFileAtomically(const fs::path& path, std::string_view text) {
    // Beside the target, so that the rename stays within one filesystem, where it replaces the old
    // file in one step.
    const fs::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText(("cannot create " + temp.string()).c_str());
    std::string failure;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0 && failure.empty()) {
        // write may take fewer bytes than asked: of 10000 bytes, a return of 4096 moves p on and
        // leaves 5904 for the next pass.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = ErrnoText(("cannot write " + temp.string()).c_str());
        } else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (failure.empty() && ::fsync(fd) != 0) failure = ErrnoText(("cannot flush " + temp.string()).c_str());
    if (::close(fd) != 0 && failure.empty()) failure = ErrnoText(("cannot close " + temp.string()).c_str());
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = ErrnoText(("cannot rename to " + path.string()).c_str());
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    // Make the rename itself durable (best effort).
    const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Clears what an interrupted WriteFileAtomically leaves behind, in subfolders too: the suffix
// matches its temporary name, the save's name plus .tmp.
int32_t RemoveUnfinishedSaves(const fs::path& folder, std::chrono::seconds minAge) {
    const std::string suffix = std::string(SaveGameUtils::SaveFileExtension) + ".tmp";
    // Files written later than this are kept, as their save may still be in progress: with a
    // minAge of 60 s, one written 59 s ago stays and one written 61 s ago goes.
    const auto newest = fs::file_time_type::clock::now() - minAge;
    int32_t removed = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        if (!it->path().filename().string().ends_with(suffix)) continue;
        const auto written = it->last_write_time(fileEc);
        if (fileEc || written > newest) continue;
        if (fs::remove(it->path(), fileEc)) {
            Log::Info("Removed the unfinished save " + it->path().string());
            ++removed;
        }
    }
    return removed;
}

SaveGameUtils::SaveGameUtils(std::string dataFolder, std::shared_ptr<ISaveGamePrefs> prefs,
                             const ActionKindList* kinds)
    : _dataFolder(std::move(dataFolder)), _prefs(std::move(prefs)), _kinds(kinds) {}

std::string SaveGameUtils::MakeSavePath(const std::string& name,
                                        const std::string& selectedDataPath) {
    // No separator is added, so selectedDataPath must end with one: "saves/" and "a" give
    // "saves/a" plus the extension.
    return selectedDataPath + name + std::string(SaveFileExtension);
}

void SaveGameUtils::EnsureDataPathExists(const std::string& selectedDataPath) {
    std::error_code ec;
    // A failure is not reported here; in SaveGame it shows up when the temporary file cannot be
    // created.
    if (!fs::exists(selectedDataPath, ec)) fs::create_directories(selectedDataPath, ec);
}

std::optional<std::string> SaveGameUtils::SaveGame(const PersistentGameState& state,
                                                   const std::string& selectedDataPath) const {
    // The log's size ends the name: a size of 42 gives the timestamp followed by #42, and a
    // missing log gives #0.
    const std::string name = FormatTimestamp(GameClock::Get().LocalNow()) + "#" +
                             std::to_string(state.ActionLog ? state.ActionLog->Size() : 0);
    const std::string path = MakeSavePath(name, selectedDataPath);
    EnsureDataPathExists(selectedDataPath);
    EnsureDiskSpace(path);
    const std::string failure = WriteFileAtomically(path, state.ToJsonText());
    if (!failure.empty()) {
        Log::Warning("Could not save the game to " + path + ": " + failure);
        return std::nullopt;
    }
    if (!state.Config || state.Config->LoggingEnabled()) Log::Info("Saved game to " + path);
    return name;
}

std::vector<SaveFileEntry> SaveGameUtils::GetAvailableSaves(const std::string& dataPath) const {
    EnsureDataPathExists(dataPath);
    // Looks one level down: when there are subfolders, files directly in dataPath are not listed;
    // when there are none, dataPath itself is searched.
    std::vector<fs::path> folders = SortedChildren(dataPath, true);
    if (folders.empty()) folders.push_back(dataPath);
    std::vector<SaveFileEntry> saves;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : SortedChildren(folder, false)) {
            const std::string name = file.filename().string();
            if (IsSaveFileName(name)) saves.push_back({name, file.string()});
        }
    }
    return saves;
}

std::shared_ptr<PersistentGameState> SaveGameUtils::LoadGame(const std::string& gameName,
                                                             const std::string& dataPath) const {
    std::string path = MakeSavePath(gameName, dataPath);
    std::error_code ec;
    // A file of exactly this name directly in dataPath wins; the listing is searched only when
    // there is none.
    if (!fs::is_regular_file(path, ec)) {
        path.clear();
        const std::vector<SaveFileEntry> saves = GetAvailableSaves(dataPath);
        const std::string exact = gameName + std::string(SaveFileExtension);
        // Exact names go before prefixes, so "a#1" does not pick "a#12" while "a#1" is listed.
        // Searching from the back takes the last-sorted folder when several hold the name.
        for (auto it = saves.rbegin(); it != saves.rend() && path.empty(); ++it) {
            if (it->Name == exact) path = it->FullPath;
        }
        // The last match in path order wins; an empty gameName matches every listed save.
        for (auto it = saves.rbegin(); it != saves.rend() && path.empty(); ++it) {
            if (it->Name.starts_with(gameName)) path = it->FullPath;
        }
        if (path.empty()) throw SaveFileNotFound("Could not find file starting with " + gameName);
    }
    return ReadSaveFile(path, _kinds);
}

std::shared_ptr<PersistentGameState> SaveGameUtils::ReadSaveFile(const fs::path& path,
                                                                 const ActionKindList* kinds) {
    return PostProcess(
        PersistentGameState::FromJsonText(ReadWholeFile(path), path.string(), kinds));
}

std::shared_ptr<PersistentGameState> SaveGameUtils::PostProcess(
    std::shared_ptr<PersistentGameState> s) {
    // For these versions both settings are overwritten with EnabledExpansions, whatever the file
    // held. SaveVersion stays as read, so a later save of the game is treated the same way when
    // loaded.
    if (s && s->Config && save_versions::LeadersAndAmuletsFollowExpansions(s->SaveVersion)) {
        s->Config->EnableLeadersPerExpansion = s->Config->EnabledExpansions;
        s->Config->EnableAmuletsPerExpansion = s->Config->EnabledExpansions;
    }
    return s;
}

// The key is fixed, so each cached game replaces the one before it.
void SaveGameUtils::CacheGame(const PersistentGameState& state) {
    if (!_prefs) {
        // Once per object: a headless game asks at every round end.
        if (!_warnedNoPrefs)
            Log::Warning("Cannot cache the game: no preferences were given to SaveGameUtils");
        _warnedNoPrefs = true;
        return;
    }
    _prefs->SetString(std::string(CachedSaveKey), state.ToJsonText());
    _prefs->Save();
    if (!state.Config || state.Config->LoggingEnabled()) Log::Info("Cached game to PlayerPrefs");
}

bool SaveGameUtils::HaveCachedGame() const {
    return _prefs && _prefs->HasKey(std::string(CachedSaveKey));
}

// A cached text that cannot be parsed gives null, just as an empty cache does. It stays stored
// until ClearCachedGame removes it or CacheGame overwrites it.
std::shared_ptr<PersistentGameState> SaveGameUtils::LoadCachedGame() const {
    if (!HaveCachedGame()) return nullptr;
    try {
        const std::string text = _prefs->GetString(std::string(CachedSaveKey));
        return PostProcess(PersistentGameState::FromJsonText(
            text, "preference \"" + std::string(CachedSaveKey) + "\"", _kinds));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Error loading save - ") + e.what());
        return nullptr;
    }
}

void SaveGameUtils::ClearCachedGame() {
    if (!_prefs) return;
    _prefs->DeleteKey(std::string(CachedSaveKey));
    _prefs->Save();
}

}  // namespace kt
