#pragma once
// One face of an amulet: picture, name, trigger line, pre-description and description,
// and the victory-point counter. The choice dialog's entry turns the amulet over; the flip changes
// the view's own copy of the face, never the game's amulet (that change is an action).

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "rules/tarn_card.h"
#include "ui/cards/views/card_view_services.h"

namespace kt {

// What the amulet info flies out of and back into: an amulet view, or the HUD's mana token. It
// is hidden while the info stands in its place (a mana token: zoomed).
class IAmuletFlightSource {
public:
    virtual ~IAmuletFlightSource() = default;
    virtual void SetStoodIn(bool stoodIn) = 0;
};

// The source's place as the info's flight sees it: its offset from the info's resting place in
// the middle of the screen, the scale at which the info covers it (the source's size over the
// info's, times the source's own scale), and its turn in degrees.
struct AmuletFlightPose {
    QPointF offset;
    QPointF scale{1, 1};
    double rotation = 0;
};

class AmuletUI : public QObject, public IAmuletFlightSource {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString trigger READ trigger NOTIFY changed)
    Q_PROPERTY(QString preDescription READ preDescription NOTIFY changed)
    Q_PROPERTY(bool preDescriptionShown READ preDescriptionShown NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool descriptionShown READ descriptionShown NOTIFY changed)
    Q_PROPERTY(QString vpText READ vpText NOTIFY changed)
    Q_PROPERTY(bool vpNegative READ vpNegative NOTIFY changed)
    Q_PROPERTY(int vpStyle READ vpStyle NOTIFY changed)
    Q_PROPERTY(bool activeFace READ activeFace NOTIFY changed)
    Q_PROPERTY(double rotationY READ rotationY WRITE setRotationY NOTIFY changed)
    Q_PROPERTY(QString framePicture READ framePicture CONSTANT)
    Q_PROPERTY(QString ribbonPicture READ ribbonPicture CONSTANT)
public:
    AmuletUI(const CardViewServices& services, QObject* parent) : QObject(parent), _services(&services) {}
    virtual void FreeResources() {}
    // The amulet's current face, shown.
    virtual void Init(const Amulet& amulet);
    // The face given by `isActive`, whatever the amulet's state.
    virtual void InitAsState(const Amulet& amulet, bool isActive);
    virtual void InitForDeckBrowser(const Amulet& amulet);
    const kt::Amulet* Amulet() const { return _amulet; }
    // The state this view shows (a copy: the game's amulet is not changed by the view).
    Amulet::AmuletState ShownState() const { return _state; }
    double DescriptionIconSize = 36;

    bool shown() const { return _shown; }
    QString picture() const { return _picture; }
    QString title() const { return _title; }
    QString trigger() const { return _trigger; }
    QString preDescription() const { return _pre; }
    bool preDescriptionShown() const { return _preShown; }
    QString description() const { return _desc; }
    bool descriptionShown() const { return _descShown; }
    QString vpText() const { return _vpText; }
    bool vpNegative() const { return _vpNegative; }
    int vpStyle() const { return static_cast<int>(_vpStyle); }
    bool activeFace() const { return _activeFace; }
    double rotationY() const { return _rotationY; }
    void setRotationY(double r) { _rotationY = r; emit changed(); }
    QString framePicture() const { return KitFramePicture("frame", 2, 0); }
    QString ribbonPicture() const { return KitFramePicture("ribbon", 2, 0); }
    // As a flight's source: hidden while the amulet info stands in its place.
    void SetStoodIn(bool stoodIn) override {
        _shown = !stoodIn;
        emit changed();
    }

signals:
    void changed();

protected:
    void DrawFace(const kt::Amulet& amulet, bool active);
    const CardViewServices* _services;
    const kt::Amulet* _amulet = nullptr;
    Amulet::AmuletState _state = Amulet::AmuletState::Used;
    bool _shown = false, _preShown = false, _descShown = false, _vpNegative = false, _activeFace = false;
    QString _picture, _title, _trigger, _pre, _desc, _vpText;
    KTFontType _vpStyle = KTFontType::HUDInfo;
    double _rotationY = 0;
};

class ActiveAmulet : public AmuletUI {
    Q_OBJECT
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
public:
    ActiveAmulet(const CardViewServices& services, QObject* parent)
        : AmuletUI(services, parent), _glow(new GlowImage(services.tweens, this)) {}
    void Init(const kt::Amulet& amulet) override;
    GlowImage* Glow() const { return _glow; }
    QObject* glowObject() const { return _glow; }
private:
    GlowImage* _glow;
};

