#pragma once
// Button menus: the focusable controls of one screen, in navigation order.
//
// A menu knows its default and last-selected control and switches its controls' navigation on
// and off with its screen's input focus: while inactive every control's mode is None (nothing
// of it can be navigated to or from) and the real modes wait in the menu's cache, entry i for
// control i; activating writes them back. Activating with `selectDefault` puts the selection on
// the last-selected control (if it is still usable) or the default one, at the end of the frame.
//
// ScrollableButtonMenu links its usable controls left and right in list order (skipping
// disabled ones), for rows whose members come and go (a row of cards).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <vector>

#include "ui/framework/selectables.h"

namespace kt {

class FrameDriver;

class ButtonMenu : public QObject {
    Q_OBJECT
public:
    // `frames` runs the deferred selections; `owner` is the menu's scene object (its visibility
    // gates selection; null: always active).
    explicit ButtonMenu(FrameDriver& frames, QQuickItem* owner = nullptr, QObject* parent = nullptr);

    void SetDefaultSelected(int index) { _defaultSelected = index; }
    // Each time the owner item is shown again (the component enabled), the last or default
    // control is selected when `controllerConnected` says a pad is there and this is on (the
    // default). Without a check nothing is selected on enable.
    void SetSelectDefaultOnEnable(bool on) { _selectDefaultOnEnable = on; }
    void SetControllerConnected(std::function<bool()> connected) { _controllerConnected = std::move(connected); }
    // The owner was enabled: what the owner's visibility change calls.
    void OnEnable();
    int DefaultSelected() const { return _defaultSelected; }
    QList<QQuickItem*> Buttons() const;
    QQuickItem* LastSelected() const { return _lastSelected; }
    bool IsActive() const { return _lastActiveState; }
    bool IsNavigationModeCacheInUse() const { return !_cache.empty(); }
    const std::vector<NavigationMode>& Cache() const { return _cache; }

    void SetActive(bool active, bool selectDefault);
    void SelectLastOrDefaultButton();
    virtual bool CanSelectLastOrDefault() const;
    void AddSelectableItem(QQuickItem* selectable);
    void InsertSelectableItem(int index, QQuickItem* selectable);
    void RemoveSelectableItem(QQuickItem* selectable);
    void RefreshWithSelectables(const QList<QQuickItem*>& selectables, bool updateNavigationLinks);
    void Clear();
    void SetButtonsInteractive(bool interactive);
    virtual void UpdateNavigation() {}
    // A control of the menu was selected (it calls this from its focus change).
    void ButtonSelected(QQuickItem* button);
    // The list less the controls destroyed meanwhile.
    void Refresh();
    // A diagnostic (nothing calls it in play): each way the controls' modes disagree with the
    // menu's state and cache, one message per finding, each also logged. Empty when in step.
    QStringList SanityCheckNavigationState() const;

signals:
    void menuSelected(ButtonMenu* menu);

protected:
    virtual void UpdateButtonNavigationState(bool active);

private:
    void ApplyCacheStateBackToAllButtons();
    void CacheStateAndSetNavigationToNone();
    void Select(QQuickItem* item);
    int IndexOf(QQuickItem* item) const;

    FrameDriver* _frames;
    QPointer<QQuickItem> _owner;
    bool _selectDefaultOnEnable = true;
    std::function<bool()> _controllerConnected;
    int _defaultSelected = 0;
    QList<QPointer<QQuickItem>> _buttons;
    std::vector<NavigationMode> _cache;
    QPointer<QQuickItem> _lastSelected;
    bool _lastActiveState = true;
};

class ScrollableButtonMenu : public ButtonMenu {
    Q_OBJECT
public:
    using ButtonMenu::ButtonMenu;
    void SetAutoUpdateNavigation(bool on) { _autoUpdateNavigation = on; }
    void SetOnLeftFromFirst(QQuickItem* item) { _onLeftFromFirst = item; }
    void SetOnRightFromLast(QQuickItem* item) { _onRightFromLast = item; }
    void AddSelectableItem(QQuickItem* selectable, bool updateNavigation);
    void RemoveSelectableItem(QQuickItem* selectable, bool updateNavigation);
    void InsertSelectableItem(int index, QQuickItem* selectable, bool updateNavigation);
    void UpdateNavigation() override;

protected:
    void UpdateButtonNavigationState(bool active) override;

private:
    void Link(QQuickItem* current, QQuickItem* previous, QQuickItem* next);
    bool _autoUpdateNavigation = true;
    QPointer<QQuickItem> _onLeftFromFirst, _onRightFromLast;
};

}  // namespace kt

namespace kt {

// Keeps one control registered in a menu while the control is enabled (visible): shown, it is
// added; hidden or destroyed, it is removed.
class SelectableItemMenuUpdater : public QObject {
    Q_OBJECT
public:
    SelectableItemMenuUpdater(ButtonMenu* menu, QQuickItem* item, QObject* parent = nullptr);
    ~SelectableItemMenuUpdater() override;

private:
    void Sync();
    QPointer<ButtonMenu> _menu;
    QPointer<QQuickItem> _item;
};

}  // namespace kt
