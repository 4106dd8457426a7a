#pragma once
// The decision dialogs the board shows, each made as its scene: the dialog's root on the board's
// dialog layer, sized to it, with the dialog's layout inside. A scene loader hands them to the
// delegate with the board's other scenes.

#include <QQuickItem>
#include <QString>

#include <functional>
#include <map>

#include "ui/delegate/board_scenes.h"

class QQmlEngine;

namespace kt {

struct DecisionDialogServices;

// Makes one scene's root on `layer`; null when it cannot be made (the board goes on without it).
using BoardSceneMaker = std::function<QObject*(QQuickItem* layer)>;

// The dialogs of every kind the board has a layout for. `engine` and `services` must outlive
// the makers and the dialogs they make.
std::map<BoardScene, BoardSceneMaker> DecisionDialogScenes(QQmlEngine& engine,
                                                           const DecisionDialogServices& services);

// Puts `root`'s layout (the QML file `url`, whose `dialog` property is set to the root) inside
// it and keeps the root the size of `layer`. False, logged, when the layout does not load.
bool AttachDialogLayout(QQmlEngine& engine, QQuickItem* root, QQuickItem* layer, const QUrl& url);
// Keeps `root` the size of `layer`.
void FitToLayer(QQuickItem* root, QQuickItem* layer);

}  // namespace kt
