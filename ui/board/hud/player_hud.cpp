/*
 * Keeps the view state of one seat's HUD: the card rows, the buttons, the turn banner, the token
 * pool and the fades. HUDCardList is a Qt list model that matches its rows to a list of card ids
 * and reuses view objects through a pool. PlayerHUD reads the game state through a kept pointer
 * and a seat number. Init binds both and ends in ReloadState, which refills the lists; the phase
 * methods then switch the controls, and button presses leave through the input service. The _shown
 * flag decides whether sounds, play counters and flights happen at all. Property changes are
 * mostly announced through the single changed() signal, sent once the fields are set.
 */
#include "ui/board/hud/player_hud.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

#include "foundation/audio_service.h"
#include "rules/transaction.h"

namespace kt {

// ---- HUDCardList ---------------------------------------------------------------------------

int HUDCardList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

// An invalid index, a row past the end or an unknown role gives an empty QVariant. Apart from the
// id and the view, the values come from the row's look.
QVariant HUDCardList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& r = _rows[static_cast<std::size_t>(index.row())];
    const HUDCardLook& l = r.look;
    switch (role) {
        case CardIdRole: return r.id;
        case ViewRole: return QVariant::fromValue(r.view);
        case AlphaRole: return l.alpha;
        case ScaleRole: return l.scale;
        case FlightRole: return l.flight;
        // The enum goes out as a plain int, so that the reader of the model needs no registered
        // enum type.
        case FlightEndRole: return static_cast<int>(l.flightEnd);
        case ArrivingRole: return l.arriving;
        case FlightCardRole: return l.flightCard;
        case LeavingRole: return l.leaving;
        case SlideRole: return l.slide;
        case GlowRole: return l.glow;
        case FadedRole: return l.faded;
        case InteractableRole: return l.interactable;
        case ValidTargetRole: return l.validTarget;
        case InPurchaseStateRole: return l.inPurchaseState;
        default: return {};
    }
}

// These are the names a delegate binds to. ScaleRole goes out as "cardScale", not "scale", and a
// renamed entry breaks the bindings without a compile error.
QHash<int, QByteArray> HUDCardList::roleNames() const {
    return {{CardIdRole, "cardId"},         {ViewRole, "view"},
            {AlphaRole, "alpha"},           {ScaleRole, "cardScale"},
            {FlightRole, "flight"},         {FlightEndRole, "flightEnd"},
            {ArrivingRole, "arriving"},     {FlightCardRole, "flightCard"},
            {LeavingRole, "leaving"},       {SlideRole, "slide"},
            {GlowRole, "glow"},             {FadedRole, "faded"},
            {InteractableRole, "interactable"}, {ValidTargetRole, "validTarget"},
            {InPurchaseStateRole, "inPurchaseState"}};
}

// Rows that are leaving are skipped, so the result can be shorter than count() and its positions
// need not match row numbers.
std::vector<int32_t> HUDCardList::Ids() const {
    std::vector<int32_t> ids;
    ids.reserve(_rows.size());
    for (const Row& r : _rows)
        if (!r.look.leaving) ids.push_back(r.id);
    return ids;
}

// Turns the present rows into exactly the given ids, in order, in three passes: drop the unwanted,
// then move or insert per position, then trim. Rows A, B, C with ids C, A: B is removed, C is
// found at 1 and moved to 0, and A is then in place. init runs for kept rows as well as new ones,
// so it must be able to refresh a view that is already in use. release may be empty.
void HUDCardList::Reconcile(const std::vector<int32_t>& ids, const std::function<void(QObject*, int32_t)>& init,
                            const std::function<void(QObject*)>& release) {
    // Kept so that countChanged goes out on a net change alone; one card swapped for another
    // leaves the count as it was.
    const int before = count();
    // Rows whose card is not wanted any more go first, so that the moves below only reorder; so do
    // rows on their way out, whose card has already left.
    for (int i = count() - 1; i >= 0; --i) {
        const Row& r = _rows[static_cast<std::size_t>(i)];
        // The loop runs from the back, so erasing row i does not shift the rows still to be
        // visited.
        if (!r.look.leaving && std::find(ids.begin(), ids.end(), r.id) != ids.end()) continue;
        beginRemoveRows({}, i, i);
        // The pointer is copied before the erase, because the row reference r no longer refers to
        // this row afterwards.
        QObject* view = _rows[static_cast<std::size_t>(i)].view;
        _rows.erase(_rows.begin() + i);
        endRemoveRows();
        // Released before it enters the pool, so a view waiting there no longer holds what release
        // frees. The view object itself is kept and not deleted.
        if (release) release(view);
        _pool.push_back(view);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Positions below i are already final, so the search starts at i, and a match can lie at i
        // or further down but not above.
        std::size_t j = i;
        while (j < _rows.size() && _rows[j].id != ids[i]) ++j;
        if (j < _rows.size()) {
            if (j != i) {
                const int from = static_cast<int>(j), to = static_cast<int>(i);
                // Qt reads the destination as a row number before the move. Since from is greater
                // than to here, the target row can be given as it is; a move downwards would need
                // one more.
                beginMoveRows({}, from, from, {}, to);
                // A copy, not a reference: the erase on the next line would leave a reference
                // pointing at another row.
                const Row row = _rows[j];
                _rows.erase(_rows.begin() + from);
                _rows.insert(_rows.begin() + to, row);
                endMoveRows();
            }
        } else {
            QObject* view = nullptr;
            TakeFromPool(view);
            const int at = static_cast<int>(i);
            beginInsertRows({}, at, at);
            _rows.insert(_rows.begin() + at, Row{ids[i], view});
            endInsertRows();
        }
        // Runs after the row signals, with the view already at its final position i. A view from
        // the pool may have shown another card before, so init has to set everything that depends
        // on the card.
        init(_rows[i].view, ids[i]);
    }
    // The same id twice in the list (a damaged state) leaves extra rows behind the wanted ones.
    if (_rows.size() > ids.size()) {
        // Example: rows 5, 5 and ids 5. Both rows pass the first loop because their id is wanted,
        // the first is matched at position 0, and the second is cut off here.
        beginRemoveRows({}, static_cast<int>(ids.size()), count() - 1);
        for (std::size_t i = ids.size(); i < _rows.size(); ++i) {
            if (release) release(_rows[i].view);
            _pool.push_back(_rows[i].view);
        }
        _rows.resize(ids.size());
        endRemoveRows();
    }
    if (before != count()) emit countChanged();
    // By now there are as many rows as ids, so with a non-empty list both indexes are valid. The
    // view pointers may be unchanged, but what they show was set again by init.
    if (!ids.empty()) emit dataChanged(index(0), index(count() - 1), {ViewRole});
}

