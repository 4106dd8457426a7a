#include "ui/board/zoom/market_zoom_dialogs.h"  // first: rules before Qt

namespace kt {

KTAdvancementInfoDialogRoot::KTAdvancementInfoDialogRoot(QQuickItem* parent) : ZoomDialogRoot(parent) {}
KTAdvancementInfoDialogRoot::~KTAdvancementInfoDialogRoot() = default;

void KTAdvancementInfoDialogRoot::Setup(const ZoomServices& services) {
    if (IsSetUp()) return;
    ZoomDialogRoot::Setup(services);
    _cardUI = new AdvancementInfoCard(services.cards, *services.marketSlots, this, services.flight);
    emit setUpChanged();
}

Routine KTAdvancementInfoDialogRoot::ShowCard(CommonsAdvancementCard&, std::optional<double>, GameState&,
                                              ZoomViewer) {
    co_return;
}

void KTAdvancementInfoDialogRoot::OnPurchased(const ZoomDestination& playerButton, AdvancementRef purchased) {
    if (!_commonsCard || !_commonsCard->AdvancementRef || _commonsCard->AdvancementRef->ID != purchased.ID) return;
    _purchased = true;
    _playerButton = playerButton;
}

void KTAdvancementInfoDialogRoot::OnCancelPressed() { _complete = true; }
Routine KTAdvancementInfoDialogRoot::ShowRoutine() { co_return; }
void KTAdvancementInfoDialogRoot::FocusGained() { ZoomDialogRoot::FocusGained(); }
void KTAdvancementInfoDialogRoot::FocusLost() { ZoomDialogRoot::FocusLost(); }
void KTAdvancementInfoDialogRoot::OnDragStart() {}
void KTAdvancementInfoDialogRoot::OnDragEnd() {}
void KTAdvancementInfoDialogRoot::RestoreCommonsCard() {}

KTTarnInfoDialogRoot::KTTarnInfoDialogRoot(QQuickItem* parent) : ZoomDialogRoot(parent) {}
KTTarnInfoDialogRoot::~KTTarnInfoDialogRoot() = default;

void KTTarnInfoDialogRoot::Setup(const ZoomServices& services) {
    if (IsSetUp()) return;
    ZoomDialogRoot::Setup(services);
    _cardUI = new TarnInfoCard(services.cards, *services.marketSlots, this, services.flight);
    emit setUpChanged();
}

Routine KTTarnInfoDialogRoot::ShowCard(TarnCardUI&, CardRoot&, std::optional<double>, GameState&, ZoomViewer, bool) {
    co_return;
}

void KTTarnInfoDialogRoot::OnPurchasePressed() {}
void KTTarnInfoDialogRoot::OnUsePressed() {}
void KTTarnInfoDialogRoot::OnPurchased() {}
void KTTarnInfoDialogRoot::OnCancelPressed() {}
void KTTarnInfoDialogRoot::HideCardUI() {}
void KTTarnInfoDialogRoot::OnOtherPlayerPurchase(const ZoomDestination&, TarnCardRef) {}
Routine KTTarnInfoDialogRoot::ShowRoutine() { co_return; }
Routine KTTarnInfoDialogRoot::HideRoutine() { co_return; }
void KTTarnInfoDialogRoot::FocusGained() { ZoomDialogRoot::FocusGained(); }
void KTTarnInfoDialogRoot::FocusLost() { ZoomDialogRoot::FocusLost(); }
void KTTarnInfoDialogRoot::OnDragStart() {}
void KTTarnInfoDialogRoot::SetButtons(bool, bool, bool) {}
void KTTarnInfoDialogRoot::RestoreSourceCard() {}

}  // namespace kt
