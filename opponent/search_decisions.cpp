// The computer's answers that need the look-ahead's scores or copies: the choice of two grants,
// the market and workshop choices, the sleeve and re-play choices, discarding from the market and
// moving an Advancement between field cards.

#include <algorithm>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "opponent/ai.h"
#include "opponent/candidates.h"
#include "opponent/computer_opponent.h"
#include "opponent/decision_helpers.h"
#include "opponent/heuristics.h"
#include "opponent/lookahead.h"
#include "opponent/priority_curves.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt {

using opponent_detail::AdvancementContextId;
using opponent_detail::ContextId;
using opponent_detail::Queue;

using opponent_detail::Is;

namespace {

// The Advancement purchases (no leader upgrades) the seat's listing makes of `offered` on the
// state `gs` for its player at `seat`.
std::vector<ActionPtr> PurchasesOf(int32_t seat, Player& player,
                                   const std::vector<AdvancementRef>& offered, GameState& gs) {
    std::vector<ActionPtr> purchases;
    // The listing mixes kinds of action, so this keeps purchases and drops leader upgrades, which
    // pass the first test too. Callers cast the results to PurchaseAdvancementAction without
    // checking again, so the filter has to stay at least this strict.
    for (ActionPtr& a : Candidates::AssessActionsSmart(seat, player, offered, gs))
        if (Is<PurchaseAdvancementAction>(a) && !Is<UpgradeLeaderAction>(a))
            purchases.push_back(std::move(a));
    return purchases;
}

// The best purchase of the offered Advancements on a copy of the state whose seat has the Mana
// allowance (and purchase limit) of the choice; ranked on the copy, or on the real state when
// rankOnReal. Null when the seat would buy none of them.
std::shared_ptr<PurchaseAdvancementAction> BestMarketPurchase(
    int32_t seat, Player& player, const std::vector<AdvancementRef>& offered, GameState& gs,
    int32_t mana, int32_t limit, bool raiseLimit, bool rankOnReal) {
    // The allowance and the purchase limit are written to a clone, so the real player's modifiers
    // and limit stay as they were however the ranking turns out.
    std::unique_ptr<GameState> copy = gs.Clone();
    Player& p = copy->Players.at(static_cast<std::size_t>(seat));
    // The modifier hangs on the null card, so it belongs to the seat as a whole and adds to what
    // the seat already has. A discount of 3 lets the listing work with the seat's own Mana plus 3.
    p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, mana));
    if (raiseLimit) p.MaxAdvancementPurchase += 1;
    // A limit of 0 means that none was given and leaves the player's own limit, raised or not. A
    // positive limit replaces that number outright, so it also overrides raiseLimit.
    if (limit > 0) p.MaxAdvancementPurchase = limit;
    std::vector<ActionPtr> ranked = PurchasesOf(seat, p, offered, *copy);
    // The player and the state handed over must belong together: player with gs, or p with the
    // copy. Ranking on the real state scores the purchases without the extra Mana, although they
    // were listed with it.
    if (!ranked.empty())
        ranked = rankOnReal ? Heuristics::EvaluateAndSortActions(ranked, seat, player, gs)
                            : Heuristics::EvaluateAndSortActions(ranked, seat, p, *copy);
    // The actions are held by shared pointers and outlive the copy. Callers read just the
    // Advancement, card and slot numbers from the winner and look everything else up in the real
    // state.
    copy->Free();
    if (ranked.empty()) return nullptr;
    return std::static_pointer_cast<PurchaseAdvancementAction>(ranked.front());
}

// Mana lent to the seat where the choice itself sets no Mana amount, so that the listing is hardly
// bound by what the seat really holds. The free and the workshop choices add it on a copy, and the
// move decision passes it as the resources for judging placements.
constexpr int32_t kAllowance = 5000;

