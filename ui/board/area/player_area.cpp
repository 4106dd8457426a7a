// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "controller/game_controller.h"
#include "rules/game_state.h"
#include "ui/board/area/game_log.h"

#include "ui/board/area/player_area.h"

#include "ui/board/area/hud_seats.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

#include "engine/log.h"
#include "engine/waits.h"
#include "ui/board/markets/expand_commons_widget.h"

namespace kt {

KTPlayerAreaSceneRoot::KTPlayerAreaSceneRoot(QQuickItem* parent)
    : SceneRoot(parent), _log(std::make_unique<GameLog>()) {}

KTPlayerAreaSceneRoot::~KTPlayerAreaSceneRoot() { RemoveHandlers(); }

// Creation is split in two so that the item has its parents before completeCreate runs its
// bindings and completion handlers. Something that is not an item is completed before it is
// deleted, since beginCreate must be matched by completeCreate. A null component returns null
// without a warning; a null parent falls back to the area itself.
QQuickItem* KTPlayerAreaSceneRoot::CreateFrom(QQmlComponent* component, QQuickItem* parent) {
    if (!component) return nullptr;
    QQmlContext* context = component->creationContext();
    if (!context) context = qmlContext(this);
    QObject* made = component->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        if (made) {
            component->completeCreate();
            delete made;
        }
        Log::Warning("The player area's template made no item: " +
                     component->errorString().toStdString());
        return nullptr;
    }
    item->setParentItem(parent ? parent : this);
    item->setParent(parent ? static_cast<QObject*>(parent) : this);
    component->completeCreate();
    return item;
}

// Builds one HUD and one button per seat, waits for their set-up, then shows the first seat and
// reads the whole board in. The arguments are kept as pointers and the slots are used again after
// the wait, so all four must outlive the routine and the mount. Mounting again first takes down
// the old seats.
Routine KTPlayerAreaSceneRoot::MountRoutine(GameState& gameState, GameController& controller,
                                            BoardSlots& boardSlots, IBoardInput& input) {
    // This has to run while _slots still points at the old board, whose list holds the handler.
    RemoveHandlers();
    for (Seat& s : _huds) {
        delete s.hudItem.data();
        delete s.buttonItem.data();
        delete s.playerHud.data();
        delete s.switchButton.data();
    }
    _huds.clear();
    _gameState = &gameState;
    _controller = &controller;
    _slots = &boardSlots;
    _input = &input;
    const int32_t local = input.LocalSeat();
    const int32_t firstShown = local >= 0 ? local : 0;
    for (int32_t seat = 0; seat < gameState.NumPlayers(); ++seat) {
        Seat s;
        if (_hudServices) {
            s = MakeHUDSeat();
        } else {
            s.hudItem = CreateFrom(_hudTemplate, _hudContainer);
            s.hud = dynamic_cast<IAreaHUD*>(s.hudItem.data());
            s.buttonItem = CreateFrom(_buttonTemplate, _buttonContainer);
            s.button = dynamic_cast<IAreaSeatButton*>(s.buttonItem.data());
        }
        if (s.hudItem && !s.hud) Log::Warning("The player area's HUD template is no seat HUD");
        // Only the seat shown first is drawn in the mount's frames: the others wait hidden.
        if (s.hudItem) s.hudItem->setVisible(seat == firstShown);
        if (s.hud) s.hud->InitSeat(seat, gameState, controller, input);
        if (s.button)
            s.button->InitSeat(seat, gameState, controller.IsLocalHuman(seat),
                               [this](int32_t shown) {
                                   // Raised before the view changes, so a listener knows the
                                   // UpdateViewedPlayer that follows comes from a press.
                                   if (_slots) _slots->ViewPressed.Invoke();
                                   ShowPlayer(shown, true);
                               });
        // The adapters are held by shared pointers, so the raw hud and button pointers stay good
        // when the seat moves into the list.
        _huds.push_back(std::move(s));
    }
    if (_hudServices) _log->Attach(&gameState, &controller.ActionLog(), &_hudServices->cards);
    emit mountedChanged();
    co_await WaitForFrames(4);  // lets the HUDs' own set-up start before the first showing
    ShowPlayer(firstShown, true);
    // The pool is told only when points are earned, so a board mounted mid-game fills it here.
    for (IAreaHUD* h : GetHUDs())
        if (h) h->UpdateVPInfo();
    // ShowPlayer re-read only the HUD it showed; this covers the hidden seats and marks the turn
    // seat's button.
    RefreshAll();
    // A board mounted mid-game (a resumed game) shows the turn as it stands.
    SetupPhase();
    _deckCardHandler = boardSlots.DeckCardPressed.Add([](int32_t, int32_t, int32_t) {});
    // The phone's board opens with the Advancement market: its toggles follow, without reporting.
    if (auto* toggles = findChild<ExpandCommonsWidgetMobile*>()) toggles->TurnOnAdvancementsToggle();
    co_await NextFrame{};
}

