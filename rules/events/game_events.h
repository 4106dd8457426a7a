#pragma once
// The events of the game-event bus: notices about the course of a game (and a few views opening
// and closing) for the listeners that follow a game without taking part in it, the tutorial and
// the achievement listener. The bus itself (foundation/game_event_bus.h) belongs to the game.
//
// Events are immutable once made and shared through GameEventPtr. The field-less events are one
// shared instance each (`staticInstance()`), so the game loop makes no object per raise.
//
// Not to be confused with the room-event records of online play, which have a type of the same
// short name in their own namespace.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/routine.h"
#include "foundation/game_event_bus.h"
#include "rules/events/hud_section.h"
#include "rules/game_context.h"
#include "rules/game_state.h"

namespace kt {

class Achievement;
class AchievementService;

// The bus of the game this thread runs (GameContext::Current), under the names the rest of
// the game uses. The controller raises its events on its own game's bus directly.
class GameEventController {
public:
    GameEventController() = delete;
    static void AddHandler(IGameEventHandler* eventHandler);
    // Clears the running game's list only.
    static void RemoveHandlers();
    static std::size_t HandlerCount();
    static Routine TriggerEvent(GameEventPtr gameEvent);
};

// --- events of the game's course -----------------------------------------------------------------

class GameBeginEvent final : public IGameEvent {
public:
    static const std::shared_ptr<const GameBeginEvent>& staticInstance();

private:
    GameBeginEvent() = default;
};

class GameCompleteEvent final : public IGameEvent {
public:
    static const std::shared_ptr<const GameCompleteEvent>& staticInstance();

private:
    GameCompleteEvent() = default;
};

class TutorialCompletedEvent final : public IGameEvent {
public:
    static const std::shared_ptr<const TutorialCompletedEvent>& staticInstance();

private:
    TutorialCompletedEvent() = default;
};

// The start of a Planting, Harvest or Discard phase.
class TurnProgressionEvent final : public IGameEvent {
public:
    TurnProgressionEvent(int32_t currentTurnPlayerIdx, Turn::ePhase turnPhase)
        : CurrentTurnPlayerIdx(currentTurnPlayerIdx), TurnPhase(turnPhase) {}
    const int32_t CurrentTurnPlayerIdx;
    const Turn::ePhase TurnPhase;
};

class SwitchCurrentViewedHUDSectionEvent final : public IGameEvent {
public:
    explicit SwitchCurrentViewedHUDSectionEvent(kt::ViewedHUDSection section)
        : ViewedHUDSection(section) {}
    const kt::ViewedHUDSection ViewedHUDSection;
};

// The hot-seat pass-to dialog has shown (true) or hides (false).
class TurnDialogVisibilityEvent final : public IGameEvent {
public:
    explicit TurnDialogVisibilityEvent(bool visible) : IsDialogVisible(visible) {}
    const bool IsDialogVisible;
};

class ToggleShowUpgradeLeaderDialog final : public IGameEvent {
public:
    explicit ToggleShowUpgradeLeaderDialog(bool visible) : IsDialogVisible(visible) {}
    const bool IsDialogVisible;
};

class ToggleShowAmulet final : public IGameEvent {
public:
    explicit ToggleShowAmulet(bool visible) : IsAmuletVisible(visible) {}
    const bool IsAmuletVisible;
};

class ToggleViewAdvancementEvent final : public IGameEvent {
public:
    ToggleViewAdvancementEvent(bool isOpen, int32_t advancementID)
        : AdvancementID(advancementID), IsOpen(isOpen) {}
    const int32_t AdvancementID;
    const bool IsOpen;
};

class ToggleViewTarnCardEvent final : public IGameEvent {
public:
    ToggleViewTarnCardEvent(bool isOpen, int32_t tarnID) : TarnID(tarnID), IsOpen(isOpen) {}
    const int32_t TarnID;
    const bool IsOpen;
};

// The user confirmed leaving the game.
class PlayerQuitGameEvent final : public IGameEvent {
public:
    explicit PlayerQuitGameEvent(int32_t playerIdx) : PlayerIdx(playerIdx) {}
    const int32_t PlayerIdx;
};

// Made by the achievement listener for its own next pass; never dispatched through the bus.
class AchievementEarnedEvent final : public IGameEvent {
public:
    AchievementEarnedEvent(kt::AchievementService* service, Achievement* achievement)
        : EarnedAchievement(achievement), AchievementService(service) {}
    Achievement* const EarnedAchievement;
    kt::AchievementService* const AchievementService;
};

// --- events that exist only for achievements -----------------------------------------------------

// The base of the achievement triggers: the seat for which the event counts. Raised only through
// its subclasses.
class IAchievementTriggerGameEvent : public IGameEvent {
public:
    const int32_t PlayerIdx;

protected:
    explicit IAchievementTriggerGameEvent(int32_t playerIdx) : PlayerIdx(playerIdx) {}
};

class BountifulHarvestGameEvent final : public IAchievementTriggerGameEvent {
public:
    BountifulHarvestGameEvent(int32_t playerIdx, int32_t numOfCardsDrawn)
        : IAchievementTriggerGameEvent(playerIdx), NumOfCardsDrawn(numOfCardsDrawn) {}
    const int32_t NumOfCardsDrawn;
};

class SpiritWhispererAchievedGameEvent final : public IAchievementTriggerGameEvent {
public:
    explicit SpiritWhispererAchievedGameEvent(int32_t playerIdx)
        : IAchievementTriggerGameEvent(playerIdx) {}
};

class MossTrollBonusEvent final : public IAchievementTriggerGameEvent {
public:
    MossTrollBonusEvent(int32_t playerIdx, int32_t turnVPEarned)
        : IAchievementTriggerGameEvent(playerIdx), TurnVPEarned(turnVPEarned) {}
    const int32_t TurnVPEarned;
};

}  // namespace kt
