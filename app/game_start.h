#pragma once
// Announces a game's start on the "ktstart" channel (the analytics take it from there).

#include <cstdint>
#include <memory>
#include <string>

namespace kt {

class GameConfig;
class PubSubService;
enum class TutorialType : int32_t;

void PublishGameStart(PubSubService& pubSub, std::shared_ptr<const GameConfig> config, TutorialType tutorial,
                      const std::string& launchMethod);

}  // namespace kt
