#include "debug/tools/ui_demo/demo_scenes.h"

#include <QtQml/qqml.h>

#include <cmath>
#include <mutex>

#include <QQmlContext>

#include "ui/kit/keyframes/keyframe_rig.h"
#include "ui/kit/particles/particle_settings.h"
#include "ui/host/navigation.h"
#include "engine/waits.h"

namespace kt::demo {

bool DemoCard::faceUp() const {
    const double a = std::fmod(std::fabs(_flip), 360.0);
    return a < 90.0 || a > 270.0;
}

namespace {
QList<QQuickItem*> Buttons(QQuickItem* root) {
    QList<QQuickItem*> out;
    for (int i = 0;; ++i) {
        auto* b = FindItem(root, QStringLiteral("button%1").arg(i));
        if (!b) break;
        out << b;
    }
    return out;
}
}  // namespace

void CardDemoSceneRoot::Go(QuickHost& host) {
    _host = &host;
    auto& tweens = host.tweens();
    auto* card = qobject_cast<DemoCard*>(FindItem(this, QStringLiteral("card")));
    auto* scroll = FindItem(this, QStringLiteral("scroll"));
    if (card) {
        // The card sways in 3D all the time...
        tweens.Property(card, "tiltX", 22.0, 1.3)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
        tweens.Property(card, "tiltY", -28.0, 1.7)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
        // ...and plays a sequence: a hop, a flip to its back, a pause, a flip back, a punch.
        const QPointF home = card->position();
        auto seq = tweens.NewSequence();
        seq->Append(tweens.Move(card, home + QPointF(0, -40), 0.4)->SetEase(Ease::OutBack))
            ->Append(tweens.Property(card, "flip", 180.0, 0.7)->SetEase(Ease::InOutSine))
            ->Join(tweens.Move(card, home, 0.7)->SetEase(Ease::OutBounce))
            ->AppendInterval(0.6)
            ->Append(tweens.Property(card, "flip", 360.0, 0.7)->SetEase(Ease::InOutSine))
            ->Append(tweens.PunchScale(card, 0.15, 0.5, 6, 0.6)->SetEase(Ease::OutSine))
            ->AppendInterval(0.8);
        seq->SetLoops(-1);
        seq->SetLink(card);
    }
    if (scroll) {
        // A routine of the scroll view's own: it waits for the list to be laid out, then scrolls
        // it to the end and back for ever; it stops if the view goes away.
        host.routines().Start(scroll, [](QuickHost& h, QQuickItem* view) -> Routine {
            co_await WaitForFrames(5);
            const double range =
                std::max(0.0, view->property("contentHeight").toDouble() - view->height());
            auto t = h.tweens().Scroll(view, {0, range}, 6.0);
            t->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
            co_await t;
        }(host, scroll), "AutoScroll");
    }
    const auto buttons = Buttons(this);
    LinkRow(buttons);
    if (!buttons.isEmpty()) SelectableExtensions::SelectDeferred(host.frames(), buttons.front());
    _hook = host.frames().AddHook(FrameDriver::Phase::Update, [this, guard = QPointer<QQuickItem>(this)] {
        if (!guard || !_host) return;
        auto& input = _host->input();
        if (input.GetButtonDown("UILeft")) MoveFocus(false);
        if (input.GetButtonDown("UIRight")) MoveFocus(true);
        if (input.GetButtonDown("UISubmit") && window() && window()->activeFocusItem()) {
            QMetaObject::invokeMethod(window()->activeFocusItem(), "clicked");
        }
        QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
        SetStatus(QStringLiteral("frame %1 · gamepads %2 · %3 · focus %4")
                      .arg(_host->time().frameCount())
                      .arg(input.ConnectedGamepads().size())
                      .arg(input.ControllerActive() ? "gamepad" : "keyboard and mouse")
                      .arg(focused ? (focused->property("text").toString().isEmpty() ? QString::fromUtf8(focused->metaObject()->className()) : focused->property("text").toString()) : QStringLiteral("none")));
    });
    connect(this, &QObject::destroyed, &host, [h = &host, token = _hook] { h->frames().RemoveHook(token); });
}

void CardDemoSceneRoot::MoveFocus(bool right) {
    QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    const auto buttons = Buttons(this);
    if (!buttons.contains(focused)) {
        if (!buttons.isEmpty()) buttons.front()->forceActiveFocus();
        return;
    }
    QQuickItem* next = right ? SelectableExtensions::FindNextInteractiveSelectableOnRight(focused)
                             : SelectableExtensions::FindNextInteractiveSelectableOnLeft(focused);
    if (next) next->forceActiveFocus(Qt::TabFocusReason);
}

void CardDemoSceneRoot::press(const QString& name) {
    _lastPressed = name;
    emit pressedChanged();
    if (_host) {
        for (auto* b : Buttons(this)) {
            if (b->property("text").toString() != name) continue;
            // A punch still under way ends at rest first, or the new one would take its swollen
            // size for the rest size and leave the button enlarged.
            const std::string id = "punch:" + name.toStdString();
            _host->tweens().Kill(id, true);
            _host->tweens().PunchScale(b, 0.2, 0.35, 4, 0.5)->SetId(id);
        }
    }
}

void CardFieldSceneRoot::Go(QuickHost& host) {
    const bool first = !_host;
    _host = &host;
    LayOut();
    if (!first) return;
    connect(this, &QQuickItem::widthChanged, this, &CardFieldSceneRoot::LayOut);
    connect(this, &QQuickItem::heightChanged, this, &CardFieldSceneRoot::LayOut);
}

void CardFieldSceneRoot::LayOut() {
    if (!_host || width() <= 0 || height() <= 0) return;
    auto& tweens = _host->tweens();
    tweens.Kill("cardField", false);
    QList<DemoCard*> cards;
    for (QQuickItem* child : childItems()) {
        if (auto* card = qobject_cast<DemoCard*>(child)) cards << card;
    }
    const double w = std::max(1.0, width()), h = std::max(1.0, height());
    int i = 0;
    for (DemoCard* card : cards) {
        // Each card loops through its own path, tilting and flipping on its own clock.
        const double phase = i * 0.137;
        const double x0 = std::fmod(i * 97.0, w - card->width());
        const double y0 = std::fmod(i * 61.0, h - card->height());
        card->setPosition({x0, y0});
        card->setProperty("tiltX", 0.0);
        card->setProperty("flip", 0.0);
        card->setRotation(0);
        const QPointF a(std::fmod(x0 + 300, w - card->width()), y0);
        const QPointF b(x0, std::fmod(y0 + 200, h - card->height()));
        tweens.Path(card, {a, b, {x0, y0}}, 4.0 + std::fmod(phase, 2.0))
            ->SetEase(Ease::Linear)->SetLoops(-1)->SetId("cardField");
        tweens.Property(card, "tiltX", 18.0, 1.1 + std::fmod(phase, 0.5))
            ->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo)->SetId("cardField");
        tweens.Property(card, "flip", 360.0, 2.5 + std::fmod(phase, 1.0))
            ->SetEase(Ease::InOutSine)->SetLoops(-1)->SetDelay(std::fmod(phase, 1.5))->SetId("cardField");
        tweens.Rotate(card, 8.0, 0.9, RotateMode::FastBeyond360)
            ->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo)->SetId("cardField");
        ++i;
    }
    SetStatus(QStringLiteral("%1 cards").arg(i));
}

