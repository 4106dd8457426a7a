/*
 * Maintains a stack of scenes and hands the input focus to whichever scene is on top. Push, pop,
 * lookup and clear drop dead entries first, and the destroyed signal of a scene's object triggers
 * the same pruning between calls. Scene callbacks run in the middle of these methods, so the order
 * of stack change and notification matters.
 */
#include "ui/framework/input_context_manager.h"

#include "engine/log.h"

namespace kt {

void InputContextManager::Prune() {
    std::erase_if(_stack, [](const Entry& e) { return !e.Alive(); });
}

void InputContextManager::PushContextScene(IInputHandlerScene* scene, QObject* object) {
    if (!scene || !object) return;
    Prune();
    if (!_stack.empty()) _stack.back().scene->OnFocusLost();
    _stack.push_back({scene, object});
    // Pushing the same object twice keeps one connection, so its death runs OnDestroyed once.
    connect(object, &QObject::destroyed, this, &InputContextManager::OnDestroyed, Qt::UniqueConnection);
    scene->OnFocusGained();
}

void InputContextManager::PopContextScene(IInputHandlerScene* scene) {
    Prune();
    for (auto i = _stack.size(); i-- > 0;) {
        if (_stack[i].scene != scene) continue;
        const bool wasTop = i + 1 == _stack.size();
        _stack.erase(_stack.begin() + static_cast<std::ptrdiff_t>(i));
        if (wasTop) {
            scene->OnFocusLost();
            if (!_stack.empty()) _stack.back().scene->OnFocusGained();
        }
        return;
    }
    Log::Warning("InputContextManager: pop of a scene that is not on the stack");
}

IInputHandlerScene* InputContextManager::ActiveScene() {
    Prune();
    if (_stack.empty()) {
        Log::Warning("No valid scenes in the input context manager");
        return nullptr;
    }
    return _stack.back().scene;
}

void InputContextManager::ClearStack() {
    Prune();
    while (!_stack.empty()) {
        auto top = _stack.back();
        _stack.pop_back();
        top.scene->OnFocusLost();
    }
}

void InputContextManager::OnDestroyed() {
    // QPointer entries are already null here; the dead top's successor gains the focus.
    const bool topDied = !_stack.empty() && !_stack.back().Alive();
    // Pruning erases the evidence that the top died, so topDied has to be read before it.
    Prune();
    if (topDied && !_stack.empty()) _stack.back().scene->OnFocusGained();
}

}  // namespace kt
