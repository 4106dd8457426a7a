/*
 * Turns game events into board presentation and board input into game actions, for one mounted
 * game at a time. MountRoutine resets the slots, drops the previous game's scenes, builds the
 * input objects and waits until the scenes have loaded and mounted. From then on a press travels
 * from a slot handler to the purchase, turn input, amulet or zoom flow, while the rules' calls are
 * forwarded to the presentation functions or the decision flows. Both directions look scenes up in
 * _scenes at the moment of use, so a scene that is absent usually means the step is skipped.
 * Routines that run beside the game are kept in two job lists, which have to be stopped before the
 * scenes or the game they use go away.
 */
#include "controller/game_controller.h"

#include "ui/delegate/ui_delegate.h"

#include <QQmlProperty>

#include <algorithm>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "rules/game_state.h"
#include "ui/board/anim/anim_types.h"
#include "ui/board/anim/scene_item_places.h"
#include "ui/board/area/player_area.h"
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/board/hud/field_card_widgets.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/dialogs/amulet_dialogs.h"

#include <QQuickWindow>
#include "ui/board/markets/expand_commons_widget.h"
#include "ui/delegate/board_presentation.h"
#include "ui/delegate/card_movement_presentation.h"
#include "ui/delegate/turn_presentation.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/scene_root.h"
#include "ui/framework/ui_utils.h"

namespace kt {

// The dialogs and flows are built before any game or scene exists, so they receive lambdas and not
// pointers. Each lambda reads the member when it is called, which lets the same flow objects serve
// whichever game is mounted later.
UIDelegate::UIDelegate(IBoardSceneLoader& loader, BoardPlatform platform, QObject* parent)
    : QObject(parent),
      _loader(loader),
      _platform(platform),
      _boardDialogs([this](BoardScene scene) { return SceneRootOf(scene); }, [this] { return _gameState; },
                    [this] { return ChoiceDialogsOfBoard(); },
                    [this](std::string_view key) { return BoardText(key); }),
      _decisions(&_boardDialogs, DecisionHooks()),
      _dialogs(&_boardDialogs) {
    // The card animation layers are loaded by their QML types.
    RegisterBoardAnimTypes();
    RegisterZoomTypes();  // the card dialogs' layouts name their roots
    _purchases = std::make_unique<PurchaseFlows>(FlowBoard());
    _turnInput = std::make_unique<TurnInputFlows>(FlowBoard());
    _amulets = std::make_unique<AmuletUse>(AmuletUse::Board{
        [this] { return _gameState; }, [this] { return _controller; },
        [this] { return qobject_cast<KTAmuletDialogRoot*>(SceneRootOf(BoardScene::Amulet)); },
        [this] { return _services.routines; }});
}

// Gives a flow its view of the board as accessors that look things up on each call. Controller,
// input and scenes are null before a mount, so a flow has to fetch them again for each use and
// must not keep a result across a mount.
InputFlowBoard UIDelegate::FlowBoard() {
    InputFlowBoard board;
    board.State = [this] { return _gameState; };
    board.Controller = [this] { return _controller; };
    board.Input = [this] { return _input.get(); };
    board.Area = [this] { return GetPlayerAreaSceneRoot(); };
    board.Anim = [this] { return _flights.Layer(); };
    board.AnimBoard = [this]() -> const IAnimBoard* { return &_flights; };
    board.TarnZoom = [this] { return qobject_cast<KTTarnInfoDialogRoot*>(SceneRootOf(BoardScene::TarnInfo)); };
    board.Dialogs = [this] { return _dialogs; };
    // Without a preference service every preference counts as switched on.
    board.Preference = [this](std::string_view key) { return !_services.preference || _services.preference(key); };
    // Routines started by a flow go into the tracked list, so StopAlongside can end them before
    // the game they refer to is replaced.
    board.StartAlongside = [this](Routine r) { StartAlongside(std::move(r), "purchase state"); };
    board.FieldCardAt = [this](QPointF windowPos) { return FieldCardAt(windowPos); };
    board.Text = [this](std::string_view key) { return BoardText(key); };
    board.Refused = [this](std::string_view reasonKey) { _zoom.ShowPurchaseRefusal(reasonKey); };
    return board;
}

// Tries the board's own text service, then the one that came with the card services. With neither,
// the key itself is returned, so a label shows its key and is not left blank.
std::string UIDelegate::BoardText(std::string_view key) const {
    if (_services.texts) return _services.texts(key);
    if (_services.cards && _services.cards->texts) return _services.cards->texts(key);
    return std::string(key);
}

// Tells whether a Tarn card let go at this window position lands in the turn seat's drop area. It
// walks the items under the point and lets the first one that decides settle it. The seat on view
// has to be the turn seat: with seat 0 on turn and seat 1 on view the answer is false wherever the
// card is dropped.
bool UIDelegate::OverTarnDropArea(QPointF windowPos, const QObject* dragged) const {
    KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot();
    if (!area || !area->window() || !_gameState) return false;
    PlayerHUD* hud = area->GetPlayerHUD(_gameState->Turn.PlayerIdx);
    QQuickItem* drop = hud ? hud->TarnsDropArea() : nullptr;
    if (!drop || area->GetCurrentViewedPlayer() != _gameState->Turn.PlayerIdx) return false;
    QQuickItem* root = area->window()->contentItem();
    // The dragged card is under the pointer, above all: it is not what it is let go over. Nor is
    // the dialog it was lifted out of (the zoom), which makes way for the drag as the card lifts.
    const QQuickItem* lifted = dragged ? FindItemDrawing(root, dragged) : nullptr;
    // Widens the exemption from the dragged card to the nearest dialog above it in the item tree.
    // If no dialog is found, the card's own item remains the exempt one; if nothing draws the
    // card, nothing is exempt.
    for (const QQuickItem* up = lifted; up; up = up->parentItem())
        if (qobject_cast<const DialogRootBase*>(up)) {
            lifted = up;
            break;
        }
    // Let go where the area is drawn on top, the card lands there; where something else is drawn
    // above it (the phone's shown Tarn market, its shelf and cards, a dialog), it goes back. Only
    // what covers counts as above: the full-window scene roots, layers and layouts over the
    // player area draw nothing themselves (see CoversBeneath).
    for (QQuickItem* item : UIUtils::ItemsAt(root, windowPos)) {
        // Belonging to the drop area is tested before covering. The other way round, an item of
        // the area that paints its own background would count as an obstacle and refuse the drop.
        if (UIUtils::HasParent(item, drop)) return true;
        if (UIUtils::CoversBeneath(item) && !(lifted && UIUtils::HasParent(item, lifted))) return false;
    }
    // The point met neither the drop area nor anything that covers, so the drop is not accepted.
    return false;
}

// Finds the card of the field under a window position and returns its ID, or nothing when the
// point is over no such card. The hit is often a picture or label inside a card, so each item is
// followed up through its parents to the first FieldCardWidget.
std::optional<int32_t> UIDelegate::FieldCardAt(QPointF windowPos) const {
    KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot();
    if (!area || !area->window() || !_gameState) return std::nullopt;
    // The cards of a row scrolled out of its clipped view are not under the point.
    const std::vector<QQuickItem*> under = UIUtils::ItemsAt(area->window()->contentItem(), windowPos);
    const int32_t seat = _gameState->Turn.PlayerIdx;
    PlayerHUD* hud = area->GetPlayerHUD(seat);
    for (QQuickItem* item : under)
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (auto* widget = qobject_cast<FieldCardWidget*>(up)) {
                auto* card = qobject_cast<PlayerDeckCard*>(widget->view());
                // The turn seat's on-deck card is drawn with the same widget but is no target
                // here. The break ends just the climb from this item, and the search goes on with
                // the next item under the point.
                if (!card || (hud && card == hud->OnDeckCard())) break;
                return card->CardRef.ID;
            }
    return std::nullopt;
}

ChoiceDialogs UIDelegate::ChoiceDialogsOfBoard() const {
    // Dialogs belong to the dialog layer when one was set, otherwise to the player area. Before
    // the area has loaded the owner can therefore be null.
    QQuickItem* owner = _dialogLayer ? _dialogLayer.data() : qobject_cast<QQuickItem*>(SceneRootOf(BoardScene::PlayerArea));
    return {_services.dialogService, owner, _services.routines};
}

DecisionFlows::Hooks UIDelegate::DecisionHooks() {
    DecisionFlows::Hooks hooks;
    // A decision sees the board as paused while the menu or the manual is open, see Paused.
    hooks.Paused = [this] { return Paused(); };
    hooks.ShowField = [this](int32_t seat) {
        if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot())
            if (IAreaHUD* hud = area->GetHUD(seat)) hud->ShowField(true);
    };
    // The clock is read from _services at the time of the wait, so a clock supplied after
    // construction is still used.
    hooks.Wait = [this](double seconds) { return WaitOnBoardClock(_services.time, seconds); };
    return hooks;
}

