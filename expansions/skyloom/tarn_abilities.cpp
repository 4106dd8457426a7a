/*
 * Carries out the rules of the Skyloom Tarn cards and registers each class under its name. Some
 * cards only compute a Currency when the game evaluates a yield, and the amulet-dependent ones
 * read the seat's amulet afresh at that moment. Others act when bought, when invoked or when the
 * game ends, as coroutines that change the player and then wait for the UI. Cards that offer a
 * decision first check for a skip answer, then hand the question over with one callback for the
 * computer opponent and one for the dialog. IsUsable gates an invocation by the rules, while
 * IsWorthConsidering narrows it further by whether it seems useful.
 */
#include "expansions/skyloom/tarn_abilities.h"

#include <algorithm>

#include "rules/contracts/opponent_seam.h"
#include "controller/game_controller.h"
#include "expansions/choice/choice_protocol.h"
#include "expansions/skyloom/skyloom_support.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"
#include "controller/decision_actions.h"

namespace kt {
namespace Skyloom::TarnCards {

namespace {

// The yield methods below test this before calling SeatPlayer, which throws on an index without a
// seat. A bad index then yields Currency::Zero instead.
bool ValidSeat(const GameState& gameState, int32_t playerIdx) {
    return playerIdx >= 0 && playerIdx < gameState.NumPlayers();
}

// The pointer to member picks which counter is set; the others stay at zero. Only(&Currency::Mana,
// 3) is 3 Mana and nothing else.
Currency Only(int32_t Currency::*counter, int32_t value) {
    return Currency::Zero.With(counter, value);
}

// The field's spirits of one kind become wild spirits.
Currency ToWild(const Currency& fieldYield, int32_t Currency::*spirit) {
    // The result is a change to add to the yield, not the new yield. With 3 animal spirits in the
    // field it is -3 animal and +3 wild, so the number of spirits stays the same and wild spirits
    // already there are untouched.
    const int32_t n = fieldYield.*spirit;
    return Currency::Zero.With(spirit, -n).With(&Currency::WildSpirit, n);
}

// The card's own net final VP as a Currency. HaloMountain and SkyGarden hand it to the computer
// opponent, so it can weigh the points on the card against the TurnVP offered.
Currency Penalty(const TarnCard& me) { return Only(&Currency::FinalVP, me.Data().NetFinalVP()); }

}  // namespace

// --- BorderwatchBog ---------------------------------------------------------------------------

Routine BorderwatchBog::WhenGameEnds(AbilityCall call, TarnCard&,
                                     Routine plantingPhaseRoutine) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    Player& player = SeatPlayer(gameState, playerIdx);
    while (gameState.Turn.Phase != Turn::ePhase::Planting) gameState.Turn.IncrementPhase();
    while (gameState.Turn.PlayerIdx != playerIdx) gameState.Turn.IncrementTurn();
    // The turn state must already stand at this seat's planting phase here, since the two loops
    // above moved it there before the UI and the extra phase begin.
    co_await uiDelegate.StartPlayerTurn(playerIdx);
    // The caller supplies the phase as a routine; it is moved because it is run just once.
    // Spoilage and field size are read after it ends, so they reflect what the player did in it.
    co_await std::move(plantingPhaseRoutine);
    if (player.HasSpoiled()) co_return;
    // One box token for each card left in the field: six cards add 6. A spoiled player has already
    // left the routine and gets none.
    player.BoxVPTokens += static_cast<int32_t>(player.Field.size());
    co_await uiDelegate.UpdateCurrency(playerIdx);
}

// --- CrystalCavern ----------------------------------------------------------------------------

bool CrystalCavern::IsUsable(Player& player, GameState& gameState) const {
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           gameState.Turn.Phase == Turn::ePhase::Harvest;
}

bool CrystalCavern::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    if (!TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res)) return false;
    // When the future type is not TarnCards, a remaining Advancement purchase is reason enough to
    // want the Mana. The next test therefore lets through only the TarnCards type, with purchases
    // of both kinds still open.
    if (gameState.Config->FutureType != eFutureType::TarnCards &&
        !player.MaxAdvancementsPurchased())
        return true;
    if (!player.MaxAdvancementsPurchased() || player.MaxTarnCardsPurchased()) return false;
    const TarnCardIndex& tarns = gameState.Indices.TarnCards;
    // Empty slots are skipped. One common costing 3 Mana or more is enough; a row of cards costing
    // 2 or less gives false.
    return gameState.TarnCommons.Any([&](const TarnCommons::Slot& s) {
        return s && s->GetTarnCard(tarns).Data().Cost.Mana > 2;
    });
}

