#pragma once
// The card animation layer: copies of cards, drawn above the whole board, that show a card
// travelling between the markets, the seats' fields and the seats' switch buttons.
//
//   purchase state   a market Advancement the local player picked lifts out of the market
//                    (Enter...), follows each field card the player selects (0.3 s a hop) and
//                    flies home when the purchase is cancelled (Exit... with true); a purchase
//                    that goes ahead leaves the lifted copy for the purchase flight
//   purchase         AnimatePurchaseAdvancementRoutine: a local human's copy fades into the
//                    field card; any other seat's copy and a copy of the field card meet in the
//                    middle of the screen (0.4 s), pause (0.35 s), slide together (0.4 s), pause
//                    (0.45 s), then the field-card copy flies home (base × 1.4); in fast mode the
//                    Advancement is shown in the middle instead and flies alone
//   Tarn purchase    AnimatePurchaseTarnRoutine, from the market or a Tarn deck
//   move             AnimateMoveAdvancementRoutine: both field cards meet in the middle, the
//                    Advancement slides across, both fly back
//   gain             AnimateGainCardFromOtherPlayerRoutine: a copy grows out of the giving
//                    seat's switch button onto the new field card
//
// Where the buyer's HUD is not on screen a flight ends in the seat's switch button, shrinking to
// 0.1 over its last 30 %; where the HUD shows another section it ends in the field (or Tarn)
// section button, shrinking to nothing. Flights of a seat that is not a local human take 1.4
// times as long. Fast mode speeds the fast-scaled tweens and drops the crafting pauses.
//
// The layer changes nothing in the game and adds no card to a HUD: it hides a real widget while
// a copy stands in for it and shows it again at the end; the caller updates the HUDs before or
// after. Every routine ends, whatever happens to the widgets it reads (a copy bound for a widget
// that goes mid-flight lands where the widget was last drawn), and returns its copies to the
// pools. A headless run (no frames) lands every copy at once.
//
// Each flight holds its copies by handle. The copy lifted by the purchase state is taken over only
// by the purchase of that same card from that same market card; any other purchase (a computer's,
// meanwhile) flies a copy of its own.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QPointer>
#include <QQuickItem>
#include <QVector3D>

#include <optional>
#include <vector>

#include "engine/routine.h"
#include "ui/board/anim/anim_board.h"
#include "ui/board/anim/anim_services.h"
#include "ui/board/anim/anim_steps.h"
#include "ui/framework/scene_root.h"

namespace kt {

class AdvancementCardUI;
class PlayerDeckCard;
class PurchaseAdvancementAnimCard;
class PurchaseTarnAnimCard;

class KTPurchaseCardAnimRoot : public SceneRoot {
    Q_OBJECT
    // The copies the layout draws (in use or not: each says whether it is shown).
    Q_PROPERTY(QList<QObject*> copies READ copies NOTIFY copiesChanged)
    // The size a copy at scale 1 is drawn at, in the layer's pixels (the layout sets it).
    Q_PROPERTY(QSizeF cardSize READ cardSize WRITE setCardSize NOTIFY cardSizeChanged)
    Q_PROPERTY(bool layerShown READ layerShown NOTIFY layerShownChanged)
public:
    static constexpr double CRAFT_CARD_ANIM_DURATION = 0.4;
    static constexpr double CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON = 0.7;
    static constexpr double CRAFT_CARD_ANIM_TRANSITION_DURATION_FIELD = 0.5;
    static constexpr double CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD = 0.2;
    static constexpr double CRAFT_CARD_SCALE = 1.3;
    static constexpr double ANIM_DURATION_SCALE_NETWORKED = 1.4;
    static constexpr double PURCHASE_CARD_SELECTED_ANIM_DURATION = 0.3;
    // The pauses of the crafting sequence (none in fast mode, but the last).
    static constexpr double CRAFT_PAUSE = 0.35;
    static constexpr double CRAFT_SETTLE = 0.45;

    explicit KTPurchaseCardAnimRoot(QQuickItem* parent = nullptr);
    ~KTPurchaseCardAnimRoot() override;

    // The services of the copies; must outlive the layer. Without them every routine ends at once.
    void Setup(const AnimServices& services);

    // --- purchase state ---------------------------------------------------------------------
    void EnterPurchaseStateTransition(int playerIdx, AdvancementRef advancementRef, GameState& gameState,
                                      AdvancementCardUI* sourceCardUI, const IAnimBoard& playersUI);
    // The lifted copy flies (0.3 s) from where it stands onto the selected field card; a flight
    // under way stops where it is first.
    void PurchaseStateSelectionChanged(PlayerDeckCard* targetFieldCard);
    // Leaving the purchase state: cancelled, the copy flies home in `animDuration` (see
    // AnimatePurchaseStateCancelled); otherwise it stays for the purchase flight.
    Routine ExitPurchaseStateTransition(double animDuration, bool purchaseCancelled);
    Routine AnimatePurchaseStateCancelled(AnimCopy* animCard, double duration);
    bool InPurchaseState() const { return _lifted != nullptr; }

