#include "ui/kit/text/curved_text.h"

#include <QFontMetricsF>
#include <cmath>
#include <numbers>

namespace kt {

std::vector<GlyphPlacement> CurveGlyphs(const QString& text, const QFont& font, double bend) {
    std::vector<GlyphPlacement> out;
    const QFontMetricsF fm(font);
    double width = 0;
    std::vector<std::pair<QString, double>> glyphs;
    // A glyph's share of the line is where the line up to it ends, less where it began: the
    // font's kerning stays, and rounded single widths never add up to uneven gaps.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const double end = fm.horizontalAdvance(text.left(i + n));
        glyphs.emplace_back(text.mid(i, n), end - width);
        width = end;
        i += n;
    }
    if (glyphs.empty()) return out;
    const double sagitta = bend * width;
    // The circle through both ends and the middle: r = (w²/4 + s²) / 2s.
    const bool straight = std::abs(sagitta) < 1e-6;
    const double radius = straight ? 0 : (width * width / 4 + sagitta * sagitta) / (2 * std::abs(sagitta));
    double along = -width / 2;
    for (const auto& [g, adv] : glyphs) {
        const double s = along + adv / 2;  // arc length to the glyph's centre
        GlyphPlacement p{g, QPointF(s, 0), 0, adv};
        if (!straight) {
            const double theta = s / radius;
            const double sign = sagitta > 0 ? 1 : -1;
            p.position = QPointF(radius * std::sin(theta), sign * radius * (1 - std::cos(theta)));
            p.rotation = sign * theta * 180 / std::numbers::pi;
        }
        out.push_back(p);
        along += adv;
    }
    return out;
}

CurvedLabel::CurvedLabel(QQuickItem* parent) : QQuickItem(parent) {}

void CurvedLabel::setText(const QString& t) {
    if (t == _text) return;
    _text = t;
    Relayout();
}

void CurvedLabel::setFont(const QFont& f) {
    if (f == _font) return;
    _font = f;
    Relayout();
}

void CurvedLabel::setBend(double b) {
    if (b == _bend) return;
    _bend = b;
    Relayout();
}

void CurvedLabel::Relayout() {
    const auto placed = CurveGlyphs(_text, _font, _bend);
    const QFontMetricsF fm(_font);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& p : placed) {
        minX = std::min(minX, p.position.x() - p.advance);
        maxX = std::max(maxX, p.position.x() + p.advance);
        minY = std::min(minY, p.position.y() - fm.ascent());
        maxY = std::max(maxY, p.position.y() + fm.descent());
    }
    _glyphs.clear();
    for (const auto& p : placed) {
        // Each glyph's Text item has its top-left at (x, y); its baseline centre lands on the arc.
        _glyphs.push_back(QVariantMap{{"glyph", p.glyph},
                                      {"x", p.position.x() - minX - p.advance / 2},
                                      {"y", p.position.y() - minY - fm.ascent()},
                                      {"rotation", p.rotation},
                                      {"advance", p.advance}});
    }
    setImplicitSize(maxX - minX, maxY - minY);
    emit layoutChanged();
}

}  // namespace kt
