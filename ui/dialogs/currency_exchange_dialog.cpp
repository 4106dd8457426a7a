/*
 * Lets a player choose tokens up to an allowance and answers with the chosen amounts as a flat
 * list of counters. Opening checks the request and fills pooled entries, one for each kind. A
 * press on an entry changes nothing by itself: it reports a signed step to the dialog, which alone
 * keeps the choice and the running total and then writes the result back into the entries and the
 * accept key. The handlers that carry these presses are on the entries only while the dialog holds
 * the focus.
 */
#include "ui/dialogs/currency_exchange_dialog.h"

#include <stdexcept>

#include "engine/log.h"

namespace kt {

namespace {

struct TokenKind {
    eCurrencyExchangeTokenType type;
    int32_t Currency::*counter;
    const char* icon;
    bool harvestIcon;  // the looks hold the spirits among the currency icons, mana and wild among the yields
    const char* key;
};
// The order here is the order in which OfferedTokenKinds() lists the kinds, whatever the flag
// values are.
constexpr TokenKind kKinds[] = {
    {eCurrencyExchangeTokenType::Forest, &Currency::ForestSpirit, "Forest", false, "ui_token_forest"},
    {eCurrencyExchangeTokenType::Sky, &Currency::SkySpirit, "Sky", false, "ui_token_sky"},
    {eCurrencyExchangeTokenType::Animal, &Currency::AnimalSpirit, "Animal", false, "ui_token_animal"},
    {eCurrencyExchangeTokenType::Wild, &Currency::WildSpirit, "Wild", true, "ui_token_wild"},
    {eCurrencyExchangeTokenType::Mana, &Currency::Mana, "Mana", true, "ui_token_mana"},
};

// Throws for a kind that the table lacks; Open() relies on this to turn a bad kind into a refusal.
const TokenKind& KindOf(eCurrencyExchangeTokenType type) {
    for (const TokenKind& k : kKinds)
        if (k.type == type) return k;
    throw std::out_of_range("Unknown CurrencyExchangeTokenType " + std::to_string(static_cast<int32_t>(type)));
}

// Adds the counters with their signs, so a removal step gives a negative sum.
int32_t SumOf(const Currency& c) {
    int32_t s = 0;
    for (int32_t v : c.Counters()) s += v;
    return s;
}

}  // namespace

int32_t Currency::*TokenCounter(eCurrencyExchangeTokenType type) { return KindOf(type).counter; }

std::vector<eCurrencyExchangeTokenType> OfferedTokenKinds(eAbilityBenefits inputs) {
    std::vector<eCurrencyExchangeTokenType> out;
    for (const TokenKind& k : kKinds)
        if (MiscExtensions::HasFlagged(inputs, k.type)) out.push_back(k.type);
    return out;
}

std::vector<int32_t> CurrencyToIds(const Currency& c) {
    const auto counters = c.Counters();
    return {counters.begin(), counters.end()};
}

// Undoes CurrencyToIds() by position: a short list leaves the remaining counters at zero, and
// surplus ids are ignored.
Currency IdsToCurrency(const std::vector<int32_t>& ids) {
    std::array<int32_t, Currency::kCounterCount> counters{};
    for (std::size_t i = 0; i < counters.size() && i < ids.size(); ++i) counters[i] = ids[i];
    return Currency::FromCounters(counters);
}

// --- the entry ---------------------------------------------------------------------------------

void CurrencyExchangeTokenEntry::Init(eCurrencyExchangeTokenType type, const Currency& playerCurrency, int32_t step) {
    const TokenKind& kind = KindOf(type);  // first: a bad kind leaves the entry as it was
    _type = type;
    _holdings = playerCurrency;
    _value = step;
    CurrentSelection = Currency::Zero;
    // One press is worth this much of a single kind; SelectToken() sends it as it is and
    // RemoveSelection() sends it negated, so one handler serves both keys.
    _step = Currency::Zero.With(kind.counter, step);
    const QString icon = QString::fromLatin1(kind.icon);
    if (!_looks) _icon.clear();
    else _icon = kind.harvestIcon ? _looks->sprites.GetHarvestYieldIcon(icon) : _looks->sprites.GetCurrencyIcon(icon);
    _kindKey = QString::fromLatin1(kind.key);
    Show(playerCurrency.*kind.counter);
    _removable = false;
    emit entryChanged();
}

void CurrencyExchangeTokenEntry::Show(int32_t amount) {
    _amount = amount;
    _selectable = amount > 0;
    emit entryChanged();
}

void CurrencyExchangeTokenEntry::SelectToken() {
    if (_selectable && DelegateOnSelected) DelegateOnSelected(this, _step);
}

void CurrencyExchangeTokenEntry::RemoveSelection() {
    if (_removable && DelegateOnSelected) DelegateOnSelected(this, -_step);
}

// Works from the holdings and the dialog's choice, which must already be in CurrentSelection. With
// 5 held, a step of 2 and 4 chosen, 1 is left: adding goes off even if the allowance has room,
// while removing stays on.
void CurrencyExchangeTokenEntry::UpdateEntry(int32_t remainingSelection) {
    const int32_t Currency::*counter = TokenCounter(_type);
    const int32_t chosen = CurrentSelection.*counter;
    const int32_t left = _holdings.*counter - chosen;
    _amount = left;
    _selectable = left >= _value && remainingSelection > 0;
    _removable = chosen > 0;
    emit entryChanged();
}

// Drops the choice but keeps the holdings taken in Init(), so the entry offers its full amount
// again.
void CurrencyExchangeTokenEntry::Reset() {
    CurrentSelection = Currency::Zero;
    Show(_holdings.*TokenCounter(_type));
    _removable = false;
    emit entryChanged();
}

// --- the dialog --------------------------------------------------------------------------------

KTCurrencyExchangeDialogRoot::KTCurrencyExchangeDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : CardActionDialogRoot(services, parent), _tokensModel(new ObjectListModel(this)) {}

// The handlers capture this dialog, so they come off while its members still exist.
KTCurrencyExchangeDialogRoot::~KTCurrencyExchangeDialogRoot() { InstallHandlers(false); }

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTCurrencyExchangeDialogRoot::Open(
    const CurrencyExchangeDialogRequest& request, GameState& gameState, CurrencyCallback callback) {
    return Open(request, gameState, std::move(callback), OfferedTokenKinds(request.inputs));
}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTCurrencyExchangeDialogRoot::Open(
    const CurrencyExchangeDialogRequest& request, GameState& gameState, CurrencyCallback callback,
    const std::vector<eCurrencyExchangeTokenType>& kinds) {
    // The run begins before the request is checked, so that a refusal also reaches this callback,
    // as an empty optional. The wrapper captures the callback alone and not the dialog.
    BeginRun([callback = std::move(callback)](const DialogAnswer& a) {
        if (!callback) return;
        if (a.cancelled) callback(std::nullopt);
        else callback(IdsToCurrency(a.ids));
    });
    // Must come before Take() changes how many entries count as shown, since handlers and art are
    // released for the shown ones only.
    Cleanup();
    std::string why;
    if (kinds.empty()) why = "no token kind offered";
    else if (request.inputIncrement < 1) why = "an increment below 1";
    else if (request.maxTokens < 0) why = "a negative allowance";
    else if (request.invokingPlayerIdx < 0 || static_cast<std::size_t>(request.invokingPlayerIdx) >= gameState.Players.size())
        why = "no such seat";
    // Tries each kind before an entry is touched; otherwise Init() could throw halfway through
    // filling the list.
    for (eCurrencyExchangeTokenType k : kinds) {
        try {
            (void)TokenCounter(k);
        } catch (const std::out_of_range& e) {
            why = e.what();
        }
    }
    if (!why.empty()) {
        Log::Error("currency exchange dialog refused: " + why);
        return Refuse();
    }

    _exchangingForVP = MiscExtensions::HasFlagged(request.outputs, eAbilityBenefits::TurnVP);
    _modFunction = request.modifier;
    _total = request.maxTokens;
    _exchangedTokens = 0;
    _currencyToExchange = Currency::Zero;
    _previewVP = 0;
    if (_exchangingForVP) {
        SetLocalisedText(QStringLiteral("ui_exchange_tokens_title"), QStringLiteral("ui_common_confirm"),
                         QStringLiteral("ui_common_cancel"));
        _subtitle = Text(QStringLiteral("ui_exchange_tokens_msg"));
        _remainingLabel = Text(QStringLiteral("ui_exchange_input"));
    } else {
        SetLocalisedText(QStringLiteral("ui_select_token_title"), QStringLiteral("ui_common_confirm"),
                         QStringLiteral("ui_common_cancel"));
        _subtitle = Text(QStringLiteral("ui_select_token_msg"));
        _remainingLabel = Text(QStringLiteral("ui_select_token_remaining_allocations"));
    }
    emit textsChanged();
    InitActiveCard(request.invokingPlayerIdx, gameState, request.source);

    std::vector<CurrencyExchangeTokenEntry*> entries = _entries.Take(
        kinds.size(), [this] { return new CurrencyExchangeTokenEntry(_services->cards.looks, this); });
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        entries[i]->Init(kinds[i], request.playerCurrency, request.inputIncrement);
        entries[i]->SetKindName(Text(entries[i]->kindKey()));
    }
    _tokensModel->Set(_entries.Objects());
    // Cleanup() took the handlers off, so a dialog that already holds the focus needs them put on
    // here; otherwise FocusGained() does it.
    if (_focused) InstallHandlers(true);
    SetAcceptButtonInteractable(false);
    SetExitButtonInteractable(true);

