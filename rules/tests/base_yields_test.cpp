// The base set's fixed-yield abilities, each on a small field built from the catalogue's own
// designs: what the seat's harvest yields with the card in play, and how the computer rates the
// design for a card with two free slots.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/card.h"
#include "rules/card_loader.h"
#include "rules/tarn_card.h"
#include "rules/tests/base_bundle.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

// Loaded at the first call and kept for the rest of the program, so the tests can hold on to
// designs found in it.
const CardBundle& Base() { return test::BaseCardBundle(); }

using Card_ = std::vector<std::string>;  // the designs on one field card, in slot order

// Works on seat 0 of a two-seat state. Designs come from the catalogue by name, so a change of
// their data shows up in the expected values below.
class BaseYields : public ::testing::Test {
protected:
    void SetUp() override { gs = test::NewState(2); }
    void TearDown() override { gs->Free(); }

    Player& P() { return gs->Players[0]; }

    // The slot follows from the position in the list: first Upper, then Middle, then Lower. A list
    // may hold at most three names, since the slot is read from a three-entry array without a
    // range check.
    CardRef NewCard(const Card_& designs) {
        CardIndex& cards = gs->GetCardIndex();
        Card& card = cards.Add(Card::Create(cards.GetNextId(), 0));
        const eSlot slots[] = {eSlot::Upper, eSlot::Middle, eSlot::Lower};
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const AdvancementDataPtr data = Base().FindAdvancement(designs[i]);
            // A name the catalogue does not know stops the test with that name in the message
            // instead of dereferencing a null pointer.
            if (!data) throw std::logic_error("no design " + designs[i]);
            Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*data, slots[i]);
            // Made active before it is added, so the card's ability list counts it without a later
            // call to UpdateAllAbilities.
            adv.Active = true;
            card.AddAdvancement(AdvancementRef(adv), gs->GetAdvancementIndex());
        }
        return CardRef(card);
    }
    // Gives seat 0 an active Tarn card. The card is created from a raw pointer to the design,
    // which is found in the static bundle and so outlasts the game state.
    void GiveTarn(const std::string& design) {
        const TarnCardDataPtr data = Base().FindTarnCard(design);
        if (!data) throw std::logic_error("no design " + design);
        TarnCardIndex& tarns = gs->GetTarnCardIndex();
        TarnCard& t = tarns.Add(TarnCard::Create(tarns.GetNextId(), data.get()));
        t.Active = true;
        P().TarnCards.push_back(TarnCardRef(t));
    }

    std::unique_ptr<GameState> gs;
};

using C = Currency;
// In this namespace C is the alias for Currency, so the helper test::C is reached through another
// name. Counters that are not listed stay at zero.
inline Currency Of(std::initializer_list<std::pair<int32_t Currency::*, int32_t>> counters) {
    return test::C(counters);
}

