#pragma once
// The gallery's zoom scene: a market row along the bottom of a board and the zoomed copy of one of
// its cards flown out to the middle, as the zoom dialogs show them.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <vector>

#include "ui/cards/market/market_cards.h"
#include "ui/cards/market/zoomed_cards.h"

namespace kt {

class ZoomScene : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool tarn MEMBER tarn CONSTANT)
    Q_PROPERTY(QList<QObject*> row MEMBER row CONSTANT)
    Q_PROPERTY(QObject* zoomed MEMBER zoomed CONSTANT)
    Q_PROPERTY(double cardWidth MEMBER cardWidth CONSTANT)
    Q_PROPERTY(double cardHeight MEMBER cardHeight CONSTANT)
    Q_PROPERTY(double rowTop MEMBER rowTop CONSTANT)
public:
    using QObject::QObject;
    bool tarn = false;
    QList<QObject*> row;  // the market cards (their roots place them)
    QObject* zoomed = nullptr;
    double cardWidth = 0, cardHeight = 0;  // the zoomed card's full size
    double rowTop = 0;
    MarketSlots marketSlots;
};

// Where a market row of `n` cards stands along the bottom of a `screen`: the full card size (root
// scale 1), the row cards' scale, the centre of the first card and the step to the next, and
// the top of the market's shelf.
struct MarketRowGeometry {
    double cardWidth = 0, cardHeight = 0;
    double scale = 0;
    QPointF first;
    double step = 0;
    double rowTop = 0;
};
MarketRowGeometry LayOutMarketRow(QSize screen, int n);

// Builds the row, and starts the zoomed copy's flight out of the row's second card.
ZoomScene* MakeZoomScene(bool tarn, const CardViewServices& services, GameState& gs,
                         const std::vector<AdvancementRef>& advancements, const std::vector<TarnCardRef>& tarns,
                         QSize screen, QObject* parent);

}  // namespace kt
