#pragma once
// A phone held in landscape with its notch on the left: 2436 × 1125, safe 132, 0, 2172 × 1062.

#include <memory>

#include "ui/host/screen.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::testing {

// Gives `host` that screen and returns it, so a test can turn or change it.
inline FakeScreen* UseNotchedLandscape(UiTestHost& host) {
    auto screen = std::make_unique<FakeScreen>();
    FakeScreen* fake = screen.get();
    fake->size = {2436, 1125};
    fake->safeArea = {132, 0, 2172, 1062};
    host->SetScreen(std::move(screen));
    return fake;
}

}  // namespace kt::testing
