/*
 * Runs a row of cards that the player reorders by pointer or pad, and answers with their ids in
 * the new order. ReorderRow turns item coordinates into places, counted in cells, and hands them
 * to the dialog, which asks the plain place rules for a target and lets MoveCard change the row;
 * pad steps reach MoveCard without those rules. Both ways of moving share _currentDraggedCard, so
 * while one holds a card the other cannot start. Open fills _order, and from then on the card at
 * index i has _place i.
 */
#include "ui/dialogs/reorder_dialog.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlEngine>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/log.h"
#include "ui/host/host.h"

namespace kt {

// The row is the one dialog item the layouts create themselves.
void RegisterDialogItems() { qmlRegisterType<ReorderRow>("KessaTarn.Dialogs", 1, 0, "ReorderRow"); }
// Runs when the QCoreApplication is constructed, so the type is known before a layout that imports
// it is loaded.
Q_COREAPP_STARTUP_FUNCTION(RegisterDialogItems)

// ---- the place rules -----------------------------------------------------------------------------

int ReorderDropPlace(double pointerPlaces, int current, double bias, int count) {
    // An empty row would give std::clamp an upper bound of -1, below its lower one, which is
    // undefined.
    if (count <= 0) return 0;
    // Halves to even, as the row's layout rounds.
    const int nearest = static_cast<int>(std::nearbyint(pointerPlaces));
    // The two formulas leave a dead zone, so a card does not flip back and forth at an edge. With
    // bias 0.2, a card at 1 stays for pointer 2.2 (trunc 1.9 = 1) and moves to 2 for 2.4 (trunc
    // 2.1 = 2); from 2 it stays for 1.8 (1.6 rounds to 2) and returns to 1 for 1.6 (1.4 rounds to
    // 1).
    const int place = nearest > current ? static_cast<int>(std::trunc(pointerPlaces - 0.5 + bias))
                                        : static_cast<int>(std::nearbyint(pointerPlaces - bias));
    return std::clamp(place, 0, count - 1);
}

int ReorderConstrainedPlace(int place, int dragged, const std::vector<int32_t>& orders) {
    const int count = static_cast<int>(orders.size());
    if (count == 0) return 0;
    // A dragged card without an order, or an index outside the row, gets -1 and skips the bounds.
    // Cards of equal order do not bound each other either.
    const int32_t s = dragged >= 0 && dragged < count ? orders[static_cast<std::size_t>(dragged)] : -1;
    if (s >= 0) {
        int firstHigher = -1, lastLower = -1;
        for (int i = 0; i < count; ++i) {
            const int32_t o = orders[static_cast<std::size_t>(i)];
            if (o > s && firstHigher < 0) firstHigher = i;
            if (o >= 0 && o < s) lastLower = i;
        }
        // The -1 allows for the dragged card leaving its old index: with orders {1, -1, 2, 3},
        // dragging the first card to 3 finds the first higher at 2 and gives 1, so the row becomes
        // {-1, 1, 2, 3}. If the two bounds clash, the lower-order one wins because it is applied
        // last.
        if (firstHigher >= 0) place = std::min(place, firstHigher - 1);
        if (lastLower >= 0) place = std::max(place, lastLower + 1);
    }
    // A row that already breaks the order (a deck stretch) can push the bounds outside it.
    return std::clamp(place, 0, count - 1);
}

std::vector<int32_t> SortByRetainedOrder(const std::vector<int32_t>& cards, const CardIndex& index) {
    std::vector<std::pair<int32_t, int32_t>> keyed;
    for (int32_t id : cards) {
        const int32_t o = index.Contains(id) ? index.Get(id).WhenRetainedSortingOrder() : -1;
        // The largest key puts cards without an order, and ids the index does not know, at the
        // end; the stable sort keeps ties as given. Orders 2, none, 1 for cards 10, 11, 12 give
        // 12, 10, 11.
        keyed.emplace_back(o >= 0 ? o : INT32_MAX, id);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> out;
    for (const auto& [key, id] : keyed) out.push_back(id);
    return out;
}

std::optional<std::vector<int32_t>> DeckStretch(const std::vector<int32_t>& deck, int offset, int length) {
    // The negative tests come first because the casts would turn negatives into huge values;
    // adding as size_t also avoids int overflow. An empty stretch at the very end of the deck is
    // valid.
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > deck.size())
        return std::nullopt;
    return std::vector<int32_t>(deck.begin() + offset, deck.begin() + offset + length);
}

std::optional<std::vector<int32_t>> DeckWithStretch(const std::vector<int32_t>& deck, int offset,
                                                    const std::vector<int32_t>& reordered) {
    auto stretch = DeckStretch(deck, offset, static_cast<int>(reordered.size()));
    if (!stretch) return std::nullopt;
    // Comparing sorted copies also checks how often each id occurs. For deck {5, 6, 7, 8} at
    // offset 1, {7, 6} gives {5, 7, 6, 8}, while {7, 7} gives none.
    std::vector<int32_t> a = *stretch, b = reordered;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return std::nullopt;
    std::vector<int32_t> out = deck;
    std::copy(reordered.begin(), reordered.end(), out.begin() + offset);
    return out;
}

// ---- ReorderableCard -----------------------------------------------------------------------------

void ReorderableCard::Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) {
    DeckCardUI::Init(card, cardIndex, owningPlayerIdx, gameState);
    SetCardBackImageInactive();
    StopAdvancementHighlight();
    // The slide is stopped before _slideX is reset, or a running tween could go on writing the old
    // movement into it.
    if (_slide) _slide->Kill(false);
    _dragging = _selected = _focused = false;
    CanDrag = true;
    _slideX = _dragX = 0;
    _sortOrder = Card().WhenRetainedSortingOrder();
    emit placeChanged();
}

