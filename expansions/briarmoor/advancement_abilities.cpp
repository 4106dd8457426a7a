/*
 * Gives the Briarmoor advancements their effects: changes to a card's yield, cards drawn at
 * harvest or kept at discard, a turn restarted after a spoil, end-of-game points and an exchange
 * of mana for points. The effects that work on a card's whole yield pass through ChangesYieldHere
 * and hold a YieldEvaluation::Changing while TotalYield asks the card for its harvest bonuses. The
 * hooks that ask the player something read the answer back from the controller's action log, so
 * live play and a replayed save end in the same code. A few branches test the save version so that
 * older logs replay by the rules they were played with.
 */
#include "expansions/briarmoor/advancement_abilities.h"

#include <algorithm>

#include "controller/decision_actions.h"
#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "controller/game_controller.h"
#include "expansions/briarmoor/briarmoor_support.h"
#include "expansions/choice/answer_action.h"
#include "expansions/choice/choice_protocol.h"
#include "opponent/ai.h"
#include "rules/ability_heuristics.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/base_advancement_abilities.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/prompts/ask.h"
#include "rules/rules_extensions.h"
#include "rules/save_versions.h"
#include "rules/events/game_events.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {
namespace Briarmoor::Advancements {

namespace {

// Null when the context is some other kind of physical card, so callers test the result before
// reading abilities from it.
const Card* AsCard(const IPhysicalCard& context) { return dynamic_cast<const Card*>(&context); }

// Compares pointers, so copies of an advancement count together because they share one behaviour
// object.
int32_t CountOf(const Card& card, const AdvancementAbilityBehaviour* ability) {
    return static_cast<int32_t>(
        std::count(card.AllAbilities().begin(), card.AllAbilities().end(), ability));
}

// The abilities that compute their change from the card's total. Wind Whisperer leaves their
// sources out of its own total.
bool IsAnyOf(const AdvancementAbilityBehaviour* a) {
    return dynamic_cast<const StagChampion*>(a) || dynamic_cast<const StormElemental*>(a) ||
           dynamic_cast<const WindWhisperer*>(a);
}

// The exclusion list with the entry's own source, and (for WindWhisperer) the sources of the
// other yield-changing eclipsable abilities on the card.
std::vector<PCardKey> OwnSource(const Advancement& source) { return {source.Key()}; }

}  // namespace

// --- OngoingEclipsableVerticalAdvancementAbilityBehaviour ---------------------------------------

bool OngoingEclipsableVerticalAdvancementAbilityBehaviour::FirstOccurrence(
    const IPhysicalCard& context, int32_t ablIdx) const {
    // Lets one copy act for all the copies on a card. With this ability at positions 1 and 3, the
    // call for index 1 passes (1 >= 1) and the call for index 3 fails (1 >= 3). A context that is
    // not a card, or a card without the ability, gives false.
    const Card* card = AsCard(context);
    if (!card) return false;
    const auto& all = card->AllAbilities();
    const auto it = std::find(all.begin(), all.end(), this);
    return it != all.end() && static_cast<int32_t>(it - all.begin()) >= ablIdx;
}

bool OngoingEclipsableVerticalAdvancementAbilityBehaviour::ChangesYieldHere(
    const IPhysicalCard& context, int32_t ablIdx, const GameState& gameState) const {
    // The second test ends a recursion: TotalYield asks for the card's harvest bonuses, which can
    // lead back through OnHarvest to the same modifier. While the card is marked as changing, that
    // inner call adds nothing.
    return FirstOccurrence(context, ablIdx) && !gameState.Evaluation.IsChanging(context);
}

Currency OngoingEclipsableVerticalAdvancementAbilityBehaviour::TotalYield(
    Currency cardYield, const CardRefList& field, Player& player, GameState& gameState,
    const IPhysicalCard& context, Exclusions excluded) {
    // The harvest bonuses are given only the part of the yield that goes beyond the card's own
    // resources, then added to the full yield. With a yield of 5 on a card whose resources are 3,
    // they are asked with 2 and the result is 5 plus what they return.
    const Card* card = AsCard(context);
    if (!card) return cardYield;
    return cardYield + card->GetOnHarvestBonuses(cardYield - card->Resources(), field, player,
                                                 gameState, excluded);
}

Currency OngoingEclipsableVerticalAdvancementAbilityBehaviour::GetYieldModifier(
    Currency, const CardRefList&, Player&, GameState&, const IPhysicalCard&, int32_t,
    const Advancement&) const {
    // The default changes nothing. The three hooks below all come here, so an ability overrides
    // this one method to act on deck, in the field and at harvest alike.
    return Currency::Zero;
}

Currency OngoingEclipsableVerticalAdvancementAbilityBehaviour::WhenOnDeck(
    Currency cardYield, Player& player, GameState& gameState, const IPhysicalCard& context,
    int32_t ablIdx, const Advancement& source) const {
    // No field is passed in on deck, so the player's current one stands in for it.
    return GetYieldModifier(cardYield, player.Field, player, gameState, context, ablIdx, source);
}

Currency OngoingEclipsableVerticalAdvancementAbilityBehaviour::WhenInField(
    Currency cardYield, const CardRefList& field, Player& player, GameState& gameState,
    const IPhysicalCard& context, int32_t ablIdx, const Advancement& source, Exclusions) const {
    // Uses the field handed in, which need not be the player's current one. The caller's
    // exclusions are dropped, since a modifier that needs a list builds its own.
    return GetYieldModifier(cardYield, field, player, gameState, context, ablIdx, source);
}

Currency OngoingEclipsableVerticalAdvancementAbilityBehaviour::OnHarvest(
    Currency cardYield, const CardRefList& field, Player& player, GameState& gameState,
    const IPhysicalCard& context, int32_t ablIdx, const Advancement& source, Exclusions) const {
    return GetYieldModifier(cardYield, field, player, gameState, context, ablIdx, source);
}

// --- StagChampion -------------------------------------------------------------------------------

Currency StagChampion::GetOnSpoilBonusModifier(Currency spoilBonus) const {
    // Returns the extra, not the new total: the caller adds it to the bonus, so 2 points become 4.
    return Currency::Zero.With(&Currency::TurnVP, spoilBonus.TurnVP);
}

Currency StagChampion::GetYieldModifier(Currency cardYield, const CardRefList& field,
                                        Player& player, GameState& gameState,
                                        const IPhysicalCard& context, int32_t ablIdx,
                                        const Advancement& source) const {
    // The first copy answers for all of them and later copies return zero, so the doubling below
    // is applied once for the whole card.
    if (!ChangesYieldHere(context, ablIdx, gameState)) return Currency::Zero;
    // Must be in place before TotalYield runs and stay alive until the return, or the bonuses
    // asked there could call back into this method without end.
    const YieldEvaluation::Changing changing(gameState.Evaluation, context);
    const auto own = OwnSource(source);
    const Currency t = TotalYield(cardYield, field, player, gameState, context, own);
    const int32_t f = CountOf(*AsCard(context), this);
    // Doubles once per copy and returns only what is added: with 3 points, one copy adds 3 (3 * 1)
    // for 6, and two copies add 9 (3 * 3) for 12. The cap of 16 keeps the shift within the range
    // of int32_t.
    return Currency::Zero.With(&Currency::TurnVP, t.TurnVP * ((1 << std::min(f, 16)) - 1));
}

// --- StormElemental -----------------------------------------------------------------------------

Currency StormElemental::GetYieldModifier(Currency cardYield, const CardRefList& field,
                                          Player& player, GameState& gameState,
                                          const IPhysicalCard& context, int32_t ablIdx,
                                          const Advancement& source) const {
    if (!ChangesYieldHere(context, ablIdx, gameState)) return Currency::Zero;
    const YieldEvaluation::Changing changing(gameState.Evaluation, context);
    const auto own = OwnSource(source);
    const Currency t = TotalYield(cardYield, field, player, gameState, context, own);
    // Cancels the decay of the whole yield, bonuses included: a total of 3 gives -3. A total of
    // zero or below is left alone, so this never adds decay. Only the first copy gets here, so the
    // decay is not taken off twice.
    return Currency::Zero.With(&Currency::Decay, -std::max(t.Decay, 0));
}

// --- WindWhisperer ------------------------------------------------------------------------------

Currency WindWhisperer::GetYieldModifier(Currency cardYield, const CardRefList& field,
                                         Player& player, GameState& gameState,
                                         const IPhysicalCard& context, int32_t ablIdx,
                                         const Advancement& source) const {
    if (!ChangesYieldHere(context, ablIdx, gameState)) return Currency::Zero;
    const YieldEvaluation::Changing changing(gameState.Evaluation, context);
    // ChangesYieldHere has already failed for a context that is not a card, so the pointer can be
    // followed here.
    const Card& card = *AsCard(context);
    std::vector<PCardKey> excluded{source.Key()};
    const auto& abilities = card.AllAbilities();
    const auto& sources = card.AllAbilitiesSources();
    // Abilities and sources are parallel lists, and a source may be null. Sources are told apart
    // by ID, so another copy of Wind Whisperer on the card is excluded as well.
    for (std::size_t i = 0; i < abilities.size() && i < sources.size(); ++i)
        if (sources[i] && sources[i]->ID != source.ID && IsAnyOf(abilities[i]))
            excluded.push_back(sources[i]->Key());
    const Currency t = TotalYield(cardYield, field, player, gameState, context, excluded);
    // Turns the three named spirits into wild ones without changing their number: 2 animal and 1
    // forest give -2, -1 and +3 wild. Wild spirit already in the yield is not touched.
    Currency out = Currency::Zero;
    out.AnimalSpirit = -t.AnimalSpirit;
    out.ForestSpirit = -t.ForestSpirit;
    out.SkySpirit = -t.SkySpirit;
    out.WildSpirit = t.AnimalSpirit + t.ForestSpirit + t.SkySpirit;
    return out;
}

// Only raises an achievement event; it changes neither the card nor the player. It counts the
// spirits as they were before this ability turns them wild.
Routine WindWhisperer::WhenPlayed(AbilityCall call, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IAbilityHost& host = call.Host;
    const int32_t seat = gameState.SeatOf(player);
    const Card* card = AsCard(context);
    // Acts only for the seat played on this machine, so an opponent's card raises nothing here.
    if (!card || seat != host.Controller().GetLocalPlayerIdx()) co_return;
    const std::optional<CardRef> ref = player.FindRef(*card);
    const Currency m = ref ? player.GetCardResourceModifier(*ref) : Currency::Zero;
    // Every copy of this ability on the card is left out of the harvest bonuses. Otherwise their
    // conversion would take away the named spirits being counted.
    std::vector<PCardKey> excluded;
    const auto& abilities = card->AllAbilities();
    for (std::size_t i = 0; i < abilities.size(); ++i)
        if (abilities[i] == this && card->AllAbilitiesSources()[i])
            excluded.push_back(card->AllAbilitiesSources()[i]->Key());
    const Currency c = card->Resources() + m +
                       card->GetOnHarvestBonuses(m, player.Field, player, gameState, excluded);
    // Needs at least five named spirits together: 2 + 2 + 1 passes, 2 + 2 + 0 does not. Wild
    // spirit does not count.
    if (c.AnimalSpirit + c.ForestSpirit + c.SkySpirit > 4)
        co_await Choice::RaiseInRealGame(gameState,
                                         std::make_shared<SpiritWhispererAchievedGameEvent>(seat));
}

Routine WindWhisperer::WhenHarvested(AbilityCall call, Card& card, int32_t) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IAbilityHost& host = call.Host;
    // A Cyrilla grant paid for this turn's spirits before the card turned them wild: the
    // payments move to wild spirit.
    CardIndex& cards = gameState.GetCardIndex();
    // The search stops at the first such advancement in field order, and the check on the last
    // action below compares against that one's ID alone.
    const Advancement* cyrilla = nullptr;
    for (CardRef r : player.Field) {
        for (const Advancement* a : r.GetCard(cards).AllAbilitiesSources())
            if (a && a->Data().Name == "Cyrilla") {
                cyrilla = a;
                break;
            }
        if (cyrilla) break;
    }
    if (!cyrilla) co_return;
    // The payments are touched only if the action read here is a resource decision made by that
    // very advancement. With another action, or none, they stay as booked.
    const auto* e = dynamic_cast<const DecisionResourceModAction*>(
        host.Controller().GetLastAction(-1).get());
    if (!e || e->SourcePcardID != cyrilla->ID) co_return;
    const std::optional<CardRef> ref = player.FindRef(card);
    Currency m = ref ? player.GetCardResourceModifier(*ref) : Currency::Zero;
    m.Guardian = std::max(0, m.Guardian - 1);
    const Currency y = card.Resources() + m;
    const auto& abilities = card.AllAbilities();
    const auto it = std::find(abilities.begin(), abilities.end(), this);
    // The index found here is that of the first copy, which is the one FirstOccurrence lets
    // through. A later index would make the modifier return zero and nothing would move.
    if (it == abilities.end()) co_return;
    const auto idx = static_cast<std::size_t>(it - abilities.begin());
    const Advancement* source = card.AllAbilitiesSources()[idx];
    if (!source) co_return;
    // Holds zero or a negative amount for a kind that was turned wild, which is what the loop
    // below moves out of the payments.
    Currency r = GetYieldModifier(y, player.Field, player, gameState, card,
                                  static_cast<int32_t>(idx), *source);
    for (Transaction& t : player.CurrentTurnTransactions) {
        if (!t.Valid()) continue;
        Currency amount = t.GetCurrency();
        // Each kind is moved once, in the first valid payment that contains it, and is then
        // cleared so later payments keep theirs. With r at -2 animal, a payment of 2 animal
        // becomes 0 animal and 2 wild, since subtracting the negative raises the wild amount.
        for (int32_t Currency::*kind :
             {&Currency::AnimalSpirit, &Currency::ForestSpirit, &Currency::SkySpirit}) {
            if (amount.*kind > 0 && r.*kind < 0) {
                amount.*kind += r.*kind;
                amount.WildSpirit -= r.*kind;
                r.*kind = 0;
            }
        }
        // Written back through the reference, so the payment keeps its place in the list and its
        // type.
        t = Transaction(amount, t.PCardType());
    }
}

