/*
 * Runs the title scene and its menu panel. The scene loads the menu as a child scene, slides it
 * in, starts the game timers, shows a notice left waiting, and listens for Cancel while it has the
 * focus. The menu loads the game modes along with itself and the other dialogs at their first
 * press; each dialog pairs a pointer with an enabled flag that is off during the load, so a second
 * press cannot start a second load. Work that takes several frames is a coroutine started on the
 * host's routines, and QPointers cover dialogs that may go while one waits.
 */
#include "app/title.h"

#include "ui/collection/collection_dialogs.h"
#include "ui/collection/deck_browser.h"

#include "app/game_mode.h"
#include "app/general_dialogs.h"
#include "app/kessa_tarn_settings.h"
#include "app/settings_dialogs.h"
#include "foundation/game_timers.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/tween.h"

namespace kt {

KTTitleSceneRoot::KTTitleSceneRoot(QQuickItem* parent) : SceneRoot(parent) {}

// The frame hook captures this scene, so it must be gone before the scene is.
KTTitleSceneRoot::~KTTitleSceneRoot() {
    if (_cancelHook && App() && App()->host) App()->host->frames().RemoveHook(_cancelHook);
}

// A parameter that is no number, or a number outside the enum, opens the plain menu: 4 gives Room,
// 5 gives Root. The bound 4 has to grow with the enum.
OpenTitleDialog KTTitleSceneRoot::Requested() const {
    bool ok = false;
    const int v = Parameter().toInt(&ok);
    return ok && v >= 0 && v <= 4 ? static_cast<OpenTitleDialog>(v) : OpenTitleDialog::Root;
}

Routine KTTitleSceneRoot::GoRoutine() {
    co_await SceneRoot::GoRoutine();
    FrontEnd* app = App();
    if (!app || !app->director) co_return;
    // The callback takes the menu over while the load is still running; a root of another type
    // leaves _titleDialogRoot null, and the steps below then pass the menu by.
    app->director->AddNewSceneAsync(this, QStringLiteral("KTTitleDialogRoot"), [this](SceneRoot* root) {
        _titleDialogRoot = qobject_cast<KTTitleDialogRoot*>(root);
        if (!_titleDialogRoot) return;
        _titleDialogRoot->setParentItem(this);
        _titleDialogRoot->titleSceneRoot = this;
    });
    co_await app->director->WaitForLoadComplete(this);
    if (_titleDialogRoot) co_await _titleDialogRoot->Ready();
    // The scene's input context goes in here, and the menu's own follows in ShowTitleDialog, so
    // the menu's lies over it.
    if (app->focus) app->focus->PushContextScene(this);
}

void KTTitleSceneRoot::Go() {
    FrontEnd* app = App();
    if (!app || !app->host) return;
    if (_titleDialogRoot)
        app->host->routines().Start(_titleDialogRoot, _titleDialogRoot->ShowTitleDialog(Requested()), "ShowTitleDialog");
    if (app->timers) app->timers->StartTimers();
    // The notice's text decides: a pending title alone shows nothing.
    if (!app->pendingNotice.isEmpty()) app->host->routines().Start(this, ShowPendingNotice(), "TitleNotice");
}

// Title and text are copied and cleared before the wait, so the notice is shown once and one that
// is set while the dialog stands is not wiped with it.
Routine KTTitleSceneRoot::ShowPendingNotice() {
    FrontEnd* app = App();
    const QString title = app->pendingTitle, notice = app->pendingNotice;
    app->pendingTitle.clear();
    app->pendingNotice.clear();
    if (app->dialogs) co_await app->dialogs->RunOKDialog(title, notice);
}

void KTTitleSceneRoot::OnFocusGained() {
    FrontEnd* app = App();
    // A _cancelHook of 0 means no hook. Gaining the focus twice in a row must not add a second
    // one, or a single Cancel would call BackPressed twice.
    if (!app || !app->host || _cancelHook) return;
    QuickHost* host = app->host;
    _cancelHook = host->frames().AddHook(FrameDriver::Phase::Update, [this, host] {
        if (host->input().GetButtonUp(INPUT_ACTION_CANCEL)) BackPressed();
    });
}

void KTTitleSceneRoot::OnFocusLost() {
    if (_cancelHook && App() && App()->host) App()->host->frames().RemoveHook(_cancelHook);
    _cancelHook = 0;
}

// The flag goes up before the routine starts, not when the dialog shows, so a second Cancel during
// the load asks nothing.
void KTTitleSceneRoot::BackPressed() {
    if (_isQuitWarningDialogOpen || !App() || !App()->host) return;
    _isQuitWarningDialogOpen = true;
    App()->host->routines().Start(this, QuitRoutine(), "TitleQuit");
}

Routine KTTitleSceneRoot::QuitRoutine() {
    FrontEnd* app = App();
    auto op = app->director->AddNewScene(QStringLiteral("KTWoodChoiceDialogRoot"));
    co_await op;
    QPointer<KTWoodChoiceDialogRoot> dialog = op->RootAs<KTWoodChoiceDialogRoot>();
    if (!dialog) {
        // Without this reset a failed load would leave Cancel dead for the rest of the scene's
        // life.
        _isQuitWarningDialogOpen = false;
        co_return;
    }
    co_await dialog->Ready();
    // The answer is shared with the dialog's routine, so it stays readable here even if the dialog
    // is destroyed during the wait.
    auto answer = std::make_shared<AsyncTask<bool>>();
    co_await dialog->RunDialogRoutine(answer, app->Text("ui_common_quit"), app->Text("ui_quit_game_confirm"),
                                      std::nullopt, std::nullopt, false, /*yesDestructive=*/true);
    if (dialog) dialog->deleteLater();
    // An unfinished or cancelled answer counts as a no. After a yes the flag stays up, so no
    // further question comes while the program closes.
    if (answer->IsComplete() && !answer->Cancelled() && answer->Result()) {
        if (app->quit) app->quit();
        co_return;
    }
    _isQuitWarningDialogOpen = false;
}

// ---- the menu ----------------------------------------------------------------------------------

QQuickItem* KTTitleDialogRoot::Panel() const { return FindItem(const_cast<KTTitleDialogRoot*>(this), QStringLiteral("menuPanel")); }

KTGameModeSelectDialogRoot* KTTitleDialogRoot::GameModeMenu() const {
    return qobject_cast<KTGameModeSelectDialogRoot*>(_gameModeDialog.data());
}

// Puts the panel where ShowTitleDialog's slide begins: 850 to the side and fully transparent.
void KTTitleDialogRoot::PreGo() {
    SceneRoot::PreGo();
    // The callback is stored in the collection services, outside this object; through the QPointer
    // a call after the title is gone does nothing.
    if (CollectionServices* collection = CollectionServicesOf(this))
        collection->openCollectionAndBrowse = [self = QPointer<KTTitleDialogRoot>(this)](const ProductInfo& product) {
            if (self) self->OpenCollectionAndBrowse(product);
        };
    if (QQuickItem* panel = Panel()) {
        panel->setProperty("offset", kHiddenX);
        panel->setOpacity(0);
    }
    // LeaderboardsEnabled also depends on the front end's localScores, whose change is not
    // signalled here, so the layout is made to read the flags again.
    emit buttonsChanged();
}

Routine KTTitleDialogRoot::GoRoutine() {
    co_await SceneRoot::GoRoutine();
    // The game-mode menu lives as long as the title.
    if (FrontEnd* app = App(); app && app->director) {
        auto op = app->director->AddNewScene(QStringLiteral("KTGameModeSelectDialogRoot"));
        co_await op;
        auto* menu = op->RootAs<KTGameModeSelectDialogRoot>();
        _gameModeDialog = menu;
        if (menu) {
            co_await menu->Ready();
            // One menu on screen at a time: this one steps aside while the game modes show.
            connect(menu, &SlidingPanelRoot::shownChanged, this, [this, menu] {
                if (QQuickItem* panel = Panel(); panel && App() && App()->host)
                    App()->host->tweens().Fade(panel, menu->IsShown() ? 0 : 1, kSlideSeconds);
            });
        }
    }
    // The panel hides, not the root: hiding the root would stop its routines.
    if (QQuickItem* panel = Panel()) panel->setVisible(false);
    co_await NextFrame{};
}

Routine KTTitleDialogRoot::ShowTitleDialog(OpenTitleDialog dialogToOpen) {
    FrontEnd* app = App();
    if (QQuickItem* panel = Panel()) panel->setVisible(true);
    if (app && app->focus) app->focus->PushContextScene(this);
    if (QQuickItem* panel = Panel(); panel && app) {
        TweenRunner& tweens = app->host->tweens();
        // Offset (850 to -90) and opacity run side by side over the same 0.3 s, so waiting for the
        // fade alone covers both.
        tweens.Property(panel, "offset", kShownX, kSlideSeconds)->SetEase(Ease::InOutCubic);
        co_await tweens.Fade(panel, 1, kSlideSeconds);
    }
    // Root asks for no second menu. For the other values this routine ends when the game-mode
    // menu's ShowDialog does.
    if (KTGameModeSelectDialogRoot* menu = GameModeMenu(); menu && dialogToOpen != OpenTitleDialog::Root && !menu->IsShown())
        co_await menu->ShowDialog(dialogToOpen);
}

void KTTitleDialogRoot::PlayButtonPressed() {
    FrontEnd* app = App();
    if (!app) return;
    app->Play(KTSFXEvent::Click);
    if (KTGameModeSelectDialogRoot* menu = GameModeMenu(); menu && !menu->IsShown())
        app->host->routines().Start(menu, menu->ShowDialog(OpenTitleDialog::Root), "GameModeShow");
}

template <class T>
Routine KTTitleDialogRoot::OpenOnce(const char* rootType, QPointer<T>& root, bool& enabled) {
    FrontEnd* app = App();
    if (!root) {
        enabled = false;
        emit buttonsChanged();
        auto op = app->director->AddNewScene(QString::fromUtf8(rootType));
        co_await op;
        root = op->template RootAs<T>();
        if (root) co_await root->Ready();
        enabled = true;
        emit buttonsChanged();
        if (!root) co_return;
    }
    root->Open();
}

void KTTitleDialogRoot::ManualButtonPressed() {
    if (!App() || !_manualEnabled) return;
    if (_manualDialog) {
        _manualDialog->Open();
        return;
    }
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, OpenOnce("KTManualDialogTitleRoot", _manualDialog, _manualEnabled), "OpenManual");
}

