// Where the screen refuses to sleeve an Advancement, the game refuses too, and where it lets the
// player go ahead, the game plays the answer: the discount dialog's sandbox, the HUD's highlight
// check and the controller's handlers over one table of a free slot or a taken one, the mana
// spare, exact or short by one, and discounts.

#include <gtest/gtest.h>

#include <algorithm>

#include "controller/decision_actions.h"
#include "controller/legality.h"
#include "controller/tests/ability_fixture.h"
#include "ui/dialogs/discount_sandbox.h"

namespace kt::test {
namespace {

enum class Ask { Purchase, Discount, Free };

struct Case {
    const char* name;
    Ask ask;
    bool slotTaken;
    int32_t discount;
    int32_t manaOverPrice;  // the seat's mana less the price asked: 0 exact, -1 short by one
    bool allowed;
};

// A market Advancement of the first row that costs something and eclipses nothing.
std::optional<AdvancementRef> PricedMarketCard(GameState& gs) {
    for (const auto& slot : gs.Commons.Level1Advancements.Slots) {
        if (!slot) continue;
        const Advancement& adv = slot->GetAdvancement(gs.GetAdvancementIndex());
        if (adv.Data().Cost >= 2 && !adv.Data().Eclipsable()) return *slot;
    }
    return std::nullopt;
}

bool Holds(const Card& card, AdvancementRef ref) {
    const auto& refs = card.AdvancementRefs();
    return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

TEST(PurchaseLegality, TheScreensRefusalIsTheGames) {
    const Case cases[] = {
        {"purchase: mana to spare", Ask::Purchase, false, 0, 1, true},
        {"purchase: mana exact", Ask::Purchase, false, 0, 0, true},
        {"purchase: short by one", Ask::Purchase, false, 0, -1, false},
        {"purchase: the slot taken", Ask::Purchase, true, 0, 5, false},
        {"discount: exact after it", Ask::Discount, false, 1, 0, true},
        {"discount: short by one after it", Ask::Discount, false, 1, -1, false},
        {"discount: the whole price, no mana", Ask::Discount, false, 99, 0, true},
        {"discount: the slot taken", Ask::Discount, true, 1, 5, false},
        {"discount of none: short by one", Ask::Discount, false, 0, -1, false},
        {"free: no mana", Ask::Free, false, 0, 0, true},
        {"free: the slot taken", Ask::Free, true, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static ScriptedChooser chooser;
        RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, nullptr,
                                   Turn::ePhase::Harvest);
        GameState& gs = r.State();
        Player& p = r.Seat(0);
        const std::optional<AdvancementRef> bought = PricedMarketCard(gs);
        ASSERT_TRUE(bought);
        const Advancement& adv = bought->GetAdvancement(gs.GetAdvancementIndex());
        Card& target = p.Field.back().GetCard(gs.GetCardIndex());
        while (!target.AdvancementRefs().empty())
            target.RemoveAdvancement(target.AdvancementRefs()[0], gs.GetAdvancementIndex());
        if (c.slotTaken) {
            Advancement& holder = gs.GetAdvancementIndex().CreateAndAddSingleFromData(adv.Data(), adv.Slot());
            holder.Active = true;
            target.AddAdvancement(AdvancementRef(holder), gs.GetAdvancementIndex());
        }
        const int32_t discount = c.ask == Ask::Free ? adv.Data().Cost : c.discount;
        const int32_t price = std::max(0, target.GetAlteredCost(adv.Data().Cost) - discount);
        const int32_t wanted = std::max(0, price + c.manaOverPrice);
        p.AddCardResourceModifier(CardRef::Null,
                                  Currency::Zero.With(&Currency::Mana, wanted - AvailableResources(p, gs).Mana));
        ASSERT_EQ(AvailableResources(p, gs).Mana, wanted);
        const auto end = static_cast<int32_t>(target.AdvancementRefs().size());

        bool screenAllows = false;
        ActionPtr answer;
        if (c.ask == Ask::Purchase) {
            const PurchaseAdvancementAction purchase(0, bought->ID, target.ID, end);
            // The HUD lights the card by this check; the purchase flow refuses by the fault.
            screenAllows = CanPurchaseAdvancementGiven(gs, purchase, AvailableResources(p, gs));
            EXPECT_EQ(screenAllows, AdvancementPurchaseFault(gs, purchase) == PurchaseFault::None);
            answer = std::make_shared<PurchaseAdvancementAction>(purchase);
        } else {
            const DiscountMode mode = c.ask == Ask::Free ? DiscountMode::Free : DiscountMode::Discount;
            DiscountSandbox box(gs, 0, mode, c.discount, {target.ID}, {bought->ID});
            screenAllows = box.Check(target.ID, bought->ID) == PlacementCheck::Fits;
            const AdvancementRef source = p.Field.front().GetCard(gs.GetCardIndex()).AdvancementRefs()[0];
            answer = std::make_shared<DecisionObtainDiscountedAdvancementAction>(
                0, bought->ID, target.ID, end, discount, Transaction::ePCardType::Advancement, ePCard::Advancement,
                source.ID);
        }
        EXPECT_EQ(screenAllows, c.allowed);
        r.Play(answer);
        EXPECT_EQ(Holds(target, *bought), c.allowed) << "the game played what the screen "
                                                     << (screenAllows ? "allowed" : "refused") << " otherwise";
        if (c.allowed) {
            EXPECT_EQ(AvailableResources(p, gs).Mana, c.manaOverPrice);  // charged the price asked
        }
    }
}

}  // namespace
}  // namespace kt::test
