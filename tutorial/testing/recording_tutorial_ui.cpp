/*
 * Stands in for the tutorial overlay by turning the lesson's calls into text lines in Calls and
 * keeping the latest state in public fields; transition durations are ignored. A message that
 * needs a press holds the lesson's routine across frames until Confirm sets a flag or AutoConfirm
 * is on. The end-of-lesson routines work out the next lesson from the stage set earlier, then act
 * on Choice and leave through OnLeave.
 */
#include "tutorial/testing/recording_tutorial_ui.h"

#include <sstream>

namespace kt {

// Only sets the flag: WaitingDialog stays filled until WaitForDialog resumes and sees it, so a
// second call before then also returns true.
bool RecordingTutorialUI::Confirm() {
    if (!WaitingDialog) return false;
    _confirmed = true;
    return true;
}

void RecordingTutorialUI::SetMessageBoxText(int32_t msgNum, float) {
    Calls.push_back("text " + std::to_string(msgNum));
}

// Returns at once and leaves WaitingDialog alone, so Confirm cannot answer an action message.
void RecordingTutorialUI::ShowActionMessage(int32_t msgNum, float) {
    Calls.push_back("act " + std::to_string(msgNum));
    Messages.push_back(msgNum);
    ActionMessage = msgNum;
}

Routine RecordingTutorialUI::WaitForDialog(int32_t msgNum, float) {
    Calls.push_back("read " + std::to_string(msgNum));
    Messages.push_back(msgNum);
    WaitingDialog = msgNum;
    // Cleared before the wait so that only a press made during this message ends it. With
    // AutoConfirm already on, the loop is skipped and no frame passes.
    _confirmed = false;
    while (!_confirmed && !AutoConfirm) co_await NextFrame{};
    _confirmed = false;
    WaitingDialog.reset();
}

void RecordingTutorialUI::SetMessageBoxPosition(float x, float y, float pivotX) {
    // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream s;
    s << "box " << x << " " << y << " " << pivotX;
    Calls.push_back(s.str());
}

void RecordingTutorialUI::ToggleMessageBoxVisibility(bool visible, float) {
    MessageBoxShown = visible;
    Calls.push_back(visible ? "box on" : "box off");
}

void RecordingTutorialUI::ToggleOverlayVisibility(bool visible, float) {
    OverlayShown = visible;
    Calls.push_back(visible ? "overlay on" : "overlay off");
}

void RecordingTutorialUI::ToggleBlockOverlayClickPassThrough(bool blockPassThrough) {
    ClicksBlocked = blockPassThrough;
    Calls.push_back(blockPassThrough ? "clicks blocked" : "clicks pass");
}

void RecordingTutorialUI::SetFocusBoxPositionAndSize(BoardPosition area, const std::string& name, float) {
    Focus = area;
    FocusName = name;
    Calls.push_back(std::string("focus ") + ToString(area) + (name.empty() ? "" : " " + name));
}

void RecordingTutorialUI::ToggleHighlightElement(bool highlighted, HighlightableElement element,
                                                 const std::string& name, int32_t elementIdx) {
    std::string line = std::string(highlighted ? "hi+ " : "hi- ") + ToString(element);
    if (!name.empty()) line += " " + name;
    // Index 0 is written; a negative index means none and is left out.
    if (elementIdx >= 0) line += " " + std::to_string(elementIdx);
    Calls.push_back(line);
}

void RecordingTutorialUI::SwitchViewedPlayer(int32_t playerToView) {
    Calls.push_back("view " + std::to_string(playerToView));
}

void RecordingTutorialUI::SwitchViewedPlayerHUDSection(PlayerHUDSection section) {
    Section = section;
    Calls.push_back("section " + std::to_string(static_cast<int32_t>(section)));
    // Called last, so the callback already finds the new Section and its line in Calls.
    if (OnSectionSwitch) OnSectionSwitch(section);
}

Routine RecordingTutorialUI::ScrollToAdvancement(std::string advancementName) {
    Calls.push_back("scroll to " + advancementName);
    co_return;
}

Routine RecordingTutorialUI::ScrollToTarnCard(std::string tarnName) {
    Calls.push_back("scroll to " + tarnName);
    co_return;
}

Routine RecordingTutorialUI::ScrollToEndOfField() {
    Calls.push_back("scroll to end of field");
    co_return;
}

void RecordingTutorialUI::ToggleAdvancementScrolling(bool canScroll) {
    AdvancementScrolling = canScroll;
    Calls.push_back(canScroll ? "scroll on" : "scroll off");
}

void RecordingTutorialUI::ExpandAdvancements() { Calls.push_back("expand advancements"); }
void RecordingTutorialUI::ExpandTarns() { Calls.push_back("expand tarns"); }

void RecordingTutorialUI::Leave() {
    if (OnLeave) OnLeave();
}

Routine RecordingTutorialUI::WaitForPlayerChoice() {
    const TutorialType next = GetNextTutorial(_stage);
    OfferedNext = next;
    Calls.push_back("choice " + std::to_string(static_cast<int32_t>(next)));
    // Choice is read only after this frame, so a driver can look at OfferedNext first and then
    // decide.
    co_await NextFrame{};
    // With no next lesson, even PLAY_NEXT_TUTORIAL ends at the title.
    if (Choice == PlayerSelection::PLAY_NEXT_TUTORIAL && next != TutorialType::NONE) {
        MovedToNext = next;
        Leave();
    } else {
        ReturnToTitleScreen();
    }
    // Keeps the calling lesson from running on in the same frame in which it left its game.
    co_await NextFrame{};
}

Routine RecordingTutorialUI::WaitForPlayerChoiceContinue() {
    const TutorialType next = GetNextTutorial(_stage);
    OfferedNext = next;
    Calls.push_back("choice continue " + std::to_string(static_cast<int32_t>(next)));
    co_await NextFrame{};
    // Any other choice simply returns to the lesson: OnLeave is not called and MovedToNext stays
    // as it was.
    if (Choice == PlayerSelection::RETURN_TO_TITLE) {
        ReturnToTitleScreen();
        co_await NextFrame{};
    }
}

void RecordingTutorialUI::ReturnToTitleScreen() {
    Calls.push_back("title");
    ReturnedToTitle = true;
    Leave();
}

}  // namespace kt
