/*
 * Asks whether an Advancement already on a card or the one being purchased takes priority, and
 * answers with the chosen id. Open checks the request, stores the ids and draws the card with the
 * purchase added. SelectAdvancement passes each choice through ConflictOf, then either records it
 * in _choice or shows a message and leaves _choice alone. Confirm and cancel both end in Finish,
 * which resolves the answer and hides the dialog.
 */
#include "ui/dialogs/priority_dialog.h"

#include <QPointer>

#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/host/host.h"

namespace kt {

// Choosing the purchase gives the index after the Advancements already there, choosing the other
// gives the front: with three on the card the result is 3 or 0.
int32_t PriorityPurchaseIndex(int32_t chosenId, int32_t purchasedId, int32_t advancementsOnCard) {
    return chosenId == purchasedId ? advancementsOnCard : 0;
}

KTAdvancementPrioritySelectDialogRoot::KTAdvancementPrioritySelectDialogRoot(const DecisionDialogServices& services,
                                                                             QQuickItem* parent)
    : DecisionDialogRoot(services, parent),
      _existingAdvancement(new DiscardAdvancementEntry(services.cards, this)),
      _purchasedAdvancement(new DiscardAdvancementEntry(services.cards, this)),
      _targetCard(new DeckCardUI(services.cards, this)) {}

KTAdvancementPrioritySelectDialogRoot::~KTAdvancementPrioritySelectDialogRoot() = default;

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTAdvancementPrioritySelectDialogRoot::Open(
    const AdvancementPriorityOpen& request, GameState& gameState, AnswerCallback callback) {
    // The run begins before the checks, so that a refusal already has an answer and a callback to
    // work with.
    BeginRun(std::move(callback));
    const AdvancementIndex& advancements = gameState.GetAdvancementIndex();
    std::string why;
    // The sign is tested before the cast, as -1 would turn into a huge unsigned value. The order
    // of the checks matters too: back() below is reached only when the list is known not to be
    // empty.
    if (request.invokingPlayerIdx < 0 || static_cast<std::size_t>(request.invokingPlayerIdx) >= gameState.Players.size())
        why = "no such seat";
    else if (request.targetAdvancementIds.empty())
        why = "no vertical-ability Advancement on the card";
    else if (!gameState.GetCardIndex().Contains(request.targetCardId))
        why = "card " + std::to_string(request.targetCardId) + " is not in the game";
    else if (!advancements.Contains(request.purchasedAdvancementId) ||
             !advancements.Contains(request.targetAdvancementIds.back()))
        why = "an Advancement is not in the game";
    if (!why.empty()) {
        Log::Error("Advancement priority dialog refused: " + why);
        return Refuse();
    }
    _gameState = &gameState;
    // Only the last listed id competes with the purchase: from 4 and 9 it is 9.
    _existingId = request.targetAdvancementIds.back();
    _purchasedId = request.purchasedAdvancementId;
    _cardId = request.targetCardId;
    // The dialog can be opened again, so the choice and message of an earlier run are wiped before
    // anything is drawn.
    _choice = kNone;
    _conflictTitle.clear();
    _conflictMessage.clear();
    emit conflictChanged();
    Player& player = gameState.Players[static_cast<std::size_t>(request.invokingPlayerIdx)];
    _purchasedAdvancement->Init(AdvancementRef(_purchasedId), gameState, player);
    _existingAdvancement->Init(AdvancementRef(_existingId), gameState, player);
    // The card as it will look: the purchase drawn into its slot on the copy only.
    _targetCard->Init(CardRef(_cardId), request.invokingPlayerIdx, gameState);
    _targetCard->InitTemporaryResourceModifier(player.GetCardResourceModifier(CardRef(_cardId)), true);
    _targetCard->AddAdvancement(AdvancementRef(_purchasedId), false);
    _targetCard->SetVerticalAbilityVisible(false);
    emit choiceChanged();
    // A second copy of the Advancement already on top: the existing copy is proposed at once.
    if (advancements.Get(_existingId).Data().Name == advancements.Get(_purchasedId).Data().Name)
        SelectAdvancement(kExisting);
    // The cursor starts on the existing Advancement unless the purchase is the choice, so kNone
    // leads there as well.
    _pad.Reset(_choice == kPurchased ? _purchasedAdvancement : _existingAdvancement);
    StartShow();
    return _answer.Task();
}

// Gives the key of the message that speaks against a choice, or an empty string when the choice
// stands. It compares positions in the card's list of Advancements, where a higher index lies
// later.
QString KTAdvancementPrioritySelectDialogRoot::ConflictOf(int which) const {
    if (!_gameState) return {};
    const AdvancementIndex& advancements = _gameState->GetAdvancementIndex();
    const Card& card = CardRef(_cardId).GetCard(_gameState->GetCardIndex());
    const Advancement& purchased = advancements.Get(_purchasedId);
    const Advancement& existing = advancements.Get(_existingId);
    // The last Advancement of the card in the purchase's slot whose vertical ability counts.
    int last = -1, existingAt = -1;
    const auto& refs = card.AdvancementRefs();
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const Advancement& a = advancements.Get(refs[i].ID);
        // Later matches overwrite earlier ones: if the Advancements at 0 and 2 share the
        // purchase's slot and have vertical functions, last ends as 2.
        if (a.Slot() == purchased.Slot() && a.Data().HasVerticalFunctions()) last = static_cast<int>(i);
        if (refs[i].ID == _existingId) existingAt = static_cast<int>(i);
    }
    // No vertical ability in that slot means nothing to compete with, so either choice stands.
    if (last < 0) return {};
    // The purchase is not on the card yet: its position is -1.
    const int purchasedAt = -1;
    // An eclipsable purchase is refused when the existing Advancement is at or after last. With
    // last at 2, an existing one at 2 conflicts and one at 1 does not.
    if (which == kPurchased && purchased.Data().Eclipsable() && existingAt >= last)
        return QStringLiteral("ui_advancement_selection_conflict_existing_advancement_priorty");
    // Here last is at least 0 and purchasedAt is -1, so the outcome rests on whether the existing
    // Advancement is eclipsable.
    if (which == kExisting && existing.Data().Eclipsable() && last >= purchasedAt)
        return QStringLiteral("ui_advancement_selection_conflict_purchased_advancement_priorty");
    return {};
}

