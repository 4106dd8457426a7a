#pragma once
// The part the Advancement and the Tarn market scenes share: the services they are given, the
// scroll view's frame (where it rests, what moves and scales it), the display states, the
// row's scrolling, the pointer's gestures on a card, the game-end exit and the tutorial's
// lookups of the scroll view.
//
// A market only shows the game: it reads the state it is mounted with and never writes it.
// What a player does on it goes to the board through `IMarketInput`.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QPointF>
#include <QRectF>
#include <QVector3D>

#include "engine/routine.h"
#include "ui/board/markets/market_input.h"
#include "ui/board/markets/market_row.h"
#include "ui/cards/widgets/phone_scroll.h"
#include "ui/framework/scene_root.h"
#include "ui/framework/ui_utils.h"

namespace kt {

class GameController;
class IAudioService;
class IScreen;
class Time;

// What a market scene is given when the board mounts it.
struct MarketViewServices {
    const CardViewServices* cards = nullptr;  // required
    const Time* time = nullptr;               // required: the waits of the routines
    IAudioService* audio = nullptr;           // none: silent
    IMarketInput* input = nullptr;            // none: presses go nowhere
    const FastMode* fastMode = nullptr;       // none: never in fast mode
    const IScreen* screen = nullptr;          // the phone's safe area; none: no insets
};

// The scroll view's place on the market.
struct MarketFrame {
    QRectF rest;    // the scroll view as laid out
    QPointF pivot;  // the point it scales about, in its own coordinates
};

class MarketSceneRoot : public SceneRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* display READ displayObject CONSTANT)
    Q_PROPERTY(QObject* scroll READ scrollObject CONSTANT)
    Q_PROPERTY(QRectF scrollViewRect READ ScrollViewRect NOTIFY frameChanged)
    Q_PROPERTY(QRectF viewportRect READ ViewportRect NOTIFY frameChanged)
    Q_PROPERTY(QRectF shelfRect READ ShelfRect NOTIFY frameChanged)
    Q_PROPERTY(QRectF countsRect READ CountsRect NOTIFY frameChanged)
    Q_PROPERTY(bool mounted READ IsMounted NOTIFY mountedChanged)
    Q_PROPERTY(bool raised READ IsRaised NOTIFY raisedChanged)
    // Cards of the row lie out of view on that side: the layout shows a cue at that edge.
    Q_PROPERTY(bool moreLeft READ MoreLeft NOTIFY frameChanged)
    Q_PROPERTY(bool moreRight READ MoreRight NOTIFY frameChanged)
public:
    // A card's full size, which its root's scale 1 stands for.
    static constexpr double kCardWidth = 220, kCardHeight = 320;

    explicit MarketSceneRoot(QQuickItem* parent = nullptr);
    ~MarketSceneRoot() override;

    // Before MountRoutine. The services must outlive the scene.
    void Setup(const MarketViewServices& services);
    bool IsMounted() const { return _gameState != nullptr; }

    // Before Setup these do nothing and the states read false.
    virtual void SetExpanded(bool expanded, double duration) { _display->SetExpanded(expanded, duration); }
    virtual void SetHidden(bool hidden, double duration) { _display->SetHidden(hidden, duration); }
    void ToggleExpanded(double duration) { SetExpanded(!IsExpanded(), duration); }
    void ToggleHidden(double duration) { SetHidden(!IsHidden(), duration); }
    bool IsExpanded() const { return _display->IsExpanded(); }
    bool IsHidden() const { return _display->IsHidden(); }
    // The phone scenes' name for IsExpanded.
    bool GetExpandedState() const { return IsExpanded(); }

    bool MoreLeft() const { return _scroll->scrollX() > 0.5; }
    bool MoreRight() const { return _scroll->scrollX() < _scroll->MaxScroll() - 0.5; }
    // Expanded (or still shrinking back), or one of its cards lifted out of the row: what it
    // draws then goes over the player area, so the board stacks it above.
    bool IsRaised() const { return _raised; }

    // The tutorial's lookups: the scroll view's point on the market (x, y, 0), its rectangle and
    // its scale. The phone scenes answer with the viewport instead.
    virtual QVector3D GetScrollRectScreenPoint() const;
    virtual QRectF GetScrollRectTransform() const;
    QVector3D GetScrollRectScale() const;
    // Allows or blocks the row's scrolling.
    void ToggleScrolling(bool canScroll) { _scroll->enabled = canScroll; }

    // The game-end exit: the counters slide left by 1.5 of their width over half the time while
    // the row scrolls to `endPosition` at 5 units a second, then the scroll view slides by 1.5 of
    // its width (`exitDirection` −1 left, +1 right) over the whole time.
    Routine TransitionOut(double duration);

    // The phone's swipe area over the row (none on desktop layouts): a vertical drag or flick on
    // the row opens and closes the markets through the input.
    CommonsScrollRect* PhoneScroll() const { return _phoneScroll.get(); }

    MarketDisplay* Display() const { return _display; }
    bool IsSetUp() const { return _setUp; }
    MarketRowScroll& Scroll() { return *_scroll; }
    QRectF ScrollViewRect() const;
    QRectF ViewportRect() const;
    // The scroll view as laid out, at rest: an expanded row keeps its place on the screen.
    QRectF RestRect() const { return _frame.rest; }
    // The part of the viewport the row's cards reach: a short row lies on a short shelf.
    QRectF ShelfRect() const;
    QRectF CountsRect() const { return _countsRest.translated(_countsOffset); }
    QPointF ContentToMarket(QPointF content) const;

    // The layout's pointer on a card: phase 0 press, 1 move, 2 release, at a point of the market.
    // A move of more than 10 px from the press starts a drag; a release without one is a click.
    // The card hears the point in the market's coordinates and in the window's: the board's
    // canvas may be drawn smaller than the market is laid out, and a phone's Advancement market
    // is moved down a taller screen.
    Q_INVOKABLE void cardPointer(QObject* card, int phase, QPointF position);
    // The layout's wheel over the row.
    Q_INVOKABLE void wheel(double dx) { _scroll->ScrollBy(dx); }

    QObject* displayObject() const { return _display; }
    QObject* scrollObject() const { return _scroll; }

    // The navigation order of the cards changed (the board's button menu follows it); counted.
    void UpdateButtonMenu() {
        ++_buttonMenuUpdates;
        emit buttonMenuChanged();
    }
    int ButtonMenuUpdates() const { return _buttonMenuUpdates; }

