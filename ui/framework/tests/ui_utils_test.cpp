/*
 * Checks the symbol replacement and the UIUtils helpers that need neither a window nor a QML
 * engine: rectangles, vector axes, item parents and screen ratios. Cases are direct calls with
 * values small enough to work out by hand. The tests share no state, so their order does not
 * matter.
 */
#include "ui/framework/ui_utils.h"

#include <gtest/gtest.h>

#include "foundation/symbols.h"

namespace kt {
namespace {

TEST(Symbols, FixReplacesEveryTokenByItsGlyph) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"{{wildcost}}", std::string(Symbols::WildSpiritCost)},  // not the wild glyph and "cost}}"
        {"3{{mana}} and 2{{mana}}", "3" + std::string(Symbols::Mana) + " and 2" + std::string(Symbols::Mana)},
        {"{{nbsp}}{{endturn}}", std::string(Symbols::NBSP) + std::string(Symbols::EndTurnButton)},
        {"{{unknown}} {{Mana}}", "{{unknown}} {{Mana}}"},  // exact, case-sensitive
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Symbols::Fix(in), out) << in;
}

TEST(UIUtils, ClipAxesAndParents) {
    EXPECT_EQ(UIUtils::ClipTo({0, 0, 100, 100}, {10, 20, 50, 50}), QRectF(10, 20, 50, 50));
    EXPECT_EQ(UIUtils::ClipTo({15, 25, 10, 10}, {10, 20, 50, 50}), QRectF(15, 25, 10, 10));
    // Rectangles that do not meet give a negative width, not zero.
    EXPECT_LT(UIUtils::ClipTo({200, 0, 10, 10}, {0, 0, 50, 50}).width(), 0);

    const QVector3D v(1, 2, 3);
    EXPECT_EQ(UIUtils::GetAxis(v, Axis::Z), 3);
    EXPECT_EQ(UIUtils::SetAxis(v, Axis::Y, 7), QVector3D(1, 7, 3));
    try {
        UIUtils::GetAxis(v, Axis::None);
        // Reached only when GetAxis does not throw; without it a missing exception would let the
        // test pass.
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Axis must be X, Y or Z");
    }

    QQuickItem root, child(&root), grandchild(&child);
    child.setObjectName("b");
    EXPECT_TRUE(UIUtils::HasParent(&grandchild, &root));
    // The item itself counts, so it passes as its own parent.
    EXPECT_TRUE(UIUtils::HasParent(&root, &root));
    EXPECT_FALSE(UIUtils::HasParent(&root, &child));
    EXPECT_EQ(UIUtils::FindChild(&root, [](QQuickItem* i) { return i->objectName() == "b"; }), &child);
    EXPECT_EQ((RectOffset{1, 2, 3, 4}.ToString()), "Top: 1, Bottom: 2, Left: 3, Right: 4");
}

TEST(UIUtils, ScreenRatiosAgainstTheReference) {
    const QSizeF reference(1920, 1080);
    // Taller means a smaller width-to-height ratio than 1920 / 1080 = 1.78: 1024 / 768 = 1.33 is
    // taller, 2560 / 1080 = 2.37 is not. A zero size gives false.
    const struct {
        QSizeF screen;
        bool taller;
    } cases[] = {{{1080, 1920}, true}, {{1024, 768}, true}, {{1920, 1080}, false}, {{2560, 1080}, false}, {{0, 0}, false}};
    for (const auto& c : cases) EXPECT_EQ(UIUtils::IsCurrentAspectRatioTaller(c.screen, reference), c.taller) << c.screen.width();
    // 3840 / 1920 = 2, divided by the scale of 2, gives 1; the height works out the same.
    EXPECT_EQ(UIUtils::GetScreenRelativeRatio({3840, 2160}, reference, 2), QPointF(1, 1));
    EXPECT_EQ(UIUtils::GetScreenRelativeRatio({3840, 2160}, reference, 0), QPointF());  // no scale: no ratio
    EXPECT_EQ(UIUtils::GetScaledScreenSize({1080, 1920}, 0.5), QSizeF(2160, 3840));
}

}  // namespace
}  // namespace kt
