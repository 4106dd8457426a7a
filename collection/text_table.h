#pragma once
// The texts the collection's dialogs look up by key (clarifications, blurbs, lore), read from
// JSON objects of strings; a key without a text is known to have none.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "collection/clarification.h"

namespace kt {

class TextTable {
public:
    // Files that cannot be read or hold anything but an object of strings are skipped, each
    // named in `problems`; a later file's text of a key replaces an earlier one's.
    static TextTable Load(const std::vector<std::filesystem::path>& files, std::vector<std::string>* problems = nullptr);
    std::optional<std::string> Find(std::string_view key) const;
    std::size_t Size() const { return _texts.size(); }
    // A lookup over this table (which must outlive it).
    FindText Finder() const {
        return [this](std::string_view key) { return Find(key); };
    }

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace kt