Routine CrystalCavern::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    const int32_t seat = gameState.SeatOf(player);
    // The 3 Mana is booked under the null card reference, so it belongs to no particular card, and
    // it comes before the lookup: it stays even if the card is not found among the player's Tarn
    // cards.
    player.AddCardResourceModifier(CardRef::Null, Only(&Currency::Mana, 3));
    const std::optional<TarnCardRef> ref = player.FindRef(me);
    if (!ref) co_return;
    // The reference was copied out of the list by FindRef, so it remains usable after the erase,
    // both for the pile and for the UI call at the end.
    std::erase(player.TarnCards, *ref);
    // The card is the next one the level-1 pile gives.
    std::vector<TarnCardRef> newDeck{*ref};
    // The queue is rebuilt so that the returned card goes ahead of the rest. If the pile holds A,
    // B and the card is C, the new order is C, A, B; an empty pile ends up with C alone.
    const std::vector<TarnCardRef> rest = gameState.TarnCommons.Level1Deck.Cards.ToList();
    newDeck.insert(newDeck.end(), rest.begin(), rest.end());
    gameState.TarnCommons.Level1Deck.Cards = CowQueue<TarnCardRef>(newDeck);
    co_await uiDelegate.UpdateCurrency(seat);
    co_await uiDelegate.DiscardTarn(seat, *ref);
}

// --- FrostcrownCrest, SundialSavanna, GaiasTears, MedusaGrotto ---------------------------------

Currency FrostcrownCrest::GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                           const TarnCard&) const {
    // The seat test must come first, because the amulet test looks up the player. The yield
    // appears as soon as the amulet counts as in use and is zero until then.
    if (!ValidSeat(gameState, playerIdx) || !AmuletInUse(SeatPlayer(gameState, playerIdx)))
        return Currency::Zero;
    return Only(&Currency::Mana, 2);
}

Currency SundialSavanna::GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                          const TarnCard&) const {
    if (!ValidSeat(gameState, playerIdx) || !AmuletInUse(SeatPlayer(gameState, playerIdx)))
        return Currency::Zero;
    return Only(&Currency::WildSpirit, 1);
}

Currency GaiasTears::GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                      const TarnCard&) const {
    if (!ValidSeat(gameState, playerIdx)) return Currency::Zero;
    // One final VP for each Tarn card the player holds at the time of asking, this one included if
    // it is among them: four cards give 4.
    return Only(&Currency::FinalVP,
                static_cast<int32_t>(SeatPlayer(gameState, playerIdx).TarnCards.size()));
}

Currency MedusaGrotto::GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                        const TarnCard&) const {
    if (!ValidSeat(gameState, playerIdx)) return Currency::Zero;
    Player& player = SeatPlayer(gameState, playerIdx);
    // Collects the keys the nested evaluation is to leave out. The player's Tarn cards go in
    // first, and with them this card itself, so that evaluating the resources does not come back
    // to this method.
    std::vector<PCardKey> exclusions;
    for (TarnCardRef t : player.TarnCards) exclusions.push_back(t.Key());
    // Leaders sleeved in the field, then the discard pile, then the deck.
    for (const auto* pile : {&player.Field, &player.Discard, &player.Deck})
        for (CardRef c : *pile)
            for (const Advancement* a : c.GetCard(gameState.Indices.Cards).Advancements())
                if (a->IsLeader()) exclusions.push_back(a->Key());
    if (const Amulet* amulet = player.Amulet()) exclusions.push_back(amulet->Key());
    // A complete evaluation is run with the exclusions, but only its final VP is passed on. Mana,
    // spirits and the other counters are dropped, as they are already counted elsewhere in the
    // player's yield.
    return Only(&Currency::FinalVP, player.EvaluateResources(gameState, exclusions).FinalVP);
}

// --- HaloMountain, SkyGarden ------------------------------------------------------------------

Currency HaloMountain::Exchange(const Currency& spent) {
    // The four kinds count alike, and the result holds both the cost and the gain. Spending 1
    // animal and 2 wild spirits gives -1 animal, -2 wild and +6 TurnVP. Five spirits reach the
    // limit of 10; a sixth would still be deducted but add nothing.
    const int32_t total = spent.AnimalSpirit + spent.ForestSpirit + spent.SkySpirit +
                          spent.WildSpirit;
    return Currency::Zero.With(&Currency::AnimalSpirit, -spent.AnimalSpirit)
        .With(&Currency::ForestSpirit, -spent.ForestSpirit)
        .With(&Currency::SkySpirit, -spent.SkySpirit)
        .With(&Currency::WildSpirit, -spent.WildSpirit)
        .With(&Currency::TurnVP, std::min(2 * total, 10));
}

