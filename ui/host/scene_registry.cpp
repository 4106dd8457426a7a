/*
 * Looks scenes up by name and turns each into a live item tree over several frames. Load puts a
 * Pending in the list and compiles its component; OnComponentStatus hands a ready one to an
 * Incubator, and later Incubate calls drive creation until statusChanged reaches Complete or Fail.
 * Both of those set `finished` but leave the Pending in the list, because the incubator may still
 * be on the call stack. Load or the next Incubate then takes it out through Remove. The loader's
 * lists hold QPointers, so entries can go null between calls and are skipped or dropped when read.
 */
#include "ui/host/scene_registry.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>

#include <algorithm>

#include "engine/log.h"

namespace kt {

// --- registry ----------------------------------------------------------------------------------

bool SceneRegistry::Remove(const QString& name) {
    return std::erase_if(_entries, [&](const SceneEntry& e) { return e.name == name; }) > 0;
}

// Replaces in place, which keeps names unique and positions stable: adding A, B and then A again
// leaves the order A, B with A's new file.
void SceneRegistry::Add(const QString& name, const QUrl& url, const QMetaObject* rootType) {
    for (auto& e : _entries) {
        if (e.name == name) {
            e = {name, url, rootType};
            return;
        }
    }
    _entries.push_back({name, url, rootType});
}

// The pointer goes into the vector, so it holds only until the next Add or Remove.
const SceneEntry* SceneRegistry::Find(const QString& name) const {
    for (const auto& e : _entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

QStringList SceneRegistry::Names() const {
    QStringList names;
    for (const auto& e : _entries) names << e.name;
    return names;
}

QQuickItem* FindItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    QList<QQuickItem*> queue{root};
    // The list grows while it is walked, hence the index rather than an iterator. For a root with
    // children a and b, where a holds c, the visiting order is root, a, b, c.
    for (qsizetype i = 0; i < queue.size(); ++i) {
        QQuickItem* item = queue[i];
        if (item->objectName() == name) return item;
        queue += item->childItems();
    }
    return nullptr;
}

void InjectProperties(QObject* object, const QVariantMap& values) {
    if (!object) return;
    const QMetaObject* mo = object->metaObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Without this check setProperty would quietly create a dynamic property for a name the
        // object does not declare.
        if (mo->indexOfProperty(it.key().toUtf8().constData()) >= 0) {
            object->setProperty(it.key().toUtf8().constData(), it.value());
        }
    }
}

// --- loading -----------------------------------------------------------------------------------

namespace {
// Scene creation runs only when the frame driver hands it a slice; nothing is created behind
// the frame loop's back, so a test that steps frames sees creation at a known frame.
class FrameIncubationController : public QQmlIncubationController {};

QString Describe(const QList<QQmlError>& errors) {
    QStringList lines;
    for (const auto& e : errors) lines << e.toString();
    return lines.join(QStringLiteral("; "));
}
}  // namespace

class SceneLoader::Incubator : public QQmlIncubator {
public:
    Incubator(SceneLoader* loader, Pending* pending)
        : QQmlIncubator(QQmlIncubator::Asynchronous), _loader(loader), _pending(pending) {}

protected:
    void setInitialState(QObject* object) override;
    void statusChanged(Status status) override;

private:
    SceneLoader* _loader;
    Pending* _pending;
};

// One load in progress. It is held by unique_ptr so that its address stays fixed while the list
// grows; the incubator and the status connection keep that raw address.
struct SceneLoader::Pending {
    SceneLoadOpPtr op;
    SceneEntry entry;
    LoadSceneMode mode;
    QVariantMap properties;
    QQmlComponent* component = nullptr;
    std::unique_ptr<Incubator> incubator;
    // Set once the load has succeeded, failed or been dropped by the destructor; later callbacks
    // see it and do nothing.
    bool finished = false;
};

// Runs after the object exists but before its bindings are evaluated. Services go first, so a
// property passed to Load wins over a service of the same name.
void SceneLoader::Incubator::setInitialState(QObject* object) {
    InjectProperties(object, _loader->_services);
    InjectProperties(object, _pending->properties);
}

void SceneLoader::Incubator::statusChanged(Status status) {
    if (_pending->finished) return;
    if (status == QQmlIncubator::Ready) {
        _loader->Complete(_pending, object());
    } else if (status == QQmlIncubator::Error) {
        _loader->Fail(_pending, Describe(errors()));
    }
}

SceneLoader::SceneLoader(QQmlEngine& engine, const SceneRegistry& registry, QQuickItem* container,
                         QObject* parent)
    : QObject(parent), _engine(&engine), _registry(&registry), _container(container) {
    // A controller that the engine already has is left in place, and Incubate then drives that
    // one.
    if (!engine.incubationController()) {
        engine.setIncubationController(new FrameIncubationController());
    }
}

SceneLoader::~SceneLoader() {
    for (auto& p : _pending) {
        // Marked before clear(), which can report a status change; statusChanged then returns
        // early instead of completing or failing a load on a loader being destroyed.
        p->finished = true;
        if (p->incubator) p->incubator->clear();
        p->incubator.reset();
        delete p->component;
    }
    if (auto* controller = _engine->incubationController()) {
        // Only a controller of the type made here is removed, and the engine lets go of it before
        // it is deleted.
        if (dynamic_cast<FrameIncubationController*>(controller)) {
            _engine->setIncubationController(nullptr);
            delete controller;
        }
    }
}

// An unknown name, or a component already in error, fails before this returns: sceneFailed is
// emitted inside the call and the caller receives an operation that is already done. Callers
// should therefore check the operation's state, not only wait for the signal.
SceneLoadOpPtr SceneLoader::Load(const QString& name, LoadSceneMode mode,
                                 QVariantMap initialProperties) {
    auto op = std::make_shared<SceneLoadOp>();
    op->_name = name;
    auto pending = std::make_unique<Pending>();
    pending->op = op;
    pending->mode = mode;
    pending->properties = std::move(initialProperties);
    Pending* p = pending.get();
    _pending.push_back(std::move(pending));
    const SceneEntry* entry = _registry->Find(name);
    if (!entry) {
        Fail(p, QStringLiteral("no scene is registered with that name"));
        Remove(p);
        return op;
    }
    // A copy, so changing the registry during the load does not affect it.
    p->entry = *entry;
    p->component = new QQmlComponent(_engine, entry->url, QQmlComponent::Asynchronous, this);
    // A component that is no longer loading will not announce its status again, so that case is
    // handled directly.
    if (p->component->isLoading()) {
        connect(p->component, &QQmlComponent::statusChanged, this, [this, p] { OnComponentStatus(p); });
    } else {
        OnComponentStatus(p);
    }
    if (p->finished) Remove(p);
    return op;
}

void SceneLoader::OnComponentStatus(Pending* p) {
    if (p->finished) return;
    switch (p->component->status()) {
        case QQmlComponent::Error:
            Fail(p, p->component->errorString().trimmed());
            break;
        case QQmlComponent::Ready:
            StartIncubation(p);
            break;
        default:
            break;
    }
}

void SceneLoader::StartIncubation(Pending* p) {
    // The Pending owns the incubator, which has to live for as long as creation runs across
    // frames.
    p->incubator = std::make_unique<Incubator>(this, p);
    p->component->create(*p->incubator, _engine->rootContext());
}

// Checks the new root before touching what is on screen, so a scene that fails here leaves the
// loaded ones as they were. A rejected object has not been given a parent yet and is deleted on
// the spot.
void SceneLoader::Complete(Pending* p, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        Fail(p, QStringLiteral("its root is not an item"));
        delete object;
        return;
    }
    // inherits() also accepts the class itself, and a null rootType skips the check.
    if (p->entry.rootType && !object->metaObject()->inherits(p->entry.rootType)) {
        Fail(p, QStringLiteral("its root is a %1, not a %2")
                    .arg(QString::fromUtf8(object->metaObject()->className()),
                         QString::fromUtf8(p->entry.rootType->className())));
        delete object;
        return;
    }
    if (!_container) {
        Fail(p, QStringLiteral("the scene container is gone"));
        delete object;
        return;
    }
    p->finished = true;
    // Keeps the QML garbage collector from deleting the root while C++ still holds it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    if (p->mode == LoadSceneMode::Single) {
        // Kept trees deeper in a scene move up to the container, so they outlive their scene.
        for (auto& kept : _kept) {
            // Both parents change: the visual one keeps the tree on screen, the QObject one keeps
            // it from being deleted along with the old scene. If scene A holds a kept item K, K
            // becomes a sibling of A here, and the sweep below then removes only A.
            if (kept && kept->parentItem() != _container) {
                kept->setParentItem(_container);
                kept->setParent(_container);
            }
        }
        // Taken after the moves above and as a copy, since unparenting a child alters the
        // container's own list. The new root joins the container only after this sweep.
        const auto children = _container->childItems();
        for (QQuickItem* child : children) {
            if (IsKept(child)) continue;
            // Out of the tree now (its routines stop as it is hidden), deleted at the next pass
            // of the event loop so that nothing on the call stack loses its object.
            child->setVisible(false);
            child->setParentItem(nullptr);
            child->deleteLater();
        }
        // The swept roots still exist until the event loop deletes them, so their QPointers are
        // not null yet and have to be dropped by the kept test.
        std::erase_if(_loaded, [this](const Loaded& l) { return !l.root || !IsKept(l.root); });
    }
    item->setParentItem(_container);
    item->setParent(_container);
    _loaded.push_back({p->entry.name, item});
    // The operation is filled in before the signal, so a listener already finds it ready with its
    // root.
    p->op->_root = item;
    p->op->_status = SceneLoadOp::Status::Ready;
    emit sceneLoaded(p->entry.name, item);
}

