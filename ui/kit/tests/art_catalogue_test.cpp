/*
 * Checks the art catalogue against the card designs on disk and the painter that uses it. The
 * tests cover three things: each shipped design has a look of its own, faulty records are reported
 * without losing sound ones, and painting gives repeatable, distinct pictures. Designs are loaded
 * from the asset bundles, and pictures are compared by a hash of their pixels.
 */
#include "ui/kit/art/card_art_catalogue.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <map>
#include <set>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/art/card_art_painter.h"
#include "ui/kit/art/card_art_scene.h"

namespace kt {
namespace {

// Every design of every set, as the game reads them.
std::vector<CardDesign> EveryDesign() {
    std::vector<CardDesign> all;
    for (const QString set : {"base", "starwick", "briarmoor", "skyloom"}) {
        // The base set's folder is called "cards"; the other sets' folders carry the set's own
        // name.
        const auto folder = std::filesystem::path(KT_SOURCE_DIR "/assets/bundles") / (set == "base" ? std::string("cards") : set.toStdString());
        const auto designs = CardDesignCatalogue::Load(folder, {}, set).Designs();
        all.insert(all.end(), designs.begin(), designs.end());
    }
    return all;
}

QByteArray ArtHash(const CardDesign& d) {
    // A fixed size and format make hashes comparable. At four bytes a pixel the rows have no
    // padding, so the hash covers 96 * 80 * 4 = 30720 bytes of pixels and nothing else.
    QImage image(96, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintCardArt(p, QRectF(0, 0, 96, 80), d);
    // Painting must be finished before the bits are read.
    p.end();
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()), QCryptographicHash::Sha256);
}

class ArtCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }
};

// Each design of each set (leaders and amulets too) has its own record, with a motif that has a
// painter; no two designs of a set share a motif and a palette unless the record says why.
TEST_F(ArtCatalogueTest, EveryDesignHasItsOwnLook) {
    const ArtCatalogue& catalogue = ArtCatalogue::Shipped();
    EXPECT_TRUE(catalogue.Errors().isEmpty()) << catalogue.Errors().join("\n").toStdString();
    const auto designs = EveryDesign();
    // Guards against an empty or partial load, with which the loops below would pass having
    // checked little or nothing.
    ASSERT_GT(designs.size(), 150u);
    std::map<std::tuple<QString, QString, QString>, std::vector<const ArtLook*>> byLook;
    std::set<CardKind> kinds;
    for (const auto& d : designs) {
        const ArtLook* look = catalogue.Find(d.set, d.objectName);
        ASSERT_NE(look, nullptr) << d.set.toStdString() << "/" << d.objectName.toStdString();
        // Find falls back to a design of the same name in another set, so a non-null result alone
        // doesn't prove that this set has a record.
        EXPECT_EQ(look->set, d.set) << d.objectName.toStdString() << " borrows another set's look";
        EXPECT_NE(art::FindMotif(look->motif), nullptr) << look->motif.toStdString() << " has no painter";
        byLook[{look->set, look->motif, look->palette}].push_back(look);
        kinds.insert(d.kind);
    }
    EXPECT_EQ(kinds.size(), 4u);  // every kind of card was among them
    for (const auto& [key, looks] : byLook) {
        if (looks.size() < 2) continue;
        // One design in a group may go without a reason, as the one the others share with. Three
        // designs with one look need two notes: with only one, unexplained is 2 and the check
        // fails.
        int unexplained = 0;
        for (const ArtLook* look : looks) unexplained += look->shares.isEmpty();
        EXPECT_LE(unexplained, 1) << std::get<0>(key).toStdString() << ": " << looks.size() << " designs paint " << std::get<1>(key).toStdString()
                                  << " in " << std::get<2>(key).toStdString();
    }
}

