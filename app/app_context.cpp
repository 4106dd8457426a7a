/*
 * Builds the services of one run in a single constructor, handing each the ones made before it,
 * then starts the asynchronous ones together. After a binding step, Bound logs its name and lets
 * the platform's hook look at the half-built context. Where a service needs one that is made
 * later, it gets a lambda that looks the member up when called, so order matters for calls as well
 * as for construction. Work done each frame hangs on the host's update hooks, with the ids kept in
 * frameHooks. On the way out the destructor cuts the ties to the host, and the members then go in
 * reverse order of their declaration, which is not quite the order of building.
 */
#include "app/game_table.h"  // first: the rules headers before Qt's
#include "social/kt_achievement.h"
#include "social/achievement_catalogue.h"
#include "app/game_analytics.h"

#include "app/app_context.h"
#include "app/collection_wiring.h"
#include "app/local_scores.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

#include "app/game_scene.h"
#include "app/scene_provider.h"
#include "controller/player_prefs_save_adapter.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "expansions/all_sets/all_sets.h"
#include "foundation/global_settings.h"
#include "telemetry/local_time.h"
#include "telemetry/telemetry_setup.h"

namespace kt {

// Decides whether the command line counts as the player's: the audio switch and the launch links
// read the arguments only when this is true. A platform other than the three standalone players
// gives false.
bool AppPlatform::IsDesktopPlayer() const {
    return platform == RuntimePlatform::LinuxPlayer || platform == RuntimePlatform::WindowsPlayer ||
           platform == RuntimePlatform::OSXPlayer;
}

// The list is built at the first call and shared after that; C++ makes the initialisation of a
// local static happen once, even with several threads. AppPlatform copies it as its default, so a
// caller can replace the names for one run without touching this list.
const std::vector<std::string>& RequiredBundleNames() {
    // Only the bundles this build ships, the sets' from their descriptors; the pictures and
    // scenes are painted and compiled in.
    static const std::vector<std::string> names = [] {
        // The fixed names come first and the sets' follow in the order of their descriptors: with
        // two set bundles the list has six names.
        std::vector<std::string> n = {"locale", "cards", "audio", "achievements"};
        for (std::string& set : ExpansionBundleNames(CardSetsOf(SetModules()))) n.push_back(std::move(set));
        return n;
    }();
    return names;
}

// Call it only when the step's members are filled: the hook gets the context itself, where the
// pointers of later steps are still null. An exception from the hook leaves the constructor and
// ends the build at that step.
void AppContext::Bound(const char* step) {
    Log::Info(std::string("Bound ") + step);
    if (_platform.onBound) _platform.onBound(step, *this);
}

namespace {

// The achievements as the program keeps them: an earning is stored and reported as always, then
// told to whoever listens (the game on screen).
class ProgramAchievements final : public KTAchievementService {
public:
    ProgramAchievements(Config config, IPlayerPrefs& prefs, TextLookup localise,
                        std::function<void(const Achievement&)> onEarned)
        : KTAchievementService(std::move(config), prefs, std::move(localise)), _onEarned(std::move(onEarned)) {}
    // The override replaces the base's version, so the base has to be called by name; without that
    // call the earning would only be announced.
    void AchievementEarned(Achievement& achievement) override {
        KTAchievementService::AchievementEarned(achievement);
        // Calling an empty std::function throws, so a service made without a listener has to skip
        // the call.
        if (_onEarned) _onEarned(achievement);
    }

private:
    std::function<void(const Achievement&)> _onEarned;
};

}  // namespace

// The steps run from top to bottom in order of need: a step that dereferences a member before its
// own step has run would use a null pointer. The platform argument is moved into _platform, so the
// body reads _platform and never the parameter. The host is kept as a bare pointer and used again
// in the destructor, so it must outlive the context.
AppContext::AppContext(QuickHost& host, AppPlatform platform)
    : frameHooks{&host, {}}, _host(&host), _platform(std::move(platform)) {
    // Dev is the default in AppPlatform, so a caller that leaves the environment alone gets the
    // bracketed texts and the development label in its reports.
    const bool dev = _platform.environment == BuildEnvironment::Dev;

    // Read before the other steps because the service settings, the telemetry, the room server and
    // the front end's links all take values from it.
    if (!_platform.settingsFile.empty()) deployment = DeploymentSettings::FromFile(_platform.settingsFile);
    Bound("DeploymentSettings");

    Log::Info("Binding to Storage service");
    // Both branches leave a storage object behind, so the preferences and the session service can
    // take it without asking whether anything is kept.
    if (_platform.dataFolder.empty()) storage = std::make_unique<NullStorage>();
    else storage = std::make_unique<LocalStorage>(_platform.dataFolder);
    Bound("Storage");

    Log::Info("Binding to Player Prefs service");
    prefs = std::make_unique<LocalStoragePlayerPrefs>(storage.get());
    Bound("PlayerPrefs");

    platformInfo = std::make_unique<PlatformInfo>(PlatformOverride::None, _platform.platform);
    settings = std::make_unique<KessaTarnGlobalSettings>(*prefs);
    auto serviceSettings = KessaTarnGlobalSettings::MakeServiceSettings(deployment, *platformInfo);
    // Filled in before Set hands the settings on, so nobody who gets them there finds the
    // preferences missing. The pointer is borrowed from the context and is good only as long as
    // the context lives.
    serviceSettings->PlayerPrefs = prefs.get();
    TamberTechGlobalSettings::Set(serviceSettings);
    // The form of the front end's screens and texts: a mobile platform knows whether it is a phone
    // (not a tablet); elsewhere the host's answer stands (the phone variant on a phone-sized window).
    if (platformInfo->isMobile()) host.SetPhoneForm(!platformInfo->isTablet());
    Bound("KessaTarnGlobalSettings");

    // Initialised here and not with the services at the end, because later steps already work with
    // it: the web client, for one, is started on it during the telemetry step.
    runner = std::make_unique<RoutineRunner>(host.scheduler());
    runner->Initialize();
    Bound("RoutineRunner");

    // Only built here. Loading begins with Initialize at the end, so no binding step may count on
    // a bundle's contents.
    bundles = std::make_unique<AssetBundleService>(
        *runner, _platform.bundleNames, std::vector<std::string>{},
        AssetBundleService::Settings{_platform.bundleRoot, _platform.platform});
    Bound("AssetBundleService");

    // It starts without loggers: the crash reporter needs the web handler, the storage and the
    // user, so it is added in the telemetry step once those exist.
    exceptions = std::make_unique<ExceptionService>(std::vector<std::shared_ptr<IExceptionLogger>>{},
                                                    [&host] { return static_cast<float>(host.time().time()); });
    // The hook captures this, so its id has to go into frameHooks. An id that is not kept there
    // could not be removed, and the hook would still be called after the context is gone.
    frameHooks.ids.push_back(host.frames().AddHook(FrameDriver::Phase::Update, [this] { exceptions->Tick(); }));
    Bound("ExceptionService");

    fps = std::make_unique<FrameRateService>(*runner, *prefs, host.frames(), host.tweens(), host.input(),
                                             _platform.IsDesktopPlayer());
    Bound("FrameRateService");

    // The window's size and mode as the graphics settings choose them; it follows a change of
    // full screen made outside the game every frame.
    display = std::make_unique<ScreenDisplay>(host.screen());
    // The display is declared before the manager that works on it, so it is also destroyed after
    // it. Keep that order in the class.
    resolutions = std::make_unique<ResolutionManager>(*display, *prefs, &host);
    resolutions->Initialize();
    // The window as the player left it: full screen comes back at once.
    if (prefs->GetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF, static_cast<int>(ScreenMode::Windowed)) ==
        static_cast<int>(ScreenMode::FullScreenWindow))
        resolutions->SetScreenMode(ScreenMode::FullScreenWindow);
    frameHooks.ids.push_back(host.frames().AddHook(FrameDriver::Phase::Update, [this] { resolutions->Tick(); }));
    Bound("ResolutionManager");

