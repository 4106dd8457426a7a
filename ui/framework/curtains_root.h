#pragma once
// The game's curtains: a cover with a turning loading symbol, a progress bar that follows the
// director's loading percentage, a vines layer that fades in slowly and a flavour text that
// changes every 2 s. Its layout is KTCurtains.qml; everything that moves is driven from here,
// by time, on the host's frames.

#include <QString>

#include <functional>

#include "ui/framework/curtains.h"

namespace kt {

class KTCurtainsRoot : public CurtainsScene {
    Q_OBJECT
    Q_PROPERTY(bool shown READ Shown NOTIFY changed)
    Q_PROPERTY(double coverAlpha READ CoverAlpha NOTIFY changed)
    Q_PROPERTY(double vinesAlpha READ VinesAlpha NOTIFY changed)
    Q_PROPERTY(double progressBarAlpha READ ProgressBarAlpha NOTIFY changed)
    Q_PROPERTY(double progress READ Progress NOTIFY changed)
    Q_PROPERTY(double symbolRotation READ SymbolRotation NOTIFY changed)
    Q_PROPERTY(bool blocksInput READ BlocksInput NOTIFY changed)
    Q_PROPERTY(double infoScale READ InfoScale NOTIFY changed)
    Q_PROPERTY(QString flavourText READ FlavourText NOTIFY changed)
public:
    static constexpr const char* kSceneName = "KTCurtains";
    static constexpr const char* kFlavourPrefix = "loading_flavour_text_";
    static constexpr int kFlavourCount = 8;
    static constexpr double kFlavourSeconds = 2.0;
    static constexpr double kBarSpeed = 0.7;            // of the full bar per second
    static constexpr double kSymbolDegreesPerSecond = -50.0;
    static constexpr double kMobileScale = 1.5;

    explicit KTCurtainsRoot(QQuickItem* parent = nullptr);
    ~KTCurtainsRoot() override;

    void Setup(const CurtainServices& services) override;
    // The text of a flavour key (the localisation service in the game); the key itself without.
    void SetLocalise(std::function<QString(const QString&)> localise) { _localise = std::move(localise); }
    // Picks a number below `count` (the general random source; tests fix it).
    void SetPicker(std::function<int(int)> pick) { _pick = std::move(pick); }

    bool Shown() const { return _shown; }
    double CoverAlpha() const { return _coverAlpha; }
    double VinesAlpha() const { return _vinesAlpha; }
    double ProgressBarAlpha() const { return _barAlpha; }
    double Progress() const { return _progress; }
    double SymbolRotation() const { return _symbolRotation; }
    bool BlocksInput() const { return _blocksInput; }
    double InfoScale() const { return _infoScale; }
    const QString& FlavourText() const { return _flavourText; }

signals:
    void changed();

protected:
    Routine OnStartLoading() override;
    Routine OpenRoutine() override;
    Routine CloseRoutine() override;
    void DoLayout() override;

private:
    void Frame();
    Routine FlavourRoutine();

    std::function<QString(const QString&)> _localise;
    std::function<int(int)> _pick;
    int _hook = 0;
    RoutineJobPtr _flavour;
    bool _shown = false;
    bool _blocksInput = false;
    bool _fadingIn = false;
    double _coverAlpha = 0;
    double _vinesAlpha = 0;
    double _barAlpha = 0;
    double _progress = 0;
    double _progressTarget = 0;
    double _lastUpdatedProgress = 0;
    bool _lastLoadComplete = true;
    double _symbolRotation = 0;
    double _infoScale = 1;
    QString _flavourText;
};

}  // namespace kt
