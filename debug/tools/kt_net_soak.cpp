// kt-net-soak: network soak games between processes over the room server.
//
// As a member (--user) it is one process of a room. As the driver (--spawn N) it serves a room
// server on a free loopback port on a thread of its own, starts N player processes (and a
// spectator when asked), waits for them and compares their games: every player that played a
// game to its end must have printed the same line for it (seed, seats, log size, final hash and
// the digest of every entry with its stored hash); the spectator's games must be among them.
//
// The 200-game run of the figures:
//   kt-net-soak --spawn 2 --games 200 --seed 1 --seats-min 2 --seats-max 4
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <thread>

#include "debug/net_soak.h"
#include "engine/log.h"
#include "server/room_server.h"

extern char** environ;

namespace {

using namespace kt;
namespace fs = std::filesystem;

struct DriverOptions {
    int32_t Spawn = 0;
    int32_t SpectateAtGame = 0;
    int32_t FaultPeer = -1;
    int32_t ExpectFailed = 0;
    // The server's flood limit; none given: far above what members send at machine speed.
    std::optional<double> FloodRate;
    std::optional<int32_t> FloodBurst;
    std::vector<std::string> Forward;     // options every member gets
    std::vector<std::string> FaultArgs;   // options only the fault peer gets
    fs::path Data;
};

struct Child {
    pid_t pid = -1;
    fs::path out;
    bool spectator = false;
    int status = -1;
};

Child Launch(const std::vector<std::string>& args, const fs::path& out, bool spectator) {
    std::vector<std::string> full = {"/proc/self/exe"};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Its warnings too: a failed run's folder then tells why.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    Child c;
    c.out = out;
    c.spectator = spectator;
    if (posix_spawn(&c.pid, "/proc/self/exe", &files, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return c;
}

std::vector<std::string> Lines(const fs::path& file, const std::string& prefix) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) lines.push_back(l);
    return lines;
}

double Field(const std::string& summary, const std::string& name) {
    const auto at = summary.find(" " + name + "=");
    if (at == std::string::npos) return 0;
    return std::stod(summary.substr(at + name.size() + 2));
}

int Drive(const DriverOptions& d) {
    roomserver::ServerSettings settings;
    settings.log = [](std::string_view) {};
    // Soak members play as fast as the machine allows, far above a person's pace.
    settings.messagesPerSecond = d.FloodRate.value_or(1e6);
    settings.messageBurst = d.FloodBurst.value_or(1'000'000);
    // The byte budget goes with the frame budget: none given, none that machine speed meets.
    if (!d.FloodRate) {
        settings.bytesPerSecond = 1e12;
        settings.byteBurst = std::size_t{1} << 40;
    }
    roomserver::RoomServer server(settings);
    const uint16_t port = server.Listen();
    std::thread serving([&server] { server.Run(); });
    const fs::path folder = d.Data / ("net-soak-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const auto began = std::chrono::steady_clock::now();

    auto memberArgs = [&](const std::string& user) {
        std::vector<std::string> a = {"--port", std::to_string(port), "--user", user, "--members",
                                      std::to_string(d.Spawn), "--data", d.Data.string()};
        a.insert(a.end(), d.Forward.begin(), d.Forward.end());
        return a;
    };
    std::vector<Child> children;
    for (int32_t i = 0; i < d.Spawn; ++i) {
        std::vector<std::string> a = memberArgs("p" + std::to_string(i));
        if (i == d.FaultPeer) a.insert(a.end(), d.FaultArgs.begin(), d.FaultArgs.end());
        children.push_back(Launch(a, folder / ("p" + std::to_string(i) + ".txt"), false));
        // The first one makes the room and leads it.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    bool spectatorLaunched = d.SpectateAtGame <= 0;
    int running = static_cast<int>(children.size());
    while (running > 0) {
        running = 0;
        for (Child& c : children) {
            if (c.pid < 0 || c.status >= 0) continue;
            int st = 0;
            const pid_t r = waitpid(c.pid, &st, WNOHANG);
            if (r == c.pid) c.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            else ++running;
        }
        if (!spectatorLaunched &&
            static_cast<int32_t>(Lines(children[0].out, "GAME ").size()) >= d.SpectateAtGame - 1) {
            // Into the middle of the game: a moment after its start.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            spectatorLaunched = true;
            std::vector<std::string> a = memberArgs("watcher");
            a.push_back("--spectator");
            children.push_back(Launch(a, folder / "watcher.txt", true));
            ++running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    server.Stop();
    serving.join();

    // Compare every member's games with the first leader's, or, when that one left mid-game on
    // purpose, with the next player's.
    std::size_t first = 0;
    if (d.FaultPeer == 0 && children.size() > 1 && !Lines(children[0].out, "LEAVE").empty()) first = 1;
    const std::vector<std::string> reference = Lines(children[first].out, "GAME ");
    const std::string referenceName = children[first].out.stem().string();
    int problems = 0;
    double errors = 0, desyncs = 0, refused = 0, rttSum = 0, trips = 0, peak = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child& c = children[i];
        const std::vector<std::string> games = Lines(c.out, "GAME ");
        const std::vector<std::string> summary = Lines(c.out, "SUMMARY ");
        const std::string name = c.out.stem().string();
        if (summary.empty()) {
            std::cout << name << ": no summary (exit " << c.status << ")\n";
            ++problems;
            continue;
        }
        std::cout << name << ": " << summary.back() << " (exit " << c.status << ")\n";
        errors += Field(summary.back(), "errors");
        desyncs += Field(summary.back(), "desyncs");
        refused += Field(summary.back(), "refused");
        const double n = Field(summary.back(), "roundtrips");
        trips += n;
        rttSum += n * Field(summary.back(), "rtt_us");
        peak = std::max(peak, Field(summary.back(), "peak_sent_per_s"));
        const bool faulty = static_cast<int32_t>(i) == d.FaultPeer && (d.ExpectFailed != 0 || !Lines(c.out, "LEAVE").empty());
        if (faulty) {
            const double failed = Field(summary.back(), "failed");
            if (d.ExpectFailed != 0 && static_cast<int32_t>(failed) != d.ExpectFailed) {
                std::cout << name << ": ended with " << failed << ", not " << d.ExpectFailed << "\n";
                ++problems;
            }
            continue;  // it left before its game's end
        }
        if (c.status != 0) ++problems;
        const bool cut = std::find(d.FaultArgs.begin(), d.FaultArgs.end(), "--cut-at") != d.FaultArgs.end();
        if (cut && static_cast<int32_t>(i) == d.FaultPeer && Field(summary.back(), "rejoins") < 1) {
            std::cout << name << ": its link was cut but it never rejoined\n";
            ++problems;
        }
        if (c.spectator) {
            if (games.empty()) {
                std::cout << name << ": saw no game to its end\n";
                ++problems;
            }
            for (const std::string& g : games)
                if (std::find(reference.begin(), reference.end(), g) == reference.end()) {
                    std::cout << name << ": DESYNC " << g << "\n";
                    ++problems;
                }
        } else if (games != reference) {
            std::cout << name << ": DESYNC, its games differ from " << referenceName << "'s\n";
            ++problems;
        }
    }
    const double perSecond = seconds > 0 ? static_cast<double>(reference.size()) / seconds : 0;
    std::cout << "TOTAL games=" << reference.size() << " errors=" << errors << " desyncs=" << desyncs
              << " refused=" << refused << " mismatches=" << problems << " seconds=" << seconds
              << " games_per_second=" << perSecond << " rtt_us_per_action=" << (trips > 0 ? rttSum / trips : 0)
              << " peak_sent_per_s=" << peak << "\n";
    std::cout << "outputs in " << folder.string() << "\n";
    const bool ok = problems == 0 && errors == 0 && desyncs == 0 && refused == 0 && !reference.empty();
    if (ok) fs::remove_all(folder);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        DriverOptions d;
        std::vector<std::string> member;
        bool faultArg = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= args.size()) throw SetupError(a + " needs a value");
                return args[++i];
            };
            if (a == "--spawn") d.Spawn = std::stoi(value());
            else if (a == "--spectate-at-game") d.SpectateAtGame = std::stoi(value());
            else if (a == "--peer-fault") d.FaultPeer = std::stoi(value());
            else if (a == "--expect-failed") d.ExpectFailed = std::stoi(value());
            else if (a == "--flood-rate") d.FloodRate = std::stod(value());
            else if (a == "--flood-burst") d.FloodBurst = std::stoi(value());
            else if (a == "--flood-default") {
                const roomserver::ServerSettings defaults;
                d.FloodRate = defaults.messagesPerSecond;
                d.FloodBurst = defaults.messageBurst;
            }
            else if (a == "--hostile") {
                d.FaultArgs.push_back(a);
                faultArg = true;
            } else if (a == "--cut-at" || a == "--outage-at" || a == "--outage-ms" || a == "--leave-at") {
                d.FaultArgs.push_back(a);
                d.FaultArgs.push_back(value());
                faultArg = true;
            } else {
                member.push_back(a);
            }
        }
        if (d.Spawn > 0) {
            if (d.Spawn > 4) throw SetupError("--spawn: 1 to 4 players");
            // The driver's own options are checked like a member's (and --data resolved once).
            NetSoakOptions checked = ParseNetSoakArgs(member, KT_DEFAULT_BUNDLES);
            if (checked.Help) {
                std::cout << NetSoakUsage();
                return 0;
            }
            d.Data = checked.DataFolder;
            for (std::size_t i = 0; i < member.size(); ++i) {
                if (member[i] == "--data") {
                    ++i;
                    continue;
                }
                d.Forward.push_back(member[i]);
            }
            return Drive(d);
        }
        if (faultArg) member.insert(member.end(), d.FaultArgs.begin(), d.FaultArgs.end());
        const NetSoakOptions o = ParseNetSoakArgs(member, KT_DEFAULT_BUNDLES);
        if (o.Help) {
            std::cout << NetSoakUsage();
            return 0;
        }
        if (o.User.empty()) throw SetupError("--user or --spawn is needed (--help lists the options)");
        Log::SetConsoleLevel(LogLevel::Error);
        const NetSoakResult r = RunNetSoakMember(o, std::cout);
        if (r.FailedWith != 0) return 3;
        return r.Errors == 0 && r.Desyncs == 0 && r.Refused == 0 && !r.TimedOut ? 0 : 1;
    } catch (const SetupError& e) {
        std::cerr << "kt-net-soak: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "kt-net-soak: " << e.what() << "\n";
        return 1;
    }
}
