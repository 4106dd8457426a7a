#include "controller/persistent_game_state.h"

#include "controller/action_kinds.h"
#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/murmur3.h"

namespace kt {
namespace {

// The settings' digests: one per member of the configuration (its path, e.g.
// "Config.VPTokenCount", to a digest of its JSON text), so that a setting changed after the game
// was saved is refused by name instead of loading another game. The log is covered by the hash
// stored with each entry, and its length by its own "Size".
constexpr std::string_view kIntegrity = "Integrity";
// The digest of the whole save: its configuration, versions and log, each under its member's
// name, so that damage or an edit anywhere in what the game is read from (a hash zeroed, an
// entry changed, the version lowered) is refused instead of loading another game.
constexpr std::string_view kDigest = "Digest";
// The members it covers, in this order.
constexpr std::string_view kDigested[] = {"Config", "ActionLog", "BuildVersion", "SaveVersion"};

void AddText(MurmurHash3_int& h, std::string_view text) {
    h.Add(static_cast<int32_t>(text.size()));
    for (unsigned char c : text) h.Add(static_cast<uint32_t>(c));
}

// A setting's digest: of its JSON text, keyed by its path where the version says so.
uint32_t Digest(const Json& value, std::string_view key) {
    MurmurHash3_int h;
    h.Reset(0x5eed5a1eu);
    if (!key.empty()) AddText(h, key);
    AddText(h, value.dump());
    return h.Digest();
}

// Adds a JSON value in a form that does not depend on the order of an object's members.
void AddCanonical(MurmurHash3_int& h, const Json& value) {
    // A number is one kind however it was read (written from a signed value, read back as an
    // unsigned one); its text tells it.
    h.Add(value.is_number() ? -2 : static_cast<int32_t>(value.type()));
    if (value.is_object()) {
        std::vector<std::string_view> keys;
        keys.reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it) keys.emplace_back(it.key());
        std::sort(keys.begin(), keys.end());
        h.Add(static_cast<int32_t>(keys.size()));
        for (std::string_view k : keys) {
            AddText(h, k);
            AddCanonical(h, value.find(std::string(k)).value());
        }
    } else if (value.is_array()) {
        h.Add(static_cast<int32_t>(value.size()));
        for (const Json& v : value) AddCanonical(h, v);
    } else if (value.is_string()) {
        AddText(h, value.get_ref<const std::string&>());
    } else {
        AddText(h, value.dump());
    }
}

// Two hashers of different seeds: a 64-bit digest.
uint64_t WholeDigest(const Json& save) {
    uint64_t digest = 0;
    for (const uint32_t seed : {0x5a7ed0c5u, 0x0dd5eedu}) {
        MurmurHash3_int h;
        h.Reset(seed);
        for (std::string_view name : kDigested) {
            AddText(h, name);
            const auto it = save.find(std::string(name));
            if (it == save.end())
                h.Add(-1);
            else
                AddCanonical(h, *it);
        }
        digest = (digest << 32) | h.Digest();
    }
    return digest;
}

// Refuses a save whose content differs from the digest it was saved with.
void CheckWholeDigest(const Json& save, JsonReadContext& ctx) {
    JsonReadContext::Scope scope(ctx, kDigest);
    const auto found = save.find(std::string(kDigest));
    if (found == save.end()) ctx.Fail("expected the digest of the saved game");
    if (!found->is_number_unsigned() || found->get<uint64_t>() != WholeDigest(save))
        ctx.Fail("the saved game differs from the game that was saved (damaged or edited)");
}


// Calls leaf(path, value) for every member below `value` whose value is not an object or array;
// the "$type" tags are covered by the reader's own checks.
template <class Leaf>
void ForEachSetting(const Json& value, const std::string& path, Leaf&& leaf) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "$type") continue;
            ForEachSetting(it.value(), path + "." + it.key(), leaf);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            ForEachSetting(value[i], path + "[" + std::to_string(i) + "]", leaf);
    } else {
        leaf(path, value);
    }
}

// Whether the settings' digests are keyed by their paths (as the builds that write the whole
// digest write them): told by the first setting whose digest is stored.
bool SettingsDigestsAreKeyed(const Json& save, const Json& config) {
    const auto found = save.find(std::string(kIntegrity));
    if (found == save.end() || !found->is_object()) return false;
    bool keyed = false, decided = false;
    ForEachSetting(config, "Config", [&](const std::string& path, const Json& v) {
        const auto it = found->find(path);
        if (decided || it == found->end() || !it->is_number_unsigned()) return;
        keyed = it->get<uint32_t>() == Digest(v, path);
        decided = true;
    });
    return keyed;
}

// Refuses a save whose settings differ from the digests it was saved with, naming the member.
void CheckSettings(const Json& save, const Json& config, bool keyed, JsonReadContext& ctx) {
    const auto found = save.find(std::string(kIntegrity));
    if (found == save.end() || !found->is_object()) {
        JsonReadContext::Scope scope(ctx, kIntegrity);
        ctx.Fail("expected the digests of the game's settings");
    }
    const Json& stored = *found;
    const auto fail = [&](const std::string& path, const std::string& problem) {
        // "Config.Players.$values[0].PlayerName": the member under the configuration.
        JsonReadContext::Scope scope(ctx, "Config");
        JsonReadContext::Scope member(ctx, std::string_view(path).substr(std::string_view("Config.").size()));
        ctx.Fail(problem);
    };
    std::size_t seen = 0;
    ForEachSetting(config, "Config", [&](const std::string& path, const Json& v) {
        const auto it = stored.find(path);
        if (it == stored.end()) fail(path, "the setting was not in the game that was saved");
        if (!it->is_number_unsigned() || it->get<uint32_t>() != Digest(v, keyed ? path : ""))
            fail(path, "the setting differs from the game that was saved");
        ++seen;
    });
    if (seen == stored.size()) return;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        bool present = false;
        ForEachSetting(config, "Config", [&](const std::string& path, const Json&) {
            present = present || path == it.key();
        });
        if (!present && it.key().starts_with("Config."))
            fail(it.key(), "the setting of the game that was saved is missing");
    }
    JsonReadContext::Scope scope(ctx, kIntegrity);
    ctx.Fail("digests of members that are no settings");
}