// Uses the operation's name, because the entry is still blank when the name was not registered.
void SceneLoader::Fail(Pending* p, const QString& error) {
    p->finished = true;
    p->op->_status = SceneLoadOp::Status::Failed;
    p->op->_error = error;
    Log::Error("Scene " + p->op->_name.toStdString() + " could not be loaded: " + error.toStdString());
    emit sceneFailed(p->op->_name, error);
}

// Moving the Pending out first leaves the list consistent before its incubator is destroyed at the
// end of the scope.
void SceneLoader::Remove(Pending* p) {
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [p](const std::unique_ptr<Pending>& x) { return x.get() == p; });
    if (it == _pending.end()) return;
    auto owned = std::move(*it);
    _pending.erase(it);
    if (owned->component) owned->component->deleteLater();
}

bool SceneLoader::AnyCompiling() const {
    for (const auto& p : _pending) {
        if (!p->finished && p->component && p->component->isLoading()) return true;
    }
    return false;
}

void SceneLoader::Incubate(int milliseconds) {
    if (auto* controller = _engine->incubationController()) {
        if (controller->incubatingObjectCount() > 0) controller->incubateFor(milliseconds);
    }
    // Finished loads leave the list here, outside the incubator's own calls.
    std::vector<Pending*> done;
    // Collected first, because Remove erases from the list being walked.
    for (auto& p : _pending) {
        if (p->finished) done.push_back(p.get());
    }
    for (Pending* p : done) Remove(p);
}

