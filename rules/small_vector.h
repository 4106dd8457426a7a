#pragma once
// A vector of trivially copyable elements with inline room for N of them: copying one that fits
// is a plain copy with no allocation. It spills to the heap past N. Card objects keep their
// Advancement and ability lists in these, so a game-state copy copies cards without allocating.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace kt {

template <class T, std::size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "SmallVector holds trivially copyable values");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVector() = default;
    SmallVector(std::initializer_list<T> items) {
        for (const T& v : items) push_back(v);
    }
    SmallVector(const SmallVector& o) { *this = o; }
    SmallVector& operator=(const SmallVector& o) {
        if (this == &o) return *this;
        if (!_heap && !o._heap) {
            // Both inline: the whole inline room in one copy of a fixed size, which the compiler
            // lays out as a few moves instead of a call for a handful of elements.
            std::memcpy(static_cast<void*>(_inline), static_cast<const void*>(o._inline), sizeof(_inline));
            _size = o._size;
            return *this;
        }
        _size = 0;
        Reserve(o._size);
        std::copy(o.begin(), o.end(), Data());
        _size = o._size;
        return *this;
    }
    SmallVector(SmallVector&& o) noexcept { *this = std::move(o); }
    SmallVector& operator=(SmallVector&& o) noexcept {
        if (this == &o) return *this;
        if (o._heap) {
            _heap = std::move(o._heap);
            _capacity = o._capacity;
            _size = o._size;
        } else {
            _heap.reset();
            _capacity = N;
            std::copy(o.begin(), o.end(), _inline);
            _size = o._size;
        }
        o._heap.reset();
        o._capacity = N;
        o._size = 0;
        return *this;
    }
    ~SmallVector() = default;

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    void clear() { _size = 0; }

    T* begin() { return Data(); }
    T* end() { return Data() + _size; }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + _size; }

    T& operator[](std::size_t i) { return Data()[i]; }
    const T& operator[](std::size_t i) const { return Data()[i]; }
    T& at(std::size_t i) {
        if (i >= _size) throw std::out_of_range("SmallVector index out of range");
        return Data()[i];
    }
    const T& at(std::size_t i) const {
        if (i >= _size) throw std::out_of_range("SmallVector index out of range");
        return Data()[i];
    }
    T& back() { return Data()[_size - 1]; }
    const T& back() const { return Data()[_size - 1]; }

    void push_back(const T& v) {
        if (_size == _capacity) Reserve(_capacity * 2);
        Data()[_size++] = v;
    }
    void insert(std::size_t idx, const T& v) {
        if (idx > _size) throw std::out_of_range("SmallVector insert position out of range");
        if (_size == _capacity) Reserve(_capacity * 2);
        T* d = Data();
        std::copy_backward(d + idx, d + _size, d + _size + 1);
        d[idx] = v;
        ++_size;
    }
    void erase(std::size_t idx) {
        if (idx >= _size) throw std::out_of_range("SmallVector erase position out of range");
        T* d = Data();
        std::copy(d + idx + 1, d + _size, d + idx);
        --_size;
    }

    friend bool operator==(const SmallVector& a, const SmallVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* Data() { return _heap ? _heap.get() : _inline; }
    const T* Data() const { return _heap ? _heap.get() : _inline; }
    void Reserve(std::size_t cap) {
        if (cap <= _capacity) return;
        auto fresh = std::make_unique<T[]>(cap);
        std::copy(begin(), end(), fresh.get());
        _heap = std::move(fresh);
        _capacity = cap;
    }

    T _inline[N]{};
    std::unique_ptr<T[]> _heap;
    std::size_t _capacity = N;
    std::size_t _size = 0;
};

// A stable sort for the short lists kept inline (a card's Advancements, a field): an insertion
// sort, which allocates nothing where std::stable_sort takes a buffer on every call.
template <class It, class Less>
void StableInsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = first + 1; i != last; ++i) {
        auto v = *i;
        It j = i;
        while (j != first && less(v, *(j - 1))) {
            *j = *(j - 1);
            --j;
        }
        *j = v;
    }
}

}  // namespace kt
