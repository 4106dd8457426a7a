#include "ui/cards/views/field_card_picture.h"

#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/kit/art/card_design.h"
#include "ui/kit/art/card_painter.h"
#include "ui/kit/art/paint_cache.h"
#include "ui/kit/text/fitted_text.h"
#include "ui/kit/theme/theme.h"
#include "ui/kit/zoom/card_zoom.h"

namespace kt {

namespace {

// The deck card's proportions (the units the QML of the other card views uses too).
constexpr double kMarginUnits = 0.4, kSpacingUnits = 0.25, kSlotRows = FieldCardPicture::kWholeRows, kVerticalShare = 0.12;
// A whole deck card's height for its width.
constexpr double kDeckCardAspect = 380.0 / 260.0;

QSize Whole(const QSizeF& size) { return {std::max(1, static_cast<int>(std::ceil(size.width()))), std::max(1, static_cast<int>(std::ceil(size.height())))}; }

// A figure over its icon, in a rim of the other lightness so it reads on any colour.
void Figure(QPainter& p, const QRectF& box, const QString& text, const QColor& ink) {
    if (text.isEmpty()) return;
    QFont f = Theme().Font(KitFontStyle::Numbers, std::max(6, static_cast<int>(box.height() * (text.size() > 1 ? 0.5 : 0.62))));
    p.setFont(f);
    const double r = std::max(1.0, box.height() * 0.05);
    p.setPen(ink.lightnessF() < 0.5 ? QColor(0xff, 0xf6, 0xdc, 200) : QColor(0x14, 0x10, 0x0c, 220));
    for (const QPointF& off : {QPointF(-r, 0), QPointF(r, 0), QPointF(0, -r), QPointF(0, r)})
        p.drawText(box.translated(off), Qt::AlignCenter, text);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
}

// A usable glow round `rect`: a ring in its base colour in a wider one in its outer colour.
void Glow(QPainter& p, const GlowImage* glow, const QRectF& rect, double radius) {
    if (!glow || !glow->shown() || glow->opacity() <= 0.01) return;
    const double opacity = p.opacity();
    p.setOpacity(opacity * glow->opacity());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(glow->outerColour(), 4));
    p.drawRoundedRect(rect.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    p.setPen(QPen(glow->baseColour(), 2));
    p.drawRoundedRect(rect, radius, radius);
    p.setOpacity(opacity);
}

// The height of one slot row in a card `width` wide whose whole card is `whole` high, with or
// without the vertical ability's band.
double SlotRowHeight(double width, double whole, bool verticalBand) {
    const double unit = width / 16, margin = unit * kMarginUnits, spacing = unit * kSpacingUnits;
    const double band = verticalBand ? whole * kVerticalShare + margin : 0;
    return std::max(0.0, (whole - band - 2 * margin - (kSlotRows - 1) * spacing) / kSlotRows);
}

}  // namespace

FieldCardPicture::FieldCardPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void FieldCardPicture::Register() {
    qmlRegisterType<FieldCardPicture>("KessaTarn.Cards", 1, 0, "FieldCardPicture");
}

void FieldCardPicture::setView(QObject* view) {
    auto* card = qobject_cast<DeckCardUI*>(view);
    if (view && !card) qWarning("FieldCardPicture shows a DeckCardUI, not a %s", view->metaObject()->className());
    if (card == _view) return;
    _view = card;
    Wire();
    Changed();
    emit viewChanged();
}

// The card's slots and the slots' art change from card to card, and a card's Init changes them
// many times over: the wiring is redone once, when the picture is next drawn.
void FieldCardPicture::Rewire() {
    _wiringStale = true;
    Changed();
}

// Every object whose change shows on the picture: the card, its slots, their panels, yields,
// tokens, glows and art.
void FieldCardPicture::Wire() {
    _wiringStale = false;
    for (const auto& c : _wires) disconnect(c);
    _wires.clear();
    if (!_view) return;
    auto watch = [this](auto* o, auto signal) { if (o) _wires.push_back(connect(o, signal, this, &FieldCardPicture::Changed)); };
    auto rewire = [this](auto* o, auto signal) { if (o) _wires.push_back(connect(o, signal, this, &FieldCardPicture::Rewire, Qt::UniqueConnection)); };
    watch(_view.data(), &ADeckCardUI::changed);
    rewire(_view.data(), &DeckCardUI::slotsChanged);
    _wires.push_back(connect(_view.data(), &QObject::destroyed, this, &FieldCardPicture::Changed));
    VerticalAbilityUI* vertical = _view->GetVerticalAbilityUI();
    watch(vertical, &VerticalAbilityUI::changed);
    watch(vertical->Resources(), &VerticalAbilityResources::changed);
    watch(vertical->Resources()->tokenList(), &SpiritTokenList::changed);
    watch(vertical->UsableGlow(), &GlowImage::changed);
    for (const auto& [key, slot] : _view->Slots()) {
        (void)key;
        // A slot's change may bring other art: its wiring is redone, and the picture redrawn.
        rewire(slot, &AInlineAdvancementUI::changed);
        watch(slot->Info(), &AdvancementInfo::changed);
        watch(slot->Info()->Guardians(), &GuardianList::changed);
        watch(slot->YieldTab(), &AdvancementYieldTab::changed);
        watch(slot->YieldTab()->SpiritTokens(), &SpiritTokenList::changed);
        for (auto* token : slot->YieldTab()->SpiritTokens()->TokensContainer()) watch(token, &ResourceTokenEntry::changed);
        watch(slot->UsableGlow(), &GlowImage::changed);
        if (CardVisuals* art = slot->Visuals()) {
            watch(art, &CardVisuals::rootChanged);
            watch(art, &CardVisuals::activeChanged);
            for (auto* layer : art->Layers()) watch(layer, &CardArtLayer::changed);
        }
    }
}

// A card in a hidden HUD (another seat's) would still be drawn on every change: a board holds
// some sixty of them and refreshes them all at once. It is drawn when it is next shown.
void FieldCardPicture::Changed() {
    ++_redraws;
    if (!isVisible()) {
        _staleWhileHidden = true;
        return;
    }
    update();
}

void FieldCardPicture::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && _staleWhileHidden) {
        _staleWhileHidden = false;
        update();
    }
}

