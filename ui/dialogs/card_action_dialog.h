#pragma once
// The decision dialogs' common parts: what a dialog is given, the card that asks (the source),
// the entries a dialog lists, and the card-action base with its accept and exit keys.
//
// A decision dialog never writes the game: it reads the state to draw its cards and answers with
// ids. The caller (the UI delegate) turns the answer into a decision action, and only that action
// changes the game, on every peer alike. Everything a dialog shows that the game does not hold
// (a leader on a display card, an amulet's other face, a field in another order) lives in the
// dialog's own copies.
//
// Each dialog has a plain entry point: open it with ids, keys and limits and an answer callback;
// the same answer also arrives through the AsyncTask it returns, for a routine to wait on.
// CloseCancelled() closes a dialog from outside (its source card, seat or scene went away) and
// answers "cancelled"; destroying an open dialog does the same, so nobody waits for ever.
// An answer callback may destroy the dialog at once; nothing of the dialog runs after it then.
// Opening a dialog whose previous run is still unanswered answers that run "cancelled" first
// (that one callback must leave the dialog alive: the new run goes on in it).

#include "ui/cards/views/rules_model.h"  // first: see there

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/async_task.h"
#include "ui/cards/views/amulet_views.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/cards/views/object_list_model.h"
#include "ui/framework/dialogs/dialog_root.h"

namespace kt {

// The services of one screen's decision dialogs.
struct DecisionDialogServices {
    CardViewServices cards;            // tweens, looks, art pool, card texts
    DialogContext* context = nullptr;  // host (frames, routines, input), focus stack, texts by key
    // Sound events ("Click", "GameDialogClose"); none when unset.
    std::function<void(std::string_view)> sound;
};

// The card that asks: any of the four may be null. A Tarn card wins over a card, a card over an
// amulet; the active Advancement matters only with a card.
struct DialogSource {
    CardRef card = CardRef::Null;
    TarnCardRef tarn;
    AdvancementRef activeAdvancement;
    AmuletRef amulet;
};

// What a dialog answers: cancelled, or ids (cards, Advancements, leaders or amulets).
struct DialogAnswer {
    bool cancelled = false;
    std::vector<int32_t> ids;
};
using AnswerCallback = std::function<void(const DialogAnswer&)>;

// One answer at a time: the task and the callback of the current run, answered once.
class PendingAnswer {
public:
    void Start(AnswerCallback callback) {
        _task = std::make_shared<AsyncTask<std::vector<int32_t>>>();
        _callback = std::move(callback);
    }
    bool Pending() const { return _task && !_task->IsComplete(); }
    // Both are ignored once answered.
    void Complete(std::vector<int32_t> ids);
    void Cancel();
    const std::shared_ptr<AsyncTask<std::vector<int32_t>>>& Task() const { return _task; }

private:
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> _task;
    AnswerCallback _callback;
};

// A field card listed in a dialog: the deck-card view with a selection glow and availability.
class DiscardCardEntry : public DeckCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* selectedGlow READ glowObject CONSTANT)
    Q_PROPERTY(bool selected READ IsSelected NOTIFY entryChanged)
    Q_PROPERTY(bool available READ IsAvailable NOTIFY entryChanged)
    Q_PROPERTY(double availableOpacity READ availableOpacity WRITE setAvailableOpacity NOTIFY entryChanged)
    Q_PROPERTY(int cardId READ cardId NOTIFY entryChanged)
public:
    DiscardCardEntry(const CardViewServices& services, QObject* parent, SlotFactory factory = {});
    // The press handler of the dialog holding the focus; presses do nothing without one.
    std::function<void(DiscardCardEntry*)> DelegateSelectDiscardCardEntry;

    using DeckCardUI::Init;
    void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) override;
    void SetSelected(bool selected);
    void ToggleAvailable(bool isAvailable);
    Q_INVOKABLE void OnPressed();
    // Marks usable exactly the slot holding `activeAdvRef`.
    void HighlightActiveAdvancement(AdvancementRef activeAdvRef);

    bool IsSelected() const { return _selected; }
    bool IsAvailable() const { return _isAvailable; }
    double availableOpacity() const { return _availableOpacity; }
    void setAvailableOpacity(double o) { _availableOpacity = o; emit entryChanged(); }
    int cardId() const { return CardRef.ID; }
    GlowImage* SelectedGlow() const { return _selectedGlow; }
    QObject* glowObject() const { return _selectedGlow; }

