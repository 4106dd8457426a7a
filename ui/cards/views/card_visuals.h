#pragma once
// Card art: one art object per card on screen, made from an art template of the looks file, with a
// look per size (Small inside a deck card's slot, Large on a whole card, Zoomed in a dialog). A
// change of size cross-fades the layers, moves and scales them, and shows or hides their
// animation. Art objects are pooled by template (CardVisualsManager) because the same card is
// shown in many views at once; one manager belongs to one game's screens.
//
// Timings: a cross-fade takes 0.375 s (0.1 s from Zoomed back to Small); moves and scales 0.5 s
// with OutSine. Everything is a tween on the host's Time, so tests step a fake clock.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector3D>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "ui/cards/views/card_looks.h"
#include "ui/host/tween.h"

namespace kt {

// The animation a layer may carry. Shown, it starts playing; hidden, it stops, smoothly when given
// a time.
class CardAnim : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
public:
    explicit CardAnim(TweenRunner* tweens, QObject* parent = nullptr) : QObject(parent), _tweens(tweens) {}
    void Play();
    void Stop(double smoothStopTime);
    void SetVisible(bool visible);
    bool playing() const { return _playing; }
    bool visible() const { return _visible; }
    bool PlaySounds = true;
signals:
    void changed();
private:
    TweenRunner* _tweens;
    bool _playing = false, _visible = false;
    TweenPtr _timedStop;
};

class CardArtLayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString source READ source NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY changed)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY changed)
    Q_PROPERTY(QObject* anim READ animObject CONSTANT)
public:
    CardArtLayer(const CardArtLayerConfig& config, TweenRunner* tweens, QObject* parent);
    QString name;
    bool hasGroup;
    QString imagePattern;
    CardAnim* anim = nullptr;
    TweenPtr fade, move, scaleTween;

    QString source() const { return _source; }
    double opacity() const { return _opacity; }
    bool active() const { return _active; }
    QPointF position() const { return _position; }
    double scale() const { return _scale; }
    QObject* animObject() const { return anim; }
    void setOpacity(double o) { _opacity = o; emit changed(); }
    void setActive(bool a) { if (_active != a) { _active = a; emit changed(); } }
    void setPosition(QPointF p) { _position = p; emit changed(); }
    void setScale(double s) { _scale = s; emit changed(); }
    void setSource(const QString& s) { _source = s; emit changed(); }
signals:
    void changed();
private:
    QString _source;
    double _opacity = 1;
    bool _active = true;
    QPointF _position;
    double _scale = 1;
};

class CardVisuals : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY rootChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY rootChanged)
    Q_PROPERTY(int state READ stateIndex NOTIFY rootChanged)
    Q_PROPERTY(QList<QObject*> layers READ layerObjects CONSTANT)
    Q_PROPERTY(QString design READ design NOTIFY rootChanged)
public:
    enum class CardVisualState { Small = 0, SmallHighlighted = 1, Large = 2, Zoomed = 3 };
    static constexpr double kFadeTime = 0.375, kZoomedToSmallFadeTime = 0.1, kMoveTime = 0.5;

    CardVisuals(const CardArtTemplate& templ, TweenRunner* tweens, QObject* parent);

    // Puts the card's design into the layers' pictures.
    void Bind(const QString& designName);
    void SetState(CardVisualState state, bool instant, bool playSounds);
    CardVisualState GetState() const { return _currentState; }
    // True when the first layer of the Small look has no picture.
    bool Blank() const;
    // Hidden: every tween of the art stops where it is (fades, moves and scales of the layers and
    // of the whole art), so a pooled art object never moves while it waits or after it is reused.
    void SetActive(bool active);
    void StopAllTweens();
    // The scroll view's mask; the QML art clips to it.
    void ApplyScrollMask(QObject* mask) { _scrollMask = mask; }

    const CardArtTemplate& Template() const { return *_template; }
    CardArtLayer* Layer(const QString& name) const;
    const std::vector<CardArtLayer*>& Layers() const { return _layers; }
    bool active() const { return _active; }
    QPointF position() const { return _position; }
    double scale() const { return _scale; }
    int stateIndex() const { return static_cast<int>(_currentState); }
    QString design() const { return _design; }
    QList<QObject*> layerObjects() const { return {_layers.begin(), _layers.end()}; }
    void setPosition(QPointF p) { _position = p; emit rootChanged(); }
    void setScale(double s) { _scale = s; emit rootChanged(); }
    // The manager that made it (pooled art is told apart from a container's other children).
    const void* Owner = nullptr;

