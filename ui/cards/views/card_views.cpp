/*
 * Fills the two whole-card views from the rules' data. An Init stores the card's reference and a
 * pointer to its index, and what follows reads the card through that pair, so both must be set
 * before any drawing. Art is borrowed from the shared pool, the sub-views get their own data, and
 * the results are kept in fields that QML reads once changed is emitted. Zooming and the vertical
 * ability's visibility are then altered on the filled view.
 */
#include "ui/cards/views/card_views.h"

#include "rules/indices.h"
#include "rules/player.h"

namespace kt {

// Nothing is drawn here: until an Init sets the reference and index, Advancement() is null. The
// sub-views are children of this object and are deleted with it.
AdvancementCardUI::AdvancementCardUI(const CardViewServices& services, bool leaderTemplate, QObject* parent)
    : QObject(parent),
      _services(&services),
      _info(leaderTemplate ? new LeaderInfo(services, this) : new AdvancementInfo(services, this)),
      _yieldTab(leaderTemplate ? new LeaderYieldTab(services, this) : new AdvancementYieldTab(services, this)),
      _vertical(new AdvancementCardVerticalAbility(services, this)),
      _container(new QObject(this)) {}

// The zoom tween writes to this object's artExpansion, so it must not outlive it.
AdvancementCardUI::~AdvancementCardUI() {
    if (_zoomTween) _zoomTween->Kill();
}

const Advancement* AdvancementCardUI::Advancement() const {
    return AdvancementRef && _index ? &AdvancementRef->GetAdvancement(*_index) : nullptr;
}

bool AdvancementCardUI::isLeader() const {
    const auto* adv = Advancement();
    return adv && adv->IsLeader();
}

// An ability without functions that can be invoked by hand passes here and is initialised, but
// SetVerticalAbilityVisible keeps it hidden.
bool AdvancementCardUI::AdvancementHasVerticalAbility() const {
    const auto* adv = Advancement();
    if (!adv || !adv->Data().VerticalAbility) return false;
    const auto& v = adv->Data().VerticalBehaviour();
    return v.HasFunctions || v.CanEverBeManuallyInvoked;
}

// The pointer is dropped because the pool may give the same art to another view next. The
// reference and index stay set.
void AdvancementCardUI::FreeResources() {
    if (_cardVisuals && AdvancementRef) _services->visuals->Free(_cardVisuals);
    _cardVisuals = nullptr;
    emit changed();
}

// Dereferences Advancement() unchecked, so AdvancementRef and _index must name a card first.
void AdvancementCardUI::CommonSetUp(int clan, eSlot slotKey, int glowSeed) {
    const kt::Advancement& adv = *Advancement();
    const AdvancementData& data = adv.Data();
    _cardVisuals = _services->visuals->CreateVisuals(QString::fromStdString(data.CardVisualsTemplate),
                                                     QString::fromStdString(data.ObjectName), _container);
    // CreateVisuals returns null for an unknown template name; the card is then shown without art.
    if (_cardVisuals) _cardVisuals->SetState(CardVisuals::CardVisualState::Large, true, true);
    _tabImage = _services->Sprites().GetCardSlotSprite(adv.IsLeader() ? eSlot::Lower : adv.Slot());
    _framePicture = KitFramePicture("frame", adv.IsLeader() ? 3 : 0, data.Level);
    _ribbonPicture = KitFramePicture("ribbon", adv.IsLeader() ? 3 : 0, data.Level);
    _yieldTab->Init(data.Resources, data.Resources);
    _info->Init(data, _services->Clans().GetPlayerSpriteData(clan), glowSeed);
    _slotMarker = {};
    // No break: the last guide with this key wins, and without a match the marker stays at (0, 0).
    for (const auto& [key, guide] : _services->looks->deckCardSlotGuides)
        if (key == slotKey) _slotMarker = guide;
    // A zoom left over from the previous card would go on overwriting the art expansion set next.
    if (_zoomTween) _zoomTween->Kill();
    _artExpansion = 1;
    _info->SetDescriptionMinimised(false, false);
    emit changed();
}

void AdvancementCardUI::Init(kt::AdvancementRef adv, GameState& gameState, Player& player) {
    NotifyBatch batch(this);
    // Must come before the new reference is stored, so an override of FreeResources still sees the
    // old card.
    if (AdvancementRef) FreeResources();
    AdvancementRef = adv;
    _index = &gameState.GetAdvancementIndex();
    const kt::Advancement& a = *Advancement();
    const int clan = player.Config ? player.Config->ClanIdx : 0;
    // A leader takes the slot marker filed under eSlot::All, not one slot's.
    CommonSetUp(clan, a.IsLeader() ? eSlot::All : a.Slot(), a.ID);
    _vertical->Clear();
    if (AdvancementHasVerticalAbility())
        _vertical->Init(adv, gameState, &player, _services->Clans().GetPlayerSpriteData(clan));
    SetVerticalAbilityVisible(true);
}

// There is no game or player here, so clan 0 is used. The index is kept by address and must live
// as long as the view reads the card.
void AdvancementCardUI::InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index, QObject* scrollMask) {
    if (AdvancementRef) FreeResources();
    AdvancementRef = adv;
    _index = &index;
    CommonSetUp(0, Advancement()->Slot(), adv.ID);
    if (_cardVisuals) _cardVisuals->ApplyScrollMask(scrollMask);
    _vertical->Clear();
    if (AdvancementHasVerticalAbility()) _vertical->InitForDeckBrowser(adv, index);
    SetVerticalAbilityVisible(true);
}

