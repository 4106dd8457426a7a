#pragma once
// A hand-stepped host for the widgets' tests, the sounds they ask for, and the theme their
// layouts read.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <vector>

#include "audio/kt_sfx_event.h"
#include "foundation/async_service.h"
#include "foundation/audio_service.h"
#include "ui/cards/widgets/card_widgets.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/theme/theme.h"

namespace kt::testing {

// Records the sound events asked for.
class RecordingAudio final : public IAudioService {
public:
    std::vector<int32_t> events;
    float music = 0.5f, sfx = 0.5f;
    int Count(KTSFXEvent e) const {
        int n = 0;
        for (int32_t v : events) n += v == static_cast<int32_t>(e);
        return n;
    }
    WaitSignal& Ready() override { return _ready; }
    float CurrentSFXVolume() override { return sfx; }
    float CurrentMusicVolume() override { return music; }
    void SetSFXVolume(float v) override { sfx = v; }
    void SetMusicVolume(float v) override { music = v; }
    void PlayPlaylist(const std::string&) override {}
    void TriggerEventValue(int32_t e, float, const SoundOwner*) override { events.push_back(e); }
    void StopSoundsForOwner(const SoundOwner&, bool) override {}

private:
    WaitSignal _ready;
};

class WidgetsTest : public ::testing::Test {
protected:
    explicit WidgetsTest(HostOptions options = UiTestHost::Defaults()) : host(options) {
        RegisterCardWidgetTypes();
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        root = std::make_unique<QQuickItem>();
        root->setSize({1920, 1080});
    }

    // Steps frames until `seconds` of scaled time have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / UiTestHost::kFrame + 0.5);
        host.Steps(frames);
    }

    // A widget made from its layout, under the test's screen item.
    template <class T>
    T* Load(const QString& file) {
        QQmlComponent component(&host->engine(), QUrl(QStringLiteral("qrc:/kt/card-widgets/") + file));
        auto* item = qobject_cast<T*>(component.create());
        EXPECT_NE(item, nullptr) << qPrintable(component.errorString());
        if (item) {
            item->setParentItem(root.get());
            item->setParent(root.get());
        }
        return item;
    }

    Theme theme;
    UiTestHost host;
    std::unique_ptr<QQuickItem> root;
    RecordingAudio audio;
};

}  // namespace kt::testing
