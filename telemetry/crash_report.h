#pragma once
// Crash-report back ends. The exception service hands every captured error and breadcrumb to the
// bound reporter (IExceptionLogger); the rest of the program reports internal errors and
// switches the user data on and off through IIssueReporter. The REST reporter writes each report
// as the crash-report service's JSON payload, keeps unsent reports in the storage file
// "bugreports" so that they survive a crash, and posts them through the web-request handler.
// The cache file is written on a thread of the reporter's own: a report costs its caller (the
// frame) a copy of the cached reports, never the file's write, and the reports of one frame
// cost one write.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "telemetry/exception_service.h"

namespace kt {

class IStorage;
class WebRequestHandler;

struct CrashReportConfig {
    std::string APIKey;  // a deployment setting, never a literal of the code
    bool EnableUserData = false;
};

class IIssueReporter {
public:
    virtual ~IIssueReporter() = default;
    virtual void ReportInternalError(const std::string& errorMessage) = 0;
    // Applies at once, also to reports already queued.
    virtual void SetUserDataEnabled(bool enableUserData) = 0;
};

class NullIssueReporter final : public IIssueReporter {
public:
    void ReportInternalError(const std::string&) override {}
    void SetUserDataEnabled(bool) override {}
};

// The signed-in user as the user service knows it.
struct CrashReportUser {
    std::string Id;
    std::string Name;
    std::string Email;
};

struct StackTraceElement {
    std::string file;
    int32_t lineNumber = 0;
    std::string method;
    bool operator==(const StackTraceElement&) const = default;
};

// Builds the payloads: one shared user, app and device record, and the last 25 breadcrumbs.
class ReportFactory {
public:
    static constexpr std::size_t BREADCRUMB_COUNT_MAX = 25;

    struct App {
        std::string id;
        std::string version;
        int32_t versionCode = 0;
        std::string buildUUID;
        std::string releaseStage;
    };
    struct Device {
        std::string model;
        std::string osName;
    };

    // `localTimestamp` gives the local time as "yyyy-MM-ddTHH:mm:ss+hh:mm". Every text in
    // `secrets` is replaced by "[redacted]" in breadcrumbs and errors.
    ReportFactory(App app, Device device, std::string notifierUrl,
                  std::function<std::string()> localTimestamp, std::vector<std::string> secrets);

    void SetUser(CrashReportUser user) { _user = std::move(user); }
    void AddBreadcrumb(const std::string& description, const std::string& title, BreadcrumbType type);
    // One report; its "apiKey" is empty and its "user" is filled in when it is written (Write).
    nlohmann::ordered_json Create(const std::string& name, const std::string& reason,
                                  const std::string& stackTrace) const;
    // The report's JSON text with the current user and the given key.
    std::string Write(nlohmann::ordered_json report, const std::string& apiKey) const;

    std::size_t BreadcrumbCount() const { return _breadcrumbs.size(); }

    // One element per frame found in the stack trace, in order.
    static std::vector<StackTraceElement> ParseStackTrace(std::string_view stackTrace);
    // The class part of the first frame whose method name is dotted; "<unknown>" when none is.
    static std::string ErrorContext(std::string_view stackTrace);

private:
    App _app;
    Device _device;
    std::string _notifierUrl;
    std::function<std::string()> _localTimestamp;
    std::vector<std::string> _secrets;
    CrashReportUser _user;
    std::deque<nlohmann::ordered_json> _breadcrumbs;
};

class CrashReportRESTIssueReporter final : public IIssueReporter, public IExceptionLogger {
public:
    static constexpr const char* REPORTS_FILE_NAME = "bugreports";
    static constexpr const char* REPORTS_SENT_FILE_NAME = "bugreceipts";

    struct Options {
        std::string Uri;  // CRASHREPORT_API_URI, a deployment setting
        std::string NotifierUrl;
        bool DevelopmentBuild = false;
        std::size_t MaxCachedReports = 32;  // the oldest cached report goes first
        // Reports waiting to be posted; beyond it the oldest waiting report is dropped (it stays
        // in the cache for a later run while the cache holds it).
        std::size_t MaxQueuedReports = 32;
        // Texts never written into a report: the keys and endpoints of every service.
        std::vector<std::string> Secrets;
    };
    struct Services {
        WebRequestHandler& Web;
        IStorage& Storage;
        std::function<CrashReportUser()> User;
        std::function<std::string()> LocalTimestamp;
    };

    CrashReportRESTIssueReporter(CrashReportConfig config, Options options, ReportFactory::App app,
                                 ReportFactory::Device device, Services services);
    ~CrashReportRESTIssueReporter() override;

    // Builds the factory and reads the previous run's cache.
    void Initialize();
    // A sign-in: the user data is applied again.
    void OnUserLogin();
    // Posts the first queued report when no post is in flight; once per frame.
    void Tick();

    void LogException(const std::string& name, const std::string& reason,
                      const std::string& stackTrace) override;
    void AddBreadcrumb(const std::string& description, const std::string& title,
                       BreadcrumbType type) override;
    void ReportInternalError(const std::string& errorMessage) override;
    void SetUserDataEnabled(bool enableUserData) override;

    std::size_t QueuedCount() const;
    std::size_t CachedCount() const;
    // Waits until the cache file holds every report cached so far (the destructor does too).
    void FlushCache();
    uint64_t DroppedCount() const;  // reports dropped from a full queue
    bool PostInFlight() const;
    // The receipt of a report text: a 32-bit hash in decimal, the same in every run.
    static std::string Receipt(std::string_view reportJson);
    // The report texts of a cache text; an unterminated frame is dropped.
    static std::vector<std::string> SplitCache(std::string_view cacheText);

private:
    void ApplyUserData();
    void Enqueue(nlohmann::ordered_json report);
    void CacheReport(const std::string& json);
    void SaveCache();
    // Log lines to write once the lock is released.
    std::vector<std::pair<LogLevel, std::string>> AttemptToInitialiseReportCache();

    CrashReportConfig _config;
    Options _options;
    Services _services;
    std::unique_ptr<ReportFactory> _reporter;
    ReportFactory::App _app;
    ReportFactory::Device _device;
    std::deque<nlohmann::ordered_json> _reports;
    bool _posting = false;
    uint64_t _dropped = 0, _droppedLogged = 0;
    std::vector<std::string> _receipts;
    std::deque<std::string> _cachedReports;
    class CacheWriter;
    std::unique_ptr<CacheWriter> _cacheWriter;
    mutable std::recursive_mutex _lock;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace kt
