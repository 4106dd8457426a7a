// The opening choices of leaders and amulets, the two reorderings and the two discard answers.
// Answers that cannot be applied (a choice that was not offered, a reorder whose cards do not
// match, a card the seat does not hold) are logged as errors and skipped without any change.

#include <algorithm>
#include <string>
#include <vector>

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {
namespace {

// Logged whatever the controller's own logging, unless an automated game keeps quiet.
void RulesLine(const GameConfig& config, const std::string& line) {
    if (config.LoggingEnabled()) Log::Debug(line);
}

// Each card's rank is the index of its id in the order: cards 7, 3, 9 with order 9, 7, 3 become 9,
// 7, 3. An id missing from the order ranks -1 and goes to the front, so order 9, 7 gives 3, 9, 7.
// The sort is stable, which keeps cards of equal rank in their present sequence.
void SortByOrder(std::vector<CardRef>& pile, const std::vector<int32_t>& order) {
    auto pos = [&](CardRef r) {
        const auto it = std::find(order.begin(), order.end(), r.ID);
        return it == order.end() ? -1 : static_cast<int32_t>(it - order.begin());
    };
    std::stable_sort(pile.begin(), pile.end(),
                     [&](CardRef a, CardRef b) { return pos(a) < pos(b); });
}

// Every deck card of every seat is searched, which keeps a leader unique in the game. The search
// ends at the first match.
bool HeldByAnySeat(GameState& gs, LeaderRef leader) {
    CardIndex& cards = gs.GetCardIndex();
    for (const Player& p : gs.Players)
        for (CardRef r : p.AllDeckCards()) {
            const auto& refs = r.GetCard(cards).AdvancementRefs();
            if (std::find(refs.begin(), refs.end(), leader) != refs.end()) return true;
        }
    return false;
}

}  // namespace

// The handler sets _selectionApplied once the choice is settled. The early returns leave it alone,
// which separates a refused answer from one that ended the choice.
Routine GameController::HandleLeaderSelection(LeaderSelectionAction& selection) {
    GameState& gs = *_gameState;
    const int32_t seat = selection.PlayerIdx;
    Player* player = SeatPlayer(seat);
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!player || !advs.Contains(selection.LeaderID)) co_return;
    const LeaderRef leaderRef(selection.LeaderID);
    if (!leaderRef.GetLeader(advs)) co_return;
    // The offer is enforced while a seat is choosing and a list of offers exists. Without them, a
    // leader that no seat holds is accepted from the seat named in the action.
    if (_choosingSeat >= 0 && !_offeredLeaders.empty()) {
        if (seat != _choosingSeat || std::find(_offeredLeaders.begin(), _offeredLeaders.end(),
                                               leaderRef) == _offeredLeaders.end())
            co_return;
    }
    if (HeldByAnySeat(gs, leaderRef)) co_return;
    CardIndex& cards = gs.GetCardIndex();
    std::vector<CardRef> blank;
    for (CardRef r : player->AllDeckCards())
        if (r.GetCard(cards).AdvancementRefs().empty()) blank.push_back(r);
    // A starting deck whose cards all carry printed Advancements takes a leader that names the
    // places it occupies on a card whose free slots hold them.
    const eSlot occupies = leaderRef.GetLeader(advs)->GetLeaderData().SlotOccupation;
    // This second search runs if no card is empty and the leader names a place; with eSlot::None
    // the list stays empty and the branch below ends the choice.
    if (blank.empty() && occupies != eSlot::None) {
        for (CardRef r : player->AllDeckCards())
            if (MiscExtensions::FreeSlotsContains(r.GetCard(cards), occupies, false))
                blank.push_back(r);
    }
    if (blank.empty()) {
        // The seat plays without a leader; the choice is over, so the opening goes on.
        Log::Error("Leader selection for seat " + std::to_string(seat) +
                   " skipped: the seat has no card without Advancements or with the leader's places free");
        _selectionApplied = true;
        co_return;
    }
    // The upper bound has to be exclusive, since the result indexes the list: with 3 candidates it
    // is 0, 1 or 2. The number comes from the game's own generator, so adding or moving a draw
    // would change the later shuffles.
    const int32_t pick = gs.Rand.Range(0, static_cast<int32_t>(blank.size()));
    Card& card = blank[static_cast<std::size_t>(pick)].GetCard(cards);
    card.InsertAdvancement(0, leaderRef, advs);
    _selectionApplied = true;
    co_await _uiDelegate->GiveLeader(seat, card, leaderRef);
    // A seat that has spoiled starts its field again now that the leader is in place: the field
    // cards go back to the deck, which is shuffled and pushed from anew.
    if (player->HasSpoiled()) {
        for (CardRef r : player->Field) player->Deck.push_back(r);
        // The field is still full during this wait because the delegate is given its cards. It is
        // cleared afterwards, when the deck already holds them.
        co_await _uiDelegate->DiscardField(seat, player->Field);
        player->Field.clear();
        EnumerableExtensions::Shuffle(player->Deck, gs.Rand);
        RulesLine(*_persistentState->Config, "Shuffling GameController:HandleLeaderSelection");
        // Pushing goes on until spoilage reaches 3, so the number of cards varies with what they
        // show. The second test ends the loop for a seat that runs out of cards before that.
        while (player->EvaluateSpoilage() < 3 && !player->OutOfCards())
            co_await player->Push(*_uiDelegate, gs, *this);
    }
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
}