// The context a decision's copies are counted in. Inside a copy it is the planning request's
// own: a decision there starting a fresh count would let every nested copy plan again with a
// full budget, and a card whose decision is met in every copy would make the search grow
// without bound. In the real game each decision is its own request.
struct DecisionContext {
    // Own is filled when the decision starts its own request and stays null when the context is
    // borrowed. Ctx is the pointer to use in both cases. OverBudget relies on this difference: a
    // decision that owns its context is never over budget.
    std::unique_ptr<LookaheadContext> Own;
    LookaheadContext* Ctx = nullptr;

    // Past the request's copy budget a decision inside a copy is answered without copies.
    bool OverBudget() const { return Own == nullptr && Ctx->Copies() >= Lookahead::kCopyBudget; }
};

// Picks the context by where the decision is met. In a copy, RealityIndex 1 or higher, it borrows
// the context of the opponent that drives the copy, so nested copies count against one shared
// budget. The borrowed context must outlive the decision, since nothing here keeps it alive.
DecisionContext ContextFor(GameState& gameState, GameController& gameController, int32_t seat) {
    DecisionContext d;
    if (gameState.RealityIndex >= 1)
        if (const auto* opponent = dynamic_cast<const ComputerOpponent*>(gameController.ComputerOpponent()))
            d.Ctx = opponent->Context();
    // This also catches a copy whose controller has no ComputerOpponent, or one without a context,
    // so Ctx is set on return in those cases as well.
    if (!d.Ctx) {
        d.Own = LookaheadContext::ForRequest(gameState, gameController, seat, SearchSettings{});
        // Ctx points at the heap object and not into the struct, so it stays valid when the struct
        // is returned and Own moves along with it.
        d.Ctx = d.Own.get();
    }
    return d;
}

}  // namespace

// ---- two grants ---------------------------------------------------------------------------

Routine AI::MakeResourceChoiceDecision(Player& player, Currency currency1, Currency currency2,
                                       const IPhysicalCard& source,
                                       const IPhysicalCard* sourceContext, GameState& gameState,
                                       GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // Both grants are played out to the end of the phase and the better outcome is taken;
    // equal outcomes take the second grant.
    DecisionContext decision = ContextFor(gameState, gameController, seat);
    if (decision.OverBudget()) {
        // Takes the second grant, the same one an equal result would give, so the budget answer
        // and the tie rule agree.
        Queue<DecisionResourceModAction>(gameController, seat, kNullCardId, currency2, source.Type(),
                                         source.ID, AdvancementContextId(source, sourceContext));
        co_return;
    }
    LookaheadContext* ctx = decision.Ctx;
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    TestState results[2];
    const Currency grants[2] = {currency1, currency2};
    // The two runs start from the same state and differ only in the seat's modifier and the label,
    // so a difference in result comes from the grant or from the course of play after it. PlayOut
    // is awaited, so gameState has to stay unchanged and alive until both runs are done.
    for (int i = 0; i < 2; ++i) {
        Lookahead::PlayOutSpec spec;
        spec.PlayerIdx = seat;
        spec.SeatModifier = grants[i];
        spec.Label = grants[i].ToString();
        co_await Lookahead::PlayOut(*ctx, gameState, spec, w, results[i]);
    }
    ctx->Mark();
    // The strict comparison carries the tie rule: results of 10 and 10 give currency2, and 11
    // against 10 gives currency1.
    const Currency chosen = results[0].result > results[1].result ? currency1 : currency2;
    Queue<DecisionResourceModAction>(gameController, seat, kNullCardId, chosen, source.Type(),
                                     source.ID, AdvancementContextId(source, sourceContext));
}

// ---- market and workshop ------------------------------------------------------------------

