#include "ui/framework/buttons.h"

#include <QQuickWindow>

#include "engine/log.h"
#include "engine/quick/frame_driver.h"
#include "ui/framework/selectables.h"

namespace kt {

namespace {

std::string NameOf(const QQuickItem* item) { return item ? item->objectName().toStdString() : "(none)"; }

QQuickItem* CurrentSelection(const QQuickItem* item) {
    return item && item->window() ? item->window()->activeFocusItem() : nullptr;
}

NavDirection Opposite(NavDirection d) {
    switch (d) {
        case NavDirection::Left: return NavDirection::Right;
        case NavDirection::Right: return NavDirection::Left;
        case NavDirection::Up: return NavDirection::Down;
        case NavDirection::Down: return NavDirection::Up;
    }
    return d;
}

}  // namespace

MultiStateCheckbox::MultiStateCheckbox(QQuickItem* item, QStringList stateSprites,
                                       ButtonOverlayController* overlay, QObject* parent)
    : QObject(parent), _item(item), _sprites(std::move(stateSprites)), _overlay(overlay) {}

void MultiStateCheckbox::SetCurrentState(int stateIndex) {
    if (stateIndex < 0 || stateIndex >= MaxStates()) {
        Log::Warning("MultiStateCheckbox: no state " + std::to_string(stateIndex) + " of " +
                     std::to_string(MaxStates()) + " on " + NameOf(_item));
        return;
    }
    _index = stateIndex;
    emit stateChanged();
}

void MultiStateCheckbox::OnButtonClicked() {
    if (MaxStates() == 0) return;  // nothing to cycle through
    _index = (_index + 1) % MaxStates();
    emit stateChanged();
    if (_item) GameMessage::SendMsgUp(_item, MultiStateCheckboxStateChanged(_index));
}

void MultiStateCheckbox::PointerEnter() {
    if (_overlay) _overlay->PointerEnter();
}

void MultiStateCheckbox::PointerExit() {
    if (_overlay) _overlay->PointerExit();
}

ProxyButton::ProxyButton(FrameDriver& frames, QQuickItem* proxy, QList<QQuickItem*> selectables, QObject* parent)
    : QObject(parent), _frames(&frames), _proxy(proxy) {
    for (auto* s : selectables) _selectables << s;
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] {
        if (_proxy) _proxy->setEnabled(AreAnyObjectsAvailableForInteraction());
    });
    if (proxy)
        connect(proxy, &QQuickItem::activeFocusChanged, this, [this](bool focus) {
            if (focus) OnSelect();
        });
}

ProxyButton::~ProxyButton() { _frames->RemoveHook(_hook); }

bool ProxyButton::AreAnyObjectsAvailableForInteraction() const {
    for (const auto& s : _selectables)
        if (s && SelectableExtensions::IsUsable(s)) return true;
    return false;
}

QQuickItem* ProxyButton::OnSelect() {
    for (const auto& s : _selectables) {
        if (!s || !SelectableExtensions::IsUsable(s) || SelectableNavigation::ModeOf(s) == NavigationMode::None)
            continue;
        Log::Info("Selecting proxy selectable object " + NameOf(s));
        SelectableExtensions::SelectDeferred(*_frames, s);
        return s;
    }
    return nullptr;
}

SelectableDisabledHandler::SelectableDisabledHandler(QQuickItem* selectable, bool rightFirst, QObject* parent)
    : QObject(parent), _selectable(selectable), _rightFirst(rightFirst) {
    if (!selectable) return;
    auto onChange = [this] {
        if (_selectable && !SelectableExtensions::IsUsable(_selectable)) OnDisable();
    };
    connect(selectable, &QQuickItem::enabledChanged, this, onChange);
    connect(selectable, &QQuickItem::visibleChanged, this, onChange);
    // Disabling takes the focus away too, in either order with the change itself: the control
    // counts as selected until the focus leaves it while it is still usable.
    _selected = selectable->hasActiveFocus();
    connect(selectable, &QQuickItem::activeFocusChanged, this, [this](bool focus) {
        if (focus || (_selectable && SelectableExtensions::IsUsable(_selectable))) _selected = focus;
    });
}

QQuickItem* SelectableDisabledHandler::OnDisable() {
    if (!_selectable) return nullptr;
    if (!_selected && CurrentSelection(_selectable) != _selectable) return nullptr;
    _selected = false;
    QQuickItem* next = SelectableExtensions::FindNextInteractiveSelectableHorizontal(_selectable, !_rightFirst);
    if (!next) {
        Log::Warning("Failed to find suitable object to select on disable of " + NameOf(_selectable));
        return nullptr;
    }
    Log::Info("Selecting " + NameOf(next) + (_rightFirst ? " as next selectable (right) on disable of "
                                                         : " as next selectable (left) on disable of ") +
              NameOf(_selectable));
    next->forceActiveFocus(Qt::TabFocusReason);
    return next;
}

SelectablePassThroughHandler::SelectablePassThroughHandler(FrameDriver& frames, QQuickItem* selectable,
                                                           QObject* parent)
    : QObject(parent), _frames(&frames), _selectable(selectable) {}

QQuickItem* SelectablePassThroughHandler::GetNextSelectable(NavDirection direction) const {
    if (!_selectable) return nullptr;
    QQuickItem* found = nullptr;
    QQuickItem* at = _selectable;
    for (int guard = 0; guard < 256; ++guard) {  // links may run in a circle
        at = Neighbour(at, direction);
        if (!at || at == _selectable) break;
        if (SelectableExtensions::IsUsable(at)) {
            found = at;
            break;
        }
    }
    if (!found) found = Neighbour(_selectable, Opposite(direction));
    if (!found || SelectableNavigation::ModeOf(found) == NavigationMode::None) return nullptr;
    return found;
}

void SelectablePassThroughHandler::OnSelect(NavDirection direction) {
    if (!_selectable || _selectable->isEnabled()) return;
    QQuickItem* next = GetNextSelectable(direction);
    if (!next || next == CurrentSelection(_selectable)) return;
    QPointer<QQuickItem> target(next);
    FrameDriver* frames = _frames;
    // The next frame, at its end: the move that brought the selection here has finished.
    frames->RunAtEndOfFrame([frames, target] {
        if (target) SelectableExtensions::SelectDeferred(*frames, target);
    });
}

}  // namespace kt
