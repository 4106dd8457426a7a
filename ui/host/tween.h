#pragma once
// Tweens: values that move over time, stepped by the host's frame driver.
//
// A tween is made by the host's TweenRunner (`tweens.Move(item, {100, 0}, 0.5)`), configured
// with chained setters before its first frame (`->SetEase(Ease::OutBack)->SetDelay(0.2)`) and
// then left to run: each frame the runner moves every running tween by this frame's delta,
// taken from the host's Time, so a test that steps the driver by hand sees an exact timeline.
// Qt's own animations are for decoration nothing waits for; anything the game waits on is a
// tween of ours.
//
//   timeline      delay, then `loops` runs of `duration` (-1 loops: for ever); a loop restarts,
//                 runs back (yoyo) or continues from where the last one ended (incremental)
//   easing        a named ease (QEasingCurve's maths) or any QEasingCurve, e.g. a bezier curve
//   values        one to four numbers: a float property, a point, a size, a 3D vector, a colour
//   kinds         To (from the value at the start to an end), From, Punch (out and back with
//                 decaying vibration), Path (through points on a Catmull-Rom spline); any of
//                 them relative (the end is an offset) or speed-based (the duration follows from
//                 the distance)
//   callbacks     start, update, step complete (each loop), complete, kill
//   control       Pause, Play, Kill (with or without completing), Complete, Goto
//   time scale    per tween, per runner (global), and independent of the host's time scale
//   waiting       a tween is a wait object: `co_await tween;` lasts while it is active
//
// A tween linked to a QObject (every tween on a property is) is killed, without completing,
// when the object is destroyed. Sequences hold tweens at times of their own timeline
// (Append, Join, Insert, intervals, callbacks) and run as one tween.
//
// Cost: one running tween costs one virtual call and one setter per frame; finished tweens are
// dropped at the end of the runner's step.

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQuickItem;

namespace kt {

class Time;
class TweenRunner;

enum class Ease {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// The QEasingCurve with the same maths as a named ease.
QEasingCurve ToEasingCurve(Ease ease);
// A named ease by its name ("OutSine"); none for an unknown name.
std::optional<Ease> EaseFromName(const std::string& name);

enum class LoopType { Restart, Yoyo, Incremental };
// Rotations: the shortest way round (at most 180°), or exactly the difference asked for.
enum class RotateMode { Fast, FastBeyond360 };

// One to four numbers that a tween moves between.
struct TweenValue {
    std::array<double, 4> v{};
    int n = 1;

    TweenValue() = default;
    TweenValue(double x) : v{x, 0, 0, 0}, n(1) {}  // NOLINT: a float is the common case
    TweenValue(double x, double y) : v{x, y, 0, 0}, n(2) {}
    TweenValue(double x, double y, double z) : v{x, y, z, 0}, n(3) {}
    TweenValue(double x, double y, double z, double w) : v{x, y, z, w}, n(4) {}

    static TweenValue FromPoint(QPointF p) { return {p.x(), p.y()}; }
    static TweenValue FromColor(const QColor& c) { return {c.redF(), c.greenF(), c.blueF(), c.alphaF()}; }
    QPointF ToPoint() const { return {v[0], v[1]}; }
    QColor ToColor() const;
    // The QVariant of the same kind as `like` (double, float, int, QPointF, QSizeF, QVector2D,
    // QVector3D, QColor); none when the kind cannot be tweened.
    static std::optional<TweenValue> FromVariant(const QVariant& value);
    QVariant ToVariant(const QVariant& like) const;

    double Distance(const TweenValue& to) const;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    using Ptr = std::shared_ptr<Tween>;

    virtual ~Tween() = default;

    // --- settings (before the first frame; each returns the tween for chaining) ---------------
    Ptr SetDelay(double seconds);
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Ptr SetEase(Ease ease);
    Ptr SetEase(const QEasingCurve& curve);
    // The end value is an offset from the value at the start.
    Ptr SetRelative(bool relative = true);
    // The duration given is a speed (units per second); the duration follows from the distance.
    Ptr SetSpeedBased(bool speedBased = true);
    Ptr SetTimeScale(double scale);
    // Runs on unscaled time: unaffected by the host's time scale (the runner's scale applies).
    Ptr SetUpdate(bool independentUpdate);
    // Killed, without completing, when `object` is destroyed.
    Ptr SetLink(QObject* object);
    Ptr SetId(std::string id);
    Ptr OnStart(Callback cb);
    Ptr OnUpdate(Callback cb);
    Ptr OnStepComplete(Callback cb);
    Ptr OnComplete(Callback cb);
    Ptr OnKill(Callback cb);