    director = std::make_unique<SceneDirector>(
        host, KessaTarnSceneProvider::GetProviderForPlatform(_platform.platform, settings->UseDebugScene,
                                                             settings->ForceMobileScenes));
    director->SetFrameRateService(fps.get());
    // The director is both sender and context object, so Qt drops the connection when the director
    // is destroyed. The exception service is declared earlier in the class and is still alive at
    // that moment.
    QObject::connect(director.get(), &SceneDirector::sceneChanged, director.get(),
                     [this](const QString& name) { exceptions->DirectorOnOnSceneChanged(name.toStdString()); });
    Bound("SceneDirector");

    focus = std::make_unique<InputContextManager>();
    dialogContext = std::make_unique<DialogContext>(host, *focus);
    // Text goes straight to the localisation service, which is made some steps further down, so
    // nothing may ask the dialog context for a text until then.
    dialogContext->localise = [this](const QString& key) { return Text(key); };
    Bound("InputContextManager");

    pubSub = std::make_unique<PubSubService>();
    Bound("PubSubService");

    CurtainServices curtainServices{&host, director.get(), focus.get(), nullptr, pubSub.get()};
    // The localisation service comes up after the curtains; the loading texts ask it when shown.
    curtainServices.localise = [this](const QString& key) { return localisation ? Text(key) : key; };
    curtains = std::make_unique<CurtainsController>(QStringLiteral("KTCurtains"), curtainServices);
    Bound("Curtains");

