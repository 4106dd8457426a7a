#pragma once
// The lesson scripts' one handle on what the player sees during a lesson: the message box, the
// dark overlay with its focus box, highlights on the board, the markets' scrolling, and the
// end-of-lesson choice. The board's overlay implements it on the screen (ui/tutorial/); the
// lesson robot records every call instead (debug/lesson_robot.h).

#include <cstdint>
#include <string>

#include "controller/game_runner.h"
#include "engine/routine.h"

namespace kt {

// Where the focus box can be put.
enum class BoardPosition : int32_t {
    ADVANCEMENTS = 0,
    ADVANCEMENTS_SPECIFIC = 1,
    TARNS = 2,
    TARNS_SPECIFIC = 3,
    PLAYERHUD_ALL = 4,
    PLAYERHUD_FIELD = 5,
    PLAYERHUD_FIELD_SPECIFIC = 6,
    PLAYERHUD_DECK = 7,
    PLAYERHUD_SECTION_BUTTONS = 8,
    PLAYERHUD_PLAYER_BUTTONS = 9,
    PLAYERHUD_VP_POOL = 10,
    PLAYERHUD_TURN_INFO = 11,
    PLAYERHUD_RESOURCES_PASSIVE = 12,
    PLAYERHUD_RESOURCES_ACTIVE = 13,
    PLAYERHUD_MANA_TOKEN = 14,
    PLAYERHUD_VP_AMOUNT = 15,
    PLAYERHUD_DISCARD_DECAY_COUNTER = 16,
    AMULET_DIALOG_EVOKE_BUTTON = 17,
    NONE = 18,
};
const char* ToString(BoardPosition p);

enum class HighlightableElement : int32_t {
    FIELD_BUTTON = 0,
    DISCARDPILE_BUTTON = 1,
    TARNS_BUTTON = 2,
    PLAYER_BUTTONS = 3,
    VP_POOL = 4,
    TURN_VP = 5,
    FINAL_VP = 6,
    TURN_PHASE = 7,
    PASS_BUTTON = 8,
    PUSH_BUTTON = 9,
    ADVANCEMENT_TAB = 10,
    DECAY_AMOUNT = 11,
};
const char* ToString(HighlightableElement e);

enum class PlayerHUDSection : int32_t { FIELD = 0, TARNS = 1, DISCARD = 2 };

// The end-of-lesson choice.
enum class PlayerSelection : int32_t { RETURN_TO_TITLE = 0, PLAY_NEXT_TUTORIAL = 1 };

// The lesson offered after `current`: Basics and Advancements 1 lead to Spoiling, Spoiling and
// Advancements 2 to the Tarn cards, those to Winning, Leaders to the eclipsable cards; the rest
// to NONE. std::out_of_range naming "currentTutorial" outside 0 to 9.
TutorialType GetNextTutorial(TutorialType current);
// The message key of message n: "tut_msg" followed by n.
std::string TutorialMessageKey(int32_t msgNum);

class ITutorialUI {
public:
    virtual ~ITutorialUI() = default;

    virtual void SetCurrentTutorialStage(TutorialType stage) = 0;
    virtual TutorialType GetCurrentTutorialStage() const = 0;

    // --- the message box ---
    virtual void SetMessageBoxText(int32_t msgNum, float transitionDuration) = 0;
    // A message that stays while the player acts on the board (no "continue" prompt).
    virtual void ShowActionMessage(int32_t msgNum, float transitionDuration) = 0;
    // Shows the message with its "continue" prompt and ends once the player has confirmed it
    // (a press in its first 0.7 s is forgotten).
    virtual Routine WaitForDialog(int32_t msgNum, float transitionDuration) = 0;
    // xPosPercent -1 keeps the box's horizontal place.
    virtual void SetMessageBoxPosition(float xPosPercent, float yPosPercent, float pivotX) = 0;
    virtual void ToggleMessageBoxVisibility(bool visible, float duration) = 0;
    // --- the overlay and its focus box ---
    virtual void ToggleOverlayVisibility(bool visible, float duration) = 0;
    // While false a press inside the focus box reaches the board; outside it never does.
    virtual void ToggleBlockOverlayClickPassThrough(bool blockPassThrough) = 0;
    virtual void SetFocusBoxPositionAndSize(BoardPosition area, const std::string& name,
                                            float duration) = 0;
    // --- the board ---
    virtual void ToggleHighlightElement(bool highlighted, HighlightableElement element,
                                        const std::string& name, int32_t elementIdx) = 0;
    virtual void SwitchViewedPlayer(int32_t playerToView) = 0;
    virtual void SwitchViewedPlayerHUDSection(PlayerHUDSection section) = 0;
    virtual Routine ScrollToAdvancement(std::string advancementName) = 0;
    virtual Routine ScrollToTarnCard(std::string tarnName) = 0;
    virtual Routine ScrollToEndOfField() = 0;
    virtual void ToggleAdvancementScrolling(bool canScroll) = 0;
    virtual void ExpandAdvancements() = 0;
    virtual void ExpandTarns() = 0;
    // --- the end of a lesson ---
    // Offers the next lesson or the title; either choice leaves the game.
    virtual Routine WaitForPlayerChoice() = 0;
    // The same, but choosing the next lesson hides the choice and the script goes on in the
    // same game.
    virtual Routine WaitForPlayerChoiceContinue() = 0;
    virtual void ReturnToTitleScreen() = 0;
};

}  // namespace kt
