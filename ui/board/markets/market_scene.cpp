/*
 * Places a market row on the board and turns pointer input on its cards into clicks, drags and
 * scrolling. Setup connects the display's and the scroll's change signals, so each tween step lays
 * the cards out again. The rectangles and ContentToMarket derive from the same numbers: resting
 * frame, scale, offsets and insets. Drags handed to the card scroll reach the row's scroll
 * directly or through the phone's scroll, whose hooks lead back to it. TransitionOut scrolls the
 * row first and then slides it away.
 */
#include "ui/board/markets/market_scene.h"

#include <cmath>

#include "foundation/audio_service.h"
#include "ui/host/clock_wait.h"
#include "ui/host/time.h"

namespace kt {

namespace {
// Squared pixels a press may move before it becomes a drag: 10 px.
constexpr double kDragSlop2 = 100;
// Normalized positions per second: running from 0 to 1 takes 0.2 s.
constexpr double kExitScrollSpeed = 5;

// What a card hands its gestures to: the row's scroll, through the phone's swipe area when there
// is one (which decides whether the gesture scrolls the row or switches the markets). It also
// measures the pointer's speed, which tells the swipe area a flick from a slow swipe.
class CardGestureScroll final : public MarketScroll {
public:
    CardGestureScroll(MarketRowScroll& row, std::function<double()> now) : _row(&row), _now(std::move(now)) {}
    CommonsScrollRect* phone = nullptr;
    MarketPointerEvent last;
    double speed = 0;

