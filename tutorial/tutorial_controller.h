#pragma once
// The lesson controller runs one scripted lesson over an ordinary tutorial game. It keeps the
// tutorial's view of the game: the records of what happened that the script has not consumed
// yet, the blockers that decide which moves any seat may make, and a flag that holds the game
// at the end of a planting phase until the lesson lets it go. It gives the lesson scripts their
// steps (waits for moves and views, blockers, checkpoints for analytics, the completion
// preferences) and runs the lesson of the chosen TutorialType.
//
// The scripts themselves are tutorial_lessons.cpp (the desktop layout) with the phone layout's
// changes (TutorialControllerMobile). Everything runs on the main thread, stepped once a frame
// with the game's own routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "engine/routine.h"
#include "foundation/player_prefs.h"
#include "foundation/pubsub.h"
#include "rules/game_state.h"
#include "tutorial/completion.h"
#include "tutorial/tutorial_actions.h"
#include "tutorial/tutorial_ui.h"

namespace kt {

// What the controller needs of the program; every member may be left empty.
struct TutorialServices {
    PubSubService* PubSub = nullptr;  // the checkpoints' analytics
    IPlayerPrefs* Prefs = nullptr;    // the completion preferences
    // Seconds of counted play in this game (the checkpoints' step times).
    std::function<float()> GameTime;
    // The frame clock in seconds, for the scripts' pauses; empty: every pause ends at once.
    std::function<float()> Now;
};

class TutorialController {
public:
    static constexpr float PUSH_ANIMATION_TIME = 1.0f;
    static constexpr float PURCHASE_ANIMATION_TIME = 1.0f;

    // None of the references is owned; all must outlive the controller.
    TutorialController(ITutorialUI& tutorialUI, GameController& gameController, GameState& gameState,
                       TutorialServices services);
    virtual ~TutorialController() = default;
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    // Runs the lesson of `selectedTutorial` to its end, then one frame. std::out_of_range naming
    // "selectedTutorial" for NONE or a value outside 1 to 9 (no lesson runs).
    Routine RunTutorial(TutorialType selectedTutorial);
    // Publishes the analytics step `stepNumber` with the game time since the previous one.
    virtual void TutorialCheckpoint(int32_t stepNumber);
    // Stores the integer preference and saves the preferences.
    void SetTutorialStatePref(const std::string& key, int32_t val);

    // --- the lessons ---
    virtual Routine BasicsTutorial();
    virtual Routine Advancements1Tutorial();
    virtual Routine SpoilingTutorial();
    virtual Routine Advancements2Tutorial();
    virtual Routine TarnsTutorial();
    virtual Routine WinningTutorial();
    virtual Routine LeadersTutorial();
    virtual Routine EclispableCardsTutorial();
    virtual Routine AmuletsTutorial();

    // --- records ---
    // Called by the listener for every record: true means the game swallows the action. A
    // planting pass while the turn track is paused is held: its wait is left in `processor`.
    virtual bool ProcessTutorialAction(TutorialActionPtr action, TutorialActionProcessor& processor);
    // Removes and returns the oldest record of kind T, or null.
    template <class T>
    std::shared_ptr<const T> GetTriggeredAction();
    template <class T>
    void ClearTriggeredActions() {
        ClearTriggered(T::kKind);
    }
    // Ends at the first record of kind T (taken from the list) that meets `condition`; records
    // that fail it are dropped. A record already stored ends it at its first step.
    template <class T>
    Routine WaitForAction(std::function<bool(const T&)> condition = {});
    const std::vector<TutorialActionPtr>& TriggeredActions() const { return _triggeredActions; }

    // --- blockers ---
    using Blocker = std::function<bool(const TutorialAction*)>;  // true: permitted
    bool IsActionBlocked(const TutorialAction* action) const;
    void AddActionBlocker(Blocker condition);
    // Refuses records of kind T; permits every other record and "none".
    template <class T>
    void AddActionBlocker() {
        AddActionBlocker([](const TutorialAction* a) { return !AsTutorialAction<T>(a); });
    }
    void ClearActionBlockers() { _actionBlockers.clear(); }
    std::size_t BlockerCount() const { return _actionBlockers.size(); }

    // --- the turn track ---
    // While set, the next planting pass is held until it is cleared.
    void SetPauseTurnTrack(bool on) { _pauseTurnTrack = on; }
    bool PauseTurnTrack() const { return _pauseTurnTrack; }
    Routine PauseGameFlow(TutorialActionPtr lastAction, TutorialActionProcessor* processor);

