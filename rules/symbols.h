#pragma once
// The rules build their icon texts from the one table of icon characters.
#include "foundation/symbols.h"