void FieldCardPicture::setSlotRows(int rows) {
    rows = std::clamp(rows, 1, kWholeRows);
    if (rows == _slotRows) return;
    _slotRows = rows;
    emit rowsChanged();
    Changed();
}

// A whole card is measured on the item itself; a shorter one on the whole card of its width.
double FieldCardPicture::WholeHeight() const { return _slotRows >= kWholeRows ? height() : width() * kDeckCardAspect; }

double FieldCardPicture::RowHeight() const {
    return SlotRowHeight(width(), WholeHeight(), _view && _view->GetVerticalAbilityUI()->shown());
}

QSizeF FieldCardPicture::SlotSize(double width, bool verticalBand) {
    const double margin = width / 16 * kMarginUnits;
    return {std::max(0.0, width - 2 * margin), SlotRowHeight(width, width * kDeckCardAspect, verticalBand)};
}

double FieldCardPicture::naturalHeight() const {
    const double unit = width() / 16, margin = unit * kMarginUnits, spacing = unit * kSpacingUnits;
    const double whole = width() * kDeckCardAspect;
    if (_slotRows >= kWholeRows) return whole;
    const bool shown = _view && _view->GetVerticalAbilityUI()->shown();
    const double band = shown ? whole * kVerticalShare + margin : 0;
    return band + 2 * margin + _slotRows * SlotRowHeight(width(), whole, shown) + (_slotRows - 1) * spacing;
}

std::vector<FieldCardPicture::PlacedSlot> FieldCardPicture::PlacedSlots() const {
    std::vector<PlacedSlot> placed;
    if (!_view) return placed;
    const double unit = width() / 16, margin = unit * kMarginUnits, spacing = unit * kSpacingUnits;
    const QRectF band = VerticalBand();
    const double top = band.isEmpty() ? margin : band.bottom() + margin;
    const double rowHeight = RowHeight();
    double y = top;
    for (const auto& [key, slot] : _view->Slots()) {
        (void)key;
        if (!slot->shown()) continue;
        placed.push_back({slot, QRectF(margin, y, std::max(0.0, width() - 2 * margin), rowHeight)});
        y += rowHeight + spacing;
    }
    return placed;
}

