#pragma once
// The clans' looks and the shared icons, read from an authored JSON file (assets/ui/card_looks.json),
// and the seeded glow that every glowing element of a card view uses.
//
//   KTPlayerSpriteData        one clan: picture ids (image provider ids such as "back/2") and colours
//   KTPlayerSpriteCollection  every clan, by clan index
//   KTSpriteCollection        the harvest-yield and currency icons (by name), slot tabs, Tarn frames,
//                             the leader borders
//   GlowImage                 a glow's seed, three colours and opacity; the QML glow binds to them
//
// Nothing here is a constant of the code: a new clan or icon is an edit of the JSON file. A file
// that cannot be read or lacks a part gives a clear error from Load and no half-filled looks.

// First: see rules_model.h.
#include "ui/cards/views/rules_model.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/slots.h"
#include "ui/host/tween.h"

namespace kt {

struct KTPlayerSpriteData {
    QString PlayerIcon, PlayerIconGlow, CardSleeveSprite, CardBackSprite, TarnFrameLevel1Sprite,
        TarnFrameLevel2Sprite, FieldButtonSprite, DeckCountSprite, GlassPanelSprite,
        GlassPanelSpriteBorderless, EdgedGlassPanelSprite, HUDGlowSprite;
    QColor TextGlowColour, ParticleGlowColour, GlowBaseColour, GlowMiddleColour, GlowOuterColour, ChatColour;
    QString Name;
};

class KTPlayerSpriteCollection {
public:
    KTPlayerSpriteCollection() = default;
    explicit KTPlayerSpriteCollection(std::vector<KTPlayerSpriteData> clans) : _clans(std::move(clans)) {}
    // The clan's record. An index outside the table is logged and answered with clan 0's record,
    // so a damaged seat configuration shows a card in the wrong colours rather than crashing.
    const KTPlayerSpriteData& GetPlayerSpriteData(int clanIdx) const;
    int Count() const { return static_cast<int>(_clans.size()); }

private:
    std::vector<KTPlayerSpriteData> _clans;
    KTPlayerSpriteData _empty;
};

class KTSpriteCollection {
public:
    struct Icon {
        QString name;
        QString image;
    };
    KTSpriteCollection() = default;
    KTSpriteCollection(std::vector<Icon> currency, std::vector<Icon> harvest, std::map<eSlot, QString> tabs,
                       QString tarn1, QString tarn2, std::vector<QString> leaderBorders)
        : _currencyIcons(std::move(currency)), _harvestYieldIcons(std::move(harvest)), _cardSlotSprites(std::move(tabs)),
          _tarnLevel1Frame(std::move(tarn1)), _tarnLevel2Frame(std::move(tarn2)), _leaderBorders(std::move(leaderBorders)) {}

