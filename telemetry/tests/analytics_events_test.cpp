// The analytics mapper: the boot gate, the events and their properties, the interface counters,
// events from a whole headless game run through the controller, and consent end to end (what
// the local server receives carries no user data unless the player allowed it).

#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"
#include "foundation/game_session.h"
#include "foundation/game_timers.h"
#include "foundation/storage.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "telemetry/game_analytics_publisher.h"
#include "telemetry/kessa_tarn_analytics.h"
#include "telemetry/telemetry_setup.h"
#include "telemetry/tests/telemetry_test_support.h"
#include "telemetry/web_request.h"

namespace kt::test {
namespace {

using KTA = KessaTarnAnalytics;

// Lists the keys in the order in which they are stored. Comparing the result with a list therefore
// checks the order of the properties as well as their names.
std::vector<std::string> Keys(const AnalyticsProps& p) {
    std::vector<std::string> out;
    for (const auto& [k, v] : p.items()) out.push_back(k);
    return out;
}

// Wires a mapper to real session, timer and pub/sub services on a clock that moves only when a
// test steps it. The order of the members matters: session and timers are built from stepped,
// storage and prefs, and the mapper, declared after all the services, is destroyed before them, as
// its destructor still uses the runner and the pub/sub service. The analytics object is only
// referenced and must outlive the fixture.
struct MapperFixture {
    explicit MapperFixture(IAnalytics& analytics) : session({}, storage, stepped.Clock), timers({}, stepped.Runner, prefs) {
        session.Initialize();
        // Push and NetStat are null and the facts keep their defaults, which is why the tests
        // expect "no_connection" and the default resolution. The session hook is left empty, and
        // Initialize skips it.
        mapper = std::make_unique<KessaTarnAnalytics>(
            KessaTarnAnalytics::Services{analytics, prefs, pubSub, session, timers, stepped.Runner, stepped.Clock,
                                         nullptr, nullptr, [] { return std::string("user-77"); },
                                         [] { return std::optional<std::string>("first-party-77"); },
                                         [this] { ++firstBoots; }, {}},
            KessaTarnAnalytics::Facts{});
        mapper->Initialize();
    }
    // Only queues the message; the mapper sees it at its next drain.
    void Publish(std::string_view channel, std::shared_ptr<const IPubSubMessage> m) {
        pubSub.Publish(channel, std::move(m));
    }
    void Boot(const std::string& how = "boot") { Publish(TamberTechChannels::Boot, std::make_shared<BootMessage>(how)); }

    SteppedRunner stepped;
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{nullptr};
    PubSubService pubSub;
    GameSessionService session;
    GameTimerService timers;
    std::unique_ptr<KessaTarnAnalytics> mapper;
    int firstBoots = 0;
};

// One signed-in human and one computer of medium difficulty, with values that are easy to tell
// apart in the events: difficulties [-1, 2], expansions 5 and a VP scalar of 2.
std::shared_ptr<GameConfig> HumanAndComputer() {
    PlayerConfigs seats{std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, "Me", AIDifficulty::Easy, true),
                        std::make_shared<GamePlayerConfig>(1, ePlayerType::AI, "Bot", AIDifficulty::Medium, false)};
    auto config = std::make_shared<GameConfig>(seats, eGameType::Local, 5, eVPScalar::Extended, 1,
                                               Expansions::Starwick | Expansions::Skyloom, Expansions::None,
                                               Expansions::None, nullptr);
    config->GameID = "g-1";
    return config;
}

TEST(KessaTarnAnalytics, NothingPassesTheGateBeforeTheFirstBoot) {
    RecordingAnalytics analytics;
    MapperFixture f(analytics);
    f.Publish(KessaTarnChannels::KTC_GameStart, std::make_shared<KTA::GameStartMessage>(HumanAndComputer(), TutorialType::NONE, "create"));
    f.Publish(KessaTarnChannels::KTC_UXEvent, std::make_shared<KTA::CardZoomMessage>());
    // A boot message alone is not enough: its launch method must be "boot" while the gate is shut.
    f.Boot("resume");
    f.stepped.Step();
    // Drains directly, so the empty result below does not hang on whether the routine's second has
    // passed.
    f.mapper->Drain();
    EXPECT_TRUE(analytics.Events.empty());
    EXPECT_EQ(f.firstBoots, 0);

    // With the gate open, all three boots are reported, the "resume" included, but the first-boot
    // hook runs only once. The three messages sent earlier do not come back.
    f.Boot("boot");
    f.Boot("resume");
    f.Boot("boot");
    f.mapper->Drain();
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"APP_BOOT", "APP_BOOT", "APP_BOOT"}));
    EXPECT_EQ(f.firstBoots, 1);
    const auto& boot = analytics.Events[0];
    EXPECT_EQ(Keys(boot.Props), (std::vector<std::string>{"client_local_time", "first_party", "environment",
                                                           "screen_resolution", "connection_type", "launch_method"}));
    EXPECT_EQ(boot.Props["launch_method"], "boot");
    EXPECT_EQ(analytics.Events[1].Props["launch_method"], "resume");
    EXPECT_EQ(boot.Props["screen_resolution"], "1920*1080");
    EXPECT_EQ(boot.Props["connection_type"], "no_connection");
    // Ten characters of date, the T, eight of time, the point and six digits of microseconds make
    // 26.
    EXPECT_EQ(boot.Props["client_local_time"].get<std::string>().size(), 26u);
    EXPECT_EQ(Keys(boot.UserProps),
              (std::vector<std::string>{"app_boot_session_id", "push_platform", "user_id_first_party", "timezone_client"}));
    EXPECT_EQ(boot.UserProps["app_boot_session_id"], f.session.SessionId());
    // Without consent neither id is handed on.
    EXPECT_EQ(boot.UserProps["user_id_first_party"], "Not Collected");
    EXPECT_TRUE(analytics.UserIds.empty());

    // Permission given while running takes effect with the next event, as the mapper asks for it
    // each time it builds user properties.
    analytics.UserIdAllowed = true;
    f.Boot("resume");
    f.mapper->Drain();
    EXPECT_EQ(analytics.Events.back().UserProps["user_id_first_party"], "first-party-77");
    // One id, because just one event was logged since permission was given.
    EXPECT_EQ(analytics.UserIds, std::vector<std::string>{"user-77"});
}

