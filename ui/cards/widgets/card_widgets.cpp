/*
 * Makes this module's C++ item classes creatable from QML under one import name at version 1.0;
 * the call must come before any QML that imports the name is loaded.
 */
#include "ui/cards/widgets/card_widgets.h"

#include <QtQml/qqml.h>

#include "ui/cards/widgets/area_menu.h"
#include "ui/cards/widgets/button_tooltip.h"
#include "ui/cards/widgets/game_config_ui.h"
#include "ui/cards/widgets/tooltip.h"
#include "ui/cards/widgets/tween_to_target.h"

namespace kt {

void RegisterCardWidgetTypes() {
    // The lambda runs only when the static is first initialised, so later calls register nothing
    // again.
    static const bool registered = [] {
        constexpr const char* uri = "KessaTarn.CardWidgets";
        qmlRegisterType<UITooltip>(uri, 1, 0, "UITooltip");
        qmlRegisterType<UITooltipMobile>(uri, 1, 0, "UITooltipMobile");
        qmlRegisterType<KTGameConfigUI>(uri, 1, 0, "KTGameConfigUI");
        qmlRegisterType<HelpBar>(uri, 1, 0, "HelpBar");
        qmlRegisterType<ButtonTooltipHandler>(uri, 1, 0, "ButtonTooltipHandler");
        qmlRegisterType<TweenToTarget>(uri, 1, 0, "TweenToTarget");
        return true;
    }();
    (void)registered;
}

}  // namespace kt
