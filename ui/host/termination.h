#pragma once
// Ends a UI program cleanly on SIGINT (Ctrl+C) and SIGTERM (the system or a test runner asking).
//
// A signal handler may do almost nothing, so it only writes the signal's number to a pipe; the
// GUI thread reads it with a socket notifier and emits `requested`, which programs connect to
// QCoreApplication::quit. The application then returns from exec, and the program tears its
// windows, scenes and services down in order, as when the player closes the window.
//
// Signal dispositions are the process's: make one of these, in main, for the program's life. The
// handlers it replaced are put back when it goes.

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace kt {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    // False when the pipe could not be made (the program then keeps the default handlers).
    bool Active() const { return _notifier != nullptr; }
    // Connects `requested` to QCoreApplication::quit.
    static std::unique_ptr<TerminationSignals> QuitApplicationOnSignal();

signals:
    void requested(int signalNumber);

private:
    void Read();
    QSocketNotifier* _notifier = nullptr;
};

}  // namespace kt