// The zoomed amulet of the amulet dialogs: it flies out of an amulet view or the HUD's mana token
// to the middle of the screen, and back into it. It starts hidden; Show and Hide return the tween
// the dialog waits on, which also ends when the info goes away mid-flight. The QML moves, scales,
// turns and fades the face by the flight properties (0, 1, 0, 1 at rest in the middle).
class AmuletInfo : public AmuletUI {
    Q_OBJECT
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(QPointF flightOffset READ flightOffset WRITE setFlightOffset NOTIFY flightChanged)
    Q_PROPERTY(QPointF flightScale READ flightScale WRITE setFlightScale NOTIFY flightChanged)
    Q_PROPERTY(double flightRotation READ flightRotation WRITE setFlightRotation NOTIFY flightChanged)
    Q_PROPERTY(double flightOpacity READ flightOpacity WRITE setFlightOpacity NOTIFY flightChanged)
public:
    AmuletInfo(const CardViewServices& services, QObject* parent)
        : AmuletUI(services, parent), _glow(new GlowImage(services.tweens, this)) {}
    ~AmuletInfo() override;
    // The glow lit at once for an amulet in play, off for a spent one.
    void Init(const kt::Amulet& amulet) override;
    void InitForDeckBrowser(const kt::Amulet& amulet) override;

    // Out of the source (hidden from now on) to the middle over `duration`: the move and the
    // scale over the whole of it, the turn over its first half, all easing out.
    TweenPtr Show(IAmuletFlightSource& source, const AmuletFlightPose& from, double duration);
    // Back into the source: the move and scale over `duration`, the turn over 0.7 of it; then the
    // source shows again and the info fades out over 0.2 s, and the source is forgotten. With no
    // source it ends at once; when the info is already hidden it only shows the source again.
    TweenPtr Hide(double duration);
    static constexpr double kFadeOut = 0.2, kTurnIn = 0.5, kTurnBack = 0.7;

    // The source of the flight, while it lasts and the source is still there.
    IAmuletFlightSource* Source() const { return _sourceIsObject && !_sourceObject ? nullptr : _source; }
    GlowImage* Glow() const { return _glow; }
    QObject* glowObject() const { return _glow; }
    QPointF flightOffset() const { return _offset; }
    QPointF flightScale() const { return _scale; }
    double flightRotation() const { return _rotation; }
    double flightOpacity() const { return _opacity; }
    void setFlightOffset(QPointF p) { _offset = p; emit flightChanged(); }
    void setFlightScale(QPointF s) { _scale = s; emit flightChanged(); }
    void setFlightRotation(double r) { _rotation = r; emit flightChanged(); }
    void setFlightOpacity(double o) { _opacity = o; emit flightChanged(); }

signals:
    void flightChanged();

private:
    void ReleaseSource();
    void StopFlight();
    GlowImage* _glow;
    IAmuletFlightSource* _source = nullptr;
    QPointer<QObject> _sourceObject;  // the source, when it is an object that may go away first
    bool _sourceIsObject = false;
    AmuletFlightPose _pose;
    QPointF _offset, _scale{1, 1};
    double _rotation = 0, _opacity = 1;
    std::vector<TweenPtr> _flight;
};

class SelectAmuletEntry : public AmuletUI {
    Q_OBJECT
    Q_PROPERTY(QObject* selectedGlow READ glowObject CONSTANT)
public:
    SelectAmuletEntry(const CardViewServices& services, QObject* parent)
        : AmuletUI(services, parent), _selectedGlow(new GlowImage(services.tweens, this)) {}
    ~SelectAmuletEntry() override;
    // The choice dialog's handler of presses (the dialog holding the focus sets it).
    std::function<void(SelectAmuletEntry*)> DelegateSelectAmulet;
    void InitGlow();
    void SetSelected(bool isSelected) { _selectedGlow->FadeTo(isSelected ? 1 : 0, 0.3); }
    Q_INVOKABLE void onPressed() { if (DelegateSelectAmulet) DelegateSelectAmulet(this); }
    // Turns the shown face over: edge-on in 0.025 s, the other face, back in 0.025 s.
    TweenPtr FlipAmulet();
    GlowImage* SelectedGlow() const { return _selectedGlow; }
    QObject* glowObject() const { return _selectedGlow; }
private:
    GlowImage* _selectedGlow;
    TweenPtr _flip;
};

}  // namespace kt
