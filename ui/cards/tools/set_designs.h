#pragma once
// The card designs of the four sets for the picture tools, read from the source tree's bundles;
// each set's English card texts are added to the text files the tool loads.

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/kit/art/card_design.h"

namespace kt {

inline CardDesignCatalogue LoadSetDesigns(const std::filesystem::path& source,
                                          std::vector<std::filesystem::path>& textFiles) {
    CardDesignCatalogue designs;
    for (const std::string set : {"cards", "starwick", "briarmoor", "skyloom"}) {
        const auto folder = source / "assets/bundles" / set;
        textFiles.push_back(folder / "texts_en.json");
        const CardDesignCatalogue setDesigns =
            CardDesignCatalogue::Load(folder, {}, QString::fromStdString(set == "cards" ? "base" : set));
        for (const auto& d : setDesigns.Designs()) designs.Add(d);
    }
    return designs;
}

}  // namespace kt
