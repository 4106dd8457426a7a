/*
 * Carries a decision dialog through a run: it begins, shows, takes one answer and hides. BeginRun
 * clears what an earlier run left and starts a new pending answer; StartShow and StartHide hand
 * the transitions to the host's routines. Settling the answer ends the task first and then runs
 * the callback, which may destroy the dialog, so CloseCancelled and the press handlers look at a
 * QPointer before they touch it again. The card views are filled anew for each use, with running
 * fades stopped before their values are reset.
 */
#include "ui/dialogs/card_action_dialog.h"

#include "ui/dialogs/pad_navigation.h"

#include "engine/log.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/cards/views/vertical_ability.h"
#include "ui/host/host.h"
#include "ui/host/tween.h"

namespace kt {

// ---- PendingAnswer -------------------------------------------------------------------------------

void PendingAnswer::Complete(std::vector<int32_t> ids) {
    // The first Complete or Cancel settles the run; a later one finds nothing pending and is
    // ignored.
    if (!Pending()) return;
    _task->Complete(ids);
    // The callback is moved out of the member before it runs, so it cannot run twice, and nothing
    // of this object is touched after it. The ids are moved only here because the task needed them
    // on the line before.
    if (auto callback = std::exchange(_callback, {})) callback({false, std::move(ids)});
}

void PendingAnswer::Cancel() {
    if (!Pending()) return;
    _task->Cancel();
    if (auto callback = std::exchange(_callback, {})) callback({true, {}});
}

// ---- entries -------------------------------------------------------------------------------------

DiscardCardEntry::DiscardCardEntry(const CardViewServices& services, QObject* parent, SlotFactory factory)
    : DeckCardUI(services, parent, std::move(factory)), _selectedGlow(new GlowImage(services.tweens, this)) {}

// Puts a reused entry back to unselected, available and fully opaque, whatever the card before it
// was left at.
void DiscardCardEntry::Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) {
    DeckCardUI::Init(card, cardIndex, owningPlayerIdx, gameState);
    const KTPlayerSpriteData& clan = _services->Clans().GetPlayerSpriteData(OwnerClan());
    _selectedGlow->Init(card.ID, clan.GlowBaseColour, clan.GlowMiddleColour, clan.GlowOuterColour, 0);
    _selectedGlow->FadeTo(0, 0);
    SetCardBackImageInactive();
    StopAdvancementHighlight();
    _selected = false;
    // A fade still running from ToggleAvailable would go on writing the opacity over the 1 set
    // below.
    if (_availableFade) _availableFade->Kill(false);
    _isAvailable = true;
    _availableOpacity = 1;
    emit entryChanged();
}

void DiscardCardEntry::SetSelected(bool selected) {
    // The glow is sent to its target even when the selection is unchanged; only the signal is held
    // back for a repeat.
    _selectedGlow->FadeTo(selected ? 1 : 0, 0.3);
    if (_selected == selected) return;
    _selected = selected;
    emit entryChanged();
}

// Availability changes at once while the opacity takes 0.2 s to get there, so a press on an entry
// that is still fading out is already refused by OnPressed.
void DiscardCardEntry::ToggleAvailable(bool isAvailable) {
    if (_availableFade) _availableFade->Kill(false);
    _availableFade = _services->tweens->Property(this, "availableOpacity", isAvailable ? 1.0 : 0.4, 0.2);
    _isAvailable = isAvailable;
    emit entryChanged();
}

void DiscardCardEntry::OnPressed() {
    if (_isAvailable && DelegateSelectDiscardCardEntry) DelegateSelectDiscardCardEntry(this);
}

// Leaves one advancement usable on the card: each used slot is compared with the given reference
// and switched on or off. Unused slots are skipped before their reference is dereferenced.
void DiscardCardEntry::HighlightActiveAdvancement(AdvancementRef activeAdvRef) {
    for (const auto& [slot, view] : Slots())
        if (view->IsUsed()) view->SetUsable(*view->AdvancementRef == activeAdvRef);
}

DiscardAdvancementEntry::DiscardAdvancementEntry(const CardViewServices& services, QObject* parent)
    : AdvancementCardUI(services, false, parent), _looks(&services), _selectedGlow(new GlowImage(services.tweens, this)) {}

