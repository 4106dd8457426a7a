/*
 * Shows an Advancement's vertical ability: its text, resource tokens, usable glow and fade. Each
 * of the Init variants starts with Clear and then sets the index, through which Advancement()
 * resolves the stored reference. The temporary methods then alter what an Init has set up, and the
 * pointer handlers read the same references to fill the tooltip.
 */
#include "ui/cards/views/vertical_ability.h"

#include "rules/advancement.h"
#include "rules/indices.h"
#include "rules/player.h"

namespace kt {

// Refills the token list between Begin and End in a fixed order, and signals only once it is
// complete. Forest, Sky and Animal icons come from GetCurrencyIcon, the others from
// GetHarvestYieldIcon.
void VerticalAbilityResources::Init(const Currency& r) {
    _tokens.Begin();
    using T = Currency::eCurrencyType;
    const auto& sprites = _services->Sprites();
    _tokens.AddTokens(T::VP, r.TurnVP, 0, sprites.GetHarvestYieldIcon("VictoryBlue"));
    _tokens.AddTokens(T::CurseToken, r.CurseToken, 0, sprites.GetHarvestYieldIcon("VictoryBlack"));
    _tokens.AddTokens(T::Mana, r.Mana, 0, sprites.GetHarvestYieldIcon("Mana"));
    _tokens.AddTokens(T::Decay, r.Decay, 0, sprites.GetHarvestYieldIcon("Decay"));
    _tokens.AddTokens(T::Growth, r.Growth, 0, sprites.GetHarvestYieldIcon("Growth"));
    _tokens.AddTokens(T::ForestSpirit, r.ForestSpirit, 0, sprites.GetCurrencyIcon("Forest"));
    _tokens.AddTokens(T::SkySpirit, r.SkySpirit, 0, sprites.GetCurrencyIcon("Sky"));
    _tokens.AddTokens(T::AnimalSpirit, r.AnimalSpirit, 0, sprites.GetCurrencyIcon("Animal"));
    _tokens.AddTokens(T::WildSpirit, r.WildSpirit, 0, sprites.GetHarvestYieldIcon("Wild"));
    _tokens.AddTokens(T::Guardian, r.Guardian, 0, sprites.GetHarvestYieldIcon("Guardian"));
    _tokens.End();
    emit changed();
}

VerticalAbilityUI::VerticalAbilityUI(const CardViewServices& services, QObject* parent)
    : QObject(parent),
      _services(&services),
      _usableGlow(new GlowImage(services.tweens, this)),
      _resources(new VerticalAbilityResources(services, this)) {}

VerticalAbilityUI::~VerticalAbilityUI() {
    // The fade writes this object's opacity, so it must not run on after the object is gone.
    if (_fade) _fade->Kill();
}

// Null unless both the reference and the index are set. Code that dereferences the result must set
// both first, as the Init variants do.
const Advancement* VerticalAbilityUI::Advancement() const {
    return AdvancementRef && _index ? &AdvancementRef->GetAdvancement(*_index) : nullptr;
}

// Leaves the index, the resources, the label flag and the usable state alone, so a caller that
// refills the view has to set what it needs of these.
void VerticalAbilityUI::Clear() {
    AdvancementRef.reset();
    TempAdvancementRef.reset();
    _text.clear();
    _rawText.clear();
    _shown = false;
    emit changed();
}

// Needs a valid Advancement(). The built-in description decides whether there is a label; the
// looked-up text only fills it. Without a description the texts are not touched, so Clear must
// have emptied them before.
void VerticalAbilityUI::InitDescription() {
    const auto& v = Advancement()->Data().VerticalBehaviour();
    _labelShown = !v.Description.empty();
    if (_labelShown) {
        _rawText = _services->Text(v.DescriptionKey(), v.Description);
        _text = CardRichText(_rawText);
    }
    emit changed();
}

void VerticalAbilityUI::Init(kt::AdvancementRef adv, GameState& gameState, Player* player,
                             const KTPlayerSpriteData& spriteData) {
    Clear();
    AdvancementRef = adv;
    _index = &gameState.GetAdvancementIndex();
    InitDescription();
    const kt::Advancement& a = *Advancement();
    const auto* eclipse = a.Data().EclipsableVerticalBehaviour();
    // Resources are shown only for an eclipsable Advancement whose yield is not zero.
    if (eclipse && eclipse->Resources != Currency::Zero) {
        _resources->SetShown(true);
        _resources->Init(eclipse->Resources);
    } else {
        _resources->SetShown(false);
    }
    _usableGlow->Init(a.ID, spriteData.GlowBaseColour, spriteData.GlowMiddleColour, spriteData.GlowOuterColour, 0);
    SetActivated(a.Active);
    // A card the player no longer holds shows as not usable.
    std::optional<CardRef> card = player ? player->FindCardRef(adv) : std::nullopt;
    // A null player leaves the card empty, so the test stops before either is dereferenced.
    SetUsable(card && player && IsUsable(*card, *player, gameState));
    SetShown(true);
}

// Shows the inline ability in the vertical view: the text comes from Behaviour(), not
// VerticalBehaviour(). No player is asked for, and the view is marked usable outright.
void VerticalAbilityUI::InitTempFromInlineAdvancementAbility(kt::AdvancementRef adv, GameState& gameState,
                                                             const KTPlayerSpriteData& spriteData) {
    Clear();
    AdvancementRef = adv;
    _index = &gameState.GetAdvancementIndex();
    const kt::Advancement& a = *Advancement();
    const auto& b = a.Data().Behaviour();
    _rawText = _services->Text(b.DescriptionKey(), b.Description);
    _text = CardRichText(_rawText);
    _labelShown = !b.Description.empty();
    _resources->SetShown(false);
    _usableGlow->Init(a.ID, spriteData.GlowBaseColour, spriteData.GlowMiddleColour, spriteData.GlowOuterColour, 0);
    SetActivated(a.Active);
    SetUsable(true);
    SetShown(true);
}

void VerticalAbilityUI::InitForTempResource(const Currency& resources, GameState& gameState,
                                            const KTPlayerSpriteData& spriteData) {
    Clear();
    // No reference is set here, but the index is kept so that AddTemporaryVerticalAbility can
    // still resolve one later.
    _index = &gameState.GetAdvancementIndex();
    _usableGlow->Init(0, spriteData.GlowBaseColour, spriteData.GlowMiddleColour, spriteData.GlowOuterColour, 0);
    _labelShown = false;
    // Nothing to show: the whole view is hidden, and activation and glow are skipped.
    if (resources == Currency::Zero) {
        _resources->SetShown(false);
        SetShown(false);
        return;
    }
    _resources->SetShown(true);
    _resources->Init(resources);
    SetActivated(true);
    SetUsable(true);
    SetShown(true);
}

void VerticalAbilityUI::InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index) {
    Clear();
    AdvancementRef = adv;
    _index = &index;
    InitDescription();
    const auto* eclipse = Advancement()->Data().EclipsableVerticalBehaviour();
    // The shown flag also carries the null check: without an eclipse behaviour it is false, and
    // the next line does not dereference the pointer.
    _resources->SetShown(eclipse && eclipse->Resources != Currency::Zero);
    if (_resources->shown) _resources->Init(eclipse->Resources);
    SetActivated(true);
    SetShown(true);
}

