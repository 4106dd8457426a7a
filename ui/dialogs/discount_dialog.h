#pragma once
// The discount Advancement dialog: the player puts offered Advancements onto his field cards of a
// sandbox (discount_sandbox.h) and confirms, undoes or cancels. Three areas: the asking card, the
// field row (each card a placement target) and the offered row, with confirm, undo and cancel.
//
//   DiscountAdvancementDialogRequest r;   // plain data: mode, ids, the asking card, the discount
//   r.mode = DiscountMode::Workshop; r.advancementIds = {...}; r.fieldCardIds = {...};
//   dialog.Open(r, gameState, [](std::optional<std::vector<DiscountPlacement>> placed) { ... });
//
// Placing: an offered entry is lifted (pressed or submitted while purchasable), the field cards
// that may take it light up and the others fade, and pressing a card places it there; a drag
// does the same (DragStart, then DragEnd over a card or over nothing). A card that may not take
// it (no free slot, too expensive, not the workshop's card) keeps the entry and shows the reason.
// A placed Advancement hops from its row onto the card (0.1 s) and an undone one back into its row
// (0.5 s), drawn by the layout from the entries' `place` items (card_hop.h).
// Undo takes the latest placement back into the offered row. Confirm answers the placements in
// the order made (one outside the workshop mode); cancel answers nothing, and either way the
// sandbox is freed at once. The answer is also the base's task, flattened three ids a placement.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <optional>

#include "ui/dialogs/card_hop.h"
#include "ui/dialogs/discount_sandbox.h"

namespace kt {

struct DiscountAdvancementDialogRequest {
    int invokingPlayerIdx = 0;
    DiscountMode mode = DiscountMode::Discount;
    std::vector<int32_t> advancementIds;  // offered
    std::vector<int32_t> fieldCardIds;    // the seat's field, in its order
    DialogSource source;
    int32_t discount = 0;  // the discount mode only
};
using PlacementsCallback = std::function<void(std::optional<std::vector<DiscountPlacement>>)>;

// The placements as the base's task carries them, and back.
std::vector<int32_t> FlattenPlacements(const std::vector<DiscountPlacement>& placements);
std::vector<DiscountPlacement> UnflattenPlacements(const std::vector<int32_t>& ids);

class KTDiscountAdvancementDialogRoot;

// An offered Advancement: the market-style card with its cost shown discounted, a glow while it
// may be picked up, and the lifted mark.
class DiscountAdvancementEntry : public DiscardAdvancementEntry {
    Q_OBJECT
    Q_PROPERTY(bool purchasable READ IsPurchasable NOTIFY discountChanged)
    Q_PROPERTY(bool lifted READ IsLifted NOTIFY discountChanged)
    Q_PROPERTY(int shownCost READ ShownCost NOTIFY discountChanged)
    // 0 in its row, 1 lifted out of it; eased on the board's clock.
    Q_PROPERTY(double liftOffset READ liftOffset WRITE setLiftOffset NOTIFY discountChanged)
    // The layout's item of the entry (set by the layout), and whether its card is still hopping
    // back into the row (the row leaves its place empty meanwhile).
    Q_PROPERTY(QQuickItem* place READ Place WRITE SetPlace NOTIFY discountChanged)
    Q_PROPERTY(bool hopping READ IsHopping NOTIFY discountChanged)
public:
    DiscountAdvancementEntry(const CardViewServices& services, QObject* parent)
        : DiscardAdvancementEntry(services, parent), _tweens(services.tweens) {}
    ~DiscountAdvancementEntry() override {
        if (_lift) _lift->Kill(false);
    }
    // The dialog holding the focus; presses go nowhere without one. `view`: a zoom, not a lift.
    std::function<void(DiscountAdvancementEntry*, bool view)> DelegateDiscountAdvancementPressed;