Routine AI::MakeFreeAdvancementDecision(std::vector<AdvancementRef> commons,
                                        Currency consequentialLoss, bool countsAsPurchase,
                                        Player& player, const IPhysicalCard& source,
                                        GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // The listing and the ranking both see the 5000 Mana, and the purchase limit is left alone, so
    // a seat that has used up its purchases may get no candidate here.
    const auto best =
        BestMarketPurchase(seat, player, commons, gameState, kAllowance, 0, false, false);
    // Taken only when it is worth more final VP than the choice costs.
    const Advancement* adv =
        best ? &gameState.GetAdvancementIndex().Get(best->AdvancementID) : nullptr;
    // The test looks at the top-ranked purchase alone. With a loss of 1 FinalVP, an Advancement
    // worth 2 is taken and one worth 1 is declined, and a lower-ranked one with more FinalVP is
    // not tried instead.
    if (adv && adv->Data().Resources.FinalVP > consequentialLoss.FinalVP) {
        // The Advancement's own Cost goes where the discounted choice passes its discount, so the
        // discount equals the full price. The card type records whether the gain counts as a
        // purchase or as the working of an ability.
        Queue<DecisionObtainDiscountedAdvancementAction>(
            gameController, seat, best->AdvancementID, best->TargetCardID, best->IndexInCard,
            adv->Data().Cost,
            countsAsPurchase ? Transaction::ePCardType::Advancement
                             : Transaction::ePCardType::AbilityInvokation,
            source.Type(), source.ID, kNullCardId);
    } else {
        // The declined form has Advancement 0, the null card and no discount, and it is queued
        // rather than left out, so the request gets an answer either way.
        Queue<DecisionObtainDiscountedAdvancementAction>(
            gameController, seat, 0, kNullCardId, 0, 0, Transaction::ePCardType::AbilityInvokation,
            source.Type(), source.ID, kNullCardId);
    }
    // Nothing in this body suspends. The co_return is what makes the function a coroutine, so it
    // must stay even though it is the last statement.
    co_return;
}

Routine AI::MakeObtainDiscountedAdvancementDecision(std::vector<AdvancementRef> commons,
                                                    int32_t discount, Player& player,
                                                    const IPhysicalCard& source,
                                                    const IPhysicalCard* sourceContext,
                                                    GameState& gameState,
                                                    GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // The discount is lent as Mana and the purchase limit is set to 3 on the copy, whatever the
    // seat has bought so far. The ranking uses the real state, so the borrowed Mana does not
    // colour the scores.
    const auto best = BestMarketPurchase(seat, player, commons, gameState, discount, 3, false, true);
    if (best) {
        // Fertile Soil is told apart by its name and booked as the working of an ability, while
        // any other Advancement is booked as a purchase. A change to that name in the card data
        // would silently switch the booking.
        const bool fertileSoil =
            gameState.GetAdvancementIndex().Get(best->AdvancementID).Data().Name == "Fertile Soil";
        Queue<DecisionObtainDiscountedAdvancementAction>(
            gameController, seat, best->AdvancementID, best->TargetCardID, best->IndexInCard,
            discount,
            fertileSoil ? Transaction::ePCardType::AbilityInvokation
                        : Transaction::ePCardType::Advancement,
            source.Type(), source.ID, ContextId(sourceContext));
    } else {
        // Declining still reports the discount, unlike the free choice, which sends 0 there.
        Queue<DecisionObtainDiscountedAdvancementAction>(
            gameController, seat, 0, kNullCardId, 0, discount,
            Transaction::ePCardType::AbilityInvokation, source.Type(), source.ID,
            ContextId(sourceContext));
    }
    co_return;
}

Routine AI::MakeAddToWorkshopDecision(std::vector<IPhysicalCardRef> commons, Player& player,
                                      const IPhysicalCard& source,
                                      const IPhysicalCard* sourceContext, GameState& gameState,
                                      GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // The offer may hold other kinds of physical card, and their ids would mean something else in
    // an AdvancementRef. They are dropped here, so an offer without Advancements leaves the list
    // empty.
    std::vector<AdvancementRef> offered;
    for (IPhysicalCardRef ref : commons)
        if (ref.Type == ePCard::Advancement) offered.emplace_back(ref.ID);
    // The limit is raised by one on the copy, so a seat that has no purchase left this turn can
    // still rank the offer.
    const auto best = BestMarketPurchase(seat, player, offered, gameState, kAllowance, 0, true, false);
    // The context id is passed on when the source is an Advancement. For any other source the
    // action carries the null id, even if a context was given.
    const int32_t context =
        source.Type() == ePCard::Advancement ? ContextId(sourceContext) : kNullCardId;
    // Only the Advancement is named. The card and slot of the ranked purchase are left out,
    // because the card goes to the workshop and not onto a field card.
    Queue<DecisionAddToWorkshopAction>(gameController, seat,
                                       best ? best->AdvancementID : kNullCardId, source.Type(),
                                       source.ID, context);
    co_return;
}

