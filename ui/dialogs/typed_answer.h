#pragma once
// A dialog whose answer is not a list of ids still follows the base's one-answer rules (answered
// once, "cancelled" when it goes away): the value is held here, and the base's answer only says
// whether it came.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kt {

template <class T>
using TypedAnswerCallback = std::function<void(std::optional<T>)>;

template <class T>
class TypedAnswer {
public:
    // The base's callback for one run: it hands `callback` the value set before the answer, or
    // std::nullopt for a cancelled run (or one answered without a value).
    AnswerCallback Start(TypedAnswerCallback<T> callback) {
        auto slot = std::make_shared<std::optional<T>>();
        _slot = slot;
        return [slot, callback = std::move(callback)](const DialogAnswer& a) {
            if (!callback) return;
            if (a.cancelled || !*slot) callback(std::nullopt);
            else callback(**slot);
        };
    }
    // The value the run's answer carries; set it just before completing the base's answer.
    void Set(T value) {
        if (_slot) *_slot = std::move(value);
    }

private:
    std::shared_ptr<std::optional<T>> _slot;
};

}  // namespace kt