    // The icon whose name equals `icon` (case-insensitively); the whole name must match, so
    // "Wild" never finds "WildCost". A missing icon logs "Cannot find sprite: <name>" and gives "".
    QString GetCurrencyIcon(const QString& icon) const { return Find(_currencyIcons, icon); }
    QString GetHarvestYieldIcon(const QString& icon) const { return Find(_harvestYieldIcons, icon); }
    // The tab of a slot; a slot without one is logged and gives "".
    QString GetCardSlotSprite(eSlot slot) const;
    // Level 1: the level-1 frame; any other level: the level-2 frame.
    QString GetTarnFrame(int tarnLevel) const { return tarnLevel == 1 ? _tarnLevel1Frame : _tarnLevel2Frame; }
    // Entry 0 the start side's border, entry 1 the upgraded side's.
    QString LeaderBorder(bool upgraded) const;

private:
    static QString Find(const std::vector<Icon>& icons, const QString& name);
    std::vector<Icon> _currencyIcons, _harvestYieldIcons;
    std::map<eSlot, QString> _cardSlotSprites;
    QString _tarnLevel1Frame, _tarnLevel2Frame;
    std::vector<QString> _leaderBorders;
};

// One layer of an art template: a picture (with "{design}" standing for the card's design name),
// where it sits, and how it fades.
struct CardArtLayerConfig {
    QString name;
    QString image;
    bool hasGroup = true;     // fades as a group; without one it is switched at once
    bool animated = false;    // carries an animation (CardAnim)
};
struct CardArtStateEntry {
    QString target;
    bool isStaticFG = false, isAnimatedFG = false, variablePosition = false;
    QPointF position;
    double scale = 1;
};
struct CardArtTemplate {
    QString name;
    std::vector<CardArtLayerConfig> layers;
    QPointF smallPosition, largePosition;
    double smallScale = 1, largeScale = 1;
    // Per state (Small 0, SmallHighlighted 1, Large 2, Zoomed 3), the visible layers.
    std::map<int, std::vector<CardArtStateEntry>> stateObjects;
};

// Everything the card views read from the looks file.
struct CardLooks {
    KTPlayerSpriteCollection clans;
    KTSpriteCollection sprites;
    std::map<QString, CardArtTemplate> artTemplates;
    // Where a deck card's slot views sit, in the order every walk over the slots takes.
    std::vector<std::pair<eSlot, QPointF>> deckCardSlotGuides;

    // Reads the file; on any fault the error names the file and the part, and nothing is returned.
    static CardLooks Load(const std::filesystem::path& file, std::string* error);
    static std::optional<CardLooks> FromJson(const nlohmann::json& j, std::string* error);
    const CardArtTemplate* FindTemplate(const QString& name) const;
};

// The glow behind usable and affordable cards. The QML glow draws from the seed and the three
// colours; views fade `opacity`.
class GlowImage : public QObject {
    Q_OBJECT
    Q_PROPERTY(double seed READ seed NOTIFY changed)
    Q_PROPERTY(QColor baseColour READ baseColour WRITE setBaseColour NOTIFY changed)
    Q_PROPERTY(QColor middleColour READ middleColour WRITE setMiddleColour NOTIFY changed)
    Q_PROPERTY(QColor outerColour READ outerColour WRITE setOuterColour NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
    Q_PROPERTY(QString texture READ texture NOTIFY changed)

public:
    explicit GlowImage(TweenRunner* tweens, QObject* parent = nullptr) : QObject(parent), _tweens(tweens) {}

    void Init(int seed);
    void Init(int seed, const QColor& base, const QColor& middle, const QColor& outer, double fadeDuration);
    void Init(int seed, const QString& texture);
    // Fades the opacity (0 s: at once); a running fade is stopped first.
    void FadeTo(double opacity, double duration);

    double seed() const { return _seed; }
    QColor baseColour() const { return _base; }
    QColor middleColour() const { return _middle; }
    QColor outerColour() const { return _outer; }
    double opacity() const { return _opacity; }
    bool shown() const { return _shown; }
    QString texture() const { return _texture; }
    bool FirstInit() const { return _firstInit; }
    int MaterialCopies() const { return _materialCopies; }
    void setBaseColour(const QColor& c) { _base = c; emit changed(); }
    void setMiddleColour(const QColor& c) { _middle = c; emit changed(); }
    void setOuterColour(const QColor& c) { _outer = c; emit changed(); }
    void setOpacity(double o) { _opacity = o; emit changed(); }
    void setShown(bool s) { if (_shown != s) { _shown = s; emit changed(); } }

signals:
    void changed();

private:
    TweenRunner* _tweens;
    double _seed = 0;
    QColor _base, _middle, _outer;
    // Off until a view lights it: most glows are off most of the time.
    double _opacity = 0;
    bool _shown = true;
    QString _texture;
    bool _firstInit = true;
    int _materialCopies = 0;
    TweenPtr _fade;
    std::vector<TweenPtr> _colourTweens;
};

}  // namespace kt
