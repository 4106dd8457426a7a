/*
 * Builds the tables that replace one scene root's name with another and picks one by platform.
 * Desktop players get the default or the debug table, phones and Switch get the mobile one
 * whatever the flags say, and the editors can reach all three. Each call builds a new table, and
 * no state is kept between calls.
 */
#include "app/scene_provider.h"

#include <stdexcept>

namespace kt {

namespace {
// Each name must end in "Root", because MobileName cuts four characters without looking at them.
// The order counts too: MobileProvider adds its overrides in this order and slips the input
// dialog's in before the entry at index 3.
constexpr const char* kMobileRoots[] = {
    "KTTitleSceneRoot", "KTTitleDialogRoot", "KTGameModeSelectDialogRoot", "KTOnlineLobbySceneRoot",
    "KTGameConfigSceneRoot", "KTMultiplayerConfigSceneRoot", "KTGameSceneRoot", "KTAdvancementsSceneRoot",
    "KTTarnsSceneRoot", "KTPlayerAreaSceneRoot", "KTSettingsDialogRoot", "KTPauseDialogRoot",
    "KTChatSceneRoot", "KTMyCollectionRoot", "KTDeckBrowserRoot", "KTResultsScreenRoot",
    "KTResultsDeckInfoDialogRoot", "KTAudioSettingsDialogRoot", "KTPauseAudioSettingsDialogRoot",
    "KTGameSettingsDialogRoot", "KTPauseGameSettingsDialogRoot", "KTGraphicsSettingsDialogRoot",
    "KTPauseGraphicsSettingsDialogRoot", "KTSupportSettingsDialogRoot", "KTSocialSettingsDialogRoot",
    "KTTutorialSceneRoot", "KTTutorialSelectDialogRoot", "KTTutorialSelectExpansionsDialogRoot",
    "KTManualDialogTitleRoot", "KTManualDialogGameRoot", "KTCardAbilityAndResourceModifyDialogRoot",
    "KTMoveAdvancementDialogRoot", "KTControllerSettingsDialogRoot", "KTPauseControllerSettingsDialogRoot",
    "KTChoiceDialogRoot", "KTOKDialogRoot", "KTWhenBoughtWarningDialogRoot", "KTWoodChoiceDialogRoot",
    "KTWoodOKDialogRoot",
};
}  // namespace

QString KessaTarnSceneProvider::MobileName(const QString& rootType) {
    // "KTTitleSceneRoot" loses its last four characters and becomes "KTTitleSceneMobileRoot".
    return rootType.left(rootType.size() - 4) + QStringLiteral("MobileRoot");
}

SceneProvider KessaTarnSceneProvider::DefaultProvider() {
    SceneProvider p;
    p.AddOverride("InputDialogRoot", "KTInputDialogRoot");
    return p;
}

SceneProvider KessaTarnSceneProvider::DebugProvider() {
    SceneProvider p;
    p.AddOverride("KTGameSceneRoot", "SampleSceneRoot");
    p.AddOverride("InputDialogRoot", "KTInputDialogRoot");
    return p;
}

SceneProvider KessaTarnSceneProvider::MobileProvider() {
    SceneProvider p;
    int index = 0;
    for (const char* root : kMobileRoots) {
        // The input dialog's override has always stood fourth in this table.
        if (index++ == 3) p.AddOverride("InputDialogRoot", "KTInputDialogRoot");
        p.AddOverride(root, MobileName(root));
    }
    return p;
}

SceneProvider KessaTarnSceneProvider::GetProviderForPlatform(RuntimePlatform platform, bool useDebugProvider,
                                                             bool forceMobileScenes) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
            // The debug table wins when both flags are set.
            if (useDebugProvider) return DebugProvider();
            return forceMobileScenes ? MobileProvider() : DefaultProvider();
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::LinuxPlayer:
            // Desktop players ignore forceMobileScenes; only the editors honour it.
            return useDebugProvider ? DebugProvider() : DefaultProvider();
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::Android:
        case RuntimePlatform::Switch:
            return MobileProvider();
        default:
            // A platform not listed above throws instead of falling back to the default table, so
            // a new one needs its own case.
            throw std::out_of_range("platform " + std::to_string(static_cast<int>(platform)) +
                                    ": Platform is unsupported");
    }
}

}  // namespace kt
