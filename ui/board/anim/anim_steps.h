#pragma once
// The pieces both animation layers build their routines from: the pools of copies, placing a
// copy over a widget, one flight of a copy and the timed waits.
//
// A flight is up to three tweens on the copy's root started in the same frame: its move (the
// one waited on, raised to the High frame rate while it plays), its growth and its turn, each
// with its own duration, delay, easing and fast-mode speed-up. The move aims every frame at where
// its target is then, so a widget that moves meanwhile is still met; a target that stops being
// drawn keeps the last place it had (the copy lands there). The tweens are the copy's: killing
// them (a new selection, the copy returned) ends the wait at once.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QPointF>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

#include "engine/routine.h"
#include "ui/board/anim/anim_board.h"
#include "ui/board/anim/anim_services.h"
#include "ui/host/tween.h"

namespace kt {

// Where a flight aims, asked every frame; none: the target is not drawn now.
using PlaceFn = std::function<std::optional<AnimPlace>()>;

// One tween of a flight: its length, its start after the flight's start, its easing, and whether
// fast mode speeds it.
struct FlightLeg {
    double duration = 0;
    double delay = 0;
    Ease ease = Ease::OutSine;
    bool fastScaled = true;
};

struct Flight {
    // The move's end, in the layer's pixels; none: the copy does not move.
    std::function<std::optional<QPointF>()> to;
    FlightLeg move;
    std::optional<QPointF> scale;  // the growth's end
    FlightLeg grow;
    std::optional<double> angle;  // the turn's end, degrees, the shorter way
    FlightLeg turn;
};

// The copies of one layer, by kind; a copy is made only when none of its kind is free.
class CopyPool {
public:
    using Make = std::function<AnimCopy*()>;
    explicit CopyPool(QObject* owner) : _owner(owner) {}
    AnimCopy* Take(const QString& kind, const Make& make);
    // Back into the pool: its tweens killed, not drawn.
    void Return(AnimCopy* copy);
    // Shows or hides every copy of a kind (a pool's content).
    void ShowKind(const QString& kind, bool shown);
    const std::vector<AnimCopy*>& All() const { return _all; }
    std::vector<AnimCopy*> InUse() const;
    bool Made(AnimCopy* copy) const;

private:
    QObject* _owner;
    std::vector<AnimCopy*> _all;
    std::vector<QString> _hiddenKinds;
};

class AnimSteps {
public:
    // `cardSize`: the layer's size of a copy at scale 1; `centre`: the screen's middle.
    AnimSteps(std::function<QSizeF()> cardSize, std::function<QPointF()> centre)
        : _cardSize(std::move(cardSize)), _centre(std::move(centre)) {}
    void Setup(const AnimServices* services) { _services = services; }
    const AnimServices* Services() const { return _services; }
    bool Fast() const { return _services && _services->Fast(); }
    QPointF Centre() const { return _centre(); }

    // The copy's scale that draws it at `size`.
    QPointF ScaleFor(const AnimCopy& copy, QSizeF size) const;
    // The copy's drawn width (its scale × the card width).
    double WidthOf(const AnimCopy& copy) const;
    // Covers `place` exactly.
    void SetOnSourceCard(AnimCopy& copy, const AnimPlace& place) const;

    // Where a market or zoomed card's root stands; none for a widget without one.
    static std::optional<AnimPlace> RootPlace(const QObject* widget, QSizeF cardSize);
    std::optional<AnimPlace> RootPlace(const QObject* widget) const { return RootPlace(widget, _cardSize()); }
    // `widget`'s place on `board` (its card root first, for the market's cards), asked anew each
    // time; none once the widget has gone.
    PlaceFn PlaceOf(const IAnimBoard& board, const QObject* widget) const;
    PlaceFn ButtonOf(const IAnimBoard& board, int seat) const;

    // Starts the flight's tweens on the copy; returns the move (null when the copy does not move).
    TweenPtr Start(AnimCopy& copy, const Flight& flight);
    // Starts the flight and waits for its move; a copy that does not move waits for nothing.
    Routine Fly(AnimCopy* copy, Flight flight);
    // Waits `seconds` of the host's scaled time; no clock, headless or nothing to wait: at once.
    Routine Wait(double seconds) const;

    void Play(KTSFXEvent e) const;
    void PlayGroup(const std::string& group) const;

private:
    const AnimServices* _services = nullptr;
    std::function<QSizeF()> _cardSize;
    std::function<QPointF()> _centre;
};

// A widget shown or hidden while a copy stands in for it: a card root's `active`, or a field
// or Tarn widget's card opacity, put back as it was.
class HiddenWidget {
public:
    HiddenWidget() = default;
    explicit HiddenWidget(QObject* widget);
    void Hide();
    void Show();

private:
    QPointer<QObject> _widget;
    double _opacity = 1;
    bool _hidden = false;
};

}  // namespace kt
