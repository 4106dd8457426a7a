/*
 * Runs a generator whose whole state is 624 words and a read index. init fills the words and
 * leaves the index at the end, so the first draw regenerates the block; GenerateUInt32 then hands
 * out one tempered word per call. NextDouble joins two words, and the range methods scale that
 * double, so a range draw not settled by its bounds advances the state by two words.
 */
#include "foundation/anvil_random.h"

#include <string>

namespace kt {

void MersenneTwister::init(uint32_t seed) {
    _mt[0] = seed;
    for (int i = 1; i < N; ++i) {
        _mt[i] = 1812433253u * (_mt[i - 1] ^ (_mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    _mti = N;
}

uint32_t MersenneTwister::GenerateUInt32() {
    static constexpr uint32_t mag01[2] = {0u, MatrixA};
    if (_mti >= N) {
        int kk = 0;
        uint32_t y;
        for (; kk < N - M; ++kk) {
            y = (_mt[kk] & UpperMask) | (_mt[kk + 1] & LowerMask);
            _mt[kk] = _mt[kk + M] ^ (y >> 1) ^ mag01[y & 1u];
        }
        for (; kk < N - 1; ++kk) {
            y = (_mt[kk] & UpperMask) | (_mt[kk + 1] & LowerMask);
            // M - N is -227, so kk = 227 reads word 0, which the loop above has already renewed;
            // the loops must run in this order.
            _mt[kk] = _mt[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        y = (_mt[N - 1] & UpperMask) | (_mt[0] & LowerMask);
        _mt[N - 1] = _mt[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
        _mti = 0;
    }
    uint32_t y = _mt[_mti++];
    y ^= y >> 11;
    y ^= (y << 7) & TemperingMaskB;
    y ^= (y << 15) & TemperingMaskC;
    y ^= y >> 18;
    return y;
}

double MersenneTwister::NextDouble() {
    uint32_t a = GenerateUInt32() >> 5;
    uint32_t b = GenerateUInt32() >> 6;
    // a has 27 bits and b has 26, so a * 2^26 + b stays below 2^53 and the result below 1.
    return (a * 67108864.0 + b) * InverseOnePlus53BitsOf1s;
}

int32_t MersenneTwister::Next(int32_t maxValue) {
    if (maxValue <= 1) {
        if (maxValue < 0) {
            throw std::out_of_range("MersenneTwister.Next: maxValue " + std::to_string(maxValue) +
                                    " is negative");
        }
        return 0;
    }
    return static_cast<int32_t>(NextDouble() * maxValue);
}

int32_t MersenneTwister::Next(int32_t minValue, int32_t maxValue) {
    if (maxValue < minValue) {
        throw std::out_of_range("Range: maxValue " + std::to_string(maxValue) +
                                " is below minValue " + std::to_string(minValue));
    }
    if (maxValue == minValue) return minValue;
    int64_t span = static_cast<int64_t>(maxValue) - minValue;
    if (span <= 2147483647) return minValue + Next(static_cast<int32_t>(span));
    // A span wider than 2^31 - 1 would overflow 32-bit arithmetic; it is scaled in 64 bits
    // instead (the same two words are drawn, so the sequence stays in step).
    return static_cast<int32_t>(minValue + static_cast<int64_t>(NextDouble() * static_cast<double>(span)));
}

void MersenneTwister::NextBytes(std::span<uint8_t> buffer) {
    // Each byte takes a full range draw, so n bytes consume 2n words.
    for (auto& b : buffer) b = static_cast<uint8_t>(Next(256));
}

}  // namespace kt
