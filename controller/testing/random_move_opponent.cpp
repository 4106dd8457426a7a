/*
 * Answers a computer seat's moves and decisions by queuing actions on the game controller. A
 * method that draws first calls Begin, which resets the generator from the seed, the log size and
 * the seat, and then takes its draws from Pick. Harvest moves are drawn from a list of purchases
 * that have already passed the rules' own checks. Because the state is reset for each answer, the
 * order of the draws and of the candidates within an answer decides the result; changing either
 * changes the games a seed produces.
 */
#include "controller/testing/random_move_opponent.h"

#include <memory>

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"

namespace kt {
namespace {

// Every purchase the seat may make (asked of the purchase's own check), leaving out the
// Advancements that add decay: a deck that only spoils never scores again.
void AdvancementPurchases(Player& player, int32_t seat, GameState& gs,
                          std::vector<ActionPtr>& out) {
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    CardIndex& cards = gs.GetCardIndex();
    auto consider = [&](AdvancementRef ref) {
        const Advancement& adv = ref.GetAdvancement(advs);
        // Drops an Advancement only when its decay exceeds its growth: decay 1 with growth 1
        // stays, decay 1 with growth 0 goes.
        if (adv.Data().Resources.Decay > adv.Data().Resources.Growth) return;
        // Tries the Advancement on every field card, so one that fits three cards enters the list
        // three times and is three times as likely to be picked. The last argument is the number
        // of Advancements the card already holds.
        for (CardRef c : player.Field) {
            auto purchase = std::make_shared<PurchaseAdvancementAction>(
                seat, ref.ID, c.ID, static_cast<int32_t>(c.GetCard(cards).AdvancementRefs().size()));
            if (CanPurchaseAdvancement(gs, *purchase)) out.push_back(std::move(purchase));
        }
    };
    for (const Commons::Row* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements,
                                    &gs.Commons.Level3Advancements})
        for (const auto& slot : row->Slots)
            if (slot) consider(*slot);
    // One Fertile Soil per slot kind is enough of a choice.
    eSlot seen = eSlot::None;
    for (AdvancementRef ref : gs.Commons.FertileSoils) {
        const eSlot slot = ref.GetAdvancement(advs).Slot();
        // Slots are compared as bit sets: a soil is skipped only when all its bits have been seen.
        // With seen 1, a slot of 1 is skipped but a slot of 3 is still considered.
        if ((seen & slot) == slot) continue;
        seen = seen | slot;
        consider(ref);
    }
}

void TarnPurchases(Player& player, int32_t seat, GameState& gs, std::vector<ActionPtr>& out) {
    // Taken once for the whole row scan, since listing candidates spends nothing; each candidate's
    // payment is worked out from this same amount.
    const Currency available = AvailableResources(player, gs);
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    for (const TarnCommons::Row* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
        for (const auto& slot : row->Slots) {
            if (!slot) continue;
            auto purchase = std::make_shared<PurchaseTarnCardAction>(
                seat, slot->ID, slot->GetTarnCard(tarns).CreatePurchaseTransaction(available));
            if (CanPurchaseTarnCard(gs, *purchase)) out.push_back(std::move(purchase));
        }
}

// One SplitMix64 step: moves the state on in place and returns a scrambled copy of it. The
// unsigned arithmetic wraps by definition, so a given state yields the same sequence on every
// platform.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomMoveStandIn::Begin(const GameController& gameController, int32_t seat) {
    // The seat is shifted to bit 40, clear of the log size, and seat + 1 lets seat 0 leave a mark
    // too. Two questions put to the same seat while the log keeps its length start from the same
    // state and so get the same draws.
    _state = _seed * 0x100000001B3ull ^ static_cast<uint64_t>(gameController.ActionLog().Size()) ^
             (static_cast<uint64_t>(seat + 1) << 40);
}

int32_t RandomMoveStandIn::Pick(int32_t n) {
    // Also returns 0 for an empty range, so callers must rule out an empty list before they use
    // the result as an index. The generator does not move on in this case.
    if (n <= 1) return 0;
    return static_cast<int32_t>(SplitMix(_state) % static_cast<uint64_t>(n));
}

Routine RandomMoveStandIn::EnqueueAIMove(int32_t playerIdx, GameState& gameState,
                                         GameController& gameController, IUIDelegate&) {
    Begin(gameController, playerIdx);
    Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    ActionPtr move;
    if (gameState.Turn.Phase == Turn::ePhase::Planting) {
        // With fewer than 3 spoilage the seat pushes on in 7 of 8 draws, from 3 upwards in 1 of
        // 10. Without an on-deck card it passes and makes no draw.
        const bool push = player.OnDeckAvailable() &&
                          (player.EvaluateSpoilage() < 3 ? Pick(8) != 0 : Pick(10) == 0);
        if (push)
            move = std::make_shared<PlantingPushStartMarker>(playerIdx);
        else
            move = std::make_shared<PlantingPassAction>(playerIdx);
    } else {
        std::vector<ActionPtr> candidates;
        AdvancementPurchases(player, playerIdx, gameState, candidates);
        TarnPurchases(player, playerIdx, gameState, candidates);
        // When something can be bought, the seat buys in 4 of 5 draws and a second draw picks
        // which; otherwise it passes.
        if (!candidates.empty() && Pick(5) != 0)
            move = candidates[static_cast<std::size_t>(Pick(static_cast<int32_t>(candidates.size())))];
        else
            move = std::make_shared<HarvestPassAction>(playerIdx);
    }
    ++_moves;
    gameController.EnqueueAction(std::move(move));
    co_return;
}

Routine RandomMoveStandIn::ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                                        GameState&, GameController& gameController) {
    Begin(gameController, idx);
    // An empty list queues nothing: Pick would return 0 and the index would run past the end.
    if (!choices.empty()) {
        ++_moves;
        gameController.EnqueueAction(std::make_shared<LeaderSelectionAction>(
            idx, choices[static_cast<std::size_t>(Pick(static_cast<int32_t>(choices.size())))].ID));
    }
    co_return;
}

