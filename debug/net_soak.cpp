/*
 * Runs one soak member from connecting to a printed summary, and parses the options that steer it.
 * RunNetSoakMember drives everything from one loop: each pass ticks the shared scheduler, then
 * reacts to what the callbacks left behind. Member is that hand-over point: room events only set
 * its fields (pending starts, rematch votes, join errors), and the loop reads and clears them.
 * Even the leader begins its own game from a pending start, like everyone else. beginGame and
 * finishGame bracket each game, and a rematch vote at the end of one lets the leader start the
 * next.
 */
#include "debug/net_soak.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <map>
#include <deque>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "controller/actions.h"
#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "engine/log.h"
#include "foundation/anvil_random.h"
#include "foundation/storage.h"
#include "online/connection_monitor.h"
#include "online/protocol.h"
#include "online/tether_net_service.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"
#include "telemetry/exception_service.h"

namespace kt {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- options ------------------------------------------------------------------------------------

std::string NetSoakUsage() {
    // The defaults in parentheses are typed by hand and have to follow NetSoakOptions: 120 seconds
    // for the timeout and 100 microseconds for the frame pause, for example.
    return "kt-net-soak: network soak games between processes over the room server\n"
           "  As a member: --port P --user ID [--members N] [--spectator] [--games N] [--seed S]\n"
           "    --seats-min N --seats-max N   seats of each game (2 to 4; at least the players)\n"
           "    --level NAME                  the computer players' level (Easy)\n"
           "    --room N                      the soak room SOAK<N> (1)\n"
           "    --ttl-ms N --grace-ms N       a dropped member's place, and the monitor's grace\n"
           "    --cut-at N                    drop the link once the log holds N entries\n"
           "    --outage-at N --outage-ms MS  the network is gone for MS from log size N\n"
           "    --leave-at N                  leave the room for good at log size N\n"
           "    --hostile                     send every last action again as the next one, and gaps\n"
           "    --timeout S                   give up after S seconds (120)\n"
           "    --frame-us N                  the pause after each frame (100)\n"
           "  As the driver: --spawn N (players) [--spectate-at-game G] [the same game options]\n"
           "    [--flood-rate R --flood-burst B | --flood-default] the server's flood limit\n"
           "    (none given: unlimited)\n"
           "    starts the room server on a free loopback port, runs the members as processes and\n"
           "    compares their games; prints the totals, games per second and round-trip time.\n";
}

// Walks the split arguments once, with later options overwriting earlier ones. Fault triggers
// accept 1 and up, so the default of -1 stays reserved for "off". --help only sets a flag: parsing
// goes on, and a bad argument after it still throws.
NetSoakOptions ParseNetSoakArgs(const std::vector<std::string>& given, const std::string& defaultBundles) {
    const std::vector<std::string> args = SplitOptionValues(given);
    NetSoakOptions o;
    std::optional<fs::path> bundles, data;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves the loop index past it, so the
        // loop does not read the value as an option. An option at the very end throws. The name in
        // `a` still refers to the option itself after the index moves, which keeps the error texts
        // right.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw SetupError(a + " needs a value");
            return args[++i];
        };
        auto int32 = [&](int32_t low, int32_t high) { return ParseNumber(a, value(), low, high); };
        if (a == "--help" || a == "-h") o.Help = true;
        else if (a == "--host") o.Host = value();
        else if (a == "--port") o.Port = static_cast<uint16_t>(int32(1, 65535));
        else if (a == "--room") o.Room = int32(0, 1'000'000);
        else if (a == "--user") {
            o.User = value();
            if (o.User.empty() || o.User.size() > 64) throw SetupError("--user: 1 to 64 characters");
        }
        else if (a == "--members") o.Members = int32(1, 4);
        else if (a == "--spectator") o.Spectator = true;
        else if (a == "--hostile") o.Hostile = true;
        else if (a == "--games") o.Games = int32(1, 1'000'000);
        else if (a == "--seed") o.Seed = int32(INT32_MIN, INT32_MAX);
        else if (a == "--seats-min") o.SeatsMin = int32(2, 4);
        else if (a == "--seats-max") o.SeatsMax = int32(2, 4);
        else if (a == "--level") o.Level = ParseLevel(value());
        else if (a == "--cut-at") o.CutAtAction = int32(1, 1'000'000);
        else if (a == "--outage-at") o.OutageAtAction = int32(1, 1'000'000);
        else if (a == "--outage-ms") o.OutageMs = int32(0, 3'600'000);
        else if (a == "--leave-at") o.LeaveAtAction = int32(1, 1'000'000);
        else if (a == "--ttl-ms") o.TtlMs = int32(0, 3'600'000);
        else if (a == "--grace-ms") o.GraceMs = int32(0, 3'600'000);
        else if (a == "--frame-us") o.FrameMicros = int32(0, 1'000'000);
        else if (a == "--timeout") o.TimeoutSeconds = static_cast<double>(ParseNumber(a, value(), 1, 86'400));
        else if (a == "--data") data = fs::path(value());
        else if (a == "--assets") bundles = fs::path(value());
        else throw SetupError("unknown option \"" + a + "\" (--help lists the options)");
    }
    // Checked after the loop because the two options may come in either order, and one of them may
    // be left at its default. With only --seats-max 2 the range is 2 to 2 and passes; with
    // --seats-min 3 as well it is refused.
    if (o.SeatsMax < o.SeatsMin) throw SetupError("--seats-max is below --seats-min");
    o.DataFolder = ResolvePersistentDataFolder(data);
    o.Bundles = CardCatalogues::FindBundles(bundles, defaultBundles);
    return o;
}

// A fresh generator is made for each call, so the result depends on the argument alone and a whole
// chain of games can be replayed from its first seed. Only the leader calls this here; the other
// members read the seed from the start event.
int32_t NextSoakSeed(int32_t seed) {
    AnvilRandom rng(seed);
    return rng.Range(0, 2147483647);
}

// Feeds the bytes of each entry into one running value, so the order of the entries counts as well
// as their content. An entry without an action still contributes the text "null" and its stored
// hash. Changing the saved form of an action changes the digest, so peers can be compared only
// when they write actions alike.
uint64_t LogDigest(const GameActionLog& log) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    for (const auto& e : log.Entries()) {
        mix(e->Action ? e->Action->ToJson().dump() : "null");
        mix(std::to_string(e->ResultingHash));
    }
    return h;
}

