/*
 * Gives callers access to the Skyloom set's one module description.
 */
#pragma once

#include "controller/set_module.h"

namespace kt {

const SetModule& SkyloomSetModule();

}  // namespace kt
