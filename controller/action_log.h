#pragma once
// The action log: at once the queue of actions waiting to be played and the full history of the
// game. The game loop takes the next unplayed entry, plays it and stores the state hash that
// results; a saved game is the configuration plus this log, replayed from its first entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controller/actions.h"
#include "config/json_io.h"

namespace kt {

class PostmortemActionLog;

class GameActionLog {
public:
    static constexpr std::string_view kClassName = "GameActionLog";
    static constexpr std::string_view kEntryClassName = "GameActionLog+ActionLogEntry";

    struct ActionLogEntry {
        uint32_t ResultingHash = 0;  // state hash after the entry was played; 0 until stored
        ActionPtr Action;
    };
    using EntryPtr = std::shared_ptr<ActionLogEntry>;

    GameActionLog() = default;
    virtual ~GameActionLog() = default;

    // Appends {0, action}.
    void Enqueue(ActionPtr action);
    // The next unplayed action; Dequeue advances past it. Both need !IsEmpty() (else
    // std::out_of_range).
    ActionPtr Dequeue();
    ActionPtr Peek() const;
    // No unplayed entry remains (played entries may).
    bool IsEmpty() const { return _logPosition >= Size(); }
    int32_t Size() const { return static_cast<int32_t>(_actions.size()); }

    // The hash stored in the last played entry; 0 when no entry has been played.
    uint32_t CurrentHash() const;
    // Writes the debug line "Current <hash>" when log is set, then OverwriteCurrentHash.
    void SetCurrentHash(uint32_t hash, bool log);
    // Sets the last played entry's hash (std::out_of_range when none has been played).
    void OverwriteCurrentHash(uint32_t hash);
    // The last played action is not Unhashable (false when nothing has been played).
    bool ShouldCheckHash() const;

    // Some entry holds this very action object.
    bool IsPresent(const IGameAction* action) const;
    // At least one entry, and no entry or action is null.
    bool IsValid() const;
    // Some entry, played or not, holds a decision answering the card (kind, id).
    bool ContainsActionForContext(ePCard type, int32_t id) const;
    // The same from index position - 1 + offset on: offset 0 includes the entry being played.
    bool ContainsUnplayedActionForContext(ePCard type, int32_t id, int32_t offset) const;
    // From index position - 1 + offset on, writes "Analysing <action>" for each and returns
    // whether the condition holds for one.
    bool ContainsUnplayedAction(const std::function<bool(const IGameAction&)>& condition,
                                int32_t offset) const;
    bool HasLeaderSelections() const;
    bool HasAmuletSelections() const;
    // The action at index position - 1 + postoffset (0: last played, 1: next unplayed), or null.
    ActionPtr GetLastAction(int32_t postoffset) const;

    // A new log of copies of the first `count` entries (all when there are fewer), at position 0.
    std::shared_ptr<GameActionLog> CopyOfFirst(int32_t count) const;

    // An editable copy holding the same entry objects, at position 0.
    virtual std::shared_ptr<PostmortemActionLog> CloneForEdit() const;

    const std::vector<EntryPtr>& Entries() const { return _actions; }
    int32_t Position() const { return _logPosition; }

    virtual Json ToJson() const;
    // Reads a GameActionLog or a PostmortemActionLog; the position starts at 0. Every entry must
    // hold an action.
    static std::shared_ptr<GameActionLog> FromJson(const Json& j, JsonReadContext& ctx);

protected:
    Json WriteCommon(std::string_view className) const;
    const ActionLogEntry* LastPlayed() const;
    template <class F>
    bool AnyFrom(int32_t start, F&& test) const;

    std::vector<EntryPtr> _actions;
    int32_t _logPosition = 0;
};

// An editable copy of a log for tools that inspect or cut it.
class PostmortemActionLog final : public GameActionLog,
                                  public std::enable_shared_from_this<PostmortemActionLog> {
public:
    static constexpr std::string_view kClassName = "PostmortemActionLog";

    void SetActions(const std::vector<EntryPtr>& entries) { _actions = entries; }
    std::vector<EntryPtr>& Actions() { return _actions; }
    int32_t LogPosition() const { return _logPosition; }
    // The copy itself (it must be held by a shared_ptr).
    std::shared_ptr<PostmortemActionLog> CloneForEdit() const override;

    Json ToJson() const override;
};

}  // namespace kt
