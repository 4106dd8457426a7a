/*
 * Sorts incoming room messages by game and keeps those that arrive too early until the log has
 * grown to them. TakeOfGame drains a queue, HoldAhead stores an event under its UID, and NextFor
 * hands it out once the log size reaches that UID.
 */
#include "controller/net_inbox.h"

#include <utility>

#include "engine/log.h"

namespace kt {

// A message without a seed counts for every game.
bool NetInbox::OfGame(const GameEvent& event, int32_t game) {
    return !event.gameSeed || *event.gameSeed == game;
}

std::vector<GameEvent> NetInbox::TakeOfGame(std::deque<GameEvent>& messages, int32_t game) {
    std::vector<GameEvent> taken;
    std::deque<GameEvent> otherGames;
    while (!messages.empty()) {
        GameEvent ev = std::move(messages.front());
        messages.pop_front();
        if (!ev.eventData) {
            Log::Warning("Skipping an empty room message");
            continue;
        }
        if (OfGame(ev, game))
            taken.push_back(std::move(ev));
        else
            otherGames.push_back(std::move(ev));
    }
    messages = std::move(otherGames);
    return taken;
}

NetInbox::Hold NetInbox::HoldAhead(GameEvent event, std::size_t limit) {
    // Reads eventData unchecked, so the caller must pass a non-empty event, as TakeOfGame returns.
    const int32_t uid = event.eventData->UID;
    if (_ahead.contains(uid)) return Hold::Duplicate;
    if (_ahead.size() >= limit) return Hold::Full;
    _ahead.emplace(uid, std::move(event));
    return Hold::Held;
}

std::optional<GameEvent> NetInbox::NextFor(int32_t logSize) {
    // With log size 5, a first held UID of 5 is released and one of 6 waits.
    if (_ahead.empty() || _ahead.begin()->first > logSize) return std::nullopt;
    GameEvent ev = std::move(_ahead.begin()->second);
    _ahead.erase(_ahead.begin());
    return ev;
}

const GameEvent* NetInbox::Held(int32_t uid) const {
    auto it = _ahead.find(uid);
    return it == _ahead.end() ? nullptr : &it->second;
}

bool NetInbox::AnyUnqueued(const std::deque<GameEvent>& messages, int32_t game,
                           FunctionRef<bool(const GameEvent&)> test) const {
    for (const GameEvent& ev : messages)
        if (OfGame(ev, game) && test(ev)) return true;
    for (const auto& [uid, ev] : _ahead)
        if (OfGame(ev, game) && test(ev)) return true;
    return false;
}

}  // namespace kt