// ---- PlayerHUD -----------------------------------------------------------------------------

namespace {

// A fixed sequence where no decorative source was given.
std::function<int()> OrFixed(std::function<int()> random) {
    // A given source is passed through untouched. Otherwise the fallback yields 0 to 32767, so
    // callers can rely on a callable that returns a non-negative number.
    if (random) return random;
    // The state sits behind a shared pointer, so copies of the returned function draw from one
    // sequence instead of each starting again at 1.
    auto next = std::make_shared<unsigned>(1u);
    return [next] {
        *next = *next * 1103515245u + 12345u;
        // The high bits are used because the low bits of such a generator repeat quickly. From the
        // state 1 the next state is 1103527590, and the first number is 16838.
        return static_cast<int>((*next >> 16) & 0x7fff);
    };
}

}  // namespace

// Builds the child widgets and the three lists; no game is attached until Init.
PlayerHUD::PlayerHUD(const HUDServices& services, QObject* parent) : QObject(parent), _services(services) {
    // Must come before the copies below: _fieldServices and the buttons take _services.random as
    // it is at that moment, and SetupHarvestPhase calls it without a check.
    _services.random = OrFixed(_services.random);
    TweenRunner* tweens = _services.cards.tweens;
    // The lists are the HUD's children: the services they make views with live as long.
    _fieldServices = {_services.input, _services.fieldModes, _services.random};
    // The factories capture this and read _services and _fieldServices when a view is made, so
    // both have to stay valid as long as the lists can make views.
    _field = new HUDCardList([this](QObject* p) -> QObject* { return new PlayerDeckCard(_services.cards, _fieldServices, p); }, this);
    _tarns = new HUDCardList([this](QObject* p) -> QObject* { return new PlayerTarnCard(_services.cards, _fieldServices, p); }, this);
    _discard = new HUDCardList([this](QObject* p) -> QObject* { return new PlayerDiscardCard(_services.cards, _fieldServices, p); }, this);
    _onDeck = new PlayerDeckCard(_services.cards, _fieldServices, this);
    _onDeck->SetOnDeck(true);
    _push = new PushButton(tweens, this);
    _active = new PlayerActiveResources(tweens, this);
    _passive = new PlayerPassiveResources(tweens, this);
    _mana = new ManaTokenUI(tweens, this);
    _mana->SetPressedHandler([this] { OnAmuletPressed(); });
    _fieldButton = new HUDCollectionButton(tweens, _services.random, this);
    _tarnsButton = new HUDCollectionButton(tweens, _services.random, this);
    const bool dev = _services.game && _services.game->IsDevBuild();
    _discardButton = new PlayerSpecificHUDCollectionButton(tweens, _services.random, dev, this);
    _autoExpand = new UIAutoExpand(_services.input, this);
}

// The fades and the punch act on this object's properties, so they are ended here before the
// members go.
PlayerHUD::~PlayerHUD() {
    for (HudFader* f : {&_cardAreaFade, &_vpHighlightFade, &_finalMarkerFade, &_endTurnGlowFade, &_endPhaseGlowFade})
        f->Stop();
    for (HudFader& f : _tutorialFade) f.Stop();
    if (_vpPunch) _vpPunch->Kill();
}

// Looked up on each call and not stored, so the result follows the current state and seat. Null
// without a game or with a seat outside the player list; callers test for it.
Player* PlayerHUD::ThePlayer() const {
    if (!_gameState || _seat < 0 || static_cast<std::size_t>(_seat) >= _gameState->Players.size()) return nullptr;
    return &_gameState->Players[static_cast<std::size_t>(_seat)];
}

bool PlayerHUD::IsItsTurn() const { return _gameState && _gameState->Turn.PlayerIdx == _seat; }

bool PlayerHUD::IsLocalHuman(int seat) const { return _services.game && _services.game->IsLocalHuman(seat); }

// Only a network game can report a lost seat; in other game types this is false whatever the
// service says.
bool PlayerHUD::Disconnected(int seat) const {
    return _gameState && _gameState->Config->GameType == eGameType::Network && _services.game &&
           _services.game->HasDisconnected(seat);
}

// Without a text source the key itself is shown, so a label is not blank.
QString PlayerHUD::Text(const std::string& key) const {
    if (!_services.cards.texts) return QString::fromStdString(key);
    return QString::fromStdString(_services.cards.texts(key));
}

QString PlayerHUD::DisconnectedSuffix(int seat) const {
    if (!Disconnected(seat)) return {};
    return QStringLiteral(" ") + Text("symbol_left_bracket") + Text("gameconfig_ai") + Text("symbol_right_bracket");
}

// Needs a game state in place, as it is read without a check. A seat outside the configured list
// gives an empty name.
QString PlayerHUD::SeatName(int seat) const {
    const auto& seats = _gameState->Config->Players;
    if (seat < 0 || static_cast<std::size_t>(seat) >= seats.size()) return {};
    return QString::fromStdString(seats[static_cast<std::size_t>(seat)]->PlayerName);
}

// The name is put in lower case for the key: "Sky" looks up ui_icon_help_sky. The comparison in
// icon() below is case-sensitive.
QString PlayerHUD::iconHelp(const QString& name) const { return Text("ui_icon_help_" + name.toLower().toStdString()); }

