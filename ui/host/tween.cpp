/*
 * Moves values along timelines, one frame at a time. TweenRunner::Step hands a scaled delta to
 * Tween::Advance, which first uses up the delay, starts the tween once, and then lets SetTimeline
 * turn elapsed time into a loop number and an eased progress for Render. A ValueTween renders by
 * writing through its setter; a Sequence renders by setting the timelines of its children, so the
 * runner leaves those alone. Starting fixes the start value, the change and a speed-based
 * duration, so settings that shape them must be made earlier. A tween on the runner ends through
 * Finish or Kill, both of which clear `_active`, and the runner then drops it.
 */
#include "ui/host/tween.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QSizeF>
#include <QVector2D>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/log.h"
#include "ui/host/time.h"

namespace kt {

// --- easing ------------------------------------------------------------------------------------

namespace {
// One row ties an ease's name, enum value and Qt curve together. Both lookups below scan this
// table, so an ease without a row turns into Linear in ToEasingCurve and is unknown to
// EaseFromName.
struct NamedEase {
    const char* name;
    Ease ease;
    QEasingCurve::Type type;
};
constexpr NamedEase kEases[] = {
    {"Linear", Ease::Linear, QEasingCurve::Linear},
    {"InSine", Ease::InSine, QEasingCurve::InSine},
    {"OutSine", Ease::OutSine, QEasingCurve::OutSine},
    {"InOutSine", Ease::InOutSine, QEasingCurve::InOutSine},
    {"InQuad", Ease::InQuad, QEasingCurve::InQuad},
    {"OutQuad", Ease::OutQuad, QEasingCurve::OutQuad},
    {"InOutQuad", Ease::InOutQuad, QEasingCurve::InOutQuad},
    {"InCubic", Ease::InCubic, QEasingCurve::InCubic},
    {"OutCubic", Ease::OutCubic, QEasingCurve::OutCubic},
    {"InOutCubic", Ease::InOutCubic, QEasingCurve::InOutCubic},
    {"InQuart", Ease::InQuart, QEasingCurve::InQuart},
    {"OutQuart", Ease::OutQuart, QEasingCurve::OutQuart},
    {"InOutQuart", Ease::InOutQuart, QEasingCurve::InOutQuart},
    {"InQuint", Ease::InQuint, QEasingCurve::InQuint},
    {"OutQuint", Ease::OutQuint, QEasingCurve::OutQuint},
    {"InOutQuint", Ease::InOutQuint, QEasingCurve::InOutQuint},
    {"InExpo", Ease::InExpo, QEasingCurve::InExpo},
    {"OutExpo", Ease::OutExpo, QEasingCurve::OutExpo},
    {"InOutExpo", Ease::InOutExpo, QEasingCurve::InOutExpo},
    {"InCirc", Ease::InCirc, QEasingCurve::InCirc},
    {"OutCirc", Ease::OutCirc, QEasingCurve::OutCirc},
    {"InOutCirc", Ease::InOutCirc, QEasingCurve::InOutCirc},
    {"InElastic", Ease::InElastic, QEasingCurve::InElastic},
    {"OutElastic", Ease::OutElastic, QEasingCurve::OutElastic},
    {"InOutElastic", Ease::InOutElastic, QEasingCurve::InOutElastic},
    {"InBack", Ease::InBack, QEasingCurve::InBack},
    {"OutBack", Ease::OutBack, QEasingCurve::OutBack},
    {"InOutBack", Ease::InOutBack, QEasingCurve::InOutBack},
    {"InBounce", Ease::InBounce, QEasingCurve::InBounce},
    {"OutBounce", Ease::OutBounce, QEasingCurve::OutBounce},
    {"InOutBounce", Ease::InOutBounce, QEasingCurve::InOutBounce},
};
}  // namespace

QEasingCurve ToEasingCurve(Ease ease) {
    for (const auto& e : kEases) {
        if (e.ease == ease) return QEasingCurve(e.type);
    }
    return QEasingCurve(QEasingCurve::Linear);
}

std::optional<Ease> EaseFromName(const std::string& name) {
    for (const auto& e : kEases) {
        if (name == e.name) return e.ease;
    }
    return std::nullopt;
}

// --- values ------------------------------------------------------------------------------------

QColor TweenValue::ToColor() const {
    // Eases such as OutBack run past 1, so a channel can leave its range in mid-tween: 1.1 is cut
    // to 1 here.
    auto c = [](double x) { return std::clamp(x, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(c(v[0])), static_cast<float>(c(v[1])),
                            static_cast<float>(c(v[2])), static_cast<float>(c(v[3])));
}

// Decides by the exact stored type, with no parsing: a string holding a number gives none. Integer
// points and sizes are widened to their floating-point forms, and Property relies on the empty
// result to refuse what it cannot tween.
std::optional<TweenValue> TweenValue::FromVariant(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return TweenValue(value.toDouble());
        case QMetaType::QPointF:
        case QMetaType::QPoint:
            return FromPoint(value.toPointF());
        case QMetaType::QSizeF:
        case QMetaType::QSize: {
            const QSizeF s = value.toSizeF();
            return TweenValue(s.width(), s.height());
        }
        case QMetaType::QVector2D: {
            const auto p = value.value<QVector2D>();
            return TweenValue(p.x(), p.y());
        }
        case QMetaType::QVector3D: {
            const auto p = value.value<QVector3D>();
            return TweenValue(p.x(), p.y(), p.z());
        }
        case QMetaType::QColor:
            return FromColor(value.value<QColor>());
        default:
            return std::nullopt;
    }
}

// Only the type of `like` matters, not its value. An unsupported type gives an invalid QVariant.
QVariant TweenValue::ToVariant(const QVariant& like) const {
    switch (like.typeId()) {
        case QMetaType::Double: return v[0];
        case QMetaType::Float: return static_cast<float>(v[0]);
        // Rounded to the nearest integer, not cut off: 2.6 is written as 3. Cutting off would hold
        // an int property one below a rising end value until the very last render.
        case QMetaType::Int: return static_cast<int>(std::lround(v[0]));
        case QMetaType::LongLong: return static_cast<qlonglong>(std::llround(v[0]));
        case QMetaType::QPointF: return ToPoint();
        case QMetaType::QPoint: return ToPoint().toPoint();
        case QMetaType::QSizeF: return QSizeF(v[0], v[1]);
        case QMetaType::QSize: return QSizeF(v[0], v[1]).toSize();
        case QMetaType::QVector2D:
            return QVector2D(static_cast<float>(v[0]), static_cast<float>(v[1]));
        case QMetaType::QVector3D:
            return QVector3D(static_cast<float>(v[0]), static_cast<float>(v[1]),
                             static_cast<float>(v[2]));
        case QMetaType::QColor: return ToColor();
        default: return {};
    }
}

// Straight-line distance over the larger of the two component counts. Unused components are zero,
// so (3, 4) against the single number 0 gives 5.
double TweenValue::Distance(const TweenValue& to) const {
    double sum = 0;
    for (int i = 0; i < std::max(n, to.n); ++i) sum += (to.v[i] - v[i]) * (to.v[i] - v[i]);
    return std::sqrt(sum);
}

namespace {
// Computes a + b × scale on all four components; unused ones are zero and stay so. Render passes
// its progress as `scale`, and Sub passes -1.
TweenValue Add(const TweenValue& a, const TweenValue& b, double scale = 1) {
    TweenValue r = a;
    r.n = std::max(a.n, b.n);
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + b.v[i] * scale;
    return r;
}
TweenValue Sub(const TweenValue& a, const TweenValue& b) { return Add(a, b, -1); }
}  // namespace

// --- the timeline ------------------------------------------------------------------------------

TweenPtr Tween::SetDelay(double seconds) {
    _delay = std::max(0.0, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 (endless) and 0 becomes 1. `_loops` is therefore never 0,
    // which SetTimeline needs when it takes `_loops - 1` as the last loop.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetEase(Ease ease) {
    _ease = ToEasingCurve(ease);
    return shared_from_this();
}
TweenPtr Tween::SetEase(const QEasingCurve& curve) {
    _ease = curve;
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
    // Read when the tween starts, and by MakeFrom at the moment of that call, so it has to be set
    // before either.
    _relative = relative;
    return shared_from_this();
}
TweenPtr Tween::SetSpeedBased(bool speedBased) {
    _speedBased = speedBased;
    return shared_from_this();
}
TweenPtr Tween::SetTimeScale(double scale) {
    // Zero, negative, infinite and NaN scales all become 0: the tween then stands still but
    // remains active.
    _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool independentUpdate) {
    _independent = independentUpdate;
    return shared_from_this();
}
TweenPtr Tween::SetLink(QObject* object) {
    _link = object;
    // The QPointer is null both when no link was set and when the linked object has died; this
    // flag tells the two apart for TargetLost. Passing null removes the link.
    _hasLink = object != nullptr;
    return shared_from_this();
}
TweenPtr Tween::SetId(std::string id) {
    _id = std::move(id);
    return shared_from_this();
}
TweenPtr Tween::OnStart(Callback cb) {
    _onStart = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback cb) {
    _onUpdate = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback cb) {
    _onStepComplete = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback cb) {
    _onComplete = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback cb) {
    _onKill = std::move(cb);
    return shared_from_this();
}

// Only the input is limited to 0..1. The result may still fall outside it, since Back and Elastic
// curves overshoot, and the renderers have to cope with that.
double Tween::EaseAt(double t) const { return _ease.valueForProgress(std::clamp(t, 0.0, 1.0)); }

void Tween::Start() {
    // Set before anything else runs, so that a Goto or Complete from the OnStart callback does not
    // start the tween a second time.
    _started = true;
    Begin();
    if (_speedBased) {
        // The duration given was a speed.
        const double speed = _duration;
        // Needs Begin to have run, because Distance uses the start value or the path lengths read
        // there. A distance of 300 at speed 100 gives 3 seconds. A speed of zero or less gives a
        // duration of 0, which counts as finished on the first render.
        _duration = speed > 0 ? Distance() / speed : 0;
        _speedBased = false;
    }
    if (_onStart) _onStart();
}

// Returns true while the tween is alive, including when it is paused or still in its delay. The
// target is checked before the pause, so a paused tween whose object has died is ended too.
bool Tween::Advance(double delta) {
    if (!_active) return false;
    if (TargetLost()) {
        Kill(false);
        return false;
    }
    if (!_playing) return true;
    if (_delayElapsed < _delay) {
        _delayElapsed += delta;
        if (_delayElapsed < _delay) return true;
        // Time beyond the delay is carried into the timeline. With a delay of 0.2 and steps of
        // 0.15, the second step reaches 0.3 and the tween starts 0.1 in, so its timing does not
        // depend on where frames fall.
        delta = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    if (!_started) Start();
    SetTimeline(_elapsed + delta, true);
    // Read afresh, as reaching the end or a callback may have ended the tween during this step.
    return _active;
}

// Places the tween at an absolute time after the delay; Advance, Goto, Complete and Sequence all
// come through here. Without `fireCallbacks` the value is rendered but the tween is never
// finished; OnStart may still be called if this is what starts it.
void Tween::SetTimeline(double elapsed, bool fireCallbacks) {
    if (!_started) Start();
    const double d = _duration;
    const double total = _loops < 0 ? std::numeric_limits<double>::infinity() : d * _loops;
    elapsed = std::max(0.0, elapsed);
    // A duration of zero counts as done, which also keeps the divisions by `d` below from dividing
    // by zero.
    const bool done = d <= 0 || elapsed >= total;
    int loop;
    double t;
    if (done) {
        if (_loops < 0) {  // an endless tween of no length: render its end, keep it running
            loop = 0;
            t = 1;
        } else {
            // The end belongs to the last loop at t = 1, not to a next loop at t = 0, which would
            // render the start value again. Time past the end is cut to the total.
            loop = _loops - 1;
            t = 1;
            elapsed = std::max(0.0, total);
        }
    } else {
        // With loops of 2 seconds, an elapsed time of 5 is loop 2 at t = 0.5.
        loop = static_cast<int>(std::floor(elapsed / d));
        t = (elapsed - loop * d) / d;
    }
    // Odd loops run backwards. Time is mirrored before easing, so the way back retraces the way
    // out: t = 0.25 renders what 0.75 did. Two yoyo loops therefore end at the start value.
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    const int before = _completedLoops;
    // Stored before Render and the callbacks, so that a callback asking for Elapsed or
    // CompletedLoops gets the position just rendered.
    _completedLoops = done && _loops > 0 ? _loops : loop;
    _elapsed = elapsed;
    Render(EaseAt(t), loop);
    if (!fireCallbacks) return;
    if (_onUpdate) _onUpdate();
    // A long step may cross several loop ends, and each one gets its own call: going from 0 to 3
    // completed loops calls it three times. Moving backwards calls it not at all.
    for (int i = before; i < _completedLoops; ++i) {
        if (_onStepComplete) _onStepComplete();
    }
    if (done && _loops > 0) Finish();
}

void Tween::Finish() {
    // A tween on its own completes once. A child of a sequence stays active, because the sequence
    // may render it again in a later loop, and its OnKill is not called here.
    if (_complete && !_inSequence) return;
    _complete = true;
    if (!_inSequence) _active = false;
    if (_onComplete) _onComplete();
    if (!_inSequence && _onKill) _onKill();
}

// Landing short of the end is silent: loop ends jumped over are counted but not reported, then or
// later. Only a jump to the end of a finite tween fires the callbacks and finishes it. The delay
// is left as it was.
void Tween::Goto(double seconds) {
    if (!_active) return;
    const bool reachesEnd = _loops > 0 && seconds >= TotalDuration();
    SetTimeline(seconds, reachesEnd);
}

void Tween::Complete() {
    if (!_active) return;
    // The total below is only known after the start if the tween is speed-based.
    if (!_started) Start();
    if (_loops < 0) {
        // An endless tween ends where the loop under way would end.
        const double d = _duration;
        // With loops of 2 seconds and 5 elapsed, the loop under way is 2 and the tween ends at 6.
        const int loop = d > 0 ? static_cast<int>(std::floor(_elapsed / d)) : 0;
        _elapsed = (loop + 1) * d;
        // A loop running backwards ends at the start value, hence progress 0.
        const bool backwards = _loopType == LoopType::Yoyo && loop % 2 == 1;
        Render(EaseAt(backwards ? 0 : 1), loop);
        Finish();
        return;
    }
    SetTimeline(TotalDuration(), true);
}

// Does nothing on a tween that has already ended, so repeated calls are harmless. Completing is
// skipped when the target is gone, since there is nothing left to write to.
void Tween::Kill(bool complete) {
    if (!_active) return;
    if (complete && !TargetLost()) {
        Complete();
        // Complete goes through Finish, which makes the OnKill call itself; going on would repeat
        // it.
        return;
    }
    // Cleared before the callback, so a Kill made from inside OnKill returns at once.
    _active = false;
    if (_onKill) _onKill();
}

// --- value tweens ------------------------------------------------------------------------------

ValueTween::ValueTween(Getter get, Setter set, TweenValue end, double duration)
    : Tween(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

// From here on `_end` is read as an offset from the rest value, not as a value to arrive at. At
// least one half swing is kept.
void ValueTween::MakePunch(int vibrato, double elasticity) {
    _kind = Kind::Punch;
    _vibrato = std::max(1, vibrato);
    _elasticity = std::clamp(elasticity, 0.0, 1.0);
}

// The points are only stored. Begin builds the spline, because its first point is the value the
// target has at that time.
void ValueTween::MakePath(std::vector<TweenValue> points) {
    _kind = Kind::Path;
    _path = std::move(points);
}

// Reads the target now, unlike an ordinary tween, which reads it at the start. With a relative
// `from` of -5 and a current value of 10, the tween runs from 5 to 10.
void ValueTween::MakeFrom(TweenValue from) {
    const TweenValue now = _get();
    if (relative()) from = Add(now, from);
    _from = from;
    _end = now;
    // Written at once so the target does not show its old value until the first frame, or
    // throughout the delay.
    _set(from);
}

// The order matters: the relative offset is settled first, then the rotation is shortened, and
// only then is the change computed from the final `_start` and `_end`.
void ValueTween::Begin() {
    _start = _get();
    if (_from) {
        // MakeFrom has already made both ends absolute, so the relative offset must not be added
        // again.
        _start = *_from;
    } else if (relative() && _kind == Kind::To) {
        _end = Add(_start, _end);
    }
    if (_kind == Kind::To && _shortestRotation) {
        // fmod leaves a difference between -360 and 360, so one correction by a full turn is
        // enough to reach -180..180. From 10 to 350 the difference is 340, which becomes -20: the
        // tween ends at -10, the same angle by the short way.
        double d = std::fmod(_end.v[0] - _start.v[0], 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        _end.v[0] = _start.v[0] + d;
    }
    _change = Sub(_end, _start);
    if (_kind == Kind::Path) {
        _pathPoints.clear();
        _pathPoints.push_back(_start);
        // Relative points are each offset from the start value, not from the point before.
        for (const auto& p : _path) _pathPoints.push_back(relative() ? Add(_start, p) : p);
        // Cumulative arc lengths, sampled along each segment, so motion keeps an even speed.
        _pathLengths.assign(1, 0.0);
        // Each segment is measured as 16 straight chords. `_pathLengths` holds one entry per path
        // point, so segments of 30 and 50 give {0, 30, 80}. Without given points there is no
        // segment and it holds just 0.
        constexpr int kSamples = 16;
        const int segments = static_cast<int>(_pathPoints.size()) - 1;
        for (int seg = 0; seg < segments; ++seg) {
            double len = 0;
            TweenValue prev = _pathPoints[seg];
            for (int k = 1; k <= kSamples; ++k) {
                const TweenValue q = SplinePoint(seg, static_cast<double>(k) / kSamples);
                len += prev.Distance(q);
                prev = q;
            }
            _pathLengths.push_back(_pathLengths.back() + len);
        }
    }
}

// The point at `local` (0..1) of segment `seg` of the Catmull-Rom spline through the path's
// points; the end points are repeated for the first and last segments.
TweenValue ValueTween::SplinePoint(int seg, double local) const {
    // Clamping the index is what repeats the end points. The curve passes through p1 at local 0
    // and p2 at local 1, with p0 and p3 only shaping the bend, so neighbouring segments meet.
    const int last = static_cast<int>(_pathPoints.size()) - 1;
    auto at = [&](int i) -> const TweenValue& { return _pathPoints[std::clamp(i, 0, last)]; };
    const TweenValue &p0 = at(seg - 1), &p1 = at(seg), &p2 = at(seg + 1), &p3 = at(seg + 2);
    TweenValue q = p1;
    q.n = std::max(p1.n, p2.n);
    const double t1 = local, t2 = t1 * t1, t3 = t2 * t1;
    for (int c = 0; c < 4; ++c) {
        q.v[c] = 0.5 * (2 * p1.v[c] + (-p0.v[c] + p2.v[c]) * t1 +
                        (2 * p0.v[c] - 5 * p1.v[c] + 4 * p2.v[c] - p3.v[c]) * t2 +
                        (-p0.v[c] + 3 * p1.v[c] - 3 * p2.v[c] + p3.v[c]) * t3);
    }
    return q;
}

// Called by Start after Begin, when the lengths and the start value are ready.
double ValueTween::Distance() const {
    if (_kind == Kind::Path) return _pathLengths.empty() ? 0 : _pathLengths.back();
    return _start.Distance(_end);
}

TweenValue ValueTween::PathPoint(double t) const {
    const int segments = static_cast<int>(_pathPoints.size()) - 1;
    // No points were given: the value stays where it started.
    if (segments <= 0) return _start;
    const double total = _pathLengths.back();
    // Which segment holds the arc length t × total, and how far along it.
    int seg = segments - 1;
    double local = 1;
    if (total > 0) {
        // An ease that overshoots is held at the ends of the path.
        const double target = std::clamp(t, 0.0, 1.0) * total;
        for (int s = 0; s < segments; ++s) {
            // With lengths {0, 30, 80} and t = 0.5 the target is 40: segment 1, at (40 - 30) / 50
            // = 0.2 of it.
            if (target <= _pathLengths[s + 1]) {
                seg = s;
                const double len = _pathLengths[s + 1] - _pathLengths[s];
                // A point given twice makes a segment of no length; its end is taken rather than
                // dividing by zero.
                local = len > 0 ? (target - _pathLengths[s]) / len : 1;
                break;
            }
        }
    } else {
        // All the points coincide, so there is no length to go by and the segments share t
        // equally. At t = 1 with three segments `u` is 3, which is capped to segment 2 with local
        // 1.
        const double u = std::clamp(t, 0.0, 1.0) * segments;
        seg = std::min(segments - 1, static_cast<int>(u));
        local = u - seg;
    }
    return SplinePoint(seg, local);
}

void ValueTween::Render(double e, int loop) {
    switch (_kind) {
        case Kind::To: {
            // An incremental loop adds one whole change for each loop before it: from 0 to 10,
            // loop 2 at e = 0.5 gives 25.
            _set(Add(_start, _change, e + (incremental() ? loop : 0)));
            return;
        }
        case Kind::Punch: {
            // Half swings of decaying size; the swings past the rest value are cut to the
            // elasticity. The end (e = 1) is exactly the rest value.
            double shape = 0;
            if (e < 1) {
                // The factor (1 - e) shrinks the swings, and the sine makes `_vibrato` half
                // swings. With 4 of them, e = 0.125 gives 0.875 and e = 0.375 gives -0.625, which
                // an elasticity of 0.5 reduces to -0.3125.
                shape = (1 - e) * std::sin(std::numbers::pi * _vibrato * e);
                if (shape < 0) shape *= _elasticity;
            }
            _set(Add(_start, _end, shape));
            return;
        }
        case Kind::Path:
            _set(PathPoint(e));
            return;
    }
}

// --- sequences ---------------------------------------------------------------------------------

void Sequence::Place(double at, TweenPtr tween) {
    if (!tween) return;
    // Makes the runner skip the tween and drop it from its list; the item's pointer keeps it
    // alive. A child may therefore be created through the runner and then placed here.
    tween->_inSequence = true;
    _lastStart = at;
    _items.push_back({at, tween, {}});
    // The child's length is read now, so its delay and loops must be set before it is placed.
    // Placed at 1 with a delay of 0.5 and two loops of 1 second, it ends at 3.5. An endless child
    // counts as one loop.
    _duration = std::max(_duration, at + tween->_delay + tween->TotalDuration());
}

std::shared_ptr<Sequence> Sequence::Append(TweenPtr tween) {
    // Starts at the end of the whole sequence so far, which need not be the end of the tween added
    // last.
    Place(_duration, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::Join(TweenPtr tween) {
    // Intervals and callbacks do not move `_lastStart`, so this still lines up with the last
    // tween.
    Place(_lastStart, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::Insert(double at, TweenPtr tween) {
    Place(std::max(0.0, at), std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::AppendInterval(double seconds) {
    // Lengthens the timeline itself, so an interval at the end keeps the sequence running that
    // much longer.
    _duration += std::max(0.0, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::AppendCallback(Callback cb) {
    return InsertCallback(_duration, std::move(cb));
}
std::shared_ptr<Sequence> Sequence::InsertCallback(double at, Callback cb) {
    // A callback does not lengthen the timeline; one placed past the end is not reached unless
    // something added later extends it.
    _items.push_back({std::max(0.0, at), nullptr, std::move(cb)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Render(double e, int loop) {
    // The eased progress becomes a position in seconds. The constructor's linear ease keeps it
    // equal to real time; another ease speeds up and slows down all the children together.
    const double p = e * Duration();
    if (loop != _lastLoop) {
        _lastLoop = loop;
        _lastPosition = -1;  // a new loop: its callbacks fire again
    }
    // Children are rendered so that the one in progress writes last: first those not reached
    // yet (latest first, back to their start), then those passed (to their end), then the ones
    // running. Two children on one property, one after the other, then hand over cleanly.
    auto localOf = [&](const Item& it) { return p - it.at - it.tween->_delay; };
    // Children that never started are skipped, as rendering them would start them and read their
    // start value too early. Going latest first leaves the earliest child's start value in place
    // when several share a property.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (!it->tween || !it->tween->_started) continue;
        if (localOf(*it) < 0) it->tween->SetTimeline(0, false);
    }
    // A child that lies wholly within one long step is still started and taken to its end here.
    // Passed children come before running ones, so a child starting in this step reads the value
    // its predecessor left.
    for (auto& it : _items) {
        if (!it.tween) continue;
        const double local = localOf(it);
        if (local >= it.tween->TotalDuration() && local >= 0) it.tween->SetTimeline(local, true);
    }
    for (auto& it : _items) {
        if (!it.tween) continue;
        const double local = localOf(it);
        // A child exactly at its end belongs to the pass above, so none is rendered by both.
        if (local >= 0 && local < it.tween->TotalDuration()) it.tween->SetTimeline(local, true);
    }
    const bool forward = p > _lastPosition;
    for (auto& it : _items) {
        if (it.tween || !it.callback) continue;
        // The earlier position is excluded and the new one included, so adjoining steps do not
        // fire a callback twice: one at 1.0 fires when going from 0.9 to 1.2, and not in the next
        // step. The position of -1 lets a callback at 0 fire. Moving back within a loop fires
        // none.
        if (forward && it.at > _lastPosition && it.at <= p) it.callback();
    }
    _lastPosition = p;
}

// --- the runner --------------------------------------------------------------------------------

TweenRunner::~TweenRunner() = default;

// A null tween is ignored and handed back. One played from a callback during Step first moves on
// the next step.
TweenPtr TweenRunner::Play(TweenPtr tween) {
    if (tween) _tweens.push_back(tween);
    return tween;
}

// The sequence is already on the runner and needs no Play. Fill it before the next step: an empty
// one has no length and finishes at once.
std::shared_ptr<Sequence> TweenRunner::NewSequence() { return Add(std::make_shared<Sequence>()); }

// Registered at once, but the getter is not called until the tween starts, so the start value is
// the one the target has after the delay.
std::shared_ptr<ValueTween> TweenRunner::To(ValueTween::Getter get, ValueTween::Setter set,
                                            TweenValue end, double duration) {
    return Add(std::make_shared<ValueTween>(std::move(get), std::move(set), end, duration));
}

std::shared_ptr<ValueTween> TweenRunner::Property(QObject* object, const char* name,
                                                  const QVariant& end, double duration) {
    // Gives a tween that has already ended instead of null, so callers can go on chaining setters,
    // and waiting on it is over immediately. It is never added to the runner.
    auto failed = [&](const std::string& why) {
        Log::Error("Tween: " + why);
        auto t = std::make_shared<ValueTween>([] { return TweenValue(); },
                                              [](const TweenValue&) {}, TweenValue(), 0);
        t->Kill(false);
        return t;
    };
    if (!object) return failed(std::string("no object for property ") + name);
    const QMetaObject* mo = object->metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0 || !mo->property(index).isWritable()) {
        return failed(std::string(mo->className()) + " has no writable property " + name);
    }
    const QMetaProperty prop = mo->property(index);
    // Kept for its type, so that each write goes back in the property's own kind. The end may be
    // of another supported kind, such as an int for a double property.
    const QVariant like = prop.read(object);
    const auto endValue = TweenValue::FromVariant(end);
    if (!TweenValue::FromVariant(like) || !endValue) {
        return failed(std::string("property ") + name + " of " + mo->className() +
                      " cannot be tweened to that value");
    }
    QPointer<QObject> target(object);
    auto tween = To(
        [target, prop] {
            // The link ends the tween only at its next Advance, while Goto or Complete can reach
            // these functions sooner, so both check the pointer themselves.
            return target ? TweenValue::FromVariant(prop.read(target)).value_or(TweenValue())
                          : TweenValue();
        },
        [target, prop, like](const TweenValue& v) {
            if (target) prop.write(target, v.ToVariant(like));
        },
        *endValue, duration);
    tween->SetLink(object);
    return tween;
}

// A null item leaves the tween without a link: it runs its full time, calls its callbacks and
// writes nothing. The other item tweens below behave the same way.
std::shared_ptr<ValueTween> TweenRunner::Move(QQuickItem* item, QPointF to, double duration) {
    QPointer<QQuickItem> p(item);
    auto t = To([p] { return p ? TweenValue::FromPoint(p->position()) : TweenValue(0, 0); },
                [p](const TweenValue& v) {
                    if (p) p->setPosition(v.ToPoint());
                },
                TweenValue::FromPoint(to), duration);
    t->SetLink(item);
    return t;
}

std::shared_ptr<ValueTween> TweenRunner::Scale(QQuickItem* item, double to, double duration) {
    QPointer<QQuickItem> p(item);
    auto t = To([p] { return TweenValue(p ? p->scale() : 1.0); },
                [p](const TweenValue& v) {
                    if (p) p->setScale(v.v[0]);
                },
                TweenValue(to), duration);
    t->SetLink(item);
    return t;
}

std::shared_ptr<ValueTween> TweenRunner::Rotate(QQuickItem* item, double degrees, double duration,
                                                RotateMode mode) {
    QPointer<QQuickItem> p(item);
    auto t = To([p] { return TweenValue(p ? p->rotation() : 0.0); },
                [p](const TweenValue& v) {
                    if (p) p->setRotation(v.v[0]);
                },
                TweenValue(degrees), duration);
    // From 10 to 350 degrees, Fast turns by -20 and FastBeyond360 by 340. Whole turns survive only
    // in the latter: Fast from 0 to 720 does not move.
    t->SetShortestRotation(mode == RotateMode::Fast);
    t->SetLink(item);
    return t;
}

std::shared_ptr<ValueTween> TweenRunner::Fade(QQuickItem* item, double opacity, double duration) {
    QPointer<QQuickItem> p(item);
    auto t = To([p] { return TweenValue(p ? p->opacity() : 1.0); },
                [p](const TweenValue& v) {
                    // Overshooting eases would otherwise leave the range of an opacity.
                    if (p) p->setOpacity(std::clamp(v.v[0], 0.0, 1.0));
                },
                TweenValue(opacity), duration);
    t->SetLink(item);
    return t;
}

// Goes through Property, so a missing or read-only property is logged and gives an ended tween.
std::shared_ptr<ValueTween> TweenRunner::Color(QObject* object, const QColor& to, double duration,
                                               const char* property) {
    return Property(object, property, QVariant::fromValue(to), duration);
}

std::shared_ptr<ValueTween> TweenRunner::Fill(QObject* object, double to, double duration) {
    return Property(object, "fill", QVariant(to), duration);
}

std::shared_ptr<ValueTween> TweenRunner::Scroll(QQuickItem* flickable, QPointF contentPos,
                                                double duration) {
    QPointer<QQuickItem> p(flickable);
    auto t = To(
        [p] {
            // Read and written by name, since Qt Quick has no public C++ class for Flickable.
            return p ? TweenValue(p->property("contentX").toDouble(),
                                  p->property("contentY").toDouble())
                     : TweenValue(0, 0);
        },
        [p](const TweenValue& v) {
            if (!p) return;
            // Kept inside the content as it is now: a list that shrank or a view that grew
            // since the tween started never shows empty space past the end.
            auto clamp = [&](double value, const char* origin, const char* content, double view) {
                const double lo = p->property(origin).toDouble();
                // With origin 0, content 1000 and a view of 400 the range is 0 to 600, so a target
                // of 900 stops at 600. Content smaller than the view gives a range of one point,
                // the origin, and the max also keeps `lo` from exceeding `hi`, which std::clamp
                // requires.
                const double hi = lo + std::max(0.0, p->property(content).toDouble() - view);
                return std::clamp(value, lo, hi);
            };
            p->setProperty("contentX", clamp(v.v[0], "originX", "contentWidth", p->width()));
            p->setProperty("contentY", clamp(v.v[1], "originY", "contentHeight", p->height()));
        },
        TweenValue::FromPoint(contentPos), duration);
    t->SetLink(flickable);
    return t;
}

std::shared_ptr<ValueTween> TweenRunner::PunchScale(QQuickItem* item, double punch, double duration,
                                                    int vibrato, double elasticity) {
    // Scale takes `punch` as its end value and MakePunch then turns it into an offset. At scale 1
    // a punch of 0.2 swings towards 1.2 and comes back to exactly 1.
    auto t = Scale(item, punch, duration);
    t->MakePunch(vibrato, elasticity);
    return t;
}

std::shared_ptr<ValueTween> TweenRunner::PunchPosition(QQuickItem* item, QPointF punch,
                                                       double duration, int vibrato,
                                                       double elasticity) {
    auto t = Move(item, punch, duration);
    t->MakePunch(vibrato, elasticity);
    return t;
}

std::shared_ptr<ValueTween> TweenRunner::Path(QQuickItem* item, std::vector<QPointF> points,
                                              double duration) {
    // The end passed here does not steer the motion, which follows the points given to MakePath.
    // With no points the item stays where it is.
    auto t = Move(item, points.empty() ? QPointF() : points.back(), duration);
    std::vector<TweenValue> values;
    values.reserve(points.size());
    for (const auto& p : points) values.push_back(TweenValue::FromPoint(p));
    t->MakePath(std::move(values));
    return t;
}

void TweenRunner::Step() {
    // Works on a copy, because callbacks may start or kill tweens and so change `_tweens` during
    // the loop. The copy also keeps a tween alive while its own callback runs.
    _stepping.assign(_tweens.begin(), _tweens.end());
    const double scaled = _useSmoothDelta ? _time->smoothDeltaTime() : _time->deltaTime();
    const double unscaled = _time->unscaledDeltaTime();
    for (auto& t : _stepping) {
        // Checked for each tween in turn, as a callback earlier in this step may have ended it or
        // placed it in a sequence.
        if (t->_inSequence || !t->IsActive()) continue;
        // Independent tweens only swap the base delta; the runner's and the tween's own scales
        // still apply. A delta of 0.016 at runner scale 0.5 and tween scale 2 stays 0.016.
        t->Advance((t->Independent() ? unscaled : scaled) * _timeScale * t->TimeScale());
    }
    _stepping.clear();
    // Tweens placed in a sequence leave the list along with the ended ones, since their sequence
    // drives them from now on.
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive() || t->_inSequence; });
}

int TweenRunner::KillAll(bool complete) {
    // A copy again, so a tween started by an OnComplete or OnKill callback neither disturbs the
    // loop nor gets killed by it. Children of sequences are left out of both the killing and the
    // count.
    auto all = _tweens;
    int n = 0;
    for (auto& t : all) {
        if (t->IsActive() && !t->_inSequence) {
            t->Kill(complete);
            ++n;
        }
    }
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

int TweenRunner::Kill(const std::string& id, bool complete) {
    auto all = _tweens;
    int n = 0;
    for (auto& t : all) {
        // Only tweens on the runner itself are matched; a child with this id inside a sequence is
        // not touched.
        if (t->IsActive() && !t->_inSequence && t->Id() == id) {
            t->Kill(complete);
            ++n;
        }
    }
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

// Counts paused and delayed tweens too. The list may still hold ended tweens or sequence children
// until the next clean-up, so its size would not do.
std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
        return t->IsActive() && !t->_inSequence;
    }));
}

bool TweenRunner::AnyPlaying() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
        // A tween still waiting out its delay counts as playing.
        return t->IsPlaying() && !t->_inSequence;
    });
}

}  // namespace kt