void KTAdvancementPrioritySelectDialogRoot::SelectAdvancement(int which) {
    if (!IsOpen() || !_answer.Pending() || (which != kExisting && which != kPurchased)) return;
    PlaySound("Click");
    // A refused pick keeps the earlier choice and its highlight; the click has sounded either way.
    if (const QString conflict = ConflictOf(which); !conflict.isEmpty()) {
        ShowConflict(conflict);
        return;
    }
    // Removes the message a refused pick may have left, now that a choice stands.
    DismissConflict();
    _choice = which;
    _existingAdvancement->SetSelected(which == kExisting);
    _purchasedAdvancement->SetSelected(which == kPurchased);
    emit choiceChanged();
}

void KTAdvancementPrioritySelectDialogRoot::ShowConflict(const QString& messageKey) {
    const AdvancementIndex& advancements = _gameState->GetAdvancementIndex();
    const CardViewServices& cards = _services->cards;
    const AdvancementData& existing = advancements.Get(_existingId).Data();
    const AdvancementData& purchased = advancements.Get(_purchasedId).Data();
    QString message = Text(messageKey);
    message.replace(QStringLiteral("{existing}"), cards.Text(existing.NameKey(), existing.Name));
    message.replace(QStringLiteral("{purchased}"), cards.Text(purchased.NameKey(), purchased.Name));
    const QString title = Text(QStringLiteral("ui_advancement_selection_conflict_title"));
    // With a dialog service and a host the message runs as a dialog of its own and the two
    // conflict fields stay untouched. Otherwise the text is stored in them and announced by
    // conflictChanged.
    if (_dialogService && _context && _context->host) {
        _context->host->routines().Start(this, _dialogService->RunOKDialog(title, message), "priority conflict");
        return;
    }
    _conflictTitle = title;
    _conflictMessage = message;
    emit conflictChanged();
}

void KTAdvancementPrioritySelectDialogRoot::DismissConflict() {
    // Nothing stored means nothing to announce, so callers may dismiss freely without causing a
    // needless signal.
    if (_conflictMessage.isEmpty()) return;
    _conflictTitle.clear();
    _conflictMessage.clear();
    emit conflictChanged();
}

void KTAdvancementPrioritySelectDialogRoot::Finish(bool confirmed) {
    PlaySound("Click");
    DismissConflict();
    // Taken before _choice is reset. kNone would map to the existing id, but OnConfirmPressed
    // turns kNone away, and a cancel does not use the value.
    const int32_t chosen = _choice == kPurchased ? _purchasedId : _existingId;
    _choice = kNone;
    emit choiceChanged();
    // Resolving the answer may run code that destroys the dialog, so hiding depends on this
    // pointer still being set.
    const QPointer<KTAdvancementPrioritySelectDialogRoot> self(this);
    if (confirmed) _answer.Complete({chosen});
    else _answer.Cancel();
    if (self) StartHide();
}

PadRows KTAdvancementPrioritySelectDialogRoot::BuildPadRows() {
    // While a message is up its OK key is the only stop, so the pad cannot reach the choices
    // behind it.
    if (conflictShown()) return {{{nullptr, kOkKey, [this] { DismissConflict(); }}}};
    PadRows rows(2);
    // The two choices are found by their item, so their key stays -1; the keys in the row below
    // have no item and are found by number.
    rows[0] = {{_existingAdvancement, -1, [this] { SelectAdvancement(kExisting); }},
               {_purchasedAdvancement, -1, [this] { SelectAdvancement(kPurchased); }}};
    rows[1].push_back({nullptr, kExitKey, [this] { OnCancelPressed(); }});
    // Confirm joins the row only while it can be pressed. The navigator asks for the rows on every
    // action, so the key is reachable as soon as it is enabled.
    if (ConfirmInteractable()) rows[1].push_back({nullptr, kConfirmKey, [this] { OnConfirmPressed(); }});
    return rows;
}

int KTAdvancementPrioritySelectDialogRoot::padCard() const {
    // On a key the cursor's item is null, so neither choice is marked then, just as while the
    // cursor is hidden.
    if (!_pad.Shown() || !_pad.Item()) return kNone;
    return _pad.Item() == _purchasedAdvancement ? kPurchased : kExisting;
}

void KTAdvancementPrioritySelectDialogRoot::OnConfirmPressed() {
    if (!IsOpen() || !_answer.Pending() || _choice == kNone) return;
    Finish(true);
}

void KTAdvancementPrioritySelectDialogRoot::OnCancelPressed() {
    // Unlike confirm, cancelling needs no choice. The pending test keeps a second press from
    // answering again while the dialog hides.
    if (!IsOpen() || !_answer.Pending()) return;
    Finish(false);
}

}  // namespace kt
