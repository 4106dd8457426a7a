#include "ui/board/area/area_types.h"

#include <QtQml/qqml.h>

#include "ui/board/area/player_area.h"
#include "ui/board/area/seat_views.h"

namespace kt {

void RegisterBoardAreaTypes() {
    static const bool registered = [] {
        constexpr const char* uri = "KessaTarn.BoardArea";
        qmlRegisterType<KTPlayerAreaSceneRoot>(uri, 1, 0, "KTPlayerAreaSceneRoot");
        qmlRegisterType<AreaSeatHUD>(uri, 1, 0, "AreaSeatHUD");
        qmlRegisterType<AreaSeatButton>(uri, 1, 0, "AreaSeatButton");
        return true;
    }();
    (void)registered;
}

}  // namespace kt