QString PlayerHUD::icon(const QString& name) const {
    const KTSpriteCollection& sprites = _services.cards.Sprites();
    // The spirits are the spending icons; the others the harvest's.
    if (name == QLatin1String("Forest") || name == QLatin1String("Sky") || name == QLatin1String("Animal"))
        return sprites.GetCurrencyIcon(name);
    return sprites.GetHarvestYieldIcon(name);
}

// A hidden HUD stays silent, so callers need no _shown test of their own.
void PlayerHUD::Sound(KTSFXEvent e, float delay) const {
    if (_shown && _services.audio) _services.audio->TriggerEventValue(static_cast<int32_t>(e), delay, nullptr);
}

// Passes _shown along as the last argument, so callers name just the property, target and time.
// The property name must match a declared property of this object.
void PlayerHUD::Fade(HudFader& fader, const char* property, double to, double duration, Ease ease) {
    fader.Fade(_services.cards.tweens, this, property, to, duration, ease, _shown);
}

void PlayerHUD::ApplyAnimated() {
    for (HudWidget* w : std::initializer_list<HudWidget*>{_push, _active, _passive, _mana, _fieldButton, _tarnsButton,
                                                          _discardButton})
        w->SetAnimated(_shown);
}

// Does nothing when the value is unchanged. _shown and the widgets' animated flag are set first,
// so that whatever runs during the landing below already sees the new state.
void PlayerHUD::SetShown(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    ApplyAnimated();
    if (!shown) {
        // What was mid-fade lands where it was going; a hidden HUD never animates.
        for (HudFader* f : {&_cardAreaFade, &_vpHighlightFade, &_finalMarkerFade, &_endTurnGlowFade, &_endPhaseGlowFade})
            f->Finish();
        for (HudFader& f : _tutorialFade) f.Finish();
        if (_vpPunch) _vpPunch->Kill();
        // Killing the punch can leave the scale anywhere in its vibration, so it is put back to
        // rest by hand.
        _vpScale = 1;
        LandMovements();
    }
    emit shownChanged();
    emit changed();
}

// Binds the HUD to a seat and brings it to that seat's starting look. The game state is kept by
// pointer, so it must outlive its use here.
void PlayerHUD::Init(int playerIdx, GameState& gameState, SwitchPlayerButton* playerButton) {
    // State and seat are stored before the check because ThePlayer reads both.
    _gameState = &gameState;
    _seat = playerIdx;
    _playerButton = playerButton;
    Player* p = ThePlayer();
    if (!p || !p->Config) {
        qWarning() << "PlayerHUD: no seat" << playerIdx << "in this game; the HUD stays empty";
        // Clearing the pointer makes ThePlayer return null from here on, so the later updates
        // return early instead of working on a missing seat.
        _gameState = nullptr;
        return;
    }
    _isLocalPlayer = IsLocalHuman(playerIdx);
    ApplyAnimated();
    SetSpoilEffectShown(false);
    _look = _services.cards.Clans().GetPlayerSpriteData(p->Config->ClanIdx);
    _turnLook = _look;
    _active->Init();
    _passive->Init();
    _mana->Init(p, gameState.Config->EnableAmulets());
    // Another seat's bar reads its clan, the name the board's colours go by.
    if (!_isLocalPlayer || gameState.Config->IsHotseat())
        _owningLabel = Text("clan_" + std::to_string(p->Config->ClanIdx));
    else
        _owningLabel = Text("name_you");
    _fieldButton->SetImage(_look.FieldButtonSprite);
    const bool localTurn = _isLocalPlayer && IsItsTurn();
    // Pushing needs the local player's own turn and cards left to push; the next-phase button
    // below needs the turn alone.
    _push->SetActive(localTurn && !p->OutOfCards());
    _endTurnShown = localTurn && gameState.Turn.Phase == Turn::ePhase::Harvest;
    _nextPhaseShown = localTurn;
    // The keys take a press once the phase is set up: not during the deal and the opening
    // choices, which also find the first seat in its planting.
    _nextPhaseInteractable = _endTurnInteractable = false;
    _push->SetSafe(false);
    _endTurnGlowFade.Stop();
    _endPhaseGlowFade.Stop();
    _endTurnGlow = _endPhaseGlow = 0;
    _passive->setDecayHighlight(0);
    _gizmo = QString::fromStdString(p->Config->PlayerName);
    // The cast gives the braced list one element type, which the deduction needs.
    for (HUDCollectionButton* b : {_tarnsButton, _fieldButton, static_cast<HUDCollectionButton*>(_discardButton)})
        b->Init(_look, _isLocalPlayer);
    _vpHighlightFade.Stop();
    _vpHighlightShown = false;
    _vpHighlight = 0;
    _decayCount = QStringLiteral("0/0");
    UpdateFinalTurnDisplay(true);
    // Last, because it fills the rows from the seat set above and can switch the buttons once more
    // when the seat has spoiled.
    ReloadState();
}

