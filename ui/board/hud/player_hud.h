#pragma once
// The board panel of one seat: its field, Tarn cards and discard pile in three sections, the
// on-deck card and the deck count, its resources and amulet token, the turn banner and turn
// information, the victory-point pool and the planting, harvest and undo controls.
//
// The player area makes one PlayerHUD per seat and shows one of them; the others keep following
// the game while hidden (SetShown(false)): their operations change the properties at once and
// skip tweens, effects and sounds. The HUD reads the rules model (Init, ReloadState and the
// Update... operations are the refreshes the UI delegate calls) and never writes it: its presses
// go to the IHUDInput it was given.
//
// The three card lists are HUDCardList models keyed by card id: ReloadState reconciles them by
// id (a card that stays keeps its view and moves to its new place; a card that goes frees its
// view into the list's pool), so QML reuses its delegates.
//
// Effects the layout plays (the empty-pool burst, the turn-info sparkle, the spoiled sparkle, a
// field card's harvest glow) are counters: QML plays the effect when its counter changes.

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's
#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "audio/kt_sfx_event.h"
#include "engine/routine.h"
#include "ui/board/hud/field_card_widgets.h"
#include "ui/board/hud/hud_input.h"
#include "ui/board/hud/hud_widgets.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/framework/ui_utils.h"

namespace kt {

class IAudioService;

// What the HUDs of one board share.
struct HUDServices {
    CardViewServices cards;          // tweens, looks, art pool, texts (also the HUD's own texts)
    IAudioService* audio = nullptr;  // none: silent
    IHUDInput* input = nullptr;      // none: presses go nowhere
    const IHUDGame* game = nullptr;  // none: no seat is local
    IHUDSelection* selection = nullptr;  // none: the HUD never moves the gamepad selection
    // The engine's decorative random source (glow seeds, the order of harvest glows), never the
    // game's generator. None: a fixed sequence.
    std::function<int()> random;
    const FastMode* fastMode = nullptr;  // none: never in fast mode
    // How the pointer reaches the card widgets (hover, touch, swipe).
    PointerPlatform fieldModes = PointerPlatform::Desktop();
};

// Where a card of a list flies from (arriving) or to (leaving).
enum class HUDFlightEnd : int32_t {
    None = 0,
    Deck,           // the deck picture (the on-deck card's place)
    Card,           // another field card (a copy flying out of the card it copies)
    DiscardButton,  // the discard section's button
};

// How one row's card root looks while it moves or glows; the layout binds each as a role.
struct HUDCardLook {
    double alpha = 1;  // the root's fade group
    double scale = 1;
    // The root's flight: 0 at its start, 1 at its end. Arriving, the root flies from `flightEnd`
    // to its place in the list; leaving, from its place to `flightEnd`.
    double flight = 1;
    HUDFlightEnd flightEnd = HUDFlightEnd::None;
    bool arriving = false;
    int32_t flightCard = -1;  // the card a copy flies out of (HUDFlightEnd::Card)
    // On its way out: no longer one of the seat's cards, its row goes when the flight lands.
    bool leaving = false;
    double slide = 0;       // 1 when the row just moved, easing to 0 as it slides to its new place
    double glow = 0;        // a Tarn card's usable glow
    bool faded = false;     // a Tarn card gained this turn, until the discard phase
    bool interactable = true;  // false for a field card that cannot take the advancement bought
    bool validTarget = false;  // highlighted as a place for the advancement bought or dragged
    bool inPurchaseState = false;
};

// One section's cards: one row per card, keyed by its id, each row a card view the list owns.
// Views of cards that left are kept in a pool and re-initialised for the next card.
class HUDCardList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles {
        CardIdRole = Qt::UserRole + 1,
        ViewRole,
        AlphaRole,
        ScaleRole,
        FlightRole,
        FlightEndRole,
        ArrivingRole,
        FlightCardRole,
        LeavingRole,
        SlideRole,
        GlowRole,
        FadedRole,
        InteractableRole,
        ValidTargetRole,
        InPurchaseStateRole,
    };
    using Factory = std::function<QObject*(QObject* parent)>;
    HUDCardList(Factory factory, QObject* parent) : QAbstractListModel(parent), _factory(std::move(factory)) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Makes the rows the ids in order. `init` fills a row's view for its id: a view that stays is
    // re-initialised in place, a new id gets a view from the pool (or a new one).
    void Reconcile(const std::vector<int32_t>& ids, const std::function<void(QObject* view, int32_t id)>& init,
                   const std::function<void(QObject* view)>& release);

    // Appends a row for `id` with a view from the pool (or a new one) and returns the view.
    QObject* Append(int32_t id, const std::function<void(QObject* view)>& init);
    // Frees the row of `view` into the pool; false when no row holds it.
    bool Remove(QObject* view, const std::function<void(QObject* view)>& release);
    // Frees every row into the pool.
    void Clear(const std::function<void(QObject* view)>& release);
    // The row of a view, or of the first row of a card that is not leaving; -1 for none.
    int RowOf(const QObject* view) const;
    int RowOfId(int32_t id) const;
    // Puts the rows that are not leaving first, keeping the order of each group; every row that
    // moved gets its slide.
    void OrderActiveFirst();

