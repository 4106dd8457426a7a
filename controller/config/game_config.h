#pragma once
// The game configuration and its JSON layer are a library of their own below the rules
// (config/); this name stays for the code that includes it from here.
#include "config/game_config.h"