// Brings the rows and counters in line with the state without replaying what led there. It can be
// called again at any time; cards still present keep their views.
void PlayerHUD::ReloadState() {
    Player* p = ThePlayer();
    if (!_gameState || !p) return;
    // Flights under way land first: their rows' views may be reused for other cards below.
    LandMovements();
    GameState& gs = *_gameState;
    const int seat = _seat;

    std::vector<int32_t> ids;
    ids.reserve(p->Field.size());
    for (const CardRef& c : p->Field) ids.push_back(c.ID);
    // The views come from the _field factory as PlayerDeckCard, which is what makes the static
    // casts valid. Views that leave give back their resources through the release function.
    _field->Reconcile(
        ids,
        [&](QObject* o, int32_t id) {
            auto* v = static_cast<DeckCardUI*>(o);
            const CardRef ref(id);
            v->Init(ref, seat, gs);
            v->InitTemporaryResourceModifier(p->GetCardResourceModifier(ref), false);
            v->SetCardBackImageInactive();
            v->InitTemporaryAbility(true);
            static_cast<PlayerDeckCard*>(o)->SetOnDeck(false);
        },
        [](QObject* o) { static_cast<DeckCardUI*>(o)->FreeResources(); });

    ids.clear();
    for (const TarnCardRef& t : p->TarnCards) ids.push_back(t.ID);
    const int clan = p->Config->ClanIdx;
    // No release function here: tarn views go straight into the pool.
    _tarns->Reconcile(
        ids, [&](QObject* o, int32_t id) { static_cast<TarnCardUI*>(o)->Init(TarnCardRef(id), gs, clan); }, {});

    ids.clear();
    for (const CardRef& c : p->Discard) ids.push_back(c.ID);
    _discard->Reconcile(
        ids,
        [&](QObject* o, int32_t id) {
            auto* v = static_cast<DeckCardUI*>(o);
            v->Init(CardRef(id), seat, gs);
            v->InitTemporaryAbility(true);
        },
        [](QObject* o) { static_cast<DeckCardUI*>(o)->FreeResources(); });
    UpdateDiscardPileDecayCount();

    // The on-deck card has a single fixed view outside the lists, set up again or hidden as a
    // whole.
    if (p->OnDeckAvailable()) {
        _onDeckShown = true;
        _onDeck->Init(*p->OnDeck, seat, gs);
        _onDeck->SetCardBackImageInactive();
        _onDeck->InitTemporaryAbility(true);
    } else {
        HideOnDeck();
    }
    // After the rows, since it changes button state on top of them. During the harvest it is
    // skipped, and the controls stay as they were set.
    if (p->HasSpoiled() && gs.Turn.Phase != Turn::ePhase::Harvest) RunRoutineImmediate(OnPlayerSpoiled());
    _deckCount = static_cast<int>(p->Deck.size());
    emit changed();
}

void PlayerHUD::OnShown() {
    // In a hotseat game the flag follows whose turn it is, in place of the locality that Init
    // passed.
    if (_gameState && _gameState->Config->IsHotseat()) _discardButton->Init(_look, IsItsTurn());
}

// ---- sections ------------------------------------------------------------------------------

ViewedHUDSection PlayerHUD::ShownHUDSection() const {
    if (_tarnsShown) return ViewedHUDSection::TARNS;
    if (_discardShown) return ViewedHUDSection::DISCARD;
    return ViewedHUDSection::FIELD;
}

// The three flags are set together, so exactly one is true afterwards. The position is 1 for the
// field, 0.5 for the tarns and 0 for the discard pile. The input service hears of it only from a
// HUD in view, and post adds the second notice.
void PlayerHUD::ShowSection(ViewedHUDSection section, double position, bool post) {
    Fade(_cardAreaFade, "cardAreaPosition", position, SHOW_FIELD_ANIM_DURATION);
    _fieldShown = section == ViewedHUDSection::FIELD;
    _tarnsShown = section == ViewedHUDSection::TARNS;
    _discardShown = section == ViewedHUDSection::DISCARD;
    _fieldButton->SetActivated(_fieldShown);
    _tarnsButton->SetActivated(_tarnsShown);
    _discardButton->SetActivated(_discardShown);
    emit changed();
    if (_shown && _services.input) {
        _services.input->SectionShown(_seat, section);
        if (post) _services.input->PlayerHUDChanged();
    }
}

void PlayerHUD::ShowField(bool post) { ShowSection(ViewedHUDSection::FIELD, 1, post); }
void PlayerHUD::ShowTarns(bool post) { ShowSection(ViewedHUDSection::TARNS, 0.5, post); }
void PlayerHUD::ShowDiscardPile(bool post) {
    // A refused request leaves the current section in view and reports no change.
    if (!_discardButton->interactable()) return;
    ShowSection(ViewedHUDSection::DISCARD, 0, post);
}

// 1 is the tarns, 2 the discard pile and any other number the field. The press is reported first,
// even if the discard pile then refuses to open.
void PlayerHUD::ShowSectionFromButton(int section) {
    if (_services.input) _services.input->SectionPressed();
    switch (section) {
        case 1: ShowTarns(true); break;
        case 2: ShowDiscardPile(true); break;
        default: ShowField(true); break;
    }
}

int PlayerHUD::GetFieldCount() const { return ThePlayer() ? static_cast<int>(ThePlayer()->Field.size()) : 0; }
int PlayerHUD::GetTarnsCount() const { return ThePlayer() ? static_cast<int>(ThePlayer()->TarnCards.size()) : 0; }
int PlayerHUD::GetDiscardPileCount() const { return ThePlayer() ? static_cast<int>(ThePlayer()->Discard.size()) : 0; }

// Sums decay minus growth with modifiers and in-field bonuses applied, over cards whose decay is
// at least 1. Decay 2 with growth 1 adds 1, while decay 1 with growth 3 adds -2, so the sum can be
// negative.
int PlayerHUD::GetDiscardPileDecayAmount() const {
    Player* p = ThePlayer();
    if (!p) return 0;
    int amount = 0;
    for (const CardRef& ref : p->Discard) {
        const Card& card = ref.GetCard(_gameState->GetCardIndex());
        const Currency r = card.Resources() +
                           card.GetInFieldBonuses(p->GetCardResourceModifier(ref), p->Field, *p, *_gameState);
        if (r.Decay >= 1) amount += r.Decay - r.Growth;
    }
    return amount;
}

// Counts the cards' own decay without modifiers, bonuses or growth, so the result can differ from
// the amount above in either direction.
int PlayerHUD::GetTotalDiscardPileDecayAmount() const {
    Player* p = ThePlayer();
    if (!p) return 0;
    int total = 0;
    for (const CardRef& ref : p->Discard) {
        const int decay = ref.GetCard(_gameState->GetCardIndex()).Resources().Decay;
        if (decay > 0) total += decay;
    }
    return total;
}

void PlayerHUD::UpdateDiscardPileDecayCount() {
    _decayCount = QStringLiteral("%1/%2").arg(GetDiscardPileDecayAmount()).arg(GetTotalDiscardPileDecayAmount());
    emit changed();
}

