#pragma once
// The currency exchange dialog: the player chooses tokens from his resources, either to give up
// for what a card yields (an exchange: up to an allowance, in steps of an increment, with the
// victory points the choice would give shown as it grows) or to pay a cost with (a token choice).
// One entry per kind of token offered (forest, sky, animal, wild spirit, mana, in that order),
// each with its amount left and add and take-back keys. The answer is the tokens chosen.
//
//   CurrencyExchangeDialogRequest r;    // plain data: holdings, kinds, allowance, the preview
//   r.inputs = eAbilityBenefits::Mana; r.outputs = eAbilityBenefits::TurnVP; r.maxTokens = 3;
//   dialog.Open(r, gameState, [](std::optional<Currency> chosen) { ... });
//
// With an allowance of exactly one, each press chooses that token instead of the last one (the
// others reset) and a take-back empties the choice; otherwise presses add up to the allowance
// and one beyond it is ignored. Confirm needs the whole allowance chosen, or, in an exchange,
// anything at all. When only mana is offered the largest multiple of the increment within the
// allowance is chosen at once. The base's task carries the answer as the currency's counters.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <optional>

#include "rules/ability_benefits.h"
#include "rules/rules_extensions.h"

namespace kt {

// The counter of a token kind; the composite kinds and anything else throw std::out_of_range
// ("Unknown CurrencyExchangeTokenType").
int32_t Currency::*TokenCounter(eCurrencyExchangeTokenType type);
// The kinds `inputs` offers, in the dialog's order.
std::vector<eCurrencyExchangeTokenType> OfferedTokenKinds(eAbilityBenefits inputs);

std::vector<int32_t> CurrencyToIds(const Currency& c);
Currency IdsToCurrency(const std::vector<int32_t>& ids);

// One kind of token in the list.
class CurrencyExchangeTokenEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon NOTIFY entryChanged)
    Q_PROPERTY(QString kindKey READ kindKey NOTIFY entryChanged)
    Q_PROPERTY(QString kindName READ kindName NOTIFY entryChanged)
    Q_PROPERTY(int amount READ Amount NOTIFY entryChanged)
    Q_PROPERTY(bool expended READ Expended NOTIFY entryChanged)
    Q_PROPERTY(int chosen READ Chosen NOTIFY entryChanged)
    Q_PROPERTY(bool selectable READ IsSelectable NOTIFY entryChanged)
    Q_PROPERTY(bool removable READ IsRemovable NOTIFY entryChanged)
public:
    CurrencyExchangeTokenEntry(const CardLooks* looks, QObject* parent) : QObject(parent), _looks(looks) {}
    // The press handler of the dialog holding the focus: the entry and one step (negative for a
    // take-back). Presses go nowhere without one.
    std::function<void(CurrencyExchangeTokenEntry*, const Currency&)> DelegateOnSelected;

    // Throws std::out_of_range for a kind that is not one of the five single kinds.
    void Init(eCurrencyExchangeTokenType type, const Currency& playerCurrency, int32_t step);
    Q_INVOKABLE void SelectToken();
    Q_INVOKABLE void RemoveSelection();
    // Shows what is left of this kind given the dialog's running choice and the allowance left.
    void UpdateEntry(int32_t remainingSelection);
    void Reset();
    void FreeResources() {}  // nothing pooled: the pool's clear asks every entry

    eCurrencyExchangeTokenType TokenType() const { return _type; }
    Currency CurrentSelection;  // the dialog's choice as of this entry's last press
    int Amount() const { return _amount; }
    bool Expended() const { return _amount <= 0; }
    int Chosen() const { return CurrentSelection.*TokenCounter(_type); }
    bool IsSelectable() const { return _selectable; }
    bool IsRemovable() const { return _removable; }
    QString icon() const { return _icon; }
    QString kindKey() const { return _kindKey; }
    QString kindName() const { return _kindName; }
    void SetKindName(const QString& name) {
        _kindName = name;
        emit entryChanged();
    }

signals:
    void entryChanged();

private:
    void Show(int32_t amount);
    const CardLooks* _looks;
    eCurrencyExchangeTokenType _type = eCurrencyExchangeTokenType::Mana;
    Currency _holdings, _step;
    int32_t _value = 1;
    int _amount = 0;
    bool _selectable = false, _removable = false;
    QString _icon, _kindKey, _kindName;
};

struct CurrencyExchangeDialogRequest {
    int invokingPlayerIdx = 0;
    Currency playerCurrency;  // what the player may give up
    DialogSource source;
    eAbilityBenefits inputs = eAbilityBenefits::None;
    eAbilityBenefits outputs = eAbilityBenefits::None;  // TurnVP among them: an exchange
    int32_t maxTokens = 0;                               // the allowance
    int32_t inputIncrement = 1;
    std::function<Currency(Currency)> modifier;  // the exchange's yield, for the preview; may be empty
};
using CurrencyCallback = std::function<void(std::optional<Currency>)>;

class KTCurrencyExchangeDialogRoot : public CardActionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* tokens READ tokensModel CONSTANT)
    Q_PROPERTY(int remaining READ Remaining NOTIFY choiceChanged)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY textsChanged)
    Q_PROPERTY(QString remainingLabel READ remainingLabel NOTIFY textsChanged)
    Q_PROPERTY(bool exchanging READ Exchanging NOTIFY choiceChanged)
    Q_PROPERTY(int previewVP READ PreviewVP NOTIFY choiceChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY choiceChanged)
public:
    KTCurrencyExchangeDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTCurrencyExchangeDialogRoot() override;

    // Opens a run over the kinds `request.inputs` offers. A request that cannot be shown (no kind
    // offered, an increment below 1, a negative allowance, no such seat) answers "cancelled" at
    // once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const CurrencyExchangeDialogRequest& request,
                                                          GameState& gameState, CurrencyCallback callback = {});
    // The same over the kinds given: a kind that is not a single token kind is logged and the
    // run answers "cancelled".
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const CurrencyExchangeDialogRequest& request,
                                                          GameState& gameState, CurrencyCallback callback,
                                                          const std::vector<eCurrencyExchangeTokenType>& kinds);

    void OnTokenSelected(CurrencyExchangeTokenEntry* entry, const Currency& selection);

    std::vector<CurrencyExchangeTokenEntry*> Entries() const { return _entries.Shown(); }
    const Currency& Chosen() const { return _currencyToExchange; }
    int ExchangedTokens() const { return _exchangedTokens; }
    int Remaining() const { return _total - _exchangedTokens; }
    bool Exchanging() const { return _exchangingForVP; }
    int PreviewVP() const { return _previewVP; }
    QString previewText() const {
        return Text(QStringLiteral("ui_exchange_gives")).replace(QStringLiteral("{0}"), QString::number(_previewVP));
    }
    QString subtitleText() const { return _subtitle; }
    QString remainingLabel() const { return _remainingLabel; }
    QObject* tokensModel() const { return _tokensModel; }

signals:
    void choiceChanged();

protected:
    void Complete() override;
    void Cancel() override;
    void Cleanup() override;
    void FocusGained() override;
    void FocusLost() override;

private:
    void UpdateDisplay(CurrencyExchangeTokenEntry* entry);
    void InstallHandlers(bool on);

    EntryPool<CurrencyExchangeTokenEntry> _entries;
    ObjectListModel* _tokensModel;
    Currency _currencyToExchange;
    int _exchangedTokens = 0, _total = 0, _previewVP = 0;
    bool _exchangingForVP = false, _focused = false;
    std::function<Currency(Currency)> _modFunction;
    QString _subtitle, _remainingLabel;
};

}  // namespace kt
