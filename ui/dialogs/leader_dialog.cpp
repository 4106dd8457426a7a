/*
 * Runs a choice among leaders on throwaway display cards, one per offered leader, kept in a card
 * index the dialog owns. Open checks the ids, fills _cardIndex and _cards, then ties one entry to
 * each card; SelectEntry and FlipCards change what is shown, and Complete reads the leader's id
 * back off the chosen card. Entries are initialised with a pointer to _cardIndex, so
 * FreeDisplayCards clears them before it drops the index. That cleanup runs at the start of Open,
 * after hiding and in the destructor.
 */
#include "ui/dialogs/leader_dialog.h"

#include "engine/log.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/host/host.h"

namespace kt {

// ---- LeaderSelectEntry ---------------------------------------------------------------------------

LeaderSelectEntry::LeaderSelectEntry(const CardViewServices& services, QObject* parent)
    : DiscardCardEntry(services, parent, [&services](bool leader, QObject* p) -> AInlineAdvancementUI* {
          if (leader) return new ReversableLeaderUI(services, p);
          return new InlineAdvancementUI(services, false, p);
      }) {}

QString LeaderSelectEntry::LeaderName() const {
    const AInlineAdvancementUI* view = SlotView(eSlot::All);
    // Empty until the slot has both a view and an info, as either may still be null when the
    // property is read.
    return view && view->Info() ? view->Info()->title() : QString();
}

QString LeaderSelectEntry::RulesText() const {
    // The choice is made by what each side does: a side that works through its printed yield
    // alone says so rather than showing an empty box.
    const AInlineAdvancementUI* view = SlotView(eSlot::All);
    return SideRulesText(view ? view->Info() : nullptr, *_services);
}

QObject* LeaderSelectEntry::LeaderSlotObject() const { return SlotView(eSlot::All); }

void LeaderSelectEntry::Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) {
    // Reset first, so that whatever the base Init reads or signals already sees the side in play,
    // even if the entry was flipped in an earlier run.
    _upgraded = false;
    DiscardCardEntry::Init(card, cardIndex, owningPlayerIdx, gameState);
}

// Redraws the leader slot for the current value of _upgraded, so callers toggle the flag before
// they come here.
void LeaderSelectEntry::ShowSide(AdvancementRef leader) {
    AInlineAdvancementUI* view = SlotView(eSlot::All);
    if (!view || !_gameState) return;
    view->Clear();
    view->Init(leader, *_gameState, _upgraded, OwnerClan());
    view->UpdateLeaderBorderSprite(_upgraded);
    emit entryChanged();
}

// The flag turns at once, while the picture changes only when FlipOver calls back, so Upgraded()
// can be ahead of what is drawn. Without a view or tweens the side is shown immediately and the
// result is null, which callers have to accept.
TweenPtr LeaderSelectEntry::UpgradeLeader(AdvancementRef leader) {
    AInlineAdvancementUI* view = SlotView(eSlot::All);
    _upgraded = !_upgraded;
    emit entryChanged();
    if (!view || !_services->tweens) {
        ShowSide(leader);
        return nullptr;
    }
    // The entry may be destroyed while the turn runs; the guarded pointer then makes the late
    // callback do nothing.
    QPointer<LeaderSelectEntry> self(this);
    return FlipOver(*_services->tweens, view, 0.075, [self, leader] {
        if (self) self->ShowSide(leader);
    });
}

void LeaderSelectEntry::UpgradeLeader(AdvancementRef leader, bool snap) {
    // The animated overload toggles the flag itself, so this path returns before the toggle below;
    // doing both would leave the leader on its old side.
    if (!snap) {
        UpgradeLeader(leader);
        return;
    }
    _upgraded = !_upgraded;
    ShowSide(leader);
    // ShowSide returns without a signal when it has no view or game state, so the changed flag is
    // announced here too.
    emit entryChanged();
}

// ---- KTSelectLeaderDialogRoot --------------------------------------------------------------------

KTSelectLeaderDialogRoot::KTSelectLeaderDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : PickOneDialogRoot(services, parent), _cardsModel(new ObjectListModel(this)) {}

