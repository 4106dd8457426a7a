/*
 * Makes the program's C++ types known to QML and fills the registry that leads from a scene's name
 * to its QML file and root type. Filling a registry registers the types first, because the scenes'
 * QML files can only use types that QML already knows. The types are registered once in a process,
 * while the scenes are added to whichever registry is passed, at every call. A new screen that is
 * opened by name therefore needs both halves: a type that QML can create, and a scene entry with
 * its file and meta object.
 */
#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/results_screen.h"
#include "ui/collection/collection_services.h"

#include "app/app_module.h"

#include <QQmlEngine>

#include <mutex>

#include "app/boot.h"
#include "app/chat_overlay.h"
#include "app/game_mode.h"
#include "app/online_lobby.h"
#include "app/room_setup.h"
#include "app/game_scene.h"
#include "app/offline_setup.h"
#include "app/replay_loader.h"
#include "ui/cards/widgets/card_widgets.h"
#include "app/general_dialogs.h"
#include "app/pause_menu.h"
#include "app/settings_dialogs.h"
#include "app/title.h"
#include "ui/cards/widgets/button_tooltip.h"
#include "ui/cards/widgets/tooltip.h"
#include "ui/framework/dialogs/dialogs_module.h"
#include "ui/tutorial/tutorial_overlay.h"
#include "ui/framework/framework.h"
#include "ui/host/scene_registry.h"
#include "ui/kit/kit.h"

// Kept outside the namespace because the macro declares the resource's generated function, and
// inside kt it would declare a different one that nobody defines. The explicit call matters when
// the resources sit in a static library, where the linker may otherwise leave them out.
static void InitAppResources() { Q_INIT_RESOURCE(kt_app_qml); }

