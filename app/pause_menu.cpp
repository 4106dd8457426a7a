/*
 * Runs the pause menu as routines that fade a veil and a panel in and out, and swap the panel for
 * a settings page or the manual. The shown and sub flags tell what is on screen, and the busy flag
 * makes presses during a fade or a load fall away. Opening holds the game timers and closing
 * releases them. A page or the manual goes through one shared routine that waits frame by frame
 * for it to come and go, then brings the panel back or closes the menu with it.
 */
#include "app/pause_menu.h"

#include "app/general_dialogs.h"
#include "app/settings_dialogs.h"
#include "engine/log.h"
#include "foundation/game_timers.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/tween.h"

namespace kt {

namespace {

// The menu comes and goes by its contents: hiding the root itself would stop its routines.
void ShowContent(QQuickItem* root, bool shown) {
    for (QQuickItem* child : root->childItems()) child->setVisible(shown);
}

// How many frames a page or the manual may take to come on screen before the menu takes it as
// not coming (a page that did not load) and shows itself again.
constexpr int kSubArrivalFrames = 600;

// Wraps a plain call as a routine so that the manual can be opened the same way as a page; f is
// taken by value to live in the routine's own frame.
Routine CallNow(std::function<void()> f) {
    if (f) f();
    co_return;
}

}  // namespace

KTPauseDialogRoot::~KTPauseDialogRoot() { HoldTime(false); }

void KTPauseDialogRoot::componentComplete() {
    CancelableDialogRoot::componentComplete();
    _veil = FindItem(this, QStringLiteral("veil"));
    _panel = FindItem(this, QStringLiteral("panel"));
    if (_veil) _veil->setOpacity(0);
    if (_panel) _panel->setOpacity(0);
    ShowContent(this, false);
}

void KTPauseDialogRoot::HoldTime(bool hold) {
    // Only a change passes, so repeated holds or releases leave a single blocker, and the
    // destructor may release without knowing whether the menu was open.
    if (hold == _timeHeld) return;
    _timeHeld = hold;
    FrontEnd* app = App();
    if (!app || !app->timers) return;
    if (hold)
        app->timers->AddTimerBlocker();
    else
        app->timers->RemoveTimerBlocker();
}

void KTPauseDialogRoot::SetFlags(bool shown, bool sub) {
    if (_shown == shown && _sub == sub) return;
    _shown = shown;
    _sub = sub;
    emit stateChanged();
}

KTSettingsPageRoot* KTPauseDialogRoot::Page(const QString& rootType) const {
    const auto it = _pages.find(rootType);
    return it == _pages.end() ? nullptr : it->second.data();
}

void KTPauseDialogRoot::OpenMenu() {
    if (_shown || _busy || !Context() || IsTransitioning()) return;
    _busy = true;
    SetFlags(true, false);
    HoldTime(true);
    Context()->host->routines().Start(this, OpenRoutine(), "PauseMenu.Open");
}

Routine KTPauseDialogRoot::OpenRoutine() {
    co_await Show();
    _busy = false;
}

void KTPauseDialogRoot::HideDialog() {
    if (App()) App()->Play(KTSFXEvent::Click);
    if (!_shown) return;
    if (_sub) {
        // The page or the manual goes first; the menu follows it without showing again.
        if (_busy || _closeAfterSub) return;
        // Remembered for SubRoutine, which is waiting for the page to vanish and then runs the
        // close itself; a second press finds the flag set and does nothing.
        _closeAfterSub = true;
        for (const auto& [type, page] : _pages)
            if (page && page->IsShown()) page->HideDialog();
        if (_hooks.manualOpen && _hooks.manualOpen() && _hooks.closeManual) _hooks.closeManual();
        return;
    }
    if (_busy || IsTransitioning() || !Context()) return;
    _busy = true;
    Context()->host->routines().Start(this, CloseRoutine(), "PauseMenu.Close");
}

Routine KTPauseDialogRoot::CloseRoutine() {
    if (App()) App()->Play(KTSFXEvent::GameDialogClose);
    co_await Hide();
    SetFlags(false, false);
    HoldTime(false);
    _busy = false;
}

Routine KTPauseDialogRoot::ShowRoutine() {
    ShowContent(this, true);
    TweenRunner& tweens = Context()->host->tweens();
    // The veil's fade is not awaited: it runs beside the panel's, which has the same length.
    if (_veil) tweens.Fade(_veil, kVeilOpacity, kFadeSeconds);
    co_await FadePanel(1);
}

Routine KTPauseDialogRoot::HideRoutine() {
    TweenRunner& tweens = Context()->host->tweens();
    if (_veil) tweens.Fade(_veil, 0, kFadeSeconds);
    co_await FadePanel(0);
    // Contents are hidden only after the fade, or the panel would vanish at once.
    ShowContent(this, false);
}

Routine KTPauseDialogRoot::FadePanel(double to) {
    if (!_panel || !Context()) co_return;
    co_await Context()->host->tweens().Fade(_panel, to, kFadeSeconds);
}

void KTPauseDialogRoot::OpenPage(const QString& rootType) {
    FrontEnd* app = App();
    if (app) app->Play(KTSFXEvent::Click);
    if (!IsShown() || _busy || _leaveAsked || !app || !app->director || !Context()) return;
    const QPointer<KTPauseDialogRoot> self(this);
    Context()->host->routines().Start(
        this,
        SubRoutine([this, rootType] { return LoadAndOpenPage(rootType); },
                   [self, rootType] {
                       KTSettingsPageRoot* page = self ? self->Page(rootType) : nullptr;
                       // A page in transition counts as open, so the panel stays away until the
                       // page has fully gone.
                       return page && (page->IsShown() || page->IsTransitioning());
                   }),
        "PauseMenu.Page");
}

void KTPauseDialogRoot::OnManualPressed() {
    if (App()) App()->Play(KTSFXEvent::Click);
    if (!IsShown() || _busy || _leaveAsked || !_hooks.openManual || !_hooks.manualOpen || !Context()) return;
    Context()->host->routines().Start(
        this, SubRoutine([open = _hooks.openManual] { return CallNow(open); }, _hooks.manualOpen), "PauseMenu.Manual");
}

Routine KTPauseDialogRoot::SubRoutine(std::function<Routine()> open, std::function<bool()> isOpen) {
    const QPointer<KTPauseDialogRoot> self(this);
    _busy = true;
    SetFlags(true, true);
    co_await FadePanel(0);
    if (!self) co_return;
    co_await open();
    // Waits for the page to appear, at most 600 frames, about ten seconds at 60 frames a second.
    // If it never does, the wait below ends at once and the panel returns.
    for (int frames = 0; self && !isOpen() && frames < kSubArrivalFrames; ++frames) co_await NextFrame{};
    if (!self) co_return;
    // Cleared while the page is up, since HideDialog drops a close request as long as busy is set.
    _busy = false;
    while (self && isOpen()) co_await NextFrame{};
    if (!self) co_return;
    if (_closeAfterSub) {
        _closeAfterSub = false;
        _busy = true;
        co_await CloseRoutine();
        co_return;
    }
    SetFlags(true, false);
    co_await FadePanel(1);
}

Routine KTPauseDialogRoot::LoadAndOpenPage(QString rootType) {
    // A page loaded earlier is opened again; one destroyed since reads as null through its
    // QPointer and is loaded anew.
    if (KTSettingsPageRoot* page = Page(rootType)) {
        page->Open();
        co_return;
    }
    FrontEnd* app = App();
    if (!app || !app->director) co_return;
    const QPointer<KTPauseDialogRoot> self(this);
    auto op = app->director->AddNewScene(rootType);
    co_await *op;
    auto* page = op->RootAs<KTSettingsPageRoot>();
    if (!self) co_return;
    if (!page) {
        Log::Error("The settings page " + rootType.toStdString() + " did not load over the game");
        co_return;
    }
    _pages[rootType] = page;
    co_await page->Ready();
    if (self && page) page->Open();
}

void KTPauseDialogRoot::LeaveGame() {
    FrontEnd* app = App();
    if (app) app->Play(KTSFXEvent::Click);
    if (!IsShown() || _busy || _leaveAsked || !app || !app->dialogs || !Context()) return;
    // Set before the question starts, so a second press, a page button or the cancel key cannot
    // act beneath it.
    _leaveAsked = true;
    emit stateChanged();
    Context()->host->routines().Start(this, AskLeave(), "PauseMenu.Leave");
}

Routine KTPauseDialogRoot::AskLeave() {
    const QPointer<KTPauseDialogRoot> self(this);
    FrontEnd* app = App();
    auto asked = app->dialogs->RunChoiceDialog(this, app->Text(QStringLiteral("ui_button_leave_game")),
                                               app->Text(QStringLiteral("ui_leave_game_confirm")),
                                               app->Text(QStringLiteral("ui_button_leave_game")),
                                               app->Text(QStringLiteral("pausemenu_resume")), false, true);
    co_await *asked;
    if (!self) co_return;
    const bool leave = !asked->Cancelled() && asked->Result();
    // Left: the board's quit routine takes the game away with this menu; the menu stays on
    // screen until it does.
    if (leave && _hooks.leave) _hooks.leave();
    // The leave hook may have destroyed this menu, so its members are touched only after this
    // check.
    if (!self) co_return;
    _leaveAsked = false;
    emit stateChanged();
}

}  // namespace kt
