#include "ui/debug/screenshot_service.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "engine/log.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/localisation_service.h"
#include "foundation/routine_runner.h"

namespace kt {
namespace {

using testing::UiTestHost;

class TwoLanguages final : public ILocalisationService {
public:
    using ILocalisationService::ILocalisationService;
    bool TextExistsForKey(const std::string&) const override { return false; }
    std::string GetText(const std::string& key) override { return key; }
    std::string GetText(const std::string& key, const std::vector<LocaleParam>&) override { return key; }
    void SetLanguage(TBSystemLanguage l) override { current = l; }
    TBSystemLanguage CurrentLanguage() const override { return current; }
    std::vector<TBSystemLanguage> GetSupportedLanguages() const override {
        return {TBSystemLanguage::English, TBSystemLanguage::German};
    }
    TBSystemLanguage current = TBSystemLanguage::English;
};

struct Rig {
    Rig() {
        auto s = std::make_unique<FakeScreen>();
        s->devicePixelRatio = 2;  // a phone-like screen: each picture is half its size in logical pixels
        s->size = {1280, 720};
        screen = s.get();
        host->SetScreen(std::move(s));
        host->input().LoadBindings(R"({"actions":[{"name":"Tools_Screenshot","bindings":["key:F12"]}]})");
        runner.Initialize();
        ScreenshotService::Options options;
        options.rootPath = folder.path();
        service = std::make_unique<ScreenshotService>(
            runner, &languages, host->input(), *screen, host->time(),
            [this](const QString& path, QSize size) {
                if (failCaptures) return ScreenshotService::CaptureResult::Finished(false);
                captured << QStringLiteral("%1x%2 %3 window %4x%5")
                                .arg(size.width()).arg(size.height())
                                .arg(QString::fromStdString(LanguageExtensions::Name(languages.current).value()))
                                .arg(screen->size.width()).arg(screen->size.height());
                timeScaleDuringRun = host->time().timeScale();
                QImage image(4, 4, QImage::Format_RGB32);
                image.fill(Qt::red);
                return ScreenshotService::CaptureResult::Finished(image.save(path, "PNG"));
            },
            options);
        languages.Initialize();
        service->Initialize();
        host->frames().AddHook(FrameDriver::Phase::Update, [this] { service->Tick(); });
    }
    bool RunToEnd(const RoutineJobPtr& job) {
        return job && host.StepUntil([&] { return !job->Running(); }, 200);
    }
    QStringList Files(const QString& sub) const {
        return QDir(folder.path() + "/" + sub).entryList(QDir::Files, QDir::Name);
    }
    UiTestHost host;
    FakeScreen* screen = nullptr;
    RoutineRunner runner{host->scheduler()};
    TwoLanguages languages{runner};
    QTemporaryDir folder;
    std::unique_ptr<ScreenshotService> service;
    QStringList captured;
    double timeScaleDuringRun = -1;
    bool failCaptures = false;
};

TEST(ScreenshotService, EverySizeInEveryLanguageInOrder) {
    Rig rig;
    rig.host.Steps(2);
    ScopedLogCapture log;
    ASSERT_TRUE(rig.RunToEnd(rig.service->TakeScreenshots()));
    EXPECT_EQ(rig.captured, (QStringList{
                                "1242x2208 English window 621x1104", "1242x2208 German window 621x1104",
                                "2048x2732 English window 1024x1366", "2048x2732 German window 1024x1366",
                                "1124x2436 English window 562x1218", "1124x2436 German window 562x1218"}));
    EXPECT_EQ(rig.timeScaleDuringRun, 0);
    EXPECT_EQ(rig.host->time().timeScale(), 1);
    EXPECT_FALSE(rig.service->InProgress());
    EXPECT_EQ(rig.screen->size, QSize(1280, 720)) << "the window is left as it was";
    EXPECT_EQ(rig.Files("German/2048x2732"), QStringList{"KessaTarn_German_2048x2732 - 1.png"});
    EXPECT_EQ(log.Count(LogLevel::Info, "== Capturing Screenshot =="), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved screenshot to: "), 6);
}

TEST(ScreenshotService, LaterRunsAddPicturesAndNeverOverwrite) {
    Rig rig;
    ASSERT_TRUE(rig.RunToEnd(rig.service->TakeScreenshots()));
    ASSERT_TRUE(rig.RunToEnd(rig.service->TakeScreenshots()));
    EXPECT_EQ(rig.Files("English/1242x2208"),
              (QStringList{"KessaTarn_English_1242x2208 - 1.png", "KessaTarn_English_1242x2208 - 2.png"}));
    // Picture 1 removed by hand: counting alone would name the next one 2 and overwrite it.
    QFile::remove(rig.folder.path() + "/English/1242x2208/KessaTarn_English_1242x2208 - 1.png");
    ASSERT_TRUE(rig.RunToEnd(rig.service->TakeScreenshots()));
    EXPECT_EQ(rig.Files("English/1242x2208"),
              (QStringList{"KessaTarn_English_1242x2208 - 2.png", "KessaTarn_English_1242x2208 - 3.png"}));
}

TEST(ScreenshotService, TheKeyStartsOneRunAndIsIgnoredDuringIt) {
    Rig rig;
    ASSERT_TRUE(rig.host.ShowWindow());
    rig.host.Step();
    QTest::keyClick(rig.host->window(), Qt::Key_F12);
    rig.host.Step();
    ASSERT_TRUE(rig.service->InProgress());
    EXPECT_EQ(rig.service->TakeScreenshots(), nullptr);
    QTest::keyClick(rig.host->window(), Qt::Key_F12);
    ASSERT_TRUE(rig.host.StepUntil([&] { return !rig.service->InProgress(); }, 200));
    rig.host.Steps(3);
    EXPECT_EQ(rig.captured.size(), 6);  // one run, not two
}

TEST(ScreenshotService, AFailedRunGivesTheTimeBackAndAllowsTheNext) {
    Rig rig;
    rig.host->time().setTimeScale(0.5);
    rig.failCaptures = true;
    ScopedLogCapture log;
    ASSERT_TRUE(rig.RunToEnd(rig.service->TakeScreenshots()));
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot run failed: cannot save"), 1);
    EXPECT_EQ(rig.host->time().timeScale(), 0.5);
    EXPECT_FALSE(rig.service->InProgress());
    EXPECT_EQ(rig.screen->size, QSize(1280, 720));
    rig.failCaptures = false;
    ASSERT_TRUE(rig.RunToEnd(rig.service->TakeScreenshots()));
    EXPECT_EQ(rig.captured.size(), 6);
}

TEST(ScreenshotService, AFolderThatCannotBeMadeIsAnError) {
    Rig rig;
    QFile blocker(rig.folder.path() + "/English");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    EXPECT_THROW(rig.service->GetFilePath(rig.folder.path(), 10, 10, "English"), std::runtime_error);
}

TEST(ScreenshotService, GrabsARealWindowAtTheSizeAskedFor) {
    UiTestHost host;
    ASSERT_TRUE(host.ShowWindow());
    auto* item = new QQuickItem(host->container());
    item->setSize({50, 50});
    QTemporaryDir dir;
    const QString path = dir.path() + "/grab.png";
    auto result = ScreenshotService::GrabWindow(host->window())(path, QSize(1600, 1200));
    ASSERT_TRUE(host.StepUntil([&] { return result->done; }, 100));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(QImage(path).size(), QSize(1600, 1200));
}

}  // namespace
}  // namespace kt
