/*
 * Drives the running program to one chosen screen and saves its picture, taking a small step on
 * each finished frame. Frame() notes the start-up times, then passes the host's unscaled time to
 * one of four drivers picked by the shot's name. The drivers never wait or loop: each call looks
 * the screen's items up afresh, acts if they are ready and returns. Progress between calls lives
 * in _stage or in flags such as _started and _seated, with times such as _since and _reachedAt,
 * where -1 means not yet. A driver finishes through SavePicture(), or through Quit(1) when it
 * gives up waiting.
 */
#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"
#include "setup/testing/mid_game.h"

#include "app/tools/program_shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/game_mode.h"
#include "app/chat_overlay.h"
#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/local_scores.h"
#include "app/offline_setup.h"
#include "app/online_lobby.h"
#include "app/online_play.h"
#include "app/results_screen.h"
#include "app/room_setup.h"
#include "app/title.h"
#include "app/tools/front_end_walk.h"
#include "ui/framework/curtains.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"

namespace kt {

namespace {

// Reads Linux's own account of this process. From a line such as "VmRSS:   123456 kB", substr(6)
// drops the label, and stol skips the blanks and stops at the unit, giving 123456. Where the file
// cannot be opened or has no such line the result is -1, which is then printed as it stands.
long RssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The screens past the title, reached as a player would: the menu, the set-up, a game.
const QStringList kPlayed = {"gamemode", "tutorials", "setup", "setupfull", "expansions", "game", "game4"};
// The online screens, over a room server the program is pointed at (--server): the lobby with
// rooms other clients of this tool made, and a room joined from it, with a line of chat; a room's
// game with its countdown; a started room watched (spectate) and its chat opened over the board
// (chat); the results of a room's game with the rematch voted (rematch); the leader's own room
// with its controls (roomleader).
const QStringList kOnline = {"lobby", "room", "roomleader", "countdown", "spectate", "chat", "rematch"};
// The title and what opens over it.
const QStringList kOverTitle = {"manual", "credits", "input", "glassinput", "choice", "quit", "settings", "achievements",
                                 "leaderboards"};
// The settings pages, each opened from the settings menu: the shot's name and the menu's entry.
const std::vector<std::pair<QString, const char*>> kSettingsPages = {
    {"settings-audio", "ShowAudioSettingsDialog"},     {"settings-game", "ShowGameSettingsDialog"},
    {"settings-graphics", "ShowGraphicsSettingsDialog"}, {"settings-social", "ShowSocialMediaDialog"},
    {"settings-support", "ShowSupportDialog"}};

}  // namespace

// Built once, on the first call, from the same tables the drivers are chosen by, so a name added
// to kPlayed or kOnline is listed and routed together. The four names written out here stand in no
// table: midgame has its own test in Frame(), and boot, error and title fall through to
// TitleFrame().
const std::vector<QString>& ProgramShots::Screens() {
    static const std::vector<QString> screens = [] {
        std::vector<QString> s = {"boot", "error", "title", "midgame"};
        s.insert(s.end(), kOverTitle.begin(), kOverTitle.end());
        for (const auto& [page, entry] : kSettingsPages) s.push_back(page);
        s.insert(s.end(), kPlayed.begin(), kPlayed.end());
        s.insert(s.end(), kOnline.begin(), kOnline.end());
        return s;
    }();
    return screens;
}

// Asks the same list as Frame() does, so a name that is online here is one OnlineFrame() will be
// given.
bool ProgramShots::IsOnline(const QString& screen) { return kOnline.contains(screen); }

// The program and the timer are kept by reference and must outlive this object; the options are
// its own.
ProgramShots::ProgramShots(GameProgram& program, Options options, const QElapsedTimer& sinceStart, QObject* parent)
    : QObject(parent), _program(program), _options(std::move(options)), _sinceStart(sinceStart) {
    // With this as the context object, Qt drops the connection when the object is destroyed. The
    // signal's argument is ignored because the drivers go by the host's clock.
    connect(&_program.Host().frames(), &FrameDriver::frameFinished, this, [this](qint64) { Frame(); });
}

// Callers take null as "not there yet" and ask again on the next frame. They don't keep the
// pointer, since scenes are replaced along the way.
QQuickItem* ProgramShots::Find(const char* name) const {
    return FindItem(_program.Host().container(), QString::fromUtf8(name));
}

// QCoreApplication::quit() only asks the event loop to end, so further frames may still arrive;
// _quit makes Frame() ignore them. The loop itself ends with code 0, so the real result has to be
// read from ExitCode().
void ProgramShots::Quit(int exitCode) {
    _exitCode = exitCode;
    _quit = true;
    QCoreApplication::quit();
}

// Ends the run whether or not the save works, so callers return straight after it. Shot "title"
// with size "1280x720" gives kessa-tarn_title_1280x720.png in the folder. A folder that could not
// be made is not tested for here; it shows up as a failed save.
void ProgramShots::SavePicture() {
    QDir().mkpath(_options.folder);
    const QString path = QStringLiteral("%1/kessa-tarn_%2_%3.png").arg(_options.folder, _options.shot, _options.size);
    const QImage image = _program.Host().window()->grabWindow();
    if (image.isNull() || !image.save(path, "PNG")) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
        Quit(1);
        return;
    }
    std::printf("saved %s\n", qPrintable(path));
    Quit(0);
}