// Without a clock (tests of the delegate alone) the wait takes one frame.
Routine UIDelegate::WaitOnBoardClock(const Time* time, double seconds) {
    if (!time) {
        co_await NextFrame{};
        co_return;
    }
    // The end is fixed once and compared each frame. A wait of 1 s begun at 12.5 ends on the first
    // frame whose clock reads 13.5 or more, and a clock that stands still holds the wait. A wait
    // of 0 s ends without taking a frame.
    const double end = time->time() + seconds;
    while (time->time() < end) co_await NextFrame{};
}

// The board belongs to the game it shows: its scenes hold the slots and the input of this
// delegate, so they go with it.
UIDelegate::~UIDelegate() {
    // The order matters: the running routines and the decisions refer to the scenes, so they are
    // stopped and detached before the scenes are deleted. A scene that has already gone gives null
    // here, and deleting null does nothing.
    StopAlongside();
    _decisions.Detach();
    for (auto& [scene, root] : _scenes) delete root.data();
}

// Has to be called before the scenes arrive: Place reads the layers once per scene, and a scene
// placed without its layer gets no parent, size or stacking.
void UIDelegate::SetBoardLayers(QQuickItem* gameCanvas, QQuickItem* dialogLayer) {
    _gameCanvas = gameCanvas;
    _dialogLayer = dialogLayer;
}

// Fills the slots with this delegate's handlers. The market slots are added to and not set, so
// they must be cleared first; otherwise a second mount would leave two handlers on a slot and one
// press would act twice.
void UIDelegate::AssignDelegates() {
    _slots.ForEach([](auto& slot) { slot.Clear(); });
    _slots.ForEachMarket([](auto& slot) { slot.Clear(); });
    // Every handler of a press adds time to an online turn first; the ones without a flow of
    // their own yet take the input and do nothing with it.
    _slots.PassPhase.Set([this] {
        BumpNetTimer();
        _turnInput->PassPhase();
    });
    _slots.PushCard.Set([this] {
        BumpNetTimer();
        _turnInput->DoPushCard();
    });
    _slots.SwipePushCard.Set([this](int32_t seat) {
        BumpNetTimer();
        _turnInput->DoSwipePushCard(seat);
    });
    _slots.PurchaseTarnCard.Set([this](int32_t tarnId) {
        BumpNetTimer();
        // The purchase flow also wants the widget of the bought card, so the market is searched
        // for the one showing this ID. It stays null when the Tarn market is not loaded or no
        // longer shows the card, and the purchase is passed on all the same.
        TarnCardUI* view = nullptr;
        if (KTTarnsSceneRoot* tarns = GetTarnsSceneRoot())
            for (CommonsTarnCard* card : tarns->GetTarnCards())
                if (card->TarnCardRef && card->TarnCardRef->ID == tarnId) view = card;
        _purchases->DoPurchaseTarnCard(view, tarnId);
    });
    _slots.PurchaseAdvancement.Set([this](int32_t advancementId, int32_t targetCardId) {
        BumpNetTimer();
        _purchases->DoPurchaseAdvancement(advancementId, targetCardId);
    });
    _slots.UseTarnCard.Set([this](int32_t tarnId) {
        BumpNetTimer();
        _turnInput->DoUseTarnCard(tarnId);
    });
    _slots.DeselectCommonsAdvancement.Set([this] {
        BumpNetTimer();
        _purchases->ResetPlayerAreaPurchaseState(true);
    });
    _slots.ExpandAdvancementCommons.Set([this](bool expanded, bool swipe) {
        BumpNetTimer();
        DoExpandAdvancementCommons(expanded, swipe);
    });
    _slots.ExpandTarnCommons.Set([this](bool expanded, bool swipe) {
        BumpNetTimer();
        DoExpandTarnCommons(expanded, swipe);
    });
    _slots.DeckCardPressed.Set([this](int32_t seat, int32_t cardId, int32_t) {
        BumpNetTimer();
        _turnInput->DoDeckCardPressed(seat, cardId);
    });
    MarketSlots& market = _slots.Market;
    market.DelegateSelectCommonsAdvancement.Add([this](CommonsAdvancementCard* card, bool purchase) {
        BumpNetTimer();
        _purchases->DoSelectCommonsAdvancement(card, purchase);
    });
    market.DelegateAdvancementDragStart.Add([this](const Advancement* advancement) {
        BumpNetTimer();
        _purchases->DoAdvancementDragStart(advancement);
    });
    market.DelegateAdvancementDragEnd.Add([this](AdvancementCardUI* view, MarketPointerEvent e) {
        BumpNetTimer();
        // The drop position is turned into a field card here, so the purchase flow deals in card
        // IDs and not in window coordinates. A drop beside the cards arrives as an empty value.
        _purchases->DoAdvancementDragEnd(view, FieldCardAt(e.windowPos));
    });
    // A refused lift starts no drag; the flow just gets the kind and ID of the card, and no time
    // is added to the turn. The same holds for a Tarn card below.
    market.DelegateAdvancementLiftRefused.Add([this](const Advancement* advancement) {
        if (advancement) _purchases->DoLiftRefused(ePCard::Advancement, advancement->ID);
    });
    market.DelegateTarnLiftRefused.Add([this](const TarnCard* tarn) {
        if (tarn) _purchases->DoLiftRefused(ePCard::TarnCard, tarn->ID);
    });
    market.DelegateViewTarnCard.Add([this](TarnCardUI*, bool) { BumpNetTimer(); });
    market.DelegateTarnDragStart.Add([this](const TarnCard*) {
        BumpNetTimer();
        _purchases->DoTarnDragStart();
    });
    market.DelegateTarnDragEnd.Add([this](TarnCardUI* view, MarketPointerEvent e) {
        BumpNetTimer();
        // The dragged view is passed along because it lies under the pointer itself and would
        // otherwise hide the area it is dropped on.
        _purchases->DoTarnDragEnd(view, OverTarnDropArea(e.windowPos, view));
    });
    _slots.OpenWorkshop.Set([this](int32_t, int32_t, int32_t) { BumpNetTimer(); });
    _slots.OpenCheatDialog.Set([this](int32_t) { BumpNetTimer(); });
    _slots.OpenMenu.Set([this] {
        BumpNetTimer();
        DoOpenMenu();
    });
    _slots.OpenManual.Set([this] {
        BumpNetTimer();
        ToggleManualDialog();
    });
    // The view changes come from the board's own refreshes too: only the presses that change
    // it (ViewPressed) add time.
    _slots.UpdateViewedPlayer.Set([this](int32_t seat) { DoUpdateViewedPlayer(seat); });
    // A window that loses the focus mid-drag never sees the drop: the drag is given up.
    _slots.PlayerAreaFocusChanged.Set([this](bool focused) {
        if (!focused) _purchases->CancelDrag();
    });
    _slots.PlayerHUDChanged.Set([] {});
    _slots.ViewPressed.Set([this] { BumpNetTimer(); });
    _slots.AmuletPressed.Set([this](int32_t seat) {
        BumpNetTimer();
        _amulets->DoAmuletPressed(seat);
    });
    // The clear at the top empties the slots for the zoom as well, so it is attached anew with
    // every assignment.
    _zoom.Attach(_slots);
}

