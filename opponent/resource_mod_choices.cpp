// The computer's answers to abilities that give one card a resource modifier: a fixed modifier,
// a modifier that depends on the card, and an advancement ability granted with a modifier.

#include <algorithm>

#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/decision_helpers.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

using opponent_detail::Queue;

namespace {

// The modifier's target among the offered cards (Guardian benefit first, least Guardian), or
// the null card's id when none is offered.
int32_t ModifierTarget(const std::vector<CardRef>& cards, Player& player, GameState& gameState) {
    std::vector<CardChoiceEntry> entries;
    entries.reserve(cards.size());
    for (CardRef c : cards)
        entries.push_back(
            {c.ID, AI::CardYield(c, player, gameState), AI::CardBenefits(c, gameState), -1});
    return CardChoosers::ModifierTarget(entries);
}

// The abilities of the source cards that may be passed on, each once with the first card's
// Advancement: described, supplied by one of the card's own Advancements, not by a leader.
std::vector<GrantableAbilityEntry> GrantableAbilities(const std::vector<CardRef>& sourceCards,
                                                      GameState& gameState) {
    std::vector<GrantableAbilityEntry> taken;
    std::vector<const AdvancementAbilityBehaviour*> seen;
    for (CardRef ref : sourceCards) {
        const Card& card = ref.GetCard(gameState.GetCardIndex());
        const auto& abilities = card.AllAbilities();
        const auto& sources = card.AllAbilitiesSources();
        const auto& own = card.Advancements();
        for (std::size_t i = 0; i < abilities.size() && i < sources.size(); ++i) {
            const AdvancementAbilityBehaviour* ability = abilities[i];
            const Advancement* supplier = sources[i];
            if (ability == nullptr || supplier == nullptr || ability->Description.empty()) continue;
            if (std::find(seen.begin(), seen.end(), ability) != seen.end()) continue;
            if (std::find(own.begin(), own.end(), supplier) == own.end()) continue;
            if (supplier->IsLeader()) continue;
            seen.push_back(ability);
            taken.push_back({supplier->ID, supplier->Data().AbilityBenefits});
        }
    }
    return taken;
}

}  // namespace

Routine AI::MakeResourceModCardsDecision(std::vector<CardRef> cards, Player& player, Currency mod,
                                         const IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    const int32_t target = ModifierTarget(cards, player, gameState);
    co_await NextFrame{};
    // Nothing offered: the declined answer (null card, zero modifier).
    Queue<DecisionResourceModAction>(gameController, seat, target,
                                     target == kNullCardId ? Currency::Zero : mod, source.Type(),
                                     source.ID);
}

Routine AI::MakeVariablyResourceModCardsDecision(std::vector<CardRef> cards, Player& player,
                                                 CardModifierFunc mod, const IPhysicalCard& source,
                                                 GameState& gameState,
                                                 GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    std::vector<CardModifierEntry> entries;
    entries.reserve(cards.size());
    for (CardRef c : cards) entries.push_back({c.ID, mod(c)});
    const CardModifierEntry chosen = CardChoosers::VariableModifierTarget(entries);
    Queue<DecisionResourceModAction>(gameController, seat, chosen.CardID, chosen.Modifier,
                                     source.Type(), source.ID);
    co_return;
}

Routine AI::MakeGrantAbilityAndResourceModCardsDecision(std::vector<CardRef> sourceCards,
                                                        std::vector<CardRef> targetCards,
                                                        Player& player, Currency mod,
                                                        const IPhysicalCard& source,
                                                        GameState& gameState,
                                                        GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    const int32_t granted =
        CardChoosers::AbilityToGrant(GrantableAbilities(sourceCards, gameState));
    const int32_t target = ModifierTarget(targetCards, player, gameState);
    if (granted != kNullCardId && target != kNullCardId) {
        Queue<DecisionResourceModAction>(gameController, seat, target, mod, source.Type(),
                                         source.ID);
        Queue<DecisionInjectAbilityAction>(gameController, seat, target, granted, source.Type(),
                                           source.ID);
    } else {
        Queue<DecisionResourceModAction>(gameController, seat, kNullCardId, Currency::Zero,
                                         source.Type(), source.ID);
    }
    co_return;
}

}  // namespace kt
