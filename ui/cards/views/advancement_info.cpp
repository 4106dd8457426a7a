/*
 * Turns card data into the values that the card panels bind to: text, tokens, guardians, cost and
 * final victory points. Setters store the new state and then emit changed, which also makes the
 * token list and the panel refill their item models. Tokens and description rows are pooled and
 * reused rather than deleted, so the models list the visible objects first and the idle ones after
 * them. LeaderInfo runs the common Init first and then replaces the parts that leaders show
 * differently. Card data and abilities are held by plain pointer, so they must outlive their use
 * here.
 */
#include "ui/cards/views/advancement_info.h"

#include "rules/rules_extensions.h"

#include <algorithm>

namespace kt {

namespace {

constexpr double kInfoFade = 0.2;

// Compares with the whole mask, so other benefit bits set alongside do not matter.
bool HasFinalVPFlag(eAbilityBenefits benefits) {
    return (benefits & eAbilityBenefits::FinalVP) == eAbilityBenefits::FinalVP;
}

}  // namespace

SpiritTokenList::SpiritTokenList(const CardViewServices& services, QObject* parent)
    : QObject(parent), _services(&services), _model(new ObjectListModel(this)) {
    // The model follows the signal and not the vectors, so any change to _tokens or _spare stays
    // invisible to it until changed is emitted.
    connect(this, &SpiritTokenList::changed, _model, [this] {
        QList<QObject*> all = tokens();
        all.append(QList<QObject*>(_spare.begin(), _spare.end()));
        _model->Set(all);
    });
}

void ResourceTokenEntry::Set(Currency::eCurrencyType type, bool isModified, const QString& sprite) {
    const double a = isModified ? 0.5 : 1.0;
    // Unchanged tokens stay silent, which spares their bindings an update. Exact comparison of
    // alpha works because it only ever receives 0.5 or 1.0 here.
    if (type == ResourceType && sprite == image && a == alpha) return;
    ResourceType = type;
    image = sprite;
    alpha = a;
    emit changed();
}

// With A and B shown and C spare, the spare list becomes A, B, C and nothing is shown. No signal
// is sent, so the caller must finish with End or another call that emits.
void SpiritTokenList::Begin() {
    // The tokens wait to be reused in their order, so the same places show the same objects.
    _spare.insert(_spare.begin(), _tokens.begin(), _tokens.end());
    _tokens.clear();
}

// Empties the visible list but keeps the token objects for the next fill.
void SpiritTokenList::Clear() {
    Begin();
    emit changed();
}

// The call order sets the order of the icons. Only the Wild icon depends on isTarnCard.
void SpiritTokenList::Init(const Currency& card, const Currency& modified, bool isTarnCard) {
    Begin();
    const auto& s = _services->Sprites();
    using T = Currency::eCurrencyType;
    AddTokens(T::Growth, card.Growth, modified.Growth, s.GetHarvestYieldIcon("Growth"));
    AddTokens(T::Decay, card.Decay, modified.Decay, s.GetHarvestYieldIcon("Decay"));
    AddTokens(T::ForestSpirit, card.ForestSpirit, modified.ForestSpirit, s.GetCurrencyIcon("Forest"));
    AddTokens(T::SkySpirit, card.SkySpirit, modified.SkySpirit, s.GetCurrencyIcon("Sky"));
    AddTokens(T::AnimalSpirit, card.AnimalSpirit, modified.AnimalSpirit, s.GetCurrencyIcon("Animal"));
    AddTokens(T::WildSpirit, card.WildSpirit, modified.WildSpirit,
              isTarnCard ? s.GetCurrencyIcon("WildCost") : s.GetHarvestYieldIcon("Wild"));
    emit changed();
}

void SpiritTokenList::AddTokens(Currency::eCurrencyType type, int numTokens, int numModified, const QString& sprite) {
    for (int i = 0; i < numTokens; ++i) {
        // The last numModified tokens are dimmed: with 3 tokens and 1 modified, only index 2.
        // Equal counts dim none, and a modified count above the total dims all of them.
        const bool dimmed = numTokens != numModified && i >= numTokens - numModified;
        if (_spare.empty()) {
            _tokens.push_back(new ResourceTokenEntry(type, dimmed, sprite, this));
            continue;
        }
        // Taking from the front keeps each object at the place it had before. A new token is made
        // only once the spares run out.
        _tokens.push_back(_spare.front());
        _spare.erase(_spare.begin());
        _tokens.back()->Set(type, dimmed, sprite);
    }
}

void GuardianList::Init(const Currency& cardCurrency) {
    // The clamp matters because a negative count cast to size_t would ask for an enormous vector.
    // Every printed guardian starts as not temporary.
    _temporary.assign(static_cast<std::size_t>(std::max(0, cardCurrency.Guardian)), false);
    _shown = cardCurrency.Guardian > 0;
    emit changed();
}

void GuardianList::UpdateFromModification(const Currency& cardCurrency, int numOfTemporary) {
    _temporary.clear();
    // Temporary guardians come first: 3 guardians with 1 temporary give true, false, false. A
    // negative numOfTemporary marks none.
    for (int i = 0; i < cardCurrency.Guardian; ++i) _temporary.push_back(i < numOfTemporary);
    _shown = !_temporary.empty();
    emit changed();
}

AdvancementDescriptionTemplate::AdvancementDescriptionTemplate(const CardViewServices& services, QObject* parent)
    : QObject(parent), _services(&services), _glow(new GlowImage(services.tweens, this)) {}

void AdvancementDescriptionTemplate::Init(const AdvancementData& advancement, const KTPlayerSpriteData& spriteData,
                                          int glowSeed) {
    // A row describes either a card or a lent ability, so each Init sets one pointer and clears
    // the other.
    _advancementData = &advancement;
    _tempAbility = nullptr;
    const auto& b = advancement.Behaviour();
    _text = CardRichText(_services->Text(b.DescriptionKey(), b.Description));
    // The row glows in the viewer's clan colours, seeded by the card it belongs to.
    _glow->Init(glowSeed, spriteData.GlowBaseColour, spriteData.GlowMiddleColour, spriteData.GlowOuterColour, kInfoFade);
    // A reused row may still be glowing from its earlier content, so the glow is put out at once.
    _glow->FadeTo(0, 0);
    emit changed();
}

void AdvancementDescriptionTemplate::Init(const AdvancementAbilityBehaviour& ability) {
    _advancementData = nullptr;
    _tempAbility = &ability;
    _text = CardRichText(_services->Text(ability.DescriptionKey(), ability.Description));
    // A lent ability glows from the moment it appears.
    _glow->FadeTo(1, 0);
    emit changed();
}

void AdvancementDescriptionTemplate::SetDescriptionMinimised(bool minimised, bool animate) {
    // An unfinished fade must stop first, or it would go on writing textOpacity against the new
    // state.
    if (_textFade) _textFade->Kill();
    _textFade.reset();
    _minimised = minimised;
    if (animate && _services->tweens) {
        // The new form comes in from transparent, so the switch reads as a cross-fade.
        _textOpacity = 0;
        _textFade = _services->tweens->Property(this, "textOpacity", 1.0, kInfoFade);
    } else {
        // Also restores full opacity when a killed fade left the text half transparent, or when
        // there is no tween service.
        _textOpacity = 1;
    }
    emit changed();
}

bool AdvancementDescriptionTemplate::DoesAdvancementMatch(const AdvancementData* data,
                                                          const AdvancementAbilityBehaviour* ability) const {
    // Rows match by description text and not by address, so another data object with the same
    // description counts as the same card.
    if (data && _advancementData) return data->Behaviour().Description == _advancementData->Behaviour().Description;
    if (ability && _tempAbility) return ability->Description == _tempAbility->Description;
    return false;
}

void AdvancementDescriptionTemplate::RemoveTempAbility() {
    _tempAbility = nullptr;
    _text.clear();
    _glow->FadeTo(0, 0);
    emit changed();
}

AdvancementInfo::AdvancementInfo(const CardViewServices& services, QObject* parent)
    : QObject(parent), _services(&services), _guardians(new GuardianList(this)), _rowModel(new ObjectListModel(this)) {
    connect(this, &AdvancementInfo::changed, _rowModel, [this] {
        QList<QObject*> all = rows();
        for (auto* r : _rows)
            if (!r->shown) all.push_back(r);
        _rowModel->Set(all);
    });
}

// Takes the first hidden row and makes one only if none is free. A reused row keeps its old
// content until the caller runs Init on it, and no signal is sent here.
AdvancementDescriptionTemplate* AdvancementInfo::AddRow() {
    for (auto* r : _rows)
        if (!r->shown) {
            r->shown = true;
            return r;
        }
    auto* r = new AdvancementDescriptionTemplate(*_services, this);
    r->shown = true;
    _rows.push_back(r);
    return r;
}

std::vector<AdvancementDescriptionTemplate*> AdvancementInfo::ShownRows() const {
    std::vector<AdvancementDescriptionTemplate*> out;
    for (auto* r : _rows)
        if (r->shown) out.push_back(r);
    return out;
}

int AdvancementInfo::rowCount() const {
    return static_cast<int>(std::count_if(_rows.begin(), _rows.end(), [](const auto* r) { return r->shown; }));
}

QList<QObject*> AdvancementInfo::rows() const {
    QList<QObject*> out;
    for (auto* r : ShownRows()) out.push_back(r);
    return out;
}

void AdvancementInfo::Init(const AdvancementData& advancement, const KTPlayerSpriteData& spriteData, int glowSeed) {
    // Two rows cover the card's own ability and one lent ability without making objects in play.
    while (_rows.size() < 2) _rows.push_back(new AdvancementDescriptionTemplate(*_services, this));
    // All rows are released first, so the card's own ability takes the front of the pool. A card
    // without a description shows no row.
    for (auto* r : _rows) r->shown = false;
    _tempAbility = nullptr;
    _advancement = &advancement;
    _name = _title = _services->Text(advancement.NameKey(), advancement.Name);
    _subtitle.clear();
    if (!advancement.Behaviour().Description.empty()) AddRow()->Init(advancement, spriteData, glowSeed);
    _costShown = advancement.Cost > 0;
    _costText = QString::number(advancement.Cost);
    // Reads _advancement, so it must follow the assignment above. It also emits changed while
    // later fields are still old; the emit at the end brings listeners up to date.
    UpdateFinalVP();
    _guardians->Init(advancement.Resources);
    _eclipsableShown = advancement.Eclipsable();
    _levelPips = advancement.Level;
    emit changed();
}

void AdvancementInfo::SetCostInfoEnabled(bool enabled) {
    _costShown = enabled;
    emit changed();
}

void AdvancementInfo::SetTitleEnabled(bool enabled) {
    _titleShown = enabled;
    emit changed();
}

void AdvancementInfo::ApplyDiscountToCost(int discount) {
    if (!_advancement) return;
    // Starts from the printed cost each time, so discounts do not add up: cost 5 shows 3 after a
    // discount of 2, then 4 after a discount of 1.
    _costText = QString::number(_advancement->Cost - discount);
    emit changed();
}

void AdvancementInfo::SetDescriptionMinimised(bool minimised, bool animate) {
    if (!_advancement) return;
    if (_advancement->Behaviour().Description.empty() && !_tempAbility) return;
    _minimised = minimised;
    for (auto* r : ShownRows()) r->SetDescriptionMinimised(minimised, animate);
    emit changed();
}

void AdvancementInfo::AddInjectedAbility(const AdvancementAbilityBehaviour& injectedAbility, bool minimise) {
    // Set before the minimise call below, which does nothing when the card has no description of
    // its own and no lent ability is recorded.
    _tempAbility = &injectedAbility;
    auto* row = AddRow();
    row->Init(injectedAbility);
    // Applied to the row directly because the panel-wide call returns early while no card is set.
    row->SetDescriptionMinimised(minimise, false);
    // Drawn at the top of the rows.
    std::erase(_rows, row);
    _rows.insert(_rows.begin(), row);
    SetDescriptionMinimised(minimise, false);
    emit changed();
}

void AdvancementInfo::RemoveInjectedAbility() {
    // The loop clears every shown lent row, although _tempAbility remembers only the latest. The
    // rows return to the pool and are not deleted.
    if (_tempAbility)
        for (auto* r : ShownRows())
            if (r->HasTempAbility()) {
                r->RemoveTempAbility();
                r->shown = false;
            }
    _tempAbility = nullptr;
    emit changed();
}

void AdvancementInfo::HighlightSelectedAbility(const AdvancementData& data, bool isHighlighted) {
    if (!_advancement || data.Behaviour().Description != _advancement->Behaviour().Description) return;
    // Goes from the top down and changes only the first row that matches.
    for (auto* r : ShownRows())
        if (r->DoesAdvancementMatch(&data, _tempAbility)) {
            r->ToggleHighlight(isHighlighted);
            return;
        }
}

void AdvancementInfo::UpdateFromModifier(const Currency& modifiedCurrency) {
    if (!_advancement) return;
    // The argument holds totals, not the difference. With 1 printed guardian and 3 in the total, 2
    // are marked temporary.
    _guardians->UpdateFromModification(modifiedCurrency, modifiedCurrency.Guardian - _advancement->Resources.Guardian);
    UpdateFinalVP(modifiedCurrency);
    emit changed();
}

void AdvancementInfo::UpdateFinalVP(const Currency& resources) {
    const bool flag = _advancement && HasFinalVPFlag(_advancement->AbilityBenefits);
    _finalVPShown = resources.FinalVP > 0 || resources.NegativeVP < 0 || flag;
    // A negative value wins over a positive one: -2 with 3 shows "-2". The flag adds a star, so 3
    // becomes "3*", and with no points at all the star stands alone.
    _finalVPText = resources.NegativeVP < 0 ? QString::number(resources.NegativeVP)
                   : resources.FinalVP > 0 ? QString::number(resources.FinalVP)
                                           : QString();
    if (flag) _finalVPText += QLatin1Char('*');
    _finalVPStyle = resources.NegativeVP >= 0 ? KTFontType::CardNumber_Black : KTFontType::CardNumber_White;
    _finalVPNegative = resources.NegativeVP < 0;
    emit changed();
}

LeaderInfo::LeaderInfo(const CardViewServices& services, QObject* parent)
    : AdvancementInfo(services, parent), _costGlow(new GlowImage(services.tweens, this)) {}

void LeaderInfo::Init(const AdvancementData& advancement, const KTPlayerSpriteData& spriteData, int glowSeed) {
    // Null when the data is not a leader; the uses of _leader below check for that.
    _leader = dynamic_cast<const LeaderData*>(&advancement);
    AdvancementInfo::Init(advancement, spriteData, glowSeed);
    if (_leader) {
        const QString subtitle = _services->Text(_leader->SubtitleKey(), _leader->Subtitle);
        _subtitle = subtitle;
        // Only the combined label gains the subtitle; _title keeps the plain name set by the base
        // Init.
        _name += QStringLiteral("\n<size=") + SubtitleFontSize + QStringLiteral(">") + subtitle + QStringLiteral("</size>");
    }
    SetCostInfoEnabled(true);
    SetUpgradeAffordable(false);
    _arrowTurned = _leader && _leader->Side == 2;
    _levelPips = 0;
    const Currency& r = advancement.Resources;
    // Replaces what the base Init worked out: a leader shows its token even at zero, as "0", where
    // the base would hide it.
    _finalVPShown = true;
    _finalVPStyle = r.NegativeVP >= 0 ? KTFontType::CardNumber_Black : KTFontType::CardNumber_White;
    _finalVPText = QString::number(r.NegativeVP < 0 ? r.NegativeVP : r.FinalVP);
    _finalVPNegative = r.NegativeVP < 0;
    if (HasFinalVPFlag(advancement.AbilityBenefits)) _finalVPText += QLatin1Char('*');
    emit changed();
}

// The argument is ignored, since the leader's own data decides. A cost of -3 is shown even when
// upgrading is never allowed, and it turns on the youMust mark.
void LeaderInfo::SetCostInfoEnabled(bool) {
    if (!_leader) return;
    _costShown = _leader->EverAllowUpgrade || _leader->Cost < 0;
    _costText = QString::number(_leader->Cost);
    _youMust = _leader->Cost < 0;
    emit changed();
}

void LeaderInfo::SetUpgradeAffordable(bool affordable) {
    // A negative cost never glows, whatever the caller passes; a cost of zero can.
    const bool on = affordable && _leader && _leader->Cost >= 0;
    if (on) _costGlow->setShown(true);
    _costGlow->FadeTo(on ? 1 : 0, kInfoFade);
}

void LeaderInfo::SetUpgradeCostGlowColour(int leaderId, const KTPlayerSpriteData& s) {
    _costGlow->Init(leaderId, s.GlowBaseColour, s.GlowMiddleColour, s.GlowOuterColour, 0);
}

}  // namespace kt