Routine HaloMountain::WhenBought(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    Player& player = SeatPlayer(gameState, playerIdx);
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const eAbilityBenefits inputs = eAbilityBenefits::AnimalSpirit |
                                    eAbilityBenefits::ForestSpirit | eAbilityBenefits::SkySpirit |
                                    eAbilityBenefits::WildSpirit;
    // Both wrappers call the same Exchange, so the computer and the dialog work with one rate. Two
    // are needed because one side takes its argument by reference and the other by value.
    const std::function<Currency(const Currency&)> exchange = &HaloMountain::Exchange;
    const CurrencyMapFunc dialogExchange = [](Currency c) { return Exchange(c); };
    co_await AskDirect(
        player, me, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeCurrencyExchangeDecision(player, exchange, inputs,
                                                   eAbilityBenefits::TurnVP, Penalty(me), me,
                                                   gameState, gameController);
        },
        [&] {
            return uiDelegate.RunCurrencyExchangeDialog(dialogExchange, inputs, 1, 5,
                                                        eAbilityBenefits::TurnVP, player, me);
        });
    // Queued after the question has been dealt with, so the card is still in place while the
    // choice is made. The early return on a skip answer passes over this step too.
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
}

Currency SkyGarden::Mapping(const Currency& surplus) {
    // Two TurnVP per Growth, at most 10: 3 Growth gives 6, and 5 or 8 both give 10. Unlike
    // HaloMountain::Exchange, the result names only the gain and contains no deduction of Growth.
    return Only(&Currency::TurnVP, std::min(2 * surplus.Growth, 10));
}

Routine SkyGarden::WhenBought(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    Player& player = SeatPlayer(gameState, playerIdx);
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::function<Currency(const Currency&)> mapping = &SkyGarden::Mapping;
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeCurrencyExchangeDecision(player, mapping, eAbilityBenefits::Growth, eAbilityBenefits::TurnVP,
                                               Penalty(me), me, gameState, gameController);
    };
    // The computer callback uses the same mapping as the trade itself, so its estimate follows the
    // same rate.
    co_await Choice::TradeTarnForTokens(player, me, gameState, uiDelegate, host, mapping, computer);
}

// --- HarpyCanyon ------------------------------------------------------------------------------

bool HarpyCanyon::HasWhenPlayedAbility(const Card& card) {
    return std::any_of(card.AllAbilities().begin(), card.AllAbilities().end(),
                       [](const AdvancementAbilityBehaviour* a) {
                           // The ability list may contain null entries, so the pointer is tested
                           // before use.
                           return a && a->IsWhenPlayedAbility();
                       });
}

std::vector<CardRef> HarpyCanyon::Eligible(const Player& player, const GameState& gameState) {
    std::vector<CardRef> out;
    // Only field cards are looked at; the card on deck does not count, even if it has such an
    // ability.
    for (CardRef c : player.Field)
        if (HasWhenPlayedAbility(c.GetCard(gameState.Indices.Cards))) out.push_back(c);
    return out;
}

bool HarpyCanyon::IsUsable(Player& player, GameState& gameState) const {
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           gameState.Turn.Phase == Turn::ePhase::Planting && !player.Field.empty() &&
           !Eligible(player, gameState).empty();
}

bool HarpyCanyon::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    return TarnCardAbilityBehaviour::IsWorthConsidering(player, gameState, res) &&
           player.EvaluateSpoilage() > 2;
}