// Plays two games through one mapper in a single drain: the first with interface messages and a
// full result, the second a tutorial without either. This shows both what an event carries and
// what must not leak from one game into the next.
TEST(KessaTarnAnalytics, GameEventsCarryTheirPropertiesAndTheCountersOfTheGame) {
    RecordingAnalytics analytics;
    MapperFixture f(analytics);
    f.Boot();
    auto config = HumanAndComputer();
    f.Publish(KessaTarnChannels::KTC_GameStart, std::make_shared<KTA::GameStartMessage>(config, TutorialType::NONE, "create"));
    // Three zooms and two pushes against one of each other kind: a counter reported under the
    // wrong name would show as a wrong number.
    for (int i = 0; i < 3; ++i) f.Publish(KessaTarnChannels::KTC_UXEvent, std::make_shared<KTA::CardZoomMessage>());
    for (int i = 0; i < 2; ++i) f.Publish(KessaTarnChannels::KTC_UXEvent, std::make_shared<KTA::VoluntaryPushMessage>());
    for (std::shared_ptr<const IPubSubMessage> m :
         std::vector<std::shared_ptr<const IPubSubMessage>>{
             std::make_shared<KTA::ExpandTarnCommonsMessage>(), std::make_shared<KTA::ExpandCommonsMessage>(),
             std::make_shared<KTA::UnexpandCommonsMessage>(), std::make_shared<KTA::PurchaseTarnClickMessage>(),
             std::make_shared<KTA::PurchaseTarnDragMessage>(), std::make_shared<KTA::ResultsDeckInfoMessage>(0)})
        f.Publish(KessaTarnChannels::KTC_UXEvent, m);
    f.Publish(KessaTarnChannels::KTC_GameEnd,
              std::make_shared<KTA::GameEndMessage>(config, TutorialType::NONE, "quit", 12.5f, std::nullopt, 7, 3, 2,
                                                    std::vector<int32_t>{3, 9}));
    // Counted after an end and before the next start: never reported.
    f.Publish(KessaTarnChannels::KTC_UXEvent, std::make_shared<KTA::CardZoomMessage>());
    f.Publish(KessaTarnChannels::KTC_GameStart, std::make_shared<KTA::GameStartMessage>(config, TutorialType::TARNS, "resume"));
    // An end without winner, score, rank or list of scores.
    f.Publish(KessaTarnChannels::KTC_GameEnd,
              std::make_shared<KTA::GameEndMessage>(config, TutorialType::TARNS, "tutorial_end", 1.0f, std::nullopt, 1,
                                                    std::nullopt, std::nullopt, std::nullopt));
    // A boot message on the scene channel still becomes APP_BOOT, as the mapper goes by the type
    // of a message and not by its channel.
    f.Publish(TamberTechChannels::SceneDirector, std::make_shared<BootMessage>("not a scene change"));
    f.mapper->Drain();
    // The events come in the order of publishing although the messages went through different
    // channels. Interface messages add no event of their own.
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"APP_BOOT", "GAME_START", "GAME_END", "GAME_START", "GAME_END", "APP_BOOT"}));

    const auto& start = analytics.Events[1];
    EXPECT_EQ(Keys(start.Props),
              (std::vector<std::string>{"client_local_time", "first_party", "environment", "screen_resolution",
                                        "connection_type", "time_session", "time_session_gameplay", "game_id", "mode",
                                        "activated_dlc", "player_count_human", "player_count_ai", "launch_method",
                                        "ai_difficulties", "max_ai_difficulty", "tutorial_level"}));
    EXPECT_EQ(start.Props["game_id"], "g-1");
    EXPECT_EQ(start.Props["mode"], "Local");
    // The two expansion flags of the config combined into one number.
    EXPECT_EQ(start.Props["activated_dlc"], 5);
    // The list follows the seats: -1 for the human in seat 0, then the computer's difficulty.
    EXPECT_EQ(start.Props["ai_difficulties"], AnalyticsProps::array({-1, 2}));
    EXPECT_EQ(start.Props["max_ai_difficulty"], 2);
    EXPECT_EQ(Keys(start.UserProps).back(), "time_ltd_gameplay");

    const auto& end = analytics.Events[2];
    const std::vector<std::string> endKeys = Keys(end.Props);
    // Skips the seven standard properties: the five of a boot event and the two session times. No
    // launch_method follows, unlike in GAME_START; its text appears as end_reason.
    EXPECT_EQ(std::vector<std::string>(endKeys.begin() + 7, endKeys.end()),
              (std::vector<std::string>{"game_id", "mode", "activated_dlc", "player_count_human", "player_count_ai",
                                        "ai_difficulties", "max_ai_difficulty", "tutorial_level", "vp_scalar",
                                        "duration", "end_reason", "player_rank", "player_score", "all_scores",
                                        "turn_count", "winner", "commons_tarn_expands", "commons_advs_expands",
                                        "commons_unexpands", "card_zooms", "tarn_purchase_by_click",
                                        "tarn_purchase_by_drag", "results_deck_info_checks", "player_push_count"}));
    EXPECT_EQ(end.Props["vp_scalar"], 2);
    EXPECT_EQ(end.Props["end_reason"], "quit");
    EXPECT_EQ(end.Props["player_rank"], 2);
    EXPECT_EQ(end.Props["all_scores"], AnalyticsProps::array({3, 9}));
    // The message held no winner; the key is there all the same, with null.
    EXPECT_TRUE(end.Props["winner"].is_null());
    EXPECT_EQ(end.Props["card_zooms"], 3);
    EXPECT_EQ(end.Props["player_push_count"], 2);
    for (const char* k : {"commons_tarn_expands", "commons_advs_expands", "commons_unexpands", "tarn_purchase_by_click",
                          "tarn_purchase_by_drag", "results_deck_info_checks"})
        EXPECT_EQ(end.Props[k], 1) << k;

    const auto& tutorialEnd = analytics.Events[4];
    EXPECT_EQ(tutorialEnd.Props["tutorial_level"], 5);
    // The zoom published between the two games was cleared by the second start.
    EXPECT_EQ(tutorialEnd.Props["card_zooms"], 0);
    for (const char* k : {"winner", "player_rank", "player_score", "all_scores"}) EXPECT_TRUE(tutorialEnd.Props[k].is_null()) << k;
}

