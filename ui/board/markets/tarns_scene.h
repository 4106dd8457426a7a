#pragma once
// The Tarn-card market on the board: a row of level 1 and a row of level 2 Tarn cards in one
// scroll view, the counters of the two Tarn decks, a draw point per level, and the display
// states shared with the Advancement market.
//
// A bought card's widget leaves its row and the cards after it close up; the widget keeps its
// place among the row's widgets, so the next card drawn into that row takes the freed place
// rather than the row's end. Buyable cards glow for the acting seat in its harvest, show the
// viewed seat's purchasable frame, and can be bought only by the acting seat, never by a
// spectator.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QString>

#include <memory>

#include "ui/board/markets/market_scene.h"

namespace kt {

class KTTarnsSceneRoot : public MarketSceneRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* level1Row READ level1RowObject CONSTANT)
    Q_PROPERTY(QObject* level2Row READ level2RowObject CONSTANT)
    Q_PROPERTY(QString level1Count READ level1Count NOTIFY countsChanged)
    Q_PROPERTY(QString level2Count READ level2Count NOTIFY countsChanged)
public:
    static constexpr int kPoolSizePerRow = 4;

    explicit KTTarnsSceneRoot(QQuickItem* parent = nullptr);
    ~KTTarnsSceneRoot() override;

    // The row's scale while expanded (2 here) and how far the expanded scroll view moves down
    // (140 here); the phone layout works them out from its screen.
    virtual double ExpandedScale() const { return 2; }
    // Down below the market toggles, which stay over the open market to close it: the row
    // reaches no lower than the Advancement market's top (1080 − 246 = 834 < 840).
    virtual int ExpandedMoveDelta() const { return 260; }

    // Builds both rows (once, after Setup): 4 pooled widgets each and the counters; then waits
    // a frame.
    virtual Routine MountRoutine(GameState& gameState, GameController& gameController);
    void UpdateCardCounts();
    // Adds a market card to the level 1 row (level 1) or the level 2 row (any other level);
    // with `animateIn` it flies in from its level's deck and the routine ends when it has grown
    // to size, else its card stays hidden for the caller's return flight.
    Routine AddTarn(TarnCardRef tarn, int level, int localPlayerIdx, bool animateIn);
    // The widget of a card in the market, level 1 row first; none for a card not on show.
    CommonsTarnCard* GetTarnCard(TarnCardRef tarnRef) const;
    // A bought card's widget leaves its row; an id not on show only lays the rows out again.
    void DisablePurchasedCard(int cardID);
    // Where a card of that deck starts; std::out_of_range for a level other than 1 or 2.
    QRectF GetDrawPointForLevel(int level) const;
    void UpdateAffordableDisplay(Player& turnPlayer, Player& viewedPlayer, bool isLocalSpectator);
    // The shown widgets, level 1 row then level 2 row, each in list order.
    std::vector<CommonsTarnCard*> GetTarnCards() const;
    void ScrollToTarnCard(const QString& tarnCardName);
    QVector2D GetScrollScale() const;

    int PoolSize(int level) const;

    QObject* level1RowObject() const { return _models[0]; }
    QObject* level2RowObject() const { return _models[1]; }
    QString level1Count() const { return _counts[0]; }
    QString level2Count() const { return _counts[1]; }

protected:
    CardGestures GesturesOf(QObject* card) override;
    void RelayoutCards() override;
    double ContentLength() const override;
    bool HoldsLiftedCard() const override;
    double ExitScrollTarget() const override { return 1; }
    double ExitDirection() const override { return -1; }
    // The safe area's inset at the bottom of the screen (none without a screen).
    double SafeAreaBottomInset() const;

    // Places the scroll view, the counters and the draw points.
    void LayOut(QRectF scrollView, QRectF counts);

private:
    using Row = MarketRow<CommonsTarnCard>;
    Row* RowOf(int level) const { return level == 1 ? _rows[0].get() : _rows[1].get(); }
    std::array<std::map<CommonsTarnCard*, QPointF>, 2> SlotsOfBoth() const;
    void RelayoutBoth(const std::array<std::map<CommonsTarnCard*, QPointF>, 2>& before, const CommonsTarnCard* still = nullptr);

    std::array<MarketRowModel*, 2> _models{};
    std::array<std::unique_ptr<Row>, 2> _rows;
    std::array<QString, 2> _counts{"0", "0"};
    QRectF _drawPoints[2];
};

// The phone layout: the expanded scale and move follow the screen's safe area, the market starts
// hidden, and hidden it still takes touches and flicks.
class KTTarnsSceneMobileRoot : public KTTarnsSceneRoot {
    Q_OBJECT
public:
    explicit KTTarnsSceneMobileRoot(QQuickItem* parent = nullptr);
    // 2 − (1 − safe-area height ÷ screen height) × 2: 2 on a screen without insets.
    double ExpandedScale() const override;
    // The bottom inset ÷ ExpandedScale, truncated, + 140.
    int ExpandedMoveDelta() const override;
    Routine MountRoutine(GameState& gameState, GameController& gameController) override;
    QRectF GetScrollRectTransform() const override { return ViewportRect(); }
    QVector3D GetScrollRectScreenPoint() const override { return ViewportScreenPoint(); }
};

}  // namespace kt
