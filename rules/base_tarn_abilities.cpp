/*
 * Carries out the base set's less simple Tarn cards and the active side of its mana token. The
 * behaviours keep no state of their own: a test such as IsUsable reads the player and the game,
 * and the matching Invoke or Evoke gets both through its AbilityCall and writes the outcome to the
 * player or the token. Where a decision is needed, AskForChoice receives one callback for the
 * computer opponent and one for the dialog.
 */
#include "rules/base_tarn_abilities.h"

#include <algorithm>

#include "rules/contracts/opponent_seam.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {
namespace TarnCards {

namespace {
// The comparison is strict: spoilage 3 leaves BloomingArbor unusable, 4 lets it run.
constexpr int32_t kSpoiledAbove = 3;
// A combined `flag` matches only when all its bits are set; further bits in `flags` do not matter.
bool Has(eAbilityBenefits flags, eAbilityBenefits flag) {
    return (flags & flag) == flag;
}
}  // namespace

// --- StreamOfVigor ----------------------------------------------------------------------------

Currency StreamOfVigor::OnHarvest(GameState& gameState, int32_t playerIdx,
                                  const TarnCard& me) const {
    // A seat outside the player list only skips the limit; the yield below is still returned.
    if (playerIdx >= 0 && playerIdx < gameState.NumPlayers())
        gameState.Players[static_cast<std::size_t>(playerIdx)].MaxAdvancementPurchase = 3;
    return GetYieldModifier(gameState, playerIdx, me);
}

Currency StreamOfVigor::GetYieldModifier(GameState&, int32_t, const TarnCard&) const {
    return Currency::Zero.With(&Currency::Mana, 2);
}

// --- BloomingArbor ----------------------------------------------------------------------------

bool BloomingArbor::IsUsable(Player& player, GameState& gameState) const {
    // The general conditions come first, so spoilage is evaluated only for a card that passes
    // them.
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           player.EvaluateSpoilage() > kSpoiledAbove;
}

Routine BloomingArbor::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    // Repeats the spoilage test of IsUsable, so a call at 3 or less ends with no Growth given and
    // the card kept.
    if (player.EvaluateSpoilage() <= kSpoiledAbove) co_return;
    const int32_t seat = gameState.SeatOf(player);
    player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Growth, 1));
    co_await uiDelegate.UpdateCurrency(seat);
    // Spoilage was above 3 at the start, so 3 or less here means the limit was crossed while this
    // ability ran. Evaluated before the modifier, it would only repeat the first answer.
    if (player.EvaluateSpoilage() <= kSpoiledAbove) co_await uiDelegate.OnPlayerUnspoiled(seat);
    const std::optional<TarnCardRef> ref = player.FindRef(me);
    if (!ref) co_return;
    // `ref` is held by value, so it still serves DiscardTarn once its entry is gone. It has to be
    // in the list, as erasing end() is undefined.
    player.TarnCards.erase(std::find(player.TarnCards.begin(), player.TarnCards.end(), *ref));
    co_await uiDelegate.DiscardTarn(seat, *ref);
}

// --- AshfoldOfEnts ----------------------------------------------------------------------------

bool AshfoldOfEnts::NeedsGuardian(CardRef cardRef, GameState& gameState) {
    // One fitting Advancement is enough; leaders and inactive ones are passed over whatever their
    // benefits say.
    for (const Advancement* a : cardRef.GetCard(gameState.GetCardIndex()).Advancements())
        if (!a->IsLeader() && a->Active && Has(a->Data().AbilityBenefits, eAbilityBenefits::Guardian))
            return true;
    return false;
}

bool AshfoldOfEnts::TarnBenefitsFromGuardian(TarnCardRef tarnCardRef, GameState& gameState) {
    const TarnCard& t = tarnCardRef.GetTarnCard(gameState.GetTarnCardIndex());
    // Equality rather than Has, so a third tag beside Guardian and Mana disqualifies the card.
    return t.Active &&
           t.Data().InvocationTags == (eAbilityBenefits::Guardian | eAbilityBenefits::Mana);
}

bool AshfoldOfEnts::IsUsable(Player& player, GameState& gameState) const {
    if (!TarnCardAbilityBehaviour::IsUsable(player, gameState) ||
        gameState.Turn.Phase == Turn::ePhase::Discard)
        return false;
    for (CardRef c : player.Field)
        if (NeedsGuardian(c, gameState)) return true;
    if (player.OnDeck && NeedsGuardian(*player.OnDeck, gameState)) return true;
    // Reached when no deck card needs Guardian. Only the first fitting Tarn card is followed up:
    // the field test does not depend on which one it is, so the `return false` after it saves
    // repeating the test for the others.
    for (TarnCardRef t : player.TarnCards) {
        if (!TarnBenefitsFromGuardian(t, gameState)) continue;
        for (CardRef c : player.Field) {
            const auto& advs = c.GetCard(gameState.GetCardIndex()).Advancements();
            if (!advs.empty() && !advs[0]->IsLeader()) return true;
        }
        return false;
    }
    return false;
}