void ProgramShots::Frame() {
    if (_quit) return;
    // The test against -1 keeps the first value; without it each later frame would overwrite the
    // time.
    if (_firstFrameMs < 0) _firstFrameMs = _sinceStart.elapsed();
    QQuickItem* panel = Find("menuPanel");
    // The panel fades in, so being visible is not enough. The title counts as up only once the
    // fade is all but complete, with a little room for rounding short of 1.
    const bool titleUp = panel && panel->opacity() >= 0.999 && panel->isVisible();
    if (titleUp && _titleMs < 0) _titleMs = _sinceStart.elapsed();
    // Measuring comes before any picture: with both asked for, the figures are printed and no
    // picture is taken.
    if (_options.measure && _titleMs >= 0) {
        std::printf("first frame %lld ms\ntitle %lld ms (splash 0)\nmemory at the title %ld KiB\n",
                    static_cast<long long>(_firstFrameMs), static_cast<long long>(_titleMs), RssKiB());
        Quit(0);
        return;
    }
    if (_options.shot.isEmpty()) return;
    // The long limits in the drivers (40, 90, 240 and 300 seconds) are compared with this value
    // itself, so they count from the start of the host's clock, not from the current step. The
    // short pauses are differences between two readings of it.
    const double t = _program.Host().time().unscaledTime();
    // The last branch takes what the earlier tests leave over: boot, error, title, the screens
    // over the title and the settings pages.
    if (_options.shot == "midgame")
        MidGameFrame(t);
    else if (kOnline.contains(_options.shot))
        OnlineFrame(t);
    else if (kPlayed.contains(_options.shot))
        PlayedFrame(t);
    else
        TitleFrame(t, titleUp);
}

// A four-seat game of every set, with leaders and amulets, played half-way by computers and
// cached; resumed through Play, Single player and yes; the memory once the board shows it.
void ProgramShots::MidGameFrame(double t) {
    // Stages: 0 waits for the title, 1 for the game-mode menu, 2 for the question about the cached
    // game, 3 for the board. The tests are separate ifs in rising order, so each needs its own
    // readiness check as well as the stage number.
    AppContext* context = _program.Context();
    auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
    auto* menu = dialog ? dialog->GameModeMenu() : nullptr;
    QQuickItem* panel = Find("menuPanel");
    const bool titleUp = panel && panel->opacity() >= 0.999 && panel->isVisible();
    if (_stage == 0 && menu && titleUp && context) {
        // The stage moves on before the work is done, so that the next frame cannot start the same
        // step again.
        _stage = 1;
        // The board's mid-game: seed 11, cut before seat 0 ends a harvest past the middle.
        const CardCatalogues catalogues(_program.Settings().source / "assets/bundles");
        // Played now, not the stored fixture: a cached game resumes only in the build that made it.
        const auto state = board_test::PlayMidGameState(catalogues);
        // Cached before Play is pressed, because stage 2 waits for the question that a cached game
        // raises when Single player is chosen.
        context->saves->CacheGame(*state);
        dialog->PlayButtonPressed();
        _since = t;
    }
    if (_stage == 1 && menu && menu->IsShown() && !menu->Busy() && t - _since > 0.5) {
        _stage = 2;
        menu->SingleplayerPressed();
    }
    if (_stage == 2) {
        if (auto* question = qobject_cast<KTWoodChoiceDialogRoot*>(Find("woodChoiceDialog")); question && question->IsInitialised()) {
            // Holds the first frame on which the question was seen ready, so the pause below runs
            // from then and not from the button press.
            if (_asked < 0) _asked = t;
            if (t - _asked > 1.5) {  // once the question is on screen and listening
                _stage = 3;
                question->ChooseYes();
            }
        }
    }
    auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
    // A mounted board may still be hidden by the curtains, so both are checked before the clock
    // starts. Seen ready at 20.0 seconds, the board is pictured on the first frame after 24.0,
    // with the memory read at the same moment.
    if (_stage == 3 && game && game->IsBoardMounted() && !context->curtains->Transitioning()) {
        if (_mountedAt < 0) _mountedAt = t;
        if (t - _mountedAt > 4) {
            std::printf("memory mid-game %ld KiB (%d actions)\n", RssKiB(), game->Runner()->PersistentState()->ActionLog->Size());
            SavePicture();
            return;
        }
    }
    if (t > 300) {
        std::fprintf(stderr, "the mid-game never came (stage %d)\n", _stage);
        Quit(1);
    }
}

