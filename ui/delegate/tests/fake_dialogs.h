/*
 * Stands in for the board's dialogs so that a test can drive a decision flow without any
 * interface. Opening a dialog logs its family and parks the flow's callback in a slot chosen by
 * the type of the answer; some calls also keep a copy of the prompt for inspection. The test then
 * either gives a value, which runs the callback with it, or cancels, which runs it with an empty
 * answer. Either way the slot is emptied before the callback runs, so each callback is used at
 * most once and may itself open the next dialog.
 */
#pragma once
// A fake set of the board's decision dialogs: remembers what was opened and holds the open
// dialog's callback until the test answers or cancels it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/delegate/decision_dialogs.h"

namespace kt::test {

class FakeDialogs final : public IDecisionDialogs {
public:
    // The test fills these sets and choiceOpen by hand. Opening or closing a dialog does not
    // change them, so a test that wants a family to look busy has to say so.
    std::set<PromptFamily> transitioning, active;
    bool choiceOpen = false;
    // Both lists keep call order and repeats, so asking the same question again shows up as a
    // second entry.
    std::vector<PromptFamily> opened, closed;
    std::vector<std::string> refusals;
    CardChoicePrompt select;
    ReorderPrompt reorder;
    ChoicePrompt choice;
    DiscountPrompt discount;
    CurrencyExchangePrompt exchange;
    AbilityPrompt ability;
    PriorityPrompt priority;

    bool IsTransitioning(PromptFamily k) const override { return transitioning.count(k) > 0; }
    bool IsActive(PromptFamily k) const override { return active.count(k) > 0; }
    bool IsChoiceOpen() const override { return choiceOpen; }
    // Records the family but then cancels every held callback, whichever family was named.
    void Close(PromptFamily k) override {
        closed.push_back(k);
        Cancel();
    }
    void ShowRefusal(PromptFamily, const std::string& reason) override { refusals.push_back(reason); }

    void OpenSelectCard(const CardChoicePrompt& r, DecisionAnswer<std::vector<int32_t>> a) override {
        select = r;
        Hold(PromptFamily::SelectCard, _ids, std::move(a));
    }
    void OpenSelectLeader(const LeaderPrompt&, DecisionAnswer<int32_t> a) override {
        Hold(PromptFamily::SelectLeader, _id, std::move(a));
    }
    void OpenSelectAmulet(const AmuletPrompt&, DecisionAnswer<int32_t> a) override {
        Hold(PromptFamily::SelectAmulet, _id, std::move(a));
    }
    void OpenFlipAmulet(const FlipAmuletPrompt&, DecisionAnswer<bool> a) override {
        Hold(PromptFamily::FlipAmulet, _yes, std::move(a));
    }
    void OpenReorderCards(const ReorderPrompt& r, DecisionAnswer<std::vector<int32_t>> a) override {
        reorder = r;
        Hold(PromptFamily::ReorderCards, _ids, std::move(a));
    }
    // This screen takes no callback, so it is logged as opened while Open() stays false.
    void ShowPassDevice(const PassDevicePrompt&) override { opened.push_back(PromptFamily::PassDevice); }
    void OpenChoice(const ChoicePrompt& r, DecisionAnswer<bool> a) override {
        choice = r;
        Hold(PromptFamily::Choice, _yes, std::move(a));
    }
    void OpenAbilityAndResourceGrant(const GrantPrompt&, DecisionAnswer<std::vector<int32_t>> a) override {
        Hold(PromptFamily::AbilityAndResourceGrant, _ids, std::move(a));
    }
    void OpenMoveAdvancement(const MoveAdvancementPrompt&, DecisionAnswer<MoveAdvancementAnswer> a) override {
        Hold(PromptFamily::MoveAdvancement, _move, std::move(a));
    }
    void OpenSelectAbility(const AbilityPrompt& r, DecisionAnswer<AbilityAnswer> a) override {
        ability = r;
        Hold(PromptFamily::SelectAbility, _ability, std::move(a));
    }
    void OpenDiscountAdvancement(const DiscountPrompt& r, DecisionAnswer<std::vector<Placement>> a) override {
        discount = r;
        Hold(PromptFamily::DiscountAdvancement, _placements, std::move(a));
    }
    void OpenCurrencyExchange(const CurrencyExchangePrompt& r, DecisionAnswer<Currency> a) override {
        exchange = r;
        Hold(PromptFamily::CurrencyExchange, _currency, std::move(a));
    }
    void OpenSpiritToWild(const SpiritToWildPrompt&, DecisionAnswer<Currency> a) override {
        Hold(PromptFamily::SpiritToWild, _currency, std::move(a));
    }
    void OpenBurrowWyrm(const BurrowWyrmPrompt&, DecisionAnswer<bool> a) override {
        Hold(PromptFamily::BurrowWyrm, _yes, std::move(a));
    }
    void OpenAdvancementPriority(const PriorityPrompt& r, DecisionAnswer<int32_t> a) override {
        priority = r;
        Hold(PromptFamily::AdvancementPriority, _id, std::move(a));
    }

    // True while a callback waits for its answer, whatever the family.
    bool Open() const { return _ids || _id || _yes || _move || _placements || _currency || _ability; }
    void Ability(AbilityAnswer v) { Give(_ability, v); }
    void Ids(std::vector<int32_t> v) { Give(_ids, std::move(v)); }
    void Id(int32_t v) { Give(_id, v); }
    void Yes(bool v) { Give(_yes, v); }
    void Move(MoveAdvancementAnswer v) { Give(_move, v); }
    void Place(std::vector<Placement> v) { Give(_placements, std::move(v)); }
    void Tokens(Currency v) { Give(_currency, v); }
    void Cancel() {
        auto cancel = [](auto& cb) {
            // A slot that holds nothing is skipped, so cancelling with no dialog open does
            // nothing.
            if (auto taken = std::exchange(cb, nullptr)) taken(std::nullopt);
        };
        cancel(_ids), cancel(_id), cancel(_yes), cancel(_move), cancel(_placements), cancel(_currency), cancel(_ability);
    }

private:
    template <class T>
    void Hold(PromptFamily k, DecisionAnswer<T>& slot, DecisionAnswer<T> a) {
        opened.push_back(k);
        slot = std::move(a);
    }
    template <class T, class V>
    static void Give(DecisionAnswer<T>& slot, V v) {
        // On an empty slot the assertion fails the test and returns at once, so no empty callback
        // is called. It needs a function returning void, as this one does.
        ASSERT_TRUE(slot) << "no such dialog is open";
        std::exchange(slot, nullptr)(T(std::move(v)));
    }
    // One slot serves every family with the same answer type. SelectCard, ReorderCards and
    // AbilityAndResourceGrant share this one, so Ids() answers whichever was opened last; read
    // opened to learn which it was.
    DecisionAnswer<std::vector<int32_t>> _ids;
    DecisionAnswer<int32_t> _id;
    DecisionAnswer<bool> _yes;
    DecisionAnswer<MoveAdvancementAnswer> _move;
    DecisionAnswer<std::vector<Placement>> _placements;
    DecisionAnswer<Currency> _currency;
    DecisionAnswer<AbilityAnswer> _ability;
};

}  // namespace kt::test
