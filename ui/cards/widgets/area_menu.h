#pragma once
// Small widgets of the gameplay and menu screens: the button menus of the board's areas and the
// controller that switches them as a group and remembers the one used last; the one-line help
// bar; the names of the sorting layers; the canvas scaler's maths; and the navigation switch of
// a button whose neighbour may be missing from the game.

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine.h"
#include "ui/framework/button_menu.h"
#include "ui/framework/selectables.h"
#include "ui/cards/widgets/layers.h"

namespace kt {

class IAudioService;
class QuickHost;
class ValueTween;

// The button menu of one area of the board: the market, or a player HUD.
class GameAreaButtonMenu : public ScrollableButtonMenu {
    Q_OBJECT
public:
    enum class GameArea { COMMONS = 0, PLAYER_HUD = 1 };
    GameAreaButtonMenu(FrameDriver& frames, GameArea area, QQuickItem* owner = nullptr, QObject* parent = nullptr)
        : ScrollableButtonMenu(frames, owner, parent), _gameArea(area) {}

    GameArea MenuGameArea() const { return _gameArea; }
    // The first / last of the menu's buttons, in list order, that is enabled and shown.
    QQuickItem* FirstNavigableButton() const;
    QQuickItem* LastNavigableSelectable() const;
    // Only the market restores its last selection; a HUD's focus falls back to the player area.
    bool CanSelectLastOrDefault() const override { return _gameArea == GameArea::COMMONS; }

private:
    GameArea _gameArea;
};

class GameAreaMenuController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void AddSelectableMenu(ButtonMenu* menu);
    void AddSelectableMenus(const std::vector<ButtonMenu*>& menus);
    void ActivateMenus();
    void DeactivateMenus();
    void SetButtonMenusInteractive(bool interactive);
    // The last menu used selects its last or default button when it may; otherwise the player
    // area selects its own default (`playerAreaSelectDefault`).
    void SelectDefaultOrLastSelected(const std::function<void()>& playerAreaSelectDefault);
    void HandleMenuSelected(ButtonMenu* menu) { _lastSelectedMenu = menu; }
    bool MenusActive() const { return _menusActive; }
    ButtonMenu* LastSelectedMenu() const { return _lastSelectedMenu; }

private:
    std::vector<QPointer<ButtonMenu>> _selectableMenus;
    QPointer<ButtonMenu> _lastSelectedMenu;
    bool _menusActive = false;
};

// A one-line message bar: fades in, stays 3 s or until its close button is pressed, fades out,
// then runs the message's callback. A new message while one shows replaces it: the old one's
// callback never runs.
class HelpBar : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString message READ Message NOTIFY messageChanged)
    Q_PROPERTY(bool closeButtonShown READ CloseButtonShown NOTIFY messageChanged)
    Q_PROPERTY(bool blocksInput READ BlocksInput NOTIFY messageChanged)
public:
    static constexpr double kShowSeconds = 3.0;
    static constexpr double kFadeSeconds = 0.2;
    static constexpr double kReplaceFadeSeconds = 0.1;

    explicit HelpBar(QQuickItem* parent = nullptr);
    // Transparent, hidden, not playing.
    void Setup(QuickHost& host, IAudioService* audio);

    // Shows `message` (the bar moved onto `anchor`'s position when given).
    void Show(const QString& message, QQuickItem* anchor, std::function<void()> onComplete, bool untilClick);
    Q_INVOKABLE void Show(const QString& message) { Show(message, nullptr, {}, false); }
    // Fades the bar out over `duration` seconds; a running message goes on.
    Q_INVOKABLE void Hide(double duration);
    // The close button: ends a message shown until click.
    Q_INVOKABLE void Dismiss();

    bool IsPlaying() const { return _isPlaying; }
    const QString& Message() const { return _message; }
    bool CloseButtonShown() const { return _closeShown; }
    bool BlocksInput() const { return _keepAlive; }

signals:
    void messageChanged();

private:
    Routine ShowRoutine(QString message, std::function<void()> onComplete);
    Routine ReplaceRoutine(uint64_t generation, QString message, QPointer<QQuickItem> anchor,
                           std::function<void()> onComplete);
    void MoveTo(QQuickItem* anchor);
    void FadeTo(double opacity, double duration);

    QuickHost* _host = nullptr;
    IAudioService* _audio = nullptr;
    RoutineJobPtr _lastRoutine;
    uint64_t _generation = 0;  // counts the messages, so a replaced one never starts or calls back
    bool _isPlaying = false;
    bool _keepAlive = false;
    bool _closeShown = false;
    QString _message;
    std::shared_ptr<ValueTween> _fade;
};

// The scale of a canvas: what KTCanvasScaler computes each frame.
struct CanvasScalerSettings {
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    double referencePixelsPerUnit = 100;
    QSizeF referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    double matchWidthOrHeight = 0;  // 0 width, 1 height
    bool safeArea = false;          // measure the safe area instead of the screen
    double scaleFactor = 1;
    Unit physicalUnit = Unit::Points;
    double fallbackScreenDPI = 96;
    double defaultSpriteDPI = 96;
    double dynamicPixelsPerUnit = 1;
};

struct CanvasScale {
    double scaleFactor = 1;
    double referencePixelsPerUnit = 100;
    bool operator==(const CanvasScale&) const = default;
};

// `screen` is the screen's (or the canvas's display's) size, `safeArea` its safe area, `dpi`
// what the screen reports (0: unknown). A world-space canvas takes the dynamic pixels per unit.
CanvasScale ComputeCanvasScale(const CanvasScalerSettings& s, QSizeF screen, QSizeF safeArea, double dpi,
                               bool worldSpace = false);

// Applies a canvas scale each frame, touching the canvas only when a value changed.
class KTCanvasScaler {
public:
    using Apply = std::function<void(const CanvasScale&)>;
    explicit KTCanvasScaler(Apply apply) : _apply(std::move(apply)) {}
    CanvasScalerSettings settings;
    // One frame; true when the canvas was touched.
    bool Update(QSizeF screen, QSizeF safeArea, double dpi, bool worldSpace = false);
    // Disabled: the canvas goes back to scale 1 and 100 pixels per unit.
    void Disable();
    // Edited settings are held to what a canvas can take.
    void Validate();

private:
    Apply _apply;
    CanvasScale _prev;
};

// Switches one button's navigation to its alternates when a feature is absent from the game
// (the on-deck card when the game has no amulets).
struct ExpansionButtonNavigationUpdater {
    QPointer<BetterButton> button;
    BetterButton::Mode upNavigationMode = BetterButton::None, downNavigationMode = BetterButton::None,
                       leftNavigationMode = BetterButton::None, rightNavigationMode = BetterButton::None;
    void UseAlternateNavigation() {
        if (button)
            button->SetNavigationModes(upNavigationMode, downNavigationMode, leftNavigationMode, rightNavigationMode);
    }
};

}  // namespace kt
