#pragma once
// Languages, language data and the text rules of localisation: a missing key shows as
// "*key*", the two characters backslash-n become a line break, and numbered parameters replace
// their placeholders in order.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/errors.h"

namespace kt {

enum class TBSystemLanguage : int32_t {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5,
    Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12,
    Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18,
    Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24,
    Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30,
    SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
    Turkish = 37, Ukrainian = 38, Vietnamese = 39, Unknown = 40, SimplifiedChinese = 41,
    Noof = 42,
};

// The platform's system-language codes beyond the shared 0 to 39.
inline constexpr int32_t kPlatformChineseSimplified = 40;
inline constexpr int32_t kPlatformChineseTraditional = 41;
inline constexpr int32_t kPlatformUnknown = 42;

class UnknownLanguageError : public ContractErrorOf<std::invalid_argument> {
public:
    UnknownLanguageError() : KindedError("unknown language code") {}
};

namespace LanguageExtensions {
// "en", "fr", "es-ES", "zhcn"...; throws UnknownLanguageError for Unknown and Noof; any other
// value outside the enumeration gives "en".
std::string IsoCode(TBSystemLanguage language);
// The enumerator's name ("English"), or nothing for a value outside the enumeration.
std::optional<std::string> Name(TBSystemLanguage language);
std::optional<TBSystemLanguage> FromName(std::string_view name);
}  // namespace LanguageExtensions

// The platform's language code to ours.
TBSystemLanguage ToTbSystemLanguage(int32_t platformLanguage);
// The language to start in when none is stored.
TBSystemLanguage GetDefaultLanguage(int32_t platformLanguage,
                                    const std::vector<TBSystemLanguage>& supported);

// The platform's language code for this process, from the locale environment (LC_ALL,
// LC_MESSAGES, LANG); English when unset or unknown.
int32_t PlatformSystemLanguage();

enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// A font and its materials per selection state, named by their asset names.
struct FontStyleData {
    std::string font;
    std::map<SelectionState, std::string> materials;

    const std::string& GetMaterial() const { return GetStateMaterial(SelectionState::Normal); }
    // The state's material, else the Normal one (empty when there is none at all).
    const std::string& GetStateMaterial(SelectionState state) const;
    const std::string& GetStateMaterial(int32_t selectionStateIdx) const;
};

// One language's texts and font styles. `TextAsset` is the language's text file: one JSON
// object whose members are the keys and whose values are the texts.
class LanguageData {
public:
    TBSystemLanguage Language = TBSystemLanguage::English;
    std::string TextAsset;
    std::map<int32_t, FontStyleData> fontStyles;  // by font type

    // Parses TextAsset when nothing is parsed yet or when forced; throws the JSON reader's
    // error, or std::invalid_argument for a text file that is not an object of texts.
    void Init(bool forceUpdate);
    const std::string* GetText(std::string_view key) const;
    bool HasText(std::string_view key) const { return GetText(key) != nullptr; }

    // The language asset: {"language": "English", "textAsset": "<asset name>",
    // "fontStyles": [{"fontType": 0, "font": "...", "materials": {"Normal": "..."}}]}.
    // The text asset is read separately. Throws std::invalid_argument when malformed.
    static LanguageData FromAsset(const nlohmann::json& asset, std::string* textAssetName);

private:
    std::unordered_map<std::string, std::string> _textData;
    bool _parsed = false;
};

// A placeholder as written in a text and the value that replaces it.
struct LocaleParam {
    std::string ParamToken;
    std::string Value;

    LocaleParam(std::string token, std::string value)
        : ParamToken(std::move(token)), Value(std::move(value)) {}
    LocaleParam(std::string token, const char* value)
        : ParamToken(std::move(token)), Value(value ? value : "") {}
    template <class T>
        requires std::is_arithmetic_v<T>
    LocaleParam(std::string token, T value) : ParamToken(std::move(token)), Value(TextOf(value)) {}

private:
    template <class T>
    static std::string TextOf(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(v);
        } else {
            return FloatText(static_cast<double>(v));
        }
    }
    static std::string FloatText(double v);
};

struct SharedConsts {
    static constexpr const char* wildcard_number = "{n}";
    static constexpr const char* name_you = "name_you";
};

namespace LocalisationText {
// Every occurrence of `from` in `text` replaced by `to`, left to right, without rescanning.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// The text of a key: "*key*" when missing, backslash-n turned into line breaks, and "[...]"
// around it with test brackets on.
std::string Resolve(const LanguageData* data, std::string_view key, bool testBrackets);
// Each parameter in order replaces every occurrence of its token in the text so far.
std::string ApplyParams(std::string text, const std::vector<LocaleParam>& values);
}  // namespace LocalisationText

}  // namespace kt