void KTPlayerAreaSceneRoot::EnterPurchaseAdvancementState(CommonsAdvancementCard& card) {
    if (_slots && !WarnIfNotMounted()) _purchase.Enter(card, *_slots);
}

// Called on remount, Unload and destruction. Zeroing the id keeps a repeat call from removing the
// handler twice, so after Unload a later call no longer reaches through _slots for it.
void KTPlayerAreaSceneRoot::RemoveHandlers() {
    _purchase.Exit();
    if (_slots && _deckCardHandler) _slots->DeckCardPressed.Remove(_deckCardHandler);
    _deckCardHandler = 0;
}

void KTPlayerAreaSceneRoot::Unload() { RemoveHandlers(); }

// Call before MountRoutine: having services is what makes the mount build library HUDs instead of
// the templates, and both layouts are read there.
void KTPlayerAreaSceneRoot::UseHUDs(const HUDServices& services, QUrl hudLayout, QUrl buttonLayout) {
    _hudServices = services;
    _hudLayout = std::move(hudLayout);
    _buttonLayout = std::move(buttonLayout);
}

// One component is made per URL and reused for every seat. The object goes in as an initial
// property, so the layout's bindings find it on their first evaluation. The item belongs to its
// parent, both visually and as a QObject.
QQuickItem* KTPlayerAreaSceneRoot::CreateLayout(const QUrl& url, const char* property, QObject* object,
                                                QQuickItem* parent) {
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || !parent) return nullptr;
    QQmlComponent*& component = _layouts[url];
    if (!component) component = new QQmlComponent(engine, url, this);
    QObject* made = component->createWithInitialProperties({{QString::fromUtf8(property), QVariant::fromValue(object)}},
                                                           qmlContext(this));
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        Log::Warning("The player area's layout " + url.toString().toStdString() +
                     " did not load: " + component->errorString().toStdString());
        return nullptr;
    }
    item->setParentItem(parent);
    item->setParent(parent);
    return item;
}

// The HUD and button objects come first, then the adapters that hold references to them, then the
// layouts that show them. The area owns the objects, so a layout that fails to load leaves a seat
// whose HUD exists but has no item.
KTPlayerAreaSceneRoot::Seat KTPlayerAreaSceneRoot::MakeHUDSeat() {
    Seat s;
    const HUDServices& services = *_hudServices;
    s.switchButton = new SwitchPlayerButton(services.cards.tweens, services.cards.Clans(), this);
    s.playerHud = new PlayerHUD(services, this);
    s.ownedButton = std::make_shared<SwitchButtonSeat>(*s.switchButton);
    s.ownedHud = std::make_shared<PlayerHUDSeat>(*s.playerHud, s.switchButton.data());
    s.hud = s.ownedHud.get();
    s.button = s.ownedButton.get();
    s.hudItem = CreateLayout(_hudLayout, "hud", s.playerHud, _hudContainer);
    if (s.hudItem) QQmlProperty::write(s.hudItem, QStringLiteral("anchors.fill"), QVariant::fromValue(_hudContainer.data()));
    s.playerHud->SetLayoutItem(s.hudItem);
    s.buttonItem = CreateLayout(_buttonLayout, "button", s.switchButton, _buttonContainer);
    return s;
}