// --- CallOfTheHunt ------------------------------------------------------------------------------

Routine CallOfTheHunt::WhenHarvested(AbilityCall call, Card&, int32_t) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    const int32_t seat = gameState.SeatOf(player);
    // The number of draws is fixed before the first one. The field grows inside the loop, so
    // comparing against its live size as well as counting up would draw too few. A field already
    // full draws nothing.
    const std::size_t start = player.Field.size();
    const std::size_t n = start < kFullField ? kFullField - start : 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The discard pile is shuffled in only when the next draw needs it, perhaps halfway
        // through. With both piles empty the effect ends early and the cards already drawn stay.
        // Pop below relies on the deck having a card by then.
        if (player.Deck.empty()) {
            if (player.Discard.empty()) co_return;
            co_await RefillDeckFromDiscard(player, uiDelegate, gameState,
                                           "Shuffling CallOfTheHunt:WhenPlayed");
        }
        const CardRef drawn = EnumerableExtensions::Pop(player.Deck);
        player.AddToFieldInHarvest(drawn, gameState, true);
        co_await uiDelegate.PushToFieldFromDeck(seat, drawn);
    }
}

float CallOfTheHunt::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                             Currency, float VP, float GROWTH, float MANA,
                                             float) const {
    return (GROWTH + MANA + VP) * 3.f;
}

