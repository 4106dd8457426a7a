/*
 * Makes the framework's QML available to the engine: its compiled-in resources, its element types
 * and its curtains scene. Registering the scene first registers the types, so a caller that adds
 * the scenes needs no separate call.
 */
#include "ui/framework/framework.h"

#include <QQmlEngine>

#include <mutex>

#include "ui/host/scene_registry.h"
#include "ui/framework/banner.h"
#include "ui/framework/buttons.h"
#include "ui/framework/curtains_root.h"
#include "ui/framework/scene_root.h"
#include "ui/framework/selectables.h"
#include "ui/framework/widgets.h"

// Stands outside namespace kt because Q_INIT_RESOURCE declares a global function and does not work
// inside a namespace.
static void InitFrameworkResources() { Q_INIT_RESOURCE(kt_ui_framework_qml); }

namespace kt {

void RegisterFrameworkTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        InitFrameworkResources();
        qmlRegisterType<SceneRoot>("KessaTarn.Framework", 1, 0, "SceneRoot");
        qmlRegisterType<KTCurtainsRoot>("KessaTarn.Framework", 1, 0, "KTCurtainsRoot");
        qmlRegisterType<DeveloperOnly>("KessaTarn.Framework", 1, 0, "DeveloperOnly");
        qmlRegisterType<BetterButton>("KessaTarn.Framework", 1, 0, "BetterButton");
        qmlRegisterType<TamberTechButton>("KessaTarn.Framework", 1, 0, "TamberTechButton");
        qmlRegisterType<UIBanner>("KessaTarn.Framework", 1, 0, "UIBanner");
        // QML can attach its properties to items but can't create one; trying to gives this
        // message.
        qmlRegisterUncreatableType<SelectableNavigation>("KessaTarn.Framework", 1, 0, "Selectable",
                                                         "Selectable is an attached property");
    });
}

void RegisterFrameworkScenes(SceneRegistry& registry) {
    RegisterFrameworkTypes();
    registry.Add(KTCurtainsRoot::kSceneName, QUrl("qrc:/kt/framework/KTCurtains.qml"),
                 &KTCurtainsRoot::staticMetaObject);
}

}  // namespace kt