    // --- control ------------------------------------------------------------------------------
    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    // Ends the tween; with `complete` it first jumps to its end (calling OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (infinite loops: the end of the current one) and ends.
    void Complete();
    // Jumps to `seconds` of the timeline (after the delay) and renders the value there.
    void Goto(double seconds);

    // --- state --------------------------------------------------------------------------------
    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && _playing; }
    bool IsComplete() const { return _complete; }
    bool keepWaiting() const { return _active; }
    const std::string& Id() const { return _id; }
    double Duration() const { return _duration; }  // one loop, after start for speed-based
    double Elapsed() const { return _elapsed; }    // timeline seconds after the delay
    int CompletedLoops() const { return _completedLoops; }
    bool Independent() const { return _independent; }
    double TimeScale() const { return _timeScale; }
    int Loops() const { return _loops; }
    // Total length of the timeline after the delay; infinite loops count one loop.
    double TotalDuration() const { return _duration * (_loops < 0 ? 1 : _loops); }

    // Moves the tween by `delta` seconds (already scaled by the runner); false once it ended.
    bool Advance(double delta);

protected:
    explicit Tween(double duration, QEasingCurve::Type ease = QEasingCurve::OutQuad)
        : _duration(duration), _ease(ease) {}
    // Reads the start values (first frame after the delay).
    virtual void Begin() {}
    // Renders the value at eased progress `e` of loop `loop` (0-based).
    virtual void Render(double e, int loop) = 0;
    // The distance a speed-based tween covers in one loop.
    virtual double Distance() const { return 0; }
    // True when the object this tween drives is gone.
    virtual bool TargetLost() const { return _hasLink && !_link; }
    double EaseAt(double t) const;
    bool relative() const { return _relative; }
    bool incremental() const { return _loopType == LoopType::Incremental; }

private:
    friend class Sequence;
    friend class TweenRunner;
    void Start();
    void SetTimeline(double elapsed, bool fireCallbacks);
    void Finish();

    double _duration;
    double _delay = 0;
    double _delayElapsed = 0;
    double _elapsed = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    QEasingCurve _ease;
    bool _relative = false;
    bool _speedBased = false;
    bool _independent = false;
    double _timeScale = 1;
    bool _started = false;
    bool _active = true;
    bool _playing = true;
    bool _complete = false;
    bool _inSequence = false;
    int _completedLoops = 0;
    QPointer<QObject> _link;
    bool _hasLink = false;
    std::string _id;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of a value read and written through two functions.
class ValueTween : public Tween {
public:
    enum class Kind { To, Punch, Path };
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;

    ValueTween(Getter get, Setter set, TweenValue end, double duration);
    // Angles: the end is normalised to the shortest way round at the start (RotateMode::Fast).
    void SetShortestRotation(bool shortest) { _shortestRotation = shortest; }
    // Punch: out towards `end` (an offset) and back in `vibrato` half swings of decaying size;
    // the swings past the rest value are cut to `elasticity` (0..1).
    void MakePunch(int vibrato, double elasticity);
    // Path: through `points` (the current value is the first point), on a Catmull-Rom spline.
    void MakePath(std::vector<TweenValue> points);
    // From: the tween runs from `from` to the value the target has now; applied at once.
    void MakeFrom(TweenValue from);

protected:
    void Begin() override;
    void Render(double e, int loop) override;
    double Distance() const override;

private:
    TweenValue PathPoint(double t) const;
    TweenValue SplinePoint(int segment, double local) const;

    Getter _get;
    Setter _set;
    TweenValue _start, _end, _change;
    Kind _kind = Kind::To;
    bool _shortestRotation = false;
    std::optional<TweenValue> _from;
    int _vibrato = 10;
    double _elasticity = 1;
    std::vector<TweenValue> _path;        // given points; the start is put in front at Begin
    std::vector<TweenValue> _pathPoints;  // start + given points
    std::vector<double> _pathLengths;     // cumulative lengths at each point
};

// Tweens (and callbacks) placed on a timeline of its own, run as one tween. Its children are
// owned by the sequence and must not be started on the runner themselves.
class Sequence : public Tween {
public:
    Sequence() : Tween(0, QEasingCurve::Linear) {}