signals:
    void entryChanged();

private:
    GlowImage* _selectedGlow;
    bool _selected = false;
    bool _isAvailable = true;
    double _availableOpacity = 1;
    TweenPtr _availableFade;
};

// An Advancement listed in a dialog: the market-style card with a selection glow.
class DiscardAdvancementEntry : public AdvancementCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* selectedGlow READ glowObject CONSTANT)
    Q_PROPERTY(bool selected READ IsSelected NOTIFY entryChanged)
public:
    DiscardAdvancementEntry(const CardViewServices& services, QObject* parent);
    std::function<void(DiscardAdvancementEntry*)> DelegateSelectDiscardAdvancementEntry;

    void Init(kt::AdvancementRef adv, GameState& gameState, Player& player) override;
    void SetSelected(bool selected);
    Q_INVOKABLE void OnPressed();
    bool IsSelected() const { return _selected; }
    int32_t Id() const { return AdvancementRef ? AdvancementRef->ID : kNullCardId; }
    QObject* glowObject() const { return _selectedGlow; }

signals:
    void entryChanged();

private:
    const CardViewServices* _looks;
    GlowImage* _selectedGlow;
    bool _selected = false;
};

// The zoomed Tarn card that shows a Tarn source.
class ActiveTarnCard : public TarnCardUI {
    Q_OBJECT
    Q_PROPERTY(double glowOpacity READ glowOpacity WRITE setGlowOpacity NOTIFY glowChanged)
public:
    ActiveTarnCard(const CardViewServices& services, QObject* parent)
        : TarnCardUI(services, parent), _tweens(services.tweens) {}
    void Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) override;
    void SetHighlighted(bool highlighted, bool instant);
    double glowOpacity() const { return _glowOpacity; }
    void setGlowOpacity(double o) { _glowOpacity = o; emit glowChanged(); }

signals:
    void glowChanged();

private:
    TweenRunner* _tweens;
    double _glowOpacity = 0;
    TweenPtr _glow;
};

// The views of a dialog's source: one panel of three is shown.
class DialogSourceViews : public QObject {
    Q_OBJECT
    Q_PROPERTY(int kind READ kind NOTIFY changed)  // 0 none, 1 field card, 2 Tarn card, 3 amulet
    Q_PROPERTY(QObject* card READ cardObject CONSTANT)
    Q_PROPERTY(QObject* tarn READ tarnObject CONSTANT)
    Q_PROPERTY(QObject* amulet READ amuletObject CONSTANT)
public:
    enum Kind { None = 0, FieldCard = 1, Tarn = 2, AmuletSource = 3 };
    DialogSourceViews(const CardViewServices& services, QObject* parent);
    // Shows what resolves; with nothing resolving, the panels stay as they were.
    void Show(int invokingPlayerIdx, GameState& gameState, const DialogSource& source, bool allowAmulet = true);
    int kind() const { return _kind; }
    DiscardCardEntry* Card() const { return _card; }
    ActiveTarnCard* TarnCard() const { return _tarn; }
    ActiveAmulet* AmuletView() const { return _amulet; }
    QObject* cardObject() const { return _card; }
    QObject* tarnObject() const { return _tarn; }
    QObject* amuletObject() const { return _amulet; }

signals:
    void changed();

private:
    DiscardCardEntry* _card;
    ActiveTarnCard* _tarn;
    ActiveAmulet* _amulet;
    int _kind = None;
};

