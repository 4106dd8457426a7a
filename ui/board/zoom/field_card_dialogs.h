#pragma once
// The field-card and workshop dialogs: they only show the game.
//
//   KTFieldCardInfoDialogRoot  a card of a seat's field, on deck or in its discard pile, zoomed
//                              out of its HUD card: its sleeved Advancements, the resource
//                              modifier and selected slot the HUD card shows, its usable
//                              Advancements lit (never for a discard-pile card) and a workshop
//                              button when the card carries a leader that keeps a workshop.
//                              While open it follows the HUD card it was zoomed from: when
//                              that card's view shows something new of the game (a leader
//                              turned over, an Advancement sleeved or taken off, a modifier),
//                              the zoom shows it too; when the view lets the card go or the
//                              card leaves the place it was zoomed from, the zoom closes.
//                              Its glow is lit anew whenever the board's usable cards are.
//                              A click anywhere on it, its close key or the cancel action
//                              (Escape, the pad's B) closes it.
//   KTWorkshopDialogRoot       the Advancements stored on a workshop card (the Barkarb
//                              leader's, opened from the field-card dialog's workshop button, or
//                              the Spectral Tree's), one row each; its exit key or the cancel
//                              action closes it.
//
// The workshop button raises ZoomSlots::OpenWorkshop (seat, the leader's id, WorkshopType
// Barkarb); the board's handler looks the workshop up and opens the workshop dialog with it.

#include "ui/board/zoom/zoom_dialog.h"  // first: rules before Qt

#include <QStringList>

#include <string>
#include <tuple>
#include <vector>

#include "ui/cards/market/field_card_info.h"
#include "ui/cards/views/object_list_model.h"

namespace kt {

enum class WorkshopType : int32_t { Barkarb = 0, SpectralTree = 1 };

class KTFieldCardInfoDialogRoot : public ZoomDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* card READ cardObject NOTIFY setUpChanged)
    Q_PROPERTY(bool workshopButtonShown READ ShowWorkshopButton NOTIFY workshopChanged)
    Q_PROPERTY(QString workshopText READ workshopText NOTIFY setUpChanged)
    Q_PROPERTY(QString closeText READ closeText NOTIFY setUpChanged)
    Q_PROPERTY(QStringList slotPlainTexts READ SlotPlainTexts NOTIFY slotTextsChanged)
public:
    static constexpr double ANIM_IN_DURATION = 0.4;
    static constexpr double ANIM_OUT_DURATION = 0.2;
    // The zoomed deck card's width at root scale 1 (its layout's).
    static constexpr double kDeckCardWidth = 260;

    explicit KTFieldCardInfoDialogRoot(QQuickItem* parent = nullptr);
    ~KTFieldCardInfoDialogRoot() override;
    void Setup(const ZoomServices& services) override;

    // Opens the dialog for `deckCard` (a HUD card; `sourceRoot` is where it stands on the board,
    // in the dialog's coordinates, at the zoomed card's size times its scale) and
    // runs until it has closed again. `shouldEverGlow`: false for a card of the discard pile.
    // Ends at once, changing nothing, while the dialog is open or busy.
    Routine ShowCard(ADeckCardUI& deckCard, CardRoot& sourceRoot, const CardIndex* cardIndex, GameState& gameState,
                     bool shouldEverGlow);
    Q_INVOKABLE void OnCancelPressed() override;
    // What the seat can use changed (the board's usable cards were worked out anew): an open
    // zoom lights its usable Advancements afresh, as the HUD's field cards do. Does nothing while
    // closed or for a discard-pile card.
    void UpdateUsable();
    // The workshop button; with no card shown it does nothing.
    Q_INVOKABLE void OpenWorkshop();

    FieldCardInfoCard* CardUI() const { return _cardUI; }
    ADeckCardUI* DeckCard() const { return _deckCard; }
    bool Complete() const { return _complete; }
    bool ShowWorkshopButton() const { return _showWorkshopButton; }
    AdvancementRef AdvRefForWorkshop() const { return _advRefForWorkshop; }
    // Per slot view of the zoomed card (in its slotViews order): for a side that has no ability
    // of its own to print (a leader's or an Advancement's that acts only through its yield),
    // what it does, which the rules box shows in place of the empty rows; empty for a slot with
    // rules rows of its own.
    const QStringList& SlotPlainTexts() const { return _slotPlainTexts; }
    QString workshopText() const { return Text(QStringLiteral("ui_button_workshop")); }
    QString closeText() const { return Text(QStringLiteral("ui_common_close")); }
    QObject* cardObject() const { return _cardUI; }