KTSelectLeaderDialogRoot::~KTSelectLeaderDialogRoot() { FreeDisplayCards(); }

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTSelectLeaderDialogRoot::Open(
    int invokingPlayerIdx, const std::vector<int32_t>& leaders, GameState& gameState, AnswerCallback callback) {
    // Display cards of a run whose hide was cut short go now, before any new one is made.
    FreeDisplayCards();
    // Once a refusal is set the remaining ids are skipped: with 4, 7 and 9 offered, and 7 and 9
    // not leaders, the text names 7. Contains comes before Get, so an unknown id is never looked
    // up.
    std::string refusal = leaders.empty() ? "no leader offered" : "";
    for (int32_t id : leaders)
        if (refusal.empty() && (!gameState.GetAdvancementIndex().Contains(id) ||
                                !gameState.GetAdvancementIndex().Get(id).IsLeader()))
            refusal = "Advancement " + std::to_string(id) + " is not a leader of the game";
    // On false no display card exists yet, so there is nothing to undo. The player index is used
    // as a subscript only past this point.
    if (!BeginPick(invokingPlayerIdx, gameState, refusal, std::move(callback))) return _answer.Task();
    const Player& player = gameState.Players[static_cast<std::size_t>(invokingPlayerIdx)];
    const int clan = player.Config ? player.Config->ClanIdx : 0;
    _cardIndex = std::make_unique<CardIndex>();
    for (int32_t id : leaders) {
        // Ids come from the dialog's own index and may equal ids of game cards, so a CardRef made
        // here must be resolved against _cardIndex only.
        Card& card = _cardIndex->Add(Card::Create(_cardIndex->GetNextId(), clan));
        card.AddAdvancement(AdvancementRef(id), gameState.GetAdvancementIndex());
        _cards.push_back(CardRef(card));
    }
    const CardViewServices& services = _services->cards;
    // _cards must be complete by now: its size sets the number of entries, and each entry is tied
    // to the card at the same position.
    std::vector<LeaderSelectEntry*> entries =
        _cardsContainer.Take(_cards.size(), [&] { return new LeaderSelectEntry(services, this); });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i]->Init(_cards[i], _cardIndex.get(), invokingPlayerIdx, gameState);
        entries[i]->InitTemporaryAbility(false);
    }
    _cardsModel->Set(_cardsContainer.Objects());
    // A lone leader is selected for the player. This has to follow Take, as SelectEntry accepts
    // only entries the container shows.
    if (entries.size() == 1) SelectEntry(entries.front());
    _flipKey = QString::fromLatin1(kPreviewKey);
    emit buttonsChanged();
    StartShow();
    return _answer.Task();
}

// The target is only compared with the shown entries, never dereferenced, so a pointer that is not
// among them is ignored. Picking the selected entry again does nothing, not even a click.
void KTSelectLeaderDialogRoot::SelectEntry(DiscardCardEntry* target) {
    if (!target || target == _selectedEntry) return;
    LeaderSelectEntry* chosen = nullptr;
    for (LeaderSelectEntry* e : _cardsContainer.Shown())
        if (e == target) chosen = e;
    if (!chosen) return;
    for (LeaderSelectEntry* e : _cardsContainer.Shown()) e->SetSelected(e == chosen);
    _selectedEntry = chosen;
    PlaySound("Click");
    SetConfirm(true);
}

void KTSelectLeaderDialogRoot::Complete() {
    if (!ConfirmInteractable() || !_selectedEntry || !_answer.Pending() || !_cardIndex) return;
    SetConfirm(false);
    PlaySound("Click");
    const Card& card = _selectedEntry->CardRef.GetCard(*_cardIndex);
    // The leader's id, not the display card's.
    const QPointer<KTSelectLeaderDialogRoot> self(this);
    // Completing may run the caller's code and take the dialog away, so the card is read before
    // and self is tested after. Index 0 is the leader because Open adds a single Advancement to
    // each card.
    _answer.Complete({card.AdvancementRefs().empty() ? kNullCardId : card.AdvancementRefs()[0].ID});
    if (self) StartHide();
}

void KTSelectLeaderDialogRoot::FlipCards() {
    if (!FlipInteractable() || !IsOpen()) return;
    PlaySound("Click");
    if (_context && _context->host) {
        // FlipRoutine changes the key and signals by itself; going on below would turn every
        // leader a second time.
        _context->host->routines().Start(this, FlipRoutine(), "leader flip");
        return;
    }
    // Headless: every leader turns at once.
    for (LeaderSelectEntry* e : _cardsContainer.Shown()) e->UpgradeLeader(e->Card().AdvancementRefs()[0], true);
    _flipKey = QString::fromLatin1(_flipKey == kPreviewKey ? kUnpreviewKey : kPreviewKey);
    emit buttonsChanged();
}

Routine KTSelectLeaderDialogRoot::FlipRoutine() {
    // Flipping is locked until the last card has started, so that two routines do not turn the
    // same cards at once.
    SetFlip(false);
    for (LeaderSelectEntry* e : _cardsContainer.Shown()) {
        if (!e->Card().AdvancementRefs().empty()) e->UpgradeLeader(e->Card().AdvancementRefs()[0]);
        // The pause follows each card: three cards start at about 0, 0.05 and 0.10 seconds, and
        // the key is released at about 0.15, without waiting for the tweens to end.
        co_await WaitSeconds(0.05);
    }
    _flipKey = QString::fromLatin1(_flipKey == kPreviewKey ? kUnpreviewKey : kPreviewKey);
    SetFlip(true);
    emit buttonsChanged();
}

void KTSelectLeaderDialogRoot::FreeDisplayCards() {
    _cardsContainer.Clear();
    if (_cardsModel) _cardsModel->Set({});
    _selectedEntry = nullptr;
    _cards.clear();
    if (_cardIndex) _cardIndex->Free();
    _cardIndex.reset();
}

void KTSelectLeaderDialogRoot::AfterHidden() { FreeDisplayCards(); }

void KTSelectLeaderDialogRoot::InstallHandlers(bool on) {
    // Reaches only the entries shown at the time of the call. Switching off stores an empty
    // function, so a press no longer leads to SelectEntry.
    for (LeaderSelectEntry* e : _cardsContainer.Shown())
        e->DelegateSelectDiscardCardEntry = on ? [this](DiscardCardEntry* x) { SelectEntry(x); }
                                               : std::function<void(DiscardCardEntry*)>{};
}

}  // namespace kt