Routine AI::MakeBarkarbWorkshopDecision(Player& player, const IPhysicalCard& source,
                                        const IPhysicalCard& sourceContext, GameState& gameState,
                                        GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    std::vector<AdvancementRef> offered;
    // The workshop is looked up by the key of the source card, so each source has its own. Without
    // one the offer stays empty and the code goes on as usual.
    if (const auto* workshop = player.GetWorkshop(source.Key()))
        for (IPhysicalCardRef ref : *workshop)
            if (ref.Type == ePCard::Advancement) offered.emplace_back(ref.ID);
    const auto best = BestMarketPurchase(seat, player, offered, gameState, kAllowance, 0, true, false);
    if (best) {
        // The Advancement ids and the slot numbers are parallel lists, here with one entry each,
        // and they share the single target card. The declined form below keeps them the same
        // length by leaving both empty.
        Queue<DecisionBarkarbWorkshopAction>(gameController, seat,
                                             std::vector<int32_t>{best->AdvancementID},
                                             best->TargetCardID,
                                             std::vector<int32_t>{best->IndexInCard}, source.Type(),
                                             source.ID, sourceContext.ID);
    } else {
        Queue<DecisionBarkarbWorkshopAction>(gameController, seat, std::vector<int32_t>{},
                                             kNullCardId, std::vector<int32_t>{}, source.Type(),
                                             source.ID, sourceContext.ID);
    }
    co_return;
}

// ---- sleeve and re-play ---------------------------------------------------------------------

Routine AI::MakeSleeveAdvancementDecision(std::vector<AdvancementRef> candidates, Player& player,
                                          const IPhysicalCard& source, GameState& gameState,
                                          GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // This early answer guards order.front() at the end. With at least one candidate, the first is
    // never a duplicate, so the order has an entry by then.
    if (candidates.empty()) {
        Queue<DecisionSleeveAdvancementAction>(gameController, seat, kNullCardId, source.Type(),
                                               source.ID);
        co_return;
    }
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    // Candidates are switched on in a cloned index, so trying them out does not activate the real
    // Advancements. The clone is released at the end, after the last copy that looks into it has
    // been used.
    AdvancementIndex scratch = gameState.GetAdvancementIndex().Clone();
    std::vector<ActionPtr> order;
    std::vector<float> scores;
    for (AdvancementRef candidate : candidates) {
        // The offer can name the same Advancement twice. The first mention is scored and later
        // ones are skipped, so order and scores stay parallel and without repeats.
        const bool seen = std::any_of(order.begin(), order.end(), [&](const ActionPtr& a) {
            return static_cast<const DecisionSleeveAdvancementAction&>(*a).TargetAdvancementID ==
                   candidate.ID;
        });
        if (seen) continue;
        // A candidate that is found on none of the player's cards keeps the score 0. It stays in
        // the order and can still win if the others score below zero.
        float score = 0.0f;
        if (const auto cardRef = player.FindCardRef(candidate)) {
            const Card& card = cardRef->GetCard(gameState.GetCardIndex());
            const Currency m = player.GetCardResourceModifier(*cardRef);
            // The baseline comes from the real card, with its current abilities and harvest
            // bonuses under the modifier m. The same m is used for the copy, so it does not itself
            // count as a gain.
            const Currency before =
                card.Resources() + card.GetOnHarvestBonuses(m, player.Field, player, gameState);
            Card copy = card.Clone(scratch);
            // Earlier candidates of the same card stay active for the later ones.
            scratch.Get(candidate.ID).Active = true;
            // The abilities have to be rebuilt after the flag is set and before the resources are
            // read. Otherwise the copy would still be measured with its old abilities and the
            // difference would miss the candidate's.
            copy.UpdateAllAbilities();
            const Currency d =
                copy.Resources() + copy.GetOnHarvestBonuses(m, player.Field, player, gameState) -
                before;
            // Wild and other spirits count alike in this sum, and it enters the score twice: at
            // three quarters of a Mana each, and with the spirit weight.
            const float S = static_cast<float>(d.NonWildSpirit() + d.WildSpirit);
            const float flags = FlagsHeuristic(scratch.Get(candidate.ID), copy, d, player,
                                               gameState, w, false);
            // The score weighs the change and not the card's total. A gain of 1 turn VP and 2
            // final VP gives w.VP times 1 + 0.5 * 2, that is 2, and a gain of 2 Growth without
            // Decay gives w.GROWTH times 0.5 * 2, that is 1.
            score = w.VP * (static_cast<float>(d.NetTurnVP()) +
                            0.5f * static_cast<float>(d.NetFinalVP())) +
                    w.MANA * (static_cast<float>(d.Mana) + 0.75f * S) +
                    w.GROWTH * 0.5f * static_cast<float>(d.Growth - d.Decay) + w.SPIRIT * S +
                    flags;
            // A card that already carries Decay is a poorer place for an Advancement that brings
            // no Growth. With 2 Decay before the change, such a candidate loses 2 points,
            // unweighted.
            if (d.Growth <= 0) score -= static_cast<float>(before.Decay);
        }
        order.push_back(std::make_shared<DecisionSleeveAdvancementAction>(
            seat, candidate.ID, source.Type(), source.ID));
        scores.push_back(Finite(score));
    }
    Heuristics::SortByScore(order, scores);
    gameController.EnqueueAction(order.front());
    scratch.Free();
}