PlayerHUD* KTPlayerAreaSceneRoot::GetPlayerHUD(int32_t seat) const {
    if (seat < 0 || seat >= SeatCount()) return nullptr;
    return _huds[static_cast<std::size_t>(seat)].playerHud;
}

SwitchPlayerButton* KTPlayerAreaSceneRoot::GetSwitchButton(int32_t seat) const {
    if (seat < 0 || seat >= SeatCount()) return nullptr;
    return _huds[static_cast<std::size_t>(seat)].switchButton;
}

bool KTPlayerAreaSceneRoot::WarnIfNotMounted() const {
    if (_huds.empty()) {
        Log::Warning("PlayerHUDs not setup yet");
        return true;
    }
    return false;
}

// The raw hud pointer is not cleared when its object dies, so the tracked pointer behind it is
// tested first: the library HUD for an adapter, the item itself for a template. A library HUD is
// returned even when its layout item is missing.
IAreaHUD* KTPlayerAreaSceneRoot::GetHUD(int32_t seat) const {
    if (seat < 0 || seat >= SeatCount()) return nullptr;
    const Seat& s = _huds[static_cast<std::size_t>(seat)];
    if (s.ownedHud) return s.playerHud ? s.hud : nullptr;
    return s.hudItem ? s.hud : nullptr;
}

QQuickItem* KTPlayerAreaSceneRoot::GetHUDItem(int32_t seat) const {
    if (seat < 0 || seat >= SeatCount()) return nullptr;
    return _huds[static_cast<std::size_t>(seat)].hudItem;
}

IAreaSeatButton* KTPlayerAreaSceneRoot::GetPlayerButton(int32_t seat) const {
    if (seat < 0 || seat >= SeatCount()) return nullptr;
    const Seat& s = _huds[static_cast<std::size_t>(seat)];
    if (s.ownedButton) return s.switchButton ? s.button : nullptr;
    return s.buttonItem ? s.button : nullptr;
}

QQuickItem* KTPlayerAreaSceneRoot::GetPlayerButtonItem(int32_t seat) const {
    if (seat < 0 || seat >= SeatCount()) return nullptr;
    return _huds[static_cast<std::size_t>(seat)].buttonItem;
}

// Index equals seat; a seat without a HUD keeps its place as null, so callers test each entry.
std::vector<IAreaHUD*> KTPlayerAreaSceneRoot::GetHUDs() const {
    std::vector<IAreaHUD*> huds;
    for (int32_t i = 0; i < SeatCount(); ++i) huds.push_back(GetHUD(i));
    return huds;
}

// Each seat is told in the same pass whether it is the one shown, so the previous HUD is hidden
// without being looked up. A seat out of range is logged and leaves the view as it was.
void KTPlayerAreaSceneRoot::ShowPlayer(int seat, bool postHudChangeNotification) {
    if (WarnIfNotMounted()) return;
    if (seat < 0 || seat >= SeatCount()) {
        Log::Warning("_currentViewedPlayer " + std::to_string(seat) + " out of range " +
                     std::to_string(SeatCount()));
        return;
    }
    const bool changed = _viewedSeat != seat;
    _viewedSeat = seat;
    for (int32_t i = 0; i < SeatCount(); ++i) {
        if (QQuickItem* item = GetHUDItem(i)) item->setVisible(i == seat);
        if (IAreaHUD* h = GetHUD(i)) h->SetShown(i == seat);
        if (IAreaSeatButton* b = GetPlayerButton(i)) b->SetSelected(i == seat);
        if (IAreaHUD* h = GetHUD(i)) h->ShowField(postHudChangeNotification && i == seat);
    }
    if (IAreaHUD* h = GetHUD(seat)) {
        h->OnShown();
        h->Refresh();
        if (_startRoutine) _startRoutine(h->RunUndoCheck());
    }
    // The signal marks a real change of seat, while the slot below is raised for a repeated
    // showing too.
    if (changed) emit viewedSeatChanged();
    if (_slots) _slots->UpdateViewedPlayer.Invoke(seat);
}

