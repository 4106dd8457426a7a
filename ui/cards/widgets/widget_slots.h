#pragma once
// Slots through which card widgets reach the screen in front of them, and the small waits the
// game widgets share.
//
// A slot holds handlers in the order they were installed; invoking it runs every handler. The
// screen that holds the input focus installs its handlers and, when it lets go, removes them or
// puts back the ones it found (Saved / Restore). A slot is an object of the screen set that
// shares it (the game's board, a front-end screen), never process-wide, so two games on one
// machine never call each other's panels.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "ui/host/clock_wait.h"
#include "ui/host/time.h"

namespace kt {

template <class... Args>
class MulticastSlot {
public:
    using Handler = std::function<void(Args...)>;
    // A handler as installed: the id tells two installs of the same function apart.
    struct Entry {
        uint64_t id = 0;
        Handler fn;
    };
    using Id = uint64_t;

    // Appends a handler; returns its id (never 0). An empty function is refused (0).
    Id Add(Handler fn) {
        if (!fn) return 0;
        const Id id = ++_nextId;
        _entries.push_back({id, std::move(fn)});
        return id;
    }
    // Replaces every handler by this one.
    Id Set(Handler fn) {
        _entries.clear();
        return Add(std::move(fn));
    }
    // Removes the handler with `id`; false when it is not installed.
    bool Remove(Id id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }
    bool Contains(Id id) const {
        return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
    }
    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

    // The handlers as they stand, for putting back later.
    std::vector<Entry> Saved() const { return _entries; }
    // Appends the saved handlers that are not installed already: a handler found again (its
    // owner re-installed it meanwhile) is never doubled.
    void Restore(const std::vector<Entry>& saved) {
        for (const Entry& e : saved)
            if (!Contains(e.id)) _entries.push_back(e);
    }

    // Runs every handler in order, over a copy: a handler may install or remove handlers.
    // False when the slot is empty (nothing ran).
    bool Invoke(Args... args) const {
        if (_entries.empty()) return false;
        const std::vector<Entry> entries = _entries;
        for (const Entry& e : entries) e.fn(args...);
        return true;
    }

private:
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

}  // namespace kt
