#include "ui/host/host.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "ui/host/navigation.h"

#include <SDL.h>

namespace kt {

void QuickHost::PrepareApplication() {
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    // SDL would otherwise catch SIGINT and SIGTERM for its own event queue, which nobody reads:
    // the program would ignore Ctrl+C and the system's request to end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SelectControlsStyle();
}

bool QuickHost::SelectControlsStyle() {
    // The game's style lives in the kit's resources; a program without the kit, or a developer
    // who asked for another style, keeps Qt's.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) return false;
    if (!QFile::exists(QStringLiteral(":/qt-project.org/imports/%1/qmldir").arg(QLatin1String(kControlsStyle)))) return false;
    QQuickStyle::setStyle(QLatin1String(kControlsStyle));
    return true;
}

void QuickHost::RegisterQmlTypes() {
    RegisterNavigationType();
}

QuickHost::QuickHost(HostOptions options, QObject* parent)
    : QObject(parent), _options(std::move(options)) {
    RegisterQmlTypes();
    SelectControlsStyle();  // before the engine first imports QtQuick.Controls
    _engine = std::make_unique<QQmlEngine>();
    auto* selector = new QQmlFileSelector(_engine.get(), _engine.get());
    selector->setExtraSelectors(FileSelectors(_options.variant));
    SetPhoneForm(PhoneForm(_options.variant, _options.windowSize));

    if (_options.window) {
        _window = std::make_unique<QQuickWindow>();
        _window->setTitle(_options.title);
        _window->resize(_options.windowSize);
        _window->setColor(Qt::black);
        _container = new QQuickItem(_window->contentItem());
        _container->setObjectName(QStringLiteral("SceneContainer"));
        // The container follows the window's size; scenes anchor to it.
        auto fit = [this] {
            _container->setSize(_window->contentItem()->size());
        };
        connect(_window->contentItem(), &QQuickItem::widthChanged, this, fit);
        connect(_window->contentItem(), &QQuickItem::heightChanged, this, fit);
        _container->setSize(_options.windowSize);
    } else {
        _freeContainer = std::make_unique<QQuickItem>();
        _container = _freeContainer.get();
        _container->setObjectName(QStringLiteral("SceneContainer"));
        _container->setSize(_options.windowSize);
    }

    _frames = std::make_unique<FrameDriver>(_time, _scheduler);
    _routines = std::make_unique<ObjectRoutines>(_scheduler);
    _input = std::make_unique<InputSystem>();
    if (_options.gamepads) _input->SetGamepadSource(std::make_unique<SdlGamepadSource>());
    if (_window) {
        _input->Watch(_window.get());
        _screen = std::make_unique<QtScreen>(_window.get());
    } else {
        auto fake = std::make_unique<FakeScreen>();
        fake->size = _options.windowSize;
        _screen = std::move(fake);
    }
    _loader = std::make_unique<SceneLoader>(*_engine, _registry, _container);

    _frames->AddHook(FrameDriver::Phase::Input, [this] { _input->BeginFrame(); });
    _frames->AddHook(FrameDriver::Phase::Load,
                     [this] { _loader->Incubate(_options.sceneCreationBudgetMs); });
    _frames->AddHook(FrameDriver::Phase::Tweens, [this] { _tweens.Step(); });
    // What moves needs the frames that show it; a scene being created needs its frames' slices.
    _frames->AddDemand([this] { return _tweens.AnyPlaying() || _loader->AnyLoading(); });
}

void QuickHost::SetPhoneForm(bool phone) {
    _phoneForm = phone;
    _engine->rootContext()->setContextProperty(QStringLiteral("phoneForm"), phone);
}

QuickHost::~QuickHost() {
    // Routines and tweens first (they may name items), then the scenes, the window, the engine.
    _scheduler.StopAll();
    _tweens.KillAll(false);
    _frames->Attach(nullptr);
    _loader.reset();
    _input.reset();
    _routines.reset();
    if (_container) {
        const auto children = _container->childItems();
        for (QQuickItem* c : children) delete c;
    }
    // The scene graph lets go of a deleted item's textures (and of the pictures they hold) at
    // the end of its next frame. The software renderer (offscreen runs) never frees them at its
    // own teardown, so it renders one last, empty frame before the window goes.
    if (_window && _window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) _window->grabWindow();
    _screen.reset();
    _window.reset();
    _freeContainer.reset();
    _frames.reset();
    _engine.reset();
}

void QuickHost::Show() {
    if (!_window) return;
    _window->show();
    _window->requestActivate();  // keys and the focus go to the items from the start
    _frames->Attach(_window.get());
}

}  // namespace kt
