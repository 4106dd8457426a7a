#pragma once
// What the benchmarks of a program at rest measure with: the process's processor time and an
// event loop left to itself.

#include <QEventLoop>
#include <QTimer>

#include <ctime>

namespace kt::bench {

// The processor time of the whole process (every thread), in seconds.
inline double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Lets the event loop run for `ms` of real time, sleeping while it has nothing to do.
inline void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kt::bench
