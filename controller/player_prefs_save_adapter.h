#pragma once
// The stored preferences as the saved-game utilities need them for the cached game.

#include <memory>
#include <string>

#include "controller/save_game_utils.h"
#include "foundation/player_prefs.h"

namespace kt {

class PlayerPrefsSaveAdapter final : public ISaveGamePrefs {
public:
    // prefs must outlive the adapter; null is an std::invalid_argument.
    explicit PlayerPrefsSaveAdapter(IPlayerPrefs* prefs);

    bool HasKey(const std::string& key) const override { return _prefs->HasKey(key); }
    std::string GetString(const std::string& key) const override {
        return _prefs->GetString(key).value_or(std::string());
    }
    void SetString(const std::string& key, const std::string& value) override {
        _prefs->SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { _prefs->DeleteKey(key); }
    void Save() override { _prefs->Save(); }

private:
    IPlayerPrefs* _prefs;
};

}  // namespace kt