// --- Unicorn ------------------------------------------------------------------------------------

Currency Unicorn::WhenOnDeck(Currency, Player&, GameState&, const IPhysicalCard&, int32_t,
                             const Advancement&) const {
    return Currency::Zero.With(&Currency::Growth, 1000);
}

// --- BeastbrotherHunter, WolfRider --------------------------------------------------------------

Currency BeastbrotherHunter::GetYieldModifier(const CardRefList& field) const {
    // Pays for each card the field is short of seven: a field of 5 gives Per(2), and one of 7 or
    // more gives Per(0).
    return Per(std::max(0, 7 - static_cast<int32_t>(field.size())));
}

Currency BeastbrotherHunter::WhenInField(Currency, const CardRefList& field, Player&, GameState&,
                                         const IPhysicalCard&, int32_t, const Advancement&,
                                         Exclusions) const {
    return GetYieldModifier(field);
}

Currency BeastbrotherHunter::OnHarvest(Currency, const CardRefList& field, Player&, GameState&,
                                       const IPhysicalCard&, int32_t, const Advancement&,
                                       Exclusions) const {
    return GetYieldModifier(field);
}

// Gives back what a latent card costs this ability by filling a place in the field. With at least
// one latent card, d is 1 while the field has up to seven cards and 0 beyond that. For l = 2 and n
// = 6 it is min(2, 3) - min(1, 3) = 1; for l = 3 and n = 8 it is min(3, 2) - min(2, 2) = 0.
void BeastbrotherHunter::WhenLatentCardAdded(Player& player, CardRef context) const {
    const int32_t l = player.TotalLatentFieldCardsCount;
    const int32_t n = static_cast<int32_t>(player.Field.size());
    const int32_t d = std::max(0, std::min(l, l - n + 7)) - std::max(0, std::min(l - 1, l - n + 7));
    if (d != 0) player.AddCardResourceModifier(context, Per(d));
}

