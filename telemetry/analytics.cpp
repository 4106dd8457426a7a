/*
 * Turns analytics events into JSON records, keeps them in a bounded in-memory queue and uploads
 * them one at a time as form posts with a checksum. LogEvent builds a record and hands it to
 * CacheEvent, which makes room, queues it and sees to it that the poster routine is running. That
 * routine wakes once per interval and posts the front record if no post is unanswered, sending has
 * been started and endpoint and key are set. The web callbacks then remove the record or leave it
 * for another try, and set _postNext again, the flag through which they and the routine take
 * turns.
 */
#include "telemetry/analytics.h"

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/log.h"
#include "foundation/game_session.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "telemetry/web_request.h"

namespace kt {
int64_t EpochTime(UtcTime now) {
    using namespace std::chrono;
    // With this base, 09:00 UTC on 1970-01-01 gives 3600000 and midnight of that day gives
    // -28800000. Record times and upload times both come from here, so they can be compared
    // directly.
    const auto base = sys_days(year(1970) / 1 / 1) + hours(8);
    return round<milliseconds>(now - base).count();
}

std::pair<std::string, std::string> SplitOsDescription(std::string_view description) {
    std::vector<std::size_t> spaces;
    // Only the first three spaces count. "Mac OS X 10.15.7" has them at 3, 6 and 8, so the cut at
    // 8 gives "Mac OS X" and " 10.15.7", the version keeping its leading space. "Ubuntu 22.04" has
    // one space and is cut there.
    for (std::size_t i = 0; i < description.size() && spaces.size() < 3; ++i)
        if (description[i] == ' ') spaces.push_back(i);
    if (spaces.empty()) return {std::string(description), std::string(description)};
    const std::size_t at = spaces.back();
    return {std::string(description.substr(0, at)), std::string(description.substr(at))};
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest reports success as 1. The exception thrown otherwise passes through BuildBody to
    // PostFirstCachedAnalyticsEvent, which drops the record and lets the queue go on.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string FormEscape(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (char ch : bytes) {
        // Where char is signed, a byte above 127 would be negative and the shift below would index
        // outside the hex table. Taken as unsigned, the UTF-8 bytes C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '*') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The two platform lists share no entry, so a platform has one back end at most; the editors are
// in neither and get false.
bool AnalyticsSettings::Enabled(RuntimePlatform p) { return UseRESTAPI(p) || UseEmbeddedSDK(p); }

bool AnalyticsSettings::UseRESTAPI(RuntimePlatform p) {
    return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::WindowsPlayer ||
           p == RuntimePlatform::LinuxPlayer || p == RuntimePlatform::Switch;
}

bool AnalyticsSettings::UseEmbeddedSDK(RuntimePlatform p) {
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

MetricsRESTAnalytics::MetricsRESTAnalytics(MetricsConfig config, Options options,
                                           AnalyticsDeviceFacts facts, Services services)
    : _config(std::move(config)),
      _options(std::move(options)),
      _facts(std::move(facts)),
      _services(std::move(services)),
      _fallbackTempDeviceID(GameSessionService::NewGuid()) {
    std::tie(_osName, _osVersion) = SplitOsDescription(_facts.OsDescription);
    // With a limit of 0, CacheEvent would erase from an empty queue on the first event.
    if (_options.MaxCachedEvents == 0) _options.MaxCachedEvents = 1;
}

MetricsRESTAnalytics::~MetricsRESTAnalytics() {
    // The routine works on this object's members, so it must stop before they are destroyed. Web
    // callbacks can still arrive afterwards; they check _life instead.
    if (_poster) _services.Runner.Stop(_poster);
}

void MetricsRESTAnalytics::Initialize() {
    Log::Info("Initialising Metrics REST");
    LogEvent("session_start");
}

// Starts no routine itself: a poster already waiting on queued records sees the flag on its next
// pass.
void MetricsRESTAnalytics::StartSending() { _sending = true; }

void MetricsRESTAnalytics::SetUserId(const std::string& userId) {
    // An id passed while the setting is off is lost, so after switching it on SetUserId has to be
    // called again.
    if (_config.EnableUserID) _userId = userId;
}

void MetricsRESTAnalytics::SetUserIdEnabled(bool enableUserId) {
    if (!enableUserId) _userId.reset();
    _config.EnableUserID = enableUserId;
}

void MetricsRESTAnalytics::LogEvent(const std::string& eventName) {
    // Events logged by name alone repeat the user properties of the last full call. The copy keeps
    // the argument apart from the field which the other overload assigns.
    const AnalyticsProps userprops = _currentUserProps;
    LogEvent(eventName, AnalyticsProps::object(), userprops);
}

std::string MetricsRESTAnalytics::DeviceId() {
    IPlayerPrefs& prefs = _services.Prefs;
    // The id is made once and then read back, so it lasts as long as the preferences keep it. If
    // reading yields nothing, the id from the constructor serves, which is the same for all
    // records of this object.
    if (!prefs.HasKey(ANALYTICS_KEY_DEVICE_ID))
        prefs.SetString(ANALYTICS_KEY_DEVICE_ID, GameSessionService::NewGuid());
    return prefs.GetString(ANALYTICS_KEY_DEVICE_ID, _fallbackTempDeviceID).value_or(_fallbackTempDeviceID);
}

void MetricsRESTAnalytics::LogEvent(const std::string& eventName, const AnalyticsProps& props,
                                    const AnalyticsProps& userprops) {
    _currentUserProps = userprops.is_object() ? userprops : AnalyticsProps::object();
    AnalyticsProps record = AnalyticsProps::object();
    record["event_type"] = eventName;
    record["event_id"] = _eventId;
    record["timestamp"] = EpochTime(_services.Clock.UtcNow());
    record["user_id"] = _userId ? AnalyticsProps(*_userId) : AnalyticsProps(nullptr);
    record["device_id"] = DeviceId();
    record["device_manufacturer"] = "";
    record["version_name"] = _facts.VersionName;
    record["os_name"] = _osName;
    record["os_version"] = _osVersion;
    record["platform"] = "Windows";
    record["language"] = _services.LanguageCode ? _services.LanguageCode() : std::string();
    record["device_model"] = _facts.DeviceModel;
    record["session_id"] = _services.SessionIdHash ? _services.SessionIdHash() : 0u;
    record["user_properties"] = _currentUserProps;
    record["event_properties"] = props.is_object() ? props : AnalyticsProps::object();
    // Numbers start at 0 and are used up even if the record is dropped later, so a lost event
    // shows as a gap.
    ++_eventId;
    CacheEvent(std::move(record));
}

void MetricsRESTAnalytics::CacheEvent(AnalyticsProps record) {
    Log::Debug("Adding analytics event to cache");
    if (_cachedEvents.size() >= _options.MaxCachedEvents) {
        // The oldest record that is not being posted makes room; a failing endpoint must not
        // grow memory for ever.
        auto victim = _cachedEvents.begin();
        // While a post is unanswered the front record is the one being posted. With a limit of 256
        // and record 0 in flight, the next event pushes out record 1. With a limit of 1 the posted
        // record itself has to go, which the Seq check in the success callback allows for.
        if (!_postNext && victim != _cachedEvents.end() && _cachedEvents.size() > 1) ++victim;
        _cachedEvents.erase(victim);
        ++_dropped;
        if (_dropped == 1 || _dropped % 100 == 0)
            Log::Warning("Analytics cache full: oldest events dropped (" + std::to_string(_dropped) +
                         " so far)");
    }
    // Queued before the poster is started, because the routine ends as soon as it finds the queue
    // empty.
    _cachedEvents.push_back({_nextSeq++, std::move(record)});
    if (!_poster || !_poster->Running()) {
        Log::Debug("Creating cached event poster");
        _poster = _services.Runner.Run(PostCachedEvents(), "PostCachedEvents");
    }
}

Routine MetricsRESTAnalytics::PostCachedEvents() {
    for (;;) {
        if (_cachedEvents.empty()) {
            Log::Debug("Finished posting all cached events");
            co_return;
        }
        if (_postNext && _sending && !_options.Uri.empty() && !_config.APIKey.empty()) {
            // Cleared before the call, since the call itself sets it back to true when the record
            // cannot be written.
            _postNext = false;
            PostFirstCachedAnalyticsEvent();
        }
        // Also waits when nothing could be posted, so a closed gate or an unanswered post is
        // checked again once per interval.
        co_await WaitForRealSeconds(_services.Runner.Clock(), _options.PostIntervalSeconds);
    }
}

std::string MetricsRESTAnalytics::BuildBody(const AnalyticsProps& record, int64_t time,
                                            const std::string& apiKey) {
    const std::string json = AnalyticsProps::array({record}).dump();
    const std::string timeText = std::to_string(time);
    // The checksum covers the JSON before escaping and the very same time text that is sent as
    // upload_time; changing either on one side only would make the sum disagree with the form. The
    // dump above throws on text that is not UTF-8.
    const std::string checksum = Md5Hex(std::string(APIVersion) + apiKey + json + timeText);
    return "e=" + FormEscape(json) + "&upload_time=" + timeText + "&checksum=" + checksum +
           "&client=" + apiKey + "&v=" + APIVersion;
}

void MetricsRESTAnalytics::PostFirstCachedAnalyticsEvent() {
    Log::Debug("Posting cached event (Total cached events: " + std::to_string(_cachedEvents.size()) +
               ")");
    const uint64_t seq = _cachedEvents.front().Seq;
    std::string body;
    try {
        body = BuildBody(_cachedEvents.front().Record, EpochTime(_services.Clock.UtcNow()), _config.APIKey);
    } catch (const std::exception& e) {
        // A record that cannot be written (text that is not UTF-8) would block the queue for ever.
        Log::Warning(std::string("Dropping an analytics event that cannot be written: ") + e.what());
        _cachedEvents.pop_front();
        ++_dropped;
        _postNext = true;
        return;
    }
    std::weak_ptr<int> life = _life;
    _services.Web.Post(
        _options.Uri, std::move(body), {{"Content-Type", "application/x-www-form-urlencoded"}},
        [this, life, seq] {
            if (life.expired()) return;
            // The posted record may have been pushed out meanwhile; then the front has another Seq
            // and must stay, as it was not sent.
            if (!_cachedEvents.empty() && _cachedEvents.front().Seq == seq) _cachedEvents.pop_front();
            _postNext = true;
        },
        [this, life](int64_t code, const std::string& message) {
            if (life.expired()) return;
            Log::Warning("Error sending analytics event: " + std::to_string(code) + " ~ " +
                         LogExcerpt(RedactSecrets(message, {_config.APIKey, _options.Uri})));
            // The record stays at the front, so the routine's next pass tries it again.
            _postNext = true;
        });
}

}  // namespace kt
