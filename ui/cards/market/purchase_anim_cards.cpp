/*
 * Dresses each flying copy for its start: Init runs the base card's Init first, then sets the look
 * and the opacities the flight begins with. AnimCardTitle holds its opacities as Qt properties,
 * which FadeTo drives through tweens and Set writes directly; both kill running fades first, so an
 * old fade can't overwrite the new value. Init has to come before TweenOut or TweenIn, since it
 * resets the opacities they fade from.
 */
#include "ui/cards/market/purchase_anim_cards.h"

#include "rules/tarn_card.h"

namespace kt {

// --- AnimCardTitle ----------------------------------------------------------------------------

AnimCardTitle::AnimCardTitle(TweenRunner& tweens, bool withManaCost, QObject* parent)
    : QObject(parent), _tweens(&tweens), _withManaCost(withManaCost) {}

// The destructor calls this too: the tweens write to this object's properties and must not run on
// after it.
void AnimCardTitle::StopFades() {
    for (TweenPtr& t : _fades) {
        if (t) t->Kill();
        t.reset();
    }
}

void AnimCardTitle::Set(double alpha) {
    StopFades();
    _title = _gradient = alpha;
    if (_withManaCost) _manaCost = alpha;
    emit changed();
}

// Zero or negative `seconds` goes through Set, so the values have changed before this returns.
void AnimCardTitle::FadeTo(double alpha, double seconds) {
    if (seconds <= 0) return Set(alpha);
    StopFades();
    // The tweens find the properties by these strings, so they must match the Q_PROPERTY names.
    // manaCost stands last so that a loop count of 2 leaves it out and _fades[2] stays null.
    const char* names[3] = {"title", "gradient", "manaCost"};
    for (int i = 0; i < (_withManaCost ? 3 : 2); ++i) {
        _fades[i] = _tweens->Property(this, names[i], alpha, seconds);
        _fades[i]->SetEase(Ease::OutSine);
    }
}

// A finished tween can stay in its slot until the next StopFades, so a non-null pointer alone
// doesn't mean a fade is running.
bool AnimCardTitle::Fading() const {
    for (const TweenPtr& t : _fades)
        if (t && t->IsActive()) return true;
    return false;
}

// --- PurchaseAdvancementAnimCard --------------------------------------------------------------

AdvancementAnimCard::AdvancementAnimCard(const CardViewServices& services, const CardFlightServices* flight,
                                         bool withManaCost, QObject* parent)
    : AdvancementCardUI(services, false, parent),
      _title(new AnimCardTitle(*services.tweens, withManaCost, this)),
      _body(services, flight, this) {}

PurchaseAdvancementAnimCard::PurchaseAdvancementAnimCard(const CardViewServices& services,
                                                         const CardFlightServices* flight, QObject* parent)
    : AdvancementAnimCard(services, flight, true, parent), _services(&services) {}

void PurchaseAdvancementAnimCard::Init(kt::AdvancementRef adv, GameState& gameState, Player& player) {
    AdvancementCardUI::Init(adv, gameState, player);
    SetCardZoomed(false, true);
    _title->Set(1);
    // A player without a Config gets the sleeve of clan 0.
    const int clan = player.Config ? player.Config->ClanIdx : 0;
    _sleeveImage = _services->Clans().GetPlayerSpriteData(clan).CardSleeveSprite;
    emit animChanged();
}

// --- PurchaseTarnAnimCard ---------------------------------------------------------------------

PurchaseTarnAnimCard::PurchaseTarnAnimCard(const CardViewServices& services, const CardFlightServices* flight,
                                           QObject* parent)
    : TarnCardUI(services, parent),
      _services(&services),
      _glow(new GlowImage(services.tweens, this)),
      _body(services, flight, this) {}

void PurchaseTarnAnimCard::Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) {
    TarnCardUI::Init(card, gameState, clanIdx);
    if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, true, true);
    const KTPlayerSpriteData& c = _services->Clans().GetPlayerSpriteData(clanIdx);
    // Level 1 has its own frame; any other level gets the level 2 one.
    _clanFrame = level() == 1 ? c.TarnFrameLevel1Sprite : c.TarnFrameLevel2Sprite;
    if (const TarnCard* t = Tarn()) _glow->Init(t->ID, c.GlowBaseColour, c.GlowMiddleColour, c.GlowOuterColour, 0);
    _glow->FadeTo(0, 0);
    emit animChanged();
}

// --- UndoPurchaseAdvancementAnimCard ----------------------------------------------------------

UndoPurchaseAdvancementAnimCard::UndoPurchaseAdvancementAnimCard(const CardViewServices& services,
                                                                 const CardFlightServices* flight, QObject* parent)
    : AdvancementAnimCard(services, flight, false, parent) {}

void UndoPurchaseAdvancementAnimCard::Init(kt::AdvancementRef adv, GameState& gameState, Player& player) {
    AdvancementCardUI::Init(adv, gameState, player);
    // This title was built without mana cost, so Set leaves the cost opacity alone.
    _title->Set(0);
}

}  // namespace kt
