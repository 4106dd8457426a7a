/*
 * Runs two zoom dialogs: one flies a deck card up from its HUD card and keeps the two in step, the
 * other lists the contents of a workshop. The card zoom is a single coroutine, ShowCard, which
 * fills the card, shows it, looks once a frame for a change or a close, and hides it; the cancel
 * key and the HUD card's signal just set flags for that loop. The workshop dialog has no such
 * loop: ShowDialog checks its input, fills pooled rows and starts the show, and the cancel key
 * starts the hide. Setup has to come before either can open. Coroutines here hold a QPointer to
 * their dialog, because it may be destroyed while they wait.
 */
#include "ui/board/zoom/field_card_dialogs.h"  // first: rules before Qt

#include <QPointer>

#include <algorithm>

#include "engine/log.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/indices.h"
#include "ui/board/zoom/zoom_run.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/cards/views/side_rules.h"

namespace kt {

using zoom::Seat;

// ---- KTFieldCardInfoDialogRoot ---------------------------------------------------------------

KTFieldCardInfoDialogRoot::KTFieldCardInfoDialogRoot(QQuickItem* parent) : ZoomDialogRoot(parent) {}
KTFieldCardInfoDialogRoot::~KTFieldCardInfoDialogRoot() = default;

// Without tweens this returns before the base is set up, so a later call can still succeed. Until
// then _cardUI stays null and ShowCard ends at once.
void KTFieldCardInfoDialogRoot::Setup(const ZoomServices& services) {
    if (IsSetUp() || !services.cards.tweens) return;
    ZoomDialogRoot::Setup(services);
    _cardUI = new FieldCardInfoCard(services.cards, this, services.flight);
    _cardUI->Root()->setActive(false);
    emit setUpChanged();
}

// Ends once the zoom is closed and hidden again. gameState and cardIndex are kept by address and
// must live until the follow loop ends; a null cardIndex means the game's own index.
Routine KTFieldCardInfoDialogRoot::ShowCard(ADeckCardUI& deckCard, CardRoot& sourceRoot, const CardIndex* cardIndex,
                                            GameState& gameState, bool shouldEverGlow) {
    // A request made while the dialog is busy is dropped and not queued.
    if (!_cardUI || IsBusy()) co_return;
    Player* owner = Seat(gameState, deckCard.OwningPlayerIdx);
    if (!owner || deckCard.CardRef.IsNull()) {
        Log::Warning("The field card zoom was asked for a card or seat the game does not have");
        co_return;
    }
    const QPointer<KTFieldCardInfoDialogRoot> self(this);
    const QPointer<QObject> rootGuard(&sourceRoot);
    _deckCard = &deckCard;
    _sourceRoot = &sourceRoot;
    _complete = false;
    _gameState = &gameState;
    _cardIndex = cardIndex;
    _shouldEverGlow = shouldEverGlow;
    // Remembered so that FollowDeckCard can close the zoom when the card moves, for example from
    // the field to the discard.
    _place = PlaceOf(*owner, deckCard.CardRef.ID);
    Fill(deckCard, *owner);
    // The zoom follows the HUD card while it is open (FollowDeckCard, once a frame at most).
    _followDue = false;
    disconnect(_following);
    // The signal just raises a flag, so several changes within one frame cost one refresh.
    _following = connect(&deckCard, &ADeckCardUI::contentChanged, this, [this] { _followDue = true; });
    PublishUX("CardZoomMessage");

    Routine show = Show();
    co_await show;
    // A cancel during the show has already set _complete, so the loop is skipped and the card goes
    // straight to hiding. self is tested first because the members are gone with the dialog.
    while (self && !_complete) {
        if (_followDue) FollowDeckCard();
        // FollowDeckCard may have just closed the zoom; leaving here saves a frame's wait.
        if (_complete) break;
        co_await NextFrame{};
        // A HUD card gone while the zoom was open closes it.
        if (self && !_deckCard) _complete = true;
    }
    if (!self) co_return;
    disconnect(_following);
    // With the game pointer cleared, UpdateUsable does nothing while the card flies back.
    _gameState = nullptr;
    _cardIndex = nullptr;
    Routine hide = Hide();
    co_await hide;
}

// None stands for anywhere else and counts as a place too: a card zoomed from there closes the
// zoom once it turns up in one of the other three.
KTFieldCardInfoDialogRoot::Place KTFieldCardInfoDialogRoot::PlaceOf(const Player& owner, int32_t cardId) {
    if (owner.OnDeck && owner.OnDeck->ID == cardId) return Place::OnDeck;
    if (zoom::ContainsId(owner.Field, cardId)) return Place::Field;
    if (zoom::ContainsId(owner.Discard, cardId)) return Place::Discard;
    return Place::None;
}

// A snapshot of what the zoom shows of the card, compared with the last one to decide whether a
// refill is due. The modifier and its slot are read just when there is a modifier, so a leftover
// slot does not pass for a change.
KTFieldCardInfoDialogRoot::Shown KTFieldCardInfoDialogRoot::ShownOf(const ADeckCardUI& deckCard) const {
    Shown shown;
    shown.card = deckCard.CardRef.ID;
    shown.hasModifier = deckCard.HasCurrencyModifier;
    if (shown.hasModifier) {
        shown.modifier = deckCard.GetCurrentModifier();
        shown.selectedSlot = deckCard.SelectedSlot;
    }
    // A card missing from the index must not be looked up, so the snapshot then holds the id and
    // modifier alone.
    if (!_gameState || !(_cardIndex ? _cardIndex : &_gameState->GetCardIndex())->Contains(shown.card)) return shown;
    const Card& card = deckCard.CardRef.GetCard(_cardIndex ? *_cardIndex : _gameState->GetCardIndex());
    // Empty places are skipped, and the upgraded mark counts for leaders alone.
    for (const Advancement* adv : card.Advancements())
        if (adv) shown.advancements.emplace_back(adv->ID, adv->IsLeader() && adv->Upgraded(), adv->Active);
    if (const auto& lent = card.TempAbility()) shown.lent = lent->Ability;
    return shown;
}

// Used for the first fill and for refills. _gameState must be set, and Init comes first because
// the modifier, ability and highlights are laid over the card it puts in.
void KTFieldCardInfoDialogRoot::Fill(ADeckCardUI& deckCard, Player& owner) {
    GameState& gameState = *_gameState;
    _shown = ShownOf(deckCard);
    _cardUI->Init(deckCard.CardRef, _cardIndex, deckCard.OwningPlayerIdx, gameState);
    if (deckCard.HasCurrencyModifier) {
        _cardUI->SelectedSlot = deckCard.SelectedSlot;
        _cardUI->InitTemporaryResourceModifier(deckCard.GetCurrentModifier(), true);
    }
    _cardUI->InitTemporaryAbility(false);
    if (_shouldEverGlow) _cardUI->HighlightUsableAdvancements(owner, gameState);
    QStringList plain;
    for (QObject* slot : _cardUI->slotViews()) {
        // A side without rules rows of its own says what it does, so that no slot of the zoom
        // shows a bare name: a leader's starting side in its set's words, an Advancement that only
        // yields by its yield first.
        auto* view = qobject_cast<AInlineAdvancementUI*>(slot);
        // A slot without an inline view still adds an empty text, so that text i stays with slot
        // i.
        if (!view) plain << QString();
        else if (view->isLeader()) plain << PlainSideText(view->Info(), Services()->cards);
        else plain << YieldFirstSideText(view->Info(), Services()->cards);
    }
    if (plain != _slotPlainTexts) {
        _slotPlainTexts = plain;
        emit slotTextsChanged();
    }

    // The first leader on the card that keeps a workshop (an empty one too) offers it.
    _advRefForWorkshop = AdvancementRef();
    bool workshop = false;
    const Card& card = deckCard.CardRef.GetCard(_cardIndex ? *_cardIndex : gameState.GetCardIndex());
    for (const AdvancementRef& ref : card.AdvancementRefs()) {
        if (!ref.GetAdvancement(gameState.GetAdvancementIndex()).IsLeader()) continue;
        // No workshop at all moves on to the next leader. With leaders A and B where just B keeps
        // one, the button opens B's.
        if (!owner.GetWorkshop(ref)) continue;
        _advRefForWorkshop = ref;
        workshop = true;
        break;
    }
    if (_showWorkshopButton != workshop) {
        _showWorkshopButton = workshop;
        emit workshopChanged();
    }
}

void KTFieldCardInfoDialogRoot::FollowDeckCard() {
    // Cleared before the work, so a change signalled during the refill raises it again and is
    // handled on a later frame.
    _followDue = false;
    ADeckCardUI* deckCard = _deckCard;
    Player* owner = deckCard && _gameState ? Seat(*_gameState, deckCard->OwningPlayerIdx) : nullptr;
    // The HUD card shows another card now, or the card has left the place it was zoomed from
    // (its HUD card let it go): nothing is left to follow.
    if (!owner || deckCard->CardRef.ID != _shown.card || PlaceOf(*owner, _shown.card) != _place) {
        _complete = true;
        return;
    }
    // The HUD card may signal a change that the zoom does not show; an equal snapshot avoids a
    // needless refill.
    if (ShownOf(*deckCard) == _shown) return;
    Fill(*deckCard, *owner);
    _cardUI->ShowFilled(ANIM_IN_DURATION);
}

// Renews the highlights without a refill, and does nothing once the zoom is closing.
void KTFieldCardInfoDialogRoot::UpdateUsable() {
    ADeckCardUI* deckCard = _deckCard;
    if (!_shouldEverGlow || !_gameState || !deckCard || _complete) return;
    if (Player* owner = Seat(*_gameState, deckCard->OwningPlayerIdx))
        _cardUI->HighlightUsableAdvancements(*owner, *_gameState);
}

Routine KTFieldCardInfoDialogRoot::ShowRoutine() {
    SetOpen(true);
    // The card stands left of its rules on a wide screen, above them on an upright one.
    const double w = width() > 0 ? width() : 1920, h = height() > 0 ? height() : 1080;
    // Deck cards are drawn kDeckCardWidth wide and up to about 400 tall.
    if (h > w) PlaceZoomedRoot(*_cardUI->Root(), {w / 2, h * 0.27}, std::min(0.42 * h / 400, 0.7 * w / kDeckCardWidth));
    else PlaceZoomedRoot(*_cardUI->Root(), {w * 0.33, h * 0.47}, 0.8 * h / 400);
    FadeBackdrop(1, ANIM_IN_DURATION);
    // The close key, and the workshop key where the card keeps one.
    FadeButtons(1, ANIM_IN_DURATION);
    // Without a source there is nothing to fly from; the dialog is already open and its fades run
    // on.
    if (!_sourceRoot) co_return;
    _cardUI->Show(*_sourceRoot, ANIM_IN_DURATION);
    Routine flown = WaitForFlight(_cardUI->Flight(), false);
    co_await flown;
}

Routine KTFieldCardInfoDialogRoot::HideRoutine() {
    FadeBackdrop(0, ANIM_OUT_DURATION);
    FadeButtons(0, ANIM_OUT_DURATION);
    _cardUI->Hide(ANIM_OUT_DURATION);
    const QPointer<KTFieldCardInfoDialogRoot> self(this);
    Routine flown = WaitForFlight(_cardUI->Flight(), true);
    // The fades and the flight run together, but the wait is for the flight. The card's resources
    // and both source pointers are let go after it, since the flight may still need them.
    co_await flown;
    if (!self) co_return;
    _cardUI->FreeResources();
    _cardUI->Root()->setActive(false);
    _deckCard = nullptr;
    _sourceRoot = nullptr;
    SetOpen(false);
}

// Closes nothing itself: ShowCard's loop sees the flag and runs the hide.
void KTFieldCardInfoDialogRoot::OnCancelPressed() { _complete = true; }

// Passes the seat and the leader found by Fill to the board's slot; the zoom itself stays open.
void KTFieldCardInfoDialogRoot::OpenWorkshop() {
    ADeckCardUI* card = _deckCard;
    if (!card || !IsOpen() || !_showWorkshopButton) return;
    PlaySound(KTSFXEvent::Click);
    if (const ZoomServices* s = Services(); s && s->boardSlots.OpenWorkshop)
        s->boardSlots.OpenWorkshop->Invoke(card->OwningPlayerIdx, _advRefForWorkshop.ID,
                                          static_cast<int32_t>(WorkshopType::Barkarb));
}

// ---- KTWorkshopDialogRoot --------------------------------------------------------------------

KTWorkshopDialogRoot::KTWorkshopDialogRoot(QQuickItem* parent)
    : ZoomDialogRoot(parent), _advancementsModel(new ObjectListModel(this)) {}
KTWorkshopDialogRoot::~KTWorkshopDialogRoot() = default;

void KTWorkshopDialogRoot::Setup(const ZoomServices& services) {
    if (IsSetUp()) return;
    ZoomDialogRoot::Setup(services);
    emit setUpChanged();
}

// Returns false with the reason in _lastError and leaves the rows and title untouched. The checks
// stop at the first fault, so a bad type together with a bad seat reports the type.
bool KTWorkshopDialogRoot::ShowDialog(int playerIdx, GameState& gameState,
                                      const std::vector<IPhysicalCardRef>& workshopCards, int workshopType) {
    _lastError.clear();
    QString key;
    switch (workshopType) {
        case static_cast<int>(WorkshopType::Barkarb): key = QStringLiteral("ui_workshop_barkarb"); break;
        case static_cast<int>(WorkshopType::SpectralTree): key = QStringLiteral("ui_workshop_spectral_tree"); break;
        default: _lastError = "workshopType out of range: " + std::to_string(workshopType); break;
    }
    Player* player = Seat(gameState, playerIdx);
    if (_lastError.empty() && !player) _lastError = "playerIdx names no seat: " + std::to_string(playerIdx);
    if (_lastError.empty() && !Services()) _lastError = "the workshop dialog is not set up";
    if (_lastError.empty() && IsBusy()) _lastError = "the workshop dialog is already open";
    if (!_lastError.empty()) {
        Log::Error("The workshop dialog was refused: " + _lastError);
        return false;
    }
    _titleKey = key;

    _advancements.clear();
    _tarns.clear();
    // Refs of other kinds are left out without an error.
    for (const IPhysicalCardRef& ref : workshopCards) {
        if (ref.Type == ePCard::Advancement) _advancements.emplace_back(ref.ID);
        else if (ref.Type == ePCard::TarnCard) _tarns.emplace_back(ref.ID);
    }
    // The old rows are freed while _shownRows still holds the old count. The pool grows but does
    // not shrink: after 3 rows, showing 5 makes 2 more, and showing 2 next leaves 3 waiting.
    for (std::size_t i = 0; i < _shownRows; ++i) _pool[i]->FreeResources();
    while (_pool.size() < _advancements.size()) _pool.push_back(new WorkshopAdvancementEntry(Services()->cards, this));
    _shownRows = _advancements.size();
    QList<QObject*> rows;
    for (std::size_t i = 0; i < _shownRows; ++i) {
        _pool[i]->Init(_advancements[i], gameState, *player);
        rows.push_back(_pool[i]);
    }
    _advancementsModel->Set(rows);
    emit titleChanged();
    SetOpen(true);
    SelectDefaultButton();
    // If the routine cannot start, the end values of its fades are set directly, so the dialog is
    // not left open but invisible.
    if (!StartRoutine(Show(), "workshop dialog show")) {
        setBackdropOpacity(1);
        setButtonsOpacity(1);
    }
    return true;
}

void KTWorkshopDialogRoot::OnCancelPressed() {
    if (!IsOpen()) return;
    PlaySound(KTSFXEvent::Click);
    // The fallback jumps to the state HideRoutine would have reached, so the dialog closes either
    // way.
    if (!StartRoutine(HideAfterShow(), "workshop dialog hide")) {
        setBackdropOpacity(0);
        setButtonsOpacity(0);
        SetOpen(false);
    }
}

// The first _shownRows entries of the pool; later ones are spares from a longer list. The entries
// stay the dialog's own.
std::vector<WorkshopAdvancementEntry*> KTWorkshopDialogRoot::Rows() const {
    return {_pool.begin(), _pool.begin() + static_cast<std::ptrdiff_t>(_shownRows)};
}

// Waits a single frame and not for the fades, which run on for 0.2 seconds.
Routine KTWorkshopDialogRoot::ShowRoutine() {
    FadeBackdrop(1, 0.2);
    FadeButtons(1, 0.2);
    co_await NextFrame{};
}

Routine KTWorkshopDialogRoot::HideRoutine() {
    FadeButtons(0, 0.2);
    const TweenPtr backdrop = FadeBackdrop(0, 0.2);
    const QPointer<KTWorkshopDialogRoot> self(this);
    // Without a tween there is nothing to wait for and the dialog closes at once; otherwise it
    // stays open until the backdrop has faded.
    if (backdrop) co_await *backdrop;
    if (self) SetOpen(false);
}

}  // namespace kt
