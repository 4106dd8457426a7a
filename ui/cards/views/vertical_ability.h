#pragma once
// The card-wide ability printed along the top of a deck card (or a whole Advancement card): its
// text, the eclipse resources as tokens, a usable glow and a dimmed look when inactive. It can
// show an ability another card lends for the turn, or a temporary resource modifier on a card
// without Advancements.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <functional>
#include <optional>

#include "rules/card_refs.h"
#include "rules/game_state.h"
#include "ui/cards/views/advancement_info.h"

namespace kt {

// The eclipse or temporary resources as one token per point.
class VerticalAbilityResources : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* tokens READ tokenList CONSTANT)
    Q_PROPERTY(bool shown MEMBER shown NOTIFY changed)
public:
    VerticalAbilityResources(const CardViewServices& services, QObject* parent)
        : QObject(parent), _services(&services), _tokens(services, this) {}
    void Init(const Currency& resources);
    void Clear() { _tokens.Clear(); emit changed(); }
    const std::vector<ResourceTokenEntry*>& Tokens() const { return _tokens.TokensContainer(); }
    QList<QObject*> tokens() const { return _tokens.tokens(); }
    SpiritTokenList* tokenList() { return &_tokens; }
    void SetShown(bool s) { shown = s; emit changed(); }
    bool shown = false;
signals:
    void changed();
private:
    const CardViewServices* _services;
    SpiritTokenList _tokens;
};

class VerticalAbilityUI : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool labelShown READ labelShown NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(QObject* usableGlow READ usableGlowObject CONSTANT)
    Q_PROPERTY(QObject* resources READ resourcesObject CONSTANT)
    Q_PROPERTY(bool temporary READ temporary NOTIFY changed)
public:
    VerticalAbilityUI(const CardViewServices& services, QObject* parent);
    ~VerticalAbilityUI() override;

    virtual void Init(AdvancementRef adv, GameState& gameState, Player* player, const KTPlayerSpriteData& spriteData);
    void InitTempFromInlineAdvancementAbility(AdvancementRef adv, GameState& gameState, const KTPlayerSpriteData& spriteData);
    void InitForTempResource(const Currency& resources, GameState& gameState, const KTPlayerSpriteData& spriteData);
    void InitForDeckBrowser(AdvancementRef adv, const AdvancementIndex& index);
    void SetActivated(bool active);
    void SetUsable(bool isUsable);
    void Clear();
    void SetTemporary();
    void AddTemporaryResource(const Currency& resources);
    void AddTemporaryVerticalAbility(AdvancementRef tempAdvRef);
    // Hover on desktop layouts opens the vertical-ability tooltip through the installed slots.
    Q_INVOKABLE void pointerEntered();
    Q_INVOKABLE void pointerExited();
    bool MobileLayout = false;
    std::function<void(AdvancementRef, const AdvancementAbilityBehaviour*)> ShowTooltip;
    std::function<void()> HideTooltip;

    bool IsUsed() const { return AdvancementRef.has_value(); }
    const kt::Advancement* Advancement() const;
    std::optional<kt::AdvancementRef> AdvancementRef, TempAdvancementRef;
    VerticalAbilityResources* Resources() const { return _resources; }
    GlowImage* UsableGlow() const { return _usableGlow; }
    bool IsHighlightedUsable() const { return _usable; }

    bool shown() const { return _shown; }
    QString text() const { return _text; }
    // The text in the game's own markup (icon tokens), for views that set it themselves.
    const QString& RawText() const { return _rawText; }
    bool labelShown() const { return _labelShown; }
    double opacity() const { return _opacity; }
    void setOpacity(double o) { _opacity = o; emit changed(); }
    QObject* usableGlowObject() const { return _usableGlow; }
    QObject* resourcesObject() const { return _resources; }
    bool temporary() const { return TempAdvancementRef.has_value(); }
    void SetShown(bool s) { _shown = s; emit changed(); }
    static constexpr double kInactiveOpacity = 0.4, kFade = 0.2;

signals:
    void changed();

protected:
    void InitDescription();
    const CardViewServices* _services;
    const AdvancementIndex* _index = nullptr;
    GlowImage* _usableGlow;
    VerticalAbilityResources* _resources;
    QString _rawText;
    QString _text;
    bool _shown = false, _labelShown = false, _usable = false;
    double _opacity = 1;
    TweenPtr _fade;
};

// On whole Advancement cards the ability always shows as activated.
class AdvancementCardVerticalAbility : public VerticalAbilityUI {
    Q_OBJECT
public:
    using VerticalAbilityUI::VerticalAbilityUI;
    void Init(kt::AdvancementRef adv, GameState& gameState, Player* player, const KTPlayerSpriteData& spriteData) override {
        VerticalAbilityUI::Init(adv, gameState, player, spriteData);
        SetActivated(true);
    }
};

}  // namespace kt
