#pragma once
// The warnings our QML files log while this lives: a binding that reads a property of nothing, a
// binding loop, an unknown property. Qt logs them and carries on with a wrong value, so a layout
// that draws well in one state can log in another; the tests and the scripted games count them
// as failures.
//
// One collector at a time, on the GUI thread: it replaces the message handler while it lives and
// hands every message on to the one it replaced.

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace kt {

class QmlWarnings {
public:
    QmlWarnings() {
        _current = this;
        _previous = qInstallMessageHandler(&Handle);
    }
    ~QmlWarnings() {
        qInstallMessageHandler(_previous);
        _current = nullptr;
    }
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;

    const std::vector<std::string>& All() const { return _warnings; }
    bool Empty() const { return _warnings.empty(); }
    // The first one, or "" (for a test's message).
    std::string First() const { return _warnings.empty() ? std::string() : _warnings.front(); }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (_current && type >= QtWarningMsg && message.contains(QLatin1String(".qml")))
            _current->_warnings.push_back(message.toStdString());
        if (_current && _current->_previous) _current->_previous(type, context, message);
    }
    static inline QmlWarnings* _current = nullptr;
    QtMessageHandler _previous = nullptr;
    std::vector<std::string> _warnings;
};

}  // namespace kt
