/*
 * Gives ability tests everything for a two-set game: a registry, a shared catalogue, a starting
 * state and a scripted human. StartBriarmoor passes the merged repository to StartRigged; the
 * catalogue behind it is built on first use and shared by later games in the same process.
 * BriarmoorHuman replies either through the Answer it is handed or by queueing a decision action
 * on the controller, so it must be built with the controller of the game it plays in. What it was
 * offered stays in its public fields for the test to inspect.
 */
#pragma once
// The Briarmoor set's card data merged with the base set's (leaders included), loaded with the
// set's abilities, for the rigged games of the ability tests.

#include <memory>

#include "controller/tests/ability_fixture.h"
#include "expansions/briarmoor/briarmoor_module.h"
#include "rules/ability_registry.h"
#include "rules/card_loader.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt::test {

// A local human who answers every dialog at once and counts them. Cancel declines where the
// answer has a declined form; otherwise the first offered option is taken.
class BriarmoorHuman final : public SilentUIDelegate {
public:
    explicit BriarmoorHuman(GameController& c) : _c(c) {}
    int Asked = 0;
    bool Cancel = false;
    // The offer lists and LastMax are overwritten only by dialogs that carry such data, so after a
    // different kind of dialog they still hold the earlier values.
    std::vector<CardRef> LastOffer;
    std::vector<AdvancementRef> LastCommons;
    // -1 means no dialog with a maximum has been seen yet, which keeps it distinct from a real
    // maximum of 0.
    int32_t LastMax = -1;

    // Burrow Wyrm: into the deck; a choice of cards: the first ones, up to its maximum; the
    // others declined.
    Routine Present(const Prompt& prompt, Answer& answer) override {
        ++Asked;
        // Handled before Cancel is looked at, so a resource choice is accepted even when Cancel is
        // set.
        if (std::holds_alternative<ChoicePrompt>(prompt)) {  // a resource choice: the first
            answer.Give(true);
            return {};
        }
        const auto* cards = std::get_if<CardChoicePrompt>(&prompt);
        if (Cancel || (!cards && !std::holds_alternative<BurrowWyrmPrompt>(prompt))) answer.Decline();
        else if (!cards) answer.Give(true);
        else {
            // The smaller of the two counts keeps the iterator range inside the list: 5 ids with a
            // maximum of 2 give the first two, 1 id with a maximum of 2 gives that one.
            const auto n = std::min<std::size_t>(cards->Ids.size(), static_cast<std::size_t>(cards->MaxSelections));
            answer.Give(std::vector<int32_t>(cards->Ids.begin(), cards->Ids.begin() + static_cast<std::ptrdiff_t>(n)));
        }
        // The offer is recorded whether it was accepted or declined, so a test can check it with
        // Cancel set too.
        if (cards) {
            LastMax = cards->MaxSelections;
            if (cards->Kind == CardChoicePrompt::Items::Advancements) {
                LastCommons.clear();
                for (int32_t id : cards->Ids) LastCommons.push_back(AdvancementRef(id));
            } else {
                LastOffer.clear();
                for (int32_t id : cards->Ids) LastOffer.push_back(CardRef(id));
            }
        }
        return {};
    }
    Routine RunCurrencyExchangeDialog(const CurrencyMapFunc& f, eAbilityBenefits, int32_t,
                                      int32_t max, eAbilityBenefits, Player& player,
                                      IPhysicalCard& source) override {
        ++Asked;
        LastMax = max;
        // Spends the largest even amount of Mana: a maximum of 5 gives 5 - 1 = 4, and a maximum of
        // 1 gives 0. Cancel also spends 0, and the action is still queued with f of zero.
        const Currency spent = Currency::Zero.With(&Currency::Mana, Cancel ? 0 : max - max % 2);
        _c.EnqueueAction(std::make_shared<DecisionResourceModAction>(
            player.Seat(), kNullCardId, f(spent), source.Type(), source.ID));
        co_return;
    }
    Routine RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                 Player&) override {
        ++Asked;
        // A refusal is an action as well, carrying kNullCardId in place of the card.
        _c.EnqueueAction(std::make_shared<DecisionDiscardAction>(
            player.Seat(), Cancel ? kNullCardId : card.ID, source.Type(), source.ID, false));
        co_return;
    }
    Routine RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards, Player& player,
                                             Currency mod, IPhysicalCard& source) override {
        ++Asked;
        LastOffer = cards;
        // An empty list counts as a refusal, which also keeps front() from being called on an
        // empty vector.
        const bool no = Cancel || cards.empty();
        _c.EnqueueAction(std::make_shared<DecisionResourceModAction>(
            player.Seat(), no ? kNullCardId : cards.front().ID, no ? Currency::Zero : mod,
            source.Type(), source.ID));
        co_return;
    }
    // Queues no decision: only the count and the offered list are left for the test to check.
    Routine RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                                 int32_t, Player&, IPhysicalCard&,
                                                 IPhysicalCard&) override {
        ++Asked;
        LastCommons = commons;
        co_return;
    }

private:
    GameController& _c;
};

inline AbilityRegistry BriarmoorRegistry() {
    AbilityRegistry r;
    r.RegisterFramework();
    BaseSetModule().RegisterAbilities(r);
    BriarmoorSetModule().RegisterAbilities(r);
    return r;
}

struct BriarmoorCatalogue {
    std::shared_ptr<CardBundle> Base, Set;
    std::shared_ptr<const ComponentRepository> Merged;
};

inline const BriarmoorCatalogue& Briarmoor() {
    // The function-local static runs the loading once; later calls return the same object, so
    // tests must treat it as shared and read-only.
    static const BriarmoorCatalogue c = [] {
        const AbilityRegistry registry = BriarmoorRegistry();
        BriarmoorCatalogue out;
        out.Base = std::make_shared<CardBundle>(CardBundle::Load(
            SourceDir() / "assets/bundles/cards", registry, eAbilityBinding::Strict));
        out.Set = std::make_shared<CardBundle>(CardBundle::Load(
            SourceDir() / "assets/bundles/briarmoor", registry, eAbilityBinding::Strict));
        // The first true asks for the blank card a leader is sleeved onto; with false the player
        // deck template stays that of the base set.
        out.Merged = out.Base->Repository("ComponentRepository")
                         ->AddExpansion(*out.Set->BasicRepository("BriarmoorRepository"), true, true);
        return out;
    }();
    return c;
}

inline std::shared_ptr<PersistentGameState> BriarmoorPersistent(std::vector<ePlayerType> types,
                                                                int32_t seed = 31) {
    auto p = FreshPersistent(std::move(types), 26, seed);
    // Set on the config after the state is made and before StartBriarmoor receives it.
    p->Config->EnabledExpansions = Expansions::Briarmoor;
    return p;
}

inline RiggedGame StartBriarmoor(std::shared_ptr<PersistentGameState> persistent,
                                 ScriptedChooser& chooser, const Rig& rig, Turn::ePhase phase) {
    return StartRigged(std::move(persistent), chooser, rig, phase, Briarmoor().Merged);
}

}  // namespace kt::test
