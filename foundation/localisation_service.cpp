/*
 * Loads one language at a time from the asset bundle and answers text lookups from it. LoadRoutine
 * picks the start-up language and SetLanguage changes it later; both go through
 * SetLanguageInternal, which replaces the current data only after a complete load. Listeners such
 * as TextLocaliser then fetch their texts again.
 */
#include "foundation/localisation_service.h"

#include <algorithm>

#include "engine/log.h"
#include "foundation/player_prefs.h"

namespace kt {

LocalisationServiceBase::LocalisationServiceBase(RoutineRunner& runner,
                                                 AssetBundleService& assetBundles,
                                                 IPlayerPrefs& playerPrefs, Config config)
    : ILocalisationService(runner),
      _assetBundles(assetBundles),
      _playerPrefs(playerPrefs),
      _config(config) {
    // LoadRoutine reads from the bundles, so their service is declared as a dependency.
    DependsOn(assetBundles);
}

bool LocalisationServiceBase::TextExistsForKey(const std::string& key) const {
    return _currentLanguageData && _currentLanguageData->HasText(key);
}

// Before a language is loaded the data is null, and every key shows as "*key*".
std::string LocalisationServiceBase::GetText(const std::string& key) {
    return LocalisationText::Resolve(_currentLanguageData.get(), key,
                                     _config.EnableLocalisationStringTestBrackets);
}

std::string LocalisationServiceBase::GetText(const std::string& key,
                                             const std::vector<LocaleParam>& values) {
    return LocalisationText::ApplyParams(GetText(key), values);
}

TBSystemLanguage LocalisationServiceBase::CurrentLanguage() const {
    return _currentLanguageData ? _currentLanguageData->Language : TBSystemLanguage::English;
}

TBSystemLanguage LocalisationServiceBase::GetDefaultLanguage() const {
    return kt::GetDefaultLanguage(PlatformSystemLanguage(), GetSupportedLanguages());
}

// Two loads are needed, because the language asset names the text asset: French starts from
// "fr.language.json". Standard exceptions from either load or from parsing are logged and become
// null, so callers need only test the pointer.
std::shared_ptr<LanguageData> LocalisationServiceBase::LoadLanguageData(TBSystemLanguage language) {
    std::string assetName;
    try {
        // Inside the try because IsoCode throws for Unknown and Noof. The name is then still
        // empty, and the handler logs the language's number instead.
        assetName = LanguageExtensions::IsoCode(language) + kLanguageAssetSuffix;
        auto asset = _assetBundles.LoadAsset<nlohmann::json>(kBundleName, assetName);
        if (!asset) {
            Log::Error("Unable to load language asset for: " + assetName);
            return nullptr;
        }
        std::string textAssetName;
        auto data = std::make_shared<LanguageData>(LanguageData::FromAsset(*asset, &textAssetName));
        auto text = _assetBundles.LoadAsset<std::string>(kBundleName, textAssetName);
        if (!text) {
            Log::Error("Unable to load language text asset for: " + assetName + " (" +
                       textAssetName + ")");
            return nullptr;
        }
        data->TextAsset = std::move(*text);
        data->Init(false);
        return data;
    } catch (const std::exception& e) {
        Log::Error("Unable to load language asset for: " +
                   (assetName.empty() ? std::to_string(static_cast<int>(language)) : assetName) +
                   ": " + e.what());
        return nullptr;
    }
}

bool LocalisationServiceBase::SetLanguageInternal(TBSystemLanguage language, bool broadcast) {
    Log::Info("Setting language: " +
              LanguageExtensions::Name(language).value_or(std::to_string(static_cast<int>(language))));
    // Stored before the load, so the choice stays in the preferences even when loading fails.
    _playerPrefs.SetInt(PREFS_KEY_CURRENT_LANGUAGE, static_cast<int32_t>(language));
    _playerPrefs.Save();
    auto data = LoadLanguageData(language);
    if (!data) return false;
    // Replaced before the listeners run, since they read their new texts through this service.
    _currentLanguageData = std::move(data);
    if (broadcast && LanguageChangedListeners) {
        for (auto* listener : LanguageChangedListeners()) {
            if (listener) listener->OnLanguageChanged();
        }
    }
    return true;
}

Routine LocalisationServiceBase::LoadRoutine() {
    const auto supported = GetSupportedLanguages();
    const auto fallback = GetDefaultLanguage();
    auto language = static_cast<TBSystemLanguage>(
        _playerPrefs.GetInt(PREFS_KEY_CURRENT_LANGUAGE, static_cast<int32_t>(fallback)));
    // The stored number may be any integer, so it is checked against the supported list before
    // use.
    if (std::find(supported.begin(), supported.end(), language) == supported.end()) {
        Log::Warning("Stored language " + std::to_string(static_cast<int>(language)) +
                     " is not supported; using the default");
        language = fallback;
    }
    // English is not tried a second time if it was the one that failed. If nothing loads, the data
    // stays null and CurrentLanguage still reports English.
    if (!SetLanguageInternal(language, false) && language != TBSystemLanguage::English) {
        Log::Warning("Falling back to English");
        SetLanguageInternal(TBSystemLanguage::English, false);
    }
    // Makes this function a coroutine although it never waits.
    co_return;
}

void TextLocaliser::UpdateText() {
    if (localisation && myText) {
        myText->SetText(LocalisationText::ReplaceAll(localisation->GetText(key),
                                                     SharedConsts::wildcard_number,
                                                     numberWildCardReplacement));
    }
    // Called even without a service or label. `initRun` is set afterwards, so during the first
    // callback InitRun() is still false.
    if (onTextUpdated) onTextUpdated();
    initRun = true;
}

}  // namespace kt
