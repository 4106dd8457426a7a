/*
 * Carries out the rules of the Briarmoor Tarn cards as stateless behaviours that work on the
 * GameState and Player handed to them. For an ability used by choice, IsUsable gates it and
 * IsWorthConsidering, where overridden, narrows it further for the computer. Invoke is a coroutine
 * that reads its candidates afresh from the current state, then puts the question to the human or
 * the computer. The usual last step is to queue the discard of the card, after the answer has been
 * awaited. HauntedHollow only yields points, TalonGorge acts on purchase, VerdantPath removes its
 * own card and WayfarerPortal queues no discard here.
 */
#include "expansions/briarmoor/tarn_abilities.h"

#include <algorithm>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "expansions/briarmoor/briarmoor_support.h"
#include "expansions/choice/choice_protocol.h"
#include "foundation/collection_ext.h"
#include "opponent/ai.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/advancement.h"
#include "rules/base_advancement_abilities.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"
#include "controller/decision_actions.h"

namespace kt {
namespace Briarmoor::TarnCards {

namespace {

// The index is checked by at(): a seat past the end throws std::out_of_range, and so does a
// negative one, which the cast turns into a huge value. Callers with an unsure seat must test it
// first, as HauntedHollow does.
Player& SeatPlayer(GameState& gameState, int32_t playerIdx) {
    return gameState.Players.at(static_cast<std::size_t>(playerIdx));
}

bool InPhase(const GameState& gameState, Turn::ePhase phase) {
    return gameState.Turn.Phase == phase;
}

// The turn's transactions can be of other kinds too, so the size of the list would overstate the
// purchases.
int32_t AdvancementPurchasesThisTurn(const Player& player) {
    return static_cast<int32_t>(std::count_if(
        player.CurrentTurnTransactions.begin(), player.CurrentTurnTransactions.end(),
        [](const Transaction& t) { return t.PCardType() == Transaction::ePCardType::Advancement; }));
}

// The dearest Advancement of the level 3 row (an empty slot counts 0).
int32_t TopLevel3Price(GameState& gameState) {
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    // Starting at 0 means a fully empty row gives a price of 0. ShortOfTheTopPrice is then false
    // for anyone with 0 or more Mana.
    int32_t best = 0;
    for (const auto& slot : gameState.Commons.Level3Advancements.Slots)
        if (slot) best = std::max(best, slot->GetAdvancement(advs).Data().Cost);
    return best;
}

// The computer keeps such a card for a turn in which it cannot afford the dearest Advancement.
bool ShortOfTheTopPrice(Player& player, GameState& gameState, const Currency& res) {
    // The price is multiplied by the purchases still left this turn. With a top price of 9 and two
    // purchases left the bar is 18: 17 Mana is short, 18 is not. Once the purchase limit is
    // reached the answer is false, whatever the Mana.
    return !player.MaxAdvancementsPurchased() &&
           res.Mana < TopLevel3Price(gameState) *
                          (player.MaxAdvancementPurchase - AdvancementPurchasesThisTurn(player));
}

// Drops the empty slots and keeps the market order, so callers can dereference each entry without
// a test.
std::vector<AdvancementRef> Present(const std::vector<Commons::Slot>& slots) {
    std::vector<AdvancementRef> out;
    for (const auto& s : slots)
        if (s) out.push_back(*s);
    return out;
}

// Puts the card's net final VP into an otherwise zero Currency. EaglesCryPeak and TalonGorge hand
// it to the computer's decision as the points at stake when the card is given up.
Currency PenaltyOf(const TarnCard& me) {
    return Currency::Zero.With(&Currency::FinalVP, me.Data().NetFinalVP());
}

}  // namespace

// --- BrambleSpire -------------------------------------------------------------------------------

Currency BrambleSpire::DecayClearing(CardRef ref, Player& player, GameState& gameState) {
    // Works out the modifier that brings a card's Decay to exactly 0. The total counts printed
    // resources, harvest bonuses and the modifiers already on the card. With 2 printed, a modifier
    // of -1 and no bonus, the total is 1 and the result is -1.
    const Card& card = ref.GetCard(gameState.GetCardIndex());
    const Currency m = player.GetCardResourceModifier(ref);
    // The bonuses are computed from the current modifier, so m has to be read first; both are then
    // added to the resources.
    const Currency h = card.GetOnHarvestBonuses(m, player.Field, player, gameState);
    return Currency::Zero.With(&Currency::Decay, -(card.Resources() + (h + m)).Decay);
}

// Lists the field cards in field order and then the card on deck, if there is one. A card whose
// Decay already totals 0 would get a zero modifier and is left out.
std::vector<CardRef> BrambleSpire::Eligible(Player& player, GameState& gameState) {
    std::vector<CardRef> out;
    for (CardRef c : player.Field)
        if (DecayClearing(c, player, gameState) != Currency::Zero) out.push_back(c);
    if (player.OnDeck && DecayClearing(*player.OnDeck, player, gameState) != Currency::Zero)
        out.push_back(*player.OnDeck);
    return out;
}

bool BrambleSpire::IsUsable(Player& player, GameState& gameState) const {
    // The order matters for cost: Eligible computes harvest bonuses for each field card, so it
    // runs only after the phase and spoilage tests pass.
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           !InPhase(gameState, Turn::ePhase::Harvest) && player.HasSpoiled() &&
           !Eligible(player, gameState).empty();
}

Routine BrambleSpire::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    // Spoilage is tested again because the state may have changed since IsUsable was asked.
    // Leaving here queues no discard.
    if (!player.HasSpoiled()) co_return;
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<CardRef> eligible = Eligible(player, gameState);
    // A log read into a changed state may leave nothing to clear: the card is kept.
    if (eligible.empty()) co_return;
    // The clearing is worked out at each call from the live player and state, not fixed when the
    // list is built. The computer's decision and the human's answer share this function, so both
    // apply the same rule.
    const CardCurrencyFunc clearing = [&player, &gameState](CardRef c) {
        return DecayClearing(c, player, gameState);
    };
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeVariablyResourceModCardsDecision(eligible, player, clearing, me, gameState, gameController);
    };
    // The lambdas hold references to locals of this coroutine. That works because the frame stays
    // alive until the co_await below has finished; they must not be kept beyond it.
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return ModifiedCard(seat, me, answer, eligible, clearing);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        return PresentTo(ChooseAmong(seat, AskingCard(player, me), IdsOf(eligible), "ui_modify_card", "ui_button_apply"),
                         uiDelegate, intoAction, host, computer);
    });
    // Queued only after the question has been awaited, so the prompt above can still refer to the
    // card.
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
}