// ---- ReorderRow ----------------------------------------------------------------------------------

ReorderRow::ReorderRow(QQuickItem* parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }

QObject* ReorderRow::dialogObject() const { return _dialog; }
// An object of another type casts to null, and the QPointer becomes null when the dialog is
// destroyed; the mouse handlers check for both.
void ReorderRow::setDialogObject(QObject* dialog) { _dialog = qobject_cast<KTReorderCardsDialogRoot*>(dialog); }

void ReorderRow::mousePressEvent(QMouseEvent* event) {
    if (!_dialog) return event->ignore();
    const double p = Places(event->position().x());
    // Floor finds the cell under the pointer: x 250 with contentX 190 and cells of 200 is 2.2, so
    // place 2. A press beyond the cards is ignored and left to the items below.
    ReorderableCard* card = _dialog->CardAtPlace(static_cast<int>(std::floor(p)));
    if (!card) return event->ignore();
    _dialog->OnCardDragBegin(card, p);
    event->accept();
}

void ReorderRow::mouseMoveEvent(QMouseEvent* event) {
    if (!_dialog) return;
    const QPointF at = event->position();
    _dialog->OnCardDrag(Places(at.x()), contains(at));
}

// An ungrab that follows a release does no harm, since OnCardDragEnd returns when no drag is
// running.
void ReorderRow::mouseReleaseEvent(QMouseEvent*) {
    if (_dialog) _dialog->OnCardDragEnd();
}

void ReorderRow::mouseUngrabEvent() {
    // A drag taken away (another item grabbed, the window lost the pointer) ends like a release.
    if (_dialog) _dialog->OnCardDragEnd();
}

// ---- KTReorderCardsDialogRoot --------------------------------------------------------------------

KTReorderCardsDialogRoot::KTReorderCardsDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : DecisionDialogRoot(services, parent),
      _source(new DialogSourceViews(services.cards, this)),
      _cardsModel(new ObjectListModel(this)) {}

KTReorderCardsDialogRoot::~KTReorderCardsDialogRoot() {
    // The hook's lambda captures this, so it must not outlive the dialog.
    if (_padHook && _context && _context->host) _context->host->frames().RemoveHook(_padHook);
}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTReorderCardsDialogRoot::Open(
    int invokingPlayerIdx, const std::vector<int32_t>& cards, GameState& gameState, const DialogSource& source,
    const QString& captionKey, AnswerCallback callback) {
    // The run begins before the checks so that a refusal, too, has a callback to answer.
    BeginRun(std::move(callback));
    std::string refusal;
    if (cards.empty()) refusal = "no card";
    if (invokingPlayerIdx < 0 || static_cast<std::size_t>(invokingPlayerIdx) >= gameState.Players.size())
        refusal = "no such seat";
    for (int32_t id : cards)
        if (refusal.empty() && !gameState.GetCardIndex().Contains(id))
            refusal = "card " + std::to_string(id) + " is not in the game";
    if (!refusal.empty()) {
        Log::Error("reorder dialog refused: " + refusal);
        return Refuse();
    }
    _caption = Text(captionKey);
    emit captionChanged();
    _source->Show(invokingPlayerIdx, gameState, source, false);
    _currentDraggedCard = nullptr;
    _cardStartIndex = -1;
    const CardViewServices& services = _services->cards;
    _cardsContainer.Clear();
    _order = _cardsContainer.Take(cards.size(), [&] { return new ReorderableCard(services, this); });
    Player& player = gameState.Players[static_cast<std::size_t>(invokingPlayerIdx)];
    for (std::size_t i = 0; i < cards.size(); ++i) {
        ReorderableCard* c = _order[i];
        const CardRef ref(cards[i]);
        c->Init(ref, invokingPlayerIdx, gameState);
        c->InitTemporaryResourceModifier(player.GetCardResourceModifier(ref), false);
        c->ToggleDisplayAdvancementDescriptions(true);
        c->InitTemporaryAbility(false);
        // Init leaves _place alone, so it is set here; SetCursor below relies on it to find the
        // focused card.
        c->_place = static_cast<int>(i);
    }
    // The model keeps this opening order: later moves change only _order and each card's _place.
    _cardsModel->Set(_cardsContainer.Objects());
    SetCursor(0);
    emit orderChanged();
    StartShow();
    return _answer.Task();
}

