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

template <class T>
std::size_t CountOf(const std::vector<ActionPtr>& actions) {
    return static_cast<std::size_t>(std::count_if(actions.begin(), actions.end(), [](const ActionPtr& a) {
        return dynamic_cast<const T*>(a.get()) != nullptr;
    }));
}

}  // namespace kt::test
