/*
 * Leads the player from the title menu into a game, a lesson or an online room. A button press or
 * a claimed invite sets the busy flag and starts a routine on the host. The routine awaits panels
 * and dialogs, whose answers arrive through async tasks, then either changes the scene through the
 * curtains or clears the flag so the menu can be used again. The chooser, lobby and room set-up
 * are loaded on first need and held in QPointers, so one that has been destroyed reads as null and
 * is loaded anew.
 */
#include "controller/game_runner.h"  // first: the rules headers before Qt's
#include "tutorial/lesson_game.h"

#include "app/game_mode.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/localisation.h"
#include "app/online_lobby.h"
#include "app/online_play.h"
#include "app/room_setup.h"
#include "social/invites.h"
#include "tutorial/completion.h"
#include "controller/save_game_utils.h"
#include "foundation/player_prefs.h"
#include "ui/framework/curtains.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/tween.h"

namespace kt {

// Seat 0 gets the human player's name, and the callback names a computer player for the seat it is
// asked about. Without a user service they are all called "Player".
GameParams LessonParams(FrontEnd& app, TutorialType type) {
    auto name = [&app](UserService::ePlayerType t, int seat) {
        return app.user ? app.user->GetUserName(app.localisation, t, seat) : std::string("Player");
    };
    GameParams params = GameParams::ForConfig(TutorialGameConfig(
        type, name(UserService::ePlayerType::Human, 0), [&](int seat) { return name(UserService::ePlayerType::AI, seat); }));
    params.Tutorial = type;
    return params;
}

// Answers the first problem found. The order matters: the log is tested for null before its
// validity is asked. The version must match exactly, so a newer save is refused just like an older
// one.
std::string CachedGameProblem(const PersistentGameState* state) {
    if (!state) return "there is no readable cached game";
    if (!state->ActionLog) return "the cached game has no action log";
    if (!state->ActionLog->IsValid()) return "the cached game's action log is not valid";
    if (!state->Config) return "the cached game has no configuration";
    if (state->SaveVersion != PersistentGameState::CurrentSaveVersion)
        return "the cached game is of save version " + std::to_string(state->SaveVersion) + ", this build plays " +
               std::to_string(PersistentGameState::CurrentSaveVersion);
    return {};
}

// ---- the sliding panel ---------------------------------------------------------------------------

SlidingPanelRoot::~SlidingPanelRoot() {
    // The frame hook captures this object, so it must not outlive it. A hook value of 0 means that
    // none is registered.
    if (_cancelHook && App() && App()->host) App()->host->frames().RemoveHook(_cancelHook);
}

// Looked up afresh on each call and possibly null, which is why callers test the result. The
// const_cast lets this const method hand the root to FindItem.
QQuickItem* SlidingPanelRoot::Panel() const {
    return FindItem(const_cast<SlidingPanelRoot*>(this), QStringLiteral("slidingPanel"));
}

// Sets the values from which SlideIn starts: the offset then runs from 850 to -90 and the opacity
// from 0 to 1, both in 0.3 seconds.
void SlidingPanelRoot::PreGo() {
    SceneRoot::PreGo();
    if (QQuickItem* panel = Panel()) {
        panel->setProperty("offset", kHiddenX);
        panel->setOpacity(0);
    }
}

Routine SlidingPanelRoot::GoRoutine() {
    co_await SceneRoot::GoRoutine();
    // The panel hides, not the root: hiding the root would stop its routines.
    if (QQuickItem* panel = Panel()) panel->setVisible(false);
}

// The shown flag and the focus change come before the animation, so IsShown() is already true
// while the panel is still moving. Without a panel or host the state changes all the same, just
// with no animation.
Routine SlidingPanelRoot::SlideIn() {
    FrontEnd* app = App();
    if (QQuickItem* panel = Panel()) panel->setVisible(true);
    _shown = true;
    emit shownChanged();
    if (app && app->focus) app->focus->PushContextScene(this);
    if (QQuickItem* panel = Panel(); panel && app && app->host) {
        TweenRunner& tweens = app->host->tweens();
        // The two tweens run side by side for the same time, so awaiting the fade alone covers
        // both.
        tweens.Property(panel, "offset", kShownX, kSlideSeconds)->SetEase(Ease::InOutCubic);
        co_await tweens.Fade(panel, 1, kSlideSeconds);
    }
}

// Gives up the focus and clears the shown flag first, so the panel counts as closed while it is
// still sliding away.
Routine SlidingPanelRoot::SlideOut() {
    FrontEnd* app = App();
    if (app && app->focus) app->focus->PopContextScene(this);
    _shown = false;
    emit shownChanged();
    if (QQuickItem* panel = Panel(); panel && app && app->host) {
        TweenRunner& tweens = app->host->tweens();
        tweens.Fade(panel, 0, kSlideSeconds);
        co_await tweens.Property(panel, "offset", kHiddenX, kSlideSeconds)->SetEase(Ease::InOutCubic);
    }
    // Looks the panel up again, since it may have gone during the await. A SlideIn started in
    // those 0.3 seconds has set _shown again, and hiding the panel then would take away what was
    // just opened.
    if (QQuickItem* panel = Panel(); panel && !_shown) panel->setVisible(false);
}

// Watches the cancel button once per frame while this panel has the focus. The test of _cancelHook
// keeps a repeated call from adding a second hook, which would report one press twice.
void SlidingPanelRoot::OnFocusGained() {
    FrontEnd* app = App();
    if (!app || !app->host || _cancelHook) return;
    QuickHost* host = app->host;
    _cancelHook = host->frames().AddHook(FrameDriver::Phase::Update, [this, host] {
        if (host->input().GetButtonUp(INPUT_ACTION_CANCEL)) OnCancelPressed();
    });
}

void SlidingPanelRoot::OnFocusLost() {
    if (_cancelHook && App() && App()->host) App()->host->frames().RemoveHook(_cancelHook);
    // Back to 0, so that the next OnFocusGained registers a hook again.
    _cancelHook = 0;
}

// ---- the tutorial chooser ------------------------------------------------------------------------

std::shared_ptr<AsyncTask<TutorialType>> KTTutorialSelectDialogRoot::TutorialChoiceTask() {
    // The task is returned while the panel is still sliding in. Choose() and CancelDialog() answer
    // whichever task is stored here, so a caller must await the one from its own latest call.
    _result = std::make_shared<AsyncTask<TutorialType>>();
    SetCompletedCheckmarks();
    if (App() && App()->host) App()->host->routines().Start(this, SlideIn(), "TutorialShow");
    return _result;
}

// Slot i belongs to key i, so the order of the keys must match the getters. Slots 0 to 3 are the
// base lessons and 4 to 6 the expansion ones; slot 7 is the summary, which leaves room for seven
// keys at most. With slots 4 and 5 done but 6 not, slot 7 stays false. Without preferences no
// lesson counts as done.
void KTTutorialSelectDialogRoot::SetCompletedCheckmarks() {
    IPlayerPrefs* prefs = App() ? App()->prefs : nullptr;
    bool all = true;
    for (std::size_t i = 0; i < kTutorialCompletionKeys.size(); ++i) {
        _done[i] = prefs && IsTutorialComplete(*prefs, kTutorialCompletionKeys[i]);
        if (i >= 4) all = all && _done[i];
    }
    // The expansion mark: all three expansion lessons complete.
    _done[7] = all;
    emit marksChanged();
}

// The first choice stands: once the task is complete, a further click plays its sound but changes
// nothing.
void KTTutorialSelectDialogRoot::Choose(TutorialType type) {
    if (App()) App()->Play(KTSFXEvent::Click);
    // The panel stays shown: the scene change that starts the lesson takes it away.
    if (_result && !_result->IsComplete()) _result->Complete(type);
}

void KTTutorialSelectDialogRoot::StartBasicsTutorial() { Choose(TutorialType::BASICS); }
void KTTutorialSelectDialogRoot::StartSpoilingTutorial() { Choose(TutorialType::SPOILING); }
void KTTutorialSelectDialogRoot::StartTarnCardsTutorial() { Choose(TutorialType::TARNS); }
void KTTutorialSelectDialogRoot::StartWinningTutorial() { Choose(TutorialType::WINNING); }
void KTTutorialSelectDialogRoot::StartLeadersTutorial() { Choose(TutorialType::BRMR_LEADERS); }
void KTTutorialSelectDialogRoot::StartEclipsableCardsTutorial() { Choose(TutorialType::BRMR_ECLIPSABLE_CARDS); }
void KTTutorialSelectDialogRoot::StartAmuletsTutorial() { Choose(TutorialType::SKLM_AMULETS); }

// SlideOut clears the shown flag, so a second cancel during the slide stops at the first test. The
// task is cancelled before the slide starts, so the waiting flow need not sit through the
// animation.
void KTTutorialSelectDialogRoot::CancelDialog() {
    if (!IsShown()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    if (_result && !_result->IsComplete()) _result->Cancel();
    if (App() && App()->host) App()->host->routines().Start(this, SlideOut(), "TutorialHide");
}

void KTTutorialSelectDialogRoot::OpenExpansionTutorialsDialog() {
    // The flag stays set while the expansion panel loads and while its answer is pending, so a
    // second press cannot replace that answer's task.
    if (_openingExpansions || !App() || !App()->host) return;
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, OpenExpansions(), "TutorialExpansions");
}

// Passes the expansion panel's choice on to this panel's own task, so whoever awaits this panel
// gets the lesson without knowing which panel it came from.
Routine KTTutorialSelectDialogRoot::OpenExpansions() {
    _openingExpansions = true;
    FrontEnd* app = App();
    if (!_expansions && app->director) {
        auto op = app->director->AddNewScene(QStringLiteral("KTTutorialSelectExpansionsDialogRoot"));
        co_await op;
        _expansions = op->RootAs<KTTutorialSelectDialogRoot>();
        if (_expansions) co_await _expansions->Ready();
    }
    // The panel could not be loaded: the flag is released so the button can be tried again, and
    // this panel's answer stays pending.
    if (!_expansions) {
        _openingExpansions = false;
        co_return;
    }
    auto choice = _expansions->TutorialChoiceTask();
    co_await choice;
    _openingExpansions = false;
    // Cancelled: this panel stays open, its own answer still pending.
    if (!choice->Cancelled() && _result && !_result->IsComplete()) _result->Complete(choice->Result());
}

// ---- the game-mode menu --------------------------------------------------------------------------

void KTGameModeSelectDialogRoot::SetBusy(bool busy) {
    _busy = busy;
    emit busyChanged();
}

Routine KTGameModeSelectDialogRoot::ShowDialog(OpenTitleDialog dialogToOpen) {
    // Checked before the routine exists, so the caller gets the error.
    const int value = static_cast<int>(dialogToOpen);
    if (value < 0 || value > 4)
        throw std::out_of_range("dialogToOpen: " + std::to_string(value) + " is not a menu to open");
    return ShowBody(dialogToOpen);
}

// Reuses the button handlers, so a menu opened from elsewhere follows the same path as a press,
// busy test included. If an invite was claimed during the slide, the menu is busy and these calls
// do nothing.
Routine KTGameModeSelectDialogRoot::ShowBody(OpenTitleDialog dialogToOpen) {
    co_await SlideIn();
    if (dialogToOpen == OpenTitleDialog::Tutorial) LearnToPlayPressed();
    if (dialogToOpen == OpenTitleDialog::Online) MultiplayerPressed();
    if (dialogToOpen == OpenTitleDialog::Room) BackToRoom();
}

// Starts the online flow with no invite key, asking it to go straight to the room that is still
// joined.
void KTGameModeSelectDialogRoot::BackToRoom() {
    FrontEnd* app = App();
    if (_busy || !app || !app->host || !app->online) return;
    SetBusy(true);
    app->host->routines().Start(this, OnlineRoutine({}, /*backToRoom=*/true), "BackToRoom");
}

bool KTGameModeSelectDialogRoot::OnlineAvailable() const { return App() && App()->online; }

KTOnlineLobbySceneRoot* KTGameModeSelectDialogRoot::Lobby() const {
    // The member is held as the base type because the header only declares the lobby class. The
    // cast gives null both for an empty pointer and for a scene of another type.
    return qobject_cast<KTOnlineLobbySceneRoot*>(_lobby.data());
}

KTMultiplayerConfigSceneRoot* KTGameModeSelectDialogRoot::RoomSetup() const {
    return qobject_cast<KTMultiplayerConfigSceneRoot*>(_roomSetup.data());
}

void KTGameModeSelectDialogRoot::MultiplayerPressed() {
    if (_busy || !App() || !App()->host || !App()->online) return;
    App()->Play(KTSFXEvent::Click);
    // Set before the routine starts, because the routine clears the flag itself when it ends;
    // setting it afterwards could leave the menu locked.
    SetBusy(true);
    App()->host->routines().Start(this, OnlineRoutine(), "Online");
}

// The keys are references that are read after the first await, so callers must await this routine
// in the same expression that creates the strings.
Routine KTGameModeSelectDialogRoot::ShowMessage(const QString& titleKey, const QString& messageKey) {
    FrontEnd* app = App();
    if (!app || !app->director) co_return;
    auto op = app->director->AddNewScene(QStringLiteral("KTWoodOKDialogRoot"));
    co_await op;
    // A QPointer, since the dialog may be destroyed while its routine is awaited; the test before
    // deleteLater() relies on it.
    QPointer<KTWoodOKDialogRoot> dialog = op->RootAs<KTWoodOKDialogRoot>();
    if (!dialog) co_return;
    co_await dialog->Ready();
    co_await dialog->RunDialogRoutine(app->Text(titleKey), app->Text(messageKey));
    if (dialog) dialog->deleteLater();
}

// Every way out of here ends with the menu usable again: a failure says why, a lobby or room
// left comes back to the menu (the connection closed), and only a game leaves the title.
Routine KTGameModeSelectDialogRoot::GoRoutine() {
    co_await SlidingPanelRoot::GoRoutine();
    if (App() && App()->host) App()->host->routines().Start(this, InviteWatch(), "InviteWatch");
}

Routine KTGameModeSelectDialogRoot::InviteWatch() {
    // Has no end of its own; it runs until the routines of this root are stopped.
    for (;;) {
        CheckInvite();
        co_await NextFrame{};
    }
}

void KTGameModeSelectDialogRoot::CheckInvite() {
    FrontEnd* app = App();
    // Every condition is tested before ClaimInvite(), so an invite that arrives while the menu is
    // busy is left unclaimed and looked at again on a later frame.
    if (!app || !app->invites || !app->online || !app->host || _busy || !app->invites->InviteAvailable()) return;
    if (app->curtains && app->curtains->Transitioning()) return;
    const std::optional<std::string> key = app->invites->ClaimInvite();
    if (!key) return;
    SetBusy(true);
    app->host->routines().Start(this, InviteRoutine(*key), "Invite");
}

// Takes the key by value, because the routine goes on after CheckInvite() and its local copy have
// ended. The panel slides in only if it is not already shown, so it is not pushed onto the focus
// stack twice.
Routine KTGameModeSelectDialogRoot::InviteRoutine(std::string key) {
    if (!IsShown()) co_await SlideIn();
    co_await OnlineRoutine(std::move(key));
}

// Enters online play, or takes up the room still joined, then alternates between lobby and room
// set-up until the player leaves or the connection is lost.
Routine KTGameModeSelectDialogRoot::OnlineRoutine(std::string inviteKey, bool backToRoom) {
    FrontEnd* app = App();
    OnlinePlay* online = app->online;
    // The menu can be destroyed during an await. This pointer then reads null, and the routine
    // must return without touching a member.
    const QPointer<KTGameModeSelectDialogRoot> self(this);
    // Back from a room's game: still signed in and in the room, unless the connection went.
    TetherRoom* rejoined = backToRoom && online->Net().InRoom() ? online->Net().CurrentRoom() : nullptr;
    // A return was asked for but the room is gone, so the player gets the reason and the
    // connection is reset instead of a new sign-in being started.
    if (backToRoom && !rejoined) {
        co_await ShowMessage(QStringLiteral("error_title_network"), QStringLiteral("error_network_connection_lost"));
        if (!self) co_return;
        online->Net().Disconnect();
        online->Entry().Reset();
        SetBusy(false);
        co_return;
    }
    if (!rejoined) {
        _connecting = true;
        // The connecting property shares the busy signal, so it has to be sent here although the
        // busy flag itself has not changed.
        emit busyChanged();
        co_await online->Entry().Enter(online->Identity());
        if (!self) co_return;
        _connecting = false;
        emit busyChanged();
    }
    // Ending on a step other than Lobby means that entry failed. The message keys come from
    // Entry(), so they are read before Reset().
    if (!rejoined && online->Entry().CurrentStep() != OnlineEntry::Step::Lobby) {
        co_await ShowMessage(QString::fromStdString(online->Entry().FailureTitleKey()),
                             QString::fromStdString(online->Entry().FailureMessageKey()));
        if (!self) co_return;
        online->Entry().Reset();
        SetBusy(false);
        co_return;
    }
    if (!_lobby && app->director) {
        auto op = app->director->AddNewScene(QStringLiteral("KTOnlineLobbySceneRoot"));
        co_await op;
        if (!self) co_return;
        _lobby = op->RootAs<SlidingPanelRoot>();
        if (_lobby) co_await _lobby->Ready();
    }
    if (!_roomSetup && app->director) {
        auto op = app->director->AddNewScene(QStringLiteral("KTMultiplayerConfigSceneRoot"));
        co_await op;
        if (!self) co_return;
        _roomSetup = op->RootAs<SlidingPanelRoot>();
        if (_roomSetup) co_await _roomSetup->Ready();
    }
    // The lobby, and each room joined from it, over the menu until the player leaves the lobby.
    while (self && Lobby() && RoomSetup()) {
        // Back from a game the room comes first (the lobby would make the member a player).
        TetherRoom* room = std::exchange(rejoined, nullptr);
        // The exchange has emptied rejoined, so the kept room is used on the first pass only;
        // later passes ask the lobby.
        if (!room) {
            // The dialog's task exists before the invite is joined, so the result has somewhere to
            // arrive. Exchanging the key for an empty one makes the invite count once: a player
            // who leaves that room sees the plain lobby.
            auto joined = Lobby()->RunDialog();
            // An invite's room is joined at once; the lobby stays underneath for what follows.
            if (!inviteKey.empty()) Lobby()->JoinInvited(std::exchange(inviteKey, std::string()));
            co_await joined;
            if (!self) co_return;
            if (joined->Cancelled() || !joined->Result()) break;
            room = joined->Result();
        }
        auto left = RoomSetup()->RunDialog(*room);
        co_await left;
        if (!self) co_return;
        if (online->Net().GetStatus() != OnlineStatus::Online) {
            co_await ShowMessage(QStringLiteral("error_title_network"), QStringLiteral("error_network_connection_lost"));
            break;
        }
        // Back in the lobby: the server lists the rooms again once the room is left.
        while (self && online->Net().GetStatus() == OnlineStatus::Online && !online->Net().InLobby())
            co_await NextFrame{};
    }
    // The lobby's exit and a lost connection both end here. The busy flag is cleared last, so no
    // new flow can start before the old connection is closed.
    if (!self) co_return;
    online->Net().Disconnect();
    online->Entry().Reset();
    SetBusy(false);
}

void KTGameModeSelectDialogRoot::ExitDialog() {
    // Refused while busy, because the running flow still needs the menu underneath it.
    if (!IsShown() || _busy || !App() || !App()->host) return;
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, SlideOut(), "GameModeHide");
}

