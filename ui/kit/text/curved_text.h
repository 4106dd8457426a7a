#pragma once
// Text bent along an arc, one glyph at a time: the curved banners over cards and results.
//
// CurveGlyphs places each character by its advance in the font along a circular arc whose
// height at the ends is `bend` × the text's width (0: straight; positive: the ends droop, as a
// ribbon hung at its middle; negative: the ends rise). Positions are of each glyph's baseline
// centre, relative to the middle of the text's baseline, with the glyph's rotation in degrees.
// CurvedLabel offers the same to QML as a list a Repeater places Text items from.

#include <QFont>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <vector>

namespace kt {

struct GlyphPlacement {
    QString glyph;
    QPointF position;
    double rotation = 0;  // degrees, clockwise
    double advance = 0;
};

std::vector<GlyphPlacement> CurveGlyphs(const QString& text, const QFont& font, double bend);

class CurvedLabel : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged)
    Q_PROPERTY(double bend READ bend WRITE setBend NOTIFY layoutChanged)
    // One map per glyph: {glyph, x, y, rotation, advance}, x and y within this item.
    Q_PROPERTY(QVariantList glyphs READ glyphs NOTIFY layoutChanged)

public:
    explicit CurvedLabel(QQuickItem* parent = nullptr);
    QString text() const { return _text; }
    void setText(const QString& t);
    QFont font() const { return _font; }
    void setFont(const QFont& f);
    double bend() const { return _bend; }
    void setBend(double b);
    QVariantList glyphs() const { return _glyphs; }

signals:
    void layoutChanged();

private:
    void Relayout();
    QString _text;
    QFont _font;
    double _bend = 0.12;
    QVariantList _glyphs;
};

}  // namespace kt
