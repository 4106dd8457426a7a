#pragma once
// The source tree a test reads its data from: KT_SOURCE_DIR from the environment when set, else
// the tree the test was built from (so it runs from any working folder). For test programs
// only: they are built with KT_SOURCE_DIR defined.

#include <cstdlib>
#include <filesystem>

namespace kt::test {

inline std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("KT_SOURCE_DIR"); env && *env) return env;
    return KT_SOURCE_DIR;
}

}  // namespace kt::test
