#pragma once
// The zoomed cards: a large, readable copy of an Advancement or a Tarn card that flies out of the
// small card it was opened from, floats in the middle of the screen while its dialog is open and
// flies back when the dialog closes, or shrinks away into the buyer's area after a purchase.
//
//   show   the copy is put exactly over the small card (its world position, size and turn), the
//          small card is hidden, then the copy flies to the centre growing to full size; its turn
//          is undone in half the flight, so it faces the player before it lands
//   shown  once the tilt of the flight has settled the idle float starts; a card the acting
//          player can buy in their harvest phase may be dragged onto the field to buy it
//   hide   it flies back onto the small card, turning back in 0.7 of the flight, and stays pinned
//          on it (the row may scroll meanwhile) until its tilt has settled; then the small card
//          shows again under it
//
// The owning dialog chooses the durations. Flights run on the host's tweens: a test steps them.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <QVector3D>
#include <functional>
#include <optional>

#include "ui/cards/market/card_flight.h"
#include "ui/cards/market/market_cards.h"
#include "ui/framework/layout/card_tilter.h"

namespace kt {

// The flights and the drag of a zoomed card, shared by both kinds.
class ZoomFlight {
public:
    enum class Phase { Hidden, Showing, Settling, Shown, Hiding, Pinned, FadingOut };

    // `services`: the board's sound (the card-zoom sound as a flight sets off) and frame rate
    // (raised while the card moves); none: silent, the display's rate.
    ZoomFlight(TweenRunner& tweens, CardRoot& root, const CardFlightServices* services);
    ~ZoomFlight();
    ZoomFlight(const ZoomFlight&) = delete;
    ZoomFlight& operator=(const ZoomFlight&) = delete;

    // Puts the card over `target` and flies it to the centre. `expandedScale`: the factor of the
    // market the small card sits in while that market is expanded, so a drag shows the card at
    // its unexpanded size.
    void Show(CardRoot& target, std::optional<double> expandedScale, double duration);
    // Back onto the small card. A card not shown only gives the small card back. With
    // `fadeToTarget` the card, once landed, fades to the small card's opacity (a dimmed small card
    // is not replaced by a bright copy).
    void Hide(double duration, bool fadeToTarget = false);
    // Into `dest` after a purchase; with `fadeOut` the card then fades out over `duration`.
    void HideTo(const ZoomDestination& dest, double duration, bool fadeOut);
    // Back onto a small deck card: the turn starts late and ends with the flight; once landed the
    // small card shows again and turns with the fading copy until the tilt has settled, then
    // stands straight again.
    void HideDeckCard(double duration);
    // Leaves the card where it is and forgets the small card (a bought card).
    void Forget();
    // The small card takes the zoomed card's world size and place.
    void HandOverToTarget();

    // Drag to buy; each answers whether the card takes the gesture.
    bool BeginDrag();
    bool Drag(QPointF world);
    bool EndDrag();

    Phase CurrentPhase() const { return _phase; }
    bool Showing() const { return _phase == Phase::Showing; }
    bool Dragging() const { return _dragging; }
    CardRoot* Target() const { return _target; }
    QPointF TargetScale() const { return _targetScale; }
    QPointF DragScale() const { return _dragScale; }
    QVector3D TargetRotation() const { return _targetRotation; }
    CardTilter& Tilter() { return _tilter; }
    bool TilterEnabled() const { return _tilterOn; }
    CardFloatAnimator& Float() { return _float; }
    bool interactable = false;

private:
    void Track(std::function<void(double dt)> frame);
    void StopTracking();
    void KillMotion();
    void EnableTilter();
    TweenPtr Turn(QVector3D to, double seconds);
    void GiveBack();
    void FlyBackToTarget(double duration, bool deckCard, bool fadeToTarget);
    void FlyBack(const ZoomDestination& dest, double duration, bool fadeOut, bool deckCard, bool fadeToTarget);
    void SetOff(const TweenPtr& move);
    TweenRunner* _tweens;
    CardRoot* _root;
    const CardFlightServices* _services;
    CardTilter _tilter{nullptr, nullptr};
    CardFloatAnimator _float;
    bool _tilterOn = true;
    Phase _phase = Phase::Hidden;
    bool _dragging = false;
    CardRoot* _target = nullptr;
    std::optional<QPointF> _expandedScale;
    QPointF _targetScale{1, 1}, _dragScale{1, 1};
    QVector3D _targetRotation;
    TweenPtr _move, _scale, _rotate, _fade, _ticker;
};

// The zoomed Advancement card.
class AdvancementInfoCard : public AdvancementCardUI, public IMarketPointerTarget {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(QObject* costGlow READ costGlowObject CONSTANT)
    Q_PROPERTY(QObject* tilter READ tilterObject CONSTANT)
    Q_PROPERTY(QObject* floater READ floaterObject CONSTANT)
    Q_PROPERTY(QString sleeveImage READ sleeveImage NOTIFY zoomChanged)
    Q_PROPERTY(double sleeveOpacity READ sleeveOpacity WRITE setSleeveOpacity NOTIFY zoomChanged)
    Q_PROPERTY(double cardBackOpacity READ cardBackOpacity WRITE setCardBackOpacity NOTIFY zoomChanged)
public:
    // `flight`: the board's sound and frame-rate services (none: silent, the display's rate).
    AdvancementInfoCard(const CardViewServices& services, MarketSlots& marketSlots, QObject* parent = nullptr,
                        const CardFlightServices* flight = nullptr);

