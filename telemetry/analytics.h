#pragma once
// Analytics back ends. The game's analytics mapper builds every event as a name plus two
// property maps and hands it to the bound IAnalytics; the REST back end turns each event into a
// record of the analytics service's upload form and posts the records one at a time.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/clock.h"
#include "foundation/platform_info.h"

namespace kt {

class IPlayerPrefs;
class RoutineRunner;
class WebRequestHandler;

// A property map: a JSON object whose members keep the order they were added in. Enumeration
// values are stored as their integers, absent optional values as null.
using AnalyticsProps = nlohmann::ordered_json;

struct MetricsConfig {
    std::string APIKey;  // a deployment setting, never a literal of the code
    bool EnableIPaddress = false;
    bool EnableUserID = false;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Remembered for later events only while sending the user id is allowed.
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsProps& props,
                          const AnalyticsProps& userprops) = 0;
    virtual bool EnableUserID() const = 0;
    // False also forgets the current user id.
    virtual void SetUserIdEnabled(bool enableUserId) = 0;
    virtual void SetIPAddressEnabled(bool enableIp) = 0;
};

class NullAnalytics final : public IAnalytics {
public:
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const AnalyticsProps&, const AnalyticsProps&) override {}
    bool EnableUserID() const override { return false; }
    void SetUserIdEnabled(bool) override {}
    void SetIPAddressEnabled(bool) override {}
};

struct AnalyticsSettings {
    static constexpr const char* PrefsKeySendUserData = "analytics_user_data";
    static bool Enabled(RuntimePlatform p);
    static bool UseRESTAPI(RuntimePlatform p);
    // The phones' client SDK; this build has no such back end (null is bound instead).
    static bool UseEmbeddedSDK(RuntimePlatform p);
};

// What the records say about the device and the build.
struct AnalyticsDeviceFacts {
    std::string VersionName;
    std::string OsDescription;  // the whole operating-system description
    std::string DeviceModel;
};

// Whole milliseconds from 1970-01-01 08:00:00 UTC (the service's time base) to `now`, rounded.
int64_t EpochTime(UtcTime now);
// The operating-system description split into name and version at its third, second or only
// space (the space starts the version); without a space both are the whole text.
std::pair<std::string, std::string> SplitOsDescription(std::string_view description);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// application/x-www-form-urlencoded: letters, digits and "-_.*" stay, a space is "+", every
// other byte "%XX".
std::string FormEscape(std::string_view bytes);

// Posts every event as one record through the web-request handler: one post in flight, at least
// one interval between two posts, the first record dropped only when its post succeeded. Records
// wait in memory in a bounded queue; when it is full the oldest waiting record is dropped and
// counted. Nothing is posted before StartSending (the first boot of the application), nor while
// the endpoint or key is empty.
class MetricsRESTAnalytics final : public IAnalytics {
public:
    static constexpr const char* ANALYTICS_KEY_DEVICE_ID = "device_id";
    static constexpr const char* APIVersion = "2";

    struct Options {
        std::string Uri;  // METRICS_API_URI, a deployment setting
        std::size_t MaxCachedEvents = 256;
        double PostIntervalSeconds = 1.0;
    };
    struct Services {
        WebRequestHandler& Web;
        IPlayerPrefs& Prefs;
        RoutineRunner& Runner;  // its clock measures the interval between posts
        const IClock& Clock;    // the records' times
        std::function<std::string()> LanguageCode;
        std::function<uint32_t()> SessionIdHash;
    };

    MetricsRESTAnalytics(MetricsConfig config, Options options, AnalyticsDeviceFacts facts,
                         Services services);
    ~MetricsRESTAnalytics() override;

    // The load routine's work: logs the event "session_start".
    void Initialize();
    // Opens the gate: posting starts with the records already waiting.
    void StartSending();

    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const AnalyticsProps& props,
                  const AnalyticsProps& userprops) override;
    bool EnableUserID() const override { return _config.EnableUserID; }
    void SetUserIdEnabled(bool enableUserId) override;
    void SetIPAddressEnabled(bool enableIp) override { _config.EnableIPaddress = enableIp; }

    // The upload form of one record at upload time `time`.
    static std::string BuildBody(const AnalyticsProps& record, int64_t time, const std::string& apiKey);

    std::size_t CachedCount() const { return _cachedEvents.size(); }
    uint64_t DroppedCount() const { return _dropped; }
    bool PostInFlight() const { return !_postNext; }

private:
    struct Cached {
        uint64_t Seq;
        AnalyticsProps Record;
    };
    std::string DeviceId();
    void CacheEvent(AnalyticsProps record);
    Routine PostCachedEvents();
    void PostFirstCachedAnalyticsEvent();

    MetricsConfig _config;
    Options _options;
    AnalyticsDeviceFacts _facts;
    Services _services;
    std::string _osName, _osVersion;
    std::deque<Cached> _cachedEvents;
    RoutineJobPtr _poster;
    bool _postNext = true;
    bool _sending = false;
    AnalyticsProps _currentUserProps = AnalyticsProps::object();
    uint32_t _eventId = 0;
    uint64_t _nextSeq = 0;
    uint64_t _dropped = 0;
    std::optional<std::string> _userId;
    std::string _fallbackTempDeviceID;
    std::shared_ptr<int> _life = std::make_shared<int>(0);  // callbacks hold it weakly
};

}  // namespace kt