// Two other members make a public room each on the same server (the second starts its game),
// then the player goes online through the menu.
void ProgramShots::OnlineFrame(double t) {
    // Stages 0 to 5 lead every online shot to the lobby. From there 6 and 7 serve "room", 10 to 13
    // the player's own private room, 14 its running game, 20 and 21 the watched game, and 30 the
    // results. The tests are in the order of the code, not of the numbers, and the blocks that
    // return keep their shots away from the general ones below them.
    AppContext* context = _program.Context();
    auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
    auto* menu = dialog ? dialog->GameModeMenu() : nullptr;
    QQuickItem* panel = Find("menuPanel");
    const bool titleUp = panel && panel->opacity() >= 0.999 && panel->isVisible();
    // Without an online service the stage stays at 0, and the limit at the end of this method ends
    // the run.
    if (_stage == 0 && menu && titleUp && context && context->online) {
        _stage = 1;
        const ServerAddress& server = context->online->Server();
        // The order fixes the indices used throughout: _helpers[0] is Mirela with Tarnwood_Hearth,
        // _helpers[1] is Oskar with Briar_Hollow. Both connect with the player's own online
        // version.
        for (const char* name : {"Tarnwood_Hearth", "Briar_Hollow"}) {
            auto helper = std::make_unique<TetherNetService>(NetServiceSettings{server.host, server.port, {}, nullptr});
            helper->Initialize(*context->runner);
            helper->Connect(std::string("shot-") + name, name[0] == 'T' ? "Mirela" : "Oskar", context->online->Identity().onlineVersion);
            _helpers.push_back(std::move(helper));
        }
        _since = t;
    }
    // Connecting takes several frames, so neither room is made until both helpers are in the
    // lobby.
    if (_stage == 1) {
        bool ready = true;
        for (const auto& h : _helpers)
            if (!h->InLobby()) ready = false;
        if (ready) {
            _helpers[0]->CreateAndJoinPublicRoom("Tarnwood_Hearth");
            _helpers[1]->CreateAndJoinPublicRoom("Briar_Hollow");
            _stage = 2;
        }
    }
    // Making a room is also answered later; a room that is not null shows that it has been joined.
    if (_stage == 2 && _helpers[0]->CurrentRoom() && _helpers[1]->CurrentRoom()) {
        GameStartEvent start;
        start.seed = 5;
        start.names = {"Oskar", "Computer 2"};
        // Names and ids go by seat. Oskar's id must be the one his helper connected with, "shot-"
        // and the room's name.
        TetherRoom& briar = *_helpers[1]->CurrentRoom();
        briar.StartGame(start, {"shot-Briar_Hollow", ""});
        briar.UnblockSpectators();
        // Oskar's first turn, and the computer's planting: what a spectator catches up on.
        _helpers[1]->SetCurrentGame(start.seed);
        PlantingPassAction plant0(0), plant1(1);
        HarvestPassAction harvest0(0);
        // The UIDs follow the order of sending: seat 0's planting, seat 0's harvest, then seat 1's
        // planting. Keep the two in step when adding an action.
        plant0.UID = 0;
        harvest0.UID = 1;
        plant1.UID = 2;
        for (const IGameAction* a : std::initializer_list<const IGameAction*>{&plant0, &harvest0, &plant1}) briar.SendAction(*a);
        _stage = 3;
        _since = t;
    }
    if (_stage == 3 && t - _since > 1.0) {
        _stage = 4;
        dialog->PlayButtonPressed();
        _since = t;
    }
    if (_stage == 4 && menu && menu->IsShown() && !menu->Busy() && t - _since > 0.6) {
        _stage = 5;
        menu->MultiplayerPressed();
    }
    // Both pointers are null until the menu exists, hence the checks in every later test.
    KTOnlineLobbySceneRoot* lobby = menu ? menu->Lobby() : nullptr;
    KTMultiplayerConfigSceneRoot* room = menu ? menu->RoomSetup() : nullptr;
    if (_stage == 5 && lobby && lobby->IsShown() && lobby->Rooms().size() >= 2) {
        if (_reachedAt < 0) _reachedAt = t;
        if (_options.shot == "lobby" && t - _reachedAt > 1.6) {
            SavePicture();
            return;
        }
        // The branches below are told apart by the shot's name, and each moves the stage off 5, so
        // the room is joined or made only once.
        if (_options.shot == "room" && t - _reachedAt > 1.2) {
            _stage = 6;
            lobby->JoinRoom(QStringLiteral("Tarnwood_Hearth"));
        }
        // The countdown: the player leads a private room of their own, with Mirela and a
        // computer seat, and starts; the picture is of the first turn's last seconds.
        if ((_options.shot == "countdown" || _options.shot == "rematch" || _options.shot == "roomleader") &&
            t - _reachedAt > 1.2) {
            _stage = 10;
            lobby->CreatePrivateRoom();
        }
        // Watching: the started room, asked first.
        if ((_options.shot == "spectate" || _options.shot == "chat") && t - _reachedAt > 1.2) {
            _stage = 20;
            lobby->JoinRoom(QStringLiteral("Briar_Hollow"));
        }
    }
    // The program asks before watching a started game; the answer waits until the question has
    // been up for a while, as in MidGameFrame().
    if (_stage == 20) {
        if (auto* question = qobject_cast<KTWoodChoiceDialogRoot*>(Find("woodChoiceDialog")); question && question->IsInitialised()) {
            if (_asked < 0) _asked = t;
            if (t - _asked > 1.5) {
                _stage = 21;
                question->ChooseYes();
            }
        }
    }
    if (_stage == 21) {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        if (game && game->IsBoardMounted() && !context->curtains->Transitioning()) {
            // This block runs on one frame only, so the message goes out once, and only when the
            // player is already at the board to receive it as unread.
            if (_mountedAt < 0) {
                _mountedAt = t;
                if (TetherRoom* briar = _helpers[1]->CurrentRoom())
                    briar->SendChat(protocol::kGameChat, NetChat("Welcome, watcher! Seat two is the computer.", -1, 0));
            }
            auto* chat = game->findChild<KTChatOverlay*>(QStringLiteral("chatOverlay"));
            // Toggle() would close an open overlay, so it is called only on a closed one, and only
            // after the message has been counted as unread. With the board ready at 30.0 seconds,
            // the chat opens after 32.5 and is pictured after 33.5; the plain "spectate" shot
            // waits until after 34.0.
            if (_options.shot == "chat" && chat && !chat->Open() && chat->Unread() != "" && t - _mountedAt > 2.5) chat->Toggle();
            const bool ready = _options.shot == "chat" ? chat && chat->Open() && t - _mountedAt > 3.5 : t - _mountedAt > 4;
            if (ready) {
                SavePicture();
                return;
            }
        }
        if (t > 240) {
            std::fprintf(stderr, "the watched game never showed\n");
            Quit(1);
        }
        return;
    }
    // Mirela has to leave her public room before she can enter the player's. Stage 11 waits until
    // she is back in the lobby, as leaving is not immediate.
    if (_stage == 10 && room && room->IsShown() && room->Leader()) {
        _stage = 11;
        _helpers[0]->LeaveRoom();
    }
    if (_stage == 11 && _helpers[0]->InLobby() && room) {
        _stage = 12;
        // Declared before joining, so that only the player's own readiness is left to settle in
        // the next stage.
        _helpers[0]->SetSelfReady(true);
        _helpers[0]->JoinPrivateRoom(room->RoomKey().toStdString());
    }
    // Two members are the player and Mirela. The computer seat is added before the player turns
    // ready, and stage 13 then waits for the room to say it can start.
    if (_stage == 12 && room && room->Members().size() >= 2) {
        _stage = 13;
        room->AddComputerSeat();
        room->ToggleReady();
    }
    // Stands ahead of the general stage 13 test and returns even while waiting; otherwise the game
    // would start and the room's controls would be gone before the picture.
    if (_stage == 13 && _options.shot == "roomleader" && room && room->CanStart()) {
        if (_stage13At < 0) _stage13At = t;
        if (t - _stage13At > 1.5) {
            SavePicture();
            return;
        }
        return;
    }
    if (_stage == 13 && room && room->CanStart()) {
        _stage = 14;
        room->StartGame();
    }
    // The rematch: the game's end as the game scene hands it over, then the vote.
    if (_stage == 14 && _options.shot == "rematch") {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        if (game && game->IsBoardMounted() && !context->curtains->Transitioning()) {
            if (_mountedAt < 0) _mountedAt = t;
            if (t - _mountedAt > 2) {
                _stage = 30;
                // The game is not played out: it is marked as over soon after the board appears,
                // and the results screen is given the states just as they are then.
                game->Runner()->Controller()->GameOver = true;
                context->curtains->ChangeSceneT(QStringLiteral("KTResultsScreenRoot"),
                                               QVariant::fromValue(ResultsScreenParams{
                                                   game->Runner()->State(), game->Runner()->PersistentState(), 60.0, {}}));
                _since = t;
            }
        }
        if (t > 240) {
            std::fprintf(stderr, "the room's game never showed\n");
            Quit(1);
        }
        return;
    }
    if (_stage == 30) {
        auto* results = qobject_cast<KTResultsScreenRoot*>(Find("resultsScreen"));
        // Passed twice. The first time the rematch button is enabled, so the vote is cast and
        // _since restarts the 3.5 seconds; the second time it is disabled, and the picture is
        // saved. With the results opened at 50.0 seconds, the vote comes after 53.5 and the
        // picture after 57.0.
        if (results && results->IsInitialised() && !context->curtains->Transitioning() && results->RematchShown() &&
            t - _since > 3.5) {
            if (results->RematchEnabled()) {
                if (TetherRoom* r = _helpers[0]->CurrentRoom()) r->SendChat(protocol::kGameChat, NetChat("Good game! Again?", -1, 0));
                results->OnRematchPressed();
                _since = t;
            } else if (t - _since > 1.0) {
                SavePicture();
                return;
            }
        }
        if (t > 240) {
            std::fprintf(stderr, "the results never showed\n");
            Quit(1);
        }
        return;
    }
    if (_stage == 14) {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        auto* countdown = game ? game->findChild<QQuickItem*>(QStringLiteral("roundCountdown")) : nullptr;
        // The countdown falls, so this waits for it: 25 is still too early, 24 or less is
        // pictured.
        if (countdown && countdown->isVisible() && countdown->property("seconds").toInt() <= 24) {
            SavePicture();
            return;
        }
        if (t > 240) {
            std::fprintf(stderr, "the countdown never showed\n");
            Quit(1);
        }
        return;
    }
    // Reached only by the "room" shot. Both sides write a line here, and the two seconds that
    // follow give the lines and Mirela's readiness time to arrive.
    if (_stage == 6 && room && room->IsShown() && room->Members().size() >= 2) {
        _stage = 7;
        _since = t;
        if (TetherRoom* r = _helpers[0]->CurrentRoom()) {
            r->SendChat(protocol::kGameChat, NetChat("Welcome! Ready when you are.", -1, 0));
        }
        _helpers[0]->SetSelfReady(true);
        // The tags are part of the text, so the picture shows how the chat treats markup in a
        // message.
        room->SendChat(QStringLiteral("Hello from the lobby <b>not bold</b>"));
    }
    if (_stage >= 10) return;
    if (_stage == 7 && t - _since > 2.0) {
        SavePicture();
        return;
    }
    if (t > 90) {
        std::fprintf(stderr, "the %s screen never came (stage %d)\n", qPrintable(_options.shot), _stage);
        Quit(1);
    }
}

