// The boot: the splash, the services it waits for, what stops it and where it goes.

#include "app/tests/front_end_fixture.h"

#include <fstream>

#include "foundation/audio_service.h"

namespace kt::testing {
namespace {

// A service whose load never ends.
class NeverReady final : public AsyncService {
public:
    using AsyncService::AsyncService;

protected:
    // The loop hands control back once a frame, so the host can go on stepping while this routine
    // stays unfinished. Without the co_await it would spin inside a single frame and hang the
    // test.
    Routine LoadRoutine() override {
        for (;;) co_await NextFrame{};
    }
};

// The checks at 6.4 and 6.6 bracket the end of the splash: at the first the logos still hold
// although the services are ready, by the second the route is taken and one boot message has gone
// out.
TEST_F(FrontEndTest, BootHoldsTheLogosUntilTheSplashEndsThenOpensTheTitle) {
    Boot();
    SettleServices();
    RunUntil(1.0);
    EXPECT_TRUE(context->localisation->Ready().Triggered());
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::SplashHold);
    RunUntil(6.4);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::SplashHold);  // never the loading panel
    EXPECT_EQ(BootMessages(), 0);
    RunUntil(6.6);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Routed);
    EXPECT_EQ(BootMessages(), 1);
    EXPECT_EQ(context->prefs->GetInt("SelectedScreenMode", 0), 3);
    ASSERT_TRUE(host.StepUntil([&] { return FindRoot<KTTitleDialogRoot>("titleDialog") != nullptr; }, 900));
    EXPECT_TRUE(boot->Errors().empty());
    // Once the title stands, the splash is put away: its logo must not show through the scenes
    // above it (the board's field lets the window through).
    ASSERT_TRUE(host.StepUntil([&] { return !boot->isVisible(); }, 900));
}

TEST_F(FrontEndTest, TheScreenModeThePlayerChoseSurvivesTheBootAndComesBack) {
    // The hook has to be set before the boot, which reports each binding step to it by name. The
    // value 1 differs from the 3 that a boot without a stored choice ends with, so an overwritten
    // choice would show.
    onBound = [](const std::string& step, AppContext& c) {
        if (step == "PlayerPrefs") c.prefs->SetInt("SelectedScreenMode", 1);  // full screen, from a run before
    };
    BootToTitle();
    EXPECT_EQ(context->prefs->GetInt("SelectedScreenMode", 0), 1);
    EXPECT_TRUE(context->display->FullScreen());
}

TEST_F(FrontEndTest, AFailingBindingShowsTheApologyAndSendsNoBootMessage) {
    // The text thrown here is followed to both places it must reach: the recorded error's reason,
    // and the support mail, where its spaces arrive as %20.
    onBound = [](const std::string& step, AppContext&) {
        if (step == "DialogService") throw std::runtime_error("the dialog service could not be bound");
    };
    Boot();
    RunUntil(8.0);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Failed);
    EXPECT_TRUE(boot->ErrorText().contains("We apologise. There has been an unexpected error."));
    EXPECT_TRUE(boot->ErrorText().contains("Try restarting the game."));
    EXPECT_EQ(boot->SupportText(), "Report Error");
    ASSERT_EQ(boot->Errors().size(), 1u);
    EXPECT_NE(boot->Errors()[0].Reason.find("could not be bound"), std::string::npos);
    EXPECT_EQ(BootMessages(), 0);
    EXPECT_FALSE(FindRoot<KTTitleSceneRoot>("titleScene"));
    // The support mail carries the error.
    const auto mail = boot->SupportMailUrl();
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->startsWith("mailto:?subject=Kessa Tarn Boot Error&body="));
    EXPECT_TRUE(mail->contains("could%20not%20be%20bound"));
}

