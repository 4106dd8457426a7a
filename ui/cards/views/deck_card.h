#pragma once
// A deck card on screen: the sleeve, up to three Advancement slots and a leader slot, and the
// vertical ability at the top. The base decides which vertical ability the card shows; the
// generic view keeps one slot view per slot guide of the card template, sleeves each
// Advancement into its slot, flips a leader when it is upgraded, shows lent abilities and
// temporary resource modifiers, and highlights what can be used.
//
// The view reads the game state and never writes it: what it shows of a modifier or a lent
// ability is its own presentation copy, gone with RemoveTemporary… or the next Init.
// contentChanged tells a copy of the card shown elsewhere (its zoom) that what the view shows of
// the game has changed.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

#include "rules/card.h"
#include "rules/game_state.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/cards/views/vertical_ability.h"

namespace kt {

class ADeckCardUI : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sleeveImage READ sleeveImage NOTIFY changed)
    Q_PROPERTY(bool sleeveShown READ sleeveShown NOTIFY changed)
    Q_PROPERTY(QString cardBackImage READ cardBackImage NOTIFY changed)
    Q_PROPERTY(bool cardBackShown READ cardBackShown NOTIFY changed)
    Q_PROPERTY(QObject* verticalAbility READ verticalAbilityObject CONSTANT)
    Q_PROPERTY(bool usable READ IsHighlightedUsable NOTIFY changed)
    Q_PROPERTY(bool verticalAbilityShown READ verticalAbilityShown NOTIFY changed)
public:
    ADeckCardUI(const CardViewServices& services, QObject* parent);

    virtual void FreeResources() = 0;
    virtual bool HasAdvancements() const = 0;
    void Init(kt::CardRef card, int owningPlayerIdx, GameState& gameState) { Init(card, nullptr, owningPlayerIdx, gameState); }
    virtual void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) = 0;
    virtual void InitForDeckBrowser(kt::CardRef card, const AdvancementIndex& advIndex, const CardIndex& cardIndex) = 0;
    virtual void AddAdvancement(AdvancementRef advancement, bool addedByPurchase) = 0;
    virtual void RemoveAdvancement(AdvancementRef advancement) = 0;
    // The flip: edge-on in 0.05 s, the swap, back in 0.05 s. The caller waits on the tween.
    virtual TweenPtr UpgradeLeader(AdvancementRef leader) = 0;
    virtual void UpdateVerticalAbility();
    virtual void InitTemporaryAbility(bool minimiseDescription) = 0;
    virtual void RemoveTemporaryAbility() = 0;
    virtual void InitTemporaryResourceModifier(const Currency& additionalCurrency, bool checkSlotRequirement) = 0;
    virtual void AddTemporaryResourceModifier(const Currency& additionalCurrency, bool checkSlotRequirement) = 0;
    virtual void RemoveTemporaryResourceModifier() = 0;
    virtual bool HighlightUsableAdvancements(Player& player, GameState& gameState) = 0;
    virtual void StopAdvancementHighlight() = 0;
    virtual void ShowSlots(double duration) = 0;
    virtual void HideSlots(double duration) = 0;

    const kt::Card& Card() const;
    VerticalAbilityUI* GetVerticalAbilityUI() const { return _verticalAbilityUI; }
    const Currency& GetCurrentModifier() const { return _modifier; }
    void SetVerticalAbilityVisible(bool visible) { _verticalShown = visible; emit changed(); }
    void SetTopVerticalAbilityVisible(bool visible);
    void SetSleeveImage(const QString& s) { _sleeve = s; emit changed(); }
    void SetSleeveImageActive() { _sleeveShown = true; emit changed(); }
    void SetSleeveImageInactive() { _sleeveShown = false; emit changed(); }
    void SetCardBackImage(const QString& s) { _back = s; emit changed(); }
    void SetCardBackImageActive() { _backShown = true; emit changed(); }
    void SetCardBackImageInactive() { _backShown = false; emit changed(); }

    int OwningPlayerIdx = 0;
    kt::CardRef CardRef;
    bool IsHighlightedUsable() const { return _highlightedUsable; }
    bool HasCurrencyModifier = false;
    eSlot SelectedSlot = eSlot::Upper;

    QString sleeveImage() const { return _sleeve; }
    bool sleeveShown() const { return _sleeveShown; }
    QString cardBackImage() const { return _back; }
    bool cardBackShown() const { return _backShown; }
    QObject* verticalAbilityObject() const { return _verticalAbilityUI; }
    bool verticalAbilityShown() const { return _verticalShown; }