// Scrolls the field while a card is dragged near the left or right edge and returns the new
// position, from 0 to 1. It applies to the field section alone; a pointer outside the viewport
// changes nothing.
double PlayerHUD::DragAutoScroll(double x, double draggedWidth, double viewportWidth, double frameTime) {
    if (!_dragging || _tarnsShown || _discardShown || viewportWidth <= 0) return _fieldScroll;
    if (x < 0 || x > viewportWidth) return _fieldScroll;
    // The edge zone is as wide as the dragged card's share of the viewport, less 0.03. A card of
    // 200 in a viewport of 1000 gives 0.17.
    const double e = draggedWidth / viewportWidth - 0.03;
    // A card at or below 3 % of the width has no zone; returning here also keeps e from being a
    // zero divisor.
    if (e <= 0) return _fieldScroll;
    const double nx = x / viewportWidth;
    // The full speed, reached at the very edge and falling to nothing at the inner end of the
    // zone. With e = 0.17 it is 2.04; at x = 85 of 1000 the pointer is halfway in, so the rate is
    // 1.02, and a frameTime of 0.016 moves the scroll by about 0.016.
    const double speed = 2 * e * 6;
    if (nx <= e && _fieldScroll > 0)
        _fieldScroll -= (1 - nx / e) * speed * frameTime;
    else if (nx >= 1 - e && _fieldScroll < 1)
        _fieldScroll += (1 - (1 - nx) / e) * speed * frameTime;
    // The last step can run past an end, so the result is cut back to the range.
    _fieldScroll = std::clamp(_fieldScroll, 0.0, 1.0);
    return _fieldScroll;
}

// ---- turn, VP, resources -------------------------------------------------------------------

void PlayerHUD::UpdateTurnInfo(bool newTurn) {
    if (!Ready()) return;
    GameState& gs = *_gameState;
    const int t = gs.Turn.PlayerIdx;
    // The turn seat comes from the state and indexes the players below, so a bad value ends the
    // update with the old texts still in place.
    if (t < 0 || static_cast<std::size_t>(t) >= gs.Players.size()) {
        qWarning() << "PlayerHUD: the turn seat" << t << "is not in this game";
        return;
    }
    Player& turnPlayer = gs.Players[static_cast<std::size_t>(t)];
    _turnLook = _services.cards.Clans().GetPlayerSpriteData(turnPlayer.Config->ClanIdx);
    const bool hotseat = gs.Config->IsHotseat();
    // In a hotseat game several people share the screen, so "your" would not tell them who is
    // meant; the seat's name is used.
    _currentPlayer = IsLocalHuman(t) && !hotseat ? Text("name_pronoun_your") : SeatName(t);
    _currentPlayer += DisconnectedSuffix(t);
    _currentTurn = QString::number(gs.Turn.RoundNum);
    // An empty or negative pool swaps the round number for the final-turn label, so the two do not
    // show together.
    const int pool = gs.VPPool();
    _turnLabelShown = _currentTurnShown = pool > 0;
    _finalTurnShown = pool <= 0;
    _spoiledTurnShown = false;
    // The banner says who is acting and in which phase, on every seat's HUD: "You · Planting"
    // on the local player's turn, the turn seat's name while another seat plays.
    const QString who = IsLocalHuman(t) && !hotseat ? Text("name_you") : SeatName(t) + DisconnectedSuffix(t);
    _gizmo = Text("ui_banner_seat_phase")
                 .replace(QStringLiteral("{name}"), who)
                 .replace(QStringLiteral("{phase}"), Text("ui_phase_" + std::string(ToString(gs.Turn.Phase))));
    if (turnPlayer.HasSpoiled()) {
        const bool planting = gs.Turn.Phase == Turn::ePhase::Planting;
        if (planting && _shown) {
            // A counter and not a flag: each play gives a new value, so two in a row can be told
            // apart.
            ++_spoiledTurnPlays;
            Sound(KTSFXEvent::VFX_GainDecay);
        }
        // Announced whatever the phase the spoil came in (a push in the planting, a card drawn
        // in the discard), next to the round it came in.
        _spoiledTurnShown = true;
    }
    if (newTurn && _shown) ++_playerTurnPlays;
    emit changed();
}

// Used by the two choosing steps before the first turn. It hides the round, final-turn and spoil
// labels and takes away the turn buttons, since there is nothing to push or pass yet.
void PlayerHUD::UpdatePreGameTurnInfo(int playerIdx, const std::string& gizmoTextKey) {
    if (!Ready()) return;
    GameState& gs = *_gameState;
    if (playerIdx < 0 || static_cast<std::size_t>(playerIdx) >= gs.Players.size()) return;
    _currentPlayer = IsLocalHuman(playerIdx) && !gs.Config->IsHotseat() ? Text("name_you") : SeatName(playerIdx);
    _currentPlayer += DisconnectedSuffix(playerIdx);
    _turnLabelShown = _currentTurnShown = _finalTurnShown = _spoiledTurnShown = false;
    _turnLook = _services.cards.Clans().GetPlayerSpriteData(gs.Players[static_cast<std::size_t>(playerIdx)].Config->ClanIdx);
    _nextPhaseShown = _endTurnShown = false;
    _push->SetActive(false);
    _gizmo = Text(gizmoTextKey);
    emit changed();
}

void PlayerHUD::UpdateChooseLeaderTurnInfo(int playerIdx) { UpdatePreGameTurnInfo(playerIdx, "ui_phase_ChoosingLeaders"); }
void PlayerHUD::UpdateChooseAmuletTurnInfo(int playerIdx) { UpdatePreGameTurnInfo(playerIdx, "ui_phase_ChoosingAmulets"); }

