/*
 * Builds designs, game states and view services in memory, so a card view can be initialised
 * without loading a bundle. A test makes designs and passes them to AddCard, which registers the
 * card and its Advancements in the state's indices and returns the reference the view is
 * initialised with. Views reach the tween runner, looks, art and texts through one services
 * object, whose pointers lead to members of the same fixture. Step moves the clock and the tween
 * runner together, so a test decides how far an animation has got.
 */
#pragma once
// Shared set-up of the card view tests: the authored looks, a hand-stepped clock, small game
// states built from designs made in code, and the card texts of a catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/testing/source_dir.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/indices.h"
#include "rules/player.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/host/time.h"

namespace kt::test {

// The JSON is read on the first call only, and the returned reference stays valid for the whole
// process, so a fixture may keep a pointer to it. A load error fails the test that made that first
// call; later callers get the same object without a new failure.
inline const CardLooks& Looks() {
    static const CardLooks looks = [] {
        std::string error;
        CardLooks l = CardLooks::Load(SourceDir() / "assets/ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        return l;
    }();
    return looks;
}

// Both abilities are in place before BindAbilities runs, so code that swaps one afterwards binds
// again, as VerticalDesign does.
inline std::shared_ptr<AdvancementData> Design(const std::string& name, Currency resources, int32_t level = 1,
                                               int32_t cost = 0) {
    auto d = std::make_shared<AdvancementData>();
    d->ObjectName = name;
    d->Name = name;
    d->Resources = resources;
    d->Level = level;
    d->Cost = cost;
    d->CardVisualsTemplate = "AdvancementVisuals";
    auto inl = std::make_shared<InlineAdvancementAbilityBehaviour>();
    inl->Name = name;
    d->InlineAbility = inl;
    auto v = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    v->Name = name;
    d->VerticalAbility = v;
    d->BindAbilities();
    return d;
}

// An Advancement whose vertical ability has functions, with that text.
inline std::shared_ptr<AdvancementData> VerticalDesign(const std::string& name, const std::string& description) {
    auto d = Design(name, {});
    auto v = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    v->HasFunctions = true;
    v->Name = name;
    v->Description = description;
    d->VerticalAbility = v;
    d->BindAbilities();
    return d;
}

// One face of a leader; CreateAndAddLeaderFromData takes two of them. SlotOccupation is left for
// the caller to set.
inline std::shared_ptr<LeaderData> LeaderSide(const std::string& name, int side, Currency resources, int32_t cost) {
    auto d = std::make_shared<LeaderData>();
    d->ObjectName = name;
    d->Name = name;
    d->Subtitle = "the " + name;
    d->Side = side;
    d->Resources = resources;
    d->Cost = cost;
    d->CardVisualsTemplate = "LeaderVisuals";
    d->InlineAbility = std::make_shared<InlineAdvancementAbilityBehaviour>();
    d->VerticalAbility = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    d->BindAbilities();
    return d;
}

inline Currency Mana(int n) { return Currency{}.With(&Currency::Mana, n); }

// Clans run from 1 and wrap at 4: seats 0 to 3 get clans 1, 2, 3 and 0, and a fifth seat would
// share clan 1.
inline std::unique_ptr<GameState> NewState(int seats = 2) {
    PlayerConfigs pcs;
    for (int i = 0; i < seats; ++i)
        pcs.push_back(std::make_shared<GamePlayerConfig>((i + 1) % 4, ePlayerType::Human, "Seat " + std::to_string(i),
                                                         AIDifficulty::Easy, false));
    auto config = std::make_shared<GameConfig>(pcs, eGameType::Local, 1, eVPScalar::Standard, 1, Expansions::None,
                                               Expansions::None, Expansions::None, nullptr);
    AnvilRandom rand(1);
    Commons commons({}, {}, {}, {}, rand);
    TarnCommons tarnCommons({}, {}, rand);
    std::vector<Player> players(static_cast<std::size_t>(seats));
    auto gs = std::make_unique<GameState>(rand, config, std::move(players), std::move(commons), std::move(tarnCommons),
                                          CardIndices{}, std::vector<LeaderRef>{}, std::vector<AmuletRef>{});
    // The players were default-constructed, so each one gets the config of its seat here.
    for (std::size_t i = 0; i < gs->Players.size(); ++i) gs->Players[i].Config = pcs[i];
    return gs;
}

// A hand-stepped clock and the services of one screen.
class CardViewsTest : public ::testing::Test {
protected:
    CardViewsTest() {
        tweens.SetUseSmoothDeltaTime(false);
        services.tweens = &tweens;
        services.looks = &Looks();
        services.visuals = &visuals;
        // No catalogue is loaded by default: a key comes back inside markers, so "abc" reads
        // "[*abc*]".
        services.texts = [](std::string_view key) { return "[*" + std::string(key) + "*]"; };
        services.testBrackets = true;
    }
    void Step(double seconds, double frame = 1.0 / 60) {
        // The last frame is cut to what remains: 0.04 s at 60 frames a second is two full frames
        // and one of about 0.0067 s. The small tolerance stops rounding in the summed t from
        // adding a sliver of a frame at the end.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            time.Advance(std::min(frame, seconds - t));
            tweens.Step();
        }
    }
    // A card of the seat with the Advancements sleeved in order.
    CardRef AddCard(GameState& gs, int seat, std::initializer_list<std::pair<const AdvancementData*, eSlot>> advs,
                    bool active = true) {
        // The seat indexes the configured players unchecked, so it must be below the seat count
        // given to NewState.
        Card& card = gs.GetCardIndex().Add(Card::Create(gs.GetCardIndex().GetNextId(), gs.Config->Players[static_cast<std::size_t>(seat)]->ClanIdx));
        for (auto [data, slot] : advs) {
            // The Advancement enters the index before it is sleeved, because the card takes a
            // reference that is resolved through that index.
            Advancement& adv = gs.GetAdvancementIndex().CreateAndAddSingleFromData(*data, slot);
            adv.Active = active;
            card.AddAdvancement(AdvancementRef(adv), gs.GetAdvancementIndex());
        }
        const CardRef ref(card);
        gs.Players[static_cast<std::size_t>(seat)].Field.push_back(ref);
        return ref;
    }
    // The order of these members matters: the runner is built from the clock and the art manager
    // from the runner, and destruction runs the other way round.
    Time time;
    TweenRunner tweens{time};
    CardVisualsManager visuals{Looks(), tweens};
    CardViewServices services;
};

}  // namespace kt::test
