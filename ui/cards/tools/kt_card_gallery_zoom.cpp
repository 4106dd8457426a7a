/*
 * Works out where a bottom row of cards stands on a screen, then fills a ZoomScene with market
 * cards placed by those numbers and starts the zoomed copy of the second one. The same geometry
 * supplies the row's scale and the scene's full card size. One flag picks Tarn cards or
 * Advancements for both the row and the copy.
 */
#include "kt_card_gallery_zoom.h"

#include <algorithm>

namespace kt {

MarketRowGeometry LayOutMarketRow(QSize screen, int n) {
    MarketRowGeometry g;
    const double w = screen.width(), h = screen.height();
    // The zoomed card takes most of the height, never more than most of the width.
    g.cardHeight = std::min(h * 0.66, w * 0.62 * 1.45);
    // On a 1920 by 1080 screen the height limit wins (712.8 against 1726), so the card is about
    // 492 wide.
    g.cardWidth = g.cardHeight / 1.45;
    // The row: small cards a fifth of the zoomed size, spread along the bottom.
    const double smallH = std::min(h * 0.2, w / 6 * 1.45);
    // One factor serves both axes because small and zoomed cards share the 1.45 ratio. At 1920 by
    // 1080 it is 216 / 712.8, about 0.303. The division needs a screen with a non-zero size.
    g.scale = smallH / g.cardHeight;
    const double smallW = g.cardWidth * g.scale;
    const double gap = smallW * 0.12;
    const double rowWidth = n * smallW + (n - 1) * gap;
    const double rowY = h - smallH / 2 - h * 0.04;
    // This is a centre, so it lies half a small card in from the row's left edge. Five cards at
    // 1920 by 1080 make a row about 816 wide, with the first centre near x = 626.
    g.first = {(w - rowWidth) / 2 + smallW / 2, rowY};
    g.step = smallW + gap;
    g.rowTop = rowY - smallH / 2 - h * 0.02;
    return g;
}

ZoomScene* MakeZoomScene(bool tarn, const CardViewServices& services, GameState& gs,
                         const std::vector<AdvancementRef>& advancements, const std::vector<TarnCardRef>& tarns,
                         QSize screen, QObject* parent) {
    auto* scene = new ZoomScene(parent);
    // The scene's properties are CONSTANT and send no change signal, so they must be filled before
    // QML reads them.
    scene->tarn = tarn;
    const double w = screen.width(), h = screen.height();
    // Only the list chosen by the flag is used; the other may be empty.
    const int n = static_cast<int>(tarn ? tarns.size() : advancements.size());
    const MarketRowGeometry g = LayOutMarketRow(screen, n);
    scene->cardWidth = g.cardWidth;
    scene->cardHeight = g.cardHeight;
    scene->rowTop = g.rowTop;
    std::vector<CardRoot*> roots;
    for (int i = 0; i < n; ++i) {
        CardRoot* root = nullptr;
        if (tarn) {
            auto* card = new CommonsTarnCard(services, scene->marketSlots, nullptr, scene);
            card->Init(tarns[static_cast<std::size_t>(i)], gs, 1);
            card->SetAffordable(i == 1, i == 1, true, 1, 1, false);
            root = card->Root();
            scene->row.push_back(card);
        } else {
            auto* card = new CommonsAdvancementCard(services, scene->marketSlots, nullptr, scene);
            card->Init(advancements[static_cast<std::size_t>(i)], gs, gs.Players[0]);
            card->SetAffordable(i == 1, i == 1, true, 1, 1, false);
            root = card->Root();
            scene->row.push_back(card);
        }
        // The row place goes into the parent origin and scale, leaving the root's own position at
        // zero.
        root->ParentOrigin = g.first + QPointF(i * g.step, 0);
        root->ParentScale = g.scale;
        root->setPosition({});
        roots.push_back(root);
    }
    // The copy is taken from index 1, so a shorter row is returned with zoomed still null.
    if (roots.size() < 2) return scene;
    CardRoot& small = *roots[1];
    small.setRotation({0, 0, 4});  // a fanned row: the copy must undo the turn as it flies
    if (tarn) {
        auto* zoom = new TarnInfoCard(services, scene->marketSlots, scene);
        zoom->Root()->ParentOrigin = {w / 2, h * 0.4};
        zoom->Init(tarns[1], gs, 1);
        zoom->SetAffordable(true, true, true, 1, false, true);
        // The row entry and the small root must belong to the same card, here index 1 in both
        // lists.
        zoom->Show(qobject_cast<TarnCardUI*>(scene->row[1]), small, std::nullopt, 0.4, false, 1);
        scene->zoomed = zoom;
    } else {
        auto* zoom = new AdvancementInfoCard(services, scene->marketSlots, scene);
        zoom->Root()->ParentOrigin = {w / 2, h * 0.4};
        zoom->Init(advancements[1], gs, gs.Players[0]);
        zoom->SetAffordable(true, true, true, 1, false);
        zoom->Show(qobject_cast<AdvancementCardUI*>(scene->row[1]), small, std::nullopt, 0.4, false, 1);
        scene->zoomed = zoom;
    }
    return scene;
}

}  // namespace kt