QRectF FieldCardPicture::VerticalBand() const {
    if (!_view || !_view->GetVerticalAbilityUI()->shown()) return {};
    const double margin = width() / 16 * kMarginUnits;
    return {margin, margin, std::max(0.0, width() - 2 * margin), WholeHeight() * kVerticalShare};
}

QString FieldCardPicture::DesignAt(QPointF at) const {
    for (const auto& placed : PlacedSlots()) {
        if (!placed.rect.contains(at)) continue;
        const Advancement* adv = placed.slot->Advancement();
        return adv ? QString::fromStdString(adv->Data().ObjectName) : QString();
    }
    return {};
}

CardZoom* FieldCardPicture::Zoom() const {
    QQmlContext* context = qmlContext(this);
    return context ? qobject_cast<CardZoom*>(context->contextProperty(QStringLiteral("cardZoom")).value<QObject*>()) : nullptr;
}

void FieldCardPicture::HoverAt(QPointF at) {
    // The vertical ability's tooltip, while the pointer rests on its band.
    const bool overVertical = VerticalBand().contains(at);
    if (overVertical != _overVertical && _view) {
        _overVertical = overVertical;
        if (overVertical) _view->GetVerticalAbilityUI()->pointerEntered();
        else _view->GetVerticalAbilityUI()->pointerExited();
    }
    const QString design = DesignAt(at);
    if (design == _hovered) return;
    CardZoom* zoom = Zoom();
    if (zoom && !_hovered.isEmpty()) zoom->hover(_hovered, false);
    _hovered = design;
    if (zoom && !design.isEmpty()) zoom->hover(design, true);
}

void FieldCardPicture::hoverEnterEvent(QHoverEvent* event) { HoverAt(event->position()); }
void FieldCardPicture::hoverMoveEvent(QHoverEvent* event) { HoverAt(event->position()); }
void FieldCardPicture::hoverLeaveEvent(QHoverEvent*) { HoverAt(QPointF(-1, -1)); }

void FieldCardPicture::mousePressEvent(QMouseEvent* event) {
    // Taken only over a slot: elsewhere the press goes on to what lies below.
    if (DesignAt(event->position()).isEmpty()) event->ignore();
}

void FieldCardPicture::mouseReleaseEvent(QMouseEvent* event) {
    const QString design = DesignAt(event->position());
    if (CardZoom* zoom = Zoom(); zoom && !design.isEmpty()) zoom->toggle(design);
}

QImage FieldCardPicture::Picture(const QString& id, QSize size) const {
    if (id.isEmpty()) return {};
    if (!_images) return {};  // found by paint, on the item's own thread
    QSize actual;
    return _images->requestImage(id, &actual, size);
}

void FieldCardPicture::paint(QPainter* painter) {
    ++_paints;
    if (_wiringStale) Wire();
    if (!_view) return;
    // On a pool thread Qt's raster engine fills each of the many small shapes itself instead of
    // handing it out across the pool (see PaintUnsplit).
    if (!_images) {
        if (QQmlEngine* engine = qmlEngine(this))
            _images = dynamic_cast<QQuickImageProvider*>(engine->imageProvider(QStringLiteral("kt")));
    }
    PaintUnsplit([&] { PaintPicture(*painter); });
}

void FieldCardPicture::PaintPicture(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole = boundingRect();
    if (_view->cardBackShown()) {
        p.drawImage(whole, Picture(_view->cardBackImage(), Whole(whole.size())));
        return;
    }
    if (_view->sleeveShown()) p.drawImage(whole, Picture(_view->sleeveImage(), Whole(whole.size())));
    const Theme theme;
    const bool usable = _view->IsHighlightedUsable();
    p.setPen(QPen(usable ? theme.accent : theme.panelEdge, usable ? 3 : 2));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(whole.adjusted(1, 1, -1, -1), 10, 10);
    if (const QRectF band = VerticalBand(); !band.isEmpty()) PaintVertical(p, *_view->GetVerticalAbilityUI(), band);
    for (const auto& placed : PlacedSlots()) PaintSlot(p, *placed.slot, placed.rect);
}