void GallerySceneRoot::Go(QuickHost& host) {
    if (auto* rig = qobject_cast<KeyframeRig*>(FindItem(this, QStringLiteral("spiritRig")))) {
        rig->AttachTo(host.frames());
        rig->play(QStringLiteral("idle"));
    }
    auto* particles = qobject_cast<ParticleSettings*>(qmlContext(this)->contextProperty(QStringLiteral("particleSettings")).value<QObject*>());
    auto* burst = FindItem(this, QStringLiteral("burst"));
    QQuickItem* emitter = burst ? burst->property("emitter").value<QQuickItem*>() : nullptr;
    if (particles) particles->FollowTime(host.frames());
    // A burst every second of the game's time (not every so many frames: the same at 30 and at
    // 144 frames a second, none while paused, faster in fast mode), so that a picture taken at
    // any moment shows one on its way.
    _nextBurst = host.time().time() + kBurstInterval * 0.8;
    host.frames().AddHook(FrameDriver::Phase::Update, [this, &host, particles, emitter, guard = QPointer<QQuickItem>(this)] {
        if (!guard || !particles) return;
        if (host.time().time() < _nextBurst) return;
        _nextBurst = host.time().time() + kBurstInterval;
        particles->burst(emitter, 120);
    });
    SetStatus(QStringLiteral("gallery"));
}

