#pragma once
// The printed information of an Advancement or leader: name, description rows (the card's own
// and one lent ability on top), guardians, final victory points, cost, level pips and the
// eclipsable mark. Also the small token lists of the yield tabs and Tarn cards.
//
// The panels are presentation copies: they read the card data and never the live game state,
// so a temporary modifier shown on them changes nothing in the rules.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QList>
#include <QObject>
#include <QString>
#include <vector>

#include "rules/card_data.h"
#include "rules/currency.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/views/object_list_model.h"

namespace kt {

// One token; its list reuses it for the next card, so a row of tokens keeps its items.
class ResourceTokenEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(int resourceType READ resourceType NOTIFY changed)
    Q_PROPERTY(QString image READ sprite NOTIFY changed)
    Q_PROPERTY(double alpha READ opacity NOTIFY changed)
public:
    ResourceTokenEntry(Currency::eCurrencyType type, bool isModified, QString sprite, QObject* parent)
        : QObject(parent), ResourceType(type), image(std::move(sprite)), alpha(isModified ? 0.5 : 1.0) {}
    void Set(Currency::eCurrencyType type, bool isModified, const QString& sprite);
    int resourceType() const { return static_cast<int>(ResourceType); }
    QString sprite() const { return image; }
    double opacity() const { return alpha; }
    Currency::eCurrencyType ResourceType;
    QString image;
    double alpha;
signals:
    void changed();
};

// One icon per resource token (spirit costs, yields), the modified ones dimmed.
class SpiritTokenList : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> tokens READ tokens NOTIFY changed)
    Q_PROPERTY(QObject* tokenModel READ tokenModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    SpiritTokenList(const CardViewServices& services, QObject* parent);
    void Init(const Currency& cardCurrency, const Currency& modifiedResources, bool isTarnCard);
    // A list filled by hand: Begin, AddTokens for each kind, End (which tells the items).
    void Begin();
    void AddTokens(Currency::eCurrencyType type, int numTokens, int numModified, const QString& sprite);
    void End() { emit changed(); }
    void Clear();
    const std::vector<ResourceTokenEntry*>& TokensContainer() const { return _tokens; }
    QList<QObject*> tokens() const { return {_tokens.begin(), _tokens.end()}; }
    // Every token made so far, the shown ones (`count`) first: a Repeater over it shows the first
    // `count` and keeps its delegates from card to card.
    ObjectListModel* tokenModel() const { return _model; }
    int count() const { return static_cast<int>(_tokens.size()); }
signals:
    void changed();
private:
    const CardViewServices* _services;
    std::vector<ResourceTokenEntry*> _tokens;
    std::vector<ResourceTokenEntry*> _spare;  // made for an earlier card, reused first
    ObjectListModel* _model;
};

class GuardianList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QList<bool> temporary READ temporaryList NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
public:
    using QObject::QObject;
    void Init(const Currency& cardCurrency);
    void UpdateFromModification(const Currency& cardCurrency, int numOfTemporary);
    int count() const { return static_cast<int>(_temporary.size()); }
    QList<bool> temporaryList() const { return {_temporary.begin(), _temporary.end()}; }
    bool shown() const { return _shown; }
signals:
    void changed();
private:
    std::vector<bool> _temporary;
    bool _shown = false;
};

// One description row: the card's own ability or a lent one.
class AdvancementDescriptionTemplate : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool minimised READ minimised NOTIFY changed)
    Q_PROPERTY(double textOpacity READ textOpacity WRITE setTextOpacity NOTIFY changed)
    Q_PROPERTY(bool temporary READ HasTempAbility NOTIFY changed)
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
public:
    AdvancementDescriptionTemplate(const CardViewServices& services, QObject* parent);
    void Init(const AdvancementData& advancement, const KTPlayerSpriteData& spriteData, int glowSeed);
    void Init(const AdvancementAbilityBehaviour& ability);
    void SetDescriptionMinimised(bool minimised, bool animate);
    void ToggleHighlight(bool isHighlighted) { _glow->FadeTo(isHighlighted ? 1 : 0, 0.2); }
    bool DoesAdvancementMatch(const AdvancementData* data, const AdvancementAbilityBehaviour* ability) const;
    void RemoveTempAbility();
    bool HasTempAbility() const { return _tempAbility != nullptr; }
    GlowImage* Glow() const { return _glow; }
    QObject* glowObject() const { return _glow; }
    QString text() const { return _text; }
    bool minimised() const { return _minimised; }
    double textOpacity() const { return _textOpacity; }
    void setTextOpacity(double o) { _textOpacity = o; emit changed(); }
    bool shown = false;
signals:
    void changed();
private:
    const CardViewServices* _services;
    GlowImage* _glow;
    QString _text;
    bool _minimised = false;
    double _textOpacity = 1;
    const AdvancementData* _advancementData = nullptr;
    const AdvancementAbilityBehaviour* _tempAbility = nullptr;
    TweenPtr _textFade;
};

class ILeaderUI {
public:
    virtual ~ILeaderUI() = default;
    virtual void SetUpgradeAffordable(bool affordable) = 0;
};

class AdvancementInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool titleShown READ titleShown NOTIFY changed)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY changed)
    Q_PROPERTY(QObject* rowModel READ rowModel CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(QObject* guardians READ guardians CONSTANT)
    Q_PROPERTY(bool finalVPShown READ finalVPShown NOTIFY changed)
    Q_PROPERTY(QString finalVPText READ finalVPText NOTIFY changed)
    Q_PROPERTY(bool finalVPNegative READ finalVPNegative NOTIFY changed)
    Q_PROPERTY(int finalVPStyle READ finalVPStyle NOTIFY changed)
    Q_PROPERTY(bool costShown READ costShown NOTIFY changed)
    Q_PROPERTY(QString costText READ costText NOTIFY changed)
    Q_PROPERTY(int levelPips READ levelPips NOTIFY changed)
    Q_PROPERTY(bool eclipsableShown READ eclipsableShown NOTIFY changed)
    Q_PROPERTY(bool descriptionMinimised READ IsDescriptionMinimised NOTIFY changed)
public:
    AdvancementInfo(const CardViewServices& services, QObject* parent);
    // `glowSeed` seeds the row glows (the id of the card shown; 0 where there is none).
    virtual void Init(const AdvancementData& advancement, const KTPlayerSpriteData& spriteData, int glowSeed = 0);
    virtual void SetCostInfoEnabled(bool enabled);
    void SetTitleEnabled(bool enabled);
    void ApplyDiscountToCost(int discount);
    // With `animate` the rows cross-fade over 0.2 s; without, they switch at once.
    void SetDescriptionMinimised(bool minimised, bool animate);
    void AddInjectedAbility(const AdvancementAbilityBehaviour& injectedAbility, bool minimise);
    void RemoveInjectedAbility();
    void HighlightSelectedAbility(const AdvancementData& data, bool isHighlighted);
    // The guardians and final victory points with a temporary modifier added: the panel shows the
    // modified values (a modifier that changes final VP shows on the token).
    void UpdateFromModifier(const Currency& modifiedCurrency);
    // The final-VP token from the printed values.
    void UpdateFinalVP() { UpdateFinalVP(_advancement ? _advancement->Resources : Currency::Zero); }

    const AdvancementData* Data() const { return _advancement; }
    const AdvancementAbilityBehaviour* TempAbility() const { return _tempAbility; }
    bool HasTempAbility() const { return _tempAbility != nullptr; }
    bool IsDescriptionMinimised() const { return _minimised; }
    GuardianList* Guardians() const { return _guardians; }
    std::vector<AdvancementDescriptionTemplate*> ShownRows() const;

    // The whole label (a leader's name, a line break and its subtitle in a size tag), and its two
    // parts for layouts that set them apart.
    QString name() const { return _name; }
    QString title() const { return _title; }
    QString subtitle() const { return _subtitle; }
    bool titleShown() const { return _titleShown; }
    QList<QObject*> rows() const;
    // Every row of the pool, the shown ones (`rowCount`) first in their order: a Repeater over it
    // shows the first `rowCount` and keeps its delegates from card to card.
    ObjectListModel* rowModel() const { return _rowModel; }
    int rowCount() const;
    QObject* guardians() const { return _guardians; }
    bool finalVPShown() const { return _finalVPShown; }
    QString finalVPText() const { return _finalVPText; }
    bool finalVPNegative() const { return _finalVPNegative; }
    int finalVPStyle() const { return static_cast<int>(_finalVPStyle); }
    bool costShown() const { return _costShown; }
    QString costText() const { return _costText; }
    int levelPips() const { return _levelPips; }
    bool eclipsableShown() const { return _eclipsableShown; }

signals:
    void changed();

protected:
    void UpdateFinalVP(const Currency& resources);
    AdvancementDescriptionTemplate* AddRow();
    const CardViewServices* _services;
    const AdvancementData* _advancement = nullptr;
    const AdvancementAbilityBehaviour* _tempAbility = nullptr;
    GuardianList* _guardians;
    std::vector<AdvancementDescriptionTemplate*> _rows;  // the pool; shown rows in order
    ObjectListModel* _rowModel;
    QString _name, _title, _subtitle;
    bool _titleShown = true, _finalVPShown = false, _finalVPNegative = false, _costShown = false,
         _eclipsableShown = false, _minimised = false;
    QString _finalVPText, _costText;
    KTFontType _finalVPStyle = KTFontType::CardNumber_Black;
    int _levelPips = 0;
};

class LeaderInfo : public AdvancementInfo, public ILeaderUI {
    Q_OBJECT
    Q_PROPERTY(bool youMustShown READ youMustShown NOTIFY changed)
    Q_PROPERTY(bool arrowTurned READ arrowTurned NOTIFY changed)
    Q_PROPERTY(QObject* costGlow READ costGlowObject CONSTANT)
public:
    LeaderInfo(const CardViewServices& services, QObject* parent);
    void Init(const AdvancementData& advancement, const KTPlayerSpriteData& spriteData, int glowSeed = 0) override;
    void SetCostInfoEnabled(bool enabled) override;
    void SetUpgradeAffordable(bool affordable) override;
    void SetUpgradeCostGlowColour(int leaderId, const KTPlayerSpriteData& spriteData);
    bool youMustShown() const { return _youMust; }
    bool arrowTurned() const { return _arrowTurned; }
    GlowImage* CostGlow() const { return _costGlow; }
    QObject* costGlowObject() const { return _costGlow; }
    QString SubtitleFontSize = QStringLiteral("10.9");
private:
    const LeaderData* _leader = nullptr;
    GlowImage* _costGlow;
    bool _youMust = false, _arrowTurned = false;
};

}  // namespace kt
