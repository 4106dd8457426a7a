/*
 * Builds the card views' look tables from JSON, answers lookups in them, and drives the seeded
 * glow. Load reads and parses the file and FromJson fills a CardLooks through small helpers that
 * throw on bad data; FromJson catches this, so a fault yields an error text and no partial result.
 * Lookups that miss fall back to a default, an empty string or null instead of throwing. GlowImage
 * stands apart from the tables: it holds seed, colours, texture and opacity, and tweens the
 * colours and opacity through its own properties.
 */
#include "ui/cards/views/card_looks.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace kt {

const KTPlayerSpriteData& KTPlayerSpriteCollection::GetPlayerSpriteData(int clanIdx) const {
    // Tested as an int first, since a negative index cast to size_t would become a huge one.
    if (clanIdx >= 0 && clanIdx < Count()) return _clans[static_cast<std::size_t>(clanIdx)];
    Log::Error("No clan look for clan index " + std::to_string(clanIdx));
    return _clans.empty() ? _empty : _clans.front();
}

QString KTSpriteCollection::Find(const std::vector<Icon>& icons, const QString& name) {
    // Goes in list order, so of two icons with the same name the first is found.
    for (const auto& icon : icons)
        if (icon.name.compare(name, Qt::CaseInsensitive) == 0) return icon.image;
    Log::Warning("Cannot find sprite: " + name.toStdString());
    return {};
}

// FromJson fills Upper, Middle and Lower, so asking for eSlot::All, for example, ends at the error
// log with an empty string.
QString KTSpriteCollection::GetCardSlotSprite(eSlot slot) const {
    if (auto it = _cardSlotSprites.find(slot); it != _cardSlotSprites.end()) return it->second;
    Log::Error("No slot tab for slot " + std::string(SlotName(slot)));
    return {};
}

QString KTSpriteCollection::LeaderBorder(bool upgraded) const {
    const std::size_t i = upgraded ? 1 : 0;
    // The number of borders is not checked on loading: with a single entry the upgraded side gets
    // an empty string, and nothing is logged.
    return i < _leaderBorders.size() ? _leaderBorders[i] : QString();
}

// The match is exact, case included. The result points into this object's map, so it must not be
// kept beyond it.
const CardArtTemplate* CardLooks::FindTemplate(const QString& name) const {
    auto it = artTemplates.find(name);
    return it == artTemplates.end() ? nullptr : &it->second;
}

