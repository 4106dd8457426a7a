/*
 * Lets a player pick one playable ability of a pressed field card, or upgrade its leader. Open
 * fills reusable rows from the card, works out whether the upgrade can be had, and starts the
 * show, at whose end Preselect may choose a row. Row presses meet in Choose, which turns the
 * activate key on. Activate and cancel settle the pending answer and then start the hide; an
 * upgrade hides first and is answered afterwards, with the run counter keeping a late answer away
 * from a newer run.
 */
#include "ui/dialogs/ability_dialog.h"

#include "engine/log.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/player.h"
#include "rules/transaction.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/cards/views/vertical_ability.h"
#include "ui/host/host.h"

namespace kt {

// ---- AbilityOption -------------------------------------------------------------------------------

AbilityOption::AbilityOption(Kind kind, KTSelectAdvancementDialogRoot* dialog)
    : QObject(dialog), _kind(kind), _dialog(dialog) {}

// Rows are reused from run to run, so every shown field is overwritten and the old selection
// dropped. The signal comes last, when the row is consistent again.
void AbilityOption::Set(int32_t advancementId, QString name, QString text, bool usable, bool leader) {
    _advancementId = advancementId;
    _leader = leader;
    _name = std::move(name);
    _text = std::move(text);
    _usable = usable;
    _selected = false;
    emit changed();
}

void AbilityOption::SetSelected(bool selected) {
    // Choose calls this on every shown row; thanks to this test only the row losing the frame and
    // the one gaining it notify.
    if (_selected == selected) return;
    _selected = selected;
    emit changed();
}

void AbilityOption::OnPressed() {
    if (_dialog) _dialog->Choose(this);
}

// ---- KTSelectAdvancementDialogRoot ---------------------------------------------------------------

KTSelectAdvancementDialogRoot::KTSelectAdvancementDialogRoot(const DecisionDialogServices& services,
                                                             QQuickItem* parent)
    : DecisionDialogRoot(services, parent),
      _card(new DiscardCardEntry(services.cards, this)),
      _path(new BoardCardFlight(*services.cards.tweens, this)),
      _preview(new LeaderSelectEntry(services.cards, this)),
      _optionsModel(new ObjectListModel(this)),
      _vertical(new AbilityOption(AbilityOption::Vertical, this)),
      _lent(new AbilityOption(AbilityOption::Lent, this)) {}

KTSelectAdvancementDialogRoot::~KTSelectAdvancementDialogRoot() {
    // The base's destructor answers a pending run "cancelled"; the views go with this object.
    _card->FreeResources();
    _preview->FreeResources();
}

// Lists the shown rows in display order: inline, vertical, lent. The inline pool may be longer
// than the current card needs: with three pooled rows and _inlineShown at 2, only rows 0 and 1 are
// returned.
std::vector<AbilityOption*> KTSelectAdvancementDialogRoot::Options() const {
    std::vector<AbilityOption*> out(_inline.begin(), _inline.begin() + static_cast<std::ptrdiff_t>(_inlineShown));
    if (_verticalShown) out.push_back(_vertical);
    if (_lentShown) out.push_back(_lent);
    return out;
}

// Resets the counts and flags but keeps the pooled row objects, which BuildOptions fills again.
void KTSelectAdvancementDialogRoot::Clear() {
    _card->FreeResources();
    _preview->FreeResources();
    _inlineShown = 0;
    _verticalShown = _lentShown = false;
    _selected = nullptr;
    _optionsModel->Set({});
    _upgradeChosen = false;
    _leaderId = kNullCardId;
    _upgradeShown = _previewShown = false;
    _upgradeCaption.clear();
    SetButtons(false, false);
}

// Both keys are set together, so a caller changing one must pass the other's present value, as
// Choose does with _upgrade.
void KTSelectAdvancementDialogRoot::SetButtons(bool activate, bool upgrade) {
    if (_activate == activate && _upgrade == upgrade) return;
    _activate = activate;
    _upgrade = upgrade;
    emit buttonsChanged();
}

void KTSelectAdvancementDialogRoot::Open(int playerIdx, int32_t cardId, GameState& gameState,
                                         TypedAnswerCallback<AbilityChoice> callback) {
    // A new number makes an upgrade answer still waiting from an earlier run fail its comparison
    // in UpgradeAnswered.
    ++_runs;
    // The run begins before the arguments are checked, so that a refusal below has this call's
    // callback to answer.
    BeginRun(_typed.Start(std::move(callback)));
    // What an earlier run showed never carries over: no row, frame or preview is left from it.
    Clear();
    std::string refusal;
    // Guards the indexing further down: with two players, seats 0 and 1 pass, while -1 and 2 are
    // refused.
    if (playerIdx < 0 || static_cast<std::size_t>(playerIdx) >= gameState.Players.size())
        refusal = "no such seat";
    else if (!gameState.GetCardIndex().Contains(cardId))
        refusal = "card " + std::to_string(cardId) + " is not in the game";
    if (!refusal.empty()) {
        Log::Error("ability dialog refused: " + refusal);
        Refuse();
        return;
    }
    Player& player = gameState.Players[static_cast<std::size_t>(playerIdx)];
    const CardRef ref(cardId);
    // Must come before the steps below: the highlights, BuildOptions and OfferUpgrade all work on
    // the card held by this entry.
    _card->Init(ref, playerIdx, gameState);
    _card->InitTemporaryAbility(false);
    _path->SetBoard(_places, cardId);
    const Currency modifier = player.GetCardResourceModifier(ref);
    if (modifier != Currency::Zero) _card->InitTemporaryResourceModifier(modifier, true);
    _card->HighlightUsableAdvancements(player, gameState);
    BuildOptions(player, gameState);
    OfferUpgrade(player, gameState);
    // Comes last because the show ends in Preselect and the pad reset, which read the rows and
    // keys set up above.
    StartShow();
}

// Fills one row per Advancement, then the vertical and lent rows where the card has them, and
// hands the list to the model in that order. Usability is judged here once; Choose and the pad
// later go by the stored flag.
void KTSelectAdvancementDialogRoot::BuildOptions(Player& player, GameState& gameState) {
    const kt::Card& card = _card->Card();
    const TextLookup& texts = _services->cards.texts;
    QList<QObject*> shown;
    std::size_t n = 0;
    for (const AdvancementRef& adv : card.AdvancementRefs()) {
        const Advancement& a = adv.GetAdvancement(gameState.GetAdvancementIndex());
        // The pool grows only when it runs out: after a card with two Advancements, one with three
        // reuses rows 0 and 1 and creates row 2. The dialog is the parent and so owns them.
        if (n == _inline.size()) _inline.push_back(new AbilityOption(AbilityOption::Inline, this));
        AbilityOption* option = _inline[n++];
        AInlineAdvancementUI* view = _card->GetAdvancementUI(adv);
        option->Set(adv.ID, QString::fromStdString(a.Data().LocalisedName(texts)),
                    RulesText(view ? view->Info() : nullptr), IsUsable(adv, player, gameState, _card->CardRef.Key()),
                    a.IsLeader());
        shown << option;
    }
    _inlineShown = n;
    // The vertical ability: the card's own, played as the card.
    if (const Advancement* source = card.ActiveVerticalAbilitySource()) {
        const VerticalAbilityUI* view = _card->GetVerticalAbilityUI();
        // The id and name are those of the Advancement that supplies the ability, but usability is
        // asked for the card itself, since the ability is played as the card.
        _vertical->Set(source->ID, QString::fromStdString(source->Data().LocalisedName(texts)),
                       view ? view->text() : QString(), IsUsable(_card->CardRef, player, gameState, _card->CardRef.Key()));
        _verticalShown = true;
        shown << _vertical;
    }
    // A lent ability is played as the card's temporary ability, whichever slot shows it.
    if (const auto& lent = card.TempAbility(); lent && lent->Ability && lent->Ability->CanEverBeManuallyInvoked) {
        QString name = lent->Source ? QString::fromStdString(lent->Source->Data().LocalisedName(texts)) : QString();
        QString text;
        // Searches the rows drawn on the card for the lent ability's text; the isEmpty test keeps
        // the first text found.
        for (const auto& [slot, view] : _card->Slots())
            for (const AdvancementDescriptionTemplate* row : view->Info()->ShownRows())
                if (row->HasTempAbility() && text.isEmpty()) text = row->text();
        // There is no Advancement id to give, so the answer marks this choice by hasTempAbility
        // instead. The row is usable until the player has invoked the card's lent ability.
        _lent->Set(kNullCardId, name, text, !player.HasInvokedTempAbility(_card->CardRef));
        _lentShown = true;
        shown << _lent;
    }
    _optionsModel->Set(shown);
}

// Decides whether the upgrade is shown, whether its key is on and, if not, which caption tells
// why. Only the card's first Advancement is considered as the leader.
void KTSelectAdvancementDialogRoot::OfferUpgrade(Player& player, GameState& gameState) {
    const kt::Card& card = _card->Card();
    if (card.AdvancementRefs().empty()) return;
    const AdvancementRef first = card.AdvancementRefs()[0];
    const Advancement& leader = first.GetAdvancement(gameState.GetAdvancementIndex());
    // Leaving here keeps the values from Clear: no upgrade part, no preview and the key off.
    if (!leader.IsLeader() || !leader.Active || !leader.GetLeaderData().EverAllowUpgrade) return;
    _upgradeShown = true;
    _leaderId = first.ID;
    // What this turn's transactions add up to is taken off first. With 5 mana and transactions
    // summing to 2, 3 is left; a leader costing 4 then passes only if its alternative cost can be
    // paid from that rest.
    const Currency available = player.GetEvaluatedResources(gameState) - CurrencyExtensions::Sum(player.CurrentTurnTransactions);
    const char* why = nullptr;
    // The first failing test supplies the caption, so a player who is both outside Harvest and
    // short of mana is told about Harvest.
    if (gameState.Turn.Phase != Turn::ePhase::Harvest) why = "ui_upgrade_leader_harvest_only";
    else if (player.MaxAdvancementsPurchased()) why = "ui_upgrade_leader_limit_reached";
    else if (available.Mana < leader.GetLeaderData().Cost && !leader.CanAffordUpgradeAltCost(available))
        why = "ui_upgrade_leader_cannot_afford";
    _upgradeCaption = why ? Text(QString::fromLatin1(why)) : QString();
    if (!why) {
        _preview->Init(_card->CardRef, _card->OwningPlayerIdx, gameState);
        _preview->UpgradeLeader(first, true);
        _previewShown = true;
    }
    SetButtons(false, !why);
    // SetButtons stays silent when neither key changes, as when the upgrade is refused; the
    // caption and the shown flag still have to be announced.
    emit buttonsChanged();
}

Routine KTSelectAdvancementDialogRoot::ShowRoutine() {
    co_await DecisionDialogRoot::ShowRoutine();
    co_await _path->Out(kCardOutSeconds);
    // Waits until the card has landed. The pad is reset after it so that its cursor starts on the
    // chosen row, or gets null when none was chosen.
    Preselect();
    _pad.Reset(_selected);
}

Routine KTSelectAdvancementDialogRoot::HideRoutine() {
    co_await FadeBoth(0, kCardBackSeconds);
    // The card flies back and the board's shows again before the dialog closes (and before an
    // upgrade is answered).
    co_await _path->Back(kCardBackSeconds);
    // A local copy keeps the wait on this tween even if the member is given another one meanwhile.
    const TweenPtr backdrop = _backdropFade;
    if (backdrop) co_await *backdrop;
    // Runs before the dialog counts as closed. An upgrade answer scheduled in it waits for the
    // next frame, so the close below goes first.
    AfterHidden();
    SetOpen(false);
}

// Builds the stops from the present state. Unusable rows and switched-off keys are left out; exit
// is there in any state, so the pad has at least one stop. Two usable rows with the upgrade on
// give four pad rows, the last holding exit and, if on, activate.
PadRows KTSelectAdvancementDialogRoot::BuildPadRows() {
    PadRows rows;
    for (AbilityOption* o : Options())
        if (o->usable()) rows.push_back({{o, -1, [o] { o->OnPressed(); }}});
    if (_upgradeShown && _upgrade) rows.push_back({{nullptr, kUpgradeKey, [this] { OnUpgradePressed(); }}});
    std::vector<PadStop> keys{{nullptr, kExitKey, [this] { OnCancelPressed(); }}};
    if (_activate) keys.push_back({nullptr, kActivateKey, [this] { OnActivatePressed(); }});
    rows.push_back(std::move(keys));
    return rows;
}

// Chooses a row only when the choice is clear. One usable inline row wins even beside a usable
// lent one; two inline rows, or one inline and the vertical, leave the choice to the player. The
// lent row is taken only when nothing else is usable.
void KTSelectAdvancementDialogRoot::Preselect() {
    int usableSlots = 0;
    AbilityOption* firstUsable = nullptr;
    for (std::size_t i = 0; i < _inlineShown; ++i)
        if (_inline[i]->usable()) {
            ++usableSlots;
            if (!firstUsable) firstUsable = _inline[i];
        }
    const bool cardUsable = _verticalShown && _vertical->usable();
    const bool lentUsable = _lentShown && _lent->usable();
    // Only what is plainly the one thing to play is chosen for the player.
    if (usableSlots == 1 && !cardUsable) Choose(firstUsable);
    else if (usableSlots == 0 && cardUsable) Choose(_vertical);
    else if (usableSlots == 0 && !cardUsable && lentUsable) Choose(_lent);
}

void KTSelectAdvancementDialogRoot::Choose(AbilityOption* option) {
    if (!option || !IsOpen() || !_answer.Pending() || _upgradeChosen) return;
    // Played before the usable test, so pressing a row that cannot be used still clicks.
    PlaySound("Click");
    // A row that cannot be used now is swallowed: the choice, its frame and activate stay.
    if (!option->usable()) return;
    for (AbilityOption* o : Options()) o->SetSelected(o == option);
    _selected = option;
    SetButtons(true, _upgrade);
}

void KTSelectAdvancementDialogRoot::OnActivatePressed() {
    if (!_activate || !_selected || !_answer.Pending() || _upgradeChosen) return;
    PlaySound("Click");
    AbilityChoice choice;
    choice.advancementId = _selected->AdvancementId();
    choice.vertical = _selected->kind() == AbilityOption::Vertical;
    choice.hasTempAbility = _selected->kind() == AbilityOption::Lent;
    // Turned off before the answer, so a second press during the callback or the hide stops at the
    // first test.
    SetButtons(false, false);
    // The typed choice must be in place before Complete, whose own list is empty.
    _typed.Set(choice);
    // The callback run by Complete may delete the dialog; the guarded pointer then turns null and
    // no hide is started.
    const QPointer<KTSelectAdvancementDialogRoot> self(this);
    _answer.Complete({});
    if (self) StartHide();
}

// Only notes the wish and starts the hide. The answer stays pending meanwhile, so _upgradeChosen
// is what blocks row presses, activate and cancel until AnswerUpgrade runs.
void KTSelectAdvancementDialogRoot::OnUpgradePressed() {
    if (!_upgrade || !_answer.Pending() || _upgradeChosen) return;
    PlaySound("Click");
    _upgradeChosen = true;
    SetButtons(false, false);
    StartHide();
}

void KTSelectAdvancementDialogRoot::AfterHidden() {
    for (AbilityOption* o : Options()) o->SetSelected(false);
    _selected = nullptr;
    _card->FreeResources();
    _preview->FreeResources();
    // An activated or cancelled run was answered before its hide, so only an upgrade has something
    // left to do.
    if (!_upgradeChosen) return;
    if (!_context || !_context->host) {
        AnswerUpgrade();
        return;
    }
    // The answer comes once the hide is over, from outside it: its callback may take the dialog
    // away, which the hide must not see.
    _context->host->routines().Scheduler().Start(UpgradeAnswered(QPointer<KTSelectAdvancementDialogRoot>(this), _runs),
                                                 "leader upgrade answer");
}

// Static, with a guarded pointer, because the dialog may be gone by the next frame. The run number
// covers a reopened one: scheduled in run 4 and woken in run 5, it does nothing.
Routine KTSelectAdvancementDialogRoot::UpgradeAnswered(QPointer<KTSelectAdvancementDialogRoot> self, int run) {
    co_await NextFrame{};
    if (self && self->_runs == run) self->AnswerUpgrade();
}

void KTSelectAdvancementDialogRoot::AnswerUpgrade() {
    if (!_upgradeChosen || !_answer.Pending()) return;
    // Cleared before Complete, which stays the last statement: its callback may delete this object
    // or open it again.
    _upgradeChosen = false;
    AbilityChoice choice;
    choice.kind = AbilityChoice::Kind::UpgradeLeader;
    choice.advancementId = _leaderId;
    _typed.Set(choice);
    _answer.Complete({});
}

void KTSelectAdvancementDialogRoot::OnCancelPressed() {
    if (!IsOpen() || !_answer.Pending() || _upgradeChosen) return;
    SetButtons(false, false);
    const QPointer<KTSelectAdvancementDialogRoot> self(this);
    _answer.Cancel();
    if (!self) return;
    // The sound and the hide use this object, so they follow the check that it survived the cancel
    // callback.
    PlaySound("Click");
    StartHide();
}

void KTSelectAdvancementDialogRoot::CloseCancelled() {
    // Closed from outside, a chosen upgrade is not answered after all.
    _upgradeChosen = false;
    DecisionDialogRoot::CloseCancelled();
}

}  // namespace kt
