// Fuzz target of the room server as a whole: the input is a script of frames from four links of
// one room (connects, joins and leaves, rejoins with the secrets they were given and with
// made-up ones, spectators turning players, the seat table, starts and game actions of any seat
// and number, raw text), run against the real server on loopback. A spectator link that never
// acts watches the room throughout, and every frame it sees is held to the invariants:
//   - a relayed action of a seat comes from the member the seat was bound to at the start, or
//     from the master while that member is gone or dropped (a computer seat: the master);
//   - the room never holds more players than its limit;
//   - relayed actions carry the numbers 0, 1, 2, ... of their game, each once;
//   - no handler of the server fails.
// A broken invariant, a crash or a sanitizer report is a fault.
//
// Build and run as the frame reader's target (see room_message_fuzz.cpp), then:
//   build/fuzz/server/fuzz/kt_room_links_fuzz -max_total_time=600 -timeout=30 -rss_limit_mb=4096
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/testing/test_server.h"

namespace {

using namespace kt::roomserver;
using testing::EventFrame;
using testing::TestServer;
using testing::WireClient;

void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

TestServer& Server() {
    static TestServer* server = [] {
        ServerSettings s = testing::QuietSettings();
        s.threads = 2;
        s.messageBurst = 1 << 20;
        s.messagesPerSecond = 1e9;
        s.byteBurst = std::size_t{1} << 40;
        s.bytesPerSecond = 1e15;
        s.failedJoinBurst = 1 << 30;
        s.rejoinProbeMs = 20;
        return new TestServer(s);
    }();
    return *server;
}

std::string Tag(const std::string& cls) { return "Game.CoreLogic." + cls + ", KessaTarn"; }

// What the watcher knows of the room, from the frames it has seen, in the room's order.
struct Watch {
    struct M {
        std::string userId;
        bool spectator = false, active = true;
    };
    std::map<int, M> members;
    int master = 0, maxPlayers = 0;
    std::vector<std::string> seatTable;  // the room's "seats" property
    std::vector<int> bound;              // actor per seat at the last start
    long long nextNumber = 0;
    bool started = false;