signals:
    void changed();
    // What the card shows of the game changed: its card, an Advancement sleeved or taken off, a
    // leader's side, a lent ability or a modifier; or the view let its card go (FreeResources).
    void contentChanged();

protected:
    int OwnerClan() const;
    Player* Owner() const;
    const CardViewServices* _services;
    VerticalAbilityUI* _verticalAbilityUI;
    const CardIndex* _index = nullptr;
    GameState* _gameState = nullptr;
    bool _highlightedUsable = false;
    Currency _modifier;
    QString _sleeve, _back;
    bool _sleeveShown = true, _backShown = false, _verticalShown = true;
};

class DeckCardUI : public ADeckCardUI {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> slotViews READ slotViews NOTIFY slotsChanged)
public:
    // Makes a slot view (a leader's when `leader` is set); the default makes the standard views.
    using SlotFactory = std::function<AInlineAdvancementUI*(bool leader, QObject* parent)>;
    DeckCardUI(const CardViewServices& services, QObject* parent, SlotFactory factory = {});

    void FreeResources() override;
    bool HasAdvancements() const override;
    using ADeckCardUI::Init;
    void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) override;
    void InitForDeckBrowser(kt::CardRef card, const AdvancementIndex& advIndex, const CardIndex& cardIndex) override;
    void AddAdvancement(AdvancementRef advancement, bool addedByPurchase) override;
    // A leader leaves its own slot (the leader key); the other slots keep what they show.
    void RemoveAdvancement(AdvancementRef advancement) override;
    TweenPtr UpgradeLeader(AdvancementRef leader) override;
    void InitTemporaryAbility(bool minimiseDescription) override;
    void RemoveTemporaryAbility() override;
    void InitTemporaryResourceModifier(const Currency& additionalCurrency, bool checkSlotRequirement) override;
    void AddTemporaryResourceModifier(const Currency& additionalCurrency, bool checkSlotRequirement) override;
    void RemoveTemporaryResourceModifier() override;
    bool HighlightUsableAdvancements(Player& player, GameState& gameState) override;
    void StopAdvancementHighlight() override;
    void ShowSlots(double duration) override;
    void HideSlots(double duration) override;

    // The slot view of an Advancement (the leader key for a leader); none when the template has
    // no guide for its slot (logged).
    AInlineAdvancementUI* GetAdvancementUI(AdvancementRef advRef) const;
    AInlineAdvancementUI* SlotView(eSlot key) const;
    std::vector<const Advancement*> GetAllAdvancements() const;
    void ToggleDisplayAdvancementDescriptions(bool toggle);
    const std::vector<std::pair<eSlot, AInlineAdvancementUI*>>& Slots() const { return _slots; }
    QList<QObject*> slotViews() const;

signals:
    void slotsChanged();

private:
    void InitAdvancementSlots(kt::CardRef card);
    AInlineAdvancementUI* FindAvailableSlotForTemporaryResourceModifier(bool checkSlotRequirement);
    eSlot KeyOf(AdvancementRef ref) const;
    SlotFactory _factory;
    std::vector<std::pair<eSlot, AInlineAdvancementUI*>> _slots;  // in slot-guide order
    TweenPtr _flip;
};

}  // namespace kt