namespace kt {

// QML type registration holds for the whole process, so a second registry or a rebuilt context
// needs no second round. With std::call_once a later call returns at once, a call made meanwhile
// on another thread waits for the first to finish, and a call that throws leaves the flag open for
// another try.
void RegisterAppTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDialogTypes();
        RegisterKitTypes();
        RegisterCardWidgetTypes();
        RegisterGameTableTypes();
        // Has to run before the first scene is loaded, since the addresses built in
        // RegisterAppScenes point into these resources.
        InitAppResources();
        // The module name and version 1.0 are what a QML file imports to see the types below.
        // Changing either means changing those imports too.
        const char* uri = "KessaTarn.App";
        // QML calls the factory when an engine first uses Texts, so each engine gets an object of
        // its own.
        qmlRegisterSingletonType<AppTexts>(uri, 1, 0, "Texts", [](QQmlEngine* engine, QJSEngine*) -> QObject* {
            return new AppTexts(engine);  // the engine owns it
        });
        qmlRegisterType<BootSceneRoot>(uri, 1, 0, "BootSceneRoot");
        qmlRegisterType<KTTitleSceneRoot>(uri, 1, 0, "KTTitleSceneRoot");
        qmlRegisterType<KTTitleDialogRoot>(uri, 1, 0, "KTTitleDialogRoot");
        qmlRegisterType<KTGameSceneRoot>(uri, 1, 0, "KTGameSceneRoot");
        // The name in QML differs from the class: a QML file creates this one as
        // KTChatOverlayItem.
        qmlRegisterType<KTChatOverlay>(uri, 1, 0, "KTChatOverlayItem");
        qmlRegisterType<KTGameModeSelectDialogRoot>(uri, 1, 0, "KTGameModeSelectDialogRoot");
        qmlRegisterType<KTTutorialSelectDialogRoot>(uri, 1, 0, "KTTutorialSelectDialogRoot");
        // Goes into a module of its own, so a file that shows the overlay has to import
        // KessaTarn.Tutorial; importing the app's module is not enough.
        qmlRegisterType<TutorialOverlay>("KessaTarn.Tutorial", 1, 0, "TutorialOverlay");
        qmlRegisterType<KTOnlineLobbySceneRoot>(uri, 1, 0, "KTOnlineLobbySceneRoot");
        qmlRegisterType<KTMultiplayerConfigSceneRoot>(uri, 1, 0, "KTMultiplayerConfigSceneRoot");
        qmlRegisterType<KTTutorialSelectExpansionsDialogRoot>(uri, 1, 0, "KTTutorialSelectExpansionsDialogRoot");
        qmlRegisterType<KTGameConfigSceneRoot>(uri, 1, 0, "KTGameConfigSceneRoot");
        qmlRegisterType<KTLoadGameSceneRoot>(uri, 1, 0, "KTLoadGameSceneRoot");
        qmlRegisterType<KTExpansionSettingsDialogRoot>(uri, 1, 0, "KTExpansionSettingsDialogRoot");
        // QML may name this type and use objects that C++ hands it, but an attempt to create one
        // fails with the text given here.
        qmlRegisterUncreatableType<PlayerConfigPanel>(uri, 1, 0, "PlayerConfigPanel", "made by the set-up");
        qmlRegisterType<KTChoiceDialogRoot>(uri, 1, 0, "KTChoiceDialogRoot");
        qmlRegisterType<KTOKDialogRoot>(uri, 1, 0, "KTOKDialogRoot");
        qmlRegisterType<KTMsgDialogRoot>(uri, 1, 0, "KTMsgDialogRoot");
        qmlRegisterType<KTWoodChoiceDialogRoot>(uri, 1, 0, "KTWoodChoiceDialogRoot");
        qmlRegisterType<KTWoodOKDialogRoot>(uri, 1, 0, "KTWoodOKDialogRoot");
        qmlRegisterType<KTInputDialogRoot>(uri, 1, 0, "KTInputDialogRoot");
        qmlRegisterType<KTGlassInputDialogRoot>(uri, 1, 0, "KTGlassInputDialogRoot");
        qmlRegisterType<KTManualDialogTitleRoot>(uri, 1, 0, "KTManualDialogTitleRoot");
        qmlRegisterType<KTManualDialogGameRoot>(uri, 1, 0, "KTManualDialogGameRoot");
        qmlRegisterType<KTPauseDialogRoot>(uri, 1, 0, "KTPauseDialogRoot");
        qmlRegisterType<KTCreditsDialogRoot>(uri, 1, 0, "KTCreditsDialogRoot");
        qmlRegisterType<KTAchievementsDialogRoot>(uri, 1, 0, "KTAchievementsDialogRoot");
        qmlRegisterType<KTLeaderboardsDialogRoot>(uri, 1, 0, "KTLeaderboardsDialogRoot");
        qmlRegisterType<KTWhenBoughtWarningDialogRoot>(uri, 1, 0, "KTWhenBoughtWarningDialogRoot");
        qmlRegisterType<KTSettingsDialogRoot>(uri, 1, 0, "KTSettingsDialogRoot");
        qmlRegisterType<KTAudioSettingsDialogRoot>(uri, 1, 0, "KTAudioSettingsDialogRoot");
        qmlRegisterType<KTGameSettingsDialogRoot>(uri, 1, 0, "KTGameSettingsDialogRoot");
        qmlRegisterType<KTGraphicsSettingsDialogRoot>(uri, 1, 0, "KTGraphicsSettingsDialogRoot");
        qmlRegisterType<KTSocialSettingsDialogRoot>(uri, 1, 0, "KTSocialSettingsDialogRoot");
        qmlRegisterType<KTSupportSettingsDialogRoot>(uri, 1, 0, "KTSupportSettingsDialogRoot");
        // The settings panels the pages are made of.
        qmlRegisterType<KTAudioSettingsUI>(uri, 1, 0, "KTAudioSettingsUI");
        qmlRegisterType<KTGameSettingsUI>(uri, 1, 0, "KTGameSettingsUI");
        // The module name is passed on so that the results types can join the same module and need
        // no further import.
        RegisterResultsTypes(uri);
    });
}