std::vector<int32_t> KTReorderCardsDialogRoot::Order() const {
    std::vector<int32_t> ids;
    for (const ReorderableCard* c : _order) ids.push_back(c->CardRef.ID);
    return ids;
}

ReorderableCard* KTReorderCardsDialogRoot::CardAtPlace(int place) const {
    if (place < 0 || static_cast<std::size_t>(place) >= _order.size()) return nullptr;
    return _order[static_cast<std::size_t>(place)];
}

void KTReorderCardsDialogRoot::SetCursor(int place) {
    _cursor = _order.empty() ? 0 : std::clamp(place, 0, static_cast<int>(_order.size()) - 1);
    for (ReorderableCard* c : _order) {
        c->_focused = c->_place == _cursor;
        emit c->placeChanged();
    }
}

// newPlace is the index in the finished row and must lie within it. Moving A to 2 in A B C D gives
// B C A D: B and C each go one place left and D is untouched.
void KTReorderCardsDialogRoot::MoveCard(ReorderableCard* card, int newPlace, bool slideDragged) {
    const int from = card->_place;
    if (newPlace == from) return;
    const double cell = 1;  // slides are in cells; the layout multiplies by its cell width
    _order.erase(_order.begin() + from);
    _order.insert(_order.begin() + newPlace, card);
    for (int i = 0; i < static_cast<int>(_order.size()); ++i) {
        ReorderableCard* c = _order[static_cast<std::size_t>(i)];
        const int old = c->_place;
        if (old == i) continue;
        c->_place = i;
        // The others slide from where they stood; a card under the pointer follows the pointer.
        const bool pointerDragged = c == _currentDraggedCard && c->_dragging && !c->_selected;
        if (pointerDragged && !slideDragged) {
            // The place grew by i - old, so the offset shrinks by as much and the card stays under
            // the pointer: place 2 with offset 1.1 becomes place 3 with 0.1.
            c->_dragX -= (i - old) * cell;
            emit c->placeChanged();
            continue;
        }
        if (c->_slide) c->_slide->Kill(false);
        // The offset makes up for the new place, so the card is first drawn where it stood and
        // then slides to 0. It must be set before the tween starts, and the old tween stopped
        // before that.
        c->_slideX += (old - i) * cell;
        c->_slide = _services->cards.tweens->Property(c, "slideX", 0.0, 0.3);
        emit c->placeChanged();
    }
    emit orderChanged();
}

void KTReorderCardsDialogRoot::OnCardDragBegin(ReorderableCard* card, double pointerPlaces) {
    if (!IsOpen() || !card || !card->CanDrag || _currentDraggedCard) return;
    _currentDraggedCard = card;
    card->_dragging = true;
    // Taken at 2.3 on place 2, the card keeps a grab of 0.3; with the pointer at 3.4 it is then
    // drawn at 3.1.
    card->_grab = pointerPlaces - card->_place;
    emit card->placeChanged();
}

void KTReorderCardsDialogRoot::OnCardDrag(double pointerPlaces, bool inside) {
    ReorderableCard* card = _currentDraggedCard;
    if (!card || !card->_dragging) return;
    // The card follows the pointer, held where it was taken.
    card->_dragX = pointerPlaces - card->_grab - card->_place;
    emit card->placeChanged();
    if (!inside) return;
    const int count = static_cast<int>(_order.size());
    int place = ReorderDropPlace(pointerPlaces, card->_place, _bias, count);
    if (place == card->_place) return;
    std::vector<int32_t> orders;
    for (const ReorderableCard* c : _order) orders.push_back(c->_sortOrder);
    // The orders are gathered afresh in the current row order, because the rule works with indices
    // that each move changes.
    place = ReorderConstrainedPlace(place, card->_place, orders);
    MoveCard(card, place, false);
}

