// The state heuristic and the quick scores of candidate actions.

#include "opponent/heuristics.h"

#include <algorithm>
#include <numeric>

#include "config/game_config.h"
#include "controller/decision_actions.h"
#include "opponent/priority_curves.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"

namespace kt {

namespace {

// Wild and other spirits count alike, one each; callers apply their own factor.
float Spirits(const Currency& c) { return static_cast<float>(c.NonWildSpirit() + c.WildSpirit); }

// Differs from Yield in that the modifier itself is part of the sum. Totals need it, since they
// measure what the player really has and are not compared with a second reading of the same card.
Currency CardTotal(CardRef ref, Player& player, GameState& gs) {
    const Card& card = ref.GetCard(gs.GetCardIndex());
    const Currency mod = player.GetCardResourceModifier(ref);
    return card.Resources() + mod + card.GetOnHarvestBonuses(mod, player.Field, player, gs);
}

// The card's yield as the seat would harvest it: printed resources plus harvest bonuses.
Currency Yield(const Card& card, const Currency& mod, Player& player, GameState& gs) {
    // The modifier only feeds the bonuses and is not added. Both callers subtract two yields taken
    // with the same modifier, so it would cancel out anyway.
    return card.Resources() + card.GetOnHarvestBonuses(mod, player.Field, player, gs);
}

// Every Advancement of the copy active, its abilities rebuilt.
void ActivateAll(Card& copy, AdvancementIndex& scratch) {
    // The refs are resolved in scratch, so the copy must have been cloned into that same index.
    // The flags are set before the rebuild because abilities built earlier would miss the newly
    // active ones.
    for (AdvancementRef a : copy.AdvancementRefs()) a.GetAdvancement(scratch).Active = true;
    copy.UpdateAllAbilities();
}

// Scores a change in yield. Spirits count twice, at 0.75 within the MANA term and again under
// SPIRIT. With both weights at 1, a gain of 2 Mana and 1 spirit gives 2.75 + 1 = 3.75; if it
// brings no Growth and the card had 2 Decay before, 1.75 remains.
float WeighedDelta(const Currency& d, const Currency& before, float flags, const PriorityWeights& w) {
    float score = w.MANA * (static_cast<float>(d.Mana) + 0.75f * Spirits(d));
    score += w.VP * (static_cast<float>(d.NetTurnVP()) + 0.5f * static_cast<float>(d.NetFinalVP()));
    score += w.GROWTH * 0.5f * static_cast<float>(d.Growth - d.Decay);
    score += w.SPIRIT * Spirits(d);
    score += flags;
    // The deduction uses the Decay from before the change and carries no weight, so it costs the
    // same at each difficulty. A gain of even 1 Growth removes it entirely.
    if (d.Growth <= 0) score -= static_cast<float>(before.Decay);
    return Finite(score);
}

}  // namespace

// Adds up each card wherever it lies: deck, field, discard, and the OnDeck card, which is held
// apart from the three lists and may be absent. Tarn cards add what they give while in the field.
Currency Heuristics::CalculateTotalResources(Player& player, GameState& gs, int32_t playerIdx) {
    Currency total;
    for (CardRef ref : player.Deck) total += CardTotal(ref, player, gs);
    for (CardRef ref : player.Field) total += CardTotal(ref, player, gs);
    for (CardRef ref : player.Discard) total += CardTotal(ref, player, gs);
    if (player.OnDeck) total += CardTotal(*player.OnDeck, player, gs);
    for (TarnCardRef t : player.TarnCards) {
        const TarnCard& tarn = t.GetTarnCard(gs.GetTarnCardIndex());
        total += tarn.Data().Behaviour().WhenInField(gs, playerIdx, tarn);
    }
    // With amulets switched off, an active one is worth a single Mana; with them switched on, it
    // adds nothing to this total.
    if (!gs.Config->EnableAmulets()) {
        if (const Amulet* amulet = player.Amulet();
            amulet && amulet->State == Amulet::AmuletState::Active)
            total.Mana += 1;
    }
    return total;
}

// Rates a whole state for one player. Most terms are divided by 20 to bring them near the size of
// a weight: 10 Mana and 5 spirits give (10 + 3) / 20 = 0.65 times MANA, and 10 of 40 tokens give
// 0.25 times VP.
float Heuristics::Heuristic(Player& player, GameState& gameState, int32_t playerIdx,
                            const PriorityWeights& w) {
    const Currency T = CalculateTotalResources(player, gameState, playerIdx);
    const int32_t tokens = gameState.Config->VPTokenCount;
    const float flags = SumFlagsHeuristic(player, gameState, w, true);
    // An unset pool would divide by zero: the token term then counts nothing.
    float r = tokens > 0 ? w.VP * static_cast<float>(player.BlueVPTokens()) /
                               static_cast<float>(tokens)
                         : 0.0f;
    // Decay 5 against Growth 3 gives 1 - 2/20 = 0.9. The factor is not clamped, so it passes 1
    // when Growth is the larger and can fall below 0 when Decay leads by more than 20.
    r += w.GROWTH * (1.0f - static_cast<float>(T.Decay - T.Growth) / 20.0f);
    r += w.MANA * (static_cast<float>(T.Mana) + 0.6f * Spirits(T)) / 20.0f;
    r += w.SPIRIT * Spirits(T) / 20.0f;
    r += flags / 20.0f;
    // Unweighted and large on purpose of scale: a purchase limit of 3 adds 20 and a limit of 1
    // takes 20 away, which outweighs small differences in the other terms.
    r += 20.0f * static_cast<float>(player.MaxAdvancementPurchase - 2);
    return Finite(r);
}

// Scores an Advancement by building the card as it would be and comparing yields before and after.
// The live card and Advancement are only read; the change happens on a copy resolved in scratch.
// The player must have a Config, since its Difficulty picks the weights.
float Heuristics::AdvancementPlacementHeuristic(int32_t cardID, int32_t advancementID,
                                                int32_t indexInCard, AdvancementIndex& scratch,
                                                Player& player, GameState& gameState) {
    const Card& card = gameState.GetCardIndex().Get(cardID);
    const Advancement& adv = gameState.GetAdvancementIndex().Get(advancementID);
    const Currency mod = player.GetCardResourceModifier(player.FindRef(card).value_or(CardRef{}));
    const Currency before = Yield(card, mod, player, gameState);
    Card copy = card.Clone(scratch);
    ActivateAll(copy, scratch);
    // ActivateAll reaches only Advancements already on the copy, so the new one is switched on
    // separately, before it goes in.
    scratch.Get(advancementID).Active = true;
    // Keeps the position valid for an insert: on a card with 2 Advancements, 5 becomes 2, which
    // appends, and -1 becomes 0.
    const int32_t at = std::clamp(indexInCard, 0, static_cast<int32_t>(copy.AdvancementRefs().size()));
    copy.InsertAdvancement(at, AdvancementRef(advancementID), scratch);
    const Currency d = Yield(copy, mod, player, gameState) - before;
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    const float flags = FlagsHeuristic(adv, copy, d, player, gameState, w, true);
    return WeighedDelta(d, before, flags, w);
}

float Heuristics::UpgradeLeaderHeuristic(const UpgradeLeaderAction& action,
                                         AdvancementIndex& scratch, Player& player,
                                         GameState& gameState) {
    const Card& card = gameState.GetCardIndex().Get(action.TargetCardID);
    const Advancement& leader = gameState.GetAdvancementIndex().Get(action.LeaderID);
    const Currency mod = player.GetCardResourceModifier(player.FindRef(card).value_or(CardRef{}));
    const Currency before = Yield(card, mod, player, gameState);
    Card copy = card.Clone(scratch);
    // The flag is toggled, not set, so the score is for the leader's other side whichever side is
    // up now. The flip has to come before ActivateAll, which rebuilds the abilities from it.
    for (AdvancementRef a : copy.AdvancementRefs()) {
        Advancement& s = a.GetAdvancement(scratch);
        if (s.IsLeader()) s.SetUpgraded(!s.Upgraded());
    }
    ActivateAll(copy, scratch);
    const Currency d = Yield(copy, mod, player, gameState) - before;
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    // Must run before the flip is undone, because the copy still resolves its leader through
    // scratch and would otherwise show the old side.
    const float flags = FlagsHeuristic(leader, copy, d, player, gameState, w, true);
    // The scratch index is shared by the whole scoring call: undo the flip for later scores.
    for (AdvancementRef a : copy.AdvancementRefs()) {
        Advancement& s = a.GetAdvancement(scratch);
        if (s.IsLeader()) s.SetUpgraded(!s.Upgraded());
    }
    return WeighedDelta(d, before, flags, w);
}

// Scores a Tarn card from its harvest resources and its printed victory points. The harvest hook
// runs on the state passed in, so callers should pass one that may change, as EvaluateActions
// does.
float Heuristics::TarnCardHeuristic(int32_t tarnCardID, int32_t playerIdx, Player& player,
                                    GameState& gameState) {
    const TarnCard& tarn = gameState.GetTarnCardIndex().Get(tarnCardID);
    const TarnCardData& data = tarn.Data();
    const Currency oh = data.Behaviour().OnHarvest(gameState, playerIdx, tarn);
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    float score = w.VP * static_cast<float>(oh.NetTurnVP() + data.FinalVP + data.NegativeVP +
                                            oh.NetFinalVP());
    // A spirit counts half a Mana here, against 0.75 in WeighedDelta, so scores of the two kinds
    // are not built on quite the same scale.
    score += w.MANA * (static_cast<float>(oh.Mana) + 0.5f * Spirits(oh));
    score += w.GROWTH * static_cast<float>(oh.Growth - oh.Decay);
    score += w.SPIRIT * Spirits(oh);
    // Both extras are found by exact card name, so renaming the card in its data would silently
    // drop them. The first is a flat 5 points once the pool holds at least 6; the second grows
    // with the field, for example 4 cards times VP.
    if (data.Name == "Stream Of Vigor" && gameState.VPPool() >= 6) score += 5.0f;
    if (data.Name == "Borderwatch Bog")
        score += static_cast<float>(player.Field.size()) * w.VP;
    return Finite(score);
}

// Returns one score per action in the order given, which lets SortByScore pair them by position.
std::vector<float> Heuristics::EvaluateActions(const std::vector<ActionPtr>& actions,
                                               int32_t playerIdx, Player& player,
                                               GameState& gameState) {
    std::vector<float> scores;
    scores.reserve(actions.size());
    // Card copies resolve their Advancements in a scratch index, so making them active or
    // flipping a leader never touches the live ones.
    std::optional<AdvancementIndex> scratch;
    // The index is cloned on first use and then shared, so a list with no upgrade, placement or
    // move never pays for the copy.
    const auto index = [&]() -> AdvancementIndex& {
        if (!scratch) scratch.emplace(gameState.GetAdvancementIndex().Clone());
        return *scratch;
    };
    // Tarn card hooks may change the state they are asked on (a harvest hook raises the
    // purchase limit): their scores are read on a copy.
    std::unique_ptr<GameState> tarnState;
    float score = 0.0f;
    for (const ActionPtr& a : actions) {
        if (const auto* up = dynamic_cast<const UpgradeLeaderAction*>(a.get())) {
            score = UpgradeLeaderHeuristic(*up, index(), player, gameState);
        } else if (const auto* p = dynamic_cast<const PurchaseAdvancementAction*>(a.get())) {
            score = AdvancementPlacementHeuristic(p->TargetCardID, p->AdvancementID,
                                                  p->IndexInCard, index(), player, gameState);
        } else if (const auto* t = dynamic_cast<const PurchaseTarnCardAction*>(a.get())) {
            // One clone serves all Tarn purchases in the list. The player has to be taken from
            // that clone as well, as the live player would not match the copied state; at() throws
            // if playerIdx is out of range.
            if (!tarnState) tarnState = gameState.Clone();
            score = TarnCardHeuristic(t->TarnCardID, playerIdx,
                                      tarnState->Players.at(static_cast<std::size_t>(playerIdx)),
                                      *tarnState);
        } else if (const auto* m = dynamic_cast<const DecisionMoveAdvancementAction*>(a.get())) {
            // A move is scored as a placement on the destination card; what the card it leaves
            // would lose is not part of the score.
            score = AdvancementPlacementHeuristic(m->DestinationCardID, m->AdvancementID,
                                                  m->IndexInDestCard, index(), player, gameState);
        }
        scores.push_back(score);
    }
    // Released only after the last score, as the copies made along the way resolve through these;
    // either may never have been created.
    if (scratch) scratch->Free();
    if (tarnState) tarnState->Free();
    return scores;
}

// Sorts positions first and then rebuilds both lists from them, so items and scores stay paired.
// The scores list must be at least as long as items. Scores 1, NaN, 3 give the order 2, 0, 1, and
// the NaN itself is kept in the sorted scores.
void Heuristics::SortByScore(std::vector<ActionPtr>& items, std::vector<float>& scores) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A NaN key would break the strict weak order: it counts as the lowest score.
    const auto key = [&](std::size_t i) {
        const float s = scores[i];
        // Only NaN is unequal to itself, so this comparison picks it out.
        return s == s ? s : -std::numeric_limits<float>::infinity();
    };
    // Stable and descending: actions with equal scores keep their given order, so the same input
    // always gives the same ranking.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) > key(b); });
    std::vector<ActionPtr> sortedItems;
    std::vector<float> sortedScores;
    sortedItems.reserve(items.size());
    sortedScores.reserve(items.size());
    for (std::size_t i : order) {
        sortedItems.push_back(items[i]);
        sortedScores.push_back(scores[i]);
    }
    items = std::move(sortedItems);
    scores = std::move(sortedScores);
}

// Works on a copy of the list, leaving the caller's order alone, and drops the scores after
// sorting; call the two steps separately where the scores are needed too.
std::vector<ActionPtr> Heuristics::EvaluateAndSortActions(const std::vector<ActionPtr>& actions,
                                                          int32_t playerIdx, Player& player,
                                                          GameState& gameState) {
    std::vector<ActionPtr> sorted = actions;
    std::vector<float> scores = EvaluateActions(actions, playerIdx, player, gameState);
    SortByScore(sorted, scores);
    return sorted;
}

}  // namespace kt
