/*
 * Carries out the Tarn cards' effects along three paths: WhenBought reacts to a purchase, Invoke
 * spends a use that IsUsable has offered, and GetYieldModifier answers with a bonus and changes
 * nothing. Immediate gains are written as resource modifiers or transactions on the player, after
 * which the UI is told to refresh. Effects that need a decision hand AskDirect two ways of getting
 * it, a computer chooser and a prompt for a human, and turn a prompt's answer into actions for the
 * controller. The classes hold no state, so what a coroutine needs after a co_await lives in its
 * own frame.
 */
#include "expansions/starwick/tarn_abilities.h"

#include <algorithm>

#include "rules/contracts/opponent_seam.h"
#include "controller/game_controller.h"
#include "expansions/choice/choice_protocol.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"

namespace kt {
namespace Starwick::TarnCards {

namespace {

// Throws std::out_of_range for a bad seat: a negative index becomes a huge unsigned one, which
// at() rejects too. A caller that may get such a seat has to check first, as ManadewMeadow does.
Player& SeatPlayer(GameState& gameState, int32_t playerIdx) {
    return gameState.Players.at(static_cast<std::size_t>(playerIdx));
}

// The harvest yield of a field card as the cards that read other cards' yields see it: its
// printed resources, its modifier and the bonuses of its abilities.
Currency HarvestYield(CardRef ref, Player& player, GameState& gameState, Exclusions exclusions) {
    // The modifier enters twice on purpose: once as a term of the sum, and once as an argument, so
    // that bonuses can take it into account. With 1 Guardian printed, 1 from the modifier and none
    // from bonuses, the yield is 2.
    const Card& card = ref.GetCard(gameState.GetCardIndex());
    const Currency mod = player.GetCardResourceModifier(ref);
    return card.Resources() + mod +
           card.GetOnHarvestBonuses(mod, player.Field, player, gameState, exclusions);
}

}  // namespace

// --- AetherTree -------------------------------------------------------------------------------

Currency AetherTree::GrowthOf(CardRef ref, Player& player, GameState& gameState) {
    // Works out the parts HarvestYield would add together, because the printed Decay has to be
    // weighed apart from the modifier and bonuses.
    const Card& card = ref.GetCard(gameState.GetCardIndex());
    const Currency printed = card.Resources();
    const Currency mod = player.GetCardResourceModifier(ref);
    const Currency bonuses = card.GetOnHarvestBonuses(mod, player.Field, player, gameState);
    // The Decay the starting Advancements bring stays: only what was bought is cleared.
    int32_t starting = 0;
    // Level 0 marks a starting Advancement; Decay from higher levels is not added here and so
    // remains in the amount to clear.
    for (const Advancement* a : card.Advancements())
        if (a->Data().Level == 0) starting += a->Data().Resources.Decay;
    // The smaller of the two terms is applied, not their sum. With 3 printed Decay, 1 of it
    // starting, and no change from bonuses or modifier, the result is 3 + min(-1, 0) = 2. If those
    // already take away 2 Decay, it is 3 + min(-1, -2) = 1. Extra Decay from them does not raise
    // the result: with +1 it is still 2.
    const int32_t growth = printed.Decay + std::min(-starting, (bonuses + mod).Decay);
    return Currency::Zero.With(&Currency::Growth, growth);
}

// Shared by IsUsable and Invoke, so the offer and the question rest on the same test. Amounts are
// recomputed from the current state at each call.
std::vector<CardRef> AetherTree::Eligible(Player& player, GameState& gameState) {
    std::vector<CardRef> out;
    for (CardRef c : player.Field)
        if (GrowthOf(c, player, gameState) != Currency::Zero) out.push_back(c);
    if (player.OnDeck && GrowthOf(*player.OnDeck, player, gameState) != Currency::Zero)
        out.push_back(*player.OnDeck);
    return out;
}

// The cheap checks come first; the yields of the field are computed only when both hold.
bool AetherTree::IsUsable(Player& player, GameState& gameState) const {
    return TarnCardAbilityBehaviour::IsUsable(player, gameState) && player.HasSpoiled() &&
           !Eligible(player, gameState).empty();
}

// Each early co_return comes before the discard is queued, so leaving that way queues no discard
// of the Tarn card.
Routine AetherTree::Invoke(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (!player.HasSpoiled()) co_return;
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<CardRef> eligible = Eligible(player, gameState);
    // An invocation read from a log may reach a state with nothing to clear: the computer's
    // chooser needs a candidate, and the card is kept.
    if (eligible.empty()) co_return;
    // Computes the amount when called, from the live state, and is shared by the computer's
    // chooser and the human's answer, so both give a card the same Growth.
    const CardCurrencyFunc growth = [&player, &gameState](CardRef c) {
        return GrowthOf(c, player, gameState);
    };
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeVariablyResourceModCardsDecision(eligible, player, growth, me, gameState, gameController);
    };
    // The lambdas refer to locals of this coroutine, which stay alive in its frame while the
    // question is awaited. They must not be kept beyond this call.
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return ModifiedCard(seat, me, answer, eligible, growth);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        return PresentTo(ChooseAmong(seat, AskingCard(player, me), IdsOf(eligible), "ui_modify_card", "ui_button_apply"),
                         uiDelegate, intoAction, host, computer);
    });
    // Reached only once the question has been dealt with, so the discard is queued behind whatever
    // the answer queued.
    Choice::QueueTarnDiscard(player, me, gameState, gameController);
}

