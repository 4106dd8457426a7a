#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <QQuickWindow>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/host/tween.h"
#include "ui/framework/banner.h"
#include "ui/framework/ui_utils.h"
#include "ui/framework/widgets.h"

namespace kt::testing {
namespace {

TEST(Curves, HermiteKeysHeldAtTheEnds) {
    const AnimationCurve arch = UIBanner::DefaultCurve();
    const std::pair<double, double> cases[] = {{-1, 0}, {0, 0}, {0.5, 1}, {1, 0}, {2, 0}};
    for (auto [t, v] : cases) EXPECT_NEAR(arch.Evaluate(t), v, 1e-9) << t;
    EXPECT_GT(arch.Evaluate(0.25), 0.5);  // rises steeply from the start (out tangent 4)
    EXPECT_NEAR(arch.Evaluate(0.25), arch.Evaluate(0.75), 1e-9);  // and falls the same way
    EXPECT_EQ(AnimationCurve::Constant(3).Evaluate(0.7), 3);
}

TEST(Curves, BentTextRisesInTheMiddleAndTurnsWithTheSlope) {
    const std::vector<double> centres{5, 50, 95};
    const auto flat = UIUtils::CurveText(centres, 100, AnimationCurve::Constant(0), 18);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        EXPECT_EQ(flat[i].x, centres[i]);
        EXPECT_EQ(flat[i].y, 0);
        EXPECT_EQ(flat[i].rotation, 0);
    }
    const auto arch = UIUtils::CurveText(centres, 100, UIBanner::DefaultCurve(), 18);
    EXPECT_NEAR(arch[1].y, -18, 1e-6);     // 18 up at the middle
    EXPECT_NEAR(arch[1].rotation, 0, 0.1);  // level at the top
    EXPECT_LT(arch[0].rotation, 0);        // rising on the left: turned anticlockwise
    EXPECT_GT(arch[2].rotation, 0);        // falling on the right: clockwise
    EXPECT_NEAR(arch[0].rotation, -arch[2].rotation, 0.05);  // a forward slope: nearly symmetric
    EXPECT_NEAR(arch[0].y, arch[2].y, 1e-9);
    EXPECT_TRUE(UIUtils::CurveText({}, 100, UIBanner::DefaultCurve(), 18).empty());
}

class UtilsHostTest : public ::testing::Test {
protected:
    UiTestHost host;
};

TEST_F(UtilsHostTest, PunchSwingsAroundTheStartAndSettlesOnIt) {
    QQuickItem item(host->window()->contentItem());
    item.setScale(3);  // whatever it was, the punch starts from the given scale
    auto punch = UIUtils::TweenPunch(host->tweens(), &item, 0.4, 1.2);
    double widest = 1;
    int frames = 0;
    for (; punch->IsActive() && frames < 60; ++frames) {
        host.Step();
        widest = std::max(widest, item.scale());
    }
    EXPECT_LE(frames, 27);  // 0.4 s at 60 frames a second
    EXPECT_NEAR(widest, 1.2, 0.05);
    host.Steps(8);  // the 0.1 s settle
    EXPECT_DOUBLE_EQ(item.scale(), 1.0);
}

TEST(TextContainers, SizedToTheTextPlusTheMarginsAbove) {
    QQuickItem dialog, panel(&dialog), container(&panel), text(&container);
    panel.setY(10);
    container.setY(-4);  // a margin counts by its size
    text.setHeight(50);
    text.setScale(2);
    container.setWidth(300);
    UIUtils::FitTextContainer(&dialog, &container, &text);
    EXPECT_DOUBLE_EQ(container.height(), 100 + 14 * 2.15);
    EXPECT_EQ(container.width(), 300);
    text.setHeight(-200);  // never below zero
    UIUtils::FitTextContainer(&dialog, &container, &text, 1);
    EXPECT_EQ(container.height(), 0);

    // The component fits each time the panel is shown, not while it is hidden.
    TextContainerFitter fitter(&dialog, &container, &text, 1);
    container.setVisible(false);
    text.setHeight(30);
    text.setScale(1);
    EXPECT_EQ(container.height(), 0);
    container.setVisible(true);
    EXPECT_DOUBLE_EQ(container.height(), 30 + 14);
}

TEST(Sprites, FoundByPartOfTheirNameInListOrder) {
    SpriteCollection sprites({"carousel_dot", "bunny_large", "Bunny_small"});
    const std::pair<const char*, const char*> cases[] = {
        {"Bunny", "bunny_large"}, {"SMALL", "Bunny_small"}, {"", "carousel_dot"}, {"fox", ""}};
    for (auto [name, sprite] : cases) EXPECT_EQ(sprites.GetSprite(name), sprite) << name;
}

TEST_F(UtilsHostTest, BannerBendsOncePerFrameAfterItsTextSettles) {
    UIBanner banner(host->window()->contentItem());
    banner.setWidth(300);
    banner.SetFrames(&host->frames());
    host.Step();
    const int before = banner.BendCount();
    banner.SetText("Tarn");
    banner.SetText("Kessa Tarn");  // two changes in one frame: one bend
    host.Step();
    EXPECT_EQ(banner.BendCount(), before + 1);
    ASSERT_EQ(banner.Glyphs().size(), 10);
    const auto middle = banner.Glyphs()[5].toMap(), first = banner.Glyphs()[0].toMap();
    EXPECT_LT(middle["y"].toDouble(), first["y"].toDouble());  // the middle rides higher

    banner.DoLayout();  // a layout change waits two frames for the label
    host.Step();
    EXPECT_EQ(banner.BendCount(), before + 1);
    host.Step();
    EXPECT_EQ(banner.BendCount(), before + 2);

    banner.SetText(QString());  // a missing text shows an empty label
    host.Step();
    EXPECT_TRUE(banner.Glyphs().isEmpty());
    banner.SetCurveScale(0);
    banner.SetText("Flat");
    host.Step();
    for (const auto& g : banner.Glyphs()) EXPECT_EQ(g.toMap()["y"].toDouble(), 0);
    EXPECT_EQ(banner.BendCount(), before + 3);  // the empty label counted, the flat one not

    banner.setOpacity(0);
    auto fade = banner.FadeIn(host->tweens(), 0.25);
    host.Steps(20);
    EXPECT_DOUBLE_EQ(banner.opacity(), 1.0);
}

// A flat banner sets its letters where the font lays out the whole line: each letter starts where
// the text before it ends (kerning kept, no rounded single widths added up).
TEST_F(UtilsHostTest, ABannersLettersSitWhereTheLineLaysThemOut) {
    UIBanner banner(host->window()->contentItem());
    banner.setWidth(0);
    banner.SetFrames(&host->frames());
    QFont font(QStringLiteral("Noto Serif"));
    font.setPixelSize(56);
    banner.setProperty("font", font);
    banner.SetCurveScale(0);
    const QString text = QStringLiteral("AVAWA To Ty");
    banner.SetText(text);
    host.Steps(3);
    ASSERT_EQ(banner.Glyphs().size(), text.size());
    const QFontMetricsF metrics(banner.property("font").value<QFont>());
    for (int i = 1; i < text.size(); ++i) {
        EXPECT_NEAR(banner.Glyphs()[i].toMap()["x"].toDouble(), metrics.horizontalAdvance(text.left(i)), 0.01)
            << "letter " << i << " (" << text[i].toLatin1() << ")";
    }
}

}  // namespace
}  // namespace kt::testing
