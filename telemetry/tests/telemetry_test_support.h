#pragma once
// Shared pieces of the telemetry tests: a stepped routine runner on a fake clock, the form
// decoding of the analytics uploads, and a recording analytics back end.

#include <map>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "foundation/clock.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "telemetry/analytics.h"
#include "telemetry/tests/test_http_server.h"

namespace kt::test {

// Routines stepped by hand; each Step is one frame of `frameSeconds` on the fake clock.
struct SteppedRunner {
    FakeClock Clock;
    RoutineScheduler Scheduler;
    RoutineRunner Runner{Scheduler, &Clock};
    explicit SteppedRunner(UtcTime start = UtcTime(std::chrono::sys_days(std::chrono::year(2024) / 1 / 1)))
        : Clock(start) {
        Runner.Initialize();
    }
    void Step(double frameSeconds = 0.1) {
        Scheduler.Tick();
        Clock.Advance(frameSeconds);
    }
};

inline std::string FormUnescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The fields of an upload form, values unescaped, in order.
inline std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string field = body.substr(start, end - start);
        const auto eq = field.find('=');
        out.emplace_back(field.substr(0, eq), eq == std::string::npos ? "" : FormUnescape(field.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

// The record of one upload (its "e" field holds a one-element array).
inline nlohmann::ordered_json UploadedRecord(const TestHttpServer::Request& r) {
    for (const auto& [k, v] : ParseForm(r.body))
        if (k == "e") return nlohmann::ordered_json::parse(v).at(0);
    return {};
}

class RecordingAnalytics final : public IAnalytics {
public:
    struct Event {
        std::string Name;
        AnalyticsProps Props, UserProps;
    };
    void SetUserId(const std::string& id) override { UserIds.push_back(id); }
    void LogEvent(const std::string& name) override { Events.push_back({name, {}, {}}); }
    void LogEvent(const std::string& name, const AnalyticsProps& p, const AnalyticsProps& u) override {
        Events.push_back({name, p, u});
    }
    bool EnableUserID() const override { return UserIdAllowed; }
    void SetUserIdEnabled(bool f) override { UserIdAllowed = f; }
    void SetIPAddressEnabled(bool) override {}
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : Events) out.push_back(e.Name);
        return out;
    }
    std::vector<Event> Events;
    std::vector<std::string> UserIds;
    bool UserIdAllowed = false;
};

}  // namespace kt::test