// --- EaglesCryPeak ------------------------------------------------------------------------------

namespace {
// The test of s must come before the level test, since SelectWhere also passes empty slots to the
// predicate.
std::vector<AdvancementRef> Level2Offer(GameState& gameState) {
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    return Present(gameState.Commons.SelectWhere([&](const Commons::Slot& s) {
        return s && s->GetAdvancement(advs).Data().Level == 2;
    }));
}
}  // namespace

// Taking an Advancement here is bound by the turn's purchase limit, although no price is checked.
// At least one level 2 Advancement must be in the market.
bool EaglesCryPeak::IsUsable(Player& player, GameState& gameState) const {
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           InPhase(gameState, Turn::ePhase::Harvest) && !player.MaxAdvancementsPurchased() &&
           !Level2Offer(gameState).empty();
}

bool EaglesCryPeak::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    if (!TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res)) return false;
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    // Adds the turn and final VP of the level 2 Advancements on offer. One with 1 turn VP and
    // another with 2 final VP give 3; a sum of 0 makes the card not worth using now.
    const int32_t vp = gameState.Commons.Sum([&](const Commons::Slot& s) {
        if (!s) return 0;
        const AdvancementData& d = s->GetAdvancement(advs).Data();
        return d.Level == 2 ? d.Resources.TurnVP + d.Resources.FinalVP : 0;
    });
    return vp != 0 && ShortOfTheTopPrice(player, gameState, res);
}

Routine EaglesCryPeak::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // One list serves both the computer and the dialog, so both choose from the same offer.
    const std::vector<AdvancementRef> candidates = Level2Offer(gameState);
    const Currency loss = PenaltyOf(me);
    co_await AskForChoice(
        player, me, host,
        [&](IComputerOpponent&) {
            return AI::MakeFreeAdvancementDecision(candidates, loss, true, player, me, gameState,
                                                   gameController);
        },
        [&] { return uiDelegate.RunFreeAdvancementDialog(candidates, true, player, me); });
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
}

// --- HauntedHollow ------------------------------------------------------------------------------

