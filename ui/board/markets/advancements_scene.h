#pragma once
// The Advancement market on the board: one scrolling row holding the Advancements on offer and
// one card per kind of Fertile Soil still on sale, the counters of the three Advancement decks
// and of the Fertile Soils of each kind, and the display states shared with the Tarn market.
//
// The row is ordered by cost, then level; cards that tie keep their order, and a Fertile Soil
// is sorted with the rest once it stands in the row (each kind is put in at the front, in kind
// order Upper, Middle, Lower, when it first comes on sale). A Fertile Soil kind keeps its card
// while any of it is left: after a purchase the same widget shows the next one, flying in from
// the Fertile Soil deck; when the kind sells out its card leaves the row.
//
// The board's presentation drives it (drawing, buying, returning, discarding) and refreshes
// what each card shows as buyable: glowing for the acting seat (the seat the markets are drawn
// for), sleeved for the viewed seat's purchases, and buyable only by the acting seat in its
// harvest phase, never by a spectator.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "ui/board/markets/market_scene.h"

namespace kt {

class KTAdvancementsSceneRoot : public MarketSceneRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* row READ rowObject CONSTANT)
    Q_PROPERTY(QString level1Count READ level1Count NOTIFY countsChanged)
    Q_PROPERTY(QString level2Count READ level2Count NOTIFY countsChanged)
    Q_PROPERTY(QString level3Count READ level3Count NOTIFY countsChanged)
    Q_PROPERTY(QString topSoilCount READ topSoilCount NOTIFY countsChanged)
    Q_PROPERTY(QString middleSoilCount READ middleSoilCount NOTIFY countsChanged)
    Q_PROPERTY(QString bottomSoilCount READ bottomSoilCount NOTIFY countsChanged)
public:
    // The flight of a discarded market card, in seconds.
    static constexpr double DISCARD_ANIM_DURATION = 0.4;
    static constexpr int kPoolSize = 12;
    static constexpr double kExpandedScale = 1.5;

    explicit KTAdvancementsSceneRoot(QQuickItem* parent = nullptr);
    ~KTAdvancementsSceneRoot() override;

    // Builds the row for the game (once, after Setup): 12 pooled widgets, the Fertile Soils on
    // sale and the counters; then waits a frame.
    virtual Routine MountRoutine(GameState& gameState, GameController& gameController);

    void UpdateCardCounts();
    // Adds a market card to the row; with `animateIn` it flies in from its level's deck and the
    // routine ends when it has grown to size, else its card stays hidden for the caller's own
    // return flight.
    Routine AddAdvancement(AdvancementRef advancement, int localPlayerIdx, bool animateIn);
    // Flies the cards to the discard point and takes them from the row.
    Routine DiscardAdvancements(std::vector<AdvancementRef> advancementRefs);
    // Brings the Fertile Soil cards in line with the market.
    void UpdateFertileSoil(int localPlayerIdx);
    // A bought card leaves the row; a Fertile Soil's card stays (UpdateFertileSoil decides).
    void TakeAdvancement(AdvancementRef advancementRef);
    CommonsAdvancementCard* GetAdvancement(AdvancementRef advancementRef) const;
    CommonsAdvancementCard* GetAdvancement(const Advancement& advancement) const;
    void UpdateAffordableDisplay(Player& turnPlayer, Player& viewedPlayer, bool isLocalPlayerSpectator);
    // The order keyboard and gamepad navigation walks the cards in: the shown cards, list order.
    std::vector<CommonsAdvancementCard*> GetAdvancementCards() const;
    void ToggleAdvancementTabGlow(bool toggle, const QString& commonsEntryName);
    void ScrollToAdvancement(const QString& advancementName);

    // The Fertile Soil card of each kind (none while the kind is sold out or not yet looked at).
    CommonsAdvancementCard* FertileSoilCard(eSlot kind) const;
    bool HasFertileSoilEntry(eSlot kind) const { return _fertileSoilCards.count(kind) > 0; }
    // Where cards come from and go: the decks of each level, the Fertile Soils, the discard.
    QRectF DrawPoint(int level) const;
    QRectF FertileSoilDrawPoint() const { return _fertileSoilDrawPoint; }
    QRectF DiscardPoint() const { return _discardPoint; }
    int PoolSize() const { return _row ? _row->PoolSize() : 0; }

    QObject* rowObject() const { return _model; }
    QString level1Count() const { return _counts[0]; }
    QString level2Count() const { return _counts[1]; }
    QString level3Count() const { return _counts[2]; }
    QString topSoilCount() const { return _counts[3]; }
    QString middleSoilCount() const { return _counts[4]; }
    QString bottomSoilCount() const { return _counts[5]; }

protected:
    CardGestures GesturesOf(QObject* card) override;
    void RelayoutCards() override;
    double ContentLength() const override;
    bool HoldsLiftedCard() const override;
    double ExitScrollTarget() const override { return 0; }
    double ExitDirection() const override { return 1; }

    // Places the scroll view, the counters and the draw and discard points on a board of that
    // width.
    void LayOut(QRectF scrollView, QRectF counts, double screenWidth);
    // A board narrower or wider than the reference (a 4:3 window's canvas) has the row end at
    // its right edge, not past it; the phone's layout is its own.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    virtual void FitToWidth(double width);

private:
    using Row = MarketRow<CommonsAdvancementCard>;
    Player* LocalPlayer(int localPlayerIdx) const;
    void Sort();
    bool IsFertileSoilCard(const CommonsAdvancementCard* card) const;

    MarketRowModel* _model;
    std::unique_ptr<Row> _row;
    std::map<eSlot, CommonsAdvancementCard*> _fertileSoilCards;
    std::array<QString, 6> _counts{"0", "0", "0", "0", "0", "0"};
    QRectF _drawPoints[3], _fertileSoilDrawPoint, _discardPoint;
};

// The phone layout: starts expanded, and its swipe area opens and closes the markets.
class KTAdvancementsSceneMobileRoot : public KTAdvancementsSceneRoot {
    Q_OBJECT
public:
    explicit KTAdvancementsSceneMobileRoot(QQuickItem* parent = nullptr);
    Routine MountRoutine(GameState& gameState, GameController& gameController) override;
    QRectF GetScrollRectTransform() const override { return ViewportRect(); }
    QVector3D GetScrollRectScreenPoint() const override { return ViewportScreenPoint(); }

protected:
    void FitToWidth(double) override {}
};

}  // namespace kt
