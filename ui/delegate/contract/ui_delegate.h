#pragma once
// The UI delegate's contract is a seam the rules call, so it lives with them; this name stays
// for the code that includes it from here.
#include "rules/contracts/ui_delegate.h"