// Checks the two events that have nothing to do with a running game; neither needs a game start
// before it.
TEST(KessaTarnAnalytics, TutorialStepsAndSceneTransitions) {
    RecordingAnalytics analytics;
    MapperFixture f(analytics);
    f.Boot();
    f.Publish(KessaTarnChannels::KTC_Tutorial, std::make_shared<KTA::TutorialStepCompleteMessage>(4, 2.5f));
    struct Case {
        float seconds;
        double rounded;
    };
    // The values in the middle are ties after doubling: 0.25 gives 0.5 and goes to 0, 0.75 gives
    // 1.5 and goes to 2, 1.25 gives 2.5 and goes to 2. Halved, these are 0.0, 1.0 and 1.0. Plain
    // rounding up of halves would give 0.5 for the first and 1.5 for the last.
    const std::vector<Case> cases{{1.3f, 1.5}, {0.25f, 0.0}, {0.75f, 1.0}, {1.25f, 1.0}, {0.0f, 0.0}};
    for (const Case& c : cases)
        f.Publish(TamberTechChannels::SceneDirector, std::make_shared<ChangeSceneMessage>("Title", c.seconds));
    f.mapper->Drain();
    // The two extra events are APP_BOOT and TUTORIAL_STEP.
    ASSERT_EQ(analytics.Events.size(), 2u + cases.size());
    EXPECT_EQ(analytics.Events[1].Name, "TUTORIAL_STEP");
    EXPECT_EQ(analytics.Events[1].Props["step_id"], 4);
    // 2.5 is exact as a float, so it can be compared without a tolerance.
    EXPECT_EQ(analytics.Events[1].Props["time_on_step"], 2.5);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& e = analytics.Events[2 + i];
        EXPECT_EQ(e.Name, "SCENE_TRANSITION");
        EXPECT_EQ(e.Props["scene_name"], "Title");
        EXPECT_EQ(e.Props["time_transitioning_rounded"].get<double>(), cases[i].rounded) << cases[i].seconds;
    }
}

