/*
 * Loads the key-to-text table from a list of JSON files and looks texts up in it. A file counts as
 * a whole or not at all, and a bad one is reported and passed over.
 */
#include "collection/text_table.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace kt {

TextTable TextTable::Load(const std::vector<std::filesystem::path>& files, std::vector<std::string>* problems) {
    TextTable table;
    for (const std::filesystem::path& file : files) {
        const auto problem = [&](const std::string& what) {
            if (problems) problems->push_back(file.string() + ": " + what);
        };
        std::ifstream in(file);
        if (!in) {
            problem("cannot be read");
            continue;
        }
        // With false as the last argument parse does not throw but returns a discarded value.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problem("is not a JSON object");
            continue;
        }
        // Collected apart from the table, so {"a": "one", "b": 3} adds nothing, not even "a".
        std::map<std::string, std::string, std::less<>> read;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            if (!value.is_string()) {
                ok = false;
                break;
            }
            read[key] = value.get<std::string>();
        }
        if (!ok) {
            problem("holds a value that is not a text");
            continue;
        }
        // Assignment, not insert, lets a later file win.
        for (auto& [k, v] : read) table._texts[k] = std::move(v);
    }
    return table;
}

std::optional<std::string> TextTable::Find(std::string_view key) const {
    auto it = _texts.find(key);
    if (it == _texts.end()) return std::nullopt;
    return it->second;
}

}  // namespace kt
