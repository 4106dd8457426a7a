#pragma once
// The small widgets around a seat's cards on the board: the seat's switch button with its
// victory-point counter, the push button, the passive and active resources, the amulet token,
// the section buttons and the two market commands.
//
// Each widget is a QObject whose properties the QML layout binds to; every fade, glow and scale
// is a property moved by a tween of the screen's TweenRunner, so tests step a fake clock and
// read the properties. A widget of a HUD that is not on screen changes at once: the HUD calls
// SetAnimated(false) and every fade then jumps to its end (no tween, no sound).
//
// No widget changes the game. Presses go to the HUD's IHUDInput (hud_input.h).

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "rules/pcard.h"
#include "ui/board/hud/hud_input.h"
#include "ui/cards/views/card_looks.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/host/tween.h"

namespace kt {

class IAudioService;

// A double property that fades: set at once when not animated, else tweened (a running fade of
// the same value is stopped first, so the last request wins). Asked for the value it already
// holds, or is already fading to, it leaves the property alone: the HUD is refreshed as often as
// every frame, and a fade restarted each time wrote the property, and woke every binding on it, in
// every frame.
class HudFader {
public:
    void Fade(TweenRunner* tweens, QObject* owner, const char* property, double to, double duration, Ease ease,
              bool animated);
    void Stop();
    // Jumps to where the fade was going and ends it.
    void Finish();
    // Repeats between the current value and `to` for ever (a tutorial highlight).
    void Pulse(TweenRunner* tweens, QObject* owner, const char* property, double to, double duration, bool animated);

private:
    TweenPtr _tween;
    double _to = 0;         // where the running fade goes
    bool _pulsing = false;  // the running tween repeats (a pulse), it does not settle at _to
};

// What every widget of one screen shares.
class HudWidget : public QObject {
    Q_OBJECT
public:
    HudWidget(TweenRunner* tweens, QObject* parent) : QObject(parent), _tweens(tweens) {}
    // A widget that stops animating lands every running fade where it was going at once.
    virtual void SetAnimated(bool animated);
    bool Animated() const { return _animated; }

signals:
    void changed();

protected:
    void Fade(HudFader& fader, const char* property, double to, double duration, Ease ease = Ease::OutSine);
    void Pulse(HudFader& fader, const char* property, double to, double duration);
    TweenRunner* _tweens;
    bool _animated = true;

private:
    void Track(HudFader& fader);
    std::vector<HudFader*> _faders;  // every fader this widget has used
};

// The seat's turn VP and final VP as the model gives them, plus what has landed ahead of the
// model (flying tokens add to the label the moment they arrive; the callers clear the added
// amounts when they write the model's numbers again).
class PlayerTotalVPCounter : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(QString turnVPText READ turnVPText NOTIFY changed)
    Q_PROPERTY(QString finalVPText READ finalVPText NOTIFY changed)
    Q_PROPERTY(bool finalNegative READ finalNegative NOTIFY changed)
    Q_PROPERTY(int fontStyle READ fontStyle NOTIFY changed)
    Q_PROPERTY(double turnHighlight READ turnHighlight WRITE setTurnHighlight NOTIFY changed)
    Q_PROPERTY(double finalHighlight READ finalHighlight WRITE setFinalHighlight NOTIFY changed)
public:
    using HudWidget::HudWidget;

    // One table for both kinds: an Advancement counts up from 0 by its id, a Tarn card down from
    // the largest int, so the same id of the two kinds never collides.
    static int32_t CardKey(ePCard type, int32_t id);

    void Init();
    void UpdateTurnVPCount(int currentVP);
    void UpdateFinalVPCount(int finalVP);
    void UpdateVPCount(int currentVP, int finalVP);
    void AddTurnVPCount(int amount);
    // Counted once per key until the key is removed or the table cleared.
    void AddFinalVPFromAdvancement(int32_t key, int amount);
    // The label keeps its number until the next UpdateFinalVPCount.
    void RemoveFinalVPFromAdvancement(int32_t key);
    void ResetAddedVP();
    void ResetAddedTurnVP() { _addedTurnVP = 0; }
    void ResetAddedFinalVP() { _addedFinalVP.clear(); }
    void ToggleTurnVPHighlight(bool on);
    void ToggleFinalVPHighlight(bool on);

