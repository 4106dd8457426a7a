// Kessa Tarn. Until the game's front end stands, this runs a short self-check of the
// deterministic core and prints it.
#include <cstdio>

#include "engine/routine.h"
#include "foundation/anvil_random.h"
#include "foundation/murmur3.h"

int main() {
    kt::AnvilRandom rng(42);
    std::printf("Kessa Tarn\nSeed 42 draws:");
    for (int i = 0; i < 5; ++i) std::printf(" %d", rng.Range(0, 10));
    kt::MurmurHash3_int h;
    h.Reset(1234);
    h.Add(1);
    std::printf("\nHash of {1}: 0x%08x\n", h.Digest());
    return 0;
}