void DiscardAdvancementEntry::Init(kt::AdvancementRef adv, GameState& gameState, Player& player) {
    AdvancementCardUI::Init(adv, gameState, player);
    if (Visuals()) Visuals()->SetState(CardVisuals::CardVisualState::Large, true, false);
    // A player without a config gets the look of clan 0.
    const int clan = player.Config ? player.Config->ClanIdx : 0;
    const KTPlayerSpriteData& look = _looks->Clans().GetPlayerSpriteData(clan);
    _selectedGlow->Init(adv.ID, look.GlowBaseColour, look.GlowMiddleColour, look.GlowOuterColour, 0);
    _selectedGlow->FadeTo(0, 0);
    _selected = false;
    emit entryChanged();
}

void DiscardAdvancementEntry::SetSelected(bool selected) {
    _selectedGlow->FadeTo(selected ? 1 : 0, 0.3);
    if (_selected == selected) return;
    _selected = selected;
    emit entryChanged();
}

void DiscardAdvancementEntry::OnPressed() {
    if (DelegateSelectDiscardAdvancementEntry) DelegateSelectDiscardAdvancementEntry(this);
}

void ActiveTarnCard::Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) {
    TarnCardUI::Init(card, gameState, clanIdx);
    // The old fade goes first, or it would keep moving the glow after the reset to 0.
    if (_glow) _glow->Kill(false);
    setGlowOpacity(0);
    if (Visuals()) {
        Visuals()->SetState(CardVisuals::CardVisualState::Large, true, false);
        Visuals()->SetState(CardVisuals::CardVisualState::Zoomed, false, false);
    }
}

// The running fade is stopped in both cases, so a quick change of mind starts from the glow's
// present value and no two tweens write it together.
void ActiveTarnCard::SetHighlighted(bool highlighted, bool instant) {
    if (_glow) _glow->Kill(false);
    if (instant) {
        setGlowOpacity(highlighted ? 1 : 0);
        return;
    }
    _glow = _tweens->Property(this, "glowOpacity", highlighted ? 1.0 : 0.0, 0.2);
}

// ---- the source ----------------------------------------------------------------------------------

DialogSourceViews::DialogSourceViews(const CardViewServices& services, QObject* parent)
    : QObject(parent),
      _card(new DiscardCardEntry(services, this)),
      _tarn(new ActiveTarnCard(services, this)),
      _amulet(new ActiveAmulet(services, this)) {}

// Picks one view for the asking card, in the order Tarn card, card, amulet. If a source names both
// a Tarn card and an amulet and both resolve, the Tarn card is shown; if the Tarn card is stale,
// the amulet is shown and the warning is logged.
void DialogSourceViews::Show(int invokingPlayerIdx, GameState& gameState, const DialogSource& source,
                             bool allowAmulet) {
    // A reference that does not resolve (stale, or from another game) is shown as no source.
    const bool tarn = source.tarn.ID != kNullCardId && gameState.GetTarnCardIndex().Contains(source.tarn.ID);
    const bool card = !source.card.IsNull() && gameState.GetCardIndex().Contains(source.card.ID);
    const bool amulet =
        allowAmulet && source.amulet.ID != kNullCardId && gameState.GetAmuletIndex().Contains(source.amulet.ID);
    // The asking card may have left the game by now: logged, and the choice goes on without it.
    if ((source.tarn.ID != kNullCardId && !tarn) || (!source.card.IsNull() && !card) ||
        (allowAmulet && source.amulet.ID != kNullCardId && !amulet))
        Log::Warning("decision dialog: the asking card is not in the game (card " + std::to_string(source.card.ID) +
                     ", Tarn card " + std::to_string(source.tarn.ID) + ", amulet " + std::to_string(source.amulet.ID) +
                     ")");
    // A seat out of range or a player without a config falls back to clan 0, so a bad index never
    // reaches the Players array.
    const int clan = [&] {
        if (invokingPlayerIdx < 0 || static_cast<std::size_t>(invokingPlayerIdx) >= gameState.Players.size()) return 0;
        const auto& config = gameState.Players[static_cast<std::size_t>(invokingPlayerIdx)].Config;
        return config ? config->ClanIdx : 0;
    }();
    if (tarn) {
        _tarn->Init(source.tarn, gameState, clan);
        _kind = Tarn;
    } else if (card) {
        _card->Init(source.card, invokingPlayerIdx, gameState);
        if (invokingPlayerIdx >= 0 && static_cast<std::size_t>(invokingPlayerIdx) < gameState.Players.size())
            _card->InitTemporaryResourceModifier(
                gameState.Players[static_cast<std::size_t>(invokingPlayerIdx)].GetCardResourceModifier(source.card),
                false);
        _card->InitTemporaryAbility(false);
        // A named advancement is made the only usable one; without a name, the vertical ability is
        // marked usable if the card has one.
        if (source.activeAdvancement.ID != kNullCardId)
            _card->HighlightActiveAdvancement(source.activeAdvancement);
        else if (auto* vertical = _card->GetVerticalAbilityUI())
            vertical->SetUsable(true);
        _kind = FieldCard;
    } else if (amulet) {
        _amulet->Init(source.amulet.GetAmulet(gameState.GetAmuletIndex()));
        _kind = AmuletSource;
    } else {
        return;
    }
    emit changed();
}