Routine RandomMoveStandIn::ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t idx,
                                        GameState&, GameController& gameController) {
    Begin(gameController, idx);
    if (!choices.empty()) {
        ++_moves;
        gameController.EnqueueAction(std::make_shared<AmuletSelectionAction>(
            idx, choices[static_cast<std::size_t>(Pick(static_cast<int32_t>(choices.size())))].ID));
    }
    co_return;
}

Routine RandomMoveStandIn::MakeMultiRetainDecision(int32_t playerIdx, GameState& gameState,
                                                   GameController& gameController) {
    Begin(gameController, playerIdx);
    const Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    std::vector<int32_t> order;
    for (CardRef r : player.Field) order.push_back(r.ID);
    // A Fisher-Yates shuffle, so each field card's ID is sent exactly once. Three cards take
    // Pick(3), then Pick(2); a card may be swapped with itself. Empty and single-card fields skip
    // the loop.
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(Pick(static_cast<int32_t>(i)))]);
    ++_moves;
    gameController.EnqueueAction(std::make_shared<ReorderFieldAction>(playerIdx, std::move(order)));
    co_return;
}

Routine RandomMoveStandIn::MakeDiscardCardDecision(int32_t cardIdx, Player& player,
                                                   IPhysicalCard& source, GameState&,
                                                   GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    // Half the draws offer the card and half send kNullCardId, so an action is queued either way.
    gameController.EnqueueAction(std::make_shared<DecisionDiscardAction>(
        player.Seat(), Pick(2) == 0 ? cardIdx : kNullCardId, source.Type(), source.ID, false));
    co_return;
}

Routine RandomMoveStandIn::MakeDiscardCardsDecision(const std::vector<CardRef>& cards,
                                                    Player& player, IPhysicalCard& source,
                                                    GameState&, GameController& gameController,
                                                    bool overrideShuffle) {
    Begin(gameController, player.Seat());
    int32_t id = kNullCardId;
    // A card is chosen only if the deck or the discard pile still holds something; otherwise
    // kNullCardId goes out, so an answer is queued in every case.
    if (!cards.empty() && !(player.Deck.empty() && player.Discard.empty()))
        id = cards[static_cast<std::size_t>(Pick(static_cast<int32_t>(cards.size())))].ID;
    ++_moves;
    gameController.EnqueueAction(std::make_shared<DecisionDiscardAction>(
        player.Seat(), id, source.Type(), source.ID, overrideShuffle));
    co_return;
}

Routine RandomMoveStandIn::MakeResourceModCardsDecision(const std::vector<CardRef>& cards,
                                                        Player& player, Currency mod,
                                                        IPhysicalCard& source, GameState&,
                                                        GameController& gameController) {
    Begin(gameController, player.Seat());
    const int32_t id =
        cards.empty() ? kNullCardId
                      : cards[static_cast<std::size_t>(Pick(static_cast<int32_t>(cards.size())))].ID;
    ++_moves;
    // Without a card the change is zero as well, so the null answer carries no resources.
    gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
        player.Seat(), id, cards.empty() ? Currency::Zero : mod, source.Type(), source.ID));
    co_return;
}

Routine RandomMoveStandIn::MakeSunstoneAerieDecision(Player& player, IPhysicalCard& source,
                                                     GameState& gameState,
                                                     GameController& gameController) {
    const Currency evaluated = player.GetEvaluatedResources(gameState);
    const Currency spent = CurrencyExtensions::Sum(player.CurrentTurnTransactions);
    // No draw is made here: the first spirit with an unspent unit is exchanged for a wild one, and
    // the break limits it to one. With 2 animal and 1 forest evaluated and 2 animal spent, animal
    // fails 2 > 2 and forest passes 1 > 0, giving forest -1 and wild +1. If no spirit is left
    // over, nothing is queued.
    for (int32_t Currency::*spirit :
         {&Currency::AnimalSpirit, &Currency::ForestSpirit, &Currency::SkySpirit}) {
        if (evaluated.*spirit > spent.*spirit) {
            ++_moves;
            gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
                player.Seat(), kNullCardId,
                Currency::Zero.With(spirit, -1).With(&Currency::WildSpirit, 1), source.Type(),
                source.ID));
            break;
        }
    }
    co_return;
}

Routine RandomMoveStandIn::MakeVariablyResourceModCardsDecision(
    const std::vector<CardRef>& cards, Player& player, const std::function<Currency(CardRef)>& mod,
    IPhysicalCard& source, GameState&, GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    if (cards.empty()) {
        gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
            player.Seat(), kNullCardId, Currency::Zero, source.Type(), source.ID));
        co_return;
    }
    // The early return above keeps this index in range. The amount depends on the card, so mod is
    // asked only about the one picked.
    const CardRef pick = cards[static_cast<std::size_t>(Pick(static_cast<int32_t>(cards.size())))];
    gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
        player.Seat(), pick.ID, mod(pick), source.Type(), source.ID));
}

// The draw decides between queuing a change to eAmuletState::Active and queuing nothing.
Routine RandomMoveStandIn::MakeFlipManaTokenDecision(Player& player, IPhysicalCard& source,
                                                     GameState&, GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    // Turning the token back is never worse, but a random seat may leave it.
    if (Pick(2) == 0)
        gameController.EnqueueAction(std::make_shared<DecisionManaTokenAction>(
            player.Seat(), eAmuletState::Active, source.Type(), source.ID));
    co_return;
}

}  // namespace kt