// Holds only what peers must agree on. Errors, desyncs and refusals are left out because they may
// differ from member to member. The digest comes last because std::hex stays in force on the
// stream: a number added after it would print in hexadecimal too.
std::string NetSoakGame::Line() const {
    std::ostringstream s;
    s << "GAME seed=" << Seed << " seats=" << Seats << " actions=" << Actions << " hash=" << FinalHash
      << " digest=" << std::hex << Digest;
    return s.str();
}

// Plain key=value pairs on one line. The precision is set twice because it sticks to the stream:
// one decimal for the round trip, three for the seconds.
std::string NetSoakResult::Summary() const {
    std::ostringstream s;
    s << "SUMMARY games=" << Games.size() << " errors=" << Errors << " desyncs=" << Desyncs
      << " refused=" << Refused << " rejoins=" << Rejoins << " resends=" << Resends << " resent_after_rejoin=" << ResentAfterRejoin
      << " failed=" << FailedWith << " roundtrips=" << RoundTrips << " rtt_us=" << std::fixed
      << std::setprecision(1) << RoundTripMicros << " seconds=" << std::setprecision(3) << Seconds
      << " timeout=" << (TimedOut ? 1 : 0) << " peak_sent_per_s=" << PeakSentPerSecond;
    return s.str();
}

// ---- one member -----------------------------------------------------------------------------

namespace {

// The member's view of the room: start events, rematch votes, round trips of its own actions.
struct Member : IConnectionDelegate, IKTRoomDelegate {
    explicit Member(TetherNetService& n) : net(n) {}

