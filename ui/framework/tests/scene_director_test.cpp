/*
 * Steps a scene director frame by frame through a test host and checks what its loads report on
 * the way. The director tests start one or more loads, then wait in a predicate that the host runs
 * after stepping; that predicate also samples the loading percent, the scene root or the frame
 * rate, so passing states are caught as well as the end state. Two plain tests cover the rules the
 * loads rest on: how a root type's name becomes a scene name, and how overrides replace one root
 * type by another.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include "engine/log.h"
#include "ui/host/frame_driver.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/screen.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "framework_fixture.h"

namespace kt::testing {
namespace {

using DirectorTest = FrameworkTest;

// The rule drops the last four characters whatever they are: "PlainTypeName" loses "Name" just as
// "SampleSceneRoot" loses "Root". A name shorter than four, such as "Abc", gives an empty scene
// name.
TEST(SceneNames, FollowTheRootTypeLessFourCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"KTChatSceneRoot", "KTChatScene"},
        {"KTTitleSceneMobileRoot", "KTTitleSceneMobile"},
        {"SampleSceneRoot", "SampleScene"},
        {"PlainTypeName", "PlainType"},  // counted, not checked
        {"Abc", ""},
    };
    for (auto [type, scene] : cases) EXPECT_EQ(SceneNameOf(type), scene) << type;
    EXPECT_EQ(RootTypeName<TestRootSceneRoot>(), "TestRootSceneRoot");
}

// A plain override holds for a root type as a whole, an aspect override for a type and an
// orientation together. Adding either a second time throws and does not replace the first. A
// lookup that matches nothing returns the type it was given, as KTGameSceneRoot does when
// horizontal.
TEST(SceneProviders, OverridesAndAspectOverrides) {
    SceneProvider p;
    p.AddOverride("KTTitleSceneRoot", "KTTitleSceneMobileRoot");
    EXPECT_THROW(p.AddOverride("KTTitleSceneRoot", "Other"), std::logic_error);
    p.AddAspectOverride("KTGameSceneRoot", "KTGameScenePortraitRoot", LayoutOrientation::Vertical);
    EXPECT_THROW(p.AddAspectOverride("KTGameSceneRoot", "X", LayoutOrientation::Vertical),
                 std::logic_error);
    EXPECT_EQ(p.GetSceneOverride("KTTitleSceneRoot", LayoutOrientation::Horizontal),
              "KTTitleSceneMobileRoot");
    EXPECT_EQ(p.GetSceneOverride("KTGameSceneRoot", LayoutOrientation::Vertical),
              "KTGameScenePortraitRoot");
    EXPECT_EQ(p.GetSceneOverride("KTGameSceneRoot", LayoutOrientation::Horizontal), "KTGameSceneRoot");
    EXPECT_EQ(p.GetSceneOverride("Other", LayoutOrientation::Horizontal), "Other");
}

TEST_F(DirectorTest, TwoScenesOfOneInitiatorCountHalfThenWhole) {
    QObject initiator;
    // With nothing loading the percent is 1, not 0, and an initiator that has started no load
    // already counts as complete.
    EXPECT_EQ(director->LoadingPercent(), 1.0);
    EXPECT_TRUE(director->IsLoadingComplete(&initiator));
    std::vector<double> seen;
    QStringList callbacks;
    auto callback = [&](SceneRoot* root) {
        ASSERT_TRUE(root);
        // The callback runs before its routine leaves the job.
        callbacks << QString::number(director->LoadingPercent());
    };
    // The second takes ten frames longer to start, so the two finish in different frames.
    director->AddNewSceneAsync(&initiator, "TestSubSceneRoot", callback);
    director->AddNewSceneAsync(&initiator, "TestSlowSceneRoot", callback);
    // Taken before the first step, while both loads are pending, so the list opens with 0.0 and
    // the predicate can call back() on it.
    seen.push_back(director->LoadingPercent());
    ASSERT_TRUE(host.StepUntil([&] {
        if (director->LoadingPercent() != seen.back()) seen.push_back(director->LoadingPercent());
        return director->IsLoadingComplete(&initiator);
    }));
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5, 1.0}));
    // Each callback sees the percent without its own scene: 0 of 2 for the first, 1 of 2 for the
    // second. Moving the callback after the routine's exit would turn these into 0.5 and 1.
    EXPECT_EQ(callbacks, (QStringList{"0", "0.5"}));
}

TEST_F(DirectorTest, RootChangeCompletesAfterGoAndWaitsForTheSubScenes) {
    QSignalSpy changed(director.get(), &SceneDirector::sceneChanged);
    auto op = director->LoadNewRootScene("TestRootSceneRoot");
    std::vector<double> percents{director->LoadingPercent()};
    bool subsLoadedAtCompletion = false;
    ASSERT_TRUE(host.StepUntil([&] {
        const double p = director->LoadingPercent();
        // The percent may stand still between frames but must not fall, even when the sub scenes
        // join the root's own load.
        EXPECT_GE(p, percents.back());
        if (p != percents.back()) percents.push_back(p);
        if (op->IsComplete() && !subsLoadedAtCompletion) {
            auto* root = op->RootAs<TestRootSceneRoot>();
            EXPECT_TRUE(root && root->events.contains("Go"));
            subsLoadedAtCompletion = root && root->subScenes.size() == 2;
        }
        return op->IsComplete() && director->IsLoadingComplete();
    }));
    ASSERT_FALSE(op->Failed()) << op->Error().toStdString();
    // A QPointer turns null when the root is destroyed, which is how the wait below knows that the
    // old tree is gone.
    QPointer<TestRootSceneRoot> root = op->RootAs<TestRootSceneRoot>();
    EXPECT_EQ(root->events, (QStringList{"PreGo", "Go"}));
    int unloadsSeen = 0;
    // The count is copied out while the root still exists; after the wait the pointer is null and
    // the root's own counter can't be read.
    QObject::connect(root.data(), &SceneRoot::runningChanged, [&] { unloadsSeen = root->unloads; });
    EXPECT_TRUE(subsLoadedAtCompletion);
    EXPECT_EQ(percents.front(), 0.0);
    EXPECT_EQ(percents.back(), 1.0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "TestRootScene");
    // The previous root hears Unload when the next change takes it away; kept trees stay.
    auto next = director->LoadNewRootSceneT("TestHomeSceneRoot", 7);
    ASSERT_TRUE(host.StepUntil([&] { return next->IsComplete() && !root; }));
    EXPECT_EQ(unloadsSeen, 1);
    EXPECT_EQ(changed.count(), 2);  // parameterised changes are announced too
    // The parameter has to reach the root before PreGo runs, since the probe records the value it
    // finds there.
    EXPECT_EQ(next->RootAs<ProbeSceneRoot>()->parameterInPreGo, 7);
    EXPECT_EQ(host->loader().LoadedScenes().size(), 1);
}

TEST_F(DirectorTest, UpdatesRunOnlyBetweenGoAndUnload) {
    auto op = director->AddNewScene("TestSubSceneRoot");
    ProbeSceneRoot* root = nullptr;
    ASSERT_TRUE(host.StepUntil([&] {
        root = qobject_cast<ProbeSceneRoot*>(host->loader().FindScene("TestSubScene"));
        // The loader can already list a scene whose root isn't running yet. In those frames the
        // root must have received no update.
        if (root && !root->IsRunning()) {
            EXPECT_EQ(root->updates, 0);
        }
        return op->IsComplete();
    }));
    ASSERT_TRUE(root);
    host.Steps(3);
    // At least three, not exactly three: the root may have been updated in the frames before the
    // op was seen to complete.
    EXPECT_GE(root->updates, 3);
    EXPECT_EQ(root->unloads, 0);
    root->NotifyUnloading();
    // Repeating the notice must do nothing, so a root that is told twice still handles its unload
    // once.
    root->NotifyUnloading();
    EXPECT_EQ(root->unloads, 1);
}

// Every failure ends the op, failed, with a message; nothing it made stays on screen.
TEST_F(DirectorTest, FailedAndEndlessLoadsEndTheirOps) {
    // The limit has to run out within the 400 steps allowed to each case below, or the stuck scene
    // would fail the wait and not its op.
    director->SetLoadTimeout(2.0);
    struct Case {
        const char* rootType;
        const char* error;
    } cases[] = {
        {"TestMissingSceneRoot", "Failed to load scene: TestMissingScene"},
        {"NoSuchSceneRoot", "Failed to load scene: NoSuchScene"},
        {"TestStuckSceneRoot", "Timed out starting scene TestStuckScene"},
        {"TestThrowingSceneRoot", "the scene's data is corrupt"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps an error logged by an earlier one out of the count.
        ScopedLogCapture log;
        auto op = director->LoadNewRootScene(c.rootType);
        ASSERT_TRUE(host.StepUntil([&] { return op->IsComplete() && director->IsLoadingComplete(); }, 400))
            << c.rootType;
        EXPECT_TRUE(op->Failed()) << c.rootType;
        EXPECT_TRUE(op->Error().contains(c.error)) << op->Error().toStdString();
        EXPECT_EQ(op->Root(), nullptr);
        EXPECT_GE(log.Count(LogLevel::Error, c.error), 1) << c.rootType;
        // The loader is read two frames after the failure, so the broken scene need not vanish in
        // the very frame that ends the op.
        host.Steps(2);
        EXPECT_TRUE(host->loader().LoadedScenes().isEmpty()) << c.rootType;
    }
}

TEST_F(DirectorTest, AspectOverridesFollowTheScreen) {
    auto screen = std::make_unique<FakeScreen>();
    // The host takes ownership of the screen, and this raw pointer is kept to resize it later. The
    // new size counts at the next SceneFor call, with no need to set the provider again: 1080 by
    // 1920 is taller than wide, so the vertical override applies.
    auto* fake = screen.get();
    host->SetScreen(std::move(screen));
    SceneProvider provider;
    provider.AddAspectOverride("TestHomeSceneRoot", "TestSubSceneRoot", LayoutOrientation::Vertical);
    director->SwitchSceneProvider(provider);
    EXPECT_EQ(director->SceneFor("TestHomeSceneRoot"), "TestHomeScene");
    fake->size = {1080, 1920};
    EXPECT_EQ(director->SceneFor("TestHomeSceneRoot"), "TestSubScene");
}

// On a phone the rate is held at High from the first load to the last, even when the loads
// overlap and one of them fails at once.
TEST_F(DirectorTest, TheFrameRateStaysHighUntilTheLastLoadEnds) {
    LocalStoragePlayerPrefs prefs{nullptr};
    RoutineRunner runner{host->scheduler()};
    runner.Initialize();
    FrameRateService fps{runner, prefs, host->frames(), host->tweens(), host->input(), /*desktop=*/false};
    fps.Initialize();
    const int tick = host->frames().AddHook(FrameDriver::Phase::Update, [&] { fps.Tick(); });
    director->SetFrameRateService(&fps);
    const int high = fps.GetFrameRate(FrameRatePriority::High);
    // If the rate were already High before the first load, the check during the loads would prove
    // nothing.
    ASSERT_NE(host->frames().TargetFrameRate(), high);

    auto quick = director->AddNewScene("TestSubSceneRoot");
    auto slow = director->AddNewScene("TestSlowSceneRoot");
    auto missing = director->AddNewScene("NoSuchSceneRoot");
    bool highThroughout = true, sawQuickDoneFirst = false;
    ASSERT_TRUE(host.StepUntil([&] {
        // One frame below High while a load runs makes the flag false for good.
        if (director->LoadsRunning() > 0) highThroughout &= host->frames().TargetFrameRate() == high;
        // Shows that the loads really overlapped: the quick one ended with the slow one still
        // running, the moment when a hold not counted per load would be let go.
        sawQuickDoneFirst |= quick->IsComplete() && !slow->IsComplete();
        return slow->IsComplete() && director->LoadsRunning() == 0;
    }));
    EXPECT_TRUE(missing->Failed());
    EXPECT_TRUE(sawQuickDoneFirst);
    EXPECT_TRUE(highThroughout);
    host.Step();
    EXPECT_NE(host->frames().TargetFrameRate(), high);
    // The hook and the director both refer to the local frame-rate service, which is destroyed
    // before the fixture's host and director. Both ties must be cut here.
    host->frames().RemoveHook(tick);
    director->SetFrameRateService(nullptr);
}

}  // namespace
}  // namespace kt::testing
