#include "ui/kit/text/fitted_text.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/kit/art/icon_painter.h"
#include "ui/kit/text/icon_glyphs.h"

namespace kt {
namespace {

// An icon takes the place of one letter in the laid-out text: a letter every font has, widened
// by letter spacing to the icon's width and drawn transparent. Being a letter, it keeps to the
// words written against it ("+1{{mana}},") as an icon would, and it is never trimmed as space.
constexpr QChar kIconStandIn = QLatin1Char('o');

// Start and length count UTF-16 units of Parsed::text, as QTextLayout's formats do. The size is a
// factor, so one parse serves all the pixel sizes tried. The icon's name is borrowed from the
// glyph table, not copied.
struct Span {
    int start = 0, length = 0;
    bool bold = false, italic = false, smallCaps = false;
    double size = 1;             // times the text's size
    const char* icon = nullptr;  // an icon's stand-in
};

// The markup as plain text (breaks as line separators, icons as stand-ins) and its styled spans.
struct Parsed {
    QString text;
    // In the order of the text and without gaps, since each piece added either starts a span or
    // lengthens the last. Lay relies on the order to stop at the first span past a cut.
    std::vector<Span> spans;
};

// One pass over the code points; what is not recognised falls through to the end of the loop and
// is printed as written. "Gain {{mana}}" becomes "Gain o" with a text span of 5 at 0 and an icon
// span of 1 at 5.
Parsed Parse(const QString& markup, double referencePixelSize) {
    static const QRegularExpression kTag(QStringLiteral("^<(/?)([a-zA-Z]+)(?:=(\\d+))?>"));
    Parsed out;
    // Depths rather than flags, so that in "<b><b>x</b>y</b>" the y is still bold. A closing tag
    // without an opening one leaves the depth at 0.
    int bold = 0, italic = 0, smallCaps = 0;
    // The innermost size is last and replaces the outer ones, it does not multiply them. The 1.0
    // at the bottom is not popped, so back() is valid throughout.
    std::vector<double> sizes{1.0};
    auto add = [&](const QString& s, const char* icon = nullptr) {
        if (s.isEmpty()) return;
        Span span{static_cast<int>(out.text.size()), static_cast<int>(s.size()), bold > 0, italic > 0, smallCaps > 0, sizes.back(), icon};
        out.text += s;
        // Neighbouring text of one style is one span, so that it is shaped (and kerned) as one.
        if (!icon && !out.spans.empty()) {
            // An icon keeps a span to itself even beside another icon, because Lay makes one
            // picture per icon span.
            Span& last = out.spans.back();
            if (!last.icon && last.bold == span.bold && last.italic == span.italic && last.smallCaps == span.smallCaps &&
                last.size == span.size && last.start + last.length == span.start) {
                last.length += span.length;
                return;
            }
        }
        out.spans.push_back(span);
    };
    // By code point, so that a character outside the basic plane is one step and can be looked up
    // whole.
    const QList<uint> ucs = markup.toUcs4();
    const auto* u32 = reinterpret_cast<const char32_t*>(ucs.constData());
    const qsizetype count = ucs.size();
    for (qsizetype i = 0; i < count;) {
        const char32_t c = u32[i];
        if (c == U'\n') {
            add(QString(QChar::LineSeparator));
            ++i;
            continue;
        }
        if (c == U'{' && i + 1 < count && u32[i + 1] == U'{') {
            // Without a closing "}}" the braces are printed. In "{{{forest}}" the first try reads
            // the name "{forest"; when that is no icon, one brace is printed and the next step
            // finds "{{forest}}".
            qsizetype end = i + 2;
            while (end + 1 < count && !(u32[end] == U'}' && u32[end + 1] == U'}')) ++end;
            if (end + 1 < count) {
                const QString token = QString::fromUcs4(u32 + i + 2, end - i - 2);
                if (token == QLatin1String("nbsp")) {
                    add(QString(QChar::Nbsp));
                    i = end + 2;
                    continue;
                }
                if (const auto* g = IconByToken(token)) {
                    add(QString(kIconStandIn), g->name);
                    i = end + 2;
                    continue;
                }
            }
        }
        if (c == U'<') {
            // No more than 24 code points are converted for each "<", so a longer tag counts as
            // text. The pattern matches ASCII alone, which makes the matched length a count of
            // code points, as i is.
            const QString tail = QString::fromUcs4(u32 + i, std::min<qsizetype>(24, count - i));
            if (const auto m = kTag.match(tail); m.hasMatch()) {
                const bool close = !m.captured(1).isEmpty();
                const QString tag = m.captured(2).toLower();
                // With a reference of 18, "<size=12>" pushes 0.67 and "<size=36>" pushes 2; the
                // factor is held between 0.4 and 3.
                const int step = close ? -1 : 1;
                if (tag == QLatin1String("b")) bold = std::max(0, bold + step);
                else if (tag == QLatin1String("i")) italic = std::max(0, italic + step);
                else if (tag == QLatin1String("smallcaps")) smallCaps = std::max(0, smallCaps + step);
                else if (tag == QLatin1String("br")) add(QString(QChar::LineSeparator));
                else if (tag == QLatin1String("size") && !close && referencePixelSize > 0)
                    sizes.push_back(std::clamp(m.captured(3).toDouble() / referencePixelSize, 0.4, 3.0));
                else if (tag == QLatin1String("size") && close && sizes.size() > 1) sizes.pop_back();
                // Other tags (colours and the like) are not printed on cards: left out.
                i += m.capturedLength(0);
                continue;
            }
        }
        if (const auto* g = IconByCodePoint(c)) {
            add(QString(kIconStandIn), g->name);
            ++i;
            continue;
        }
        add(QString::fromUcs4(&c, 1));
        ++i;
    }
    return out;
}

struct Attempt {
    // A QTextLayout cannot be copied; the pointer moves on into the result, so what is drawn is
    // what was measured.
    std::shared_ptr<QTextLayout> layout;
    std::vector<FittedText::Icon> icons;
    // In the box's coordinates, lines and icons together; it may reach outside the box.
    QRectF bounds;
    double height = 0;
    bool overflows = false;  // a word wider than the box
};

// Holds the parsed text by reference, so that has to outlive the fitter; FitText keeps both within
// one call.
class Fitter {
public:
    Fitter(const Parsed& parsed, const QFont& font, QSizeF box, const TextFitOptions& o)
        : _parsed(parsed), _font(font), _box(box), _o(o) {}