    int TurnVPShown() const { return _turnVP; }
    int FinalVPShown() const { return _finalVP; }
    QString turnVPText() const { return QString::number(_turnVP); }
    QString finalVPText() const { return QString::number(_finalVP); }
    bool finalNegative() const { return _finalVP < 0; }
    int fontStyle() const;
    double turnHighlight() const { return _turnHighlight; }
    double finalHighlight() const { return _finalHighlight; }
    void setTurnHighlight(double v) { _turnHighlight = v; emit changed(); }
    void setFinalHighlight(double v) { _finalHighlight = v; emit changed(); }

private:
    int _turnVP = 0, _finalVP = 0;
    int _addedTurnVP = 0;
    std::map<int32_t, int> _addedFinalVP;
    double _turnHighlight = 0, _finalHighlight = 0;
    HudFader _turnFade, _finalFade;
};

// The seat `step` places from `seat` among `count` seats, wrapping at both ends (the next and
// previous seat commands); -1 when there are no seats.
int WrapSeat(int seat, int step, int count);

// One per seat: the clan icon and the seat's name, whether the seat has the turn or is in view, its VP; a click
// shows that seat's HUD.
class SwitchPlayerButton : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(int seat READ seat NOTIFY changed)
    Q_PROPERTY(QString playerIcon READ playerIcon NOTIFY changed)
    Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
    Q_PROPERTY(QString buttonImage READ buttonImage NOTIFY changed)
    Q_PROPERTY(QString overlayImage READ overlayImage NOTIFY changed)
    Q_PROPERTY(QString glowImage READ glowImage NOTIFY changed)
    Q_PROPERTY(QColor highlightColour READ highlightColour NOTIFY changed)
    Q_PROPERTY(QColor particleColour READ particleColour NOTIFY changed)
    Q_PROPERTY(bool localShown READ localShown NOTIFY changed)
    Q_PROPERTY(double buttonScale READ buttonScale NOTIFY changed)
    Q_PROPERTY(double activeGlow READ activeGlow WRITE setActiveGlow NOTIFY changed)
    Q_PROPERTY(double tutorialHighlight READ tutorialHighlight WRITE setTutorialHighlight NOTIFY changed)
    Q_PROPERTY(int startTurnPlays READ startTurnPlays NOTIFY changed)
    Q_PROPERTY(QObject* vpCount READ vpCountObject CONSTANT)
public:
    using SwitchPlayerHUDDelegate = std::function<void(int targetPlayerIdx, bool updateSelectedObject)>;
    SwitchPlayerButton(TweenRunner* tweens, const KTPlayerSpriteCollection& clans, QObject* parent);

    void Init(int targetPlayerIdx, const GameState& gameState, bool isLocalPlayer, SwitchPlayerHUDDelegate switchPlayerHUD);
    Q_INVOKABLE void OnPointerClick();
    Q_INVOKABLE void SwitchToPlayer();
    void SetSelected(bool selected);
    void SetActivePlayer(bool isActive);
    void HighlightButton();
    void StopHighlightButton();
    void ToggleTurnVPHighlight(bool on) { _vp->ToggleTurnVPHighlight(on); }
    void ToggleFinalVPHighlight(bool on) { _vp->ToggleFinalVPHighlight(on); }
    void UpdateVPCount(int currentVP, int finalVP) { _vp->UpdateVPCount(currentVP, finalVP); }
    void UpdateFinalVPCount(int finalVP) { _vp->UpdateFinalVPCount(finalVP); }
    void AddTurnVPCount(int amount) { _vp->AddTurnVPCount(amount); }
    void AddFinalVPFromCard(ePCard cardType, int32_t id, int amount);
    void RemoveFinalVPFromCard(ePCard cardType, int32_t id);
    void ResetAddedVP() { _vp->ResetAddedVP(); }
    void ResetAddedFinalVP() { _vp->ResetAddedFinalVP(); }

    PlayerTotalVPCounter* Counter() const { return _vp; }
    int seat() const { return _seat; }
    QString playerIcon() const { return _look.PlayerIcon; }
    QString playerName() const { return _name; }
    QString buttonImage() const { return _look.GlassPanelSprite; }
    QString overlayImage() const { return _look.PlayerIconGlow; }
    QString glowImage() const { return _look.HUDGlowSprite; }
    QColor highlightColour() const;
    QColor particleColour() const { return _look.ParticleGlowColour; }
    bool localShown() const { return _local; }
    double buttonScale() const { return _selected ? 1.1 : 1.0; }
    double activeGlow() const { return _activeGlow; }
    double tutorialHighlight() const { return _tutorial; }
    void setActiveGlow(double v) { _activeGlow = v; emit changed(); }
    void setTutorialHighlight(double v) { _tutorial = v; emit changed(); }
    int startTurnPlays() const { return _startTurnPlays; }
    QObject* vpCountObject() const { return _vp; }

