#pragma once
// How the composition root chooses and configures the telemetry back ends. The endpoints and
// keys are deployment settings, empty by default: a build that was not given them sends nothing
// anywhere. Whether user data goes out follows the player's stored choice in every build.

#include <memory>
#include <string>

#include "foundation/platform_info.h"
#include "telemetry/analytics.h"
#include "telemetry/crash_report.h"

namespace kt {

class IPlayerPrefs;

struct TelemetrySettings {
    std::string METRICS_API_URI;
    std::string MetricsApiKey;
    std::string CRASHREPORT_API_URI;
    std::string CrashReportApiKey;
    std::string CrashReportNotifierUrl;

    bool MetricsConfigured() const { return !METRICS_API_URI.empty() && !MetricsApiKey.empty(); }
    bool CrashReportConfigured() const { return !CRASHREPORT_API_URI.empty() && !CrashReportApiKey.empty(); }
    // Every key and endpoint: texts never to be logged or written into a report.
    std::vector<std::string> Secrets() const {
        return {METRICS_API_URI, MetricsApiKey, CRASHREPORT_API_URI, CrashReportApiKey};
    }
};

// The user id and IP address only with the preference "analytics_user_data" (default off).
MetricsConfig MakeMetricsConfig(IPlayerPrefs& prefs, const TelemetrySettings& settings);
// The user's id, name and e-mail only with the preference "crashreport_user_data" (default off).
CrashReportConfig MakeCrashReportConfig(IPlayerPrefs& prefs, const TelemetrySettings& settings);

// The REST back end where the platform uses it and the service is configured; else the null one.
std::shared_ptr<IAnalytics> MakeAnalytics(RuntimePlatform platform, const TelemetrySettings& settings,
                                          AnalyticsDeviceFacts facts, MetricsRESTAnalytics::Services services);

struct IssueReporterParts {
    std::shared_ptr<IIssueReporter> Reporter;
    // The same object when it takes the exception service's errors; null for the null reporter.
    std::shared_ptr<IExceptionLogger> Logger;
    std::shared_ptr<CrashReportRESTIssueReporter> Rest;
};
IssueReporterParts MakeIssueReporter(RuntimePlatform platform, const TelemetrySettings& settings,
                                     IPlayerPrefs& prefs, bool developmentBuild, ReportFactory::App app,
                                     ReportFactory::Device device,
                                     CrashReportRESTIssueReporter::Services services);

}  // namespace kt