float BeastbrotherHunter::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef,
                                                  const Card&, Currency, float VP, float, float,
                                                  float) const {
    return VP + VP;
}

// --- BurrowWyrm ---------------------------------------------------------------------------------

namespace {

// Whether the Wyrm's own answer declined. The discard phase's answers stand unplayed behind the
// entry being played, in the order the hooks asked them; a Wyrm on a card kept from earlier asks
// nothing, so the Wyrm's place among the field's Wyrms (`offset`) need not be where its answer
// stands. Live its answer is the newest entry; on replay the later hooks' answers follow it.
bool BurrowWyrmAnswerDeclined(const Player& player, const Advancement& context, IAbilityHost& host,
                              int32_t offset) {
    GameController& controller = host.Controller();
    const int32_t seat = player.Seat();
    int32_t own = 0;
    // Walks back from the newest entry and stops at the first that is not a decision by this seat,
    // or when there is none, so answers from before this run are not reached. If the Wyrm's own
    // answer is not found, own stays 0.
    for (int32_t k = 1;; ++k) {
        const ActionPtr a = controller.GetLastAction(k);
        const auto* answer = dynamic_cast<const DecisionResultAction*>(a.get());
        if (!answer || answer->PlayerIdx != seat) break;
        // Type and ID must both match, so another Wyrm's answer in the same run is passed over.
        if (dynamic_cast<const DecisionBurrowWyrmAction*>(answer) &&
            answer->SourcePcardType == ePCard::Advancement &&
            answer->SourcePcardID == context.ID) {
            own = k;
            break;
        }
    }
    // An answer that is not there counts as not declined, and the caller then retains the card.
    if (save_versions::BurrowWyrmReadsItsOwnAnswer(host.SaveVersion()))
        return own != 0 && host.IsLastActionCancelledDecision(own);
    // The older rule, as the live game played it: the entry at `offset` when it was queued by
    // then, which it was not when the Wyrm's own answer stands before it.
    if (own != 0 && offset > own) return false;
    return host.IsLastActionCancelledDecision(offset);
}

}  // namespace

