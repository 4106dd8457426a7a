#pragma once
// What each design's art shows, as data: per design of every set its motif (the subject the
// picture is about, with a variant where one painter serves several subjects), its sky (the time
// of day or the weather), its light (the sun, the moon, none, or the subject's own glow) and its
// palette (the land's, the accent's and the subject's colours, named and defined in the same
// file). The game's catalogue is the file card_art.json, built into the kit's resources.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace kt {

struct ArtPalette {
    QColor far, near, ground, accent, subject;
};

struct ArtLook {
    QString set, design;
    QString motif, variant;
    QString sky = QStringLiteral("day");  // dawn, day, golden, dusk, twilight, night, storm, mist
    QString light = QStringLiteral("sun");  // sun, moon (night only), none, glow
    QString palette;
    QString shares;  // why this design may share its motif and palette with another of its set
};

class ArtCatalogue {
public:
    // Reads a catalogue's JSON text. What is wrong (not JSON, a record without its design or
    // motif, an unknown sky, light or palette, the moon in a sky that is not night, a design
    // listed twice) is said in Errors(); the records that are sound are kept.
    static ArtCatalogue Parse(const QByteArray& json);
    // The game's catalogue, read from the kit's resources once.
    static const ArtCatalogue& Shipped();

    // The record of `design` in `set`; failing that, of a design of that name in any set.
    const ArtLook* Find(const QString& set, const QString& design) const;
    const ArtPalette* Palette(const QString& name) const;
    const std::vector<ArtLook>& Looks() const { return _looks; }
    const QStringList& Errors() const { return _errors; }

    static const QStringList& Skies();
    static const QStringList& Lights();

private:
    std::vector<ArtLook> _looks;
    std::map<QString, ArtPalette> _palettes;
    QStringList _errors;
};

}  // namespace kt