private:
    const KTPlayerSpriteCollection* _clans;
    KTPlayerSpriteData _look;
    QString _name;
    PlayerTotalVPCounter* _vp;
    SwitchPlayerHUDDelegate _switch;
    int _seat = -1;
    bool _local = false, _selected = false;
    double _activeGlow = 0, _tutorial = 0;
    int _startTurnPlays = 0;
    HudFader _glowFade, _tutorialFade;
};

// The push control of the planting phase, coloured safe or unsafe. Its click is bound in the
// layout to the HUD's OnPushPressed.
class PushButton : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(bool interactable READ interactable WRITE setInteractable NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(double normalAlpha READ normalAlpha WRITE setNormalAlpha NOTIFY changed)
    Q_PROPERTY(double unsafeAlpha READ unsafeAlpha WRITE setUnsafeAlpha NOTIFY changed)
    Q_PROPERTY(double glowAlpha READ glowAlpha WRITE setGlowAlpha NOTIFY changed)
public:
    using HudWidget::HudWidget;
    // Safe exactly when the spoilage count (decay minus growth) lies in -499..2.
    static bool IsSafeSpoilage(int32_t spoilage) { return spoilage >= -499 && spoilage <= 2; }

    void SetSafe(bool isSafe);
    void ToggleTutorialHighlight(bool highlighted);
    void SetActive(bool active) { _active = active; emit changed(); }

    bool interactable() const { return _interactable; }
    void setInteractable(bool v) { _interactable = v; emit changed(); }
    bool active() const { return _active; }
    bool safe() const { return _safe; }
    double normalAlpha() const { return _normal; }
    double unsafeAlpha() const { return _unsafe; }
    double glowAlpha() const { return _glow; }
    void setNormalAlpha(double v) { _normal = v; emit changed(); }
    void setUnsafeAlpha(double v) { _unsafe = v; emit changed(); }
    void setGlowAlpha(double v) { _glow = v; emit changed(); }

private:
    bool _interactable = true, _active = false, _safe = true;
    double _normal = 1, _unsafe = 0, _glow = 0;
    HudFader _normalFade, _unsafeFade, _glowFade;
};

// Growth, spoilage against growth ("2/3") and the turn VP of the seat.
class PlayerPassiveResources : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(QString growthText READ growthText NOTIFY changed)
    Q_PROPERTY(QString decayText READ decayText NOTIFY changed)
    Q_PROPERTY(QString turnVPText READ turnVPText NOTIFY changed)
    Q_PROPERTY(double decayHighlight READ decayHighlight WRITE setDecayHighlight NOTIFY changed)
public:
    using HudWidget::HudWidget;
    void Init();
    // `playerResources`: the seat's evaluated resources, given by the HUD.
    void UpdateResources(GameState& gameState, int playerIdx, const Currency& playerResources);

    QString growthText() const { return _growth; }
    QString decayText() const { return _decay; }
    QString turnVPText() const { return _turnVP; }
    double decayHighlight() const { return _highlight; }
    void setDecayHighlight(double v) { _highlight = v; emit changed(); }

private:
    QString _growth = QStringLiteral("0"), _decay = QStringLiteral("0"), _turnVP = QStringLiteral("0");
    double _highlight = 0;
    HudFader _highlightFade;
};

// What the seat can still spend this turn, each resource with an icon that lights when there is
// some.
class PlayerActiveResources : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(QString manaText READ manaText NOTIFY changed)
    Q_PROPERTY(QString animalText READ animalText NOTIFY changed)
    Q_PROPERTY(QString skyText READ skyText NOTIFY changed)
    Q_PROPERTY(QString forestText READ forestText NOTIFY changed)
    Q_PROPERTY(QString wildText READ wildText NOTIFY changed)
    Q_PROPERTY(QString turnVPText READ turnVPText NOTIFY changed)
    // How lit each icon is: 1 its normal face, 0 its inactive one (a 0.4 s cross-fade).
    Q_PROPERTY(double manaLit READ manaLit WRITE setManaLit NOTIFY changed)
    Q_PROPERTY(double animalLit READ animalLit WRITE setAnimalLit NOTIFY changed)
    Q_PROPERTY(double skyLit READ skyLit WRITE setSkyLit NOTIFY changed)
    Q_PROPERTY(double forestLit READ forestLit WRITE setForestLit NOTIFY changed)
    Q_PROPERTY(double wildLit READ wildLit WRITE setWildLit NOTIFY changed)
    Q_PROPERTY(double vpLit READ vpLit WRITE setVpLit NOTIFY changed)
