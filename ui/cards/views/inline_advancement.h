#pragma once
// The view of one Advancement sleeved onto a deck card, drawn in its slot: small card art, the
// slot's tab, the yield tab, the information panel, the usable glows and, for a leader, the
// border that tells its start side from its upgraded side. An eclipsable Advancement sleeved into
// an occupied slot leaves the slot showing what was there; the view remembers what it showed
// before, so the deck card can restore a covered Advancement when the cover leaves.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <optional>

#include "rules/card_refs.h"
#include "rules/game_state.h"
#include "ui/cards/views/advancement_info.h"

namespace kt {

class AdvancementYieldTab : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* spiritTokens READ spiritTokens CONSTANT)
    Q_PROPERTY(int manaIcons READ manaIcons NOTIFY changed)
    Q_PROPERTY(QString manaIcon READ manaIcon NOTIFY changed)
    Q_PROPERTY(bool vpShown READ vpShown NOTIFY changed)
    Q_PROPERTY(QString vpText READ vpText NOTIFY changed)
    Q_PROPERTY(double tabHeight READ tabHeight NOTIFY changed)
    Q_PROPERTY(double glowHeight READ glowHeight NOTIFY changed)
public:
    AdvancementYieldTab(const CardViewServices& services, QObject* parent);
    virtual void Init(const Currency& advancementResources, const Currency& modifiedResources);
    Currency AdvancementResources, ModifiedResources;
    SpiritTokenList* SpiritTokens() const { return _spiritTokens; }
    QObject* spiritTokens() const { return _spiritTokens; }
    int manaIcons() const { return _manaIcons; }
    QString manaIcon() const { return _manaIcon; }
    bool vpShown() const { return _vpShown; }
    QString vpText() const { return _vpText; }
    double tabHeight() const { return _tabHeight; }
    double glowHeight() const { return _glowHeight; }
signals:
    void changed();
protected:
    const CardViewServices* _services;
    SpiritTokenList* _spiritTokens;
    int _manaIcons = 0;
    QString _manaIcon;
    bool _vpShown = false;
    QString _vpText;
    double _tabHeight = 100, _glowHeight = 0;
};

// The leader's tab grows with the icons it shows.
class LeaderYieldTab : public AdvancementYieldTab {
    Q_OBJECT
public:
    using AdvancementYieldTab::AdvancementYieldTab;
    void Init(const Currency& advancementResources, const Currency& modifiedResources) override;
    // The tab's height for a leader's printed resources: one icon's room per icon it shows.
    static double HeightFor(const Currency& printed);
    static constexpr double kMinHeight = 100, kHeightPerIcon = 23.5, kGlowRatio = 1.0545;
};

class AInlineAdvancementUI : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(double slotOpacity READ slotOpacity WRITE setSlotOpacity NOTIFY changed)
    Q_PROPERTY(QString tabImage READ tabImage NOTIFY changed)
    Q_PROPERTY(bool leaderBorderShown READ leaderBorderShown NOTIFY changed)
    Q_PROPERTY(QString leaderBorder READ leaderBorder NOTIFY changed)
    Q_PROPERTY(QObject* info READ infoObject CONSTANT)
    Q_PROPERTY(QObject* yieldTab READ yieldTabObject CONSTANT)
    Q_PROPERTY(QObject* usableGlow READ usableGlowObject CONSTANT)
    Q_PROPERTY(QObject* art READ artObject NOTIFY changed)
    Q_PROPERTY(QPointF position READ position NOTIFY changed)
    Q_PROPERTY(double rotationY READ rotationY WRITE setRotationY NOTIFY changed)
    Q_PROPERTY(bool usable READ IsHighlightedUsable NOTIFY changed)
    Q_PROPERTY(bool isLeader READ isLeader CONSTANT)
