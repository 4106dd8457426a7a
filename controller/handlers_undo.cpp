// Taking back the last purchase of the harvest phase: the undo reverts exactly what the purchase
// did (the sleeved Advancement with its copies on duplicate cards, or the owned Tarn card, the
// market, the mana token and the payment). The log keeps both entries.

#include <algorithm>
#include <typeinfo>

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {

// Turns an amulet in use back to Active when the payment being undone spent mana, and only while
// the config has amulets disabled. It reads the last entry of CurrentTurnTransactions, so both
// undo handlers call it before they pop that entry; after the pop it would judge an earlier
// payment or none. A last payment of 2 Mana frees the amulet, one of 0 Mana leaves it Using.
void GameController::ApplyManaTokenUndoRule(Player& player) {
    if (_persistentState->Config->EnableAmulets()) return;
    Amulet* amulet = player.Amulet();
    if (!amulet || amulet->State != Amulet::AmuletState::Using) return;
    if (!player.CurrentTurnTransactions.empty() &&
        player.CurrentTurnTransactions.back().GetCurrency().Mana > 0)
        amulet->State = Amulet::AmuletState::Active;
}

namespace {

// The undo reverts the purchase's payment, which must be the seat's last one.
bool LastPaymentIs(const Player& player, Transaction::ePCardType type) {
    // The emptiness test has to come first, since back() on an empty list is undefined.
    return !player.CurrentTurnTransactions.empty() &&
           player.CurrentTurnTransactions.back().PCardType() == type;
}

// The entry played just before the undo is the purchase it names: only the last purchase can be
// taken back, and only once.
bool IsSamePurchase(const IGameAction* played, const HarvestPhaseAction& named) {
    // Exact types are compared, so an UpgradeLeaderAction does not match a plain
    // PurchaseAdvancementAction even with equal ids. That equality is also what makes the
    // static_casts below valid. A null log entry matches nothing.
    if (!played || typeid(*played) != typeid(named)) return false;
    if (auto* a = dynamic_cast<const PurchaseAdvancementAction*>(played)) {
        const auto& b = static_cast<const PurchaseAdvancementAction&>(named);
        return a->PlayerIdx == b.PlayerIdx && a->AdvancementID == b.AdvancementID &&
               a->TargetCardID == b.TargetCardID;
    }
    if (auto* a = dynamic_cast<const PurchaseTarnCardAction*>(played)) {
        const auto& b = static_cast<const PurchaseTarnCardAction&>(named);
        return a->PlayerIdx == b.PlayerIdx && a->TarnCardID == b.TarnCardID;
    }
    return false;
}

}  // namespace

Routine GameController::HandleUndoPurchase(UndoPurchaseAction& undoAction) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(undoAction.PlayerIdx);
    // The seat that asks must be the seat that bought, and Action is tested for null before it is
    // read. A refused undo leaves the game state alone and only enables the pass phase.
    if (gs.Turn.Phase != Turn::ePhase::Harvest || !player || !undoAction.Action ||
        undoAction.Action->PlayerIdx != undoAction.PlayerIdx ||
        !IsSamePurchase(GetLastAction(-1).get(), *undoAction.Action)) {
        _uiDelegate->EnablePassPhase();
        co_return;
    }
    const int32_t seat = undoAction.PlayerIdx;
    // A leader upgrade takes neither branch, so nothing is reverted for it and only the delegate
    // calls at the end run.
    if (auto* purch = dynamic_cast<PurchaseAdvancementAction*>(undoAction.Action.get());
        purch && !dynamic_cast<UpgradeLeaderAction*>(purch)) {
        CardIndex& cards = gs.GetCardIndex();
        AdvancementIndex& advs = gs.GetAdvancementIndex();
        if (cards.Contains(purch->TargetCardID) && advs.Contains(purch->AdvancementID))
            co_await HandleUndoPurchaseAdvancementAction(purch->PlayerIdx, *player,
                                                         cards.Get(purch->TargetCardID),
                                                         advs.Get(purch->AdvancementID));
    } else if (auto* tarn = dynamic_cast<PurchaseTarnCardAction*>(undoAction.Action.get())) {
        TarnCardIndex& tarns = gs.GetTarnCardIndex();
        if (tarns.Contains(tarn->TarnCardID))
            co_await HandleUndoPurchaseTarnAction(tarn->PlayerIdx, *player,
                                                  tarns.Get(tarn->TarnCardID));
    }
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    _uiDelegate->EnablePassPhase();
}

Routine GameController::HandleUndoPurchaseAdvancementAction(int32_t playerIdx, Player& player,
                                                            Card& card, Advancement& advancement) {
    GameState& gs = *_gameState;
    const AdvancementData& data = advancement.Data();
    // Nothing below reverts what a when-bought function did, so an Advancement with one, in either
    // behaviour, stays where it is.
    if (data.Behaviour().HasWhenBoughtFunction || data.VerticalBehaviour().HasWhenBoughtFunction)
        co_return;
    // This and the following tests all run before the first change, so a refusal leaves card,
    // market and payments as they were.
    const std::optional<AdvancementRef> ref = player.FindRef(advancement);
    if (!ref || !FieldRefOf(player, card.ID)) co_return;
    const auto& refs = card.AdvancementRefs();
    if (std::find(refs.begin(), refs.end(), *ref) == refs.end()) co_return;
    // Only an Advancement bought this turn can come back: the market has a hole for it and the
    // last payment is an Advancement's.
    if (!LastPaymentIs(player, Transaction::ePCardType::Advancement)) co_return;

    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    card.RemoveAdvancement(*ref, advs);
    // The link is followed both ways. If card 12 duplicates card 7, undoing on 7 also clears 12,
    // and undoing on 12 also clears 7. A linked card that does not hold the Advancement is left
    // alone.
    for (CardRef other : player.Field) {
        if (other.ID == card.ID) continue;
        Card& o = other.GetCard(cards);
        if (o.DuplicateOf != card.ID && card.DuplicateOf != o.ID) continue;
        const auto& orefs = o.AdvancementRefs();
        if (std::find(orefs.begin(), orefs.end(), *ref) != orefs.end())
            o.RemoveAdvancement(*ref, advs);
    }
    gs.Commons.Return(*ref);
    ApplyManaTokenUndoRule(player);
    co_await _uiDelegate->ReturnAdvancement(playerIdx, card, *ref);
    // No mana is added back anywhere: this turn's payments count against the seat's resources, so
    // dropping the entry is the refund.
    player.CurrentTurnTransactions.pop_back();
}

Routine GameController::HandleUndoPurchaseTarnAction(int32_t playerIdx, Player& player,
                                                     TarnCard& tarnCard) {
    GameState& gs = *_gameState;
    if (tarnCard.Data().Behaviour().HasWhenBoughtFunction) co_return;
    const std::optional<TarnCardRef> ref = player.FindRef(tarnCard);
    if (!ref) co_return;
    // The last refusal before any change; from here on the token rule still needs the payment in
    // the list, which is popped at the end.
    if (!LastPaymentIs(player, Transaction::ePCardType::TarnCard)) co_return;
    ApplyManaTokenUndoRule(player);
    player.TarnCards.erase(std::find(player.TarnCards.begin(), player.TarnCards.end(), *ref));
    gs.TarnCommons.Return(*ref);
    co_await _uiDelegate->ReturnTarn(playerIdx, *ref);
    player.CurrentTurnTransactions.pop_back();
}

}  // namespace kt