Routine AI::MakeRePlayAdvancementDecision(std::vector<CardRef> cards, Player& player,
                                          const IPhysicalCard& source, GameState& gameState,
                                          GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    int32_t advancementId = kNullCardId;
    if (!cards.empty()) {
        // A single card is taken without a draw, so the seat's generator does not advance. With
        // more, the upper bound is exclusive: three cards give an index from 0 to 2.
        const auto i = cards.size() == 1
                           ? std::size_t{0}
                           : static_cast<std::size_t>(opponent_detail::SeatRandom(player).Range(
                                 0, static_cast<int32_t>(cards.size())));
        const Card& card = cards[i].GetCard(gameState.GetCardIndex());
        const auto& abilities = card.AllAbilities();
        // The card is drawn before its abilities are looked at, so a drawn card without a
        // when-played ability leads to the declined answer even if another card has one. Sources
        // run parallel to abilities, so index k names the Advancement that supplied the ability
        // found.
        for (std::size_t k = 0; k < abilities.size(); ++k) {
            if (abilities[k]->IsWhenPlayedAbility()) {
                advancementId = card.AllAbilitiesSources()[k]->ID;
                break;
            }
        }
    }
    // No card or no when-played ability: the declined answer names the null card.
    Queue<DecisionRePlayAdvancementAction>(gameController, seat, advancementId, source.Type(),
                                           source.ID);
    co_return;
}

// ---- discarding from the market -------------------------------------------------------------

Routine AI::MakeDiscardCommonsDecision(std::vector<AdvancementRef> candidates,
                                       int32_t discardCount, Player& player,
                                       const IPhysicalCard& source,
                                       const IPhysicalCard* sourceContext, GameState& gameState,
                                       GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // The market cards the seat would buy itself stay; the others may go.
    std::vector<ActionPtr> purchases = PurchasesOf(seat, player, candidates, gameState);
    std::vector<int32_t> discard;
    // A seat that would buy nothing discards nothing: the list stays empty and the answer is sent
    // in that form.
    if (!purchases.empty()) {
        // Up to five purchases all protect their cards. Beyond that the list is ranked and pruned
        // first, so cards of pruned purchases become free to discard. The context is made here
        // just for its tie-break.
        if (purchases.size() > 5) {
            std::vector<float> scores =
                Heuristics::EvaluateActions(purchases, seat, player, gameState);
            Heuristics::SortByScore(purchases, scores);
            auto ctx = LookaheadContext::ForRequest(gameState, gameController, seat, {});
            Lookahead::PrunePurchases(purchases, scores, ctx->TieBreak(),
                                      [](const ActionPtr&) { return true; });
        }
        std::erase_if(candidates, [&](AdvancementRef c) {
            return std::any_of(purchases.begin(), purchases.end(), [&](const ActionPtr& a) {
                return static_cast<const PurchaseAdvancementAction&>(*a).AdvancementID == c.ID;
            });
        });
        // Takes the remaining cards in offered order. With A, B and C offered, B wanted and a
        // count of 1, A goes. If fewer cards remain than discardCount asks for, the answer is
        // shorter.
        for (std::size_t i = 0;
             i < candidates.size() && static_cast<int32_t>(i) < discardCount; ++i)
            discard.push_back(candidates[i].ID);
    }
    Queue<DecisionDiscardCommonsAction>(gameController, seat, std::move(discard), source.Type(),
                                        source.ID, ContextId(sourceContext));
    co_return;
}