// Runs for live play and for replay. Only live play asks, but both then read the answer from the
// log and retain the card unless it was declined.
Routine BurrowWyrm::WhenDiscarding(AbilityCall call, Card& card, Advancement& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    const std::optional<CardRef> me = player.FindRef(card);
    if (!me) co_return;
    CardIndex& cards = gameState.GetCardIndex();
    // Becomes this card's place, counted from 1, among the field's cards with this ability. As the
    // third of three Wyrms it gets 3. The older save rule uses it to find the answer.
    int32_t offset = 0;
    for (CardRef r : player.Field) {
        const auto& all = r.GetCard(cards).AllAbilities();
        if (std::find(all.begin(), all.end(), this) == all.end()) continue;
        ++offset;
        if (r.ID == me->ID) break;
    }
    if (offset == 0) co_return;
    if (gameState.Config && gameState.Config->LoggingEnabled())
        Log::Info(std::to_string(gameState.RealityIndex) + ": Entering Burrow Wyrm #" +
                  std::to_string(offset));
    // On replay the answer already stands in the log, and asking again would add a second one.
    if (!gameState.Preloading) {
        PromptSource asking;
        asking.Type = context.Type();
        asking.ID = context.ID;
        auto prompt = PromptOf<BurrowWyrmPrompt>(gameState.SeatOf(player), asking);
        prompt.CardID = me->ID;
        // Yes: into the deck; declined: discarded.
        AnswerAction intoAction(gameController, [&](const Answer& answer) {
            const bool shouldDiscard = cards.Get(prompt.CardID).ShouldDiscard(player);
            return std::make_shared<DecisionBurrowWyrmAction>(prompt.Seat, answer.Yes(), prompt.CardID,
                                                              shouldDiscard, context.Type(), context.ID);
        });
        co_await Ask({player, context.Key(), AnswerPlay::Later, offset}, prompt, host, uiDelegate,
                     [&](Answer& answer) { AI::AnswerBurrowWyrm(prompt, gameState, answer); }, intoAction);
    }
    // Read from the log and not from the prompt, which does not exist on replay.
    if (!BurrowWyrmAnswerDeclined(player, context, host, offset)) player.CardsToRetain.push_back(*me);
}

