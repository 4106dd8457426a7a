#pragma once
// The map of the rules model: small, enumerated for hashing, copying and debug texts, and so it
// enumerates reproducibly on every run and peer. Entries sit in slots in the order they were
// added, except that an entry added after removals takes the slot of the most recently removed
// entry (the free slots are reused newest first). `Clear` empties every slot. A copy re-adds the
// entries in enumeration order, so it enumerates like its source but has no free slots.
//
// The maps hold a handful of entries, so look-ups walk the slots; nothing is hashed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/errors.h"

namespace kt {

// A key looked up in an ordered map that does not hold it.
class MissingKeyError : public ContractErrorOf<std::out_of_range> {
public:
    using KindedError::KindedError;
};

template <class K, class V>
class OrderedMap {
public:
    struct Entry {
        K Key;
        V Value;
    };

    OrderedMap() = default;
    OrderedMap(const OrderedMap& o) { CopyFrom(o); }
    OrderedMap& operator=(const OrderedMap& o) {
        if (this != &o) {
            Clear();
            CopyFrom(o);
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    bool ContainsKey(const K& key) const { return SlotOf(key) >= 0; }
    V* Find(const K& key) {
        const int32_t s = SlotOf(key);
        return s < 0 ? nullptr : &_slots[static_cast<std::size_t>(s)]->Value;
    }
    const V* Find(const K& key) const {
        const int32_t s = SlotOf(key);
        return s < 0 ? nullptr : &_slots[static_cast<std::size_t>(s)]->Value;
    }
    // The value under the key; a missing key is a MissingKeyError.
    V& At(const K& key) {
        V* v = Find(key);
        if (!v) throw MissingKeyError("OrderedMap: the key is not present");
        return *v;
    }
    const V& At(const K& key) const {
        const V* v = Find(key);
        if (!v) throw MissingKeyError("OrderedMap: the key is not present");
        return *v;
    }

    // Stores the value under the key: an existing entry keeps its slot, a new one takes the most
    // recently freed slot or the next one at the end.
    V& Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Insert(key, std::move(value));
    }
    // The value under the key, adding a default-made one when absent.
    V& GetOrAdd(const K& key) {
        if (V* v = Find(key)) return *v;
        return Insert(key, V{});
    }
    // Adds a new entry; an existing key is an error.
    V& Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("OrderedMap: the key is already present");
        return Insert(key, std::move(value));
    }
    // Removes the entry; true when there was one. Its slot is the next one reused.
    bool Remove(const K& key) {
        const int32_t s = SlotOf(key);
        if (s < 0) return false;
        _slots[static_cast<std::size_t>(s)].reset();
        _free.push_back(s);
        --_count;
        return true;
    }
    void Clear() {
        _slots.clear();
        _free.clear();
        _count = 0;
    }

    // f(key, value) for every entry in enumeration order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& e : _slots)
            if (e) f(e->Key, e->Value);
    }
    template <class F>
    void ForEach(F&& f) {
        for (auto& e : _slots)
            if (e) f(e->Key, e->Value);
    }

    // The entries in enumeration order (a new list).
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        out.reserve(_count);
        for (const auto& e : _slots)
            if (e) out.push_back(*e);
        return out;
    }

    // Equal entries in equal enumeration order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a._count != b._count) return false;
        std::size_t i = 0, j = 0;
        while (true) {
            while (i < a._slots.size() && !a._slots[i]) ++i;
            while (j < b._slots.size() && !b._slots[j]) ++j;
            if (i == a._slots.size() || j == b._slots.size())
                return i == a._slots.size() && j == b._slots.size();
            if (!(a._slots[i]->Key == b._slots[j]->Key) || !(a._slots[i]->Value == b._slots[j]->Value))
                return false;
            ++i;
            ++j;
        }
    }

private:
    int32_t SlotOf(const K& key) const {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i] && _slots[i]->Key == key) return static_cast<int32_t>(i);
        return -1;
    }
    V& Insert(const K& key, V value) {
        ++_count;
        if (!_free.empty()) {
            const int32_t s = _free.back();
            _free.pop_back();
            auto& slot = _slots[static_cast<std::size_t>(s)];
            slot.emplace(Entry{key, std::move(value)});
            return slot->Value;
        }
        _slots.emplace_back(Entry{key, std::move(value)});
        return _slots.back()->Value;
    }
    void CopyFrom(const OrderedMap& o) {
        if (o._count == 0) return;
        _slots.reserve(o._count);
        for (const auto& e : o._slots)
            if (e) _slots.emplace_back(*e);
        _count = o._count;
    }

    std::vector<std::optional<Entry>> _slots;
    std::vector<int32_t> _free;
    std::size_t _count = 0;
};

}  // namespace kt
