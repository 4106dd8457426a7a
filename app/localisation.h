#pragma once
// The game's localisation layer over the service layer's: English only, every text passed
// through the icon-token substitution, computer seats named after their clans, and a missing
// key shown as "*key*" and logged once (a screen that asks every frame logs it a single time).

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/localisation_service.h"
#include "foundation/user_service.h"
#include "ui/cards/views/font_types.h"

namespace kt {

class KTLocalisationService final : public LocalisationService<KTFontType>, public INameGenerator {
public:
    struct HelperConsts {
        static constexpr const char* results_position_prefix = "results_position_";
    };
    static const std::vector<TBSystemLanguage>& SupportedLanguages();

    KTLocalisationService(RoutineRunner& runner, AssetBundleService& bundles, IPlayerPrefs& prefs, Config config);

    // A key with a phone form ("<key>_phone") gives that form while phone forms are on: a phone
    // has no desktop to return to and no room for the desktop's longer wording.
    std::string GetText(const std::string& key) override;
    using LocalisationServiceBase::GetText;
    void UsePhoneForms(bool on) { _phoneForms = on; }
    std::vector<TBSystemLanguage> GetSupportedLanguages() const override { return SupportedLanguages(); }
    std::string GetAIName(ILocalisationService* localisation, int aiIdx) override;
    std::string GetClanName(int aiIdx) { return GetText("clan_" + std::to_string(aiIdx)); }
    // The keys found missing so far, each logged once.
    std::set<std::string> MissingKeys() const;

private:
    mutable std::mutex _missingMutex;
    std::set<std::string> _missing;
    bool _phoneForms = false;
};

class KTUserService final : public UserService {
public:
    using UserService::UserService;
    // A human seat while a user is signed in: the user's name, " (n)" after it for seats past
    // the first; otherwise the seat's clan.
    std::string GetUserName(ILocalisationService* localisation, ePlayerType userType, int playerIdx) override;
};

}  // namespace kt
