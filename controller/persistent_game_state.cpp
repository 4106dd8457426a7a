#include "controller/persistent_game_state.h"

#include "controller/action_kinds.h"

namespace kt {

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
