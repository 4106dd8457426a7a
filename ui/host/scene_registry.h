#pragma once
// Named scenes and their loading.
//
// A scene is a QML file whose root object is a C++ class of ours (a QQuickItem subclass); the
// registry maps the scene's name to the file and to the root class it must have. The loader
// creates scenes under the host's scene container:
//
//   * asynchronously: Load returns a SceneLoadOp at once; the file compiles and the tree is
//     created in slices of the frame (the frame driver's Load phase), and the operation is a
//     wait object a routine can `co_await`, after which Root() is the new root;
//   * additive (beside what is loaded) or single (once the new scene is ready, every tree under
//     the container is destroyed except the new one and those kept with KeepAcrossLoads);
//   * with services injected: each entry of the loader's service map whose name is a property
//     of the new root is set before its bindings run, so a root declares what it needs as
//     properties and never looks services up;
//   * failing cleanly: an unknown name, a missing or broken file, or a root of the wrong class
//     ends the operation as failed with a message (logged); nothing half-made stays on screen.
//
// Handles to loaded trees are QPointer: a scene destroyed by a later single load reads as null.
// Clone makes a copy of a template component (a card, a list row) with the same injection.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/asset_bundle_service.h"  // LoadSceneMode, shared with the bundles' scene loads

class QQmlComponent;
class QQmlEngine;

namespace kt {

struct SceneEntry {
    QString name;
    QUrl url;
    // The class the root must be (or derive from); null accepts any QQuickItem.
    const QMetaObject* rootType = nullptr;
};

class SceneRegistry {
public:
    // Adds or replaces a scene. The order of adding is kept (Names()).
    void Add(const QString& name, const QUrl& url, const QMetaObject* rootType = nullptr);
    // Takes a scene out (a test of a program without it); false when it was not there.
    bool Remove(const QString& name);
    const SceneEntry* Find(const QString& name) const;
    QStringList Names() const;
    bool Empty() const { return _entries.empty(); }

private:
    std::vector<SceneEntry> _entries;
};

class SceneLoadOp {
public:
    enum class Status { Loading, Ready, Failed };

    const QString& Name() const { return _name; }
    Status State() const { return _status; }
    bool IsDone() const { return _status != Status::Loading; }
    bool Failed() const { return _status == Status::Failed; }
    bool keepWaiting() const { return !IsDone(); }
    const QString& Error() const { return _error; }
    // The new scene's root once ready; null before, on failure, and after it was destroyed.
    QQuickItem* Root() const { return _root; }

private:
    friend class SceneLoader;
    QString _name;
    Status _status = Status::Loading;
    QString _error;
    QPointer<QQuickItem> _root;
};

using SceneLoadOpPtr = std::shared_ptr<SceneLoadOp>;

class SceneLoader : public QObject {
    Q_OBJECT
public:
    // `engine`, `registry` and `container` (not owned) must outlive the loader.
    SceneLoader(QQmlEngine& engine, const SceneRegistry& registry, QQuickItem* container,
                QObject* parent = nullptr);
    ~SceneLoader() override;

    // Services set on every created root (and clone) that has a property of the entry's name.
    void SetServices(QVariantMap services) { _services = std::move(services); }
    const QVariantMap& Services() const { return _services; }

    SceneLoadOpPtr Load(const QString& name, LoadSceneMode mode = LoadSceneMode::Single,
                        QVariantMap initialProperties = {});
    // Destroys a loaded scene (later, at the next event loop pass) and forgets it.
    void Unload(QQuickItem* sceneRoot);
    // Keeps a tree (anything under the container) through single loads.
    void KeepAcrossLoads(QQuickItem* tree);
    bool IsKept(QQuickItem* tree) const;

    // The roots of the loaded scenes, in load order.
    QList<QQuickItem*> LoadedScenes() const;
    // The root of the loaded scene with that name (the first, for a scene loaded twice).
    QQuickItem* FindScene(const QString& name) const;
    bool AnyLoading() const { return !_pending.empty(); }
    // True while a scene's files are still being read and compiled (on the QML loader's thread,
    // not in frames).
    bool AnyCompiling() const;

    // Creates a copy of `component` under `parent` at once, with the services and `properties`
    // set on it before its bindings run. Null (logged) when the component cannot be created.
    QObject* Clone(QQmlComponent& component, QQuickItem* parent, QVariantMap properties = {});

    // One slice of scene creation: lets compiled components create their trees for up to
    // `milliseconds`. The host calls it in the frame driver's Load phase.
    void Incubate(int milliseconds);

signals:
    void sceneLoaded(const QString& name, QQuickItem* root);
    void sceneFailed(const QString& name, const QString& error);

private:
    struct Pending;
    class Incubator;
    void OnComponentStatus(Pending* p);
    void StartIncubation(Pending* p);
    void Complete(Pending* p, QObject* object);
    void Fail(Pending* p, const QString& error);
    void Remove(Pending* p);

    QQmlEngine* _engine;
    const SceneRegistry* _registry;
    QPointer<QQuickItem> _container;
    QVariantMap _services;
    std::vector<std::unique_ptr<Pending>> _pending;
    struct Loaded {
        QString name;
        QPointer<QQuickItem> root;
    };
    std::vector<Loaded> _loaded;
    std::vector<QPointer<QQuickItem>> _kept;
};

// The first item named `name` in the item tree under `root` (breadth first), itself included.
// Items made by a Repeater or a Loader are found too: they hang in the item tree, not always
// in the object tree that QObject::findChild searches.
QQuickItem* FindItem(QQuickItem* root, const QString& name);

// Sets the entries of `values` that are properties of `object` (the others are ignored).
void InjectProperties(QObject* object, const QVariantMap& values);

}  // namespace kt
