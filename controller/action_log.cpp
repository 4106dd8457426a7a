/*
 * Keeps actions in one list with a position that separates played entries from waiting ones.
 * Enqueue appends at the end, Dequeue moves the position past the next entry, and the resulting
 * hash is then stored in the entry just passed, so a hash can be written only after a Dequeue. The
 * searches walk the list from a start index derived from that position. Writing and reading JSON
 * carry the entries, while a log that has been read starts again at position 0.
 */
#include "controller/action_log.h"

#include <stdexcept>

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "engine/log.h"

namespace kt {

void GameActionLog::Enqueue(ActionPtr action) {
    // The position does not move, so enqueuing on a fully played log makes the new entry the next
    // one to play.
    _actions.push_back(std::make_shared<ActionLogEntry>(ActionLogEntry{0, std::move(action)}));
}

ActionPtr GameActionLog::Dequeue() {
    // Peek throws on an empty queue before the position changes, so a failed Dequeue leaves the
    // log as it was.
    ActionPtr a = Peek();
    ++_logPosition;
    return a;
}

ActionPtr GameActionLog::Peek() const {
    if (IsEmpty()) {
        throw std::out_of_range("the action log has no unplayed entry (position " +
                                std::to_string(_logPosition) + " of " + std::to_string(Size()) +
                                ")");
    }
    return _actions[static_cast<std::size_t>(_logPosition)]->Action;
}

const GameActionLog::ActionLogEntry* GameActionLog::LastPlayed() const {
    // The position counts the entries passed, so the last played one is at position - 1: at
    // position 3 that is index 2. The upper bound matters because Actions() of an editable log can
    // shorten the list below the position.
    if (_logPosition < 1 || _logPosition > Size()) return nullptr;
    return _actions[static_cast<std::size_t>(_logPosition - 1)].get();
}

uint32_t GameActionLog::CurrentHash() const {
    const ActionLogEntry* e = LastPlayed();
    // A 0 may also mean that the entry was dequeued but its hash is not stored yet.
    return e ? e->ResultingHash : 0;
}

void GameActionLog::SetCurrentHash(uint32_t hash, bool log) {
    // Written before the position is checked, so the line appears even when the store then throws.
    if (log) Log::Debug("Current " + std::to_string(hash));
    OverwriteCurrentHash(hash);
}

void GameActionLog::OverwriteCurrentHash(uint32_t hash) {
    if (!LastPlayed()) {
        throw std::out_of_range("the action log has no played entry to store a hash in");
    }
    // Indexes the list again because LastPlayed gives a const entry. A log made by CloneForEdit
    // shares the entry objects, so the new hash shows there too.
    _actions[static_cast<std::size_t>(_logPosition - 1)]->ResultingHash = hash;
}

std::shared_ptr<GameActionLog> GameActionLog::CopyOfFirst(int32_t count) const {
    auto copy = std::make_shared<GameActionLog>();
    // Entries are new objects with their hashes copied, so a hash stored in the copy leaves this
    // log alone; the action objects themselves stay shared. A count of 0 or less gives an empty
    // log.
    for (int32_t i = 0; i < count && i < Size(); ++i)
        copy->_actions.push_back(std::make_shared<ActionLogEntry>(*_actions[static_cast<std::size_t>(i)]));
    return copy;
}

bool GameActionLog::ShouldCheckHash() const {
    const ActionLogEntry* e = LastPlayed();
    return e && !IsUnhashable(e->Action.get());
}

bool GameActionLog::IsPresent(const IGameAction* action) const {
    for (const auto& e : _actions) {
        // Compares addresses, so an equal action held in another object does not count.
        if (e && e->Action.get() == action) return true;
    }
    return false;
}

bool GameActionLog::IsValid() const {
    if (_actions.empty()) return false;
    for (const auto& e : _actions) {
        if (!e || !e->Action) return false;
    }
    return true;
}

template <class F>
bool GameActionLog::AnyFrom(int32_t start, F&& test) const {
    // A start of position - 1 + offset is -1 at position 0 with offset 0; it is raised to the
    // first entry. The test may be handed a null action and has to cope with it.
    if (start < 0) start = 0;
    for (int32_t i = start; i < Size(); ++i) {
        const auto& e = _actions[static_cast<std::size_t>(i)];
        if (e && test(e->Action.get())) return true;
    }
    return false;
}

namespace {

bool Answers(const IGameAction* a, ePCard type, int32_t id) {
    // The cast gives null for a null action as well as for one that is no decision, so both answer
    // false.
    const auto* d = dynamic_cast<const DecisionResultAction*>(a);
    return d && d->SourcePcardID == id && d->SourcePcardType == type;
}

}  // namespace

bool GameActionLog::ContainsActionForContext(ePCard type, int32_t id) const {
    return AnyFrom(0, [&](const IGameAction* a) { return Answers(a, type, id); });
}

bool GameActionLog::ContainsUnplayedActionForContext(ePCard type, int32_t id,
                                                     int32_t offset) const {
    // At position 3, offset 0 starts at index 2, the entry last dequeued, and offset 1 at index 3,
    // the next to play.
    const int32_t start = _logPosition - 1 + offset;
    if (start >= Size()) return false;
    return AnyFrom(start, [&](const IGameAction* a) { return Answers(a, type, id); });
}

bool GameActionLog::ContainsUnplayedAction(
    const std::function<bool(const IGameAction&)>& condition, int32_t offset) const {
    const int32_t start = _logPosition - 1 + offset;
    if (start >= Size()) return false;
    return AnyFrom(start, [&](const IGameAction* a) {
        // Runs before the condition and stops with the first match, so the debug lines show how
        // far the search went.
        Log::Debug("Analysing " + (a ? a->ToString() : std::string("null")));
        return a && condition(*a);
    });
}

bool GameActionLog::HasLeaderSelections() const {
    return AnyFrom(0, [](const IGameAction* a) {
        return dynamic_cast<const LeaderSelectionAction*>(a) != nullptr;
    });
}

bool GameActionLog::HasAmuletSelections() const {
    return AnyFrom(0, [](const IGameAction* a) {
        return dynamic_cast<const AmuletSelectionAction*>(a) != nullptr;
    });
}

ActionPtr GameActionLog::GetLastAction(int32_t postoffset) const {
    // Computed in 64 bits so that an extreme postoffset cannot overflow. At position 0 with
    // postoffset 0 the index is -1, which gives null.
    const int64_t i = static_cast<int64_t>(_logPosition) - 1 + postoffset;
    if (i < 0 || i >= Size()) return nullptr;
    const auto& e = _actions[static_cast<std::size_t>(i)];
    return e ? e->Action : nullptr;
}

std::shared_ptr<PostmortemActionLog> GameActionLog::CloneForEdit() const {
    auto copy = std::make_shared<PostmortemActionLog>();
    // Copies the list of pointers, not the entries: adding or removing entries in the copy leaves
    // this log alone, but changing an entry changes it in both.
    copy->SetActions(_actions);
    return copy;
}

std::shared_ptr<PostmortemActionLog> PostmortemActionLog::CloneForEdit() const {
    // In a const method shared_from_this yields a pointer to const, hence the cast. The caller
    // gets this same log, so its edits and position are shared, unlike the base class's new list.
    return std::const_pointer_cast<PostmortemActionLog>(shared_from_this());
}

Json GameActionLog::WriteCommon(std::string_view className) const {
    Json j = NewRecord(className);
    Json entries = Json::array();
    for (const auto& e : _actions) {
        if (!e) {
            // A null entry keeps its place in the array, so the later entries keep their indexes.
            entries.push_back(nullptr);
            continue;
        }
        Json entry = NewRecord(kEntryClassName);
        entry["ResultingHash"] = e->ResultingHash;
        entry["Action"] = e->Action ? e->Action->ToJson() : Json(nullptr);
        entries.push_back(std::move(entry));
    }
    j["_actions"] = TaggedArray(json_tags::List(kEntryClassName), std::move(entries));
    // Written for readers of the JSON; FromJson takes the size from the entries it reads.
    j["Size"] = Size();
    return j;
}

Json GameActionLog::ToJson() const { return WriteCommon(kClassName); }

Json PostmortemActionLog::ToJson() const {
    Json j = WriteCommon(kClassName);
    // Also not read back by FromJson.
    j["LogPosition"] = _logPosition;
    return j;
}

std::shared_ptr<GameActionLog> GameActionLog::FromJson(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    std::shared_ptr<GameActionLog> log;
    // The tag picks the class to build, so an editable log comes back as one; the reading of
    // entries below is the same for both.
    if (r.Tag() == json_tags::Record(kClassName)) {
        log = std::make_shared<GameActionLog>();
    } else if (r.Tag() == json_tags::Record(PostmortemActionLog::kClassName)) {
        log = std::make_shared<PostmortemActionLog>();
    } else {
        ctx.Fail("expected an action log (\"" + json_tags::Record(kClassName) +
                 "\"), found the tag \"" + r.Tag() + "\"");
    }
    r.Member("_actions", [&](const Json& m) {
        ReadTaggedArray(m, ctx, json_tags::List(kEntryClassName), [&](const Json& e, std::size_t) {
            ObjectReader er(e, ctx);
            if (er.Tag() != json_tags::Record(kEntryClassName)) {
                ctx.Fail("expected a log entry (\"" + json_tags::Record(kEntryClassName) +
                         "\"), found the tag \"" + er.Tag() + "\"");
            }
            auto entry = std::make_shared<ActionLogEntry>();
            entry->ResultingHash = er.UInt("ResultingHash", 0);
            er.Member("Action", [&](const Json& a) { entry->Action = ReadAction(a, ctx); });
            // Catches an entry whose Action member was never read into an object. The member's
            // scope is opened by hand here because the error is raised outside er.Member.
            if (!entry->Action) {
                JsonReadContext::Scope scope(ctx, "Action");
                ctx.Fail("the log entry holds no action");
            }
            // Appended only once complete, in array order, which is the order of replay.
            log->_actions.push_back(std::move(entry));
        });
    });
    return log;
}

}  // namespace kt
