/*
 * Checks the UIUtils helpers that work on live QML items in a test window: anchored offsets,
 * scale, pointer mapping, stacking, covering, glow and particles. Tests build their items from
 * inline QML, look up nested ones by objectName, call the helper and compare the resulting
 * geometry or properties. Where time matters, a test steps the host by hand, so a tween or routine
 * is checked at a chosen frame. Two tests destroy an item while work on it is pending, and some
 * pass null.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickWindow>

#include <memory>
#include <string>
#include <vector>

#include "ui/kit/particles/particle_settings.h"
#include "ui/host/object_routines.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/host/tween.h"
#include "foundation/player_prefs.h"
#include "ui/framework/ui_utils.h"

namespace kt::testing {
namespace {

// GoogleTest builds a new fixture for each test, so each has its own host. The items a test makes
// are locals of its body and are gone before the host is destroyed with the fixture.
class SceneUtilsTest : public ::testing::Test {
protected:
    // An item made from QML under the window's content item; owned by the test.
    std::unique_ptr<QQuickItem> Make(const char* qml) {
        QQmlComponent component(&host->engine());
        component.setData(QByteArray("import QtQuick\nimport QtQuick.Particles\n") + qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one. Bad QML therefore gives a null pointer and a recorded failure with the QML
        // error text.
        EXPECT_NE(item, nullptr) << qPrintable(component.errorString());
        // setParentItem sets the visual parent but not the QObject owner, so the returned pointer
        // stays the sole owner.
        if (item) item->setParentItem(host->window()->contentItem());
        return std::unique_ptr<QQuickItem>(item);
    }

    UiTestHost host;
};

TEST_F(SceneUtilsTest, OffsetTweensMoveTheAnchoredMarginsAndDieWithTheItem) {
    auto frame = Make(R"(Item {
        width: 400; height: 300
        Item { objectName: "panel"; anchors.fill: parent
               anchors.leftMargin: 10; anchors.bottomMargin: 20; anchors.rightMargin: 30; anchors.topMargin: 40 } })");
    auto* panel = frame->findChild<QQuickItem*>("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UIUtils::OffsetMin(panel), QPointF(10, 20));
    EXPECT_EQ(UIUtils::OffsetMax(panel), QPointF(-30, -40));  // y up: the top edge lies 40 below its anchor
    const RectOffset margins = RectOffset::Of(panel);
    EXPECT_EQ(margins.ToString(), "Top: 40, Bottom: 20, Left: 10, Right: 30");

    // The two tweens can run together because they drive different margins of the panel: min the
    // left and bottom, max the right and top.
    auto min = UIUtils::TweenOffsetMin(host->tweens(), panel, {0, 0}, 0.5);
    auto max = UIUtils::TweenOffsetMax(host->tweens(), panel, {-100, 60}, 0.5);
    host.Steps(31);
    EXPECT_FALSE(min->IsActive());
    EXPECT_EQ(UIUtils::OffsetMin(panel), QPointF(0, 0));
    EXPECT_EQ(UIUtils::OffsetMax(panel), QPointF(-100, 60));
    // The geometry follows: 0 from the left, 100 short of the right, 60 above the top.
    EXPECT_EQ(QRectF(panel->position(), panel->size()), QRectF(0, -60, 300, 360));

    // A one-second tween is still running after three frames, so the reset below hits it in
    // mid-flight. The panel pointer dangles from then on and must not be used again.
    auto again = UIUtils::TweenOffsetMin(host->tweens(), panel, {50, 50}, 1);
    host.Steps(3);
    frame.reset();  // the panel goes with its frame; its tween ends without touching it
    host.Step();
    EXPECT_FALSE(again->IsActive());
    EXPECT_EQ(UIUtils::TweenOffsetMin(host->tweens(), nullptr, {}, 1), nullptr);
}

TEST_F(SceneUtilsTest, ScaleToMatchesTheTargetAxisByAxisAndHoldsWhenRepeated) {
    auto scene = Make(R"(Item {
        Item { objectName: "holder"; scale: 2; Item { objectName: "source"; width: 10; height: 10 } }
        Item { objectName: "target"; transform: Scale { xScale: 1; yScale: 0.5 } } })");
    auto* source = scene->findChild<QQuickItem*>("source");
    auto* target = scene->findChild<QQuickItem*>("target");
    ASSERT_TRUE(source && target);
    EXPECT_EQ(UIUtils::WorldScale(source), QVector2D(2, 2));
    EXPECT_EQ(UIUtils::WorldScale(target), QVector2D(1, 0.5));

    // The return value is the item's own scale, worked out per axis against the holder's 2: 1 / 2
    // = 0.5 and 0.5 / 2 = 0.25. The world scale is then 0.5 * 2 = 1 and 0.25 * 2 = 0.5.
    EXPECT_EQ(UIUtils::SetScaleTo(source, target), QVector2D(0.5, 0.25));
    EXPECT_EQ(UIUtils::WorldScale(source), QVector2D(1, 0.5));
    // Already as large as the target: a second call keeps it (it used to fall back to 1).
    EXPECT_EQ(UIUtils::SetScaleTo(source, target), QVector2D(0.5, 0.25));
    EXPECT_EQ(UIUtils::WorldScale(source), QVector2D(1, 0.5));

    // Equal axes use the item's own scale; an item made without QML takes only those.
    QQuickItem plain(scene.get()), big(scene.get());
    // Both items are stack objects with the scene as parent. Being declared after it, they are
    // destroyed first and leave its child list, so the scene never tries to delete them.
    big.setScale(3);
    EXPECT_EQ(UIUtils::SetScaleTo(&plain, &big), QVector2D(3, 3));
    EXPECT_EQ(plain.scale(), 3);
    // The target's axes differ (1 and 0.5) and a plain item has one scale for both, so the call
    // gives a zero vector and leaves the scale at 3.
    EXPECT_EQ(UIUtils::SetScaleTo(&plain, target), QVector2D());
    EXPECT_EQ(plain.scale(), 3);
    big.setScale(0);
    EXPECT_EQ(UIUtils::SetScaleTo(&big, &plain), QVector2D());  // nothing to divide by
}

TEST_F(SceneUtilsTest, PointerMeetsTheUntiltedPlaneInTheParentsCoordinates) {
    auto scene = Make(R"(Item {
        Item { objectName: "table"; x: 100; y: 50; scale: 2; transformOrigin: Item.TopLeft
               Item { objectName: "card"; width: 60; height: 90; rotation: 30
                      transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 40 } } }
        Item { objectName: "edgeOn"; x: 10; transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 90 }
               Item { objectName: "lost" } } })");
    auto* card = scene->findChild<QQuickItem*>("card");
    auto* lost = scene->findChild<QQuickItem*>("lost");
    ASSERT_TRUE(card && lost);
    // Each expected point undoes the table's offset and scale only: (160, 90) less (100, 50) is
    // (60, 40), halved to (30, 20). The card's own rotation of 30 and tilt of 40 must not enter
    // into it.
    const struct {
        QPointF scene, expected;
    } cases[] = {{{100, 50}, {0, 0}}, {{160, 90}, {30, 20}}, {{80, 40}, {-10, -5}}};
    for (const auto& c : cases) {
        const QPointF at = UIUtils::GetWorldPosFromEvent(card, c.scene);
        EXPECT_NEAR(at.x(), c.expected.x(), 1e-6) << c.scene.x();
        EXPECT_NEAR(at.y(), c.expected.y(), 1e-6) << c.scene.x();
    }
    EXPECT_EQ(card->rotation(), 30);  // the card is not touched

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(160, 90), QPointF(160, 90), QPointF(160, 90), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(UIUtils::GetWorldPosFromEvent(card, press), QPointF(30, 20));
    // Turned 90 degrees about y, the parent's plane shrinks to a line in the scene, so no single
    // point on it can be found and the result is the null point.
    EXPECT_EQ(UIUtils::GetWorldPosFromEvent(lost, QPointF(10, 5)), QPointF());  // a plane seen edge-on
    QQuickItem orphan;
    EXPECT_EQ(UIUtils::GetWorldPosFromEvent(&orphan, QPointF(10, 5)), QPointF());  // no plane to meet
}

// The items under a point, topmost first: stacked by z before the order they were added in, a
// child of negative z under its parent, nothing of a clipping item's outside it, nothing hidden.
TEST_F(SceneUtilsTest, TheItemsAtAPointComeTopmostFirstAsTheyAreStacked) {
    auto scene = Make(R"(Item {
        objectName: "root"; width: 400; height: 300
        Rectangle { objectName: "low"; width: 200; height: 200; color: "red"
                    Rectangle { objectName: "beneath"; z: -1; width: 100; height: 100; color: "blue" } }
        Rectangle { objectName: "high"; z: 2; width: 150; height: 150; color: "green" }
        Rectangle { objectName: "mid"; width: 120; height: 120; color: "yellow" }
        Item { objectName: "clipper"; x: 250; width: 50; height: 50; clip: true
               Rectangle { objectName: "clipped"; width: 150; height: 150; color: "black" } }
        Rectangle { objectName: "hidden"; visible: false; width: 400; height: 300 } })");
    // Points are written in the root's coordinates and mapped to the scene, which is what ItemsAt
    // takes.
    auto names = [&](QPointF at) {
        std::vector<std::string> out;
        for (QQuickItem* item : UIUtils::ItemsAt(scene.get(), scene->mapToScene(at)))
            out.push_back(item->objectName().toStdString());
        return out;
    };
    using Names = std::vector<std::string>;
    // Four visible rectangles cover (50, 50). high leads by its z of 2, mid beats low because it
    // was added later at the same z, and beneath follows its parent low through its z of -1.
    // hidden covers the point too but is left out.
    EXPECT_EQ(names({50, 50}), (Names{"high", "mid", "low", "beneath", "root"}));
    EXPECT_EQ(names({180, 180}), (Names{"low", "root"}));
    EXPECT_EQ(names({275, 25}), (Names{"clipped", "clipper", "root"}));
    EXPECT_EQ(names({275, 100}), (Names{"root"})) << "the clipped child reaches here, but is not drawn here";
    EXPECT_EQ(names({500, 10}), Names{}) << "outside the root";
    EXPECT_TRUE(UIUtils::ItemsAt(nullptr, {0, 0}).empty());
}

// What covers what lies beneath it: content, not faded out, and a rectangle with a fill; the plain
// items that hold others, and a frame without a fill, leave it in view.
TEST_F(SceneUtilsTest, OnlyItemsThatPaintSomethingCoverWhatLiesBeneath) {
    // Opacity multiplies down the parents: inFaded is opaque itself but shows at 0.005 and counts
    // as faded out, while inHalf at 0.5 still covers. The gradient fills its rectangle although
    // the color is transparent; a border alone does not count as a fill.
    auto scene = Make(R"(Item {
        width: 100; height: 100
        Rectangle { objectName: "filled"; color: "red" }
        Item { objectName: "plain" }
        Rectangle { objectName: "transparent"; color: "transparent" }
        Rectangle { objectName: "frame"; color: "transparent"; border.width: 2; border.color: "black" }
        Rectangle { objectName: "gradient"; color: "transparent"
                    gradient: Gradient { GradientStop { position: 0; color: "white" } } }
        Rectangle { objectName: "faded"; color: "red"; opacity: 0 }
        Item { opacity: 0.005; Rectangle { objectName: "inFaded"; color: "red" } }
        Item { opacity: 0.5; Rectangle { objectName: "inHalf"; color: "red" } }
        Text { objectName: "text"; text: "Tarn" } })");
    const struct {
        const char* name;
        bool covers;
    } cases[] = {{"filled", true}, {"plain", false},  {"transparent", false}, {"frame", false}, {"gradient", true},
                 {"faded", false}, {"inFaded", false}, {"inHalf", true},       {"text", true}};
    for (const auto& c : cases) {
        auto* item = scene->findChild<QQuickItem*>(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(UIUtils::CoversBeneath(item), c.covers) << c.name;
    }
    EXPECT_FALSE(UIUtils::CoversBeneath(nullptr));
}

TEST_F(SceneUtilsTest, GlowColourWaitsThreeFramesAndStopsWithTheLabel) {
    auto label = Make("Text { text: 'Tarn'; style: Text.Outline; styleColor: 'black' }");
    auto glowing = Make("Text { property color glowColor: 'black'; text: 'Tarn' }");
    auto job = host->routines().Start(label.get(), UIUtils::SetGlowColour(label.get(), Qt::red));
    host->routines().Start(glowing.get(), UIUtils::SetGlowColour(glowing.get(), Qt::blue));
    // Two frames in, the old colour is still there; the third sets the new one. The routine
    // finishes a frame later, so the job is still running right after the change.
    host.Steps(2);
    EXPECT_EQ(label->property("styleColor").value<QColor>(), QColor(Qt::black));
    host.Step();
    EXPECT_EQ(label->property("styleColor").value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(glowing->property("glowColor").value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(glowing->property("styleColor").value<QColor>(), QColor(Qt::black));  // its own glow, not the outline
    EXPECT_TRUE(job->Running());
    host.Step();
    EXPECT_FALSE(job->Running());

    // The label is its routine's owner and goes before any frame is stepped, so the colour change
    // is still pending when the routine is stopped.
    auto late = host->routines().Start(label.get(), UIUtils::SetGlowColour(label.get(), Qt::green));
    label.reset();  // stopped where it waits; never touches the label
    host.Steps(5);
    EXPECT_FALSE(late->Running());
}

TEST_F(SceneUtilsTest, ParticlesArePlacedShownAndStartedWithTheirChildEffects) {
    auto parent = Make("Item { x: 100; y: 50 }");
    QQmlComponent effect(&host->engine());
    effect.setData(R"(import QtQuick
        import QtQuick.Particles
        ParticleSystem { visible: false; running: false
            Item { ParticleSystem { objectName: "child"; running: false } } })",
                   QUrl());
    ASSERT_TRUE(effect.isReady()) << qPrintable(effect.errorString());

    // With world set, the position is a scene point and is mapped into the parent at (100, 50):
    // (130, 70) becomes (30, 20). Without it the position is taken as a local one, unchanged.
    const struct {
        QPointF position;
        bool world;
        QPointF local;
    } cases[] = {{{130, 70}, true, {30, 20}}, {{130, 70}, false, {130, 70}}, {{}, false, {}}};
    for (const auto& c : cases) {
        // The caller owns the played item: it is destroyed at the end of each pass, while the
        // parent and the component live on.
        std::unique_ptr<QQuickItem> played(UIUtils::PlayParticle(&effect, parent.get(), c.position, c.world));
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->parentItem(), parent.get());
        EXPECT_EQ(played->position(), c.local) << c.world;
        EXPECT_TRUE(played->isVisible());
        EXPECT_TRUE(played->property("running").toBool());
        EXPECT_TRUE(played->findChild<QObject*>("child")->property("running").toBool());
    }

    // Settings that are switched off prevent the start, not the creation: the item still comes
    // back. The loop above passes no settings and its effects run.
    LocalStoragePlayerPrefs prefs(nullptr);
    ParticleSettings settings(prefs);
    settings.setEnabled(false);
    std::unique_ptr<QQuickItem> quiet(UIUtils::PlayParticle(&effect, parent.get(), {}, false, &settings));
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->property("running").toBool());  // the player switched particles off

    // A component whose root is not an item cannot be placed under a parent item, so the result is
    // null, as for a missing component or parent.
    QQmlComponent notAnItem(&host->engine());
    notAnItem.setData("import QtQuick\nQtObject {}", QUrl());
    EXPECT_EQ(UIUtils::PlayParticle(&notAnItem, parent.get()), nullptr);
    EXPECT_EQ(UIUtils::PlayParticle(nullptr, parent.get()), nullptr);
    EXPECT_EQ(UIUtils::PlayParticle(&effect, nullptr), nullptr);
}

}  // namespace
}  // namespace kt::testing
