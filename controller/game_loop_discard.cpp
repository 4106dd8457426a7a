// The discard phase: the end of a player's turn, from sorting the field to planting the next one.

#include <algorithm>
#include <string>
#include <vector>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/null_ui_delegate.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/save_versions.h"

namespace kt {
namespace {

bool ContainsRef(const std::vector<CardRef>& list, CardRef ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

// Erases every match, keeps the order of the rest, and does nothing when the ref is absent. The
// phase relies on that last point, since a retained or dismissed card need not be in the list it
// is taken out of.
void RemoveRef(std::vector<CardRef>& list, CardRef ref) {
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

std::string FieldText(GameState& gs, const Player& player) {
    std::vector<const Card*> cards;
    cards.reserve(player.Field.size());
    for (CardRef r : player.Field) cards.push_back(&r.GetCard(gs.GetCardIndex()));
    return GameEnumerableExtensions::LongString(cards);
}

// Only peeks, so the entry stays queued for the loop that processes it. The empty test has to come
// before Peek.
bool NextIsReorderAnswer(const GameActionLog& log) {
    if (log.IsEmpty()) return false;
    const IGameAction* a = log.Peek().get();
    return dynamic_cast<const DecisionBurrowWyrmAction*>(a) ||
           dynamic_cast<const ReorderFieldAction*>(a);
}

}  // namespace

// A coroutine: the log and the player are held by reference across every suspension, so both must
// outlive the routine. The field is sorted first, then cards leave it, then reorder answers are
// taken from the log, and last the turn's records are cleared and new cards pushed.
Routine GameController::RunDiscardPhase(int32_t idx, GameActionLog& actionLog, Player& player) {
    GameState& gs = *_gameState;
    CardIndex& cards = gs.GetCardIndex();
    player.TurnVPAwarded = false;
    if (save_versions::UsingAmuletSettlesAtDiscard(SaveVersion(), gs.Preloading)) {
        Amulet* amulet = player.Amulet();
        if (amulet && amulet->State == Amulet::AmuletState::Using)
            amulet->State = Amulet::AmuletState::Used;
    }
    co_await _uiDelegate->SetupDiscardPhase();
    {
        // The hooks add no card to the field and take none from it.
        const std::vector<CardRef> field = player.Field;
        for (CardRef ref : field) {
            // Both lists are still filled here and are emptied further down, so a card marked for
            // retaining or dismissing gets no discard hook.
            if (ContainsRef(player.CardsToRetain, ref) || ContainsRef(player.CardsToDismiss, ref))
                continue;
            co_await ref.GetCard(cards).OnEnterDiscardPhase(player, *_uiDelegate, gs, *this);
        }
    }

    // Sorting the field.
    std::vector<CardRef> discardable;
    discardable.reserve(player.Field.size());
    // ShouldDiscard is asked before the next loop activates advancements and strips temporary
    // abilities, so it judges each card as it stood during the turn.
    for (CardRef ref : player.Field)
        if (ref.GetCard(cards).ShouldDiscard(player)) discardable.push_back(ref);
    // Retaining overrides ShouldDiscard: with A, B and C discardable and B retained, A and C
    // remain. The list is then cleared, so a retention holds for one discard phase.
    for (CardRef ref : player.CardsToRetain) RemoveRef(discardable, ref);
    player.CardsToRetain.clear();
    for (CardRef ref : player.Field) {
        Card& card = ref.GetCard(cards);
        for (Advancement* adv : card.Advancements()) {
            // Must be tested before Active is set below, or it could never be true. The negative
            // modifier offsets the resources of a leader that only now becomes active; it goes
            // with the other modifiers at the end of the turn.
            if (!adv->Active && adv->IsLeader())
                player.AddCardResourceModifier(ref, -adv->UpgradedLeaderData().Resources);
            adv->Active = true;
        }
        card.RemoveTempAbility();
        card.UpdateAllAbilities();
    }
    for (TarnCardRef t : player.TarnCards) t.GetTarnCard(gs.GetTarnCardIndex()).Active = true;
    for (int32_t p = 0; p < gs.NumPlayers(); ++p)
        co_await _uiDelegate->ForceUpdatePassiveResources(p, true);

    // Dismissed and discarded cards.
    for (CardRef ref : player.CardsToDismiss) {
        // Taken out of both lists, so a dismissed card never reaches the discard pile even if
        // ShouldDiscard chose it.
        RemoveRef(discardable, ref);
        RemoveRef(player.Field, ref);
    }
    if (!player.CardsToDismiss.empty()) {
        // The delegate gets the dismissed cards before duplicates among them are freed below.
        co_await _uiDelegate->DiscardField(idx, player.CardsToDismiss);
        for (auto it = player.CardsToDismiss.rbegin(); it != player.CardsToDismiss.rend(); ++it) {
            const CardRef ref = *it;
            if (!(player.GetCardResourceModifier(ref) == Currency::Zero))
                player.ClearCardResourceModifier(ref);
            if (!cards.Contains(ref.ID)) continue;
            Card& card = cards.Get(ref.ID);
            if (card.IsDuplicate()) {
                // Gathered first and freed afterwards, so the card's advancement list is not
                // walked while its entries are being freed. The card itself goes last, and its
                // reference must not be used after that.
                std::vector<const Advancement*> duplicates;
                for (const Advancement* adv : card.Advancements())
                    if (adv->IsDuplicate) duplicates.push_back(adv);
                for (auto a = duplicates.rbegin(); a != duplicates.rend(); ++a)
                    gs.GetAdvancementIndex().Free(**a);
                cards.Free(card);
            }
        }
        player.CardsToDismiss.clear();
    }
    for (CardRef ref : discardable) {
        player.Discard.push_back(ref);
        RemoveRef(player.Field, ref);
    }
    co_await _uiDelegate->DiscardField(idx, discardable);
    player.TotalLatentFieldCardsCount = 0;
    if (_loggingEnabled)
        DebugLine("GS" + std::to_string(gs.RealityIndex) + " " + FieldText(gs, player));

    // Reordering the field, and the Burrow Wyrm answers.
    if (GameEnumerableExtensions::CanBeReordered(player.Field, cards) ||
        NextIsReorderAnswer(actionLog)) {
        int32_t wyrms = 0;
        co_await NextFrame{};
        for (;;) {
            if (actionLog.IsEmpty()) {
                // A replay that runs out of entries here has no one to ask, so the phase stops at
                // the open question and the end-of-turn steps below do not run.
                if (gs.Preloading) co_return;
                const AwaitingOrder awaiting(_awaitedOrder, {idx, false});
                // A seat that is neither played locally nor taken over after a disconnect matches
                // no branch: the loop just pumps the network and looks at the log again next
                // frame.
                if (IsLocalAI(idx) || ShouldProcessDisconnectedRemotePlayer(idx)) {
                    if (!_ai)
                        throw std::logic_error("No computer opponent for seat " +
                                               std::to_string(idx));
                    co_await _ai->MakeMultiRetainDecision(idx, gs, *this);
                } else if (IsLocalHuman(idx)) {
                    co_await _uiDelegate->RunReorderFieldDialog(idx);
                }
                NetPump();
                co_await NextFrame{};
                continue;
            }
            ActionPtr next = actionLog.Dequeue();
            co_await ProcessEvent(*next);
            DoHash();
            if (_loggingEnabled) DebugLine(FieldText(gs, player));
            if (auto* wyrm = dynamic_cast<const DecisionBurrowWyrmAction*>(next.get());
                wyrm && wyrm->SetFlag)
                ++wyrms;
            if (dynamic_cast<const ReorderFieldAction*>(next.get())) break;
            const bool nextIsWyrm = !actionLog.IsEmpty() &&
                                    dynamic_cast<const DecisionBurrowWyrmAction*>(
                                        actionLog.Peek().get());
            // A field reorder has already left the loop. With one card or none on the field, only
            // a Burrow Wyrm answer next in the log keeps it going: two queued answers are both
            // taken, and then it ends.
            if (player.Field.size() > 1 || nextIsWyrm) {
                co_await NextFrame{};
                continue;
            }
            break;
        }
        if (_loggingEnabled)
            DebugLine("Finished reordering Hatcheries and processing Wyrms: " +
                      std::to_string(wyrms) + " wyrms");
        // Fewer than two set flags leave no order to choose. From here only a ReorderDeckAction
        // ends the wait; other actions are processed and the wait goes on.
        if (wyrms >= 2) {
            co_await NextFrame{};
            for (;;) {
                if (!actionLog.IsEmpty()) {
                    ActionPtr next = actionLog.Dequeue();
                    co_await ProcessEvent(*next);
                    DoHash();
                    if (dynamic_cast<const ReorderDeckAction*>(next.get())) break;
                    co_await NextFrame{};
                    continue;
                }
                if (gs.Preloading) co_return;
                const AwaitingOrder awaiting(_awaitedOrder, {idx, true});
                if (IsLocalAI(idx) || ShouldProcessDisconnectedRemotePlayer(idx)) {
                    if (_loggingEnabled) DebugLine("Locally simulating a Reorder Deck Action");
                    // The simulated answer lists the deck in its present order, so it changes
                    // nothing, yet it still goes through the action queue like a player's answer.
                    std::vector<int32_t> order;
                    order.reserve(player.Deck.size());
                    for (CardRef r : player.Deck) order.push_back(r.ID);
                    EnqueueAction(std::make_shared<ReorderDeckAction>(idx, std::move(order)));
                } else if (IsLocalHuman(idx)) {
                    const auto size = static_cast<int32_t>(player.Deck.size());
                    // With 12 cards in the deck and 2 wyrms, the dialog is given 10 and 2.
                    co_await _uiDelegate->RunReorderDeckDialog(idx, size - wyrms, wyrms);
                }
                NetPump();
                co_await NextFrame{};
            }
        }
    }

    // The end of the turn.
    player.CurrentTurnInvocations.Clear();
    player.CurrentTurnTempAbilityInvocations.Clear();
    player.ClearCardResourceModifiers();
    player.CurrentTurnTransactions.clear();
    co_await _uiDelegate->DrawAdvancements(gs.Commons.Replenish(3, 3, 3));
    co_await _uiDelegate->DrawTarns(gs.TarnCommons.Replenish());

    if (_uiDelegate != &NullUIDelegate::staticInstance()) {
        int32_t cursed = 0;
        const int32_t clan = player.Config ? player.Config->ClanIdx : -1;
        for (CardRef ref : player.AllDeckCards()) {
            const Card& card = ref.GetCard(cards);
            if (card.ClanID != clan) continue;
            // The break counts a card once however many matching advancements it carries; the
            // error is logged from ten cards up. This check changes no game state.
            for (const Advancement* adv : card.Advancements())
                if (adv->Data().Name == "Cursed Land") {
                    ++cursed;
                    break;
                }
        }
        if (cursed > 9) Log::Error(std::to_string(cursed) + " Cursed Lands Detected");
    }

    const bool noExpansionPlanting =
        save_versions::DiscardPlantingIgnoresExpansions(SaveVersion()) ||
        static_cast<int32_t>(gs.Config->EnabledExpansions) < 2;
    // Planting is skipped only when both conditions hold: an empty pool alone does not stop it if
    // expansions count.
    if (!(gs.VPPool() < 1 && noExpansionPlanting)) {
        // Each push hands back the spoilage it leaves.
        int32_t spoilage = 0;
        // Here the first push happens whatever the spoilage; otherwise the count starts from what
        // already lies there.
        if (save_versions::EmptyOnDeckFilledAtOnce(SaveVersion(), gs.Preloading) &&
            !player.OnDeckAvailable() &&
            !player.OutOfCards())
            co_await player.Push(*_uiDelegate, gs, *this, &spoilage);
        else
            spoilage = player.EvaluateSpoilage();
        // At spoilage 2 another card is pushed; at 3, or with no cards left, pushing stops.
        while (!player.OutOfCards() && spoilage < 3) {
            co_await player.Push(*_uiDelegate, gs, *this, &spoilage);
            // A push may itself move the game into the planting phase. Both turn markers are then
            // reset to -1 and the routine leaves at once, with TurnReset untouched.
            if (gs.Turn.Phase == Turn::ePhase::Planting) {
                LastTurnOnEnterHarvestPhase = -1;
                LastTurnOnEnterPlantingPhase = -1;
                co_return;
            }
        }
    }
    player.TurnReset = false;
}

}  // namespace kt