namespace {

// Throws when the key is missing or its value is not a string; FromJson turns that into its error
// text.
QString Str(const nlohmann::json& j, const char* key) {
    return QString::fromStdString(j.at(key).get<std::string>());
}

QColor Colour(const nlohmann::json& j, const char* key) {
    const QColor c(QString::fromStdString(j.at(key).get<std::string>()));
    // QColor does not throw on text it cannot read but becomes invalid, so the check is made here.
    if (!c.isValid()) throw std::invalid_argument(std::string("bad colour in ") + key);
    return c;
}

std::vector<KTSpriteCollection::Icon> Icons(const nlohmann::json& j) {
    std::vector<KTSpriteCollection::Icon> out;
    for (const auto& e : j) out.push_back({Str(e, "name"), Str(e, "image")});
    return out;
}

QPointF Point(const nlohmann::json& j, const char* key) {
    // A missing point means (0, 0), but one that is present needs two numbers, or at() or get()
    // throws.
    if (!j.contains(key)) return {};
    const auto& p = j.at(key);
    return {p.at(0).get<double>(), p.at(1).get<double>()};
}

// The numbers are the keys of CardArtTemplate::stateObjects. Template walks this whole table, so a
// state added here becomes required in each art template.
const std::map<std::string, int>& StateNames() {
    static const std::map<std::string, int> names{{"Small", 0}, {"SmallHighlighted", 1}, {"Large", 2}, {"Zoomed", 3}};
    return names;
}

CardArtTemplate Template(const std::string& name, const nlohmann::json& j) {
    CardArtTemplate t;
    t.name = QString::fromStdString(name);
    for (const auto& l : j.at("layers"))
        t.layers.push_back({Str(l, "name"), Str(l, "image"), l.value("group", true), l.value("animated", false)});
    t.smallPosition = Point(j, "smallPosition");
    t.largePosition = Point(j, "largePosition");
    t.smallScale = j.value("smallScale", 1.0);
    t.largeScale = j.value("largeScale", 1.0);
    for (const auto& [stateName, state] : StateNames()) {
        // Every state must be described: a state change reads both the state left and the one set.
        const auto& entries = j.at("states").at(stateName);
        // Creates the list even when the state has no entries, so a later lookup finds an empty
        // list rather than no key.
        auto& list = t.stateObjects[state];
        for (const auto& e : entries) {
            CardArtStateEntry s;
            s.target = Str(e, "target");
            s.isStaticFG = e.value("staticFG", false);
            s.isAnimatedFG = e.value("animatedFG", false);
            // Either key is enough: an entry with just "scale": 0.5 counts as variable and gets
            // position (0, 0).
            s.variablePosition = e.contains("position") || e.contains("scale");
            s.position = Point(e, "position");
            s.scale = e.value("scale", 1.0);
            bool known = false;
            // The layers were read first so that targets can be checked here; a misspelt target
            // fails the load.
            for (const auto& l : t.layers) known = known || l.name == s.target;
            if (!known) throw std::invalid_argument("state " + stateName + " names an unknown layer " + s.target.toStdString());
            list.push_back(s);
        }
    }
    return t;
}

}  // namespace

std::optional<CardLooks> CardLooks::FromJson(const nlohmann::json& j, std::string* error) {
    // Names the section being read and is moved on as reading proceeds, so the catch below can say
    // where it failed, as in "clans: no clans".
    std::string part = "clans";
    try {
        std::vector<KTPlayerSpriteData> clans;
        // The order in the array sets the clan index, so the second entry is clan 1. Each key read
        // here is required.
        for (const auto& c : j.at("clans")) {
            KTPlayerSpriteData d;
            d.Name = Str(c, "name");
            d.PlayerIcon = Str(c, "PlayerIcon");
            d.PlayerIconGlow = Str(c, "PlayerIconGlow");
            d.CardSleeveSprite = Str(c, "CardSleeveSprite");
            d.CardBackSprite = Str(c, "CardBackSprite");
            d.TarnFrameLevel1Sprite = Str(c, "TarnFrameLevel1Sprite");
            d.TarnFrameLevel2Sprite = Str(c, "TarnFrameLevel2Sprite");
            d.FieldButtonSprite = Str(c, "FieldButtonSprite");
            d.DeckCountSprite = Str(c, "DeckCountSprite");
            d.GlassPanelSprite = Str(c, "GlassPanelSprite");
            d.GlassPanelSpriteBorderless = Str(c, "GlassPanelSpriteBorderless");
            d.EdgedGlassPanelSprite = Str(c, "EdgedGlassPanelSprite");
            d.HUDGlowSprite = Str(c, "HUDGlowSprite");
            d.TextGlowColour = Colour(c, "TextGlowColour");
            d.ParticleGlowColour = Colour(c, "ParticleGlowColour");
            d.GlowBaseColour = Colour(c, "GlowBaseColour");
            d.GlowMiddleColour = Colour(c, "GlowMiddleColour");
            d.GlowOuterColour = Colour(c, "GlowOuterColour");
            d.ChatColour = Colour(c, "ChatColour");
            clans.push_back(std::move(d));
        }
        // Ensures that loaded looks have a first clan for GetPlayerSpriteData to fall back on.
        if (clans.empty()) throw std::invalid_argument("no clans");
        part = "sprites";
        const auto& s = j.at("sprites");
        std::map<eSlot, QString> tabs;
        for (const auto& [name, slot] : {std::pair{"Upper", eSlot::Upper}, {"Middle", eSlot::Middle}, {"Lower", eSlot::Lower}})
            tabs[slot] = Str(s.at("cardSlotSprites"), name);
        std::vector<QString> borders;
        for (const auto& b : s.at("leaderBorders")) borders.push_back(QString::fromStdString(b.get<std::string>()));
        CardLooks looks;
        looks.clans = KTPlayerSpriteCollection(std::move(clans));
        looks.sprites = KTSpriteCollection(Icons(s.at("currencyIcons")), Icons(s.at("harvestYieldIcons")), std::move(tabs),
                                           Str(s, "tarnLevel1Frame"), Str(s, "tarnLevel2Frame"), std::move(borders));
        part = "deck card";
        for (const auto& g : j.at("deckCard").at("slotGuides")) {
            const std::string slot = g.at("slot").get<std::string>();
            const eSlot key = slot == "Upper" ? eSlot::Upper : slot == "Middle" ? eSlot::Middle
                            : slot == "Lower" ? eSlot::Lower : slot == "All" ? eSlot::All : eSlot::None;
            // None serves as the mark for an unmatched name, so "upper" in lower case is refused,
            // and so is "None" itself.
            if (key == eSlot::None) throw std::invalid_argument("unknown slot " + slot);
            looks.deckCardSlotGuides.emplace_back(key, Point(g, "position"));
        }
        for (const auto& [name, t] : j.at("artTemplates").items()) {
            part = "art template " + name;
            looks.artTemplates.emplace(QString::fromStdString(name), Template(name, t));
        }
        return looks;
    } catch (const std::exception& e) {
        if (error) *error = part + ": " + e.what();
        return std::nullopt;
    }
}

