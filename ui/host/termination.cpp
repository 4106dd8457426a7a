/*
 * Carries SIGINT and SIGTERM from a signal handler to the Qt event loop through a pipe. The
 * handler writes a byte, the notifier wakes Read, and Read emits `requested`. The pipe is
 * process-wide and doubles as the mark that a watcher is active, so a second instance does
 * nothing.
 */
#include "ui/host/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "engine/log.h"

namespace kt {
namespace {

// The pipe the handler writes to; the one piece of process-wide state a signal handler can reach.
int gPipe[2] = {-1, -1};
// The replaced actions, in the order of kSignals, for the destructor to restore.
struct sigaction gPrevious[2];
constexpr int kSignals[2] = {SIGINT, SIGTERM};

extern "C" void OnTerminationSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    const ssize_t written = ::write(gPipe[1], &byte, 1);  // a full pipe already holds a request
    (void)written;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (gPipe[0] >= 0) {
        Log::Warning("Termination signals: already watched; this one stays inactive");
        return;
    }
    if (::pipe(gPipe) != 0) {
        Log::Warning("Termination signals: no pipe; the default handlers stay");
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    // Non-blocking on both ends: the handler cannot hang on a full pipe, and the loop in Read ends
    // once the pipe is empty.
    for (int fd : gPipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed only once the pipe is ready for the handler to write to.
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
    _notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignals::Read);
}

TerminationSignals::~TerminationSignals() {
    // An inactive instance has no notifier and must leave the active one's pipe and handlers
    // alone.
    if (!_notifier) return;
    // Handlers go back before the pipe closes, so no signal writes to a closed descriptor.
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    delete _notifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

// Drains the pipe and emits once for the last signal: bytes 2 and 15 waiting together give a
// single requested(15).
void TerminationSignals::Read() {
    unsigned char byte = 0;
    int last = 0;
    while (::read(gPipe[0], &byte, 1) == 1) last = byte;
    if (!last) return;
    Log::Info(last == SIGINT ? "Interrupted: closing" : "Asked to end: closing");
    emit requested(last);
}

// Needs the application object to exist already. The caller must hold the result, since destroying
// it restores the old handlers.
std::unique_ptr<TerminationSignals> TerminationSignals::QuitApplicationOnSignal() {
    auto watch = std::make_unique<TerminationSignals>();
    QObject::connect(watch.get(), &TerminationSignals::requested, QCoreApplication::instance(),
                     [] { QCoreApplication::quit(); });
    return watch;
}

}  // namespace kt
