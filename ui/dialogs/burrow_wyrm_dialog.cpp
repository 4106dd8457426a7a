#include "ui/dialogs/burrow_wyrm_dialog.h"

#include "engine/log.h"
#include "ui/host/tween.h"

namespace kt {

// ---- the copy ------------------------------------------------------------------------------------

Routine BurrowWyrmDialogCard::Show(QRectF from, double seconds) {
    _from = from;
    _out = true;
    if (_move) _move->Kill(false);
    setFlight(0);
    _move = _services->tweens->Property(this, "flight", 1.0, seconds);
    _move->SetEase(Ease::OutSine);
    const TweenPtr move = _move;
    co_await *move;
    co_await NextFrame{};
}

Routine BurrowWyrmDialogCard::Hide(double seconds) {
    if (_move) _move->Kill(false);
    if (_out && _flight > 0) {
        _move = _services->tweens->Property(this, "flight", 0.0, seconds);
        _move->SetEase(Ease::OutSine);
        const TweenPtr move = _move;
        co_await *move;
    }
    setFlight(0);
    // The board card shows again once the copy is back over it.
    _out = false;
    emit flightChanged();
}

// ---- the dialog ----------------------------------------------------------------------------------

KTBurrowWyrmDialogRoot::KTBurrowWyrmDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : DecisionDialogRoot(services, parent), _cardUI(new BurrowWyrmDialogCard(services.cards, this)) {}

KTBurrowWyrmDialogRoot::~KTBurrowWyrmDialogRoot() = default;

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTBurrowWyrmDialogRoot::Open(int seat, int32_t cardId,
                                                                              GameState& gameState,
                                                                              AnswerCallback callback,
                                                                              QRectF boardRect) {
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
    _boardRect = boardRect;
    _putInDeck = false;
    // The copy is drawn as the card's owner's, whoever asks.
    int owner = seat;
    for (std::size_t p = 0; p < gameState.Players.size(); ++p)
        for (CardRef c : gameState.Players[p].Field)
            if (c.ID == cardId) owner = static_cast<int>(p);
    _cardUI->Init(CardRef(cardId), owner, gameState);
    _cardUI->InitTemporaryAbility(false);
    _pad.Reset(nullptr, kPutInDeckKey);
    StartShow();
    return _answer.Task();
}

Routine KTBurrowWyrmDialogRoot::ShowRoutine() {
    co_await FadeBoth(1, kShowSeconds);
    co_await _cardUI->Show(_boardRect, kShowSeconds);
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

Routine KTBurrowWyrmDialogRoot::HideRoutine() {
    co_await FadeBoth(0, kHideSeconds);
    co_await _cardUI->Hide(kHideSeconds);
    _cardUI->FreeResources();
    _hiding = false;
    SetOpen(false);
    // Last: the answer may take the dialog away.
    _answer.Complete({_putInDeck ? 1 : 0});
}

}  // namespace kt