// Records an arrived scene and puts it into its layer: game parts go on the canvas, the rest on
// the dialog layer.
void UIDelegate::Place(BoardScene scene, QObject* root) {
    // Recorded before the checks below, so that SceneRootOf finds a root that is not an item or
    // has no layer to go into.
    _scenes[scene] = root;
    auto* item = qobject_cast<QQuickItem*>(root);
    if (!item) return;
    QQuickItem* layer = IsGamePart(scene) ? _gameCanvas.data() : _dialogLayer.data();
    if (!layer) return;
    // The parent has to be set before the anchors: Qt Quick lets an item anchor only to its parent
    // or a sibling.
    item->setParentItem(layer);
    // A game part covers the board's canvas and follows its size.
    if (IsGamePart(scene)) QQmlProperty::write(item, QStringLiteral("anchors.fill"), QVariant::fromValue(layer));
    // The stacking is the board's, not the order the loads happened to arrive in; a market goes
    // over the player area while it is expanded or a card is lifted out of it.
    item->setZ(SceneStackZ(scene));
    // The player area's market toggles are drawn on the canvas itself, over an open market (their
    // place and bindings stay the area's: it covers the canvas).
    if (scene == BoardScene::PlayerArea)
        if (auto* toggles = item->findChild<ExpandCommonsWidget*>()) {
            // This changes the visual parent alone. In the object tree the toggles remain children
            // of the area, so findChild on the area still finds them and they are destroyed with
            // it.
            toggles->setParentItem(layer);
            toggles->setZ(kMarketTogglesZ);
        }
    // A market's stacking is worked out again whenever it is raised or lowered. The scene is the
    // context object of the connection, so the connection ends when the scene is deleted.
    if (auto* market = qobject_cast<MarketSceneRoot*>(root))
        connect(market, &MarketSceneRoot::raisedChanged, item,
                [market, scene] { market->setZ(SceneStackZ(scene, market->IsRaised())); });
}