// Never calls Drain itself, so an event can only come from the routine started by Initialize.
TEST(KessaTarnAnalytics, DrainsOncePerSecondOnItsRoutine) {
    RecordingAnalytics analytics;
    MapperFixture f(analytics);
    f.Boot();
    // Half a second is less than the wait between two drains, so the boot message stays queued.
    f.stepped.Step(0.5);
    EXPECT_TRUE(analytics.Events.empty());
    // Brings the total to 1.1 seconds, past the wait; the short step after it gives the routine
    // another turn on the runner.
    f.stepped.Step(0.6);
    f.stepped.Step(0.1);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"APP_BOOT"});
}

// A whole game of two computer seats, run by the game runner on the scheduler: its start and end
// reach the mapper through the runner's listener hook and the game-event bus.
TEST(GameAnalyticsPublisher, AHeadlessGameReportsItsStartAndEnd) {
    RecordingAnalytics analytics;
    MapperFixture f(analytics);
    // Queued ahead of the messages of the game, so the gate is open when GAME_START is processed.
    f.Boot();
    // Shares the pub/sub service with the mapper and measures the duration on the stepped clock.
    GameAnalyticsPublisher publisher(f.pubSub, f.stepped.Clock);
    RandomMoveStandIn ai(4);
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    services.Scheduler = &f.stepped.Scheduler;
    // The hook is made before the runner exists, as the runner takes its services when it is
    // built. Watch then closes the circle, and must do so before the game starts: events that
    // arrive without a watched runner are ignored.
    services.CreateListener = publisher.Listener();
    GameControllerRunner runner(BaseRepo(), services);
    publisher.Watch(runner);
    f.stepped.Scheduler.Start(runner.RunController(AIConfig(2, 66), TutorialType::NONE, "", nullptr));
    // The limit of 100000 steps makes a game that never finishes fail at the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 100000 && !runner.GameOver(); ++i) f.stepped.Step(0.01);
    ASSERT_TRUE(runner.GameOver());
    f.stepped.Step(1.1);  // the mapper's next drain is a second away
    f.stepped.Step(1.1);
    runner.Context().Events.RemoveHandlers();

    // One start and one end, however many events the game sent over the bus.
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"APP_BOOT", "GAME_START", "GAME_END"}));
    const auto& start = analytics.Events[1].Props;
    EXPECT_EQ(start["game_id"], "test-game");
    // A new game has no actions in its log at the begin event; with some, this would be "resume".
    EXPECT_EQ(start["launch_method"], "create");
    EXPECT_EQ(start["player_count_ai"], 2);
    EXPECT_EQ(start["player_count_human"], 0);
    EXPECT_EQ(start["ai_difficulties"], AnalyticsProps::array({1, 1}));
    EXPECT_EQ(start["tutorial_level"], 0);

    const GameState& gs = *runner.State();
    const auto& end = analytics.Events[2].Props;
    EXPECT_EQ(end["end_reason"], "match_completed");
    EXPECT_EQ(end["turn_count"], gs.Turn.RoundNum);
    // The publisher looks for the result at position 0; the test expects that one to be first in
    // the list.
    EXPECT_EQ(end["winner"], Scoring::CalcResults(gs)[0].PlayerIdx);
    // Scores are in seat order, not in order of rank.
    EXPECT_EQ(end["all_scores"], AnalyticsProps::array({gs.Players[0].BlueVPTokens(), gs.Players[1].BlueVPTokens()}));
    // The stepped clock advanced while the game ran, so the duration cannot be zero.
    EXPECT_GT(end["duration"].get<double>(), 0.0);
    // An automated game has no local player.
    EXPECT_TRUE(end["player_rank"].is_null());
    EXPECT_TRUE(end["player_score"].is_null());
}

