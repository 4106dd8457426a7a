/*
 * Merges the JSON text files into one map and answers lookups by key.
 */
#include "ui/cards/views/card_texts.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace kt {

CardTexts CardTexts::Load(const std::vector<std::filesystem::path>& files) {
    CardTexts texts;
    for (const auto& file : files) {
        std::ifstream in(file);
        // The false turns parse exceptions off: malformed JSON comes back as a discarded value,
        // which the object test below rejects.
        const auto j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if (!j.is_object()) {
            Log::Error("Card texts " + file.string() + " cannot be read");
            continue;
        }
        // A key repeated in a later file replaces the earlier text.
        for (const auto& [key, value] : j.items())
            if (value.is_string()) texts._texts[key] = value.get<std::string>();
    }
    return texts;
}

std::string CardTexts::Get(std::string_view key) const {
    if (auto it = _texts.find(key); it != _texts.end()) return it->second;
    return "[*" + std::string(key) + "*]";
}

}  // namespace kt
