#pragma once
// Reading the action and chat records that saved games and room payloads hold. The classes they
// may name form a closed list: the kinds the set modules register (controller/action_kinds.h).
// A tag naming no registered kind, or one naming a class that is not of the member's declared
// type, is an error. No other class is ever built.
//
// Reading follows the records' reading constructors: each class is made from the stored members
// that its reading constructor takes (a missing one gives 0, false, an empty list or a zero
// currency), then every stored member is assigned over it. So a stored member keeps its stored
// value and a member missing from older JSON keeps the constructor's value.

#include <memory>
#include <string_view>
#include <vector>

#include "controller/actions.h"
#include "config/json_io.h"

namespace kt {

// The declared type of the member being read.
enum class ActionBase {
    Any,           // IGameAction (log entries, room payloads)
    HarvestPhase,  // HarvestPhaseAction (the purchase inside an undo)
};

// Reads one tagged action. Throws SaveFormatError naming ctx's source and member path.
ActionPtr ReadAction(const Json& j, JsonReadContext& ctx, ActionBase declared = ActionBase::Any);
std::shared_ptr<IGameChat> ReadChat(const Json& j, JsonReadContext& ctx);

// Reads an action from the text of a room payload or a tool.
ActionPtr ReadActionText(std::string_view text, const std::string& source);

// The class names of the registry, in table order (concrete classes only).
std::vector<std::string_view> RegisteredActionClasses();
std::vector<std::string_view> RegisteredChatClasses();

// A seat index an action may carry in a game of seatCount seats: 0 to seatCount - 1, and -1 for
// the game-over marker. Checks an undo's purchase too. Throws SaveFormatError at ctx's path.
void CheckActionSeat(const IGameAction& action, int32_t seatCount, JsonReadContext& ctx);

}  // namespace kt
