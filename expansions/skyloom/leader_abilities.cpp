/*
 * Carries out the leader abilities of the Skyloom set, which come in three kinds: passive ones
 * that return a Currency for the caller to use, triggered ones that change the player when a card
 * is played, discarded, harvested or brought on deck, and usable ones that IsUsable gates and
 * Invoke performs. The behaviour methods are const and work on the Player and GameState they are
 * given, changing those first and then awaiting the UI delegate to show the result. Abilities with
 * a choice first look for a skip already given, then put the question through AskDirect, which
 * takes one callback for a computer opponent and one for the prompt. The heuristics score the
 * abilities from the weights passed in and change nothing. The function at the end ties each class
 * to the name it is registered under.
 */
#include "expansions/skyloom/leader_abilities.h"

#include <algorithm>

#include "rules/contracts/opponent_seam.h"
#include "controller/game_controller.h"
#include "expansions/choice/choice_protocol.h"
#include "expansions/skyloom/skyloom_support.h"
#include "foundation/collection_ext.h"
#include "rules/ability_heuristics.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"
#include "controller/decision_actions.h"

namespace kt {
namespace Skyloom::Leaders {

namespace {

// Abilities are asked about for their owner, who need not be the one whose turn it is, so the
// usable ones compare seats through this.
bool OwnTurn(const Player& player, const GameState& gameState) {
    return gameState.Turn.PlayerIdx == gameState.SeatOf(player);
}

bool InPhase(const GameState& gameState, Turn::ePhase phase) {
    return gameState.Turn.Phase == phase;
}

int32_t BlankIn(const std::vector<CardRef>& cards, const GameState& gameState) {
    return CountBlank(cards, gameState);
}

// A copy of the refs, so a count made from it reflects the field at the moment of the call and not
// later changes.
std::vector<CardRef> FieldCards(const Player& player) {
    return {player.Field.begin(), player.Field.end()};
}

// The leader of the card the hook was given: the Advancement in the card's first place.
std::optional<IPhysicalCardRef> LeaderOf(IPhysicalCardRef cardRef, const GameState& gameState) {
    // The type is tested before the id because cards and Advancements have separate indices; an id
    // of another kind must not be looked up among the cards.
    if (cardRef.Type != ePCard::Card || !gameState.Indices.Cards.Contains(cardRef.ID))
        return std::nullopt;
    const Card& card = CardRef(cardRef.ID).GetCard(gameState.Indices.Cards);
    // A card without Advancements has no first place to read, so it has no leader.
    if (card.AdvancementRefs().empty()) return std::nullopt;
    return IPhysicalCardRef(card.AdvancementRefs()[0]);
}

}  // namespace

// --- OngoingLeaderBehaviour, CompulsoryDegradeLeaderBehaviour ----------------------------------

Currency OngoingLeaderBehaviour::WhenOnDeck(Currency cardYield, Player& player,
                                            GameState& gameState, const IPhysicalCard& context,
                                            int32_t ablIdx, const Advancement& source) const {
    // The deck, field and harvest hooks all end in GetYieldModifier, so a derived leader overrides
    // that one method and gives the same modifier in all three places. The field list and the
    // exclusions are dropped on the way, so a modifier that depends on them needs its own override
    // of the hook.
    return GetYieldModifier(cardYield, player, gameState, &context, ablIdx, &source);
}
Currency OngoingLeaderBehaviour::WhenInField(Currency cardYield, const CardRefList&,
                                             Player& player, GameState& gameState,
                                             const IPhysicalCard& context, int32_t ablIdx,
                                             const Advancement& source, Exclusions) const {
    return GetYieldModifier(cardYield, player, gameState, &context, ablIdx, &source);
}
Currency OngoingLeaderBehaviour::OnHarvest(Currency cardYield, const CardRefList&, Player& player,
                                           GameState& gameState, const IPhysicalCard& context,
                                           int32_t ablIdx, const Advancement& source,
                                           Exclusions) const {
    return GetYieldModifier(cardYield, player, gameState, &context, ablIdx, &source);
}
Currency OngoingLeaderBehaviour::GetYieldModifier(Currency, Player&, GameState&,
                                                  const IPhysicalCard*, int32_t,
                                                  const Advancement*) const {
    // Without an override a leader adds nothing to the yield.
    return Currency::Zero;
}

// Turns the leader over as its card is discarded. The flag is flipped rather than set to a fixed
// side, so two discards bring the leader back to the side it started on.
Routine CompulsoryDegradeLeaderBehaviour::WhenDiscarding(AbilityCall call, Card& card,
                                                         Advancement& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    if (!context.IsLeader()) co_return;
    context.SetUpgraded(!context.Upgraded());
    // The flip above stands even when the player has no ref for this Advancement; only the UI call
    // is left out, since it needs an id to show.
    const std::optional<AdvancementRef> ref = player.FindRef(context);
    if (!ref) co_return;
    co_await uiDelegate.UpgradeLeader(gameState.SeatOf(player), card, LeaderRef(ref->ID));
}

// --- Yaquei, GlorusUpgraded, SilverwingUpgraded, XanosUpgraded ---------------------------------

Currency Yaquei::GetYieldModifier(Currency, Player& player, GameState&, const IPhysicalCard*,
                                  int32_t, const Advancement*) const {
    // A field of 4 cards gives 3 Mana, and 7 or more give none. The size is cast to a signed
    // number first: with 8 cards an unsigned subtraction would wrap to a huge value that max could
    // not hold at 0.
    return Currency::Zero.With(&Currency::Mana,
                               std::max(0, 7 - static_cast<int32_t>(player.Field.size())));
}

Currency GlorusUpgraded::GetYieldModifier(Currency, Player& player, GameState& gameState,
                                          const IPhysicalCard*, int32_t,
                                          const Advancement*) const {
    int32_t vp = 0;
    for (TarnCardRef t : player.TarnCards) {
        // The count comes from the printed cost of the Tarn cards owned, not from spirits the
        // player holds. Costs with 2 animal spirits, with 1 wild, and with 1 of each give 2 + 1 +
        // 2 = 5 FinalVP.
        const Currency& cost = t.GetTarnCard(gameState.Indices.TarnCards).Data().Cost;
        vp += cost.AnimalSpirit + cost.WildSpirit;
    }
    return Currency::Zero.With(&Currency::FinalVP, vp);
}

Currency GlorusUpgraded::AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                                     const IPhysicalCard&, const Advancement&) const {
    // There is no deck slot or source to name at the end of the game, so null and -1 are passed.
    // That works because this GetYieldModifier reads just the player and the game; one that used
    // its context would have to handle null here.
    return GetYieldModifier(cardYield, player, gameState, nullptr, -1, nullptr);
}

int32_t SilverwingUpgraded::TarnPurchasesThisTurn(const Player& player) {
    // Counted anew from the turn's transactions on each call, so there is no separate counter to
    // keep in step. Purchases of other card types are in the same list and are filtered out.
    return static_cast<int32_t>(std::count_if(
        player.CurrentTurnTransactions.begin(), player.CurrentTurnTransactions.end(),
        [](const Transaction& t) {
            return t.PCardType() == Transaction::ePCardType::TarnCard;
        }));
}

Currency SilverwingUpgraded::GetYieldModifier(Currency, Player& player, GameState&,
                                              const IPhysicalCard*, int32_t,
                                              const Advancement*) const {
    // Two Tarn cards bought this turn give 4 TurnVP.
    return Currency::Zero.With(&Currency::TurnVP, 2 * TarnPurchasesThisTurn(player));
}

float SilverwingUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                                  AdvancementRef, const Card&, Currency, float VP,
                                                  float, float, float) const {
    const auto purchasable = static_cast<int32_t>(player.EvaluatePurchasableTarnCards(gameState).size());
    // Scores the purchases still open at 2 VP each, the same rate GetYieldModifier pays. With 5
    // purchasable cards, a limit of 2 and 1 already bought, the result is (2 - 1) * 2 VP.
    return (VP + VP) * static_cast<float>(std::min(purchasable, player.MaxTarnCardPurchase) -
                                          TarnPurchasesThisTurn(player));
}

float XanosUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                             AdvancementRef context, const Card& cc, Currency res,
                                             float VP, float GROWTH, float MANA,
                                             float SPIRIT) const {
    // The qualified name makes this a direct call to the general Advancement estimate, with every
    // argument passed through unchanged, whatever a class in between may override.
    return AdvancementAbilityBehaviour::CalculateFlagsHeuristic(player, gameState, context, cc,
                                                                res, VP, GROWTH, MANA, SPIRIT);
}

// --- Algeni, AlgeniUpgraded -------------------------------------------------------------------

bool Algeni::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    // The harvest phase is excluded, so this serves a player who has spoiled and whose turn has
    // not moved into the harvest.
    return OwnTurn(player, gameState) && !InPhase(gameState, Turn::ePhase::Harvest) &&
           player.HasSpoiled();
}

// Replaces the card on deck: the current one goes to the discard pile, the deck is refilled if it
// has run out, and a new card is revealed. The old card is discarded before the reshuffle, so it
// is in the pile that refills an empty deck.
Routine Algeni::Invoke(AbilityCall call, Advancement&, IPhysicalCard&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // The spoiled state is checked again here and not left to IsUsable, so a call made without
    // that check moves no card.
    if (!player.HasSpoiled()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    // Without a card on deck there is nothing to move to the pile.
    if (player.OnDeck) {
        // The ref is copied out because the slot is cleared before the UI call that still needs
        // it.
        const CardRef onDeck = *player.OnDeck;
        player.Discard.push_back(onDeck);
        player.OnDeck.reset();
        co_await uiDelegate.DiscardDeckCard(seat, onDeck, false);
    }
    if (player.Deck.empty()) co_await Reshuffle(player, uiDelegate, gameState, "Shuffling Algeni:Invoke");
    // Save version 16 and below draw the card right here; 17 and above go through the player's own
    // reveal routine. The two paths have to stay apart, or games of the older versions would play
    // out differently.
    if (host.SaveVersion() <= 16) {
        // Still empty after the reshuffle means there is no card to draw, so the player stays
        // without a card on deck and nothing is popped from an empty deck.
        if (player.Deck.empty()) co_return;
        player.OnDeck = EnumerableExtensions::Pop(player.Deck);
        co_await uiDelegate.PushOnDeck(seat, *player.OnDeck);
        co_await uiDelegate.UpdateCurrency(seat);
        // Asked again after the new card is in place, since replacing the card on deck can end the
        // spoiled state; the UI hears of it only if it did.
        if (!player.HasSpoiled()) co_await uiDelegate.OnPlayerUnspoiled(seat);
    } else {
        co_await player.RevealNewOnDeckCard(uiDelegate, gameState, host, seat, true);
    }
}

float Algeni::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&, Currency,
                                      float, float GROWTH, float, float) const {
    return GROWTH;
}

