#pragma once
// Shared fixtures of the rules tests: designs built in code, a game state with seats, and
// stand-ins for the UI delegate and controller that the card hooks only pass along.

#include <memory>
#include <string>
#include <vector>

#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/pcard_store.h"

namespace kt::test {

// Stand-ins for the UI delegate and the ability host: the card routines under test only forward
// them.
struct Opaque {
    alignas(16) unsigned char bytes[64] = {};
};
inline IUIDelegate& NoUi() {
    static Opaque o;
    return *reinterpret_cast<IUIDelegate*>(&o);
}
inline IAbilityHost& NoHost() {
    static UnavailableAbilityHost host;
    return host;
}

inline std::shared_ptr<AdvancementData> Design(
    const std::string& name, Currency resources, int32_t level = 1,
    std::shared_ptr<const InlineAdvancementAbilityBehaviour> inl = nullptr,
    std::shared_ptr<const VerticalAdvancementAbilityBehaviour> vert = nullptr) {
    auto d = std::make_shared<AdvancementData>();
    d->ObjectName = name;
    d->Name = name;
    d->Resources = resources;
    d->Level = level;
    d->InlineAbility = inl ? inl : std::make_shared<InlineAdvancementAbilityBehaviour>();
    d->VerticalAbility = vert ? vert : std::make_shared<VerticalAdvancementAbilityBehaviour>();
    d->BindAbilities();
    return d;
}

inline std::shared_ptr<EclipsableVerticalAdvancementAbilityBehaviour> Eclipse(Currency extra) {
    auto v = std::make_shared<EclipsableVerticalAdvancementAbilityBehaviour>();
    v->HasFunctions = true;
    v->Resources = extra;
    return v;
}

// A game state with n seats, empty markets and empty indices.
inline std::unique_ptr<GameState> NewState(int seats = 2) {
    PlayerConfigs pcs;
    for (int i = 0; i < seats; ++i)
        pcs.push_back(std::make_shared<GamePlayerConfig>(i % 4, ePlayerType::Human,
                                                         "P" + std::to_string(i),
                                                         AIDifficulty::Easy, false));
    auto config = std::make_shared<GameConfig>(pcs, eGameType::Local, 1, eVPScalar::Standard, 1,
                                               Expansions::None, Expansions::None,
                                               Expansions::None, nullptr);
    AnvilRandom rand(1);
    Commons commons({}, {}, {}, {}, rand);
    TarnCommons tarnCommons({}, {}, rand);
    std::vector<Player> players(static_cast<std::size_t>(seats));
    return std::make_unique<GameState>(rand, config, std::move(players), std::move(commons),
                                       std::move(tarnCommons), CardIndices{},
                                       std::vector<LeaderRef>{}, std::vector<AmuletRef>{});
}

inline Currency C(std::initializer_list<std::pair<int32_t Currency::*, int32_t>> counters) {
    Currency c;
    for (auto [p, v] : counters) c.*p = v;
    return c;
}

}  // namespace kt::test