    const HUDCardLook& LookAt(int row) const { return _rows[static_cast<std::size_t>(row)].look; }
    // Changes the look of `view`'s row and tells the layout; nothing when the row is gone.
    void ChangeLook(const QObject* view, const std::function<void(HUDCardLook&)>& change);

    int count() const { return static_cast<int>(_rows.size()); }
    int32_t IdAt(int row) const { return _rows[static_cast<std::size_t>(row)].id; }
    QObject* ViewAt(int row) const { return _rows[static_cast<std::size_t>(row)].view; }
    // The cards of the section: every row but those on their way out, in order.
    std::vector<int32_t> Ids() const;
    // The views of those rows, in order.
    std::vector<QObject*> ActiveViews() const;
    std::size_t PoolSize() const { return _pool.size(); }
    // Views ever made (a rebuild that reuses views makes none).
    int Created() const { return _created; }

signals:
    void countChanged();

private:
    struct Row {
        int32_t id;
        QObject* view;
        HUDCardLook look{};
    };
    void TakeFromPool(QObject*& view);
    Factory _factory;
    std::vector<Row> _rows;
    std::vector<QObject*> _pool;
    int _created = 0;
};

class PlayerHUD : public QObject {
    Q_OBJECT
    Q_PROPERTY(int seat READ seat CONSTANT)
    Q_PROPERTY(bool shown READ IsShown NOTIFY shownChanged)
    Q_PROPERTY(QObject* field READ fieldObject CONSTANT)
    Q_PROPERTY(QObject* tarns READ tarnsObject CONSTANT)
    Q_PROPERTY(QObject* discard READ discardObject CONSTANT)
    Q_PROPERTY(QObject* onDeckCard READ onDeckObject CONSTANT)
    Q_PROPERTY(bool onDeckShown READ onDeckShown NOTIFY changed)
    Q_PROPERTY(int deckCount READ deckCount NOTIFY changed)
    Q_PROPERTY(QString decayCountText READ decayCountText NOTIFY changed)
    Q_PROPERTY(int section READ section NOTIFY changed)
    // The card area's vertical position: 1 the field, 0.5 the Tarn cards, 0 the discard pile.
    Q_PROPERTY(double cardAreaPosition READ cardAreaPosition WRITE setCardAreaPosition NOTIFY changed)
    Q_PROPERTY(QString owningPlayerLabel READ owningPlayerLabel NOTIFY changed)
    Q_PROPERTY(QString gizmoText READ gizmoText NOTIFY changed)
    Q_PROPERTY(QString currentPlayerLabel READ currentPlayerLabel NOTIFY changed)
    Q_PROPERTY(QString currentTurnText READ currentTurnText NOTIFY changed)
    Q_PROPERTY(bool turnLabelShown READ turnLabelShown NOTIFY changed)
    Q_PROPERTY(bool currentTurnShown READ currentTurnShown NOTIFY changed)
    Q_PROPERTY(bool finalTurnShown READ finalTurnShown NOTIFY changed)
    Q_PROPERTY(bool spoiledTurnShown READ spoiledTurnShown NOTIFY changed)
    Q_PROPERTY(QString activePlayerIcon READ activePlayerIcon NOTIFY changed)
    Q_PROPERTY(QString infoPanelImage READ infoPanelImage NOTIFY changed)
    Q_PROPERTY(QColor currentPlayerGlow READ currentPlayerGlow NOTIFY changed)
    Q_PROPERTY(QColor clanColour READ clanColour NOTIFY changed)
    Q_PROPERTY(QString deckImage READ deckImage NOTIFY changed)
    Q_PROPERTY(QString vpPoolText READ vpPoolText NOTIFY changed)
    Q_PROPERTY(bool vpPoolHighlightShown READ vpPoolHighlightShown NOTIFY changed)
    Q_PROPERTY(double vpPoolHighlight READ vpPoolHighlight WRITE setVpPoolHighlight NOTIFY changed)
    Q_PROPERTY(double vpPoolScale READ vpPoolScale WRITE setVpPoolScale NOTIFY changed)
    Q_PROPERTY(bool finalTurnMarkerShown READ finalTurnMarkerShown NOTIFY changed)
    Q_PROPERTY(double finalTurnMarker READ finalTurnMarker WRITE setFinalTurnMarker NOTIFY changed)
    Q_PROPERTY(bool nextPhaseShown READ nextPhaseShown NOTIFY changed)
    Q_PROPERTY(bool nextPhaseInteractable READ nextPhaseInteractable NOTIFY changed)
    Q_PROPERTY(bool endTurnShown READ endTurnShown NOTIFY changed)
    Q_PROPERTY(bool endTurnInteractable READ endTurnInteractable NOTIFY changed)
    Q_PROPERTY(bool undoShown READ undoShown NOTIFY changed)
    Q_PROPERTY(double endTurnGlow READ endTurnGlow WRITE setEndTurnGlow NOTIFY changed)
    Q_PROPERTY(double endPhaseGlow READ endPhaseGlow WRITE setEndPhaseGlow NOTIFY changed)
    Q_PROPERTY(bool spoilEffectShown READ spoilEffectShown NOTIFY changed)
    Q_PROPERTY(int vpEmptyPlays READ vpEmptyPlays NOTIFY changed)
    Q_PROPERTY(int playerTurnPlays READ playerTurnPlays NOTIFY changed)
    Q_PROPERTY(int spoiledTurnPlays READ spoiledTurnPlays NOTIFY changed)
    Q_PROPERTY(QObject* pushButton READ pushObject CONSTANT)
    Q_PROPERTY(QObject* activeResources READ activeObject CONSTANT)
    Q_PROPERTY(QObject* passiveResources READ passiveObject CONSTANT)
    Q_PROPERTY(QObject* manaToken READ manaObject CONSTANT)
    Q_PROPERTY(QObject* fieldButton READ fieldButtonObject CONSTANT)
    Q_PROPERTY(QObject* tarnsButton READ tarnsButtonObject CONSTANT)
    Q_PROPERTY(QObject* discardButton READ discardButtonObject CONSTANT)
    Q_PROPERTY(QObject* autoExpand READ autoExpandObject CONSTANT)
    Q_PROPERTY(double onDeckRotation READ onDeckRotation WRITE setOnDeckRotation NOTIFY changed)
    Q_PROPERTY(bool fieldLayoutFrozen READ fieldLayoutFrozen NOTIFY changed)
    Q_PROPERTY(double fieldScroll READ fieldScroll WRITE setFieldScroll NOTIFY changed)
    Q_PROPERTY(double tarnScroll READ tarnScroll WRITE setTarnScroll NOTIFY changed)
    // How often each list was stopped: the layout stops its flick when the count moves.
    Q_PROPERTY(int fieldScrollStops READ fieldScrollStops NOTIFY stopFieldScroll)
    Q_PROPERTY(int tarnScrollStops READ tarnScrollStops NOTIFY stopTarnScroll)
    Q_PROPERTY(double fieldUsableLeft READ fieldUsableLeft WRITE setFieldUsableLeft NOTIFY changed)
    Q_PROPERTY(double fieldUsableRight READ fieldUsableRight WRITE setFieldUsableRight NOTIFY changed)
    Q_PROPERTY(double tarnUsableLeft READ tarnUsableLeft WRITE setTarnUsableLeft NOTIFY changed)
    Q_PROPERTY(double tarnUsableRight READ tarnUsableRight WRITE setTarnUsableRight NOTIFY changed)
    Q_PROPERTY(double spoilGlow READ spoilGlow WRITE setSpoilGlow NOTIFY changed)
    Q_PROPERTY(double spoiledMessageY READ spoiledMessageY WRITE setSpoiledMessageY NOTIFY changed)
    Q_PROPERTY(double vpPoolTutorialHighlight READ vpPoolTutorialHighlight WRITE setVpPoolTutorialHighlight NOTIFY changed)
    Q_PROPERTY(double turnPhaseHighlight READ turnPhaseHighlight WRITE setTurnPhaseHighlight NOTIFY changed)
    Q_PROPERTY(double decayAmountHighlight READ decayAmountHighlight WRITE setDecayAmountHighlight NOTIFY changed)

public:
    static constexpr double SHOW_FIELD_ANIM_DURATION = 0.2;
    static constexpr double ITEM_MOVED_TWEEN_DURATION = 0.3;
    static constexpr double PUT_IN_DECK_ANIM_DURATION = 0.3;