    // Mana alone: the most the allowance takes in whole steps is chosen at once.
    if (request.inputs == eAbilityBenefits::Mana) {
        // The integer division comes first and rounds down to whole steps: an allowance of 5 with
        // an increment of 2 gives 5 / 2 * 2 = 4.
        _exchangedTokens = _total / request.inputIncrement * request.inputIncrement;
        _currencyToExchange.Mana = _exchangedTokens;
        entries.front()->CurrentSelection = _currencyToExchange;
        UpdateDisplay(entries.front());
    }
    emit choiceChanged();
    StartShow();
    return _answer.Task();
}

void KTCurrencyExchangeDialogRoot::OnTokenSelected(CurrencyExchangeTokenEntry* entry, const Currency& selection) {
    const auto shown = _entries.Shown();
    // Presses from an entry that is not shown, or after the answer has been given, are dropped
    // before they can alter the choice.
    if (!entry || std::find(shown.begin(), shown.end(), entry) == shown.end() || !_answer.Pending()) return;
    PlaySound("Click");
    // With an allowance of one, a press on another kind replaces the choice instead of being added
    // to it. A step with no positive counter is a removal and empties the choice.
    if (_total == 1) {
        bool removal = true;
        for (int32_t v : selection.Counters()) removal = removal && v <= 0;
        _currencyToExchange = removal ? Currency::Zero : selection;
        _exchangedTokens = removal ? 0 : 1;
    } else {
        const int32_t sum = SumOf(selection);
        // A step that would pass the allowance is dropped whole. With an allowance of 4 and a step
        // of 2, adding to 2 gives 4 and is taken; a removal has a negative sum, so 4 goes back to
        // 2.
        if (_exchangedTokens + sum <= _total) {
            _currencyToExchange += selection;
            _exchangedTokens += sum;
        }
    }
    // Set before UpdateDisplay(), whose loop skips the pressed entry and which then computes that
    // entry's amounts from this copy.
    entry->CurrentSelection = _currencyToExchange;
    ClearRefusal();
    UpdateDisplay(entry);
}

