#pragma once
// The source tree the benchmarks read their card data from: KT_SOURCE_DIR from the environment
// when set, else the tree this binary was built from (so it runs from any working folder).

#include <cstdlib>
#include <filesystem>

namespace kt::bench {

inline std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("KT_SOURCE_DIR"); env && *env) return env;
    return KT_SOURCE_DIR;
}

}  // namespace kt::bench
