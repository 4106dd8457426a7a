#pragma once
// Which screen, panel or dialog has the player's input.
//
// At most one scene holds the input focus: the top of a stack. Opening a dialog pushes it,
// closing it pops it, and the screen underneath gets its input back without knowing which
// dialog was open. Every change of the top tells the old top first (OnFocusLost), then the new
// one (OnFocusGained); a pushed scene is already on the stack when it hears it gained the focus,
// a popped one already off it when it hears it lost it.
//
// Entries are weak: a scene whose object is destroyed leaves the stack by itself (and when it
// was on top, the one below gains the focus), so no focus call ever reaches a dead scene.
// Popping names the scene that leaves: a dialog closing under another one takes itself out
// and leaves the focus where it is.

#include <QObject>
#include <QPointer>

#include <vector>

namespace kt {

class IInputHandlerScene {
public:
    virtual ~IInputHandlerScene() = default;
    virtual void OnFocusLost() = 0;
    virtual void OnFocusGained() = 0;
};

class InputContextManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `object` is the scene's QObject (its lifetime is watched); usually the scene itself.
    void PushContextScene(IInputHandlerScene* scene, QObject* object);
    template <class T>
    void PushContextScene(T* scene) {
        PushContextScene(scene, scene);
    }
    // Removes the topmost entry of `scene`. When it was the top, the scene below gains the focus;
    // otherwise nobody's focus changes. A scene not on the stack changes nothing (logged).
    void PopContextScene(IInputHandlerScene* scene);
    // The top scene, or null (logged as a warning) when nobody holds the focus.
    IInputHandlerScene* ActiveScene();
    // Every scene gives up the focus, top first; afterwards nobody holds it.
    void ClearStack();
    int Depth() const { return static_cast<int>(_stack.size()); }

private:
    struct Entry {
        IInputHandlerScene* scene;
        QPointer<QObject> object;
        bool Alive() const { return !object.isNull(); }
    };
    void Prune();
    void OnDestroyed();

    std::vector<Entry> _stack;
};

}  // namespace kt