    // Called for the first join and again for each rejoin, when `room` must move to the new
    // object. The delegate is added only the first time; adding it again would deliver each event
    // twice, since the monitor attaches it after a rejoin.
    void RoomJoined(TetherRoom& r) override {
        // After a rejoin the connection monitor attaches this delegate to the new room.
        if (!room) r.AddDelegate(this);
        room = &r;
        if (net.GetLocalMemberType() != NetMemberType::Player) {
            // A spectator plays nothing: it takes the held-back events (the room's cache) at once.
            r.SpectatorReady = true;
            std::deque<NetMessage> held;
            // The queue is emptied into a local one before anything is processed, so a message
            // that adds to the room's queue while it is handled cannot disturb this loop.
            held.swap(r.SpectatorMessageQueue);
            for (const NetMessage& m : held) r.ProcessMessage(m);
        }
    }
    void RoomJoinError(int32_t error, const std::string& text) override {
        Log::Warning("join error " + std::to_string(error) + ": " + text);
        joinError = error;
    }
    // Only queues the start; the main loop builds the game on a later step. The seed identifies a
    // start, so one that arrives again, for instance from the cache after a rejoin, is dropped and
    // its game is not played twice.
    void OnGameStarted(const GameStartEvent& e) override {
        if (std::find(handled.begin(), handled.end(), e.seed) != handled.end()) return;
        handled.push_back(e.seed);
        pending.push_back(e);
    }
    void OnRematchRequest(const std::string&) override {
        if (room && room->HasRematchVoteSucceeded()) rematchAgreed = true;
    }
    void OnSent(const IGameAction& action) override {
        const auto now = Clock::now();
        // Keeps the time of the first sending. An action sent again after a lost link is therefore
        // measured from its first attempt, and its round trip includes the time the link was down.
        if (!sentAt.contains(action.UID)) sentAt[action.UID] = now;
        // What the server's flood limit has to allow a member.
        lastSecond.push_back(now);
        while (now - lastSecond.front() > std::chrono::seconds(1)) lastSecond.pop_front();
        peakPerSecond = std::max(peakPerSecond, static_cast<int32_t>(lastSecond.size()));
    }
    // Measures the round trip when the server's relay of this member's own action comes back.
    // Messages of other kinds or senders, and those without an object as event data, are ignored.
    // The entry is erased once matched, so a second echo of the same action does not count again.
    void OnMessage(const NetMessage& m) override {
        if (m.Event != protocol::kGameAction || m.SenderId != net.UserId()) return;
        auto data = m.Payload.find("eventData");
        if (data == m.Payload.end() || !data->is_object()) return;
        const int32_t uid = data->value("UID", -1);
        auto it = sentAt.find(uid);
        if (it == sentAt.end()) return;
        rttMicros += std::chrono::duration<double, std::micro>(Clock::now() - it->second).count();
        ++roundTrips;
        sentAt.erase(it);
    }