signals:
    void setUpChanged();
    void workshopChanged();
    void slotTextsChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;

private:
    // Where the seat holds a card: on deck, in its field, in its discard pile.
    enum class Place { None, OnDeck, Field, Discard };
    static Place PlaceOf(const Player& owner, int32_t cardId);
    // What the zoom shows of the game, to tell whether the HUD card has anything new.
    struct Shown {
        int32_t card = -1;
        std::vector<std::tuple<int32_t, bool, bool>> advancements;  // id, upgraded, active
        bool hasModifier = false;
        Currency modifier;
        eSlot selectedSlot = eSlot::Upper;
        const void* lent = nullptr;
        bool operator==(const Shown&) const = default;
    };
    Shown ShownOf(const ADeckCardUI& deckCard) const;
    // The zoomed copy drawn from `deckCard` as the game stands.
    void Fill(ADeckCardUI& deckCard, Player& owner);
    // The HUD card said it changed: the zoom shows what is new, or closes (see above).
    void FollowDeckCard();

    FieldCardInfoCard* _cardUI = nullptr;
    QPointer<ADeckCardUI> _deckCard;
    CardRoot* _sourceRoot = nullptr;
    bool _complete = false;
    // What the open zoom was drawn from.
    GameState* _gameState = nullptr;
    const CardIndex* _cardIndex = nullptr;
    bool _shouldEverGlow = false;
    Place _place = Place::None;
    Shown _shown;
    bool _followDue = false;
    QMetaObject::Connection _following;
    AdvancementRef _advRefForWorkshop;
    bool _showWorkshopButton = false;
    QStringList _slotPlainTexts;
};

// One stored Advancement of a workshop, drawn as a market card.
class WorkshopAdvancementEntry : public AdvancementCardUI {
    Q_OBJECT
public:
    WorkshopAdvancementEntry(const CardViewServices& services, QObject* parent)
        : AdvancementCardUI(services, false, parent) {}
};

class KTWorkshopDialogRoot : public ZoomDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* advancements READ advancementsModel CONSTANT)
    Q_PROPERTY(QString titleText READ titleText NOTIFY titleChanged)
    Q_PROPERTY(QString exitText READ exitText NOTIFY setUpChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY setUpChanged)
    Q_PROPERTY(int storedTarnCount READ storedTarnCount NOTIFY titleChanged)
public:
    explicit KTWorkshopDialogRoot(QQuickItem* parent = nullptr);
    ~KTWorkshopDialogRoot() override;
    void Setup(const ZoomServices& services) override;

    // Fills the dialog with `workshopCards` (the Advancements become rows; Tarn cards are counted;
    // other kinds are skipped) and opens it. Refused, returning false with LastError() set,
    // when `workshopType` is not a WorkshopType or `playerIdx` names no seat: no rows are filled
    // and the dialog takes no focus.
    bool ShowDialog(int playerIdx, GameState& gameState, const std::vector<IPhysicalCardRef>& workshopCards,
                    int workshopType);
    Q_INVOKABLE void OnCancelPressed() override;

    const std::vector<AdvancementRef>& Advancements() const { return _advancements; }
    const std::vector<TarnCardRef>& Tarns() const { return _tarns; }
    std::vector<WorkshopAdvancementEntry*> Rows() const;
    const std::string& LastError() const { return _lastError; }
    QString titleKey() const { return _titleKey; }
    QString titleText() const { return _titleKey.isEmpty() ? QString() : Text(_titleKey); }
    QString exitText() const { return Text(QStringLiteral("ui_common_close")); }
    QString emptyText() const { return Text(QStringLiteral("ui_workshop_empty")); }
    int storedTarnCount() const { return static_cast<int>(_tarns.size()); }
    QObject* advancementsModel() const { return _advancementsModel; }

signals:
    void titleChanged();
    void setUpChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;

private:
    std::vector<WorkshopAdvancementEntry*> _pool;
    std::size_t _shownRows = 0;
    ObjectListModel* _advancementsModel;
    std::vector<AdvancementRef> _advancements;
    std::vector<TarnCardRef> _tarns;
    QString _titleKey;
    std::string _lastError;
};

}  // namespace kt
