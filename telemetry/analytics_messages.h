#pragma once
// The messages through which the game reports to analytics. Publishers build one and publish it
// on its channel; the analytics mapper (KessaTarnAnalytics, which names them as its own) is the
// only reader. Interface messages carry no fields: they are only counted and reported with the
// next game start or end.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"
#include "controller/game_runner.h"
#include "foundation/pubsub.h"

namespace kt {

namespace KessaTarnChannels {
inline constexpr std::string_view KTC_GameStart = "ktstart";
inline constexpr std::string_view KTC_GameEnd = "ktend";
inline constexpr std::string_view KTC_Tutorial = "kttoot";
inline constexpr std::string_view KTC_UXEvent = "ktux";
}  // namespace KessaTarnChannels

namespace analytics_messages {

// launch_method: "create" for a new local or tutorial game; "room_created", "room_joined",
// "invite_sent" or "invite_received" for a new online game; "resume" for a continued game.
class GameStartMessage : public IPubSubMessage {
public:
    GameStartMessage(std::shared_ptr<const GameConfig> config, TutorialType tutorialType,
                     std::string launchMethod)
        : Config(std::move(config)), TutorialType(tutorialType), launch_method(std::move(launchMethod)) {}
    std::string ToString() const override { return "GameStartMessage " + launch_method; }

    std::shared_ptr<const GameConfig> Config;
    kt::TutorialType TutorialType;
    std::string launch_method;
};

// The end reason ("match_completed", "quit", "time_up", "tutorial_end") is the inherited
// launch_method field.
class GameEndMessage : public GameStartMessage {
public:
    GameEndMessage(std::shared_ptr<const GameConfig> config, kt::TutorialType tutorialType,
                   std::string endReason, float matchDuration, std::optional<int32_t> winningPlayerIdx,
                   int32_t turnCount, std::optional<int32_t> playerScore,
                   std::optional<int32_t> playerRank, std::optional<std::vector<int32_t>> allScores)
        : GameStartMessage(std::move(config), tutorialType, std::move(endReason)),
          duration(matchDuration),
          winner(winningPlayerIdx),
          turn_count(turnCount),
          player_score(playerScore),
          player_rank(playerRank),
          scores(std::move(allScores)) {}
    std::string ToString() const override { return "GameEndMessage " + launch_method; }

    float duration;
    std::optional<int32_t> winner;
    int32_t turn_count;
    std::optional<int32_t> player_score;
    std::optional<int32_t> player_rank;
    std::optional<std::vector<int32_t>> scores;
};

class TutorialStepCompleteMessage : public IPubSubMessage {
public:
    TutorialStepCompleteMessage(int32_t step, float stepTime) : Step(step), StepTime(stepTime) {}
    std::string ToString() const override { return "TutorialStepCompleteMessage " + std::to_string(Step); }
    int32_t Step;
    float StepTime;
};

// The interface messages, counted between one game start or end and the next.
#define KT_UX_MESSAGE(Name)                                                  \
    class Name : public IPubSubMessage {                                     \
    public:                                                                  \
        std::string ToString() const override { return #Name; }              \
    };
KT_UX_MESSAGE(ExpandTarnCommonsMessage)
KT_UX_MESSAGE(ExpandCommonsMessage)
KT_UX_MESSAGE(UnexpandCommonsMessage)
KT_UX_MESSAGE(CardZoomMessage)
KT_UX_MESSAGE(PurchaseTarnClickMessage)
KT_UX_MESSAGE(PurchaseTarnDragMessage)
KT_UX_MESSAGE(VoluntaryPushMessage)
#undef KT_UX_MESSAGE

class ResultsDeckInfoMessage : public IPubSubMessage {
public:
    explicit ResultsDeckInfoMessage(int32_t playerIdx) : PlayerIdx(playerIdx) {}
    std::string ToString() const override { return "ResultsDeckInfoMessage"; }
    int32_t PlayerIdx;
};

}  // namespace analytics_messages
}  // namespace kt