CardLooks CardLooks::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    std::ifstream in(file);
    std::optional<CardLooks> looks;
    if (!in) {
        why = "cannot be read";
    } else {
        // The false turns parse exceptions off; broken text comes back as a discarded value,
        // tested next.
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) why = "is not JSON";
        else looks = FromJson(j, &why);
    }
    if (looks) return std::move(*looks);
    const std::string message = "Card looks " + file.string() + ": " + why;
    Log::Error(message);
    if (error) *error = message;
    // The caller gets empty looks with a clan count of 0. On success `error` is left untouched, so
    // it should be empty beforehand.
    return CardLooks{};
}

void GlowImage::Init(int seed) {
    // The other two overloads pass through here as well, so the count rises once per glow,
    // whichever is called first.
    if (_firstInit) ++_materialCopies;  // the image draws with its own copy from now on
    _seed = static_cast<double>(seed);
    _firstInit = false;
    emit changed();
}

void GlowImage::Init(int seed, const QColor& base, const QColor& middle, const QColor& outer, double fadeDuration) {
    Init(seed);
    // A colour tween still running would write over the colours set below.
    for (auto& t : _colourTweens) t->Kill();
    _colourTweens.clear();
    if (fadeDuration <= 0 || !_tweens) {
        _base = base, _middle = middle, _outer = outer;
        emit changed();
        return;
    }
    // The tweens find their targets by name, so these strings must match the Q_PROPERTY names of
    // GlowImage.
    for (auto [prop, to] : {std::pair{"baseColour", base}, {"middleColour", middle}, {"outerColour", outer}})
        _colourTweens.push_back(_tweens->Color(this, to, fadeDuration, prop)->SetEase(Ease::OutSine));
}

void GlowImage::Init(int seed, const QString& texture) {
    Init(seed);
    _texture = texture;
    emit changed();
}

void GlowImage::FadeTo(double opacity, double duration) {
    if (_fade) _fade->Kill();
    _fade.reset();
    // Without a tween runner a timed fade jumps straight to its final opacity.
    if (duration <= 0 || !_tweens) {
        setOpacity(opacity);
        return;
    }
    _fade = _tweens->Property(this, "opacity", opacity, duration);
}

}  // namespace kt
