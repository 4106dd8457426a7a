#pragma once
// The lessons' overlay on the real board: the ITutorialUI the lesson scripts drive, over a
// TutorialOverlay item and the mounted board's scenes (the player area, the two markets). It
// finds the parts of the board the focus box frames, switches the board's glows, views and
// markets, and hands the end of a lesson to whoever shows the game (`Leave`).

#include "controller/game_runner.h"  // first: the rules headers before Qt's

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "rules/game_state.h"
#include "tutorial/tutorial_ui.h"
#include "ui/tutorial/tutorial_overlay.h"

namespace kt {

class UIDelegate;

class BoardTutorialUI final : public ITutorialUI {
public:
    struct Services {
        // The text of a key ("tut_msg12", "ui_next_tutorial_msg", ...), icons styled for the box.
        std::function<QString(const QString& key)> Text;
        // Seconds of the frame clock.
        std::function<double()> Now;
        // The lesson leaves its game: to `next` (NONE: back to the title; `toChooser` says whether
        // the title opens its tutorial chooser).
        std::function<void(TutorialType next, bool toChooser)> Leave;
        // The viewed HUD shows another section (field 0, Tarn cards 1, discard pile 2): raised on
        // the game's bus by whoever shows the game.
        std::function<void(int32_t section)> SectionShown;
    };

    BoardTutorialUI(TutorialOverlay& overlay, UIDelegate& board, GameState& gameState, Services services);
    ~BoardTutorialUI() override;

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
    void ToggleHighlightElement(bool highlighted, HighlightableElement element, const std::string& name,
                                int32_t elementIdx) override;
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

    // The screen rectangle (window coordinates) of the part `area` names; none when it is not
    // there. `scale` gets the part's scroll scale.
    std::optional<QRectF> TargetOf(BoardPosition area, const std::string& name, QPointF& scale) const;

    // Follows the viewed HUD's section from now on (once the board is mounted).
    void WatchSections();

private:
    Routine Wait(double seconds);

    QPointer<TutorialOverlay> _overlay;
    UIDelegate& _board;
    GameState& _gameState;
    Services _services;
    TutorialType _stage = TutorialType::NONE;
    BoardPosition _focus = BoardPosition::NONE;
    std::string _focusName;
    std::vector<QMetaObject::Connection> _watches;
    std::optional<int32_t> _lastSection;
};

}  // namespace kt
