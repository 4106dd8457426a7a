/*
 * Maps languages between our enumeration, the platform's codes, asset codes and locale names, and
 * turns language assets into texts and font styles. One table drives the name, code and locale
 * lookups. A LanguageData is built in two steps: FromAsset reads the language and fonts, then,
 * once the caller has filled TextAsset, Init parses the texts that GetText finds. Resolve turns a
 * key into display text and ApplyParams fills in its placeholders afterwards.
 */
#include "foundation/localisation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/log.h"

namespace kt {

namespace {

// The asset code and the locale prefix are separate because they can differ: Japanese is "jp" in
// asset names but "ja" in a locale.
struct LanguageRow {
    TBSystemLanguage language;
    const char* name;
    const char* code;
    const char* posix;  // the locale environment's language prefix
};

// One row for each enumerator except Unknown and Noof. The array size must follow the number of
// rows: too large a size would leave rows with null names, which the string comparisons below
// cannot take.
constexpr std::array<LanguageRow, 41> kLanguages{{
    {TBSystemLanguage::Afrikaans, "Afrikaans", "af", "af"},
    {TBSystemLanguage::Arabic, "Arabic", "ar", "ar"},
    {TBSystemLanguage::Basque, "Basque", "eu", "eu"},
    {TBSystemLanguage::Belarusian, "Belarusian", "be", "be"},
    {TBSystemLanguage::Bulgarian, "Bulgarian", "bg", "bg"},
    {TBSystemLanguage::Catalan, "Catalan", "ca", "ca"},
    {TBSystemLanguage::Chinese, "Chinese", "zhtw", "zh"},
    {TBSystemLanguage::Czech, "Czech", "cs", "cs"},
    {TBSystemLanguage::Danish, "Danish", "da", "da"},
    {TBSystemLanguage::Dutch, "Dutch", "nl", "nl"},
    {TBSystemLanguage::English, "English", "en", "en"},
    {TBSystemLanguage::Estonian, "Estonian", "et", "et"},
    {TBSystemLanguage::Faroese, "Faroese", "fo", "fo"},
    {TBSystemLanguage::Finnish, "Finnish", "fi", "fi"},
    {TBSystemLanguage::French, "French", "fr", "fr"},
    {TBSystemLanguage::German, "German", "de", "de"},
    {TBSystemLanguage::Greek, "Greek", "el", "el"},
    {TBSystemLanguage::Hebrew, "Hebrew", "he", "he"},
    {TBSystemLanguage::Hungarian, "Hungarian", "hu", "hu"},
    {TBSystemLanguage::Icelandic, "Icelandic", "is", "is"},
    {TBSystemLanguage::Indonesian, "Indonesian", "id", "id"},
    {TBSystemLanguage::Italian, "Italian", "it", "it"},
    {TBSystemLanguage::Japanese, "Japanese", "jp", "ja"},
    {TBSystemLanguage::Korean, "Korean", "kr", "ko"},
    {TBSystemLanguage::Latvian, "Latvian", "lv", "lv"},
    {TBSystemLanguage::Lithuanian, "Lithuanian", "lt", "lt"},
    {TBSystemLanguage::Norwegian, "Norwegian", "no", "nb"},
    {TBSystemLanguage::Polish, "Polish", "pl", "pl"},
    {TBSystemLanguage::Portuguese, "Portuguese", "pt", "pt"},
    {TBSystemLanguage::Romanian, "Romanian", "ro", "ro"},
    {TBSystemLanguage::Russian, "Russian", "ru", "ru"},
    {TBSystemLanguage::SerboCroatian, "SerboCroatian", "sr", "sr"},
    {TBSystemLanguage::Slovak, "Slovak", "sk", "sk"},
    {TBSystemLanguage::Slovenian, "Slovenian", "sl", "sl"},
    {TBSystemLanguage::Spanish, "Spanish", "es-ES", "es"},
    {TBSystemLanguage::Swedish, "Swedish", "sv", "sv"},
    {TBSystemLanguage::Thai, "Thai", "th", "th"},
    {TBSystemLanguage::Turkish, "Turkish", "tr", "tr"},
    {TBSystemLanguage::Ukrainian, "Ukrainian", "uk", "uk"},
    {TBSystemLanguage::Vietnamese, "Vietnamese", "vi", "vi"},
    {TBSystemLanguage::SimplifiedChinese, "SimplifiedChinese", "zhcn", "zh"},
}};

// Null for Unknown, Noof and values outside the enumeration, so callers must check the result.
const LanguageRow* Row(TBSystemLanguage language) {
    for (const auto& r : kLanguages) {
        if (r.language == language) return &r;
    }
    return nullptr;
}

}  // namespace

std::string LanguageExtensions::IsoCode(TBSystemLanguage language) {
    // Checked before the lookup, because these two have no row and would otherwise come out as
    // "en".
    if (language == TBSystemLanguage::Unknown || language == TBSystemLanguage::Noof) {
        throw UnknownLanguageError();
    }
    const auto* r = Row(language);
    return r ? r->code : "en";
}

std::optional<std::string> LanguageExtensions::Name(TBSystemLanguage language) {
    if (language == TBSystemLanguage::Unknown) return "Unknown";
    if (language == TBSystemLanguage::Noof) return "Noof";
    const auto* r = Row(language);
    return r ? std::optional<std::string>(r->name) : std::nullopt;
}

// The match is exact and case-sensitive. "Unknown" and "Noof" give nothing here, although Name
// produces them, because only table rows are searched.
std::optional<TBSystemLanguage> LanguageExtensions::FromName(std::string_view name) {
    for (const auto& r : kLanguages) {
        if (name == r.name) return r.language;
    }
    return std::nullopt;
}

// Only 0 to 39 mean the same on both sides and can be cast. Above that the numbers clash: platform
// 40 is simplified Chinese but our 40 is Unknown, and platform 41 is traditional Chinese but our
// 41 is SimplifiedChinese. Negative and other codes become Unknown.
TBSystemLanguage ToTbSystemLanguage(int32_t platformLanguage) {
    if (platformLanguage == kPlatformChineseTraditional) return TBSystemLanguage::Chinese;
    if (platformLanguage >= 0 && platformLanguage < 40) {
        return static_cast<TBSystemLanguage>(platformLanguage);
    }
    if (platformLanguage == kPlatformChineseSimplified) return TBSystemLanguage::SimplifiedChinese;
    return TBSystemLanguage::Unknown;
}

// Tries the platform's language, then the other Chinese script, then English. With only English
// and Chinese supported, platform code 40 becomes SimplifiedChinese and ends as Chinese. English
// is returned even when `supported` does not list it.
TBSystemLanguage GetDefaultLanguage(int32_t platformLanguage,
                                    const std::vector<TBSystemLanguage>& supported) {
    auto has = [&](TBSystemLanguage l) {
        return std::find(supported.begin(), supported.end(), l) != supported.end();
    };
    const TBSystemLanguage a = ToTbSystemLanguage(platformLanguage);
    if (has(a)) return a;
    if (a == TBSystemLanguage::SimplifiedChinese) {
        return has(TBSystemLanguage::Chinese) ? TBSystemLanguage::Chinese : TBSystemLanguage::English;
    }
    if (a == TBSystemLanguage::Chinese && has(TBSystemLanguage::SimplifiedChinese)) {
        return TBSystemLanguage::SimplifiedChinese;
    }
    return TBSystemLanguage::English;
}

int32_t PlatformSystemLanguage() {
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so the search goes on to the next one.
        if (const char* v = std::getenv(var); v && *v) {
            locale = v;
            break;
        }
    }
    // "pt_BR.UTF-8" gives "pt". Without a separator the whole string is kept, so "C" matches no
    // row and ends as English.
    const std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    // Two rows share the prefix "zh", so the script is decided from the whole locale:
    // "zh_TW.UTF-8" gives 41 and "zh_CN.UTF-8" gives 40, in the platform's numbering.
    if (lang == "zh") {
        const bool traditional = locale.find("TW") != std::string::npos ||
                                 locale.find("HK") != std::string::npos ||
                                 locale.find("Hant") != std::string::npos;
        return traditional ? kPlatformChineseTraditional : kPlatformChineseSimplified;
    }
    for (const auto& r : kLanguages) {
        // The result is a platform code, so only values below 40, where both numberings agree, may
        // be returned as they are.
        if (lang == r.posix && static_cast<int32_t>(r.language) < 40) {
            return static_cast<int32_t>(r.language);
        }
    }
    return static_cast<int32_t>(TBSystemLanguage::English);
}

