// The demo's scenes as a player drives them: a key presses a button once, the card field stays
// on screen when the window changes size.

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "debug/tools/ui_demo/demo_scenes.h"
#include "ui/host/navigation.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/kit.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"

namespace kt {
namespace {

class DemoScenesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }

    demo::DemoSceneRoot* Load(testing::UiTestHost& host, const QString& scene) {
        InstallKit(host->engine(), {&images, &theme, &particles});
        demo::RegisterDemoScenes(host->scenes());
        auto op = host->loader().Load(scene);
        EXPECT_TRUE(host.StepUntil([&] { return op->Failed() || op->Root(); }));
        EXPECT_FALSE(op->Failed()) << op->Error().toStdString();
        auto* root = qobject_cast<demo::DemoSceneRoot*>(op->Root());
        if (root) root->Go(host.host());
        return root;
    }

    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    Theme theme;
    KitImages images{CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards")};
    ParticleSettings particles{prefs};
};

// Space and Return are bound to UISubmit; the focused Controls button would also press itself
// on Space, and the second punch, started mid-swell, left the button enlarged.
TEST_F(DemoScenesTest, ASubmitKeyPressesTheFocusedButtonOnceAndItSettlesBack) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        testing::UiTestHost host;
        QString error;
        ASSERT_TRUE(host->input().LoadBindingsFile(KT_SOURCE_DIR "/assets/input/bindings.json", &error)) << error.toStdString();
        host->input().SetBoundKeysToActionsOnly(true);
        ASSERT_TRUE(host.ShowWindow());
        auto* root = Load(host, QStringLiteral("CardDemo"));
        ASSERT_NE(root, nullptr);
        auto* button = FindItem(root, QStringLiteral("button0"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(host.StepUntil([&] { return host->window()->activeFocusItem() == button; }));
        QSignalSpy pressed(root, SIGNAL(pressedChanged()));

        QTest::keyClick(host->window(), key);
        host.Steps(2);
        EXPECT_EQ(pressed.count(), 1) << QKeySequence(key).toString().toStdString();
        QTest::keyClick(host->window(), key);  // again, while the first punch swells it
        host.Steps(3);
        EXPECT_EQ(pressed.count(), 2);
        host.Steps(60);
        EXPECT_NEAR(button->scale(), 1.0, 1e-6);
    }
}

TEST_F(DemoScenesTest, TheCardFieldLaysItsCardsOutAgainWhenTheWindowShrinks) {
    testing::UiTestHost host(HostOptions{.window = false, .windowSize = {1920, 1080}});
    auto* root = Load(host, QStringLiteral("CardField"));
    ASSERT_NE(root, nullptr);
    host.Steps(30);
    host->container()->setSize({800, 600});
    root->setSize({800, 600});
    for (int frame = 0; frame < 300; frame += 10) {
        host.Steps(10);
        for (QQuickItem* card : root->childItems()) {
            if (!qobject_cast<demo::DemoCard*>(card)) continue;
            const double slack = card->width() * 0.25;  // the spline swings a little past its points
            ASSERT_GE(card->x(), -slack);
            ASSERT_LE(card->x() + card->width(), 800 + slack) << "frame " << frame;
            ASSERT_GE(card->y(), -slack);
            ASSERT_LE(card->y() + card->height(), 600 + slack) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace kt