    static bool IsSpectator(const Json& props) {
        auto it = props.find("Spectator");
        return it != props.end() && it->is_number_integer() && it->get<int64_t>() != 0;
    }
    void CheckPlayers() {
        int players = 0;
        for (auto& [a, m] : members) players += m.spectator ? 0 : 1;
        if (maxPlayers != 0 && players > maxPlayers)
            Fail(std::to_string(players) + " players in a room of " + std::to_string(maxPlayers));
    }
    void See(const Json& f) {
        const std::string op = f.value("op", "");
        if (op == "joined") {
            members.clear();
            for (const Json& m : f["members"])
                members[m["actor"]] = M{m["userId"], IsSpectator(m["props"]), m["active"]};
            master = f["room"]["master"];
            maxPlayers = f["room"]["maxPlayers"];
        } else if (op == "memberJoined") {
            const Json& m = f["member"];
            members[m["actor"]] = M{m["userId"], IsSpectator(m["props"]), true};
        } else if (op == "memberLeft") {
            if (f.value("inactive", false)) members[f["actor"]].active = false;
            else members.erase(f["actor"].get<int>());
        } else if (op == "masterChanged") {
            master = f["master"];
        } else if (op == "playerProps") {
            auto it = members.find(f["actor"].get<int>());
            if (it != members.end() && f["changed"].contains("Spectator"))
                it->second.spectator = IsSpectator(f["changed"]);
        } else if (op == "roomChanged") {
            // Only the change: what was set, and the properties changed.
            if (f["set"].contains("maxPlayers")) maxPlayers = f["set"]["maxPlayers"];
            if (f["changed"].contains("seats")) {
                seatTable.clear();
                if (f["changed"]["seats"].is_array())
                    for (const Json& s : f["changed"]["seats"]) seatTable.push_back(s.is_string() ? s.get<std::string>() : "");
            }
        } else if (op == "event") {
            SeeEvent(f);
        }
        CheckPlayers();
    }
    void SeeEvent(const Json& f) {
        const Json env = Json::parse(f["content"].get<std::string>(), nullptr, false);
        if (!env.is_object()) return;
        const std::string name = env.value("event", "");
        const int sender = f["sender"];
        if (name == "game_started") {
            if (sender != master) Fail("a start from a member that is not the master");
            started = true;
            nextNumber = 0;
            bound.clear();
            for (const std::string& owner : seatTable) {
                int actor = 0;
                for (auto& [a, m] : members)
                    if (!owner.empty() && m.userId == owner && !m.spectator) actor = a;
                bound.push_back(actor);
            }
        } else if (name == "game_action") {
            if (!started) Fail("an action before any start");
            const Json& data = env["payload"]["eventData"];
            const long long uid = data["UID"].get<long long>();
            const std::string type = data["$type"];
            if (type == Tag("GameOverMarker") && uid == -1) return;
            if (uid != nextNumber++) Fail("action number " + std::to_string(uid) + " out of order");
            if (type == Tag("GameOverMarker")) return;
            const int seat = data["PlayerIdx"];
            if (seat == -1) {
                if (sender != master) Fail("an action of no seat from a member that is not the master");
                return;
            }
            if (seat < 0 || seat >= static_cast<int>(bound.size())) Fail("an action of a seat the game has not");
            const int owner = bound[static_cast<std::size_t>(seat)];
            if (sender == owner) return;
            auto held = members.find(owner);
            const bool ownerHere = owner != 0 && held != members.end() && held->second.active;
            if (sender != master || ownerHere)
                Fail("seat " + std::to_string(seat) + " acted for by actor " + std::to_string(sender));
        }
    }
};

// Reads what has come, until the link's own marker comes back (or the link is gone).
void Sync(WireClient& c, Watch* watch, std::map<std::string, std::string>& secrets, const std::string& user) {
    static int marker = 0;
    const std::string tag = "sync" + std::to_string(++marker);
    try {
        c.SendJson({{"op", "setPlayerProps"}, {"props", {{"sync", tag}}}});
        for (;;) {
            const Json f = c.Next(std::chrono::milliseconds(5000));
            if (watch) watch->See(f);
            if (f.value("op", "") == "joined" && f.contains("secret")) secrets[user] = f["secret"];
            if (f.value("op", "") == "error" && f.value("request", "") == "setPlayerProps") return;
            if (f.value("op", "") == "playerProps" && f["changed"].value("sync", "") == tag) return;
        }
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestServer& server = Server();
    static int run = 0;
    const std::string room = "F" + std::to_string(++run);
    const std::vector<std::string> users = {"u0", "u1", "u2", "u0"};  // two links may share an id
    std::map<std::string, std::string> secrets;
    std::vector<std::unique_ptr<WireClient>> links(4);
    Watch watch;
    std::unique_ptr<WireClient> watcher;
    try {
        watcher = std::make_unique<WireClient>(server.Port(), "watcher");
        watcher->SendJson({{"op", "create"}, {"room", room}, {"maxPlayers", 3}, {"ttl", 60000},
                           {"props", {{"Spectator", 1}}}});
        for (;;) {
            const Json f = watcher->Next();
            watch.See(f);
            if (f.value("op", "") == "joined") break;
        }
    } catch (const std::exception& e) {
        const ServerStats st = server.Stats();
        Fail(std::string("the watcher could not make its room (") + e.what() + "; " +
             std::to_string(st.connections) + " connections, " + std::to_string(st.unconnected) + " unconnected, " +
             std::to_string(st.rooms) + " rooms, " + std::to_string(st.members) + " members)");
    }
    std::size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    for (int step = 0; step < 48 && at < size; ++step) {
        const uint8_t op = next();
        const std::size_t k = op & 3;
        const std::string& user = users[k];
        try {
            if (!links[k] || (op >> 2) % 16 == 0) {
                links[k] = std::make_unique<WireClient>(server.Port(), user);
                continue;
            }
            WireClient& c = *links[k];
            const uint8_t arg = next();
            switch ((op >> 2) % 16) {
                case 1: c.SendJson({{"op", "join"}, {"room", room}, {"props", {{"Spectator", arg % 3 == 0 ? 1 : 0}}}}); break;
                case 2: c.SendJson({{"op", "join"}, {"room", room}, {"rejoin", true}, {"secret", secrets[user]}}); break;
                case 3: c.SendJson({{"op", "join"}, {"room", room}, {"rejoin", true}, {"secret", std::string(32, 'a' + arg % 6)}}); break;
                case 4: c.SendJson({{"op", "leave"}}); break;
                case 5:
                    c.Drop();
                    links[k].reset();
                    Sync(*watcher, &watch, secrets, "watcher");
                    continue;
                case 6: c.SendJson({{"op", "setPlayerProps"}, {"props", {{"Spectator", arg % 3}}}}); break;
                case 7: c.SendJson({{"op", "setRoom"}, {"props", {{"seats", {users[arg % 3], users[(arg / 3) % 3], ""}}}}}); break;
                case 8: c.SendJson(EventFrame("game_started", {{"seed", 7}})); break;
                case 9:
                case 10:
                case 11: {
                    const int seat = static_cast<int>(arg % 4) - 1;
                    const int uid = static_cast<int>(next() % 12) - 1;
                    const char* cls = arg & 0x40 ? "GameOverMarker" : (arg & 0x80 ? "HarvestPassAction" : "PlantingPassAction");
                    c.SendJson(EventFrame("game_action", {{"eventData", {{"$type", Tag(cls)}, {"UID", uid}, {"PlayerIdx", seat}}},
                                                          {"senderId", user}, {"game", 7}}));
                    break;
                }
                case 12: c.SendJson({{"op", "setRoom"}, {"maxPlayers", arg % 6}}); break;
                case 13: c.SendJson(EventFrame("rematch_vote", user)); break;
                case 14: {
                    const std::size_t n = std::min<std::size_t>(arg, size - at);
                    c.SendText(std::string(reinterpret_cast<const char*>(data + at), n), arg & 1);
                    at += n;
                    break;
                }
                default: c.SendJson({{"op", "connect"}, {"userId", user}, {"version", "1.0"}}); break;
            }
            Sync(c, nullptr, secrets, user);
        } catch (const std::exception&) {
            links[k].reset();
        }
        Sync(*watcher, &watch, secrets, "watcher");
    }
    for (auto& l : links)
        if (l) l->Drop();
    watcher->SendJson({{"op", "leave"}});
    if (server.Stats().handlerFailures != 0) Fail("a handler of the server failed");
    return 0;
}