void PlayerHUD::UpdateVPInfo() {
    if (!Ready()) return;
    const int pool = _gameState->VPPool();
    _vpPool = pool > 0 ? QString::number(pool) : Text("ui_vp_pool_expired");
    // The punch and highlight belong to a change of the pool; repeated calls with the same value
    // refresh the text alone.
    if (pool != _lastVPUpdate) {
        const int tokens = _gameState->Config->VPTokenCount;
        // Single precision on purpose: with 10 tokens a pool of 3 is exactly the 70 % mark.
        const float used = tokens > 0 ? 1.0f - static_cast<float>(pool) / static_cast<float>(tokens) : 1.0f;
        if (_vpPunch) _vpPunch->Kill();
        _vpScale = 1;
        if (_shown && _services.cards.tweens) {
            // A scale punch: out by 2 * used and back, with decaying vibration, over 0.7 s.
            const double punch = 2.0 * used * 0.1;
            // The progress outlives this call, so the two functions of the tween share it on the
            // heap.
            auto progress = std::make_shared<double>(0);
            QPointer<PlayerHUD> self(this);
            _vpPunch = _services.cards.tweens->To(
                [progress] { return TweenValue(*progress); },
                [self, progress, punch](const TweenValue& v) {
                    *progress = v.v[0];
                    if (!self) return;
                    const double t = v.v[0];
                    self->setVpPoolScale(1 + punch * (1 - t) * std::sin(t * 3.14159265358979 * 10));
                },
                1.0, 0.7);
            _vpPunch->SetEase(Ease::Linear)->SetLink(this);
        }
        if (used >= 0.7f) {
            _vpHighlightShown = true;
            // Starts again from 0, so each change past the mark fades the highlight in anew.
            _vpHighlight = 0;
            Fade(_vpHighlightFade, "vpPoolHighlight", 1, 0.3);
        }
        // Only the step from a positive pool to an empty one counts; a further drop, say from 0 to
        // -2, does not play again. _lastVPUpdate must therefore be overwritten after this test.
        if (pool <= 0 && _lastVPUpdate > 0 && _shown) ++_vpEmptyPlays;
    }
    _lastVPUpdate = pool;
    emit changed();
}

// Passing false hides the marker whatever the pool holds; true lets the pool decide.
void PlayerHUD::UpdateFinalTurnDisplay(bool autodetect) {
    if (!_gameState) return;
    const bool on = autodetect && _gameState->VPPool() <= 0;
    _finalMarkerShown = on;
    Fade(_finalMarkerFade, "finalTurnMarker", on ? 1 : 0, 0.3);
    emit changed();
}

void PlayerHUD::OnGameOver() {
    if (_shown) ++_vpEmptyPlays;
    emit changed();
}

bool PlayerHUD::Invokable() const { return ThePlayer() && ThePlayer()->HasInvokableCards(); }

// Besides the numbers, it lights the button that is the one sensible step left: end turn when
// nothing can be bought or invoked, next phase when no cards remain and nothing can be invoked. It
// does not put a glow out; ResetButtonGlows does.
void PlayerHUD::UpdateActiveResources() {
    Player* p = ThePlayer();
    if (!_gameState || !p) return;
    _active->UpdateResources(*_gameState, _seat);
    _mana->UpdateState();
    switch (_gameState->Turn.Phase) {
        case Turn::ePhase::Harvest:
            if (p->EvaluatePurchasableTarnCards(*_gameState).empty() &&
                p->EvaluatePurchasableAdvancements(*_gameState).empty() && !p->HasInvokableCards())
                Fade(_endTurnGlowFade, "endTurnGlow", 1, 0.2);
            break;
        case Turn::ePhase::Planting:
            if (p->OutOfCards() && !p->HasInvokableCards()) Fade(_endPhaseGlowFade, "endPhaseGlow", 1, 0.2);
            break;
        case Turn::ePhase::Discard: break;
    }
}

void PlayerHUD::UpdatePassiveResources(const Currency& playerResources) {
    if (!Ready()) return;
    _passive->UpdateResources(*_gameState, _seat, playerResources);
    _mana->UpdateState();
}

// ---- phases and buttons --------------------------------------------------------------------

void PlayerHUD::ResetButtonGlows() {
    // The fades stop before the values are cleared, or a running one would write over the zero. No
    // signal is sent, so the caller has to emit changed() afterwards.
    _endTurnGlowFade.Stop();
    _endPhaseGlowFade.Stop();
    _endTurnGlow = _endPhaseGlow = 0;
}

void PlayerHUD::ApplyPushSafe() {
    if (Player* p = ThePlayer()) _push->SetSafe(PushButton::IsSafeSpoilage(p->EvaluateSpoilage()));
}

bool PlayerHUD::CanPush() const { return _push->interactable() && _push->active(); }

// Sets the controls for planting. A seat that has already spoiled gets the spoiled set-up instead,
// and none of the steps below run.
Routine PlayerHUD::StartPlayerTurn() {
    Player* p = ThePlayer();
    if (!p) co_return;
    if (p->HasSpoiled()) {
        co_await OnPlayerSpoiled();
        co_return;
    }
    const bool localTurn = _isLocalPlayer && IsItsTurn();
    _push->SetActive(localTurn);
    _nextPhaseShown = _nextPhaseInteractable = localTurn;
    _endTurnShown = _endTurnInteractable = false;
    ResetButtonGlows();
    if (p->OutOfCards()) {
        // Takes back the activation above: without cards there is nothing to push. The next-phase
        // button glows unless a card can still be invoked.
        _push->SetActive(false);
        if (!p->HasInvokableCards()) Fade(_endPhaseGlowFade, "endPhaseGlow", 1, 0.2);
    }
    ApplyPushSafe();
    emit changed();
    co_await NextFrame{};
}

Routine PlayerHUD::OnPlayerSpoiled() {
    if (!Ready()) co_return;
    // Taken before the buttons go, while the selection can still be read; the selection call
    // further down depends on it.
    CacheLastSelectedObject();
    SetSpoilEffectShown(true);
    _push->SetActive(false);
    _nextPhaseShown = _nextPhaseInteractable = false;
    // End turn replaces push and next phase as the way on, for the local player on their own turn.
    // In the discard phase there is no turn left to end, so it stays hidden.
    _endTurnShown = _endTurnInteractable =
        _isLocalPlayer && IsItsTurn() && _gameState->Turn.Phase != Turn::ePhase::Discard;
    emit changed();
    // Moves a pad selection lost with push or next phase over to end turn.
    if (_endTurnShown)
        SelectTargetObjectIfRequiredAndAnyWerePreviouslySelected(HUDControl::EndTurn,
                                                                 {HUDControl::Push, HUDControl::NextPhase});
    _mana->UpdateState();
    Fade(_endTurnGlowFade, "endTurnGlow", 1, 0.2);
    emit changed();
    co_await NextFrame{};
}

