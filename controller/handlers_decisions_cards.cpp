// The answers that act on a seat's deck cards as a whole: a resource modifier on a card or the
// seat, a card kept for the next turn, the Burrow Wyrm's choice, temporary copies of cards,
// the Deepriver Crystal's card and cards put back into the deck. A declined choice of a human
// gives the invocation back. Answers naming cards the seat does not hold are logged and skipped.

#include <algorithm>

#include "controller/decision_support.h"
#include "controller/game_controller.h"
#include "controller/legality.h"
#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/save_versions.h"

namespace kt {
namespace {

// The card on deck when it has the id, else the first field card with it.
std::optional<CardRef> OnDeckOrFieldRef(const Player& player, int32_t cardId) {
    if (player.OnDeck && player.OnDeck->ID == cardId) return *player.OnDeck;
    return FieldRefOf(player, cardId);
}

bool EraseRef(std::vector<CardRef>& pile, CardRef ref) {
    auto it = std::find(pile.begin(), pile.end(), ref);
    if (it == pile.end()) return false;
    pile.erase(it);
    return true;
}

}  // namespace

Routine GameController::HandleDecisionResourceMod(DecisionResourceModAction& decision) {
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    const std::optional<CardRef> target = decision.CardID == kNullCardId
                                              ? std::optional<CardRef>(CardRef::Null)
                                              : OnDeckOrFieldRef(*player, decision.CardID);
    if (!target) {
        Log::Error("Skipped a resource answer for a card the seat does not hold: " +
                   decision.ToString());
        co_return;
    }
    if (decision.ResourceModifier == Currency::Zero) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Quiet,
                               Refresh::Always);
        co_return;
    }
    player->AddCardResourceModifier(*target, decision.ResourceModifier);
    if (!target->IsNull()) co_await _uiDelegate->UpdatePlayerCard(*target, decision.ResourceModifier);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    if (!player->HasSpoiled()) co_await _uiDelegate->OnPlayerUnspoiled(seat);
}

Routine GameController::HandleDecisionRetain(DecisionRetainAction& decision) {
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.CardID != kNullCardId) {
        const std::optional<CardRef> ref = FieldRefOf(*player, decision.CardID);
        if (!ref) {
            Log::Error("Skipped a retain answer for a card outside the field: " +
                       decision.ToString());
            co_return;
        }
        player->CardsToRetain.push_back(*ref);
        co_return;
    }
    DecisionLine(*_persistentState->Config, "Decided not to retain");
    co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged, Refresh::Never);
}

Routine GameController::HandleDecisionBurrowWyrm(DecisionBurrowWyrmAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    std::optional<CardRef> card;
    if (save_versions::BurrowWyrmAnswerNamesNoCard(SaveVersion())) {
        AdvancementIndex& advs = gs.GetAdvancementIndex();
        if (advs.Contains(decision.SourcePcardID))
            if (auto ref = player->FindRef(advs.Get(decision.SourcePcardID)))
                card = player->FindCardRef(*ref);
    } else {
        card = FieldRefOf(*player, decision.TargetCardID);
    }
    if (!card || !GameEnumerableExtensions::Contains(player->Field, *card)) {
        Log::Error("Skipped a Burrow Wyrm answer for a card outside the field: " +
                   decision.ToString());
        co_return;
    }
    if (decision.SetFlag) {
        EraseRef(player->Field, *card);
        player->Deck.push_back(*card);
        co_await _uiDelegate->PutInDeckFromField(seat, *card);
        if (!player->OnDeck && save_versions::EmptyOnDeckFilledAtOnce(SaveVersion(), gs.Preloading))
            co_await player->RevealNewOnDeckCard(*_uiDelegate, gs, *this, seat, false);
        co_return;
    }
    if (!decision.ShouldDiscard && save_versions::BurrowWyrmMayKeepTheCard(SaveVersion())) co_return;
    EraseRef(player->Field, *card);
    player->Discard.push_back(*card);
    const std::vector<CardRef> discarded(1, *card);
    co_await _uiDelegate->DiscardField(seat, discarded);
}

