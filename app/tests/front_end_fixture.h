#pragma once
// A hand-stepped host with the game's scenes, and a boot over a context that opens only the
// texts' bundle, so every frame's time is exact (a fake clock of 1/60 s steps).

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>

#include <memory>

#include "app/app_context.h"
#include "app/app_module.h"
#include "app/boot.h"
#include "app/general_dialogs.h"
#include "app/title.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/theme/theme.h"

namespace kt::testing {

class FrontEndTest : public ::testing::Test {
protected:
    FrontEndTest() {
        RegisterAppScenes(host->scenes());
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        platform.bundleRoot = std::filesystem::path(KT_SOURCE_DIR) / "assets" / "bundles";
        platform.bundleNames = {"locale"};
        platform.arguments = {"/noaudio"};  // the sound bundle is built, not checked in
        platform.environment = BuildEnvironment::Production;
        platform.onBound = [this](const std::string& step, AppContext& c) {
            if (step == "PubSubService") {
                bootWatcher = c.pubSub->RegisterSubscriber();
                c.pubSub->Subscribe(bootWatcher, TamberTechChannels::Boot);
            }
            if (step == "FrontEnd") c.frontEnd->quit = [this] { ++quits; };
            if (onBound) onBound(step, c);
        };
    }
    // The context goes before the host: the screens left on it find no services and do nothing.
    ~FrontEndTest() override { context.reset(); }

    // Starts the boot screen; the context is built on its first frame.
    BootSceneRoot* Boot(BootSceneRoot::Options options = {}) {
        QQmlComponent component(&host->engine(), QUrl(QString::fromUtf8(kBootSceneUrl)));
        boot = qobject_cast<BootSceneRoot*>(component.create());
        EXPECT_TRUE(boot) << component.errorString().toStdString();
        if (!boot) return nullptr;
        boot->setParentItem(host->container());
        boot->setParent(host->container());
        options.productionTexts = true;
        boot->Start(host.host(), [this]() -> AppContext& { return Context(); }, options);
        return boot;
    }
    AppContext& Context() {
        if (!context) context = std::make_unique<AppContext>(host.host(), platform);
        return *context;
    }
    int BootMessages() {
        if (!context) return 0;
        int n = 0;
        for (const auto& m : context->pubSub->Messages(bootWatcher)) {
            (void)m;
            ++n;
        }
        return n;
    }
    // Lets the services and the curtains finish loading (files are read and compiled in real
    // time) without moving the fake clock: a boot whose services are quick.
    void SettleServices() {
        host.Step();
        auto settled = [&] {
            return context && context->localisation->Ready().Triggered() && context->curtains->IsReady() && boot &&
                   boot->CurrentState() == BootSceneRoot::State::SplashHold;
        };
        for (int i = 0; i < 10000 && !settled(); ++i) {
            host.Step(0);
            QThread::msleep(1);
        }
        ASSERT_TRUE(settled());
    }
    // Steps until `seconds` of the fake clock have passed since the host started.
    void RunUntil(double seconds) {
        while (host->time().unscaledTime() < seconds - 1e-9) host.Step();
    }
    template <class T>
    T* FindRoot(const char* objectName) {
        return qobject_cast<T*>(FindItem(host->container(), QString::fromUtf8(objectName)));
    }
    // Boots to the title with no splash.
    KTTitleDialogRoot* BootToTitle() {
        BootSceneRoot::Options o;
        o.minSplashTime = 0;
        Boot(o);
        EXPECT_TRUE(host.StepUntil([&] {
            auto* d = FindRoot<KTTitleDialogRoot>("titleDialog");
            return d && d->Panel() && d->Panel()->opacity() > 0.999;
        }, 1200));
        return FindRoot<KTTitleDialogRoot>("titleDialog");
    }

    Theme theme;
    UiTestHost host;
    AppPlatform platform;
    std::function<void(const std::string&, AppContext&)> onBound;
    std::unique_ptr<AppContext> context;
    BootSceneRoot* boot = nullptr;
    Subscriber bootWatcher{};
    int quits = 0;
};

}  // namespace kt::testing
