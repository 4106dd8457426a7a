#pragma once
// The cards of the two markets: where a local player's purchase begins.
//
// A market card never builds an action. It reads the pointer's gestures and hands them to the
// screen in front of it through `MarketSlots` (the board's purchase flow installs its handlers
// there): a tap opens the zoomed card, a steep drag lifts the card towards the player's field,
// anything flatter, or any drag on a card the acting player cannot buy, scrolls the market row.
//
//   gesture        pointer down, then either a click (moved at most 10 px: a tap) or a drag
//   pick-up test   the drag runs at 40° or more from the horizontal (at most 50° from the
//                  vertical) on an interactable card; otherwise the whole gesture goes to the
//                  row's scroll view
//   drop           the slot's handler decides: over a field card it buys and the card stays put
//                  (OnPurchased), elsewhere it calls OnCancelPurchase and the card slides home
//
// Geometry is the card root's: a position and scale inside its row (whose own world origin and
// scale the market sets as it scrolls and expands), so the widget is testable without a scene;
// the QML binds the item to `root`.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector3D>
#include <functional>
#include <vector>

#include "ui/cards/views/card_looks.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/widgets/layers.h"
#include "ui/cards/widgets/widget_slots.h"

namespace kt {

// A pointer event as a market card hears it: one point, in the two spaces its hearers need.
//   localPos   the coordinates of the item the card is laid out in (its market scene, its card
//              dialog), which are its root's world: where a lifted card follows the pointer, and
//              what the gesture's tap and pick-up tests and the row's scrolling measure (a board
//              drawn smaller than it is laid out scrolls as far as the finger moves on it);
//   windowPos  the window's (scene) coordinates: where a drop lands among the items drawn there.
// The item that hears the pointer gives both.
struct MarketPointerEvent {
    QPointF localPos;
    QPointF windowPos;
    // A card laid out straight in the window, whose root's world is the window's.
    static MarketPointerEvent InWindow(QPointF at) { return {at, at}; }
};

// The gestures a card answers; a card takes the ones it has.
class IMarketPointerTarget {
public:
    virtual ~IMarketPointerTarget() = default;
    virtual void OnPointerDown(const MarketPointerEvent&) {}
    virtual void OnPointerClick(const MarketPointerEvent&) {}
    virtual void OnBeginDrag(const MarketPointerEvent&) {}
    virtual void OnDrag(const MarketPointerEvent&) {}
    virtual void OnEndDrag(const MarketPointerEvent&) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
};

class CommonsAdvancementCard;

// The UI delegate's slots the market and zoomed cards invoke; one set per board.
struct MarketSlots {
    MulticastSlot<CommonsAdvancementCard*, bool> DelegateSelectCommonsAdvancement;
    MulticastSlot<const kt::Advancement*> DelegateAdvancementDragStart;
    MulticastSlot<AdvancementCardUI*, MarketPointerEvent> DelegateAdvancementDragEnd;
    MulticastSlot<TarnCardUI*, bool> DelegateViewTarnCard;
    MulticastSlot<const TarnCard*> DelegateTarnDragStart;
    MulticastSlot<TarnCardUI*, MarketPointerEvent> DelegateTarnDragEnd;
    // A card reached for (a drag that would lift it) that may not be bought now: the board says
    // why. The gesture goes on to the row as before.
    MulticastSlot<const kt::Advancement*> DelegateAdvancementLiftRefused;
    MulticastSlot<const TarnCard*> DelegateTarnLiftRefused;
};

// The market row's scroll view, as far as a card passes gestures on to it.
class MarketScroll {
public:
    virtual ~MarketScroll() = default;
    virtual void OnPointerDown(const MarketPointerEvent&) {}
    virtual void OnBeginDrag(const MarketPointerEvent& e) = 0;
    virtual void OnDrag(const MarketPointerEvent& e) = 0;
    virtual void OnEndDrag(const MarketPointerEvent& e) = 0;
    virtual bool IsScrolling() const = 0;
};

// Where a card root stands: a position and scale inside its parent, whose world origin and scale
// the owner sets; world = parent origin + position × parent scale. Rotation is Euler degrees.
class CardRoot : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY changed)
    Q_PROPERTY(QPointF scale READ scale WRITE setScale NOTIFY changed)
    Q_PROPERTY(QVector3D rotation READ rotation WRITE setRotation NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(QString sortingLayer READ sortingLayer NOTIFY changed)
    Q_PROPERTY(bool overrideSorting READ overrideSorting NOTIFY changed)
    // Where the QML draws the card: its centre and size on screen, its turn about the screen's z.
    Q_PROPERTY(QPointF worldPosition READ WorldPosition NOTIFY changed)
    Q_PROPERTY(QPointF worldScale READ WorldScale NOTIFY changed)
    Q_PROPERTY(double worldAngle READ worldAngle NOTIFY changed)
public:
    explicit CardRoot(QObject* parent = nullptr) : QObject(parent) {}

    QPointF ParentOrigin;
    double ParentScale = 1;
    QVector3D ParentRotation;

    QPointF WorldPosition() const { return ParentOrigin + _position * ParentScale; }
    void SetWorldPosition(QPointF world);
    QPointF WorldScale() const { return _scale * ParentScale; }
    QVector3D WorldRotation() const { return ParentRotation + _rotation; }
    void SetWorldRotation(QVector3D r) { setRotation(r - ParentRotation); }
    void SetSorting(const char* layer, bool overrideSorting);

    QPointF position() const { return _position; }
    void setPosition(QPointF p);
    QPointF scale() const { return _scale; }
    void setScale(QPointF s);
    QVector3D rotation() const { return _rotation; }
    void setRotation(QVector3D r);
    double opacity() const { return _opacity; }
    void setOpacity(double o);
    bool active() const { return _active; }
    void setActive(bool a);
    double worldAngle() const { return WorldRotation().z(); }
    QString sortingLayer() const { return _layer; }
    bool overrideSorting() const { return _override; }

signals:
    void changed();

private:
    QPointF _position;
    QPointF _scale{1, 1};
    QVector3D _rotation;
    double _opacity = 1;
    bool _active = true;
    QString _layer = KTLayers::DEFAULT;
    bool _override = false;
};