Routine AlgeniUpgraded::WhenPlayed(AbilityCall call, IPhysicalCard&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    // One token for each blank card in the field at the moment of playing. It is added once, so
    // blanks that enter or leave the field later do not change it.
    player.BoxVPTokens += BlankIn(FieldCards(player), gameState);
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
}

float AlgeniUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                              AdvancementRef, const Card&, Currency, float VP,
                                              float, float, float) const {
    const std::vector<CardRef> all = AllOwnedCards(player);
    // Guards the division below.
    if (all.empty()) return 0.0f;
    // Estimates how many blanks a field of the present size would hold. With 5 blanks among 20
    // owned cards and 6 cards in the field, the score is 0.25 * 6 = 1.5 VP.
    const float share = static_cast<float>(BlankIn(all, gameState)) / static_cast<float>(all.size());
    return share * VP * static_cast<float>(player.Field.size());
}

// --- Barkarb, BarkarbUpgraded -----------------------------------------------------------------

std::vector<IPhysicalCardRef> Barkarb::Candidates(GameState& gameState) {
    std::vector<IPhysicalCardRef> out;
    const AdvancementIndex& advs = gameState.Indices.Advancements;
    // Offers one fertile soil for each slot that still has any, in the order lower, middle, upper;
    // the break stops after the first match. With 3 lower soils, no middle and 1 upper, two soils
    // are listed, followed by the Advancements of the Commons.
    for (eSlot slot : {eSlot::Lower, eSlot::Middle, eSlot::Upper}) {
        if (gameState.Commons.FertileSoilCount(slot) <= 0) continue;
        for (AdvancementRef f : gameState.Commons.FertileSoils)
            if (f.GetAdvancement(advs).Slot() == slot) {
                out.push_back(f);
                break;
            }
    }
    // Empty places in the Commons hold no value, so they are filtered out before the refs are
    // read.
    for (const Commons::Slot& s :
         gameState.Commons.SelectWhere([](const Commons::Slot& x) { return x.has_value(); }))
        out.push_back(*s);
    return out;
}

