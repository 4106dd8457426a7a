/*
 * Registers both animation layers and the copy type with QML; a function-local static runs the
 * registration on the first call, so later calls do nothing.
 */
#include "ui/board/anim/anim_types.h"

#include "ui/board/anim/purchase_card_anim_root.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/undo_card_purchase_anim_root.h"

#include <QtQml/qqml.h>

namespace kt {

void RegisterBoardAnimTypes() {
    static const bool registered = [] {
        constexpr const char* uri = "KessaTarn.BoardAnim";
        qmlRegisterType<KTPurchaseCardAnimRoot>(uri, 1, 0, "KTPurchaseCardAnimRoot");
        qmlRegisterType<KTUndoCardPurchaseAnimRoot>(uri, 1, 0, "KTUndoCardPurchaseAnimRoot");
        // QML may read a copy's properties but cannot create one.
        qmlRegisterUncreatableType<AnimCopy>(uri, 1, 0, "AnimCopy", QStringLiteral("made by the layers"));
        return true;
    }();
    (void)registered;
}

}  // namespace kt