void StyleSheetSceneRoot::Go(QuickHost& host) {
    // The states a declaration cannot hold: a drop-down list and a menu open, one field with the
    // keyboard focus. A few frames in, when the sheet's rows have wrapped to the window (a popup
    // stays where it was opened); the popups first, as opening one takes the focus.
    host.routines().Start(this, [](StyleSheetSceneRoot* root) -> Routine {
        co_await WaitForFrames(5);
        // Only where the window shows the place: a popup below the window's edge (a phone, the
        // sheet scrolled to its top) would be pushed up over the rows above it.
        auto onScreen = [root](QQuickItem* item) {
            return item && item->mapToItem(root, QPointF(0, item->height() * 4)).y() < root->height();
        };
        if (auto* combo = FindItem(root, QStringLiteral("openCombo")); onScreen(combo)) {
            if (QObject* popup = combo->property("popup").value<QObject*>()) QMetaObject::invokeMethod(popup, "open");
            if (QObject* menu = root->findChild<QObject*>(QStringLiteral("menu"))) QMetaObject::invokeMethod(menu, "open");
        }
        if (auto* field = FindItem(root, QStringLiteral("focusedField"))) field->forceActiveFocus(Qt::TabFocusReason);
    }(this), "StyleSheet.OpenPopups");
    SetStatus(QStringLiteral("style sheet"));
}

DemoAudio::DemoAudio(const std::vector<std::string>& args, IPlayerPrefs& prefs,
                     const std::function<std::unique_ptr<IAudioManager>()>& openDevice, AssetBundleService::Settings bundles)
    : _bundles(_runner, {"audio"}, {}, std::move(bundles)),
      _binding(BindAudioService(args, _runner, _bundles, prefs, _settings, openDevice)) {
    _runner.Initialize();
    _binding.async->Initialize();
    _bundles.Initialize();
}

void DemoAudio::AttachTo(QuickHost& host) {
    host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        _scheduler.Tick();
        // Delayed plays and fades move with the game's time, frame by frame.
        if (_binding.manager) _binding.manager->Advance(host.time().deltaTime());
    });
}

std::vector<DemoScene> RegisterDemoScenes(SceneRegistry& registry) {
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<DemoCard>("KessaTarn.Demo", 1, 0, "DemoCard");
        qmlRegisterType<CardDemoSceneRoot>("KessaTarn.Demo", 1, 0, "CardDemoSceneRoot");
        qmlRegisterType<CardFieldSceneRoot>("KessaTarn.Demo", 1, 0, "CardFieldSceneRoot");
        qmlRegisterType<GallerySceneRoot>("KessaTarn.Demo", 1, 0, "GallerySceneRoot");
        qmlRegisterType<StyleSheetSceneRoot>("KessaTarn.Demo", 1, 0, "StyleSheetSceneRoot");
    });
    std::vector<DemoScene> scenes = {
        {"CardDemo", QUrl("qrc:/demo/CardDemo.qml"), &CardDemoSceneRoot::staticMetaObject,
         "a card that tilts and flips, a tween sequence, a scroll view, a button row"},
        {"CardField", QUrl("qrc:/demo/CardField.qml"), &CardFieldSceneRoot::staticMetaObject,
         "many animated cards (the frame-rate benchmark)"},
        {"Gallery", QUrl("qrc:/demo/GalleryDemo.qml"), &GallerySceneRoot::staticMetaObject,
         "the presentation kit: cards of every kind and set, icons, rich text, banner, particles"},
        {"StyleSheet", QUrl("qrc:/demo/StyleSheet.qml"), &StyleSheetSceneRoot::staticMetaObject,
         "the controls style: every control in every state"},
    };
    for (const auto& s : scenes) registry.Add(s.name, s.url, s.rootType);
    return scenes;
}

}  // namespace kt::demo
