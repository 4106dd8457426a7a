#include "controller/persistent_game_state.h"

#include "controller/action_kinds.h"
#include "foundation/murmur3.h"

namespace kt {
namespace {

// The settings' digests: one per member of the configuration (its path, e.g.
// "Config.VPTokenCount", to a digest of its JSON text), so that a setting changed after the game
// was saved is refused by name instead of loading another game. The log is covered by the hash
// stored with each entry, and its length by its own "Size".
constexpr std::string_view kIntegrity = "Integrity";

uint32_t Digest(const Json& value) {
    const std::string text = value.dump();
    MurmurHash3_int h;
    h.Reset(0x5eed5a1eu);
    h.Add(static_cast<int32_t>(text.size()));
    for (unsigned char c : text) h.Add(static_cast<uint32_t>(c));
    return h.Digest();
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

// Refuses a save whose settings differ from the digests it was saved with, naming the member.
void CheckSettings(const Json& save, const Json& config, JsonReadContext& ctx) {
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
        if (!it->is_number_unsigned() || it->get<uint32_t>() != Digest(v))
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

Json PersistentGameState::SettingsDigests(const Json& config) {
    Json digests = Json::object();
    ForEachSetting(config, "Config", [&](const std::string& path, const Json& v) {
        digests[path] = Digest(v);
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
    if (Config) j[std::string(kIntegrity)] = SettingsDigests(j["Config"]);
    return j;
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
    if (j.contains(std::string(kIntegrity)) ||
        save_versions::SettingsAreDigested(state->SaveVersion))
        CheckSettings(j, j.at("Config"), ctx);
    CheckLogSize(j.at("ActionLog"), state->ActionLog->Entries().size(), ctx);

    const auto seats = static_cast<int32_t>(state->Config->Players.size());
    JsonReadContext::Scope logScope(ctx, "ActionLog");
    JsonReadContext::Scope listScope(ctx, "_actions");
    const auto& entries = state->ActionLog->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        JsonReadContext::Scope entryScope(ctx, i);
        JsonReadContext::Scope actionScope(ctx, "Action");
        CheckActionSeat(*entries[i]->Action, seats, ctx);
    }
    return state;
}

std::shared_ptr<PersistentGameState> PersistentGameState::FromJsonText(
    std::string_view text, const std::string& source, const ActionKindList* kinds) {
    const Json j = ParseSaveText(text, source);
    JsonReadContext ctx(source, kinds);
    return FromJson(j, ctx);
}

}  // namespace kt
