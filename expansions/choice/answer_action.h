#pragma once
// An ability's answer turned into its decision action: the ability gives the one function that
// builds the action of an answer (beside its own code), and this sink asks the controller
// whether it would take a person's answer and queues it.

#include <utility>

#include "controller/game_controller.h"
#include "rules/prompts/ask.h"

namespace kt {

template <class Make>
class AnswerAction final : public IAnswerSink {
public:
    AnswerAction(GameController& controller, Make make) : _controller(controller), _make(std::move(make)) {}
    bool Accepts(const Answer& answer) override { return _controller.CanQueueAction(*_make(answer)); }
    void Play(const Answer& answer) override { _controller.EnqueueAction(_make(answer)); }

private:
    GameController& _controller;
    Make _make;
};

}  // namespace kt
