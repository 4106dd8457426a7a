/*
 * Carries out what a group of Advancements do when harvested or played, and computes the yields
 * and scores they contribute. The coroutines take game, owner, dialogs and host from the
 * AbilityCall; they change the state directly and then let the display follow, or put a question
 * whose answer comes back as queued actions. The const calculations only read the state and return
 * a number or a Currency. No behaviour stores anything between calls, and the function at the end
 * binds the classes to the names that card data uses.
 */
#include "expansions/starwick/advancement_abilities.h"

#include <algorithm>

#include "rules/contracts/opponent_seam.h"
#include "controller/game_controller.h"
#include "expansions/choice/choice_protocol.h"
#include "rules/ability_heuristics.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/base_advancement_abilities.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/events/game_events.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"

namespace kt {
namespace Starwick::Advancements {

namespace {

// Printed Guardian and the card's modifier.
int32_t GuardianCount(const Card& card, const Player& player) {
    // FindRef gives nothing when the card is not found with this player, and then only the printed
    // value counts. Printed 2 with a modifier of 1 gives 3. The sum is not clamped, but the
    // callers' loops run no round for zero or less.
    const std::optional<CardRef> ref = player.FindRef(card);
    const int32_t mod = ref ? player.GetCardResourceModifier(*ref).Guardian : 0;
    return card.Resources().Guardian + mod;
}

float FreeSlots(const Card& cc) { return static_cast<float>(MiscExtensions::Count(cc.FreeSlots)); }

}  // namespace

// --- CanopyExplorer ---------------------------------------------------------------------------

Routine CanopyExplorer::WhenHarvested(AbilityCall call, Card& card, int32_t) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    const int32_t seat = gameState.SeatOf(player);
    // Fixed before the first draw, so cards that enter the field during the loop cannot change the
    // number of rounds.
    const int32_t n = GuardianCount(card, player);
    for (int32_t i = 0; i < n; ++i) {
        // Checked every round because the deck can run out midway: with n = 3, one card in the
        // deck and four in the discard, the second round refills and then goes on drawing.
        if (player.Deck.empty()) {
            // Nothing left to draw: no harvest to celebrate either.
            if (player.Discard.empty()) co_return;
            co_await RefillDeckFromDiscard(player, uiDelegate, gameState,
                                           "Shuffling CanopyExplorer:WhenPlayed");
        }
        // Copied, not held by reference, since the erase below would leave a reference to the
        // front dangling. The card leaves the deck before it joins the field, so it is not in both
        // at once.
        const CardRef drawn = player.Deck.front();
        player.Deck.erase(player.Deck.begin());
        player.AddToFieldInHarvest(drawn, gameState, true);
        co_await uiDelegate.PushToFieldFromDeck(seat, drawn);
    }
    // A draw that runs dry returns earlier, so with n of 1 or more this point means exactly n
    // cards were drawn.
    co_await Choice::RaiseInRealGame(gameState,
                                     std::make_shared<BountifulHarvestGameEvent>(seat, n));
}

float CanopyExplorer::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                              Currency, float VP, float GROWTH, float MANA,
                                              float) const {
    // Each free slot is worth one growth, one mana and one point together: weights of 1, 0.5 and 1
    // with two free slots give 5.
    return (GROWTH + MANA + VP) * FreeSlots(cc);
}

// --- GoldenwingGryphon ------------------------------------------------------------------------

Routine GoldenwingGryphon::WhenPlayed(AbilityCall call, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    co_await Choice::AskToTurnTokenBack(player, context, uiDelegate, gameState, host,
                                        Choice::eChoiceForm::Processed);
}

float GoldenwingGryphon::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                                 AdvancementRef, const Card&, Currency, float VP,
                                                 float GROWTH, float MANA, float SPIRIT) const {
    const Amulet* amulet = player.Amulet();
    // Without an amulet there is no token to turn back, so the card scores nothing for it;
    // otherwise the amulet's own active side sets the value.
    if (!amulet) return 0.0f;
    return amulet->Data().ActiveBehaviour().Heuristic(player, gameState, VP, GROWTH, MANA, SPIRIT);
}

// --- Hatchery ---------------------------------------------------------------------------------

bool Hatchery::ShouldDiscard(Player& player, const Card& context) const {
    // True only while this very card, compared by ID and not by design, is first in the field. The
    // empty test must come first because front() on an empty field is undefined.
    return !player.Field.empty() && player.Field.front().ID == context.ID;
}