float BurrowWyrm::CalculateFlagsHeuristic(Player&, GameState& gameState, AdvancementRef,
                                          const Card&, Currency res, float VP, float GROWTH,
                                          float MANA, float SPIRIT) const {
    return ResourceScore(res, gameState.Config ? gameState.Config->VPTokenCount : 0, VP, GROWTH,
                         MANA, SPIRIT);
}

// --- Centaur, PrimalPower -----------------------------------------------------------------------

Routine Centaur::WhenBroughtOnDeck(AbilityCall call, IPhysicalCard&, Card& card) const {
    // Does nothing unless the player has spoiled. Pays the bonus, then starts the turn over by
    // readying the amulet, clearing the field and going back to planting.
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    if (!player.HasSpoiled()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    Currency bonus = Currency::Zero.With(&Currency::TurnVP, Bonus());
    // The card can raise the bonus, as Stag Champion does by adding the same number of points
    // again.
    bonus = bonus + card.GetOnSpoilBonusModifier(bonus);
    player.VPTokens += bonus.TurnVP;
    co_await uiDelegate.ForceUpdatePassiveResources(seat, false);
    // Tested after the tokens are paid, so a second use in the same turn still pays but does not
    // restart the turn again.
    if (player.TurnReset) co_return;
    // A seat without an amulet has no token to turn back; the turn still starts over.
    if (Amulet* amulet = player.Amulet()) {
        amulet->State = Amulet::AmuletState::Active;
        co_await uiDelegate.UpdateCurrency(seat);
    }
    // Collected first and removed afterwards, because erasing from the field while looping over it
    // would invalidate the iterators.
    std::vector<CardRef> discardable;
    CardIndex& cards = gameState.GetCardIndex();
    for (CardRef r : player.Field)
        if (r.GetCard(cards).ShouldDiscard(player)) discardable.push_back(r);
    for (CardRef r : discardable) {
        player.Discard.push_back(r);
        std::erase(player.Field, r);
    }
    co_await uiDelegate.DiscardField(seat, discardable);
    co_await uiDelegate.UpdateCurrency(seat);
    player.TurnReset = true;
    // Saves up to version 8 keep the phase they are in, so their logs replay as before. If the
    // phase is already planting, the loop does nothing.
    if (host.SaveVersion() > 8)
        while (gameState.Turn.Phase != Turn::ePhase::Planting) gameState.Turn.IncrementPhase();
    // The UI is told only if the steps above really ended the spoiled state.
    if (player.HasSpoiled()) co_return;
    co_await uiDelegate.OnPlayerUnspoiled(seat);
}

float Centaur::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&, Currency,
                                       float VP, float, float, float) const {
    return VP * static_cast<float>(Bonus());
}

// --- GaiasOutcast -------------------------------------------------------------------------------

