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
    std::set<DecisionDialog> transitioning, active;
    bool choiceOpen = false;
    std::vector<DecisionDialog> opened, closed;
    std::vector<std::string> refusals;
    CardChoiceRequest select;
    ReorderCardsRequest reorder;
    ChoiceRequest choice;
    DiscountAdvancementRequest discount;
    CurrencyExchangeRequest exchange;
    SelectAbilityRequest ability;
    AdvancementPriorityRequest priority;

    bool IsTransitioning(DecisionDialog k) const override { return transitioning.count(k) > 0; }
    bool IsActive(DecisionDialog k) const override { return active.count(k) > 0; }
    bool IsChoiceOpen() const override { return choiceOpen; }
    void Close(DecisionDialog k) override {
        closed.push_back(k);
        Cancel();
    }
    void ShowRefusal(DecisionDialog, const std::string& reason) override { refusals.push_back(reason); }

    void OpenSelectCard(const CardChoiceRequest& r, DecisionAnswer<std::vector<int32_t>> a) override {
        select = r;
        Hold(DecisionDialog::SelectCard, _ids, std::move(a));
    }
    void OpenSelectLeader(const SelectLeaderRequest&, DecisionAnswer<int32_t> a) override {
        Hold(DecisionDialog::SelectLeader, _id, std::move(a));
    }
    void OpenSelectAmulet(const SelectAmuletRequest&, DecisionAnswer<int32_t> a) override {
        Hold(DecisionDialog::SelectAmulet, _id, std::move(a));
    }
    void OpenFlipAmulet(const FlipAmuletRequest&, DecisionAnswer<bool> a) override {
        Hold(DecisionDialog::FlipAmulet, _yes, std::move(a));
    }
    void OpenReorderCards(const ReorderCardsRequest& r, DecisionAnswer<std::vector<int32_t>> a) override {
        reorder = r;
        Hold(DecisionDialog::ReorderCards, _ids, std::move(a));
    }
    void ShowPassDevice(const PassDeviceRequest&) override { opened.push_back(DecisionDialog::PassDevice); }
    void OpenChoice(const ChoiceRequest& r, DecisionAnswer<bool> a) override {
        choice = r;
        Hold(DecisionDialog::Choice, _yes, std::move(a));
    }
    void OpenAbilityAndResourceGrant(const AbilityAndResourceGrantRequest&, DecisionAnswer<std::vector<int32_t>> a) override {
        Hold(DecisionDialog::AbilityAndResourceGrant, _ids, std::move(a));
    }
    void OpenMoveAdvancement(const MoveAdvancementRequest&, DecisionAnswer<MoveAdvancementAnswer> a) override {
        Hold(DecisionDialog::MoveAdvancement, _move, std::move(a));
    }
    void OpenSelectAbility(const SelectAbilityRequest& r, DecisionAnswer<SelectAbilityAnswer> a) override {
        ability = r;
        Hold(DecisionDialog::SelectAbility, _ability, std::move(a));
    }
    void OpenDiscountAdvancement(const DiscountAdvancementRequest& r, DecisionAnswer<std::vector<Placement>> a) override {
        discount = r;
        Hold(DecisionDialog::DiscountAdvancement, _placements, std::move(a));
    }
    void OpenCurrencyExchange(const CurrencyExchangeRequest& r, DecisionAnswer<Currency> a) override {
        exchange = r;
        Hold(DecisionDialog::CurrencyExchange, _currency, std::move(a));
    }
    void OpenSpiritToWild(const SpiritToWildRequest&, DecisionAnswer<Currency> a) override {
        Hold(DecisionDialog::SpiritToWild, _currency, std::move(a));
    }
    void OpenBurrowWyrm(const BurrowWyrmRequest&, DecisionAnswer<bool> a) override {
        Hold(DecisionDialog::BurrowWyrm, _yes, std::move(a));
    }
    void OpenAdvancementPriority(const AdvancementPriorityRequest& r, DecisionAnswer<int32_t> a) override {
        priority = r;
        Hold(DecisionDialog::AdvancementPriority, _id, std::move(a));
    }

    bool Open() const { return _ids || _id || _yes || _move || _placements || _currency || _ability; }
    void Ability(SelectAbilityAnswer v) { Give(_ability, v); }
    void Ids(std::vector<int32_t> v) { Give(_ids, std::move(v)); }
    void Id(int32_t v) { Give(_id, v); }
    void Yes(bool v) { Give(_yes, v); }
    void Move(MoveAdvancementAnswer v) { Give(_move, v); }
    void Place(std::vector<Placement> v) { Give(_placements, std::move(v)); }
    void Tokens(Currency v) { Give(_currency, v); }
    void Cancel() {
        auto cancel = [](auto& cb) {
            if (auto taken = std::exchange(cb, nullptr)) taken(std::nullopt);
        };
        cancel(_ids), cancel(_id), cancel(_yes), cancel(_move), cancel(_placements), cancel(_currency), cancel(_ability);
    }

private:
    template <class T>
    void Hold(DecisionDialog k, DecisionAnswer<T>& slot, DecisionAnswer<T> a) {
        opened.push_back(k);
        slot = std::move(a);
    }
    template <class T, class V>
    static void Give(DecisionAnswer<T>& slot, V v) {
        ASSERT_TRUE(slot) << "no such dialog is open";
        std::exchange(slot, nullptr)(T(std::move(v)));
    }
    DecisionAnswer<std::vector<int32_t>> _ids;
    DecisionAnswer<int32_t> _id;
    DecisionAnswer<bool> _yes;
    DecisionAnswer<MoveAdvancementAnswer> _move;
    DecisionAnswer<std::vector<Placement>> _placements;
    DecisionAnswer<Currency> _currency;
    DecisionAnswer<SelectAbilityAnswer> _ability;
};

}  // namespace kt::test
