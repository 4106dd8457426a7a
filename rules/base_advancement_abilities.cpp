/*
 * Runs the base set abilities that move cards between a player's piles or ask for a card to
 * discard. They are coroutines: each first makes sure there is something to act on, changes the
 * piles, and then awaits the interface or the choice. RefillDeckFromDiscard is shared by the three
 * abilities that need a deck card. Choices go through AskForChoice, which is given one callback
 * for the computer opponent and one for the dialog. The pile is changed before the matching
 * interface call, and that order must be kept so that the display follows the game state.
 */
#include "rules/base_advancement_abilities.h"

#include "rules/contracts/opponent_seam.h"
#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/save_versions.h"

namespace kt {

namespace {

// Shared by the four abilities below, whose score ignores the card and the game state: a GROWTH
// weight of 3 gives 1.5.
float HalfGrowth(float GROWTH) { return GROWTH * 0.5f; }

// Offers one card of `cards` (the deck or the field list itself) to discard.
Routine AskToDiscardOneOf(const std::vector<CardRef>& cards, Player& player,
                          IUIDelegate& uiDelegate, GameState& gameState, IPhysicalCard& context,
                          IAbilityHost& host) {
    // Both callbacks hold `cards` by reference and it is not copied, so the list must outlive the
    // pending choice. The callers pass the player's own Deck or Field.
    co_await AskForChoice(
        player, context, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeDiscardCardsDecision(cards, player, context, gameState, host.Controller(),
                                               false);
        },
        [&] { return uiDelegate.RunDiscardCardsDialog(cards, player, context, false); });
}

}  // namespace

// Does nothing unless the deck is empty and the discard pile is not, so a caller may await it
// without testing first, as PeacekeeperDruid does.
Routine RefillDeckFromDiscard(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                              const char* line) {
    if (!player.Deck.empty() || player.Discard.empty()) co_return;
    // The cards are copied over before the discard pile is cleared; the other order would lose
    // them.
    player.Deck.insert(player.Deck.end(), player.Discard.begin(), player.Discard.end());
    player.Discard.clear();
    if (gameState.Config && gameState.Config->LoggingEnabled()) Log::Info(line);
    // Draws on the game's own generator, so an added or dropped shuffle would shift the random
    // results that follow it.
    EnumerableExtensions::Shuffle(player.Deck, gameState.Rand);
    co_await uiDelegate.ClearDiscardPile(gameState.SeatOf(player));
}

// --- CleansingRain ----------------------------------------------------------------------------

Routine CleansingRain::WhenPlayed(AbilityCall call, IPhysicalCard& context) const {
    // `call` is taken by value, so the coroutine keeps its own copy while suspended; these
    // references are only short names for its members.
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    if (player.Deck.empty()) {
        // With both piles empty there is nothing to offer, so the ability ends without asking.
        // Past this block the deck holds at least one card.
        if (player.Discard.empty()) co_return;
        co_await RefillDeckFromDiscard(player, uiDelegate, gameState,
                                       "Shuffling CleansingRain:WhenPlayed");
    }
    // The whole deck is offered here, whereas CalmWeather offers a single card.
    co_await AskToDiscardOneOf(player.Deck, player, uiDelegate, gameState, context,
                               host);
}

float CleansingRain::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                             Currency, float, float GROWTH, float, float) const {
    return HalfGrowth(GROWTH);
}

// --- PeacekeeperDruid -------------------------------------------------------------------------

bool PeacekeeperDruid::IsUsable(Player& player, GameState& gameState,
                                IPhysicalCardRef context) const {
    // All four conditions must hold. The last one rejects a card lying in its owner's discard
    // pile, since a negative index means it was not found there.
    return gameState.IsPlayersTurn(player) && gameState.Turn.Phase != Turn::ePhase::Harvest &&
           player.HasSpoiled() && GameEnumerableExtensions::IndexOf(player.Discard, context) < 0;
}

