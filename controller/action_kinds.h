#pragma once
// Action kinds: every class of action (and of chat record) that a log, a saved game or a room
// payload may hold is described once, by one ActionKind:
//
//   its tag         the class name of the "$type" tag, and the C++ class it names;
//   read / write    the record's reading constructor, then its own VisitMembers list (the writer
//                   is IGameAction::ToJson, which walks the same list);
//   its handler     the controller's routine that plays it (none for markers and passes, which
//                   the loop reads itself);
//   its check       where one exists, the test of whether the action may be played now; the
//                   handler, the opponents and the test stand-ins all ask that one test;
//   declining       for an answer that may decline its choice, the test of whether it did
//                   (the cards' abilities ask it of the answer just played).
//
// A set's module (controller/set_module.h) lists its kinds in one place; BuildActionKinds makes the
// table of a list of modules. Adding a kind is its class and one line in its module; nothing else
// in the controller changes.

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "config/json_io.h"
#include "controller/actions.h"
#include "engine/routine.h"

namespace kt {

// Reading the action and chat records that saved games and room payloads hold. The classes they
// may name form a closed list: the kinds the set modules register (below).
// A tag naming no registered kind, or one naming a class that is not of the member's declared
// type, is an error. No other class is ever built.
//
// Reading follows the records' reading constructors: each class is made from the stored members
// that its reading constructor takes (a missing one gives 0, false, an empty list or a zero
// currency), then every stored member is assigned over it. So a stored member keeps its stored
// value and a member missing from older JSON keeps the constructor's value.

// The declared type of the member being read.
enum class ActionBase {
    Any,           // IGameAction (log entries, room payloads)
    HarvestPhase,  // HarvestPhaseAction (the purchase inside an undo)
};

// Reads one tagged action, of a kind in ctx's table (the base set's when it has none). Throws
// SaveFormatError naming ctx's source and member path.
ActionPtr ReadAction(const Json& j, JsonReadContext& ctx, ActionBase declared = ActionBase::Any);
std::shared_ptr<IGameChat> ReadChat(const Json& j, JsonReadContext& ctx);

// Reads an action from the text of a room payload or a tool; kinds: the table its tag may name
// (null: the base set's).
ActionPtr ReadActionText(std::string_view text, const std::string& source,
                         const ActionKindList* kinds = nullptr);

// The class names of the base set's table, in table order (concrete classes only).
std::vector<std::string_view> RegisteredActionClasses();
std::vector<std::string_view> RegisteredChatClasses();

// A seat index an action may carry in a game of seatCount seats: 0 to seatCount - 1, and -1 for
// the game-over marker. Checks an undo's purchase too. Throws SaveFormatError at ctx's path.
void CheckActionSeat(const IGameAction& action, int32_t seatCount, JsonReadContext& ctx);

class GameController;
class GameState;

// The JSON reader of VisitMembers: assigns each stored member over the value already there, so
// a stored member keeps its stored value and one missing from older JSON keeps the reading
// constructor's.
class JsonMemberReader {
public:
    JsonMemberReader(const ObjectReader& r, JsonReadContext& ctx) : _r(r), _ctx(ctx) {}

    void operator()(std::string_view name, int32_t& v) { v = _r.Int(name, v); }
    void operator()(std::string_view name, bool& v) { v = _r.Bool(name, v); }
    void operator()(std::string_view name, std::string& v) {
        if (_r.Has(name)) v = _r.NullableString(name, std::nullopt).value_or(std::string());
    }
    void operator()(std::string_view name, std::vector<int32_t>& v) {
        if (_r.Has(name)) v = _r.IntArray(name);
    }
    void operator()(std::string_view name, Currency& v) {
        _r.Member(name, [&](const Json& m) { v = CurrencyFromJson(m, _ctx); });
    }
    void operator()(std::string_view name, std::optional<Transaction>& v) {
        if (!_r.Has(name)) return;
        v.reset();
        _r.Member(name, [&](const Json& m) { v = TransactionFromJson(m, _ctx); });
    }
    template <class E>
        requires std::is_enum_v<E>
    void operator()(std::string_view name, E& v) {
        v = _r.Enum(name, v, EnumRange<E>::lo, EnumRange<E>::hi);
    }
    // Written for readers of the JSON, never read back.
    void ReadOnly(std::string_view, int32_t&) {}
    // The purchase inside an undo; already read when the undo was constructed.
    void Nested(std::string_view name, std::shared_ptr<HarvestPhaseAction>& a) {
        if (a) return;
        _r.Member(name, [&](const Json& m) {
            a = std::dynamic_pointer_cast<HarvestPhaseAction>(
                ReadAction(m, _ctx, ActionBase::HarvestPhase));
        });
    }

private:
    const ObjectReader& _r;
    JsonReadContext& _ctx;
};

// One kind of tagged record (an action or a chat).
template <class Base>
struct RecordKind {
    std::string_view ClassName;
    const std::type_info* Type = nullptr;
    // Builds the record from a tagged object whose tag names this kind.
    std::function<std::shared_ptr<Base>(const ObjectReader&, JsonReadContext&)> Read;
};

using ChatKind = RecordKind<IGameChat>;

struct ActionKind : RecordKind<IGameAction> {
    // Plays the action (already known to be of this kind); null: the controller's handler does
    // nothing with it.
    using PlayFn = Routine (*)(GameController&, IGameAction&);
    // Whether the action may be played now in the game state.
    using CheckFn = bool (*)(GameState&, const IGameAction&);
    // Whether the answer declined its choice.
    using DeclinedFn = bool (*)(const IGameAction&);

