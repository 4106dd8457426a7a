#pragma once
// Online play's services of one application context: the net service to the room server the
// deployment (or the command line) names, the way into its lobby, and the lobby's room list.
// Nothing connects until the player asks for online play.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/connection_monitor.h"
#include "online/lobby_rooms.h"
#include "online/online_entry.h"
#include "online/room_chat.h"
#include "online/room_departures.h"
#include "online/server_address.h"
#include "online/tether_net_service.h"

namespace kt {

class IPlatformService;
class RoutineRunner;

class OnlinePlay {
public:
    struct Services {
        RoutineRunner& runner;
        IPlatformService* platform = nullptr;
        const ActionKindList* actionKinds = nullptr;
        // Seconds of the screens' clock.
        std::function<double()> now;
        // The chat filter setting.
        std::function<bool()> filterOn;
        // Who this device plays as online.
        std::function<OnlineIdentity()> identity;
        // The texts of the chat's system lines, by key; none: the keys.
        ChatTexts text;
    };
    OnlinePlay(Services services, ServerAddress server, std::optional<int32_t> turnSeconds = std::nullopt);
    ~OnlinePlay();

    TetherNetService& Net() { return *_net; }
    OnlineEntry& Entry() { return *_entry; }
    LobbyRooms& Rooms() { return _rooms; }
    // The joined room's chat, shared by the room's set-up, the board and the results.
    RoomChat& Chat() { return *_chat; }
    RoutineRunner* Runner() const { return &_services.runner; }
    const ServerAddress& Server() const { return _server; }
    OnlineIdentity Identity() const { return _services.identity ? _services.identity() : OnlineIdentity{}; }
    double Now() const { return _services.now ? _services.now() : 0.0; }
    bool FilterOn() const { return _services.filterOn && _services.filterOn(); }
    // The connection monitor of the online game starting now (replacing the last game's), and
    // its end. Kept here, beside the net service it watches, so that it never outlives it.
    // With it, the game's departures: the players who leave the room during the game.
    ConnectionMonitor& StartGameMonitor();
    void EndGameMonitor() {
        _departures.reset();
        _monitor.reset();
    }
    ConnectionMonitor* GameMonitor() const { return _monitor.get(); }
    RoomDepartures* Departures() const { return _departures.get(); }
    NotificationQueue& Notices() { return _notices; }
    // The lobby's list follows the net service's latest listing.
    void RefreshRooms() { _rooms.Update(_net->RoomList(), Now()); }

private:
    Services _services;
    ServerAddress _server;
    std::unique_ptr<TetherNetService> _net;
    std::unique_ptr<OnlineEntry> _entry;
    std::unique_ptr<RoomChat> _chat;
    LobbyRooms _rooms;
    NotificationQueue _notices;
    std::unique_ptr<ConnectionMonitor> _monitor;
    std::unique_ptr<RoomDepartures> _departures;
};

}  // namespace kt