TEST_F(FrontEndTest, AServiceThatNeverBecomesReadyEndsInTheErrorPanelAfterItsTimeOut) {
    // Held by the test body, which ends before the fixture's members are destroyed. That is why
    // the context is reset by hand on the last line.
    std::unique_ptr<NeverReady> never;
    onBound = [&](const std::string& step, AppContext& c) {
        if (step != "Initialised") return;
        never = std::make_unique<NeverReady>(*c.runner);
        // Set far above the boot's own limit of 10, so that the boot's limit is the one that runs
        // out first.
        never->SetDependencyTimeout(1000);
        never->Initialize();
        c.AddAwaitedService(*never);
    };
    BootSceneRoot::Options o;
    o.serviceTimeout = 10;
    Boot(o);
    RunUntil(6.4);
    // With one service still pending the state is Logos here; in the first test, with the services
    // ready, it is SplashHold at the same moment.
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Logos);
    RunUntil(6.6);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Loading);
    EXPECT_EQ(boot->LoadingText(), "Loading");
    // The limit of 10 counts from the start of the boot, not from the loading panel. Counted from
    // the panel, which comes up at about 6.5, the failure would fall near 16.5 and the check at
    // 10.1 would not hold.
    RunUntil(9.9);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Loading);
    RunUntil(10.1);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Failed);
    ASSERT_EQ(boot->Errors().size(), 1u);
    EXPECT_NE(boot->Errors()[0].Reason.find("NeverReady"), std::string::npos);
    RunUntil(12);
    EXPECT_EQ(BootMessages(), 0);
    context.reset();  // before the service it awaits
}

TEST_F(FrontEndTest, AnErrorLoggedWhileLoadingStopsTheBoot) {
    platform.bundleRoot = "/nonexistent/kt-bundles";
    Boot();
    RunUntil(7.0);
    EXPECT_EQ(boot->CurrentState(), BootSceneRoot::State::Failed);
    EXPECT_FALSE(boot->Errors().empty());
    EXPECT_EQ(BootMessages(), 0);
}

TEST_F(FrontEndTest, NoAudioBindsTheSilentServiceOnADesktopOnly) {
    struct Case {
        RuntimePlatform platform;
        std::vector<std::string> args;
        bool silent;
    };
    // The argument has to match exactly, so "/noaudio=1" does not count, and on Android even the
    // exact form leaves the usual service in place.
    const Case cases[] = {{RuntimePlatform::LinuxPlayer, {"/noaudio"}, true},
                          {RuntimePlatform::LinuxPlayer, {"/noaudio=1"}, false},
                          {RuntimePlatform::LinuxPlayer, {}, false},
                          {RuntimePlatform::Android, {"/noaudio"}, false}};
    for (const Case& c : cases) {
        platform.platform = c.platform;
        platform.arguments = c.args;
        // The old context is dropped so that Context() binds again under this case's platform and
        // arguments.
        context.reset();
        AppContext& ctx = Context();
        EXPECT_EQ(dynamic_cast<NullAudioService*>(ctx.audio.service.get()) != nullptr, c.silent)
            << int(c.platform) << " " << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST_F(FrontEndTest, ARefusedSavedGameOpensTheTitleWithTheReason) {
    const auto path = std::filesystem::temp_directory_path() / ("kt_boot_bad_" + std::to_string(::getpid()) + ".kt");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the boot reads it. It is well-formed JSON, so the refusal is not about broken syntax.
    std::ofstream(path) << R"({"Config": 7})";
    platform.arguments = {"/noaudio", "/loadfile=" + path.string()};
    BootToTitle();
    // Removed before the first assertion, so a failing check leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(boot);
    EXPECT_EQ(boot->Route().rootType, "KTTitleSceneRoot");
    EXPECT_TRUE(boot->Route().refusal.contains(QString::fromStdString(path.string())));
    ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentOKDialog() != nullptr; }, 120));
    auto* notice = context->dialogs->CurrentOKDialog();
    EXPECT_TRUE(notice->MessageLabel()->property("text").toString().startsWith("This saved game cannot be opened."));
}

}  // namespace
}  // namespace kt::testing