// Brings up the board for a game and ends once its scenes are loaded and mounted. The steps are:
// handlers, teardown of the old board, input objects, loads with their scene mounts, then the
// watches that run as long as the board does. The string is not used here.
Routine UIDelegate::MountRoutine(GameState& gameState, GameController& controller, std::string) {
    // Done ahead of the check for an already mounted game, so mounting the same game again still
    // renews the handlers.
    AssignDelegates();
    if (_gameState == &gameState) co_return;  // already mounted: nothing loads again
    // Another game's board holds the input that is about to be replaced: it goes first.
    StopAlongside();
    for (auto& [scene, root] : _scenes) delete root.data();
    _scenes.clear();
    // State and controller are set before anything below is built, because the accessors given to
    // the flows and inputs read these members.
    _gameState = &gameState;
    _controller = &controller;
    _decisions.Attach(gameState, controller);
    // The input objects must exist before the first load is asked for: the load callback
    // dereferences _input and hands out the HUD and market inputs while it sets up a scene.
    _input = std::make_unique<LocalInput>(gameState, controller);
    _hudInput = std::make_unique<BoardHUDInput>(
        _slots, [this] { return _input.get(); }, [this] { return GetPlayerAreaSceneRoot(); });
    _marketInput = std::make_unique<BoardMarketInput>(_slots);
    _hudGame = std::make_unique<ControllerHUDGame>(controller, _services.devBuild);
    // Holds off the per-frame watches, which skip their work until the new scenes are complete.
    _mounted = false;

    // The load job: each scene's own mount runs here, side by side with the loads.
    // A scene that arrives after this delegate or this mount has gone finds neither.
    auto loadJob = std::make_shared<RoutineScheduler>();
    QPointer<UIDelegate> self(this);
    // The job is owned by this routine's frame and the callbacks hold it weakly. When the mount is
    // dropped midway the job and its scene mounts go with it, and a scene that arrives later is
    // still placed but not mounted.
    std::weak_ptr<RoutineScheduler> job = loadJob;
    for (BoardScene scene : ScenesFor(*gameState.Config, _platform)) {
        _loader.Load(scene, [self, job, scene, state = &gameState, ctl = &controller](QObject* root) {
            // A load that delivered no root is passed over, and the board goes on without that
            // scene. The comparison of game states turns away a scene asked for by an earlier
            // mount of another game.
            if (!root || !self || self->_gameState != state) return;
            self->Place(scene, root);
            // A root the zoom takes on needs none of the setup below, but it has been placed first
            // so that it has its layer and stacking.
            if (self->_zoom.Adopt(root)) return;
            auto running = job.lock();
            if (!running) return;
            const BoardServices& services = self->_services;
            MarketViewServices market{services.cards, services.time, services.audio, self->_marketInput.get(),
                                      services.fastMode, services.screen};
            // Each kind of scene gets its services before its mount starts, because the mount may
            // already need them. Without card services the markets are placed but neither set up
            // nor mounted. A root that fits no branch needs nothing beyond its place.
            if (auto* advancements = qobject_cast<KTAdvancementsSceneRoot*>(root); advancements && services.cards) {
                advancements->Setup(market);
                // The market asks for the clearance when it needs it, through a guarded pointer,
                // so a market that outlives the delegate gets 0.
                advancements->Display()->settings.expandedRightClearance = [self] { return self ? self->TurnKeysClearance() : 0.0; };
                running->Start(advancements->MountRoutine(*state, *ctl), "advancement market mount");
            } else if (auto* tarns = qobject_cast<KTTarnsSceneRoot*>(root); tarns && services.cards) {
                tarns->Setup(market);
                running->Start(tarns->MountRoutine(*state, *ctl), "Tarn market mount");
            } else if (auto* anim = qobject_cast<KTPurchaseCardAnimRoot*>(root)) {
                anim->Setup(self->_flights.Services());
            } else if (auto* undo = qobject_cast<KTUndoCardPurchaseAnimRoot*>(root)) {
                undo->Setup(self->_flights.Services());
            } else if (auto* menu = dynamic_cast<IBoardPauseMenu*>(root)) {
                // The manual is looked up when the menu uses it and not now, because the scenes
                // may arrive in any order and the manual may still be loading.
                menu->MountMenu({[self] {
                                     if (self) self->LeaveGame();
                                 },
                                 [self] {
                                     if (IBoardManual* manual = self ? self->Manual() : nullptr) manual->OpenManual();
                                 },
                                 [self] {
                                     if (IBoardManual* manual = self ? self->Manual() : nullptr) manual->CloseManual();
                                 },
                                 [self] {
                                     IBoardManual* manual = self ? self->Manual() : nullptr;
                                     return manual && manual->ManualOpen();
                                 }});
            } else if (auto* area = qobject_cast<KTPlayerAreaSceneRoot*>(root)) {
                // The HUD services have to be in place before the area's mount below is started.
                if (services.cards) {
                    HUDServices hud;
                    hud.cards = *services.cards;
                    hud.audio = services.audio;
                    hud.fastMode = services.fastMode;
                    hud.input = self->_hudInput.get();
                    hud.game = self->_hudGame.get();
                    area->UseHUDs(hud);
                }
                // The market toggles the area's layout places reach the markets through the board.
                if (auto* toggles = area->findChild<ExpandCommonsWidget*>())
                    toggles->Setup({self->_marketInput.get(), services.audio, nullptr, nullptr, {}});
                // The area's own routines run as watches of the board, which means StopAlongside
                // ends them together with the rest.
                area->SetRoutineStarter([self](Routine r) {
                    if (self) self->StartWatch(std::move(r), "undo check");
                });
                running->Start(area->MountRoutine(*state, *ctl, self->_slots, *self->_input),
                               "player area mount");
            }
        });
    }
    // Both conditions are needed: a delivered scene may still be mounting, and with no mount
    // running a scene may still be on its way. The job is ticked here because it is a scheduler of
    // its own that nothing else drives.
    while (loadJob->RunningCount() > 0 || !_loader.AllDelivered()) {
        co_await NextFrame{};
        loadJob->Tick();
    }
    // The turn countdown is for a game played in a room, and a spectator gets none. It is mounted
    // after the loop, when the player area has arrived.
    if (_input->Room() && !IsLocalSpectator())
        if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot())
            area->MountNetTimer(_turnCountdown);
    // Set before the watches start and before the signal goes out, so whoever hears mounted()
    // finds a finished board.
    _mounted = true;
    StartInviteWatch();
    StartWatch(FollowGameLog(), "game log");
    // Without a source of input actions there would be nothing to poll, so this watch is left out.
    if (_services.actionReleased) StartWatch(WatchInputActions(), "input actions");
    StartWatch(WatchMenu(), "pause menu");
    StartWatch(KeepTurnKeysClear(), "turn keys clear");
    emit mounted();
}

// Returns how far the expanded card row must give way on the right so that it ends 16 units before
// the turn keys. With the row ending at 1200 and the keys starting at 1100, the row may reach 1084
// and the result is 116; with the keys at 1300 it is 0. The first visible keys with a width
// decide.
double UIDelegate::TurnKeysClearance() {
    KTAdvancementsSceneRoot* market = GetAdvancementsSceneRoot();
    if (!market || !_gameCanvas) return 0;
    // The search through the canvas is repeated until it finds something, then its result is kept.
    // Keys destroyed since then read as null and are skipped below.
    if (_turnKeys.empty())
        for (QQuickItem* keys : _gameCanvas->findChildren<QQuickItem*>(QStringLiteral("turnControls"))) _turnKeys.emplace_back(keys);
    // The market covers the canvas: its own points are the canvas's.
    const double rowRight = market->RestRect().right();
    for (const QPointer<QQuickItem>& keys : _turnKeys) {
        if (!keys || !keys->isVisible() || keys->width() <= 0) continue;
        const QRectF shown = keys->mapRectToItem(market, QRectF(0, 0, keys->width(), keys->height()));
        constexpr double kGap = 16;
        return std::max(0.0, rowRight - (shown.left() - kGap));
    }
    return 0;
}

// Keeps the expanded advancement market clear of the turn keys, which can appear, move or vanish
// at any time. The delegate may be destroyed during the frame wait, so the guarded pointer is
// tested again after each wait before anything is read through it.
Routine UIDelegate::KeepTurnKeysClear() {
    const QPointer<UIDelegate> self(this);
    while (self) {
        co_await NextFrame{};
        if (!self || !self->_mounted) continue;
        if (KTAdvancementsSceneRoot* market = self->GetAdvancementsSceneRoot(); market && market->Display()->IsExpanded())
            market->Display()->RefreshRightClearance(0.15);
    }
}