    PlayerHUD(const HUDServices& services, QObject* parent = nullptr);
    ~PlayerHUD() override;

    // Set-up for one seat, then ReloadState. `playerButton` is the seat's switch button (the
    // player area owns it); it may be null.
    void Init(int playerIdx, GameState& gameState, SwitchPlayerButton* playerButton);
    // Rebuilds every widget from the seat's state without animation.
    void ReloadState();
    // The player area shows and hides HUDs; a hidden HUD changes at once and stays silent.
    void SetShown(bool shown);
    bool IsShown() const { return _shown; }
    void OnShown();

    // Sections.
    Q_INVOKABLE void ShowField(bool postHudChangeNotification = true);
    Q_INVOKABLE void ShowTarns(bool postHudChangeNotification = true);
    Q_INVOKABLE void ShowDiscardPile(bool postHudChangeNotification = true);
    // The section buttons' press: FIELD 0, TARNS 1, DISCARD 2.
    Q_INVOKABLE void ShowSectionFromButton(int section);
    bool FieldShown() const { return _fieldShown; }
    bool TarnsShown() const { return _tarnsShown; }
    bool DiscardPileShown() const { return _discardShown; }
    ViewedHUDSection ShownHUDSection() const;
    int GetFieldCount() const;
    int GetTarnsCount() const;
    int GetDiscardPileCount() const;
    // Effective decay less growth of the discard pile's decaying cards (it may go down).
    int GetDiscardPileDecayAmount() const;
    // The printed decay of the discard pile's decaying cards.
    int GetTotalDiscardPileDecayAmount() const;
    // One frame of the field's scroll while an advancement is dragged near its edges: `x` and
    // `draggedWidth` in the field viewport's coordinates, its width `viewportWidth`; moves the
    // field's horizontal position (0..1) and returns it.
    void StartDraggingAdvancement() { _dragging = true; }
    void StopDraggingAdvancement() { _dragging = false; }
    double DragAutoScroll(double x, double draggedWidth, double viewportWidth, double frameTime);
    double FieldScrollPosition() const { return _fieldScroll; }
    void SetFieldScrollPosition(double p) { _fieldScroll = p; }

