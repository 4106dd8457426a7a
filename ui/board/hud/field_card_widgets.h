#pragma once
// The widgets of the cards a player holds on the board: the deck cards of the field and the one
// on deck (PlayerDeckCard), the Advancements and leaders sleeved on them
// (PlayerFieldInlineAdvancementUI, PlayerFieldInlineLeaderUI, with their yield tabs), the cards of
// the discard pile (PlayerDiscardCard) and the Tarn cards the player owns (PlayerTarnCard).
//
// The HUD's card lists own these views and tell them when to glow, fade or play an effect; the
// items that draw them (FieldCardWidget, PlayerTarnCard.qml) hand the pointer to them. A press
// never changes the game here: it goes to the HUD's input (IHUDInput), which checks the action and
// queues it. Which gesture a pointer makes the state machines of hud_pointer.h decide:
//
// - a press on a field card, unless its drag went to the row's scroll view;
// - on a touch screen that swipes (a phone, or mobile scenes forced), a sideways swipe on the
//   on-deck card (OnDeckSwipe);
// - on a slot: the Advancement's tooltip while a mouse rests on it (desktop), or after a long
//   press (touch), which then swallows the press (SlotPointer).
//
// Tokens launched from the slot tabs (harvest, on deck, final points) are decoration: their
// jitter comes from the HUD's decorative random source, never from the game's generator.

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <vector>

#include "engine/routine.h"
#include "foundation/platform_info.h"
#include "ui/board/hud/hud_input.h"
#include "ui/board/hud/hud_pointer.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/cards/views/field_card_picture.h"

namespace kt {

class SwitchPlayerButton;

// What the HUD gives its card widgets.
struct FieldCardServices {
    IHUDInput* input = nullptr;  // none: presses go nowhere
    PointerPlatform modes = PointerPlatform::Desktop();
    // The decorative random source (the token jitter). None: no jitter.
    std::function<int()> random;
    // A jitter in [-0.05, 0.05] seconds from `random`.
    double Jitter() const;
};

// One resource token leaving a slot tab: which resource, which of the tab's tokens (the mana
// icon's or the spirit token's index) and after how long.
struct TokenLaunch {
    Currency::eCurrencyType type;
    int index;
    double delay;
    bool operator==(const TokenLaunch&) const = default;
};

class PlayerFieldAdvancementYieldTab : public AdvancementYieldTab {
    Q_OBJECT
    Q_PROPERTY(int launchCount READ launchCount NOTIFY launched)
public:
    PlayerFieldAdvancementYieldTab(const CardViewServices& services, const FieldCardServices& field, QObject* parent)
        : AdvancementYieldTab(services, parent), _field(&field) {}
    // Decay, then growth, as many tokens as the tab shows of each and `remainingResources` leaves.
    void PlayOnDeckVFX(const Currency& remainingResources);
    // Mana from the shown mana icons, then the four spirits, each after `delay` and a jitter.
    void PlayHarvestVFX(const Currency& remainingResources, double delay);
    void PlayVFXForTokens(Currency::eCurrencyType type, int numTokens, double delay);
    void PlayAddToFieldVFX() {}
    void PlayDiscardVFX() {}

    // Every token launched since the tab was made (the layout flies one per new entry).
    const std::vector<TokenLaunch>& Launches() const { return _launches; }
    int launchCount() const { return static_cast<int>(_launches.size()); }
signals:
    void launched();

private:
    void Launch(Currency::eCurrencyType type, int index, double delay);
    const FieldCardServices* _field;
    std::vector<TokenLaunch> _launches;
};

// The leader's tab grows with its icons (the rule of the card views' leader tab).
class PlayerFieldLeaderYieldTab : public PlayerFieldAdvancementYieldTab {
    Q_OBJECT
public:
    using PlayerFieldAdvancementYieldTab::PlayerFieldAdvancementYieldTab;
    void Init(const Currency& advancementResources, const Currency& modifiedResources) override;
};

// One Advancement (or, as PlayerFieldInlineLeaderUI, the leader) sleeved on a field card.
class PlayerFieldInlineAdvancementUI : public InlineAdvancementUI {
    Q_OBJECT
    Q_PROPERTY(bool tooltipShown READ tooltipShown NOTIFY tooltipChanged)
    Q_PROPERTY(int finalVPFlights READ finalVPFlights NOTIFY tooltipChanged)
public:
    // How long the final-VP token flies to the switch button before it counts.
    static constexpr double kFinalVPFlight = 0.8;

