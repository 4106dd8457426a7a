#pragma once
// The Starwick set's module (see controller/set_module.h).

#include "controller/set_module.h"

namespace kt {

const SetModule& StarwickSetModule();

}  // namespace kt
