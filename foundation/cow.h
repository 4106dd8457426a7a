/*
 * Both wrappers hold a shared_ptr to their storage, and their changes go through Own(), which
 * duplicates storage that another wrapper also holds; CowList::Clear handles sharing itself. Reads
 * go straight to the current storage, so a reference or iterator they hand out must not be kept
 * across a write. The queue moves a head index over a vector instead of erasing from the front.
 * Moving from a wrapper leaves it without storage, so it must be assigned again before any other
 * use.
 */
#pragma once
// Copy-on-write queue and list. A copy shares its source's storage until one of them writes;
// the writer then takes a private duplicate, so no write ever shows through to another copy.
// Copies are what the computer opponent makes of market decks on every look-ahead, so a copy
// costs one reference count and a write through an unshared wrapper costs nothing extra.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kt {

template <class T>
class CowQueue {
public:
    CowQueue() : _s(std::make_shared<Storage>()) {}
    template <class Range>
    explicit CowQueue(const Range& items) : _s(std::make_shared<Storage>()) {
        for (const auto& i : items) _s->items.push_back(i);
    }
    CowQueue(const CowQueue&) = default;
    CowQueue& operator=(const CowQueue&) = default;
    CowQueue(CowQueue&&) noexcept = default;
    CowQueue& operator=(CowQueue&&) noexcept = default;

    CowQueue Clone() const { return *this; }

    void Enqueue(const T& item) { Own().items.push_back(item); }
    T Dequeue() {
        Storage& s = Own();
        if (s.head >= s.items.size()) throw std::logic_error("CowQueue.Dequeue: the queue is empty");
        // Moving the item out is allowed because Own() has just made the storage private. The
        // spent slot stays in the vector, in front of head.
        T v = std::move(s.items[s.head++]);
        // Spent slots are dropped only when the last item has left. With two items, the first
        // Dequeue leaves head 1 and Count 1; the second brings head to 2, equal to the size, and
        // both slots go.
        if (s.head == s.items.size()) {
            s.items.clear();
            s.head = 0;
        }
        return v;
    }
    const T& Peek() const {
        if (Count() == 0) throw std::logic_error("CowQueue.Peek: the queue is empty");
        return _s->items[_s->head];
    }
    std::size_t Count() const { return _s->items.size() - _s->head; }
    // Head to tail; never shared.
    std::vector<T> ToList() const {
        return std::vector<T>(_s->items.begin() + static_cast<std::ptrdiff_t>(_s->head), _s->items.end());
    }
    // True while this wrapper shares its storage with another.
    bool IsShared() const { return _s.use_count() > 1; }

    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t i = _s->head; i < _s->items.size(); ++i) f(_s->items[i]);
    }

private:
    struct Storage {
        std::vector<T> items;
        // Index of the next item to leave. It never exceeds items.size(), which keeps the
        // subtraction in Count() from wrapping.
        std::size_t head = 0;
    };
    Storage& Own() {
        if (_s.use_count() > 1) {
            auto fresh = std::make_shared<Storage>();
            // Only the waiting items are copied, so the duplicate starts at head 0: five slots
            // with head 3 become two items.
            fresh->items.assign(_s->items.begin() + static_cast<std::ptrdiff_t>(_s->head), _s->items.end());
            _s = std::move(fresh);
        }
        return *_s;
    }
    std::shared_ptr<Storage> _s;
};

template <class T>
class CowList {
public:
    CowList() : _s(std::make_shared<std::vector<T>>()) {}
    CowList(std::initializer_list<T> items) : _s(std::make_shared<std::vector<T>>(items)) {}
    explicit CowList(std::vector<T> items) : _s(std::make_shared<std::vector<T>>(std::move(items))) {}
    CowList(const CowList&) = default;
    CowList& operator=(const CowList&) = default;
    CowList(CowList&&) noexcept = default;
    CowList& operator=(CowList&&) noexcept = default;

    CowList Clone() const { return *this; }

    void Add(const T& item) { Own().push_back(item); }
    // Removes the first equal item; true when one was found.
    bool Remove(const T& item) {
        // Own() comes before the search because the iterator given to erase must belong to the
        // private vector. A shared list is therefore duplicated even when nothing matches.
        auto& v = Own();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (*it == item) {
                v.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAt(std::size_t index) {
        auto& v = Own();
        if (index >= v.size()) throw std::out_of_range("CowList.RemoveAt: index out of range");
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Insert(std::size_t index, const T& item) {
        auto& v = Own();
        // An index equal to the size is accepted here and appends, unlike in RemoveAt and Set.
        if (index > v.size()) throw std::out_of_range("CowList.Insert: index out of range");
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void Set(std::size_t index, const T& item) {
        auto& v = Own();
        if (index >= v.size()) throw std::out_of_range("CowList.Set: index out of range");
        v[index] = item;
    }
    void Clear() {
        // A shared list gets a new empty vector, since Own() would copy the items only to discard
        // them. An unshared one keeps its capacity.
        if (_s.use_count() > 1) {
            _s = std::make_shared<std::vector<T>>();
        } else {
            _s->clear();
        }
    }
    bool Contains(const T& item) const {
        for (const auto& i : *_s)
            if (i == item) return true;
        return false;
    }
    const T& Get(std::size_t index) const {
        if (index >= _s->size()) throw std::out_of_range("CowList.Get: index out of range");
        return (*_s)[index];
    }
    const T& operator[](std::size_t index) const { return Get(index); }
    std::size_t Count() const { return _s->size(); }
    bool IsShared() const { return _s.use_count() > 1; }

    auto begin() const { return _s->cbegin(); }
    auto end() const { return _s->cend(); }
    const std::vector<T>& Items() const { return *_s; }

private:
    std::vector<T>& Own() {
        if (_s.use_count() > 1) _s = std::make_shared<std::vector<T>>(*_s);
        return *_s;
    }
    std::shared_ptr<std::vector<T>> _s;
};

}  // namespace kt
