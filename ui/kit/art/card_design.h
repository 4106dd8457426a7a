#pragma once
// What the painters need to know of a card design: its kind, set, level, printed name and text,
// costs, yields and points. Read from the card bundle's JSON (the design records and the English
// texts), so the painters do not depend on the rules.

#include <QMap>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

namespace kt {

enum class CardKind { Advancement = 0, TarnCard = 1, Amulet = 2, Leader = 3 };

struct CardDesign {
    QString objectName;
    QString title;
    QString description;       // with icon tokens
    CardKind kind = CardKind::Advancement;
    QString set = QStringLiteral("base");  // "base", "starwick", "briarmoor", "skyloom"
    int level = 0;             // Advancements 0 to 3 (0: starting card), Tarn cards 1 or 2
    int cost = 0;              // an Advancement's mana cost
    QMap<QString, int> spiritCost;  // a Tarn card's cost by icon name ("forest", "wild", ...)
    QMap<QString, int> yields;      // an Advancement's resources by icon name ("mana", ...)
    int finalVP = 0;
    int negativeVP = 0;
};

// Resource names of the card data ("ForestSpirit", "TurnVP") as icon names ("forest", "turnvp").
QString IconNameOfResource(const QString& resource);

inline constexpr const char* kCardTextsFile = "texts_en.json";

class CardDesignCatalogue {
public:
    // Reads every design file of the folder (advancements, tarncards, amulets, leaders: each
    // optional) and the texts file for names and descriptions: the folder's own
    // "texts_en.json" unless another is named. Malformed files, and a named texts file that
    // cannot be read, are logged; what was read stays.
    static CardDesignCatalogue Load(const std::filesystem::path& cardsFolder,
                                    const std::filesystem::path& textsFile = {}, const QString& set = QStringLiteral("base"));

    void Add(CardDesign design) { _designs.push_back(std::move(design)); }
    const std::vector<CardDesign>& Designs() const { return _designs; }
    const CardDesign* Find(const QString& objectName) const;

private:
    std::vector<CardDesign> _designs;
};

}  // namespace kt