    void OnPointerDown(const MarketPointerEvent& e) override {
        if (phone) phone->PointerDown(e.localPos);
    }
    void OnBeginDrag(const MarketPointerEvent& e) override {
        // Tracking comes before forwarding because the phone's hooks take no event and read last
        // and speed from here.
        Track(e, true);
        if (phone)
            phone->BeginDrag(e.localPos);
        else
            _row->OnBeginDrag(e);
    }
    void OnDrag(const MarketPointerEvent& e) override {
        Track(e, false);
        if (phone)
            phone->Drag(e.localPos);
        else
            _row->OnDrag(e);
    }
    void OnEndDrag(const MarketPointerEvent& e) override {
        Track(e, false);
        if (phone)
            phone->EndDrag(e.localPos);
        else
            _row->OnEndDrag(e);
    }
    bool IsScrolling() const override { return _row->IsScrolling(); }
    MarketRowScroll& Row() { return *_row; }

private:
    void Track(const MarketPointerEvent& e, bool start) {
        const double t = _now ? _now() : 0;
        // An event with the same time as the previous one keeps the old speed, which avoids a
        // division by zero. A move of 12 px in 0.016 s gives 750 px per second.
        if (!start && t > _lastTime) {
            const QPointF d = e.localPos - last.localPos;
            speed = std::sqrt(QPointF::dotProduct(d, d)) / (t - _lastTime);
        } else if (start) {
            speed = 0;
        }
        last = e;
        _lastTime = t;
    }
    MarketRowScroll* _row;
    std::function<double()> _now;
    double _lastTime = 0;
};
}  // namespace

MarketSceneRoot::MarketSceneRoot(QQuickItem* parent) : SceneRoot(parent) {
    _display = new MarketDisplay(this);
    _scroll = new MarketRowScroll(this);
    _scroll->scale = [this] { return _display->rowScale(); };
    // The clock is looked up at each call, so the adapter can be built before Setup has delivered
    // the services; until then the time reads 0.
    _cardScroll = std::make_unique<CardGestureScroll>(
        *_scroll, [this] { return _services.time ? _services.time->time() : 0.0; });
}

void MarketSceneRoot::UsePhoneScroll() {
    _phoneScroll = std::make_unique<CommonsScrollRect>();
    // The cast holds because the constructor makes this very type. From here on drags no longer go
    // straight to the row, so ConnectPhoneScroll has to follow for them to move it.
    static_cast<CardGestureScroll&>(*_cardScroll).phone = _phoneScroll.get();
}

void MarketSceneRoot::ConnectPhoneScroll(CommonsScrollRect::CommonsScrollRectType type) {
    // Does nothing unless UsePhoneScroll ran before.
    if (!_phoneScroll) return;
    auto* gestures = static_cast<CardGestureScroll*>(_cardScroll.get());
    CommonsScrollRect::Hooks hooks;
    hooks.view.beginDrag = [gestures] { gestures->Row().OnBeginDrag(gestures->last); };
    hooks.view.drag = [gestures] { gestures->Row().OnDrag(gestures->last); };
    hooks.view.endDrag = [gestures] { gestures->Row().OnEndDrag(gestures->last); };
    // Stopping ends the row's drag at the last known pointer. If the drag is already over nothing
    // moves, since the row ignores movement while not dragging.
    hooks.view.stopMovement = [gestures] { gestures->Row().OnEndDrag(gestures->last); };
    hooks.view.velocity = [gestures] { return gestures->speed; };
    hooks.expandTarnCommons = [this](bool expanded, bool swipe) {
        if (_services.input) _services.input->ExpandTarnCommons(expanded, swipe);
    };
    hooks.expandAdvancementCommons = [this](bool expanded, bool swipe) {
        if (_services.input) _services.input->ExpandAdvancementCommons(expanded, swipe);
    };
    // This scene is the phone scene of the row's kind.
    hooks.ownerExpanded = [this] { return std::optional<bool>(IsExpanded()); };
    _phoneScroll->SetHooks(std::move(hooks));
    _phoneScroll->SetScrollRectType(type);
}

MarketSceneRoot::~MarketSceneRoot() {
    // These tweens write to this scene or to its scroll, so they must stop before either is gone.
    for (TweenPtr* t : {&_exitTween, &_countsTween, &_exitScrollTween, &_scrollToTween})
        if (*t) (*t)->Kill();
}

void MarketSceneRoot::Setup(const MarketViewServices& services) {
    // Both checks throw before anything is stored, so a failed call leaves the scene as it was.
    // Audio and input may be null; their uses here test for it.
    if (!services.cards || !services.cards->tweens || !services.time)
        throw std::invalid_argument("A market scene needs the card services and the host's time");
    if (_setUp) throw std::logic_error("A market scene is set up once");
    _setUp = true;
    _services = services;
    _display->SetTweens(*services.cards->tweens);
    _display->audio = services.audio;
    auto moved = [this] {
        // The extent goes first: a changed inset can clamp the scroll position, and the cards are
        // placed from that position.
        UpdateExtent();
        RelayoutCards();
        emit frameChanged();
        UpdateRaised();
    };
    connect(_display, &MarketDisplay::changed, this, moved);
    // Scrolling changes neither the extent nor the raised state, so this handler leaves both alone
    // and cannot loop back through SetExtent.
    connect(_scroll, &MarketRowScroll::changed, this, [this] {
        RelayoutCards();
        emit frameChanged();
    });
}

void MarketSceneRoot::UpdateRaised() {
    // A row that grows past its resting size covers the area until it is back at rest.
    const bool raised = _display->IsExpanded() || _display->rowScale() > 1.001 || HoldsLiftedCard();
    if (raised == _raised) return;
    _raised = raised;
    emit raisedChanged();
}

void MarketSceneRoot::SetFrame(MarketFrame frame, QRectF counts) {
    _frame = frame;
    _countsRest = counts;
    // The display computes its narrowing from this width at each expansion, so the frame has to be
    // set before the row is expanded.
    _display->settings.viewportWidth = frame.rest.width();
    UpdateExtent();
    emit frameChanged();
}

void MarketSceneRoot::UpdateExtent() {
    const double inset = _display->inset();
    // In content units, before scaling: a rest width of 900 with insets of 150 and a right inset
    // of 80 leaves 520.
    _scroll->SetExtent(ContentLength(), _frame.rest.width() - 2 * inset - _display->rightInset());
    emit frameChanged();  // the shelf follows the row's length
}

QPointF MarketSceneRoot::ContentToMarket(QPointF content) const {
    const double inset = _display->inset();
    const double s = _display->rowScale();
    const QPointF offset = _display->rowOffset();
    // Scroll and inset are in content units and so apply before the scaling about the pivot; the
    // row and exit offsets are market units and are added unscaled. With the rest frame at x 100,
    // the pivot at 450, scale 1.5 and inset 150, content x 0 lands at 100 + 450 - 300 × 1.5 = 100,
    // the resting left edge.
    const QPointF local(content.x() - _scroll->scrollX() + inset, content.y());
    return _frame.rest.topLeft() + offset + _exitOffset + _frame.pivot + (local - _frame.pivot) * s;
}

QRectF MarketSceneRoot::ScrollViewRect() const {
    const double s = _display->rowScale();
    const QPointF offset = _display->rowOffset();
    // The same mapping as ContentToMarket for the scroll view's own corner, without scroll or
    // inset; the two must change together or cards drift off their row.
    const QPointF origin = _frame.rest.topLeft() + offset + _exitOffset + _frame.pivot - _frame.pivot * s;
    return {origin, _frame.rest.size() * s};
}

QRectF MarketSceneRoot::ViewportRect() const {
    const double s = _display->rowScale();
    const double inset = _display->inset();
    const double down = _display->bottomExtension();
    const QRectF scrollView = ScrollViewRect();
    // Insets and bottom extension are in the row's units, hence the factor s on each of them.
    return {scrollView.x() + inset * s, scrollView.y(), (_frame.rest.width() - 2 * inset - _display->rightInset()) * s,
            (_frame.rest.height() + down) * s};
}

QRectF MarketSceneRoot::ShelfRect() const {
    QRectF r = ViewportRect();
    // The content left from the scroll position on. A row of 400 in a viewport of 900 gets a shelf
    // 400 wide at scale 1; a longer row fills the viewport.
    const double reach = (_scroll->ContentLength() - _scroll->scrollX()) * _display->rowScale();
    r.setWidth(std::clamp(reach, 0.0, r.width()));
    return r;
}

QVector3D MarketSceneRoot::GetScrollRectScreenPoint() const {
    const QRectF r = ScrollViewRect();
    const double s = _display->rowScale();
    // The scale cancels out: this is the pivot's place on the market, which moves with the offsets
    // but stays put while the row grows.
    const QPointF p = r.topLeft() + _frame.pivot * s;
    return {static_cast<float>(p.x()), static_cast<float>(p.y()), 0};
}

QRectF MarketSceneRoot::GetScrollRectTransform() const { return ScrollViewRect(); }

QVector3D MarketSceneRoot::GetScrollRectScale() const {
    const auto s = static_cast<float>(_display->rowScale());
    return {s, s, 1};
}

void MarketSceneRoot::ScrollToSlot(const MarketRowGeometry& g, int slot) {
    // Before Setup there is no tween runner to use below.
    if (!_setUp) return;
    const double h = _scroll->ViewportWidth() / 2;
    const double c = _scroll->ContentLength();
    // The card's left edge plus a quarter of its width, as a share of the scrollable run, then
    // pulled back by half a viewport's share so the card lands inside the view.
    const double p = g.SlotCentre(slot).x() - g.cardWidth / 4;
    // Content no longer than half the viewport goes to the start, which also covers an empty row.
    double x = c - h > 0 ? std::clamp(p / (c - h), 0.0, 1.0) : 0;
    // Example: viewport 600, content 1500 and a slot centre at 885 with a card width of 150 give p
    // 847.5 and x 0.706, then 0.6475. Over a scrollable run of 900 that is 583, so the card's
    // centre stands at about 302, near the middle.
    x = std::clamp(x - (1 - x) * (c > 0 ? h / c : 0), 0.0, 1.0);
    // An earlier request still running would write the same position.
    if (_scrollToTween) _scrollToTween->Kill();
    _scrollToTween = _services.cards->tweens->Property(_scroll, "normalizedPosition", x, 0.5);
}

QVector3D MarketSceneRoot::ViewportScreenPoint() const {
    const QPointF c = ViewportRect().center();
    return {static_cast<float>(c.x()), static_cast<float>(c.y()), 0};
}

void MarketSceneRoot::PlaySound(int32_t sfxEvent) const {
    if (_services.audio) _services.audio->TriggerEventValue(sfxEvent, 0, nullptr);
}

Routine MarketSceneRoot::Wait(double seconds) const {
    // Without a clock, as before Setup, the wait is an empty routine.
    if (!_services.time) return EmptyRoutine();
    return WaitSeconds(*_services.time, seconds);
}

Routine MarketSceneRoot::TransitionOut(double duration) {
    if (!_setUp) co_return;
    TweenRunner& tweens = *_services.cards->tweens;
    // Both moves are relative: they add to whatever else moves the counters and the row.
    const QPointF countsTo = _countsOffset - QPointF(1.5 * _countsRest.width(), 0);
    // Starts together with the scrolling and is not awaited; at half the duration it ends before
    // the row's exit does.
    _countsTween = tweens.To([this] { return TweenValue::FromPoint(_countsOffset); },
                             [this](const TweenValue& v) {
                                 _countsOffset = v.ToPoint();
                                 emit frameChanged();
                             },
                             TweenValue::FromPoint(countsTo), duration * 0.5);
    _countsTween->SetEase(Ease::InSine);
    const double target = ExitScrollTarget();
    const double distance = std::abs(target - _scroll->NormalizedPosition());
    // The time follows the distance, so the speed is the same from any start: half the run takes
    // 0.1 s.
    _exitScrollTween = tweens.Property(_scroll, "normalizedPosition", target, distance / kExitScrollSpeed);
    _exitScrollTween->SetEase(Ease::InSine);
    // Waits on its own handles: the scene may go while they run.
    const QPointer<MarketSceneRoot> self(this);
    // A local copy keeps the awaited tween alive in the coroutine even if the scene and its member
    // are destroyed.
    const TweenPtr scrolling = _exitScrollTween;
    co_await scrolling;
    // Must come before any member is touched, since the scene may have been destroyed during the
    // wait.
    if (!self) co_return;
    // The width includes the row's scale: a 900 wide row at scale 1 travels 1350 times
    // ExitDirection.
    const QPointF exitTo = _exitOffset + QPointF(ExitDirection() * 1.5 * GetScrollRectTransform().width(), 0);
    _exitTween = tweens.To([this] { return TweenValue::FromPoint(_exitOffset); },
                           [this](const TweenValue& v) {
                               _exitOffset = v.ToPoint();
                               // Card roots store their place on the market, so each step has to
                               // lay them out again; frameChanged alone would move the frame but
                               // not the cards.
                               RelayoutCards();
                               emit frameChanged();
                           },
                           TweenValue::FromPoint(exitTo), duration);
    _exitTween->SetEase(Ease::InSine);
    const TweenPtr leaving = _exitTween;
    co_await leaving;
}

void MarketSceneRoot::cardPointer(QObject* card, int phase, QPointF position) {
    if (_display->blocksInput()) return;
    // Handlers get both the item's own position and the scene's.
    const MarketPointerEvent e{position, mapToScene(position)};
    if (phase == 0) {
        _pressed = card;
        _pressAt = position;
        _dragging = false;
        if (CardGestures g = GesturesOf(card); g.down) g.down(e);
        return;
    }
    // Moves and releases count only for the card that took the press.
    if (!_pressed || _pressed != card) return;
    CardGestures g = GesturesOf(card);
    if (phase == 1) {
        const QPointF d = position - _pressAt;
        // A move of (6, 8) squares to exactly 100 and may still become a click; (7, 8) gives 113
        // and starts a drag. Once set, the flag holds until release, even if the pointer returns
        // to where it began.
        if (!_dragging && QPointF::dotProduct(d, d) > kDragSlop2) {
            _dragging = true;
            if (g.begin) g.begin(e);
        }
        // Not an else branch: the move that crosses the threshold is delivered as begin and then
        // as drag.
        if (_dragging && g.drag) g.drag(e);
        return;
    }
    // Any phase other than 0 and 1 is a release, which ends a drag or counts as a click, never
    // both.
    if (_dragging) {
        if (g.end) g.end(e);
    } else if (g.click) {
        g.click(e);
    }
    _pressed = nullptr;
    _dragging = false;
}

}  // namespace kt
