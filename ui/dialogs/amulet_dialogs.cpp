/*
 * Runs two dialogs: the choice among offered amulets, and one seat's amulet zoomed up with an
 * evoke key. In the first, Open fills pooled entries, SelectEntry marks one and turns confirm on,
 * and Complete answers with the id at the same position in the offered list. In the second, Open
 * finds the seat's amulet, and evoke or cancel settles the answer between the zoom out of the
 * token and the way back. Both answer before hiding and check that the callback left the dialog
 * alive.
 */
#include "ui/dialogs/amulet_dialogs.h"

#include <algorithm>

#include "engine/log.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"

namespace kt {

// ---- the amulet choice ---------------------------------------------------------------------------

KTSelectAmuletDialogRoot::KTSelectAmuletDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : PickOneDialogRoot(services, parent), _amuletsModel(new ObjectListModel(this)) {}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTSelectAmuletDialogRoot::Open(int invokingPlayerIdx,
                                                                                const std::vector<int32_t>& amulets,
                                                                                GameState& gameState,
                                                                                AnswerCallback callback) {
    std::string refusal = amulets.empty() ? "no amulet offered" : "";
    // The first id that does not resolve sets the message; the empty test keeps later ones from
    // replacing it.
    for (int32_t id : amulets)
        if (refusal.empty() && !gameState.GetAmuletIndex().Contains(id))
            refusal = "amulet " + std::to_string(id) + " is not in the game";
    // A refused call returns its task as well, so the caller can wait on the result either way.
    if (!BeginPick(invokingPlayerIdx, gameState, refusal, std::move(callback))) return _answer.Task();
    // Must be reset before anything is selected: SelectEntry ignores the entry already noted, and
    // a pooled entry may be the very object chosen last time.
    _selectedEntry = nullptr;
    // Kept in the order of the entries, since Complete turns an entry's position back into an id.
    _amuletIds = amulets;
    const CardViewServices& services = _services->cards;
    std::vector<SelectAmuletEntry*> entries =
        _amuletsContainer.Take(amulets.size(), [&] { return new SelectAmuletEntry(services, this); });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entry draws the face from its own copy: flipping it never reaches the game. An
        // amulet on offer is still in its box, spent, yet what the player chooses by is the side
        // it is taken for: the choice opens on every amulet's active face.
        entries[i]->InitAsState(gameState.GetAmuletIndex().Get(amulets[i]), true);
        entries[i]->InitGlow();
    }
    _amuletsModel->Set(_amuletsContainer.Objects());
    // A single amulet is selected at once, which also turns confirm on; the player still has to
    // confirm it.
    if (entries.size() == 1) SelectEntry(entries.front());
    StartShow();
    return _answer.Task();
}

void KTSelectAmuletDialogRoot::SelectEntry(SelectAmuletEntry* target) {
    if (!target || target == _selectedEntry) return;
    const std::vector<SelectAmuletEntry*> shown = _amuletsContainer.Shown();
    // An entry that is not among those shown is ignored, which guarantees that Complete finds the
    // selected one.
    if (std::find(shown.begin(), shown.end(), target) == shown.end()) return;
    for (SelectAmuletEntry* e : shown) e->SetSelected(e == target);
    _selectedEntry = target;
    PlaySound("Click");
    SetConfirm(true);
}

void KTSelectAmuletDialogRoot::Complete() {
    if (!ConfirmInteractable() || !_selectedEntry || !_answer.Pending()) return;
    SetConfirm(false);
    PlaySound("Click");
    const std::vector<SelectAmuletEntry*> shown = _amuletsContainer.Shown();
    // The position in the shown list is the index into the ids: with 7, 3 and 9 offered and the
    // second entry selected, it is 1 and the answer is 3.
    const auto at = std::find(shown.begin(), shown.end(), _selectedEntry) - shown.begin();
    // Only the id goes back: the decision action makes the amulet used, on every peer.
    const QPointer<KTSelectAmuletDialogRoot> self(this);
    _answer.Complete({_amuletIds[static_cast<std::size_t>(at)]});
    if (self) StartHide();
}

void KTSelectAmuletDialogRoot::FlipCards() {
    if (!FlipInteractable() || !IsOpen()) return;
    PlaySound("Click");
    // The host runs the flips one after another; without a host to run the routine, all entries
    // turn at once.
    if (_context && _context->host)
        _context->host->routines().Start(this, FlipRoutine(), "amulet flip");
    else
        for (SelectAmuletEntry* e : _amuletsContainer.Shown()) e->FlipAmulet();
}

Routine KTSelectAmuletDialogRoot::FlipRoutine() {
    // The key is off while the flips run, so FlipCards cannot start a second round among them. The
    // pause follows each entry, so with three it comes back after about 0.15 seconds.
    SetFlip(false);
    for (SelectAmuletEntry* e : _amuletsContainer.Shown()) {
        e->FlipAmulet();
        co_await WaitSeconds(0.05);
    }
    SetFlip(true);
}

