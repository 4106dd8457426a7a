/*
 * Keeps an ordered list of weak pointers to controls beside a cache of their navigation modes, and
 * moves keyboard or pad focus among them. SetActive drives both: deactivating saves the modes and
 * sets them to None, activating writes them back and may request a selection, which Select defers
 * to the end of the frame. Adding, inserting and removing consult the same active flag and cache,
 * so a control that joins an inactive menu's cache is silenced too. ScrollableButtonMenu adds left
 * and right links on top, and SelectableItemMenuUpdater feeds a menu from one item's visibility.
 */
#include "ui/framework/button_menu.h"

#include <QQuickWindow>

#include <algorithm>

#include "engine/log.h"
#include "ui/host/frame_driver.h"

namespace kt {

namespace {

bool ActiveInHierarchy(const QQuickItem* item) {
    for (auto* i = item; i; i = i->parentItem())
        if (!i->isVisible()) return false;
    return item != nullptr;
}

}  // namespace

ButtonMenu::ButtonMenu(FrameDriver& frames, QQuickItem* owner, QObject* parent)
    : QObject(parent), _frames(&frames), _owner(owner) {
    if (owner)
        connect(owner, &QQuickItem::visibleChanged, this, [this] {
            if (_owner && _owner->isVisible()) OnEnable();
        });
}

void ButtonMenu::OnEnable() {
    if (_selectDefaultOnEnable && _controllerConnected && _controllerConnected()) SelectLastOrDefaultButton();
}

QStringList ButtonMenu::SanityCheckNavigationState() const {
    QStringList errors;
    auto name = [](QQuickItem* b) { return b->objectName(); };
    if (IsNavigationModeCacheInUse()) {
        if (_cache.size() != static_cast<std::size_t>(_buttons.size()))
            errors << QStringLiteral("Cached navigation state count differs to button count");
        for (int i = 0; i < _buttons.size() && static_cast<std::size_t>(i) < _cache.size(); ++i) {
            if (!_buttons[i]) continue;
            // Activation writes the cache back without emptying it, so an active menu is still
            // compared with its cached modes. An active menu that has no cache is not checked.
            const NavigationMode want = _lastActiveState ? _cache[static_cast<std::size_t>(i)] : NavigationMode::None;
            if (SelectableNavigation::ModeOf(_buttons[i]) != want)
                errors << "Navigation mode out of Sync for button " + name(_buttons[i]);
        }
    } else if (!_lastActiveState) {
        for (const auto& b : _buttons)
            if (b && SelectableNavigation::ModeOf(b) != NavigationMode::None)
                errors << "Navigation mode (uncached) out of Sync with menu state for button " + name(b);
    }
    for (const QString& e : errors) Log::Warning(e.toStdString());
    return errors;
}

// Destroyed controls are left out, so an index into this list can differ from one into `_buttons`.
QList<QQuickItem*> ButtonMenu::Buttons() const {
    QList<QQuickItem*> out;
    for (const auto& b : _buttons)
        if (b) out << b.data();
    return out;
}

int ButtonMenu::IndexOf(QQuickItem* item) const {
    for (int i = 0; i < _buttons.size(); ++i)
        if (_buttons[i] == item) return i;
    return -1;
}

bool ButtonMenu::CanSelectLastOrDefault() const { return !_owner || ActiveInHierarchy(_owner); }

void ButtonMenu::SetActive(bool active, bool selectDefault) {
    // Also protects the cache: a second deactivation in a row would read None from every control
    // and overwrite the real modes. A repeated activation makes no new selection either, whatever
    // `selectDefault` says.
    if (active == _lastActiveState) return;
    UpdateButtonNavigationState(active);
    // Must come before the selection below, which returns at once while the menu is marked
    // inactive.
    _lastActiveState = active;
    if (active) {
        if (selectDefault) SelectLastOrDefaultButton();
        return;
    }
    QQuickWindow* window = _owner ? _owner->window() : nullptr;
    for (const auto& b : _buttons) {
        // Without an owner window, the first live control that has a window supplies it.
        if (!window && b) window = b->window();
    }
    if (window) {
        QQuickItem* current = window->activeFocusItem();
        // Only focus held by one of the menu's own controls is dropped; focus that has already
        // moved elsewhere stays.
        if (current && IndexOf(current) >= 0) current->setFocus(false);
    }
}

void ButtonMenu::SelectLastOrDefaultButton() {
    if (!_lastActiveState) return;
    if (_owner && !_owner->isVisible()) return;
    if (_lastSelected && ActiveInHierarchy(_lastSelected)) return Select(_lastSelected);
    // Destroyed controls go first, so the default index counts live ones.
    Refresh();
    if (_buttons.isEmpty()) return;
    // With three controls a default of 5 picks index 2, and -1 picks index 0.
    Select(_buttons[std::clamp(_defaultSelected, 0, static_cast<int>(_buttons.size()) - 1)]);
}

void ButtonMenu::Select(QQuickItem* item) {
    if (!item || !ActiveInHierarchy(item) || (_owner && !ActiveInHierarchy(_owner))) return;
    QPointer<QQuickItem> target(item);
    QPointer<ButtonMenu> self(this);
    // Visibility is tested when the selection is requested, but focus moves later. Both weak
    // pointers are tested again then, since the control or the menu may be destroyed in between;
    // in that case the last selection stays unchanged.
    _frames->RunAtEndOfFrame([target, self] {
        if (!target || !self) return;
        target->forceActiveFocus(Qt::TabFocusReason);
        self->_lastSelected = target;
    });
}

void ButtonMenu::ButtonSelected(QQuickItem* button) {
    _lastSelected = button;
    emit menuSelected(this);
}

void ButtonMenu::Refresh() {
    _buttons.removeIf([](const QPointer<QQuickItem>& b) { return b.isNull(); });
}

void ButtonMenu::AddSelectableItem(QQuickItem* selectable) {
    // Ignoring a control that is already listed lets callers add it repeatedly without a second
    // entry.
    if (!selectable || IndexOf(selectable) >= 0) return;
    // An empty cache looks the same as no cache, so the first control of an inactive, empty menu
    // has to start one. This is worked out before the append, while the list is still empty.
    const bool startsCache = !_lastActiveState && _buttons.isEmpty();
    _buttons << selectable;
    if (startsCache || IsNavigationModeCacheInUse()) {
        // The mode is read before it is set to None; the other way round the cache would hold None
        // as the real mode. In an active menu without a cache nothing is stored, and the next
        // deactivation picks the mode up.
        _cache.push_back(SelectableNavigation::ModeOf(selectable));
        if (!_lastActiveState) SelectableNavigation::SetMode(selectable, NavigationMode::None);
    }
    Refresh();
}

void ButtonMenu::InsertSelectableItem(int index, QQuickItem* selectable) {
    if (!selectable || IndexOf(selectable) >= 0) return;
    // In a list of three, index 9 appends at 3 and -2 inserts at 0.
    index = std::clamp(index, 0, static_cast<int>(_buttons.size()));
    _buttons.insert(index, selectable);
    Refresh();
    if (IsNavigationModeCacheInUse()) {
        // The mode goes in at the control's own position, capped at the cache's end, so later
        // entries shift along with their controls.
        const auto at = std::min<std::size_t>(static_cast<std::size_t>(index), _cache.size());
        _cache.insert(_cache.begin() + static_cast<std::ptrdiff_t>(at), SelectableNavigation::ModeOf(selectable));
        if (!_lastActiveState) SelectableNavigation::SetMode(selectable, NavigationMode::None);
    }
}

void ButtonMenu::RemoveSelectableItem(QQuickItem* selectable) {
    if (selectable && _lastSelected == selectable) {
        // The successor is looked up while the control is still in the menu. Focus moves on only
        // if the leaving control held it.
        _lastSelected = SelectableExtensions::FindNextInteractiveSelectableHorizontal(selectable, true);
        if (selectable->window() && selectable->window()->activeFocusItem() == selectable)
            SelectLastOrDefaultButton();
    }
    const int i = IndexOf(selectable);
    if (i >= 0) {
        if (IsNavigationModeCacheInUse() && static_cast<std::size_t>(i) < _cache.size()) {
            // Hands the control its real mode back, so that leaving an inactive menu does not
            // leave it at None.
            SelectableNavigation::SetMode(selectable, _cache[static_cast<std::size_t>(i)]);
            _cache.erase(_cache.begin() + i);
        }
        _buttons.removeAt(i);
    }
    Refresh();
}

void ButtonMenu::RefreshWithSelectables(const QList<QQuickItem*>& selectables, bool updateNavigationLinks) {
    // The old and new lists may share controls, whose modes read None while the menu is inactive.
    // The real modes are therefore restored first, and the menu poses as active so that adding
    // neither starts a cache nor silences anything. A control with mode M goes from cached M and
    // None back to M, is listed again, then ends as cached M and None once more.
    const bool wasInactiveCached = !_lastActiveState && IsNavigationModeCacheInUse();
    if (wasInactiveCached) {
        ApplyCacheStateBackToAllButtons();
        _lastActiveState = true;
    }
    _buttons.clear();
    _cache.clear();
    for (auto* s : selectables) AddSelectableItem(s);
    if (wasInactiveCached) {
        CacheStateAndSetNavigationToNone();
        _lastActiveState = false;
    }
    // Does nothing in the base class; ScrollableButtonMenu relinks its row here.
    if (updateNavigationLinks) UpdateNavigation();
}

void ButtonMenu::Clear() {
    _buttons.clear();
    _cache.clear();
}

void ButtonMenu::SetButtonsInteractive(bool interactive) {
    for (const auto& b : _buttons)
        if (b) b->setEnabled(interactive);
}

void ButtonMenu::UpdateButtonNavigationState(bool active) {
    if (_buttons.isEmpty()) return;
    if (active) {
        ApplyCacheStateBackToAllButtons();
    } else {
        CacheStateAndSetNavigationToNone();
    }
}

void ButtonMenu::ApplyCacheStateBackToAllButtons() {
    if (_cache.empty()) return;
    if (_cache.size() != static_cast<std::size_t>(_buttons.size()))
        Log::Warning("Buttons and navigation cache out of sync");
    // Stops at the shorter of the two lists, so a mismatch is logged but never read out of range.
    for (int i = 0; i < _buttons.size() && static_cast<std::size_t>(i) < _cache.size(); ++i)
        if (_buttons[i]) SelectableNavigation::SetMode(_buttons[i], _cache[static_cast<std::size_t>(i)]);
}

void ButtonMenu::CacheStateAndSetNavigationToNone() {
    // Rebuilt at each deactivation of a menu with controls, which picks up modes changed while it
    // was active.
    _cache.clear();
    for (const auto& b : _buttons) {
        // A destroyed control still gets an entry, which keeps the later indexes aligned.
        _cache.push_back(b ? SelectableNavigation::ModeOf(b) : NavigationMode::None);
        if (b) SelectableNavigation::SetMode(b, NavigationMode::None);
    }
}

// The two-argument forms hide the base's one-argument ones for callers holding a
// ScrollableButtonMenu. The base functions are not virtual, so a call through a ButtonMenu
// pointer, as in SelectableItemMenuUpdater, does not relink the row.
void ScrollableButtonMenu::AddSelectableItem(QQuickItem* selectable, bool updateNavigation) {
    ButtonMenu::AddSelectableItem(selectable);
    if (updateNavigation) UpdateNavigation();
}

void ScrollableButtonMenu::RemoveSelectableItem(QQuickItem* selectable, bool updateNavigation) {
    ButtonMenu::RemoveSelectableItem(selectable);
    if (updateNavigation) UpdateNavigation();
}

void ScrollableButtonMenu::InsertSelectableItem(int index, QQuickItem* selectable, bool updateNavigation) {
    ButtonMenu::InsertSelectableItem(index, selectable);
    if (updateNavigation) UpdateNavigation();
}

void ScrollableButtonMenu::UpdateButtonNavigationState(bool active) {
    ButtonMenu::UpdateButtonNavigationState(active);
    if (active && _autoUpdateNavigation) UpdateNavigation();
}

void ScrollableButtonMenu::UpdateNavigation() {
    const auto buttons = Buttons();
    QQuickItem* previous = nullptr;
    for (int i = 0; i < buttons.size(); ++i) {
        QQuickItem* current = buttons[i];
        if (!SelectableExtensions::IsUsable(current)) continue;
        // This is the plain list neighbour, usable or not. For A, disabled B and C, A is first
        // linked to B; B is skipped, so `previous` stays A, and linking C then points A's right at
        // C.
        QQuickItem* next = i + 1 < buttons.size() ? buttons[i + 1] : nullptr;
        Link(current, previous, next);
        previous = current;
    }
}

void ScrollableButtonMenu::Link(QQuickItem* current, QQuickItem* previous, QQuickItem* next) {
    auto* nav = Navigation::Of(current, true);
    // With no previous control the link goes to the item set for leaving the row, or to null if
    // none is set.
    nav->setLeft(previous ? previous : _onLeftFromFirst.data());
    nav->setRight(next ? next : _onRightFromLast.data());
    if (previous) Navigation::Of(previous, true)->setRight(current);
    if (next) Navigation::Of(next, true)->setLeft(current);
}

SelectableItemMenuUpdater::SelectableItemMenuUpdater(ButtonMenu* menu, QQuickItem* item, QObject* parent)
    : QObject(parent), _menu(menu), _item(item) {
    if (item) {
        connect(item, &QQuickItem::visibleChanged, this, &SelectableItemMenuUpdater::Sync);
        // Qt clears its weak pointers before emitting destroyed, so the item can no longer be
        // looked up; Refresh drops the null entry instead.
        connect(item, &QObject::destroyed, this, [this] {
            if (_menu) _menu->Refresh();
        });
    }
    // Takes in the item's present state, since the signal reports only later changes.
    Sync();
}

SelectableItemMenuUpdater::~SelectableItemMenuUpdater() {
    // Goes through the normal removal, so a surviving item gets its cached mode back.
    if (_menu && _item) _menu->RemoveSelectableItem(_item);
}

void SelectableItemMenuUpdater::Sync() {
    if (!_menu || !_item) return;
    if (_item->isVisible()) {
        _menu->AddSelectableItem(_item);
    } else {
        _menu->RemoveSelectableItem(_item);
    }
}

}  // namespace kt
