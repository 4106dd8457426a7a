#pragma once
// An overlay that draws nothing: it records every step a lesson asks of the screen, holds each
// message that waits for the player until someone confirms it, and answers the end-of-lesson
// choice as it is told. The lesson robot and the tests drive lessons with it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tutorial/tutorial_ui.h"

namespace kt {

class RecordingTutorialUI final : public ITutorialUI {
public:
    // Every call, one line each ("read 21", "act 28", "focus ADVANCEMENTS_SPECIFIC Seedling", ...).
    std::vector<std::string> Calls;
    // The messages in the order they were shown (read or act).
    std::vector<int32_t> Messages;
    // The message waiting for a press, if one is.
    std::optional<int32_t> WaitingDialog;
    // The last message shown while the player acts.
    int32_t ActionMessage = -1;
    // Presses the waiting message's button; false when none waits.
    bool Confirm();
    // Confirms every message as soon as it is shown.
    bool AutoConfirm = false;

    // The end-of-lesson choice: what the player picks, and what was offered.
    PlayerSelection Choice = PlayerSelection::PLAY_NEXT_TUTORIAL;
    std::optional<TutorialType> OfferedNext;
    bool ReturnedToTitle = false;
    std::optional<TutorialType> MovedToNext;
    // Where the game would go next: called once the lesson leaves its game.
    std::function<void()> OnLeave;

    // What the board shows.
    bool OverlayShown = false;
    bool MessageBoxShown = false;
    bool ClicksBlocked = false;
    bool AdvancementScrolling = true;
    BoardPosition Focus = BoardPosition::NONE;
    std::string FocusName;
    PlayerHUDSection Section = PlayerHUDSection::FIELD;
    // Called when the lesson switches the HUD's section (the board raises its event then).
    std::function<void(PlayerHUDSection)> OnSectionSwitch;

    void SetCurrentTutorialStage(TutorialType stage) override { _stage = stage; }
    TutorialType GetCurrentTutorialStage() const override { return _stage; }
    void SetMessageBoxText(int32_t msgNum, float transitionDuration) override;
    void ShowActionMessage(int32_t msgNum, float transitionDuration) override;
    Routine WaitForDialog(int32_t msgNum, float transitionDuration) override;
    void SetMessageBoxPosition(float xPosPercent, float yPosPercent, float pivotX) override;
    void ToggleMessageBoxVisibility(bool visible, float duration) override;
    void ToggleOverlayVisibility(bool visible, float duration) override;
    void ToggleBlockOverlayClickPassThrough(bool blockPassThrough) override;
    void SetFocusBoxPositionAndSize(BoardPosition area, const std::string& name, float duration) override;
    void ToggleHighlightElement(bool highlighted, HighlightableElement element,
                                const std::string& name, int32_t elementIdx) override;
    void SwitchViewedPlayer(int32_t playerToView) override;
    void SwitchViewedPlayerHUDSection(PlayerHUDSection section) override;
    Routine ScrollToAdvancement(std::string advancementName) override;
    Routine ScrollToTarnCard(std::string tarnName) override;
    Routine ScrollToEndOfField() override;
    void ToggleAdvancementScrolling(bool canScroll) override;
    void ExpandAdvancements() override;
    void ExpandTarns() override;
    Routine WaitForPlayerChoice() override;
    Routine WaitForPlayerChoiceContinue() override;
    void ReturnToTitleScreen() override;

private:
    void Leave();
    TutorialType _stage = TutorialType::NONE;
    bool _confirmed = false;
};

}  // namespace kt