    // A purchase of the harvest phase: it may stand inside an undo.
    bool HarvestPhase = false;
    PlayFn Play = nullptr;
    CheckFn Check = nullptr;
    DeclinedFn Declined = nullptr;

    ActionKind PlayedBy(PlayFn play) const {
        ActionKind k = *this;
        k.Play = play;
        return k;
    }
    ActionKind CheckedBy(CheckFn check) const {
        ActionKind k = *this;
        k.Check = check;
        return k;
    }
    ActionKind DeclinedWhen(DeclinedFn declined) const {
        ActionKind k = *this;
        k.Declined = declined;
        return k;
    }
};

// The kinds of every module, in the order the modules list them.
class ActionKindList {
public:
    // A class name or class registered twice is a std::logic_error.
    void Add(ActionKind kind);
    void Add(ChatKind kind);

    const ActionKind* FindAction(std::string_view className) const;
    const ChatKind* FindChat(std::string_view className) const;
    // The kind of the action's own class, or null for a class no module registers.
    const ActionKind* Of(const IGameAction& action) const;

    const std::vector<ActionKind>& Actions() const { return _actions; }
    const std::vector<ChatKind>& Chats() const { return _chats; }

private:
    std::vector<ActionKind> _actions;
    std::vector<ChatKind> _chats;
};

struct SetModule;

// The kinds the modules register, in the modules' order (std::logic_error for a class two of
// them register).
ActionKindList BuildActionKinds(std::span<const SetModule* const> modules);

// The kinds of the base set's module (built once, on first use; immutable afterwards): the table
// of the readers, controllers and runners that are given none. Its decision kinds answer every
// set's cards.
const ActionKindList& ActionKinds();
// kinds, or the base set's table when it is null.
inline const ActionKindList& ActionKindsOr(const ActionKindList* kinds) {
    return kinds ? *kinds : ActionKinds();
}

// Whether the action may be played now: its kind's check (in kinds, null: the base set's table),
// or true for a kind that has none (its handler checks it when played) and for a class no module
// registers.
bool IsLegalAction(GameState& gs, const IGameAction& action, const ActionKindList* kinds = nullptr);

// ---- Building kinds (for the modules) ----

// make(r, ctx) builds the record as its reading constructor would; the stored members are then
// assigned over it.
template <class T, class Base = IGameAction, class Make>
auto MakeKind(Make make) {
    using Kind = std::conditional_t<std::is_same_v<Base, IGameAction>, ActionKind, ChatKind>;
    Kind k;
    k.ClassName = T::kClassName;
    k.Type = &typeid(T);
    k.Read = [make](const ObjectReader& r, JsonReadContext& ctx) -> std::shared_ptr<Base> {
        std::shared_ptr<T> record = make(r, ctx);
        JsonMemberReader members(r, ctx);
        record->VisitMembers(members);
        return record;
    };
    if constexpr (std::is_same_v<Kind, ActionKind>)
        k.HarvestPhase = std::is_base_of_v<HarvestPhaseAction, T>;
    return k;
}

// A record whose reading constructor takes only the seat (read as 0).
template <class T>
ActionKind SeatKind() {
    return MakeKind<T>([](const ObjectReader&, JsonReadContext&) { return std::make_shared<T>(0); });
}

// A record whose reading constructor takes the given zero values.
template <class T, class... Zeros>
ActionKind ZeroedKind(Zeros... zeros) {
    return MakeKind<T>(
        [=](const ObjectReader&, JsonReadContext&) { return std::make_shared<T>(zeros...); });
}

// A decision's reading constructor: every own value 0, and the context card 0 when it takes
// one, else the null card.
template <class T, class... Zeros>
ActionKind DecisionKind(Zeros... zeros) {
    return MakeKind<T>([=](const ObjectReader&, JsonReadContext&) {
        auto d = std::make_shared<T>(zeros...);
        d->SourceContextCardID = T::kReadsContext ? 0 : kNullCardId;
        return d;
    });
}

namespace action_kind_detail {
template <class M>
struct HandlerOf;
template <class C, class T>
struct HandlerOf<Routine (C::*)(T&)> {
    using Action = T;
};
template <class M>
struct MemberOf;
template <class T>
struct MemberOf<int32_t T::*> {
    using Record = T;
};
template <class F>
struct CheckOf;
template <class T>
struct CheckOf<bool (*)(GameState&, const T&)> {
    using Action = T;
};
}  // namespace action_kind_detail

// The kind's PlayFn from a controller member taking the action's class, e.g.
// PlayVia<&GameController::HandlePlantingPush>. Instantiate it where GameController is complete.
template <auto Handler>
Routine PlayVia(GameController& controller, IGameAction& action) {
    using T = typename action_kind_detail::HandlerOf<decltype(Handler)>::Action;
    return (controller.*Handler)(static_cast<T&>(action));
}

// The kind's CheckFn from a check taking the action's class.
template <auto Check>
bool CheckVia(GameState& gs, const IGameAction& action) {
    using T = typename action_kind_detail::CheckOf<decltype(Check)>::Action;
    return Check(gs, static_cast<const T&>(action));
}

// The kind's DeclinedFn of an answer that declines by naming the null card in Member, e.g.
// DeclinedWhenNull<&DecisionDiscardAction::CardID>.
template <auto Member>
bool DeclinedWhenNull(const IGameAction& action) {
    using T = typename action_kind_detail::MemberOf<decltype(Member)>::Record;
    return static_cast<const T&>(action).*Member == kNullCardId;
}

}  // namespace kt
