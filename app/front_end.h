#pragma once
// What the front end's scenes need of the application, in one object injected into every scene
// the loader creates (the root's "frontEnd" property): sounds, texts, the game's settings, the
// director, the dialogs, quitting. Nothing here is process-wide: each context has its own.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "audio/kt_sfx_event.h"
#include "foundation/audio_service.h"

namespace kt {

// The program's version (--version, the settings menu).
inline constexpr const char* kProgramVersion = "0.9.0";

class CurtainsController;
class FrameRateService;
class IAnalytics;
class IDisplay;
class IIssueReporter;
class ResolutionManager;
class IDialogService;
class ILocalisationService;
class IPlayerPrefs;
class GameInviteService;
class GameTimerService;
class KTUserService;
class PubSubService;
class SaveGameUtils;
class GameTable;
class InputContextManager;
class KessaTarnGlobalSettings;
class KTAchievementService;
class LocalScores;
class OnlinePlay;
class QuickHost;
class SceneDirector;

class FrontEnd : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QuickHost* host = nullptr;
    SceneDirector* director = nullptr;
    InputContextManager* focus = nullptr;
    IDialogService* dialogs = nullptr;
    IAudioService* audio = nullptr;
    KessaTarnGlobalSettings* settings = nullptr;
    GameTimerService* timers = nullptr;
    CurtainsController* curtains = nullptr;
    IPlayerPrefs* prefs = nullptr;
    PubSubService* pubSub = nullptr;
    KTUserService* user = nullptr;
    ILocalisationService* localisation = nullptr;
    SaveGameUtils* saves = nullptr;
    // A game invite that arrives during a game leaves it (the board checks every frame).
    GameInviteService* invites = nullptr;
    // Online play (the room server, the lobby); null: no online play in this run.
    OnlinePlay* online = nullptr;
    // What games are played with, made on first use; throws when the sets or the looks cannot
    // be read. Null: no game can be played in this run.
    std::function<GameTable*()> table;
    FrameRateService* fps = nullptr;
    // The window's size and mode as the settings choose them.
    ResolutionManager* resolutions = nullptr;
    IDisplay* display = nullptr;
    // The telemetry back ends, whose user data the consent settings switch.
    IAnalytics* analytics = nullptr;
    IIssueReporter* issueReporter = nullptr;
    // Opens a web page or a mail in the platform's program for it (a test records the call).
    std::function<void(const QString& url)> openUrl;
    // The deployment's links; empty where it names none (the pages then offer no such link).
    std::string supportEmail, privacyPolicyUrl, communityUrl;
    // Resets every achievement, once the player has confirmed; null: there are none to reset.
    std::function<void()> resetAchievements;
    // The player's achievements, which every game played here tracks; null: none in this run.
    KTAchievementService* achievements = nullptr;
    // Set by the game on screen while it runs: tells the player of an achievement just earned
    // (by its name) over the board. Null: nobody is told.
    std::function<void(const QString& name)> achievementEarned;
    // The best scores of the games finished here, which the title's leaderboards show; null:
    // none kept in this run.
    LocalScores* localScores = nullptr;
    // A development build (the board's debug aids).
    bool devBuild = false;
    // The seed of the offline games started from the set-up (AppPlatform::gameSeed).
    std::optional<int32_t> gameSeed;
    std::function<QString(const QString&)> text;
    // Ends the program (a test records the call instead).
    std::function<void()> quit;
    // A notice the next title screen shows once (a refused saved game named on the command line).
    QString pendingTitle, pendingNotice;

    // Not "tr": every QObject class has a static tr() that a string literal would pick.
    Q_INVOKABLE QString Text(const QString& key) const { return text ? text(key) : key; }
    void Play(KTSFXEvent sound) const {
        if (audio) audio->TriggerEventValue(static_cast<int32_t>(sound), 0.0f, nullptr);
    }
};

// The front end of the engine that created `object` (set by the context on the host's engine);
// null outside one.
FrontEnd* FrontEndOf(const QObject* object);

// The texts the front end's layouts show, by key: the QML singleton `Texts` of KessaTarn.App
// (`text: Texts.of("ui_common_ok")`). One per engine, asking that engine's front end, so a layout
// that outlives its front end at teardown shows nothing instead of failing.
class AppTexts : public QObject {
    Q_OBJECT
public:
    explicit AppTexts(QQmlEngine* engine) : _engine(engine) {}
    Q_INVOKABLE QString of(const QString& key) const;

private:
    QPointer<QQmlEngine> _engine;
};

#define KT_FRONT_END \
public:              \
    FrontEnd* App() const { return FrontEndOf(this); }

}  // namespace kt