void KTGameModeSelectDialogRoot::SingleplayerPressed() {
    if (_busy || !App() || !App()->host) return;
    App()->Play(KTSFXEvent::Click);
    SetBusy(true);
    App()->host->routines().Start(this, SingleplayerRoutine(), "Singleplayer");
}

// Offers the cached game if there is one, and otherwise opens the offline set-up. The busy flag
// stays set when the scene changes, so no other button can start a second flow during the
// transition.
Routine KTGameModeSelectDialogRoot::SingleplayerRoutine() {
    FrontEnd* app = App();
    bool resume = false;
    if (app->saves && app->saves->HaveCachedGame()) {
        // Shared with the question's routine, which writes the answer into it. It starts as false,
        // so a question that sets nothing leads to a new game.
        auto answer = std::make_shared<bool>(false);
        co_await AskWoodQuestion(app, app->Text("ui_load_game_title"), app->Text("ui_load_game_msg"), answer);
        resume = *answer;
    }
    if (resume) {
        // The cached game is read through the save readers with the sets' action kinds; a damaged
        // text reads as none.
        std::shared_ptr<PersistentGameState> state = app->saves->LoadCachedGame();
        // Must come before PostProcess(), which is only given a state that passed these tests and
        // is therefore not null.
        const std::string problem = CachedGameProblem(state.get());
        if (problem.empty()) {
            if (app->curtains)
                app->curtains->ChangeSceneT(KTGameSceneRoot::RootName(),
                                            QVariant::fromValue(GameParams::ForState(SaveGameUtils::PostProcess(state), true)));
            co_return;
        }
        Log::Warning("The cached game was refused: " + problem);
        auto op = app->director->AddNewScene(QStringLiteral("KTWoodOKDialogRoot"));
        co_await op;
        QPointer<KTWoodOKDialogRoot> dialog = op->RootAs<KTWoodOKDialogRoot>();
        if (dialog) {
            co_await dialog->Ready();
            co_await dialog->RunDialogRoutine(app->Text("ui_common_error"), app->Text("ui_load_game_error"));
            if (dialog) dialog->deleteLater();
        }
        // Deleted once the message has been shown, so the next press does not offer the same
        // unusable game.
        app->saves->ClearCachedGame();
        SetBusy(false);
        co_return;
    }
    if (app->curtains) app->curtains->ChangeScene(QStringLiteral("KTGameConfigSceneRoot"));
}

