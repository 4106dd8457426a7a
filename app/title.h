#pragma once
// The title screen and its main menu. The scene shows the game's name over the painted
// backdrop and loads the menu, which slides in from the right: play, the rules manual, the
// credits, settings, collection, leaderboards, achievements and exit. The settings menu takes the
// menu's place while it shows. Cancel asks before
// quitting (one question at a time). Entries whose screens come later are shown disabled.

#include <QPointer>
#include <QQuickItem>

#include "app/front_end.h"
#include "app/settings_dialogs.h"
#include "engine/routine.h"
#include "foundation/async_task.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_root.h"

namespace kt {

class KTCreditsDialogRoot;
class KTAchievementsDialogRoot;
class KTLeaderboardsDialogRoot;
class KTGameModeSelectDialogRoot;
class KTManualDialogTitleRoot;
class KTMyCollectionRoot;
class KTTitleDialogRoot;
struct ProductInfo;

// The title scene's parameter: which menu to open over the main one.
// Room: back to the set-up of the room still joined (after a room's game).
enum class OpenTitleDialog { Root = 0, GameSelect = 1, Online = 2, Tutorial = 3, Room = 4 };

class KTTitleSceneRoot : public SceneRoot, public IInputHandlerScene {
    Q_OBJECT
    KT_FRONT_END
public:
    static constexpr const char* INPUT_ACTION_CANCEL = "UICancel";
    explicit KTTitleSceneRoot(QQuickItem* parent = nullptr);
    ~KTTitleSceneRoot() override;

    void OnFocusLost() override;
    void OnFocusGained() override;
    Q_INVOKABLE void BackPressed();
    bool IsQuitWarningOpen() const { return _isQuitWarningDialogOpen; }
    KTTitleDialogRoot* TitleDialog() const { return _titleDialogRoot; }
    OpenTitleDialog Requested() const;

protected:
    Routine GoRoutine() override;
    void Go() override;

private:
    Routine QuitRoutine();
    Routine ShowPendingNotice();
    QPointer<KTTitleDialogRoot> _titleDialogRoot;
    bool _isQuitWarningDialogOpen = false;
    int _cancelHook = 0;
};

class KTTitleDialogRoot : public SceneRoot, public IInputHandlerScene {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool manualEnabled READ ManualEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(bool creditsEnabled READ CreditsEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(bool collectionEnabled READ CollectionEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(bool settingsEnabled READ SettingsEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(bool leaderboardsEnabled READ LeaderboardsEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(bool achievementsEnabled READ AchievementsEnabled NOTIFY buttonsChanged)
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kHiddenX = 850;
    static constexpr double kShownX = -90;
    using SceneRoot::SceneRoot;

    Routine ShowTitleDialog(OpenTitleDialog dialogToOpen);
    Q_INVOKABLE void PlayButtonPressed();
    Q_INVOKABLE void ManualButtonPressed();
    Q_INVOKABLE void CreditsButtonPressed();
    // My Collection: loaded the first time, then shown at once.
    Q_INVOKABLE void CollectionButtonPressed();
    // The news' browse buttons while the collection is hidden: the collection on that set, then
    // its browser.
    void OpenCollectionAndBrowse(const ProductInfo& product);
    bool CollectionEnabled() const { return _collectionEnabled; }
    KTMyCollectionRoot* Collection() const;
    Q_INVOKABLE void SettingsButtonPressed();
    // The player's achievements, kept on this machine: loaded the first time, then shown at once.
    Q_INVOKABLE void AchievementsButtonPressed();
    bool AchievementsEnabled() const { return _achievementsEnabled; }
    KTAchievementsDialogRoot* Achievements() const { return _achievementsDialog; }
    // The leaderboards: the scores kept on this machine while no online one is set up.
    Q_INVOKABLE void LeaderboardsButtonPressed();
    bool LeaderboardsEnabled() const;
    KTLeaderboardsDialogRoot* Leaderboards() const { return _leaderboardsDialog; }
    Q_INVOKABLE void ExitGame();
    void OnFocusLost() override {}
    void OnFocusGained() override {}

    bool ManualEnabled() const { return _manualEnabled; }
    bool CreditsEnabled() const { return _creditsEnabled; }
    bool SettingsEnabled() const { return _settingsEnabled; }
    KTManualDialogTitleRoot* Manual() const { return _manualDialog; }
    KTCreditsDialogRoot* Credits() const { return _creditsDialog; }
    KTSettingsDialogRoot* Settings() const { return _settingsDialog; }
    KTGameModeSelectDialogRoot* GameModeMenu() const;
    // The menu panel's offset from the right edge (x) and opacity, for the layout.
    QQuickItem* Panel() const;

    KTTitleSceneRoot* titleSceneRoot = nullptr;

signals:
    void buttonsChanged();

protected:
    void PreGo() override;
    Routine GoRoutine() override;

private:
    Routine OpenCollection(std::shared_ptr<ProductInfo> product, bool browse);
    template <class T>
    Routine OpenOnce(const char* rootType, QPointer<T>& root, bool& enabled);
    Routine OpenSettings();
    QPointer<KTManualDialogTitleRoot> _manualDialog;
    QPointer<KTCreditsDialogRoot> _creditsDialog;
    QPointer<SceneRoot> _collectionDialog;  // a KTMyCollectionRoot
    // My Collection and the news on the title.
    static constexpr bool kCollectionOffered = true;
    bool _collectionEnabled = kCollectionOffered;
    QPointer<KTSettingsDialogRoot> _settingsDialog;
    QPointer<SceneRoot> _gameModeDialog;  // a KTGameModeSelectDialogRoot
    bool _manualEnabled = true;
    bool _creditsEnabled = true;
    bool _settingsEnabled = true;
    bool _settingsWatched = false;
    QPointer<KTAchievementsDialogRoot> _achievementsDialog;
    bool _achievementsEnabled = true;
    QPointer<KTLeaderboardsDialogRoot> _leaderboardsDialog;
    bool _leaderboardsEnabled = true;
};

}  // namespace kt
