#pragma once
// The Briarmoor set's module: the abilities of its Tarn cards, Advancements and leaders.

#include "controller/set_module.h"

namespace kt {
const SetModule& BriarmoorSetModule();
}
