/*
 * Moves the window's focus between controls, steps buttons and checkboxes through their states,
 * and passes presses and drags on to sounds and listeners. For the selection handlers, "selected"
 * means holding the active focus of a Qt Quick window. The proxy and the pass-through handler send
 * the selection on through the FrameDriver, deferred, while a control that becomes unusable has
 * the focus moved at once. The handlers hold their items as QPointers and test them before use;
 * the FrameDriver and the audio service are plain pointers and must outlive the objects that use
 * them.
 */
#include "ui/framework/buttons.h"

#include <QQuickWindow>

#include "engine/log.h"
#include "ui/host/frame_driver.h"
#include "foundation/audio_service.h"
#include "ui/framework/selectables.h"

namespace kt {

namespace {

std::string NameOf(const QQuickItem* item) { return item ? item->objectName().toStdString() : "(none)"; }

// Null when the item is null or in no window, as well as when nothing in its window has the focus.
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
    // Reached only by a value outside the four directions, which counts as its own opposite.
    return d;
}

}  // namespace

MultiStateCheckbox::MultiStateCheckbox(QQuickItem* item, QStringList stateSprites,
                                       ButtonOverlayController* overlay, QObject* parent)
    : QObject(parent), _item(item), _sprites(std::move(stateSprites)), _overlay(overlay) {}

// With no sprites MaxStates() is 0 and every index is refused, 0 included. An accepted index emits
// stateChanged even when it is the one already shown, but sends no message up the parents.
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
    // With three states, index 1 goes to 2 and index 2 to (2 + 1) % 3 = 0. The zero check above
    // has to come first, since a remainder by 0 is undefined.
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
    // The group is polled on each Update, so the proxy follows its controls without connecting to
    // their signals.
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] {
        if (_proxy) _proxy->setEnabled(AreAnyObjectsAvailableForInteraction());
    });
    if (proxy)
        connect(proxy, &QQuickItem::activeFocusChanged, this, [this](bool focus) {
            if (focus) OnSelect();
        });
}

// The hook's lambda captures this; left in place, it would run on a destroyed proxy.
ProxyButton::~ProxyButton() { _frames->RemoveHook(_hook); }

// Navigation modes are not looked at here, so the proxy can be enabled for a group in which
// OnSelect finds no target.
bool ProxyButton::AreAnyObjectsAvailableForInteraction() const {
    for (const auto& s : _selectables)
        if (s && SelectableExtensions::IsUsable(s)) return true;
    return false;
}

// List order is the priority: the first control that still exists, is usable and has a navigation
// mode other than None wins.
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
    // Both signals also fire when the control becomes usable again; only a change that leaves it
    // unusable goes on to OnDisable.
    auto onChange = [this] {
        if (_selectable && !SelectableExtensions::IsUsable(_selectable)) OnDisable();
    };
    connect(selectable, &QQuickItem::enabledChanged, this, onChange);
    connect(selectable, &QQuickItem::visibleChanged, this, onChange);
    // Disabling takes the focus away too, in either order with the change itself: the control
    // counts as selected until the focus leaves it while it is still usable.
    _selected = selectable->hasActiveFocus();
    connect(selectable, &QQuickItem::activeFocusChanged, this, [this](bool focus) {
        // A gain is recorded in any state, a loss only while the control is usable. When disabling
        // takes the focus first, the loss arrives with IsUsable false, so _selected stays true and
        // OnDisable still knows it must move the selection.
        if (focus || (_selectable && SelectableExtensions::IsUsable(_selectable))) _selected = focus;
    });
}

