#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include "engine/log.h"
#include "framework_fixture.h"

namespace kt::testing {
namespace {

struct FocusProbe : QObject, IInputHandlerScene {
    QStringList calls;
    void OnFocusLost() override { calls << "lost"; }
    void OnFocusGained() override { calls << "gained"; }
};

class CurtainsTest : public FrameworkTest {
protected:
    void SetUp() override {
        cover = LoadCurtains();
        ASSERT_TRUE(cover);
    }
    KTCurtainsRoot* cover = nullptr;
};

TEST_F(CurtainsTest, ChangeCoversTheOldScreenAndOpensOverTheNewRoot) {
    FocusProbe screen;
    focus.PushContextScene(&screen);
    const auto subscriber = pubSub.RegisterSubscriber();
    pubSub.Subscribe(subscriber, kSceneDirectorChannel);
    QSignalSpy finished(cover, &CurtainsScene::changeFinished);

    auto job = curtains->ChangeScene("TestRootSceneRoot");
    ASSERT_TRUE(job);
    // At once: nobody holds the focus, the cursor is off, the cover blocks input.
    EXPECT_EQ(screen.calls, (QStringList{"gained", "lost"}));
    EXPECT_EQ(focus.Depth(), 0);
    EXPECT_FALSE(cursor->InputEnabled());
    EXPECT_TRUE(curtains->Transitioning());
    EXPECT_TRUE(cover->Shown());
    EXPECT_TRUE(cover->BlocksInput());
    EXPECT_EQ(cover->FlavourText(), "text of loading_flavour_text_3");
    // While closing no load has started: the director reports 1, the bar stays empty.
    host.Steps(10);
    EXPECT_EQ(director->LoadingPercent(), 1.0);
    EXPECT_EQ(cover->Progress(), 0.0);
    EXPECT_GT(cover->CoverAlpha(), 0.0);

    QPointer<TestRootSceneRoot> root;
    bool transitioningWhenComplete = true;
    double lastProgress = 0;
    bool barMoved = false;
    ASSERT_TRUE(host.StepUntil([&] {
        EXPECT_GE(cover->Progress(), lastProgress);  // never backwards
        barMoved = barMoved || cover->Progress() > 0;
        lastProgress = cover->Progress();
        if (!root) {
            root = Loaded<TestRootSceneRoot>("TestRootScene");
            if (root) {
                QObject::connect(root.data(), &SceneRoot::loadTransitionChanged, [&] {
                    if (!root->IsLoadTransitioningIn()) transitioningWhenComplete = curtains->Transitioning();
                });
            }
        }
        return !job->Running();
    }));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->events, (QStringList{"PreGo", "Go", "TransitionInComplete"}));
    EXPECT_TRUE(root->transitionFlagInHook);
    EXPECT_FALSE(root->IsLoadTransitioningIn());
    EXPECT_FALSE(transitioningWhenComplete);
    EXPECT_TRUE(barMoved);
    EXPECT_FALSE(cover->Shown());
    EXPECT_FALSE(cover->BlocksInput());
    EXPECT_TRUE(cursor->InputEnabled());
    EXPECT_TRUE(cover->Message().isEmpty());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), "TestRootSceneRoot");
    EXPECT_GT(finished.at(0).at(1).toDouble(), 0.9);  // a close and an open of about half a second
    int messages = 0;
    for (const auto& envelope : pubSub.Messages(subscriber)) {
        auto* m = dynamic_cast<const ChangeSceneMessage*>(envelope->Message.get());
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Name, "TestRootSceneRoot");
        ++messages;
    }
    EXPECT_EQ(messages, 1);
    // A close over a closed cover starts nothing; opening always starts.
    EXPECT_TRUE(curtains->Close());
    EXPECT_FALSE(curtains->Close());
    EXPECT_TRUE(curtains->Open());
}

