/*
 * Refuses a null store at construction, because the adapter's forwarding methods dereference
 * _prefs unchecked.
 */
#include "controller/player_prefs_save_adapter.h"

#include <stdexcept>

namespace kt {

PlayerPrefsSaveAdapter::PlayerPrefsSaveAdapter(IPlayerPrefs* prefs) : _prefs(prefs) {
    if (!prefs) throw std::invalid_argument("PlayerPrefsSaveAdapter: prefs is null");
}

}  // namespace kt