// Safe to call for several registries: the type step does its work only once, and the scene
// entries go into the registry passed in.
void RegisterAppScenes(SceneRegistry& registry) {
    RegisterAppTypes();
    RegisterFrameworkScenes(registry);
    RegisterCollectionScenes(registry);
    // Takes the file's bare name and adds the folder and the suffix: "KTTitleScene" becomes
    // "qrc:/kt/app/KTTitleScene.qml". A misspelt name still compiles, as nothing here looks
    // whether the file exists. The address of the meta object can be kept, because a
    // staticMetaObject lives as long as the program.
    auto add = [&](const char* scene, const char* file, const QMetaObject& type) {
        registry.Add(QString::fromUtf8(scene), QUrl(QStringLiteral("qrc:/kt/app/%1.qml").arg(QString::fromUtf8(file))), &type);
    };
    add("KTTitleScene", "KTTitleScene", KTTitleSceneRoot::staticMetaObject);
    add("KTTitleDialog", "KTTitleDialog", KTTitleDialogRoot::staticMetaObject);
    add("KTGameScene", "KTGameScene", KTGameSceneRoot::staticMetaObject);
    add("KTGameModeSelectDialog", "KTGameModeSelectDialog", KTGameModeSelectDialogRoot::staticMetaObject);
    add("KTTutorialSelectDialog", "KTTutorialSelectDialog", KTTutorialSelectDialogRoot::staticMetaObject);
    add("KTOnlineLobbyScene", "KTOnlineLobbyScene", KTOnlineLobbySceneRoot::staticMetaObject);
    add("KTMultiplayerConfigScene", "KTMultiplayerConfigScene", KTMultiplayerConfigSceneRoot::staticMetaObject);
    add("KTTutorialSelectExpansionsDialog", "KTTutorialSelectExpansionsDialog",
        KTTutorialSelectExpansionsDialogRoot::staticMetaObject);
    add("KTGameConfigScene", "KTGameConfigScene", KTGameConfigSceneRoot::staticMetaObject);
    add("KTLoadGameScene", "KTLoadGameScene", KTLoadGameSceneRoot::staticMetaObject);
    add("KTChoiceDialog", "KTChoiceDialog", KTChoiceDialogRoot::staticMetaObject);
    add("KTOKDialog", "KTOKDialog", KTOKDialogRoot::staticMetaObject);
    add("KTMsgDialog", "KTMsgDialog", KTMsgDialogRoot::staticMetaObject);
    add("KTWoodChoiceDialog", "KTWoodChoiceDialog", KTWoodChoiceDialogRoot::staticMetaObject);
    add("KTWoodOKDialog", "KTWoodOKDialog", KTWoodOKDialogRoot::staticMetaObject);
    add("KTInputDialog", "KTInputDialog", KTInputDialogRoot::staticMetaObject);
    add("KTGlassInputDialog", "KTGlassInputDialog", KTGlassInputDialogRoot::staticMetaObject);
    // The one entry in this list whose scene and file names differ: KTManualDialogTitle opens
    // KTManualDialog.qml, with the title's root type.
    add("KTManualDialogTitle", "KTManualDialog", KTManualDialogTitleRoot::staticMetaObject);
    add("KTCreditsDialog", "KTCreditsDialog", KTCreditsDialogRoot::staticMetaObject);
    add("KTAchievementsDialog", "KTAchievementsDialog", KTAchievementsDialogRoot::staticMetaObject);
    add("KTLeaderboardsDialog", "KTLeaderboardsDialog", KTLeaderboardsDialogRoot::staticMetaObject);
    add("KTWhenBoughtWarningDialog", "KTWhenBoughtWarningDialog", KTWhenBoughtWarningDialogRoot::staticMetaObject);
    add("KTSettingsDialog", "KTSettingsDialog", KTSettingsDialogRoot::staticMetaObject);
    add("KTAudioSettingsDialog", "KTAudioSettingsDialog", KTAudioSettingsDialogRoot::staticMetaObject);
    add("KTGameSettingsDialog", "KTGameSettingsDialog", KTGameSettingsDialogRoot::staticMetaObject);
    add("KTGraphicsSettingsDialog", "KTGraphicsSettingsDialog", KTGraphicsSettingsDialogRoot::staticMetaObject);
    add("KTSocialSettingsDialog", "KTSocialSettingsDialog", KTSocialSettingsDialogRoot::staticMetaObject);
    add("KTSupportSettingsDialog", "KTSupportSettingsDialog", KTSupportSettingsDialogRoot::staticMetaObject);
    // The two results screens are separate scenes, each with its own file and root type, so
    // whoever opens one picks the form by name.
    add("KTResultsScreen", "KTResultsScreen", KTResultsScreenRoot::staticMetaObject);
    add("KTResultsScreenMobile", "KTResultsScreenMobile", KTResultsScreenMobileRoot::staticMetaObject);
}

}  // namespace kt