TEST_F(ArtCatalogueTest, FaultyRecordsAreNamedAndTheSoundOnesKept) {
    // Palette "p" is complete; "bad" has an invalid colour and lacks three others, so its error is
    // expected in every case below, whichever record is tested.
    const QByteArray palette = R"("palettes": {"p": {"far": "#111111", "near": "#222222", "ground": "#333333", "accent": "#444444", "subject": "#555555"},
                                               "bad": {"far": "#111111", "near": "not a colour"}})";
    const struct {
        const char* record;
        const char* error;
    } cases[] = {
        {R"({"set": "base", "design": "A"})", "without its set, design or motif"},
        {R"({"set": "base", "design": "A", "motif": "fox", "palette": "p", "sky": "noon"})", "unknown sky noon"},
        {R"({"set": "base", "design": "A", "motif": "fox", "palette": "p", "light": "lamp"})", "unknown light lamp"},
        {R"({"set": "base", "design": "A", "motif": "fox", "palette": "p", "sky": "day", "light": "moon"})", "the moon in a day sky"},
        {R"({"set": "base", "design": "A", "motif": "fox", "palette": "bad"})", "unknown palette bad"},
        {R"({"set": "base", "design": "Sound", "motif": "owl", "palette": "p"})", "listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // The sound record comes first and the faulty one after it, so the last case repeats a
        // design already listed.
        const QByteArray json = "{" + palette + R"(, "designs": [{"set": "base", "design": "Sound", "motif": "owl", "palette": "p"}, )" + c.record + "]}";
        const ArtCatalogue catalogue = ArtCatalogue::Parse(json);
        EXPECT_TRUE(catalogue.Errors().join("\n").contains(c.error)) << catalogue.Errors().join("\n").toStdString();
        EXPECT_TRUE(catalogue.Errors().join("\n").contains("palette bad lacks a colour"));
        // Exactly one look must survive, the sound one. This is an assertion because the next line
        // dereferences what Find returns.
        ASSERT_EQ(catalogue.Looks().size(), 1u);
        EXPECT_EQ(catalogue.Find("base", "Sound")->motif, "owl");
        // Compares pointers: the fallback returns the same record, not a copy.
        EXPECT_EQ(catalogue.Find("starwick", "Sound"), catalogue.Find("base", "Sound"));  // by name when the set has none
    }
    // Text that isn't JSON, valid JSON with an array at its root, and empty input each give one
    // error and no looks.
    for (const QByteArray& broken : {QByteArray("not json"), QByteArray("[1, 2]"), QByteArray()}) {
        const ArtCatalogue catalogue = ArtCatalogue::Parse(broken);
        EXPECT_TRUE(catalogue.Looks().empty());
        EXPECT_EQ(catalogue.Errors().size(), 1);
    }
}

// The same design paints the same pixels every time; no two designs paint the same picture, and
// a design the catalogue does not know still gets one.
TEST_F(ArtCatalogueTest, PaintingIsDeterministicAndEveryPictureIsItsOwn) {
    std::map<QByteArray, QString> seen;
    for (const auto& d : EveryDesign()) {
        const QByteArray first = ArtHash(d);
        EXPECT_EQ(first, ArtHash(d)) << d.objectName.toStdString();
        // When the hash is already there, emplace keeps the earlier entry, so the message can name
        // the design that painted the picture first.
        const auto [it, fresh] = seen.emplace(first, d.set + "/" + d.objectName);
        EXPECT_TRUE(fresh) << d.objectName.toStdString() << " paints the same picture as " << it->second.toStdString();
    }
    // Only the name is set; the picture must be repeatable and differ from that of every known
    // design.
    CardDesign unknown;
    unknown.objectName = "NoSuchDesign";
    EXPECT_EQ(ArtHash(unknown), ArtHash(unknown));
    EXPECT_FALSE(seen.count(ArtHash(unknown)));
}

// Creatures, spirits and landscapes as the catalogue has them.
TEST_F(ArtCatalogueTest, MotifKindsComeFromTheCatalogue) {
    const std::pair<const char*, ArtMotif> cases[] = {{"ArgentOwl", ArtMotif::Creature}, {"Pridelord", ArtMotif::Creature},
                                                      {"CrystalCavern", ArtMotif::Spirit}, {"SplitRock", ArtMotif::Landscape}};
    for (const auto& [name, kind] : cases) {
        // Built by hand with just a set and a name, so no card text or other data can influence
        // the motif.
        CardDesign d;
        d.set = "skyloom";
        d.objectName = name;
        EXPECT_EQ(MotifFor(d), kind) << name;
    }
}

}  // namespace
}  // namespace kt