    PlayerFieldInlineAdvancementUI(const CardViewServices& services, const FieldCardServices& field, bool leaderSlot,
                                   QObject* parent);
    ~PlayerFieldInlineAdvancementUI() override;

    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) override;
    void InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index, bool overrideFade) override;

    // Pointer input, from the item that draws the card. `under` is the slot view now under the
    // pointer (none over empty space), for the hover check.
    void OnPointerEnter();
    void OnPointerOver(const QObject* under, bool overSomething);
    void OnPointerDown();
    // `isDrag`: the pointer moved far enough to be a drag, so nothing is pressed.
    void OnPointerUp(bool isDrag);

    // For the collection browser's cards: the art zoomed (animated) or large, without sounds, and
    // clipped by the browser's scroll view.
    void TriggerCardVisualsAnimation(bool animate);
    void RenderFix(QObject* scrollMask) { if (_cardVisuals) _cardVisuals->ApplyScrollMask(scrollMask); }

    void ShowToolTip();
    void HideTooltip();
    bool tooltipShown() const { return _tooltip; }
    bool LongPressPending() const { return _pointer.Timing(); }
    bool HoverTracking() const { return _pointer.Hovering(); }

    void PlayOnDeckVFX(const Currency& remainingResources) { FieldTab()->PlayOnDeckVFX(remainingResources); }
    void PlayHarvestVFX(const Currency& remainingResources, double delay) { FieldTab()->PlayHarvestVFX(remainingResources, delay); }
    void PlayAddToFieldVFX() { FieldTab()->PlayAddToFieldVFX(); }
    void PlayDiscardVFX() { if (IsActive()) FieldTab()->PlayDiscardVFX(); }
    // The final-VP token flies to `target` and, if it is still `playerIdx`'s turn when it lands,
    // counts there; `delta` (a leader's upgrade) counts the difference between the two sides.
    void PlayGainFinalVPVFX(SwitchPlayerButton* target, int playerIdx, GameState& gameState, bool delta);
    int finalVPFlights() const { return _finalVPFlights; }

    PlayerFieldAdvancementYieldTab* FieldTab() const { return static_cast<PlayerFieldAdvancementYieldTab*>(_yieldTab); }
    // The card this slot is sleeved on (its parent), if it is one of the board's.
    class PlayerDeckCard* Card() const;
    class PlayerDiscardCard* DiscardCard() const;

signals:
    void tooltipChanged();

protected:
    const FieldCardServices* _field;

private:
    void SetTooltip(bool shown);
    SlotPointer _pointer;
    bool _tooltip = false;
    int _finalVPFlights = 0;
    TweenPtr _longPress;
    std::vector<TweenPtr> _flights;
};

class PlayerFieldInlineLeaderUI : public PlayerFieldInlineAdvancementUI {
    Q_OBJECT
public:
    PlayerFieldInlineLeaderUI(const CardViewServices& services, const FieldCardServices& field, QObject* parent)
        : PlayerFieldInlineAdvancementUI(services, field, true, parent) {}
    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) override;
    // Lit only while the leader is active.
    void SetUpgradeAffordable(bool affordable);
};

// A deck card of the player's field, or the one on deck.
class PlayerDeckCard : public DeckCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(double cardOpacity READ cardOpacity WRITE setCardOpacity NOTIFY widgetChanged)
    Q_PROPERTY(bool onDeck READ OnDeckValue NOTIFY widgetChanged)
    Q_PROPERTY(bool inPurchaseState READ InPurchaseStateValue NOTIFY widgetChanged)
    Q_PROPERTY(int shownSlots READ shownSlots NOTIFY slotsChanged)
    // Where the card's face is drawn from its place in the row (its flight into the field).
    Q_PROPERTY(QPointF rootOffset READ rootOffset WRITE setRootOffset NOTIFY widgetChanged)
public:
    PlayerDeckCard(const CardViewServices& services, const FieldCardServices& field, QObject* parent);
    ~PlayerDeckCard() override;

    using DeckCardUI::Init;
    void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) override;
    // As the card view's, but an inactive leader's upgrade cost stays unlit.
    bool HighlightUsableAdvancements(Player& player, GameState& gameState) override;

    bool OnDeck = false;
    bool InPurchaseState = false;
    void SetOnDeck(bool onDeck);
    void SetInPurchaseState(bool inPurchase);
    void ShowCardBack();
    void HideCardBack();
    // The face starts at `from` (the deck's place less the card's, in the layout's pixels) and
    // slides to its place in `duration`; ends when it is there. The HUD awaits it only while it
    // is shown (a hidden HUD, or no tweens: the face is in place at once).
    Routine AnimateToFieldRoutine(QPointF from, double duration);
    QPointF rootOffset() const { return _rootOffset; }
    void setRootOffset(QPointF p) { _rootOffset = p; emit widgetChanged(); }

    // Lit as a place the Advancement being bought can go, else dimmed; StopHighlight ends both.
    // Whether it may be bought onto this card is the game's question (CanPurchaseAdvancementGiven),
    // asked by the caller, not this view's.
    void HighlightAsTarget(bool valid);
    void StopHighlight();
    // Each slot's look follows its Advancement's Active flag; the vertical ability is lit while
    // the card's top one is the one in play.
    void ActivateAdvancements(bool instantFade);

    void PlayOnDeckVFX();
    void PlayHarvestVFX(double delay);
    void PlayAddToFieldVFX();
    void PlayDiscardVFX();

    // Pointer input, from the item that draws the card: screen positions in pixels, world
    // positions in world units. A row's scroll view takes a field card's drags by itself
    // (`scrollTakes`); the on-deck card lies in no scroll view.
    void OnPointerDown(QPointF screenPos);
    void OnPointerUp();
    void OnBeginDrag(QPointF screenPos, QPointF worldPos);
    void OnDrag(QPointF worldPos);
    void OnEndDrag();
    void OnPressed();
    // The widget was hidden or disabled: a gesture under way is dropped.
    void OnDisable() { OnEndDrag(); }
    void SetInScrollView(bool inScroll) { _inScroll = inScroll; }

    GlowImage* Glow() const { return _glow; }
    QObject* glowObject() const { return _glow; }
    double cardOpacity() const { return _cardOpacity; }
    void setCardOpacity(double o) { _cardOpacity = o; emit widgetChanged(); }
    bool OnDeckValue() const { return OnDeck; }
    bool InPurchaseStateValue() const { return InPurchaseState; }
    bool Dragging() const { return _dragging; }
    bool StartingDragPush() const { return _swipe.Starting(); }
    bool JustPushed() const { return _swipe.Pushed(); }
    int shownSlots() const;
    std::vector<PlayerFieldInlineAdvancementUI*> FieldSlots() const;

