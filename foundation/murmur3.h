#pragma once
// The game-state hasher: MurmurHash3 x86_32 block steps over 32-bit words, finished with the
// number of blocks (not bytes) before the final mix. Stored hashes in saved games depend on
// exactly this.

#include <cstdint>
#include <span>

namespace kt {

class MurmurHash3_int {
public:
    static constexpr uint32_t c1 = 0xcc9e2d51u;
    static constexpr uint32_t c2 = 0x1b873593u;

    void Reset(uint32_t seed) {
        _count = 0;
        _h1 = seed;
    }
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    void Add(uint32_t k1) {
        k1 *= c1;
        k1 = (k1 << 15) | (k1 >> 17);
        k1 *= c2;
        _h1 ^= k1;
        _h1 = (_h1 << 13) | (_h1 >> 19);
        _h1 = _h1 * 5u + 0xe6546b64u;
        ++_count;
    }
    void Add(bool value) { Add(static_cast<uint32_t>(value ? 1 : 0)); }
    void Add(std::span<const uint32_t> values) {
        for (uint32_t v : values) Add(v);
    }
    uint32_t Digest();
    uint32_t Value() const { return _h1; }
    uint32_t Count() const { return _count; }

private:
    uint32_t _count = 0;
    uint32_t _h1 = 0;
};

struct Murmur3 {
    static constexpr uint32_t fmix32(uint32_t h) {
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
        return h;
    }
    static constexpr uint32_t rotl32(uint32_t x, uint8_t r) {
        r &= 31;
        return r == 0 ? x : (x << r) | (x >> (32 - r));
    }
};

inline uint32_t MurmurHash3_int::Digest() {
    _h1 = Murmur3::fmix32(_h1 ^ _count);
    return _h1;
}

// Every object whose contents enter the game-state hash.
class IHashable {
public:
    virtual void CalculateHash(MurmurHash3_int& hasher) const = 0;

protected:
    ~IHashable() = default;
};

}  // namespace kt
