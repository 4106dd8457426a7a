#pragma once
// How long a test waits for something that comes from another thread, a socket or a child
// process and usually takes a few hundred milliseconds. A machine busy with builds and other
// tests can hold such work back for seconds, so the limit is generous: a wait ends as soon as its
// condition holds, so the margin costs nothing on a quick machine and only a fault waits it out.
// A check that something does NOT happen waits a short time of its own instead.

#include <chrono>
#include <functional>
#include <thread>

namespace kt::test {

inline constexpr std::chrono::milliseconds kPatience{60'000};

// Calls `step` (and sleeps a millisecond) until `done` holds or `limit` of real time has passed;
// true when it held.
inline bool PatientlyUntil(const std::function<bool()>& done, const std::function<void()>& step = {},
                           std::chrono::milliseconds limit = kPatience) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (step) step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kt::test