    TetherNetService& net;
    // Not owned. Null until the first join, then the room joined last, which may no longer be the
    // current one after a drop; the main loop asks the service for the current room instead.
    TetherRoom* room = nullptr;
    int32_t joinError = 0;
    std::vector<int32_t> handled;
    std::vector<GameStartEvent> pending;
    bool rematchAgreed = false;
    // Keyed by the action's UID alone, without the game, which is why beginGame has to clear it.
    std::map<int32_t, Clock::time_point> sentAt;
    std::deque<Clock::time_point> lastSecond;
    int32_t peakPerSecond = 0;
    double rttMicros = 0;
    int64_t roundTrips = 0;
};

// The soak's game runner: counts the errors the exception service reports while a game runs.
class NetGCRunner final : public GameControllerRunner {
public:
    // Hands the game the network monitor and the computer opponent. The callback captures `this`,
    // so the exception service must outlive the runner, and the destructor must take the callback
    // out again.
    NetGCRunner(const CardCatalogues& catalogues, ExceptionService& exceptions,
                KTConnectionStatusMonitor* monitor)
        : GameControllerRunner(catalogues.Base(), Services{nullptr,
                                                           monitor,
                                                           &ComputerOpponent::Instance(),
                                                           nullptr,
                                                           nullptr,
                                                           catalogues.Loader(),
                                                           {},
                                                           catalogues.Modules(), {}}),
          _exceptions(exceptions) {
        _exceptions.RegisterCallback({this, 0, [this](const ExceptionService::LoggedException& e) {
                                          Log::Warning("error: " + e.Name + ": " + e.Reason);
                                          ++Errors;
                                      }});
    }
    ~NetGCRunner() override {
        // The function passed here is an empty placeholder: the owner and number, the same pair as
        // at registration, are what identify the callback.
        _exceptions.DeregisterCallback({this, 0, [](const ExceptionService::LoggedException&) {}});
    }
    int32_t Errors = 0;

private:
    ExceptionService& _exceptions;
};

// Builds the seats the leader announces: the players in the room's member order, then empty names
// for computer seats. Spectators get no seat.
std::vector<std::string> SeatTable(TetherRoom& room, int32_t seed, const NetSoakOptions& o) {
    std::vector<std::string> players;
    for (const KTNetRoomMember& m : room.CurrentState().Members)
        if (m.Type == NetMemberType::Player) players.push_back(m.Id);
    // The seed picks the table size between the larger of SeatsMin and the player count, and
    // SeatsMax. With 2 players, limits 2 to 4 and seed 7, it is 2 + 7 % 3 = 3 seats, the third one
    // empty. The cast to unsigned keeps the remainder from going negative for a negative seed, and
    // `high` is never below `low`, so the divisor is at least 1.
    const int32_t low = std::max<int32_t>(o.SeatsMin, static_cast<int32_t>(players.size()));
    const int32_t high = std::max(low, o.SeatsMax);
    const int32_t seats = low + static_cast<int32_t>(static_cast<uint32_t>(seed) % static_cast<uint32_t>(high - low + 1));
    std::vector<std::string> table(static_cast<std::size_t>(seats));
    for (std::size_t i = 0; i < players.size() && i < table.size(); ++i) table[i] = players[i];
    return table;
}

}  // namespace

