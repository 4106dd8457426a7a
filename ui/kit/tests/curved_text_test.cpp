#include "ui/kit/text/curved_text.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

class CurvedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureApplication();
        font.setPixelSize(32);
    }
    QFont font{"Noto Serif"};
};

// The glyphs share the line as the font lays it out, kerned pairs ("AV", "To") included: their
// advances add up to the whole line's.
TEST_F(CurvedTextTest, StraightTextKeepsItsAdvances) {
    for (const QString& text : {QStringLiteral("Tarn"), QStringLiteral("AVAWA To Ty")}) {
        const auto g = CurveGlyphs(text, font, 0);
        ASSERT_EQ(g.size(), static_cast<std::size_t>(text.size()));
        double width = 0;
        for (const auto& p : g) width += p.advance;
        EXPECT_NEAR(width, QFontMetricsF(font).horizontalAdvance(text), 0.01) << text.toStdString();
        EXPECT_NEAR(g.front().position.x(), -width / 2 + g.front().advance / 2, 1e-6);
        for (std::size_t i = 1; i < g.size(); ++i) {
            EXPECT_NEAR(g[i].position.x() - g[i - 1].position.x(), (g[i].advance + g[i - 1].advance) / 2, 1e-6);
            EXPECT_EQ(g[i].position.y(), 0);
            EXPECT_EQ(g[i].rotation, 0);
        }
    }
}

TEST_F(CurvedTextTest, BentTextIsSymmetricAndDroopsOrRisesAtTheEnds) {
    for (const double bend : {0.15, -0.15}) {
        // A palindrome of advances: spaces between the letters, so no kerned pair (which differs
        // between "AW" and "WA") breaks the symmetry.
        const auto g = CurveGlyphs("W I W I W", font, bend);
        ASSERT_EQ(g.size(), 9u);
        EXPECT_NEAR(g[4].position.x(), 0, 1e-6);
        EXPECT_NEAR(g[4].position.y(), 0, 1e-6);
        EXPECT_NEAR(g.front().position.y(), g.back().position.y(), 1e-6);
        EXPECT_NEAR(g.front().position.x(), -g.back().position.x(), 1e-6);
        EXPECT_NEAR(g.front().rotation, -g.back().rotation, 1e-6);
        EXPECT_EQ(g.front().position.y() > 0, bend > 0);
        // The glyphs stay a glyph's advance apart along the arc: chords a little shorter.
        const QPointF d = g[1].position - g[0].position;
        EXPECT_LT(std::hypot(d.x(), d.y()), (g[0].advance + g[1].advance) / 2 + 1e-6);
        EXPECT_GT(std::hypot(d.x(), d.y()), (g[0].advance + g[1].advance) / 2 * 0.97);
    }
    EXPECT_TRUE(CurveGlyphs("", font, 0.2).empty());
}

TEST_F(CurvedTextTest, LabelListsOneGlyphPerCharacterInsideItsSize) {
    CurvedLabel label;
    label.setFont(font);
    label.setBend(0.1);
    label.setText(QString::fromUtf8("Kessa Tarn \xC2\xB7 \xF0\x9F\x8C\xBF"));  // a character outside the basic plane
    const auto glyphs = label.glyphs();
    ASSERT_EQ(glyphs.size(), 14);
    for (const auto& v : glyphs) {
        const auto m = v.toMap();
        EXPECT_GE(m["x"].toDouble(), -1);
        EXPECT_LE(m["x"].toDouble() + m["advance"].toDouble(), label.implicitWidth() + 1);
        EXPECT_GE(m["y"].toDouble(), -1);
    }
    EXPECT_EQ(glyphs.back().toMap()["glyph"].toString().size(), 2);  // kept whole
}

}  // namespace
}  // namespace kt