void KTCurrencyExchangeDialogRoot::UpdateDisplay(CurrencyExchangeTokenEntry* entry) {
    // When TurnVP is among the outputs, a part of the allowance is enough to accept; otherwise it
    // must be used up exactly, so 3 of 4 keeps the key off.
    SetAcceptButtonInteractable((_exchangedTokens > 0 && _exchangingForVP) || _exchangedTokens == _total);
    for (CurrencyExchangeTokenEntry* e : _entries.Shown()) {
        if (e == entry) continue;
        if (_total == 1) {
            // The other kinds go back to their full holdings and stay selectable, which is what
            // lets the next press swap the single token.
            e->Reset();
        } else {
            // Every kind, not only the one pressed: once the allowance is used up no add key
            // stays on that would then do nothing.
            e->CurrentSelection = _currencyToExchange;
            e->UpdateEntry(_total - _exchangedTokens);
        }
    }
    entry->UpdateEntry(_total - _exchangedTokens);
    // Computed afresh from the whole choice after each change, not added up step by step; without
    // a modifier the preview is 0.
    if (_exchangingForVP) _previewVP = _modFunction ? _modFunction(_currencyToExchange).TurnVP : 0;
    emit choiceChanged();
}

// The task receives this raw list of counters, while the wrapper made in Open() turns it back into
// a Currency for the callback.
void KTCurrencyExchangeDialogRoot::Complete() { _answer.Complete(CurrencyToIds(_currencyToExchange)); }

void KTCurrencyExchangeDialogRoot::Cancel() { _answer.Cancel(); }

void KTCurrencyExchangeDialogRoot::Cleanup() {
    // Has to precede Clear(): after that no entry counts as shown, and the handlers would stay on
    // the pooled entries.
    InstallHandlers(false);
    _entries.Clear();
    _tokensModel->Set({});
    SetAcceptButtonInteractable(false);
}

// Switching off stores an empty function, which the entries test before they report a press.
void KTCurrencyExchangeDialogRoot::InstallHandlers(bool on) {
    for (CurrencyExchangeTokenEntry* e : _entries.Shown())
        e->DelegateOnSelected = on ? [this](CurrencyExchangeTokenEntry* x, const Currency& c) { OnTokenSelected(x, c); }
                                   : std::function<void(CurrencyExchangeTokenEntry*, const Currency&)>{};
}

void KTCurrencyExchangeDialogRoot::FocusGained() {
    CardActionDialogRoot::FocusGained();
    // Remembered so that Open() can tell whether its newly filled entries should react at once.
    _focused = true;
    InstallHandlers(true);
}

void KTCurrencyExchangeDialogRoot::FocusLost() {
    CardActionDialogRoot::FocusLost();
    _focused = false;
    InstallHandlers(false);
}

}  // namespace kt
