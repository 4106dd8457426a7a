/*
 * Turns a table of decisions into requests and runs the dialog in which field cards or
 * Advancements are chosen. Open checks the request, empties both lists, stores the form, fills the
 * one pool and model the form needs, then starts the show. SelectEntry keeps three things in step:
 * the stored selection, the marks on the entries and the accept key. Two flags set by Open,
 * several and advancements, decide which of the four selection members counts, so they must be
 * stored before entries are filled. Complete answers with the ids read from that member; Cancel
 * answers without any.
 */
#include "ui/dialogs/select_card_dialog.h"

#include <algorithm>

#include "engine/log.h"

namespace kt {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The two flags in a row are advancements, then several.
const std::vector<SelectCardUse>& SelectCardUses() {
    static const std::vector<SelectCardUse> uses = {
        {"RunDiscardCardDialog", false, false, "ui_discard_card", "ui_button_discard", "ui_common_cancel"},
        {"RunDiscardCardsDialog", false, false, "ui_discard_card", "ui_button_discard", "ui_common_cancel"},
        {"RunMultiDiscardCardsDialog", false, true, "ui_discard_cards", "ui_button_discard", "ui_common_cancel"},
        {"RunCardsToDeckDialog", false, true, "ui_button_put_in_deck", "ui_button_put_in_deck", "ui_common_cancel"},
        {"RunGainTemporaryCardsDialog", false, true, nullptr, "ui_common_select", "ui_common_cancel"},
        {"RunChooseCardToResourceModDialog", false, false, "ui_modify_card", "ui_button_apply", "ui_common_cancel"},
        {"RunChooseCardToVariablyResourceModDialog", false, false, "ui_modify_card", "ui_button_apply",
         "ui_common_cancel"},
        {"RunDeepriverCrystalDialog", false, false, "amulet_name_DeepriverCrystal", "ui_button_put_in_deck",
         "ui_common_cancel"},
        {"RunRetainCardsDialog", false, false, "ui_retain_card", "ui_button_retain", "ui_common_cancel"},
        {"RunAddToWorkshopDialog", true, false, "ui_title_add_to_workshop", "ui_button_add_to_workshop",
         "ui_common_cancel"},
        {"RunChooseAdvancementToRePlayDialog", true, false, "ui_title_select_advancement", "ui_common_select",
         "ui_common_cancel"},
        {"RunSleeveAdvancementDialog", true, false, "ui_title_select_advancement", "ui_common_select",
         "ui_common_cancel"},
        {"RunMultiDiscardCommonsDialog", true, true, "ui_discard_cards", "ui_button_discard", "ui_common_cancel"},
    };
    return uses;
}

// Compares the text, not the pointer, and returns a copy of the row. The copy's key pointers stay
// valid because they point at string literals.
std::optional<SelectCardUse> FindSelectCardUse(std::string_view decision) {
    for (const SelectCardUse& use : SelectCardUses())
        if (decision == use.decision) return use;
    return std::nullopt;
}

// Fills in form, keys, ids and maximum only. Both seats stay 0 and the source stays default until
// the caller sets them.
SelectCardRequest MakeSelectCardRequest(const SelectCardUse& use, std::vector<int32_t> ids, int maxSelections,
                                        QString titleKey) {
    SelectCardRequest r;
    r.advancements = use.advancements;
    r.several = use.several;
    r.maxSelections = maxSelections;
    r.ids = std::move(ids);
    // The table's title wins over the caller's. RunGainTemporaryCardsDialog has a null title, so
    // there the argument is used, and with no argument the next line falls back to
    // ui_common_select.
    r.titleKey = use.titleKey ? QString::fromLatin1(use.titleKey) : titleKey;
    if (r.titleKey.isEmpty()) r.titleKey = QStringLiteral("ui_common_select");
    r.acceptKey = QString::fromLatin1(use.acceptKey);
    r.cancelKey = QString::fromLatin1(use.cancelKey);
    return r;
}

KTSelectCardDialogRoot::KTSelectCardDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : CardActionDialogRoot(services, parent),
      _cardsModel(new ObjectListModel(this)),
      _advancementsModel(new ObjectListModel(this)) {}

// The handlers capture this dialog, so they come off in the destructor body, while the pools that
// list the entries still exist.
KTSelectCardDialogRoot::~KTSelectCardDialogRoot() { InstallHandlers(false); }

namespace {

// With two players, seats 0 and 1 pass while -1 and 2 fail. The sign is tested before the cast to
// an unsigned type.
bool ValidSeat(const GameState& gs, int seat) { return seat >= 0 && static_cast<std::size_t>(seat) < gs.Players.size(); }

// Why a request cannot be shown, or empty.
std::string Refusal(const SelectCardRequest& r, const GameState& gs) {
    // InitFieldCardContainer takes the front entry in the one-card form, which relies on this
    // check.
    if (r.ids.empty()) return "no candidate";
    // Both seats must exist, even though a given form draws its cards for just one of them.
    if (!ValidSeat(gs, r.invokingPlayerIdx) || !ValidSeat(gs, r.targetPlayerIdx)) return "no such seat";
    // The one-choice form skips this test, since Open replaces its maximum with 1.
    if (r.several && r.maxSelections < 1) return "a maximum below 1";
    for (int32_t id : r.ids) {
        // Card ids and Advancement ids live in separate indexes, so the form decides where an id
        // is looked up. One unknown id refuses the whole request.
        const bool live = r.advancements ? gs.GetAdvancementIndex().Contains(id) : gs.GetCardIndex().Contains(id);
        if (!live) return "candidate " + std::to_string(id) + " is not in the game";
    }
    return {};
}

}  // namespace

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTSelectCardDialogRoot::Open(const SelectCardRequest& request,
                                                                              GameState& gameState,
                                                                              AnswerCallback callback) {
    // The run begins before the check, so that a refused request still has an answer to cancel and
    // a task to return.
    BeginRun(std::move(callback));
    if (const std::string why = Refusal(request, gameState); !why.empty()) {
        Log::Error("select-card dialog refused: " + why);
        _answer.Cancel();
        SetOpen(false);
        return _answer.Task();
    }
    // A run may start over one whose hide was cut short: start from empty lists.
    Cleanup();
    _allowMultipleSelections = request.several;
    _showsAdvancements = request.advancements;
    _maxSelections = request.several ? request.maxSelections : 1;
    // Sent once all three form fields are stored, because the several, showsAdvancements and
    // maxSelections properties are reread on this signal.
    emit formChanged();
    SetLocalisedText(request.titleKey, request.acceptKey, request.cancelKey);
    InitActiveCard(request.invokingPlayerIdx, gameState, request.source);
    // Must come before the containers are filled: they may choose an entry at once and turn accept
    // on, which this line would undo if it came later.
    SetAcceptButtonInteractable(false);
    SetExitButtonInteractable(true);
    // The one-card form uses the target seat; the other forms use the invoking seat.
    if (request.advancements)
        InitAdvancementCardContainer(request.invokingPlayerIdx, gameState, request.ids);
    else
        InitFieldCardContainer(request.several ? request.invokingPlayerIdx : request.targetPlayerIdx, gameState,
                               request.ids, request.several);
    // SelectedCount depends on the form as well as the selection, and the form has changed since
    // Cleanup sent this signal.
    emit selectionChanged();
    StartShow();
    return _answer.Task();
}

void KTSelectCardDialogRoot::InitFieldCardContainer(int ownerIdx, GameState& gameState,
                                                    const std::vector<int32_t>& cards, bool displayDescriptions) {
    const CardViewServices& services = _services->cards;
    std::vector<DiscardCardEntry*> entries =
        _cardsContainer.Take(cards.size(), [&] { return new DiscardCardEntry(services, this); });
    // The index needs no test here, as Open has already refused seats that do not exist.
    Player& owner = gameState.Players[static_cast<std::size_t>(ownerIdx)];
    for (std::size_t i = 0; i < cards.size(); ++i) {
        DiscardCardEntry* e = entries[i];
        const CardRef ref(cards[i]);
        e->Init(ref, ownerIdx, gameState);
        // The modifier is asked of the owner passed in, so the choice of seat affects more than
        // how the card is drawn.
        e->InitTemporaryResourceModifier(owner.GetCardResourceModifier(ref), false);
        e->ToggleDisplayAdvancementDescriptions(displayDescriptions);
        e->InitTemporaryAbility(false);
    }
    _cardsModel->Set(_cardsContainer.Objects());
    // The one-card form opens with its first card chosen, so accept is possible straight away. The
    // several form opens with nothing chosen.
    if (!_allowMultipleSelections) SelectEntry(entries.front());
}

void KTSelectCardDialogRoot::InitAdvancementCardContainer(int invokingPlayerIdx, GameState& gameState,
                                                          const std::vector<int32_t>& advancements) {
    const CardViewServices& services = _services->cards;
    std::vector<DiscardAdvancementEntry*> entries =
        _advancementsContainer.Take(advancements.size(), [&] { return new DiscardAdvancementEntry(services, this); });
    Player& player = gameState.Players[static_cast<std::size_t>(invokingPlayerIdx)];
    for (std::size_t i = 0; i < advancements.size(); ++i)
        entries[i]->Init(AdvancementRef(advancements[i]), gameState, player);
    _advancementsModel->Set(_advancementsContainer.Objects());
    // A sole Advancement is chosen in either form. With two or more, nothing is chosen and accept
    // stays off.
    if (advancements.size() == 1) SelectEntry(entries.front());
}

int KTSelectCardDialogRoot::SelectedCount() const {
    if (_showsAdvancements)
        return _allowMultipleSelections ? static_cast<int>(_selectedAdvancementEntries.size())
                                        : (_selectedAdvancementEntry ? 1 : 0);
    return _allowMultipleSelections ? static_cast<int>(_selectedEntries.size()) : (_selectedEntry ? 1 : 0);
}

// In the several form the ids come oldest choice first, not in the order shown; in the one-choice
// form there is at most one.
std::vector<int32_t> KTSelectCardDialogRoot::ChosenIds() const {
    std::vector<int32_t> ids;
    if (_showsAdvancements) {
        if (_allowMultipleSelections)
            for (auto* e : _selectedAdvancementEntries) ids.push_back(e->Id());
        else if (_selectedAdvancementEntry)
            ids.push_back(_selectedAdvancementEntry->Id());
    } else {
        if (_allowMultipleSelections)
            for (auto* e : _selectedEntries) ids.push_back(e->CardRef.ID);
        else if (_selectedEntry)
            ids.push_back(_selectedEntry->CardRef.ID);
    }
    return ids;
}

void KTSelectCardDialogRoot::SelectEntry(DiscardCardEntry* target) {
    const std::vector<DiscardCardEntry*> shown = _cardsContainer.Shown();
    // Presses of entries outside the list (the source card's own view) choose nothing.
    if (!target || std::find(shown.begin(), shown.end(), target) == shown.end()) return;
    // In the one-card form a press moves the choice and cannot empty it: pressing the chosen card
    // again returns without sound or signal.
    if (!_allowMultipleSelections) {
        if (target == _selectedEntry) return;
        for (DiscardCardEntry* e : shown) e->SetSelected(e == target);
        _selectedEntry = target;
        PlaySound("Click");
        SetAcceptButtonInteractable(true);
    } else if (auto at = std::find(_selectedEntries.begin(), _selectedEntries.end(), target);
               at != _selectedEntries.end()) {
        target->SetSelected(false);
        _selectedEntries.erase(at);
        // Taking one card out leaves accept on while others remain chosen.
        SetAcceptButtonInteractable(!_selectedEntries.empty());
    } else {
        // At the maximum the oldest choice makes room. With a maximum of 2 and A, B chosen,
        // pressing C unmarks A and leaves B, C. The mark has to come off before the erase drops
        // the pointer.
        if (static_cast<int>(_selectedEntries.size()) >= _maxSelections) {
            _selectedEntries.front()->SetSelected(false);
            _selectedEntries.erase(_selectedEntries.begin());
        }
        target->SetSelected(true);
        _selectedEntries.push_back(target);
        PlaySound("Click");
        SetAcceptButtonInteractable(true);
    }
    emit selectionChanged();
}

// Follows the same replacement rule as the card overload, on the Advancement members. Here each
// accepted press, including one that takes a choice out, plays the click.
void KTSelectCardDialogRoot::SelectEntry(DiscardAdvancementEntry* target) {
    const std::vector<DiscardAdvancementEntry*> shown = _advancementsContainer.Shown();
    if (!target || std::find(shown.begin(), shown.end(), target) == shown.end()) return;
    if (_allowMultipleSelections) {
        if (auto at = std::find(_selectedAdvancementEntries.begin(), _selectedAdvancementEntries.end(), target);
            at != _selectedAdvancementEntries.end()) {
            target->SetSelected(false);
            _selectedAdvancementEntries.erase(at);
        } else {
            if (static_cast<int>(_selectedAdvancementEntries.size()) >= _maxSelections) {
                _selectedAdvancementEntries.front()->SetSelected(false);
                _selectedAdvancementEntries.erase(_selectedAdvancementEntries.begin());
            }
            target->SetSelected(true);
            _selectedAdvancementEntries.push_back(target);
        }
        // Set after both branches: a removal may have emptied the list, an addition cannot.
        SetAcceptButtonInteractable(!_selectedAdvancementEntries.empty());
    } else {
        if (target != _selectedAdvancementEntry) {
            for (DiscardAdvancementEntry* e : shown) e->SetSelected(e == target);
            _selectedAdvancementEntry = target;
        }
        SetAcceptButtonInteractable(true);
    }
    PlaySound("Click");
    emit selectionChanged();
}

// Does not test for an empty choice; it relies on accept being off while nothing is chosen.
void KTSelectCardDialogRoot::Complete() { _answer.Complete(ChosenIds()); }

void KTSelectCardDialogRoot::Cancel() { _answer.Cancel(); }

// Marks come off while Shown still lists the entries, and the selection pointers are dropped
// before the pools are cleared, so none is left pointing at an entry no longer shown.
void KTSelectCardDialogRoot::Cleanup() {
    SetAcceptButtonInteractable(false);
    for (auto* e : _cardsContainer.Shown()) e->SetSelected(false);
    for (auto* e : _advancementsContainer.Shown()) e->SetSelected(false);
    _selectedEntries.clear();
    _selectedEntry = nullptr;
    _selectedAdvancementEntries.clear();
    _selectedAdvancementEntry = nullptr;
    _cardsContainer.Clear();
    _advancementsContainer.Clear();
    _cardsModel->Set({});
    _advancementsModel->Set({});
    emit selectionChanged();
}

// Reaches just the entries shown at the time of the call, so the lists must be filled first. The
// empty std::function in the other arm gives both arms a common type and removes the handler.
void KTSelectCardDialogRoot::InstallHandlers(bool on) {
    for (auto* e : _cardsContainer.Shown())
        e->DelegateSelectDiscardCardEntry = on ? [this](DiscardCardEntry* x) { SelectEntry(x); }
                                               : std::function<void(DiscardCardEntry*)>{};
    for (auto* e : _advancementsContainer.Shown())
        e->DelegateSelectDiscardAdvancementEntry = on ? [this](DiscardAdvancementEntry* x) { SelectEntry(x); }
                                                      : std::function<void(DiscardAdvancementEntry*)>{};
}

void KTSelectCardDialogRoot::FocusGained() {
    CardActionDialogRoot::FocusGained();
    _focused = true;
    InstallHandlers(true);
}

// Without its handler an entry no longer reaches SelectEntry, so presses cannot alter the choice
// until focus returns.
void KTSelectCardDialogRoot::FocusLost() {
    CardActionDialogRoot::FocusLost();
    _focused = false;
    InstallHandlers(false);
}

}  // namespace kt