bool Barkarb::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return InPhase(gameState, Turn::ePhase::Harvest) && OwnTurn(player, gameState) &&
           !gameState.Commons.IsEmpty();
}

bool Barkarb::IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                                 IPhysicalCardRef context, bool) const {
    if (!IsUsable(player, gameState, context)) return false;
    if (gameState.Config->FutureType == eFutureType::TarnCards) return false;
    const AdvancementIndex& advs = gameState.Indices.Advancements;
    // Worth a thought only if some Advancement in the Commons costs more than the Mana at hand.
    // With 4 Mana, costs of 3 and 5 pass because of the 5, while costs of 3 and 4 do not.
    return gameState.Commons.Any([&](const Commons::Slot& s) {
        return s && s->GetAdvancement(advs).Data().Cost > res.Mana;
    });
}

float Barkarb::CalculateFlagsHeuristic(Player&, GameState& gameState, AdvancementRef,
                                       const Card&, Currency, float, float, float MANA,
                                       float) const {
    return gameState.Commons.IsEmpty() ? 0.0f : MANA * 5.0f;
}

Routine Barkarb::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    // A skip already given as the answer ends the ability before the candidates are built or
    // anyone is asked.
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<IPhysicalCardRef> candidates = Candidates(gameState);
    // An empty list would leave nothing to choose from, so no question is put.
    if (candidates.empty()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    // Used twice below: by AskDirect itself and by PresentTo. It refers to locals of this routine,
    // which stay alive because the routine waits on AskDirect until the question is settled.
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeAddToWorkshopDecision(candidates, player, me, &context, gameState, gameController);
    };
    // Turns the chosen id into an action that names the seat, the leader and the card by type and
    // id, so it holds no reference to the objects themselves.
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return std::make_shared<DecisionAddToWorkshopAction>(seat, answer.Id(), me.Type(), me.ID, context.ID);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        std::vector<int32_t> offered;
        // The prompt takes bare ids and is told below that they are Advancements, so refs of
        // another type are left out. The computer is given the full list of refs instead.
        for (const IPhysicalCardRef& c : candidates)
            if (c.Type == ePCard::Advancement) offered.push_back(c.ID);
        auto prompt = ChooseAmong(seat, AskingCard(player, me, &context), std::move(offered),
                                  "ui_title_add_to_workshop", "ui_button_add_to_workshop");
        prompt.Kind = CardChoicePrompt::Items::Advancements;
        return PresentTo(std::move(prompt), uiDelegate, intoAction, host, computer);
    });
}

