/*
 * Captures log lines and exceptions as they happen and hands them on later. OnLog splits an
 * error's text into a name and a reason and queues it unless an equal one is on record; Tick
 * drains the queue, moves each error to that record and passes it to the loggers, then the
 * viewers. Breadcrumbs skip the queue and reach the loggers at once, on the thread that logged.
 * One recursive lock guards the queue, the record and the viewers, and stays held during the
 * callbacks. Loggers have to be added before Initialize hooks the log.
 */
#include "telemetry/exception_service.h"

#include <algorithm>
#include <stdexcept>

namespace kt {
namespace {

// The result is a view into the argument, so it lives only as long as that text. Text of nothing
// but whitespace gives an empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Only the first colon separates: "IOError: a: b" gives name "IOError" and reason "a: b". Text
// without a colon gets the name "Exception", so "boom" and "Exception: boom" split alike.
void Split(std::string_view message, std::string& name, std::string& reason) {
    auto colon = message.find(':');
    if (colon == std::string_view::npos) {
        name = "Exception";
        reason = std::string(Trim(message));
    } else {
        name = std::string(Trim(message.substr(0, colon)));
        reason = std::string(Trim(message.substr(colon + 1)));
    }
}

}  // namespace

const char* BreadcrumbTypeName(BreadcrumbType type) {
    switch (type) {
        case BreadcrumbType::navigation: return "navigation";
        case BreadcrumbType::request: return "request";
        case BreadcrumbType::process: return "process";
        case BreadcrumbType::log: return "log";
        case BreadcrumbType::user: return "user";
        case BreadcrumbType::state: return "state";
        case BreadcrumbType::error: return "error";
        case BreadcrumbType::manual: return "manual";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "manual";
}

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "?";
}

ExceptionService::LoggedException::LoggedException(std::string_view message, std::string stackTrace,
                                                   float timestamp)
    : StackTrace(std::move(stackTrace)), Timestamp(timestamp) {
    Split(message, Name, Reason);
}

// Splits the message just as the constructor does, so both sides are compared in trimmed form; the
// stack traces must match exactly.
bool ExceptionService::LoggedException::IsSameError(std::string_view message,
                                                    const std::string& stackTrace) const {
    std::string name, reason;
    Split(message, name, reason);
    return name == Name && reason == Reason && stackTrace == StackTrace;
}

// OnLog calls gameTime on whichever thread logs a new error, so it must be callable from each of
// them.
ExceptionService::ExceptionService(std::vector<std::shared_ptr<IExceptionLogger>> loggers,
                                   std::function<float()> gameTime, float bugDelay)
    : _exceptionLogger(std::move(loggers)), _gameTime(std::move(gameTime)), _bugDelay(bugDelay) {}

ExceptionService::~ExceptionService() {
    // The sink holds this object's address, so it must not outlive the service.
    if (_logSink) Log::RemoveSink(_logSink);
}

void ExceptionService::AddLogger(std::shared_ptr<IExceptionLogger> logger) {
    if (!logger) throw std::invalid_argument("ExceptionService.AddLogger: logger is null");
    std::lock_guard lock(_lock);
    if (_logSink) throw std::logic_error("ExceptionService.AddLogger: the service is already initialised");
    _exceptionLogger.push_back(std::move(logger));
}

void ExceptionService::Initialize(bool thisThreadOnly) {
    // A second call changes nothing; a second sink would capture every line twice.
    if (_logSink) return;
    // Lines below Error only become breadcrumbs, which go to the loggers alone: without one the
    // sink takes errors only, so the lines below them take no lock (a headless game's log).
    const LogLevel least = _exceptionLogger.empty() ? LogLevel::Error : LogLevel::Debug;
    _logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        LogType type = level == LogLevel::Error     ? LogType::Error
                       : level == LogLevel::Warning ? LogType::Warning
                                                    : LogType::Log;
        // The sink receives no stack trace, so errors from the log are told apart by name and
        // reason alone.
        OnLog(text, std::string(), type);
    }, thisThreadOnly, least);
}

