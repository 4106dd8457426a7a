#pragma once
// A deck card on the field, drawn as one item: the sleeve, the vertical ability's band along the
// top (its text, tokens and glow; the pointer resting on it opens its tooltip), and in each shown
// slot the kit's slot frame (metal, body, art window, name ribbon, parchment box), the art, cost and points, yields
// and tokens, the level pips, the leader's border, the usable glow and the resting dim.
//
// A board shows some sixty of these, rebuilt from turn to turn. As a tree of QML items each took
// about two hundred items and as many bindings; drawn here it is one item whose picture is
// redrawn when its view says something changed, from pictures the kit paints once and caches.
//
// A slot is too small to print its rules legibly, so the pointer resting on a slot, or a tap on
// it, shows the card through the screen's card zoom.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QPointer>
#include <QQuickPaintedItem>
#include <vector>

#include "ui/cards/views/deck_card.h"

class QQuickImageProvider;

namespace kt {

class CardZoom;

class FieldCardPicture : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QObject* view READ view WRITE setView NOTIFY viewChanged)
    // How many slot rows the card is drawn for: a whole card has four (three Advancements and a
    // leader); a card drawn for fewer keeps a whole card's row height and is shorter, so a card
    // with two slots shows no empty sleeve below them. `naturalHeight` is that height for the
    // item's width.
    Q_PROPERTY(int slotRows READ slotRows WRITE setSlotRows NOTIFY rowsChanged)
    Q_PROPERTY(double naturalHeight READ naturalHeight NOTIFY rowsChanged)
public:
    explicit FieldCardPicture(QQuickItem* parent = nullptr);

    QObject* view() const { return _view; }
    void setView(QObject* view);
    int slotRows() const { return _slotRows; }
    void setSlotRows(int rows);
    double naturalHeight() const;
    static constexpr int kWholeRows = 4;
    // The size of a slot of a whole card this wide, with or without the vertical ability's band.
    static QSizeF SlotSize(double width, bool verticalBand);

    // The shown slots and their rects in the item, top to bottom.
    struct PlacedSlot {
        AInlineAdvancementUI* slot;
        QRectF rect;
    };
    std::vector<PlacedSlot> PlacedSlots() const;
    // The vertical ability's band (empty while the card shows none).
    QRectF VerticalBand() const;
    // The design the zoom shows for the slot at `at` (empty where there is no slot).
    QString DesignAt(QPointF at) const;
    // Redraws requested since the view was set, and pictures actually drawn (a test counts them).
    int Redraws() const { return _redraws; }
    int Paints() const { return _paints; }

    void paint(QPainter* painter) override;

    // The names this item is known by in QML ("KessaTarn.Cards").
    static void Register();

signals:
    void viewChanged();
    void rowsChanged();

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void Rewire();
    void Wire();
    void Changed();
    void HoverAt(QPointF at);
    CardZoom* Zoom() const;
    QImage Picture(const QString& id, QSize size) const;
    void PaintPicture(QPainter& p) const;
    void PaintSlot(QPainter& p, const AInlineAdvancementUI& slot, const QRectF& rect) const;
    void PaintVertical(QPainter& p, const VerticalAbilityUI& vertical, const QRectF& band) const;
    // The height of the whole card the rows are measured on.
    double WholeHeight() const;
    double RowHeight() const;

    QPointer<DeckCardUI> _view;
    std::vector<QMetaObject::Connection> _wires;
    QQuickImageProvider* _images = nullptr;
    QString _hovered;  // the design the pointer rests on
    bool _overVertical = false;
    int _redraws = 0;
    int _paints = 0;
    bool _wiringStale = false;
    bool _staleWhileHidden = false;  // a change came while hidden: drawn when next shown
    int _slotRows = kWholeRows;
};

}  // namespace kt
