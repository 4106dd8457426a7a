#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "ui/kit/kit.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"

namespace kt {
namespace {

class KitQmlTest : public ::testing::Test {
protected:
    void SetUp() override { InstallKit(engine, {&images, &theme, &particles}); }
    std::unique_ptr<QQuickItem> Create(const QByteArray& qml) {
        QQmlComponent c(&engine);
        c.setData(qml, QUrl::fromLocalFile(QDir::tempPath() + "/kit_test.qml"));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(c.create()));
        EXPECT_TRUE(item) << c.errorString().toStdString();
        return item;
    }
    bool app = (testing::EnsureApplication(), true);  // before any Qt object below
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    KitImages images{CardDesignCatalogue()};
    Theme theme;
    ParticleSettings particles{prefs};
    QQmlEngine engine;
};

TEST_F(KitQmlTest, TheParticleSettingSwitchesEmittersAndBursts) {
    EXPECT_TRUE(particles.enabled());  // on unless switched off
    auto item = Create("import QtQuick\nimport KessaTarn.Kit\nItem { KtSparkles { objectName: 's' } KtBurst { objectName: 'b' } }");
    ASSERT_TRUE(item);
    auto* burst = item->findChild<QQuickItem*>("b");
    auto* emitter = burst->property("emitter").value<QQuickItem*>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(particles.burst(emitter, 10));
    auto sparkleEmitters = item->findChild<QQuickItem*>("s")->findChildren<QQuickItem*>();
    auto anyEnabled = [&] {
        for (auto* e : sparkleEmitters)
            if (QString(e->metaObject()->className()).contains("Emitter") && e->property("enabled").toBool()) return true;
        return false;
    };
    EXPECT_TRUE(anyEnabled());

    particles.setEnabled(false);
    EXPECT_EQ(prefs.GetInt(ParticleSettings::kPrefKey, -1), 0);
    EXPECT_FALSE(anyEnabled());
    EXPECT_FALSE(particles.burst(emitter, 10));
    EXPECT_FALSE(burst->property("system").value<QObject*>()->property("running").toBool());
    EXPECT_FALSE(ParticleSettings(prefs).enabled());  // and it is remembered
}

// The motes stop with the game's time (a pause, a screenshot run) and go on with it; a settings
// object outliving the driver it followed lets go of it.
TEST_F(KitQmlTest, ParticlesPauseWhileTheTimeStandsStill) {
    auto item = Create("import QtQuick\nimport KessaTarn.Kit\nKtBurst { }");
    ASSERT_TRUE(item);
    auto* system = item->property("system").value<QObject*>();
    ASSERT_NE(system, nullptr);
    {
        testing::UiTestHost host;
        particles.FollowTime(host->frames());
        host.Step();
        EXPECT_FALSE(system->property("paused").toBool());
        host->time().setTimeScale(0);
        host.Step();
        EXPECT_TRUE(particles.paused());
        EXPECT_TRUE(system->property("paused").toBool());
        host->time().setTimeScale(2);  // fast mode: running
        host.Step();
        EXPECT_FALSE(system->property("paused").toBool());
    }
}

// Qt's particles run on real time, so the emitters take the game's speed from the settings: at
// speed 2 a burst lives half as long and flies twice as fast (as far in all), sparkles and trails
// emit twice as often. A pause keeps the last speed (nothing divides by zero) and the next scale
// takes over when time runs again.
TEST_F(KitQmlTest, ParticlesFollowTheGamesSpeed) {
    auto item = Create("import QtQuick\nimport KessaTarn.Kit\n"
                       "Item { KtBurst { objectName: 'b' } KtSparkles { objectName: 's' } KtTrail { objectName: 't' } }");
    ASSERT_TRUE(item);
    auto emitterOf = [&](const char* name) -> QObject* {
        for (auto* child : item->findChild<QQuickItem*>(name)->findChildren<QQuickItem*>())
            if (QString(child->metaObject()->className()).contains("Emitter")) return child;
        return nullptr;
    };
    QObject* burst = emitterOf("b");
    QObject* sparkles = emitterOf("s");
    QObject* trail = emitterOf("t");
    ASSERT_TRUE(burst && sparkles && trail);
    auto number = [](QObject* o, const char* property) { return o->property(property).toDouble(); };
    auto sub = [](QObject* o, const char* group) { return o->property(group).value<QObject*>(); };

    testing::UiTestHost host;
    particles.FollowTime(host->frames());
    struct Case {
        double scale;
        double speed;  // what the emitters follow
        bool paused;
    };
    for (const Case& c : {Case{1, 1, false}, Case{2, 2, false}, Case{0, 2, true}, Case{0.5, 0.5, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(c.scale);
        host->time().setTimeScale(c.scale);
        host.Step();
        EXPECT_EQ(particles.speed(), c.speed);
        EXPECT_EQ(particles.paused(), c.paused);
        EXPECT_NEAR(number(burst, "lifeSpan"), 900 / c.speed, 1);
        EXPECT_NEAR(number(burst, "lifeSpanVariation"), 300 / c.speed, 1);
        EXPECT_DOUBLE_EQ(number(sub(burst, "velocity"), "magnitude"), 260 * c.speed);
        EXPECT_DOUBLE_EQ(number(sub(burst, "acceleration"), "y"), 160 * c.speed * c.speed);
        EXPECT_DOUBLE_EQ(number(sparkles, "emitRate"), 18 * c.speed);
        EXPECT_NEAR(number(sparkles, "lifeSpan"), 1800 / c.speed, 1);
        EXPECT_DOUBLE_EQ(number(sub(sparkles, "velocity"), "y"), -18 * c.speed);
        EXPECT_DOUBLE_EQ(number(trail, "emitRate"), 60 * c.speed);
        EXPECT_NEAR(number(trail, "lifeSpan"), 500 / c.speed, 1);
    }
}

TEST_F(KitQmlTest, RichTextAndImagesReachQml) {
    auto item = Create("import QtQuick\nItem { property string t: kit.styled('{{mana}}', 20)\n"
                       "Image { objectName: 'i'; source: 'image://kt/icon/mana' } }");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->property("t").toString().startsWith("<img src=\"image://kt/icon/mana\" width=\"24\""));
    auto* image = item->findChild<QQuickItem*>("i");
    testing::UiTestHost host;
    host.StepUntil([&] { return image->property("status").toInt() != 2; });  // 2: loading
    EXPECT_EQ(image->property("status").toInt(), 1);                         // 1: ready
    EXPECT_EQ(image->property("sourceSize").toSize(), QSize(64, 64));
}

// The theme's fonts come from the installed font packages; a missing package shows here, not
// as a silent fallback on screen.
TEST(ThemeTest, FontsAreInstalledAndStylesDiffer) {
    testing::EnsureApplication();
    Theme theme;
    for (const QString& family : {theme.titleFamily, theme.bodyFamily, QStringLiteral("DejaVu Sans")})
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    const QFont title = theme.Font(KitFontStyle::Title, 30), name = theme.Font(KitFontStyle::CardName, 20);
    EXPECT_EQ(QFontInfo(title).family(), theme.titleFamily);
    EXPECT_EQ(title.weight(), QFont::Bold);
    EXPECT_EQ(name.capitalization(), QFont::SmallCaps);
    EXPECT_EQ(theme.Font(KitFontStyle::Body, 16).pixelSize(), 16);
    EXPECT_NE(Theme::Clan(0).base, Theme::Clan(1).base);
    EXPECT_EQ(Theme::Clan(4).base, Theme::Clan(0).base);
    EXPECT_EQ(Theme::Clan(-1).base, Theme::Clan(3).base);
}

}  // namespace
}  // namespace kt

