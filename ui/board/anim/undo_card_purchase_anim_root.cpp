#include "ui/board/anim/undo_card_purchase_anim_root.h"

namespace kt {

KTUndoCardPurchaseAnimRoot::KTUndoCardPurchaseAnimRoot(QQuickItem* parent) : SceneRoot(parent) {}
KTUndoCardPurchaseAnimRoot::~KTUndoCardPurchaseAnimRoot() = default;
void KTUndoCardPurchaseAnimRoot::Setup(const AnimServices& services) { _services = &services; }

Routine KTUndoCardPurchaseAnimRoot::AnimateReturnAdvancementRoutine(int, GameState&, AdvancementCardUI*, DeckCardUI*,
                                                                    const IAnimBoard&) {
    co_return;
}
Routine KTUndoCardPurchaseAnimRoot::AnimateReturnTarnRoutine(int, GameState&, TarnCardUI*, TarnCardUI*,
                                                             const IAnimBoard&) {
    co_return;
}

QList<QObject*> KTUndoCardPurchaseAnimRoot::copies() const { return {_copies.begin(), _copies.end()}; }
std::vector<AnimCopy*> KTUndoCardPurchaseAnimRoot::InUse() const { return {}; }
void KTUndoCardPurchaseAnimRoot::setCardSize(QSizeF s) {
    _cardSize = s;
    emit cardSizeChanged();
}

}  // namespace kt
