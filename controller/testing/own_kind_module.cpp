/*
 * Builds one constexpr module that registers OwnKindAction with a handler that finishes at once,
 * and that has no function for registering abilities.
 */
#include "controller/testing/own_kind_module.h"

#include "controller/action_kinds.h"

namespace kt::testing {

const SetModule& OwnKindModule() {
    static constexpr SetModule module{
        "OwnKind", {},
        [](ActionKindList& kinds) {
            kinds.Add(SeatKind<OwnKindAction>().PlayedBy(
                [](GameController&, IGameAction&) -> Routine { co_return; }));
        },
        nullptr};
    return module;
}

}  // namespace kt::testing