    // --- purchases, moves, gains ------------------------------------------------------------
    // `toPlayerButtonDuration` / `toFieldDuration`: 0.7 / 0.2 for a purchase onto a field card,
    // 0.7 / 0.4 into a workshop.
    Routine AnimatePurchaseAdvancementRoutine(int playerIdx, AdvancementRef advancementRef, GameState& gameState,
                                              CardRef targetFieldCard, AdvancementCardUI* sourceCardUI,
                                              const IAnimBoard& playersUI, bool isLocalPlayer,
                                              double toPlayerButtonDuration, double toFieldDuration);
    Routine AnimatePurchaseAdvancementFromWorkshopRoutine(int playerIdx, AdvancementRef advancementRef,
                                                          GameState& gameState, CardRef targetFieldCard,
                                                          CardRef sourceWorkshop, const IAnimBoard& playersUI,
                                                          bool isLocalPlayer);
    // `source`: where the card starts (the market card's place, or the Tarn deck's draw point
    // when `fromDeck`). The caller has added the card's widget to the HUD already.
    Routine AnimatePurchaseTarnRoutine(int playerIdx, TarnCardRef tarnRef, GameState& gameState, AnimPlace source,
                                       const IAnimBoard& playersUI, bool isLocalPlayer, bool fromDeck);
    // The caller has taken the Advancement off the source card's widget and not yet put it on
    // the target's. `activatedTarnCard`: the Tarn card whose ability moved it, if any.
    Routine AnimateMoveAdvancementRoutine(int playerIdx, AdvancementRef advancementRef, GameState& gameState,
                                          CardRef targetFieldCard, CardRef sourceFieldCard,
                                          std::optional<TarnCardRef> activatedTarnCard, const IAnimBoard& playersUI,
                                          bool isLocalPlayer);
    // Asks the seat's HUD to add the card (invisible) and flies a copy onto it out of the source
    // seat's switch button.
    Routine AnimateGainCardFromOtherPlayerRoutine(int playerIdx, GameState& gameState, CardRef targetCard,
                                                  int sourcePlayerId, const IAnimBoard& playersUI,
                                                  bool isLocalPlayer);

    // --- what tests and the layout read -----------------------------------------------------
    QList<QObject*> copies() const;
    // The copies routines hold now.
    std::vector<AnimCopy*> InUse() const;
    QSizeF cardSize() const { return _cardSize; }
    void setCardSize(QSizeF s);
    bool layerShown() const { return _layerShown; }
    // The screen's middle in the layer's pixels.
    QPointF Centre() const;

signals:
    void copiesChanged();
    void cardSizeChanged();
    void layerShownChanged();

private:
    void SetLayerShown(bool shown);
    AnimCopy* TakeAdvancement(AdvancementRef advancementRef, GameState& gameState, int playerIdx);
    AnimCopy* TakeTarn(const QString& kind, TarnCardRef tarnRef, GameState& gameState, int playerIdx);
    // A copy of the field card the Advancement goes onto, showing it without that Advancement.
    AnimCopy* TakeTargetCopy(const DeckCardUI* targetWidget, int playerIdx, GameState& gameState);
    // At the seat's switch button, turned as `like`, at 0.1 of a card.
    void PlaceAtButton(AnimCopy& copy, const IAnimBoard& board, int seat, const AnimCopy& like);
    double Factor(bool isLocalPlayer) const { return isLocalPlayer ? 1.0 : ANIM_DURATION_SCALE_NETWORKED; }

    // The flight steps.
    Routine TweenToTargetCard(AnimCopy* copy, PlaceFn target, double baseDuration, bool isLocalPlayer);
    Routine TweenToHUDButton(AnimCopy* copy, PlaceFn button, double baseDuration, bool isLocalPlayer);
    Routine TweenToPlayerButton(AnimCopy* copy, int playerIdx, const IAnimBoard& playersUI, double baseDuration,
                                bool isLocalPlayer);
    Routine TweenFromPlayerButton(AnimCopy* copy, int playerIdx, const IAnimBoard& playersUI, PlaceFn target,
                                  double baseDuration, bool isLocalPlayer);
    Routine TweenToScreenCenter(AnimCopy* target, AnimCopy* source, AnimCopy* tarn, double baseDuration,
                                bool isLocalPlayer);
    // `at`: where the bought card is shown (and crafted onto its field card), in layer
    // coordinates (ShowPlace).
    Routine ShowBoughtCard(AnimCopy* copy, QPointF at);
    Routine CraftAdvancementCard(AnimCopy* advancementCopy, AnimCopy* deckCopy, QPointF at);
    // Where a seat's purchase is shown to the player: over its area when that is on screen, else
    // by its switch button (not over the area of the seat being viewed), kept on the layer for a
    // pair of copies side by side of `copy`'s shown size.
    QPointF ShowPlace(const IAnimBoard& board, int seat, const AnimCopy& copy) const;
    Routine MoveAdvancementCraftCard(AnimCopy* advancementCopy, AnimCopy* targetCopy, AnimCopy* sourceCopy);
    Flight ToTarget(const AnimCopy& copy, PlaceFn target, double d) const;
    struct PurchaseDurations {
        double toPlayerButton, toField, toFieldButton, fadeOntoField;
    };
    // A bought Advancement's copy from where it stands: its presentation for the seat, then its
    // flight to the seat's card (or what stands for it); the copies go back to the pools.
    Routine FlyBoughtAdvancement(AnimCopy* copy, int playerIdx, AdvancementRef advancementRef, GameState& gameState,
                                 DeckCardUI* targetWidget, const IAnimBoard& playersUI, bool isLocalPlayer,
                                 PurchaseDurations durations);

    AnimSteps _steps;
    CopyPool _pool;
    AnimCopy* _lifted = nullptr;  // the copy of the purchase state; null outside it
    QPointer<AdvancementCardUI> _purchaseCommonsSourceUI;
    HiddenWidget _liftedSource;
    const IAnimBoard* _liftedBoard = nullptr;
    int32_t _liftedAdvancement = -1;
    TweenPtr _currentPurchaseCardTween;
    QSizeF _cardSize{220, 320};
    bool _layerShown = false;
};

}  // namespace kt
