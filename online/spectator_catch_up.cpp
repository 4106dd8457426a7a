#include "online/spectator_catch_up.h"

#include <algorithm>

#include "controller/actions.h"
#include "controller/net_inbox.h"
#include "engine/log.h"
#include "online/online_game_config.h"
#include "online/protocol.h"
#include "online/tether_room.h"

namespace kt {

namespace {

// Hears the starts the held events carry while they are handled.
struct StartListener final : IKTRoomDelegate {
    void OnGameStarted(const GameStartEvent& e) override { last = e; }
    std::optional<GameStartEvent> last;
};

}  // namespace

bool HoldsGameStart(const TetherRoom& room) {
    return std::any_of(room.SpectatorMessageQueue.begin(), room.SpectatorMessageQueue.end(),
                       [](const NetMessage& m) { return m.Event == protocol::kGameStarted; });
}

SpectatorCatchUp CatchUpSpectator(TetherRoom& room, const NetworkingSettings& networking) {
    SpectatorCatchUp result;
    if (!HoldsGameStart(room)) return result;

    StartListener listener;
    room.AddDelegate(&listener);
    std::deque<NetMessage> held;
    held.swap(room.SpectatorMessageQueue);
    for (const NetMessage& m : held) {
        Log::Debug("Received: " + m.Event);
        room.ProcessMessage(m);
    }
    room.RemoveDelegate(&listener);
    room.SpectatorReady = true;
    result.start = listener.last;
    if (!result.start) {
        // Every start held was unreadable (the room logged why).
        result.problem = "the room's start of its game could not be read";
        return result;
    }

    std::deque<GameEvent>& queue = room.CurrentState().Messages;
    const int32_t seed = result.start->seed;
    const auto before = queue.size();
    std::erase_if(queue, [&](const GameEvent& e) { return !e.eventData || !NetInbox::OfGame(e, seed); });
    result.dropped = static_cast<int32_t>(before - queue.size());

    try {
        auto config = OnlineGameConfig(*result.start, networking);
        auto log = std::make_shared<GameActionLog>();
        // The log takes the actions in their numbers' order up to the last planting pass; a gap
        // (an action not come yet) ends it there, and the pump waits for it as it would live.
        std::size_t last = queue.size();
        for (std::size_t i = queue.size(); i-- > 0;)
            if (dynamic_cast<const PlantingPassAction*>(queue[i].eventData.get())) {
                last = i;
                break;
            }
        if (last < queue.size()) {
            std::size_t taken = 0;
            while (taken <= last && queue[taken].eventData->UID == log->Size()) {
                Log::Debug("Pre-Dequeuing Net Action: " + std::string(queue[taken].eventData->ClassName()));
                log->Enqueue(queue[taken].eventData);
                ++taken;
            }
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        result.logged = log->Size();
        result.leftQueued = static_cast<int32_t>(queue.size());
        result.state = std::make_shared<PersistentGameState>(std::move(config), std::move(log));
    } catch (const OnlineStartRefused& refused) {
        result.problem = refused.what();
    }
    return result;
}

}  // namespace kt