// ---- moving an Advancement --------------------------------------------------------------

Routine AI::MakeMoveAdvancementDecision(std::vector<CardRef> cards, Player& player,
                                        const IPhysicalCard& source, GameState& gameState,
                                        GameController& gameController) {
    // This routine suspends, so the references it was given must stay valid until it ends. The
    // cards were passed by value and live in the coroutine itself.
    const int32_t seat = SeatOf(player, gameState);
    const CardIndex& index = gameState.GetCardIndex();
    std::vector<ActionPtr> moves;
    {
        AdvancementIndex scratch = gameState.GetAdvancementIndex().Clone();
        const float SAFETY = AIConfigurator::GetPriority(AIConfigurator::CurveIndex::Safety,
                                                         player.Config->Difficulty, gameState);
        const Currency res = Currency::Zero.With(&Currency::Mana, kAllowance);
        for (CardRef from : cards) {
            for (AdvancementRef a : from.GetCard(index).AdvancementRefs()) {
                const Advancement& adv = a.GetAdvancement(gameState.GetAdvancementIndex());
                // Advancements of level 0 or below and inactive ones are not offered for a move.
                if (adv.Data().Level <= 0 || !adv.Active) continue;
                Candidates::PlacementLists lists;
                for (CardRef to : cards)
                    Candidates::AssessAdvancementPlacement(adv, to, lists, player, gameState,
                                                           scratch, res, SAFETY, eSlot::None);
                // The three lists are tiers and are not mixed: one good place for an Advancement
                // rules out all its reserve and merely eligible ones.
                const auto& dest = !lists.Good.empty()      ? lists.Good
                                   : !lists.Reserve.empty() ? lists.Reserve
                                                            : lists.Eligible;
                for (CardRef to : dest) {
                    // An eclipsable Advancement goes in at index 0, any other behind those already
                    // there. On a card with two Advancements, the latter gets index 2.
                    const auto at = adv.Data().Eclipsable()
                                        ? 0
                                        : static_cast<int32_t>(to.GetCard(index).Advancements().size());
                    moves.push_back(std::make_shared<DecisionMoveAdvancementAction>(
                        seat, from.ID, to.ID, a.ID, at, source.Type(), source.ID));
                }
            }
        }
        scratch.Free();
    }
    // Moves onto an empty card are alike: keep those onto one drawn empty card.
    std::vector<CardRef> empty;
    for (CardRef c : cards)
        if (c.GetCard(index).Advancements().empty()) empty.push_back(c);
    if (empty.size() >= 2) {
        // The drawn card is taken out of the list of empty cards, and the moves onto those left in
        // it are dropped. With three empty cards, the moves onto two of them go.
        empty.erase(empty.begin() +
                    opponent_detail::SeatRandom(player).Range(0, static_cast<int32_t>(empty.size())));
        std::erase_if(moves, [&](const ActionPtr& m) {
            const auto& move = static_cast<const DecisionMoveAdvancementAction&>(*m);
            return std::any_of(empty.begin(), empty.end(),
                               [&](CardRef e) { return e.ID == move.DestinationCardID; });
        });
    }
    moves = Heuristics::EvaluateAndSortActions(moves, seat, player, gameState);
    if (moves.size() > 1) moves.resize(1);
    // Staying put goes in at index 0, after the ranking, so it is never cut by the resize. The
    // list now has one or two entries, and back() is the best move, or the null move if there is
    // none.
    moves.insert(moves.begin(), std::make_shared<DecisionMoveAdvancementAction>(
                                    seat, kNullCardId, kNullCardId, 0, 0, source.Type(), source.ID));

    // Each answer is replayed on a copy where every seat is Easy and the seat cannot spoil on
    // resuming; the better outcome wins, the move on equal outcomes.
    DecisionContext decision = ContextFor(gameState, gameController, seat);
    if (decision.OverBudget()) {
        gameController.EnqueueAction(moves.back());
        co_await NextFrame{};
        co_return;
    }
    LookaheadContext* ctx = decision.Ctx;
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    // The modifier is the gap between 3 and the seat's present Decay, so it can be negative: 5
    // Decay gives -2, and 1 Decay gives +2.
    const Currency keepFromSpoiling = Currency::Zero.With(
        &Currency::Decay, 3 - player.GetEvaluatedResources(gameState).Decay);
    std::vector<TestState> tests;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        std::shared_ptr<GameState> copy = Lookahead::IsolatedCopy(gameState, *ctx);
        // These settings are written through the copy's Config, so IsolatedCopy must give the copy
        // one of its own. With a shared one, the real seats would turn into Easy computer players.
        // The weights were read above and keep the real difficulty.
        GameConfig& config = *copy->Config;
        for (auto& s : config.Players) {
            s->Type = ePlayerType::AI;
            s->Difficulty = AIDifficulty::Easy;
        }
        config.ChangeSoakConfig(
            std::make_shared<SoakConfig>(false, gameState.Config->SavingEnabled(), false));
        config.GameType = eGameType::Local;
        copy->Preloading = true;
        Player& p = copy->Players.at(static_cast<std::size_t>(seat));
        p.AddCardResourceModifier(CardRef::Null, keepFromSpoiling);
        // The log holds the answer under test and nothing else, so the copy's controller reads
        // that answer from it when it resumes at this decision.
        auto log = std::make_shared<GameActionLog>();
        log->Enqueue(moves[i]);
        auto persistent = std::make_shared<PersistentGameState>(copy->Config, log);
        persistent->SaveVersion = ctx->SaveVersion;
        // The copy's opponent gets the same context, which is how ContextFor finds it when another
        // decision comes up inside the copy, and how the copies made there count against the same
        // budget.
        ComputerOpponent searchOpponent(ctx->Settings(), ctx);
        GameController controller(copy, persistent, nullptr, nullptr, nullptr);
        controller.SetComputerOpponent(&searchOpponent);
        controller.InitialSetupRun = true;
        RunRoutineImmediate(controller.ReadyGameBoard(NullUIDelegate::staticInstance(), {}));
        ctx->Mark();
        RunRoutineImmediate(
            controller.PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::overwrite));
        if (ctx->ShouldYield(gameState)) {
            ctx->CountYield();
            co_await NextFrame{};
        }
        // A game that stops before its end has not turned final VP into tokens, so they are added
        // for all seats before the heuristic compares them. After GameOver the step is skipped, as
        // it would count them twice.
        if (!controller.GameOver)
            for (Player& q : copy->Players) q.VPTokens += q.EvaluateFinalVP();
        // The outcome is scored before controller.Free(), while p and the copy are still in use.
        // The index i ties the score back to the entry in moves, which is queued in the real game
        // below.
        tests.push_back({static_cast<int32_t>(i), persistent,
                         Heuristics::Heuristic(p, *copy, seat, w), false});
        controller.Free();
    }
    ctx->Mark();
    const TestState& best = Lookahead::Best(tests, ctx->TieBreak());
    gameController.EnqueueAction(moves[static_cast<std::size_t>(best.actionIdx)]);
    co_await NextFrame{};
}

}  // namespace kt