Currency GaiasOutcast::GetYieldModifier(Currency, Player& player, GameState& gameState,
                                        const IPhysicalCard&, int32_t, const Advancement&) const {
    // All or nothing: 6 final points if SoleMostPrintedDecay holds for the player, otherwise none.
    return SoleMostPrintedDecay(player, gameState) ? Currency::Zero.With(&Currency::FinalVP, 6)
                                                   : Currency::Zero;
}

Currency GaiasOutcast::AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                                   const IPhysicalCard& context, const Advancement& source) const {
    // There is no ability index at the end of the game, so -1 is passed; the modifier ignores it.
    return GetYieldModifier(cardYield, player, gameState, context, -1, source);
}

// --- Nymph, PackLeader, TotemChief --------------------------------------------------------------

Currency Nymph::GetYieldModifier(Currency cardYield, Player&, GameState&, const IPhysicalCard&,
                                 int32_t, const Advancement&) const {
    // One spirit of the kind Spirit() selects for each guardian in the yield passed in, so 2
    // guardians give 2.
    return Currency::Zero.With(Spirit(), cardYield.Guardian);
}

float Nymph::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                     Currency, float, float, float, float SPIRIT) const {
    return static_cast<float>(MiscExtensions::Count(cc.FreeSlots)) * SPIRIT;
}

// --- SeedSowers ---------------------------------------------------------------------------------

namespace {
// The rate shared by the usability check, the offered exchange and the charge. They must agree, or
// the player pays a different price than the one shown.
constexpr int32_t kManaPerVP = 2;
}

bool SeedSowers::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const {
    // The card is asked, not the copy: the computer invokes the card's last Seed Sowers, so that
    // one must be the card's vertical ability in play. A copy bought this turn (not active yet)
    // or covered by a later vertical ability is not invocable, and offering it would let the
    // computer invoke it again and again to no effect.
    CardIndex& cards = gameState.GetCardIndex();
    // Type and ID are checked before the lookup, since the ID is only meaningful as a card's when
    // the context is a card.
    if (context.Type != ePCard::Card || !cards.Contains(context.ID)) return false;
    const Card& card = cards.Get(context.ID);
    const Advancement* last = nullptr;
    for (const Advancement* a : card.Advancements())
        if (&a->Data().VerticalBehaviour() == this) last = a;
    if (!last || last != card.ActiveVerticalAbilitySource()) return false;
    // Usable only in the harvest phase of the player's own turn, while not spoiled and with mana
    // for at least one point.
    return gameState.Turn.PlayerIdx == gameState.SeatOf(player) &&
           gameState.Turn.Phase == Turn::ePhase::Harvest &&
           player.AvailableResources(gameState).Mana >= kManaPerVP && !player.HasSpoiled();
}

bool SeedSowers::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                    IPhysicalCardRef context, bool mayPurchaseAdvancements) const {
    // Waits until no advancement can be bought any more, so the computer does not exchange mana it
    // could still spend on a purchase.
    if (!IsUsable(player, gameState, context) || mayPurchaseAdvancements) return false;
    CardIndex& cards = gameState.GetCardIndex();
    // Only the first card in the field with this ability is put forward, so several copies do not
    // compete for the same mana.
    for (CardRef r : player.Field) {
        const auto& all = r.GetCard(cards).AllAbilities();
        if (std::find(all.begin(), all.end(), this) != all.end()) return r.ID == context.ID;
    }
    return false;
}

float SeedSowers::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                          Currency, float VP, float, float MANA, float) const {
    // Values the exchange as points per mana. A mana weight of zero gives 0 instead of a division
    // by zero.
    return MANA != 0.f ? VP / MANA : 0.f;
}