    std::shared_ptr<Sequence> Append(TweenPtr tween);
    // Starts with the tween appended or inserted last.
    std::shared_ptr<Sequence> Join(TweenPtr tween);
    std::shared_ptr<Sequence> Insert(double at, TweenPtr tween);
    std::shared_ptr<Sequence> AppendInterval(double seconds);
    std::shared_ptr<Sequence> AppendCallback(Callback cb);
    std::shared_ptr<Sequence> InsertCallback(double at, Callback cb);

protected:
    void Render(double e, int loop) override;

private:
    struct Item {
        double at;
        TweenPtr tween;  // null for a callback
        Callback callback;
    };
    void Place(double at, TweenPtr tween);
    std::vector<Item> _items;
    double _lastStart = 0;
    double _lastPosition = -1;  // timeline position rendered last, for callbacks
    int _lastLoop = 0;
};

// Runs the tweens of one host. Stepped by the frame driver's Tweens phase.
class TweenRunner {
public:
    explicit TweenRunner(const Time& time) : _time(&time) {}
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts running a tween made elsewhere (a sequence, a custom tween).
    TweenPtr Play(TweenPtr tween);
    std::shared_ptr<Sequence> NewSequence();

    // A tween of any value through a getter and a setter.
    std::shared_ptr<ValueTween> To(ValueTween::Getter get, ValueTween::Setter set, TweenValue end,
                                   double duration);
    // A tween of a property of `object` by name (double, int, point, size, vector, colour).
    // An unknown or read-only property, or a value of another kind, is logged and gives a tween
    // that has already ended.
    std::shared_ptr<ValueTween> Property(QObject* object, const char* name, const QVariant& end,
                                         double duration);

    // The common tweens of items.
    std::shared_ptr<ValueTween> Move(QQuickItem* item, QPointF to, double duration);
    std::shared_ptr<ValueTween> Scale(QQuickItem* item, double to, double duration);
    std::shared_ptr<ValueTween> Rotate(QQuickItem* item, double degrees, double duration,
                                       RotateMode mode = RotateMode::Fast);
    std::shared_ptr<ValueTween> Fade(QQuickItem* item, double opacity, double duration);
    std::shared_ptr<ValueTween> Color(QObject* object, const QColor& to, double duration,
                                      const char* property = "color");
    // A fill amount (a "fill" property from 0 to 1, as an image filled by a shader).
    std::shared_ptr<ValueTween> Fill(QObject* object, double to, double duration);
    // The content position of a Flickable (or any item with contentX and contentY), kept within
    // the content's bounds as they are at each frame.
    std::shared_ptr<ValueTween> Scroll(QQuickItem* flickable, QPointF contentPos, double duration);
    // Out towards scale + punch and back, `vibrato` oscillations, `elasticity` 0..1 how far it
    // swings past the rest value on the way back.
    std::shared_ptr<ValueTween> PunchScale(QQuickItem* item, double punch, double duration,
                                           int vibrato = 10, double elasticity = 1);
    std::shared_ptr<ValueTween> PunchPosition(QQuickItem* item, QPointF punch, double duration,
                                              int vibrato = 10, double elasticity = 1);
    // Through `points` on a Catmull-Rom spline, starting where the item is.
    std::shared_ptr<ValueTween> Path(QQuickItem* item, std::vector<QPointF> points,
                                     double duration);

    // One frame: moves every running tween by this frame's delta.
    void Step();
    // Kills every tween (or those with `id`), with or without completing them.
    int KillAll(bool complete = false);
    int Kill(const std::string& id, bool complete = false);

    // Scales every tween of this runner.
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
    // Scaled tweens follow the host's smoothed delta (default) or the raw one.
    bool UseSmoothDeltaTime() const { return _useSmoothDelta; }
    void SetUseSmoothDeltaTime(bool smooth) { _useSmoothDelta = smooth; }

    std::size_t ActiveCount() const;
    // True when any tween is running and not paused.
    bool AnyPlaying() const;

private:
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        _tweens.push_back(tween);
        return tween;
    }
    const Time* _time;
    std::vector<TweenPtr> _tweens;
    std::vector<TweenPtr> _stepping;
    double _timeScale = 1;
    bool _useSmoothDelta = true;
};

}  // namespace kt