Routine HarpyCanyon::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // Worked out again rather than taken from IsUsable, since the field may differ by the time the
    // routine runs.
    const std::vector<CardRef> eligible = Eligible(player, gameState);
    // An invocation read from a log into a changed state may find nothing to re-play.
    if (eligible.empty()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeRePlayAdvancementDecision(eligible, player, me, gameState, gameController);
    };
    // Turns the picked Advancement's ID into the re-play action, together with the seat and this
    // card's type and ID.
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return std::make_shared<DecisionRePlayAdvancementAction>(seat, answer.Id(), me.Type(), me.ID);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        // The Advancements of the eligible cards that play an ability when played.
        std::vector<int32_t> offered;
        for (CardRef c : eligible)
            for (AdvancementRef a : c.GetCard(gameState.GetCardIndex()).AdvancementRefs()) {
                // An Advancement keeps its ability in either of two behaviours, so both are
                // checked. The others on an eligible card are left out: the computer is given the
                // cards, but the dialog lists single Advancements.
                const AdvancementData& d = a.GetAdvancement(gameState.GetAdvancementIndex()).Data();
                if (d.Behaviour().IsWhenPlayedAbility() || d.VerticalBehaviour().IsWhenPlayedAbility())
                    offered.push_back(a.ID);
            }
        auto prompt = ChooseAmong(seat, AskingCard(player, me), std::move(offered), "ui_title_select_advancement",
                                  "ui_common_select");
        // The offered numbers are Advancement IDs, so the prompt has to be told that its items are
        // Advancements before it is shown.
        prompt.Kind = CardChoicePrompt::Items::Advancements;
        return PresentTo(std::move(prompt), uiDelegate, intoAction, host, computer);
    });
}

// --- Post-determining cards -------------------------------------------------------------------

Currency HeavenlightPortal::PostDeterminingModifier(Currency fieldYield, Player&,
                                                    GameState&) const {
    // This card and the next two each convert a different kind of spirit, so a player holding
    // several never has the same spirit converted twice.
    return ToWild(fieldYield, &Currency::AnimalSpirit);
}
Currency HowlingPeak::PostDeterminingModifier(Currency fieldYield, Player&, GameState&) const {
    return ToWild(fieldYield, &Currency::ForestSpirit);
}
Currency SplitRock::PostDeterminingModifier(Currency fieldYield, Player&, GameState&) const {
    return ToWild(fieldYield, &Currency::SkySpirit);
}

// --- SilverTree -------------------------------------------------------------------------------

bool SilverTree::IsUsable(Player& player, GameState& gameState) const {
    // Needs the amulet in use and something to discard, and is closed during the discard phase.
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) && AmuletInUse(player) &&
           gameState.Turn.Phase != Turn::ePhase::Discard &&
           (player.OnDeckAvailable() || !player.Field.empty());
}

Routine SilverTree::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // The card on deck, if there is one, comes before the field cards. Both the computer and the
    // dialog choose from this same list.
    std::vector<CardRef> candidates;
    if (player.OnDeck) candidates.push_back(*player.OnDeck);
    candidates.insert(candidates.end(), player.Field.begin(), player.Field.end());
    if (candidates.empty()) co_return;
    co_await AskForChoice(
        player, me, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeDiscardCardsDecision(candidates, player, me, gameState, gameController,
                                               true);
        },
        [&] { return uiDelegate.RunDiscardCardsDialog(candidates, player, me, false); });
}

// --- SunweaverCopse ---------------------------------------------------------------------------

Routine SunweaverCopse::WhenBought(AbilityCall call, TarnCard&) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    // With nothing in the VP pool the purchase has no effect on the player's tokens.
    if (gameState.VPPool() <= 0) co_return;
    Player& player = SeatPlayer(gameState, playerIdx);
    // Only tokens the player really took from the pool move, so that no count goes below zero
    // and the pool never exceeds the game's token count.
    const int32_t moved = std::clamp(player.VPTokens, 0, kTokens);
    // Both counts change by the same amount, so the player's tokens together stay equal. A player
    // with fewer than kTokens moves what there is, and one with none moves nothing.
    player.VPTokens -= moved;
    player.BoxVPTokens += moved;
}

}  // namespace Skyloom::TarnCards

void RegisterSkyloomTarnAbilities(AbilityRegistry& r) {
    using namespace Skyloom::TarnCards;
    // The string is the key under which the registry holds the class, so it has to stay the same
    // as the name used to look the ability up.
    r.Register<BorderwatchBog>("BorderwatchBog");
    r.Register<CrystalCavern>("CrystalCavern");
    r.Register<FrostcrownCrest>("FrostcrownCrest");
    r.Register<GaiasTears>("GaiasTears");
    r.Register<HaloMountain>("HaloMountain");
    r.Register<HarpyCanyon>("HarpyCanyon");
    r.Register<HeavenlightPortal>("HeavenlightPortal");
    r.Register<HowlingPeak>("HowlingPeak");
    r.Register<MedusaGrotto>("MedusaGrotto");
    r.Register<SilverTree>("SilverTree");
    r.Register<SkyGarden>("SkyGarden");
    r.Register<SplitRock>("SplitRock");
    r.Register<SundialSavanna>("SundialSavanna");
    r.Register<SunweaverCopse>("SunweaverCopse");
}

}  // namespace kt