    // Turn, victory points and resources.
    void UpdateTurnInfo(bool newTurn);
    void UpdateChooseLeaderTurnInfo(int playerIdx);
    void UpdateChooseAmuletTurnInfo(int playerIdx);
    void UpdatePreGameTurnInfo(int playerIdx, const std::string& gizmoTextKey);
    void UpdateVPInfo();
    void UpdateFinalTurnDisplay(bool autodetect);
    void OnGameOver();
    void UpdateActiveResources();
    void UpdatePassiveResources(const Currency& playerResources);
    void UpdateDiscardPileDecayCount();

    // Phases and buttons (the player area calls these on the turn seat's HUD).
    Routine StartPlayerTurn();
    Routine OnPlayerSpoiled();
    Routine OnPlayerUnspoiled();
    void SetupHarvestPhase();
    void EndHarvestPhase();
    void SetupDiscardPhase();
    // The sound of a harvest of `resources` (a step per 12.5 of mana, turn VP and spirits).
    static KTSFXEvent HarvestSound(const Currency& resources);
    // How long the earned-VP token flies to the switch button before it adds to its count.
    static constexpr double kEarnedVPFlight = 0.8;
    int EarnedVPFlights() const { return _earnedVPFlights; }
    Q_INVOKABLE void OnPushPressed();
    Q_INVOKABLE void OnPassPressed();
    Q_INVOKABLE void OnUndoPressed();
    Q_INVOKABLE void OnAmuletPressed();
    void EnablePushing();
    void EnablePassPhase() { _canPassPhase = true; }
    bool CanPassPhase() const { return _canPassPhase; }
    bool CanPush() const;
    void SetPushButtonInteractable(bool b);
    void SetNextPhaseInteractable(bool b);
    void SetEndTurnInteractable(bool b);
    // The undo control's state, once a frame while the HUD is shown; ends when the seat is not
    // a local human (its undo control then stays hidden), when the HUD is hidden or gone, and
    // when a later check takes over (each showing starts one).
    Routine RunUndoCheck();
    // One step of that check; false when the seat is not a local human.
    bool UpdateUndoControl();
    void SetSpoilEffectShown(bool shown);

    // ---- card movements ----------------------------------------------------------------------
    // The UI delegate's presentation operations call these after the rules have moved a card:
    // they bring the lists in line with the seat's state, animated on a shown HUD and at once on
    // a hidden one. A routine's waits are tweens on the HUD's clock (or frames): every one ends,
    // also when its tween is killed or the HUD goes away mid-wait (the routine then stops).
    // Flights that outlive their routine land by themselves; a card flying out of a list is no
    // longer one of its Ids() (its row goes when it lands).

    // Lookups: the field view of the card (by id); the card and its copies on the field; every
    // field view in order; the Tarn view of a Tarn card; the on-deck view.
    DeckCardUI* GetFieldCard(CardRef card) const;
    std::vector<DeckCardUI*> GetFieldCards(CardRef card) const;
    std::vector<DeckCardUI*> GetAllFieldCards() const;
    TarnCardUI* GetTarnCard(TarnCardRef tarn) const;
    DeckCardUI* GetOnDeckCard() const { return _onDeck; }

