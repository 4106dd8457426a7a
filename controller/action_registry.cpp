/*
 * Turns tagged JSON back into action and chat objects. The type tag is cut down to a class name,
 * the name is looked up in the table of kinds, and the kind found does the reading. A failed
 * lookup ends in an error through the read context, so no object comes back half read. Seats are
 * checked in a separate step, because reading does not know the seat count.
 */
#include "controller/action_registry.h"

#include <string>

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"

namespace kt {

namespace {

// The class name a tag of ours names, or empty.
std::string_view ClassOfTag(std::string_view tag) {
    // The result is a view into the tag's own characters, so it must not outlive that text.
    const std::string suffix = ", " + std::string(json_tags::kModule);
    if (!tag.starts_with(json_tags::kNamespace) || !tag.ends_with(suffix)) return {};
    tag.remove_prefix(json_tags::kNamespace.size());
    tag.remove_suffix(suffix.size());
    return tag;
}

[[noreturn]] void FailUnknown(const ObjectReader& r, JsonReadContext& ctx, const char* what) {
    ctx.Fail("the type tag \"" + r.Tag() + "\" names no known " + what + " class");
}

template <class Kind>
std::vector<std::string_view> Names(const std::vector<Kind>& kinds) {
    std::vector<std::string_view> names;
    for (const Kind& k : kinds) names.push_back(k.ClassName);
    return names;
}

}  // namespace

ActionPtr ReadAction(const Json& j, JsonReadContext& ctx, ActionBase declared) {
    ObjectReader r(j, ctx);
    const ActionKind* kind = ActionKinds().FindAction(ClassOfTag(r.Tag()));
    if (!kind) FailUnknown(r, ctx, "action");
    // Checked before Read, so an action of the wrong branch is never built.
    if (declared == ActionBase::HarvestPhase && !kind->HarvestPhase) {
        ctx.Fail("the type tag \"" + r.Tag() +
                 "\" names no harvest-phase action, which this member must hold");
    }
    return kind->Read(r, ctx);
}

std::shared_ptr<IGameChat> ReadChat(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    const ChatKind* kind = ActionKinds().FindChat(ClassOfTag(r.Tag()));
    if (!kind) FailUnknown(r, ctx, "chat");
    return kind->Read(r, ctx);
}

ActionPtr ReadActionText(std::string_view text, const std::string& source) {
    const Json j = ParseSaveText(text, source);
    JsonReadContext ctx(source);
    return ReadAction(j, ctx);
}

std::vector<std::string_view> RegisteredActionClasses() { return Names(ActionKinds().Actions()); }
std::vector<std::string_view> RegisteredChatClasses() { return Names(ActionKinds().Chats()); }

void CheckActionSeat(const IGameAction& action, int32_t seatCount, JsonReadContext& ctx) {
    const bool marker = dynamic_cast<const GameOverMarker*>(&action) != nullptr;
    // In a game of 4 seats, 0 to 3 pass and 4 fails; -1 passes for the marker alone.
    const int32_t lo = marker ? -1 : 0;
    if (action.PlayerIdx < lo || action.PlayerIdx >= seatCount) {
        JsonReadContext::Scope scope(ctx, "PlayerIdx");
        ctx.Fail("the seat " + std::to_string(action.PlayerIdx) + " is not one of the game's " +
                 std::to_string(seatCount) + " seats");
    }
    // The purchase stores a seat of its own, so it is checked separately, with "Action" added to
    // the error path.
    if (const auto* undo = dynamic_cast<const UndoPurchaseAction*>(&action)) {
        JsonReadContext::Scope scope(ctx, "Action");
        CheckActionSeat(*undo->Action, seatCount, ctx);
    }
}

}  // namespace kt