// --- Amberwood, DirewolfBurrow, ShimmercliffRookery ---------------------------------------------

Routine Amberwood::WhenBought(AbilityCall call, TarnCard& me) const {
    // DirewolfBurrow and ShimmercliffRookery inherit this body unchanged; the card passed as me is
    // what tells the askers apart.
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    Player& player = SeatPlayer(gameState, playerIdx);
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    co_await Choice::AskToTurnTokenBack(player, me, uiDelegate, gameState, host,
                                        Choice::eChoiceForm::Direct);
}

// --- EarthCradle ------------------------------------------------------------------------------

Routine EarthCradle::WhenBought(AbilityCall call, TarnCard&) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    Player& player = SeatPlayer(gameState, playerIdx);
    // No 1 is added for the card just bought, so it must already be in TarnCards when this runs:
    // as the third card it gives 3. The amount is fixed here, and Tarn cards gained later do not
    // raise it. The null ref ties the modifier to the player and to no card.
    player.AddCardResourceModifier(
        CardRef::Null,
        Currency::Zero.With(&Currency::TurnVP, static_cast<int32_t>(player.TarnCards.size())));
    co_await uiDelegate.UpdateCurrency(playerIdx);
}

// --- FaunaHollow ------------------------------------------------------------------------------

Routine FaunaHollow::WhenBought(AbilityCall call, TarnCard&) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    SeatPlayer(gameState, playerIdx)
        .AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 2));
    co_await uiDelegate.UpdateCurrency(playerIdx);
    // New Mana can make an ability affordable, Roost's for one, so the usable cards are refreshed
    // as well as the currency.
    co_await uiDelegate.UpdateUsableCards();
}

// --- ManadewMeadow ----------------------------------------------------------------------------

Currency ManadewMeadow::GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                         const TarnCard& me) const {
    // An index outside the seats yields nothing; without this check SeatPlayer would throw.
    if (playerIdx < 0 || playerIdx >= gameState.NumPlayers()) return Currency::Zero;
    Player& player = SeatPlayer(gameState, playerIdx);
    if (player.Field.empty()) return Currency::Zero;
    // Names this card in the exclusions passed down to the bonus computation, so that its own
    // yield can be left out while it is being worked out.
    const PCardKey self[] = {me.Key()};
    int32_t best = 0;
    bool first = true;
    for (CardRef c : player.Field) {
        const int32_t guardian = HarvestYield(c, player, gameState, self).Guardian;
        // The first card sets the starting value instead of 0, so a field yielding -1 and -2
        // Guardian gives -1. Yields of 1, 3 and 2 give 3.
        if (first || guardian > best) best = guardian;
        first = false;
    }
    return Currency::Zero.With(&Currency::Mana, best);
}

// --- Roost ------------------------------------------------------------------------------------

const Currency Roost::RoostCost = Currency::Zero.With(&Currency::Mana, 2);

// The Mana is compared with what the player still has available, so exactly 2 is enough and 1 is
// not.
bool Roost::IsUsable(Player& player, GameState& gameState) const {
    return player.AvailableResources(gameState).Mana >= RoostCost.Mana &&
           TarnCardAbilityBehaviour::IsUsable(player, gameState) &&
           gameState.Turn.Phase == Turn::ePhase::Harvest;
}

// Does not check phase or Mana again: IsUsable must have held before the call.
Routine Roost::Invoke(AbilityCall call, TarnCard&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    const int32_t seat = gameState.SeatOf(player);
    // The cost is recorded as a transaction of the turn and the gain as a modifier, both before
    // the first co_await, so the UI refresh sees the two together.
    player.CurrentTurnTransactions.emplace_back(RoostCost,
                                                Transaction::ePCardType::AbilityInvokation);
    player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::TurnVP, 1));
    co_await uiDelegate.UpdateCurrency(seat);
    co_await uiDelegate.UpdateUsableCards();
}

