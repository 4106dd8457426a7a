#pragma once
// A QML engine with the presentation kit installed (its images, theme and particles), for the
// tests that build the card layouts.

#include <QQmlEngine>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/kit.h"

namespace kt::test {

struct QmlKit {
    QmlKit() { InstallKit(engine, {&images, &theme, &particles}); }
    // The application before anything of Qt's.
    const int application = (testing::EnsureApplication(), 0);
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    Theme theme;
    KitImages images{CardDesignCatalogue{}};
    ParticleSettings particles{prefs};
    QQmlEngine engine;
};

}  // namespace kt::test