signals:
    void activeChanged();
    void rootChanged();

private:
    void DoFade(CardArtLayer& layer, const CardArtStateEntry* newEntry, const CardArtStateEntry* oldEntry, bool enabled,
                double fadeTime, std::function<void()> onComplete);
    const CardArtTemplate* _template;
    TweenRunner* _tweens;
    std::vector<CardArtLayer*> _layers;
    CardVisualState _currentState = CardVisualState::SmallHighlighted;
    bool _active = true;
    QPointF _position;
    double _scale = 1;
    QString _design;
    TweenPtr _rootMove, _rootScale;
    QPointer<QObject> _scrollMask;
};

// The pool of art objects of one game's screens, keyed by template name. It holds weak handles:
// an art object destroyed with its scene simply drops out.
class CardVisualsManager {
public:
    CardVisualsManager(const CardLooks& looks, TweenRunner& tweens) : _looks(&looks), _tweens(&tweens) {}
    // An art object of the template under `container`, showing `design`; none for an unknown
    // template (logged). Art objects this manager placed in the container before are freed first;
    // the container's other children are left alone.
    CardVisuals* CreateVisuals(const QString& templateName, const QString& design, QObject* container);
    // Back to the pool (hidden). None is logged and ignored.
    void Free(CardVisuals* freedInstance);
    // Forgets every art object (a new game's scenes are about to be built).
    void Reset() { _loadedVisuals.clear(); }
    // Live art objects of a template (destroyed ones are not counted).
    int Count(const QString& templateName) const;
    int Created() const { return _created; }

private:
    const CardLooks* _looks;
    TweenRunner* _tweens;
    std::map<QString, std::vector<QPointer<CardVisuals>>> _loadedVisuals;
    int _created = 0;
};

// The idle drift of a zoomed card or a results row: position and rotation offsets that the QML
// adds to the item, moved back and forth around where it stood.
class CardFloatAnimator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVector3D position READ position NOTIFY changed)
    Q_PROPERTY(QVector3D rotation READ rotation NOTIFY changed)
public:
    using Uniform = std::function<double(double lo, double hi)>;
    // Decorative randomness: the animator's own generator, never the game's.
    CardFloatAnimator(TweenRunner* tweens, uint32_t seed, QObject* parent = nullptr);
    void SetUniform(Uniform uniform) { _uniform = std::move(uniform); }

    QVector3D MinMovement{1, 3, 3}, MaxMovement{2, 4, 4};
    double MovementSpeed = 1, MinMovementDelta = 2;
    QVector3D MinRotation{3, 3, 0}, MaxRotation{5, 5, 0};
    double RotationSpeed = 1, MinRotationDelta = 3;

    void Play(bool activeInHierarchy = true);
    void Stop() { Reset(); }
    void Reset();
    bool Floating() const { return _ticker != nullptr; }
    // The next target on one axis: the other side of the origin, at least the minimum delta from
    // the last target.
    static double GetTargetPos(double minRange, double maxRange, double lastTarget, double minMovementDelta,
                               const Uniform& uniform);

    QVector3D position() const { return _pos; }
    QVector3D rotation() const { return _rot; }
    QVector3D TargetPosition() const { return _targetPos; }
    QVector3D TargetRotation() const { return _targetRot; }
    void SetCurrent(QVector3D pos, QVector3D rot) { _pos = pos, _rot = rot; }
signals:
    void changed();
private:
    void Frame();
    void Step(bool rotation, int axis);
    TweenRunner* _tweens;
    std::mt19937 _rng;
    Uniform _uniform;
    QVector3D _pos, _rot, _originPos, _originRot, _targetPos, _targetRot;
    TweenPtr _posTweens[3], _rotTweens[3];
    TweenPtr _ticker;
};

}  // namespace kt