// ---- DecisionDialogRoot --------------------------------------------------------------------------

DecisionDialogRoot::DecisionDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : CancelableInGameDialogRoot(parent), _services(&services) {
    setDialogContext(services.context);
}

// The fades write this object's properties, so they are stopped before it goes, and the pending
// answer is cancelled last.
DecisionDialogRoot::~DecisionDialogRoot() {
    // A dialog that goes with its scene still answers: the caller must not wait for ever.
    if (_backdropFade) _backdropFade->Kill(false);
    if (_panelFade) _panelFade->Kill(false);
    _answer.Cancel();
}

// For a close from outside. The answer is cancelled before the hide, and its callback may delete
// the dialog; then there is nothing left to hide.
void DecisionDialogRoot::CloseCancelled() {
    const QPointer<DecisionDialogRoot> self(this);
    _answer.Cancel();
    if (self) StartHide();
}

// Ends a run that never showed anything. The task is fetched before the cancel because the members
// may be gone afterwards, and the caller gets a task that is already cancelled.
std::shared_ptr<AsyncTask<std::vector<int32_t>>> DecisionDialogRoot::Refuse() {
    auto task = _answer.Task();
    SetOpen(false);
    _answer.Cancel();  // last: the callback may take the dialog away
    return task;
}

void DecisionDialogRoot::FocusGained() {
    CancelableInGameDialogRoot::FocusGained();
    if (PadNavigator* pad = DialogPad()) pad->Listen(_context, true);
}

void DecisionDialogRoot::FocusLost() {
    CancelableInGameDialogRoot::FocusLost();
    if (PadNavigator* pad = DialogPad()) pad->Listen(_context, false);
}

void DecisionDialogRoot::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    emit openChanged();
}

// Meant to be called ahead of the run that should show the reason. The next BeginRun finds the
// fresh flag set, clears only the flag and keeps the text; the BeginRun after that finds it unset
// and erases the text.
void DecisionDialogRoot::ShowRefusal(const QString& reasonKey) {
    _refusal = Text(reasonKey);
    _localRefusal.clear();
    _refusalFresh = true;
    _refusalHidden = false;
    emit refusalChanged();
}

// An empty key removes the dialog's own reason. An unchanged text sends no signal.
void DecisionDialogRoot::SetLocalRefusal(const QString& reasonKey) {
    const QString text = reasonKey.isEmpty() ? QString() : Text(reasonKey);
    if (text == _localRefusal) return;
    _localRefusal = text;
    emit refusalChanged();
}

// The rules' reason is hidden by a flag and not erased; the next ShowRefusal or BeginRun lifts the
// flag again.
void DecisionDialogRoot::ClearRefusal() {
    if (RefusalText().isEmpty()) return;
    _localRefusal.clear();
    _refusalHidden = true;
    emit refusalChanged();
}

