#include "ui/delegate/board_scene_loader.h"

#include <QString>

#include "engine/log.h"
#include "ui/framework/scene_director.h"

namespace kt {

void DirectorSceneLoader::Load(BoardScene scene, Delivered delivered) {
    const QString type = QString::fromUtf8(SceneRootType(scene).data(),
                                           static_cast<qsizetype>(SceneRootType(scene).size()));
    _director.AddNewSceneAsync(_initiator, type, [type, delivered = std::move(delivered)](SceneRoot* root) {
        if (!root) Log::Warning("The board scene " + type.toStdString() + " did not load");
        delivered(root);
    });
}

bool DirectorSceneLoader::AllDelivered() const {
    return !_initiator || _director.IsLoadingComplete(_initiator);
}

}  // namespace kt