NetSoakResult RunNetSoakMember(const NetSoakOptions& o, std::ostream& out) {
    NetSoakResult result;
    const auto began = Clock::now();
    const auto deadline = began + std::chrono::duration<double>(o.TimeoutSeconds);
    CardCatalogues catalogues(o.Bundles);
    // The exception service reads its clock from this variable. It stands still while a game runs
    // and moves on by 10 at each start. It is declared before the service because the lambda holds
    // a reference to it.
    float gameTime = 0;
    ExceptionService exceptions({}, [&gameTime] { return gameTime; });
    exceptions.Initialize(true);

    // The network service, the connection monitor and the game's routine all run on this one
    // scheduler, so nothing of theirs advances unless `frame` is called. Any wait in this function
    // has to keep calling it if they are to go on.
    RoutineScheduler scheduler;
    RoutineRunner runner(scheduler);
    runner.Initialize();
    NetServiceSettings settings;
    settings.host = o.Host;
    settings.port = o.Port;
    settings.networking.NetPlayerTTL = o.TtlMs;
    settings.networking.NetPlayerTTLGrace = o.GraceMs;
    // A pointer into the catalogues, which are declared earlier and so outlive the network
    // service.
    settings.actionKinds = &catalogues.Kinds();
    TetherNetService net(settings);
    net.Initialize(runner);
    Member member(net);
    net.AddDelegate(&member);
    // Set before connecting, so that the type is already in place when RoomJoined asks for it.
    if (o.Spectator) net.SetLocalMemberType(NetMemberType::Spectator);
    net.Connect(o.User, o.User, "netsoak");

    NotificationQueue notices;
    std::unique_ptr<ConnectionMonitor> monitor;
    std::unique_ptr<NetGCRunner> game;
    RoutineJobPtr gameJob;
    int32_t currentSeed = 0;
    bool joinAsked = false, started = false, left = false, cut = false, outage = false, leftOnPurpose = false;
    int32_t hostileSeen = 0, hostileSent = 0;
    std::optional<Clock::time_point> doneAt;  // when this member finished its last game
    int32_t gamesStarted = 0;

    // One step of everything that runs in the background. The notices are drained in a loop
    // because acknowledging one may queue another.
    auto frame = [&] {
        scheduler.Tick();
        exceptions.Tick();
        // Headless, a notice is shown and acknowledged as soon as it is there.
        while (auto n = notices.Next()) {
            out << "NOTICE " << n->message << "\n";
            if (n->onComplete) n->onComplete();
        }
    };
    // Records the game that just ended, then takes it down. A game counts as played properly only
    // if the controller says it is over and its routine completed; otherwise it is recorded as an
    // error with zero seats and actions. Either way it goes into Games and counts towards the
    // number to play.
    auto finishGame = [&] {
        NetSoakGame g;
        g.Seed = currentSeed;
        GameController* c = game->Controller();
        if (c && c->GameOver && gameJob->Status() == RoutineJobStatus::Completed) {
            const GameActionLog& log = c->ActionLog();
            g.Seats = c->State().NumPlayers();
            g.Actions = log.Size();
            g.FinalHash = c->State().GetHash();
            g.Digest = LogDigest(log);
        } else {
            // Added to the runner's own count, which is copied into the record further down, so
            // the failure reaches both the game and the totals.
            ++game->Errors;
            Log::Warning("the game ended without its end: " + gameJob->Error());
        }
        if (c) {
            g.Refused = static_cast<int32_t>(c->NetProblems().size());
            // Each refusal or gap with its reason: what a mismatch between peers is read with.
            for (const GameController::NetProblem& p : c->NetProblems())
                out << "NET-PROBLEM " << p.UID << " " << p.Text << "\n";
            c->Free();
        }
        g.Errors = game->Errors;
        g.Desyncs = game->DesyncCount();
        result.Errors += g.Errors;
        result.Desyncs += g.Desyncs;
        result.Refused += g.Refused;
        out << g.Line() << "\n" << std::flush;
        result.Games.push_back(g);
        // The job and the runner go before the vote, so the member has no running game left when
        // it asks for the next one.
        gameJob.reset();
        game.reset();
        net.SetCurrentGame(std::nullopt);
        // A member still catching up on a later start does not ask for this game's rematch.
        if (member.pending.empty() && net.CurrentRoom()) net.CurrentRoom()->SendRematchVote();
    };
    // Builds the game from the start event, with only the computer level taken from local options.
    // Each member must therefore get the same seed, sets and seats, or the games drift apart.
    auto beginGame = [&](const GameStartEvent& start) {
        currentSeed = start.seed;
        DrawnGame d;
        d.Seats = static_cast<int32_t>(start.seats.size());
        d.Seed = start.seed;
        d.Level = o.Level;
        d.Sets = static_cast<Expansions>(start.expansions);
        auto config = MakeGameConfig(d, 0, std::make_shared<SoakConfig>(true, false, false));
        config->GameType = eGameType::Network;
        config->GameID = "net-" + std::to_string(start.seed);
        // Gives each named seat its player's id. Seats with an empty name keep what MakeGameConfig
        // set up for them.
        for (std::size_t i = 0; i < start.seats.size() && i < config->Players.size(); ++i)
            if (!start.seats[i].empty()) {
                config->Players[i]->OnlineID = start.seats[i];
                config->Players[i]->PlayerName = start.seats[i];
            }
        net.SetCurrentGame(start.seed);
        // Whatever is queued of another game is over: this is the latest start.
        if (TetherRoom* r = net.CurrentRoom()) {
            auto& q = r->CurrentState().Messages;
            // Events that carry no game seed are removed too, not only those of another game.
            std::erase_if(q, [&](const GameEvent& e) { return !e.gameSeed || *e.gameSeed != start.seed; });
        }
        // Both lists of sent actions belong to the previous game. OnSent keeps an existing entry,
        // so a leftover with the same UID would time a new action from the old game's sending.
        if (monitor) monitor->ForgetSentActions();
        member.sentAt.clear();
        gameTime += 10;
        game = std::make_unique<NetGCRunner>(catalogues, exceptions, monitor.get());
        auto state = std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
        // The setup in Run is carried through here at once; the game itself is then started as a
        // job that advances one tick at a time.
        GameControllerRunner::UnrollIterator(game->Run(state, TutorialType::NONE, std::string(), &net));
        gameJob = scheduler.Start(game->GameRoutine(), "net soak game");
        ++gamesStarted;
    };

    while (Clock::now() < deadline) {
        frame();
        if (!joinAsked && net.IsConnectedAndReady()) {
            joinAsked = true;
            net.CreateOrJoinSoakRoom(o.Room);
        }
        // Applies only before the first successful join, when no monitor exists. Clearing
        // `joinAsked` makes the next pass ask again, and clearing the error keeps the check below
        // from ending the run.
        if (member.joinError == 32764 && o.Spectator && !monitor) {
            // Closed between two games: a spectator tries again.
            member.joinError = 0;
            joinAsked = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // After the first join the monitor exists and join errors are left to it, since it handles
        // rejoining; only a failed first join ends the run here.
        if (member.joinError && !net.InRoom() && !monitor) {
            out << "JOIN-ERROR " << member.joinError << "\n";
            break;
        }
        // Made once, on the first room, and kept across rejoins. Registering `member` with it is
        // what lets RoomJoined skip adding itself to later rooms.
        if (!monitor && net.CurrentRoom()) {
            out << "JOINED " << net.CurrentRoom()->Service().name << " leader=" << net.CurrentRoom()->IsLocalLeader()
                << "\n" << std::flush;
            monitor = std::make_unique<ConnectionMonitor>(net, notices, runner);
            monitor->KeepRoomDelegate(&member);
            monitor->OnExit = [&] { left = true; };
        }
        if (monitor && monitor->FailedWith() != 0) {
            result.FailedWith = monitor->FailedWith();
            out << "MONITOR-FAILED " << result.FailedWith << "\n";
            monitor->Disconnect();
            break;
        }
        if (left) break;
        TetherRoom* room = net.CurrentRoom();
        // The leader starts the first game once every player is in, and each next one once
        // every member asked for the rematch.
        if (room && net.InRoom() && room->IsLocalLeader() && !o.Spectator && !game) {
            // `started`, `currentSeed` and `gamesStarted` are also set on members that merely
            // received a start. A member that becomes leader between games therefore carries on
            // the seed chain instead of starting again from its own Seed option.
            const bool first = !started && room->CurrentState().PlayerCount() >= o.Members;
            const bool next = started && member.rematchAgreed && gamesStarted < o.Games && member.pending.empty();
            if (first || next) {
                const int32_t seed = first ? o.Seed : NextSoakSeed(currentSeed);
                GameStartEvent e;
                e.seed = seed;
                if (next) room->IncrementRestartCount();
                // The agreement is used up before the start goes out. Together with `started` this
                // keeps the leader from starting a second game in the passes before its own start
                // event arrives.
                member.rematchAgreed = false;
                room->StartGame(e, SeatTable(*room, seed, o));
                // A soak room lets spectators in at any time (a hidden room closes at the start).
                room->UnblockSpectators();
                started = true;
            }
        }
        // Waits while a game is running, so a start that arrives early is kept until the current
        // game has been finished.
        if (!game && !member.pending.empty()) {
            // A member catching up from the cache plays only the latest of the starts it finds.
            const GameStartEvent start = member.pending.back();
            member.pending.clear();
            started = true;
            beginGame(start);
        }
        if (game) {
            GameController* c = game->Controller();
            // Zero while the controller does not exist yet, which keeps all the triggers below
            // from firing, since they need at least 1.
            const int32_t size = c ? c->ActionLog().Size() : 0;
            if (o.Hostile && room && net.InRoom() && c && size > hostileSeen) {
                hostileSeen = size;
                const auto& last = c->ActionLog().Entries().back()->Action;
                // Runs once for each new log size seen, and each seventh one is a gap. With 20
                // entries in the log the next number is 20: a repeated pass goes out as 20, a gap
                // as 23. The count also rises when the last action is not a pass and nothing is
                // sent. The change is made on a JSON copy, so this member's own log stays as it
                // is.
                const bool gap = ++hostileSent % 7 == 0;
                if (last && (gap || IsPassAction(last.get()))) {
                    Json forged = last->ToJson();
                    forged["UID"] = gap ? size + 3 : size;
                    room->ResendAction(forged);
                }
            }
            // The flag makes it a single cut, since the log stays above the threshold from then
            // on. The server address is untouched, so the monitor can reconnect at once.
            if (o.CutAtAction > 0 && !cut && size >= o.CutAtAction) {
                cut = true;
                out << "CUT at " << size << "\n";
                net.DropConnection();
            }
            if (o.OutageAtAction > 0 && !outage && size >= o.OutageAtAction) {
                outage = true;
                out << "OUTAGE at " << size << " for " << o.OutageMs << " ms\n";
                net.DropConnection();
                // The network is gone: every attempt to reach the server fails meanwhile.
                net.SetServer(o.Host, 1);
                const auto until = Clock::now() + std::chrono::milliseconds(o.OutageMs);
                // Frames keep running during the outage so that the monitor goes on trying and its
                // grace time runs out as it would in play. If it gives up, the wait ends early and
                // the main loop reports the failure on its next pass.
                while (Clock::now() < until && (!monitor || monitor->FailedWith() == 0)) {
                    frame();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                net.SetServer(o.Host, o.Port);
            }
            // Leaves with the game still set, so the code after the loop reports it as unfinished;
            // `leftOnPurpose` keeps that from counting as an error.
            if (o.LeaveAtAction > 0 && size >= o.LeaveAtAction) {
                out << "LEAVE at " << size << "\n";
                leftOnPurpose = true;
                net.LeaveRoom();
                break;
            }
            // Comes last in this block because finishGame frees the controller that `c` points to.
            if (!gameJob->Running()) finishGame();
        }
        const int32_t finished = static_cast<int32_t>(result.Games.size());
        if (!game && !o.Spectator && finished >= o.Games && member.pending.empty()) {
            // Like a player on the results screen, a member stays until every member has asked
            // for the rematch of the last game, that is, has finished it too (or a few seconds).
            if (!doneAt) doneAt = Clock::now();
            if (member.rematchAgreed || !net.InRoom() || Clock::now() - *doneAt > std::chrono::seconds(5)) break;
        }
        // A spectator has no number of games to reach: it stops once it has seen at least one game
        // end and the room holds no more players.
        if (!game && o.Spectator && finished > 0 && room && net.InRoom() && room->CurrentState().PlayerCount() == 0 &&
            member.pending.empty())
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(o.FrameMicros));
    }
    if (Clock::now() >= deadline) result.TimedOut = true;
    if (game) {
        // A member that left on purpose, or that the monitor gave up on, did not fail its game.
        if (!leftOnPurpose && result.FailedWith == 0) ++result.Errors;
        out << "UNFINISHED seed=" << currentSeed << "\n";
        // The routine is stopped before its controller is freed, so no later tick, including the
        // closing frames below, can resume it on a freed game.
        if (gameJob) scheduler.Stop(gameJob);
        if (GameController* c = game->Controller()) c->Free();
        game.reset();
    }
    if (monitor) {
        result.Rejoins = monitor->Rejoins();
        result.Resends = monitor->EchoResends();
        result.ResentAfterRejoin = monitor->RejoinResends();
    }
    result.RoundTrips = member.roundTrips;
    result.PeakSentPerSecond = member.peakPerSecond;
    // Stays 0 when no echo came back, as for a spectator, instead of dividing by zero.
    result.RoundTripMicros = member.roundTrips ? member.rttMicros / static_cast<double>(member.roundTrips) : 0;
    // Leaving at once would take the member's last actions' relay for granted; a few frames let
    // the last echoes arrive.
    if (net.InRoom()) net.LeaveRoom();
    for (int i = 0; i < 20; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The monitor goes only after the closing frames and after its counters were read. `member` is
    // then taken off the service, which is destroyed after it and would otherwise hold a dangling
    // pointer.
    monitor.reset();
    net.RemoveDelegate(&member);
    result.Seconds = std::chrono::duration<double>(Clock::now() - began).count();
    out << result.Summary() << "\n" << std::flush;
    return result;
}

}  // namespace kt