    // The factor is applied to the size being tried: 12 in a reference of 18 is 12 px at 18 and 6
    // px at 9.
    QFont SpanFont(const Span& s, int px) const {
        QFont f = _font;
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(px * s.size))));
        if (s.bold) f.setWeight(QFont::Bold);
        if (s.italic) f.setItalic(true);
        if (s.smallCaps) f.setCapitalization(QFont::SmallCaps);
        return f;
    }

    // The text laid out at `px`, wrapped at words (or anywhere, when `anywhere`), its lines
    // centred in the box's width and, together, in its height.
    Attempt Lay(const QString& text, int px, bool anywhere) const {
        Attempt a;
        a.layout = std::make_shared<QTextLayout>(text, SpanFont(Span{}, px));
        a.layout->setCacheEnabled(true);  // keep the shaping for drawing
        QTextOption option;
        option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        option.setUseDesignMetrics(true);
        a.layout->setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (const Span& s : _parsed.spans) {
            // After a cut the text is shorter than the spans describe: those past its end are
            // dropped and the one across it is shortened below.
            if (s.start >= text.size()) break;
            QTextLayout::FormatRange r;
            r.start = s.start;
            r.length = std::min<int>(s.length, static_cast<int>(text.size()) - s.start);
            QFont f = SpanFont(s, px);
            if (s.icon) {
                f.setKerning(false);
                // The spacing makes up the difference between letter and icon. At 18 px with an
                // icon scale of 1.2 the icon is 22 wide, so a letter 10 wide gets 12 more. Kerning
                // is off so that a neighbour cannot change that width.
                f.setLetterSpacing(QFont::AbsoluteSpacing, IconSize(s, px) - QFontMetricsF(f).horizontalAdvance(kIconStandIn));
                r.format.setForeground(Qt::transparent);
            }
            r.format.setFont(f, QTextCharFormat::FontPropertiesAll);
            formats.push_back(r);
        }
        a.layout->setFormats(formats);
        a.layout->beginLayout();
        double y = 0;
        for (QTextLine line = a.layout->createLine(); line.isValid(); line = a.layout->createLine()) {
            // The width has to be set before anything is read from the line, as this is what
            // breaks the text.
            line.setLineWidth(_box.width());
            // Word wrap leaves a word that is too long sticking out of its line; that is how it is
            // noticed. The half pixel allows for rounding.
            if (line.naturalTextWidth() > _box.width() + 0.5) a.overflows = true;
            line.setPosition(QPointF((_box.width() - line.naturalTextWidth()) / 2, y));
            y += line.height();
        }
        a.layout->endLayout();
        a.height = y;
        // Negative when the text is taller than the box: 60 in a box of 40 gives -10, and it
        // sticks out evenly above and below.
        const double top = (_box.height() - y) / 2;
        a.layout->setPosition(QPointF(0, top));
        for (int i = 0; i < a.layout->lineCount(); ++i) {
            const QTextLine line = a.layout->lineAt(i);
            a.bounds |= line.naturalTextRect().translated(0, top);
        }
        for (const Span& s : _parsed.spans) {
            if (!s.icon || s.start >= text.size()) continue;
            const QTextLine line = a.layout->lineForTextPosition(s.start);
            if (!line.isValid()) continue;
            // With top 10, line y 0, ascent 20 and x-height 8 the middle is at 26, and an icon of
            // 22 reaches from 15 to 37. cursorToX already has the line's centring in it, so the
            // shift by top is needed for the height alone.
            const double h = IconSize(s, px);
            const QFontMetricsF fm(SpanFont(Span{}, px));
            // Centred on the middle of the lower-case letters, as an inline picture is.
            const double middle = top + line.y() + line.ascent() - fm.xHeight() / 2;
            const QRectF rect(line.cursorToX(s.start), middle - h / 2, h, h);
            a.icons.push_back({rect, QString::fromLatin1(s.icon)});
            a.bounds |= rect;
        }
        return a;
    }

    FittedText Fit() const {
        const int start = std::max(1, static_cast<int>(std::lround(_o.pixelSize)));
        // A floor above the starting size is lowered to it, and then a single size is tried.
        const int floor = std::clamp(static_cast<int>(std::lround(_o.floorPixelSize)), 1, start);
        // At a shrink step of 0.9 the sizes run 25, 22, 19, 17. Going down by at least one pixel
        // makes sure the loop reaches the floor, where it ends either way.
        for (int px = start;; px = std::max(floor, std::min(px - 1, static_cast<int>(px * _o.shrinkStep)))) {
            Attempt a = Lay(_parsed.text, px, false);
            if (!a.overflows && a.height <= _box.height() + 0.5) return Result(std::move(a), px, false);
            if (px == floor) return Cut(px);
        }
    }