// --- SunwellTemple ----------------------------------------------------------------------------

Routine SunwellTemple::WhenBought(AbilityCall call, TarnCard&) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    // An exhausted level-1 pile gives an empty optional, and the purchase then has no further
    // effect.
    const std::optional<TarnCardRef> gained = gameState.TarnCommons.Level1Deck.Take();
    if (!gained) co_return;
    // The card is added straight to the owner's list without calling its WhenBought, so drawing an
    // EarthCradle this way brings no TurnVP.
    SeatPlayer(gameState, playerIdx).TarnCards.push_back(*gained);
    co_await uiDelegate.GiveTarnFromDeck(playerIdx, *gained, 1);
}

// --- Starwick ---------------------------------------------------------------------------------

Currency Starwick::GetYieldModifier(GameState&, int32_t, const TarnCard&) const {
    // Depends on neither state nor seat, so it needs no index check.
    return Currency::Zero.With(&Currency::TurnVP, 1);
}

// --- WoodSpriteHoard --------------------------------------------------------------------------

Routine WoodSpriteHoard::WhenBought(AbilityCall call, TarnCard& me) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    Player& player = SeatPlayer(gameState, playerIdx);
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // A deck of two gives two candidates and at most two rounds; an empty deck gives n = 0 and no
    // question.
    const std::size_t n = std::min<std::size_t>(3, player.Deck.size());
    // The refs are copied, so striking a candidate off this list leaves the deck itself untouched.
    std::vector<CardRef> firstThree(player.Deck.begin(),
                                    player.Deck.begin() + static_cast<std::ptrdiff_t>(n));
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeDiscardCardsDecision(firstThree, player, me, gameState, gameController, true);
    };
    AnswerAction intoActions(gameController, [&](const Answer& answer) {
        return DiscardSeveralActions(playerIdx, me, answer, static_cast<int32_t>(firstThree.size()), true);
    });
    // The bound n stays fixed while firstThree shrinks, so a computer seat chooses among three,
    // then two, then one.
    for (std::size_t i = 0; i < n; ++i) {
        co_await AskDirect(player, me, host, computer, [&] {
            return PresentTo(DiscardSeveralPrompt(player, me, firstThree, static_cast<int32_t>(firstThree.size())),
                             uiDelegate, intoActions, host, computer);
        });
        // While preloading, no answer is read and no candidate is struck off.
        if (gameState.Preloading) continue;
        // A human's dialog queued the whole series at once; a computer seat is asked once per
        // card and stops at its first refusal.
        if (!gameController.IsLocalAI(playerIdx) &&
            !gameController.ShouldProcessDisconnectedRemotePlayer(playerIdx))
            co_return;
        const int32_t k = static_cast<int32_t>(i) + 1;
        // A refusal is tested before the cast, and ends the series with the remaining cards kept.
        if (gameController.IsLastActionCancelledDecision(k)) co_return;
        const auto* answer =
            dynamic_cast<const DecisionDiscardAction*>(gameController.GetLastAction(k).get());
        // A computer that queued no answer has nothing more to say.
        if (!answer) co_return;
        // Removes the chosen card so that the next round cannot offer it again.
        std::erase_if(firstThree, [&](CardRef c) { return c.ID == answer->CardID; });
        if (firstThree.empty()) co_return;
    }
}

}  // namespace Starwick::TarnCards

// Every design gets its own entry, including the two that only inherit Amberwood's code.
void RegisterStarwickTarnAbilities(AbilityRegistry& r) {
    using namespace Starwick::TarnCards;
    r.Register<AetherTree>("AetherTree");
    r.Register<Amberwood>("Amberwood");
    r.Register<DirewolfBurrow>("DirewolfBurrow");
    r.Register<EarthCradle>("EarthCradle");
    r.Register<FaunaHollow>("FaunaHollow");
    r.Register<ManadewMeadow>("ManadewMeadow");
    r.Register<Roost>("Roost");
    r.Register<ShimmercliffRookery>("ShimmercliffRookery");
    r.Register<SunwellTemple>("SunwellTemple");
    // Fully qualified because the using-directive makes the plain name ambiguous here: it would
    // match both the namespace kt::Starwick and the class of that name.
    r.Register<::kt::Starwick::TarnCards::Starwick>("Starwick");
    r.Register<WoodSpriteHoard>("WoodSpriteHoard");
}

}  // namespace kt