    // A card drawn onto the deck: face down, turned over in 0.2 s + 0.2 s; ends after two frames.
    Routine PushOnDeck(CardRef card);
    // Waits the 0.6 s that the on-deck turn takes.
    Routine WaitForOnDeckCardToFlip();
    // The on-deck card pushed into the field.
    Routine PushToField(CardRef card);
    // A card straight from the deck into the field.
    Routine AddFromDeck(CardRef card);
    Routine DeckToFieldAnimation(CardRef card);
    // Adds the card's view at the end of the field; on a shown HUD it flies in from `from` (the
    // card `fromCard` for HUDFlightEnd::Card) in 0.5 s and the routine ends half way.
    Routine ToFieldAnimation(CardRef card, HUDFlightEnd from, int32_t fromCard = -1);
    // A copy of one of the seat's own field cards, flying out of the card it copies.
    Routine DuplicateCard(CardRef newCard);
    // A copy of another seat's card: added invisible (alpha 0) for the purchase animation to show;
    // `done` gets the new view once the field has scrolled to it (0.3 s on a shown HUD).
    void AddDuplicateCardFromAnotherField(CardRef newCard, std::function<void(DeckCardUI*)> done);
    // A field card, and a discarded card, put back into the deck.
    // How far a row's card root is drawn from its place while it flies (the layout's translation):
    // `place`, `deck` and `discardButton` are the centres of the root, the deck's item and the
    // discard button in one coordinate space. Leaving it goes from its place to its end; arriving
    // from the end to its place. A flight of no end, or to another card, stays in place.
    Q_INVOKABLE static QPointF FlightOffset(int flightEnd, bool arriving, bool leaving, double flight, QPointF place,
                                            QPointF deck, QPointF discardButton);
    Routine PutInDeck(CardRef card);
    Routine PutInDeckFromDiscard(CardRef card);
    // The end-of-turn discard of the field: 0.6 s + 3 frames + 0.4 s shown, 3 frames hidden.
    Routine DiscardField(std::vector<CardRef> discardableCards);
    // One card discarded from the field or the on-deck place; a card discarded from the deck.
    Routine DiscardFieldCard(CardRef card);
    Routine DiscardDeckCard(CardRef card);
    Routine AddDiscardCard(CardRef card);
    // The discard pile shuffled back into the deck.
    Routine ClearDiscardField();
    // A Tarn card the seat loses: it fades and shrinks (shown), the HUD going to the Tarn section
    // first and back to the field when the last one went.
    Routine DiscardTarn(TarnCardRef tarn);
    // A leader upgraded on a field card: its flip, then the final-VP token.
    Routine UpgradeLeader(CardRef card, AdvancementRef leader);
    // Immediate operations.
    void AddNewTarnCard(TarnCardRef tarn);
    void RemoveTarn(TarnCardRef tarn);
    void PurchaseAdvancement(CardRef card, AdvancementRef advancement);
    void AddAdvancement(CardRef card, AdvancementRef advancement);
    void AddAdvancementToOnDeck(CardRef card, AdvancementRef advancement, bool fromPurchase);
    void RemoveAdvancement(CardRef card, AdvancementRef advancement);
    void RemoveAdvancementFromOnDeck(CardRef card, AdvancementRef advancement);
    // Set by the operations when a check fails (a card the HUD does not show); the operation
    // logged it and went no further.
    const QString& LastError() const { return _lastError; }
    // How many final-VP tokens flew to the switch button (purchases and leader upgrades).
    int GainFinalVPPlays() const { return _gainFinalVPPlays; }
    // The on-deck card's turn about its vertical axis, in degrees.
    double onDeckRotation() const { return _onDeckRotation; }
    void setOnDeckRotation(double v) { _onDeckRotation = v; emit changed(); }
    int onDeckEffectPlays() const { return _onDeckEffects; }
    // While cards fly out of the field its layout is frozen: the others keep their places.
    bool fieldLayoutFrozen() const { return _fieldFrozen; }
    double fieldScroll() const { return _fieldScroll; }
    void setFieldScroll(double v);
    double tarnScroll() const { return _tarnScroll; }
    int fieldScrollStops() const { return _scrollStops[0]; }
    int tarnScrollStops() const { return _scrollStops[1]; }
    void setTarnScroll(double v);

    // ---- highlights and filters ---------------------------------------------------------------
    // The usable look of every field and Tarn view, the section buttons and the edge indicators.
    void UpdateUsableCards();
    // The field list's geometry in its viewport's units, for the edge indicators: the viewport's
    // width, one card's width and the gap between cards (the layout reports it when it changes).
    struct ListGeometry {
        double viewport = 0, card = 0, spacing = 0;
    };
    // The indicators (left, right) a list lights: a usable card whose centre lies outside the
    // viewport lights the right one while the list's position `scroll` is short of the card's
    // place i / (n - 1) along it, else the left one (a single card: the left one).
    static std::pair<bool, bool> EdgeLights(const std::vector<bool>& usable, const ListGeometry& g, double scroll);
    Q_INVOKABLE void SetFieldGeometry(double viewportWidth, double cardWidth, double spacing);
    Q_INVOKABLE void SetTarnGeometry(double viewportWidth, double cardWidth, double spacing);
    // The scroll views' value changes: `newPos` the normalised position, `velocity` the list's
    // horizontal speed. Below 8 the list is stopped (stopFieldScroll / stopTarnScroll) and the
    // indicators stay as they were.
    Q_INVOKABLE void OnFieldScroll(double newPos, double velocity);
    Q_INVOKABLE void OnTarnsScroll(double newPos, double velocity);
    // A row's scroll view moved, as the layout sees it: its content's x and width, its viewport's
    // width and its horizontal speed; goes to OnFieldScroll or OnTarnsScroll normalised. `section`
    // as the section buttons' (the discard pile's row has no indicators). Likewise its geometry.
    Q_INVOKABLE void OnRowScroll(int section, double contentX, double contentWidth, double viewportWidth,
                                 double velocity);
    Q_INVOKABLE void SetRowGeometry(int section, double viewportWidth, double cardWidth, double spacing);
    // Where a mouse wheel's turn of `wheelDelta` (eighths of a degree, either axis; a notch is
    // 120) moves a sideways row: a card's width a notch, never past either end of the row.
    Q_INVOKABLE static double RowWheelTarget(double contentX, double contentWidth, double viewportWidth,
                                             double leftMargin, double wheelDelta);
    void HighlightValidFieldCards(const Advancement& advancement);
    void StopFieldHighlight();
    void EnterPurchaseAdvancementState(const Advancement& advancement);
    void ExitPurchaseAdvancementState();
    void FilterValidTargetCards(const Advancement& advancement);
    void RemoveFieldCardFilter();
    // The purchase state locks the gamepad inside the field.
    bool FieldNavigationLocked() const { return _fieldNavLocked; }
    // The first valid target, selected at the end of the frame; -1 for none.
    int32_t SelectedPurchaseTarget() const { return _purchaseTarget; }
    void UnfadeFieldCards();
    void UnfadeAllCardsNoVFX();
    void UnfadeFieldAdvancement(CardRef card, AdvancementRef advancement);
    void ResetModifiedCards();
    void UnfadeTarnCards();
    int DiscardEffectPlays() const { return _discardEffects; }
    double fieldUsableLeft() const { return _edge[0]; }
    double fieldUsableRight() const { return _edge[1]; }
    double tarnUsableLeft() const { return _edge[2]; }
    double tarnUsableRight() const { return _edge[3]; }
    void setFieldUsableLeft(double v) { _edge[0] = v; emit changed(); }
    void setFieldUsableRight(double v) { _edge[1] = v; emit changed(); }
    void setTarnUsableLeft(double v) { _edge[2] = v; emit changed(); }
    void setTarnUsableRight(double v) { _edge[3] = v; emit changed(); }
    // An indicator is lit (activated) from the moment it starts fading in until its fade-out ends.
    bool EdgeLit(int which) const { return _edgeLit[static_cast<std::size_t>(which)]; }
    double spoilGlow() const { return _spoilGlow; }
    void setSpoilGlow(double v) { _spoilGlow = v; emit changed(); }
    double spoiledMessageY() const { return _spoiledY; }
    void setSpoiledMessageY(double v) { _spoiledY = v; emit changed(); }

