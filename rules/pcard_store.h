#pragma once
// Pooled storage of one index's card objects. Objects are values laid out in fixed-size chunks,
// so their addresses never move while the index grows (a routine may hold a card while an
// ability adds cards). Chunks come from a pool that belongs to one game: the game's state makes
// it on its first object and every look-ahead copy of the state shares it, so once the pool is
// warm, copying or freeing a copy allocates nothing. Two games never share a pool; a pool, like
// the game it belongs to, is used by one thread at a time.
//
// An object is released singly only at the end of its index (temporary objects, newest last);
// a slot released in the middle stays a hole until every later slot is released too, so the
// positions of the objects that stay never change. Resolving a hole, an id outside the index or
// any id of a released index, and releasing anything twice, are errors with the kind and id.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "rules/pcard.h"
#include "rules/small_vector.h"

namespace kt {

inline constexpr uint8_t kEmpty = 0;
inline constexpr uint8_t kLive = 1;
inline constexpr uint8_t kDead = 2;

template <class T, std::size_t ChunkSize = 32>
class PCardPool {
public:
    static constexpr std::size_t kChunkSize = ChunkSize;

    struct Chunk {
        alignas(T) std::byte bytes[sizeof(T) * ChunkSize];
        // Per slot: kEmpty, kLive, or kDead (released, still constructed so a stale reference
        // to it reads its id; destroyed when the slot is reused or the chunk goes back).
        uint8_t state[ChunkSize];
        T* At(std::size_t i) { return std::launder(reinterpret_cast<T*>(bytes + i * sizeof(T))); }
        const T* At(std::size_t i) const {
            return std::launder(reinterpret_cast<const T*>(bytes + i * sizeof(T)));
        }
    };

    PCardPool() = default;
    PCardPool(const PCardPool&) = delete;
    PCardPool& operator=(const PCardPool&) = delete;
    ~PCardPool() {
        for (Chunk* c : _free) delete c;
    }

    Chunk* Acquire() {
        Chunk* c;
        if (!_free.empty()) {
            c = _free.back();
            _free.pop_back();
        } else {
            c = new Chunk;
            ++_allocated;
        }
        for (uint8_t& st : c->state) st = kEmpty;
        return c;
    }
    void Release(Chunk* c) { _free.push_back(c); }

    // Objects alive in some index.
    std::size_t InUseCount() const { return _inUse; }
    // Object slots the pool holds, in use or free.
    std::size_t InMemCount() const { return _allocated * ChunkSize; }
    std::size_t FreeChunkCount() const { return _free.size(); }

    void CountCreated() { ++_inUse; }
    void CountReleased() { --_inUse; }

private:
    std::vector<Chunk*> _free;
    std::size_t _allocated = 0;
    std::size_t _inUse = 0;
};

template <class T>
class PCardStore {
public:
    using Pool = PCardPool<T>;
    using Chunk = typename Pool::Chunk;
    static constexpr std::size_t kChunk = Pool::kChunkSize;
    static constexpr ePCard kKind = T::kKind;

    PCardStore() = default;
    PCardStore(const PCardStore&) = delete;
    PCardStore& operator=(const PCardStore&) = delete;
    PCardStore(PCardStore&& o) noexcept
        : _pool(o._pool), _chunks(std::move(o._chunks)), _count(o._count), _released(o._released) {
        o._chunks.clear();
        o._count = 0;
    }
    PCardStore& operator=(PCardStore&& o) noexcept {
        if (this != &o) {
            DestroyAll();
            _pool = o._pool;
            _chunks = std::move(o._chunks);
            _count = o._count;
            _released = o._released;
            o._chunks.clear();
            o._count = 0;
        }
        return *this;
    }
    ~PCardStore() { DestroyAll(); }

    // The id the next added object must carry.
    int32_t GetNextId() const { return static_cast<int32_t>(_count); }
    std::size_t Count() const { return _count; }
    bool Released() const { return _released; }
    // The pool the objects come from (shared with every copy); null before the first object.
    const std::shared_ptr<Pool>& SharedPool() const { return _pool; }

    T& Add(T&& value) {
        if (_released) throw CardRefError(kKind, value.ID, "added to a released index");
        const std::size_t slot = _count;
        if (slot / kChunk >= _chunks.size()) {
            if (!_pool) _pool = std::make_shared<Pool>();
            _chunks.push_back(_pool->Acquire());
        }
        Chunk* c = _chunks[slot / kChunk];
        if (c->state[slot % kChunk] == kDead) c->At(slot % kChunk)->~T();
        T* p = new (c->bytes + (slot % kChunk) * sizeof(T)) T(std::move(value));
        c->state[slot % kChunk] = kLive;
        ++_count;
        _pool->CountCreated();
        return *p;
    }

