#pragma once
// How the UI delegate gets the board's scenes: it asks for each by kind and is handed its root
// when it has arrived. The director's loader loads them as scenes; tests hand in objects of
// their own.

#include <QObject>
#include <QPointer>

#include <functional>

#include "ui/delegate/board_scenes.h"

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

}  // namespace kt