Routine GameController::HandleAmuletSelection(AmuletSelectionAction& selection) {
    GameState& gs = *_gameState;
    const int32_t seat = selection.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player || !gs.GetAmuletIndex().Contains(selection.AmuletID)) co_return;
    const AmuletRef ref(selection.AmuletID);
    // The offer binds the answer as it does for leaders: the seat must be the one choosing and the
    // amulet must be among those offered.
    if (_choosingSeat >= 0 && !_offeredAmulets.empty()) {
        if (seat != _choosingSeat ||
            std::find(_offeredAmulets.begin(), _offeredAmulets.end(), ref) == _offeredAmulets.end())
            co_return;
    }
    // The seat itself is left out of the comparison, so choosing again the amulet it already has
    // is accepted. One held by another seat is refused.
    for (int32_t i = 0; i < gs.NumPlayers(); ++i) {
        const Player& other = gs.Players[static_cast<std::size_t>(i)];
        if (i != seat && other.AmuletRef && *other.AmuletRef == ref) co_return;
    }
    player->AmuletRef = ref;
    _selectionApplied = true;
    co_await _uiDelegate->UpdateCurrency(seat);
}

Routine GameController::HandleDecisionReorderField(ReorderFieldAction& decision) {
    Player* player = SeatPlayer(decision.PlayerIdx);
    if (!player) co_return;
    // The check comes before the sort because SortByOrder does not report missing ids; it would
    // move their cards to the front.
    if (!CanReorderField(*_gameState, decision)) {
        Log::Error("Mismatched field reorder source/destination source");
        co_return;
    }
    SortByOrder(player->Field, decision.NewCardOrder);
    co_return;
}

Routine GameController::HandleDecisionReorderDeck(ReorderDeckAction& decision) {
    Player* player = SeatPlayer(decision.PlayerIdx);
    if (!player) co_return;
    if (!CanReorderDeck(*_gameState, decision)) {
        Log::Error("Mismatched deck reorder source/destination source");
        co_return;
    }
    SortByOrder(player->Deck, decision.NewCardOrder);
    // The deck reorder gives up one frame before it ends, whereas the field reorder finishes
    // without waiting.
    co_await NextFrame{};
}