Currency HauntedHollow::GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                         const TarnCard&) const {
    // An index outside the seats yields nothing; without this test SeatPlayer would throw.
    if (playerIdx < 0 || playerIdx >= gameState.NumPlayers()) return Currency::Zero;
    // The 7 final VP are not stored anywhere. They are worked out at each call, so they come and
    // go as the players' printed Decay changes.
    return SoleMostPrintedDecay(SeatPlayer(gameState, playerIdx), gameState)
               ? Currency::Zero.With(&Currency::FinalVP, 7)
               : Currency::Zero;
}

// --- NectarColony -------------------------------------------------------------------------------

bool NectarColony::IsUsable(Player& player, GameState& gameState) const {
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           InPhase(gameState, Turn::ePhase::Harvest);
}

bool NectarColony::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    // The extra Mana interests the computer only while it is below the bar of ShortOfTheTopPrice.
    // The test does not ask whether 1 Mana would close the gap.
    return TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res) &&
           ShortOfTheTopPrice(player, gameState, res);
}

Routine NectarColony::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    const int32_t seat = gameState.SeatOf(player);
    // Added before the early return below, so every path through this method gives the Mana, also
    // while preloading and for a remote player. CardRef::Null ties the modifier to no particular
    // card.
    player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1));
    // These cases end without queuing a discard or touching the display; only the Mana above has
    // taken effect.
    if (Choice::AnsweredSkip(player, me, gameState, gameController) || gameState.Preloading ||
        gameController.IsRemotePlayer(seat))
        co_return;
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
    co_await uiDelegate.UpdateCurrency(seat);
    co_await uiDelegate.UpdateUsableCards();
}

// --- PoolOfVisions ------------------------------------------------------------------------------

bool PoolOfVisions::IsUsable(Player& player, GameState& gameState) const {
    // Usable in every phase but the discard, and only with a card in the field to retain.
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           !InPhase(gameState, Turn::ePhase::Discard) && !player.Field.empty();
}

bool PoolOfVisions::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    // Narrower than IsUsable: the computer looks at this card only in the harvest. Config may be
    // null, so it is tested before FutureType is read.
    return TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res) &&
           gameState.Config && gameState.Config->FutureType == eFutureType::Present &&
           InPhase(gameState, Turn::ePhase::Harvest);
}

Routine PoolOfVisions::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // A copy, not a reference: the lambdas below read this list while the question is open, and a
    // change to the field must not alter it.
    const std::vector<CardRef> candidates = player.Field;
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeRetainCardsDecision(candidates, player, me, nullptr, gameState, gameController);
    };
    // The answer's id is the retained card. The Tarn card's type and ID go along to tell which
    // card caused the action, and kNullCardId fills the last argument, as no further card is
    // involved.
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return std::make_shared<DecisionRetainAction>(seat, answer.Id(), me.Type(), me.ID, kNullCardId);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        return PresentTo(ChooseAmong(seat, AskingCard(player, me), IdsOf(candidates), "ui_retain_card",
                                     "ui_button_retain"),
                         uiDelegate, intoAction, host, computer);
    });
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
}

// --- Stormcaller --------------------------------------------------------------------------------

bool Stormcaller::IsUsable(Player& player, GameState& gameState) const {
    // Wild spirit alone does not count: a surplus of 3 wild and no animal, forest or sky spirit
    // leaves the ability unusable.
    const Currency surplus = player.AvailableResources(gameState);
    return (surplus.AnimalSpirit > 0 || surplus.ForestSpirit > 0 || surplus.SkySpirit > 0) &&
           TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           InPhase(gameState, Turn::ePhase::Harvest);
}

bool Stormcaller::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    if (!TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res)) return false;
    // Nothing to gain if there is no Config, if the future looks at Advancements only, or if no
    // more Tarn cards may be bought this turn.
    if (!gameState.Config || gameState.Config->FutureType == eFutureType::Advancements ||
        player.MaxTarnCardsPurchased())
        return false;
    // All spirits are pooled regardless of kind: 2 animal and 1 wild make 3.
    const int32_t available = res.NonWildSpirit() + res.WildSpirit;
    TarnCardIndex& tarns = gameState.GetTarnCardIndex();
    for (const auto& slot : gameState.TarnCommons.Level2TarnCards.Slots) {
        if (!slot) continue;
        const TarnCard& t = slot->GetTarnCard(tarns);
        const Currency& cost = t.Data().Cost;
        // Looks for a level 2 Tarn card that the pooled spirits would cover but that cannot be
        // bought as things stand. With 2 animal and 1 wild, a cost of 3 sky passes the count of 3
        // yet the purchase is refused, so the answer is true. A card that can already be bought
        // gives no reason to use the ability.
        if (cost.Mana <= 2 && cost.NonWildSpirit() + cost.WildSpirit <= available &&
            !t.CreatePurchaseTransaction(res).Valid())
            return true;
    }
    return false;
}