void FieldCardPicture::PaintVertical(QPainter& p, const VerticalAbilityUI& vertical, const QRectF& band) const {
    p.save();
    Glow(p, vertical.UsableGlow(), band, 5);
    p.setOpacity(vertical.opacity());
    const Theme theme;
    p.setPen(QPen(theme.gold, 1));
    p.setBrush(vertical.temporary() ? QColor(0x59, 0x47, 0x1a, 242) : QColor(0x1f, 0x29, 0x24, 242));
    p.drawRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QRectF inner = band.adjusted(4, 3, -4, -3);
    // The tokens at the right end, the text in what is left.
    double right = inner.right();
    const double token = std::min(inner.height() * 0.8, width() / 16 * 0.96);
    if (vertical.Resources()->shown) {
        const auto& tokens = vertical.Resources()->Tokens();
        for (auto it = tokens.rbegin(); it != tokens.rend() && right - token > inner.left() + inner.width() / 3; ++it) {
            const QRectF r(right - token, inner.center().y() - token / 2, token, token);
            p.setOpacity(vertical.opacity() * (*it)->opacity());
            p.drawImage(r, Picture((*it)->sprite(), Whole(r.size() * 2)));
            right = r.left() - 1;
        }
        p.setOpacity(vertical.opacity());
    }
    if (vertical.labelShown() && !vertical.RawText().isEmpty()) {
        // Two lines at the card's size, down to the 12 pixels a player reads, then cut short.
        TextFitOptions fit;
        fit.pixelSize = std::max(12.0, width() / 16 * 0.8);
        fit.floorPixelSize = 12;
        const QSizeF box(std::max(1.0, right - inner.left() - 2), inner.height());
        const FittedText text = FitText(vertical.RawText(), theme.Font(KitFontStyle::Body, static_cast<int>(fit.pixelSize)), box, fit);
        const double y = inner.top() + (inner.height() - text.bounds.height()) / 2 - text.bounds.top();
        DrawFittedText(p, text, QPointF(inner.left(), y), theme.text);
    }
    p.restore();
}

