#include "ui/board/zoom/field_card_dialogs.h"  // first: rules before Qt

namespace kt {

KTFieldCardInfoDialogRoot::KTFieldCardInfoDialogRoot(QQuickItem* parent) : ZoomDialogRoot(parent) {}
KTFieldCardInfoDialogRoot::~KTFieldCardInfoDialogRoot() = default;

void KTFieldCardInfoDialogRoot::Setup(const ZoomServices& services) {
    if (IsSetUp()) return;
    ZoomDialogRoot::Setup(services);
    _cardUI = new FieldCardInfoCard(services.cards, this, services.flight);
    emit setUpChanged();
}

Routine KTFieldCardInfoDialogRoot::ShowCard(ADeckCardUI&, CardRoot&, const CardIndex*, GameState&, bool) {
    co_return;
}
void KTFieldCardInfoDialogRoot::OnCancelPressed() { _complete = true; }
void KTFieldCardInfoDialogRoot::OpenWorkshop() {}
Routine KTFieldCardInfoDialogRoot::ShowRoutine() { co_return; }
Routine KTFieldCardInfoDialogRoot::HideRoutine() { co_return; }

KTWorkshopDialogRoot::KTWorkshopDialogRoot(QQuickItem* parent)
    : ZoomDialogRoot(parent), _advancementsModel(new ObjectListModel(this)) {}
KTWorkshopDialogRoot::~KTWorkshopDialogRoot() = default;

bool KTWorkshopDialogRoot::ShowDialog(int, GameState&, const std::vector<IPhysicalCardRef>&, int) { return false; }
void KTWorkshopDialogRoot::OnCancelPressed() {}
std::vector<WorkshopAdvancementEntry*> KTWorkshopDialogRoot::Rows() const {
    return {_pool.begin(), _pool.begin() + static_cast<std::ptrdiff_t>(_shownRows)};
}
Routine KTWorkshopDialogRoot::ShowRoutine() { co_return; }
Routine KTWorkshopDialogRoot::HideRoutine() { co_return; }

}  // namespace kt
