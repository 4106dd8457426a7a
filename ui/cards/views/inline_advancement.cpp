/*
 * Fills a card's slots with what they show: art, tab image, yields, info, glows, border and
 * opacity. An Init stores an advancement ref and the index that resolves it, hands the resolved
 * data to the child objects, then emits changed, on which FieldCardPicture redoes its wiring and
 * redraws. Advancement() reads that stored pair, so usability, modifier and border updates depend
 * on an Init having run. Art is borrowed from the visuals service and goes back through FreeArt,
 * while opacity and glow changes run as tweens.
 */
#include "ui/cards/views/inline_advancement.h"

#include <algorithm>

#include "rules/advancement.h"
#include "rules/indices.h"
#include "engine/log.h"

namespace kt {

AdvancementYieldTab::AdvancementYieldTab(const CardViewServices& services, QObject* parent)
    : QObject(parent), _services(&services), _spiritTokens(new SpiritTokenList(services, this)) {}

// A negative Mana yields no icons rather than a negative count, and the points text is empty
// unless TurnVP is above zero.
void AdvancementYieldTab::Init(const Currency& advancementResources, const Currency& modifiedResources) {
    AdvancementResources = advancementResources;
    ModifiedResources = modifiedResources;
    _spiritTokens->Init(advancementResources, modifiedResources, false);
    _vpShown = advancementResources.TurnVP > 0;
    _vpText = _vpShown ? QString::number(advancementResources.TurnVP) : QString();
    _manaIcons = std::max(0, advancementResources.Mana);
    _manaIcon = _services->Sprites().GetHarvestYieldIcon("Mana");
    emit changed();
}

// Counts icons, not amounts: a TurnVP of 3 takes one icon's height because its number is drawn as
// a figure, a CurseToken of -2 counts as 1 and one of +2 as 0. The result never falls below
// kMinHeight.
double LeaderYieldTab::HeightFor(const Currency& printed) {
    Currency counted = printed;
    counted.Guardian = counted.NegativeVP = counted.FinalVP = 0;
    counted.TurnVP = std::min(counted.TurnVP, 1);
    counted.CurseToken = counted.CurseToken < 0 ? 1 : 0;
    return std::max(kMinHeight, kHeightPerIcon * counted.HorizontalSum());
}

// The base Init emits changed while the heights still belong to the previous card, so the second
// emit is what lets listeners read the new ones.
void LeaderYieldTab::Init(const Currency& advancementResources, const Currency& modifiedResources) {
    AdvancementYieldTab::Init(advancementResources, modifiedResources);
    _tabHeight = HeightFor(advancementResources);
    _glowHeight = kGlowRatio * _tabHeight;
    emit changed();
}

AInlineAdvancementUI::AInlineAdvancementUI(const CardViewServices& services, bool leaderSlot, QObject* parent)
    : QObject(parent),
      _services(&services),
      _leaderSlot(leaderSlot),
      _info(leaderSlot ? new LeaderInfo(services, this) : new AdvancementInfo(services, this)),
      _yieldTab(leaderSlot ? new LeaderYieldTab(services, this) : new AdvancementYieldTab(services, this)),
      _usableGlow(new GlowImage(services.tweens, this)),
      _maskUsableGlow(new GlowImage(services.tweens, this)),
      _cardVisualsContainer(new QObject(this)) {}

// The fade writes slotOpacity on this object, so it has to stop before the object is gone.
AInlineAdvancementUI::~AInlineAdvancementUI() {
    if (_fade) _fade->Kill();
}

// Resolved afresh on each call. The index is held by plain pointer and must outlive the slot's use
// of it; null means no card has been set or it was cleared.
const Advancement* AInlineAdvancementUI::Advancement() const {
    if (!AdvancementRef || !_index) return nullptr;
    return &AdvancementRef->GetAdvancement(*_index);
}

// An empty slot counts as eclipsable.
bool AInlineAdvancementUI::IsEclipsable() const {
    const auto* adv = Advancement();
    return !adv || adv->Data().Eclipsable();
}

void AInlineAdvancementUI::SetActivated(bool active, bool) { _active = active; }
void AInlineAdvancementUI::SetUsable(bool isUsable) { _usable = isUsable; emit changed(); }

void AInlineAdvancementUI::ColourLeaderUpgradeCost(int clanIdx) {
    if (LeaderInfo* leader = AsLeaderInfo())
        if (const kt::Advancement* a = Advancement())
            leader->SetUpgradeCostGlowColour(a->ID, _services->Clans().GetPlayerSpriteData(clanIdx));
}

// An inactive leader is never marked affordable, whatever the caller passes.
void AInlineAdvancementUI::SetLeaderUpgradeAffordable(bool affordable) {
    LeaderInfo* leader = AsLeaderInfo();
    const kt::Advancement* a = Advancement();
    if (leader && a) leader->SetUpgradeAffordable(affordable && a->Active);
}

void AInlineAdvancementUI::UpdateLeaderBorderSprite(bool isUpgraded) {
    _leaderBorder = _services->Sprites().LeaderBorder(isUpgraded);
    emit changed();
}

// The old art is returned first, since the assignment below would lose the only pointer to it.
void AInlineAdvancementUI::TakeArt(const AdvancementData& data) {
    FreeArt();
    _cardVisuals = _services->visuals->CreateVisuals(QString::fromStdString(data.CardVisualsTemplate),
                                                     QString::fromStdString(data.ObjectName), _cardVisualsContainer);
    if (_cardVisuals) _cardVisuals->SetState(CardVisuals::CardVisualState::Small, true, true);
}

void AInlineAdvancementUI::FreeArt() {
    if (_cardVisuals) _services->visuals->Free(_cardVisuals);
    _cardVisuals = nullptr;
}

// A leader takes the Lower sprite whatever its own Slot() says.
void AInlineAdvancementUI::SetTab(const kt::Advancement& adv) {
    _tabImage = _services->Sprites().GetCardSlotSprite(adv.IsLeader() ? eSlot::Lower : adv.Slot());
}

void InlineAdvancementUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) {
    const AdvancementIndex& index = gameState.GetAdvancementIndex();
    const kt::Advancement& incoming = adv.GetAdvancement(index);
    // False only when a used slot receives an eclipsable card. With A in the slot and an
    // eclipsable B coming in, A stays as the ref and keeps its art, yields and opacity; a card
    // that is not eclipsable replaces A and rebuilds everything.
    const bool rebuild = !(IsUsed() && incoming.Data().Eclipsable());
    PreviousAdvancementRef = AdvancementRef;
    if (!(incoming.Data().Eclipsable() && PreviousAdvancementRef)) AdvancementRef = adv;
    _index = &index;
    const KTPlayerSpriteData& clan = _services->Clans().GetPlayerSpriteData(clanIdx);
    // Resolved from the stored ref, not from the incoming card, because the two differ when the
    // old card was kept.
    const kt::Advancement& shown = AdvancementRef->GetAdvancement(index);
    if (rebuild) {
        TakeArt(shown.Data());
        SetTab(shown);
        _yieldTab->Init(shown.Data().Resources, shown.Data().Resources);
        _info->Init(shown.Data(), clan, shown.ID);
        _info->SetCostInfoEnabled(false);
        _info->SetDescriptionMinimised(false, false);
        SetActivated(overrideFade || shown.Active, false);
    }
    // Runs without a rebuild too, so a kept card still gets the given clan's colours and loses its
    // usable glow.
    for (auto* glow : {_usableGlow, _maskUsableGlow}) {
        glow->Init(shown.ID, clan.GlowBaseColour, clan.GlowMiddleColour, clan.GlowOuterColour, 0);
        glow->FadeTo(0, 0);
    }
    InitLeaderBorderSprite();
    SetShown(true);
    emit changed();
}