    dialogs = std::make_unique<DialogService>(
        *director, host, DialogService::Scenes{"KTChoiceDialogRoot", "KTOKDialogRoot", "KTMsgDialogRoot"});
    Bound("DialogService");

    // Development builds wrap every text in brackets, so a text built in code stands out.
    localisation = std::make_unique<KTLocalisationService>(*runner, *bundles, *prefs,
                                                           LocalisationServiceBase::Config{dev});
    // A phone (not a tablet) is told its own shorter wording where a text has one.
    localisation->UsePhoneForms(host.phoneForm());
    _awaited.push_back(localisation.get());
    Bound("KTLocalisationService");

    // "/noaudio" is a desktop player's switch; elsewhere the arguments are not the player's.
    audio = BindAudioService(_platform.IsDesktopPlayer() ? _platform.arguments : std::vector<std::string>{},
                             *runner, *bundles, *prefs, *serviceSettings, _platform.openAudioDevice);
    Bound("Audio");

    Log::Info("Binding to Null service");
    // Held through its interface, so the user service and online play take it like any other
    // platform service and need no case for a run without one.
    platformService = std::make_unique<NullPlatformService>();
    leaderboards = std::make_unique<NullLeaderboardService>();
    Bound("PlatformServices");

    user = std::make_unique<KTUserService>(*runner, *platformService, *prefs, TamberTechGlobalPrefsKeys::UserLogin,
                                           TamberTechGlobalPrefsKeys::UserEmail, TamberTechGlobalPrefsKeys::UserId,
                                           TamberTechGlobalPrefsKeys::UserValidated, localisation.get(),
                                           platformInfo.get());
    Bound("KTUserService");

    invites = std::make_unique<GameInviteService>();
    // A launch link reaches a standalone player through its arguments. Elsewhere the null service
    // fills the place, since the deep links below take a reference and need an object in either
    // case.
    if (_platform.IsDesktopPlayer())
        launchLinks = std::make_unique<StandaloneLaunchURLService>(KessaTarnGlobalSettings::CUSTOM_URL_SCHEME,
                                                                   _platform.arguments);
    else
        launchLinks = std::make_unique<NullLaunchURLService>();
    // Invites and launch links are declared before this member and so outlive it. The text lookup
    // is a lambda because the localisation has not loaded anything yet.
    deepLinks = std::make_unique<DeepLinkInviteService>(
        *invites, *launchLinks, KessaTarnGlobalSettings::CUSTOM_URL_SCHEME,
        [this](const std::string& key) { return localisation->GetText(key); });
    Bound("DeepLinks");