Routine GameController::HandleDecisionGainTempCards(DecisionGainTempCardsAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player || decision.CardIDs.empty()) co_return;
    if (decision.CardIDs.front() == kNullCardId) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::Always);
        co_return;
    }
    CardIndex& cards = gs.GetCardIndex();
    for (const int32_t id : decision.CardIDs) {
        if (!cards.Contains(id)) {
            Log::Error("Skipped a card naming nothing in a gain answer: " + decision.ToString());
            continue;
        }
        int32_t used = id;
        if (FieldRefOf(*player, id)) {
            cards.Add(cards.Get(id).Duplicate(cards.GetNextId(), gs.GetAdvancementIndex()));
            used = cards.GetNextId() - 1;
        }
        const CardRef ref(used);
        player->AddToFieldInHarvest(ref, gs, true);
        player->CardsToDismiss.push_back(ref);
        co_await _uiDelegate->GiveDuplicateCard(seat, ref);
        co_await ref.GetCard(cards).OnEnterHarvestPhase(*player, *_uiDelegate, gs, *this, -1);
        co_await _uiDelegate->UpdateCurrency(seat);
        co_await _uiDelegate->UpdateUsableCards();
    }
}

Routine GameController::HandleDecisionDeepriverCrystal(DecisionDeepriverCrystalAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.TargetCardID == kNullCardId) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Quiet,
                               Refresh::Always);
        co_return;
    }
    const std::optional<CardRef> ref = FieldRefOf(*player, decision.TargetCardID);
    if (!ref) {
        Log::Error("Skipped a Deepriver Crystal answer for a card outside the field: " +
                   decision.ToString());
        co_return;
    }
    if (gs.Turn.Phase == Turn::ePhase::Harvest)
        player->AddCardResourceModifier(CardRef::Null, HarvestYield(*player, gs, *ref));
    EraseRef(player->Field, *ref);
    player->Deck.push_back(*ref);
    Card& card = ref->GetCard(gs.GetCardIndex());
    for (Advancement* a : card.Advancements()) a->Active = true;
    card.UpdateAllAbilities();
    co_await _uiDelegate->PutInDeckFromField(seat, *ref);
    co_await _uiDelegate->UpdateCurrency(seat);
    if (!player->HasSpoiled()) co_await _uiDelegate->OnPlayerUnspoiled(seat);
}

Routine GameController::HandleDecisionPutInDeck(DecisionPutInDeckAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.CardIDs.empty()) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::Always);
        co_return;
    }
    // Only cards of the discard pile and the field go back; any other id would put a card into
    // two piles at once.
    std::vector<CardRef> chosen;
    std::vector<CardRef> fromDiscard;
    std::vector<CardRef> fromField;
    for (CardRef ref : player->Discard)
        if (std::find(decision.CardIDs.begin(), decision.CardIDs.end(), ref.ID) !=
            decision.CardIDs.end())
            fromDiscard.push_back(ref);
    for (CardRef ref : player->Field)
        if (std::find(decision.CardIDs.begin(), decision.CardIDs.end(), ref.ID) !=
            decision.CardIDs.end())
            fromField.push_back(ref);
    for (const int32_t id : decision.CardIDs) {
        const CardRef ref(id);
        const bool named = GameEnumerableExtensions::Contains(fromDiscard, ref) ||
                           GameEnumerableExtensions::Contains(fromField, ref);
        if (!named || GameEnumerableExtensions::Contains(chosen, ref)) {
            Log::Error("Skipped card " + std::to_string(id) +
                       " of a put-in-deck answer: not in the field or discard pile");
            continue;
        }
        chosen.push_back(ref);
    }
    if (chosen.empty()) co_return;
    for (CardRef ref : fromDiscard) EraseRef(player->Discard, ref);
    for (CardRef ref : fromField) EraseRef(player->Field, ref);
    player->Deck.insert(player->Deck.end(), chosen.begin(), chosen.end());
    EnumerableExtensions::Shuffle(player->Deck, gs.Rand);
    for (CardRef ref : fromField) co_await _uiDelegate->PutInDeckFromField(seat, ref);
    for (CardRef ref : fromDiscard) co_await _uiDelegate->PutInDeckFromDiscard(seat, ref);
}

}  // namespace kt