// Goes by flags instead of stages: _started, _singlePlayer and _seated each let one step happen
// once. The gamemode and tutorials shots stay in the menu, setup, setupfull and expansions stop at
// the set-up, and game and game4 go on to the board.
void ProgramShots::PlayedFrame(double t) {
    AppContext* context = _program.Context();
    const QString& shot = _options.shot;
    QQuickItem* panel = Find("menuPanel");
    const bool titleUp = panel && panel->opacity() >= 0.999 && panel->isVisible();
    auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
    auto* menu = dialog ? dialog->GameModeMenu() : nullptr;
    auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
    auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
    if (!_started && menu && titleUp) {
        _started = true;
        dialog->PlayButtonPressed();
        _since = t;
    }
    if (shot != "gamemode" && shot != "tutorials" && menu && menu->IsShown() && !menu->Busy() && !_singlePlayer &&
        t - _since > 0.5) {
        _singlePlayer = true;
        menu->SingleplayerPressed();
    }
    if (shot == "tutorials" && menu && menu->IsShown() && !menu->Busy() && t - _since > 0.5) menu->LearnToPlayPressed();
    // Waits for the curtains so that the seats are set on a scene that is fully in place. The flag
    // goes up first because cycling a seat a second time would change it again.
    if (setup && setup->IsRunning() && !_seated && context && !context->curtains->Transitioning()) {
        _seated = true;
        // True for setupfull, expansions and game4, which fill four seats; setup and game use two.
        const bool full = shot != "setup" && shot != "game";
        // Seat types are reached by stepping from the state the set-up opens in: one step gives a
        // computer, two give a player. The full table is therefore player, computer, computer,
        // player, with seat 2 set to difficulty 3. A change to the order of the types or to the
        // opening seats breaks these counts.
        setup->CyclePlayerType(0);
        setup->CyclePlayerType(0);  // a player
        setup->CyclePlayerType(1);  // a computer
        if (full) {
            setup->CyclePlayerType(2);
            setup->SetDifficulty(2, 3);
            setup->CyclePlayerType(3);
            setup->CyclePlayerType(3);
            if (KTGameConfigUI* options = setup->Options()) {
                TurnOnEverySet(*options);
                // The options of the last set that has any (the most switches).
                const CardSetDescriptor* shown = nullptr;
                for (const CardSetDescriptor* set : options->OfferedSets())
                    if (set->HasSetUpOptions()) shown = set;
                if (shot == "expansions" && shown) options->OpenSetOptions(shown->Flag);
            }
        }
        // Comes last, since the seats and sets have to be chosen before the game is started.
        if (shot == "game" || shot == "game4") setup->StartGame();
        _since = t;
    }
    const bool isGame = shot == "game" || shot == "game4";
    // What counts as arrived depends on the shot: the board clear of the curtains for a game, the
    // menu shown for gamemode and tutorials, and the seats set for the set-up shots.
    const bool there = isGame ? game && game->IsBoardMounted() && context && !context->curtains->Transitioning()
                       : shot == "gamemode" || shot == "tutorials" ? menu && menu->IsShown()
                                                                  : _seated;
    if (!there) {
        if (t > 90) {
            // The message of the curtains' current scene goes into the error, to show where the
            // way stopped; it is left empty if there is no scene to ask.
            const CurtainsController* curtains = context ? context->curtains.get() : nullptr;
            std::fprintf(stderr, "the %s screen never came (%s)\n", qPrintable(shot),
                         qPrintable(curtains && curtains->Scene() ? curtains->Scene()->Message() : QString()));
            Quit(1);
        }
        return;
    }
    // Set once, so the pause runs from the first arrival: a set-up reached at 10.0 seconds is
    // pictured from 11.2, a game from 14.0.
    if (_reachedAt < 0) _reachedAt = t;
    if (t - _reachedAt < (isGame ? 4.0 : shot == "tutorials" ? 2.5 : 1.2)) return;
    if (isGame) std::printf("memory in the game %ld KiB\n", RssKiB());
    SavePicture();
}