    // Nothing goes out unless the deployment names where to; user data only with consent.
    const bool telemetryConfigured =
        deployment.Telemetry.MetricsConfigured() || deployment.Telemetry.CrashReportConfigured();
    // One configured target is enough, as crash reports and metrics share the one web handler:
    // with metrics set and crash reports not, the real client still starts.
    if (telemetryConfigured) {
        auto http = std::make_unique<HttpClientWebRequestHandler>();
        // Started while its concrete type is at hand; after the move it is known only as a
        // WebRequestHandler.
        http->Start(*runner);
        web = std::move(http);
    } else {
        web = std::make_unique<NullWebRequestHandler>();
    }
    // Made before the reporter and the analytics: the analytics take a reference to it at once,
    // and the reporter's time function reads it when called.
    clock = std::make_unique<RealClock>();
    // User and time are passed as functions, not values. The user service has not been initialised
    // yet, so values taken now would fix the identity as it stood before start-up.
    issueReporting = MakeIssueReporter(
        _platform.platform, deployment.Telemetry, *prefs, dev,
        ReportFactory::App{"kessa-tarn", "1.0", 0, {}, dev ? "development" : "production"},
        ReportFactory::Device{{}, {}},
        CrashReportRESTIssueReporter::Services{
            *web, *storage,
            [this] { return CrashReportUser{user->UserId(), user->Username(), user->UserEmail()}; },
            [this] { return FormatLocalWithOffset(ToLocalTime(clock->UtcNow())); }});
    // The errors the exception service captures become crash reports, posted one a frame.
    if (issueReporting.Logger) exceptions->AddLogger(issueReporting.Logger);
    // There may be no REST reporter. The hook dereferences it every frame without a test, so it is
    // added only inside this branch.
    if (issueReporting.Rest) {
        issueReporting.Rest->Initialize();
        frameHooks.ids.push_back(host.frames().AddHook(FrameDriver::Phase::Update, [this] { issueReporting.Rest->Tick(); }));
    }
    // The session is made in the next step, so its hash is looked up at each call: 0 while there
    // is no session, the session's own value afterwards.
    analytics = MakeAnalytics(_platform.platform, deployment.Telemetry, AnalyticsDeviceFacts{"1.0", {}, {}},
                              MetricsRESTAnalytics::Services{
                                  *web, *prefs, *runner, *clock, [] { return std::string("en"); },
                                  [this] { return session ? session->SessionIdHash() : 0u; }});
    Bound("Telemetry");

    // The callback publishes a "resume" message on the Boot channel. The message service was made
    // earlier and is declared earlier, so it is there for as long as the session can call back.
    session = std::make_unique<GameSessionService>(
        GameSessionService::Config{KessaTarnGlobalSettings::SessionRenewalTimeLimit,
                                   [this] {
                                       pubSub->Publish(TamberTechChannels::Boot,
                                                       std::make_shared<BootMessage>("resume"));
                                   }},
        *storage, *clock);
    // Initialised on the spot, as the timers are below, so that the analytics built on both get
    // them ready for use.
    session->Initialize();
    Bound("GameSessionService");

    timers = std::make_unique<GameTimerService>(
        GameTimerService::Config{KessaTarnGlobalSettings::SessionTimeSaveFrequency}, *runner, *prefs);
    timers->Initialize();
    Bound("GameTimerService");

    // The game's messages reach the analytics back end (none unless the deployment names one).
    gameAnalytics = std::make_unique<GameAnalytics>(*analytics, *prefs, *pubSub, *session, *timers, *runner, *clock,
                                                    [this] { return user->UserId(); }, dev);
    Bound("KessaTarnAnalytics");

    localScores = std::make_unique<LocalScores>(*prefs);
    Bound("LocalScores");

    // The achievements of the "achievements" bundle, stored in the preferences; each earning is
    // told to the game on screen.
    achievements = std::make_unique<ProgramAchievements>(
        AchievementService::Config{nullptr, BundleAchievementRepoLoader(*bundles), {}}, *prefs,
        [this](const std::string& key) {
            // The achievements' names and descriptions come with their own bundle.
            if (auto it = achievementTexts.find(key); it != achievementTexts.end()) return it->second;
            // Reached for a key that the bundle's texts lack, and for every key until those texts
            // have been read.
            return localisation->GetText(key);
        },
        [this](const Achievement& earned) {
            // The front end is made after this service, and its callback may be empty. With nobody
            // to tell, only the announcement is dropped.
            if (frontEnd && frontEnd->achievementEarned)
                frontEnd->achievementEarned(QString::fromStdString(achievements->GetLocalisedName(earned.achievementID())));
        });
    Bound("KTAchievementService");