// What the two market cards share: the gesture state and its tests, the zoom-art transition and
// the tweens of the root.
class MarketGesture {
public:
    MarketGesture(TweenRunner& tweens, CardRoot& root, MarketScroll* scroll, MarketScroll* phoneScroll,
                  std::function<CardVisuals*()> art)
        : _tweens(&tweens), _root(&root), _scroll(scroll), _phoneScroll(phoneScroll), _art(std::move(art)) {}
    ~MarketGesture();
    MarketGesture(const MarketGesture&) = delete;
    MarketGesture& operator=(const MarketGesture&) = delete;

    // The pointer moved at most 10 px between down and `at`.
    bool IsTap(QPointF at) const;
    // The drag from the pointer-down to `at` runs at 40° or more from the horizontal.
    bool IsSteep(QPointF at) const;
    // Whether a drag from the pointer-down to `at` lifts the card: whatever its direction where
    // the row has no swipe area (the desktop: a drag begun on a card is the player reaching for
    // it; the row scrolls by the wheel and its cue), only a steep one on a phone, where a swipe
    // along the row scrolls it.
    bool Lifts(QPointF at) const { return !_phoneScroll || IsSteep(at); }
    // Records where the pointer went down; the phone's swipe area hears it too. Not mid-drag.
    void PointerDown(const MarketPointerEvent& e);
    // Hover and selection: the art's move towards zoomed or not, unless the card is lifted.
    void Hover(bool zoomed);
    // Starts the art's move towards zoomed or not: while the row scrolls, turning off is at once
    // and turning on waits; then 0.05 s (on) or 0.2 s (off).
    void TransitionVisualsZoomed(bool showZoomed);
    // The gesture goes to the row's scroll view.
    void PassBegin(const MarketPointerEvent& e);
    void PassDrag(const MarketPointerEvent& e);
    void PassEnd(const MarketPointerEvent& e);
    void StopTransition();
    bool TransitionRunning() const;

    void TweenScale(QPointF to, double seconds, std::function<void()> done = {});
    void TweenPosition(QPointF to, double seconds, std::function<void()> done = {});