public:
    AInlineAdvancementUI(const CardViewServices& services, bool leaderSlot, QObject* parent);
    ~AInlineAdvancementUI() override;

    virtual void Init(AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) = 0;
    virtual void InitForDeckBrowser(AdvancementRef adv, const AdvancementIndex& index, bool overrideFade) = 0;
    virtual void SetActivated(bool active, bool instantFade);
    virtual void SetUsable(bool isUsable);
    virtual void Clear() = 0;
    virtual void UpdateUI(const Currency& additionalCurrency) = 0;
    virtual void Show(double) {}
    virtual void Hide(double) {}
    void AddInjectedAbility(const AdvancementAbilityBehaviour& ability, bool minimise) { _info->AddInjectedAbility(ability, minimise); }
    void RemoveInjectedAbility() { _info->RemoveInjectedAbility(); }
    void UpdateLeaderBorderSprite(bool isUpgraded);
    // A leader slot's upgrade cost: its glow in the clan's colours, and lit only while the leader
    // is active and `affordable`. Nothing on a slot without a leader.
    void ColourLeaderUpgradeCost(int clanIdx);
    void SetLeaderUpgradeAffordable(bool affordable);
    void ToggleShowDescription(bool toggle) { _info->SetDescriptionMinimised(!toggle, false); }

    bool IsUsed() const { return AdvancementRef.has_value(); }
    const kt::Advancement* Advancement() const;
    bool IsEclipsable() const;
    bool IsHighlightedUsable() const { return _usable; }
    bool IsActive() const { return _active; }
    AdvancementInfo* Info() const { return _info; }
    AdvancementYieldTab* YieldTab() const { return _yieldTab; }
    GlowImage* UsableGlow() const { return _usableGlow; }
    GlowImage* MaskUsableGlow() const { return _maskUsableGlow; }
    CardVisuals* Visuals() const { return _cardVisuals; }
    void MoveTo(QPointF p) { _position = p; emit changed(); }
    void SetShown(bool s) { if (_shown != s) { _shown = s; emit changed(); } }
    LeaderInfo* AsLeaderInfo() const { return qobject_cast<LeaderInfo*>(_info); }

    std::optional<kt::AdvancementRef> AdvancementRef, PreviousAdvancementRef;
    Currency CurrentModifier;

    bool shown() const { return _shown; }
    double slotOpacity() const { return _slotOpacity; }
    void setSlotOpacity(double o) { _slotOpacity = o; emit changed(); }
    QString tabImage() const { return _tabImage; }
    bool leaderBorderShown() const { return _leaderBorderShown; }
    QString leaderBorder() const { return _leaderBorder; }
    QObject* infoObject() const { return _info; }
    QObject* yieldTabObject() const { return _yieldTab; }
    QObject* usableGlowObject() const { return _usableGlow; }
    QObject* artObject() const { return _cardVisuals; }
    QPointF position() const { return _position; }
    double rotationY() const { return _rotationY; }
    void setRotationY(double r) { _rotationY = r; emit changed(); }
    bool isLeader() const { return _leaderSlot; }

signals:
    void changed();

protected:
    // Takes art for the data's template, placed in this view, in its small look at once.
    void TakeArt(const AdvancementData& data);
    void FreeArt();
    void SetTab(const kt::Advancement& adv);
    const CardViewServices* _services;
    bool _leaderSlot;
    AdvancementInfo* _info;
    AdvancementYieldTab* _yieldTab;
    GlowImage* _usableGlow;
    GlowImage* _maskUsableGlow;
    CardVisuals* _cardVisuals = nullptr;
    QObject* _cardVisualsContainer;
    const AdvancementIndex* _index = nullptr;
    bool _usable = false, _active = true, _shown = false, _leaderBorderShown = false;
    double _slotOpacity = 1, _rotationY = 0;
    QString _tabImage, _leaderBorder;
    QPointF _position;
    TweenPtr _fade;
};

class InlineAdvancementUI : public AInlineAdvancementUI {
    Q_OBJECT
public:
    using AInlineAdvancementUI::AInlineAdvancementUI;
    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) override;
    void InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index, bool overrideFade) override;
    void Clear() override;
    void UpdateUI(const Currency& additionalCurrency) override;
    void SetActivated(bool active, bool instantFade) override;
    void SetUsable(bool isUsable) override;
    void InitLeaderBorderSprite();
    static constexpr double kInactiveOpacity = 0.6, kFade = 0.2;
};

using StandardInlineAdvancementUI = InlineAdvancementUI;

// A leader slot that can draw either side of its leader.
class ReversableLeaderUI : public InlineAdvancementUI {
    Q_OBJECT
public:
    ReversableLeaderUI(const CardViewServices& services, QObject* parent) : InlineAdvancementUI(services, true, parent) {}
    // `overrideUpgrade`: draw the side not in play.
    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideUpgrade, int clanIdx) override;
    const Leader* LeaderShown() const { return _leader; }
private:
    const Leader* _leader = nullptr;
};

}  // namespace kt