// The whole Currency is compared, so a case must also list what the designs print themselves, and
// a counter that should not be there fails it.
TEST_F(BaseYields, FixedYieldAbilitiesOnSmallFields) {
    struct Case {
        const char* name;
        std::vector<Card_> field;          // the first card carries the design under test
        std::vector<std::string> tarns;    // Tarn cards the seat owns
        Currency yield;                    // the seat's harvest
    };
    // Halves are rounded down: Aurora with three field cards gives 3 / 2 = 1 VP, with four 4 / 2 =
    // 2. Magic Seed does not count its own card, so three field cards give 2 mana. Grovetender's
    // two guardians give 2 of its 3 growth, the third being printed. Woodland Warden's single
    // guardian gives 1 * 2 = 2 VP. The six Tarn cards print 5 * 1 + 2 = 7 final VP.
    const std::vector<Case> cases = {
        {"Aurora: 1 VP for every two field cards",
         {{"Aurora"}, {"MeadowBloom"}, {"MeadowBloom"}}, {},
         Of({{&C::Mana, 3}, {&C::TurnVP, 1}})},
        {"Aurora with four field cards",
         {{"Aurora"}, {"MeadowBloom"}, {"MeadowBloom"}, {"MeadowBloom"}}, {},
         Of({{&C::Mana, 4}, {&C::TurnVP, 2}})},
        {"Magic Seed: 1 mana for each other field card",
         {{"MagicSeed"}, {"FernWhisper"}, {"FernWhisper"}}, {},
         Of({{&C::Decay, 1}, {&C::Mana, 2}, {&C::ForestSpirit, 2}})},
        {"Seedling: its card keeps at most 1 decay",
         {{"Seedling", "RottingLog"}}, {}, Of({{&C::Decay, 1}, {&C::Mana, 2}})},
        {"Lifebringer Seed: no decay on its card",
         {{"LifebringerSeed", "RottingLog", "TangledRoots"}, {"TangledRoots"}}, {},
         Of({{&C::Decay, 1}, {&C::Mana, 2}})},
        {"Gaia's Chosen: final VP for each symbol on its card",
         {{"GaiasChosen", "MeadowBloom", "TangledRoots"}}, {},
         Of({{&C::Decay, 1}, {&C::Mana, 2}, {&C::FinalVP, 3}})},
        {"Feral Chieftain: 1 VP per guardian on its card",
         {{"FeralChieftain", "StoneSentinel"}}, {},
         Of({{&C::Guardian, 2}, {&C::AnimalSpirit, 1}, {&C::Growth, 1}, {&C::TurnVP, 2}})},
        {"Woodland Warden: 2 VP per guardian on its card",
         {{"WoodlandWarden"}}, {}, Of({{&C::Guardian, 1}, {&C::TurnVP, 2}})},
        {"Grovetender: 1 growth per guardian on its card",
         {{"Grovetender", "StoneSentinel"}}, {}, Of({{&C::Guardian, 2}, {&C::Growth, 3}})},
        {"Dawnsinger: 1 mana per guardian on its card",
         {{"Dawnsinger"}}, {}, Of({{&C::Guardian, 1}, {&C::Mana, 1}})},
        {"Grassland: the seat's mana lowered by 1",
         {{"Grassland"}, {"MeadowBloom"}, {"RottingLog"}}, {},
         Of({{&C::Growth, 2}, {&C::TurnVP, 1}, {&C::Mana, 1}, {&C::Decay, 2}})},
        {"the six Tarn cards that give 1 every turn",
         {{"MeadowBloom"}},
         {"AncientLiferoots", "AzureLake", "CascadingFalls", "RadiantPinnacle", "TalonthornDen",
          "PoolOfLight"},
         // and their printed final VP: 1 each, 2 for the Pool of Light
         Of({{&C::Mana, 2}, {&C::Growth, 1}, {&C::SkySpirit, 1}, {&C::ForestSpirit, 1},
             {&C::AnimalSpirit, 1}, {&C::WildSpirit, 1}, {&C::FinalVP, 7}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new state, so no field card, Tarn card or modifier of the previous case
        // can add to its harvest. The old state is freed before it is replaced.
        gs->Free();
        gs = test::NewState(2);
        for (const Card_& card : c.field) P().Field.push_back(NewCard(card));
        for (const std::string& t : c.tarns) GiveTarn(t);
        const Currency got = P().GetEvaluatedResources(*gs);
        EXPECT_EQ(got, c.yield) << got.ToString() << " instead of " << c.yield.ToString();
    }
}

// The design takes 2 off a cost, and the result stops at zero: 5 becomes 3, and 1 becomes 0 rather
// than -1.
TEST_F(BaseYields, EarthchantChorusCheapensWhatItsCardTakes) {
    const CardRef chorus = NewCard({"EarthchantChorus"});
    const CardRef plain = NewCard({"MeadowBloom"});
    EXPECT_EQ(chorus.GetCard(gs->GetCardIndex()).GetAlteredCost(5), 3);
    EXPECT_EQ(chorus.GetCard(gs->GetCardIndex()).GetAlteredCost(1), 0);  // never below nothing
    // The plain card belongs to the same state but pays the full 5, so the reduction comes from
    // the card that carries the design and not from the game.
    EXPECT_EQ(plain.GetCard(gs->GetCardIndex()).GetAlteredCost(5), 5);
}

TEST_F(BaseYields, FreeSlotHeuristicsOfTheFixedYieldDesigns) {
    const float VP = 3, GROWTH = 2, MANA = 5, SPIRIT = 7;
    const CardRef target = NewCard({"MeadowBloom"});  // two slots free
    const Card& cc = target.GetCard(gs->GetCardIndex());
    // Five of the ratings grow with the two free slots: Earthchant Chorus 2 slots * 2 saved * 5 =
    // 20, Dawnsinger 10, Feral Chieftain 6, Grovetender 2 and Woodland Warden 12. Grassland
    // ignores the slots and is worth half a growth, 1.
    const std::vector<std::pair<std::string, float>> rows = {
        {"EarthchantChorus", 2 * 2 * MANA}, {"Dawnsinger", 2 * MANA},
        {"FeralChieftain", 2 * VP},         {"Grovetender", 2 * 0.5f * GROWTH},
        {"WoodlandWarden", 2 * VP * 2},     {"Grassland", GROWTH * 0.5f},
    };
    for (const auto& [design, value] : rows) {
        SCOPED_TRACE(design);
        // The behaviour is taken from the design's data instead of being built by its class, so
        // the test also covers which ability the catalogue gives the design.
        const AdvancementDataPtr data = Base().FindAdvancement(design);
        // An ASSERT, because the next statement dereferences the pointer.
        ASSERT_TRUE(data);
        EXPECT_FLOAT_EQ(data->Behaviour().CalculateFlagsHeuristic(P(), *gs, AdvancementRef(), cc,
                                                                  Currency::Zero, VP, GROWTH,
                                                                  MANA, SPIRIT),
                        value);
    }
}

}  // namespace
}  // namespace kt