Routine PeacekeeperDruid::Invoke(AbilityCall call, Advancement&, IPhysicalCard&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    if (!player.HasSpoiled()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    if (player.OnDeck) {
        // A copy is taken because OnDeck is replaced further down. Until then OnDeck still holds
        // the card that was just added to the discard pile.
        const CardRef discarded = *player.OnDeck;
        player.Discard.push_back(discarded);
        co_await uiDelegate.DiscardDeckCard(seat, discarded, false);
    }
    // This must follow the discard above. With Deck and Discard both empty and card X on deck, X
    // goes to Discard, is moved into Deck by the refill and can be turned up again.
    co_await RefillDeckFromDiscard(player, uiDelegate, gameState,
                                   "Shuffling PeacekeeperDruid:Invoke");
    // Games recorded before version 17 turned up the new card without its when-brought-on-deck
    // hooks; they replay that way.
    if (save_versions::RefilledOnDeckCardRunsItsHooks(host.SaveVersion())) {
        // The return keeps newer games out of the steps below, which would otherwise turn up a
        // second card.
        co_await player.RevealNewOnDeckCard(uiDelegate, gameState, host, seat, true);
        co_return;
    }
    // After the refill the deck is empty only if the player had neither an on-deck card nor a
    // discard pile to draw from.
    if (player.Deck.empty()) {
        player.OnDeck.reset();
    } else {
        player.OnDeck = EnumerableExtensions::Pop(player.Deck);
        co_await uiDelegate.PushOnDeck(seat, *player.OnDeck);
    }
    co_await uiDelegate.UpdateCurrency(seat);
    // Asked again once the new card is in place. The check at the top required a spoiled player,
    // so a false answer here means the exchange ended that state.
    if (!player.HasSpoiled()) co_await uiDelegate.OnPlayerUnspoiled(seat);
}

float PeacekeeperDruid::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                                Currency, float, float GROWTH, float,
                                                float) const {
    return HalfGrowth(GROWTH);
}

// --- CalmWeather ------------------------------------------------------------------------------

Routine CalmWeather::WhenPlayed(AbilityCall call, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // The deck must hold a card before Peek is called below, so an empty one is refilled first, or
    // the ability ends when there is no discard pile either.
    if (player.Deck.empty()) {
        if (player.Discard.empty()) co_return;
        co_await RefillDeckFromDiscard(player, uiDelegate, gameState,
                                       "Shuffling CalmWeather:WhenPlayed");
    }
    // The card is copied into a local of the coroutine, so the callbacks can refer to it for as
    // long as the choice is pending.
    const CardRef top = EnumerableExtensions::Peek(player.Deck);
    // The dialog names the card's owner as the player whose card is offered.
    co_await AskForChoice(
        player, context, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeDiscardCardDecision(top.ID, player, context, gameState, host.Controller());
        },
        [&] { return uiDelegate.RunDiscardCardDialog(top, player, context, player); });
}

float CalmWeather::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                           Currency, float, float GROWTH, float, float) const {
    return HalfGrowth(GROWTH);
}

// --- DeadwoodHarvester ------------------------------------------------------------------------

Routine DeadwoodHarvester::WhenPlayed(AbilityCall call, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // Unlike an empty deck, an empty field has no pile to be refilled from, so the ability simply
    // ends.
    if (player.Field.empty()) co_return;
    co_await AskToDiscardOneOf(player.Field, player, uiDelegate, gameState, context,
                               host);
}

float DeadwoodHarvester::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                                 Currency, float, float GROWTH, float,
                                                 float) const {
    return HalfGrowth(GROWTH);
}

// Called by RegisterBaseSetAbilities.
void RegisterBaseSetAdvancementAbilities(AbilityRegistry& r) {
    r.Register<CleansingRain>("CleansingRain");
    r.Register<PeacekeeperDruid>("PeacekeeperDruid");
    r.Register<CalmWeather>("CalmWeather");
    r.Register<DeadwoodHarvester>("DeadwoodHarvester");
    r.Register<MindfulOwl>("MindfulOwl");
}

}  // namespace kt