// The entries a log holds must be as many as its size says: a log cut short is refused.
void CheckLogSize(const Json& log, std::size_t entries, JsonReadContext& ctx) {
    if (!log.is_object() || !log.contains("Size")) return;
    JsonReadContext::Scope scope(ctx, "ActionLog");
    JsonReadContext::Scope size(ctx, "Size");
    const Json& n = log["Size"];
    if (!n.is_number_integer() || n.get<int64_t>() != static_cast<int64_t>(entries))
        ctx.Fail("the log holds " + std::to_string(entries) + " entries, its size says " + n.dump());
}

}  // namespace

Json PersistentGameState::SettingsDigests(const Json& config, bool keyed) {
    Json digests = Json::object();
    ForEachSetting(config, "Config", [&](const std::string& path, const Json& v) {
        digests[path] = Digest(v, keyed ? path : "");
    });
    return digests;
}

PersistentGameState::PersistentGameState(std::shared_ptr<GameConfig> config,
                                         std::shared_ptr<GameActionLog> log)
    : Config(std::move(config)),
      ActionLog(log ? std::move(log) : std::make_shared<GameActionLog>()) {}

Json PersistentGameState::ToJson() const {
    Json j = NewRecord(kClassName);
    j["Config"] = Config ? Config->ToJson() : Json(nullptr);
    j["ActionLog"] = ActionLog ? ActionLog->ToJson() : Json(nullptr);
    j["BuildVersion"] = BuildVersion;
    j["SaveVersion"] = SaveVersion;
    // Written whatever the version: a game resumed from an older save keeps its version, and its
    // later saves are covered all the same.
    if (Config) Seal(j);
    return j;
}

void PersistentGameState::Seal(Json& save) {
    if (save.contains("Config")) save[std::string(kIntegrity)] = SettingsDigests(save["Config"], true);
    save[std::string(kDigest)] = WholeDigest(save);
}

std::string PersistentGameState::ToJsonText() const { return DumpSaveText(ToJson()); }

std::shared_ptr<PersistentGameState> PersistentGameState::FromJson(const Json& j,
                                                                   JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    if (r.Tag() != json_tags::Record(kClassName)) {
        ctx.Fail("expected a saved game (\"" + json_tags::Record(kClassName) +
                 "\"), found the tag \"" + r.Tag() + "\"");
    }
    std::shared_ptr<GameConfig> config;
    r.Member("Config", [&](const Json& m) { config = GameConfig::FromJson(m, ctx); });
    if (!config) {
        JsonReadContext::Scope scope(ctx, "Config");
        ctx.Fail("the saved game has no configuration");
    }
    std::shared_ptr<GameActionLog> log;
    r.Member("ActionLog", [&](const Json& m) { log = GameActionLog::FromJson(m, ctx); });
    if (!log) {
        JsonReadContext::Scope scope(ctx, "ActionLog");
        ctx.Fail("the saved game has no action log");
    }
    auto state = std::make_shared<PersistentGameState>(std::move(config), std::move(log));
    state->BuildVersion = r.Int("BuildVersion", state->BuildVersion);
    state->SaveVersion = r.IntInRange("SaveVersion", state->SaveVersion, 0, CurrentSaveVersion);
    // A save with the whole digest was written by a build that keys the settings' digests by
    // their paths; the digest covers the version, so a lowered version is refused too.
    const bool digested = j.contains(std::string(kDigest));
    state->WrittenWithDigests = digested || j.contains(std::string(kIntegrity));
    // Settings' digests keyed by their paths without the whole digest: it was taken out.
    if (!digested && SettingsDigestsAreKeyed(j, j.at("Config"))) CheckWholeDigest(j, ctx);
    if (digested || j.contains(std::string(kIntegrity)) ||
        save_versions::SettingsAreDigested(state->SaveVersion))
        CheckSettings(j, j.at("Config"), digested, ctx);
    CheckLogSize(j.at("ActionLog"), state->ActionLog->Entries().size(), ctx);

    const auto seats = static_cast<int32_t>(state->Config->Players.size());
    {
        JsonReadContext::Scope logScope(ctx, "ActionLog");
        JsonReadContext::Scope listScope(ctx, "_actions");
        const auto& entries = state->ActionLog->Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            JsonReadContext::Scope entryScope(ctx, i);
            JsonReadContext::Scope actionScope(ctx, "Action");
            CheckActionSeat(*entries[i]->Action, seats, ctx);
        }
    }
    // Last: what the checks above find is refused by its member's name.
    if (digested || save_versions::WholeSaveIsDigested(state->SaveVersion)) CheckWholeDigest(j, ctx);
    return state;
}

std::shared_ptr<PersistentGameState> PersistentGameState::FromJsonText(
    std::string_view text, const std::string& source, const ActionKindList* kinds) {
    const Json j = ParseSaveText(text, source);
    JsonReadContext ctx(source, kinds);
    return FromJson(j, ctx);
}

}  // namespace kt