// Must come before anything else in a run, refused runs included, since Refuse needs a started
// answer. The order matters: old routines are stopped, then the transition state they left is
// undone, then the old answer is cancelled, and only then is the new one started.
void DecisionDialogRoot::BeginRun(AnswerCallback callback) {
    // The rules' reason goes with the run after the one that showed it; the dialog's own with
    // the run that refused.
    if (!std::exchange(_refusalFresh, false)) _refusal.clear();
    _refusalHidden = false;
    _localRefusal.clear();
    emit refusalChanged();
    // Without this a show or hide left from the last run could carry on and close the new one.
    if (_context && _context->host) _context->host->routines().StopAll(this);
    // A run started over a show or hide that was cut short inherits neither its transition nor
    // its place on the focus stack.
    if (IsTransitioning() && Focus()) Focus()->PopContextScene(this);
    SetTransitioning(false);
    // An answer still pending from a run that never closed is cancelled, never dropped.
    _answer.Cancel();
    _answer.Start(std::move(callback));
    SetOpen(true);
}

void DecisionDialogRoot::StartShow() {
    if (_context && _context->host)
        _context->host->routines().Start(this, Show(), "dialog show");
}

void DecisionDialogRoot::StartHide() {
    // With the dialog closed there is nothing to hide, so a repeated call ends here.
    if (!_open) return;
    if (_context && _context->host) {
        _context->host->routines().Start(this, HideAfterShow(), "dialog hide");
    } else {
        // No host (a headless caller): the hide completes at once.
        if (Focus()) Focus()->PopContextScene(this);
        setBackdropOpacity(0);
        setPanelOpacity(0);
        AfterHidden();
        SetOpen(false);
    }
}

Routine DecisionDialogRoot::HideAfterShow() {
    // An answer given during the show (a cancel in its first frame) still closes the dialog:
    // the hide waits for the show instead of being refused by it.
    while (IsTransitioning()) co_await NextFrame{};
    // Asked again after the wait: a second hide queued behind the first finds the dialog closed
    // and ends without running Hide twice.
    if (IsOpen()) co_await Hide();
}

// Starts both fades and returns without waiting for them; awaiting this routine does not mean the
// fade is over. A caller that needs the end must await one of the tweens, as HideRoutine does.
// Fades still running are stopped first, so a hide begun at an opacity of 0.6 fades from 0.6.
Routine DecisionDialogRoot::FadeBoth(double to, double seconds) {
    if (_backdropFade) _backdropFade->Kill(false);
    if (_panelFade) _panelFade->Kill(false);
    TweenRunner& tweens = *_services->cards.tweens;
    _panelFade = tweens.Property(this, "panelOpacity", to, seconds);
    _backdropFade = tweens.Property(this, "backdropOpacity", to, seconds);
    co_return;
}

Routine DecisionDialogRoot::ShowRoutine() {
    co_await FadeBoth(1, 0.2);
    co_await NextFrame{};
}

Routine DecisionDialogRoot::HideRoutine() {
    co_await FadeBoth(0, 0.2);
    // Both fades have the same length, so waiting for the backdrop covers the panel as well. The
    // local copy keeps its hold on this tween even if FadeBoth replaces the member meanwhile.
    const TweenPtr backdrop = _backdropFade;
    if (backdrop) co_await *backdrop;
    AfterHidden();
    SetOpen(false);
}

// ---- PickOneDialogRoot ---------------------------------------------------------------------------

PickOneDialogRoot::~PickOneDialogRoot() {
    // The frame hook captures this object and must not outlast it.
    if (_hook && _context && _context->host) _context->host->frames().RemoveHook(_hook);
}

// Begins a run for a seat and returns whether the dialog may go on to show. A non-empty refusal
// from the caller, or a seat out of range, which replaces the caller's reason, is logged and
// answered as cancelled. On false the callback has already run, so the dialog may be gone.
bool PickOneDialogRoot::BeginPick(int seat, GameState& gameState, std::string refusal, AnswerCallback callback) {
    BeginRun(std::move(callback));
    if (seat < 0 || static_cast<std::size_t>(seat) >= gameState.Players.size()) refusal = "no such seat";
    if (!refusal.empty()) {
        Log::Error(std::string(metaObject()->className()) + " refused: " + refusal);
        Refuse();
        return false;
    }
    // Every accepted run starts with confirming off and flipping on, whatever the last one ended
    // with.
    SetConfirm(false);
    SetFlip(true);
    const Player& player = gameState.Players[static_cast<std::size_t>(seat)];
    _nameShown = gameState.Config && gameState.Config->IsHotseat();
    _playerName = player.Config ? QString::fromStdString(player.Config->PlayerName) : QString();
    emit playerChanged();
    return true;
}