    // Filled before its address goes to the saves and to online play. Being a member, it keeps
    // that address for the whole life of the context.
    actionKinds = BuildActionKinds(SetModules());
    saves = std::make_unique<SaveGameUtils>(_platform.dataFolder.string(),
                                            std::make_shared<PlayerPrefsSaveAdapter>(prefs.get()), &actionKinds);
    Bound("SaveGameUtils");

    // The command line's server over the deployment's; both were checked when read.
    const std::string server = _platform.serverAddress.empty() ? deployment.RoomServer : _platform.serverAddress;
    // The result holds either an address or a text saying what is wrong. The text is thrown as
    // BadDataError and ends the build, so the std::get of the address further down always finds
    // one.
    const auto address = ParseServerAddress(server);
    if (std::holds_alternative<std::string>(address)) throw BadDataError(std::get<std::string>(address));
    online = std::make_unique<OnlinePlay>(
        OnlinePlay::Services{*runner, platformService.get(), &actionKinds, [&host] { return host.time().unscaledTime(); },
                             [this] { return settings->EnableChatFilter(); },
                             [this, dev] {
                                 // A user without a networking id goes by the user name, and then
                                 // the first two fields hold the same text.
                                 return OnlineIdentity{user->GetNetworkingID().value_or(user->Username()),
                                                       user->Username(),
                                                       KessaTarnGlobalSettings::OnlineVersion(
                                                           dev ? BuildEnvironment::Dev : _platform.environment, 0)};
                             },
                             [this](std::string_view key) {
                                 // A string_view need not end in a zero, so the length is passed
                                 // along with the pointer.
                                 return Text(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
                             }},
        std::get<ServerAddress>(address), _platform.onlineTurnSeconds);
    Bound("OnlinePlay");

    // The front end receives bare pointers and owns none of these services. It is declared after
    // all of them and so is destroyed first; a service handed to it should be declared above it.
    frontEnd = std::make_unique<FrontEnd>();
    frontEnd->host = &host;
    frontEnd->director = director.get();
    frontEnd->focus = focus.get();
    frontEnd->dialogs = dialogs.get();
    frontEnd->audio = audio.service.get();
    frontEnd->settings = settings.get();
    frontEnd->timers = timers.get();
    frontEnd->curtains = curtains.get();
    frontEnd->prefs = prefs.get();
    frontEnd->pubSub = pubSub.get();
    frontEnd->user = user.get();
    frontEnd->localisation = localisation.get();
    frontEnd->saves = saves.get();
    frontEnd->invites = invites.get();
    frontEnd->online = online.get();
    frontEnd->fps = fps.get();
    frontEnd->resolutions = resolutions.get();
    frontEnd->display = display.get();
    frontEnd->analytics = analytics.get();
    frontEnd->issueReporter = issueReporting.Reporter.get();
    frontEnd->achievements = achievements.get();
    frontEnd->localScores = localScores.get();
    frontEnd->resetAchievements = [this] { achievements->ResetAllAchievements(); };
    frontEnd->supportEmail = deployment.SupportEmail;
    frontEnd->privacyPolicyUrl = deployment.PrivacyPolicyUrl;
    frontEnd->communityUrl = deployment.CommunityUrl;
    // Only web pages and mail leave the program, each handed over as it is (never to a shell).
    frontEnd->openUrl = [open = _platform.openUrl](const QString& text) {
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme();
        // QUrl puts the scheme in lower case, so "HTTPS" passes as well. A text such as
        // "rules.html" is a valid relative address with an empty scheme, and is refused with the
        // warning.
        if (!url.isValid() || (scheme != "https" && scheme != "http" && scheme != "mailto")) {
            Log::Warning("Not opened, not a web page or a mail: " + text.toStdString());
            return;
        }
        // The opener was copied into the lambda, so this call does not reach back into the
        // context.
        if (open) open(url);
        else QDesktopServices::openUrl(url);
    };
    frontEnd->devBuild = dev;
    frontEnd->gameSeed = _platform.gameSeed;
    if (_platform.makeGameTable)
        frontEnd->table = [this]() -> GameTable* {
            // Made at the first request and kept by the context, so each later request returns the
            // same pointer. The front end that hands it out is destroyed before it.
            if (!gameTable) gameTable = _platform.makeGameTable(*_host, *dialogContext);
            return gameTable.get();
        };
    frontEnd->text = [this](const QString& key) { return Text(key); };
    frontEnd->quit = [] { QCoreApplication::quit(); };
    // Two handles on one object: a property on the engine for C++ code that has the engine, and a
    // context property that QML sees as frontEnd. Neither owns it and the engine outlives the
    // context, so the destructor has to clear both.
    host.engine().setProperty("ktFrontEnd", QVariant::fromValue<QObject*>(frontEnd.get()));
    host.engine().rootContext()->setContextProperty(QStringLiteral("frontEnd"), frontEnd.get());
    host.loader().SetServices({{"director", QVariant::fromValue<QObject*>(director.get())},
                               {"dialogContext", QVariant::fromValue<QObject*>(dialogContext.get())}});
    Bound("FrontEnd");
    // Takes the whole context, so it comes after the front end, when the members above are filled.
    collection = WireCollection(*this);
    Bound("Collection");

    // Every asynchronous service starts loading once everything is bound.
    bundles->Initialize();
    localisation->Initialize();
    // A binding without an asynchronous part has nothing to start.
    if (audio.async) audio.async->Initialize();
    user->Initialize();
    fps->Initialize();
    exceptions->Initialize(true);
    // The achievements are read from their bundle once the bundles are there; a run without it
    // (a test's) has none.
    runner->Run([](AssetBundleService& bundleService, KTAchievementService& service,
                   std::map<std::string, std::string>& texts) -> Routine {
        // The lambda has no captures on purpose of lifetime: its closure is a temporary that is
        // gone once Run returns, while parameters live in the coroutine's own frame. Whatever the
        // routine needs after a wait must come in as a parameter.
        co_await bundleService.Ready();
        if (!bundleService.IsBundleLoaded(kAchievementsBundle)) co_return;
        auto read = bundleService.LoadAssetAsync<nlohmann::json>(kAchievementsBundle, kAchievementTextsAsset);
        while (read->keepWaiting()) co_await NextFrame{};
        // Entries that are not strings are passed over, and their keys then fall back to the
        // general texts. A missing asset is logged, but the definitions are loaded all the same.
        if (read->Asset && read->Asset->is_object()) {
            for (const auto& [key, text] : read->Asset->items())
                if (text.is_string()) texts[key] = text.get<std::string>();
        } else {
            Log::Error(std::string("The achievements' texts \"") + kAchievementTextsAsset + "\" are missing or not an object");
        }
        // Comes after the texts, so that names and descriptions are already there when the
        // definitions arrive.
        co_await service.LoadRoutine();
    }(*bundles, *achievements, achievementTexts), "achievements");
    Bound("Initialised");
}

// Every member is still alive in this body, which is why the untying happens here and not in the
// members' own destructors.
AppContext::~AppContext() {
    // A game still on screen lets go of the table before the table goes.
    for (KTGameSceneRoot* game : _host->container()->findChildren<KTGameSceneRoot*>()) game->StopGame();
    if (frontEnd) {
        // An invalid QVariant removes a dynamic property from a QObject, so the engine is left
        // with no stale pointer to the front end.
        _host->engine().setProperty("ktFrontEnd", QVariant());
        _host->engine().rootContext()->setContextProperty(QStringLiteral("frontEnd"), nullptr);
    }
    // The curtains were given a bare pointer to the message service, which is declared after them
    // and so destroyed before them. Disposing of them here happens while it still exists.
    if (curtains) curtains->Dispose();
}

// Converts through UTF-8 in both directions, so texts in any script survive. It needs the
// localisation service to have been made.
QString AppContext::Text(const QString& key) const { return QString::fromStdString(localisation->GetText(key.toStdString())); }
QString AppContext::Text(const char* key) const { return Text(QString::fromUtf8(key)); }

}  // namespace kt