const std::string& FontStyleData::GetStateMaterial(SelectionState state) const {
    // Static, so that the returned reference stays valid when there is no material at all.
    static const std::string kNone;
    if (auto it = materials.find(state); it != materials.end()) return it->second;
    if (auto it = materials.find(SelectionState::Normal); it != materials.end()) return it->second;
    return kNone;
}

const std::string& FontStyleData::GetStateMaterial(int32_t selectionStateIdx) const {
    // The bounds must follow SelectionState, whose values run from 0 to 3; any other index gets
    // the Normal material.
    if (selectionStateIdx < 0 || selectionStateIdx > 3) return GetMaterial();
    return GetStateMaterial(static_cast<SelectionState>(selectionStateIdx));
}

void LanguageData::Init(bool forceUpdate) {
    if (_parsed && !forceUpdate) return;
    const auto parsed = nlohmann::json::parse(TextAsset);
    if (!parsed.is_object()) throw std::invalid_argument("a language text file is not a JSON object");
    // The texts are gathered in a local map and moved in only when every entry has passed. If a
    // forced update throws, the earlier texts stay in use.
    std::unordered_map<std::string, std::string> texts;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it->is_string()) {
            throw std::invalid_argument("the text of \"" + it.key() + "\" is not a string");
        }
        texts.emplace(it.key(), it->get<std::string>());
    }
    _textData = std::move(texts);
    _parsed = true;
    Log::Info("Language data refreshed: " + LanguageExtensions::Name(Language).value_or("?"));
}

