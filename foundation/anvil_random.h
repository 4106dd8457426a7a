#pragma once
// The seeded random generator behind every shuffle and random choice of a game: the MT19937
// Mersenne Twister (init_genrand / genrand_int32 / genrand_res53), mapped to ranges by scaling,
// clonable with its whole state. Online peers, replays and look-ahead copies rely on exactly
// this sequence.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace kt {

class MersenneTwister {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t MatrixA = 0x9908B0DFu;
    static constexpr uint32_t UpperMask = 0x80000000u;
    static constexpr uint32_t LowerMask = 0x7FFFFFFFu;
    static constexpr uint32_t TemperingMaskB = 0x9D2C5680u;
    static constexpr uint32_t TemperingMaskC = 0xEFC60000u;
    static constexpr double InverseOnePlus53BitsOf1s = 1.0 / 9007199254740992.0;

    // The seed's 32 bits are read as unsigned (-1 seeds 4294967295).
    explicit MersenneTwister(int32_t seed) { init(static_cast<uint32_t>(seed)); }
    MersenneTwister(const std::array<uint32_t, N>& mt, int16_t mti) : _mt(mt), _mti(mti) {}

    void init(uint32_t seed);
    uint32_t GenerateUInt32();
    double NextDouble();
    // [0, maxValue); 0 and 1 give 0 without drawing; negative is an error.
    int32_t Next(int32_t maxValue);
    // [minValue, maxValue); equal bounds give minValue without drawing.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // [0, 2147483646].
    int32_t Next() { return Next(2147483647); }
    void NextBytes(std::span<uint8_t> buffer);
    MersenneTwister Clone() const { return MersenneTwister(_mt, _mti); }

    const std::array<uint32_t, N>& State() const { return _mt; }
    int16_t Index() const { return _mti; }

private:
    std::array<uint32_t, N> _mt;
    int16_t _mti = N;
};

class AnvilRandom {
public:
    explicit AnvilRandom(int32_t seed) : _rand(seed) {}
    explicit AnvilRandom(const MersenneTwister& rand) : _rand(rand) {}

    // [minValue, maxValue); maxValue below minValue is an argument-out-of-range error.
    int32_t Range(int32_t minValue, int32_t maxValue) { return _rand.Next(minValue, maxValue); }
    // [0, 2147483646].
    int32_t Next() { return _rand.Next(); }
    AnvilRandom Clone() const { return AnvilRandom(_rand.Clone()); }

    const MersenneTwister& Generator() const { return _rand; }

private:
    MersenneTwister _rand;
};

}  // namespace kt