void AdvancementCardUI::SetCardZoomed(bool zoomed, bool instant) {
    if (_zoomTween) _zoomTween->Kill();
    _zoomTween.reset();
    const double to = zoomed ? 1.0 : 0.0;
    if (instant || !_services->tweens) setArtExpansion(to);
    else _zoomTween = _services->tweens->Property(this, "artExpansion", to, 0.3)->SetEase(Ease::OutSine);
    if (_cardVisuals)
        _cardVisuals->SetState(zoomed ? CardVisuals::CardVisualState::Large : CardVisuals::CardVisualState::Small, instant, true);
    _info->SetDescriptionMinimised(!zoomed, !instant);
}

void AdvancementCardUI::SetVerticalAbilityVisible(bool visible) {
    const auto* adv = Advancement();
    _verticalShown = visible && adv && adv->Data().VerticalAbility && adv->Data().VerticalBehaviour().HasFunctions;
    emit changed();
}

TarnCardUI::TarnCardUI(const CardViewServices& services, QObject* parent)
    : QObject(parent), _services(&services), _spiritTokens(new SpiritTokenList(services, this)), _container(new QObject(this)) {}

const TarnCard* TarnCardUI::Tarn() const { return TarnCardRef && _index ? &TarnCardRef->GetTarnCard(*_index) : nullptr; }

void TarnCardUI::FreeResources() {
    if (_cardVisuals && TarnCardRef) _services->visuals->Free(_cardVisuals);
    _cardVisuals = nullptr;
    emit changed();
}

void TarnCardUI::Init(kt::TarnCardRef card, GameState& gameState, int) {
    TarnCardRef = card;
    _index = &gameState.GetTarnCardIndex();
    Draw();
}

void TarnCardUI::InitForDeckBrowser(kt::TarnCardRef card, const TarnCardIndex& index, QObject* scrollMask) {
    TarnCardRef = card;
    _index = &index;
    Draw();
    // The mask goes on after Draw, since Draw is what fetches the art.
    if (_cardVisuals) _cardVisuals->ApplyScrollMask(scrollMask);
}

void TarnCardUI::Draw() {
    NotifyBatch batch(this);
    const TarnCardData& d = Tarn()->Data();
    _name = _services->Text(d.NameKey(), d.Name);
    _descriptionShown = !d.Description.empty();
    _description = _descriptionShown ? CardRichText(_services->Text(d.DescriptionKey(), d.Description)) : QString();
    // No FreeResources is needed on a redraw: CreateVisuals deactivates the art already in
    // _container, which returns it to the pool.
    _cardVisuals = _services->visuals->CreateVisuals(QString::fromStdString(d.CardVisualsTemplate),
                                                     QString::fromStdString(d.ObjectName), _container);
    if (_cardVisuals) _cardVisuals->SetState(CardVisuals::CardVisualState::Large, true, true);
    _spiritTokens->Init(d.Cost, d.Cost, true);
    _manaShown = d.Cost.Mana > 0;
    _manaText = QString::number(d.Cost.Mana);
    const bool finalTag = (d.InvocationTags & eAbilityBenefits::FinalVP) == eAbilityBenefits::FinalVP;
    const bool negativeTag = (d.InvocationTags & eAbilityBenefits::NegativeVP) == eAbilityBenefits::NegativeVP;
    _vpShown = d.FinalVP > 0 || d.NegativeVP < 0 || finalTag;
    _positiveShown = _vpShown && (d.FinalVP > 0 || finalTag);
    // FinalVP 3 gives "3", with the final tag "3*", and the tag alone with 0 points gives "*".
    _positiveText = (d.FinalVP > 0 ? QString::number(d.FinalVP) : QString()) + (finalTag ? QStringLiteral("*") : QString());
    _negativeShown = _vpShown && (d.NegativeVP < 0 || negativeTag);
    _negativeText = (d.NegativeVP < 0 ? QString::number(d.NegativeVP) : QString()) + (negativeTag ? QStringLiteral("*") : QString());
    _level = d.Level;
    _frame = _services->Sprites().GetTarnFrame(d.Level);
    emit changed();
}

}  // namespace kt
