#include "kt_card_gallery_drag.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickView>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <memory>

#include "ui/cards/market/market_input.h"
#include "ui/cards/views/deck_card.h"
#include "kt_card_gallery_zoom.h"
#include "ui/host/frame_driver.h"

namespace kt {

namespace {
// A field card's drawn proportions (DeckCardUI's own size).
constexpr double kFieldAspect = 250.0 / 370.0;
constexpr double kFlight = 0.45;

int FieldAt(const DragScene& scene, QPointF at) {
    for (int i = 0; i < scene.fieldRects.size(); ++i)
        if (scene.fieldRects[i].toRectF().contains(at)) return i;
    return -1;
}
}  // namespace

DragScene* MakeDragScene(const CardViewServices& services, GameState& gs, const std::vector<AdvancementRef>& advancements,
                         const QList<QObject*>& fieldCards, TarnCardRef tarn, QSize screen, QObject* parent) {
    RegisterMarketInputTypes();
    auto* scene = new DragScene(parent);
    const double w = screen.width(), h = screen.height();
    // The row along the bottom, as the market shows it.
    const int n = static_cast<int>(advancements.size());
    const MarketRowGeometry g = LayOutMarketRow(screen, n);
    scene->cardWidth = g.cardWidth;
    scene->cardHeight = g.cardHeight;
    scene->rowTop = g.rowTop;
    // The field: the player's cards side by side above the market.
    const double fieldH = std::min(h * 0.36, (w * 0.8) / (fieldCards.size() * 1.15) / kFieldAspect);
    const double fieldW = fieldH * kFieldAspect;
    for (int i = 0; i < n; ++i) {
        auto* card = new CommonsAdvancementCard(services, scene->marketSlots, nullptr, scene);
        // Lifted, a card grows a little from its row size, and stays smaller than the field card
        // it is dropped on, so the target shows around it.
        card->DragWorldScale = 0.7 * fieldW / scene->cardWidth;
        card->Init(advancements[static_cast<std::size_t>(i)], gs, gs.Players[0]);
        card->SetAffordable(i != 3, false, true, 0, 0, false);  // the last one is too dear
        card->Root()->ParentOrigin = g.first + QPointF(i * g.step, 0);
        card->Root()->ParentScale = g.scale;
        scene->row.push_back(card);
    }
    const double fieldGap = fieldW * 0.15;
    const double fieldLeft = (w - (fieldCards.size() * fieldW + (fieldCards.size() - 1) * fieldGap)) / 2;
    for (int i = 0; i < fieldCards.size(); ++i) {
        scene->field.push_back(fieldCards[i]);
        // In the upper part of the space above the market, wherever the window is tall.
        const double top = std::max(h * 0.06, (scene->rowTop - fieldH) * 0.35);
        scene->fieldRects.push_back(QRectF(fieldLeft + i * (fieldW + fieldGap), top, fieldW, fieldH));
    }

    scene->flying = new PurchaseAdvancementAnimCard(services, &scene->flight, scene);
    scene->flying->Root()->setActive(false);
    scene->undoing = new UndoPurchaseAdvancementAnimCard(services, &scene->flight, scene);
    scene->undoing->Root()->setActive(false);
    scene->tarnFlying = new PurchaseTarnAnimCard(services, &scene->flight, scene);
    scene->tarnFlying->Init(tarn, gs, 0);
    scene->tarnFlying->Root()->setActive(false);
    const int buyer = gs.Players[0].Config ? gs.Players[0].Config->ClanIdx : 0;
    scene->buyerSleeve = services.Clans().GetPlayerSpriteData(buyer).CardSleeveSprite;
    // The player's Tarn area: a shelf between the field and the market.
    const double fieldBottom = scene->fieldRects[0].toRectF().bottom();
    const double gapBelow = scene->rowTop - fieldBottom;
    // Tarn cards there are smaller than in the market: they shrink into the player's area.
    const double shelfH = std::min(gapBelow * 0.6, g.scale * g.cardHeight * 0.6);
    scene->tarnArea = QRectF(w / 2 - shelfH * 1.5, fieldBottom + (gapBelow - shelfH) / 2, shelfH * 3, shelfH);
    scene->marketSlots.DelegateAdvancementDragStart.Add([scene](const Advancement*) { scene->lifted = true; });
    // The board's purchase flow, reduced to its decision: over a field card the card is bought and
    // its copy flies onto that card, anywhere else it goes home.
    GameState* state = &gs;
    scene->marketSlots.DelegateAdvancementDragEnd.Add([scene, state](AdvancementCardUI* card, MarketPointerEvent e) {
        scene->highlightedField = -1;
        emit scene->highlightChanged();
        const int hit = FieldAt(*scene, e.windowPos);
        auto* market = qobject_cast<CommonsAdvancementCard*>(card);
        if (hit < 0 || !market || !market->AdvancementRef) {
            card->OnCancelPurchase();
            return;
        }
        scene->purchased = true;
        card->OnPurchased();
        PurchaseAdvancementAnimCard& copy = *scene->flying;
        copy.Init(*market->AdvancementRef, *state, state->Players[0]);
        copy.Root()->SetWorldPosition(market->Root()->WorldPosition());
        copy.Root()->setScale(market->Root()->WorldScale());
        copy.Root()->setActive(true);
        market->IsBeingAnimated = true;
        market->Root()->setActive(false);
        const QRectF to = scene->fieldRects[hit].toRectF();
        const ZoomDestination dest{[to] { return to.center(); },
                                   {to.width() / scene->cardWidth, to.height() / scene->cardHeight}, {}};
        const AdvancementRef bought = *market->AdvancementRef;
        copy.FlyTo(dest, kFlight, [scene, state, hit, bought](bool arrived) {
            scene->landed = arrived;
            auto* view = qobject_cast<DeckCardUI*>(scene->field.value(hit));
            if (!arrived || !view) return;
            // The board's update on landing: the field card shows its new Advancement, the copy goes.
            view->CardRef.GetCard(state->GetCardIndex()).AddAdvancement(bought, state->GetAdvancementIndex());
            view->Init(view->CardRef, 0, *state);
            scene->flying->Root()->setActive(false);
        });
        copy.TweenOut(kFlight);
    });
    return scene;
}

namespace {

// The undo: the bought Advancement leaves the field card and its copy flies back to the market
// slot it came from, its title fading in; there the market card shows again.
void StartUndo(DragScene& scene, GameState& gs, CommonsAdvancementCard& market, int fieldIdx) {
    auto* view = qobject_cast<DeckCardUI*>(scene.field.value(fieldIdx));
    if (!view || !market.AdvancementRef) return;
    const AdvancementRef adv = *market.AdvancementRef;
    view->CardRef.GetCard(gs.GetCardIndex()).RemoveAdvancement(adv, gs.GetAdvancementIndex());
    view->Init(view->CardRef, 0, gs);
    UndoPurchaseAdvancementAnimCard& copy = *scene.undoing;
    copy.Init(adv, gs, gs.Players[0]);
    const QRectF from = scene.fieldRects[fieldIdx].toRectF();
    copy.Root()->SetWorldPosition(from.center());
    copy.Root()->setScale({from.width() / scene.cardWidth, from.height() / scene.cardHeight});
    copy.Root()->setActive(true);
    CardRoot* slot = market.Root();
    slot->setPosition({});
    slot->setScale({1, 1});
    const ZoomDestination dest{[slot] { return slot->WorldPosition(); }, slot->WorldScale(), {}};
    copy.FlyTo(dest, kFlight, [&scene, &market](bool arrived) {
        scene.undone = arrived;
        if (!arrived) return;
        market.IsBeingAnimated = false;
        market.ResetSorting();
        market.Root()->setActive(true);
        scene.undoing->Root()->setActive(false);
    });
    copy.TweenIn(kFlight);
}

// A Tarn card bought from the Tarn market (off to the right of this row) flies onto the player's
// Tarn shelf.
void StartTarnPurchase(DragScene& scene, double screenWidth) {
    auto* last = qobject_cast<CommonsAdvancementCard*>(scene.row.value(scene.row.size() - 1));
    if (!last) return;
    PurchaseTarnAnimCard& copy = *scene.tarnFlying;
    const QPointF end = last->Root()->WorldPosition();
    const double halfWidth = scene.cardWidth * last->Root()->WorldScale().x() / 2;
    copy.Root()->SetWorldPosition({std::min(end.x() + 2.4 * halfWidth, screenWidth - halfWidth), end.y()});
    copy.Root()->setScale(last->Root()->WorldScale());
    copy.Root()->setActive(true);
    const QRectF shelf = scene.tarnArea;
    const double s = shelf.height() / scene.cardHeight;
    copy.FlyTo({[shelf] { return shelf.center(); }, {s, s}, {}}, kFlight,
               [&scene](bool arrived) { scene.tarnLanded = arrived; });
}

}  // namespace

void RunDragScript(QQuickView& view, FrameDriver& driver, DragScene& scene, GameState& gs, const QString& shots) {
    QDir().mkpath(shots);
    auto* market = qobject_cast<CommonsAdvancementCard*>(scene.row.value(1));
    if (!market || scene.fieldRects.size() < 2) {
        std::cerr << "the drag run needs two market cards and two field cards\n";
        QGuiApplication::exit(1);
        return;
    }
    const QPointF from = market->Root()->WorldPosition();
    // Onto the first field card, which has a free slot.
    const QPointF to = scene.fieldRects[0].toRectF().center();
    auto frame = std::make_shared<int>(0);
    auto shot = [&view, shots](const char* kind, int n) {
        const QString file = QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(kind)).arg(n, 2, 10, QLatin1Char('0'));
        if (!view.grabWindow().save(file)) {
            std::cerr << "cannot save " << file.toStdString() << "\n";
            QGuiApplication::exit(1);
            return;
        }
        std::cout << "saved " << file.toStdString() << "\n";
    };
    auto point = [](QPointF p) { return p.toPoint(); };
    QObject::connect(&driver, &FrameDriver::frameFinished, &scene, [=, &view, &scene, &gs](qint64) {
        const int f = ++*frame;
        constexpr int kMoves = 6, kPress = 30, kStep = 4;
        constexpr int kRelease = kPress + (kMoves + 1) * kStep;
        // Each later flight starts once the one before has landed and been looked at.
        constexpr int kUndo = kRelease + 45, kTarn = kUndo + 45, kEnd = kTarn + 41;
        // The shots of a flight started at frame `start`: setting off, mid-air, nearly there, landed.
        constexpr int kFlightShots[] = {2, 10, 18, 40};
        if (f == kPress) QTest::mousePress(&view, Qt::LeftButton, {}, point(from));
        if (f == kPress + 1) shot("drag", 1);
        for (int m = 1; m <= kMoves; ++m) {
            if (f == kPress + m * kStep) {
                const QPointF at = from + (to - from) * (double(m) / kMoves);
                QTest::mouseMove(&view, point(at));
                // The board lights the field card a lifted card is over.
                scene.highlightedField = market->Dragging() ? FieldAt(scene, at) : -1;
                emit scene.highlightChanged();
            }
            if (f == kPress + m * kStep + 2) shot("drag", m + 1);
        }
        if (f == kRelease) QTest::mouseRelease(&view, Qt::LeftButton, {}, point(to));
        if (f == kUndo) StartUndo(scene, gs, *market, 0);
        if (f == kTarn) StartTarnPurchase(scene, view.width());
        for (int i = 0; i < 4; ++i) {
            if (f == kRelease + kFlightShots[i]) shot("purchase", i + 1);
            if (f == kUndo + kFlightShots[i]) shot("undo", i + 1);
            if (f == kTarn + kFlightShots[i]) shot("tarn", i + 1);
        }
        if (f == kEnd) {
            const bool ok = scene.lifted && scene.purchased && scene.landed && scene.undone && scene.tarnLanded;
            if (!ok)
                std::cerr << "the drag run went wrong: lifted " << scene.lifted << ", bought " << scene.purchased
                          << ", landed " << scene.landed << ", undone " << scene.undone << ", Tarn card landed "
                          << scene.tarnLanded << "\n";
            QGuiApplication::exit(ok ? 0 : 1);
        }
    });
}

}  // namespace kt