    bool IsLive(int32_t id) const {
        return !_released && id >= 0 && static_cast<std::size_t>(id) < _count &&
               _chunks[id / kChunk]->state[id % kChunk] == kLive;
    }

    T& Get(int32_t id) { return const_cast<T&>(std::as_const(*this).Get(id)); }
    // Resolving is on every path of the game loop: the good case is one test, and building the
    // error is kept out of line so it costs the good case nothing.
    const T& Get(int32_t id) const {
        const auto slot = static_cast<std::size_t>(static_cast<uint32_t>(id));
        if (!_released && id >= 0 && slot < _count) [[likely]] {
            const Chunk* c = _chunks[slot / kChunk];
            if (c->state[slot % kChunk] == kLive) [[likely]]
                return *c->At(slot % kChunk);
        }
        ThrowUnresolved(id);
    }

    // Releases one object; trailing holes are trimmed so the next id is the lowest freed one.
    void Release(int32_t id) {
        if (_released) throw CardReleaseError(kKind, id, "released from a released index");
        if (id < 0 || static_cast<std::size_t>(id) >= _count)
            throw CardRefError(kKind, id, "released but not in the index");
        Chunk* c = _chunks[id / kChunk];
        if (c->state[id % kChunk] != kLive) throw CardReleaseError(kKind, id, "released twice");
        c->state[id % kChunk] = kDead;
        _pool->CountReleased();
        while (_count > 0 && _chunks[(_count - 1) / kChunk]->state[(_count - 1) % kChunk] != kLive)
            --_count;
        while (_chunks.size() > (_count + kChunk - 1) / kChunk) {
            ReturnChunk(_chunks.back());
            _chunks.erase(_chunks.size() - 1);
        }
    }

    // Releases every object, last to first; the index must not be used afterwards.
    void ReleaseAll() {
        if (_released) throw CardReleaseError(kKind, -1, "index released twice");
        DestroyAll();
        _released = true;
    }

    // A new store with `copy(object)` at every live position (holes stay holes).
    template <class F>
    PCardStore CloneWith(F&& copy) const {
        if (_released) throw CardRefError(kKind, -1, "cloned a released index");
        PCardStore out;
        out._pool = _pool;
        // Chunk by chunk: the slots past the count are never live, so each chunk's live slots
        // are copied without asking where the index ends.
        for (const Chunk* src : _chunks) {
            Chunk* dst = _pool->Acquire();
            out._chunks.push_back(dst);
            for (std::size_t i = 0; i < kChunk; ++i) {
                if (src->state[i] != kLive) continue;
                new (dst->bytes + i * sizeof(T)) T(copy(*src->At(i)));
                dst->state[i] = kLive;
                _pool->CountCreated();
            }
        }
        out._count = _count;
        return out;
    }

    // Calls f(object) for every live object in id order.
    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < _count; ++i) {
            const Chunk* c = _chunks[i / kChunk];
            if (c->state[i % kChunk] == kLive) f(*c->At(i % kChunk));
        }
    }
    template <class F>
    void ForEach(F&& f) {
        for (std::size_t i = 0; i < _count; ++i) {
            Chunk* c = _chunks[i / kChunk];
            if (c->state[i % kChunk] == kLive) f(*c->At(i % kChunk));
        }
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowUnresolved(int32_t id) const {
        if (_released) throw CardRefError(kKind, id, "resolved against a released index");
        if (id < 0 || static_cast<std::size_t>(id) >= _count)
            throw CardRefError(kKind, id,
                               "no such id in the index (it holds " + std::to_string(_count) + ")");
        throw CardRefError(kKind, id, "the object was released");
    }
    // Destroys every constructed object of the chunk and gives the chunk back to the pool.
    void ReturnChunk(Chunk* c) noexcept {
        for (std::size_t i = kChunk; i-- > 0;) {
            if (c->state[i] == kEmpty) continue;
            if (c->state[i] == kLive) _pool->CountReleased();
            c->At(i)->~T();
            c->state[i] = kEmpty;
        }
        _pool->Release(c);
    }
    void DestroyAll() noexcept {
        for (std::size_t ci = _chunks.size(); ci-- > 0;) ReturnChunk(_chunks[ci]);
        _chunks.clear();
        _count = 0;
    }

    std::shared_ptr<Pool> _pool;
    SmallVector<Chunk*, 12> _chunks;
    std::size_t _count = 0;
    bool _released = false;
};

}  // namespace kt