// Needs only an index, no GameState. The ref is replaced unconditionally, clan 0 supplies the
// sprite data and the opacity is set without a fade.
void InlineAdvancementUI::InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index, bool overrideFade) {
    AdvancementRef = adv;
    _index = &index;
    const kt::Advancement& shown = adv.GetAdvancement(index);
    TakeArt(shown.Data());
    SetTab(shown);
    _yieldTab->Init(shown.Data().Resources, Currency::Zero);
    _info->Init(shown.Data(), _services->Clans().GetPlayerSpriteData(0), shown.ID);
    _info->SetCostInfoEnabled(false);
    for (auto* glow : {_usableGlow, _maskUsableGlow}) glow->FadeTo(0, 0);
    SetActivated(overrideFade || shown.Active, true);
    _info->SetDescriptionMinimised(false, false);
    InitLeaderBorderSprite();
    SetShown(true);
    emit changed();
}

// Call after the ref and index are set, as the leader test reads both through Advancement().
void InlineAdvancementUI::InitLeaderBorderSprite() {
    const auto* adv = Advancement();
    _leaderBorderShown = adv && adv->IsLeader();
    if (_leaderBorderShown) UpdateLeaderBorderSprite(adv->Upgraded());
    emit changed();
}

// The running fade is killed first, or two tweens would write slotOpacity at once.
// FieldCardPicture turns the value into a dark veil: 0.5 gives an alpha of 127. Without a tween
// service the value is set directly.
void InlineAdvancementUI::SetActivated(bool active, bool instantFade) {
    AInlineAdvancementUI::SetActivated(active, instantFade);
    if (_fade) _fade->Kill();
    _fade.reset();
    const double to = active ? 1.0 : kInactiveOpacity;
    if (instantFade || !_services->tweens) setSlotOpacity(to);
    else _fade = _services->tweens->Property(this, "slotOpacity", to, kFade);
}