void ProgramShots::TitleFrame(double t, bool titleUp) {
    AppContext* context = _program.Context();
    const QString& shot = _options.shot;
    BootSceneRoot* boot = _program.Boot();
    bool reached = false;
    // The boot screen is judged by the clock alone; with the pause at the end its picture is taken
    // from about 1.6 seconds on.
    if (shot == "boot") reached = t > 1.0;
    else if (shot == "error") reached = boot && boot->CurrentState() == BootSceneRoot::State::Failed;
    else reached = titleUp || _started;  // a menu opened over the title may hide its own
    if (!reached) {
        if (t > 40) {
            std::fprintf(stderr, "the %s screen never came\n", qPrintable(shot));
            Quit(1);
        }
        return;
    }
    // The first frame on which the screen was reached. Opening a dialog below does not restart it,
    // so the pause at the end covers the opening too.
    if (_since < 0) _since = t;
    // Settings pages take two steps, the menu and then the page, so they are handled apart from
    // the screens that open with one press.
    const auto page = std::find_if(kSettingsPages.begin(), kSettingsPages.end(), [&shot](const auto& p) { return p.first == shot; });
    if (page != kSettingsPages.end()) {
        auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        auto* settings = dialog ? dialog->Settings() : nullptr;
        if (!_started && dialog) {
            _started = true;
            dialog->SettingsButtonPressed();
        }
        // The page once the menu has come in; the picture once the page has.
        if (!settings || !settings->IsShown()) return;
        if (_reachedAt < 0) {
            // Here the time is that of asking for the page, and setting it also keeps the page
            // from being opened twice. The entry is called by its name through Qt's meta-object,
            // so it has to match a slot or invokable method of the settings menu exactly.
            _reachedAt = t;
            QMetaObject::invokeMethod(settings, page->second);
        }
        if (t - _reachedAt < 1.6) return;
        SavePicture();
        return;
    }
    // Opens the screen once; later frames only wait for it to settle. The title itself is not in
    // kOverTitle and needs no action.
    if (!_started && context && kOverTitle.contains(shot)) {
        _started = true;
        auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        // Opened directly and not awaited: nobody answers, so the dialog is still up for the
        // picture.
        if (shot == "choice")
            (void)context->dialogs->RunChoiceDialog(Find("titleScene"), context->Text("ui_common_quit"),
                                                    context->Text("ui_quit_game_confirm"));
        if (shot == "quit")
            if (auto* scene = qobject_cast<KTTitleSceneRoot*>(Find("titleScene"))) scene->BackPressed();
        if (shot == "manual" && dialog) dialog->ManualButtonPressed();
        if (shot == "credits" && dialog) dialog->CreditsButtonPressed();
        if (shot == "achievements" && dialog) dialog->AchievementsButtonPressed();
        // The sample scores are recorded only into an empty table, so scores already kept here are
        // not mixed with them.
        if (shot == "leaderboards" && dialog && context->localScores) {
            // A few games' scores, as this machine would have kept them.
            if (context->localScores->Best().empty())
                for (const LocalScore& s : {LocalScore{"Wren", 31, 1, 2, 14}, LocalScore{"Wren", 24, 1, 4, 12},
                                            LocalScore{"Oriel of the Long Marsh", 19, 2, 3, 11}, LocalScore{"Wren", 12, 3, 4, 9}})
                    context->localScores->Record(s);
            dialog->LeaderboardsButtonPressed();
        }
        if (shot == "settings" && dialog) dialog->SettingsButtonPressed();
        if (shot == "input" || shot == "glassinput") {
            const bool glass = shot == "glassinput";
            auto op = context->director->AddNewScene(glass ? "KTGlassInputDialogRoot" : "InputDialogRoot");
            // The lambda is a coroutine that outlives this statement, so it takes what it needs as
            // parameters, which are copied into the coroutine's frame. Captures would live in the
            // temporary lambda and be gone when the routine resumed.
            _program.Host().routines().Start(_program.Host().container(), [](std::shared_ptr<SceneDirector::SceneLoadOp> op, AppContext* c, bool glass) -> Routine {
                co_await op;
                auto* input = op->RootAs<KTInputDialogRoot>();
                if (!input) co_return;
                // The scene's root exists before the dialog can be used, so its readiness is
                // awaited as well.
                co_await input->Ready();
                // Needed by the call but never read here; the routine simply stays with the open
                // dialog while the picture is taken.
                auto result = std::make_shared<AsyncTask<QString>>();
                if (glass)
                    co_await input->RunDialogRoutine(result, c->Text("gameconfig_name_edit_title"),
                                                     c->Text("gameconfig_name_edit_placeholder"), "Wren of the Vale", {}, 20);
                else
                    co_await input->RunDialogRoutine(result, c->Text("ui_enter_roomname_prompt"),
                                                     c->Text("ui_enter_roomname_public_msg"), {}, 20);
            }(op, context, glass), "ShotInput");
        }
    }
    // Screens that open over the title need the longer pause for their entrance; boot and title
    // are already showing when reached.
    const double settle = shot == "error" ? 1.0 : shot == "boot" || shot == "title" ? 0.6 : 1.6;
    if (t - _since < settle) return;
    SavePicture();
}

}  // namespace kt