    QPointF dragStartPos;
    bool interactable = true;
    bool dragging = false;
    bool delegatingDrag = false;
    QPointF cardCurrentScale{1, 1};

private:
    TweenRunner* _tweens;
    CardRoot* _root;
    MarketScroll* _scroll;
    MarketScroll* _phoneScroll;
    std::function<CardVisuals*()> _art;
    TweenPtr _transition, _scaleTween, _moveTween;
};

// One Advancement of the Advancement market.
class CommonsAdvancementCard : public AdvancementCardUI, public IMarketPointerTarget {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(QObject* manaCostGlow READ manaCostGlowObject CONSTANT)
    Q_PROPERTY(QObject* tabGlow READ tabGlowObject CONSTANT)
    Q_PROPERTY(QString sleeveImage READ sleeveImage NOTIFY marketChanged)
    Q_PROPERTY(double sleeveOpacity READ sleeveOpacity WRITE setSleeveOpacity NOTIFY marketChanged)
    Q_PROPERTY(double cardBackOpacity READ cardBackOpacity WRITE setCardBackOpacity NOTIFY marketChanged)
public:
    // The world scale a dragged card takes, whatever the market's expansion.
    static constexpr double CARD_DEFAULT_DRAG_SCALE = 0.1;

    // `scroll`: the row's scroll view (every market card sits in one); `phoneScroll`: the phone
    // market's swipe area, when there is one, which also hears pointer-downs.
    CommonsAdvancementCard(const CardViewServices& services, MarketSlots& marketSlots, MarketScroll* scroll,
                           QObject* parent = nullptr, MarketScroll* phoneScroll = nullptr);

    void Init(kt::AdvancementRef advancement, GameState& gameState, Player& player) override;
    void SetAffordable(bool affordable, bool tint, bool isHarvestPhase, int localClanId, int viewingClanId,
                       bool isLocalPlayerSpectator);
    void ShowGlow() { _glow->FadeTo(1, 0.2); }
    void HideGlow() { _glow->FadeTo(0, 0.2); }
    void ToggleTabGlow(bool enabled) { _tabGlow->FadeTo(enabled ? 1 : 0, 0.3); }
    void ResetSorting();
    void OverrideSorting() { _root->SetSorting(KTLayers::OVERLAY, true); }
    void OnCancelPurchase() override;
    void OnSubmit();
    void OnHighlight(bool selected) { _g.Hover(selected); }

    void OnPointerDown(const MarketPointerEvent& e) override { _g.PointerDown(e); }
    void OnPointerClick(const MarketPointerEvent& e) override;
    void OnBeginDrag(const MarketPointerEvent& e) override;
    void OnDrag(const MarketPointerEvent& e) override;
    void OnEndDrag(const MarketPointerEvent& e) override;
    void OnPointerEnter() override { _g.Hover(true); }
    void OnPointerExit() override { _g.Hover(false); }
    void OnSelect() { _g.Hover(true); }
    void OnDeselect() { _g.Hover(false); }

    bool InPurchaseState = false;
    // The world scale a lifted card grows to. World units are the board's (the size it draws a
    // card at root scale 1); a lifted card never shrinks below the size it had in the row, so a
    // card is never dragged as a thumbnail nobody can read.
    double DragWorldScale = CARD_DEFAULT_DRAG_SCALE;
    // Keyboard and gamepad navigation of the card's selectable: off while the card is lifted.
    bool NavigationEnabled() const { return _navigation; }
    bool Interactable() const { return _g.interactable; }
    bool Dragging() const { return _g.dragging; }
    bool DelegatingDrag() const { return _g.delegatingDrag; }
    CardRoot* Root() const { return _root; }
    GlowImage* Glow() const { return _glow; }
    GlowImage* ManaCostGlow() const { return _manaCostGlow; }
    GlowImage* TabGlow() const { return _tabGlow; }
    CardRoot* GetAdvancementRectTransform() const { return _root; }
    QPointF GetAdvancementScreenPoint() const { return _root->WorldPosition(); }

