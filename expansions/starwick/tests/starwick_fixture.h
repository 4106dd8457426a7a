#pragma once
// The Starwick set's card data merged with the base set's, loaded with the set's abilities, for
// the rigged games of the ability tests.

#include <memory>

#include "controller/tests/ability_fixture.h"
#include "expansions/starwick/starwick_module.h"
#include "rules/ability_registry.h"
#include "rules/card_loader.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt::test {

// A local human who answers every dialog at once: the flip is taken, the last offered card gets
// its modifier, the multi-discard takes the first `Picks` cards and declines the rest of its
// series; counts the dialogs.
class HumanStandIn final : public SilentUIDelegate {
public:
    explicit HumanStandIn(GameController& c) : _c(c) {}
    int Asked = 0;
    int Picks = 1;
    bool Cancel = false;
    std::vector<CardRef> LastOffer;

    Routine RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) override {
        ++Asked;
        if (!Cancel)
            _c.EnqueueAction(std::make_shared<DecisionManaTokenAction>(
                player.Seat(), eAmuletState::Active, source.Type(), source.ID));
        co_return;
    }

    // The multi-discard: the first `Picks` cards (its action declines the rest of its series);
    // the card to modify: the last one offered.
    Routine Present(const Prompt& prompt, Answer& answer) override {
        const auto* cards = std::get_if<CardChoicePrompt>(&prompt);
        if (!cards) return {};
        ++Asked;
        LastOffer.clear();
        for (int32_t id : cards->Ids) LastOffer.push_back(CardRef(id));
        if (Cancel || cards->Ids.empty()) {
            answer.Decline();
            return {};
        }
        if (!cards->Several) {
            answer.Give(std::vector<int32_t>{cards->Ids.back()});
            return {};
        }
        const auto n = std::min<std::size_t>(cards->Ids.size(), static_cast<std::size_t>(std::max(Picks, 0)));
        answer.Give(std::vector<int32_t>(cards->Ids.begin(), cards->Ids.begin() + static_cast<std::ptrdiff_t>(n)));
        return {};
    }

private:
    GameController& _c;
};

inline AbilityRegistry StarwickRegistry() {
    AbilityRegistry r;
    r.RegisterFramework();
    BaseSetModule().RegisterAbilities(r);
    StarwickSetModule().RegisterAbilities(r);
    return r;
}

struct StarwickCatalogue {
    std::shared_ptr<CardBundle> Base, Set;
    std::shared_ptr<const ComponentRepository> Merged;
};

inline const StarwickCatalogue& Starwick() {
    static const StarwickCatalogue c = [] {
        const AbilityRegistry registry = StarwickRegistry();
        StarwickCatalogue out;
        out.Base = std::make_shared<CardBundle>(CardBundle::Load(
            SourceDir() / "assets/bundles/cards", registry, eAbilityBinding::Strict));
        out.Set = std::make_shared<CardBundle>(CardBundle::Load(
            SourceDir() / "assets/bundles/starwick", registry, eAbilityBinding::Strict));
        out.Merged = out.Base->Repository("ComponentRepository")
                         ->AddExpansion(*out.Set->BasicRepository("StarwickRepository"), true, true);
        return out;
    }();
    return c;
}

inline std::shared_ptr<PersistentGameState> StarwickPersistent(std::vector<ePlayerType> types,
                                                               int32_t seed = 31) {
    auto p = FreshPersistent(std::move(types), 26, seed);
    p->Config->EnabledExpansions = Expansions::Starwick;
    return p;
}

inline RiggedGame StartStarwick(std::shared_ptr<PersistentGameState> persistent,
                                ScriptedChooser& chooser, const Rig& rig, Turn::ePhase phase) {
    return StartRigged(std::move(persistent), chooser, rig, phase, Starwick().Merged);
}

}  // namespace kt::test
