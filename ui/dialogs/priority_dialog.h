#pragma once
// The Advancement priority question. Only the last active vertical-ability Advancement of a
// field card gives the card its vertical ability, so when a player buys one with a vertical
// ability onto a card that already carries one, he chooses which of the two takes priority: the
// purchase goes on top of the card's list (last) when it is chosen, at the bottom (first)
// otherwise. The dialog shows both Advancements side by side and, between them, the card with
// the purchase drawn in its slot (a copy: the game is untouched). Exit abandons the purchase.
//
// An eclipsable Advancement cannot be given priority over a vertical ability in the purchase's
// slot: such a choice is refused, the conflict is shown, and the previous choice stays.
//
// The pad walks the two Advancements (left and right), then exit and confirm below; submit
// presses what it is on, and while the conflict is shown in the dialog only its OK key.
//
// Answer: {the chosen Advancement's id}.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt
#include "ui/dialogs/pad_navigation.h"

namespace kt {

class IDialogService;

struct AdvancementPriorityOpen {
    int invokingPlayerIdx = 0;
    // The card's Advancements with a vertical ability that has functions, in card order; the
    // last is the one shown against the purchase.
    std::vector<int32_t> targetAdvancementIds;
    int32_t purchasedAdvancementId = kNullCardId;
    int32_t targetCardId = kNullCardId;
};

// Where the purchase goes in the card's list for the answer: on top (the card's number of
// Advancements) when the purchase was chosen, at the bottom (0) otherwise.
int32_t PriorityPurchaseIndex(int32_t chosenId, int32_t purchasedId, int32_t advancementsOnCard);

class KTAdvancementPrioritySelectDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* existing READ existingObject CONSTANT)
    Q_PROPERTY(QObject* purchased READ purchasedObject CONSTANT)
    Q_PROPERTY(QObject* targetCard READ targetObject CONSTANT)
    Q_PROPERTY(int choice READ Choice NOTIFY choiceChanged)  // -1 none, 0 existing, 1 purchased
    Q_PROPERTY(bool confirmInteractable READ ConfirmInteractable NOTIFY choiceChanged)
    Q_PROPERTY(QString conflictTitle READ conflictTitle NOTIFY conflictChanged)
    Q_PROPERTY(QString conflictMessage READ conflictMessage NOTIFY conflictChanged)
    Q_PROPERTY(bool conflictShown READ conflictShown NOTIFY conflictChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString existingText READ existingText CONSTANT)
    Q_PROPERTY(QString purchasedText READ purchasedText CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(QString okText READ okText CONSTANT)
    // The pad's cursor once the pad is used: a card (kExisting, kPurchased) or a key; -1 elsewhere.
    Q_PROPERTY(int padCard READ padCard NOTIFY padChanged)
    Q_PROPERTY(int padKey READ padKey NOTIFY padChanged)
public:
    enum { kNone = -1, kExisting = 0, kPurchased = 1 };
    enum PadKey { kExitKey = 0, kConfirmKey = 1, kOkKey = 2 };

    KTAdvancementPrioritySelectDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTAdvancementPrioritySelectDialogRoot() override;

    // The conflict goes to this service's OK dialog; without one it shows in the dialog itself.
    void SetDialogService(IDialogService* service) { _dialogService = service; }

    // Opens the dialog. A request that cannot be shown (no vertical-ability Advancement on the
    // card, an id or seat not in the game) answers "cancelled" at once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const AdvancementPriorityOpen& request,
                                                          GameState& gameState, AnswerCallback callback = {});

    Q_INVOKABLE void SelectExisting() { SelectAdvancement(kExisting); }
    Q_INVOKABLE void SelectPurchased() { SelectAdvancement(kPurchased); }
    // A press on either card (kExisting or kPurchased).
    Q_INVOKABLE void SelectAdvancement(int which);
    Q_INVOKABLE void OnConfirmPressed();
    Q_INVOKABLE void OnCancelPressed() override;
    Q_INVOKABLE void DismissConflict();

    int Choice() const { return _choice; }
    bool ConfirmInteractable() const { return _choice != kNone; }
    DiscardAdvancementEntry* Existing() const { return _existingAdvancement; }
    DiscardAdvancementEntry* Purchased() const { return _purchasedAdvancement; }
    DeckCardUI* TargetCard() const { return _targetCard; }
    QObject* existingObject() const { return _existingAdvancement; }
    QObject* purchasedObject() const { return _purchasedAdvancement; }
    QObject* targetObject() const { return _targetCard; }
    QString conflictTitle() const { return _conflictTitle; }
    QString conflictMessage() const { return _conflictMessage; }
    bool conflictShown() const { return !_conflictMessage.isEmpty(); }
    QString titleText() const { return Text(QStringLiteral("ui_title_advancement_priority")); }
    QString existingText() const { return Text(QStringLiteral("ui_existing_ability")); }
    QString purchasedText() const { return Text(QStringLiteral("ui_new_ability")); }
    QString confirmText() const { return Text(QStringLiteral("ui_common_confirm")); }
    QString cancelText() const { return Text(QStringLiteral("ui_common_cancel")); }
    QString okText() const { return Text(QStringLiteral("ui_common_ok")); }

    PadNavigator& Pad() { return _pad; }
    int padCard() const;
    int padKey() const { return _pad.Shown() ? _pad.Key() : -1; }

signals:
    void choiceChanged();
    void conflictChanged();
    void padChanged();

protected:
    PadNavigator* DialogPad() override { return &_pad; }

private:
    PadRows BuildPadRows();
    // Why choosing `which` is refused (the message key), or empty.
    QString ConflictOf(int which) const;
    void ShowConflict(const QString& messageKey);
    void Finish(bool confirmed);

    DiscardAdvancementEntry* _existingAdvancement;
    DiscardAdvancementEntry* _purchasedAdvancement;
    DeckCardUI* _targetCard;
    IDialogService* _dialogService = nullptr;
    GameState* _gameState = nullptr;
    int32_t _existingId = kNullCardId, _purchasedId = kNullCardId, _cardId = kNullCardId;
    int _choice = kNone;
    QString _conflictTitle, _conflictMessage;
    PadNavigator _pad{[this] { return BuildPadRows(); }, [this] { emit padChanged(); }};
};

}  // namespace kt
