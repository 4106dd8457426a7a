#pragma once
// The game-event bus: notices about the course of a game (and a few views opening and closing)
// for the listeners that follow a game without taking part in it, the tutorial and the
// achievement listener. Raisers and listeners never see each other: a raiser builds an event and
// hands it to GameEventController::TriggerEvent; the dispatch passes it to every registered
// handler in registration order and runs each handler's routine to its end before it asks the
// next one. A raiser either awaits the dispatch or starts it detached and goes on at once.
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
#include "rules/game_state.h"

namespace kt {

class Achievement;
class AchievementService;

// The section a player HUD shows.
enum class ViewedHUDSection : int32_t { FIELD = 0, TARNS = 1, DISCARD = 2 };

// The marker of every event of the bus.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;

protected:
    IGameEvent() = default;
    IGameEvent(const IGameEvent&) = default;
    IGameEvent& operator=(const IGameEvent&) = default;
};

using GameEventPtr = std::shared_ptr<const IGameEvent>;

// A listener of the bus. The handler tests the event's concrete class itself and lets its routine
// end at once for the events it does not handle. Its routine may run for several frames; a
// handler may be running routines for two events at once (a detached dispatch can overlap an
// awaited one) and must tolerate it.
class IGameEventHandler {
public:
    virtual ~IGameEventHandler() = default;
    virtual Routine ProcessGameEvent(GameEventPtr gameEvent) = 0;
};

// The bus. A process-wide list of handlers in registration order; the same handler may stand in
// it more than once. Main thread only.
class GameEventController {
public:
    GameEventController() = delete;

    // Appends the handler (not owned; it must stay alive while registered). A handler already in
    // the list is added again. A null handler is refused with std::invalid_argument.
    static void AddHandler(IGameEventHandler* eventHandler);
    // Clears the list (there is no removal of one handler). Also the reset between games and
    // tests.
    static void RemoveHandlers();
    static std::size_t HandlerCount();

    // Makes the dispatch routine; nothing is looked at until its first step. At the first step
    // the dispatch takes a copy of the handler list (a handler added later does not get this
    // event) and then, for each handler in turn, asks for its routine and runs it to its end.
    // With no handler the routine ends at its first step without waiting. If the list is cleared
    // while the dispatch waits on a handler, the dispatch ends when that handler's routine ends:
    // the handlers after it were unregistered and may be gone. A stopped dispatch calls no
    // further handler.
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