void KTTitleDialogRoot::CreditsButtonPressed() {
    // No shortcut is needed for loaded credits: OpenOnce skips the load by itself.
    if (!App() || !_creditsEnabled) return;
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, OpenOnce("KTCreditsDialogRoot", _creditsDialog, _creditsEnabled), "OpenCredits");
}

KTMyCollectionRoot* KTTitleDialogRoot::Collection() const { return qobject_cast<KTMyCollectionRoot*>(_collectionDialog.data()); }

void KTTitleDialogRoot::CollectionButtonPressed() {
    if (!kCollectionOffered || !App() || !_collectionEnabled) return;
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, OpenCollection(std::make_shared<ProductInfo>(BaseGameProduct()), false), "OpenCollection");
}

void KTTitleDialogRoot::OpenCollectionAndBrowse(const ProductInfo& product) {
    if (!kCollectionOffered || !App() || !_collectionEnabled) return;
    App()->host->routines().Start(this, OpenCollection(std::make_shared<ProductInfo>(product), true), "OpenCollection");
}

// The product comes as a shared_ptr so the routine keeps its own hold on it; the caller's
// reference may be gone by the time the load ends.
Routine KTTitleDialogRoot::OpenCollection(std::shared_ptr<ProductInfo> product, bool browse) {
    FrontEnd* app = App();
    if (!_collectionDialog) {
        _collectionEnabled = false;
        emit buttonsChanged();
        auto op = app->director->AddNewScene(QStringLiteral("KTMyCollectionRoot"));
        co_await op;
        _collectionDialog = op->RootAs<KTMyCollectionRoot>();
        if (_collectionDialog) co_await _collectionDialog->Ready();
        _collectionEnabled = true;
        emit buttonsChanged();
    }
    KTMyCollectionRoot* collection = Collection();
    if (!collection) co_return;
    collection->ShowOn(*product);
    if (!browse) co_return;
    // The collection comes in first, then its browser opens over it.
    QPointer<KTMyCollectionRoot> shown(collection);
    // One frame passes before the first look at IsTransitioning, so a slide that begins only with
    // the next frame is not missed. If the collection is closed meanwhile, the browser stays shut.
    co_await NextFrame{};
    while (shown && shown->IsTransitioning()) co_await NextFrame{};
    if (shown && shown->IsShown()) shown->BrowseDeck(*product);
}

