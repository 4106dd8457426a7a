#pragma once
// The pass-the-device dialog of a hot-seat game: at a local human's turn start it tells who
// plays next ("ui_pass_to_msg" with the name, glowing in the clan's colour) and stays until it is
// dismissed (its own key or the submit action). It asks the game nothing: the turn goes on
// behind it. A new showing while one is open dismisses the old one first and waits for its hide,
// so two never overlap, and each raises the visibility event once shown and once hidden.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <QColor>

namespace kt {

class KTPlayerTurnDialogRoot : public InputHandlerDialogRoot {
    Q_OBJECT
    Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
    Q_PROPERTY(QString message READ Message NOTIFY changed)
    Q_PROPERTY(QColor glowColour READ GlowColour NOTIFY changed)
    Q_PROPERTY(double panelOpacity READ panelOpacity WRITE setPanelOpacity NOTIFY changed)
    Q_PROPERTY(QString dismissText READ dismissText CONSTANT)
public:
    static constexpr const char* INPUT_ACTION_SUBMIT = "UISubmit";
    static constexpr double kTransitionSeconds = 0.25;

    KTPlayerTurnDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTPlayerTurnDialogRoot() override;

    // Shows the dialog for the seat; ends when it has been dismissed and hidden. The caller
    // starts it without waiting. A seat that does not exist shows nothing (logged).
    Routine ShowTurnDialog(GameState& gameState, int playerIdx);
    // Starts ShowTurnDialog on the host.
    void StartTurnDialog(GameState& gameState, int playerIdx);
    Q_INVOKABLE void HideDialog() { _complete = true; }
    void SubmitInputHandler() { _complete = true; }

    // The tutorial's hook: true once the dialog has appeared, false once it has hidden.
    std::function<void(bool)> OnVisibilityChanged;

    // From the showing's start to the end of its hide.
    bool IsOpen() const { return _active; }
    bool Hiding() const { return _hiding; }
    QString Message() const { return _message; }
    QColor GlowColour() const { return _glow; }
    double panelOpacity() const { return _opacity; }
    void setPanelOpacity(double o) { _opacity = o; emit changed(); }
    QString dismissText() const;

signals:
    void changed();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void FocusGained() override;
    void FocusLost() override;

private:
    const DecisionDialogServices* _services;
    bool _complete = true;
    bool _hiding = false;
    bool _active = false;
    QString _message;
    QColor _glow;
    double _opacity = 0;
    int _submitHook = 0;
    TweenPtr _fade;
};

}  // namespace kt