float Hatchery::CalculateFlagsHeuristic(Player&, GameState& gameState, AdvancementRef,
                                        const Card&, Currency res, float VP, float GROWTH,
                                        float MANA, float SPIRIT) const {
    // A state without a Config counts as having no point tokens.
    const int32_t tokens = gameState.Config ? gameState.Config->VPTokenCount : 0;
    return ResourceScore(res, tokens, VP, GROWTH, MANA, SPIRIT);
}

// --- LeyLineOverflow --------------------------------------------------------------------------

Currency LeyLineOverflow::PostDeterminingModifier(Currency fieldYield) const {
    // Everything except mana is dropped: a field yield of 3 mana and 2 growth returns 3 mana
    // alone.
    return Currency::Zero.With(&Currency::Mana, fieldYield.Mana);
}

// --- LifetapOracle ----------------------------------------------------------------------------

Routine LifetapOracle::WhenPlayed(AbilityCall call, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    // The refill has to come before the deck size is read below, or an empty deck would cap the
    // discards at zero.
    if (player.Deck.empty()) {
        if (player.Discard.empty()) co_return;
        co_await RefillDeckFromDiscard(player, uiDelegate, gameState,
                                       "Shuffling LifetapOracle:WhenPlayed");
    }
    // The ID is read as a card's ID on the next line, which is valid only for this type of source.
    if (context.Type() != ePCard::Card) co_return;
    const Card& card = CardRef(context.ID).GetCard(gameState.GetCardIndex());
    // Capped by the cards at hand: three Guardians over a deck of two give two rounds. The discard
    // pile is not shuffled in to make up the difference.
    const int32_t discardCount =
        std::min(static_cast<int32_t>(player.Deck.size()), GuardianCount(card, player));
    const int32_t seat = gameState.SeatOf(player);
    // Captures by reference are fine because this coroutine's frame lives on while the question is
    // awaited; the deck is read anew at each call, so a later round offers what is left.
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeDiscardCardsDecision(player.Deck, player, context, gameState, gameController, false);
    };
    AnswerAction intoActions(gameController, [&](const Answer& answer) {
        return DiscardSeveralActions(seat, context, answer, discardCount, false);
    });
    for (int32_t i = 0; i < discardCount; ++i) {
        // A human's dialog queues every discard at once; the later rounds find theirs waiting.
        co_await AskForChoice(player, context, host, computer, [&] {
            return PresentTo(DiscardSeveralPrompt(player, context, player.Deck, discardCount), uiDelegate,
                             intoActions, host, computer);
        });
    }
}

float LifetapOracle::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                             Currency, float, float GROWTH, float, float) const {
    // Half a growth for each free slot: two slots at a GROWTH of 1 score 1.
    return FreeSlots(cc) * 0.5f * GROWTH;
}

// --- SporelingReclaimer -----------------------------------------------------------------------

Currency SporelingReclaimer::GetYieldModifier(Currency, Player& player,
                                              GameState& gameState) const {
    const CardIndex& cards = gameState.GetCardIndex();
    int32_t guardian = 0;
    // Counts printed Guardians only; the modifiers that GuardianCount adds are left out.
    auto add = [&](CardRef c) { guardian += c.GetCard(cards).Resources().Guardian; };
    // The on-deck card is optional and held apart from the three lists, so it is added separately.
    // One Guardian here, two in the field and three in the deck make 6 FinalVP.
    if (player.OnDeck) add(*player.OnDeck);
    for (CardRef c : player.Field) add(c);
    for (CardRef c : player.Discard) add(c);
    for (CardRef c : player.Deck) add(c);
    return Currency::Zero.With(&Currency::FinalVP, guardian);
}

}  // namespace Starwick::Advancements

void RegisterStarwickAdvancementAbilities(AbilityRegistry& r) {
    using namespace Starwick::Advancements;
    // The string is the key by which card data finds its class, so it must change together with
    // the ClassName in the bundles; strict loading refuses a bundle whose abilities are not
    // registered.
    r.Register<CanopyExplorer>("CanopyExplorer");
    r.Register<GiantToad>("GiantToad");
    r.Register<GoldenwingGryphon>("GoldenwingGryphon");
    r.Register<Hatchery>("Hatchery");
    r.Register<LeyLineOverflow>("LeyLineOverflow");
    r.Register<LifetapOracle>("LifetapOracle");
    r.Register<SporelingReclaimer>("SporelingReclaimer");
}

}  // namespace kt