bool BarkarbUpgraded::IsUsable(Player& player, GameState& gameState,
                               IPhysicalCardRef context) const {
    // Besides the turn and the phase, the field must hold at least two cards.
    if (!InPhase(gameState, Turn::ePhase::Harvest) || !OwnTurn(player, gameState) ||
        player.Field.size() < 2)
        return false;
    // The workshop is filed under the leader, not under the card that carries it, so the leader
    // has to be found first.
    const std::optional<IPhysicalCardRef> leader = LeaderOf(context, gameState);
    if (!leader) return false;
    const std::vector<IPhysicalCardRef>* workshop = player.GetWorkshop(*leader);
    if (!workshop || workshop->empty()) return false;
    const AdvancementIndex& advs = gameState.Indices.Advancements;
    const CardIndex& cards = gameState.Indices.Cards;
    // One fitting pair is enough: some Advancement in the workshop whose slot is free on some card
    // in the field. Entries that are not known Advancements are passed over.
    return std::any_of(workshop->begin(), workshop->end(), [&](IPhysicalCardRef w) {
        if (w.Type != ePCard::Advancement || !advs.Contains(w.ID)) return false;
        const Advancement& a = AdvancementRef(w.ID).GetAdvancement(advs);
        return std::any_of(player.Field.begin(), player.Field.end(), [&](CardRef c) {
            return MiscExtensions::FreeSlotsContains(c.GetCard(cards), a.Slot(), a.Data().Eclipsable());
        });
    });
}

Routine BarkarbUpgraded::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // The decision and the dialog both need a Card, so a context of another kind ends the ability
    // without a question.
    Card* card = dynamic_cast<Card*>(&context);
    if (!card) co_return;
    // The prompt side runs a dialog of its own through the UI delegate, unlike Barkarb, whose
    // answer is built from a general card choice.
    co_await AskDirect(
        player, me, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeBarkarbWorkshopDecision(player, me, *card, gameState, gameController);
        },
        [&] { return uiDelegate.RunBarkarbWorkshopDialog(player, me, *card); });
}

float BarkarbUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                               AdvancementRef context, const Card&, Currency,
                                               float VP, float GROWTH, float MANA,
                                               float SPIRIT) const {
    // Here the context is the leader itself, so its workshop is looked up directly. A missing
    // workshop and an empty one both score 0.
    const std::vector<IPhysicalCardRef>* workshop = player.GetWorkshop(context);
    if (!workshop || workshop->empty()) return 0.0f;
    const AdvancementIndex& advs = gameState.Indices.Advancements;
    const PriorityWeights w{VP, GROWTH, MANA, SPIRIT};
    float total = 0.0f;
    for (IPhysicalCardRef e : *workshop) {
        if (e.Type != ePCard::Advancement || !advs.Contains(e.ID)) continue;
        const Advancement& adv = AdvancementRef(e.ID).GetAdvancement(advs);
        // A copy, so adding the resources of the eclipsable side below leaves the shared card data
        // untouched.
        Currency r = adv.Data().Resources;
        if (adv.Data().EclipsableVerticalBehaviour())
            r = r + adv.Data().EclipsableVerticalBehaviour()->Resources;
        const float spirits = static_cast<float>(r.NonWildSpirit() + r.WildSpirit);
        // Spirits count twice, at three quarters of a Mana and at their own weight, while FinalVP
        // and net Growth count half. An Advancement with 2 Mana and 1 spirit adds 2.75 MANA + 1
        // SPIRIT before its flags. The flags are scored against the null card because the
        // Advancement is not on a card yet.
        total += MANA * (static_cast<float>(r.Mana) + 0.75f * spirits) +
                 VP * (static_cast<float>(r.TurnVP + r.CurseToken) +
                       0.5f * static_cast<float>(r.FinalVP + r.NegativeVP)) +
                 GROWTH * 0.5f * static_cast<float>(r.Growth - r.Decay) + SPIRIT * spirits +
                 FlagsHeuristic(adv, Card::Null(), r, player, gameState, w, true);
    }
    return total;
}

// --- Glorus -----------------------------------------------------------------------------------

bool Glorus::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnTurn(player, gameState) && InPhase(gameState, Turn::ePhase::Harvest);
}

