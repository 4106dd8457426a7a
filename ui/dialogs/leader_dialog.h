#pragma once
// The leader choice: one card of the player's clan per offered leader, with the leader sleeved
// onto it, a flip key that turns every leader to its other side and back, and confirm. There is
// no cancel. The answer is the chosen leader's id (never the display card's).
//
// The display cards live in a card index of the dialog's own, never in the game's: the game's
// card index keeps its ids and count whatever order dialogs open and close in, and the game's
// hash never sees them.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include "ui/cards/views/side_rules.h"

namespace kt {

class LeaderSelectEntry : public DiscardCardEntry {
    Q_OBJECT
    Q_PROPERTY(bool upgraded READ Upgraded NOTIFY entryChanged)
    Q_PROPERTY(QString leaderName READ LeaderName NOTIFY entryChanged)
    Q_PROPERTY(QString rulesText READ RulesText NOTIFY entryChanged)
    // The leader's slot view (its art, its side): the layout draws the leader large on the card.
    Q_PROPERTY(QObject* leaderSlot READ LeaderSlotObject NOTIFY entryChanged)
public:
    // The leader's slot can draw either side: the flip shows the side not in play.
    LeaderSelectEntry(const CardViewServices& services, QObject* parent);
    using DiscardCardEntry::Init;
    // Starts on the side in play.
    void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) override;
    // Turns the leader to its other side, animated; the tween ends with the turn.
    TweenPtr UpgradeLeader(AdvancementRef leader) override;
    // The same at once.
    void UpgradeLeader(AdvancementRef leader, bool snap);
    bool Upgraded() const { return _upgraded; }
    // The side shown: its name and its rules, which the card's small leader slot cannot hold. A
    // side with no ability of its own says so, with its yield.
    QString LeaderName() const;
    QString RulesText() const;
    QObject* LeaderSlotObject() const;

private:
    void ShowSide(AdvancementRef leader);
    bool _upgraded = false;
};

class KTSelectLeaderDialogRoot : public PickOneDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* cards READ cardsModel CONSTANT)
    Q_PROPERTY(QString flipText READ flipText NOTIFY buttonsChanged)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
public:
    static constexpr const char* kPreviewKey = "ui_button_preview_upgraded_leader";
    static constexpr const char* kUnpreviewKey = "ui_button_unpreview_upgraded_leader";

    KTSelectLeaderDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTSelectLeaderDialogRoot() override;

    // Opens with the offered leaders' ids. Refused (answered "cancelled" at once, logged) when
    // nothing is offered, a leader does not resolve or the seat does not exist: the caller then
    // lets the computer's choice stand rather than wait.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(int invokingPlayerIdx, const std::vector<int32_t>& leaders,
                                                          GameState& gameState, AnswerCallback callback = {});

    void SelectEntry(DiscardCardEntry* target);
    void Complete() override;
    void FlipCards() override;

    std::vector<LeaderSelectEntry*> Entries() const { return _cardsContainer.Shown(); }
    // The display cards of the current run (none between runs).
    std::size_t DisplayCardCount() const { return _cards.size(); }
    QString FlipKey() const { return _flipKey; }
    QString flipText() const { return Text(_flipKey); }
    QString confirmText() const { return Text(QStringLiteral("ui_common_confirm")); }
    QString titleText() const { return Text(QStringLiteral("ui_title_select_leader")); }
    QObject* cardsModel() const { return _cardsModel; }

protected:
    void AfterHidden() override;
    void InstallHandlers(bool on) override;

private:
    Routine FlipRoutine();
    void FreeDisplayCards();

    EntryPool<LeaderSelectEntry> _cardsContainer;
    ObjectListModel* _cardsModel;
    LeaderSelectEntry* _selectedEntry = nullptr;
    std::vector<CardRef> _cards;
    // The display cards' own index: the game's card index is never written.
    std::unique_ptr<CardIndex> _cardIndex;
    QString _flipKey = QString::fromLatin1(kPreviewKey);
};

}  // namespace kt
