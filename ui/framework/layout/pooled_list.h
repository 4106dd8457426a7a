#pragma once
// Lists of widgets made from one template.
//
//   PooledContainer<T>   a pool over the children of one content item: a removed or cleared
//                        widget is hidden and reused by the next add, never destroyed while
//                        the pool lives. The pool keeps the stacking order of its widgets in
//                        step with its list (a Row or Column lays them out in that order) and
//                        reports the widgets a reordering moved, with their old scene position,
//                        so a screen can animate them from there.
//   PooledList helpers   the same idea without a pool object, on a content item's children by
//                        their index (GetPooledListEntry, InitPooledList, AddPooledListEntry).
//   UIListManager<T, U>  a simple list that makes one widget per data record each time its data
//                        is set, and destroys the previous ones.
//
// A widget is *active* when its own visible flag is set. New widgets come from an Instantiate
// function (the scene loader's Clone of the template's component in the game, with the services
// injected; a plain constructor in tests): it makes a copy of `templ` as the last child of
// `parent`.

#include <QPointF>
#include <QQuickItem>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/routine.h"

namespace kt {

// A widget of a pool lets go of what it holds (card art, pictures) before it is hidden. It must
// accept the call when it holds nothing.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void FreeResources() = 0;
};

using Instantiate = std::function<QQuickItem*(QQuickItem* templ, QQuickItem* parent)>;

namespace PooledList {
// Puts `item` at `index` among its siblings (stacking order).
void SetSiblingIndex(QQuickItem* item, int index);
int SiblingIndex(const QQuickItem* item);
QPointF WorldPosition(const QQuickItem* item);
// Lays out the positioner or layout `item` is (a Row, Column, Grid, Flow or layout) now.
void LayoutNow(QQuickItem* item);
// The T on `item` or its descendants (hidden ones too), depth first; null when none.
template <class T>
T* FindOn(QQuickItem* item) {
    if (!item) return nullptr;
    if (auto* t = dynamic_cast<T*>(item)) return t;
    for (QQuickItem* child : item->childItems()) {
        if (auto* t = FindOn<T>(child)) return t;
    }
    return nullptr;
}
// The first direct child's T that matches; null when none does.
template <class T>
T* FindChildComponent(QQuickItem* content, const std::function<bool(T*)>& match) {
    for (QQuickItem* child : content->childItems()) {
        auto* t = dynamic_cast<T*>(child);
        if (t && (!match || match(t))) return t;
    }
    return nullptr;
}

// The entry at child index `idx`; past the children, a new copy of `specificTemplate` or else of
// the child before (the last child when `idx` equals the child count). The entry is shown.
// Throws std::out_of_range on an empty content without a template.
template <class T>
T* GetPooledListEntry(QQuickItem* content, int idx, const Instantiate& make, QQuickItem* specificTemplate = nullptr) {
    const auto children = content->childItems();
    QQuickItem* object = nullptr;
    if (idx < children.size()) {
        object = children[idx];
    } else {
        QQuickItem* source = specificTemplate;
        if (!source) {
            if (children.isEmpty()) throw std::out_of_range("A pooled list needs a child to copy");
            source = children[std::clamp<int>(idx - 1, 0, children.size() - 1)];
        }
        object = make(source, content);
    }
    T* entry = FindOn<T>(object);
    if (!entry) throw std::logic_error("A pooled list entry lacks its widget");
    entry->setVisible(true);
    return entry;
}

// `num` entries from child `startIdx` on, each initialised with its position (from 0); the
// children after them are hidden, those before `startIdx` left alone.
template <class T>
std::vector<T*> InitPooledList(QQuickItem* content, int startIdx, int num, const Instantiate& make,
                               const std::function<void(T*, int)>& init = {}, QQuickItem* specificTemplate = nullptr) {
    const auto children = content->childItems();
    for (int i = startIdx + num; i < children.size(); ++i) children[i]->setVisible(false);
    std::vector<T*> entries;
    for (int i = 0; i < num; ++i) {
        T* entry = GetPooledListEntry<T>(content, startIdx + i, make, specificTemplate);
        if (init) init(entry, i);
        entries.push_back(entry);
    }
    return entries;
}

// The first hidden child, initialised (the initialiser shows it); else a new copy of the last.
template <class T>
T* AddPooledListEntry(QQuickItem* content, const Instantiate& make, const std::function<void(T*, int)>& init) {
    const auto children = content->childItems();
    for (int i = 0; i < children.size(); ++i) {
        if (!children[i]->isVisible()) {
            T* entry = FindOn<T>(children[i]);
            if (init) init(entry, i);
            return entry;
        }
    }
    T* entry = GetPooledListEntry<T>(content, children.size(), make);
    if (init) init(entry, children.size());
    return entry;
}
}  // namespace PooledList

template <class T>
class PooledContainer {
public:
    using Initialiser = std::function<void(T*, int)>;
    // Called for each widget a reordering moved, with its scene position before.
    std::function<void(T*, QPointF)> OnItemMoved;

