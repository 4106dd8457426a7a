/*
 * Looks up the game's texts, with phone variants and a record of absent keys, and names the
 * players. User names and AI names both fall back on the clan names of the localisation service.
 */
#include "app/localisation.h"

#include "engine/log.h"
#include "foundation/symbols.h"

namespace kt {

const std::vector<TBSystemLanguage>& KTLocalisationService::SupportedLanguages() {
    static const std::vector<TBSystemLanguage> languages = {TBSystemLanguage::English};
    return languages;
}

KTLocalisationService::KTLocalisationService(RoutineRunner& runner, AssetBundleService& bundles,
                                             IPlayerPrefs& prefs, Config config)
    : LocalisationService<KTFontType>(runner, bundles, prefs, config) {}

std::string KTLocalisationService::GetText(const std::string& key) {
    if (_phoneForms) {
        const std::string phone = key + "_phone";
        // Returns before the check below, so an absent phone form is never recorded as missing;
        // the plain key is used instead.
        if (TextExistsForKey(phone)) return Symbols::Fix(LocalisationServiceBase::GetText(phone));
    }
    if (!TextExistsForKey(key)) {
        std::lock_guard lock(_missingMutex);
        // The insert succeeds only the first time, so a key asked for repeatedly is logged once.
        if (_missing.insert(key).second) Log::Warning("Missing text for key " + key);
    }
    return Symbols::Fix(LocalisationServiceBase::GetText(key));
}

std::string KTLocalisationService::GetAIName(ILocalisationService*, int aiIdx) { return GetClanName(aiIdx); }

std::set<std::string> KTLocalisationService::MissingKeys() const {
    std::lock_guard lock(_missingMutex);
    return _missing;
}

std::string KTUserService::GetUserName(ILocalisationService* localisation, ePlayerType userType, int playerIdx) {
    // Logged in as "Fern", player 0 is shown as "Fern" and player 1 as "Fern (1)". Humans who are
    // not logged in get a clan name, as other player types do.
    if (userType == ePlayerType::Human && IsLoggedIn())
        return playerIdx == 0 ? Username() : Username() + " (" + std::to_string(playerIdx) + ")";
    if (auto* own = dynamic_cast<KTLocalisationService*>(localisation)) return own->GetClanName(playerIdx);
    return UserService::GetUserName(localisation, userType, playerIdx);
}

}  // namespace kt
