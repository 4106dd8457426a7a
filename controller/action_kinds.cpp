#include "controller/action_kinds.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "controller/set_module.h"

namespace kt {

namespace {

template <class Kind>
const Kind* FindIn(const std::vector<Kind>& kinds, std::string_view className) {
    auto it = std::find_if(kinds.begin(), kinds.end(),
                           [&](const Kind& k) { return k.ClassName == className; });
    return it == kinds.end() ? nullptr : &*it;
}

template <class Kind>
void AddTo(std::vector<Kind>& kinds, Kind kind) {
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
    return k && *k->Type == t ? k : nullptr;
}

const ActionKindList& ActionKinds() {
    static const ActionKindList kinds = [] {
        ActionKindList list;
        BaseSetModule().RegisterKinds(list);
        return list;
    }();
    return kinds;
}

bool IsLegalAction(GameState& gs, const IGameAction& action) {
    const ActionKind* k = ActionKinds().Of(action);
    return !k || !k->Check || k->Check(gs, action);
}

}  // namespace kt
