#pragma once
// A four-seat mid-game state of the base set for the benchmarks: round 3, each seat with cards
// played, two Advancements bought onto them, a Tarn card, modifiers, invocations and tokens.

#include <memory>

#include "engine/routine.h"
#include "rules/ability_host.h"
#include "rules/card_loader.h"
#include "rules/contracts/null_ui_delegate.h"
#include "rules/game_state_factory.h"

#include "bench/bench_source.h"

namespace kt::bench {

// The base set's card hooks that the benchmark runs ask nothing of the controller.
inline IAbilityHost& NoController() {
    static UnavailableAbilityHost host;
    return host;
}

struct MidGame {
    std::unique_ptr<CardBundle> bundle;
    std::unique_ptr<GameState> state;

    // Four seats in round 3: each has played `fieldCards` cards, bought two Advancements onto
    // them and a Tarn card, and holds modifiers, invocations and tokens.
    explicit MidGame(int fieldCards) {
        bundle = std::make_unique<CardBundle>(
                CardBundle::Load(bench::SourceDir() / "assets/bundles/cards"));
        PlayerConfigs pcs;
        for (int i = 0; i < 4; ++i)
            pcs.push_back(std::make_shared<GamePlayerConfig>(i, ePlayerType::AI, "AI",
                                                             AIDifficulty::Hard, false));
        auto config = std::make_shared<GameConfig>(pcs, eGameType::Local, 1234, eVPScalar::Standard,
                                                   1, Expansions::None, Expansions::None,
                                                   Expansions::None, nullptr);
        GameStateFactory factory(bundle->Repository("ComponentRepository"));
        state = factory.CreateGameState(config, 26);
        GameState& gs = *state;
        IUIDelegate& ui = NullUIDelegate::staticInstance();
        for (Player& p : gs.Players) {
            RunRoutineImmediate(p.Push(ui, gs, NoController()));  // the first card on deck
            for (int i = 0; i < fieldCards; ++i)
                RunRoutineImmediate(p.Push(ui, gs, NoController()));
            for (int k = 0; k < 2 && !p.Field.empty(); ++k) {
                Card& target = p.Field[static_cast<std::size_t>(k) % p.Field.size()].GetCard(
                    gs.GetCardIndex());
                const auto slot = gs.Commons.Level1Advancements.Slots[0];
                if (!slot) break;
                gs.Commons.Take(*slot);
                slot->GetAdvancement(gs.GetAdvancementIndex()).Active = true;
                target.AddAdvancement(*slot, gs.GetAdvancementIndex());
                gs.Commons.Replenish(3, 3, 3);
            }
            if (const auto t = gs.TarnCommons.Level1TarnCards.Slots[0]) {
                gs.TarnCommons.Take(*t);
                t->GetTarnCard(gs.GetTarnCardIndex()).Active = true;
                p.TarnCards.push_back(*t);
                gs.TarnCommons.Replenish();
            }
            p.AddCardResourceModifier(p.Field[0], Currency::Zero.With(&Currency::Mana, 1));
            p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1));
            p.CurrentTurnInvocations.Set(p.Field[0].Key(), 1);
            p.CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, 2),
                                                   Transaction::ePCardType::Advancement);
            p.VPTokens = 4;
        }
        for (int i = 0; i < 9; ++i) gs.Turn.IncrementTurn();
        gs.Turn.Phase = Turn::ePhase::Harvest;
    }
    ~MidGame() {
        if (state && !state->IsFreed()) state->Free();
    }
};

}  // namespace kt::bench
