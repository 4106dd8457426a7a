#pragma once
// The game's analytics mapper. Nothing in the game calls the analytics back end for gameplay:
// scenes, dialogs and the tutorial publish messages on named channels, and this service drains
// its subscription once per second and turns them into events (APP_BOOT, GAME_START, GAME_END,
// TUTORIAL_STEP, SCENE_TRANSITION). Interface messages are only counted and reported with the
// next game start or end. Nothing is processed before the first boot message "boot".

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "foundation/pubsub.h"
#include "telemetry/analytics.h"
#include "telemetry/analytics_messages.h"

namespace kt {

class GameSessionService;
class GameTimerService;
class IPlayerPrefs;
class IPushNotifyService;
class NetStatService;
class RoutineRunner;

class KessaTarnAnalytics {
public:
    using GameStartMessage = analytics_messages::GameStartMessage;
    using GameEndMessage = analytics_messages::GameEndMessage;
    using TutorialStepCompleteMessage = analytics_messages::TutorialStepCompleteMessage;
    using ExpandTarnCommonsMessage = analytics_messages::ExpandTarnCommonsMessage;
    using ExpandCommonsMessage = analytics_messages::ExpandCommonsMessage;
    using UnexpandCommonsMessage = analytics_messages::UnexpandCommonsMessage;
    using CardZoomMessage = analytics_messages::CardZoomMessage;
    using PurchaseTarnClickMessage = analytics_messages::PurchaseTarnClickMessage;
    using PurchaseTarnDragMessage = analytics_messages::PurchaseTarnDragMessage;
    using ResultsDeckInfoMessage = analytics_messages::ResultsDeckInfoMessage;
    using VoluntaryPushMessage = analytics_messages::VoluntaryPushMessage;

    struct Services {
        IAnalytics& Analytics;
        IPlayerPrefs& Prefs;
        PubSubService& PubSub;
        GameSessionService& Session;
        GameTimerService& Timers;
        RoutineRunner& Runner;  // the draining routine; its clock measures the second between drains
        const IClock& Clock;    // local time and time zone
        IPushNotifyService* Push = nullptr;   // null: no push platform
        NetStatService* NetStat = nullptr;    // null: "no_connection"
        std::function<std::string()> UserId;  // the user service's user id
        std::function<std::optional<std::string>()> FirstPartyUserId;
        // Run once, when the first boot message opens the gate (the back end may send from then).
        std::function<void()> OnFirstBoot;
        // Run at a new session (the scene director's screen count starts again).
        std::function<void()> OnSessionRegenerate;
    };
    struct Facts {
        std::string FirstParty = "Standalone";  // "DesktopStore", "PhoneStore", "MobileGames"
        std::string Environment = "Dev";        // "Staging", "Production"
        std::string ScreenResolution = "1920x1080";  // used when no resolution was chosen
    };

    KessaTarnAnalytics(Services services, Facts facts);
    ~KessaTarnAnalytics();
    KessaTarnAnalytics(const KessaTarnAnalytics&) = delete;
    KessaTarnAnalytics& operator=(const KessaTarnAnalytics&) = delete;

    // Subscribes to the six channels and starts draining.
    void Initialize();
    // Processes every queued message now (the draining routine does this once per second).
    void Drain();

    bool Booted() const { return _booted; }

    // 2 × t rounded to the nearest integer (halves to even), halved.
    static double RoundToHalf(double t);

private:
    void ProcessMessage(const MessageEnvelope& envelope);
    AnalyticsProps BuildBootStandardProps();
    AnalyticsProps BuildStandardProps();
    AnalyticsProps BuildBootUserProps();
    AnalyticsProps BuildUserProps();
    void AddGameProps(AnalyticsProps& props, const GameStartMessage& m, bool withLaunchMethod);
    Routine ProcessRoutine();

    Services _services;
    Facts _facts;
    Subscriber _subscriptions;
    bool _subscribed = false;
    bool _booted = false;
    RoutineJobPtr _job;
    // UpperCommonsExpandings, LowerCommonsExpandings, CommonsShrinkages, CardZooms,
    // TarnCardPurchaseClicks, TarnCardPurchaseDrags, DeckInfoOpenings, PushButtonPresses.
    std::array<int32_t, 8> _counters{};
};

}  // namespace kt
