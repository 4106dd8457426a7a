#pragma once
// The screens' icon glyphs are the one table every layer reads.
#include "foundation/symbols.h"
