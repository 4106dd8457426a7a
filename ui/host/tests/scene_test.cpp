/*
 * Checks how a host turns registered names into live QML scenes, and how it chooses between phone
 * and desktop layouts. Loading spans frames: a load hands back an operation, the test steps the
 * host until that operation is done, and then reads its root or its error. Destruction spans
 * frames too, so the tests step again before they look at handles of destroyed scenes. The
 * SceneTest cases share one set of registered names but each gets a fresh host; the other tests
 * build their own hosts or call the plain choosing functions.
 */
#include "ui/host/scene_registry.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>

#include <memory>
#include <string>

#include "engine/log.h"
#include "ui/host/testing/ui_test_harness.h"
#include "test_types.h"

namespace kt {
namespace {

using testing::TestQml;
using testing::TestSceneRoot;
using testing::UiTestHost;

// Three of the six names load and three fail, each in its own way. GoogleTest builds the fixture
// anew for each test, so no scene carries over. The dot on host reaches the harness that steps
// frames, the arrow the host being tested.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        testing::RegisterTestTypes();
        auto& scenes = host->scenes();
        scenes.Add("TestScene", TestQml("TestScene.qml"), &TestSceneRoot::staticMetaObject);
        // The same file as TestScene under a second name, with no root type to check, so two
        // scenes made from one file can be told apart.
        scenes.Add("Other", TestQml("TestScene.qml"));
        scenes.Add("Plain", TestQml("PlainItem.qml"));
        // This file exists and loads as Plain; what makes this entry fail is the root type asked
        // for.
        scenes.Add("WrongRoot", TestQml("PlainItem.qml"), &TestSceneRoot::staticMetaObject);
        scenes.Add("Broken", TestQml("Broken.qml"));
        scenes.Add("Missing", TestQml("NoSuchFile.qml"));
    }
    // Does not report a load that never finished or that failed: the caller must look at Root() or
    // Failed() itself.
    SceneLoadOpPtr LoadAndWait(const QString& name, LoadSceneMode mode) {
        auto op = host->loader().Load(name, mode);
        host.StepUntil([&] { return op->IsDone(); });
        return op;
    }
    UiTestHost host;
};

// Real screens in logical pixels: every phone either way up takes the phone layouts, a tablet
// and a desktop the desktop's; "auto" asks the size, a named variant is taken as named.
TEST(PlatformVariant, ThePhoneLayoutsGoToPhoneSizedScreens) {
    // The shorter side decides: 599x1000 is a phone and 600x960 is not, while 852x393 still has a
    // short side of 393. An empty size counts as a desktop.
    const struct {
        QSize size;
        PlatformVariant expected;
    } cases[] = {
        {{393, 852}, PlatformVariant::Phone},     {{852, 393}, PlatformVariant::Phone},
        {{393, 698}, PlatformVariant::Phone},     {{599, 1000}, PlatformVariant::Phone},
        {{600, 960}, PlatformVariant::Desktop},   {{1024, 1366}, PlatformVariant::Desktop},
        {{1024, 768}, PlatformVariant::Desktop},  {{1920, 1080}, PlatformVariant::Desktop},
        {{0, 0}, PlatformVariant::Desktop},
    };
    for (const auto& c : cases) {
        // No case expects Console, so a call that returned true without writing v would be caught.
        PlatformVariant v = PlatformVariant::Console;
        ASSERT_TRUE(ParseVariantFor(QStringLiteral("auto"), c.size, v));
        EXPECT_EQ(v, c.expected) << c.size.width() << "x" << c.size.height();
    }
    PlatformVariant v = PlatformVariant::Desktop;
    EXPECT_TRUE(ParseVariantFor(QStringLiteral("phone"), {1920, 1080}, v));
    EXPECT_EQ(v, PlatformVariant::Phone);
    // An unknown name is refused through the return value; what v holds afterwards is not checked.
    EXPECT_FALSE(ParseVariantFor(QStringLiteral("tablet"), {1024, 1366}, v));
}

