#pragma once
// The select-card dialog: the player picks field cards or Advancements that a card offers, one
// or several. In the several form a choice beyond the maximum replaces the earliest choice, and
// accept is possible exactly while something is chosen. The answer is the chosen ids, in the
// order of choosing.
//
//   SelectCardRequest request;               // plain data: ids, form, keys, the asking card
//   request.cardIds = {4, 9, 12};
//   request.several = true; request.maxSelections = 2;
//   dialog.Open(request, gameState, [](const DialogAnswer& a) { ... });
//
// The thirteen decisions that open it (their form and keys) are listed in SelectCardUses.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <optional>

namespace kt {

struct SelectCardRequest {
    int invokingPlayerIdx = 0;
    // The seat whose colours the cards are drawn in (the one-card form; the other forms use the
    // invoking seat).
    int targetPlayerIdx = 0;
    bool advancements = false;  // Advancement ids instead of card ids
    bool several = false;
    int maxSelections = 1;      // the several forms only
    std::vector<int32_t> ids;   // the candidates, shown in this order
    DialogSource source;
    QString titleKey, acceptKey, cancelKey;
};

// The decisions that open the select-card dialog and the form and keys of each.
struct SelectCardUse {
    const char* decision;
    bool advancements;
    bool several;
    const char* titleKey;  // null: built from the asking card by the caller
    const char* acceptKey;
    const char* cancelKey;
};
const std::vector<SelectCardUse>& SelectCardUses();
// The use of that name; none for a name not in the table.
std::optional<SelectCardUse> FindSelectCardUse(std::string_view decision);
// A request for a use: its form and keys (a use titled by its caller gets `titleKey`).
SelectCardRequest MakeSelectCardRequest(const SelectCardUse& use, std::vector<int32_t> ids, int maxSelections,
                                        QString titleKey = {});

class KTSelectCardDialogRoot : public CardActionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* cards READ cardsModel CONSTANT)
    Q_PROPERTY(QObject* advancements READ advancementsModel CONSTANT)
    Q_PROPERTY(bool several READ Several NOTIFY formChanged)
    Q_PROPERTY(bool showsAdvancements READ ShowsAdvancements NOTIFY formChanged)
    Q_PROPERTY(int selectedCount READ SelectedCount NOTIFY selectionChanged)
    Q_PROPERTY(int maxSelections READ MaxSelections NOTIFY formChanged)
public:
    KTSelectCardDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTSelectCardDialogRoot() override;

    // Opens the dialog. A request that cannot be shown (no candidate, an id that does not
    // resolve, a maximum below 1) is refused: the answer is "cancelled" at once and it is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const SelectCardRequest& request, GameState& gameState,
                                                          AnswerCallback callback = {});

    void SelectEntry(DiscardCardEntry* target);
    void SelectEntry(DiscardAdvancementEntry* target);

    bool Several() const { return _allowMultipleSelections; }
    bool ShowsAdvancements() const { return _showsAdvancements; }
    int MaxSelections() const { return _maxSelections; }
    int SelectedCount() const;
    // The entries shown (for the board's tests and the gallery).
    std::vector<DiscardCardEntry*> CardEntries() const { return _cardsContainer.Shown(); }
    std::vector<DiscardAdvancementEntry*> AdvancementEntries() const { return _advancementsContainer.Shown(); }
    std::vector<int32_t> ChosenIds() const;
    std::size_t EntriesMade() const { return _cardsContainer.Made() + _advancementsContainer.Made(); }
    QObject* cardsModel() const { return _cardsModel; }
    QObject* advancementsModel() const { return _advancementsModel; }

signals:
    void formChanged();
    void selectionChanged();

protected:
    void Complete() override;
    void Cancel() override;
    void Cleanup() override;
    void FocusGained() override;
    void FocusLost() override;

private:
    void InitFieldCardContainer(int ownerIdx, GameState& gameState, const std::vector<int32_t>& cards,
                                bool displayDescriptions);
    void InitAdvancementCardContainer(int invokingPlayerIdx, GameState& gameState,
                                      const std::vector<int32_t>& advancements);
    void InstallHandlers(bool on);

    EntryPool<DiscardCardEntry> _cardsContainer;
    EntryPool<DiscardAdvancementEntry> _advancementsContainer;
    ObjectListModel* _cardsModel;
    ObjectListModel* _advancementsModel;
    DiscardCardEntry* _selectedEntry = nullptr;
    std::vector<DiscardCardEntry*> _selectedEntries;
    DiscardAdvancementEntry* _selectedAdvancementEntry = nullptr;
    std::vector<DiscardAdvancementEntry*> _selectedAdvancementEntries;
    bool _allowMultipleSelections = false;
    bool _showsAdvancements = false;
    int _maxSelections = 1;
    bool _focused = false;
};

}  // namespace kt
