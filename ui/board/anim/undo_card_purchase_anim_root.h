#pragma once
// The undo layer: when a purchase of this turn is undone, a copy of the card leaves the seat's
// area and flies (0.5 s, faster in fast mode) into the card's market slot, where the market
// card shows again when the copy has arrived.
//
// The copy starts over the card's widget when the seat's HUD shows that section; at the
// section's button (from nothing) when the HUD shows another; at the seat's switch button when
// the HUD is not on screen, and there too when the caller has no widget for the card. The flight
// lasts the same for every kind of seat. The layer changes nothing in the game: by the time it
// runs the market has the card back in its slot, and it only hides and shows widgets.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QQuickItem>

#include <vector>

#include "engine/routine.h"
#include "ui/board/anim/anim_board.h"
#include "ui/board/anim/anim_services.h"
#include "ui/board/anim/anim_steps.h"
#include "ui/framework/scene_root.h"

namespace kt {

class AdvancementCardUI;
class PlayerDeckCard;
class PlayerTarnCard;
class TarnCardUI;

class KTUndoCardPurchaseAnimRoot : public SceneRoot {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> copies READ copies NOTIFY copiesChanged)
    Q_PROPERTY(QSizeF cardSize READ cardSize WRITE setCardSize NOTIFY cardSizeChanged)
public:
    static constexpr double RETURN_DURATION = 0.5;

    explicit KTUndoCardPurchaseAnimRoot(QQuickItem* parent = nullptr);
    ~KTUndoCardPurchaseAnimRoot() override;
    void Setup(const AnimServices& services);

    // `commonsAdvancementUI`: the market card the Advancement returns to; `sourceDeckCard`: the
    // seat's field widget of the card it left, or null when the HUD has none.
    Routine AnimateReturnAdvancementRoutine(int playerIdx, GameState& gameState, AdvancementCardUI* commonsAdvancementUI,
                                            DeckCardUI* sourceDeckCard, const IAnimBoard& playersUI);
    // `sourceHUDCard`: the seat's HUD widget of the Tarn card (the caller removes it afterwards).
    Routine AnimateReturnTarnRoutine(int playerIdx, GameState& gameState, TarnCardUI* commonsTarnUI,
                                     TarnCardUI* sourceHUDCard, const IAnimBoard& playersUI);

    QList<QObject*> copies() const;
    std::vector<AnimCopy*> InUse() const;
    QSizeF cardSize() const { return _cardSize; }
    void setCardSize(QSizeF s);

signals:
    void copiesChanged();
    void cardSizeChanged();

private:
    QPointF Centre() const { return {width() / 2, height() / 2}; }
    // Where a copy sets off when the seat's section is not on screen (or the widget is absent):
    // the section's button while the HUD is shown, else the seat's switch button; from nothing.
    void PlaceAtStandIn(AnimCopy& copy, const IAnimBoard& board, int seat, bool hudShown, const QObject* sectionButton);
    // The flight into the market slot: 0.5 s for every seat, fast-scaled.
    Routine TweenToCard(AnimCopy* copy, PlaceFn market);

    AnimSteps _steps;
    CopyPool _pool;
    QSizeF _cardSize{220, 320};
};

}  // namespace kt
