#pragma once
// The list of the game's shared text keys (menus, dialogs, errors, settings), filled once.

#include <string>
#include <vector>

namespace kt {

const std::vector<std::string>& LocalisationKeys();

}  // namespace kt