// Acts on the entries shown at the time of the call, so the pool has to be filled before handlers
// are installed. Switching off stores empty functions, which also drops the captured dialog
// pointer.
void KTSelectAmuletDialogRoot::InstallHandlers(bool on) {
    for (SelectAmuletEntry* e : _amuletsContainer.Shown())
        e->DelegateSelectAmulet = on ? [this](SelectAmuletEntry* x) { SelectEntry(x); }
                                     : std::function<void(SelectAmuletEntry*)>{};
}

// ---- the zoomed amulet ---------------------------------------------------------------------------

KTAmuletDialogRoot::KTAmuletDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : DecisionDialogRoot(services, parent), _info(new AmuletInfo(services.cards, this)) {}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTAmuletDialogRoot::Open(int playerIdx, GameState& gameState,
                                                                          bool isLocalPlayer,
                                                                          IAmuletFlightSource* token,
                                                                          AmuletFlightPose from,
                                                                          AnswerCallback callback) {
    // Begun before the seat is checked, so that Refuse has this call's answer to settle.
    BeginRun(std::move(callback));
    // A seat out of range becomes a null player, which the next test refuses together with a seat
    // that has no amulet.
    Player* player = playerIdx >= 0 && static_cast<std::size_t>(playerIdx) < gameState.Players.size()
                         ? &gameState.Players[static_cast<std::size_t>(playerIdx)]
                         : nullptr;
    if (!player || !player->AmuletRef || !gameState.GetAmuletIndex().Contains(player->AmuletRef->ID)) {
        Log::Error("amulet dialog refused: seat " + std::to_string(playerIdx) + " has no amulet");
        return Refuse();
    }
    _token = token;
    _from = from;
    _amuletId = player->AmuletRef->ID;
    _info->Init(gameState.GetAmuletIndex().Get(_amuletId));
    // For a player who is not local the key stays off and IsUsable is not asked. The result is
    // fixed for the run until the hide turns it off.
    _evoke = isLocalPlayer && IsUsable(*player->AmuletRef, *player, gameState);
    emit evokeChanged();
    StartShow();
    return _answer.Task();
}

// Maps the key's own rectangle to scene coordinates, so its place within its parents is included.
// A missing or invisible key gives an empty rectangle.
QRectF KTAmuletDialogRoot::GetEvokeButtonRectTransform() const {
    QQuickItem* key = FindItem(const_cast<KTAmuletDialogRoot*>(this), QStringLiteral("evokeButton"));
    if (!key || !key->isVisible()) return {};
    return key->mapRectToScene(QRectF(0, 0, key->width(), key->height()));
}

// With no visible key this is the centre of an empty rectangle, the point (0, 0).
QPointF KTAmuletDialogRoot::GetEvokeButtonScreenPoint() const {
    return GetEvokeButtonRectTransform().center();
}

void KTAmuletDialogRoot::EvokeAmulet() {
    // A press during the zoom is dropped, so the hide cannot start while the show is still
    // running.
    if (!_evoke || IsTransitioning() || !_answer.Pending()) return;
    const QPointer<KTAmuletDialogRoot> self(this);
    _answer.Complete({_amuletId});
    if (self) StartHide();
}

// Unlike evoking, this does not depend on _evoke, so an amulet that cannot be used now can still
// be dismissed.
void KTAmuletDialogRoot::OnCancelPressed() {
    if (IsTransitioning() || !_answer.Pending()) return;
    const QPointer<KTAmuletDialogRoot> self(this);
    _answer.Cancel();
    if (self) StartHide();
}

Routine KTAmuletDialogRoot::ShowRoutine() {
    // The earlier fade is stopped first; otherwise two tweens would drive the same opacity.
    if (_backdropFade) _backdropFade->Kill(false);
    _backdropFade = _services->cards.tweens->Property(this, "backdropOpacity", 1.0, 0.3);
    setPanelOpacity(1);
    if (_token) {
        const TweenPtr zoom = _info->Show(*_token, _from, 0.3);
        if (zoom) co_await *zoom;
    } else {
        // Without a token nothing zooms, so the routine waits as long as the backdrop fade takes
        // and the show does not end early.
        co_await WaitSeconds(0.3);
    }
}

Routine KTAmuletDialogRoot::HideRoutine() {
    // The key goes off as the hide begins, not when it ends.
    _evoke = false;
    emit evokeChanged();
    if (_backdropFade) _backdropFade->Kill(false);
    _backdropFade = _services->cards.tweens->Property(this, "backdropOpacity", 0.0, 0.3);
    if (_token) {
        const TweenPtr back = _info->Hide(0.3);
        if (back) co_await *back;
    } else {
        co_await WaitSeconds(0.3);
    }
    // The panel stays visible until the amulet is back at its token or the wait is over.
    setPanelOpacity(0);
    // The token is a plain pointer this dialog does not own, so it is let go once the flight back
    // is done.
    _token = nullptr;
    SetOpen(false);
}

}  // namespace kt