QQuickItem* SelectableDisabledHandler::OnDisable() {
    if (!_selectable) return nullptr;
    // Either sign is enough: the flag covers a focus that has already gone, the window's focus
    // item one that has not left yet.
    if (!_selected && CurrentSelection(_selectable) != _selectable) return nullptr;
    // Cleared at the first handling, so a control that is disabled and then hidden does not pull
    // the selection to a neighbour a second time.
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

// Follows the links past unusable controls. For a move to the Right with an unusable control next
// and a usable one after it, the walk skips the first and finds the second. With nothing usable
// that way, the direct Left neighbour is taken. Whichever was found, a navigation mode of None
// turns the answer into null.
QQuickItem* SelectablePassThroughHandler::GetNextSelectable(NavDirection direction) const {
    if (!_selectable) return nullptr;
    QQuickItem* found = nullptr;
    QQuickItem* at = _selectable;
    // Returning to the start ends the walk; the count ends it when the links circle among other
    // controls and never come back to the start.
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
    // The callback gets copies of this guarded target and of the driver pointer instead of this,
    // so it does not depend on the handler still existing when it runs.
    QPointer<QQuickItem> target(next);
    FrameDriver* frames = _frames;
    // The next frame, at its end: the move that brought the selection here has finished.
    frames->RunAtEndOfFrame([frames, target] {
        if (target) SelectableExtensions::SelectDeferred(*frames, target);
    });
}

TamberTechButton::TamberTechButton(QQuickItem* parent) : BetterButton(parent) {
    connect(this, &BetterButton::pressedChanged, this, &TamberTechButton::DoStateTransition);
    connect(this, &BetterButton::selectedChanged, this, &TamberTechButton::DoStateTransition);
    connect(this, &QQuickItem::enabledChanged, this, &TamberTechButton::DoStateTransition);
}

void TamberTechButton::componentComplete() {
    BetterButton::componentComplete();
    CollectFontStylers();
}

// The list is rebuilt from empty, so calling this again after adding texts lists none twice. The
// closing UpdateFontStylers gives new texts the current state; without it they would keep their
// old look until the next transition.
void TamberTechButton::CollectFontStylers() {
    _fontStylers.clear();
    // A std::function, because the lambda calls itself by name, which an auto variable does not
    // allow inside its own initialiser.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (auto* styler = dynamic_cast<IFontStyler*>(child)) _fontStylers.push_back(styler);
            walk(child);
        }
    };
    walk(this);
    UpdateFontStylers(_state);
}

SelectionState TamberTechButton::GetPublicSelectionState(int state) {
    return state >= 0 && state <= 3 ? static_cast<SelectionState>(state) : SelectionState::Normal;
}

void TamberTechButton::UpdateFontStylers(SelectionState state) {
    for (IFontStyler* styler : _fontStylers) styler->SetSelectedState(state);
}

// Sets Normal without reading the button and emits even if it was Normal before. The next pressed,
// selected or enabled signal works out the state afresh.
void TamberTechButton::InstantClearState() {
    _state = SelectionState::Normal;
    UpdateFontStylers(_state);
    emit selectionStateChanged();
}

// Disabled outranks pressed, and pressed outranks selected: a selected button shows Pressed while
// held and Highlighted once released. The new state is stored before the signal, so a listener
// that reads State() gets the new value.
void TamberTechButton::DoStateTransition() {
    SelectionState next = SelectionState::Normal;
    if (!isEnabled()) {
        next = SelectionState::Disabled;
    } else if (Pressed()) {
        next = SelectionState::Pressed;
    } else if (Selected()) {
        next = SelectionState::Highlighted;
    }
    if (next == _state) return;
    _state = next;
    UpdateFontStylers(next);
    emit selectionStateChanged();
}

PlaySoundOnSubmitEvent::PlaySoundOnSubmitEvent(BetterButton* button, IAudioService& audio, int32_t soundEvent,
                                               QObject* parent)
    : QObject(parent), _audio(&audio), _soundEvent(soundEvent) {
    // A press raises exactly one of the two, whatever delivered it.
    connect(button, &BetterButton::clicked, this, &PlaySoundOnSubmitEvent::PlaySound);
    connect(button, &BetterButton::submitted, this, &PlaySoundOnSubmitEvent::PlaySound);
}

void PlaySoundOnSubmitEvent::PlaySound() { _audio->TriggerEventValue(_soundEvent, 0.0f, nullptr); }

// Ids count up from 1 and are not reused, so an old id cannot remove a listener added later.
int DragEvent::AddListener(Listener listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

void DragEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void DragEvent::Invoke(const PointerEventData& event) const {
    // A copy: a listener may remove itself (or another) while the event runs.
    const auto listeners = _listeners;
    // Listeners run in the order they were added. One removed by an earlier listener still gets
    // this event, and one added meanwhile waits for the next.
    for (const auto& [id, listener] : listeners) listener(event);
}

}  // namespace kt
