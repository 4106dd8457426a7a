/*
 * Builds an in-memory catalogue of card designs from a folder of JSON files and looks designs up
 * by object name. Load reads the texts first, then turns the records of four data files into
 * CardDesign entries, preferring a text entry over the record's own wording. Unreadable input
 * leads to fewer cards or plainer texts, not to an exception from the JSON library. Find then
 * searches the entries in load order.
 */
#include "ui/kit/art/card_design.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace kt {
namespace {

using nlohmann::json;

// A file that cannot be opened gives nullopt without a log line, so callers decide whether that
// matters; only a parse failure is logged here.
std::optional<json> ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        Log::Error("Card designs: " + path.string() + " is not JSON: " + e.what());
        return std::nullopt;
    }
}

// A missing key gives an empty string, but a key holding a non-string throws, which Load catches
// per file.
QString Q(const json& j, const char* key) { return QString::fromStdString(j.value(key, std::string())); }

QMap<QString, int> Amounts(const json& j) {
    QMap<QString, int> out;
    // Without this check an array would be walked with its indexes as resource names.
    if (!j.is_object()) return out;
    // Zero and non-integer amounts are left out. Keys that reduce to the same icon name overwrite
    // each other, they are not summed.
    for (const auto& [k, v] : j.items())
        if (v.is_number_integer() && v.get<int>() != 0) out[IconNameOfResource(QString::fromStdString(k))] = v.get<int>();
    return out;
}

}  // namespace

QString IconNameOfResource(const QString& resource) {
    QString r = resource;
    // The suffix match is case-sensitive, so it must come before lowercasing: "FireSpirit" becomes
    // "Fire", then "fire".
    if (r.endsWith(QLatin1String("Spirit"))) r.chop(6);
    return r.toLower();
}

CardDesignCatalogue CardDesignCatalogue::Load(const std::filesystem::path& folder, const std::filesystem::path& textsFile,
                                              const QString& set) {
    CardDesignCatalogue c;
    json texts = json::object();
    // The set's English texts sit beside its data unless another file is named; a named file
    // that cannot be read is an error (every card would lose its name and text without it).
    const std::filesystem::path textsPath = textsFile.empty() ? folder / kCardTextsFile : textsFile;
    if (auto t = ReadJson(textsPath); t && t->is_object()) {
        texts = *t;
    } else if (!textsFile.empty()) {
        Log::Error("Card designs: no texts in " + textsFile.string() + "; the cards show their data's names only");
    }
    auto text = [&](const std::string& key, const QString& fallback) {
        const auto it = texts.find(key);
        return it != texts.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : fallback;
    };
    const struct {
        const char* file;
        const char* array;
        CardKind kind;
    } files[] = {{"advancements.json", "Advancements", CardKind::Advancement},
                 {"tarncards.json", "TarnCards", CardKind::TarnCard},
                 {"amulets.json", "Amulets", CardKind::Amulet},
                 {"leaders.json", "Leaders", CardKind::Leader}};
    for (const auto& f : files) {
        const auto doc = ReadJson(folder / f.file);
        if (!doc || !doc->contains(f.array)) continue;
        // A throw ends this file's loop only: records already added stay, the rest of the file is
        // skipped, and the next file is still read.
        try {
            for (const auto& r : doc->at(f.array)) {
                CardDesign d;
                d.kind = f.kind;
                d.set = set;
                d.objectName = Q(r, "ObjectName");
                d.title = text("card_name_" + d.objectName.toStdString(), Q(r, "Name"));
                d.level = r.value("Level", 0);
                d.finalVP = r.value("FinalVP", 0);
                d.negativeVP = r.value("NegativeVP", 0);
                if (f.kind == CardKind::Advancement) {
                    d.cost = r.value("Cost", 0);
                    d.yields = Amounts(r.value("Resources", json::object()));
                    d.description = text("card_desc_" + d.objectName.toStdString(), Q(r, "Description"));
                } else if (f.kind == CardKind::TarnCard) {
                    d.spiritCost = Amounts(r.value("Cost", json::object()));
                    d.description = text("card_desc_" + d.objectName.toStdString(), Q(r, "Description"));
                } else if (f.kind == CardKind::Amulet) {
                    // The title set above is the fallback here, so an amulet tries amulet_name_,
                    // then card_name_, then its "Name".
                    d.title = text("amulet_name_" + d.objectName.toStdString(), d.title);
                    d.description = QString::fromStdString(r.value("Active", json::object()).value("Description", std::string()));
                } else {
                    d.description = text("card_subtitle_" + d.objectName.toStdString(), Q(r, "Subtitle"));
                }
                // Find needs a name to match, so records without one are dropped.
                if (!d.objectName.isEmpty()) c._designs.push_back(std::move(d));
            }
        } catch (const json::exception& e) {
            Log::Error(std::string("Card designs: a record of ") + f.file + " is malformed: " + e.what());
        }
    }
    return c;
}

// Returns the first match, or null. The pointer refers to the catalogue's own entry, so it must
// not outlive the catalogue.
const CardDesign* CardDesignCatalogue::Find(const QString& objectName) const {
    for (const auto& d : _designs)
        if (d.objectName == objectName) return &d;
    return nullptr;
}

}  // namespace kt
