#pragma once
// Behaviours the screens put on their controls: a checkbox with any number of states, a proxy
// that hands its selection on to the controls it stands for, and the handlers that move the
// selection off a control that can no longer take it.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/host/navigation.h"
#include "foundation/localisation.h"
#include "ui/framework/selectables.h"
#include "ui/framework/widgets.h"

namespace kt {

class FrameDriver;
class IAudioService;

// A text that restyles itself with the state of the control it sits on (its font material per
// state). Labels implement it; a TamberTechButton finds those among its descendants.
class IFontStyler {
public:
    virtual ~IFontStyler() = default;
    virtual void SetSelectedState(SelectionState state) = 0;
};

// A button whose texts follow its state: Normal, Highlighted (selected), Pressed or Disabled.
class TamberTechButton : public BetterButton {
    Q_OBJECT
    Q_PROPERTY(int selectionState READ State NOTIFY selectionStateChanged)
public:
    explicit TamberTechButton(QQuickItem* parent = nullptr);
    // The stylers among the button's descendants, in tree order (QML buttons collect them when
    // complete; C++-built ones call this after adding their texts).
    void CollectFontStylers();
    // The state to show; any value outside the four states counts as Normal.
    static SelectionState GetPublicSelectionState(int state);
    int State() const { return static_cast<int>(_state); }
    void UpdateFontStylers(SelectionState state);
    // Back to Normal at once (a screen resetting its buttons).
    void InstantClearState();

signals:
    void selectionStateChanged();

protected:
    void componentComplete() override;

private:
    void DoStateTransition();
    std::vector<IFontStyler*> _fontStylers;
    SelectionState _state = SelectionState::Normal;
};

// Plays a sound on each press of a button, by a submit or a click, at once and unpositioned.
class PlaySoundOnSubmitEvent : public QObject {
    Q_OBJECT
public:
    // `soundEvent` is the sound table's event (the game's click sound for most buttons).
    PlaySoundOnSubmitEvent(BetterButton* button, IAudioService& audio, int32_t soundEvent,
                           QObject* parent = nullptr);
    void PlaySound();

private:
    IAudioService* _audio;
    int32_t _soundEvent;
};

// What a drag reports to its listeners: where the pointer is and how far it moved this step.
struct PointerEventData {
    QPointF position;
    QPointF delta;
    int pointerId = 0;
};

// A callback list for drags (begin, drag, end), bound by the screens.
class DragEvent {
public:
    using Listener = std::function<void(const PointerEventData&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void Invoke(const PointerEventData& event) const;

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

// Sent up the checkbox's parents each time a click moves it to another state.
struct MultiStateCheckboxStateChanged : IGameMessage {
    explicit MultiStateCheckboxStateChanged(int state) : NewState(state) {}
    int NewState;
};

class MultiStateCheckbox : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentStateIndex READ CurrentStateIndex NOTIFY stateChanged)
    Q_PROPERTY(QString sprite READ Sprite NOTIFY stateChanged)
public:
    // One picture name per state; `overlay` (may be null) hears pointer enter and exit.
    MultiStateCheckbox(QQuickItem* item, QStringList stateSprites, ButtonOverlayController* overlay = nullptr,
                       QObject* parent = nullptr);
    int CurrentStateIndex() const { return _index; }
    int MaxStates() const { return static_cast<int>(_sprites.size()); }
    QString Sprite() const { return _sprites.value(_index); }
    // Shows `stateIndex` without telling anyone (a panel showing a stored choice). An index
    // with no state is refused with a warning.
    void SetCurrentState(int stateIndex);
    // A click or a submit: the next state, after the last the first, and the message up.
    Q_INVOKABLE void OnButtonClicked();
    void PointerEnter();
    void PointerExit();

signals:
    void stateChanged();

private:
    QPointer<QQuickItem> _item;
    QStringList _sprites;
    QPointer<ButtonOverlayController> _overlay;
    int _index = 0;
};

// A control standing for a group: interactable while any of its controls is, and when it is
// selected the selection goes on, at the end of the frame, to the first usable, navigable one.
class ProxyButton : public QObject {
    Q_OBJECT
public:
    ProxyButton(FrameDriver& frames, QQuickItem* proxy, QList<QQuickItem*> selectables,
                QObject* parent = nullptr);
    ~ProxyButton() override;
    bool AreAnyObjectsAvailableForInteraction() const;
    // What its focus gain calls; the control the selection goes to, or null (it stays).
    QQuickItem* OnSelect();

private:
    FrameDriver* _frames;
    QPointer<QQuickItem> _proxy;
    QList<QPointer<QQuickItem>> _selectables;
    int _hook = 0;
};

// Moves the selection to the nearest usable control beside `selectable` when it is disabled or
// hidden while selected (the right side first with `rightFirst`).
class SelectableDisabledHandler : public QObject {
    Q_OBJECT
public:
    SelectableDisabledHandler(QQuickItem* selectable, bool rightFirst, QObject* parent = nullptr);
    // The control selected instead, or null (warned) when none is usable.
    QQuickItem* OnDisable();

private:
    QPointer<QQuickItem> _selectable;
    bool _rightFirst;
    bool _selected = false;
};

// A control that passes a selection reached by a move on while `selectable` is not
// interactable: further along the move when a usable control lies there, else back to the
// neighbour it came from.
class SelectablePassThroughHandler : public QObject {
    Q_OBJECT
public:
    SelectablePassThroughHandler(FrameDriver& frames, QQuickItem* selectable, QObject* parent = nullptr);
    // Where a selection that arrived moving in `direction` goes on to; null when it stays.
    QQuickItem* GetNextSelectable(NavDirection direction) const;
    // The selection arrived by a move; the next frame ends with the selection passed on.
    void OnSelect(NavDirection direction);

private:
    FrameDriver* _frames;
    QPointer<QQuickItem> _selectable;
};

}  // namespace kt
