#pragma once
// The two amulet dialogs.
//
//   KTSelectAmuletDialogRoot  at the start of a game with amulets: the offered amulets on their
//                             active faces, a flip key that shows every amulet's used face and
//                             back, confirm; no cancel. The answer is the chosen amulet's id.
//   KTAmuletDialogRoot        the amulet zoomed out of a HUD's token, with an evoke key that is
//                             on only for a local human whose amulet can be used now. The answer
//                             is the amulet's id, or "cancelled" when dismissed.
//
// Neither writes the game: the flip turns the entries' own faces, and the chosen amulet becomes
// used through the decision action the caller queues, on every peer alike.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

namespace kt {

class KTSelectAmuletDialogRoot : public PickOneDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* amulets READ amuletsModel CONSTANT)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(QString flipText READ flipText CONSTANT)
public:
    KTSelectAmuletDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);

    // Refused (answered "cancelled" at once, logged) when nothing is offered, an amulet does not
    // resolve or the seat does not exist.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(int invokingPlayerIdx, const std::vector<int32_t>& amulets,
                                                          GameState& gameState, AnswerCallback callback = {});
    void SelectEntry(SelectAmuletEntry* target);
    void Complete() override;
    void FlipCards() override;

    std::vector<SelectAmuletEntry*> Entries() const { return _amuletsContainer.Shown(); }
    QString titleText() const { return Text(QStringLiteral("ui_title_select_amulet")); }
    QString confirmText() const { return Text(QStringLiteral("ui_common_confirm")); }
    QString flipText() const { return Text(QStringLiteral("ui_button_flip_amulets")); }
    QObject* amuletsModel() const { return _amuletsModel; }

protected:
    void InstallHandlers(bool on) override;

private:
    Routine FlipRoutine();

    EntryPool<SelectAmuletEntry> _amuletsContainer;
    ObjectListModel* _amuletsModel;
    SelectAmuletEntry* _selectedEntry = nullptr;
    std::vector<int32_t> _amuletIds;
};

class KTAmuletDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* amulet READ amuletObject CONSTANT)
    Q_PROPERTY(bool evokeInteractable READ EvokeInteractable NOTIFY evokeChanged)
    Q_PROPERTY(QString evokeText READ evokeText CONSTANT)
public:
    KTAmuletDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);

    // `token`: what the amulet zooms out of and back into (none: it simply fades). Refused
    // ("cancelled" at once, logged) for a seat without an amulet.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(int playerIdx, GameState& gameState, bool isLocalPlayer,
                                                          IAmuletFlightSource* token = nullptr,
                                                          AmuletFlightPose from = {}, AnswerCallback callback = {});
    // Ignored while a transition runs or once answered.
    Q_INVOKABLE void EvokeAmulet();
    Q_INVOKABLE void OnCancelPressed() override;

    bool EvokeInteractable() const { return _evoke; }
    QString evokeText() const { return Text(QStringLiteral("ui_button_evoke")); }
    AmuletInfo* Info() const { return _info; }
    QObject* amuletObject() const { return _info; }
    // Where the tutorial points: the evoke key's visible rectangle in the window's coordinates
    // (empty while the layout is not in), and its centre.
    QRectF GetEvokeButtonRectTransform() const;
    QPointF GetEvokeButtonScreenPoint() const;

signals:
    void evokeChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;

private:
    AmuletInfo* _info;
    IAmuletFlightSource* _token = nullptr;
    AmuletFlightPose _from;
    int32_t _amuletId = kNullCardId;
    bool _evoke = false;
};

}  // namespace kt