    void SetPurchaseable(bool p);
    void SetLifted(bool lifted);
    void SetShownCost(int cost);
    // A press (pointer or submit): lifts it when purchasable (the dialog decides). Hides the
    // base's press, so the shared entry card of the layouts reaches the discount dialog.
    Q_INVOKABLE void OnPressed();
    bool IsPurchasable() const { return _purchasable; }
    bool IsLifted() const { return _lifted; }
    int ShownCost() const { return _shownCost; }
    double liftOffset() const { return _liftOffset; }
    void setLiftOffset(double o) {
        _liftOffset = o;
        emit discountChanged();
    }
    QQuickItem* Place() const { return _place; }
    void SetPlace(QQuickItem* place) { _place = place; emit discountChanged(); }
    bool IsHopping() const { return _hopping; }
    void SetHopping(bool on) {
        if (_hopping == on) return;
        _hopping = on;
        emit discountChanged();
    }

signals:
    void discountChanged();

private:
    TweenRunner* _tweens;
    TweenPtr _lift;
    bool _purchasable = false, _lifted = false, _hopping = false;
    int _shownCost = 0;
    double _liftOffset = 0;
    QPointer<QQuickItem> _place;
};

// A field card of the sandbox as a placement target: the glow when it may take the lifted
// Advancement, faded when it may not.
class DiscountFieldCardEntry : public DiscardCardEntry {
    Q_OBJECT
    Q_PROPERTY(bool validTarget READ IsValidTarget NOTIFY targetChanged)
    Q_PROPERTY(bool inPurchaseState READ InPurchaseState NOTIFY targetChanged)
    Q_PROPERTY(QQuickItem* place READ Place WRITE SetPlace NOTIFY targetChanged)  // the layout's item
public:
    DiscountFieldCardEntry(const CardViewServices& services, QObject* parent) : DiscardCardEntry(services, parent) {}
    std::function<void(DiscountFieldCardEntry*)> DelegateDeckCardPressed;

    void HighlightIfValid(bool valid);
    void StopHighlight();
    void SetInPurchaseState(bool on);
    // A press: with an entry lifted, the placement here is tried (hides the base's press too).
    Q_INVOKABLE void OnPressed();
    bool IsValidTarget() const { return _valid; }
    bool InPurchaseState() const { return _inPurchase; }
    QQuickItem* Place() const { return _place; }
    void SetPlace(QQuickItem* place) { _place = place; emit targetChanged(); }

signals:
    void targetChanged();

private:
    bool _valid = false, _inPurchase = false;
    QPointer<QQuickItem> _place;
};

class KTDiscountAdvancementDialogRoot : public CardActionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* fieldCards READ fieldModel CONSTANT)
    Q_PROPERTY(QObject* offered READ offeredModel CONSTANT)
    Q_PROPERTY(bool resetInteractable READ ResetInteractable NOTIFY sandboxChanged)
    Q_PROPERTY(bool lifting READ IsLifting NOTIFY sandboxChanged)
    // The pad's cursor: an offered entry, a field card (while lifting) or the confirm key.
    Q_PROPERTY(QObject* padCursor READ padCursor NOTIFY sandboxChanged)
    Q_PROPERTY(bool padOnConfirm READ PadOnConfirm NOTIFY sandboxChanged)
    Q_PROPERTY(bool padOnReset READ PadOnReset NOTIFY sandboxChanged)
    Q_PROPERTY(QString budgetText READ budgetText NOTIFY sandboxChanged)
    Q_PROPERTY(QString resetText READ resetText NOTIFY textsChanged)
    Q_PROPERTY(QObject* hop READ hopObject CONSTANT)