void InlineAdvancementUI::SetUsable(bool isUsable) {
    AInlineAdvancementUI::SetUsable(isUsable);
    for (auto* glow : {_usableGlow, _maskUsableGlow}) {
        // Shown even when turning unusable, so that the fade to zero can be seen.
        glow->setShown(true);
        glow->FadeTo(isUsable ? 1 : 0, kFade);
    }
}

void InlineAdvancementUI::Clear() {
    if (IsUsed()) FreeArt();
    AdvancementRef.reset();
    SetShown(false);
    emit changed();
}

// Modifiers add up over calls, and a zero currency resets them: with 2 Mana printed, two calls of
// +1 show 4, then a zero call shows 2 again.
void InlineAdvancementUI::UpdateUI(const Currency& additionalCurrency) {
    if (additionalCurrency == Currency::Zero) CurrentModifier = Currency::Zero;
    else CurrentModifier += additionalCurrency;
    if (const auto* adv = Advancement()) _info->UpdateFromModifier(adv->Data().Resources + CurrentModifier);
}

void ReversableLeaderUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideUpgrade, int clanIdx) {
    const AdvancementIndex& index = gameState.GetAdvancementIndex();
    _leader = LeaderRef(adv.ID).GetLeader(index);
    // A ref that is no leader empties the slot instead of leaving the previous card on display.
    if (!_leader) {
        Log::Error("A leader slot was given " + adv.ToString() + ", which is not a leader");
        Clear();
        return;
    }
    AdvancementRef = adv;
    _index = &index;
    // overrideUpgrade picks the upgraded side's data for art, yields and info, and further down
    // also forces the active opacity.
    const LeaderData& side = overrideUpgrade ? _leader->UpgradedLeaderData() : _leader->GetLeaderData();
    const KTPlayerSpriteData& clan = _services->Clans().GetPlayerSpriteData(clanIdx);
    TakeArt(side);
    _tabImage = _services->Sprites().GetCardSlotSprite(eSlot::Lower);
    _yieldTab->Init(side.Resources, side.Resources);
    _info->Init(side, clan, _leader->ID);
    _info->SetCostInfoEnabled(false);
    for (auto* glow : {_usableGlow, _maskUsableGlow}) {
        glow->Init(_leader->ID, clan.GlowBaseColour, clan.GlowMiddleColour, clan.GlowOuterColour, 0);
        glow->FadeTo(0, 0);
    }
    SetActivated(overrideUpgrade || _leader->Active, false);
    _info->SetDescriptionMinimised(false, false);
    SetShown(true);
    emit changed();
}

}  // namespace kt
