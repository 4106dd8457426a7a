#pragma once
// The card texts of the sets on screen, read from each set's texts file ("texts_en.json": key to
// text). A key no file has comes back as its missing-key marker, "[*key*]", so a missing text is
// seen on screen (or, with test brackets on, replaced by the data's own text).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "rules/rules_fwd.h"

namespace kt {

class CardTexts {
public:
    // Files that cannot be read or are not a JSON object of strings are logged and skipped.
    static CardTexts Load(const std::vector<std::filesystem::path>& files);
    std::string Get(std::string_view key) const;
    TextLookup Lookup() const {
        return [this](std::string_view key) { return Get(key); };
    }
    std::size_t Size() const { return _texts.size(); }

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace kt