    void Init(kt::AdvancementRef adv, GameState& gameState, Player& player) override;
    void InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index, QObject* scrollMask) override;
    void SetAffordable(bool affordable, bool tint, bool isHarvestPhase, int viewingClanId, bool isLocalSpectator);
    // `targetRoot`: the small card's root; `expandedScale`: the Advancement market's factor when
    // it is expanded, none otherwise (or outside the game).
    void Show(AdvancementCardUI* targetCard, CardRoot& targetRoot, std::optional<double> expandedScale,
              double duration, bool enableFade, int playerClanIdx);
    void Hide(double duration, bool enableFade);
    void HideToPlayer(double duration, bool enableFade, const ZoomDestination& newDest);
    void OnPurchased() override;

    void OnBeginDrag(const MarketPointerEvent& e) override;
    void OnDrag(const MarketPointerEvent& e) override;
    void OnEndDrag(const MarketPointerEvent& e) override;

    ZoomFlight& Flight() { return _flight; }
    CardRoot* Root() const { return _root; }
    AdvancementCardUI* TargetCard() const { return _flight.Target() ? _targetCard : nullptr; }
    bool Interactable() const { return _flight.interactable; }
    GlowImage* Glow() const { return _glow; }
    GlowImage* CostGlow() const { return _costGlow; }

    QObject* rootObject() const { return _root; }
    QObject* glowObject() const { return _glow; }
    QObject* costGlowObject() const { return _costGlow; }
    QObject* tilterObject() { return &_flight.Tilter(); }
    QObject* floaterObject() { return &_flight.Float(); }
    QString sleeveImage() const { return _sleeveImage; }
    double sleeveOpacity() const { return _sleeveOpacity; }
    void setSleeveOpacity(double o) { _sleeveOpacity = o; emit zoomChanged(); }
    double cardBackOpacity() const { return _cardBackOpacity; }
    void setCardBackOpacity(double o) { _cardBackOpacity = o; emit zoomChanged(); }

signals:
    void zoomChanged();

private:
    void FadeCard(double cardBack, double sleeve);
    const CardViewServices* _services;
    MarketSlots* _slots;
    CardRoot* _root;
    GlowImage* _glow;
    GlowImage* _costGlow;
    ZoomFlight _flight;
    AdvancementCardUI* _targetCard = nullptr;
    QString _sleeveImage;
    double _sleeveOpacity = 0, _cardBackOpacity = 1;
    TweenPtr _sleeveFade, _backFade;
};

// The zoomed Tarn card.
class TarnInfoCard : public TarnCardUI, public IMarketPointerTarget {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* tilter READ tilterObject CONSTANT)
    Q_PROPERTY(QObject* floater READ floaterObject CONSTANT)
    Q_PROPERTY(QString purchasableFrame READ purchasableFrame NOTIFY zoomChanged)
    Q_PROPERTY(double purchasableOpacity READ purchasableOpacity WRITE setPurchasableOpacity NOTIFY zoomChanged)
    Q_PROPERTY(double frameOpacity READ frameOpacity WRITE setFrameOpacity NOTIFY zoomChanged)
    Q_PROPERTY(bool purchaseEnabled READ purchaseEnabled NOTIFY zoomChanged)
public:
    TarnInfoCard(const CardViewServices& services, MarketSlots& marketSlots, QObject* parent = nullptr,
                 const CardFlightServices* flight = nullptr);

    void Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) override;
    void InitForDeckBrowser(kt::TarnCardRef card, const TarnCardIndex& index, QObject* scrollMask) override;
    void SetAffordable(bool affordable, bool tint, bool isHarvestPhase, int viewingClanId, bool isLocalSpectator,
                       bool instant);
    // The dialog shows its use button instead; the card is not dragged.
    void SetUsable(bool usable, bool tint, int viewingClanId, bool instant);
    void Show(TarnCardUI* targetCard, CardRoot& targetRoot, std::optional<double> expandedScale, double duration,
              bool fadeFrame, int playerClanIdx);
    void Hide(double duration, bool wasPurchased, bool fadeFrame);
    void HideToPlayer(double duration, const ZoomDestination& newDest, bool fadeFrame);
    void OnPurchased() override;

    void OnBeginDrag(const MarketPointerEvent& e) override;
    void OnDrag(const MarketPointerEvent& e) override;
    void OnEndDrag(const MarketPointerEvent& e) override;

    ZoomFlight& Flight() { return _flight; }
    CardRoot* Root() const { return _root; }
    bool Interactable() const { return _flight.interactable; }

    QObject* rootObject() const { return _root; }
    QObject* tilterObject() { return &_flight.Tilter(); }
    QObject* floaterObject() { return &_flight.Float(); }
    QString purchasableFrame() const { return _purchasableFrame; }
    double purchasableOpacity() const { return _purchasableOpacity; }
    void setPurchasableOpacity(double o) { _purchasableOpacity = o; emit zoomChanged(); }
    double frameOpacity() const { return _frameOpacity; }
    void setFrameOpacity(double o) { _frameOpacity = o; emit zoomChanged(); }
    bool purchaseEnabled() const { return _purchaseEnabled; }

signals:
    void zoomChanged();

private:
    void Tint(bool tint, int viewingClanId, bool instant);
    void FadeFrame(double frame, double purchasable, double seconds);
    const CardViewServices* _services;
    MarketSlots* _slots;
    CardRoot* _root;
    ZoomFlight _flight;
    QString _purchasableFrame;
    double _purchasableOpacity = 0, _frameOpacity = 1;
    bool _purchaseEnabled = false;
    TweenPtr _purchasableFade, _frameFade;
};

}  // namespace kt
