#pragma once
// Small pieces many screens share: messages that bubble up the item tree, the highlight over a
// button, cross-faded state groups, a busy spinner, and developer-only items.

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

namespace kt {

class FrameDriver;
class IAudioService;
class TweenRunner;
class ValueTween;
enum class NavDirection;

// A message a widget sends to the screen that contains it, without knowing that screen.
class IGameMessage {
public:
    virtual ~IGameMessage() = default;
};

class IGameMessageHandler {
public:
    virtual ~IGameMessageHandler() = default;
    // True: handled, the message goes no further.
    virtual bool HandleMessage(const IGameMessage& message) = 0;
};

struct StartLoading : IGameMessage {};
struct StopLoading : IGameMessage {};

struct GameMessage {
    // Walks up from `sender` (not asking it): each ancestor item is asked itself first, then its
    // handler children in their order; the first that answers true ends the walk. False (with
    // a warning naming the message) when nobody handled it.
    static bool SendMsgUp(QQuickItem* sender, const IGameMessage& message);
};

// The highlight laid over a button: faded in on hover, selection and press, out again.
class ButtonOverlayController : public QObject {
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.2;

    // `overlay`'s opacity is the highlight; `button` is the control it belongs to.
    ButtonOverlayController(TweenRunner& tweens, QQuickItem* button, QQuickItem* overlay,
                            QObject* parent = nullptr);
    // Desktop and phone screens may show the highlight only while a pad is connected.
    void SetDisableHighlightWithoutController(bool on, std::function<bool()> controllerConnected);

    void ShowOverlay();
    void HideOverlay();
    void SetOverlayTransparent();
    void ResetOverlay();
    void PointerEnter();
    void PointerExit();
    void PointerDown();
    void PointerUp();
    void Selected();
    void Deselected();
    // Which picture the overlay shows: the hover picture ("hover" unless replaced) or "click".
    const QString& Sprite() const { return _sprite; }
    void SetHoverSprite(const QString& sprite) { _hoverSprite = sprite; }
    // The navigation sound: a move from the button that lands on another control plays
    // `soundEvent` (the sound table's select event) through `audio`.
    void SetNavigationSound(IAudioService* audio, int32_t soundEvent);
    void NavigationMove(NavDirection direction);

signals:
    void buttonSelected(QQuickItem* button);
    void buttonDeselected(QQuickItem* button);

private:
    bool Interactable() const;
    void FadeTo(double alpha);
    TweenRunner* _tweens;
    QPointer<QQuickItem> _button, _overlay;
    std::shared_ptr<ValueTween> _fade;
    bool _disableWithoutController = false;
    std::function<bool()> _controllerConnected;
    bool _pressBegan = false;
    QString _hoverSprite = QStringLiteral("hover");
    QString _sprite = _hoverSprite;
    IAudioService* _audio = nullptr;
    int32_t _navigationSound = 0;
};

// Cross-fades a group of items by a three-valued state.
class UIStateObject : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive = 0, Normal = 1, Highlighted = 2 };
    static constexpr double kFadeSeconds = 0.4;
    explicit UIStateObject(TweenRunner& tweens, QObject* parent = nullptr);
    void SetGroup(State state, QQuickItem* group) { _groups[static_cast<int>(state)] = group; }
    void SetState(State state);

private:
    TweenRunner* _tweens;
    QHash<int, QPointer<QQuickItem>> _groups;
    QHash<int, std::shared_ptr<ValueTween>> _fades;
};

// A busy indicator: turns its item at a rate per second, the same on every frame rate.
class UISpinner : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultDegreesPerSecond = -600.0;
    UISpinner(FrameDriver& frames, QQuickItem* item, double degreesPerSecond = kDefaultDegreesPerSecond,
              QObject* parent = nullptr);
    ~UISpinner() override;
    void Stop() { _spin = false; }
    bool Spinning() const { return _spin; }

private:
    FrameDriver* _frames;
    QPointer<QQuickItem> _item;
    double _speed;
    int _hook = 0;
    bool _spin = true;
};

// Pictures looked up by part of their name, case-insensitively, first match in list order.
class SpriteCollection {
public:
    explicit SpriteCollection(QStringList sprites) : _sprites(std::move(sprites)) {}
    // The first sprite whose name contains `name`; empty (warned) when none does.
    QString GetSprite(const QString& name) const;

private:
    QStringList _sprites;
};

// True in developer builds. Release builds leave developer tools out at compile time; nothing
// turns them on at run time (no account, setting or file does).
constexpr bool IsDeveloperBuild() {
#ifdef KT_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

// An item whose children exist only in developer builds (`DeveloperOnly { ... }` in QML). In
// any other build it hides itself, refuses input and destroys its children once created.
class DeveloperOnly : public QQuickItem {
    Q_OBJECT
public:
    explicit DeveloperOnly(QQuickItem* parent = nullptr);

protected:
    void componentComplete() override;
};

}  // namespace kt
