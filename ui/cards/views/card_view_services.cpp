#include "ui/cards/views/card_view_services.h"

#include <QAbstractItemModel>
#include <QMetaMethod>
#include <QPointer>

#include "ui/kit/text/rich_text.h"

namespace kt {

QString CardViewServices::Text(const std::string& key, const std::string& fallback) const {
    std::string text = texts ? texts(key) : std::string();
    if (testBrackets && text.find("*" + key + "*") != std::string::npos) text = fallback;
    if (!texts) text = fallback;
    return QString::fromStdString(text);
}

std::pair<TweenPtr, std::function<void()>> HeldWait(TweenRunner& tweens) {
    auto holder = tweens.To([] { return TweenValue(0.0); }, [](const TweenValue&) {}, 1.0, 1.0);
    holder->SetLoops(-1);
    std::weak_ptr<Tween> weak = holder;
    return {holder, [weak] {
                if (auto h = weak.lock()) h->Kill();
            }};
}

TweenPtr FlipOver(TweenRunner& tweens, QObject* target, double half, std::function<void()> swap) {
    // Ended by the turn.
    auto wait = HeldWait(tweens);
    TweenPtr holder = wait.first;
    std::function<void()> end = wait.second;
    QPointer<QObject> guard(target);
    auto turned = std::make_shared<bool>(false);
    // A tween's kill hook also runs after it completes: the first half only ends the wait when it
    // was cut short; the second half ends it either way.
    tweens.Property(target, "rotationY", 90.0, half)
        ->OnKill([turned, end] {
            if (!*turned) end();
        })
        ->OnComplete([&tweens, guard, half, swap, end, turned] {
            *turned = true;
            if (!guard) return end();
            swap();
            guard->setProperty("rotationY", -90.0);
            tweens.Property(guard, "rotationY", 0.0, half)->OnKill(end);
        });
    return holder;
}

NotifyBatch::NotifyBatch(QObject* root) {
    if (!root) return;
    _held.emplace_back(root, root->blockSignals(true));
    // A list model signals its own precise changes (rows added, data changed) when its owner's
    // change reaches it; re-sending its parameterless signals would announce layout changes
    // that never happened.
    for (QObject* o : root->findChildren<QObject*>())
        if (!qobject_cast<QAbstractItemModel*>(o)) _held.emplace_back(o, o->blockSignals(true));
}

NotifyBatch::~NotifyBatch() {
    for (auto& [o, was] : _held)
        if (o) o->blockSignals(was);
    for (auto& [o, was] : _held) {
        if (!o || was) continue;
        const QMetaObject* meta = o->metaObject();
        // The notify signals of the views' properties: parameterless signals named "…Changed"/"changed".
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() == QMetaMethod::Signal && m.parameterCount() == 0 && m.name().endsWith("hanged"))
                m.invoke(o, Qt::DirectConnection);
        }
    }
}

QString CardRichText(const QString& text) { return ToStyledText(text); }

QString KitFramePicture(const char* part, int kind, int level) {
    return QStringLiteral("image://kt/%1/%2/%3/base").arg(QLatin1String(part)).arg(kind).arg(level);
}

}  // namespace kt
