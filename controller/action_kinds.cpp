/*
 * Turns tagged JSON records into action and chat objects through a table of registered kinds, and
 * finds the kind of an existing action in the same sort of table. Set modules fill an
 * ActionKindList first. A read then cuts the class name out of the type tag, looks it up and calls
 * the kind's Read, while a legality question goes from the object's runtime type to the kind's
 * Check. Where the caller supplies no table, the base set's is used.
 */
#include "controller/action_kinds.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "controller/decision_actions.h"
#include "controller/set_module.h"

namespace kt {

namespace {

template <class Kind>
const Kind* FindIn(const std::vector<Kind>& kinds, std::string_view className) {
    auto it = std::find_if(kinds.begin(), kinds.end(),
                           [&](const Kind& k) { return k.ClassName == className; });
    // The pointer aims into the vector, so a later Add may leave it dangling; finish filling the
    // table before keeping a result.
    return it == kinds.end() ? nullptr : &*it;
}

template <class Kind>
void AddTo(std::vector<Kind>& kinds, Kind kind) {
    // Reading looks kinds up by name and Of by type, so a kind sharing either would be hidden
    // behind the earlier one. The throw comes before the push and leaves the list unchanged.
    for (const Kind& k : kinds)
        if (k.ClassName == kind.ClassName || *k.Type == *kind.Type)
            throw std::logic_error("the record class " + std::string(kind.ClassName) +
                                   " is registered twice");
    kinds.push_back(std::move(kind));
}

}  // namespace

void ActionKindList::Add(ActionKind kind) { AddTo(_actions, std::move(kind)); }
void ActionKindList::Add(ChatKind kind) { AddTo(_chats, std::move(kind)); }

const ActionKind* ActionKindList::FindAction(std::string_view className) const {
    return FindIn(_actions, className);
}

const ChatKind* ActionKindList::FindChat(std::string_view className) const {
    return FindIn(_chats, className);
}

const ActionKind* ActionKindList::Of(const IGameAction& action) const {
    // Asked for every played action: the identity of the class's type object decides at once in
    // almost every case; the class name (and a full type comparison, since a class outside the
    // modules may borrow a registered name) is the fallback.
    const std::type_info& t = typeid(action);
    for (const ActionKind& k : _actions)
        if (k.Type == &t) return &k;
    const ActionKind* k = FindAction(action.ClassName());
    // PlayVia and CheckVia cast with static_cast on the strength of this match, so an equal name
    // alone must not be enough.
    return k && *k->Type == t ? k : nullptr;
}

ActionKindList BuildActionKinds(std::span<const SetModule* const> modules) {
    ActionKindList list;
    for (const SetModule* module : modules) module->RegisterKinds(list);
    return list;
}

const ActionKindList& ActionKinds() {
    // Must stand before kinds, whose initialiser reads it on the first call.
    static const SetModule* const base[] = {&BaseSetModule()};
    static const ActionKindList kinds = BuildActionKinds(base);
    return kinds;
}

bool IsLegalAction(GameState& gs, const IGameAction& action, const ActionKindList* kinds) {
    const ActionKind* k = ActionKindsOr(kinds).Of(action);
    // The tests run left to right, so Check is reached only with a kind found for the action's
    // exact class.
    return !k || !k->Check || k->Check(gs, action);
}

// Reading tagged records.

namespace {

// The class name a tag of ours names, or empty.
std::string_view ClassOfTag(std::string_view tag) {
    // With a namespace prefix "N." and a module "M", the tag "N.Foo, M" gives "Foo". The result is
    // a view into the tag's own characters, so it is usable only while they live.
    const std::string suffix = ", " + std::string(json_tags::kModule);
    if (!tag.starts_with(json_tags::kNamespace) || !tag.ends_with(suffix)) return {};
    tag.remove_prefix(json_tags::kNamespace.size());
    tag.remove_suffix(suffix.size());
    return tag;
}

// Never returns, which lets the readers dereference their kind right after the null test.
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
    const ActionKind* kind = ActionKindsOr(ctx.Kinds()).FindAction(ClassOfTag(r.Tag()));
    if (!kind) FailUnknown(r, ctx, "action");
    // Tested before Read, so a record of the wrong sort is refused without being built.
    // JsonMemberReader::Nested asks for this base and would otherwise get null from its cast.
    if (declared == ActionBase::HarvestPhase && !kind->HarvestPhase) {
        ctx.Fail("the type tag \"" + r.Tag() +
                 "\" names no harvest-phase action, which this member must hold");
    }
    return kind->Read(r, ctx);
}

std::shared_ptr<IGameChat> ReadChat(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    const ChatKind* kind = ActionKindsOr(ctx.Kinds()).FindChat(ClassOfTag(r.Tag()));
    if (!kind) FailUnknown(r, ctx, "chat");
    return kind->Read(r, ctx);
}

ActionPtr ReadActionText(std::string_view text, const std::string& source,
                         const ActionKindList* kinds) {
    const Json j = ParseSaveText(text, source);
    JsonReadContext ctx(source, kinds);
    return ReadAction(j, ctx);
}

std::vector<std::string_view> RegisteredActionClasses() { return Names(ActionKinds().Actions()); }
std::vector<std::string_view> RegisteredChatClasses() { return Names(ActionKinds().Chats()); }

void CheckActionSeat(const IGameAction& action, int32_t seatCount, JsonReadContext& ctx) {
    const bool marker = dynamic_cast<const GameOverMarker*>(&action) != nullptr;
    // With 4 seats an ordinary action may carry 0 to 3, the marker -1 to 3.
    const int32_t lo = marker ? -1 : 0;
    if (action.PlayerIdx < lo || action.PlayerIdx >= seatCount) {
        // Alive while Fail runs, so that the reported path includes this member.
        JsonReadContext::Scope scope(ctx, "PlayerIdx");
        ctx.Fail("the seat " + std::to_string(action.PlayerIdx) + " is not one of the game's " +
                 std::to_string(seatCount) + " seats");
    }
    if (const auto* undo = dynamic_cast<const UndoPurchaseAction*>(&action)) {
        JsonReadContext::Scope scope(ctx, "Action");
        // The purchase carries its own seat, held to the same limits; the scope places an error
        // inside the undo.
        CheckActionSeat(*undo->Action, seatCount, ctx);
    }
}

}  // namespace kt
