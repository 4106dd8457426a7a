#pragma once
// The pause menu of a game: opened by the board's menu button, the pause key ("UIPause") or the
// pad's start button, over a veil that dims the board. It offers resuming, the audio, game and
// graphics settings pages (the title's pages, shown in place of the menu), the rules manual, and
// leaving the game after a yes/no question.
//
// While the menu, one of its pages or the manual opened from it is on screen the menu is paused
// (IsPaused): the gameplay-time counter stands still (the menu holds one timer blocker), and the
// board holds its decisions and, in a local game, its game (UIDelegate::Paused). Closing it by
// any path (resume, the cancel key, the pause key again, a page's back button then resume)
// releases both. Presses during a transition are dropped, never queued; during the leave question
// the cancel and pause keys do nothing.

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <map>

#include "app/front_end.h"
#include "engine/routine.h"
#include "ui/delegate/board_menus.h"
#include "ui/framework/dialogs/dialog_root.h"

namespace kt {

class KTSettingsPageRoot;

class KTPauseDialogRoot : public CancelableDialogRoot, public ISortable, public IBoardPauseMenu {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool shown READ IsShown NOTIFY stateChanged)
    Q_PROPERTY(bool leaveAsked READ LeaveAsked NOTIFY stateChanged)
public:
    static constexpr double kFadeSeconds = 0.25;
    static constexpr double kVeilOpacity = 0.6;
    // The settings pages the menu offers, by the root type each entry loads.
    static constexpr const char* kAudioPage = "KTAudioSettingsDialogRoot";
    static constexpr const char* kGamePage = "KTGameSettingsDialogRoot";
    static constexpr const char* kGraphicsPage = "KTGraphicsSettingsDialogRoot";
    using CancelableDialogRoot::CancelableDialogRoot;
    ~KTPauseDialogRoot() override;

    // --- the board's side --------------------------------------------------------------------
    void MountMenu(PauseMenuHooks hooks) override { _hooks = std::move(hooks); }
    void OpenMenu() override;
    void CloseMenu() override { HideDialog(); }
    bool IsPaused() const override { return _shown || _sub; }

    // --- the buttons -------------------------------------------------------------------------
    // Resume (and the cancel key): closes the menu, with the page or manual it shows.
    Q_INVOKABLE void HideDialog();
    Q_INVOKABLE void OnAudioSettingsPressed() { OpenPage(QString::fromLatin1(kAudioPage)); }
    Q_INVOKABLE void OnGameSettingsPressed() { OpenPage(QString::fromLatin1(kGamePage)); }
    Q_INVOKABLE void OnGraphicsSettingsPressed() { OpenPage(QString::fromLatin1(kGraphicsPage)); }
    Q_INVOKABLE void OnManualPressed();
    Q_INVOKABLE void LeaveGame();

    // The menu's own panel is on screen (not folded away for a page).
    bool IsShown() const { return _shown && !_sub; }
    // A page or the manual shows in place of the menu.
    bool InSubDialog() const { return _sub; }
    bool LeaveAsked() const { return _leaveAsked; }
    bool Busy() const { return _busy; }
    // A page once loaded (null before).
    KTSettingsPageRoot* Page(const QString& rootType) const;
    double SortOrder() const override { return z(); }
    void SetSortOrder(double order) override { setZ(order); }

signals:
    void stateChanged();

protected:
    void componentComplete() override;
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override {
        if (!_leaveAsked) HideDialog();
    }

private:
    // Holds or releases the one timer blocker of the menu.
    void HoldTime(bool hold);
    void SetFlags(bool shown, bool sub);
    void OpenPage(const QString& rootType);
    Routine OpenRoutine();
    Routine CloseRoutine();
    // Folds the panel away, shows what `open` starts and brings the panel back once `isOpen`
    // has answered true and then false (the page or manual closed).
    Routine SubRoutine(std::function<Routine()> open, std::function<bool()> isOpen);
    Routine LoadAndOpenPage(QString rootType);
    Routine AskLeave();
    Routine FadePanel(double to);

    PauseMenuHooks _hooks;
    QPointer<QQuickItem> _veil, _panel;
    std::map<QString, QPointer<KTSettingsPageRoot>> _pages;
    bool _shown = false;
    bool _sub = false;
    bool _busy = false;
    bool _leaveAsked = false;
    bool _timeHeld = false;
    // Set by the close key while a page shows: the page goes, and the menu with it.
    bool _closeAfterSub = false;
};

}  // namespace kt
