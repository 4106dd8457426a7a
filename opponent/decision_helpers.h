#pragma once
// Helpers of the decision routines' source files (not part of the opponent's interface).

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "opponent/choosers.h"
#include "rules/card_refs.h"
#include "rules/pcard.h"
#include "rules/player.h"

namespace kt::opponent_detail {

// Queues one answer; the controller's refusal is not looked at.
template <class Answer, class... Args>
void Queue(GameController& gameController, Args&&... args) {
    gameController.EnqueueAction(std::make_shared<Answer>(std::forward<Args>(args)...));
}

// The context of a choice asked by an Advancement on a deck card: that card's id; the null
// card's id for any other asker.
inline int32_t AdvancementContextId(const IPhysicalCard& source,
                                    const IPhysicalCard* sourceContext) {
    return source.Type() == ePCard::Advancement && sourceContext &&
                   sourceContext->Type() == ePCard::Card
               ? sourceContext->ID
               : kNullCardId;
}

// The seat's own generator, which only the computer opponent draws from.
inline AnvilRandom& SeatRandom(Player& player) {
    return player.DrawingRand();
}

// Whether the action is of kind T.
template <class T>
bool Is(const ActionPtr& a) {
    return dynamic_cast<const T*>(a.get()) != nullptr;
}

inline int32_t ContextId(const IPhysicalCard* sourceContext) {
    return sourceContext ? sourceContext->ID : kNullCardId;
}

// One table entry per offered card, in the offered order, with the yield `yield` gives it.
template <class YieldOf>
std::vector<CardChoiceEntry> Entries(const std::vector<CardRef>& cards, YieldOf&& yield) {
    std::vector<CardChoiceEntry> entries;
    entries.reserve(cards.size());
    for (CardRef card : cards)
        entries.push_back({card.ID, yield(card), eAbilityBenefits::None, -1});
    return entries;
}

}  // namespace kt::opponent_detail