void KTPlayerAreaSceneRoot::ShowActivePlayer() {
    if (_gameState) ShowPlayer(_gameState->Turn.PlayerIdx, true);
}

// True means the action was taken. Passing, pushing and undoing go to the turn seat's HUD even
// when another seat is in view, while next and previous step from the viewed seat.
bool KTPlayerAreaSceneRoot::HandleInputAction(const QString& action) {
    if (WarnIfNotMounted() || !_gameState || !_input) return false;
    const int32_t turnSeat = _gameState->Turn.PlayerIdx;
    const int n = SeatCount();
    // The pad presses for the turn seat only when a human on this device plays it: online a
    // remote human's seat is a human seat too, and must never be pressed for from here.
    const bool localTurn = _input->IsLocalTurnSeat(turnSeat);
    IAreaHUD* turnHud = GetHUD(turnSeat);
    // While a picked Advancement waits for its field card only cancelling is taken.
    if (_purchase.Active()) {
        if (action != kCancel) return false;
        _purchase.Cancel();
        return true;
    }
    if (action == kPassPhase) {
        if (!localTurn || !turnHud) return false;
        turnHud->OnPassPressed();
        return true;
    }
    if (action == kUndo) {
        if (!localTurn || !turnHud || _gameState->Turn.Phase != Turn::ePhase::Harvest ||
            !_input->CanUndo())
            return false;
        turnHud->OnUndoPressed();
        return true;
    }
    if (action == kPushCard) {
        if (!localTurn || !turnHud || _gameState->Turn.Phase != Turn::ePhase::Planting) return false;
        turnHud->OnPushPressed();
        return true;
    }
    if (action == kNextPlayer) {
        if (_slots) _slots->ViewPressed.Invoke();
        ShowPlayer((_viewedSeat + 1) % n, true);
        return true;
    }
    if (action == kPrevPlayer) {
        if (_slots) _slots->ViewPressed.Invoke();
        // Adding n keeps the result in range: with 4 seats, from seat 0, (0 - 1 + 4) % 4 is 3,
        // whereas -1 % 4 is -1 in C++ and ShowPlayer would refuse it.
        ShowPlayer((_viewedSeat - 1 + n) % n, true);
        return true;
    }
    return false;
}

bool KTPlayerAreaSceneRoot::HandleFocusedInputAction(const QString& action) {
    return _focused && HandleInputAction(action);
}

void KTPlayerAreaSceneRoot::OnFocusGained() {
    _focused = true;
    if (_slots) _slots->PlayerAreaFocusChanged.Invoke(true);
}

void KTPlayerAreaSceneRoot::OnFocusLost() {
    _focused = false;
    if (_slots) _slots->PlayerAreaFocusChanged.Invoke(false);
}

// The given seat lights its button, but the points update reads the turn seat from the model, so
// the two should agree when this is called. Amounts added by flying tokens are dropped before the
// counts are read again.
void KTPlayerAreaSceneRoot::StartPlayerTurn(int32_t seat) {
    if (WarnIfNotMounted()) return;
    for (int32_t i = 0; i < SeatCount(); ++i) {
        if (IAreaSeatButton* b = GetPlayerButton(i)) {
            b->SetActiveSeat(i == seat);
            b->ResetAddedVP();
        }
        if (IAreaHUD* h = GetHUD(i)) {
            h->UpdateTurnInfo(true);
            h->Refresh();
        }
        UpdatePlayerPassiveResources(i);
    }
}

