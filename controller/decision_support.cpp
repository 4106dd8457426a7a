/*
 * Resolves the source of an answer, undoes declined choices, and changes or values cards on the
 * field. DeclineChoice ties the first half together: it looks the source up, stops at an amulet,
 * gives the use back and then refreshes the usable cards. The state they share is the player's
 * invocation sets and the indexes of the GameState, which turn ids into cards.
 */
#include "controller/decision_support.h"

#include <algorithm>

#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {

DecisionSource LookUpDecisionSource(const Player& player, GameState& gameState,
                                    const DecisionResultAction& decision) {
    DecisionSource out;
    const int32_t id = decision.SourcePcardID;
    switch (decision.SourcePcardType) {
        case ePCard::Advancement:
            // The id comes from the answer, so it is checked before Get; the other kinds do the
            // same.
            if (gameState.GetAdvancementIndex().Contains(id))
                if (auto r = player.FindRef(gameState.GetAdvancementIndex().Get(id))) out.Ref = *r;
            break;
        case ePCard::TarnCard:
            if (gameState.GetTarnCardIndex().Contains(id))
                if (auto r = player.FindRef(gameState.GetTarnCardIndex().Get(id))) out.Ref = *r;
            break;
        case ePCard::Card:
            if (gameState.GetCardIndex().Contains(id))
                if (auto r = player.FindRef(gameState.GetCardIndex().Get(id))) out.Ref = *r;
            break;
        case ePCard::Amulet: out.Amulet = true; break;
    }
    return out;
}

void LogAmuletSource(const DecisionResultAction& decision) {
    Log::Error("Skipped an answer whose source is an amulet: " + decision.ToString());
}

bool PlayedByComputerHere(const GameController& controller, const Player& player, int32_t seat) {
    // A player without a Config does not count as AI, and the controller then decides alone.
    return (player.Config && player.Config->Type == ePlayerType::AI) ||
           controller.ShouldProcessDisconnectedRemotePlayer(seat);
}

void GiveBackUse(const GameController& controller, Player& player, int32_t seat,
                 const DecisionSource& source, const DecisionResultAction& decision) {
    if (PlayedByComputerHere(controller, player, seat)) return;
    if (source.Ref) {
        player.CurrentTurnInvocations.Remove(*source.Ref);
        return;
    }
    // Reached only without a source reference; an unknown context card leaves both invocation sets
    // unchanged.
    CardIndex& cards = controller.State().GetCardIndex();
    if (!cards.Contains(decision.SourceContextCardID)) return;
    if (auto ref = player.FindRef(cards.Get(decision.SourceContextCardID)))
        player.CurrentTurnTempAbilityInvocations.Remove(*ref);
}

Routine DeclineChoice(GameController& controller, Player& player, int32_t seat,
                      const DecisionResultAction& decision, AmuletSource amulet, Refresh refresh) {
    const DecisionSource source = LookUpDecisionSource(player, controller.State(), decision);
    if (source.Amulet) {
        if (amulet == AmuletSource::Logged) LogAmuletSource(decision);
        co_return;
    }
    const bool computer = PlayedByComputerHere(controller, player, seat);
    // Nothing is lost by leaving before GiveBackUse, which does nothing for a computer player.
    // With Refresh::Always such a seat keeps its use spent but still gets the refresh.
    if (refresh == Refresh::UnlessComputer && computer) co_return;
    GiveBackUse(controller, player, seat, source, decision);
    if (refresh != Refresh::Never) co_await controller.UIDelegate().UpdateUsableCards();
}

void SleeveOntoFieldCard(Player& player, GameState& gameState, Card& card, AdvancementRef ref,
                         int32_t index) {
    AdvancementIndex& advs = gameState.GetAdvancementIndex();
    CardIndex& cards = gameState.GetCardIndex();
    const auto count = static_cast<int32_t>(card.AdvancementRefs().size());
    // With two Advancements present, index 5 becomes 2 and -1 becomes 0.
    card.InsertAdvancement(std::clamp(index, 0, count), ref, advs);
    const auto& refs = card.AdvancementRefs();
    // Searched for after the insertion, so the duplicates follow the actual place and not the
    // requested one.
    const auto position =
        static_cast<int32_t>(std::find(refs.begin(), refs.end(), ref) - refs.begin());
    for (CardRef other : player.Field) {
        if (other.ID == card.ID) continue;
        Card& o = other.GetCard(cards);
        if (o.DuplicateOf == card.ID || card.DuplicateOf == o.ID) {
            const auto n = static_cast<int32_t>(o.AdvancementRefs().size());
            // A duplicate may hold fewer Advancements: position 2 on a card with one becomes 1,
            // the end.
            o.InsertAdvancement(std::min(position, n), ref, advs);
        }
    }
}

Currency HarvestYield(Player& player, GameState& gameState, CardRef card) {
    const Card& c = card.GetCard(gameState.GetCardIndex());
    const Currency m = player.GetCardResourceModifier(card);
    // The modifier is both an input to the bonuses and a term of the sum: resources 2, bonuses 1
    // and modifier -1 yield 2.
    return c.Resources() + c.GetOnHarvestBonuses(m, player.Field, player, gameState) + m;
}

Currency OnDeckYield(Player& player, GameState& gameState, CardRef card) {
    const Card& c = card.GetCard(gameState.GetCardIndex());
    const Currency m = player.GetCardResourceModifier(card);
    return c.Resources() + m + c.GetOnDeckBonuses(m, player, gameState);
}

void DecisionLine(const GameConfig& config, const std::string& line) {
    // The caller has already built the text, so a quiet game saves only the writing.
    if (config.LoggingEnabled()) Log::Debug(line);
}

}  // namespace kt
