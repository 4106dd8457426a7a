#pragma once
// The full mounted board of the seeded mid-game harvest (human seat 0) with faked decision
// dialogs and preferences, for the tests of the local player's input flows.

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's

#include <map>
#include <string>

#include "ui/delegate/tests/fake_dialogs.h"

namespace kt::test {

struct FlowBoard : FullBoard {
    FakeDialogs dialogs;
    std::map<std::string, bool> prefs;  // a preference not named here is on

    FlowBoard() {
        delegate->SetDecisionDialogs(&dialogs);
        BoardServices services = delegate->Services();
        services.preference = [this](std::string_view key) {
            auto it = prefs.find(std::string(key));
            return it == prefs.end() || it->second;
        };
        delegate->SetBoardServices(services);
    }
    GameController& Ctl() { return *delegate->Controller(); }
    Player& Seat0() { return State().Players[0]; }
    std::size_t LogSize() { return Ctl().ActionLog().Entries().size(); }
    // The actions played since the log held `from` entries, after a few frames.
    std::vector<ActionPtr> Played(std::size_t from) {
        for (int i = 0; i < 10; ++i) Step();
        std::vector<ActionPtr> out;
        const auto& entries = Ctl().ActionLog().Entries();
        for (std::size_t i = from; i < entries.size(); ++i) out.push_back(entries[i]->Action);
        return out;
    }
    // Seat 0 gets `mana` more mana and `spirits` more of each spirit to spend this turn (a
    // negative spending); negative values take them away.
    void Purse(int32_t mana, int32_t spirits) {
        Currency purse;
        purse.Mana = -mana;
        purse.AnimalSpirit = purse.ForestSpirit = purse.SkySpirit = purse.WildSpirit = -spirits;
        Seat0().CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
    }
};

// Puts the first card of `row`'s pile that `want` takes on sale in the row's first slot; the
// card that was there goes into the pile in its place. Its id; kNullCardId when none is wanted.
template <class Ref, class Want>
int32_t PutOnSale(CommonsRow<Ref>& row, Want want) {
    if (!row.Deck || row.Slots.empty() || !row.Slots[0]) return kNullCardId;
    std::vector<Ref> pile = row.Deck->Cards.ToList();
    for (Ref& r : pile)
        if (want(r)) {
            std::swap(r, *row.Slots[0]);
            row.Deck->Cards = CowQueue<Ref>(pile);
            return row.Slots[0]->ID;
        }
    return kNullCardId;
}

// Takes the first card of `row`'s pile that `want` takes out of the pile. Its id, or kNullCardId.
template <class Ref, class Want>
int32_t TakeFromPile(CommonsRow<Ref>& row, Want want) {
    if (!row.Deck) return kNullCardId;
    std::vector<Ref> pile = row.Deck->Cards.ToList();
    for (auto it = pile.begin(); it != pile.end(); ++it)
        if (want(*it)) {
            const int32_t id = it->ID;
            pile.erase(it);
            row.Deck->Cards = CowQueue<Ref>(pile);
            return id;
        }
    return kNullCardId;
}

template <class T>
std::size_t CountOf(const std::vector<ActionPtr>& actions) {
    return static_cast<std::size_t>(std::count_if(actions.begin(), actions.end(), [](const ActionPtr& a) {
        return dynamic_cast<const T*>(a.get()) != nullptr;
    }));
}

}  // namespace kt::test