Routine PlayerHUD::OnPlayerUnspoiled() {
    Player* p = ThePlayer();
    if (!p) co_return;
    SetSpoilEffectShown(false);
    // Undoes the spoiled set-up in planting alone: end turn goes, push and next phase return, and
    // the glow started by the spoil is put out. In the other phases the buttons stay as they are.
    if (_gameState->Turn.Phase == Turn::ePhase::Planting) {
        const bool localTurn = _isLocalPlayer && IsItsTurn();
        _push->SetActive(localTurn);
        _nextPhaseShown = _nextPhaseInteractable = localTurn;
        _endTurnShown = _endTurnInteractable = false;
        _endTurnGlowFade.Stop();
        _endTurnGlow = 0;
        ApplyPushSafe();
        if (p->OutOfCards()) {
            _push->SetActive(false);
            if (!p->HasInvokableCards()) Fade(_endPhaseGlowFade, "endPhaseGlow", 1, 0.2);
        }
    }
    _mana->UpdateState();
    emit changed();
    co_await NextFrame{};
}

// Picks a louder step for a bigger harvest, one step per 12.5 points, rounded down. A total of 24
// gives 1 and the first step, 25 gives 2 and the second, 37.5 the third, and 50 or more the
// fourth. Decay and growth are not counted.
KTSFXEvent PlayerHUD::HarvestSound(const Currency& r) {
    const double total = r.Mana + r.TurnVP + r.AnimalSpirit + r.ForestSpirit + r.SkySpirit + r.WildSpirit;
    const int v = std::max(0, static_cast<int>(total / 12.5));
    if (v <= 1) return KTSFXEvent::GainResourcesStep1;
    if (v == 2) return KTSFXEvent::GainResourcesStep2;
    if (v == 3) return KTSFXEvent::GainResourcesStep3;
    return KTSFXEvent::GainResourcesStep4;
}

void PlayerHUD::SetupHarvestPhase() {
    Player* p = ThePlayer();
    if (!p) return;
    CacheLastSelectedObject();
    _push->SetActive(false);
    _nextPhaseShown = _nextPhaseInteractable = false;
    _endTurnShown = _endTurnInteractable = _isLocalPlayer && IsItsTurn();
    ResetButtonGlows();
    // Cleared before the early return below, so a harvest out of view does not keep the glows of
    // the last one.
    _harvestGlows.clear();
    emit changed();
    if (_endTurnShown) SelectTargetObjectIfRequiredAndAnyWerePreviouslySelected(HUDControl::EndTurn, {HUDControl::NextPhase});
    // The glows and the sound are the field's: with another section in view, or the HUD hidden,
    // there is nothing to see.
    if (!_fieldShown || !_shown) return;
    std::vector<int32_t> glowing;
    for (int i = 0; i < _field->count(); ++i)
        if (static_cast<DeckCardUI*>(_field->ViewAt(i))->HasAdvancements()) glowing.push_back(_field->IdAt(i));
    // A Fisher-Yates shuffle: each place from the back is swapped with a random one at or before
    // it, so the glows do not run in field order.
    for (std::size_t i = glowing.size(); i > 1; --i)
        std::swap(glowing[i - 1], glowing[static_cast<std::size_t>(_services.random()) % i]);
    // The starts are spread evenly over 1.5: three cards get 0, 0.5 and 1.0. With no cards n is 0,
    // but the loop does not run, so nothing is divided by it.
    const double n = static_cast<double>(glowing.size());
    for (std::size_t k = 0; k < glowing.size(); ++k) _harvestGlows.emplace_back(glowing[k], 1.5 / n * static_cast<double>(k));
    for (const auto& [id, delay] : _harvestGlows)
        for (int i = 0; i < _field->count(); ++i)
            if (_field->IdAt(i) == id) static_cast<PlayerDeckCard*>(_field->ViewAt(i))->PlayHarvestVFX(delay);
    Sound(HarvestSound(p->GetEvaluatedResources(*_gameState)));
    emit changed();
}

// Sends the points earned this turn on their flight to the switch button. The amount is the
// evaluated resources less the sum of this turn's transactions; with nothing left over, or the HUD
// hidden, there is no flight.
void PlayerHUD::EndHarvestPhase() {
    Player* p = ThePlayer();
    if (!p || !_shown) return;
    const Currency r = p->GetEvaluatedResources(*_gameState) - CurrencyExtensions::Sum(p->CurrentTurnTransactions);
    if (r.TurnVP <= 0 || !_services.cards.tweens) return;
    // The earned-VP token's flight to the seat's switch button; it lands after kEarnedVPFlight.
    const int amount = r.TurnVP;
    ++_earnedVPFlights;
    auto clock = std::make_shared<double>(0);
    QPointer<PlayerHUD> self(this);
    // This tween moves nothing itself. It serves as a clock whose end triggers the landing.
    auto flight = _services.cards.tweens->To([clock] { return TweenValue(*clock); },
                                             [clock](const TweenValue& v) { *clock = v.v[0]; }, 1.0, kEarnedVPFlight);
    flight->SetLink(this)->OnComplete([self, amount] {
        if (!self || !self->_gameState) return;
        // The turn may have passed on while the token flew; the button then gets nothing added,
        // but the pool display is still refreshed.
        if (self->_gameState->Turn.PlayerIdx == self->_seat && self->_playerButton)
            self->_playerButton->AddTurnVPCount(amount);
        self->UpdateVPInfo();
    });
    emit changed();
}