void ExceptionService::OnLog(std::string_view condition, const std::string& stackTrace, LogType type) {
    // The lock is recursive because a logger or viewer called under it may itself log and come
    // back here on the same thread.
    std::lock_guard lock(_lock);
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: {
            bool seen = std::any_of(_lastException.begin(), _lastException.end(),
                                    [&](const LoggedException& e) { return e.IsSameError(condition, stackTrace); });
            if (!seen) _exceptions.emplace_back(condition, stackTrace, _gameTime());
            // A repeated error still leaves a breadcrumb. The breadcrumb reaches the loggers
            // before the error does, since the error waits for Tick.
            AddBreadcrumbLocked(std::string(condition), std::string("Log ") + LogTypeName(type),
                                BreadcrumbType::error);
            break;
        }
        case LogType::Log:
            AddBreadcrumbLocked(std::string(condition), "Log", BreadcrumbType::log);
            break;
        case LogType::Warning:
            AddBreadcrumbLocked(std::string(condition), "Log Warning", BreadcrumbType::log);
            break;
        default:
            throw std::invalid_argument("ExceptionService.OnLog: unknown log type " +
                                        std::to_string(static_cast<int>(type)));
    }
}

// The pointer must hold an exception, as rethrowing a null one is undefined. Rethrowing is how the
// message is reached.
void ExceptionService::HandleException(const std::exception_ptr& e) {
    std::string message;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        // The prefix supplies the colon that Split cuts at: what() of "open: denied" keeps that
        // whole text as its reason instead of turning "open" into the name.
        message = std::string("Exception: ") + ex.what();
    } catch (...) {
        message = "Exception: unknown exception";
    }
    OnLog(message, std::string(), LogType::Exception);
}

void ExceptionService::DirectorOnOnSceneChanged(const std::string& sceneName) {
    std::lock_guard lock(_lock);
    AddBreadcrumbLocked(sceneName, "Scene Changed", BreadcrumbType::navigation);
}

void ExceptionService::AddBreadcrumb(const std::string& name, const std::string& title,
                                     BreadcrumbType type) {
    std::lock_guard lock(_lock);
    AddBreadcrumbLocked(name, title, type);
}

// The caller holds the lock.
void ExceptionService::AddBreadcrumbLocked(const std::string& name, const std::string& title,
                                           BreadcrumbType type) {
    for (auto& logger : _exceptionLogger) logger->AddBreadcrumb(name, title, type);
}

void ExceptionService::RegisterCallback(const ExceptionViewer& viewer) {
    if (!viewer.callback) throw std::invalid_argument("ExceptionService.RegisterCallback: viewer is null");
    std::lock_guard lock(_lock);
    if (std::find(_exceptionViewer.begin(), _exceptionViewer.end(), viewer) == _exceptionViewer.end()) {
        _exceptionViewer.push_back(viewer);
    }
}

void ExceptionService::DeregisterCallback(const ExceptionViewer& viewer) {
    // The callback must be set here too, although only target and operation decide which viewer is
    // removed.
    if (!viewer.callback) throw std::invalid_argument("ExceptionService.DeregisterCallback: viewer is null");
    std::lock_guard lock(_lock);
    auto it = std::find(_exceptionViewer.begin(), _exceptionViewer.end(), viewer);
    if (it == _exceptionViewer.end()) {
        throw std::logic_error("ExceptionService.DeregisterCallback: viewer is not registered");
    }
    _exceptionViewer.erase(it);
}

void ExceptionService::Tick() {
    std::lock_guard lock(_lock);
    // Errors that a logger or viewer causes during the drain are handed on in this same call.
    while (!_exceptions.empty()) {
        // Recorded before the callbacks run, so a logger that logs this same error again does not
        // queue it anew and keep the loop going.
        _lastException.push_back(_exceptions.front());
        _exceptions.pop_front();
        LoggedException e = _lastException.back();
        // A logger or viewer that throws ends this drain; what is still queued goes next frame.
        for (auto& logger : _exceptionLogger) logger->LogException(e.Name, e.Reason, e.StackTrace);
        auto viewers = _exceptionViewer;  // a viewer may deregister itself
        // Working from the copy, a viewer deregistered by an earlier one still gets this error.
        for (auto& v : viewers) v.callback(e);
        float now = _gameTime();
        // The age counts from capture, not from the hand-on. With a delay of 1.0, an error
        // captured at 10.0 stays on record at 11.0 and leaves it at 11.5.
        std::erase_if(_lastException, [&](const LoggedException& r) {
            return now - r.Timestamp > _bugDelay;
        });
    }
}

std::size_t ExceptionService::PendingCount() const {
    std::lock_guard lock(_lock);
    return _exceptions.size();
}

}  // namespace kt