    // ---- tutorial hooks -----------------------------------------------------------------------
    void ToggleFieldButtonHighlight(bool highlighted);
    void ToggleTarnsButtonHighlight(bool highlighted);
    void ToggleDiscardPileButtonHighlight(bool highlighted);
    void ToggleVPPoolTutorialHighlight(bool highlighted);
    void ToggleTurnPhaseHighlight(bool highlighted);
    void TogglePushButtonHighlight(bool highlighted);
    void TogglePassButtonHighlight(bool highlighted);
    void ToggleDecayAmountHighlight(bool highlighted);
    void ScrollToEndOfField();
    double vpPoolTutorialHighlight() const { return _tutorialGlow[0]; }
    double turnPhaseHighlight() const { return _tutorialGlow[1]; }
    double decayAmountHighlight() const { return _tutorialGlow[2]; }
    void setVpPoolTutorialHighlight(double v) { _tutorialGlow[0] = v; emit changed(); }
    void setTurnPhaseHighlight(double v) { _tutorialGlow[1] = v; emit changed(); }
    void setDecayAmountHighlight(double v) { _tutorialGlow[2] = v; emit changed(); }
    // The layout item that shows this HUD (the player area sets it); the rectangles the tutorial
    // frames are its parts, found by object name. Null without a layout.
    void SetLayoutItem(QQuickItem* item) { _layout = item; }
    QQuickItem* LayoutPart(const char* objectName) const;
    QQuickItem* FieldDropArea() const { return LayoutPart("fieldDropArea"); }
    QQuickItem* TarnsDropArea() const { return LayoutPart("tarnsDropArea"); }
    QQuickItem* GetOnDeckCardRect() const { return LayoutPart("onDeckCard"); }
    QQuickItem* GetHUDCollectionButtonsContainer() const { return LayoutPart("sectionButtons"); }
    QQuickItem* GetTurnGizmoRectTransform() const { return LayoutPart("turnInfo"); }
    QQuickItem* GetPlayerPassiveResourcesRectTransform() const { return LayoutPart("passiveResources"); }
    QQuickItem* GetPlayerActiveResourcesRectTransform() const { return LayoutPart("activeResources"); }
    QQuickItem* GetManaTokenRectTransform() const { return LayoutPart("manaToken"); }
    QQuickItem* GetVPPoolRectTransform() const { return LayoutPart("vpPool"); }
    QQuickItem* GetDiscardPileDecayCounterRectTransform() const { return LayoutPart("decayCounter"); }
    // The field scroll view's scale (x, y); (1, 1) without a layout.
    QPointF GetFieldScrollScale() const;

    // For the layout: a text of the language data, and a resource's icon picture by name (Mana,
    // Forest, Sky, Animal, Wild, VictoryBlue, Growth, Decay).
    Q_INVOKABLE QString text(const QString& key) const { return Text(key.toStdString()); }
    Q_INVOKABLE QString icon(const QString& name) const;
    // What a resource or symbol icon of the HUD stands for ("Mana", "Decay", ...), shown while the
    // pointer rests on it or a finger holds it.
    Q_INVOKABLE QString iconHelp(const QString& name) const;

    // Widgets.
    PushButton* GetPushButton() const { return _push; }
    PlayerActiveResources* ActiveResources() const { return _active; }
    PlayerPassiveResources* PassiveResources() const { return _passive; }
    ManaTokenUI* ManaToken() const { return _mana; }
    HUDCollectionButton* FieldButton() const { return _fieldButton; }
    HUDCollectionButton* TarnsButton() const { return _tarnsButton; }
    HUDCollectionButton* DiscardPileButton() const { return _discardButton; }
    HUDCardList* FieldList() const { return _field; }
    HUDCardList* TarnList() const { return _tarns; }
    HUDCardList* DiscardList() const { return _discard; }
    PlayerDeckCard* OnDeckCard() const { return _onDeck; }
    // The field views that played their harvest glow at the last SetupHarvestPhase, with their
    // delays in play order.
    const std::vector<std::pair<int32_t, double>>& HarvestGlows() const { return _harvestGlows; }

