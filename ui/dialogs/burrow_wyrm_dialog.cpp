/*
 * Asks whether a field card goes into the deck or is discarded, and delivers the choice only once
 * the card's flying copy is back over the board. Open checks the seat and card, fills the copy and
 * starts the show; a press stores the choice and starts the hide, and HideRoutine completes the
 * answer with the stored choice. The state shared by these steps is reset by Open for the next
 * run.
 */
#include "ui/dialogs/burrow_wyrm_dialog.h"

#include "engine/log.h"
#include "ui/host/tween.h"

namespace kt {

// ---- the dialog ----------------------------------------------------------------------------------

KTBurrowWyrmDialogRoot::KTBurrowWyrmDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : DecisionDialogRoot(services, parent), _cardUI(new BurrowWyrmDialogCard(services.cards, this)) {}

KTBurrowWyrmDialogRoot::~KTBurrowWyrmDialogRoot() = default;

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTBurrowWyrmDialogRoot::Open(int seat, int32_t cardId,
                                                                              GameState& gameState,
                                                                              AnswerCallback callback) {
    // The run begins before the checks, so that Refuse has a started task to cancel and return.
    BeginRun(std::move(callback));
    _hiding = false;
    std::string why;
    if (seat < 0 || static_cast<std::size_t>(seat) >= gameState.Players.size()) why = "no such seat";
    else if (!gameState.GetCardIndex().Contains(cardId)) why = "card " + std::to_string(cardId) + " is not in the game";
    if (!why.empty()) {
        Log::Error("Burrow Wyrm dialog refused: " + why);
        return Refuse();
    }
    _title = _services->cards.Text("card_name_BurrowWyrm", "Burrow Wyrm");
    _message = Text(QStringLiteral("ui_burrow_wyrm_dialog_msg"));
    emit textsChanged();
    _putInDeck = false;
    // The copy is drawn as the card's owner's, whoever asks.
    int owner = seat;
    // The asking seat stays as the owner when no player's field holds the card.
    for (std::size_t p = 0; p < gameState.Players.size(); ++p)
        for (CardRef c : gameState.Players[p].Field)
            if (c.ID == cardId) owner = static_cast<int>(p);
    _cardUI->Init(CardRef(cardId), owner, gameState);
    _cardUI->InitTemporaryAbility(false);
    _cardUI->Path()->SetBoard(_places, cardId);
    _pad.Reset(nullptr, kPutInDeckKey);
    StartShow();
    return _answer.Task();
}

Routine KTBurrowWyrmDialogRoot::ShowRoutine() {
    // FadeBoth only starts its tweens and returns, so the fade and the flight run side by side
    // over the same 0.4 s.
    co_await FadeBoth(1, kShowSeconds);
    co_await _cardUI->Path()->Out(kShowSeconds);
}

void KTBurrowWyrmDialogRoot::Press(bool putInDeck) {
    if (!IsOpen() || !_answer.Pending()) return;
    // A second press during the hide changes the answer but starts no second hide.
    _putInDeck = putInDeck;
    PlaySound("Click");
    if (_hiding) return;
    _hiding = true;
    StartHide();
}

void KTBurrowWyrmDialogRoot::OnPutInDeckPressed() { Press(true); }

void KTBurrowWyrmDialogRoot::OnDiscardPressed() { Press(false); }

// A run closed by CloseCancelled takes this way back too; its answer is settled by then, so the
// Complete at the end does nothing.
Routine KTBurrowWyrmDialogRoot::HideRoutine() {
    co_await FadeBoth(0, kHideSeconds);
    co_await _cardUI->Path()->Back(kHideSeconds);
    _cardUI->FreeResources();
    _hiding = false;
    SetOpen(false);
    // Last: the answer may take the dialog away.
    _answer.Complete({_putInDeck ? 1 : 0});
}

}  // namespace kt