// Books only the mana side of the exchange, worked back from the points in the answer: 3 points
// cost 6 mana. An answer that is null or of another kind costs nothing.
Routine SeedSowers::ChargeCost(const IGameAction* answer, Player& player, GameState& gameState,
                               IUIDelegate& uiDelegate) {
    const auto* decision = dynamic_cast<const DecisionResourceModAction*>(answer);
    if (!decision) co_return;
    player.CurrentTurnTransactions.emplace_back(
        Currency::Zero.With(&Currency::Mana, kManaPerVP * decision->ResourceModifier.TurnVP),
        Transaction::ePCardType::AbilityInvokation);
    // Comes after the payment is booked, because the sum must include it. With amulets switched
    // off in the config, an active amulet moves to Using once the mana spent equals all the mana
    // the player has.
    Amulet* amulet = player.Amulet();
    if (gameState.Config && !gameState.Config->EnableAmulets() && amulet &&
        amulet->State == Amulet::AmuletState::Active &&
        CurrencyExtensions::Sum(player.CurrentTurnTransactions).Mana ==
            player.GetEvaluatedResources(gameState).Mana)
        amulet->State = Amulet::AmuletState::Using;
    const int32_t seat = gameState.SeatOf(player);
    co_await uiDelegate.UpdateCurrency(seat);
    co_await uiDelegate.UpdateUsableCards();
}

Routine SeedSowers::Invoke(AbilityCall call, Advancement&, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    const int32_t available = player.AvailableResources(gameState).Mana;
    // Saves up to version 17 replay without looking for an answer: all available mana is
    // exchanged. With 7 mana that is 3 points for 6 mana, and the odd one stays.
    if (host.SaveVersion() <= 17 && gameState.Preloading) {
        const int32_t h = available / kManaPerVP;
        player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::TurnVP, h));
        player.CurrentTurnTransactions.emplace_back(
            Currency::Zero.With(&Currency::Mana, kManaPerVP * h),
            Transaction::ePCardType::AbilityInvokation);
        co_return;
    }
    // The choice is already answered, so only its cost is booked and nobody is asked again.
    if (Choice::AnsweredSkip(player, context, gameState, gameController)) {
        co_await ChargeCost(gameController.GetLastAction(1).get(), player, gameState, uiDelegate);
        co_return;
    }
    // Whole division, so an odd mana buys nothing: 7 mana gives 3 points, the same as 6.
    const CurrencyMapFunc modifierFunc = [](const Currency& x) {
        return Currency::Zero.With(&Currency::TurnVP, x.Mana / kManaPerVP);
    };
    const Currency penalty = Currency::Zero.With(&Currency::Mana, available);
    // The computer decides through the first function and a person through the dialog. Both paths
    // come back to the check below, which reads the result from the log.
    co_await AskDirect(
        player, context, host,
        [&](IComputerOpponent&) {
            return AI::MakeCurrencyExchangeDecision(
                player, [&](const Currency& c) { return modifierFunc(c); },
                eAbilityBenefits::Mana, eAbilityBenefits::TurnVP, penalty, context, gameState,
                gameController);
        },
        [&] {
            return uiDelegate.RunCurrencyExchangeDialog(modifierFunc, eAbilityBenefits::Mana,
                                                        kManaPerVP, available,
                                                        eAbilityBenefits::TurnVP, player, context);
        });
    // A declined exchange must leave before the charge, so it costs no mana.
    if (host.IsLastActionCancelledDecision(1)) co_return;
    co_await ChargeCost(gameController.GetLastAction(1).get(), player, gameState, uiDelegate);
}

}  // namespace Briarmoor::Advancements

// The strings are the keys the abilities are looked up by in the registry, so a changed key no
// longer finds its behaviour. A new ability in this set needs its own entry here.
void RegisterBriarmoorAdvancementAbilities(AbilityRegistry& r) {
    using namespace Briarmoor::Advancements;
    r.Register<StagChampion>("StagChampion");
    r.Register<StormElemental>("StormElemental");
    r.Register<WindWhisperer>("WindWhisperer");
    r.Register<CallOfTheHunt>("CallOfTheHunt");
    r.Register<Unicorn>("Unicorn");
    r.Register<BeastbrotherHunter>("BeastbrotherHunter");
    r.Register<WolfRider>("WolfRider");
    r.Register<BurrowWyrm>("BurrowWyrm");
    r.Register<Centaur>("Centaur");
    r.Register<PrimalPower>("PrimalPower");
    r.Register<GaiasOutcast>("GaiasOutcast");
    r.Register<Nymph>("Nymph");
    r.Register<PackLeader>("PackLeader");
    r.Register<TotemChief>("TotemChief");
    r.Register<SeedSowers>("SeedSowers");
}

}  // namespace kt