// The pointer refers into the text map, so it must not be kept across an Init that parses again.
const std::string* LanguageData::GetText(std::string_view key) const {
    auto it = _textData.find(std::string(key));
    return it == _textData.end() ? nullptr : &it->second;
}

LanguageData LanguageData::FromAsset(const nlohmann::json& asset, std::string* textAssetName) {
    // Always throws, so the code after each check can rely on the condition it tested.
    auto fail = [](const std::string& why) -> void {
        throw std::invalid_argument("malformed language asset: " + why);
    };
    if (!asset.is_object()) fail("not an object");
    LanguageData data;
    const auto lang = asset.value("language", std::string());
    // A missing "language" reads as an empty string, matches no name and is refused below.
    const auto language = LanguageExtensions::FromName(lang);
    if (!language) fail("unknown language \"" + lang + "\"");
    data.Language = *language;
    if (textAssetName) *textAssetName = asset.value("textAsset", std::string());
    if (auto styles = asset.find("fontStyles"); styles != asset.end()) {
        if (!styles->is_array()) fail("fontStyles is not a list");
        for (const auto& s : *styles) {
            if (!s.is_object() || !s.contains("fontType") || !s["fontType"].is_number_integer()) {
                fail("a font style without an integer fontType");
            }
            FontStyleData style;
            style.font = s.value("font", std::string());
            if (auto m = s.find("materials"); m != s.end()) {
                if (!m->is_object()) fail("materials is not an object");
                for (auto it = m->begin(); it != m->end(); ++it) {
                    static constexpr std::array<const char*, 4> kStates{"Normal", "Highlighted",
                                                                        "Pressed", "Disabled"};
                    auto st = std::find(kStates.begin(), kStates.end(), it.key());
                    if (st == kStates.end() || !it->is_string()) fail("bad material " + it.key());
                    // The position in kStates is used as the enumerator value, so that list must
                    // keep the order of SelectionState: "Pressed" at index 2 becomes
                    // SelectionState::Pressed.
                    style.materials[static_cast<SelectionState>(st - kStates.begin())] =
                        it->get<std::string>();
                }
            }
            // A later style with the same fontType replaces the earlier one.
            data.fontStyles[s["fontType"].get<int32_t>()] = std::move(style);
        }
    }
    return data;
}

std::string LocaleParam::FloatText(double v) {
    char buf[32];
    // Fifteen significant digits without trailing zeros: 2.0 gives "2" and 0.1 gives "0.1". A
    // float is widened first, so 0.1f shows as "0.100000001490116".
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string LocalisationText::ReplaceAll(std::string text, std::string_view from,
                                         std::string_view to) {
    // An empty pattern is found at every position without moving `pos` on, so the loop below would
    // never end.
    if (from.empty()) return text;
    std::string out;
    std::size_t pos = 0;
    // The search resumes behind each match in the source text, so inserted text is not searched:
    // replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(text, pos, hit - pos);
        out.append(to);
    }
    // `from` is not empty, so any match would have moved `pos` past 0; still 0 means nothing was
    // replaced.
    if (pos == 0) return text;
    out.append(text, pos, std::string::npos);
    return out;
}

std::string LocalisationText::Resolve(const LanguageData* data, std::string_view key,
                                      bool testBrackets) {
    const std::string* found = data ? data->GetText(key) : nullptr;
    // Null data is treated like a missing key. For "title" that gives "*title*", or "[*title*]"
    // with test brackets, which go on last.
    std::string text = ReplaceAll(found ? *found : "*" + std::string(key) + "*", "\\n", "\n");
    return testBrackets ? "[" + text + "]" : text;
}

std::string LocalisationText::ApplyParams(std::string text, const std::vector<LocaleParam>& values) {
    // Each pass also sees values inserted by earlier ones, so order matters: with "{0}" set to
    // "{1}" and then "{1}" set to "x", the text "{0}" ends as "x".
    for (const auto& p : values) text = ReplaceAll(std::move(text), p.ParamToken, p.Value);
    return text;
}

}  // namespace kt
