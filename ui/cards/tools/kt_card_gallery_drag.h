#pragma once
// The gallery's drag run: a market row along the bottom of a board, the player's field above it,
// and a scripted purchase made with the pointer. QTest presses the second market card, drags it
// up onto the middle field card through the cards' real gesture code and lets go; the board's
// purchase handler, reduced to its decision, then flies the bought copy onto the field card.
// Every few frames a picture is saved (drag-NN.png, then purchase-NN.png). Then the purchase is
// undone, its copy flying back to the market (undo-NN.png), and a Tarn card bought flies to the
// player's Tarn area (tarn-NN.png).

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QVariantList>
#include <vector>

#include "ui/cards/market/market_cards.h"
#include "ui/cards/market/purchase_anim_cards.h"

class QQuickView;

namespace kt {

class DeckCardUI;
class FrameDriver;

class DragScene : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> row MEMBER row CONSTANT)
    Q_PROPERTY(QList<QObject*> field MEMBER field CONSTANT)
    Q_PROPERTY(QVariantList fieldRects MEMBER fieldRects CONSTANT)
    Q_PROPERTY(QObject* flying MEMBER flying CONSTANT)
    Q_PROPERTY(QObject* undoing MEMBER undoing CONSTANT)
    Q_PROPERTY(QObject* tarnFlying MEMBER tarnFlying CONSTANT)
    Q_PROPERTY(QString buyerSleeve MEMBER buyerSleeve CONSTANT)
    Q_PROPERTY(QRectF tarnArea MEMBER tarnArea CONSTANT)
    Q_PROPERTY(double cardWidth MEMBER cardWidth CONSTANT)
    Q_PROPERTY(double cardHeight MEMBER cardHeight CONSTANT)
    Q_PROPERTY(double rowTop MEMBER rowTop CONSTANT)
    Q_PROPERTY(int highlightedField MEMBER highlightedField NOTIFY highlightChanged)
public:
    using QObject::QObject;
    QList<QObject*> row;          // the market cards (their roots place them)
    QList<QObject*> field;        // the player's field cards
    QVariantList fieldRects;      // where each field card stands, in window pixels
    PurchaseAdvancementAnimCard* flying = nullptr;  // the bought copy, shown once it flies
    UndoPurchaseAdvancementAnimCard* undoing = nullptr;
    PurchaseTarnAnimCard* tarnFlying = nullptr;
    QString buyerSleeve;
    QRectF tarnArea;  // where the player's Tarn cards go
    double cardWidth = 0, cardHeight = 0;           // a card at root scale 1
    double rowTop = 0;
    int highlightedField = -1;    // the field card under a lifted card
    MarketSlots marketSlots;
    CardFlightServices flight;

    // What the run saw, for its exit code.
    bool lifted = false, purchased = false, landed = false, undone = false, tarnLanded = false;

signals:
    void highlightChanged();
};

// Builds the scene: `advancements` in the row, `fieldCards` (already initialised) in the field,
// `tarn` the Tarn card bought at the end.
DragScene* MakeDragScene(const CardViewServices& services, GameState& gs, const std::vector<AdvancementRef>& advancements,
                         const QList<QObject*>& fieldCards, TarnCardRef tarn, QSize screen, QObject* parent);

// Runs the script on `view` (showing DragGallery.qml over `scene`), saving pictures into `shots`.
// Ends the application with 0 when the card was lifted, bought and landed, the purchase undone
// and the Tarn card landed; else 1.
void RunDragScript(QQuickView& view, FrameDriver& driver, DragScene& scene, GameState& gs, const QString& shots);

}  // namespace kt