// Every HUD gets the banner, but only the turn seat's HUD gets controls for the phase.
void KTPlayerAreaSceneRoot::SetupPhase() {
    if (WarnIfNotMounted() || !_gameState) return;
    for (int32_t i = 0; i < SeatCount(); ++i)
        if (IAreaHUD* h = GetHUD(i)) h->UpdateTurnInfo(false);
    if (IAreaHUD* h = GetHUD(_gameState->Turn.PlayerIdx)) h->SetupPhase(static_cast<int>(_gameState->Turn.Phase));
}

void KTPlayerAreaSceneRoot::UpdateTurnInfo() {
    if (WarnIfNotMounted()) return;
    for (int32_t i = 0; i < SeatCount(); ++i)
        if (IAreaHUD* h = GetHUD(i)) h->UpdateTurnInfo(false);
}

QObject* KTPlayerAreaSceneRoot::GameLogObject() { return _log.get(); }

// The returned serial names this notice for ClearNotice. If one call returns 4 and the next 5, a
// late ClearNotice(4) does nothing and the newer text stays.
int KTPlayerAreaSceneRoot::ShowNotice(const QString& text) {
    _notice = text;
    emit noticeChanged();
    return ++_noticeSerial;
}

void KTPlayerAreaSceneRoot::ClearNotice(int serial) {
    if (serial != _noticeSerial || _notice.isEmpty()) return;
    _notice.clear();
    emit noticeChanged();
}

// Uses the forced points update, since the plain one leaves the button alone for the viewed turn
// seat outside harvest.
void KTPlayerAreaSceneRoot::RefreshSeat(int32_t seat) {
    if (IAreaHUD* h = GetHUD(seat)) {
        h->Refresh();
        h->UpdateActiveResources();  // not part of the HUD's own rebuild
    }
    if (IAreaSeatButton* b = GetPlayerButton(seat)) b->Refresh();
    ForceUpdatePlayerPassiveResources(seat, false);
}

Player* KTPlayerAreaSceneRoot::SeatPlayer(int32_t seat) const {
    if (!_gameState || seat < 0 || seat >= _gameState->NumPlayers()) return nullptr;
    return &_gameState->Players[static_cast<std::size_t>(seat)];
}

void KTPlayerAreaSceneRoot::UpdatePlayerActiveResources(int32_t seat) {
    if (IAreaHUD* h = GetHUD(seat)) h->UpdateActiveResources();
}

void KTPlayerAreaSceneRoot::UpdatePlayerPassiveResources(int32_t seat) {
    Player* p = SeatPlayer(seat);
    if (!p) return;
    const Currency resources = p->GetEvaluatedResources(*_gameState);
    if (IAreaHUD* h = GetHUD(seat)) h->UpdatePassiveResources(resources);
    const bool turnSeat = seat == _gameState->Turn.PlayerIdx;
    const Turn::ePhase phase = _gameState->Turn.Phase;
    // With seat 0 on turn, in view and planting, the HUD has its resources but the button keeps
    // its count; if seat 1 is in view, or in harvest, the button is updated as well.
    // ForceUpdatePlayerPassiveResources has no such exception.
    if (seat == _viewedSeat && turnSeat && phase != Turn::ePhase::Harvest) return;
    IAreaSeatButton* b = GetPlayerButton(seat);
    if (!b) return;
    if (turnSeat && seat != _viewedSeat && phase == Turn::ePhase::Discard) b->ResetAddedVP();
    b->UpdateVPCount(p->BlueVPTokens(), resources.NetFinalVP());
}

// Updates the button in every phase. With finalVPonly the token count and the amounts flown onto
// it stay as they are; otherwise both counts are set from the model.
void KTPlayerAreaSceneRoot::ForceUpdatePlayerPassiveResources(int32_t seat, bool finalVPonly) {
    Player* p = SeatPlayer(seat);
    if (!p) return;
    const Currency resources = p->GetEvaluatedResources(*_gameState);
    if (IAreaHUD* h = GetHUD(seat)) h->UpdatePassiveResources(resources);
    IAreaSeatButton* b = GetPlayerButton(seat);
    if (!b) return;
    if (finalVPonly) {
        b->ResetAddedFinalVP();
        b->UpdateFinalVPCount(resources.NetFinalVP());
    } else {
        b->ResetAddedVP();
        b->UpdateVPCount(p->BlueVPTokens(), resources.NetFinalVP());
    }
}