public:
    static constexpr double kPlaceHopSeconds = 0.1, kUndoHopSeconds = 0.5;
    KTDiscountAdvancementDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTDiscountAdvancementDialogRoot() override;

    // Opens a run. A request that cannot be shown (nothing offered, no field card, an id not in
    // the game, no such seat) answers "cancelled" at once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const DiscountAdvancementDialogRequest& request,
                                                          GameState& gameState, PlacementsCallback callback = {});

    // Pressing an offered entry: a view press zooms (not shown here), any other lifts it while
    // purchasable and nothing is placed that blocks it.
    void PressEntry(DiscountAdvancementEntry* entry, bool view);
    // The lifted entry goes back to its row.
    Q_INVOKABLE void CancelPurchaseAdvancement();
    // A field card pressed: with an entry lifted, the placement there is tried.
    void PressFieldCard(DiscountFieldCardEntry* card);
    // Dragging: the start lights the cards that may take it; the end over a card tries it there,
    // over nothing (null) puts it back.
    void DragStart(DiscountAdvancementEntry* entry);
    void DragEnd(DiscountAdvancementEntry* entry, DiscountFieldCardEntry* over);
    Q_INVOKABLE void ResetPurchase();
    // The pad and the keyboard ("UILeft", "UIRight", "UISubmit" while focused): left and right
    // walk the offered row, then the undo key (while there is a placement) and the confirm key,
    // or, with an entry lifted, the field cards that may take it; submit lifts (a purchasable
    // entry), zooms (any other), places, undoes or confirms what the cursor is on.
    void PadMove(int step);
    void PadSubmit();
    QObject* padCursor() const;
    bool PadOnConfirm() const;
    bool PadOnReset() const;
    // Inert while an entry is lifted: the cancel action puts the entry back then.
    Q_INVOKABLE void OnCancelPressed() override;

    const DiscountSandbox* Sandbox() const { return _sandbox.get(); }
    std::vector<DiscountFieldCardEntry*> FieldEntries() const { return _fieldEntries.Shown(); }
    const std::vector<DiscountAdvancementEntry*>& OfferedEntries() const { return _offered; }
    DiscountAdvancementEntry* Lifted() const { return _lifted; }
    bool ResetInteractable() const { return _sandbox && !_sandbox->Placements().empty(); }
    bool IsLifting() const { return _lifted != nullptr; }
    QString budgetText() const;
    QString resetText() const { return Text(QStringLiteral("ui_button_undo_placement")); }
    QObject* fieldModel() const { return _fieldModel; }
    QObject* offeredModel() const { return _offeredModel; }
    CardHop* Hop() const { return _hop; }
    QObject* hopObject() const { return _hop; }

signals:
    void sandboxChanged();

protected:
    void Complete() override;
    void Cancel() override;
    void Cleanup() override;
    void FocusGained() override;
    void FocusLost() override;

private:
    void TryPlace(DiscountAdvancementEntry* entry, DiscountFieldCardEntry* card);
    void Lift(DiscountAdvancementEntry* entry);
    void Drop(bool cancelled);
    void HighlightFor(const DiscountAdvancementEntry* entry);
    void StopHighlights();
    DiscountAdvancementEntry* TakeEntry(int32_t advancementId);
    void ReorderCommons();
    void UpdatePurchaseableAdvancements();
    void UpdateButtons();
    void InstallHandlers(bool on);
    void FreeSandbox();
    int32_t FieldIndexOf(int32_t cardId) const;
    std::vector<DiscountFieldCardEntry*> PadTargets() const;
    // The Advancement's card hops between two of the layout's items; `landing` shows again after.
    void StartHop(int32_t advancementId, QQuickItem* from, std::function<QQuickItem*()> to, double seconds,
                  DiscountAdvancementEntry* landing);
    Routine HopRoutine(QQuickItem* from, std::function<QQuickItem*()> to, double seconds,
                       QPointer<DiscountAdvancementEntry> landing);

    GameState* _gs = nullptr;
    int _seat = 0;
    std::unique_ptr<DiscountSandbox> _sandbox;
    EntryPool<DiscountFieldCardEntry> _fieldEntries;
    std::vector<DiscountAdvancementEntry*> _offered, _spare;
    ObjectListModel* _fieldModel;
    ObjectListModel* _offeredModel;
    CardHop* _hop;
    DiscardAdvancementEntry* _hopCard;
    DiscountAdvancementEntry* _lifted = nullptr;
    bool _focused = false;
    int _padCursor = 0;
    bool _padActive = false;  // the cursor shows once the pad or the keyboard is used
    int _padHook = 0;
};

}  // namespace kt
