/*
 * Checks the small layout helpers one by one: following a rig's part, copying an opacity, testing
 * hits by alpha, showing by platform, clipping to a mask and fitting to the safe area. Most of the
 * tests build a bare item tree, attach a helper to it, change the tree or the screen, and step the
 * host so that the helper can react on a frame. Expected positions are worked out by hand from the
 * geometry given to the items. The platform and dialog tests also create components from QML text,
 * which needs RegisterDialogTypes first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>
#include <string>
#include <vector>

#include "ui/host/screen.h"
#include "ui/host/testing/ui_test_harness.h"
#include "notched_screen.h"
#include "foundation/platform_info.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/dialogs/dialogs_module.h"
#include "ui/framework/layout/layout_components.h"
#include "ui/framework/layout/safe_area.h"

namespace kt::testing {
namespace {

// The parent owns the new item, as QObject and as visual parent, so the raw pointer is good for as
// long as the parent lives. The geometry is in the parent's coordinates.
QQuickItem* Child(QQuickItem* parent, QRectF geometry, const char* name = "") {
    auto* item = new QQuickItem(parent);
    item->setObjectName(QString::fromUtf8(name));
    item->setPosition(geometry.topLeft());
    item->setSize(geometry.size());
    return item;
}

TEST(LayoutComponentsTest, AnItemFollowsItsRigsPartOnlyWhileTheRigPlays) {
    EnsureApplication();
    UiTestHost host;
    QQuickItem root;
    QQuickItem* rig = Child(&root, {100, 50, 200, 200});
    // The rig is a plain item, and this dynamic property is what tells the helper whether it
    // plays.
    rig->setProperty("playing", false);
    QQuickItem* holder = Child(&root, {5, 5, 10, 10});
    QQuickItem* badge = Child(holder, {1, 1, 4, 4});

    AttachToBone attach(badge, host->frames());
    attach.SetArmature(rig);
    attach.SetTargetBone("hand");  // the part does not exist yet
    EXPECT_EQ(attach.TargetBone(), nullptr);
    host.Step();
    EXPECT_EQ(badge->position(), QPointF(1, 1));

    QQuickItem* hand = Child(rig, {10, 20, 8, 8}, "hand");
    // The name was set before the part existed, so the helper must look again on a later frame and
    // not just in SetTargetBone.
    host.Step();  // found now, but the rig is not playing
    EXPECT_EQ(attach.TargetBone(), hand);
    EXPECT_EQ(badge->position(), QPointF(1, 1));

    rig->setProperty("playing", true);
    host.Step();
    // The part is at (110, 70) in the root. The badge's parent lies at (5, 5), so in the badge's
    // own parent coordinates that is (105, 65).
    EXPECT_EQ(badge->position(), QPointF(100 + 10 - 5, 50 + 20 - 5));
    hand->setPosition({40, 0});  // the clip moves the part
    host.Step();
    EXPECT_EQ(badge->position(), QPointF(135, 45));

    // A name that matches no part, or no rig at all, leaves the item where it is.
    attach.SetTargetBone("tail");
    // Moves the part so that a badge still following it would give itself away: it would go to
    // (95, 45).
    hand->setPosition({0, 0});
    host.Step();
    EXPECT_EQ(badge->position(), QPointF(135, 45));
    attach.SetTargetBone("hand");
    // The name matches a part again, so what holds the badge back now is the missing rig alone.
    attach.SetArmature(nullptr);
    host.Step();
    EXPECT_EQ(badge->position(), QPointF(135, 45));
}

TEST(LayoutComponentsTest, AFadeFollowsItsSourceEveryFrameAndOutlivesIt) {
    EnsureApplication();
    UiTestHost host;
    QQuickItem self;
    // On the heap so that it can be destroyed halfway through, while the constraint still refers
    // to it.
    auto source = std::make_unique<QQuickItem>();
    FadeConstraint fade(&self, source.get(), host->frames());
    for (const double opacity : {0.3, 1.0, 0.0}) {
        source->setOpacity(opacity);
        host.Step();
        EXPECT_DOUBLE_EQ(self.opacity(), opacity);
    }
    // The loop ended at 0, so 0.6 is a fresh value that the fade must have copied before the
    // source goes.
    source->setOpacity(0.6);
    host.Step();
    source.reset();
    host.Step();
    EXPECT_DOUBLE_EQ(self.opacity(), 0.6);
}

TEST(LayoutComponentsTest, PointerHitsPassThroughTransparentPixels) {
    EnsureApplication();
    // 4 × 1 pixels stretched over an 80 × 20 item: opaque, at the threshold, just under it, clear.
    QImage picture(4, 1, QImage::Format_ARGB32);
    // The default threshold lets in 51 / 255 = 0.2 exactly and refuses 50 / 255, about 0.196.
    const std::vector<int> alphas{255, 51, 50, 0};
    for (int x = 0; x < 4; ++x) picture.setPixelColor(x, 0, QColor(200, 10, 10, alphas[x]));
    QQuickItem target;
    target.setSize({80, 20});
    {
        ImageAlphaTestAdjuster adjuster(&target, picture);
        EXPECT_EQ(target.containmentMask(), &adjuster);
        struct Case {
            QPointF at;
            bool hit;
        };
        // A picture pixel covers 20 units of the item's width, so x = 5, 25, 45 and 65 fall on
        // pixels 0 to 3. The last two points lie outside the item, to the left and below.
        for (const Case c : {Case{{5, 10}, true}, Case{{25, 10}, true}, Case{{45, 10}, false}, Case{{65, 10}, false},
                             Case{{-1, 10}, false}, Case{{5, 25}, false}}) {
            SCOPED_TRACE(::testing::Message() << c.at.x() << "," << c.at.y());
            EXPECT_EQ(target.contains(c.at), c.hit);
        }
        // A stricter threshold refuses the pixel at 0.2.
        ImageAlphaTestAdjuster strict(&target, picture, 0.5);
        EXPECT_FALSE(target.contains({25, 10}));
        EXPECT_TRUE(target.contains({5, 10}));
    }
    // Gone, the adjusters no longer steer hits.
    EXPECT_EQ(target.containmentMask(), nullptr);
    // The clear pixel is hit again, because without a mask the item's whole rectangle counts.
    EXPECT_TRUE(target.contains({65, 10}));
}

TEST(LayoutComponentsTest, ItemsShowOrHideByPlatformAndEnvironment) {
    EnsureApplication();
    RegisterDialogTypes();
    QQmlEngine engine;
    struct Case {
        const char* component;
        bool visible;
    };
    // A match takes activeInEnvironment and a miss takes activeOtherwise. In the third case 13 is
    // not in [8], so activeOtherwise shows the item although activeInEnvironment is false. An
    // empty list matches nothing.
    const Case cases[] = {
        {"PlatformSpecificComponent { environment: [8, 11]; platform: 11 }", true},
        {"PlatformSpecificComponent { environment: [8, 11]; platform: 13 }", false},
        {"PlatformSpecificComponent { environment: [8]; platform: 13; activeInEnvironment: false; activeOtherwise: true }",
         true},
        {"PlatformSpecificComponent { environment: [] }", false},
        {"EnvironmentSpecificComponent { environment: 0; currentEnvironment: 0 }", true},
        {"EnvironmentSpecificComponent { environment: 0; currentEnvironment: 2 }", false},
        {"EnvironmentSpecificComponent { environment: 2; currentEnvironment: 2; activeInEnvironment: false }", false},
        // The build's environment not known: the component counts it as no match.
        {"EnvironmentSpecificComponent { environment: 0; activeOtherwise: true }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        QQmlComponent component(&engine);
        // The item starts with the opposite visibility, so the check passes only if the component
        // changed it.
        component.setData(QByteArray("import QtQuick\nimport KessaTarn.Dialogs\nItem { visible: ") +
                              (c.visible ? "false" : "true") + "\n" + c.component + " }",
                          QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(item) << component.errorString().toStdString();
        EXPECT_EQ(item->isVisible(), c.visible);
    }
    // The running platform is read from the system when not given.
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nimport KessaTarn.Dialogs\nItem { PlatformSpecificComponent { "
                                 "environment: [") +
                          QByteArray::number(static_cast<int>(CurrentRuntimePlatform())) + "] } }",
                      QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(item) << component.errorString().toStdString();
    // The item is visible by default, so this shows that the platform matched: a miss would have
    // hidden it, as the empty list does above.
    EXPECT_TRUE(item->isVisible());
}

TEST(LayoutComponentsTest, APictureStaysClippedToItsMaskWhileTheViewScrolls) {
    EnsureApplication();
    UiTestHost host;
    QQuickItem root;
    QQuickItem* view = Child(&root, {50, 50, 100, 100});
    view->setClip(true);
    QQuickItem* content = Child(view, {0, 0, 100, 400});
    QQuickItem* art = Child(content, {10, 10, 80, 80});  // the renderer; "source" is a dynamic property here
    QQuickItem* outer = Child(&root, {50, 50, 100, 60});

    RendererFixup fixup(art, host->frames());
    fixup.containerMask = outer;
    fixup.SetEnabled(true);  // no texture yet: nothing applied
    EXPECT_EQ(fixup.TexturesApplied(), 0);
    EXPECT_FALSE(fixup.Clipped());

    // The texture is applied on enabling, so the fixup is switched off and on around the change of
    // `tex`.
    fixup.SetEnabled(false);
    fixup.tex = QUrl("image://kt/art/ember_fox");
    fixup.SetEnabled(true);
    EXPECT_EQ(art->property("source").toUrl(), fixup.tex);
    EXPECT_EQ(fixup.Mask(), view);
    // The view's rectangle cut to the outer mask, in the picture's own coordinates.
    EXPECT_EQ(fixup.ClipRect(), QRectF(-10, -10, 100, 60));

    content->setY(-30);  // scrolled
    host.Step();
    // The picture moved up to (60, 30) while the masks stayed, so the rectangle lies 30 further
    // down in its coordinates: -10 + 30 = 20.
    EXPECT_EQ(fixup.ClipRect(), QRectF(-10, 20, 100, 60));

    fixup.SetEnabled(false);
    EXPECT_FALSE(art->property("source").toUrl().isValid());
    EXPECT_FALSE(fixup.Clipped());
    EXPECT_TRUE(fixup.ClipRect().isNull());
    // Scrolls while disabled: a fixup still listening to frames would compute a rectangle here.
    content->setY(0);
    host.Step();  // no longer followed
    EXPECT_TRUE(fixup.ClipRect().isNull());

    // Re-enabled, the mask is searched again; without a clipping ancestor nothing is clipped.
    view->setClip(false);
    fixup.SetEnabled(true);
    // Two, since enabling without a texture did not count. The texture is applied even when there
    // is no mask to clip to.
    EXPECT_EQ(fixup.TexturesApplied(), 2);
    EXPECT_FALSE(fixup.Clipped());
    EXPECT_TRUE(fixup.ClipRect().isNull());
}

TEST(LayoutComponentsTest, ALetterboxedViewAndABackgroundFitTheirParent) {
    EnsureApplication();
    UiTestHost host;
    FakeScreen* fake = UseNotchedLandscape(host);
    QQuickItem parent;
    parent.setSize({1000, 500});
    QQuickItem* view = Child(&parent, {0, 0, 1000, 500});
    QQuickItem* background = Child(&parent, {0, 0, 10, 10});

    SafeAreaFitter letterbox(SafeAreaFitter::Kind::Letterbox, view, host->screen(), host->frames());
    SafeAreaFitter fit(SafeAreaFitter::Kind::Background, background, host->screen(), host->frames());
    host.Step();
    // The safe area is scaled from screen pixels to the parent's size. Of 2436 pixels across, 132
    // are cut on the left and 2172 remain, giving x of about 54.2 and a width of about 891.6. Of
    // 1125 down, 1062 remain, giving a height of 472.
    EXPECT_NEAR(view->x(), 1000 * 132.0 / 2436, 1e-6);
    EXPECT_NEAR(view->width(), 1000 * 2172.0 / 2436, 1e-6);
    EXPECT_EQ(view->y(), 0);  // the cut is at the bottom
    EXPECT_NEAR(view->height(), 500 * 1062.0 / 1125, 1e-6);
    // The picture has no size yet: left alone, and fitted once it has one.
    EXPECT_EQ(fit.Fits(), 0);
    EXPECT_EQ(background->size(), QSizeF(10, 10));
    background->setImplicitWidth(3321);
    background->setImplicitHeight(2160);
    host.Step();
    EXPECT_EQ(fit.Fits(), 1);
    // The screen's ratio is 2436 / 1125, about 2.17, against the picture's 3321 / 2160, about
    // 1.54. The width becomes the parent's 1000, the height stays the picture's own 2160, and the
    // excess is centred: y = -830.
    EXPECT_EQ(background->size(), QSizeF(1000, 2160));  // wider screen than picture: full width
    EXPECT_EQ(background->position(), QPointF(0, (500 - 2160) / 2.0));

    // A 4:3 screen with no unsafe area: the view fills its parent, the picture is 3321 wide.
    fake->size = {1024, 768};
    fake->safeArea = {};
    host.Step();
    EXPECT_EQ(QRectF(view->position(), view->size()), QRectF(0, 0, 1000, 500));
    EXPECT_EQ(background->size(), QSizeF(3321, 500));
    EXPECT_EQ(background->position(), QPointF((1000 - 3321) / 2.0, 0));
    // Two fits over three steps: the frame that merely gave the picture its size did not make the
    // letterbox fit again.
    EXPECT_EQ(letterbox.Fits(), 2);
}

// Records the hooks a derived dialog overrides; the base ones do nothing at all.
class RecordingSceneDialog : public SceneDialogRoot {
public:
    std::vector<std::string> calls;
    // Each override notes its name and then runs the base hook, so the test sees the order of the
    // calls and any effect the base would have.
    void Show() override {
        calls.push_back("Show");
        SceneDialogRoot::Show();
    }
    void Hide() override {
        calls.push_back("Hide");
        SceneDialogRoot::Hide();
    }
    void OnFocusLost() override {
        calls.push_back("OnFocusLost");
        SceneDialogRoot::OnFocusLost();
    }
    void OnFocusGained() override {
        calls.push_back("OnFocusGained");
        SceneDialogRoot::OnFocusGained();
    }
};

TEST(LayoutComponentsTest, ASceneDialogRootsHooksAreOverridableAndDoNothingByThemselves) {
    EnsureApplication();
    RegisterDialogTypes();
    RecordingSceneDialog dialog;
    dialog.setVisible(true);
    // Called through the base type, the hooks reach the recorder only if they are virtual.
    SceneDialogRoot& base = dialog;
    base.Show();
    base.OnFocusLost();
    base.OnFocusGained();
    base.Hide();
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"Show", "OnFocusLost", "OnFocusGained", "Hide"}));
    // Hide ran last and the dialog is still visible: showing and hiding are left to derived
    // dialogs.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_FALSE(dialog.IsTransitioning());
    // It is a scene root QML files can use.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Uses the base type directly, so it must be registered as a creatable type and not just as a
    // base for others.
    component.setData("import KessaTarn.Dialogs\nSceneDialogRoot { objectName: \"bare\" }", QUrl());
    std::unique_ptr<QObject> made(component.create());
    ASSERT_TRUE(made) << component.errorString().toStdString();
    EXPECT_NE(qobject_cast<SceneRoot*>(made.get()), nullptr);
}

}  // namespace
}  // namespace kt::testing
