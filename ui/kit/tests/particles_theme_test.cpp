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
