/*
 * Turns the catalogue's JSON into checked looks and palettes, gathering complaints as text instead
 * of failing as a whole. Parse reads the palettes before the designs, because each design is
 * tested against the palettes already kept: a bad palette also drops the designs that name it.
 * Shipped runs Parse once on the built-in resource and logs what was wrong. Find and Palette
 * return pointers into the catalogue's own containers, so these last no longer than the catalogue
 * they came from.
 */
#include "ui/kit/art/card_art_catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "engine/log.h"

namespace kt {

const QStringList& ArtCatalogue::Skies() {
    static const QStringList skies = {"dawn", "day", "golden", "dusk", "twilight", "night", "storm", "mist"};
    return skies;
}

const QStringList& ArtCatalogue::Lights() {
    static const QStringList lights = {"sun", "moon", "none", "glow"};
    return lights;
}

ArtCatalogue ArtCatalogue::Parse(const QByteArray& json) {
    ArtCatalogue c;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Text that fails to parse gives a null document, so this one test catches both broken JSON
    // and valid JSON whose top level is an array.
    if (!doc.isObject()) {
        c._errors << QStringLiteral("the card art catalogue is not a JSON object: %1").arg(error.errorString());
        return c;
    }
    const QJsonObject root = doc.object();
    const QJsonObject palettes = root.value("palettes").toObject();
    for (auto it = palettes.begin(); it != palettes.end(); ++it) {
        const QJsonObject p = it.value().toObject();
        ArtPalette palette;
        bool sound = true;
        auto colour = [&](const char* key) {
            // A missing key reads as an empty string, which makes an invalid QColor, so an absent
            // colour and a misspelt one are caught alike.
            const QColor col = QColor::fromString(p.value(key).toString());
            if (!col.isValid()) sound = false;
            return col;
        };
        palette.far = colour("far");
        palette.near = colour("near");
        palette.ground = colour("ground");
        palette.accent = colour("accent");
        palette.subject = colour("subject");
        if (!sound) {
            c._errors << QStringLiteral("palette %1 lacks a colour or has one that is not a colour").arg(it.key());
            continue;
        }
        c._palettes.emplace(it.key(), palette);
    }
    for (const QJsonValue& v : root.value("designs").toArray()) {
        const QJsonObject o = v.toObject();
        ArtLook look;
        look.set = o.value("set").toString();
        look.design = o.value("design").toString();
        look.motif = o.value("motif").toString();
        look.variant = o.value("variant").toString();
        // The struct's own defaults are the fallback: a record that leaves out both sky and light
        // gets "day" and "sun".
        look.sky = o.value("sky").toString(look.sky);
        look.light = o.value("light").toString(look.light);
        look.palette = o.value("palette").toString();
        look.shares = o.value("shares").toString();
        const QString name = look.set + "/" + look.design;
        if (look.set.isEmpty() || look.design.isEmpty() || look.motif.isEmpty()) {
            c._errors << QStringLiteral("a record without its set, design or motif: %1").arg(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
            continue;
        }
        QStringList wrong;
        if (!Skies().contains(look.sky)) wrong << "unknown sky " + look.sky;
        if (!Lights().contains(look.light)) wrong << "unknown light " + look.light;
        // The defaults count here too: "moon" with no sky given is refused, since the sky is then
        // "day".
        if (look.light == "moon" && look.sky != "night") wrong << "the moon in a " + look.sky + " sky";
        if (!c._palettes.count(look.palette)) wrong << "unknown palette " + look.palette;
        // Only accepted looks are compared, so a refused record does not block a later sound one
        // of the same name.
        for (const auto& other : c._looks)
            if (other.set == look.set && other.design == look.design) wrong << "listed twice";
        if (!wrong.isEmpty()) {
            c._errors << name + ": " + wrong.join(", ");
            continue;
        }
        c._looks.push_back(std::move(look));
    }
    return c;
}

const ArtCatalogue& ArtCatalogue::Shipped() {
    // Read once and never changed after: every painter thread shares it.
    static const ArtCatalogue shipped = [] {
        QFile file(QStringLiteral(":/kt/art/card_art.json"));
        ArtCatalogue c = file.open(QIODevice::ReadOnly) ? Parse(file.readAll()) : ArtCatalogue{};
        // The file is still open after a successful read, so isOpen() tells whether the open
        // worked.
        if (!file.isOpen()) c._errors << QStringLiteral("the card art catalogue is missing from the kit's resources");
        for (const QString& e : c._errors) Log::Error("Card art: " + e.toStdString());
        return c;
    }();
    return shipped;
}

const ArtLook* ArtCatalogue::Find(const QString& set, const QString& design) const {
    // Without an exact match the first look of that design in catalogue order wins; nullptr means
    // no set has it.
    const ArtLook* byName = nullptr;
    for (const auto& look : _looks) {
        if (look.design != design) continue;
        if (look.set == set) return &look;
        if (!byName) byName = &look;
    }
    return byName;
}

const ArtPalette* ArtCatalogue::Palette(const QString& name) const {
    const auto it = _palettes.find(name);
    return it == _palettes.end() ? nullptr : &it->second;
}

}  // namespace kt