Routine Glorus::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // The same two amounts, in the same order, go to the computer, the prompt and the action
    // builder. Keep that order in all three, so an answer stands for the same spirit everywhere.
    const Currency forest = Currency::Zero.With(&Currency::ForestSpirit, 1);
    const Currency sky = Currency::Zero.With(&Currency::SkySpirit, 1);
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeResourceChoiceDecision(forest, sky, player, me, &context, gameState,
                                                 gameController);
    };
    const int32_t seat = gameState.SeatOf(player);
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return ResourceChoiceAction(seat, me, context, answer, forest, sky);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        return PresentTo(ResourceChoicePrompt(player, me, context, forest, sky), uiDelegate, intoAction, host, computer);
    });
}

float Glorus::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&, Currency,
                                      float, float, float, float SPIRIT) const {
    // Either choice brings exactly one spirit.
    return SPIRIT;
}

// --- KirathUpgraded ---------------------------------------------------------------------------

Routine KirathUpgraded::WhenBroughtOnDeck(AbilityCall call, IPhysicalCard&, Card& card) const {
    // Rewards a spoil and then restarts the turn: points first, then the amulet, the field and the
    // phase. The points are paid each time this card comes on deck with the player spoiled, while
    // the restart is held back once TurnReset is set.
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    if (!player.HasSpoiled()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    Currency bonus = Currency::Zero.With(&Currency::TurnVP, 3);
    // The modifier is worked out from the base bonus and added to it: a modifier of 1 TurnVP makes
    // 4 tokens. Only the TurnVP part of the sum is paid out.
    bonus = bonus + card.GetOnSpoilBonusModifier(bonus);
    player.VPTokens += bonus.TurnVP;
    co_await uiDelegate.UpdateCurrency(seat);
    // The flag is set further down, so a second spoil while it still stands ends here with its
    // points and no second restart.
    if (player.TurnReset) co_return;
    // A seat without an amulet (amulets off and no token dealt) has nothing to refresh.
    if (Amulet* amulet = player.Amulet()) {
        // Set whatever the state was, so a used amulet can be used again.
        amulet->State = Amulet::AmuletState::Active;
        co_await uiDelegate.UpdateCurrency(seat);
    }
    // The cards to go are gathered first, since erasing during the walk would upset the iteration,
    // and the list is needed three times: for the pile, for the erase and for the UI. Cards whose
    // ShouldDiscard is false stay in the field.
    std::vector<CardRef> discardable;
    for (CardRef c : player.Field)
        if (c.GetCard(gameState.Indices.Cards).ShouldDiscard(player)) discardable.push_back(c);
    player.Discard.insert(player.Discard.end(), discardable.begin(), discardable.end());
    std::erase_if(player.Field, [&](CardRef c) {
        return std::find(discardable.begin(), discardable.end(), c) != discardable.end();
    });
    co_await uiDelegate.DiscardField(seat, discardable);
    co_await uiDelegate.UpdateCurrency(seat);
    player.TurnReset = true;
    // From save version 9 on, the phase is stepped forward until it is Planting, and not stepped
    // at all if it already is. Games of version 8 and below keep the phase they were in.
    if (host.SaveVersion() > 8)
        while (gameState.Turn.Phase != Turn::ePhase::Planting) gameState.Turn.IncrementPhase();
    if (!player.HasSpoiled()) co_await uiDelegate.OnPlayerUnspoiled(seat);
}

// --- MorlokUpgraded ---------------------------------------------------------------------------

bool MorlokUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    // Invoke pays one Mana for each blank in the field, so without a blank there would be nothing
    // to gain.
    return InPhase(gameState, Turn::ePhase::Harvest) && OwnTurn(player, gameState) &&
           BlankIn(FieldCards(player), gameState) > 0;
}

bool MorlokUpgraded::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                        IPhysicalCardRef context, bool) const {
    // Narrower than IsUsable: at any other RealityIndex the ability stays usable but is not
    // considered.
    return IsUsable(player, gameState, context) && gameState.RealityIndex == 0;
}

Routine MorlokUpgraded::Invoke(AbilityCall call, Advancement&, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    const Card* card = dynamic_cast<const Card*>(&context);
    if (!card) co_return;
    // The Mana is recorded against this card, so the player must hold a ref for it; otherwise the
    // ability ends with nothing changed.
    const std::optional<CardRef> ref = player.FindRef(*card);
    if (!ref) co_return;
    // The count is fixed at this moment: 3 blanks give 3 Mana, even if the field changes
    // afterwards.
    player.AddCardResourceModifier(
        *ref, Currency::Zero.With(&Currency::Mana, BlankIn(FieldCards(player), gameState)));
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
}

float MorlokUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                              AdvancementRef, const Card&, Currency, float,
                                              float, float MANA, float) const {
    // Looks beyond the field that Invoke pays for and adds the blanks in the deck and the discard
    // pile, so the score reflects what the collection may bring in later turns as well.
    const int32_t blank = BlankIn(FieldCards(player), gameState) +
                          BlankIn(player.Deck, gameState) + BlankIn(player.Discard, gameState);
    return static_cast<float>(blank) * MANA;
}

// --- YaqueiUpgraded ---------------------------------------------------------------------------

Routine YaqueiUpgraded::WhenHarvested(AbilityCall call, Card&, int32_t) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const int32_t seat = gameState.SeatOf(player);
    // Taken once, before any card is added, so the drawn cards neither lower the Mana nor shorten
    // the loop. A field of 5 gives 2 Mana and draws 4 cards; a field of 8 gives no Mana and draws
    // 1.
    const auto fieldCount = static_cast<int32_t>(player.Field.size());
    // Recorded under the null ref, so this Mana is not tied to one card, unlike the modifier of
    // MorlokUpgraded.
    player.AddCardResourceModifier(CardRef::Null,
                                   Currency::Zero.With(&Currency::Mana, std::max(0, 7 - fieldCount)));
    const int32_t extra = 9 - fieldCount;
    // With 9 cards or more in the field, extra is 0 or negative and the loop does not run.
    for (int32_t i = 0; i < extra; ++i) {
        if (player.Deck.empty()) {
            // With both the deck and the pile empty there is nothing left to draw, so the field
            // may end below 9 cards. The pile is tested before the reshuffle, which would
            // otherwise leave the deck empty for the pop below.
            if (player.Discard.empty()) co_return;
            co_await Reshuffle(player, uiDelegate, gameState, "Shuffling YaqueiUpgraded:WhenHarvested");
        }
        const CardRef card = EnumerableExtensions::Pop(player.Deck);
        // The flag is true from save version 26 on, so the way a card joins the field during a
        // harvest depends on the version of the game being played.
        player.AddToFieldInHarvest(card, gameState, host.SaveVersion() > 25);
        co_await uiDelegate.PushToFieldFromDeck(seat, card);
    }
}

float YaqueiUpgraded::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                              Currency, float VP, float GROWTH, float MANA,
                                              float) const {
    // A flat score that does not look at the size of the field.
    return (GROWTH + MANA + VP) * 3.05f;
}

}  // namespace Skyloom::Leaders

// Each name is the key its behaviour is registered under and matches the class name. A new leader
// class needs a line here as well, and the base and upgraded sides are separate entries.
void RegisterSkyloomLeaderAbilities(AbilityRegistry& r) {
    using namespace Skyloom::Leaders;
    r.Register<OngoingLeaderBehaviour>("OngoingLeaderBehaviour", true);
    r.Register<CompulsoryDegradeLeaderBehaviour>("CompulsoryDegradeLeaderBehaviour", true);
    r.Register<Algeni>("Algeni");
    r.Register<AlgeniUpgraded>("AlgeniUpgraded");
    r.Register<Barkarb>("Barkarb");
    r.Register<BarkarbUpgraded>("BarkarbUpgraded");
    r.Register<Glorus>("Glorus");
    r.Register<GlorusUpgraded>("GlorusUpgraded");
    r.Register<KirathUpgraded>("KirathUpgraded");
    r.Register<MorlokUpgraded>("MorlokUpgraded");
    r.Register<SilverwingUpgraded>("SilverwingUpgraded");
    r.Register<XanosUpgraded>("XanosUpgraded");
    r.Register<Yaquei>("Yaquei");
    r.Register<YaqueiUpgraded>("YaqueiUpgraded");
}

}  // namespace kt
