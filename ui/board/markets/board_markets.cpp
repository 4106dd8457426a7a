// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "ui/board/markets/board_markets.h"

#include <QtQml/qqml.h>

#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/expand_commons_widget.h"
#include "ui/board/markets/tarns_scene.h"

namespace kt {

// Makes the market scenes, the toggle widget and their phone variants creatable in QML layouts
// under one module name, version 1.0. It has to run before a layout that imports the module is
// loaded, or the import fails.
void RegisterBoardMarketTypes() {
    // The lambda runs only when the static is first initialised, so later calls register nothing
    // again.
    static const bool registered = [] {
        constexpr const char* uri = "KessaTarn.BoardMarkets";
        qmlRegisterType<KTAdvancementsSceneRoot>(uri, 1, 0, "KTAdvancementsSceneRoot");
        qmlRegisterType<KTAdvancementsSceneMobileRoot>(uri, 1, 0, "KTAdvancementsSceneMobileRoot");
        qmlRegisterType<KTTarnsSceneRoot>(uri, 1, 0, "KTTarnsSceneRoot");
        qmlRegisterType<KTTarnsSceneMobileRoot>(uri, 1, 0, "KTTarnsSceneMobileRoot");
        qmlRegisterType<ExpandCommonsWidget>(uri, 1, 0, "ExpandCommonsWidget");
        qmlRegisterType<ExpandCommonsWidgetMobile>(uri, 1, 0, "ExpandCommonsWidgetMobile");
        // QML may name these two types but not create them; an attempt reports the given text.
        qmlRegisterUncreatableType<MarketDisplay>(uri, 1, 0, "MarketDisplay", "made by a market scene");
        qmlRegisterUncreatableType<MarketRowScroll>(uri, 1, 0, "MarketRowScroll", "made by a market scene");
        return true;
    }();
    (void)registered;
}

}  // namespace kt
