#pragma once
// How the UI delegate gets the board's scenes: it asks for each by kind and is handed its root
// when it has arrived. The director's loader loads them as scenes; tests hand in objects of
// their own.

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <QUrl>

#include <functional>
#include <map>
#include <set>

#include "ui/delegate/board_scenes.h"

class QQmlEngine;
class QQuickItem;

namespace kt {

class SceneDirector;

class IBoardSceneLoader {
public:
    // Called once with the scene's root, or with null when the scene could not be loaded.
    using Delivered = std::function<void(QObject* root)>;
    virtual ~IBoardSceneLoader() = default;
    virtual void Load(BoardScene scene, Delivered delivered) = 0;
    // Every scene asked for so far has been delivered (or has failed).
    virtual bool AllDelivered() const = 0;

protected:
    IBoardSceneLoader() = default;
};

// Loads each scene through the scene director, counted as the initiator's loads.
class DirectorSceneLoader final : public IBoardSceneLoader {
public:
    DirectorSceneLoader(SceneDirector& director, QObject* initiator)
        : _director(director), _initiator(initiator) {}
    void Load(BoardScene scene, Delivered delivered) override;
    bool AllDelivered() const override;

private:
    SceneDirector& _director;
    QPointer<QObject> _initiator;
};

// Creates the scenes it has a layout or a maker for at once (the program, the demo program and the
// benchmark, which show the board without the scene director); a scene without either, or whose
// layout does not load, is delivered as null, so the board goes on without it, and is an error in
// the log naming the scene, unless it was left out on purpose (LeaveOut).
class ComponentSceneLoader final : public IBoardSceneLoader {
public:
    ComponentSceneLoader(QQmlEngine& engine, QQuickItem* parent, std::map<BoardScene, QUrl> layouts)
        : _engine(engine), _parent(parent), _layouts(std::move(layouts)) {}
    // Scenes made in code (the decision dialogs) on their own layer, beside those from layouts.
    using Maker = std::function<QObject*(QQuickItem* layer)>;
    void SetMadeScenes(QQuickItem* layer, std::map<BoardScene, Maker> makers) {
        _madeLayer = layer;
        _makers = std::move(makers);
    }
    // The dialog context (the program's focus stack and texts) the dialogs from layouts (the card
    // zooms) are made with, so that they take the focus and hear the cancel key; none: without.
    void SetDialogContext(QObject* context) { _dialogContext = context; }
    // Adds one scene made in code to those of SetMadeScenes (the program's own menus).
    void AddMadeScene(BoardScene scene, Maker maker) { _makers[scene] = std::move(maker); }
    // Scenes this program does without (the developer's cheat dialog): delivered as null, quietly.
    void LeaveOut(std::set<BoardScene> scenes) { _leftOut = std::move(scenes); }
    void Load(BoardScene scene, Delivered delivered) override;
    bool AllDelivered() const override { return true; }

private:
    QPointer<QObject> _dialogContext;
    QQmlEngine& _engine;
    QPointer<QQuickItem> _parent;
    std::map<BoardScene, QUrl> _layouts;
    QPointer<QQuickItem> _madeLayer;
    std::map<BoardScene, Maker> _makers;
    std::set<BoardScene> _leftOut;
};

}  // namespace kt
