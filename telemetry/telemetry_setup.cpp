/*
 * Reads the stored consent into the configs of the back ends and builds either the REST back end
 * or a null one. MakeAnalytics and MakeIssueReporter decide alike, by platform and by whether
 * endpoint and key are both set, and call the matching config function only for the REST case.
 * Callers get a usable object either way.
 */
#include "telemetry/telemetry_setup.h"

#include "foundation/player_prefs.h"

namespace kt {

MetricsConfig MakeMetricsConfig(IPlayerPrefs& prefs, const TelemetrySettings& settings) {
    // Development builds ask too: consent is the player's, whatever the build.
    const bool consent = prefs.GetBool(AnalyticsSettings::PrefsKeySendUserData, false);
    return MetricsConfig{settings.MetricsApiKey, consent, consent};
}

CrashReportConfig MakeCrashReportConfig(IPlayerPrefs& prefs, const TelemetrySettings& settings) {
    // This is a preference of its own: consent to analytics does not extend to crash reports.
    const bool consent = prefs.GetBool(IssueReportingSettings::PrefsKeySendUserData, false);
    return CrashReportConfig{settings.CrashReportApiKey, consent};
}

std::shared_ptr<IAnalytics> MakeAnalytics(RuntimePlatform platform, const TelemetrySettings& settings,
                                          AnalyticsDeviceFacts facts, MetricsRESTAnalytics::Services services) {
    if (!AnalyticsSettings::UseRESTAPI(platform) || !settings.MetricsConfigured())
        return std::make_shared<NullAnalytics>();
    // std::move is only a cast here; services is still whole when its Prefs is read in the same
    // call.
    return std::make_shared<MetricsRESTAnalytics>(MakeMetricsConfig(services.Prefs, settings),
                                                  MetricsRESTAnalytics::Options{settings.METRICS_API_URI},
                                                  std::move(facts), std::move(services));
}

IssueReporterParts MakeIssueReporter(RuntimePlatform platform, const TelemetrySettings& settings,
                                     IPlayerPrefs& prefs, bool developmentBuild, ReportFactory::App app,
                                     ReportFactory::Device device,
                                     CrashReportRESTIssueReporter::Services services) {
    // Only the reporter exists in this case, so callers must test Logger and Rest for null before
    // using them.
    if (!IssueReportingSettings::UseRESTAPI(platform) || !settings.CrashReportConfigured())
        return {std::make_shared<NullIssueReporter>(), nullptr, nullptr};
    CrashReportRESTIssueReporter::Options options;
    options.Uri = settings.CRASHREPORT_API_URI;
    options.NotifierUrl = settings.CrashReportNotifierUrl;
    options.DevelopmentBuild = developmentBuild;
    // The reporter gets the texts it must keep out of its reports.
    options.Secrets = settings.Secrets();
    auto rest = std::make_shared<CrashReportRESTIssueReporter>(MakeCrashReportConfig(prefs, settings), options,
                                                               std::move(app), std::move(device),
                                                               std::move(services));
    // All three pointers share one object, which lives until the last of them is released.
    return {rest, rest, rest};
}

}  // namespace kt