// A reused list of entries: re-initialised every run, new entries only beyond the pool's size.
template <class Entry>
class EntryPool {
public:
    template <class Make>
    std::vector<Entry*> Take(std::size_t n, Make&& make) {
        while (_all.size() < n) _all.push_back(make());
        _shown = n;
        return Shown();
    }
    std::vector<Entry*> Shown() const { return {_all.begin(), _all.begin() + static_cast<std::ptrdiff_t>(_shown)}; }
    // Frees the shown entries' art and shows none.
    void Clear() {
        for (std::size_t i = 0; i < _shown; ++i) _all[i]->FreeResources();
        _shown = 0;
    }
    std::size_t Made() const { return _all.size(); }
    QList<QObject*> Objects() const {
        QList<QObject*> out;
        for (std::size_t i = 0; i < _shown; ++i) out.push_back(_all[i]);
        return out;
    }

private:
    std::vector<Entry*> _all;
    std::size_t _shown = 0;
};

// The shared shape of the decision dialogs: open flag, fades, show and hide routines run on the
// host, the one-answer rule and the cancel-on-destruction rule.
class PadNavigator;

class DecisionDialogRoot : public CancelableInGameDialogRoot {
    Q_OBJECT
    Q_PROPERTY(bool open READ IsOpen NOTIFY openChanged)
    Q_PROPERTY(double backdropOpacity READ backdropOpacity WRITE setBackdropOpacity NOTIFY fadeChanged)
    Q_PROPERTY(double panelOpacity READ panelOpacity WRITE setPanelOpacity NOTIFY fadeChanged)
    Q_PROPERTY(QString refusalText READ RefusalText NOTIFY refusalChanged)
public:
    DecisionDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~DecisionDialogRoot() override;

    // Open from a run until the end of its hide.
    bool IsOpen() const { return _open; }
    bool IsBusy() const { return _open || IsTransitioning(); }
    // Closes from outside: a pending answer becomes "cancelled", then the dialog hides.
    virtual void CloseCancelled();
    const std::shared_ptr<AsyncTask<std::vector<int32_t>>>& Task() const { return _answer.Task(); }
    // The rules refused the last answer: the reason (a text key) shows through the run that asks
    // again, and goes with the run after it.
    void ShowRefusal(const QString& reasonKey);
    // What is shown: the newer of the rules' reason and the dialog's own (SetLocalRefusal).
    QString RefusalText() const { return !_localRefusal.isEmpty() ? _localRefusal : _refusalHidden ? QString() : _refusal; }

    double backdropOpacity() const { return _backdrop; }
    void setBackdropOpacity(double o) { _backdrop = o; emit fadeChanged(); }
    double panelOpacity() const { return _panel; }
    void setPanelOpacity(double o) { _panel = o; emit fadeChanged(); }

signals:
    void openChanged();
    void fadeChanged();
    void refusalChanged();

protected:
    void PlaySound(std::string_view event) const {
        if (_services->sound) _services->sound(event);
    }
    QString Text(const QString& key) const { return _services->context ? _services->context->Text(key) : key; }
    // Answers "cancelled" for a request that cannot be shown and leaves the dialog closed.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Refuse();
    // Starts the run: stops what ran, opens, and begins a new answer.
    void BeginRun(AnswerCallback callback);
    void StartShow();
    void StartHide();
    Routine HideAfterShow();
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    // What the hide does before the dialog closes (the leader dialog frees its display cards).
    virtual void AfterHidden() {}
    void SetOpen(bool open);
    Routine FadeBoth(double to, double seconds);
    // A move the dialog refuses itself (a placement that does not fit): the reason (a text key)
    // shows until the player's next move or the end of the run; empty takes it away.
    void SetLocalRefusal(const QString& reasonKey);
    // The player moved on: neither reason shows any longer in this run (the rules' still goes
    // with the next run when it came during this one).
    void ClearRefusal();
    // The dialog's pad cursor (pad_navigation.h), listening while the dialog holds the focus; none
    // for a dialog that reads the pad its own way.
    virtual PadNavigator* DialogPad() { return nullptr; }
    void FocusGained() override;
    void FocusLost() override;