public:
    enum Icon { ManaIcon, AnimalIcon, SkyIcon, ForestIcon, WildIcon, VPIcon, IconCount };
    using HudWidget::HudWidget;
    void Init();
    void UpdateResources(GameState& gameState, int playerIdx);
    void SetIconState(Icon icon, bool activeInPhase, int numResources);
    // Whether the icon is (going to) its normal face.
    bool IconNormal(Icon icon) const { return _normal[icon]; }

    QString manaText() const { return _texts[ManaIcon]; }
    QString animalText() const { return _texts[AnimalIcon]; }
    QString skyText() const { return _texts[SkyIcon]; }
    QString forestText() const { return _texts[ForestIcon]; }
    QString wildText() const { return _texts[WildIcon]; }
    QString turnVPText() const { return _texts[VPIcon]; }
    double manaLit() const { return _lit[ManaIcon]; }
    double animalLit() const { return _lit[AnimalIcon]; }
    double skyLit() const { return _lit[SkyIcon]; }
    double forestLit() const { return _lit[ForestIcon]; }
    double wildLit() const { return _lit[WildIcon]; }
    double vpLit() const { return _lit[VPIcon]; }
    void setManaLit(double v) { SetLit(ManaIcon, v); }
    void setAnimalLit(double v) { SetLit(AnimalIcon, v); }
    void setSkyLit(double v) { SetLit(SkyIcon, v); }
    void setForestLit(double v) { SetLit(ForestIcon, v); }
    void setWildLit(double v) { SetLit(WildIcon, v); }
    void setVpLit(double v) { SetLit(VPIcon, v); }

private:
    void SetLit(Icon icon, double v) {
        if (_lit[icon] == v) return;
        _lit[icon] = v;
        emit changed();
    }
    QString _texts[IconCount];
    double _lit[IconCount] = {};
    bool _normal[IconCount] = {};
    HudFader _fades[IconCount];
};

// The seat's amulet token (the base set's mana token when amulets are off): its active or used
// face, turned over when the amulet becomes or stops being active.
class ManaTokenUI : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString amuletImage READ amuletImage NOTIFY changed)
    Q_PROPERTY(QString amuletName READ amuletName NOTIFY changed)
    Q_PROPERTY(bool glowShown READ glowShown NOTIFY changed)
    Q_PROPERTY(double rotationY READ rotationY WRITE setRotationY NOTIFY changed)
    Q_PROPERTY(double activeAlpha READ activeAlpha NOTIFY changed)
    Q_PROPERTY(double inactiveAlpha READ inactiveAlpha NOTIFY changed)
public:
    ManaTokenUI(TweenRunner* tweens, QObject* parent) : HudWidget(tweens, parent) {}
    // A flip under way lands on its new face.
    void SetAnimated(bool animated) override;
    void Init(Player* player, bool amuletsEnabled);
    void UpdateState();
    void SetZoomed(bool zoomed);
    // The token's press; the HUD sends it on to its input.
    void SetPressedHandler(std::function<void()> onPressed) { _onPressed = std::move(onPressed); }
    Q_INVOKABLE void OnPressed();

    Amulet::AmuletState CurrentState() const { return _currentState; }
    bool Flipping() const { return _flip && _flip->IsActive(); }
    bool shown() const { return _shown; }
    bool enabled() const { return _enabled; }
    QString amuletImage() const { return _image; }
    QString amuletName() const { return _name; }
    bool glowShown() const { return _glowShown; }
    double rotationY() const { return _rotationY; }
    void setRotationY(double v) { _rotationY = v; emit changed(); }
    double activeAlpha() const { return _activeAlpha; }
    double inactiveAlpha() const { return _inactiveAlpha; }