// Polls the released actions once per frame and sends them to the area, the menu, the manual or
// the market toggles. As in the other watches, self is tested again after each wait.
Routine UIDelegate::WatchInputActions() {
    static constexpr const char* kAreaActions[] = {
        KTPlayerAreaSceneRoot::kUndo,       KTPlayerAreaSceneRoot::kPassPhase,  KTPlayerAreaSceneRoot::kPushCard,
        KTPlayerAreaSceneRoot::kNextPlayer, KTPlayerAreaSceneRoot::kPrevPlayer, KTPlayerAreaSceneRoot::kCancel};
    const QPointer<UIDelegate> self(this);
    while (self && self->_services.actionReleased) {
        co_await NextFrame{};
        if (!self || !self->_mounted) continue;
        // A key typed into the chat's line is the line's: a "p" there is a letter, and Escape
        // leaves the line without also reaching the board or opening its menu.
        const auto released = [services = &self->_services](const QString& action) {
            // Without a releasedFromText service no action is held back.
            return services->actionReleased(action) && !(services->releasedFromText && services->releasedFromText(action));
        };
        // All keys wait for the player area, including those of the menu and the manual.
        if (KTPlayerAreaSceneRoot* area = self->GetPlayerAreaSceneRoot()) {
            for (const char* action : kAreaActions)
                if (released(QString::fromLatin1(action))) area->HandleFocusedInputAction(QString::fromLatin1(action));
            // The menu and the manual answer their keys over any dialog of the board.
            if (released(QString::fromLatin1(kPauseAction))) self->TogglePauseDialog();
            if (released(QString::fromLatin1(kManualAction))) self->ToggleManualDialog();
            // The market toggles answer while the area has the focus: not under a dialog.
            if (auto* toggles = area->HasInputFocus() ? area->findChild<ExpandCommonsWidget*>() : nullptr) {
                if (released(QString::fromLatin1(ExpandCommonsWidget::INPUT_ACTION_EXPAND_TARNS))) toggles->ToggleTarns();
                if (released(QString::fromLatin1(ExpandCommonsWidget::INPUT_ACTION_EXPAND_ADVANCEMENTS)))
                    toggles->ToggleAdvancements();
            }
        }
    }
}

// Mounts as the base does and then opens the advancement market. Going through the slot takes the
// same path as a press, which also hides the Tarn market. It must come after the base mount, which
// fills the slot and loads the markets.
Routine UIMobileDelegate::MountRoutine(GameState& gameState, GameController& controller,
                                       std::string chatHistory) {
    co_await UIDelegate::MountRoutine(gameState, controller, std::move(chatHistory));
    Slots().ExpandAdvancementCommons.Invoke(true, false);
}

// Null stands both for a scene that was not loaded and for one that has been destroyed since, so
// callers need a single check.
QObject* UIDelegate::SceneRootOf(BoardScene scene) const {
    const auto it = _scenes.find(scene);
    return it == _scenes.end() ? nullptr : it->second.data();
}

KTPlayerAreaSceneRoot* UIDelegate::GetPlayerAreaSceneRoot() const {
    return qobject_cast<KTPlayerAreaSceneRoot*>(SceneRootOf(BoardScene::PlayerArea));
}

// Gives -1 while no game is mounted, which callers have to treat as no seat.
int32_t UIDelegate::CurrentTurnPlayerIdx() const {
    return _gameState ? _gameState->Turn.PlayerIdx : -1;
}

// The context needs the loaded area, so this has an effect only after the area has arrived.
void UIDelegate::InitialiseInputContext() {
    KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot();
    if (_contexts && area) _contexts->PushContextScene(area);
}

// Allows pushing in two places: in the input, which decides whether a push is taken, and on the
// turn seat's HUD, whose button shows it. The HUD's state is read, changed in one flag and written
// back, so its other buttons keep theirs.
void UIDelegate::EnablePushing() {
    if (_input) _input->EnablePushing();
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot())
        if (IAreaHUD* hud = area->GetHUD(CurrentTurnPlayerIdx())) {
            HUDControlState s = hud->ControlState();
            // The test of _input comes first and also covers _gameState, since a mount sets the
            // game state before it creates the input.
            s.pushInteractable = _input && _input->IsLocalTurnSeat(CurrentTurnPlayerIdx()) &&
                                 _gameState->Turn.Phase == Turn::ePhase::Planting;
            hud->SetControlState(s);
        }
}

// Works like EnablePushing, but one permission serves two buttons and the phase picks which is
// lit. For a local seat, planting lights the next-phase button and harvest the end-turn button; in
// other phases, or for a seat that is not local, both go dark.
void UIDelegate::EnablePassPhase() {
    if (_input) _input->EnablePassPhase();
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot())
        if (IAreaHUD* hud = area->GetHUD(CurrentTurnPlayerIdx())) {
            const bool local = _input && _input->IsLocalTurnSeat(CurrentTurnPlayerIdx());
            HUDControlState s = hud->ControlState();
            s.nextPhaseInteractable = local && _gameState->Turn.Phase == Turn::ePhase::Planting;
            s.endTurnInteractable = local && _gameState->Turn.Phase == Turn::ePhase::Harvest;
            hud->SetControlState(s);
        }
}

// The presentation operations live in their own files; these are their forwards.
Routine UIDelegate::StartPlayerTurn(int32_t playerIdx) { return presentation::StartPlayerTurn(*this, playerIdx); }
Routine UIDelegate::SetupPlantingPhase() { return presentation::SetupPlantingPhase(*this); }
Routine UIDelegate::SetupHarvestPhase() { return presentation::SetupHarvestPhase(*this); }
// The work is done during the call itself and the empty routine just satisfies the interface, so
// the result is in place even before the caller awaits. UpdateCurrency and the other forwards that
// return EmptyRoutine do the same.
Routine UIDelegate::EndHarvestPhase() {
    presentation::EndHarvestPhase(*this);
    return EmptyRoutine();
}
Routine UIDelegate::SetupDiscardPhase() { return presentation::SetupDiscardPhase(*this); }
Routine UIDelegate::OnPlayerSpoiled(int32_t playerIdx) { return presentation::OnPlayerSpoiled(*this, playerIdx); }
Routine UIDelegate::OnPlayerUnspoiled(int32_t playerIdx) { return presentation::OnPlayerUnspoiled(*this, playerIdx); }

Routine UIDelegate::UpdateCurrency(int32_t playerIdx) {
    presentation::UpdateCurrency(*this, playerIdx);
    return EmptyRoutine();
}

Routine UIDelegate::ForceUpdatePassiveResources(int32_t playerIdx, bool finalVPonly) {
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot())
        area->ForceUpdatePlayerPassiveResources(playerIdx, finalVPonly);
    return EmptyRoutine();
}

