#pragma once
// One face of a Skyloom amulet: picture, name, trigger line, pre-description and description,
// and the victory-point counter. The choice dialog's entry turns the amulet over; the flip changes
// the view's own copy of the face, never the game's amulet (that change is an action).

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <functional>
#include <optional>

#include "rules/tarn_card.h"
#include "ui/cards/views/card_view_services.h"

namespace kt {

class AmuletUI : public QObject {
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
