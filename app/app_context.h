#pragma once
// The composition root: every application-wide service of one run, built once, in a fixed
// order, each handed what it needs through its constructor (no locator: a service that is not
// passed in cannot be reached). A platform value chooses the back ends.
//
// The boot scene builds the context (boot.h) and awaits its asynchronous services; a binding
// that throws stops the build, and the boot shows its error panel. Destroying the context
// (a reboot, or the end of the program) throws every service away.
//
// Order, and why where it differs from the obvious: the storage and preferences come first
// (the game's settings read them); the scene director before the curtains and the dialog
// service (both load scenes through it); the platform service before the user service (the
// user signs in through it).

#include <QObject>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/kessa_tarn_settings.h"
#include "app/localisation.h"
#include "app/online_play.h"
#include "audio/kt_audio_service.h"
#include "controller/action_kinds.h"
#include "controller/save_game_utils.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/clock.h"
#include "foundation/game_session.h"
#include "foundation/game_timers.h"
#include "foundation/launch_links.h"
#include "foundation/player_prefs.h"
#include "foundation/pubsub.h"
#include "foundation/routine_runner.h"
#include "foundation/storage.h"
#include "social/invites.h"
#include "social/platform_services.h"
#include "telemetry/analytics.h"
#include "telemetry/crash_report.h"
#include "telemetry/exception_service.h"
#include "telemetry/web_request.h"
#include "ui/framework/curtains.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/layout/resolution.h"
#include "ui/framework/scene_director.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/host.h"

namespace kt {

class KTAchievementService;
class LocalScores;
class GameAnalytics;

class GameTable;

// The names of the bundles the game opens at start.
const std::vector<std::string>& RequiredBundleNames();

// Where the program runs and what it was started with.
struct AppPlatform {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    BuildEnvironment environment = BuildEnvironment::Dev;
    std::vector<std::string> arguments;  // the command line, without the program's name
    std::filesystem::path bundleRoot = DefaultStreamingAssetsRoot();
    std::vector<std::string> bundleNames = RequiredBundleNames();
    // The player's data (preferences, saves); empty: nothing is stored.
    std::filesystem::path dataFolder;
    // The deployment settings file; empty: none (every setting empty).
    std::filesystem::path settingsFile;
    // The audio device; null or returning none: the game runs silent.
    std::function<std::unique_ptr<IAudioManager>()> openAudioDevice;
    // Called after each binding step with its name: tests fail a step here, or look at what the
    // step made. Not set in the program.
    std::function<void(const std::string& step, class AppContext&)> onBound;
    // Makes what games are played with (game_table.h), once, when the first game starts; not
    // set: no game can be started.
    std::function<std::unique_ptr<GameTable>(QuickHost&, DialogContext&)> makeGameTable;
    // The room server of online play ("ws://HOST:PORT", or "wss://" over TLS), over the
    // deployment's; empty: theirs.
    std::string serverAddress;
    // The seconds a room's turn may take when this program leads the room; none: the room's
    // usual limit (the developer's walks set 0, no countdown, so that a slow machine times
    // nobody out).
    std::optional<int32_t> onlineTurnSeconds;
    // The seed of every offline game started from the set-up, and of its seat order; none: the
    // clock's, as a player gets. A walk or a test sets it to play the same game every run.
    std::optional<int32_t> gameSeed;
    // Opens a checked web page or mail address in the platform's program for it; not set: the
    // desktop's own opener. Tests and walks record the call instead.
    std::function<void(const QUrl&)> openUrl;

    bool IsDesktopPlayer() const;
};

struct CollectionWiring;

class AppContext {
public:
    AppContext(QuickHost& host, AppPlatform platform);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    const AppPlatform& Platform() const { return _platform; }
    QuickHost& Host() const { return *_host; }

    // Per-frame calls into the services. First of the members, so that a binding that throws
    // (the constructor then never finishes, and the destructor never runs) still takes them
    // away before the next frame could call into a service already gone.
    struct FrameHooks {
        QuickHost* host;
        std::vector<int> ids;
        ~FrameHooks() {
            for (int id : ids) host->frames().RemoveHook(id);
        }
    } frameHooks;

    DeploymentSettings deployment;
    std::unique_ptr<IStorage> storage;
    std::unique_ptr<IPlayerPrefs> prefs;
    std::unique_ptr<KessaTarnGlobalSettings> settings;
    std::unique_ptr<PlatformInfo> platformInfo;
    std::unique_ptr<RoutineRunner> runner;
    std::unique_ptr<AssetBundleService> bundles;
    std::unique_ptr<ExceptionService> exceptions;
    std::unique_ptr<FrameRateService> fps;
    std::unique_ptr<IDisplay> display;
    std::unique_ptr<ResolutionManager> resolutions;
    std::unique_ptr<SceneDirector> director;
    std::unique_ptr<InputContextManager> focus;
    std::unique_ptr<DialogContext> dialogContext;
    std::unique_ptr<CurtainsController> curtains;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<PubSubService> pubSub;
    std::unique_ptr<KTLocalisationService> localisation;
    AudioBinding audio;
    std::unique_ptr<IPlatformService> platformService;
    std::unique_ptr<NullLeaderboardService> leaderboards;
    std::unique_ptr<KTUserService> user;
    std::unique_ptr<GameInviteService> invites;
    std::unique_ptr<ILaunchURLService> launchLinks;
    std::unique_ptr<DeepLinkInviteService> deepLinks;
    std::unique_ptr<WebRequestHandler> web;
    IssueReporterParts issueReporting;
    std::shared_ptr<IAnalytics> analytics;
    std::unique_ptr<RealClock> clock;
    std::unique_ptr<GameSessionService> session;
    std::unique_ptr<GameTimerService> timers;
    // The achievements' own texts (their bundle's), read with their definitions; before the
    // service, which looks them up, so that they outlive it.
    std::map<std::string, std::string> achievementTexts;
    std::unique_ptr<KTAchievementService> achievements;
    // The best scores of the games finished on this machine.
    std::unique_ptr<LocalScores> localScores;
    // The game's analytics messages (game start and end and the board's) to the back end.
    std::unique_ptr<GameAnalytics> gameAnalytics;
    ActionKindList actionKinds;
    std::unique_ptr<SaveGameUtils> saves;
    std::unique_ptr<OnlinePlay> online;
    std::unique_ptr<GameTable> gameTable;
    std::unique_ptr<FrontEnd> frontEnd;
    // My Collection, the deck browser and the news (ui/collection).
    std::unique_ptr<CollectionWiring> collection;

    // The services the boot waits for: the localisation service (which waits for the bundles).
    const std::vector<AsyncService*>& AwaitedServices() const { return _awaited; }
    // Adds one (a test's service that never becomes ready).
    void AddAwaitedService(AsyncService& service) { _awaited.push_back(&service); }
    // Texts by key for the screens.
    QString Text(const char* key) const;
    QString Text(const QString& key) const;

private:
    void Bound(const char* step);

    QuickHost* _host;
    AppPlatform _platform;
    std::vector<AsyncService*> _awaited;
};

}  // namespace kt