// Stops a running fade first, so that quick changes do not compete for the opacity. Without a
// tween service the value is set at once.
void VerticalAbilityUI::SetActivated(bool active) {
    if (_fade) _fade->Kill();
    _fade.reset();
    const double to = active ? 1.0 : kInactiveOpacity;
    if (!_services->tweens) setOpacity(to);
    else _fade = _services->tweens->Property(this, "opacity", to, kFade);
}

void VerticalAbilityUI::SetUsable(bool isUsable) {
    _usable = isUsable;
    // Shown even when turning unusable, so that the glow can fade out instead of vanishing.
    _usableGlow->setShown(true);
    _usableGlow->FadeTo(isUsable ? 1 : 0, kFade);
    emit changed();
}

void VerticalAbilityUI::SetTemporary() {
    if (!IsUsed()) return;
    // From here on the tooltip gets this Advancement's own vertical ability as the lent one.
    TempAdvancementRef = AdvancementRef;
    _resources->Clear();
    _resources->SetShown(false);
    emit changed();
}

// Shows just the given amounts; they are not added to the yield shown before.
void VerticalAbilityUI::AddTemporaryResource(const Currency& resources) {
    _resources->Init(resources);
    _resources->SetShown(true);
}

// Each call appends to the text, but only the latest reference is kept for the tooltip. Without an
// index the reference is stored and the text stays as it was.
void VerticalAbilityUI::AddTemporaryVerticalAbility(kt::AdvancementRef tempAdvRef) {
    TempAdvancementRef = tempAdvRef;
    if (!_index) return;
    const auto& v = tempAdvRef.GetAdvancement(*_index).Data().VerticalBehaviour();
    // Joins the unformatted texts and formats the whole again: "A" and "B" become "A / B".
    _rawText += QStringLiteral(" / ") + _services->Text(v.DescriptionKey(), v.Description);
    _text = CardRichText(_rawText);
    _labelShown = true;
    emit changed();
}

void VerticalAbilityUI::pointerEntered() {
    if (MobileLayout || !IsUsed() || !ShowTooltip) return;
    // Null unless a temporary ability is set, so the tooltip then shows the Advancement without a
    // lent one.
    const AdvancementAbilityBehaviour* lent =
        TempAdvancementRef && _index ? &TempAdvancementRef->GetAdvancement(*_index).Data().VerticalBehaviour() : nullptr;
    ShowTooltip(*AdvancementRef, lent);
}

void VerticalAbilityUI::pointerExited() {
    // Does not ask whether the view is in use, so a tooltip still closes if the view was cleared
    // under the pointer.
    if (!MobileLayout && HideTooltip) HideTooltip();
}

}  // namespace kt
