/*
 * Turns game markup into styled text in one pass over the code points, and measures such text with
 * a QTextDocument. ToStyledText keeps a stack of pixel sizes so that an icon inside a size span
 * takes its height from that span; RelativeFontSize picks the number for the font tag and Image
 * writes the icon's tag. ReplaceIconTokens works on its own and swaps tokens for characters, which
 * ToStyledText also recognises.
 */
#include "ui/kit/text/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>
#include <vector>

#include "ui/kit/text/icon_glyphs.h"

namespace kt {

// Returns the place, counted from 1, of the factor nearest to the ratio of the two sizes. For 24
// in a base of 18 the ratio is 1.33: 1.2 is 0.13 away and 1.5 is 0.17, so the answer is 4. A base
// of 0 or less gives 3, whose factor is 1.0.
int RelativeFontSize(int pixelSize, int basePixelSize) {
    // StyledText scales its base size by these factors for sizes 1 to 7.
    static constexpr double kScale[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    if (basePixelSize <= 0) return 3;
    const double ratio = static_cast<double>(pixelSize) / basePixelSize;
    int best = 0;
    for (int i = 1; i < 7; ++i)
        if (std::abs(kScale[i] - ratio) < std::abs(kScale[best] - ratio)) best = i;
    return best + 1;
}

namespace {

QString Image(const RichTextOptions& o, const char* name, int pixelSize) {
    // At 18 pixels and a scale of 1.2 this is 21.6, rounded to 22; width and height share it, so
    // the icon is set square.
    const int h = static_cast<int>(std::lround(pixelSize * o.iconScale));
    return QStringLiteral("<img src=\"%1%2\" width=\"%3\" height=\"%3\" align=\"middle\">")
        .arg(o.iconSource, QLatin1String(name))
        .arg(h);
}

}  // namespace

QString ToStyledText(const QString& text, const RichTextOptions& o) {
    static const QRegularExpression kSizeOpen(QStringLiteral("^<size=(\\d+)>"));
    QString out;
    out.reserve(text.size() * 2);
    // The base size stays at the bottom and is never popped, so sizes.back() is valid even after a
    // stray closing tag.
    std::vector<int> sizes{o.basePixelSize};
    const QList<uint> ucs = text.toUcs4();
    const auto* u32 = reinterpret_cast<const char32_t*>(ucs.constData());
    const qsizetype count = ucs.size();
    // Walk by code point so that icon characters outside the basic plane are seen whole.
    QString rest;
    for (qsizetype i = 0; i < count;) {
        const char32_t c = u32[i];
        if (c == U'\n') {
            out += QStringLiteral("<br>");
            ++i;
            continue;
        }
        if (c == U'{' && i + 1 < count && u32[i + 1] == U'{') {
            qsizetype end = i + 2;
            while (end + 1 < count && !(u32[end] == U'}' && u32[end + 1] == U'}')) ++end;
            // With no closing braces, or an unknown token, control falls through, writes one brace
            // and tries again from the next: "{{{mana}}" gives "{" and then the icon.
            if (end + 1 < count) {
                const QString token = QString::fromUcs4(u32 + i + 2, end - i - 2);
                if (token == QLatin1String("nbsp")) {
                    out += QChar(0x00A0);
                    i = end + 2;
                    continue;
                }
                if (const auto* g = IconByToken(token)) {
                    out += Image(o, g->name, sizes.back());
                    i = end + 2;
                    continue;
                }
            }
        }
        if (c == U'<') {
            // Sixteen code points leave room for nine digits in the opening tag, which keeps the
            // number within an int.
            const QString tail = QString::fromUcs4(u32 + i, std::min<qsizetype>(16, count - i));
            if (const auto m = kSizeOpen.match(tail); m.hasMatch()) {
                const int px = m.captured(1).toInt();
                sizes.push_back(px);
                out += QStringLiteral("<font size=\"%1\">").arg(RelativeFontSize(px, o.basePixelSize));
                i += m.capturedLength(0);
                continue;
            }
            if (tail.startsWith(QLatin1String("</size>"))) {
                if (sizes.size() > 1) sizes.pop_back();
                out += QStringLiteral("</font>");
                i += 7;
                continue;
            }
        }
        if (const auto* g = IconByCodePoint(c)) {
            out += Image(o, g->name, sizes.back());
            ++i;
            continue;
        }
        out += QString::fromUcs4(&c, 1);
        ++i;
    }
    return out;
}

QString ReplaceIconTokens(const QString& text) {
    QString out = text;
    for (const auto& g : IconGlyphs()) {
        if (!g.token) continue;
        const char32_t c = g.codePoint ? g.codePoint : g.oldCodePoint;
        if (!c) continue;
        out.replace(QStringLiteral("{{%1}}").arg(QLatin1String(g.token)), QString::fromUcs4(&c, 1));
        if (g.alias) out.replace(QStringLiteral("{{%1}}").arg(QLatin1String(g.alias)), QString::fromUcs4(&c, 1));
    }
    // The icon list leaves out the no-break space, so its token needs a step of its own.
    out.replace(QStringLiteral("{{nbsp}}"), QString(QChar(0x00A0)));
    return out;
}

QSizeF PreferredSize(const QString& styledText, const QFont& font, qreal wrapWidth) {
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(styledText);
    if (wrapWidth > 0) doc.setTextWidth(wrapWidth);
    return doc.documentLayout()->documentSize();
}

}  // namespace kt
