/*
 * Runs the market card zooms as coroutines, from a small card to its large copy and back. ShowCard
 * stores the run's inputs in members, fills the copy, works out for the local and the viewed seat
 * what the card allows, then waits on _complete. Button, drag and purchase callbacks arrive
 * meanwhile and mostly just set flags, which the code after the wait reads to choose how the copy
 * leaves. The small card's market look is recomputed once the copy has gone. The dialog may be
 * destroyed during a wait, so a QPointer to it is tested before members are touched again.
 */
#include "ui/board/zoom/market_zoom_dialogs.h"  // first: rules before Qt

#include <QPointer>

#include "engine/log.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/kit/text/icon_glyphs.h"
#include "ui/board/zoom/zoom_run.h"

namespace kt {

namespace {

// A type without a case gives an empty name. VP maps to "turnvp", the points a card yields; a
// card's own points use "finalvp" or "negativevp" in the callers.
QString IconOfToken(Currency::eCurrencyType type) {
    using T = Currency::eCurrencyType;
    switch (type) {
        case T::Decay: return QStringLiteral("decay");
        case T::Growth: return QStringLiteral("growth");
        case T::Mana: return QStringLiteral("mana");
        case T::VP: return QStringLiteral("turnvp");
        case T::AnimalSpirit: return QStringLiteral("animal");
        case T::ForestSpirit: return QStringLiteral("forest");
        case T::SkySpirit: return QStringLiteral("sky");
        case T::WildSpirit: return QStringLiteral("wild");
        case T::Guardian: return QStringLiteral("guardian");
        case T::CurseToken: return QStringLiteral("curse");
    }
    return {};
}

// Adds one name per token entry and keeps duplicates: two Decay entries add "decay" twice. A null
// list adds nothing.
void AddTokens(QStringList& names, const SpiritTokenList* tokens) {
    if (!tokens) return;
    for (const ResourceTokenEntry* token : tokens->TokensContainer()) names.push_back(IconOfToken(token->ResourceType));
}

// The icons an Advancement's face shows: its cost and points, its yields and tokens, the eclipse
// mark, then those of its rules text.
QStringList IconsOnAdvancement(const AdvancementCardUI& card) {
    QStringList names;
    const AdvancementInfo* info = card.Info();
    // Without an info the list stays empty, so the card must have been through Init first.
    if (!info) return names;
    if (info->costShown()) names.push_back(QStringLiteral("manatoken"));
    if (info->finalVPShown()) names.push_back(info->finalVPNegative() ? QStringLiteral("negativevp") : QStringLiteral("finalvp"));
    if (const auto* yields = qobject_cast<const AdvancementYieldTab*>(card.yieldTabObject())) {
        // The amount does not matter: a yield of three Mana icons still adds "mana" once.
        if (yields->manaIcons() > 0) names.push_back(QStringLiteral("mana"));
        if (yields->vpShown()) names.push_back(QStringLiteral("turnvp"));
        AddTokens(names, yields->SpiritTokens());
    }
    if (info->Guardians() && info->Guardians()->count() > 0) names.push_back(QStringLiteral("guardian"));
    if (info->eclipsableShown()) names.push_back(QStringLiteral("eclipse"));
    for (const AdvancementDescriptionTemplate* row : info->ShownRows()) names += IconNamesIn(row->text());
    return names;
}

// The icons a Tarn card's face shows: its spirit cost, Mana and points, then its rules text's.
QStringList IconsOnTarn(const TarnCardUI& card) {
    QStringList names;
    AddTokens(names, card.SpiritTokens());
    if (card.manaShown()) names.push_back(QStringLiteral("mana"));
    // Points above and below zero are tested separately here, so a card showing both lists both
    // icons.
    if (card.positiveShown()) names.push_back(QStringLiteral("finalvp"));
    if (card.negativeShown()) names.push_back(QStringLiteral("negativevp"));
    if (card.descriptionShown()) names += IconNamesIn(card.description());
    return names;
}

}  // namespace


using zoom::ClanOf;
using zoom::ContainsId;
using zoom::IsLocalHarvest;
using zoom::Seat;
using zoom::ViewedSeat;

// ---- KTAdvancementInfoDialogRoot -------------------------------------------------------------

KTAdvancementInfoDialogRoot::KTAdvancementInfoDialogRoot(QQuickItem* parent) : ZoomDialogRoot(parent) {}

// The handlers capture this, so they must leave the market's delegates before the dialog is gone.
// Inside a destructor the call reaches this class's own override, which the base destructor could
// no longer do.
KTAdvancementInfoDialogRoot::~KTAdvancementInfoDialogRoot() { InstallDragHandlers(false); }

void KTAdvancementInfoDialogRoot::Setup(const ZoomServices& services) {
    // When the base set-up declines, _cardUI is not made here; while it is null, ShowCard ends at
    // once.
    if (!SetupCardZoom(services)) return;
    _cardUI = MakeZoomedCard<AdvancementInfoCard>(services);
    emit setUpChanged();
}

Routine KTAdvancementInfoDialogRoot::ShowCard(CommonsAdvancementCard& commonsCard, std::optional<double> expandedScale,
                                              GameState& gameState, ZoomViewer viewer) {
    // Tested before any member is written, so a refused call leaves the inputs and flags of the
    // running one intact.
    if (!_cardUI || IsBusy()) co_return;
    Player* local = Seat(gameState, viewer.localPlayerIdx);
    if (!local || !commonsCard.AdvancementRef) {
        Log::Warning("The Advancement zoom was asked for a card or seat the game does not have");
        co_return;
    }
    // Lives in the coroutine's frame, not in the dialog, and turns null when the dialog is
    // destroyed.
    const QPointer<KTAdvancementInfoDialogRoot> self(this);
    _commonsCard = &commonsCard;
    _expandedScale = expandedScale;
    _gameState = &gameState;
    // The parameter is moved from here, so the code below reads _viewer.
    _viewer = std::move(viewer);
    _complete = false;
    _purchased = false;
    _playerButton = {};

    _cardUI->Init(*commonsCard.AdvancementRef, gameState, *local);
    // Reads the zoomed copy, so it has to follow Init; earlier it would list the icons of the
    // previous card.
    ShowSymbols(IconsOnAdvancement(*_cardUI));
    const bool isHarvestPhase = IsLocalHarvest(gameState, _viewer.localPlayerIdx);
    Player& viewed = *Seat(gameState, ViewedSeat(gameState, _viewer));
    const int32_t id = commonsCard.AdvancementRef->ID;
    // Two seats are asked: affordable is about the local seat, tinted about the seat being viewed.
    // If seat 0 looks at seat 1's board and only seat 1 can pay, affordable is false and tinted is
    // true, and the frame fade follows tinted.
    const bool affordable = ContainsId(local->EvaluatePurchasableAdvancements(gameState), id);
    const bool tinted = ContainsId(viewed.EvaluatePurchasableAdvancements(gameState), id);
    _fadeFrame = tinted;
    _cardUI->SetAffordable(affordable, tinted, isHarvestPhase, ClanOf(viewed), _viewer.isLocalSpectator);
    PublishUX("CardZoomMessage");
    _clanIdx = ClanOf(*local);

    Routine shown = ShowUntil(_complete);
    co_await shown;
    if (!self) co_return;

    // The flight out runs here, before Hide(), because _purchased decides its target and duration:
    // 0.6 s to the buyer's button or 0.2 s back to the small card.
    FadeBackdrop(0, ANIM_OUT_DURATION);
    if (_purchased)
        _cardUI->HideToPlayer(ANIM_OUT_LONG_DURATION, _fadeFrame, _playerButton);
    else
        _cardUI->Hide(ANIM_OUT_DURATION, _fadeFrame);
    Routine flown = WaitForFlight(_cardUI->Flight(), true);
    co_await flown;
    if (!self) co_return;
    // Comes after the flight, so the small card gets its look back when the copy has arrived.
    RestoreCommonsCard();
    _cardUI->FreeResources();
    _cardUI->Root()->setActive(false);
    CloseCardZoom();
    Routine hide = Hide();
    co_await hide;
}

void KTAdvancementInfoDialogRoot::RestoreCommonsCard() {
    CommonsAdvancementCard* card = _commonsCard;
    // The small card may have been destroyed or emptied by a purchase while the zoom was open;
    // then there is nothing to restore.
    if (!card || !_gameState || !card->AdvancementRef) return;
    // The ID is read now, not remembered from the start, so a slot refilled in the meantime is
    // judged by its new card.
    zoom::RestoreMarketCard(*card, card->AdvancementRef->ID, *_gameState, _viewer,
                            [this](Player& p) { return p.EvaluatePurchasableAdvancements(*_gameState); });
}

// Takes no arguments, so ShowCard must have set _commonsCard, _expandedScale, _fadeFrame and
// _clanIdx beforehand. If the small card has gone, the zoom opens without a flight.
Routine KTAdvancementInfoDialogRoot::ShowRoutine() {
    OpenCardZoom(ANIM_IN_DURATION, false);
    CommonsAdvancementCard* card = _commonsCard;
    if (!card) co_return;
    Routine flown = FlyZoomedCardIn(*_cardUI, card, *card->Root(), _expandedScale, ANIM_IN_DURATION, _fadeFrame, _clanIdx);
    co_await flown;
}

// Matches by ID and leaves _complete alone. ShowCard looks at _purchased once, right after the
// wait, so a call during the flight out no longer redirects it; the next ShowCard clears both
// values.
void KTAdvancementInfoDialogRoot::OnPurchased(const ZoomDestination& playerButton, AdvancementRef purchased) {
    if (!_commonsCard || !_commonsCard->AdvancementRef || _commonsCard->AdvancementRef->ID != purchased.ID) return;
    _purchased = true;
    _playerButton = playerButton;
}

void KTAdvancementInfoDialogRoot::OnCancelPressed() { _complete = true; }

void KTAdvancementInfoDialogRoot::InstallDragHandlers(bool on) {
    const ZoomServices* s = Services();
    if (!s) return;
    if (!on) {
        s->marketSlots->DelegateAdvancementDragStart.Remove(_dragStartHandler);
        s->marketSlots->DelegateAdvancementDragEnd.Remove(_dragEndHandler);
        // Zero marks the handlers as not installed, which lets a later call with true add them
        // again.
        _dragStartHandler = _dragEndHandler = 0;
        return;
    }
    // Both handlers are added and removed together, so testing one is enough to prevent a double
    // registration.
    if (_dragStartHandler) return;
    MarketSlots& market = *s->marketSlots;
    _dragStartHandler = market.DelegateAdvancementDragStart.Add([this](const Advancement*) { OnDragStart(); });
    // The delegate reports drags of other market cards too; without the comparison, dropping one
    // of those would close this dialog.
    _dragEndHandler = market.DelegateAdvancementDragEnd.Add([this](AdvancementCardUI* card, MarketPointerEvent) {
        if (card == _cardUI) OnDragEnd();
    });
}


void KTAdvancementInfoDialogRoot::OnDragStart() {
    // The start delegate passes the Advancement, not the card view, so the copy's own flight is
    // asked whether it is the one being dragged.
    if (_cardUI && _cardUI->Flight().Dragging()) FadeBackdrop(0, 0.2);
}

// The drop bought the card or not (the board's drag-end slot decides); the dialog closes either way.
void KTAdvancementInfoDialogRoot::OnDragEnd() { OnCancelPressed(); }

// ---- KTTarnInfoDialogRoot --------------------------------------------------------------------

KTTarnInfoDialogRoot::KTTarnInfoDialogRoot(QQuickItem* parent) : ZoomDialogRoot(parent) {}

KTTarnInfoDialogRoot::~KTTarnInfoDialogRoot() { InstallDragHandlers(false); }

void KTTarnInfoDialogRoot::Setup(const ZoomServices& services) {
    if (!SetupCardZoom(services)) return;
    _cardUI = MakeZoomedCard<TarnInfoCard>(services);
    emit setUpChanged();
}

void KTTarnInfoDialogRoot::SetButtons(bool useShown, bool purchaseOn, bool useOn) {
    // The three values share one signal, raised once per real change.
    if (_useShown == useShown && _purchaseOn == purchaseOn && _useOn == useOn) return;
    _useShown = useShown;
    _purchaseOn = purchaseOn;
    _useOn = useOn;
    emit buttonsChanged();
}

Routine KTTarnInfoDialogRoot::ShowCard(TarnCardUI& sourceCard, CardRoot& sourceRoot, std::optional<double> expandedScale,
                                       GameState& gameState, ZoomViewer viewer, bool displayUseButton) {
    if (!_cardUI || IsBusy()) co_return;
    Player* local = Seat(gameState, viewer.localPlayerIdx);
    if (!local || !sourceCard.TarnCardRef) {
        Log::Warning("The Tarn card zoom was asked for a card or seat the game does not have");
        co_return;
    }
    const QPointer<KTTarnInfoDialogRoot> self(this);
    _sourceCard = &sourceCard;
    _sourceRoot = &sourceRoot;
    // _sourceRoot is a raw pointer; this QPointer turns null when the root is destroyed, and
    // ShowRoutine tests it before dereferencing the raw one.
    _sourceRootGuard = &sourceRoot;
    _expandedScale = expandedScale;
    _gameState = &gameState;
    _viewer = std::move(viewer);
    _complete = false;
    _wasPurchased = false;
    _useCard = false;
    SetRefusal({});

    // A local copy, so the ID is still at hand for UseTarnCard after the wait, even if the source
    // card has gone.
    const TarnCardRef ref = *sourceCard.TarnCardRef;
    _cardUI->Init(ref, gameState, ClanOf(*local));
    ShowSymbols(IconsOnTarn(*_cardUI));
    const int32_t viewedSeat = ViewedSeat(gameState, _viewer);
    Player& viewed = *Seat(gameState, viewedSeat);
    if (displayUseButton) {
        // All three must hold: with seat 0 local and on turn but seat 1's area in view, the card
        // is not usable. Spectating is left out here and switches off just the button below.
        const bool usable = IsUsable(ref, *local, gameState) && gameState.Turn.PlayerIdx == _viewer.localPlayerIdx &&
                            viewedSeat == _viewer.localPlayerIdx;
        SetButtons(true, false, usable && !_viewer.isLocalSpectator);
        _cardUI->SetUsable(usable, true, ClanOf(viewed), true);
    } else {
        const bool isHarvestPhase = IsLocalHarvest(gameState, _viewer.localPlayerIdx);
        const bool affordable = ContainsId(local->EvaluatePurchasableTarnCards(gameState), ref.ID);
        const bool tinted = ContainsId(viewed.EvaluatePurchasableTarnCards(gameState), ref.ID);
        _fadeFrame = tinted;
        _cardUI->SetAffordable(affordable, tinted, isHarvestPhase, ClanOf(viewed), _viewer.isLocalSpectator, true);
        // The key follows the local seat's affordability, not the tint, which may belong to
        // another seat.
        SetButtons(false, isHarvestPhase && affordable && !_viewer.isLocalSpectator, false);
    }
    PublishUX("CardZoomMessage");
    _clanIdx = ClanOf(*local);

    Routine shown = ShowUntil(_complete);
    co_await shown;
    if (!self) co_return;
    // _useCard records the press and _useOn that it is still allowed; OnPurchased clears the
    // latter. The slot is raised after the wait but before the card flies back, and its handler
    // may destroy the dialog, hence the test that follows.
    if (_useCard && _useOn) {
        if (const ZoomServices* s = Services(); s && s->boardSlots.UseTarnCard) s->boardSlots.UseTarnCard->Invoke(ref.ID);
        if (!self) co_return;
    }
    Routine hide = Hide();
    co_await hide;
    if (!self) co_return;
    RestoreSourceCard();
}

Routine KTTarnInfoDialogRoot::ShowRoutine() {
    OpenCardZoom(0.4, true);
    if (!_sourceRootGuard) co_return;
    Routine flown = FlyZoomedCardIn(*_cardUI, _sourceCard.data(), *_sourceRoot, _expandedScale, 0.4, _fadeFrame, _clanIdx);
    co_await flown;
}

Routine KTTarnInfoDialogRoot::HideRoutine() {
    StopFades();
    // Started before the card's flight and awaited after it, so the two run side by side. The
    // result can be null, in which case there is nothing to wait for.
    const TweenPtr backdrop = FadeBackdrop(0, 0.2);
    FadeButtons(0, 0.2);
    const QPointer<KTTarnInfoDialogRoot> self(this);
    // Also true after another seat's purchase, so the copy does not fly back to a card that has
    // been sold.
    if (!_wasPurchased) {
        _cardUI->Hide(0.2, false, _fadeFrame);
        Routine flown = WaitForFlight(_cardUI->Flight(), true);
        co_await flown;
        if (!self) co_return;
    } else if (_cardUI->Flight().Target()) {
        // Bought: the small card is the buyer's flight's now; the copy leaves without flying back.
        _cardUI->Flight().Forget();
        _cardUI->Root()->setActive(false);
    }
    if (backdrop) co_await *backdrop;
    if (!self) co_return;
    CloseCardZoom();
}

void KTTarnInfoDialogRoot::RestoreSourceCard() {
    // A seat's own Tarn card is no CommonsTarnCard, so the cast gives null and its look is left
    // alone; a destroyed source gives null as well.
    auto* card = qobject_cast<CommonsTarnCard*>(_sourceCard.data());
    if (!card || !_gameState || !card->TarnCardRef) return;
    zoom::RestoreMarketCard(*card, card->TarnCardRef->ID, *_gameState, _viewer,
                            [this](Player& p) { return p.EvaluatePurchasableTarnCards(*_gameState); });
}

// Leaves _complete unset: the dialog stays open until OnPurchased or OnCancelPressed answers.
void KTTarnInfoDialogRoot::OnPurchasePressed() {
    // A press the board does not allow (outside the harvest, unaffordable, spectating, after a
    // cancel or another seat's purchase) raises nothing.
    if (!IsOpen() || _complete || !_purchaseOn || !_cardUI || !_cardUI->TarnCardRef) return;
    PlaySound(KTSFXEvent::Click);
    // Cleared before the slot is raised, so a refusal reported from inside that call is not wiped.
    SetRefusal({});
    PublishUX("PurchaseTarnClickMessage");
    if (const ZoomServices* s = Services(); s && s->boardSlots.PurchaseTarnCard)
        s->boardSlots.PurchaseTarnCard->Invoke(_cardUI->TarnCardRef->ID);
}

void KTTarnInfoDialogRoot::OnUsePressed() {
    if (!IsOpen() || _complete || !_useOn) return;
    PlaySound(KTSFXEvent::Click);
    // Closes through the cancel path, which keeps _useOn as it was; ShowCard needs it still set to
    // raise the use.
    OnCancelPressed();
    _useCard = true;
}

// Does not go through OnCancelPressed, which returns early once _complete is set: a purchase
// confirmed just after a cancel must still set _wasPurchased.
void KTTarnInfoDialogRoot::OnPurchased() {
    if (!IsOpen()) return;
    _complete = true;
    _wasPurchased = true;
    SetButtons(_useShown, false, false);
}

void KTTarnInfoDialogRoot::OnCancelPressed() {
    if (_complete) return;
    _complete = true;
    SetButtons(_useShown, false, _useOn);
}

// The press itself never switched the purchase key off, so nothing has to switch it on again here.
bool KTTarnInfoDialogRoot::OnPurchaseRefused(const QString& reasonKey) {
    if (!IsOpen() || _complete) return false;
    SetRefusal(Text(reasonKey));
    // A drag of the zoomed card faded the board's dimming and the keys.
    FadeBackdrop(1, 0.2);
    FadeButtons(1, 0.2);
    return true;
}

void KTTarnInfoDialogRoot::SetRefusal(const QString& text) {
    if (_refusal == text) return;
    _refusal = text;
    emit refusalChanged();
}

// Hides the copy without touching _complete, so the run goes on until another call ends it.
void KTTarnInfoDialogRoot::HideCardUI() {
    if (!_cardUI) return;
    _cardUI->OnPurchased();
    _cardUI->Flight().Forget();
    _cardUI->Root()->setActive(false);
}

// Setting _wasPurchased without _complete keeps the dialog open and changes just how it closes
// later.
void KTTarnInfoDialogRoot::OnOtherPlayerPurchase(const ZoomDestination&, TarnCardRef purchasedRef) {
    if (!_sourceCard || !_sourceCard->TarnCardRef || _sourceCard->TarnCardRef->ID != purchasedRef.ID) return;
    SetButtons(_useShown, false, _useOn);
    _wasPurchased = true;
}

// Unlike the Advancement zoom, this one does not watch the drag's end; a drop is answered through
// OnPurchased, OnCancelPressed or OnPurchaseRefused.
void KTTarnInfoDialogRoot::InstallDragHandlers(bool on) {
    const ZoomServices* s = Services();
    if (!s) return;
    if (!on) {
        s->marketSlots->DelegateTarnDragStart.Remove(_dragStartHandler);
        _dragStartHandler = 0;
    } else if (!_dragStartHandler) {
        _dragStartHandler = s->marketSlots->DelegateTarnDragStart.Add([this](const TarnCard*) { OnDragStart(); });
    }
}

void KTTarnInfoDialogRoot::OnDragStart() {
    if (!_cardUI || !_cardUI->Flight().Dragging()) return;
    FadeBackdrop(0, 0.2);
    FadeButtons(0, 0.2);
}

}  // namespace kt