    const DecisionDialogServices* _services;
    PendingAnswer _answer;
    TweenPtr _backdropFade, _panelFade;

private:
    bool _open = false;
    double _backdrop = 0, _panel = 0;
    QString _refusal, _localRefusal;
    bool _refusalFresh = false, _refusalHidden = false;
};

// The base of the start-of-game choices (leader, amulet): one of a few offered, a flip key that
// shows the other sides, confirm, the choosing player's name in a hot-seat game, and no cancel.
// The flip answers "UIFlipLeaders" and confirm "UISubmit" while the dialog holds the focus.
class PickOneDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(bool confirmInteractable READ ConfirmInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(bool flipInteractable READ FlipInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(QString playerName READ playerName NOTIFY playerChanged)
    Q_PROPERTY(bool playerNameShown READ playerNameShown NOTIFY playerChanged)
public:
    PickOneDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
        : DecisionDialogRoot(services, parent) {}
    ~PickOneDialogRoot() override;
    Q_INVOKABLE virtual void Complete() = 0;
    Q_INVOKABLE virtual void FlipCards() = 0;
    // No cancel: the cancel action does nothing here.
    void OnCancelPressed() override {}

    bool ConfirmInteractable() const { return _confirm; }
    bool FlipInteractable() const { return _flip; }
    QString playerName() const { return _playerName; }
    bool playerNameShown() const { return _nameShown; }

signals:
    void buttonsChanged();
    void playerChanged();

protected:
    // Starts a run for the seat; false (answered "cancelled", logged) when `refusal` says why it
    // cannot be shown or the seat does not exist.
    bool BeginPick(int seat, GameState& gameState, std::string refusal, AnswerCallback callback);
    void SetConfirm(bool on);
    void SetFlip(bool on);
    void FocusGained() override;
    void FocusLost() override;
    // The entries' press handlers, installed while focused.
    virtual void InstallHandlers(bool on) = 0;

private:
    bool _confirm = false, _flip = true, _nameShown = false;
    QString _playerName;
    int _hook = 0;
};

// The base of the dialogs that show a source card and close with accept or exit.
class CardActionDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* source READ sourceObject CONSTANT)
    Q_PROPERTY(bool acceptInteractable READ AcceptInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(bool exitInteractable READ ExitInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY textsChanged)
    Q_PROPERTY(QString acceptText READ acceptText NOTIFY textsChanged)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY textsChanged)
public:
    CardActionDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);

    void InitActiveCard(int invokingPlayerIdx, GameState& gameState, const DialogSource& source);
    void SetAcceptButtonInteractable(bool interactable);
    void SetExitButtonInteractable(bool interactable);
    void SetLocalisedText(const QString& titleKey, const QString& acceptKey, const QString& cancelKey);
    Q_INVOKABLE void OnCompletePressed();
    // The exit key and the in-game cancel action alike.
    Q_INVOKABLE void OnCancelPressed() override;
    void CloseCancelled() override;

    DialogSourceViews* Source() const { return _source; }
    QObject* sourceObject() const { return _source; }
    bool AcceptInteractable() const { return _accept; }
    bool ExitInteractable() const { return _exit; }
    QString titleText() const { return _titleText; }
    QString acceptText() const { return _acceptText; }
    QString cancelText() const { return _cancelText; }
    QString TitleKey() const { return _titleKey; }
    QString AcceptKey() const { return _acceptKey; }
    QString CancelKey() const { return _cancelKey; }

signals:
    void buttonsChanged();
    void textsChanged();

protected:
    virtual void Complete() {}
    virtual void Cancel() {}
    virtual void Cleanup() {}
    void CloseDialog();

    DialogSourceViews* _source;

private:
    bool _accept = false, _exit = true;
    QString _titleKey, _acceptKey, _cancelKey, _titleText, _acceptText, _cancelText;
};

}  // namespace kt