Routine GameController::HandleDecisionDiscard(DecisionDiscardAction& decision) {
    GameState& gs = *_gameState;
    const GameConfig& config = *_persistentState->Config;
    const int32_t seat = decision.PlayerIdx;
    if (decision.CardID == kNullCardId) {
        RulesLine(config, "Decided not to discard");
        co_return;
    }
    Player* player = SeatPlayer(seat);
    CardIndex& cards = gs.GetCardIndex();
    if (!player || !cards.Contains(decision.CardID)) {
        Log::Error("Card not found while attempting to discard: " + decision.ToString());
        co_return;
    }
    Card& card = cards.Get(decision.CardID);
    const CardRef ref(card);
    // The piles are tried in the order deck, field, on deck, and the first that holds the card
    // decides what happens. A result of -1 means that the card is not in that pile.
    const int32_t inDeck = GameEnumerableExtensions::IndexOf(player->Deck, ref);
    const int32_t inField = GameEnumerableExtensions::IndexOf(player->Field, ref);
    if (inDeck >= 0) {
        player->Deck.erase(player->Deck.begin() + inDeck);
        player->Discard.push_back(ref);
        co_await _uiDelegate->DiscardDeckCard(seat, ref, true);
        // If the discarded card was the deck's last, the discard pile becomes the deck, that card
        // included: 4 discarded cards and this one make a deck of 5 and an empty discard pile.
        if (player->Deck.empty()) {
            player->Deck.insert(player->Deck.end(), player->Discard.begin(), player->Discard.end());
            player->Discard.clear();
            co_await _uiDelegate->ClearDiscardPile(seat);
        }
        // The deck is shuffled after a discard from it even when nothing was refilled.
        // OverrideShuffle suppresses this, and a refilled deck then keeps the sequence of the
        // discard pile.
        if (!decision.OverrideShuffle) {
            RulesLine(config, "Shuffling GameController:HandleInvokeDiscard-1");
            EnumerableExtensions::Shuffle(player->Deck, gs.Rand);
        }
    } else if (inField >= 0) {
        // During the harvest the card's yield must outlast its leaving the field, so it is
        // credited to no card. A modifier of 1 mana, 2 printed and 1 bonus give 4. The sum is
        // taken before the erase below, because the bonuses are worked out from the field with the
        // card still in it.
        if (gs.Turn.Phase == Turn::ePhase::Harvest) {
            const Currency mod = player->GetCardResourceModifier(ref);
            player->AddCardResourceModifier(
                CardRef::Null, mod + card.GetResources() +
                                   card.GetOnHarvestBonuses(mod, player->Field, *player, gs));
        }
        player->Field.erase(player->Field.begin() + inField);
        player->Discard.push_back(ref);
        co_await _uiDelegate->DiscardDeckCard(seat, ref, false);
    } else if (player->OnDeck && player->OnDeck->ID == ref.ID) {
        player->Discard.push_back(*player->OnDeck);
        // The place is emptied before the wait, after the ref has been copied to the discard pile.
        player->OnDeck.reset();
        co_await _uiDelegate->DiscardDeckCard(seat, ref, false);
        // Here the refilled deck is shuffled whatever OverrideShuffle says. The discard pile holds
        // at least the card just discarded, so with no other cards left that same card comes back
        // on deck.
        if (player->Deck.empty()) {
            player->Deck.insert(player->Deck.end(), player->Discard.begin(), player->Discard.end());
            player->Discard.clear();
            RulesLine(config, "Shuffling GameController:HandleInvokeDiscard-2");
            EnumerableExtensions::Shuffle(player->Deck, gs.Rand);
            co_await _uiDelegate->ClearDiscardPile(seat);
        }
        if (!player->Deck.empty()) {
            // The next card fills the empty place, and the delegate is told after the state holds
            // it.
            player->OnDeck = EnumerableExtensions::Pop(player->Deck);
            co_await _uiDelegate->PushOnDeck(seat, *player->OnDeck);
        }
    } else {
        // Logged and skipped: the state is unchanged and the game goes on.
        Log::Error(std::to_string(gs.RealityIndex) + ":" + decision.ToString());
        Log::Error(player->ToString());
        // The state is written to a save under a separate name, next to the log lines that
        // describe the answer and the player.
        SaveGame(SaveName() + "invokediscardcrash/");
        Log::Error("Card not found while attempting to discard");
        co_return;
    }
    if (_loggingEnabled) DebugLine(player->ToString());
    co_await _uiDelegate->UpdateCurrency(seat);
    // Leaving the field or the deck can bring the seat back below spoiling, so this is tested
    // after the card has gone. The call does not depend on the seat having spoiled earlier.
    if (!player->HasSpoiled()) co_await _uiDelegate->OnPlayerUnspoiled(seat);
    // In a hotseat game the seat whose turn it is may differ from the one that discarded, so its
    // currency is refreshed too.
    if (config.IsHotseat()) co_await _uiDelegate->UpdateCurrency(gs.Turn.PlayerIdx);
}

Routine GameController::HandleDecisionDiscardTarn(DecisionDiscardTarnAction& decision) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(decision.PlayerIdx);
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    if (!player || !tarns.Contains(decision.TarnCardID)) co_return;
    // The index knows the Tarn cards of the whole game; FindRef narrows the answer to those of
    // this seat.
    const std::optional<TarnCardRef> ref = player->FindRef(tarns.Get(decision.TarnCardID));
    if (!ref) co_return;
    // The erase needs an existing element, which the test of ref above stands for. ref is a copy
    // of its own, so it remains usable for the delegate after the element has gone.
    player->TarnCards.erase(std::find(player->TarnCards.begin(), player->TarnCards.end(), *ref));
    co_await _uiDelegate->DiscardTarn(decision.PlayerIdx, *ref);
}

}  // namespace kt