Routine UIDelegate::UpdateUsableCards() {
    presentation::UpdateUsableCards(*this);
    return EmptyRoutine();
}

Routine UIDelegate::UpdatePlayerCard(CardRef card, Currency additionalCurrency) {
    presentation::UpdatePlayerCard(*this, card, additionalCurrency);
    return EmptyRoutine();
}

Routine UIDelegate::TEMP_RefreshField(int32_t playerIdx) { return presentation::RefreshField(*this, playerIdx); }

Routine UIDelegate::DrawTarns(const std::vector<std::vector<TarnCardRef>>& tarn) {
    return presentation::DrawTarns(*this, tarn);
}
Routine UIDelegate::DrawAdvancements(const std::vector<AdvancementRef>& advancements) {
    return presentation::DrawAdvancements(*this, advancements);
}
Routine UIDelegate::DiscardAdvancements(int32_t playerIdx, const std::vector<AdvancementRef>& advancementRefs) {
    return presentation::DiscardAdvancements(*this, playerIdx, advancementRefs);
}

// Each of a seat's card movements is one routine of its HUD.
Routine UIDelegate::PushOnDeck(int32_t playerIdx, CardRef card) {
    // The lambda holds its own copy of the card reference, because it may be called after this
    // function has returned.
    return presentation::RunHUDMove(*this, playerIdx, [card](PlayerHUD& hud) { return hud.PushOnDeck(card); });
}
Routine UIDelegate::PushToField(int32_t playerIdx, CardRef card) {
    return presentation::RunHUDMove(*this, playerIdx, [card](PlayerHUD& hud) { return hud.PushToField(card); });
}
Routine UIDelegate::PushToFieldFromDeck(int32_t playerIdx, CardRef card) {
    return presentation::RunHUDMove(*this, playerIdx, [card](PlayerHUD& hud) { return hud.AddFromDeck(card); });
}
Routine UIDelegate::PutInDeckFromField(int32_t playerIdx, CardRef card) {
    return presentation::RunHUDMove(*this, playerIdx, [card](PlayerHUD& hud) { return hud.PutInDeck(card); });
}
Routine UIDelegate::PutInDeckFromDiscard(int32_t playerIdx, CardRef card) {
    return presentation::RunHUDMove(*this, playerIdx,
                                    [card](PlayerHUD& hud) { return hud.PutInDeckFromDiscard(card); });
}
Routine UIDelegate::DiscardField(int32_t playerIdx, const std::vector<CardRef>& discardableCards) {
    // The list is copied into the lambda: the parameter is a reference to the caller's vector,
    // which may be gone by the time the movement runs.
    return presentation::RunHUDMove(*this, playerIdx,
                                    [cards = discardableCards](PlayerHUD& hud) { return hud.DiscardField(cards); });
}
Routine UIDelegate::ClearDiscardPile(int32_t playerIdx) {
    return presentation::RunHUDMove(*this, playerIdx, [](PlayerHUD& hud) { return hud.ClearDiscardField(); });
}
Routine UIDelegate::DiscardDeckCard(int32_t playerIdx, CardRef card, bool fromDeck) {
    return presentation::RunHUDMove(*this, playerIdx, [card, fromDeck](PlayerHUD& hud) {
        // Both cases end in the discard pile but start from different places, and the flag picks
        // the HUD routine for the right one.
        return fromDeck ? hud.DiscardDeckCard(card) : hud.DiscardFieldCard(card);
    });
}
Routine UIDelegate::DiscardTarn(int32_t playerIdx, TarnCardRef tarn) {
    return presentation::RunHUDMove(*this, playerIdx, [tarn](PlayerHUD& hud) { return hud.DiscardTarn(tarn); });
}
Routine UIDelegate::GiveLeader(int32_t playerIdx, Card& card, LeaderRef leader) {
    return presentation::GiveLeader(*this, playerIdx, card, leader);
}
Routine UIDelegate::UpgradeLeader(int32_t playerIdx, Card& card, LeaderRef leader) {
    return presentation::UpgradeLeader(*this, playerIdx, card, leader);
}
Routine UIDelegate::GiveDuplicateCard(int32_t playerIdx, CardRef card) {
    return presentation::GiveDuplicateCard(*this, playerIdx, card);
}

// The movements with a card flight.
Routine UIDelegate::GiveTarn(int32_t playerIdx, TarnCardRef tarn) { return presentation::GiveTarn(*this, playerIdx, tarn); }
Routine UIDelegate::GiveTarnFromDeck(int32_t playerIdx, TarnCardRef tarn, int32_t level) {
    return presentation::GiveTarnFromDeck(*this, playerIdx, tarn, level);
}
Routine UIDelegate::GiveAdvancement(int32_t playerIdx, Card& card, AdvancementRef advancement) {
    return presentation::GiveAdvancement(*this, playerIdx, card, advancement);
}
Routine UIDelegate::ReturnTarn(int32_t playerIdx, TarnCardRef returnedTarnRef) {
    return presentation::ReturnTarn(*this, playerIdx, returnedTarnRef);
}
Routine UIDelegate::GiveAdvancementToWorkshop(int32_t playerIdx, Card& card, AdvancementRef advancementRef) {
    return presentation::GiveAdvancementToWorkshop(*this, playerIdx, card, advancementRef);
}
Routine UIDelegate::GiveAdvancementFromWorkshop(int32_t playerIdx, AdvancementRef advancementRef, Card& targetCard,
                                                Card& sourceWorkshop) {
    return presentation::GiveAdvancementFromWorkshop(*this, playerIdx, advancementRef, targetCard, sourceWorkshop);
}
Routine UIDelegate::MoveAdvancement(int32_t playerIdx, Card& sourceCard, Card& destinationCard,
                                    AdvancementRef advancementRef, IPhysicalCardRef invokedCardRef) {
    return presentation::MoveAdvancement(*this, playerIdx, sourceCard, destinationCard, advancementRef, invokedCardRef);
}
Routine UIDelegate::ReturnAdvancement(int32_t playerIdx, Card& sourceCard, AdvancementRef returnedAdvancementRef) {
    return presentation::ReturnAdvancement(*this, playerIdx, sourceCard, returnedAdvancementRef);
}

// Starts a routine nobody waits for and remembers its job so that it can be stopped with the
// board. Ended jobs are cleared out at each start, which keeps the list short, and a routine that
// finishes at once is not listed. Without a scheduler the routine is dropped.
void UIDelegate::StartAlongside(Routine routine, const char* name) {
    if (!_services.routines) return;
    std::erase_if(_alongside, [](const RoutineJobPtr& job) { return !job || !job->Running(); });
    RoutineJobPtr job = _services.routines->Start(std::move(routine), name);
    if (job && job->Running()) _alongside.push_back(std::move(job));
}

