#pragma once
// The one place where the program's errors are caught and handed on: every log line (from any
// thread) and every unhandled exception becomes either a breadcrumb or a captured error; once per
// frame the captured errors go to the exception loggers (crash-report back ends) and to the
// registered viewers (boot scene, bug-report dialog, soak runner). An error identical to one
// handed on shortly before is not handed on again.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "foundation/platform_info.h"

namespace kt {

struct IssueReportingSettings {
    // Seconds for which a handed-on error keeps an identical later one from being handed on,
    // unless the service is given another delay.
    static constexpr float kDefaultBugDelay = 1.0f;
    static constexpr const char* PrefsKeySendUserData = "crashreport_user_data";
    static bool Enabled(RuntimePlatform p);
    // The crash-report service's client SDK; this build has no such back end (null is bound).
    static bool UseNativeAPI(RuntimePlatform p);
    static bool UseRESTAPI(RuntimePlatform p);
    // "Editor" in the desktop editors, else the environment's name ("Dev", "Staging", ...).
    static std::string ReleaseStage(RuntimePlatform p, const std::string& environmentName);
};

enum class BreadcrumbType { navigation = 0, request = 1, process = 2, log = 3, user = 4, state = 5, error = 6, manual = 7 };
const char* BreadcrumbTypeName(BreadcrumbType type);

// The engine's log message kinds.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType type);

class IExceptionLogger {
public:
    virtual ~IExceptionLogger() = default;
    virtual void LogException(const std::string& name, const std::string& reason,
                              const std::string& stackTrace) = 0;
    virtual void AddBreadcrumb(const std::string& description, const std::string& title,
                               BreadcrumbType type) = 0;
};

class ExceptionService {
public:
    struct LoggedException {
        LoggedException(std::string_view message, std::string stackTrace, float timestamp);
        std::string Name;
        std::string Reason;
        std::string StackTrace;
        float Timestamp;
        bool IsSameError(std::string_view message, const std::string& stackTrace) const;
    };

    // A viewer is identified by the object it belongs to and an operation id; registering an
    // equal viewer again changes nothing, and an equal one removes it.
    struct ExceptionViewer {
        const void* target = nullptr;
        int operation = 0;
        std::function<void(const LoggedException&)> callback;
        bool operator==(const ExceptionViewer& o) const {
            return target == o.target && operation == o.operation;
        }
    };

    // `gameTime` gives the engine's game time in seconds; `bugDelay` is how many seconds a
    // handed-on error keeps an identical later one from being handed on.
    ExceptionService(std::vector<std::shared_ptr<IExceptionLogger>> loggers,
                     std::function<float()> gameTime,
                     float bugDelay = IssueReportingSettings::kDefaultBugDelay);
    ~ExceptionService();
    ExceptionService(const ExceptionService&) = delete;
    ExceptionService& operator=(const ExceptionService&) = delete;

    // Hooks the process log (every thread, or only the calling one: a headless game beside
    // others counts its own errors). Unhandled exceptions arrive through HandleException and
    // scene changes through DirectorOnOnSceneChanged, which the composition root wires.
    void Initialize(bool thisThreadOnly = false);
    // One more logger, for a back end bound after the service; before Initialize (the log lines
    // it takes are chosen there), else std::logic_error.
    void AddLogger(std::shared_ptr<IExceptionLogger> logger);
    // Hands the captured errors on; once per frame, on the main thread.
    void Tick();

    void RegisterCallback(const ExceptionViewer& viewer);
    void DeregisterCallback(const ExceptionViewer& viewer);
    void AddBreadcrumb(const std::string& name, const std::string& title, BreadcrumbType type);

    void OnLog(std::string_view condition, const std::string& stackTrace, LogType type);
    void HandleException(const std::exception_ptr& e);
    void DirectorOnOnSceneChanged(const std::string& sceneName);

    // Errors captured and not yet handed on.
    std::size_t PendingCount() const;

private:
    void AddBreadcrumbLocked(const std::string& name, const std::string& title, BreadcrumbType type);

    std::vector<std::shared_ptr<IExceptionLogger>> _exceptionLogger;
    std::function<float()> _gameTime;
    float _bugDelay;
    std::deque<LoggedException> _exceptions;
    std::vector<ExceptionViewer> _exceptionViewer;
    std::vector<LoggedException> _lastException;
    mutable std::recursive_mutex _lock;
    int _logSink = 0;
};

}  // namespace kt
