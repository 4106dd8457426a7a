#pragma once
// The computer-opponent seam is called by the card abilities, so it lives with the rules; this
// name stays for the code that includes it from here.
#include "rules/contracts/computer_opponent.h"
