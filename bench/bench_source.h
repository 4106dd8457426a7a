#pragma once
// The source tree the benchmarks read their card data from: KT_SOURCE_DIR from the environment
// when set, else the tree this binary was built from (so it runs from any working folder).

#include "foundation/testing/source_dir.h"

namespace kt::bench {

using kt::test::SourceDir;

}  // namespace kt::bench
