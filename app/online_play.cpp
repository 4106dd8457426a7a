/*
 * Builds the net service, the lobby entry and the room chat that use it, and makes a fresh monitor
 * and departures tracker for each online game.
 */
#include "app/online_play.h"

#include <algorithm>

namespace kt {

OnlinePlay::OnlinePlay(Services services, ServerAddress server, std::optional<int32_t> turnSeconds)
    : _services(std::move(services)), _server(std::move(server)), _rooms([this] { return FilterOn(); }) {
    NetServiceSettings settings;
    // A turn time given by the caller is held between 0 and the maximum, so -5 becomes 0; without
    // one the settings keep their default.
    if (turnSeconds) settings.networking.OnlineTurnTimeLimit = std::clamp(*turnSeconds, 0, settings.networking.MaxOnlineTurnTimeLimit);
    settings.host = _server.host;
    settings.port = _server.port;
    settings.secure = _server.secure;
    settings.actionKinds = _services.actionKinds;
    _net = std::make_unique<TetherNetService>(settings);
    _net->Initialize(_services.runner);
    _entry = std::make_unique<OnlineEntry>(*_net, _services.platform, [this] { return Now(); });
    ChatTexts texts = _services.text;
    if (!texts) texts = [](std::string_view key) { return std::string(key); };
    _chat = std::make_unique<RoomChat>(*_net, std::move(texts), [this] { return FilterOn(); });
}

OnlinePlay::~OnlinePlay() {
    // The departures name players through the chat's log, so they must be gone before the chat is.
    EndGameMonitor();
    _chat.reset();
}

ConnectionMonitor& OnlinePlay::StartGameMonitor() {
    EndGameMonitor();
    _monitor = std::make_unique<ConnectionMonitor>(*_net, _notices, _services.runner);
    _departures = std::make_unique<RoomDepartures>(
        *_net, [this](const KTNetRoomMember& member) { return _chat->Log().DisplayName(member); });
    _monitor->KeepRoomDelegate(_departures.get());
    return *_monitor;
}

}  // namespace kt