// Counts the jobs still running and not the list's size, because ended jobs stay listed until the
// next start.
std::size_t UIDelegate::AlongsideCount() const {
    return static_cast<std::size_t>(std::count_if(_alongside.begin(), _alongside.end(),
                                                  [](const RoutineJobPtr& job) { return job && job->Running(); }));
}

// Same as StartAlongside but with a list of its own: the watches run as long as the board does,
// and in the other list they would keep AlongsideCount from ever reaching zero.
void UIDelegate::StartWatch(Routine routine, const char* name) {
    if (!_services.routines) return;
    std::erase_if(_watches, [](const RoutineJobPtr& job) { return !job || !job->Running(); });
    RoutineJobPtr job = _services.routines->Start(std::move(routine), name);
    if (job && job->Running()) _watches.push_back(std::move(job));
}

// Must run before the scenes are deleted or the game is replaced, because the routines in both
// lists use them. Jobs that have already ended are not stopped again.
void UIDelegate::StopAlongside() {
    if (_services.routines)
        for (auto* jobs : {&_alongside, &_watches})
            for (const RoutineJobPtr& job : *jobs)
                if (job && job->Running()) _services.routines->Stop(job);
    _alongside.clear();
    _watches.clear();
}

IBoardPauseMenu* UIDelegate::PauseMenu() const { return dynamic_cast<IBoardPauseMenu*>(SceneRootOf(BoardScene::Pause)); }

IBoardManual* UIDelegate::Manual() const { return dynamic_cast<IBoardManual*>(SceneRootOf(BoardScene::Manual)); }

bool UIDelegate::Paused() const {
    const IBoardManual* manual = Manual();
    return MenuOpen() || (manual && manual->ManualOpen());
}

// Opens the menu and stores _menuState, which marks the board as held until OnMenuClosed clears
// it. A second press in the meantime does nothing.
void UIDelegate::DoOpenMenu() {
    if (_menuState) return;
    IBoardPauseMenu* menu = PauseMenu();
    // Without a menu to close again, nothing may hold the board.
    if (!menu) {
        Log::Warning("The board has no pause menu: its menu button does nothing");
        return;
    }
    MenuState state;
    // The HUD control states are taken before the menu opens, so that they are the ones play had
    // and can be put back afterwards.
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot()) state.huds = area->ControlStates();
    _menuState = std::move(state);
    menu->OpenMenu();
}

// Closing here just tells the menu; WatchMenu notices that it has gone and gives the board back.
// In the few frames between, _menuState is still set, so another press reaches DoOpenMenu and has
// no effect.
void UIDelegate::TogglePauseDialog() {
    IBoardPauseMenu* menu = PauseMenu();
    if (!menu) return;
    if (_menuState && menu->IsPaused())
        menu->CloseMenu();
    else
        DoOpenMenu();
}

void UIDelegate::ToggleManualDialog() {
    IBoardManual* manual = Manual();
    if (!manual) return;
    if (manual->ManualOpen())
        manual->CloseManual();
    else
        manual->OpenManual();
}

void UIDelegate::LeaveGame() {
    // Once the game has been left, neither the handler nor Quit runs from here.
    if (_alreadyQuit) return;
    // The per-game counts (the achievements') start again; the game is left once every
    // handler has heard it.
    if (_exit.playerQuit) _exit.playerQuit();
    Quit();
}

// Finds out that the menu has closed by looking at it each frame, so no closing path has to report
// back. The closed frames must follow one another: if the limit were 3, then closed, closed,
// shown, closed would leave the count at 1.
Routine UIDelegate::WatchMenu() {
    const QPointer<UIDelegate> self(this);
    int framesClosed = 0;
    while (self) {
        co_await NextFrame{};
        if (!self || !self->_menuState) {
            framesClosed = 0;
            continue;
        }
        IBoardPauseMenu* menu = self->PauseMenu();
        // A menu that has gone, or that shows nothing for a few frames (it refused to open, or
        // has closed by any of its paths), gives the board back.
        framesClosed = menu && menu->IsPaused() ? 0 : framesClosed + 1;
        if (framesClosed >= kMenuClosedFrames) self->OnMenuClosed();
    }
}

// Puts the HUD buttons back as they were when the menu opened, then drops the saved state. The
// reset comes last because the restore reads from it, and it is what allows the menu to open
// again.
void UIDelegate::OnMenuClosed() {
    if (!_menuState) return;
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot())
        area->RestoreControlStates(_menuState->huds);
    _menuState.reset();
}

// Accepts any number and gives null for one that is no seat: with 4 players 0 to 3 are valid,
// while -1 and 4 give null. The player belongs to the game state.
Player* UIDelegate::SeatPlayer(int32_t seat) const {
    if (!_gameState || seat < 0 || seat >= _gameState->NumPlayers()) return nullptr;
    return &_gameState->Players[static_cast<std::size_t>(seat)];
}

// Marks in both markets what can be afforded, from the acting seat and the seat on view. If either
// is no valid seat, nothing changes, and the recorded pair stays as it was.
void UIDelegate::DoUpdateViewedPlayer(int32_t seat) {
    Player* viewed = SeatPlayer(seat);
    Player* acting = SeatPlayer(ActingSeat());
    if (!viewed || !acting) return;
    // Recorded even when no market is mounted yet.
    _affordability = {ActingSeat(), seat};
    if (KTAdvancementsSceneRoot* a = GetAdvancementsSceneRoot(); a && a->IsMounted())
        a->UpdateAffordableDisplay(*acting, *viewed, IsLocalSpectator());
    if (KTTarnsSceneRoot* t = GetTarnsSceneRoot(); t && t->IsMounted())
        t->UpdateAffordableDisplay(*acting, *viewed, IsLocalSpectator());
}

// The two markets share the space, so expanding one hides the other and collapsing it brings the
// other back. Both moves get the same 0.3 so that they run together; DoExpandTarnCommons is the
// mirror image.
void UIDelegate::DoExpandAdvancementCommons(bool expanded, bool) {
    if (KTAdvancementsSceneRoot* a = GetAdvancementsSceneRoot()) a->SetExpanded(expanded, 0.3);
    if (KTTarnsSceneRoot* t = GetTarnsSceneRoot()) t->SetHidden(expanded, 0.3);
}

void UIDelegate::DoExpandTarnCommons(bool expanded, bool) {
    if (KTAdvancementsSceneRoot* a = GetAdvancementsSceneRoot()) a->SetHidden(expanded, 0.3);
    if (KTTarnsSceneRoot* t = GetTarnsSceneRoot()) t->SetExpanded(expanded, 0.3);
}

