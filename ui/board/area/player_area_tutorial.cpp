// The tutorial's questions to the player area: where the parts of the viewed seat's HUD and of
// the seat buttons are, and switching their tutorial glows. Plain forwards with no state.

#include "ui/board/area/player_area.h"

namespace kt {

// Looked up anew on each call from the viewed seat, so the answer belongs to another HUD once
// ShowPlayer has switched seats; ask again rather than keep the pointer.
QQuickItem* KTPlayerAreaSceneRoot::GetFieldRectTransform() const {
    return ViewedPart(&PlayerHUD::FieldDropArea);
}
QQuickItem* KTPlayerAreaSceneRoot::GetDeckRectTransform() const {
    return ViewedPart(&PlayerHUD::GetOnDeckCardRect);
}
QQuickItem* KTPlayerAreaSceneRoot::GetSectionButtonsRectTransform() const {
    return ViewedPart(&PlayerHUD::GetHUDCollectionButtonsContainer);
}
QQuickItem* KTPlayerAreaSceneRoot::GetPlayerTurnGizmoPanel() const {
    return ViewedPart(&PlayerHUD::GetTurnGizmoRectTransform);
}
QQuickItem* KTPlayerAreaSceneRoot::GetPassiveResourcesRectTransform() const {
    return ViewedPart(&PlayerHUD::GetPlayerPassiveResourcesRectTransform);
}
QQuickItem* KTPlayerAreaSceneRoot::GetActiveResourcesRectTransform() const {
    return ViewedPart(&PlayerHUD::GetPlayerActiveResourcesRectTransform);
}
QQuickItem* KTPlayerAreaSceneRoot::GetManaTokenRectTransform() const {
    return ViewedPart(&PlayerHUD::GetManaTokenRectTransform);
}
QQuickItem* KTPlayerAreaSceneRoot::GetVPPoolRectTransform() const {
    return ViewedPart(&PlayerHUD::GetVPPoolRectTransform);
}
QQuickItem* KTPlayerAreaSceneRoot::GetDiscardDecayCounterRectTransform() const {
    return ViewedPart(&PlayerHUD::GetDiscardPileDecayCounterRectTransform);
}

// Every seat's button has a total-VP counter in the same place: the first seat's stands for all.
QQuickItem* KTPlayerAreaSceneRoot::GetPlayerVPTokensRectTransform() const {
    // Seat 0 is asked whichever seat is viewed; before the mount there is no button and the answer
    // is null.
    QQuickItem* button = GetPlayerButtonItem(0);
    if (!button) return nullptr;
    // findChild goes by objectName through all descendants, so the button's layout has to keep an
    // object named "totalVP". Without one the whole button stands in, and the caller still gets a
    // place to point at.
    if (auto* counter = button->findChild<QQuickItem*>(QStringLiteral("totalVP"))) return counter;
    return button;
}

std::optional<QPointF> KTPlayerAreaSceneRoot::ScreenPoint(const QQuickItem* item) {
    // An empty optional keeps "no such part" apart from (0, 0), which is a real point.
    if (!item) return std::nullopt;
    // The centre is taken in the item's own coordinates and then mapped, so the scaling and
    // offsets of its parents count. An unscaled 200 by 100 item at (30, 40) in the scene gives
    // (130, 90).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

QPointF KTPlayerAreaSceneRoot::GetFieldScrollScale() const {
    // (1, 1) leaves a size unchanged when multiplied by it.
    return ViewedHUD() ? ViewedHUD()->GetFieldScrollScale() : QPointF(1, 1);
}

void KTPlayerAreaSceneRoot::TogglePlayerButtonHighlight(bool highlighted, int32_t idx) {
    // `idx` alone picks the button; the viewed seat plays no part.
    SwitchPlayerButton* button = GetSwitchButton(idx);
    if (!button) return;
    if (highlighted)
        button->HighlightButton();
    else
        button->StopHighlightButton();
}

void KTPlayerAreaSceneRoot::TogglePlayerTurnVPHighlight(bool highlighted, int32_t idx) {
    if (SwitchPlayerButton* button = GetSwitchButton(idx))
        button->ToggleTurnVPHighlight(highlighted);
}

void KTPlayerAreaSceneRoot::TogglePlayerFinalVPHighlight(bool highlighted, int32_t idx) {
    if (SwitchPlayerButton* button = GetSwitchButton(idx))
        button->ToggleFinalVPHighlight(highlighted);
}

void KTPlayerAreaSceneRoot::ToggleVPPoolHighlight(bool on) {
    // The glow goes to the HUD viewed at the time of the call. One lit while seat 0 is viewed is
    // put out by a call made while seat 0 is viewed, not after a switch to seat 1.
    ToViewed(&PlayerHUD::ToggleVPPoolTutorialHighlight, on);
}
void KTPlayerAreaSceneRoot::ToggleFieldButtonHighlight(bool on) {
    ToViewed(&PlayerHUD::ToggleFieldButtonHighlight, on);
}
void KTPlayerAreaSceneRoot::ToggleTarnsButtonHighlight(bool on) {
    ToViewed(&PlayerHUD::ToggleTarnsButtonHighlight, on);
}
void KTPlayerAreaSceneRoot::ToggleDiscardPileButtonHighlight(bool on) {
    ToViewed(&PlayerHUD::ToggleDiscardPileButtonHighlight, on);
}
void KTPlayerAreaSceneRoot::ToggleTurnPhaseHighlight(bool on) {
    ToViewed(&PlayerHUD::ToggleTurnPhaseHighlight, on);
}
void KTPlayerAreaSceneRoot::TogglePushButtonHighlight(bool on) {
    ToViewed(&PlayerHUD::TogglePushButtonHighlight, on);
}
void KTPlayerAreaSceneRoot::TogglePassButtonHighlight(bool on) {
    ToViewed(&PlayerHUD::TogglePassButtonHighlight, on);
}
void KTPlayerAreaSceneRoot::ToggleDecayAmountHighlight(bool on) {
    ToViewed(&PlayerHUD::ToggleDecayAmountHighlight, on);
}
void KTPlayerAreaSceneRoot::ScrollToEndOfField() {
    if (PlayerHUD* hud = ViewedHUD()) hud->ScrollToEndOfField();
}

QQuickItem* KTPlayerAreaSceneRoot::ViewedPart(QQuickItem* (PlayerHUD::*part)() const) const {
    PlayerHUD* hud = ViewedHUD();
    // The brackets around `hud->*part` are needed because a call binds tighter than `->*`. The
    // part's own answer is passed on as it is, null included.
    return hud ? (hud->*part)() : nullptr;
}

// Takes only PlayerHUD members of the form void(bool); without a full HUD in view the call is
// dropped silently.
void KTPlayerAreaSceneRoot::ToViewed(void (PlayerHUD::*toggle)(bool), bool on) {
    if (PlayerHUD* hud = ViewedHUD()) (hud->*toggle)(on);
}

}  // namespace kt