void KTTitleDialogRoot::SettingsButtonPressed() {
    if (!App() || !_settingsEnabled) return;
    App()->Play(KTSFXEvent::Click);
    if (_settingsDialog) {
        _settingsDialog->Open();
        return;
    }
    App()->host->routines().Start(this, OpenSettings(), "OpenSettings");
}

void KTTitleDialogRoot::AchievementsButtonPressed() {
    if (!App() || !_achievementsEnabled) return;
    App()->Play(KTSFXEvent::Click);
    if (_achievementsDialog) {
        _achievementsDialog->Open();
        return;
    }
    App()->host->routines().Start(this, OpenOnce("KTAchievementsDialogRoot", _achievementsDialog, _achievementsEnabled),
                                  "OpenAchievements");
}

bool KTTitleDialogRoot::LeaderboardsEnabled() const { return _leaderboardsEnabled && App() && App()->localScores; }

void KTTitleDialogRoot::LeaderboardsButtonPressed() {
    if (!LeaderboardsEnabled()) return;
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, OpenOnce("KTLeaderboardsDialogRoot", _leaderboardsDialog, _leaderboardsEnabled),
                                  "OpenLeaderboards");
}

Routine KTTitleDialogRoot::OpenSettings() {
    // By the time this returns the dialog has been loaded and opened, or the pointer is null.
    co_await OpenOnce("KTSettingsDialogRoot", _settingsDialog, _settingsEnabled);
    if (!_settingsDialog || _settingsWatched) co_return;
    // The two connections below are made once; made again at each opening, every show would start
    // several fades.
    _settingsWatched = true;
    // One menu on screen at a time: this one steps aside while the settings show.
    KTSettingsDialogRoot* settings = _settingsDialog;
    connect(settings, &KTSettingsDialogRoot::shownChanged, this, [this, settings] {
        if (QQuickItem* panel = Panel(); panel && App() && App()->host && settings->IsShown())
            App()->host->tweens().Fade(panel, 0, kSlideSeconds);
    });
    // The menu comes back on hiding; a shownChanged that reports the settings as not shown changes
    // nothing in the handler above.
    connect(settings, &KTSettingsDialogRoot::hiding, this, [this] {
        if (QQuickItem* panel = Panel(); panel && App() && App()->host) App()->host->tweens().Fade(panel, 1, kSlideSeconds);
    });
}

// Quits without the question that BackPressed asks, and does nothing when no quit function is set.
void KTTitleDialogRoot::ExitGame() {
    if (App() && App()->quit) App()->quit();
}

}  // namespace kt
