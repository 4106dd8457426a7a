#include "ui/kit/text/fitted_text.h"

#include <gtest/gtest.h>

#include "ui/kit/art/card_painter.h"
#include "ui/kit/theme/theme.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

class FittedTextTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }
    QFont Body() const { return Theme().Font(KitFontStyle::Body, 13); }
    static TextFitOptions Sized(double px, double floor) {
        TextFitOptions o;
        o.pixelSize = px;
        o.floorPixelSize = floor;
        return o;
    }
};

const QString kLong = QStringLiteral(
    "<b>Invoke</b> in your harvest: pay 2 {{mana}} to turn one {{animal}}, {{forest}} or {{sky}} into a {{wild}}. "
    "Then draw a card, and another one if it is a Tarn card of the second level.");

// The markup's tags are styling, icons take their places in the words, breaks start lines.
TEST_F(FittedTextTest, MarkupBecomesStyledLinesAndIcons) {
    const auto t = FitText("<b>Ongoing:</b> keeps 1{{decay}}, <i>and</i>\n{{mana}} more", Body(), {400, 200}, Sized(13, 7));
    EXPECT_EQ(t.printed, QStringLiteral("Ongoing: keeps 1\uFFFC, and\u2028\uFFFC more"));
    EXPECT_EQ(t.lines, 2);
    ASSERT_EQ(t.icons.size(), 2u);
    EXPECT_EQ(t.icons[0].name, "decay");
    EXPECT_EQ(t.icons[1].name, "mana");
    EXPECT_DOUBLE_EQ(t.icons[0].rect.height(), std::round(13 * 1.2));
    EXPECT_LT(t.icons[0].rect.bottom(), t.icons[1].rect.top());  // the second is on the next line
    EXPECT_TRUE(t.FitsBox());
    EXPECT_FALSE(t.elided);
    EXPECT_EQ(t.pixelSize, 13);
    EXPECT_TRUE(FitText("  <i></i> ", Body(), {100, 40}, Sized(13, 7)).Empty());
}

// Too much text shrinks first; at the floor it is cut with an ellipsis; it never vanishes,
// even in a box lower than one line.
TEST_F(FittedTextTest, ShrinksToTheFloorThenCutsButNeverDrops) {
    const struct {
        QSizeF box;
        bool shrunk, elided;
    } cases[] = {
        {{600, 200}, false, false},  // room enough
        {{150, 110}, true, false},   // fits once smaller
        {{120, 40}, true, true},     // cut short at the floor
        {{60, 4}, true, true},       // not even one line's height: one line all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.box.width()) + "x" + ::testing::PrintToString(c.box.height()));
        const auto t = FitText(kLong, Body(), c.box, Sized(14, 8));
        EXPECT_FALSE(t.Empty());
        EXPECT_TRUE(t.printed.startsWith("Invoke"));
        EXPECT_EQ(t.pixelSize < 14, c.shrunk) << t.pixelSize << " " << t.lines;
        EXPECT_GE(t.pixelSize, 8);
        EXPECT_EQ(t.elided, c.elided);
        EXPECT_EQ(t.printed.endsWith(QChar(0x2026)), c.elided);
        EXPECT_GE(t.lines, 1);
        if (c.box.height() >= 20) {
            EXPECT_TRUE(t.FitsBox());
        }
    }
}

// A word longer than the box is split at the floor rather than running over the edge.
TEST_F(FittedTextTest, AnOverlongWordIsSplitAtTheFloor) {
    const auto t = FitText("Supercalifragilisticexpialidocious", Body(), {60, 80}, Sized(13, 9));
    EXPECT_EQ(t.pixelSize, 9);
    EXPECT_GT(t.lines, 1);
    EXPECT_TRUE(t.FitsBox());
}

// On a board-sized card every design's rules are set at one size, a long text under its yields
// (Peacekeeper Druid) included; and a Tarn card's short text sits in a box its size, the art
// taking the rest, not in two fifths of the card.
TEST_F(FittedTextTest, BoardCardsSetTheirRulesAtOneSizeInABoxOfTheirSize) {
    const auto cards = CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards");
    ASSERT_FALSE(cards.Designs().empty());
    const QRectF board(0, 0, 250, 350);
    for (const auto& d : cards.Designs()) {
        if (d.description.isEmpty()) continue;
        SCOPED_TRACE(d.objectName.toStdString());
        const CardText t = LayOutCardText(board, d);
        EXPECT_EQ(t.text.pixelSize, 13);
        if (d.kind == CardKind::TarnCard && t.text.lines <= 2) {
            EXPECT_LT(t.box.height(), board.height() * 0.16);
        }
    }
}

// Every design's text shows on a small card and stays inside its box: the smaller cards of the
// gallery at phone and 1024x768 sizes, a market thumbnail and a board card.
TEST_F(FittedTextTest, EverySmallCardShowsItsTextInsideItsBox) {
    const auto cards = CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards");
    ASSERT_FALSE(cards.Designs().empty());
    for (const QSizeF size : {QSizeF(86, 120), QSizeF(123, 172), QSizeF(184, 258), QSizeF(250, 350)}) {
        for (const auto& d : cards.Designs()) {
            if (d.description.isEmpty()) continue;
            SCOPED_TRACE(d.objectName.toStdString() + " at " + ::testing::PrintToString(size.width()));
            const CardText t = LayOutCardText(QRectF(QPointF(0, 0), size), d);
            EXPECT_FALSE(t.text.Empty());
            EXPECT_TRUE(t.text.FitsBox());
            EXPECT_GE(t.text.pixelSize, 7);
            EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(t.box));
        }
    }
    // The flavour texts of the small cards that once came out empty.
    for (const char* name : {"MeadowBloom", "Seedling", "OakHollow", "GaiasChosen", "FoxTrail"}) {
        const auto* d = cards.Find(name);
        ASSERT_NE(d, nullptr) << name;
        const auto t = LayOutCardText(QRectF(0, 0, 86, 120), *d);
        EXPECT_GE(t.text.printed.size(), 8) << name;
        EXPECT_GE(t.text.pixelSize, kLegibleCardTextPixels - 2) << name;
    }
}

}  // namespace
}  // namespace kt