void KTReorderCardsDialogRoot::OnCardDragEnd() {
    ReorderableCard* card = _currentDraggedCard;
    if (!card || !card->_dragging) return;
    card->_dragging = false;
    // Back into its place from where the pointer left it.
    if (card->_slide) card->_slide->Kill(false);
    // The drag offset passes into the slide offset, so the card does not jump on release. It
    // settles in the last place it took, even if let go outside the row.
    card->_slideX += card->_dragX;
    card->_dragX = 0;
    card->_slide = _services->cards.tweens->Property(card, "slideX", 0.0, 0.3);
    emit card->placeChanged();
    SetCursor(card->_place);
    CardDeselected();
}

void KTReorderCardsDialogRoot::CardSelected(ReorderableCard* card) {
    _currentDraggedCard = card;
    card->_selected = true;
    // Remembered so that cancel can put the card back.
    _cardStartIndex = card->_place;
    for (ReorderableCard* c : _order) c->CanDrag = c == card;
    emit card->placeChanged();
    emit orderChanged();
}

void KTReorderCardsDialogRoot::CardDeselected() {
    for (ReorderableCard* c : _order) c->CanDrag = true;
    if (_currentDraggedCard) {
        _currentDraggedCard->_selected = false;
        emit _currentDraggedCard->placeChanged();
    }
    _currentDraggedCard = nullptr;
    // pickedUp notifies through orderChanged, so this is emitted even if no card moved, and only
    // after the pointer is cleared.
    emit orderChanged();
}

void KTReorderCardsDialogRoot::DeselectCardActionHandler() {
    if (!PickedUp()) return;
    // Only the picked-up card can have moved, so returning it restores the whole earlier order.
    // CardDeselected comes last because it clears _currentDraggedCard.
    MoveCard(_currentDraggedCard, _cardStartIndex, true);
    SetCursor(_cardStartIndex);
    CardDeselected();
}

void KTReorderCardsDialogRoot::OnSubmit() {
    if (!IsOpen() || IsTransitioning()) return;
    if (PickedUp()) {
        CardDeselected();
        return;
    }
    ReorderableCard* card = CardAtPlace(_cursor);
    if (!card || card->_dragging || _currentDraggedCard) return;
    CardSelected(card);
}

void KTReorderCardsDialogRoot::OnMove(int direction) {
    if (!IsOpen() || direction == 0) return;
    const int step = direction > 0 ? 1 : -1;
    if (PickedUp()) {
        // The pad moves one place at a time; the sorting constraint is for pointer drags.
        const int count = static_cast<int>(_order.size());
        // At either end the clamp gives the card's own place, and MoveCard then does nothing.
        const int to = std::clamp(_currentDraggedCard->_place + step, 0, count - 1);
        MoveCard(_currentDraggedCard, to, true);
        SetCursor(to);
    } else if (!_currentDraggedCard) {
        SetCursor(_cursor + step);
    }
}

void KTReorderCardsDialogRoot::OnCompletePressed() {
    if (!IsOpen() || !_answer.Pending() || _currentDraggedCard) return;
    PlaySound("Click");
    // Answering may run caller code that destroys this dialog, so it is checked before hiding. The
    // Pending test above stops a second press from answering twice.
    const QPointer<KTReorderCardsDialogRoot> self(this);
    _answer.Complete(Order());
    if (self) StartHide();
}

void KTReorderCardsDialogRoot::OnCancelPressed() {
    if (!IsOpen()) return;
    // With a card picked up, cancel puts it back; only then does it close the dialog.
    if (PickedUp()) {
        DeselectCardActionHandler();
        return;
    }
    if (!_answer.Pending()) return;
    // A pointer drag is finished first, so no card is left held while the dialog hides.
    if (_currentDraggedCard) OnCardDragEnd();
    PlaySound("Click");
    const QPointer<KTReorderCardsDialogRoot> self(this);
    _answer.Cancel();
    if (self) StartHide();
}

void KTReorderCardsDialogRoot::FocusGained() {
    DecisionDialogRoot::FocusGained();
    // A non-zero _padHook means the hook is already in place; a second one would make each press
    // count twice.
    if (!_context || !_context->host || _padHook) return;
    QuickHost& host = *_context->host;
    _padHook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        InputSystem& in = host.input();
        if (in.GetButtonDown(QStringLiteral("UIRight"))) OnMove(1);
        if (in.GetButtonDown(QStringLiteral("UILeft"))) OnMove(-1);
        if (in.GetButtonUp(QStringLiteral("UISubmit"))) OnSubmit();
    });
}

void KTReorderCardsDialogRoot::FocusLost() {
    DecisionDialogRoot::FocusLost();
    if (_padHook && _context && _context->host) _context->host->frames().RemoveHook(_padHook);
    // Zeroed so that FocusGained can add the hook again and the destructor does not remove it
    // twice.
    _padHook = 0;
}

}  // namespace kt
