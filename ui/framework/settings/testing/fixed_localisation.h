#pragma once
// A localisation service for tests and the picture tool: a fixed list of languages, keys as
// their own texts.

#include <string>
#include <vector>

#include "foundation/localisation_service.h"

namespace kt::testing {

class FixedLocalisation final : public ILocalisationService {
public:
    using ILocalisationService::ILocalisationService;
    std::vector<TBSystemLanguage> languages{TBSystemLanguage::English, TBSystemLanguage::French,
                                            TBSystemLanguage::German};
    TBSystemLanguage current = TBSystemLanguage::English;
    bool TextExistsForKey(const std::string&) const override { return true; }
    std::string GetText(const std::string& key) override { return key; }
    std::string GetText(const std::string& key, const std::vector<LocaleParam>&) override { return key; }
    void SetLanguage(TBSystemLanguage language) override { current = language; }
    TBSystemLanguage CurrentLanguage() const override { return current; }
    std::vector<TBSystemLanguage> GetSupportedLanguages() const override { return languages; }
};

}  // namespace kt::testing