    // The lesson's blockers and hold go: called when the player leaves a lesson midway, so
    // whatever plays next plays freely.
    void Release();

    // --- script steps ---
    Routine ClearAIActionTriggers();
    Routine WaitForLeaderUpdgrade();
    Routine WaitForAdvancementPurchase(std::string advancementName, bool requireSpecificTarget,
                                       std::string specificTargetContains);
    Routine WaitForTarnPurchase(std::string tarnName);
    Routine WaitForLocalPlayerTurn();
    Routine WaitForPlayerToSwitchToHUDSection(ViewedHUDSection sectionToView);
    Routine WaitForUpgradeLeaderDialogToShow();
    Routine WaitForAmuletToShow();
    Routine WaitForAmuletDismissal();
    Routine WaitForAmuletEvocation();
    // A pause of the script (the frame clock's seconds).
    Routine Sleep(float seconds);

    // The purchase blockers of the two purchase waits, for a record.
    bool PermitsAdvancementPurchase(const TutorialAction* r, const std::string& advancementName,
                                    bool requireSpecificTarget,
                                    const std::string& specificTargetContains) const;
    bool PermitsTarnPurchase(const TutorialAction* r, const std::string& tarnName) const;

protected:
    // The phone layout's lessons differ in a few steps (TutorialControllerMobile).
    virtual bool PhoneLayout() const { return false; }
    virtual bool Tablet() const { return false; }

    ITutorialUI& _tutorialUI;
    GameController& _gameController;
    GameState& _gameState;

    // The scripts' shorthand for the overlay's steps.
    void Box(float x, float y, float pivotX) { _tutorialUI.SetMessageBoxPosition(x, y, pivotX); }
    void BoxOn(float d) { _tutorialUI.ToggleMessageBoxVisibility(true, d); }
    void BoxOff(float d) { _tutorialUI.ToggleMessageBoxVisibility(false, d); }
    void Overlay(bool on, float d) { _tutorialUI.ToggleOverlayVisibility(on, d); }
    void ClicksBlocked(bool blocked) { _tutorialUI.ToggleBlockOverlayClickPassThrough(blocked); }
    void Focus(BoardPosition p, float d) { _tutorialUI.SetFocusBoxPositionAndSize(p, {}, d); }
    void Focus(BoardPosition p, const char* name, float d) {
        _tutorialUI.SetFocusBoxPositionAndSize(p, name, d);
    }
    void Hi(bool on, HighlightableElement e, int32_t idx = -1) {
        _tutorialUI.ToggleHighlightElement(on, e, {}, idx);
    }
    void Act(int32_t n, float d = 0.3f) { _tutorialUI.ShowActionMessage(n, d); }
    Routine ReadOne(int32_t n, float d = 0.3f) { return _tutorialUI.WaitForDialog(n, d); }
    // Read a-b: each message in turn, one press each.
    Routine Read(int32_t first, int32_t last);
    // The completion event, through every handler of the game's bus.
    Routine Completed();
    // The three blockers every lesson opens with.
    void BlockPhases();

private:
    void ClearTriggered(TutorialActionKind kind);
    TutorialActionPtr TakeTriggered(TutorialActionKind kind);
    static bool IsUnique(TutorialActionKind kind);

    TutorialServices _services;
    float _currentStepTime = 0;
    std::vector<TutorialActionPtr> _triggeredActions;
    std::vector<Blocker> _actionBlockers;
    bool _pauseTurnTrack = false;
};

// The phone layout's lessons: the same steps with the markets expanded and scrolled before the
// focus box points into them, the message box elsewhere, and two more messages in Basics.
class TutorialControllerMobile final : public TutorialController {
public:
    TutorialControllerMobile(ITutorialUI& tutorialUI, GameController& gameController,
                             GameState& gameState, TutorialServices services, bool tablet = false)
        : TutorialController(tutorialUI, gameController, gameState, std::move(services)),
          _tablet(tablet) {}

protected:
    bool PhoneLayout() const override { return true; }
    bool Tablet() const override { return _tablet; }

private:
    bool _tablet;
};

template <class T>
std::shared_ptr<const T> TutorialController::GetTriggeredAction() {
    TutorialActionPtr r = TakeTriggered(T::kKind);
    return std::static_pointer_cast<const T>(r);
}

template <class T>
Routine TutorialController::WaitForAction(std::function<bool(const T&)> condition) {
    for (;;) {
        if (std::shared_ptr<const T> r = GetTriggeredAction<T>()) {
            if (!condition || condition(*r)) co_return;
            // a record that fails the condition is dropped
        }
        co_await NextFrame{};
    }
}

}  // namespace kt