signals:
    void frameChanged();
    void mountedChanged();
    void countsChanged();
    void buttonMenuChanged();
    void raisedChanged();

protected:
    // The card widget's gesture entry points, by kind.
    struct CardGestures {
        std::function<void(const MarketPointerEvent&)> down, begin, drag, end, click;
    };
    virtual CardGestures GesturesOf(QObject* card) = 0;
    // The gestures of a card of kind T (none for another kind); they do nothing once it is gone.
    template <class T>
    static CardGestures GesturesFor(QObject* card) {
        auto* c = qobject_cast<T*>(card);
        if (!c) return {};
        QPointer<T> p(c);
        auto call = [p](auto f) {
            return [p, f](const MarketPointerEvent& e) {
                if (p) (p.data()->*f)(e);
            };
        };
        return {call(&T::OnPointerDown), call(&T::OnBeginDrag), call(&T::OnDrag), call(&T::OnEndDrag),
                call(&T::OnPointerClick)};
    }
    // Scrolls the row so the card in `slot` comes into view, over 0.5 s.
    void ScrollToSlot(const MarketRowGeometry& geometry, int slot);
    // The viewport's centre on the market, as the phone scenes' scroll-view point.
    QVector3D ViewportScreenPoint() const;
    // Whether a card of the scene is lifted out of its row (dragged, or going back after a drop).
    virtual bool HoldsLiftedCard() const = 0;
    // Reads the raised state again; the scenes call it when a card root changes.
    void UpdateRaised();
    // Puts the cards where the frame now shows their slots (the frame moved or the row scrolled).
    virtual void RelayoutCards() = 0;
    // The content's length along the row.
    virtual double ContentLength() const = 0;
    // The normalized position the exit scrolls to, and the side the scroll view leaves by.
    virtual double ExitScrollTarget() const = 0;
    virtual double ExitDirection() const = 0;

    void SetFrame(MarketFrame frame, QRectF counts);
    // The phone scenes have a swipe area; ConnectPhoneScroll gives it its kind and this scene.
    void UsePhoneScroll();
    void ConnectPhoneScroll(CommonsScrollRect::CommonsScrollRectType type);
    // What the cards hand their gestures to: the swipe area on the phone, else the row's scroll.
    MarketScroll& CardScroll() { return *_cardScroll; }
    // What also hears a card's pointer-down: the swipe area, on the phone.
    MarketScroll* PhoneCardScroll() { return _phoneScroll ? _cardScroll.get() : nullptr; }
    // Called by the scenes when the row's length changed.
    void UpdateExtent();
    void SetGameState(GameState* gameState) {
        _gameState = gameState;
        emit mountedChanged();
    }
    GameState* State() const { return _gameState; }
    MarketSlots& CardSlots() { return _services.input ? _services.input->CardSlots() : _ownSlots; }
    const FastMode& Fast() const { return _services.fastMode ? *_services.fastMode : _noFastMode; }
    void PlaySound(int32_t sfxEvent) const;
    // Waits `seconds` of the host's scaled time.
    Routine Wait(double seconds) const;

    MarketViewServices _services;

private:
    MarketDisplay* _display;
    MarketRowScroll* _scroll;
    MarketFrame _frame;
    QRectF _countsRest;
    QPointF _countsOffset, _exitOffset;
    GameState* _gameState = nullptr;
    std::unique_ptr<CommonsScrollRect> _phoneScroll;
    std::unique_ptr<MarketScroll> _cardScroll;
    MarketSlots _ownSlots;
    FastMode _noFastMode;
    TweenPtr _exitTween, _countsTween, _exitScrollTween, _scrollToTween;
    // The gesture under way.
    QPointer<QObject> _pressed;
    QPointF _pressAt;
    bool _dragging = false;
    int _buttonMenuUpdates = 0;
    bool _setUp = false;
    bool _raised = false;
};

}  // namespace kt