// Collects the cards that need Guardian, the one on deck first. If no field card is among them,
// one is added as a fallback, so the result is empty only when the field is empty and nothing is
// on deck.
std::vector<CardRef> AshfoldOfEnts::FindSelectableTargetCards(Player& player,
                                                              GameState& gameState,
                                                              const IPhysicalCard& context) {
    std::vector<CardRef> out;
    if (player.OnDeck && NeedsGuardian(*player.OnDeck, gameState)) out.push_back(*player.OnDeck);
    // IDs are compared only for a deck-card context, so another kind of card with the same number
    // hides no field card.
    const bool deckCardContext = context.Type() == ePCard::Card;
    for (CardRef c : player.Field) {
        if (deckCardContext && c.ID == context.ID) continue;
        if (NeedsGuardian(c, gameState)) out.push_back(c);
    }
    // The card on deck alone does not end the search, whereas a single field card does.
    const bool onlyOnDeck = out.size() == 1 && player.OnDeck && out.front() == *player.OnDeck;
    if (out.size() >= 2 || (out.size() == 1 && !onlyOnDeck)) return out;
    if (player.Field.empty()) {
        if (player.OnDeck && out.empty()) out.push_back(*player.OnDeck);
        return out;
    }
    // The field card with the most Advancements, the earliest among equals.
    const CardIndex& cards = gameState.GetCardIndex();
    CardRef best = player.Field.front();
    // With 2, 3 and 3 Advancements `best` moves to the second card and stays there, as the
    // comparison is strict.
    for (CardRef c : player.Field)
        if (c.GetCard(cards).Advancements().size() > best.GetCard(cards).Advancements().size())
            best = c;
    out.push_back(best);
    return out;
}

Routine AshfoldOfEnts::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // Worked out once, so the computer and the dialog choose from the same list. The callbacks
    // hold it by reference; it lives in the coroutine frame until the awaited choice is over.
    const std::vector<CardRef> targets = FindSelectableTargetCards(player, gameState, me);
    const Currency mod = Currency::Zero.With(&Currency::Guardian, 1);
    co_await AskForChoice(
        player, me, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeResourceModCardsDecision(targets, player, mod, me, gameState,
                                                   host.Controller());
        },
        [&] { return uiDelegate.RunChooseCardToResourceModDialog(targets, player, mod, me); });
}

// --- SunstoneAerie ----------------------------------------------------------------------------

const Currency SunstoneAerie::SunstoneAerieCost = Currency::Zero.With(&Currency::Mana, 2);

bool SunstoneAerie::IsUsable(Player& player, GameState& gameState) const {
    // Wild spirits are not asked for: a player whose only spirits are wild has nothing to convert.
    const Currency available = player.AvailableResources(gameState);
    return available.Mana >= SunstoneAerieCost.Mana &&
           (available.ForestSpirit > 0 || available.AnimalSpirit > 0 ||
            available.SkySpirit > 0) &&
           TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           gameState.Turn.Phase == Turn::ePhase::Harvest;
}

// Looks for a Level 2 card whose spirits suffice in number but not in kind. With 1 forest and 1
// animal spirit against a cost of 2 forest, the totals match at 2, and if the purchase is still
// not valid the answer is true.
bool SunstoneAerie::IsWorthConsidering(Player& player, GameState& gameState, Currency res) const {
    if (!IsUsable(player, gameState) || player.MaxTarnCardsPurchased()) return false;
    const int32_t spirits = res.AnimalSpirit + res.ForestSpirit + res.SkySpirit + res.WildSpirit;
    TarnCardIndex& tarns = gameState.GetTarnCardIndex();
    for (const auto& slot : gameState.TarnCommons.Level2TarnCards.Slots) {
        if (!slot) continue;
        const TarnCard& t = slot->GetTarnCard(tarns);
        const Currency& cost = t.Data().Cost;
        const int32_t spiritCost =
            cost.AnimalSpirit + cost.ForestSpirit + cost.SkySpirit + cost.WildSpirit;
        if (cost.Mana <= SunstoneAerieCost.Mana && spiritCost <= spirits &&
            !t.CreatePurchaseTransaction(res).Valid())
            return true;
    }
    return false;
}

Routine SunstoneAerie::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    co_await AskForChoice(
        player, me, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeSunstoneAerieDecision(player, me, gameState, host.Controller());
        },
        [&] { return uiDelegate.RunSunstoneAerieDialog(player, me, SunstoneAerieCost); });
    // The answer waits in the log for the phase loop; a refusal costs nothing.
    if (host.IsLastActionCancelledDecision(1)) co_return;
    // Booked only after the answer, and before the token test below, whose sum must include this
    // cost.
    player.CurrentTurnTransactions.emplace_back(SunstoneAerieCost,
                                                Transaction::ePCardType::AbilityInvokation);
    Amulet* token = player.Amulet();
    // With a Config that does not enable amulets, an active token turns to Using once the turn's
    // transactions equal the evaluated Mana. At 3 Mana, an earlier 1 plus these 2 does it; at 4
    // the token stays Active.
    if (gameState.Config && !gameState.Config->EnableAmulets() && token &&
        token->State == Amulet::AmuletState::Active &&
        CurrencyExtensions::Sum(player.CurrentTurnTransactions).Mana ==
            player.GetEvaluatedResources(gameState).Mana)
        token->State = Amulet::AmuletState::Using;
}

}  // namespace TarnCards

// --- ManaTokenActiveBehaviour -----------------------------------------------------------------

Routine ManaTokenActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    // CardRef::Null ties the modifier to no particular card. The token keeps its former state
    // until the currency update has finished.
    player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1));
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
    context.State = Amulet::AmuletState::Using;
}

float ManaTokenActiveBehaviour::Heuristic(Player&, GameState&, float, float, float MANA,
                                          float) const {
    // Evoke yields one Mana, so the estimate is one unit of the Mana weight.
    return MANA;
}

void RegisterBaseSetTarnAbilities(AbilityRegistry& r) {
    r.Register<TarnCards::StreamOfVigor>("StreamOfVigor");
    r.Register<TarnCards::BloomingArbor>("BloomingArbor");
    r.Register<TarnCards::AshfoldOfEnts>("AshfoldOfEnts");
    r.Register<TarnCards::SunstoneAerie>("SunstoneAerie");
    r.Register<ManaTokenActiveBehaviour>("ManaTokenActiveBehaviour");
}

}  // namespace kt
