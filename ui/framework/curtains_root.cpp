/*
 * Animates the loading cover: the close and open routines fade it, a frame hook moves the symbol,
 * the vines and the progress bar, and a further routine changes the flavour text. They share plain
 * fields and emit changed() after writing them. CloseRoutine resets the fields and sets _shown,
 * which lets Frame work; OpenRoutine clears it at the end. Setup must come first, since the
 * routines take their clock and schedulers from the host.
 */
#include "ui/framework/curtains_root.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

#include "ui/host/host.h"
#include "ui/framework/scene_director.h"

namespace kt {

KTCurtainsRoot::KTCurtainsRoot(QQuickItem* parent) : CurtainsScene(parent) {
    _pick = [](int count) { return static_cast<int>(QRandomGenerator::global()->bounded(count)); };
}

KTCurtainsRoot::~KTCurtainsRoot() {
    if (services().host) services().host->frames().RemoveHook(_hook);
}

void KTCurtainsRoot::Setup(const CurtainServices& services) {
    // The old hook is removed while the old host is still known. Without this, a second Setup
    // would leave two hooks calling Frame.
    if (this->services().host) this->services().host->frames().RemoveHook(_hook);
    CurtainsScene::Setup(services);
    if (services.localise) _localise = services.localise;
    _hook = services.host->frames().AddHook(FrameDriver::Phase::Update, [this] { Frame(); });
}

void KTCurtainsRoot::DoLayout() {
    const auto v = services().host ? services().host->variant() : PlatformVariant::Desktop;
    _infoScale = v == PlatformVariant::Desktop ? 1.0 : kMobileScale;
    emit changed();
}

void KTCurtainsRoot::Frame() {
    // Put away, the curtains change nothing (so the window has nothing to draw).
    if (!_shown) return;
    const auto& time = services().host->time();
    // The symbol turns by time, whatever the frame rate.
    _symbolRotation = std::fmod(_symbolRotation + kSymbolDegreesPerSecond * time.unscaledDeltaTime(), 360.0);
    {
        const double dt = time.unscaledDeltaTime();
        // Full opacity takes the vines two seconds and the bar half a second; the flag falls once
        // both are there.
        if (_fadingIn) {
            _vinesAlpha = std::min(1.0, _vinesAlpha + dt / 2.0);
            _barAlpha = std::min(1.0, _barAlpha + dt / 0.5);
            if (_vinesAlpha >= 1 && _barAlpha >= 1) _fadingIn = false;
        }
        // The director reports 1 with no load running; the bar moves only once a load has run,
        // so it stays empty during the close and never goes back.
        auto& director = *services().director;
        const bool complete = director.IsLoadingComplete();
        const double percent = director.LoadingPercent();
        // _lastLoadComplete is the previous frame's answer. An idle 1 is ignored because that
        // answer was true; once a load runs, 0.4 raises the target to 0.4; on the frame it
        // completes the answer is still false, so the final 1 is taken too.
        if (percent > _lastUpdatedProgress && !_lastLoadComplete) {
            _progressTarget = percent;
            _lastUpdatedProgress = percent;
        }
        _lastLoadComplete = complete;
        if (_progress < _progressTarget) _progress = std::min(_progressTarget, _progress + kBarSpeed * dt);
    }
    emit changed();
}

Routine KTCurtainsRoot::OnStartLoading() { co_return; }

Routine KTCurtainsRoot::CloseRoutine() {
    if (_flavour && _flavour->Running()) services().host->scheduler().Stop(_flavour);
    _flavour = services().host->routines().Start(this, FlavourRoutine(), "flavour texts");
    _shown = true;
    _coverAlpha = 0;
    _vinesAlpha = 0;
    _blocksInput = true;
    _barAlpha = 0;
    _progress = 0;
    _progressTarget = 0;
    _lastUpdatedProgress = 0;
    // Matches an idle director, whose 1 would otherwise fill the bar before the load begins.
    _lastLoadComplete = true;
    _fadingIn = false;
    emit changed();
    const auto& time = services().host->time();
    while (_coverAlpha < 1) {
        co_await NextFrame{};
        // The cover takes half a second: with frames of 0.125 s it goes 0.25, 0.5, 0.75, 1.
        _coverAlpha = std::min(1.0, _coverAlpha + 2 * time.unscaledDeltaTime());
        emit changed();
    }
    _fadingIn = true;
}

Routine KTCurtainsRoot::OpenRoutine() {
    _coverAlpha = 1;
    // Input is let through as the opening starts, not when the fade ends.
    _blocksInput = false;
    _fadingIn = false;
    emit changed();
    const auto& time = services().host->time();
    while (_coverAlpha > 0) {
        co_await NextFrame{};
        _coverAlpha = std::max(0.0, _coverAlpha - 2 * time.unscaledDeltaTime());
        emit changed();
    }
    if (_flavour && _flavour->Running()) services().host->scheduler().Stop(_flavour);
    _flavour.reset();
    // Frame emits nothing once this is false, so the changed() below has to announce the final
    // state.
    _shown = false;
    emit changed();
}

// Never ends by itself; CloseRoutine and OpenRoutine stop it through _flavour. Each pick is
// independent, so a text can come twice running.
Routine KTCurtainsRoot::FlavourRoutine() {
    const auto& time = services().host->time();
    for (;;) {
        const QString key = kFlavourPrefix + QString::number(_pick(kFlavourCount));
        _flavourText = _localise ? _localise(key) : key;
        emit changed();
        const double until = time.time() + kFlavourSeconds;
        while (time.time() < until) co_await NextFrame{};
    }
}

}  // namespace kt