    int seat() const { return _seat; }
    QObject* fieldObject() const { return _field; }
    QObject* tarnsObject() const { return _tarns; }
    QObject* discardObject() const { return _discard; }
    QObject* onDeckObject() const { return _onDeck; }
    bool onDeckShown() const { return _onDeckShown; }
    int deckCount() const { return _deckCount; }
    QString decayCountText() const { return _decayCount; }
    int section() const { return static_cast<int>(ShownHUDSection()); }
    double cardAreaPosition() const { return _cardArea; }
    void setCardAreaPosition(double v) { _cardArea = v; emit changed(); }
    QString owningPlayerLabel() const { return _owningLabel; }
    QString gizmoText() const { return _gizmo; }
    QString currentPlayerLabel() const { return _currentPlayer; }
    QString currentTurnText() const { return _currentTurn; }
    bool turnLabelShown() const { return _turnLabelShown; }
    bool currentTurnShown() const { return _currentTurnShown; }
    bool finalTurnShown() const { return _finalTurnShown; }
    bool spoiledTurnShown() const { return _spoiledTurnShown; }
    QString activePlayerIcon() const { return _turnLook.PlayerIcon; }
    QString infoPanelImage() const { return _turnLook.GlassPanelSpriteBorderless; }
    QColor currentPlayerGlow() const { return _turnLook.TextGlowColour; }
    QColor clanColour() const { return _look.GlowOuterColour; }
    QString deckImage() const { return _look.CardBackSprite; }
    QString vpPoolText() const { return _vpPool; }
    bool vpPoolHighlightShown() const { return _vpHighlightShown; }
    double vpPoolHighlight() const { return _vpHighlight; }
    void setVpPoolHighlight(double v) { _vpHighlight = v; emit changed(); }
    double vpPoolScale() const { return _vpScale; }
    void setVpPoolScale(double v) { _vpScale = v; emit changed(); }
    bool finalTurnMarkerShown() const { return _finalMarkerShown; }
    double finalTurnMarker() const { return _finalMarker; }
    void setFinalTurnMarker(double v) { _finalMarker = v; emit changed(); }
    bool nextPhaseShown() const { return _nextPhaseShown; }
    bool nextPhaseInteractable() const { return _nextPhaseInteractable; }
    bool endTurnShown() const { return _endTurnShown; }
    bool endTurnInteractable() const { return _endTurnInteractable; }
    bool undoShown() const { return _undoShown; }
    double endTurnGlow() const { return _endTurnGlow; }
    void setEndTurnGlow(double v) { _endTurnGlow = v; emit changed(); }
    double endPhaseGlow() const { return _endPhaseGlow; }
    void setEndPhaseGlow(double v) { _endPhaseGlow = v; emit changed(); }
    bool spoilEffectShown() const { return _spoilShown; }
    int vpEmptyPlays() const { return _vpEmptyPlays; }
    int playerTurnPlays() const { return _playerTurnPlays; }
    int spoiledTurnPlays() const { return _spoiledTurnPlays; }
    QObject* pushObject() const { return _push; }
    QObject* activeObject() const { return _active; }
    QObject* passiveObject() const { return _passive; }
    QObject* manaObject() const { return _mana; }
    QObject* fieldButtonObject() const { return _fieldButton; }
    QObject* tarnsButtonObject() const { return _tarnsButton; }
    QObject* discardButtonObject() const { return _discardButton; }
    QObject* autoExpandObject() const { return _autoExpand; }

signals:
    void changed();
    void shownChanged();
    // A slow scroll of a list ends at once: the layout stops its flick.
    void stopFieldScroll();
    void stopTarnScroll();

private:
    Player* ThePlayer() const;
    bool Ready() const { return _gameState && ThePlayer(); }
    bool IsLocal() const { return _isLocalPlayer; }
    bool IsItsTurn() const;
    bool IsLocalHuman(int seat) const;
    bool Disconnected(int seat) const;
    QString Text(const std::string& key) const;
    QString DisconnectedSuffix(int seat) const;
    QString SeatName(int seat) const;
    void Sound(KTSFXEvent e, float delay = 0) const;
    void ShowSection(ViewedHUDSection section, double position, bool post);
    void Fade(HudFader& fader, const char* property, double to, double duration, Ease ease = Ease::OutSine);
    void ApplyAnimated();
    bool Invokable() const;
    void ResetButtonGlows();
    void CacheLastSelectedObject();
    void SelectLastSelectedObjectIfRequired(HUDControl target);
    // Moves the selection to `target` when nothing is selected and the control that had it last
    // is one of `previouslySelected`.
    void SelectTargetObjectIfRequiredAndAnyWerePreviouslySelected(HUDControl target,
                                                                  std::initializer_list<HUDControl> previouslySelected);
    void ApplyPushSafe();