// Also ends any keeping of this tree. Entries are erased by comparison because the root stays
// alive until the deferred delete.
void SceneLoader::Unload(QQuickItem* sceneRoot) {
    if (!sceneRoot) return;
    std::erase_if(_loaded, [sceneRoot](const Loaded& l) { return !l.root || l.root == sceneRoot; });
    std::erase_if(_kept, [sceneRoot](const QPointer<QQuickItem>& k) { return !k || k == sceneRoot; });
    sceneRoot->setVisible(false);
    sceneRoot->setParentItem(nullptr);
    sceneRoot->deleteLater();
}

void SceneLoader::KeepAcrossLoads(QQuickItem* tree) {
    if (tree && !IsKept(tree)) _kept.emplace_back(tree);
}

// Matches the exact item given to KeepAcrossLoads, not its ancestors or descendants; null is never
// kept.
bool SceneLoader::IsKept(QQuickItem* tree) const {
    return std::any_of(_kept.begin(), _kept.end(),
                       [tree](const QPointer<QQuickItem>& k) { return k && k == tree; });
}

QList<QQuickItem*> SceneLoader::LoadedScenes() const {
    QList<QQuickItem*> roots;
    for (const auto& l : _loaded) {
        if (l.root) roots << l.root;
    }
    return roots;
}

QQuickItem* SceneLoader::FindScene(const QString& name) const {
    for (const auto& l : _loaded) {
        if (l.root && l.name == name) return l.root;
    }
    return nullptr;
}

// Creates in one go without an incubator, and the result is not listed among the loaded scenes.
// With a null parent nothing owns the clone, so the caller must delete it.
QObject* SceneLoader::Clone(QQmlComponent& component, QQuickItem* parent, QVariantMap properties) {
    if (!component.isReady()) {
        Log::Error("Cannot clone " + component.url().toString().toStdString() + ": " +
                   component.errorString().toStdString());
        return nullptr;
    }
    QObject* object = component.beginCreate(_engine->rootContext());
    if (!object) {
        Log::Error("Cannot clone " + component.url().toString().toStdString() + ": " +
                   component.errorString().toStdString());
        return nullptr;
    }
    InjectProperties(object, _services);
    InjectProperties(object, properties);
    // Parented before completeCreate, so bindings that refer to the parent find it on their first
    // evaluation.
    if (auto* item = qobject_cast<QQuickItem*>(object)) item->setParentItem(parent);
    object->setParent(parent);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    component.completeCreate();
    return object;
}

}  // namespace kt