signals:
    void widgetChanged();

private:
    void FadeCard(double to, double duration);
    // Visits the sleeved slots highest level first, taking each one's printed yield off what is
    // left to show.
    void PlayTokens(Currency remaining, const std::function<void(PlayerFieldInlineAdvancementUI&, const Currency&)>& play);
    const FieldCardServices* _field;
    GlowImage* _glow;
    double _cardOpacity = 1;
    QPointF _rootOffset;
    TweenPtr _cardFade, _flight;
    bool _inScroll = false;
    OnDeckSwipe _swipe;
    bool _dragging = false;
};

// A card of the player's discard pile.
class PlayerDiscardCard : public DeckCardUI {
    Q_OBJECT
public:
    PlayerDiscardCard(const CardViewServices& services, const FieldCardServices& field, QObject* parent);
    void OnPressed();

private:
    const FieldCardServices* _field;
};

// A Tarn card the player owns.
class PlayerTarnCard : public TarnCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(double cardOpacity READ cardOpacity WRITE setCardOpacity NOTIFY widgetChanged)
    Q_PROPERTY(int finalVPFlights READ finalVPFlights NOTIFY widgetChanged)
public:
    PlayerTarnCard(const CardViewServices& services, const FieldCardServices& field, QObject* parent);
    ~PlayerTarnCard() override;

    void Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) override;
    Q_INVOKABLE void OnCardClicked();
    void SetUsable(bool isUsable, bool isHarvestPhase);
    void ToggleCardFade(bool isFaded, bool instantToggle);
    void PlayAddToPlayerAreaVFX() {}
    void PlayGainFinalVPVFX(SwitchPlayerButton* target, int playerIdx, GameState& gameState);

    bool IsHighlightedUsable = false;
    GlowImage* Glow() const { return _glow; }
    QObject* glowObject() const { return _glow; }
    double cardOpacity() const { return _cardOpacity; }
    void setCardOpacity(double o) { _cardOpacity = o; emit widgetChanged(); }
    int finalVPFlights() const { return _finalVPFlights; }

signals:
    void widgetChanged();

private:
    const CardViewServices* _cards;
    const FieldCardServices* _field;
    GlowImage* _glow;
    double _cardOpacity = 1;
    TweenPtr _cardFade, _flight;
    int _finalVPFlights = 0;
};

// The item that draws a field, on-deck or discard card and hands it the pointer: which slot is
// under a resting mouse, a press and its release, and a drag past the platform's drag distance.
class FieldCardWidget : public FieldCardPicture {
    Q_OBJECT
    // Pixels per world unit of the swipe (the layout's scale).
    Q_PROPERTY(double worldUnit MEMBER _worldUnit NOTIFY worldUnitChanged)
    // The card lies in a scroll view that takes its sideways drags.
    Q_PROPERTY(bool inScrollView READ inScrollView WRITE setInScrollView NOTIFY worldUnitChanged)
public:
    explicit FieldCardWidget(QQuickItem* parent = nullptr);
    static void Register();
    bool inScrollView() const { return _inScroll; }
    void setInScrollView(bool s);
    PlayerFieldInlineAdvancementUI* SlotAt(QPointF at) const;

signals:
    void worldUnitChanged();

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    PlayerDeckCard* Deck() const;
    QPointF World(QPointF local) const { return mapToScene(local) / std::max(1e-6, _worldUnit); }
    void Hover(QPointF at);
    void Rewatch();
    void UpdateRows();
    double _worldUnit = 20;
    bool _inScroll = false;
    bool _pressed = false, _dragged = false, _overVertical = false;
    QPointF _pressAt;
    QPointer<PlayerFieldInlineAdvancementUI> _hovered, _pressedSlot;
    std::vector<QMetaObject::Connection> _tooltipWires;
};

}  // namespace kt