// The front end's screens take a phone's form only for the phone variant on a phone's screen:
// an upright tablet told to lay out as a phone still has the room for the desktop's layouts.
// Every layout of the host's engine reads the answer as `phoneForm`.
TEST(PlatformVariant, ThePhoneFormIsAPhoneVariantOnAPhoneSizedScreen) {
    // Variant and size must both say phone. The 1080x1920 case is upright yet too wide, and an
    // empty size gives no although 0 is a small number.
    const struct {
        PlatformVariant variant;
        QSize size;
        bool phone;
    } cases[] = {
        {PlatformVariant::Phone, {393, 852}, true},      {PlatformVariant::Phone, {852, 393}, true},
        {PlatformVariant::Phone, {1024, 1366}, false},   {PlatformVariant::Phone, {1080, 1920}, false},
        {PlatformVariant::Desktop, {393, 852}, false},   {PlatformVariant::Console, {393, 852}, false},
        {PlatformVariant::Phone, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(VariantName(c.variant)) + " " + std::to_string(c.size.width()) + "x" +
                     std::to_string(c.size.height()));
        EXPECT_EQ(PhoneForm(c.variant, c.size), c.phone);
    }
    testing::EnsureApplication();
    // Both picks have the Phone variant and differ in size, 393x852 against 1024x1366, so one host
    // must answer yes and the other no.
    for (const auto& c : {cases[0], cases[2]}) {
        HostOptions options;
        options.window = false;
        options.gamepads = false;
        options.variant = c.variant;
        options.windowSize = c.size;
        QuickHost host(options);
        // Builds a new item on each call, so it shows what phoneForm is for items created from
        // then on, not that a live binding follows a change.
        const auto read = [&host] {
            QQmlComponent component(&host.engine());
            component.setData("import QtQuick\nItem { property bool phone: phoneForm }", QUrl("qrc:/phone_form.qml"));
            std::unique_ptr<QObject> item(component.create());
            EXPECT_TRUE(item) << component.errorString().toStdString();
            // A failed creation is recorded by the check above and then reads as false, so the
            // null item is not touched.
            return item && item->property("phone").toBool();
        };
        EXPECT_EQ(host.phoneForm(), c.phone);
        EXPECT_EQ(read(), c.phone);
        host.SetPhoneForm(!c.phone);  // the platform's own answer
        EXPECT_EQ(read(), !c.phone);
    }
}

TEST_F(SceneTest, LoadsAsynchronouslyAndInjectsServices) {
    // This object dies before the fixture's host does. The scene root holds it through a QPointer,
    // which turns null instead of dangling.
    QObject service;
    service.setObjectName("the service");
    // TestSceneRoot declares no property named unused; a service that the root does not ask for
    // must not fail the load.
    host->loader().SetServices({{"service", QVariant::fromValue(&service)}, {"unused", 3}});
    auto op = host->loader().Load("TestScene");
    EXPECT_FALSE(op->IsDone());  // nothing is created outside a frame
    ASSERT_TRUE(host.StepUntil([&] { return op->IsDone(); }));
    ASSERT_FALSE(op->Failed()) << op->Error().toStdString();
    auto* root = qobject_cast<TestSceneRoot*>(op->Root());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parentItem(), host->container());
    EXPECT_EQ(root->service(), &service);
    // The service was there before the bindings ran.
    auto* label = root->findChild<QObject*>("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), "the service");
    EXPECT_EQ(host->loader().FindScene("TestScene"), root);
    EXPECT_EQ(FindItem(host->container(), "child"), root->findChild<QQuickItem*>("child"));
    EXPECT_EQ(FindItem(host->container(), "nobody"), nullptr);
}

TEST_F(SceneTest, SingleLoadKeepsOnlyTheNewSceneAndTheKeptTrees) {
    auto first = LoadAndWait("TestScene", LoadSceneMode::Single);
    auto second = LoadAndWait("Other", LoadSceneMode::Additive);
    auto kept = LoadAndWait("Plain", LoadSceneMode::Additive);
    ASSERT_TRUE(first->Root() && second->Root() && kept->Root());
    // A tree deep inside a scene can be kept too: it moves up to the container.
    QQuickItem* child = first->Root()->findChild<QQuickItem*>("child");
    ASSERT_TRUE(child);
    host->loader().KeepAcrossLoads(kept->Root());
    // The child belongs to the first scene's tree, so it has to be kept before the single load
    // below, or it would be destroyed with that scene.
    host->loader().KeepAcrossLoads(child);
    // Still three: moving the child up to the container does not make it a scene.
    EXPECT_EQ(host->loader().LoadedScenes().size(), 3);

    auto third = LoadAndWait("TestScene", LoadSceneMode::Single);
    ASSERT_TRUE(third->Root());
    host.Steps(2);  // deferred deletes run
    EXPECT_EQ(first->Root(), nullptr);  // weak handles of destroyed scenes read null
    EXPECT_EQ(second->Root(), nullptr);
    EXPECT_NE(kept->Root(), nullptr);
    // The child is a raw pointer, unlike the handles in the operations, so reading it here relies
    // on the keep having worked.
    ASSERT_NE(child->parentItem(), nullptr);
    EXPECT_EQ(child->parentItem(), host->container());
    // Scenes are listed in load order, the kept one before the new one, and the kept child is
    // absent although it sits in the same container.
    EXPECT_EQ(host->loader().LoadedScenes(), (QList<QQuickItem*>{kept->Root(), third->Root()}));
}