// Brings the market widgets into line with the game state without playing card movements. It
// compares what the rows hold with what is shown, so cards that are right already keep their
// widgets, and running it twice in a row adds nothing the second time.
void UIDelegate::ReloadMarkets() {
    if (!_gameState) return;
    const int32_t acting = ActingSeat();
    if (KTAdvancementsSceneRoot* a = GetAdvancementsSceneRoot(); a && a->IsMounted()) {
        const Commons& commons = _gameState->Commons;
        std::vector<AdvancementRef> wanted;
        for (const Commons::Row* row : {&commons.Level1Advancements, &commons.Level2Advancements, &commons.Level3Advancements})
            for (const auto& slot : row->Slots)
                if (slot) wanted.push_back(*slot);
        // Cards that left the market give up their widgets; those it lacks are put in at once.
        auto fertileSoil = [a](const CommonsAdvancementCard* card) {
            // The Fertile Soil cards are kept outside the three rows and would look like cards
            // that had left the market. They are spared here and brought up to date by
            // UpdateFertileSoil below.
            return card == a->FertileSoilCard(eSlot::Upper) || card == a->FertileSoilCard(eSlot::Middle) ||
                   card == a->FertileSoilCard(eSlot::Lower);
        };
        for (CommonsAdvancementCard* card : a->GetAdvancementCards()) {
            const auto ref = card->AdvancementRef;
            if (ref && std::find(wanted.begin(), wanted.end(), *ref) == wanted.end() && !fertileSoil(card))
                a->TakeAdvancement(*ref);
        }
        for (const AdvancementRef& ref : wanted)
            if (!a->GetAdvancement(ref)) {
                // Adding a card is a routine made to run over frames; here it is run to its end
                // within the call, so the lookup that follows finds the new widget.
                RunRoutineImmediate(a->AddAdvancement(ref, acting, false));
                if (CommonsAdvancementCard* card = a->GetAdvancement(ref)) card->Root()->setActive(true);
            }
        a->UpdateFertileSoil(acting);
        a->UpdateCardCounts();
    }
    if (KTTarnsSceneRoot* t = GetTarnsSceneRoot(); t && t->IsMounted()) {
        const TarnCommons& tarns = _gameState->TarnCommons;
        std::vector<TarnCardRef> wanted;
        // The level goes with the row and is raised after each one, so the first row's cards are
        // added as level 1 and the second's as level 2.
        int level = 1;
        for (const TarnCommons::Row* row : {&tarns.Level1TarnCards, &tarns.Level2TarnCards}) {
            for (const auto& slot : row->Slots) {
                if (!slot) continue;
                wanted.push_back(*slot);
                if (!t->GetTarnCard(*slot)) {
                    RunRoutineImmediate(t->AddTarn(*slot, level, acting, false));
                    if (CommonsTarnCard* card = t->GetTarnCard(*slot)) card->Root()->setActive(true);
                }
            }
            ++level;
        }
        for (CommonsTarnCard* card : t->GetTarnCards()) {
            const auto ref = card->TarnCardRef;
            // A Tarn card that is no longer in a row is disabled by its ID, where the advancement
            // market takes the card out.
            if (ref && std::find(wanted.begin(), wanted.end(), *ref) == wanted.end()) t->DisablePurchasedCard(ref->ID);
        }
        t->UpdateCardCounts();
    }
    // Comes last so that cards added above are marked as affordable or not as well.
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot()) DoUpdateViewedPlayer(area->GetCurrentViewedPlayer());
}

// Redraws the markets and the player areas from the current state. Without a mounted game the
// market part returns at once.
void UIDelegate::ReloadState() {
    ReloadMarkets();
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot()) area->RefreshAll();
}

// --- decisions: the flows answer them ------------------------------------------------------------

Routine UIDelegate::RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source, Player& sourcePlayer) {
    return _decisions.RunDiscardCardDialog(card, player, source, sourcePlayer);
}
Routine UIDelegate::RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player, IPhysicalCard& source,
                                          bool overrideShuffle) {
    return _decisions.RunDiscardCardsDialog(cards, player, source, overrideShuffle);
}
Routine UIDelegate::RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards, Player& player, Currency mod,
                                                     IPhysicalCard& source) {
    return _decisions.RunChooseCardToResourceModDialog(cards, player, mod, source);
}
Routine UIDelegate::RunSunstoneAerieDialog(Player& player, IPhysicalCard& source, Currency cost) {
    return _decisions.RunSunstoneAerieDialog(player, source, cost);
}
Routine UIDelegate::RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) {
    return _decisions.RunFlipManaTokenDialog(player, source);
}
Routine UIDelegate::RunReorderFieldDialog(int32_t playerIdx) { return _decisions.RunReorderFieldDialog(playerIdx); }
Routine UIDelegate::ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx, GameState&,
                                 GameController& gameController) {
    // The game state is not passed on: the flows received it from Attach when the game was
    // mounted, so a decision may be asked for only after a mount. ChooseAmulet works the same way.
    return _decisions.ChooseLeader(choices, idx, gameController);
}
// The routine itself returns no value; the result comes back through answer, which the caller must
// keep alive until the routine has ended.
Routine UIDelegate::Present(const Prompt& prompt, Answer& answer) { return _decisions.Present(prompt, answer); }
Routine UIDelegate::RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons, bool countsAsPurchase,
                                             Player& player, IPhysicalCard& source) {
    return _decisions.RunFreeAdvancementDialog(commons, countsAsPurchase, player, source);
}
Routine UIDelegate::RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons, int32_t discount,
                                                         Player& player, IPhysicalCard& source, IPhysicalCard& context) {
    return _decisions.RunObtainDiscountedAdvancementDialog(commons, discount, player, source, context);
}
Routine UIDelegate::RunReorderDeckDialog(int32_t playerIdx, int32_t startOffset, int32_t length) {
    return _decisions.RunReorderDeckDialog(playerIdx, startOffset, length);
}
Routine UIDelegate::ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx, GameState&,
                                 GameController& gameController) {
    return _decisions.ChooseAmulet(choices, playerIdx, gameController);
}
Routine UIDelegate::RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc, eAbilityBenefits inputCurrencies,
                                              int32_t inputIncrement, int32_t maximumInput,
                                              eAbilityBenefits outputCurrencies, Player& player,
                                              IPhysicalCard& source) {
    return _decisions.RunCurrencyExchangeDialog(modifierFunc, inputCurrencies, inputIncrement, maximumInput,
                                                outputCurrencies, player, source);
}
Routine UIDelegate::RunBarkarbWorkshopDialog(Player& player, Advancement& source, Card& sourceContext) {
    return _decisions.RunBarkarbWorkshopDialog(player, source, sourceContext);
}

}  // namespace kt
