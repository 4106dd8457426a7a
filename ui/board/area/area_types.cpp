#include "ui/board/area/area_types.h"

#include "ui/board/area/player_area.h"  // first: the rules' headers before Qt's
#include "ui/board/area/seat_views.h"
#include "ui/board/markets/board_markets.h"

#include <QtQml/qqml.h>

namespace kt {

void RegisterBoardAreaTypes() {
    static const bool registered = [] {
        RegisterBoardMarketTypes();  // the markets the board mounts beside the area
        constexpr const char* uri = "KessaTarn.BoardArea";
        qmlRegisterType<KTPlayerAreaSceneRoot>(uri, 1, 0, "KTPlayerAreaSceneRoot");
        qmlRegisterType<AreaSeatHUD>(uri, 1, 0, "AreaSeatHUD");
        qmlRegisterType<AreaSeatButton>(uri, 1, 0, "AreaSeatButton");
        return true;
    }();
    (void)registered;
}

}  // namespace kt
