#pragma once
// A set's module for tests that adds one action kind of its own, with a handler that does
// nothing: what a reader or a controller given only the base set's table must not know, and one
// given this module's table must read and play.

#include <string_view>

#include "controller/actions.h"
#include "controller/set_module.h"

namespace kt::testing {

class OwnKindAction final : public Record<OwnKindAction, IGameAction> {
public:
    static constexpr std::string_view kClassName = "OwnKindTestAction";
    explicit OwnKindAction(int32_t seat) : Record(seat) {}
};

const SetModule& OwnKindModule();

}  // namespace kt::testing
