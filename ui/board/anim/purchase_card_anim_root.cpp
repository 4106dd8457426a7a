#include "ui/board/anim/purchase_card_anim_root.h"

namespace kt {

KTPurchaseCardAnimRoot::KTPurchaseCardAnimRoot(QQuickItem* parent) : SceneRoot(parent) {}
KTPurchaseCardAnimRoot::~KTPurchaseCardAnimRoot() = default;

void KTPurchaseCardAnimRoot::Setup(const AnimServices& services) { _services = &services; }

void KTPurchaseCardAnimRoot::EnterPurchaseStateTransition(int, AdvancementRef, GameState&, AdvancementCardUI*,
                                                          const IAnimBoard&) {}
void KTPurchaseCardAnimRoot::PurchaseStateSelectionChanged(PlayerDeckCard*) {}
Routine KTPurchaseCardAnimRoot::ExitPurchaseStateTransition(double, bool) { co_return; }
Routine KTPurchaseCardAnimRoot::AnimatePurchaseStateCancelled(AnimCopy*, double) { co_return; }
Routine KTPurchaseCardAnimRoot::AnimatePurchaseAdvancementRoutine(int, AdvancementRef, GameState&, CardRef,
                                                                  AdvancementCardUI*, const IAnimBoard&, bool, double,
                                                                  double) {
    co_return;
}
Routine KTPurchaseCardAnimRoot::AnimatePurchaseAdvancementFromWorkshopRoutine(int, AdvancementRef, GameState&, CardRef,
                                                                              CardRef, const IAnimBoard&, bool) {
    co_return;
}
Routine KTPurchaseCardAnimRoot::AnimatePurchaseTarnRoutine(int, TarnCardRef, GameState&, AnimPlace, const IAnimBoard&,
                                                           bool, bool) {
    co_return;
}
Routine KTPurchaseCardAnimRoot::AnimateMoveAdvancementRoutine(int, AdvancementRef, GameState&, CardRef, CardRef,
                                                              std::optional<TarnCardRef>, const IAnimBoard&, bool) {
    co_return;
}
Routine KTPurchaseCardAnimRoot::AnimateGainCardFromOtherPlayerRoutine(int, GameState&, CardRef, int,
                                                                      const IAnimBoard&, bool) {
    co_return;
}

QList<QObject*> KTPurchaseCardAnimRoot::copies() const { return {_copies.begin(), _copies.end()}; }
std::vector<AnimCopy*> KTPurchaseCardAnimRoot::InUse() const { return {}; }
void KTPurchaseCardAnimRoot::setCardSize(QSizeF s) {
    _cardSize = s;
    emit cardSizeChanged();
}
QPointF KTPurchaseCardAnimRoot::Centre() const { return {width() / 2, height() / 2}; }
void KTPurchaseCardAnimRoot::SetLayerShown(bool shown) {
    if (shown == _layerShown) return;
    _layerShown = shown;
    emit layerShownChanged();
}

}  // namespace kt
