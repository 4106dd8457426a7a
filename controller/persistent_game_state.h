#pragma once
// A stored game: its configuration plus its action log, with two version numbers. Replaying the
// log from the start state that the configuration and its seed give restores the game exactly.
// Saved-game files, the cached game and the load-game scene's text share this one JSON form.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controller/action_log.h"
#include "config/game_config.h"
#include "rules/save_versions.h"

namespace kt {

class PersistentGameState {
public:
    static constexpr std::string_view kClassName = "PersistentGameState";
    // The rules version under which new logs are played.
    static constexpr int32_t CurrentSaveVersion = save_versions::kCurrent;

    explicit PersistentGameState(std::shared_ptr<GameConfig> config,
                                 std::shared_ptr<GameActionLog> log = nullptr);

    std::shared_ptr<GameConfig> Config;
    std::shared_ptr<GameActionLog> ActionLog;
    int32_t BuildVersion = 0;  // carried in the format; nothing sets or reads it
    int32_t SaveVersion = CurrentSaveVersion;
    // Read from a save that carries digests: a build that writes them stored its hashes the way
    // the replay computes them for its version, so they are checked whatever the version (a
    // lowered version turns no check off). Not written.
    bool WrittenWithDigests = false;

    // ToJson writes, beside the configuration and the log, the digests of the settings
    // ("Integrity"): one per member of the configuration, under its path ("Config.Seed"); and
    // one digest of the whole save ("Digest": the configuration, the versions and the log, under
    // their members' names). A save whose settings differ from theirs is refused naming the
    // member, a save whose content differs from its digest is refused, and so is a log whose
    // entries are fewer or more than its "Size". Both are written whatever the version; a save
    // of a version that writes them is refused without them.
    Json ToJson() const;
    // The digests of a configuration's JSON; keyed: each digest covers its member's path too
    // (saves without the whole digest hold digests of the values alone).
    static Json SettingsDigests(const Json& config, bool keyed = true);
    // Writes a save's digests anew over what it holds now, as ToJson writes them: for tools and
    // tests that change a save on purpose (whose replay must then find what changed).
    static void Seal(Json& save);
    // The document indented by two blanks, as saved games and the cached game hold it.
    std::string ToJsonText() const;

    // Reads a state: the configuration and the log are required; the save version must be one
    // this build replays (0 to CurrentSaveVersion); every action must name one of the seats.
    // Any problem is a SaveFormatError naming `source` and the member; nothing is returned then.
    // The result is not yet upgraded (SaveGameUtils::PostProcess). The actions are of the kinds
    // of ctx's table (kinds: null, the base set's).
    static std::shared_ptr<PersistentGameState> FromJson(const Json& j, JsonReadContext& ctx);
    static std::shared_ptr<PersistentGameState> FromJsonText(std::string_view text,
                                                             const std::string& source,
                                                             const ActionKindList* kinds = nullptr);
};

}  // namespace kt
