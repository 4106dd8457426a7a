/*
 * Hands out board scene roots by two routes: one queues the load with the scene director and
 * answers from its callback, the other makes the object inside Load and answers before returning.
 * On both, a failed load reaches the caller as a null root.
 */
#include "ui/delegate/board_scene_loader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include "engine/log.h"
#include "ui/framework/scene_director.h"

namespace kt {

void DirectorSceneLoader::Load(BoardScene scene, Delivered delivered) {
    const QString type = QString::fromUtf8(SceneRootType(scene).data(),
                                           static_cast<qsizetype>(SceneRootType(scene).size()));
    // The callback owns copies of the name and of `delivered`, as it may run after Load has
    // returned.
    _director.AddNewSceneAsync(_initiator, type, [type, delivered = std::move(delivered)](SceneRoot* root) {
        if (!root) Log::Error("The board scene " + type.toStdString() + " did not load");
        delivered(root);
    });
}

bool DirectorSceneLoader::AllDelivered() const {
    // With the initiator gone the answer is true, so nobody keeps waiting for its loads.
    return !_initiator || _director.IsLoadingComplete(_initiator);
}

void ComponentSceneLoader::Load(BoardScene scene, Delivered delivered) {
    const std::string name(SceneRootType(scene));
    // A maker wins over a layout for the same scene, but only while its layer exists.
    if (const auto made = _makers.find(scene); made != _makers.end() && _madeLayer) {
        QObject* root = made->second(_madeLayer);
        if (!root) Log::Error("The board scene " + name + " could not be made");
        delivered(root);
        return;
    }
    const auto it = _layouts.find(scene);
    if (it == _layouts.end()) {
        if (!_leftOut.contains(scene))
            Log::Error("The board scene " + name + " has no layout here: the board goes on without it");
        delivered(nullptr);
        return;
    }
    QQmlComponent component(&_engine, it->second);
    // The context before the root completes: a dialog makes its key menu from it then.
    QObject* made = component.beginCreate(_engine.rootContext());
    if (made && _dialogContext && made->metaObject()->indexOfProperty("dialogContext") >= 0)
        made->setProperty("dialogContext", QVariant::fromValue(_dialogContext.data()));
    if (made) component.completeCreate();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        Log::Error("The board scene " + name + " did not load: " +
                     component.errorString().toStdString());
        // `made` is non-null here when the layout's root is an object but no QQuickItem.
        delete made;
        delivered(nullptr);
        return;
    }
    // The parent item draws it; the QObject parent owns and deletes it.
    item->setParentItem(_parent);
    item->setParent(_parent.data());
    delivered(item);
}

}  // namespace kt