void PickOneDialogRoot::SetConfirm(bool on) {
    if (_confirm == on) return;
    _confirm = on;
    emit buttonsChanged();
}

void PickOneDialogRoot::SetFlip(bool on) {
    if (_flip == on) return;
    _flip = on;
    emit buttonsChanged();
}

void PickOneDialogRoot::FocusGained() {
    InstallHandlers(true);
    // A non-zero hook means one is installed, so gaining focus twice does not handle each button
    // twice.
    if (!_context || !_context->host || _hook) return;
    QuickHost& host = *_context->host;
    // Polls the pad once per frame while the dialog has focus. When both buttons come up in one
    // frame, the flip is handled before the submit.
    _hook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        if (host.input().GetButtonUp(QStringLiteral("UIFlipLeaders"))) FlipCards();
        if (host.input().GetButtonUp(QStringLiteral("UISubmit"))) Complete();
    });
}

void PickOneDialogRoot::FocusLost() {
    InstallHandlers(false);
    if (_hook && _context && _context->host) _context->host->frames().RemoveHook(_hook);
    // Zero lets the next FocusGained install a hook again and keeps the destructor from removing
    // this one a second time.
    _hook = 0;
}

// ---- CardActionDialogRoot ------------------------------------------------------------------------

CardActionDialogRoot::CardActionDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : DecisionDialogRoot(services, parent), _source(new DialogSourceViews(services.cards, this)) {}

void CardActionDialogRoot::InitActiveCard(int invokingPlayerIdx, GameState& gameState, const DialogSource& source) {
    _source->Show(invokingPlayerIdx, gameState, source);
}

void CardActionDialogRoot::SetAcceptButtonInteractable(bool interactable) {
    if (_accept == interactable) return;
    _accept = interactable;
    emit buttonsChanged();
}

void CardActionDialogRoot::SetExitButtonInteractable(bool interactable) {
    if (_exit == interactable) return;
    _exit = interactable;
    emit buttonsChanged();
}

void CardActionDialogRoot::SetLocalisedText(const QString& titleKey, const QString& acceptKey,
                                            const QString& cancelKey) {
    _titleKey = titleKey, _acceptKey = acceptKey, _cancelKey = cancelKey;
    _titleText = Text(titleKey), _acceptText = Text(acceptKey), _cancelText = Text(cancelKey);
    emit textsChanged();
}

// Goes in a fixed order: key off, Complete, then the close. Complete may run the callback and so
// delete the dialog, hence the check before CloseDialog.
void CardActionDialogRoot::OnCompletePressed() {
    // Each press is taken once: the key stays off until the next run sets it.
    if (!_accept || !IsOpen() || !_answer.Pending()) return;
    SetAcceptButtonInteractable(false);
    const QPointer<CardActionDialogRoot> self(this);
    Complete();
    if (self) CloseDialog();
}

// Mirrors OnCompletePressed, with Cancel deciding what is answered.
void CardActionDialogRoot::OnCancelPressed() {
    // The cancel action reaches here whether or not the exit key is on; a closed dialog or one
    // already answered ignores it.
    if (!IsOpen() || !_answer.Pending()) return;
    SetExitButtonInteractable(false);
    const QPointer<CardActionDialogRoot> self(this);
    Cancel();
    if (self) CloseDialog();
}

// Closes from outside without the click sound. While an answer is pending, Cleanup and the
// dialog's own Cancel run first; once the answer is settled, only the hide is left to start.
void CardActionDialogRoot::CloseCancelled() {
    const QPointer<CardActionDialogRoot> self(this);
    if (_answer.Pending()) {
        Cleanup();
        Cancel();
        if (!self) return;
        // Does nothing when Cancel has already settled the answer.
        _answer.Cancel();  // a dialog whose Cancel answered nothing still answers
    }
    if (self) StartHide();
}

// The shared end of both key presses, reached after the answer step; if the dialog is already
// closed, StartHide returns at once.
void CardActionDialogRoot::CloseDialog() {
    PlaySound("Click");
    Cleanup();
    StartHide();
}

}  // namespace kt