// A parameterised change opens after two steady frames, or after 4 s when frames never settle.
TEST_F(CurtainsTest, ParameterisedChangeWaitsForSteadyFrames) {
    struct Case {
        const char* name;
        std::vector<double> deltas;  // repeated
        double minWait, maxWait;
    } cases[] = {
        {"steady", {1.0 / 60}, 0.0, 0.1},
        {"never settles", {1.0 / 60, 1.0 / 8}, 4.0, 4.4},
    };
    for (const auto& c : cases) {
        QSignalSpy changed(director.get(), &SceneDirector::sceneChanged);
        auto job = curtains->ChangeSceneT("TestHomeSceneRoot", QStringLiteral("save text"));
        double begunAt = -1, openedAt = -1;
        QPointer<ProbeSceneRoot> root;
        for (std::size_t i = 0; job->Running() && i < 2000; ++i) {
            QThread::usleep(200);  // real time for the scene's file to compile on Qt's threads
            host.Step(c.deltas[i % c.deltas.size()]);
            if (!root) root = Loaded<ProbeSceneRoot>("TestHomeScene");
            if (root && root->IsLoadTransitioningIn() && begunAt < 0) begunAt = host->time().unscaledTime();
            if (begunAt >= 0 && openedAt < 0 && cover->CoverAlpha() < 1) openedAt = host->time().unscaledTime();
        }
        ASSERT_FALSE(job->Running()) << c.name;
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(root->parameterInPreGo.toString(), "save text");
        const double wait = openedAt - begunAt;
        EXPECT_GE(wait, c.minWait) << c.name;
        EXPECT_LE(wait, c.maxWait) << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
    }
}

TEST_F(CurtainsTest, AFailedLoadOpensOverTheFallbackWithAMessage) {
    // The time-out counts game time, stepped at a frame per real millisecond or so, while the
    // fallback's file compiles on Qt's threads in real time: on a busy machine two seconds of
    // frames were too few for the fallback itself to load.
    director->SetLoadTimeout(10.0);
    cover->SetFallbackScene("TestHomeSceneRoot");
    for (const char* target : {"TestMissingSceneRoot", "TestStuckSceneRoot"}) {
        ScopedLogCapture log;
        auto job = curtains->ChangeScene(target);
        ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }, 3000)) << target;
        EXPECT_TRUE(cover->Message().startsWith(QStringLiteral("Could not open ") + target))
            << cover->Message().toStdString();
        EXPECT_TRUE(Loaded("TestHomeScene")) << target;
        EXPECT_FALSE(curtains->Transitioning());
        EXPECT_TRUE(cursor->InputEnabled());
        EXPECT_GE(log.Count(LogLevel::Error, "Could not open"), 1);
    }
    // The next good change clears the message.
    auto job = curtains->ChangeScene("TestSubSceneRoot");
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }));
    EXPECT_TRUE(cover->Message().isEmpty());
}

TEST_F(CurtainsTest, ASecondRequestIsQueuedNotDropped) {
    ScopedLogCapture log;
    QStringList order;
    QObject::connect(cover, &CurtainsScene::changeFinished,
                     [&](const QString& name, double) { order << name; });
    auto first = curtains->ChangeScene("TestHomeSceneRoot");
    auto second = curtains->ChangeScene("TestSubSceneRoot");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(log.Count(LogLevel::Info, "queued"), 1);
    ASSERT_TRUE(host.StepUntil([&] { return !second->Running(); }));
    EXPECT_EQ(order, (QStringList{"TestHomeSceneRoot", "TestSubSceneRoot"}));
    EXPECT_TRUE(Loaded("TestSubScene"));
    EXPECT_FALSE(Loaded("TestHomeScene"));
    EXPECT_FALSE(curtains->Transitioning());
}

TEST_F(CurtainsTest, TheSymbolTurnsByTimeNotByFramesAndOnlyWhileShown) {
    // Put away, the curtains change nothing from frame to frame.
    const double away = cover->SymbolRotation();
    QSignalSpy changes(cover, &KTCurtainsRoot::changed);
    host.Steps(10);
    EXPECT_EQ(cover->SymbolRotation(), away);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(cover->Close());
    host.Step();
    ASSERT_TRUE(cover->Shown());
    const double before = cover->SymbolRotation();
    host.Steps(60, 1.0 / 60);
    const double afterSixty = cover->SymbolRotation();
    host.Steps(30, 1.0 / 30);
    EXPECT_NEAR(afterSixty - before, -50.0, 1.0);
    EXPECT_NEAR(cover->SymbolRotation() - afterSixty, -50.0, 1.0);
}

}  // namespace
}  // namespace kt::testing