void PlayerHUD::SetupDiscardPhase() {
    CacheLastSelectedObject();
    _endTurnShown = _endTurnInteractable = false;
    _push->SetActive(false);
    _push->setInteractable(false);
    _nextPhaseShown = _nextPhaseInteractable = false;
    SetSpoilEffectShown(false);
    UnfadeTarnCards();
    // End turn has just been hidden, so a selection remembered there has no place to return to.
    // The menu default takes over, and the memory is cleared so that it is not restored later.
    if (_lastSelectedObject == HUDControl::EndTurn && _services.selection) {
        _services.selection->SelectMenuDefault();
        _lastSelectedObject = HUDControl::None;
    }
    ResetButtonGlows();
    emit changed();
}

void PlayerHUD::OnPushPressed() {
    // The click sounds even when the push is refused below.
    Sound(KTSFXEvent::Click);
    if (!CanPush()) return;
    // A push uses up the right to pass, and the button is locked before the request goes out, so a
    // second press stops at CanPush.
    _canPassPhase = false;
    SetPushButtonInteractable(false);
    if (_services.input) _services.input->PushCard(_seat);
}

void PlayerHUD::OnPassPressed() {
    // Only the seat's own player passes for it: a pad press on a remote or computer seat's HUD
    // must never queue a pass in its name.
    if (!_canPassPhase || !_isLocalPlayer || !_gameState) return;
    // A press outside the seat's own planting or harvest (during the set-up, in another seat's
    // turn) passes nothing, so it must not use up the seat's pass either.
    if (_gameState->Turn.PlayerIdx != _seat || _gameState->Turn.Phase == Turn::ePhase::Discard) return;
    // The pressed button is locked before the pass is sent, which together with _canPassPhase
    // keeps a double press from passing twice.
    if (_gameState->Turn.Phase == Turn::ePhase::Harvest) SetEndTurnInteractable(false);
    if (_gameState->Turn.Phase == Turn::ePhase::Planting) SetNextPhaseInteractable(false);
    _canPassPhase = false;
    Sound(KTSFXEvent::Click);
    if (_services.input) _services.input->PassPhase(_seat);
}

void PlayerHUD::OnUndoPressed() {
    if (!_isLocalPlayer) return;
    // An undo changes what a pass would act on, so the right to pass is withdrawn with the
    // request.
    _canPassPhase = false;
    if (_services.input) _services.input->UndoLastAction(_seat);
}

void PlayerHUD::OnAmuletPressed() {
    if (_services.input) _services.input->AmuletPressed(_seat);
}

void PlayerHUD::EnablePushing() {
    // Set directly and not through SetPushButtonInteractable, so a remembered selection is not
    // restored here.
    _push->setInteractable(true);
    ApplyPushSafe();
}

void PlayerHUD::CacheLastSelectedObject() {
    if (!_services.selection) return;
    const HUDControl selected = _services.selection->Selected();
    // An empty selection does not overwrite the memory, so several buttons can be locked in a row
    // and the last real selection survives.
    if (selected != HUDControl::None) _lastSelectedObject = selected;
}

// Gives the selection back to a button that was locked while selected. It steps in only if nothing
// else has been selected since, and forgets the memory afterwards so that it works once.
void PlayerHUD::SelectLastSelectedObjectIfRequired(HUDControl target) {
    if (!_services.selection || _lastSelectedObject != target) return;
    if (_services.selection->Selected() != HUDControl::None) return;
    qInfo() << "Setting selected object to last selected:" << static_cast<int>(target);
    _services.selection->Select(target);
    _lastSelectedObject = HUDControl::None;
}

// Unlike the method above, the target differs from the remembered control: it takes over when one
// of the listed controls was the last selected and nothing is selected now.
void PlayerHUD::SelectTargetObjectIfRequiredAndAnyWerePreviouslySelected(
    HUDControl target, std::initializer_list<HUDControl> previouslySelected) {
    if (!_services.selection || _services.selection->Selected() != HUDControl::None) return;
    if (std::find(previouslySelected.begin(), previouslySelected.end(), _lastSelectedObject) == previouslySelected.end())
        return;
    qInfo() << "Setting selected object to target after previously selected check:" << static_cast<int>(target);
    _services.selection->Select(target);
    _lastSelectedObject = HUDControl::None;
}

// Order matters in both directions: the selection is remembered before locking and restored after
// unlocking. With push selected, locking stores it, and unlocking selects it again if nothing else
// is. The two setters below work the same way.
void PlayerHUD::SetPushButtonInteractable(bool b) {
    if (!b) CacheLastSelectedObject();
    _push->setInteractable(b);
    if (b) SelectLastSelectedObjectIfRequired(HUDControl::Push);
}

void PlayerHUD::SetNextPhaseInteractable(bool b) {
    if (!b) CacheLastSelectedObject();
    _nextPhaseInteractable = b;
    emit changed();
    if (b) SelectLastSelectedObjectIfRequired(HUDControl::NextPhase);
}

void PlayerHUD::SetEndTurnInteractable(bool b) {
    if (!b) CacheLastSelectedObject();
    _endTurnInteractable = b;
    emit changed();
    if (b) SelectLastSelectedObjectIfRequired(HUDControl::EndTurn);
}

// Returns whether the seat is local, not whether undo is shown: RunUndoCheck uses it to decide if
// looking again is worthwhile. The signal goes out on a change alone, as this runs once a frame.
bool PlayerHUD::UpdateUndoControl() {
    bool show = false;
    const bool local = _isLocalPlayer;
    if (local && _gameState)
        show = IsItsTurn() && _gameState->Turn.Phase == Turn::ePhase::Harvest && _services.game &&
               _services.game->CanUndoLastAction();
    if (show != _undoShown) {
        _undoShown = show;
        emit changed();
    }
    return local;
}

// Polls the undo button each frame until the HUD is hidden or destroyed, or the seat is not local.
Routine PlayerHUD::RunUndoCheck() {
    // The HUD can be deleted while the routine waits for a frame, so it is reached through this
    // pointer, which is tested first in each round.
    const QPointer<PlayerHUD> self(this);
    // Each start takes a new number. An older loop finds that its own no longer matches and ends,
    // so no two keep running side by side.
    const int check = ++_undoCheck;
    while (self && self->_undoCheck == check && self->_shown && self->UpdateUndoControl()) co_await NextFrame{};
}

}  // namespace kt
