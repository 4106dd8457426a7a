#pragma once
// The reorder-cards dialog: the cards in one row; the player drags a card to a new place (mouse
// or touch) or picks one up with submit and moves it left or right with the pad, and accepts.
// The answer is every shown card's id in the new order; cancel keeps the old order.
//
// Cards with a retained-ability sorting order keep their order among themselves when dragged.
// The dialog sorts nothing of the game: it orders its own list, and the field changes only
// through the decision action the caller queues with the answer.
//
// The place rules are plain functions below, so callers and tests can use them without a row.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <optional>

namespace kt {

// The place a dragged card at place `current` takes with the pointer `pointerPlaces` cells from
// the row's left edge: it moves right once the pointer is `bias` past the next cell's middle and
// back once it is `bias` before it. Kept within 0 .. count - 1.
int ReorderDropPlace(double pointerPlaces, int current, double bias, int count);
// `place` kept so that the dragged card (at `dragged` in `orders`, the cards' sorting orders in
// row order, negative for none) stays behind every card of a lower order and before every card
// of a higher one; then kept within the row.
int ReorderConstrainedPlace(int place, int dragged, const std::vector<int32_t>& orders);
// A copy of `cards` sorted by retained-ability order (lowest first), the cards without one last,
// each group in its given order: the order a field is offered in.
std::vector<int32_t> SortByRetainedOrder(const std::vector<int32_t>& cards, const CardIndex& index);
// The stretch [offset, offset + length) of a deck; none when it does not lie in the deck.
std::optional<std::vector<int32_t>> DeckStretch(const std::vector<int32_t>& deck, int offset, int length);
// The whole deck with the stretch at `offset` replaced by `reordered`; none when `reordered`
// is not a permutation of that stretch.
std::optional<std::vector<int32_t>> DeckWithStretch(const std::vector<int32_t>& deck, int offset,
                                                    const std::vector<int32_t>& reordered);

class KTReorderCardsDialogRoot;

// Registers the row for the layouts ("KessaTarn.Dialogs"); done at start-up, and harmless again.
void RegisterDialogItems();

class ReorderableCard : public DeckCardUI {
    Q_OBJECT
    Q_PROPERTY(int place READ Place NOTIFY placeChanged)
    Q_PROPERTY(double slideX READ slideX WRITE setSlideX NOTIFY placeChanged)
    Q_PROPERTY(double dragX READ dragX NOTIFY placeChanged)
    Q_PROPERTY(bool dragging READ Dragging NOTIFY placeChanged)
    Q_PROPERTY(bool selected READ Selected NOTIFY placeChanged)
    Q_PROPERTY(bool focused READ Focused NOTIFY placeChanged)
    Q_PROPERTY(int cardId READ cardId NOTIFY placeChanged)
public:
    using DeckCardUI::DeckCardUI;
    using DeckCardUI::Init;
    void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) override;

    int Place() const { return _place; }
    bool Dragging() const { return _dragging; }
    bool Selected() const { return _selected; }
    bool Focused() const { return _focused; }
    bool CanDrag = true;
    double slideX() const { return _slideX; }
    void setSlideX(double x) { _slideX = x; emit placeChanged(); }
    double dragX() const { return _dragX; }
    int cardId() const { return CardRef.ID; }

signals:
    void placeChanged();

private:
    friend class KTReorderCardsDialogRoot;
    int _place = 0;
    int32_t _sortOrder = -1;
    bool _dragging = false, _selected = false, _focused = false;
    double _slideX = 0, _dragX = 0;
    double _grab = 0;  // where in the card the pointer took it, in cells
    TweenPtr _slide;
};

// The row that takes the pointer: presses, drags and releases in its own coordinates, with the
// cell width and scroll of the laid-out row.
class ReorderRow : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QObject* dialog READ dialogObject WRITE setDialogObject)
    Q_PROPERTY(double cellWidth READ cellWidth WRITE setCellWidth NOTIFY rowChanged)
    Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY rowChanged)
public:
    explicit ReorderRow(QQuickItem* parent = nullptr);
    QObject* dialogObject() const;
    void setDialogObject(QObject* dialog);
    double cellWidth() const { return _cellWidth; }
    void setCellWidth(double w) { _cellWidth = w > 1 ? w : 1; emit rowChanged(); }
    double contentX() const { return _contentX; }
    void setContentX(double x) { _contentX = x; emit rowChanged(); }

signals:
    void rowChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    double Places(double x) const { return (x + _contentX) / _cellWidth; }
    QPointer<KTReorderCardsDialogRoot> _dialog;
    double _cellWidth = 200, _contentX = 0;
};

class KTReorderCardsDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* cards READ cardsModel CONSTANT)
    Q_PROPERTY(QObject* source READ sourceObject CONSTANT)
    Q_PROPERTY(QString caption READ Caption NOTIFY captionChanged)
    Q_PROPERTY(QString acceptText READ acceptText CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(bool pickedUp READ PickedUp NOTIFY orderChanged)
public:
    KTReorderCardsDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTReorderCardsDialogRoot() override;

    // Shows `cards` (ids, in this order) under the text of `captionKey`. Refused ("cancelled" at
    // once, logged) for no card, an id not in the game or a seat that does not exist.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(int invokingPlayerIdx, const std::vector<int32_t>& cards,
                                                          GameState& gameState, const DialogSource& source,
                                                          const QString& captionKey, AnswerCallback callback = {});

    Q_INVOKABLE void OnCompletePressed();
    Q_INVOKABLE void OnCancelPressed() override;

    // Pointer drags, in the row's places (cells from the content's left edge).
    void OnCardDragBegin(ReorderableCard* card, double pointerPlaces);
    // `inside`: the pointer is over the row; outside, the card follows but keeps its place.
    void OnCardDrag(double pointerPlaces, bool inside);
    void OnCardDragEnd();
    // The pad: submit picks the focused card up or puts it down; left and right move the
    // focus, or the picked-up card; cancel puts a picked-up card back where it was.
    void OnSubmit();
    void OnMove(int direction);

    double Bias() const { return _bias; }
    void SetBias(double bias) { _bias = bias; }
    std::vector<int32_t> Order() const;
    std::vector<ReorderableCard*> Cards() const { return _order; }
    ReorderableCard* CurrentDraggedCard() const { return _currentDraggedCard; }
    ReorderableCard* CardAtPlace(int place) const;
    bool PickedUp() const { return _currentDraggedCard && _currentDraggedCard->_selected; }
    int FocusedPlace() const { return _cursor; }
    QString Caption() const { return _caption; }
    QString acceptText() const { return Text(QStringLiteral("ui_common_confirm")); }
    QString cancelText() const { return Text(QStringLiteral("ui_common_cancel")); }
    DialogSourceViews* Source() const { return _source; }
    QObject* sourceObject() const { return _source; }
    QObject* cardsModel() const { return _cardsModel; }

signals:
    void captionChanged();
    void orderChanged();

protected:
    void FocusGained() override;
    void FocusLost() override;

private:
    void MoveCard(ReorderableCard* card, int newPlace, bool slideDragged);
    void CardSelected(ReorderableCard* card);
    void CardDeselected();
    void DeselectCardActionHandler();
    void SetCursor(int place);

    DialogSourceViews* _source;
    ObjectListModel* _cardsModel;
    EntryPool<ReorderableCard> _cardsContainer;
    std::vector<ReorderableCard*> _order;
    ReorderableCard* _currentDraggedCard = nullptr;
    int _cardStartIndex = -1;
    int _cursor = 0;
    double _bias = 0.2;
    QString _caption;
    int _padHook = 0;
};

}  // namespace kt