    // Walks the children of `content`: the first with a T is the template (hidden and kept out
    // of the list when `deactivateTemplate`), every later one an instance as it is.
    PooledContainer(QQuickItem* content, Instantiate make, bool deactivateTemplate = true)
        : _content(content), _make(std::move(make)) {
        for (QQuickItem* child : content->childItems()) {
            auto* t = dynamic_cast<T*>(child);
            if (!t) continue;
            if (!_template) {
                _template = t;
                if (deactivateTemplate) {
                    t->setVisible(false);
                    continue;
                }
            }
            _active[t] = t->isVisible();
            _instances.push_back(t);
        }
    }

    QQuickItem* ContainerTransform() const { return _content; }
    T* Template() const { return _template; }
    const std::vector<T*>& Instances() const { return _instances; }

    int Count() const {
        return static_cast<int>(std::count_if(_instances.begin(), _instances.end(), [this](const T* t) { return Active(t); }));
    }
    T* Get(int idx) const {
        if (idx < 0 || idx >= static_cast<int>(_instances.size()) || !Active(_instances[idx]))
            throw std::out_of_range("No active pooled instance at " + std::to_string(idx));
        return _instances[idx];
    }
    T* operator[](int idx) const { return Get(idx); }
    int IndexOf(T* item) const {
        for (int i = 0; i < Count(); ++i) {
            if (Get(i) == item) return i;
        }
        return -1;
    }
    std::vector<T*> FindAll(const std::function<bool(T*)>& match) const {
        std::vector<T*> out;
        for (T* t : _instances) {
            if (Active(t) && (!match || match(t))) out.push_back(t);
        }
        return out;
    }
    T* Find(const std::function<bool(T*)>& match) const {
        for (T* t : _instances) {
            if (Active(t) && match(t)) return t;
        }
        return nullptr;
    }
    std::vector<T*> Active() const { return FindAll({}); }

    T* Add(const Initialiser& init = {}) {
        T* instance = nullptr;
        for (T* t : _instances) {
            if (!Active(t)) {
                instance = t;
                break;
            }
        }
        if (!instance) {
            instance = NewInstance();
            _instances.push_back(instance);
        }
        SetActive(instance, true);
        if (init) init(instance, Position(instance));
        return instance;
    }
    void Add(int num, const Initialiser& init) {
        for (int i = 0; i < num; ++i) Add(init);
    }
    void Init(int num, const Initialiser& init = {}) {
        Clear();
        if (num <= 0) return;
        for (int i = 0; i < num; ++i) Add();
        if (init) {
            for (int i = 0; i < num; ++i) init(_instances[i], i);
        }
    }
    // Init spread over frames: cleared at once, then one widget shown per frame (the first at
    // once). The caller runs the routine; the pool must outlive it.
    Routine InitAsync(int num, Initialiser init = {}) {
        Clear();
        for (int i = 0; i < num; ++i) {
            Add();
            if (init) init(_instances[i], i);
            co_await NextFrame{};
        }
    }
    void Clear() {
        for (T* t : _instances) {
            t->FreeResources();
            SetActive(t, false);
        }
    }

    // A widget at list position `idx`. It starts where the widget it pushes along stood (at the
    // template's position when it goes at the end), so a layout that moves it reports the move.
    T* Insert(int idx, bool triggerMoved, const Initialiser& init = {}) {
        T* instance = nullptr;
        for (auto it = _instances.begin(); it != _instances.end(); ++it) {
            if (!Active(*it)) {
                instance = *it;
                _instances.erase(it);
                break;
            }
        }
        if (!instance) instance = NewInstance();
        const int n = static_cast<int>(_instances.size());
        const QPointF start = idx < n ? PooledList::WorldPosition(_instances[idx])
                                      : PooledList::WorldPosition(_template);
        if (QQuickItem* parent = instance->parentItem()) instance->setPosition(parent->mapFromScene(start));
        SetActive(instance, true);
        idx = std::clamp(idx, 0, n);
        _instances.insert(_instances.begin() + idx, instance);
        if (init) init(instance, idx);
        if (triggerMoved) OrderActiveInstances();
        return instance;
    }

    void Remove(T* entry, bool reorder) {
        auto it = std::find(_instances.begin(), _instances.end(), entry);
        if (it == _instances.end() || !Active(entry)) return;
        entry->FreeResources();
        SetActive(entry, false);
        if (reorder) {
            OrderActiveInstances();
        } else {
            _instances.erase(it);
            _instances.push_back(entry);
            std::erase_if(_cache, [entry](const auto& c) { return c.first == entry; });
        }
    }
    void RemoveAll(const std::function<bool(T*)>& match, bool reorder) {
        for (T* t : FindAll(match)) Remove(t, false);
        if (reorder) OrderActiveInstances();
    }
    void SetIndex(T* item, int newIdx, bool reorder) {
        auto it = std::find(_instances.begin(), _instances.end(), item);
        if (it == _instances.end()) return;
        _instances.erase(it);
        newIdx = std::clamp(newIdx, 0, static_cast<int>(_instances.size()));
        _instances.insert(_instances.begin() + newIdx, item);
        if (reorder) OrderActiveInstances();
    }