TEST_F(SceneTest, UnloadDestroysOneScene) {
    auto a = LoadAndWait("TestScene", LoadSceneMode::Additive);
    auto b = LoadAndWait("Other", LoadSceneMode::Additive);
    // Unloading goes by root item, so the scene under the other name stays although both come from
    // one file.
    host->loader().Unload(a->Root());
    host.Steps(2);
    EXPECT_EQ(a->Root(), nullptr);
    EXPECT_NE(b->Root(), nullptr);
    EXPECT_EQ(host->loader().LoadedScenes().size(), 1);
}

TEST_F(SceneTest, BadScenesFailWithAClearErrorAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        const char* errorContains;
    };
    const Case cases[] = {
        {"NoSuchScene", "no scene is registered"},
        {"Missing", "NoSuchFile.qml"},
        {"Broken", "Broken.qml"},
        {"WrongRoot", "not a kt::testing::TestSceneRoot"},
    };
    auto good = LoadAndWait("TestScene", LoadSceneMode::Single);
    for (const auto& tc : cases) {
        // A new capture for each case, so the count of 1 below covers this load alone.
        ScopedLogCapture log;
        // Single mode is the telling choice: had the load succeeded, the good scene would have
        // been destroyed.
        auto op = LoadAndWait(tc.name, LoadSceneMode::Single);
        EXPECT_TRUE(op->Failed()) << tc.name;
        EXPECT_TRUE(op->Error().contains(tc.errorContains)) << tc.name << ": " << op->Error().toStdString();
        EXPECT_EQ(op->Root(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("Scene ") + tc.name), 1) << tc.name;
    }
    host.Steps(2);
    // A failed single load destroys nothing.
    EXPECT_NE(good->Root(), nullptr);
    // The one child is the good scene's root; none of the four failed loads left an item in the
    // container.
    EXPECT_EQ(host->container()->childItems().size(), 1);
}

TEST_F(SceneTest, CloneFromATemplateWithServices) {
    QObject service;
    host->loader().SetServices({{"service", QVariant::fromValue(&service)}});
    QQmlComponent component(&host->engine(), TestQml("TestScene.qml"));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The map sets properties on this one clone, on top of the services that clones receive as
    // loaded scenes do.
    QObject* a = host->loader().Clone(component, host->container(), {{"width", 33}});
    QObject* b = host->loader().Clone(component, host->container());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(qobject_cast<TestSceneRoot*>(a)->service(), &service);
    EXPECT_EQ(a->property("width").toInt(), 33);
    // The clone made without overrides has a width of 200, so the 33 given to the first one does
    // not stick to the shared component.
    EXPECT_EQ(b->property("width").toInt(), 200);

    QQmlComponent broken(&host->engine(), TestQml("Broken.qml"));
    ScopedLogCapture log;
    EXPECT_EQ(host->loader().Clone(broken, host->container()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot clone"), 1);
}

TEST(SceneVariants, ThePhoneVariantPicksThePhoneFile) {
    testing::RegisterTestTypes();
    for (auto [variant, expected] : {std::pair{PlatformVariant::Desktop, "testScene"},
                                     std::pair{PlatformVariant::Phone, "phoneScene"},
                                     std::pair{PlatformVariant::Console, "testScene"}}) {
        auto options = UiTestHost::Defaults();
        options.variant = variant;
        UiTestHost host(options);
        // The same URL is registered for each variant, yet the phone host ends up with a different
        // root. The console host gets the same one as the desktop.
        host->scenes().Add("TestScene", TestQml("TestScene.qml"));
        auto op = host->loader().Load("TestScene");
        ASSERT_TRUE(host.StepUntil([&] { return op->IsDone(); }));
        ASSERT_TRUE(op->Root());
        EXPECT_EQ(op->Root()->objectName(), expected) << VariantName(variant);
    }
}

TEST(SceneHosts, TwoHostsShareNothing) {
    testing::RegisterTestTypes();
    UiTestHost a, b;
    a->scenes().Add("TestScene", TestQml("TestScene.qml"));
    EXPECT_EQ(b->scenes().Find("TestScene"), nullptr);
    // Steps one host alone: its frame count goes to 3 while the other stays at 0, and the time
    // scale set below stays with its own clock too.
    a.Steps(3);
    EXPECT_EQ(a->time().frameCount(), 3);
    EXPECT_EQ(b->time().frameCount(), 0);
    a->time().setTimeScale(0);
    EXPECT_EQ(b->time().timeScale(), 1);
}

}  // namespace
}  // namespace kt