private:
    double IconSize(const Span& s, int px) const { return std::round(px * s.size * _o.iconScale); }

    // At the floor size: the lines that fit (one at least), the last ending in an ellipsis.
    FittedText Cut(int px) const {
        // One long word may be all that did not fit, so the whole text is tried again with breaks
        // inside words before anything is cut.
        Attempt all = Lay(_parsed.text, px, true);
        int keep = 0;
        double h = 0;
        for (; keep < all.layout->lineCount(); ++keep) {
            h += all.layout->lineAt(keep).height();
            if (h > _box.height() + 0.5) break;
        }
        keep = std::max(1, keep);
        if (keep >= all.layout->lineCount()) return Result(std::move(all), px, false);  // fits, split within words
        const QTextLine last = all.layout->lineAt(keep - 1);
        QString prefix = _parsed.text.left(last.textStart() + last.textLength());
        for (;;) {
            while (!prefix.isEmpty() && (prefix.back().isSpace() || prefix.back() == QChar::LineSeparator)) prefix.chop(1);
            // The ellipsis can itself push the text onto one more line, so each shortened text is
            // laid out again. The prefix shrinks every round and an empty one is accepted, which
            // ends the loop.
            Attempt a = Lay(prefix + QChar(0x2026), px, true);
            if (a.layout->lineCount() <= keep || prefix.isEmpty()) return Result(std::move(a), px, true);
            // Drop the last word (or letter, from a single word) and try again.
            const qsizetype space = prefix.lastIndexOf(QLatin1Char(' '));
            // "Gain 2 and draw" becomes "Gain 2 and"; the space goes too, so the ellipsis stands
            // against the word.
            prefix.truncate(space > 0 ? space : prefix.size() - 1);
        }
    }

    FittedText Result(Attempt a, int px, bool elided) const {
        FittedText t;
        t.box = _box;
        t.pixelSize = px;
        t.lines = a.layout->lineCount();
        t.elided = elided;
        t.bounds = a.bounds;
        t.icons = std::move(a.icons);
        t.printed = a.layout->text();
        for (const Span& s : _parsed.spans)
            if (s.icon && s.start < t.printed.size()) t.printed[s.start] = QChar::ObjectReplacementCharacter;
        t.layout = std::move(a.layout);
        return t;
    }

    const Parsed& _parsed;
    QFont _font;
    QSizeF _box;
    TextFitOptions _o;
};

}  // namespace

// A pixel of slack on each side: a box of 100 by 40 takes bounds from (-1, -1) to (101, 41). Icons
// count as well as lines.
bool FittedText::FitsBox() const {
    return QRectF(QPointF(0, 0), box).adjusted(-1, -1, 1, 1).contains(bounds);
}

FittedText FitText(const QString& markup, const QFont& font, QSizeF box, const TextFitOptions& options) {
    // Without a reference size, the sizes in the markup are measured against the text's own:
    // "<size=10>" in 20 px text is half as large.
    const Parsed parsed = Parse(markup, options.referencePixelSize > 0 ? options.referencePixelSize : options.pixelSize);
    if (parsed.text.trimmed().isEmpty()) {
        FittedText none;
        none.box = box;
        return none;
    }
    return Fitter(parsed, font, box, options).Fit();
}

void DrawFittedText(QPainter& p, const FittedText& text, QPointF topLeft, const QColor& colour, PaintCache* icons) {
    if (text.Empty() || !text.layout) return;
    p.save();
    p.setPen(colour);
    // The layout's own position already centres it in the box's height, so topLeft is the corner
    // of the box and not of the first line.
    text.layout->draw(&p, topLeft);
    p.restore();
    for (const auto& icon : text.icons) {
        const QRectF r = icon.rect.translated(topLeft);
        // Moved to whole pixels after the shift, since topLeft may be fractional; the side is
        // whole already, from IconSize.
        const QRectF whole(std::round(r.left()), std::round(r.top()), r.width(), r.height());
        PaintThrough(icons, p, QStringLiteral("texticon/") + icon.name, whole,
                     [&icon](QPainter& q, const QRectF& rect) { PaintIcon(q, rect, icon.name); });
    }
}

}  // namespace kt