// Every service as the composition root wires it, against the local server: with the default
// preferences no user id, name or e-mail leaves the machine; with consent they do.
TEST(TelemetryConsent, WithoutConsentNoUserDataReachesTheServer) {
    // The run with consent proves that the texts would be found if they were sent. Without it, the
    // other run could also pass because nothing arrived or because the search was wrong.
    for (const bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        TestHttpServer server;
        SteppedRunner stepped;
        NullStorage storage;
        LocalStoragePlayerPrefs prefs(nullptr);
        // The run without consent stores nothing and so tests the defaults, not an explicit
        // refusal.
        if (consent) {
            prefs.SetBool(AnalyticsSettings::PrefsKeySendUserData, true);
            prefs.SetBool(IssueReportingSettings::PrefsKeySendUserData, true);
        }
        // Endpoint and key are set for both services; otherwise the factories would return the
        // null back ends and nothing would reach the server.
        TelemetrySettings settings{server.Uri("/metrics"), "0123456789abcdef0123456789abcdef",
                                   server.Uri("/notify"), "fedcba9876543210fedcba9876543210", ""};
        HttpClientWebRequestHandler web;
        // Registered before the handler starts, so it knows the secrets from its first request on.
        for (const auto& s : settings.Secrets()) web.AddSecret(s);
        web.Start(stepped.Runner);
        auto analytics = MakeAnalytics(RuntimePlatform::LinuxPlayer, settings, {"1.2.3", "Linux 6.1", "PC"},
                                       {web, prefs, stepped.Runner, stepped.Clock, [] { return std::string("en"); }, [] { return 1u; }});
        auto* rest = dynamic_cast<MetricsRESTAnalytics*>(analytics.get());
        // The calls through rest below need the REST back end; a null pointer here means that the
        // factory chose the null one.
        ASSERT_NE(rest, nullptr);
        // The user's id, name and e-mail are on offer in both runs, so it is the config made from
        // the preferences that must keep them out.
        auto reporter = MakeIssueReporter(RuntimePlatform::LinuxPlayer, settings, prefs, true, {}, {},
                                          {web, storage, [] { return CrashReportUser{"user-77", "Morwen", "morwen@example.org"}; }, [] { return std::string("t"); }});
        ASSERT_NE(reporter.Rest, nullptr);
        reporter.Rest->Initialize();

        GameSessionService session({}, storage, stepped.Clock);
        session.Initialize();
        GameTimerService timers({}, stepped.Runner, prefs);
        PubSubService pubSub;
        // The first-boot hook starts the sending, so events leave only after the mapper's gate has
        // opened. The same id serves as user id and first-party id, and a leak through either
        // would be found.
        KessaTarnAnalytics mapper({*analytics, prefs, pubSub, session, timers, stepped.Runner, stepped.Clock, nullptr,
                                   nullptr, [] { return std::string("user-77"); },
                                   [] { return std::optional<std::string>("user-77"); }, [rest] { rest->StartSending(); }, {}},
                                  {});
        mapper.Initialize();
        rest->Initialize();
        pubSub.Publish(TamberTechChannels::Boot, std::make_shared<BootMessage>("boot"));
        pubSub.Publish(KessaTarnChannels::KTC_GameStart,
                       std::make_shared<KTA::GameStartMessage>(HumanAndComputer(), TutorialType::NONE, "create"));
        // Gives the crash service something to send, so the search below covers its reports too
        // and not just the analytics.
        reporter.Rest->ReportInternalError("something broke");
        reporter.Rest->Tick();
        // Steps the clock until at least four requests have arrived and no event is left in the
        // cache. Reading earlier could miss a request that carries user data.
        ASSERT_TRUE(PumpUntil([&] { stepped.Step(0.2); }, [&] { return server.Count() >= 4 && rest->CachedCount() == 0; }));

        std::string everything;
        // Undoes the form encoding first: an "@" sent as "%40" would otherwise hide the e-mail
        // address from the search.
        for (const auto& r : server.Received()) everything += FormUnescape(r.body) + "\n";
        // Checks both directions at once: each text must be present with consent and absent
        // without it.
        for (const char* s : {"user-77", "Morwen", "morwen@example.org"})
            EXPECT_EQ(everything.find(s) != std::string::npos, consent) << s;
    }
}

}  // namespace
}  // namespace kt::test