    QObject* rootObject() const { return _root; }
    QObject* glowObject() const { return _glow; }
    QObject* manaCostGlowObject() const { return _manaCostGlow; }
    QObject* tabGlowObject() const { return _tabGlow; }
    QString sleeveImage() const { return _sleeveImage; }
    double sleeveOpacity() const { return _sleeveOpacity; }
    void setSleeveOpacity(double o) { _sleeveOpacity = o; emit marketChanged(); }
    double cardBackOpacity() const { return _cardBackOpacity; }
    void setCardBackOpacity(double o) { _cardBackOpacity = o; emit marketChanged(); }

signals:
    void marketChanged();

protected:
    MarketSlots* Slots() const { return _slots; }

private:
    void SeedGlow(int clan);
    const CardViewServices* _services;
    MarketSlots* _slots;
    CardRoot* _root;
    GlowImage* _glow;
    GlowImage* _manaCostGlow;
    GlowImage* _tabGlow;
    MarketGesture _g;
    QString _sleeveImage;
    double _sleeveOpacity = 0, _cardBackOpacity = 1;
    TweenPtr _sleeveFade, _backFade;
    int _lastClanId = -1;
    bool _navigation = true;
};

// One Tarn card of the two-level Tarn market.
class CommonsTarnCard : public TarnCardUI, public IMarketPointerTarget {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(QString purchasableFrame READ purchasableFrame NOTIFY marketChanged)
    Q_PROPERTY(double purchasableOpacity READ purchasableOpacity WRITE setPurchasableOpacity NOTIFY marketChanged)
    Q_PROPERTY(double frameOpacity READ frameOpacity WRITE setFrameOpacity NOTIFY marketChanged)
public:
    CommonsTarnCard(const CardViewServices& services, MarketSlots& marketSlots, MarketScroll* scroll,
                    QObject* parent = nullptr, MarketScroll* phoneScroll = nullptr);

    void Init(kt::TarnCardRef tarnCard, GameState& gameState, int clanIdx) override;
    // A card added while the market is expanded by `scaleModifier` keeps its unexpanded drag size.
    void SetExpandedScale(double scaleModifier);
    void SetAffordable(bool isPurchasable, bool tinted, bool isHarvestPhase, int localClanId, int viewingClanId,
                       bool isLocalSpectator);
    void ResetSorting();
    void OnCancelPurchase() override;
    void OnSubmit();
    void OnHighlight(bool selected) { _g.Hover(selected); }

    void OnPointerDown(const MarketPointerEvent& e) override { _g.PointerDown(e); }
    void OnPointerClick(const MarketPointerEvent& e) override;
    void OnBeginDrag(const MarketPointerEvent& e) override;
    void OnDrag(const MarketPointerEvent& e) override;
    void OnEndDrag(const MarketPointerEvent& e) override;
    void OnPointerEnter() override { _g.Hover(true); }
    void OnPointerExit() override { _g.Hover(false); }
    void OnSelect() { _g.Hover(true); }
    void OnDeselect() { _g.Hover(false); }

    bool Interactable() const { return _g.interactable; }
    bool Dragging() const { return _g.dragging; }
    CardRoot* Root() const { return _root; }
    GlowImage* Glow() const { return _glow; }
    QPointF CardDefaultScale() const { return _cardDefaultScale; }
    CardRoot* GetTarnRectTransform() const { return _root; }
    QPointF GetTarnScreenPoint() const { return _root->WorldPosition(); }

    QObject* rootObject() const { return _root; }
    QObject* glowObject() const { return _glow; }
    QString purchasableFrame() const { return _purchasableFrame; }
    double purchasableOpacity() const { return _purchasableOpacity; }
    void setPurchasableOpacity(double o) { _purchasableOpacity = o; emit marketChanged(); }
    double frameOpacity() const { return _frameOpacity; }
    void setFrameOpacity(double o) { _frameOpacity = o; emit marketChanged(); }

signals:
    void marketChanged();

private:
    const CardViewServices* _services;
    MarketSlots* _slots;
    CardRoot* _root;
    GlowImage* _glow;
    MarketGesture _g;
    QString _purchasableFrame;
    double _purchasableOpacity = 0, _frameOpacity = 1;
    TweenPtr _purchasableFade, _frameFade;
    QPointF _cardDefaultScale{1, 1};
    int _lastClanId = -1;
};

}  // namespace kt