Routine Stormcaller::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    co_await AskForChoice(
        player, me, host,
        [&](IComputerOpponent&) {
            return AI::MakeStormcallerDecision(player, me, gameState, gameController);
        },
        [&] { return uiDelegate.RunSunstoneAerieDialog(player, me, Currency::Zero); });
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
}

// --- TalonGorge ---------------------------------------------------------------------------------

Routine TalonGorge::WhenBought(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    // The player is looked up from the seat of the call, not taken from call.Owner as in the
    // Invoke methods.
    Player& player = SeatPlayer(gameState, playerIdx);
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // Integer division: 5 Mana give 2 turn VP and 1 Mana gives none, so an odd Mana adds nothing.
    const CurrencyMapFunc mapping = [](Currency c) {
        return Currency::Zero.With(&Currency::TurnVP, c.Mana / 2);
    };
    const Currency penalty = PenaltyOf(me);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeCurrencyExchangeDecision(
            player, [&](const Currency& c) { return mapping(c); }, eAbilityBenefits::Mana, eAbilityBenefits::TurnVP,
            penalty, me, gameState, gameController);
    };
    // The trade helper gets the mapping for the human and the computer's decision alike, and no
    // discard is queued in this method.
    co_await Choice::TradeTarnForTokens(player, me, gameState, uiDelegate, host, mapping, computer);
}

// --- VerdantPath --------------------------------------------------------------------------------

bool VerdantPath::IsUsable(Player& player, GameState& gameState) const {
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           !InPhase(gameState, Turn::ePhase::Harvest) && player.HasSpoiled();
}

// There is no question to answer, so the effect runs straight through: discard the card on deck,
// refill the deck, turn up a new card, remove the Tarn card.
Routine VerdantPath::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    if (!player.HasSpoiled()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    // With no card on deck there is nothing to discard: the pile is left as it is.
    if (player.OnDeck) {
        const CardRef deckCard = *player.OnDeck;
        // The card has to be on the discard pile before the refill below, so that it is among the
        // cards the refill can draw on.
        player.Discard.push_back(deckCard);
        co_await uiDelegate.DiscardDeckCard(seat, deckCard, false);
    }
    co_await RefillDeckFromDiscard(player, uiDelegate, gameState, "Shuffling VerdantPath:Invoke");
    // Games saved at version 16 or lower keep this direct way of turning up a card, so they replay
    // as they were played; from 17 on the player's own method does it.
    if (host.SaveVersion() <= 16) {
        // Cleared first, so that an empty deck leaves no card on deck. Otherwise the card just
        // discarded would be in the pile and on deck at once.
        player.OnDeck.reset();
        if (!player.Deck.empty()) {
            player.OnDeck = EnumerableExtensions::Pop(player.Deck);
            co_await uiDelegate.PushOnDeck(seat, *player.OnDeck);
        }
        co_await uiDelegate.UpdateCurrency(seat);
        // The newly turned card may leave the player spoiled again, so the display is told only if
        // the spoilage is really gone.
        if (!player.HasSpoiled()) co_await uiDelegate.OnPlayerUnspoiled(seat);
    } else {
        co_await player.RevealNewOnDeckCard(uiDelegate, gameState, host, seat, true);
    }
    // The card is removed directly and not through QueueTarnDiscard. The reference is held by
    // value, so it is still good for the display after the erase; if the player no longer has the
    // card, nothing happens.
    if (const std::optional<TarnCardRef> ref = player.FindRef(me)) {
        std::erase(player.TarnCards, *ref);
        co_await uiDelegate.DiscardTarn(seat, *ref);
    }
}

// --- WayfarerPortal -----------------------------------------------------------------------------

std::vector<CardRef> WayfarerPortal::Sources(Player& player, GameState& gameState) {
    // Finds the field cards an Advancement may be moved from. A single leader rules out the whole
    // card, whatever else is on it, and level 0 Advancements do not count. A card with a level 0
    // and a level 2 Advancement is in; one with a leader and a level 2 is out.
    CardIndex& cards = gameState.GetCardIndex();
    std::vector<CardRef> out;
    for (CardRef r : player.Field) {
        const Card& c = r.GetCard(cards);
        bool leader = false, levelled = false;
        for (const Advancement* a : c.Advancements()) {
            leader = leader || a->IsLeader();
            levelled = levelled || a->Data().Level > 0;
        }
        if (!leader && levelled) out.push_back(r);
    }
    return out;
}

