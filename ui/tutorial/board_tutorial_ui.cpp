/*
 * Turns the lesson scripts' calls into changes of the overlay and the board's scenes. Scene roots
 * are fetched from the board at each use and checked for null, so none is kept between calls. A
 * focus request goes from the part's rectangle in window coordinates, through its margin, to the
 * overlay's own coordinates. Routines hold the script until a press, a choice or a time has come.
 * In the other direction, WatchSections reports which section the viewed HUD shows. The transition
 * durations the scripts pass have no effect here.
 */
#include "ui/tutorial/board_tutorial_ui.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/tarn_card.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/cards/market/market_cards.h"
#include "rules/player.h"
#include "ui/delegate/purchase_flows.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/host/scene_registry.h"
#include "ui/tutorial/focus_geometry.h"

namespace kt {
namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char of a non-ASCII name can
    // be; hence the cast through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A market card's rectangle: its root's world place is its centre in the market scene, drawn at
// the root's world scale.
std::optional<QRectF> CardRect(const QQuickItem* market, const CardRoot* root) {
    if (!market || !root) return std::nullopt;
    // The position is in the market's own coordinates; mapToScene brings it to the window's, where
    // the other targets are given too.
    const QPointF c = market->mapToScene(root->WorldPosition());
    const QPointF s = root->WorldScale();
    const double w = MarketSceneRoot::kCardWidth * s.x(), h = MarketSceneRoot::kCardHeight * s.y();
    return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
}

std::optional<QRectF> SceneRect(const QQuickItem* item) {
    // A hidden item counts as not there. QQuickItem's isVisible is also false when a parent is
    // hidden, so a part of a hidden panel gives no rectangle.
    if (!item || !item->isVisible()) return std::nullopt;
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

}  // namespace

// The overlay is held by a QPointer and may be destroyed first, which is why the methods test it.
// `board` and `gameState` are plain references and must outlive every call made here.
BoardTutorialUI::BoardTutorialUI(TutorialOverlay& overlay, UIDelegate& board, GameState& gameState,
                                 Services services)
    : _overlay(&overlay), _board(board), _gameState(gameState), _services(std::move(services)) {
    // `services` has been moved from by now, so the body must read `_services`.
    if (_services.Text) _overlay->SetButtonTexts(_services.Text(QStringLiteral("ui_next_tutorial")),
                                                 _services.Text(QStringLiteral("ui_common_back")));
    _overlay->SetClock(_services.Now);
}

BoardTutorialUI::~BoardTutorialUI() {
    // The connections' context object is the HUD, so Qt drops them when the HUD goes, but not when
    // this object does. The lambdas capture `this` and must be cut off here.
    for (const auto& c : _watches) QObject::disconnect(c);
}

// The player's presses on the HUD's section buttons are what the lessons wait for: each change of
// the viewed HUD's section is raised on the game's bus.
void BoardTutorialUI::WatchSections() {
    // Dropping the old connections first lets this be called again without a section being
    // reported twice.
    for (const auto& c : _watches) QObject::disconnect(c);
    _watches.clear();
    KTPlayerAreaSceneRoot* area = _board.GetPlayerAreaSceneRoot();
    if (!area) return;
    // Every seat's HUD is connected up front and the viewed seat is checked when the signal comes,
    // so a switch of player needs no new connections.
    for (int32_t seat = 0; seat < _gameState.NumPlayers(); ++seat) {
        PlayerHUD* hud = area->GetPlayerHUD(seat);
        if (!hud) continue;
        _watches.push_back(QObject::connect(hud, &PlayerHUD::changed, hud, [this, hud, seat] {
            KTPlayerAreaSceneRoot* a = _board.GetPlayerAreaSceneRoot();
            if (!a || a->GetCurrentViewedPlayer() != seat) return;
            const auto now = static_cast<int32_t>(hud->ShownHUDSection());
            // `changed` also fires when the section stays the same, so repeats are dropped: Tarn
            // cards, field, field reports 1, 0. The value is shared by all seats and starts empty,
            // so the first change of a viewed HUD is reported whichever section it shows.
            if (_lastSection == now) return;
            _lastSection = now;
            if (_services.SectionShown) _services.SectionShown(now);
        }));
    }
}

// Replaces the text and leaves the continue control as it is, unlike ShowActionMessage, which
// takes it away, and WaitForDialog, which brings it up.
void BoardTutorialUI::SetMessageBoxText(int32_t msgNum, float) {
    if (_overlay && _services.Text)
        _overlay->SetMessage(_services.Text(QString::fromStdString(TutorialMessageKey(msgNum))), _overlay->ContinueShown(), msgNum);
}

void BoardTutorialUI::ShowActionMessage(int32_t msgNum, float) {
    if (_overlay && _services.Text)
        _overlay->SetMessage(_services.Text(QString::fromStdString(TutorialMessageKey(msgNum))), false, msgNum);
}

Routine BoardTutorialUI::WaitForDialog(int32_t msgNum, float) {
    if (!_overlay) co_return;
    if (_services.Text)
        _overlay->SetMessage(_services.Text(QString::fromStdString(TutorialMessageKey(msgNum))), true, msgNum);
    // The overlay may be destroyed while this waits, so it is tested again afterwards. The
    // confirmed text then stays up without its continue control.
    co_await _overlay->RunBlockingRoutine();
    if (_overlay) _overlay->SetMessage(_overlay->MessageText(), false);
}

void BoardTutorialUI::SetMessageBoxPosition(float x, float y, float pivotX) {
    if (_overlay) _overlay->MoveBox(x, y, pivotX);
}

void BoardTutorialUI::ToggleMessageBoxVisibility(bool visible, float) {
    if (_overlay) _overlay->SetMessageShown(visible);
}

void BoardTutorialUI::ToggleOverlayVisibility(bool visible, float) {
    if (_overlay) _overlay->SetOverlayShown(visible);
}

void BoardTutorialUI::ToggleBlockOverlayClickPassThrough(bool block) {
    if (_overlay) _overlay->SetBlockPassThrough(block);
}

std::optional<QRectF> BoardTutorialUI::TargetOf(BoardPosition area, const std::string& name, QPointF& scale) const {
    // Parts without a scroll view keep (1, 1), and so do single cards, whose rectangle CardRect
    // has already sized by the root's world scale.
    scale = {1, 1};
    KTPlayerAreaSceneRoot* pa = _board.GetPlayerAreaSceneRoot();
    KTAdvancementsSceneRoot* adv = _board.GetAdvancementsSceneRoot();
    KTTarnsSceneRoot* tarns = _board.GetTarnsSceneRoot();
    const std::string wanted = Lower(name);
    // Gives the market's visible scroll area in window coordinates, unscaled; FocusBoxFor applies
    // the scale.
    auto marketRect = [](MarketSceneRoot* m) -> std::optional<QRectF> {
        if (!m) return std::nullopt;
        return m->mapRectToScene(m->GetScrollRectTransform());
    };
    switch (area) {
        case BoardPosition::ADVANCEMENTS:
            if (adv) scale = adv->GetScrollRectScale().toPointF();
            return marketRect(adv);
        case BoardPosition::TARNS:
            if (tarns) scale = tarns->GetScrollRectScale().toPointF();
            return marketRect(tarns);
        case BoardPosition::ADVANCEMENTS_SPECIFIC:
            if (!adv) return std::nullopt;
            // Cards without a reference, or whose ID the index does not hold, are passed over
            // before Get is called. Names are compared in lower case, and the first match in the
            // market's order wins when a name occurs twice.
            for (CommonsAdvancementCard* c : adv->GetAdvancementCards())
                if (c && c->AdvancementRef && _gameState.GetAdvancementIndex().Contains(c->AdvancementRef->ID) &&
                    Lower(_gameState.GetAdvancementIndex().Get(c->AdvancementRef->ID).Data().Name) == wanted)
                    return CardRect(adv, c->GetAdvancementRectTransform());
            return std::nullopt;
        case BoardPosition::TARNS_SPECIFIC:
            if (!tarns) return std::nullopt;
            for (CommonsTarnCard* c : tarns->GetTarnCards())
                if (c && c->TarnCardRef && _gameState.GetTarnCardIndex().Contains(c->TarnCardRef->ID) &&
                    Lower(_gameState.GetTarnCardIndex().Get(c->TarnCardRef->ID).Data().Name) == wanted)
                    return CardRect(tarns, c->GetTarnRectTransform());
            return std::nullopt;
        case BoardPosition::PLAYERHUD_FIELD_SPECIFIC: {
            // The HUD draws its field as one picture: the box frames the field when one of seat
            // 0's field cards carries the named Advancement.
            for (CardRef c : _gameState.Players[0].Field)
                for (const Advancement* a : _gameState.GetCardIndex().Get(c.ID).Advancements())
                    if (a && Lower(a->Data().Name) == wanted)
                        return pa ? SceneRect(pa->GetFieldRectTransform()) : std::nullopt;
            return std::nullopt;
        }
        case BoardPosition::PLAYERHUD_ALL: return pa ? SceneRect(pa->GetFullHUDRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_FIELD: return pa ? SceneRect(pa->GetFieldRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_DECK: return pa ? SceneRect(pa->GetDeckRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_SECTION_BUTTONS: return pa ? SceneRect(pa->GetSectionButtonsRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_PLAYER_BUTTONS: return pa ? SceneRect(pa->GetPlayerButtonsRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_VP_POOL: return pa ? SceneRect(pa->GetVPPoolRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_TURN_INFO: {
            // The turn's controls: the push and pass buttons the lessons' messages name.
            if (!pa) return std::nullopt;
            // Joins the rectangles of the buttons visible now: (0, 0, 100, 40) and (120, 0, 100,
            // 40) give (0, 0, 220, 40). Null or hidden ones add nothing, and with none visible the
            // turn panel is framed instead.
            std::optional<QRectF> both;
            if (QQuickItem* hud = pa->GetHUDItem(pa->GetCurrentViewedPlayer()))
                for (const char* name : {"pushButton", "nextPhaseButton", "endTurnButton"})
                    if (auto r = SceneRect(FindItem(hud, QString::fromLatin1(name))))
                        both = both ? both->united(*r) : *r;
            return both ? both : SceneRect(pa->GetPlayerTurnGizmoPanel());
        }
        case BoardPosition::PLAYERHUD_RESOURCES_PASSIVE: return pa ? SceneRect(pa->GetPassiveResourcesRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_RESOURCES_ACTIVE: return pa ? SceneRect(pa->GetActiveResourcesRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_MANA_TOKEN: return pa ? SceneRect(pa->GetManaTokenRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_VP_AMOUNT: return pa ? SceneRect(pa->GetPlayerVPTokensRectTransform()) : std::nullopt;
        case BoardPosition::PLAYERHUD_DISCARD_DECAY_COUNTER:
            return pa ? SceneRect(pa->GetDiscardDecayCounterRectTransform()) : std::nullopt;
        // Neither has a rectangle here, so the focus box comes out empty.
        case BoardPosition::AMULET_DIALOG_EVOKE_BUTTON:
        case BoardPosition::NONE: return std::nullopt;
    }
    (void)ToString(area);
    return std::nullopt;
}

void BoardTutorialUI::SetFocusBoxPositionAndSize(BoardPosition area, const std::string& name, float) {
    if (!_overlay) return;
    _focus = area;
    _focusName = name;
    QPointF scale;
    const std::optional<QRectF> target = TargetOf(area, name, scale);
    const QRectF box = FocusBoxFor(area, target, scale);
    // The box is mapped first because KeptOnScreen needs both rectangles in the overlay's
    // coordinates. The inset of 6 keeps the frame off the very edge: on a 1920x1080 overlay the
    // box stays within 6 to 1914 across and 6 to 1074 down. An empty box clears the focus
    // rectangle.
    _overlay->SetFocusRect(box.isEmpty() ? QRectF()
                                         : KeptOnScreen(_overlay->mapRectFromScene(box), _overlay->boundingRect().adjusted(6, 6, -6, -6)));
}

// The name is ignored, and `idx` matters only for the player buttons and the two VP highlights
// that pass it on.
void BoardTutorialUI::ToggleHighlightElement(bool on, HighlightableElement element, const std::string&, int32_t idx) {
    KTPlayerAreaSceneRoot* pa = _board.GetPlayerAreaSceneRoot();
    if (!pa) return;
    switch (element) {
        case HighlightableElement::FIELD_BUTTON: pa->ToggleFieldButtonHighlight(on); break;
        case HighlightableElement::DISCARDPILE_BUTTON: pa->ToggleDiscardPileButtonHighlight(on); break;
        case HighlightableElement::TARNS_BUTTON: pa->ToggleTarnsButtonHighlight(on); break;
        case HighlightableElement::PLAYER_BUTTONS: pa->TogglePlayerButtonHighlight(on, idx); break;
        case HighlightableElement::VP_POOL: pa->ToggleVPPoolHighlight(on); break;
        case HighlightableElement::TURN_VP: pa->TogglePlayerTurnVPHighlight(on, idx); break;
        case HighlightableElement::FINAL_VP: pa->TogglePlayerFinalVPHighlight(on, idx); break;
        case HighlightableElement::TURN_PHASE: pa->ToggleTurnPhaseHighlight(on); break;
        case HighlightableElement::PASS_BUTTON: pa->TogglePassButtonHighlight(on); break;
        case HighlightableElement::PUSH_BUTTON: pa->TogglePushButtonHighlight(on); break;
        case HighlightableElement::DECAY_AMOUNT: pa->ToggleDecayAmountHighlight(on); break;
        case HighlightableElement::ADVANCEMENT_TAB: break;  // the focus box already frames the card
    }
}

void BoardTutorialUI::SwitchViewedPlayer(int32_t seat) {
    if (KTPlayerAreaSceneRoot* pa = _board.GetPlayerAreaSceneRoot()) pa->ShowPlayer(seat, true);
}

// Acts on the HUD viewed at the moment of the call, so a lesson that wants another player's
// section must switch the player first. The change raises `changed` like a player's press, so
// SectionShown hears of it too.
void BoardTutorialUI::SwitchViewedPlayerHUDSection(PlayerHUDSection section) {
    KTPlayerAreaSceneRoot* pa = _board.GetPlayerAreaSceneRoot();
    PlayerHUD* hud = pa ? pa->GetPlayerHUD(pa->GetCurrentViewedPlayer()) : nullptr;
    if (!hud) return;
    // The board puts back after a purchase's flight what the HUD showed before it; the section
    // the lesson shows now is the one the player must see.
    _board.Purchases().ForgetSavedHUDView();
    switch (section) {
        case PlayerHUDSection::FIELD: hud->ShowField(true); break;
        case PlayerHUDSection::TARNS: hud->ShowTarns(true); break;
        case PlayerHUDSection::DISCARD: hud->ShowDiscardPile(true); break;
    }
}

Routine BoardTutorialUI::Wait(double seconds) {
    if (!_services.Now) co_return;
    // The end is fixed once and the clock read anew each frame: from 12.0, a wait of 0.5 ends on
    // the first frame at 12.5 or later. Without a clock the routine ends at once rather than
    // waiting for ever.
    const double end = _services.Now() + seconds;
    while (_services.Now() < end) co_await NextFrame{};
}

// The name is taken by value so that the coroutine's frame owns it, however long the caller's
// string lives.
Routine BoardTutorialUI::ScrollToAdvancement(std::string name) {
    if (KTAdvancementsSceneRoot* adv = _board.GetAdvancementsSceneRoot()) adv->ScrollToAdvancement(QString::fromStdString(name));
    // The half second passes even when there is no market to scroll, so the script's timing stays
    // the same.
    co_await Wait(0.5);
}

Routine BoardTutorialUI::ScrollToTarnCard(std::string name) {
    if (KTTarnsSceneRoot* tarns = _board.GetTarnsSceneRoot()) tarns->ScrollToTarnCard(QString::fromStdString(name));
    co_await Wait(0.5);
}

Routine BoardTutorialUI::ScrollToEndOfField() {
    if (KTPlayerAreaSceneRoot* pa = _board.GetPlayerAreaSceneRoot()) pa->ScrollToEndOfField();
    co_await Wait(0.5);
}

void BoardTutorialUI::ToggleAdvancementScrolling(bool canScroll) {
    if (KTAdvancementsSceneRoot* adv = _board.GetAdvancementsSceneRoot()) adv->ToggleScrolling(canScroll);
}

void BoardTutorialUI::ExpandAdvancements() { _board.Slots().ExpandAdvancementCommons.Invoke(true, true); }
void BoardTutorialUI::ExpandTarns() { _board.Slots().ExpandTarnCommons.Invoke(true, true); }

Routine BoardTutorialUI::WaitForPlayerChoice() {
    // Read before the wait, so the lesson offered is the one that follows the stage at the time of
    // asking.
    const TutorialType next = GetNextTutorial(_stage);
    if (!_overlay) co_return;
    QString text = _services.Text ? _services.Text(QStringLiteral("ui_next_tutorial_msg")) : QString();
    auto choice = _overlay->EndOfTutorialChoiceTask(text);
    co_await choice;
    // After the last lesson there is no next one, so choosing to go on also leads back through
    // ReturnToTitleScreen.
    if (choice->Result() == PlayerSelection::PLAY_NEXT_TUTORIAL && next != TutorialType::NONE) {
        if (_services.Leave) _services.Leave(next, true);
    } else {
        ReturnToTitleScreen();
    }
    co_await NextFrame{};
}

// Unlike WaitForPlayerChoice, going on here does not leave the game: the choice is hidden and the
// calling script carries on. Only the choice of the title calls Leave.
Routine BoardTutorialUI::WaitForPlayerChoiceContinue() {
    if (!_overlay) co_return;
    QString text = _services.Text ? _services.Text(QStringLiteral("ui_next_tutorial_msg")) : QString();
    auto choice = _overlay->EndOfTutorialChoiceTask(text);
    // `choice` stays in the coroutine's frame, so its result can still be read after the overlay
    // has gone.
    co_await choice;
    if (_overlay) _overlay->HideChoice();
    if (choice->Result() == PlayerSelection::RETURN_TO_TITLE) {
        ReturnToTitleScreen();
        co_await NextFrame{};
    }
}

// Passing NONE means that no lesson follows. A stage that was never set also counts as not Winning
// and asks for the chooser.
void BoardTutorialUI::ReturnToTitleScreen() {
    // A game started as the Winning lesson goes back to the title itself; every other lesson back
    // to the chooser.
    if (_services.Leave) _services.Leave(TutorialType::NONE, _stage != TutorialType::WINNING);
}

}  // namespace kt