    HUDServices _services;
    FieldCardServices _fieldServices;  // what the card widgets reach: input, platform, jitter
    GameState* _gameState = nullptr;
    QPointer<SwitchPlayerButton> _playerButton;
    int _seat = -1;
    bool _isLocalPlayer = false;
    bool _shown = true;
    KTPlayerSpriteData _look, _turnLook;

    HUDCardList *_field, *_tarns, *_discard;
    PlayerDeckCard* _onDeck;
    PushButton* _push;
    PlayerActiveResources* _active;
    PlayerPassiveResources* _passive;
    ManaTokenUI* _mana;
    HUDCollectionButton *_fieldButton, *_tarnsButton;
    PlayerSpecificHUDCollectionButton* _discardButton;
    UIAutoExpand* _autoExpand;

    bool _fieldShown = false, _tarnsShown = false, _discardShown = false;
    bool _canPassPhase = true;
    int _lastVPUpdate = 0;
    bool _dragging = false;
    double _fieldScroll = 0;
    bool _onDeckShown = false;
    int _deckCount = 0;
    QString _decayCount = QStringLiteral("0/0");
    double _cardArea = 1;
    QString _owningLabel, _gizmo, _currentPlayer, _currentTurn, _vpPool;
    bool _turnLabelShown = true, _currentTurnShown = true, _finalTurnShown = false, _spoiledTurnShown = false;
    bool _vpHighlightShown = false, _finalMarkerShown = false;
    double _vpHighlight = 0, _vpScale = 1, _finalMarker = 0;
    bool _nextPhaseShown = false, _nextPhaseInteractable = false, _endTurnShown = false, _endTurnInteractable = false;
    bool _undoShown = false, _spoilShown = false;
    int _undoCheck = 0;  // the running undo check's number
    double _endTurnGlow = 0, _endPhaseGlow = 0;
    int _earnedVPFlights = 0;
    HUDControl _lastSelectedObject = HUDControl::None;
    int _vpEmptyPlays = 0, _playerTurnPlays = 0, _spoiledTurnPlays = 0;
    std::vector<std::pair<int32_t, double>> _harvestGlows;
    HudFader _cardAreaFade, _vpHighlightFade, _finalMarkerFade, _endTurnGlowFade, _endPhaseGlowFade;
    TweenPtr _vpPunch;

    // Card movements, highlights and tutorial hooks (player_hud_moves.cpp, player_hud_highlights.cpp).
    // A wait of `seconds` on the HUD's clock: a tween linked to the HUD (none without a clock).
    TweenPtr Wait(double seconds);
    bool Fail(const QString& message);
    void RefreshDeckCount();
    void InitFieldView(DeckCardUI* v, CardRef card, bool withModifier);
    void InitDiscardView(DeckCardUI* v, CardRef card);
    void ReleaseDeckView(QObject* v);
    // The on-deck card has left the deck's place (played, discarded, or none lies there now): its
    // view lets the card go as a field row's view does, so what follows the view (a zoom) learns it.
    void HideOnDeck();
    void ScrollField(double to, double duration, std::function<void()> done = {});
    // Flies a row's root out of `list` to `to` (fading and shrinking when `shrink`); the row goes
    // when it lands. Returns the flight (null on a hidden HUD, where the row went at once).
    TweenPtr FlyOut(HUDCardList* list, QObject* view, HUDFlightEnd to, double duration, bool shrink, bool fade);
    // A tween of one number of a row's look from `from` to `to`, linked to the HUD; it does
    // nothing once the row has gone.
    TweenPtr TweenRow(HUDCardList* list, QObject* view, double from, double to, double duration,
                      std::function<void(HUDCardLook&, double)> apply);
    // Ends when every tween on the row's root has.
    Routine WaitForRowTweens(QObject* view);
    // The rows OrderActiveFirst moved slide to their new places in 0.3 s.
    void SlideMovedRows(HUDCardList* list);
    void UpdateEdgeIndicators(HUDCardList* list, const ListGeometry& g, double scroll, int first);
    void FadeEdge(int which, bool on);
    void LandMovements();
    double FastDuration(double seconds) const;

    QPointer<QQuickItem> _layout;
    QString _lastError;
    int _gainFinalVPPlays = 0, _onDeckEffects = 0, _discardEffects = 0;
    double _onDeckRotation = 0;
    bool _fieldFrozen = false;
    double _tarnScroll = 0;
    std::array<int, 2> _scrollStops{};
    TweenPtr _fieldScrollTween, _onDeckTurn;
    struct RowTween {
        QPointer<QObject> view;  // the row's view it moves
        TweenPtr tween;
    };
    std::vector<RowTween> _rowTweens;  // every flight, fade and slide of the lists' rows
    ListGeometry _fieldGeometry, _tarnGeometry;
    std::array<double, 4> _edge{};
    std::array<bool, 4> _edgeLit{};
    std::array<TweenPtr, 4> _edgeTweens;
    double _spoilGlow = 0, _spoiledY = -45;
    TweenPtr _spoilGlowTween, _spoiledTween;
    bool _fieldNavLocked = false;
    int32_t _purchaseTarget = -1;
    std::array<double, 3> _tutorialGlow{};
    HudFader _tutorialFade[3];
};

}  // namespace kt
