#pragma once
// The localisation service: texts by key in the current language, read from the asset bundle
// "locale". A language's data is the asset "<code>.language.json" (its language, font styles
// and the name of its text asset, "<code>.json").

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/asset_bundle_service.h"
#include "foundation/async_service.h"
#include "foundation/localisation.h"
#include "foundation/text_label.h"

namespace kt {

class IPlayerPrefs;

class ILanguageChangedListener {
public:
    virtual ~ILanguageChangedListener() = default;
    virtual void OnLanguageChanged() = 0;
};

class ILocalisationService : public AsyncService {
public:
    using AsyncService::AsyncService;
    virtual bool TextExistsForKey(const std::string& key) const = 0;
    virtual std::string GetText(const std::string& key) = 0;
    virtual std::string GetText(const std::string& key, const std::vector<LocaleParam>& values) = 0;
    virtual void SetLanguage(TBSystemLanguage language) = 0;
    virtual TBSystemLanguage CurrentLanguage() const = 0;
    virtual std::vector<TBSystemLanguage> GetSupportedLanguages() const = 0;
};

// The shared part of LocalisationService<TFontTypeEnum>, independent of the font types.
class LocalisationServiceBase : public ILocalisationService {
public:
    static constexpr const char* PREFS_KEY_CURRENT_LANGUAGE = "current_language";
    static constexpr const char* kBundleName = "locale";
    static constexpr const char* kLanguageAssetSuffix = ".language.json";

    struct Config {
        bool EnableLocalisationStringTestBrackets = false;
    };

    LocalisationServiceBase(RoutineRunner& runner, AssetBundleService& assetBundles,
                            IPlayerPrefs& playerPrefs, Config config);
    LocalisationServiceBase(RoutineRunner& runner, AssetBundleService& assetBundles,
                            IPlayerPrefs& playerPrefs)
        : LocalisationServiceBase(runner, assetBundles, playerPrefs, Config{}) {}

    bool TextExistsForKey(const std::string& key) const override;
    std::string GetText(const std::string& key) override;
    // GetText(key) of the most derived service, then each parameter in order.
    std::string GetText(const std::string& key, const std::vector<LocaleParam>& values) override;
    void SetLanguage(TBSystemLanguage language) override { SetLanguageInternal(language, true); }
    // English until a language is loaded.
    TBSystemLanguage CurrentLanguage() const override;

    const LanguageData* CurrentLanguageData() const { return _currentLanguageData.get(); }
    // The start-up language when none (or an unsupported one) is stored.
    TBSystemLanguage GetDefaultLanguage() const;

    // The listeners told of a language change, in order (the scene director supplies the
    // active ones of its container scene).
    std::function<std::vector<ILanguageChangedListener*>()> LanguageChangedListeners;

    // Stores the choice, loads the language and, when `broadcast`, tells the listeners. False
    // (logged) when the language's data could not be loaded; the previous language stays.
    bool SetLanguageInternal(TBSystemLanguage language, bool broadcast);

protected:
    // The stored language (or the default) is loaded without waiting a frame; when its data is
    // missing the service falls back to English.
    Routine LoadRoutine() override;

private:
    std::shared_ptr<LanguageData> LoadLanguageData(TBSystemLanguage language);

    AssetBundleService& _assetBundles;
    IPlayerPrefs& _playerPrefs;
    Config _config;
    std::shared_ptr<LanguageData> _currentLanguageData;
};

template <class TFontTypeEnum>
class LocalisationService : public LocalisationServiceBase {
public:
    using LocalisationServiceBase::LocalisationServiceBase;
    // The current language's style for a font type, or null when it defines none.
    const FontStyleData* FontStyle(TFontTypeEnum fontType) const {
        const auto* data = CurrentLanguageData();
        if (!data) return nullptr;
        auto it = data->fontStyles.find(static_cast<int32_t>(fontType));
        return it == data->fontStyles.end() ? nullptr : &it->second;
    }
};

// Keeps a label's text equal to the text of a key, "{n}" replaced by a number's text.
class TextLocaliser : public ILanguageChangedListener {
public:
    TextLocaliser(ILocalisationService* localisation, ITextLabel* label)
        : localisation(localisation), myText(label) {}

    std::string numberWildCardReplacement;
    std::string key;
    std::function<void()> onTextUpdated;

    void SetKey(const std::string& newKey) {
        key = newKey;
        UpdateText();
    }
    const std::string& GetKey() const { return key; }
    std::string GetCurrentText() const { return myText ? myText->GetText() : std::string(); }
    void SetFixedText(const std::string& fixedText) {
        if (myText) myText->SetText(fixedText);
    }
    virtual void UpdateText();
    void OnLanguageChanged() override { UpdateText(); }
    bool InitRun() const { return initRun; }

private:
    ILocalisationService* localisation;
    ITextLabel* myText;
    bool initRun = false;
};

}  // namespace kt