std::vector<CardRef> WayfarerPortal::Targets(Player& player, GameState& gameState,
                                             const std::vector<CardRef>& sources) {
    CardIndex& cards = gameState.GetCardIndex();
    std::vector<CardRef> out;
    for (CardRef r : player.Field) {
        const Card& c = r.GetCard(cards);
        // Any free slot is enough. The search through the sources below is only for full cards,
        // which may still take an Advancement if FreeSlotsContains allows it, given what is
        // eclipsable.
        bool ok = c.FreeSlots != eSlot::None;
        for (CardRef sr : sources) {
            if (ok) break;
            const Card& s = sr.GetCard(cards);
            // A card cannot be its own source, nor can its duplicate, in either direction. If the
            // target has ID 5, a source with ID 5 or with DuplicateOf 5 is passed over.
            if (s.ID == c.ID || s.DuplicateOf == c.ID || s.ID == c.DuplicateOf) continue;
            for (const Advancement* a : s.Advancements())
                if (!a->IsLeader() &&
                    MiscExtensions::FreeSlotsContains(c, a->Slot(), a->Data().Eclipsable())) {
                    ok = true;
                    // Leaves only the loop over Advancements; the test of ok at the top then ends
                    // the loop over sources.
                    break;
                }
        }
        if (ok) out.push_back(r);
    }
    return out;
}

bool WayfarerPortal::IsUsable(Player& player, GameState& gameState) const {
    if (!TarnCardAbilityBehaviour::IsUsable(player, gameState) ||
        !InPhase(gameState, Turn::ePhase::Harvest) || player.Field.size() < 2)
        return false;
    // A quick test, coarser than Sources and Targets: the free slot and the levelled Advancement
    // may be on the same card, and a card with a leader is not ruled out.
    CardIndex& cards = gameState.GetCardIndex();
    bool free = false, levelled = false;
    for (CardRef r : player.Field) {
        const Card& c = r.GetCard(cards);
        free = free || c.FreeSlots != eSlot::None;
        for (const Advancement* a : c.Advancements()) levelled = levelled || a->Data().Level > 0;
    }
    return free && levelled;
}

bool WayfarerPortal::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    return TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res) &&
           gameState.RealityIndex == 0;
}

Routine WayfarerPortal::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    // Sources comes first because Targets depends on it. Both lists go into the human's prompt,
    // while the computer is given the sources only.
    const std::vector<CardRef> sources = Sources(player, gameState);
    const std::vector<CardRef> targets = Targets(player, gameState, sources);
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeMoveAdvancementDecision(sources, player, me, gameState, gameController);
    };
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        // An answer without a move falls back to a default MoveAdvancementAnswer, so an action is
        // still built, with the default ids in it.
        const MoveAdvancementAnswer none;
        const MoveAdvancementAnswer& m = answer.Move() ? *answer.Move() : none;
        // The Tarn card's type and ID travel with the move; this method itself does nothing to the
        // card after the answer.
        return std::make_shared<DecisionMoveAdvancementAction>(seat, m.SourceCardID, m.DestinationCardID, m.AdvancementID,
                                                               m.IndexInDestCard, me.Type(), me.ID);
    });
    co_await AskForChoice(player, me, host, computer, [&] {
        auto prompt = PromptOf<MoveAdvancementPrompt>(seat, AskingCard(player, me));
        prompt.SourceCardIds = IdsOf(sources);
        prompt.TargetCardIds = IdsOf(targets);
        return PresentTo(std::move(prompt), uiDelegate, intoAction, host, computer);
    });
}

}  // namespace Briarmoor::TarnCards

// Each class is registered under its own class name; a Tarn card class added above needs a line
// here to enter the registry.
void RegisterBriarmoorTarnAbilities(AbilityRegistry& r) {
    using namespace Briarmoor::TarnCards;
    r.Register<BrambleSpire>("BrambleSpire");
    r.Register<EaglesCryPeak>("EaglesCryPeak");
    r.Register<HauntedHollow>("HauntedHollow");
    r.Register<NectarColony>("NectarColony");
    r.Register<PoolOfVisions>("PoolOfVisions");
    r.Register<Stormcaller>("Stormcaller");
    r.Register<TalonGorge>("TalonGorge");
    r.Register<VerdantPath>("VerdantPath");
    r.Register<WayfarerPortal>("WayfarerPortal");
}

}  // namespace kt