void FieldCardPicture::PaintSlot(QPainter& p, const AInlineAdvancementUI& slot, const QRectF& rect) const {
    if (rect.width() < 2 || rect.height() < 2) return;
    p.save();
    // The flip turns the slot about its upright middle: edge-on at 90 degrees.
    const double turn = std::abs(std::cos(slot.rotationY() * std::numbers::pi / 180));
    p.translate(rect.center());
    p.scale(std::max(turn, 0.001), 1);
    p.translate(-rect.center());
    Glow(p, slot.UsableGlow(), rect, 6);
    const SlotFrame frame = SlotFrameLayout(QRectF(QPointF(0, 0), rect.size()).translated(rect.topLeft()));
    const AdvancementInfo& info = *slot.Info();
    const Advancement* adv = slot.Advancement();
    const int level = adv ? adv->Data().Level : 0;
    const CardKind kind = slot.isLeader() ? CardKind::Leader : CardKind::Advancement;
    const QString frameId = QStringLiteral("slot/%1/%2/base/%3").arg(static_cast<int>(kind)).arg(level).arg(info.title());
    p.drawImage(rect, Picture(frameId, Whole(rect.size())));
    const double u = frame.u;
    // The slot's tab: the stripe down the left edge in its slot's colour.
    if (!slot.tabImage().isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(slot.tabImage()));
        p.drawRoundedRect(QRectF(frame.body.left() + 1.5 * u, frame.art.top(), 3 * u, frame.art.height()), 1.5 * u, 1.5 * u);
    }
    // The art, each layer where its motion has it.
    if (const CardVisuals* art = slot.Visuals(); art && art->active()) {
        p.save();
        p.setClipRect(frame.art.adjusted(2 * u, 2 * u, -2 * u, -2 * u));
        const QRectF artRect = frame.art.translated(art->position().x() * frame.art.width(), art->position().y() * frame.art.height());
        for (const CardArtLayer* layer : art->Layers()) {
            if (!layer->active() || layer->source().isEmpty() || layer->opacity() <= 0.001) continue;
            QRectF r = artRect.translated(layer->position().x() * frame.art.width(), layer->position().y() * frame.art.height());
            const double s = layer->scale() * art->scale();
            r = QRectF(r.center() - QPointF(r.width() * s / 2, r.height() * s / 2), r.size() * s);
            p.setOpacity(layer->opacity());
            p.drawImage(r, Picture(layer->source(), Whole(frame.art.size())));
        }
        p.restore();
    }
    // Cost on a mana coin over the art's top left corner, final points on a star over its right.
    const double badge = std::min(30 * u, frame.art.height() * 0.45);
    if (info.costShown()) {
        const QRectF coin(frame.art.left() - 3 * u, frame.art.top() - 3 * u, badge, badge);
        p.drawImage(coin, Picture(QStringLiteral("icon/manatoken"), Whole(coin.size() * 2)));
        Figure(p, coin, info.costText(), Qt::white);
    }
    if (info.finalVPShown()) {
        const QRectF star(frame.art.right() - badge + 3 * u, frame.art.top() - 3 * u, badge, badge);
        p.drawImage(star, Picture(info.finalVPNegative() ? QStringLiteral("icon/negativevp") : QStringLiteral("icon/finalvp"), Whole(star.size() * 2)));
        Figure(p, star, info.finalVPText(), info.finalVPStyle() == 2 ? QColor(Qt::white) : QColor(0x1d, 0x1d, 0x1d));
    }
    // On the parchment: the yields (mana, turn points, spirit tokens) and the guardians, then the
    // level pips and the eclipse mark at its right end.
    const QRectF panel = frame.panel.adjusted(4 * u, 3 * u, -4 * u, -3 * u);
    const double icon = std::max(4.0, std::min(panel.height(), 26 * u));
    double x = panel.left();
    const double y = panel.center().y() - icon / 2;
    auto put = [&](const QString& id, double alpha, const QString& figure = {}) {
        if (x + icon > panel.right() - 14 * u) return;  // the pips keep their end
        const QRectF r(x, y, icon, icon);
        p.setOpacity(alpha);
        p.drawImage(r, Picture(id, Whole(r.size() * 2)));
        Figure(p, r, figure, Qt::white);
        p.setOpacity(1);
        x += icon + 1.5 * u;
    };
    const AdvancementYieldTab& yields = *slot.YieldTab();
    for (int i = 0; i < yields.manaIcons(); ++i) put(yields.manaIcon(), 1);
    if (yields.vpShown()) put(QStringLiteral("icon/turnvp"), 1, yields.vpText());
    for (const ResourceTokenEntry* token : yields.SpiritTokens()->TokensContainer()) put(token->sprite(), token->opacity());
    for (int i = 0; i < info.Guardians()->count(); ++i) put(QStringLiteral("icon/guardian"), 1);
    double right = panel.right();
    if (info.eclipsableShown()) {
        const QRectF r(right - icon * 0.8, panel.center().y() - icon * 0.4, icon * 0.8, icon * 0.8);
        p.drawImage(r, Picture(QStringLiteral("icon/eclipse"), Whole(r.size() * 2)));
        right = r.left() - 2 * u;
    }
    const Theme theme;
    p.setPen(QPen(QColor(0x4a, 0x36, 0x1a), std::max(0.5, 0.8 * u)));
    p.setBrush(theme.gold);
    const double pip = std::max(2.0, 4 * u);
    for (int i = 0; i < info.levelPips(); ++i)
        p.drawEllipse(QPointF(right - pip - i * pip * 2.6, panel.bottom() - pip), pip, pip);
    // Resting (inactive), the slot's printing sinks into a dark veil over its own frame, so the
    // sleeve behind never shows through and the slot reads as resting, not washed out.
    p.setOpacity(1);
    if (slot.slotOpacity() < 0.999) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0a, 0x0c, 0x0b, static_cast<int>(std::clamp(1 - slot.slotOpacity(), 0.0, 1.0) * 255)));
        p.drawRoundedRect(frame.body, 7 * u, 7 * u);
    }
    // A leader's border tells its start side from its upgraded side.
    if (slot.leaderBorderShown()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(slot.leaderBorder()), std::max(2.0, 3 * u)));
        p.drawRoundedRect(frame.body, 7 * u, 7 * u);
    }
    p.restore();
}

}  // namespace kt