void KTGameModeSelectDialogRoot::LearnToPlayPressed() {
    if (_busy || !App() || !App()->host) return;
    App()->Play(KTSFXEvent::Click);
    SetBusy(true);
    App()->host->routines().Start(this, TutorialRoutine(), "Tutorials");
}

// Loads the chooser if needed, waits for a lesson and starts its game. If the chooser cannot be
// loaded or the player cancels, the menu is released instead.
Routine KTGameModeSelectDialogRoot::TutorialRoutine() {
    FrontEnd* app = App();
    if (!_selectTutorialRoot && app->director) {
        auto op = app->director->AddNewScene(QStringLiteral("KTTutorialSelectDialogRoot"));
        co_await op;
        _selectTutorialRoot = op->RootAs<KTTutorialSelectDialogRoot>();
        if (_selectTutorialRoot) co_await _selectTutorialRoot->Ready();
    }
    if (!_selectTutorialRoot) {
        SetBusy(false);
        co_return;
    }
    auto choice = _selectTutorialRoot->TutorialChoiceTask();
    co_await choice;
    if (choice->Cancelled()) {
        SetBusy(false);
        co_return;
    }
    if (app->curtains)
        app->curtains->ChangeSceneT(KTGameSceneRoot::RootName(), QVariant::fromValue(LessonParams(*app, choice->Result())));
}

}  // namespace kt
