// The game-start announcement, apart from the scene code: the analytics messages and the
// framework's curtains both declare a scene-change message of the same name.
#include "app/game_start.h"

#include "foundation/pubsub.h"
#include "telemetry/analytics_messages.h"

namespace kt {

void PublishGameStart(PubSubService& pubSub, std::shared_ptr<const GameConfig> config, TutorialType tutorial,
                      const std::string& launchMethod) {
    pubSub.Publish(KessaTarnChannels::KTC_GameStart,
                   std::make_shared<analytics_messages::GameStartMessage>(std::move(config), tutorial, launchMethod));
}

}  // namespace kt