    // Stable sort of the active widgets by a key (and a second key); the hidden ones go behind
    // them. The stacking order follows, starting after the template, and moved widgets are
    // reported.
    template <class K1, class K2 = int>
    void OrderBy(const std::function<K1(T*)>& key, const std::function<K2(T*)>& thenBy = {}) {
        std::vector<T*> active, inactive;
        for (T* t : _instances) (Active(t) ? active : inactive).push_back(t);
        std::stable_sort(active.begin(), active.end(), [&](T* a, T* b) {
            const K1 ka = key(a), kb = key(b);
            if (ka < kb) return true;
            if (kb < ka) return false;
            return thenBy ? thenBy(a) < thenBy(b) : false;
        });
        _instances = active;
        _instances.insert(_instances.end(), inactive.begin(), inactive.end());
        CacheInstancePositions(0);
        for (int i = 0; i < static_cast<int>(_instances.size()); ++i) {
            PooledList::SetSiblingIndex(_instances[i], i + 1);
        }
        TriggerItemsMoved();
    }
    void OrderActiveInstances() {
        OrderBy<bool>([](T*) { return false; });
    }

    void CacheInstancePositions(int startIdx) {
        _cache.clear();
        for (int i = std::max(0, startIdx); i < static_cast<int>(_instances.size()); ++i) {
            if (Active(_instances[i])) _cache.emplace_back(_instances[i], PooledList::WorldPosition(_instances[i]));
        }
    }
    void TriggerItemsMoved() {
        if (!OnItemMoved || _cache.empty()) return;
        PooledList::LayoutNow(_content);
        for (const auto& [instance, before] : _cache) {
            const QPointF d = PooledList::WorldPosition(instance) - before;
            if (d.x() * d.x() + d.y() * d.y() >= 1e-10) OnItemMoved(instance, before);
        }
    }

private:
    // The pool keeps each widget's own active flag: an item's visibility also follows its
    // parents, and a list hidden with its screen keeps its live entries.
    bool Active(const T* t) const {
        auto it = _active.find(t);
        return it != _active.end() && it->second;
    }
    void SetActive(T* t, bool active) {
        _active[t] = active;
        t->setVisible(active);
    }
    int Position(T* t) const {
        return static_cast<int>(std::find(_instances.begin(), _instances.end(), t) - _instances.begin());
    }
    T* NewInstance() {
        if (!_template) throw std::logic_error("A pool without a template cannot make widgets");
        auto* t = dynamic_cast<T*>(_make(_template, _content));
        if (!t) throw std::logic_error("The pool's instantiation made no widget of its kind");
        return t;
    }

    QQuickItem* _content;
    Instantiate _make;
    T* _template = nullptr;
    std::vector<T*> _instances;
    std::vector<std::pair<T*, QPointF>> _cache;
    std::map<const T*, bool> _active;
};

// The item interfaces of UIListManager.
class IShowable {
public:
    virtual ~IShowable() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
class IIndexable {
public:
    virtual ~IIndexable() = default;
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
};
template <class U>
class ISetData {
public:
    virtual ~ISetData() = default;
    virtual void SetData(const U& data) = 0;
};

template <class T, class U>
class UIListManager {
public:
    // Throws std::invalid_argument "Template reference cannot be null!" without a template.
    static UIListManager Create(T* templ, Instantiate make) {
        if (!templ) throw std::invalid_argument("Template reference cannot be null!");
        templ->Hide();
        return UIListManager(templ, std::move(make));
    }
    const std::vector<T*>& Items() const { return _items; }
    void ClearItems() {
        for (T* item : _items) delete item;
        _items.clear();
    }
    // One new widget per record, in data order, right after the template.
    void SetData(const std::vector<U>& data) {
        ClearItems();
        QQuickItem* parent = _template->parentItem();
        const int base = PooledList::SiblingIndex(_template) + 1;
        for (const U& record : data) {
            const int k = static_cast<int>(_items.size());
            auto* item = dynamic_cast<T*>(_make(_template, parent));
            if (!item) throw std::logic_error("The list's instantiation made no widget of its kind");
            item->SetIndex(k);
            item->SetData(record);
            item->Show();
            PooledList::SetSiblingIndex(item, base + k);
            _items.push_back(item);
        }
    }
    UIListManager(UIListManager&&) = default;
    UIListManager& operator=(UIListManager&&) = default;
    ~UIListManager() = default;

private:
    UIListManager(T* templ, Instantiate make) : _template(templ), _make(std::move(make)) {}
    T* _template;
    Instantiate _make;
    std::vector<T*> _items;
};

}  // namespace kt