void KTPlayerAreaSceneRoot::RefreshAll() {
    for (int32_t i = 0; i < SeatCount(); ++i) RefreshSeat(i);
    if (_gameState)
        for (int32_t i = 0; i < SeatCount(); ++i)
            if (IAreaSeatButton* b = GetPlayerButton(i)) b->SetActiveSeat(i == _gameState->Turn.PlayerIdx);
}

// One entry per seat, so index and seat agree when the list is put back; a seat without a HUD is
// saved with all controls off.
std::vector<HUDControlState> KTPlayerAreaSceneRoot::ControlStates() const {
    std::vector<HUDControlState> states;
    for (int32_t i = 0; i < SeatCount(); ++i)
        states.push_back(GetHUD(i) ? GetHUD(i)->ControlState() : HUDControlState{});
    return states;
}

void KTPlayerAreaSceneRoot::RestoreControlStates(const std::vector<HUDControlState>& states) {
    for (int32_t i = 0; i < SeatCount() && i < static_cast<int32_t>(states.size()); ++i)
        if (IAreaHUD* h = GetHUD(i)) h->SetControlState(states[static_cast<std::size_t>(i)]);
}

// A spectator's seat of -1 finds no HUD item, so the countdown stays where it was. Only the visual
// parent changes: the countdown's QObject owner is untouched, and a remount, which deletes the HUD
// item, calls for mounting it again.
void KTPlayerAreaSceneRoot::MountNetTimer(QQuickItem* countdown) {
    if (WarnIfNotMounted() || !countdown || !_input) return;
    const int32_t local = _input->LocalSeat();
    QQuickItem* hud = GetHUDItem(local);
    if (!hud) return;
    countdown->setParentItem(hud);
    countdown->setPosition({0, 0});
    _netTimerSeat = local;
}

void KTPlayerAreaSceneRoot::OnMenuPressed() {
    if (_slots) _slots->OpenMenu.Invoke();
}

void KTPlayerAreaSceneRoot::OnManualButtonPressed() {
    if (_slots) _slots->OpenManual.Invoke();
}

void KTPlayerAreaSceneRoot::OnGameOver() {
    for (Seat& seat : _huds)
        if (seat.playerHud) seat.playerHud->OnGameOver();
}

// Slides the HUDs and buttons down by one and a half times the height of seat 0's HUD item: 400
// high moves them 600. Nothing is put back afterwards. It needs the tween runner from the HUD
// services, so a board built from templates returns at once.
Routine KTPlayerAreaSceneRoot::TransitionOut(double duration) {
    if (!_hudServices || !_hudServices->cards.tweens || _huds.empty()) co_return;
    TweenRunner& tweens = *_hudServices->cards.tweens;
    QQuickItem* seat0 = GetHUDItem(0);
    const double distance = 1.5 * (seat0 ? seat0->height() : 0.0);
    TweenPtr sinking;
    for (QQuickItem* part : {_hudContainer.data(), _buttonContainer.data()}) {
        if (!part) continue;
        TweenPtr t = tweens.Property(part, "y", part->y() + distance, duration);
        t->SetEase(Ease::InSine);
        if (part == _hudContainer) sinking = t;
    }
    if (auto* toggles = findChild<QQuickItem*>(QStringLiteral("marketToggles"))) {
        TweenPtr t = tweens.Property(toggles, "x", toggles->x() + 1.5 * toggles->width(), duration * 0.5);
        t->SetEase(Ease::OutSine);
    }
    // The button slide has the same duration and the toggles take half of it, so waiting for the
    // HUD container covers them all.
    if (sinking) co_await sinking;
}

}  // namespace kt
