/*
 * Makes the dialog, settings and help classes known to QML and gives a scene registry the five
 * scenes built on them. Registering the scenes registers the types first, so one call is enough
 * before a scene is loaded. The types enter Qt's process-wide type system once, while the scenes
 * are added on each call, to whichever registry is passed.
 */
#include "ui/framework/dialogs/dialogs_module.h"

#include <QQmlEngine>

#include <mutex>

#include "ui/host/scene_registry.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/dialogs/help.h"
#include "ui/framework/layout/layout_components.h"
#include "ui/framework/settings/settings.h"
#include "ui/framework/framework.h"

// Q_INIT_RESOURCE has to be used outside a namespace, hence this global function. The call matters
// when the resources are linked from a static library, where they may not register themselves.
static void InitDialogResources() { Q_INIT_RESOURCE(kt_ui_dialogs_qml); }

namespace kt {

void RegisterDialogTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished, so nobody returns with the types
    // half registered.
    std::call_once(once, [] {
        RegisterFrameworkTypes();
        InitDialogResources();
        const char* uri = "KessaTarn.Dialogs";
        qmlRegisterType<ChoiceDialogRoot>(uri, 1, 0, "ChoiceDialogRoot");
        qmlRegisterType<OKDialogRoot>(uri, 1, 0, "OKDialogRoot");
        qmlRegisterType<MsgDialogRoot>(uri, 1, 0, "MsgDialogRoot");
        qmlRegisterType<InputDialogRoot>(uri, 1, 0, "InputDialogRoot");
        qmlRegisterType<CancelableDialogRoot>(uri, 1, 0, "CancelableDialogRoot");
        qmlRegisterType<CancelableInGameDialogRoot>(uri, 1, 0, "CancelableInGameDialogRoot");
        qmlRegisterType<TitleOverlayDialog>(uri, 1, 0, "TitleOverlayDialog");
        qmlRegisterType<SceneDialogRoot>(uri, 1, 0, "SceneDialogRoot");
        qmlRegisterType<PlatformSpecificComponent>(uri, 1, 0, "PlatformSpecificComponent");
        qmlRegisterType<EnvironmentSpecificComponent>(uri, 1, 0, "EnvironmentSpecificComponent");
        qmlRegisterType<HelpRoot>(uri, 1, 0, "HelpRoot");
        qmlRegisterType<SettingsUI>(uri, 1, 0, "SettingsUI");
        qmlRegisterType<DesktopSettingsUI>(uri, 1, 0, "DesktopSettingsUI");
        qmlRegisterType<FAQCarousel>(uri, 1, 0, "FAQCarousel");
        qmlRegisterType<MainPanel>(uri, 1, 0, "MainPanel");
        qmlRegisterType<SectionPanel>(uri, 1, 0, "SectionPanel");
        qmlRegisterType<QuestionPanel>(uri, 1, 0, "QuestionPanel");
        qmlRegisterType<FAQSectionListItem>(uri, 1, 0, "FAQSectionListItem");
        qmlRegisterType<FAQListItem>(uri, 1, 0, "FAQListItem");
        qmlRegisterType<FAQBackNav>(uri, 1, 0, "FAQBackNav");
    });
}

void RegisterDialogScenes(SceneRegistry& registry) {
    RegisterDialogTypes();
    // The scene name doubles as the file name: "Help" loads Help.qml. The meta-object passed by
    // address is static, so the pointer stays valid.
    auto add = [&](const char* scene, const QMetaObject& type) {
        registry.Add(scene, QUrl(QStringLiteral("qrc:/kt/dialogs/%1.qml").arg(scene)), &type);
    };
    add("ChoiceDialog", ChoiceDialogRoot::staticMetaObject);
    add("OKDialog", OKDialogRoot::staticMetaObject);
    add("MsgDialog", MsgDialogRoot::staticMetaObject);
    add("InputDialog", InputDialogRoot::staticMetaObject);
    add("Help", HelpRoot::staticMetaObject);
}

}  // namespace kt
