/*
 * Keeps the values that the QML layout binds to for one seat's HUD and moves the fading ones with
 * tweens. Refresh calls turn game numbers into texts, targets and flags, then emit changed() so
 * the bindings read them again. Fades go through HudWidget::Fade or Pulse, which register the
 * fader and pass on the widget's runner and its _animated flag; a running tween then writes the
 * named property through its setter. The amulet token's flip is a tween of its own outside the
 * faders, so that widget overrides SetAnimated to settle it.
 */
#include "ui/board/hud/hud_widgets.h"

#include <QDebug>
#include <algorithm>
#include <limits>

#include "foundation/symbols.h"
#include "rules/transaction.h"

namespace kt {

// Ends the tween without completing it. The Init methods call this first and then write the
// resting value themselves; in the other order a tween still running could overwrite that value.
void HudFader::Stop() {
    if (_tween) _tween->Kill();
    _tween.reset();
    _pulsing = false;
}

void HudFader::Finish() {
    if (_tween && _tween->IsActive()) _tween->Complete();
    _tween.reset();
    _pulsing = false;
}

// `property` must name a Q_PROPERTY of `owner`, since it is read and written by name through Qt's
// meta-object system.
void HudFader::Fade(TweenRunner* tweens, QObject* owner, const char* property, double to, double duration, Ease ease,
                    bool animated) {
    const bool running = _tween && _tween->IsActive();
    const bool tweened = animated && tweens && duration > 0;
    // The running fade keeps its own duration and ease; the ones passed here are ignored. With
    // animation off this test fails, so the code goes on to stop the tween and set the value at
    // once.
    if (!_pulsing && tweened && running && _to == to) return;
    // A resting value counts only if nothing is running: a fade from 0 to 1 may still read 0 when
    // 0 is asked for again, and it must be stopped. A pulse is excluded too, as it can pass
    // through `to` without staying there.
    if (!_pulsing && !running && owner->property(property).toDouble() == to) {
        _tween.reset();
        return;
    }
    // The old tween must go before a new one starts, or both would write the same property.
    Stop();
    _pulsing = false;
    _to = to;
    if (!tweened) {
        owner->setProperty(property, to);
        return;
    }
    _tween = tweens->Property(owner, property, to, duration);
    _tween->SetEase(ease);
}

// Unlike Fade, this has no early return, so a repeated call restarts the pulse from the current
// value. Without animation the property simply rests at `to`, and _pulsing stays false so that a
// later Fade treats it as a settled value.
void HudFader::Pulse(TweenRunner* tweens, QObject* owner, const char* property, double to, double duration,
                     bool animated) {
    Stop();
    _pulsing = false;
    _to = to;
    if (!animated || !tweens) {
        owner->setProperty(property, to);
        return;
    }
    _pulsing = true;
    _tween = tweens->Property(owner, property, to, duration);
    _tween->SetLoops(-1, LoopType::Yoyo);
}

void HudWidget::Track(HudFader& fader) {
    // Called on every fade, hence the duplicate check. The stored pointers refer to fader members
    // of the same widget. A fader enters the list before its first tween starts, so SetAnimated
    // reaches each one that can be running.
    if (std::find(_faders.begin(), _faders.end(), &fader) == _faders.end()) _faders.push_back(&fader);
}

void HudWidget::Fade(HudFader& fader, const char* property, double to, double duration, Ease ease) {
    Track(fader);
    fader.Fade(_tweens, this, property, to, duration, ease, _animated);
}

void HudWidget::Pulse(HudFader& fader, const char* property, double to, double duration) {
    Track(fader);
    fader.Pulse(_tweens, this, property, to, duration, _animated);
}

void HudWidget::SetAnimated(bool animated) {
    // Turning animation back on restarts nothing: a pulse ended here stays ended until Pulse is
    // called again.
    _animated = animated;
    if (!animated)
        for (HudFader* f : _faders) f->Finish();
}

// ---- PlayerTotalVPCounter ------------------------------------------------------------------

int32_t PlayerTotalVPCounter::CardKey(ePCard type, int32_t id) {
    // Id 3 gives 2147483644 for a Tarn card and 3 for any other type. Ids must not be negative,
    // because the subtraction would overflow.
    return type == ePCard::TarnCard ? std::numeric_limits<int32_t>::max() - id : id;
}

// Clears the labels and highlights but not the added amounts; those stay in the next update's sum
// until one of the ResetAdded methods drops them.
void PlayerTotalVPCounter::Init() {
    _turnVP = _finalVP = 0;
    _turnFade.Stop();
    _finalFade.Stop();
    _turnHighlight = _finalHighlight = 0;
    emit changed();
}

void PlayerTotalVPCounter::UpdateTurnVPCount(int currentVP) {
    // With 5 from the model and 2 added, the label shows 7. Once the model's 5 already includes
    // those 2, the added amount has to be reset before this call, or they count twice.
    _turnVP = currentVP + _addedTurnVP;
    emit changed();
}

void PlayerTotalVPCounter::UpdateFinalVPCount(int finalVP) {
    int added = 0;
    for (const auto& [key, amount] : _addedFinalVP) added += amount;
    _finalVP = finalVP + added;
    emit changed();
}

void PlayerTotalVPCounter::UpdateVPCount(int currentVP, int finalVP) {
    UpdateTurnVPCount(currentVP);
    UpdateFinalVPCount(finalVP);
}

void PlayerTotalVPCounter::AddTurnVPCount(int amount) {
    _turnVP += amount;
    _addedTurnVP += amount;
    emit changed();
}

void PlayerTotalVPCounter::AddFinalVPFromAdvancement(int32_t key, int amount) {
    // emplace leaves an existing entry alone, so a second call for the same key is ignored even
    // with another amount: 2 and then 5 still counts as 2.
    if (!_addedFinalVP.emplace(key, amount).second) return;
    _finalVP += amount;
    emit changed();
}

void PlayerTotalVPCounter::RemoveFinalVPFromAdvancement(int32_t key) { _addedFinalVP.erase(key); }

// Emits nothing and leaves both labels as they are; the next update writes them without the added
// amounts.
void PlayerTotalVPCounter::ResetAddedVP() {
    _addedTurnVP = 0;
    _addedFinalVP.clear();
}

int PlayerTotalVPCounter::fontStyle() const {
    return static_cast<int>(_finalVP < 0 ? KTFontType::HUDInfo_White : KTFontType::HUDInfo);
}

void PlayerTotalVPCounter::ToggleTurnVPHighlight(bool on) {
    Fade(_turnFade, "turnHighlight", on ? 1 : 0, on ? 0.7 : 0.3, Ease::OutQuad);
}

void PlayerTotalVPCounter::ToggleFinalVPHighlight(bool on) {
    Fade(_finalFade, "finalHighlight", on ? 1 : 0, on ? 0.7 : 0.3, Ease::OutQuad);
}

int WrapSeat(int seat, int step, int count) {
    if (count <= 0) return -1;
    // The remainder keeps the sign of its left operand in C++, so count is added before the second
    // one. Seat 0, step -1, count 4: -1 % 4 is -1, plus 4 is 3, and 3 % 4 is 3.
    return ((seat + step) % count + count) % count;
}

// ---- SwitchPlayerButton --------------------------------------------------------------------

SwitchPlayerButton::SwitchPlayerButton(TweenRunner* tweens, const KTPlayerSpriteCollection& clans, QObject* parent)
    : HudWidget(tweens, parent), _clans(&clans), _vp(new PlayerTotalVPCounter(tweens, this)) {}

void SwitchPlayerButton::Init(int targetPlayerIdx, const GameState& gameState, bool isLocalPlayer,
                              SwitchPlayerHUDDelegate switchPlayerHUD) {
    _seat = targetPlayerIdx;
    _switch = std::move(switchPlayerHUD);
    const auto& seats = gameState.Config->Players;
    const bool known = targetPlayerIdx >= 0 && static_cast<std::size_t>(targetPlayerIdx) < seats.size();
    if (!known) qWarning() << "SwitchPlayerButton: no seat" << targetPlayerIdx << "in this game";
    // An unknown seat gets the look of clan index 0 and an empty name. _seat still holds the
    // requested index, and a click passes that on.
    _look = _clans->GetPlayerSpriteData(known ? seats[static_cast<std::size_t>(targetPlayerIdx)]->ClanIdx : 0);
    _name = known ? QString::fromStdString(seats[static_cast<std::size_t>(targetPlayerIdx)]->PlayerName) : QString();
    _glowFade.Stop();
    _tutorialFade.Stop();
    _activeGlow = 0;
    _tutorial = 0;
    _local = isLocalPlayer;
    _vp->Init();
    emit changed();
}

void SwitchPlayerButton::OnPointerClick() {
    // The second argument is the delegate's updateSelectedObject: true for a click, false for
    // SwitchToPlayer.
    if (_switch) _switch(_seat, true);
}

void SwitchPlayerButton::SwitchToPlayer() {
    if (_switch) _switch(_seat, false);
}

void SwitchPlayerButton::SetSelected(bool selected) {
    _selected = selected;
    emit changed();
}

void SwitchPlayerButton::SetActivePlayer(bool isActive) {
    Fade(_glowFade, "activeGlow", isActive ? 1 : 0, 0.2);
    // A counter rather than a flag, so that each turn start gives the property a new value. It
    // counts calls, not transitions: a repeated call with true raises it again.
    if (isActive && _animated) {
        ++_startTurnPlays;
        emit changed();
    }
}

void SwitchPlayerButton::HighlightButton() { Pulse(_tutorialFade, "tutorialHighlight", 0.7, 0.5); }

// Fade never returns early on a pulsing fader, so this ends the pulse even if the highlight
// happens to be at 0 at that moment.
void SwitchPlayerButton::StopHighlightButton() { Fade(_tutorialFade, "tutorialHighlight", 0, 0.3, Ease::OutQuad); }

// Adding and removing must build the key from the same type and id, or the entry will not be found
// again.
void SwitchPlayerButton::AddFinalVPFromCard(ePCard cardType, int32_t id, int amount) {
    _vp->AddFinalVPFromAdvancement(PlayerTotalVPCounter::CardKey(cardType, id), amount);
}

void SwitchPlayerButton::RemoveFinalVPFromCard(ePCard cardType, int32_t id) {
    _vp->RemoveFinalVPFromAdvancement(PlayerTotalVPCounter::CardKey(cardType, id));
}

QColor SwitchPlayerButton::highlightColour() const {
    // Works on a copy, so _look keeps the alpha its colour came with while the highlight is fully
    // opaque.
    QColor c = _look.GlowOuterColour;
    c.setAlphaF(1);
    return c;
}

// ---- PushButton ----------------------------------------------------------------------------

void PushButton::SetSafe(bool isSafe) {
    _safe = isSafe;
    Fade(_normalFade, "normalAlpha", isSafe ? 1 : 0, 0.3);
    Fade(_unsafeFade, "unsafeAlpha", isSafe ? 0 : 1, 0.3);
    // This fader is shared with ToggleTutorialHighlight, so whichever of the two was called last
    // decides the glow.
    Fade(_glowFade, "glowAlpha", isSafe ? 1 : 0, 0.3);
}

void PushButton::ToggleTutorialHighlight(bool highlighted) {
    Fade(_glowFade, "glowAlpha", highlighted ? 1 : 0, highlighted ? 0.7 : 0.3, Ease::OutQuad);
}

// ---- resources -----------------------------------------------------------------------------

namespace {

// What the seat has left this turn: `resources` less what it has paid.
Currency LessPayments(const Currency& resources, const Player& player) {
    return resources - CurrencyExtensions::Sum(player.CurrentTurnTransactions);
}

// The result points into gameState.Players; the callers use it within one call and do not store
// it.
Player* SeatOf(GameState& gameState, int playerIdx) {
    if (playerIdx < 0 || static_cast<std::size_t>(playerIdx) >= gameState.Players.size()) {
        qWarning() << "HUD resources: no seat" << playerIdx << "in this game";
        return nullptr;
    }
    return &gameState.Players[static_cast<std::size_t>(playerIdx)];
}

}  // namespace

void PlayerPassiveResources::Init() {
    _growth = _decay = _turnVP = QStringLiteral("0");
    emit changed();
}

void PlayerPassiveResources::UpdateResources(GameState& gameState, int playerIdx, const Currency& playerResources) {
    Player* player = SeatOf(gameState, playerIdx);
    if (!player) return;
    const Currency shown = LessPayments(playerResources, *player);
    // Above these bounds the count no longer means anything to a player (an ability that makes a
    // seat immune to spoiling gives it a huge growth), so it shows as "-".
    const QString growth = shown.Growth > 500 ? QStringLiteral("-") : QString::number(shown.Growth);
    // Decay 4 and growth 2 show "2/3"; decay 1 and growth 3 show "-2/3". Both numbers already have
    // the turn's payments taken off.
    const int32_t spoilage = shown.Decay - shown.Growth;
    const QString decay = spoilage < -500 ? QStringLiteral("-") : QString::number(spoilage) + QStringLiteral("/3");
    const QString turnVP = QString::number(shown.TurnVP);
    // The warning starts at 2, which PushButton::IsSafeSpoilage still accepts; 3 is the first
    // count it calls unsafe.
    const bool warn = gameState.Turn.Phase != Turn::ePhase::Harvest && spoilage >= 2;
    // Has to come before the early return below, because the phase can change the warning while
    // all three texts stay the same.
    Fade(_highlightFade, "decayHighlight", warn ? 1 : 0, 0.3);
    // Unchanged numbers wake no binding: the layout rebuilds its rows on every change.
    if (growth == _growth && decay == _decay && turnVP == _turnVP) return;
    _growth = growth;
    _decay = decay;
    _turnVP = turnVP;
    emit changed();
}

void PlayerActiveResources::Init() {
    for (QString& t : _texts) t = QStringLiteral("0");
    emit changed();
}

void PlayerActiveResources::UpdateResources(GameState& gameState, int playerIdx) {
    Player* player = SeatOf(gameState, playerIdx);
    if (!player) return;
    const Currency r = LessPayments(player->GetEvaluatedResources(gameState), *player);
    QString texts[IconCount];
    texts[ManaIcon] = r.Mana >= 2000 ? QString::fromStdString(Symbols::Infinity) : QString::number(r.Mana);
    texts[AnimalIcon] = QString::number(r.AnimalSpirit);
    texts[SkyIcon] = QString::number(r.SkySpirit);
    texts[ForestIcon] = QString::number(r.ForestSpirit);
    texts[WildIcon] = QString::number(r.WildSpirit);
    texts[VPIcon] = QString::number(r.TurnVP);
    // The icons are set even when the texts turn out unchanged. SetIconState is public, so an icon
    // dimmed by another caller is corrected by the next refresh, and the fader ignores a repeated
    // target.
    SetIconState(ManaIcon, true, r.Mana);
    SetIconState(ForestIcon, true, r.ForestSpirit);
    SetIconState(SkyIcon, true, r.SkySpirit);
    SetIconState(AnimalIcon, true, r.AnimalSpirit);
    SetIconState(WildIcon, true, r.WildSpirit);
    SetIconState(VPIcon, true, r.TurnVP);
    // Unchanged numbers wake no binding: the layout rebuilds its rows on every change.
    if (std::equal(std::begin(texts), std::end(texts), std::begin(_texts))) return;
    std::copy(std::begin(texts), std::end(texts), std::begin(_texts));
    emit changed();
}

void PlayerActiveResources::SetIconState(Icon icon, bool activeInPhase, int numResources) {
    // The names must follow the order of the Icon enum. A swapped pair would still compile but
    // light the wrong icon.
    static const char* const kProperties[IconCount] = {"manaLit", "animalLit", "skyLit", "forestLit", "wildLit", "vpLit"};
    // Records the destination at once, so IconNormal answers for the new state while the fade is
    // still under way. Zero and negative counts both give the inactive face.
    _normal[icon] = activeInPhase && numResources > 0;
    Fade(_fades[icon], kProperties[icon], _normal[icon] ? 1 : 0, 0.4, Ease::OutQuad);
}

// ---- ManaTokenUI ---------------------------------------------------------------------------

void ManaTokenUI::Init(Player* player, bool amuletsEnabled) {
    // A flip left over from the previous player must not go on turning the token set up here. The
    // player pointer is only borrowed, and null is allowed: the token is then hidden.
    if (_flip) _flip->Kill();
    _flip.reset();
    _hasAmuletBeenInitialised = false;
    _player = player;
    _activeAlpha = 1;
    _inactiveAlpha = 0;
    _rotationY = 0;
    if (_player && _player->Amulet()) SetupAmulet();
    _enabled = amuletsEnabled;
    UpdateState();
}

// Needs a player with an amulet; the callers check this first. It emits nothing, so they must also
// emit changed(). When the sprite name has no slash, both faces use the same art and only the glow
// tells them apart.
void ManaTokenUI::ShowFace(bool active) {
    const AmuletData& d = _player->Amulet()->Data();
    _image = QString::fromStdString(active ? d.ActiveSprite : d.UsedSprite);
    // A bare sprite name is the design's art in the kit's image provider.
    if (!_image.contains(QLatin1Char('/'))) _image = QStringLiteral("art/") + QString::fromStdString(d.ObjectName);
    _glowShown = active;
}

void ManaTokenUI::SetupAmulet() {
    const Amulet& amulet = *_player->Amulet();
    // Taking over the state here means UpdateState finds no difference, so a newly set up amulet
    // appears without a flip.
    _currentState = amulet.State;
    _name = QString::fromStdString(amulet.Data().Name);
    ShowFace(amulet.Active());
    _hasAmuletBeenInitialised = true;
    emit changed();
}

void ManaTokenUI::UpdateState() {
    Amulet* amulet = _player ? _player->Amulet() : nullptr;
    if (!amulet) {
        _shown = false;
        emit changed();
        return;
    }
    if (!_hasAmuletBeenInitialised) SetupAmulet();
    _shown = !_zoomed;
    const Amulet::AmuletState now = amulet->State;
    // Only a change into or out of Active turns the token. A move between two other states is
    // recorded without a flip.
    const bool flips = now != _currentState &&
                       (now == Amulet::AmuletState::Active || _currentState == Amulet::AmuletState::Active);
    // Stored before the flip starts, so that a refresh during the turn sees no change and does not
    // start it again.
    _currentState = now;
    if (flips) {
        const bool active = now == Amulet::AmuletState::Active;
        if (_flip) _flip->Kill();
        if (!_animated || !_tweens) {
            ShowFace(active);
            _rotationY = 0;
        } else {
            // First half of the turn: 0.25 s out to 48 degrees. The completion handler then swaps
            // the face and takes another 0.25 s back to 0, so the picture changes midway.
            _flip = _tweens->Property(this, "rotationY", 48.0, 0.25);
            // The handler may run after the widget is gone, so it holds a QPointer, which Qt
            // clears when the object is destroyed.
            QPointer<ManaTokenUI> self(this);
            _flip->OnComplete([self, active] {
                if (!self) return;
                // The amulet may have gone (an undo) while the token was edge-on.
                if (self->_player && self->_player->Amulet()) self->ShowFace(active);
                self->_flip = self->_tweens->Property(self, "rotationY", 0.0, 0.25);
                emit self->changed();
            });
        }
    }
    emit changed();
}

void ManaTokenUI::SetAnimated(bool animated) {
    HudWidget::SetAnimated(animated);
    // The base class settles only the tracked faders, and _flip is not one of them. The end state
    // is written directly below, since the first half's completion handler would start another
    // tween.
    if (animated || !_flip || !_flip->IsActive()) return;
    _flip->Kill();
    _flip.reset();
    if (_player && _player->Amulet()) ShowFace(_currentState == Amulet::AmuletState::Active);
    _rotationY = 0;
    emit changed();
}

void ManaTokenUI::SetZoomed(bool zoomed) {
    _zoomed = zoomed;
    // Same condition as in UpdateState, which reads _zoomed so that a refresh during a zoom does
    // not bring the token back.
    _shown = !zoomed && _player && _player->Amulet();
    emit changed();
}

void ManaTokenUI::OnPressed() {
    if (_onPressed) _onPressed();
}

// ---- section buttons -----------------------------------------------------------------------

void HUDCollectionButton::Init(const KTPlayerSpriteData& spriteData, bool /*isLocalPlayer*/) {
    // The remainder keeps a non-negative draw within 0..998; without a seed function the value is
    // 0.
    _glowSeedValue = _seed ? _seed() % 999 : 0;
    _base = spriteData.GlowBaseColour;
    _middle = spriteData.GlowMiddleColour;
    _outer = spriteData.GlowOuterColour;
    _tutorialFade.Stop();
    _tutorial = 0;
    emit changed();
}

void PlayerSpecificHUDCollectionButton::Init(const KTPlayerSpriteData& spriteData, bool isLocalPlayer) {
    HUDCollectionButton::Init(spriteData, isLocalPlayer);
    // Decided afresh on each Init, replacing whatever SetInteractable had set before.
    _interactable = isLocalPlayer || _devBuild;
    emit changed();
}

void HUDCollectionButton::SetHighlighted(bool highlighted) {
    // Changes at once in either mode: glowAlpha has no WRITE accessor, so a tween could not drive
    // it.
    _glowAlpha = highlighted ? 1 : 0;
    emit changed();
}

void HUDCollectionButton::SetActivated(bool activated) {
    _activated = activated;
    // Scale and offset each need a fader of their own, because a fader holds one tween and one
    // target.
    Fade(_scaleFade, "buttonScale", activated ? 1.1 : 1.0, 0.1, Ease::OutQuad);
    Fade(_moveFade, "offsetX", activated ? -5.0 : 0.0, 0.1, Ease::OutQuad);
    emit changed();
}

void HUDCollectionButton::ToggleTutorialHighlight(bool on) {
    if (on)
        Pulse(_tutorialFade, "tutorialHighlight", 0.7, 0.7);
    else
        Fade(_tutorialFade, "tutorialHighlight", 0, 0.3, Ease::OutQuad);
}

// ---- UIAutoExpand --------------------------------------------------------------------------

void UIAutoExpand::ExpandTarnsUI() {
    qInfo() << "Expanding tarns UI";
    // The request goes to the input interface and nothing changes here; without an input only the
    // log line is written.
    if (_input) _input->ExpandTarnCommons(true, true);
}

void UIAutoExpand::ExpandCommonsUI() {
    qInfo() << "Expanding commons UI";
    if (_input) _input->ExpandAdvancementCommons(true, true);
}

}  // namespace kt
