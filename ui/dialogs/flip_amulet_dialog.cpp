/*
 * Asks a yes/no question and returns the choice as a bool through a typed answer, with two views
 * of one amulet beside the text. Open arms the answer, fills the texts and views and starts the
 * show; Answer delivers the choice and starts the hide. The show and hide routines each start an
 * opacity fade for the amulets and then wait for the base dialog's routine.
 */
#include "ui/dialogs/flip_amulet_dialog.h"

#include "engine/log.h"
#include "ui/host/tween.h"

namespace kt {

KTFlipAmuletDialogRoot::KTFlipAmuletDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : DecisionDialogRoot(services, parent),
      _used(new AmuletUI(services.cards, this)),
      _active(new AmuletUI(services.cards, this)) {}

void KTFlipAmuletDialogRoot::Open(int playerIdx, const QString& title, const QString& message, int32_t amuletId,
                                  GameState& gameState, TypedAnswerCallback<bool> callback) {
    // Armed before the seat check, so that a refusal has a run to end and reaches the caller as
    // cancelled.
    BeginRun(_typed.Start(std::move(callback)));
    if (playerIdx < 0 || static_cast<std::size_t>(playerIdx) >= gameState.Players.size()) {
        Log::Error("flip-amulet dialog refused: no such seat");
        Refuse();
        return;
    }
    _title = title;
    _message = message;
    // Recomputed on each Open, so a reused dialog does not keep the previous amulet. A null id is
    // a normal case and is not logged.
    _amuletsShown = amuletId != kNullCardId && gameState.GetAmuletIndex().Contains(amuletId);
    if (amuletId != kNullCardId && !_amuletsShown)
        Log::Warning("flip-amulet dialog: amulet " + std::to_string(amuletId) + " is not in the game; asked without it");
    if (_amuletsShown) {
        const Amulet& amulet = gameState.GetAmuletIndex().Get(amuletId);
        _used->InitAsState(amulet, false);
        _active->InitAsState(amulet, true);
    }
    // amuletsShown notifies through this signal too, so it is emitted after the flag and both
    // texts are set.
    emit textsChanged();
    StartShow();
}

void KTFlipAmuletDialogRoot::Answer(bool flip) {
    // A second press finds the answer no longer pending and is ignored, so one run is answered
    // once.
    if (!IsOpen() || !_answer.Pending()) return;
    PlaySound("Click");
    // The choice must be stored before Complete, whose own list is empty and carries no yes or no.
    _typed.Set(flip);
    // Completing may run the caller's callback, which may destroy this dialog; the pointer then
    // turns null and the hide is skipped.
    const QPointer<KTFlipAmuletDialogRoot> self(this);
    _answer.Complete({});
    if (self) StartHide();
}

void KTFlipAmuletDialogRoot::FadeAmulets(double to) {
    // A fade still running is stopped first, or a quick hide after a show would leave two tweens
    // writing the same opacity.
    if (_amuletsFade) _amuletsFade->Kill(false);
    _amuletsFade = _services->cards.tweens->Property(this, "amuletsOpacity", to, kAmuletsFade);
}

// The amulets fade in and out alongside the body, not before or after it.
Routine KTFlipAmuletDialogRoot::ShowRoutine() {
    FadeAmulets(1);
    co_await DecisionDialogRoot::ShowRoutine();
}

Routine KTFlipAmuletDialogRoot::HideRoutine() {
    FadeAmulets(0);
    co_await DecisionDialogRoot::HideRoutine();
}

}  // namespace kt
