/*
 * Turns queued pub/sub messages into analytics events. Initialize subscribes and starts
 * ProcessRoutine, which calls Drain over and over; Drain hands each envelope to ProcessMessage,
 * where the type of the message, not its channel, picks the event. Properties are built in layers:
 * the boot set first, then the session or lifetime times, then the facts of the game. Two members
 * carry state from one message to the next: _booted, which holds everything back until the first
 * accepted boot, and _counters, which add up interface messages until a game start or end clears
 * them.
 */
#include "telemetry/kessa_tarn_analytics.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "foundation/controller_maps.h"
#include "foundation/game_session.h"
#include "foundation/game_timers.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "telemetry/local_time.h"

namespace kt {
namespace {

using namespace analytics_messages;

// The names under which the counters are reported, in the counters' order.
constexpr std::array<const char*, 8> kCounterNames = {
    "commons_tarn_expands", "commons_advs_expands", "commons_unexpands",     "card_zooms",
    "tarn_purchase_by_click", "tarn_purchase_by_drag", "results_deck_info_checks", "player_push_count"};

// Which counter an interface message adds to; -1 for any other message.
int CounterOf(const IPubSubMessage& m) {
    // The result indexes both kCounterNames and _counters, so all three must keep the same order:
    // a card zoom gives 3, which is reported as "card_zooms".
    if (dynamic_cast<const ExpandTarnCommonsMessage*>(&m)) return 0;
    if (dynamic_cast<const ExpandCommonsMessage*>(&m)) return 1;
    if (dynamic_cast<const UnexpandCommonsMessage*>(&m)) return 2;
    if (dynamic_cast<const CardZoomMessage*>(&m)) return 3;
    if (dynamic_cast<const PurchaseTarnClickMessage*>(&m)) return 4;
    if (dynamic_cast<const PurchaseTarnDragMessage*>(&m)) return 5;
    if (dynamic_cast<const ResultsDeckInfoMessage*>(&m)) return 6;
    if (dynamic_cast<const VoluntaryPushMessage*>(&m)) return 7;
    return -1;
}

const char* GameTypeName(eGameType t) {
    switch (t) {
        case eGameType::Local: return "Local";
        case eGameType::Network: return "Network";
        case eGameType::Tutorial: return "Tutorial";
    }
    // Reached only for a value outside the enumerators.
    return "Local";
}

const char* NetStatusName(NetStatService::Status s) {
    switch (s) {
        case NetStatService::Status::no_connection: return "no_connection";
        case NetStatService::Status::mobile_3g: return "mobile_3g";
        case NetStatService::Status::mobile_4g: return "mobile_4g";
        case NetStatService::Status::wifi: return "wifi";
        case NetStatService::Status::lan: return "lan";
    }
    return "no_connection";
}

// Writes an empty optional as JSON null, so the key stays in the event instead of vanishing.
template <class T>
AnalyticsProps Optional(const std::optional<T>& v) {
    return v ? AnalyticsProps(*v) : AnalyticsProps(nullptr);
}

}  // namespace

KessaTarnAnalytics::KessaTarnAnalytics(Services services, Facts facts)
    : _services(std::move(services)), _facts(std::move(facts)) {}

// The routine is stopped before its subscription is dropped, so no drain can run on a subscriber
// that is gone.
KessaTarnAnalytics::~KessaTarnAnalytics() {
    if (_job) _services.Runner.Stop(_job);
    if (_subscribed) _services.PubSub.UnsubscribeAll(_subscriptions);
}

// Doubling makes each half step a whole number: 1.3 gives 2.6, then 3, then 1.5. Ties go to the
// even number: 1.25 gives 2.5, then 2, then 1.0.
double KessaTarnAnalytics::RoundToHalf(double t) { return RoundHalfToEven(2.0 * t) / 2.0; }

void KessaTarnAnalytics::Initialize() {
    // A second call would add the session callbacks again and start a second routine.
    if (_subscribed) return;
    // The callback holds the timer service rather than this object, so it does not depend on the
    // life of the mapper.
    _services.Session.OnSessionRegenerate.push_back([timers = &_services.Timers] { timers->OnSessionRegenerate(); });
    if (_services.OnSessionRegenerate) _services.Session.OnSessionRegenerate.push_back(_services.OnSessionRegenerate);
    _subscriptions = _services.PubSub.RegisterSubscriber();
    _subscribed = true;
    for (std::string_view channel :
         {TamberTechChannels::Boot, KessaTarnChannels::KTC_Tutorial, KessaTarnChannels::KTC_GameStart,
          KessaTarnChannels::KTC_GameEnd, KessaTarnChannels::KTC_UXEvent, TamberTechChannels::SceneDirector})
        _services.PubSub.Subscribe(_subscriptions, channel);
    // Started last, when the subscription it drains is complete.
    _job = _services.Runner.Run(ProcessRoutine(), "KessaTarnAnalytics");
}

Routine KessaTarnAnalytics::ProcessRoutine() {
    for (;;) {
        // Draining comes before the wait, so messages already queued when the routine starts do
        // not wait a second.
        Drain();
        co_await WaitForRealSeconds(_services.Runner.Clock(), 1.0);
    }
}

void KessaTarnAnalytics::Drain() {
    // Drain is public and may be called before Initialize, when there is no subscription to read.
    if (!_subscribed) return;
    for (const MessageEnvelopePtr& envelope : _services.PubSub.Messages(_subscriptions)) {
        if (!envelope || !envelope->Message) continue;
        try {
            ProcessMessage(*envelope);
        } catch (const std::exception& e) {
            // One bad message must not stop the drain of the others.
            Log::Warning(std::string("Analytics message not processed: ") + e.what());
        }
    }
}

AnalyticsProps KessaTarnAnalytics::BuildBootStandardProps() {
    AnalyticsProps p = AnalyticsProps::object();
    p["client_local_time"] = FormatLocalMicros(ToLocalTime(_services.Clock.UtcNow()));
    p["first_party"] = _facts.FirstParty;
    p["environment"] = _facts.Environment;
    // The screen's own resolution serves twice: as the default of the lookup and as the fallback
    // if the lookup still returns no value.
    std::string resolution =
        _services.Prefs.GetString("SelectedResolution", _facts.ScreenResolution).value_or(_facts.ScreenResolution);
    // "1920x1080" is reported as "1920*1080".
    std::replace(resolution.begin(), resolution.end(), 'x', '*');
    p["screen_resolution"] = resolution;
    p["connection_type"] =
        _services.NetStat ? NetStatusName(_services.NetStat->CurrentStatus()) : "no_connection";
    return p;
}

AnalyticsProps KessaTarnAnalytics::BuildStandardProps() {
    AnalyticsProps p = BuildBootStandardProps();
    // The cast reports whole units and drops any fraction.
    p["time_session"] = static_cast<int64_t>(_services.Timers.CurrentSessionTime);
    p["time_session_gameplay"] = static_cast<int64_t>(_services.Timers.CurrentSessionGameplayTime);
    return p;
}

// Besides building properties, this hands the user id to the back end. ProcessMessage calls it
// while forming the arguments of LogEvent, so the id is set before the event is logged. Permission
// is asked anew each time, and a change therefore takes effect with the next event.
AnalyticsProps KessaTarnAnalytics::BuildBootUserProps() {
    IAnalytics& analytics = _services.Analytics;
    const bool userIdAllowed = analytics.EnableUserID();
    if (userIdAllowed && _services.UserId) analytics.SetUserId(_services.UserId());
    AnalyticsProps p = AnalyticsProps::object();
    p["app_boot_session_id"] = _services.Session.SessionId();
    // Null both without a push service and when the service reports no platform.
    p["push_platform"] = _services.Push ? Optional(_services.Push->GetPushPlatform()) : AnalyticsProps(nullptr);
    if (userIdAllowed)
        p["user_id_first_party"] =
            _services.FirstPartyUserId ? Optional(_services.FirstPartyUserId()) : AnalyticsProps(nullptr);
    else
        p["user_id_first_party"] = "Not Collected";
    // Minutes east of UTC: 330 for a zone at +05:30, negative to the west.
    p["timezone_client"] = ToLocalTime(_services.Clock.UtcNow()).offsetMinutes;
    return p;
}

AnalyticsProps KessaTarnAnalytics::BuildUserProps() {
    AnalyticsProps p = BuildBootUserProps();
    p["time_ltd"] = static_cast<int64_t>(_services.Timers.TotalTimeLifetime);
    p["time_ltd_gameplay"] = static_cast<int64_t>(_services.Timers.TotalGameplayTimeLifetime);
    return p;
}

// Takes a start message but serves the end as well, since a GameEndMessage can be passed as one.
// Without a config the keys are still written: mode "Local", no seats, an empty difficulty list
// and a maximum of -1.
void KessaTarnAnalytics::AddGameProps(AnalyticsProps& p, const GameStartMessage& m, bool withLaunchMethod) {
    const GameConfig* config = m.Config.get();
    int32_t humans = 0, ais = 0;
    AnalyticsProps difficulties = AnalyticsProps::array();
    int32_t maxDifficulty = -1;
    if (config) {
        for (const auto& seat : config->Players) {
            // An empty seat counts neither as human nor as computer and gets no entry in the
            // difficulty list.
            if (!seat) continue;
            const bool human = seat->Type == ePlayerType::Human;
            humans += human ? 1 : 0;
            ais += human ? 0 : 1;
            // Humans enter the list as -1, which keeps one entry per occupied seat. A human and a
            // computer of difficulty 2 give [-1, 2] and a maximum of 2; with humans alone the
            // maximum stays -1.
            const int32_t d = human ? -1 : static_cast<int32_t>(seat->Difficulty);
            difficulties.push_back(d);
            maxDifficulty = std::max(maxDifficulty, d);
        }
    }
    p["game_id"] = config ? Optional(config->GameID) : AnalyticsProps(nullptr);
    p["mode"] = config ? GameTypeName(config->GameType) : "Local";
    p["activated_dlc"] = config ? static_cast<int32_t>(config->EnabledExpansions) : 0;
    p["player_count_human"] = humans;
    p["player_count_ai"] = ais;
    // An end message carries its end reason in launch_method, so there the caller leaves this key
    // out and reports the text as end_reason.
    if (withLaunchMethod) p["launch_method"] = m.launch_method;
    p["ai_difficulties"] = std::move(difficulties);
    p["max_ai_difficulty"] = maxDifficulty;
    p["tutorial_level"] = static_cast<int32_t>(m.TutorialType);
}

void KessaTarnAnalytics::ProcessMessage(const MessageEnvelope& envelope) {
    const IPubSubMessage& message = *envelope.Message;
    const auto* boot = dynamic_cast<const BootMessage*>(&message);
    // Messages before the gate opens are dropped, not kept for later; interface messages among
    // them are not counted either.
    if (!_booted && !boot) return;
    Log::Info("PROCESSING " + envelope.ToString());
    IAnalytics& analytics = _services.Analytics;

    if (boot) {
        if (!_booted) {
            // Only the exact text "boot" opens the gate. Once it is open, a boot message with any
            // launch method is reported.
            if (boot->launch_method != "boot") return;
            _booted = true;
            // Runs before the first LogEvent, so the back end can be made ready for it.
            if (_services.OnFirstBoot) _services.OnFirstBoot();
        }
        AnalyticsProps props = BuildBootStandardProps();
        props["launch_method"] = boot->launch_method;
        analytics.LogEvent("APP_BOOT", props, BuildBootUserProps());
    } else if (const auto* end = dynamic_cast<const GameEndMessage*>(&message)) {
        AnalyticsProps props = BuildStandardProps();
        AddGameProps(props, *end, false);
        props["vp_scalar"] = end->Config ? static_cast<int32_t>(end->Config->VPScalar) : 1;
        props["duration"] = end->duration;
        props["end_reason"] = end->launch_method;
        props["player_rank"] = Optional(end->player_rank);
        props["player_score"] = Optional(end->player_score);
        props["all_scores"] = Optional(end->scores);
        props["turn_count"] = end->turn_count;
        props["winner"] = Optional(end->winner);
        // The counters go out with GAME_END only; a start just clears them.
        for (std::size_t i = 0; i < _counters.size(); ++i) props[kCounterNames[i]] = _counters[i];
        analytics.LogEvent("GAME_END", props, BuildUserProps());
        _counters.fill(0);
    } else if (const auto* start = dynamic_cast<const GameStartMessage*>(&message)) {
        AnalyticsProps props = BuildStandardProps();
        AddGameProps(props, *start, true);
        analytics.LogEvent("GAME_START", props, BuildUserProps());
        // Drops whatever was counted since the last end, so a game reports only its own interface
        // messages.
        _counters.fill(0);
    } else if (const auto* step = dynamic_cast<const TutorialStepCompleteMessage*>(&message)) {
        AnalyticsProps props = BuildStandardProps();
        props["step_id"] = step->Step;
        props["time_on_step"] = step->StepTime;
        analytics.LogEvent("TUTORIAL_STEP", props, BuildUserProps());
    } else if (const auto* scene = dynamic_cast<const ChangeSceneMessage*>(&message)) {
        AnalyticsProps props = BuildStandardProps();
        props["scene_name"] = scene->Name;
        props["time_transitioning"] = scene->TransitionDuration;
        props["time_transitioning_rounded"] = RoundToHalf(scene->TransitionDuration);
        analytics.LogEvent("SCENE_TRANSITION", props, BuildUserProps());
    } else if (const int counter = CounterOf(message); counter >= 0) {
        ++_counters[static_cast<std::size_t>(counter)];
    }
}

}  // namespace kt