// Layouts drawn for 1080 lines scale with the window's shorter side, but never so far down that
// their smallest text falls under the legible size: a phone's 393 logical pixels hold it there.
TEST(ThemeTest, TextSizesScaleButNeverFallUnderTheFloor) {
    const kt::Theme theme;
    const struct { double units, scale, px; } cases[] = {
        {30, 1.0, 30}, {30, 0.5, 15}, {22, 0.53, 13}, {18, 0.4, 13}, {46, 2.0, 92}, {0, 1.0, 13},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(theme.textPx(c.units, c.scale), c.px) << c.units << " at " << c.scale;
}

// Inside a canvas drawn smaller than its size the floor is the screen's: 13 pixels on the screen
// are 13 / 0.64 on a canvas shrunk for 1024 x 768. A canvas with no scale counts as unscaled.
TEST(ThemeTest, InsideAScaledCanvasTheFloorAndTouchTargetHoldOnTheScreen) {
    const kt::Theme theme;
    const struct { double units, scale, screen, px, touch; } cases[] = {
        {30, 1.0, 1.0, 30, 44},        {22, 0.5, 0.64, 13 / 0.64, 44 / 0.64}, {60, 1.0, 0.5, 60, 88},
        {30, 0.5, 0.364, 13 / 0.364, 44 / 0.364}, {10, 1.0, 2.0, 10, 22},     {10, 1.0, 0, 13, 44},
        {10, 1.0, -1, 13, 44},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(theme.textPx(c.units, c.scale, c.screen), c.px) << c.units << " at " << c.screen;
        EXPECT_DOUBLE_EQ(theme.touchPx(c.screen), c.touch) << c.screen;
    }
}

TEST(ThemeTest, TheLayoutUnitKeepsTheSmallestTextLegible) {
    const kt::Theme theme;
    const struct { double w, h, unit; } cases[] = {
        {1920, 1080, 1.0}, {1080, 1920, 1.0}, {1024, 768, 768.0 / 1080}, {1024, 1366, 1024.0 / 1080},
        {393, 852, 12.0 / 28}, {0, 0, 12.0 / 28},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(theme.layoutUnit(c.w, c.h), c.unit) << c.w << "x" << c.h;
        EXPECT_GE(theme.layoutUnit(c.w, c.h) * kt::Theme::kSmallestLayoutText, 12.0) << c.w << "x" << c.h;
    }
}