private:
    void SetupAmulet();
    void ShowFace(bool active);
    Player* _player = nullptr;
    Amulet::AmuletState _currentState = Amulet::AmuletState::Used;
    bool _hasAmuletBeenInitialised = false, _zoomed = false;
    bool _shown = false, _enabled = false, _glowShown = false;
    QString _image, _name;
    double _rotationY = 0, _activeAlpha = 1, _inactiveAlpha = 0;
    TweenPtr _flip;
    std::function<void()> _onPressed;
};

// A button that switches the HUD between its field, Tarn-card and discard sections.
class HUDCollectionButton : public HudWidget {
    Q_OBJECT
    Q_PROPERTY(QString image READ image NOTIFY changed)
    Q_PROPERTY(bool interactable READ interactable NOTIFY changed)
    Q_PROPERTY(double glowAlpha READ glowAlpha NOTIFY changed)
    Q_PROPERTY(double glowSeed READ glowSeed NOTIFY changed)
    Q_PROPERTY(QColor glowBase READ glowBase NOTIFY changed)
    Q_PROPERTY(QColor glowMiddle READ glowMiddle NOTIFY changed)
    Q_PROPERTY(QColor glowOuter READ glowOuter NOTIFY changed)
    Q_PROPERTY(double tutorialHighlight READ tutorialHighlight WRITE setTutorialHighlight NOTIFY changed)
    Q_PROPERTY(double buttonScale READ buttonScale WRITE setButtonScale NOTIFY changed)
    Q_PROPERTY(double offsetX READ offsetX WRITE setOffsetX NOTIFY changed)
    Q_PROPERTY(bool activated READ activated NOTIFY changed)
public:
    // `seed` draws the glow's seed (0..998): the engine's decorative random source, never the
    // game's.
    HUDCollectionButton(TweenRunner* tweens, std::function<int()> seed, QObject* parent)
        : HudWidget(tweens, parent), _seed(std::move(seed)) {}
    virtual void Init(const KTPlayerSpriteData& spriteData, bool isLocalPlayer);
    void SetHighlighted(bool highlighted);
    void SetActivated(bool activated);
    void ToggleTutorialHighlight(bool on);
    void SetImage(const QString& image) { _image = image; emit changed(); }
    void SetInteractable(bool v) { _interactable = v; emit changed(); }

    QString image() const { return _image; }
    bool interactable() const { return _interactable; }
    double glowAlpha() const { return _glowAlpha; }
    double glowSeed() const { return _glowSeedValue; }
    QColor glowBase() const { return _base; }
    QColor glowMiddle() const { return _middle; }
    QColor glowOuter() const { return _outer; }
    double tutorialHighlight() const { return _tutorial; }
    void setTutorialHighlight(double v) { _tutorial = v; emit changed(); }
    double buttonScale() const { return _scale; }
    void setButtonScale(double v) { _scale = v; emit changed(); }
    // Where it stands against its place in the layout (moved 5 px left while activated).
    double offsetX() const { return _offsetX; }
    void setOffsetX(double v) { _offsetX = v; emit changed(); }
    bool activated() const { return _activated; }

protected:
    bool _interactable = true;

private:
    std::function<int()> _seed;
    QString _image;
    double _glowAlpha = 0, _glowSeedValue = 0, _tutorial = 0, _scale = 1, _offsetX = 0;
    QColor _base, _middle, _outer;
    bool _activated = false;
    HudFader _tutorialFade, _scaleFade, _moveFade;
};

// A section button that only the seat's own player may press (any seat in a development build).
class PlayerSpecificHUDCollectionButton : public HUDCollectionButton {
    Q_OBJECT
public:
    PlayerSpecificHUDCollectionButton(TweenRunner* tweens, std::function<int()> seed, bool devBuild, QObject* parent)
        : HUDCollectionButton(tweens, std::move(seed), parent), _devBuild(devBuild) {}
    void Init(const KTPlayerSpriteData& spriteData, bool isLocalPlayer) override;

private:
    bool _devBuild;
};

// The two commands that open a market view (bound in the layout).
class UIAutoExpand : public QObject {
    Q_OBJECT
public:
    UIAutoExpand(IHUDInput* input, QObject* parent) : QObject(parent), _input(input) {}
    Q_INVOKABLE void ExpandTarnsUI();
    Q_INVOKABLE void ExpandCommonsUI();

private:
    IHUDInput* _input;
};

}  // namespace kt
