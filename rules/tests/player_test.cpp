// A player's piles, routines, evaluations and copy, and the final standings.

#include <gtest/gtest.h>

#include <tuple>

#include "engine/log.h"
#include "engine/routine.h"
#include "foundation/collection_ext.h"
#include "rules/ability_registry.h"
#include "rules/game_state.h"
#include "rules/scoring.h"
#include "rules/tests/recording_ui_delegate.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

using test::C;

// An inline ability with a fixed bonus in the field and another at harvest.
struct PhaseBonus : InlineAdvancementAbilityBehaviour {
    Currency inField, atHarvest;
    PhaseBonus(Currency f, Currency h) : inField(f), atHarvest(h) {}
    Currency WhenInField(Currency, const CardRefList&, Player&, GameState&, const IPhysicalCard&,
                         int32_t, const Advancement&, Exclusions) const override {
        return inField;
    }
    Currency OnHarvest(Currency, const CardRefList&, Player&, GameState&, const IPhysicalCard&,
                       int32_t, const Advancement&, Exclusions) const override {
        return atHarvest;
    }
};

// A post-determining modifier: doubles the mana, or adds one.
struct Doubler : InlineAdvancementAbilityBehaviour {
    // The hook returns what to add to the total, not the new total: for 4 mana it returns 4, which
    // makes 8. Returning twice the mana would triple it.
    Currency PostDeterminingModifier(Currency total) const override {
        return Currency::Zero.With(&Currency::Mana, total.Mana);
    }
};
struct PlusOne : InlineAdvancementAbilityBehaviour {
    Currency PostDeterminingModifier(Currency) const override {
        return Currency::Zero.With(&Currency::Mana, 1);
    }
};

// A harvest yield that cancels every modifier: its decay stays 2 whatever is laid on it.
struct Stubborn : InlineAdvancementAbilityBehaviour {
    Currency OnHarvest(Currency cardYield, const CardRefList&, Player&, GameState&,
                       const IPhysicalCard&, int32_t, const Advancement&,
                       Exclusions) const override {
        // The yield passed in already contains the card's modifiers, so subtracting it undoes
        // them: with a modifier of -2 Decay this returns 4, and -2 + 4 is 2 again. Growth is
        // brought back to 0 in the same way.
        return C({{&Currency::Decay, 2 - cardYield.Decay}, {&Currency::Growth, -cardYield.Growth}});
    }
};

struct TarnYield : TarnCardAbilityBehaviour {
    Currency field, harvest;
    TarnYield(Currency f, Currency h) : field(f), harvest(h) {}
    Currency WhenInField(GameState&, int32_t, const TarnCard&) const override { return field; }
    Currency OnHarvest(GameState&, int32_t, const TarnCard&) const override { return harvest; }
};

// Lays two Decay on its owner when its card comes on deck.
struct DecayOnArrival : InlineAdvancementAbilityBehaviour {
    Routine WhenBroughtOnDeck(AbilityCall call, IPhysicalCard&, Card&) const override {
        // CardRef::Null as the key lays the modifier on the player as a whole, so it counts
        // whichever cards are on deck or in the field.
        call.Owner.AddCardResourceModifier(CardRef::Null, C({{&Currency::Decay, 2}}));
        co_return;
    }
};

class PlayerFixture : public ::testing::Test {
protected:
    // Gives every seat a mana token of its own, all made from one design. The Amulets are created
    // with a raw pointer to that design, so manaToken has to outlive them. The 2 final points
    // belong to the used face.
    void SetUp() override {
        gs = test::NewState(2);
        manaToken = std::make_shared<AmuletData>();
        manaToken->ObjectName = "ManaToken";
        manaToken->ActiveAbility = std::make_shared<AmuletActiveAbilityBehaviour>();
        auto used = std::make_shared<AmuletUsedAbilityBehaviour>();
        used->FinalVP = 2;
        manaToken->UsedAbility = used;
        for (Player& p : gs->Players) {
            p.AmuletRef = AmuletRef(gs->GetAmuletIndex().Add(
                Amulet::Create(gs->GetAmuletIndex().GetNextId(), manaToken.get())));
        }
    }
    // Runs before the fixture's members are destroyed, so the designs that the cards point to
    // still exist while the state is freed.
    void TearDown() override { gs->Free(); }

    Player& P() { return gs->Players[0]; }

    // A card holding one active Advancement per design, in the slots Upper, Middle, Lower.
    CardRef NewCard(std::initializer_list<std::shared_ptr<AdvancementData>> designs) {
        // The card goes into the index but into no pile; the test places it. An empty list gives a
        // card with all slots free, and a fourth design would wrap round to Upper, as the slot is
        // taken modulo 3.
        Card& c = gs->GetCardIndex().Add(Card::Create(gs->GetCardIndex().GetNextId(), 0));
        const eSlot slots[] = {eSlot::Upper, eSlot::Middle, eSlot::Lower};
        int i = 0;
        for (const auto& d : designs) {
            // The Advancement is made from the bare design, so the fixture holds on to the shared
            // pointer; otherwise a design built inline by a test would die with the call.
            keep.push_back(d);
            Advancement& a =
                gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, slots[i++ % 3]);
            a.Active = true;
            c.AddAdvancement(AdvancementRef(a), gs->GetAdvancementIndex());
        }
        return CardRef(c);
    }
    CardRef Printed(Currency c) { return NewCard({test::Design("d", c)}); }
    TarnCardRef NewTarn(std::shared_ptr<TarnCardAbilityBehaviour> ability, int32_t level = 1,
                        int32_t ownershipLimit = -1, Currency cost = Currency::Zero) {
        auto data = std::make_shared<TarnCardData>();
        data->ObjectName = "T";
        data->Ability = ability ? ability : std::make_shared<TarnCardAbilityBehaviour>();
        data->Level = level;
        data->OwnershipLimit = ownershipLimit;
        data->Cost = cost;
        // Tests change the newest design through tarnData.back(), which works after the card is
        // made because the card reads its design through the pointer.
        tarnData.push_back(data);
        TarnCard& t = gs->GetTarnCardIndex().Add(
            TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), data.get()));
        t.Active = true;
        return TarnCardRef(t);
    }

    std::unique_ptr<GameState> gs;
    std::shared_ptr<AmuletData> manaToken;
    std::vector<std::shared_ptr<AdvancementData>> keep;
    std::vector<std::shared_ptr<TarnCardData>> tarnData;
    test::RecordingUIDelegate ui;
};

// --- evaluation ---------------------------------------------------------------------------------

TEST_F(PlayerFixture, OnDeckCardGivesOnlyDecayAndGrowth) {
    P().OnDeck = Printed(C({{&Currency::Mana, 2}, {&Currency::Decay, 1}}));
    const Currency r = P().EvaluateResources(*gs);
    EXPECT_EQ(r.Decay, 1);
    EXPECT_EQ(r.Mana, 0);
}

TEST_F(PlayerFixture, FieldYieldFollowsThePhaseAndNoAnswerIsKeptFromAnEarlierQuestion) {
    auto d = test::Design(
        "p", C({{&Currency::Mana, 1}}), 1,
        std::make_shared<PhaseBonus>(C({{&Currency::Growth, 1}}), C({{&Currency::Mana, 3}})));
    P().Field.push_back(NewCard({d}));
    P().TarnCards.push_back(NewTarn(
        std::make_shared<TarnYield>(C({{&Currency::Decay, 1}}), C({{&Currency::SkySpirit, 1}}))));
    gs->Turn.Phase = Turn::ePhase::Planting;
    gs->HashesTurn = false;  // hashed as the older save versions hash: without the turn's phase
    const uint32_t hash = gs->GetHash();
    const Currency planting = P().GetEvaluatedResources(*gs);
    // The field hooks add Growth 1 and Decay 1 to the printed mana. In the harvest below the
    // harvest hooks take their place: 1 + 3 mana and one SkySpirit, with Growth and Decay gone.
    EXPECT_EQ(planting, C({{&Currency::Mana, 1}, {&Currency::Growth, 1}, {&Currency::Decay, 1}}));
    // The state's digest is the same in the harvest, but the holdings are not.
    gs->Turn.Phase = Turn::ePhase::Harvest;
    // Without equal digests the test would prove nothing: a result stored under the hash alone
    // would now come back as the wrong answer for the new phase.
    ASSERT_EQ(gs->GetHash(), hash);
    EXPECT_EQ(P().GetEvaluatedResources(*gs), C({{&Currency::Mana, 4}, {&Currency::SkySpirit, 1}}));
    gs->Turn.Phase = Turn::ePhase::Discard;
    EXPECT_EQ(P().GetEvaluatedResources(*gs), planting);
}

TEST_F(PlayerFixture, EndOfGamePointsAndExclusions) {
    const CardRef deck = Printed(C({{&Currency::FinalVP, 2}, {&Currency::Mana, 5}}));
    const CardRef discard = Printed(C({{&Currency::NegativeVP, -1}}));
    P().Deck.push_back(deck);
    P().Discard.push_back(discard);
    auto tarnAbility = std::make_shared<TarnCardAbilityBehaviour>();
    const TarnCardRef t = NewTarn(tarnAbility);
    tarnData.back()->FinalVP = 3;
    P().TarnCards.push_back(t);
    Currency r = P().EvaluateResources(*gs);
    // This is 2 from the card in the deck plus 3 from the Tarn card. Negative points have a field
    // of their own and do not lower FinalVP.
    EXPECT_EQ(r.FinalVP, 5);
    EXPECT_EQ(r.NegativeVP, -1);
    EXPECT_EQ(r.Mana, 0);  // only points count off the field
    // An exclusion names a card by its key and drops that card's yield, which leaves the deck's 2
    // points.
    const PCardKey without[] = {t.Key()};
    r = P().EvaluateResources(*gs, without);
    EXPECT_EQ(r.FinalVP, 2);
    // An inactive Tarn card yields nothing.
    t.GetTarnCard(gs->GetTarnCardIndex()).Active = false;
    EXPECT_EQ(P().EvaluateResources(*gs).FinalVP, 2);
}

TEST_F(PlayerFixture, ManaTokenAndAmuletFaces) {
    Amulet& token = *P().Amulet();
    struct Case {
        Amulet::AmuletState state;
        bool amuletsOn;
        int32_t mana, finalVP;
    };
    // With Amulets off the token is worth 1 mana until it is Used. With them on it gives no mana,
    // and the used face's 2 points count in both Using and Used.
    const Case cases[] = {
        {Amulet::AmuletState::Used, false, 0, 0},  {Amulet::AmuletState::Active, false, 1, 0},
        {Amulet::AmuletState::Using, false, 1, 0}, {Amulet::AmuletState::Active, true, 0, 0},
        {Amulet::AmuletState::Used, true, 0, 2},   {Amulet::AmuletState::Using, true, 0, 2},
    };
    for (const Case& c : cases) {
        token.State = c.state;
        gs->Config->EnableAmuletsPerExpansion =
            c.amuletsOn ? Expansions::Skyloom : Expansions::None;
        const Currency r = P().EvaluateResources(*gs);
        EXPECT_EQ(r.Mana, c.mana) << static_cast<int>(c.state) << " " << c.amuletsOn;
        EXPECT_EQ(r.FinalVP, c.finalVP) << static_cast<int>(c.state) << " " << c.amuletsOn;
    }
    token.State = Amulet::AmuletState::Active;
    gs->Config->EnableAmuletsPerExpansion = Expansions::None;
    const PCardKey without[] = {P().AmuletRef->Key()};
    EXPECT_EQ(P().EvaluateResources(*gs, without).Mana, 0);
    // The player-wide modifier is added too.
    P().AddCardResourceModifier(CardRef::Null, C({{&Currency::Mana, 1}}));
    EXPECT_EQ(P().EvaluateResources(*gs).Mana, 2);
}

TEST_F(PlayerFixture, PostDeterminingModifiersApplyByPrecedence) {
    auto doubling = test::Design("x2", Currency::Zero, 1, std::make_shared<Doubler>());
    doubling->PostDeterminingModifierPrecedence = 5;
    auto plusOne = test::Design("+1", Currency::Zero, 1, std::make_shared<PlusOne>());
    plusOne->PostDeterminingModifierPrecedence = 2;
    // The doubling card lies first in the field. Applied in field order the result would be 3 * 2
    // + 1 = 7, so the 8 below can only come from the precedence.
    P().Field = {NewCard({doubling}), Printed(C({{&Currency::Mana, 3}})), NewCard({plusOne})};
    // +1 (precedence 2) before doubling (5): (3 + 1) * 2.
    EXPECT_EQ(P().EvaluateResources(*gs).Mana, 8);
    // Doubling now goes first, at 5 against 7, which gives 3 * 2 + 1. The change to the shared
    // design reaches the card already in the field.
    plusOne->PostDeterminingModifierPrecedence = 7;
    EXPECT_EQ(P().EvaluateResources(*gs).Mana, 7);
}

TEST_F(PlayerFixture, SpoilageCountsDeckAndFieldInFieldFormsAtEveryPhase) {
    struct Case {
        int32_t onDeckDecay, fieldDecay, fieldGrowth, tarnDecay;
        bool spoiled;
    };
    // Decay less Growth spoils from 4 upwards: 1 + 2 = 3 does not, 2 + 2 does, and 5 - 2 needs the
    // Tarn card's 1 to get there.
    const Case cases[] = {{1, 2, 0, 0, false},
                          {2, 2, 0, 0, true},
                          {0, 5, 2, 0, false},
                          {0, 5, 2, 1, true},
                          {4, 0, 1, 0, false}};
    for (const Case& c : cases) {
        Player& p = P();
        p.OnDeck = Printed(C({{&Currency::Decay, c.onDeckDecay}}));
        p.Field = {
            Printed(C({{&Currency::Decay, c.fieldDecay}, {&Currency::Growth, c.fieldGrowth}}))};
        // The harvest hook's Decay of 9 would spoil every case, so counting it in the harvest
        // phase would show at once.
        p.TarnCards = {NewTarn(std::make_shared<TarnYield>(C({{&Currency::Decay, c.tarnDecay}}),
                                                           C({{&Currency::Decay, 9}})))};
        for (Turn::ePhase ph : {Turn::ePhase::Planting, Turn::ePhase::Harvest}) {
            gs->Turn.Phase = ph;
            EXPECT_EQ(p.HasSpoiled(), c.spoiled) << c.onDeckDecay << "/" << c.fieldDecay;
            EXPECT_EQ(p.EvaluateSpoilage(),
                      c.onDeckDecay + c.fieldDecay - c.fieldGrowth + c.tarnDecay);
        }
    }
}

TEST_F(PlayerFixture, AddToFieldInHarvestBalancesDecayAndGrowth) {
    P().Field = {Printed(C({{&Currency::Decay, 3}}))};
    const int32_t before = P().EvaluateSpoilage();
    const CardRef added = Printed(C({{&Currency::Decay, 2}, {&Currency::Mana, 1}}));
    // The modifier cancels the new card's own Decay: 3 + 2 - 2 is still 3, and its mana is left
    // alone. The last argument decides whether the card is added to the latent count.
    P().AddToFieldInHarvest(added, *gs, true);
    EXPECT_EQ(P().Field.back(), added);
    EXPECT_EQ(P().GetCardResourceModifier(added), C({{&Currency::Decay, -2}}));
    EXPECT_EQ(P().EvaluateSpoilage(), before);
    EXPECT_EQ(P().TotalLatentFieldCardsCount, 1);

    const CardRef growing = Printed(C({{&Currency::Growth, 2}}));
    P().AddToFieldInHarvest(growing, *gs, false);
    // Growth is balanced from the other side, by adding 2 Decay and not by taking Growth away.
    EXPECT_EQ(P().GetCardResourceModifier(growing), C({{&Currency::Decay, 2}}));
    EXPECT_EQ(P().TotalLatentFieldCardsCount, 1);
}

TEST_F(PlayerFixture, AddToFieldInHarvestGivesUpOnACardThatIgnoresModifiers) {
    ScopedLogCapture log;
    const CardRef stubborn =
        NewCard({test::Design("s", Currency::Zero, 1, std::make_shared<Stubborn>())});
    // This card's Decay stays 2 under any modifier, so balancing cannot succeed. The call still
    // has to end, and the card goes to the field with one warning.
    P().AddToFieldInHarvest(stubborn, *gs, false);
    EXPECT_EQ(P().Field.back(), stubborn);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ignores decay and growth modifiers"), 1);
}

TEST_F(PlayerFixture, PurchasableAdvancements) {
    auto upper = test::Design("Fertile Soil", Currency::Zero);
    upper->Cost = 1;
    auto priced = test::Design("Priced", Currency::Zero);
    priced->Cost = 4;
    AdvancementIndex& advs = gs->GetAdvancementIndex();
    const auto soil = [&](eSlot s) {
        return AdvancementRef(advs.CreateAndAddSingleFromData(*upper, s));
    };
    gs->Commons.FertileSoils = {soil(eSlot::Upper), soil(eSlot::Upper), soil(eSlot::Lower)};
    const AdvancementRef cheapRow =
        AdvancementRef(advs.CreateAndAddSingleFromData(*upper, eSlot::Middle));
    const AdvancementRef dearRow =
        AdvancementRef(advs.CreateAndAddSingleFromData(*priced, eSlot::Middle));
    gs->Commons.Level1Advancements.Slots = {cheapRow, std::nullopt, dearRow};
    keep.push_back(upper);
    keep.push_back(priced);
    // A card without Advancements has every slot free, so at first cost is what sorts the offers:
    // 3 mana pays for the soils at 1 but not for the card at 4.
    P().Field = {NewCard({})};
    P().AddCardResourceModifier(CardRef::Null, C({{&Currency::Mana, 3}}));

    // Two soils of the same slot are offered once: the list gets the first Upper and the Lower
    // one, ahead of the rows.
    std::vector<AdvancementRef> got = P().EvaluatePurchasableAdvancements(*gs);
    EXPECT_EQ(got, (std::vector<AdvancementRef>{gs->Commons.FertileSoils[0],
                                                gs->Commons.FertileSoils[2], cheapRow}));
    P().AddCardResourceModifier(CardRef::Null, C({{&Currency::Mana, 1}}));
    EXPECT_EQ(P().EvaluatePurchasableAdvancements(*gs).size(), 4u);
    // Spent mana counts against the holdings; the limit of purchases empties the list.
    P().CurrentTurnTransactions.emplace_back(C({{&Currency::Mana, 1}}),
                                             Transaction::ePCardType::Advancement);
    // Of the 4 mana held 1 is spent, and the 3 left put the card at 4 out of reach again.
    EXPECT_EQ(P().EvaluatePurchasableAdvancements(*gs).size(), 3u);
    // The limit looks at the number of transactions: two reach it, and raising
    // MaxAdvancementPurchase to 3 opens it again.
    P().CurrentTurnTransactions.push_back(Transaction::Invalid);  // counted, whatever its validity
    EXPECT_TRUE(P().MaxAdvancementsPurchased());
    EXPECT_TRUE(P().EvaluatePurchasableAdvancements(*gs).empty());
    P().MaxAdvancementPurchase = 3;
    EXPECT_FALSE(P().MaxAdvancementsPurchased());
    // A card with no free slot for the Advancement cannot take it.
    P().Field = {NewCard({test::Design("u", C({{&Currency::Mana, 9}}))})};
    got = P().EvaluatePurchasableAdvancements(*gs);
    for (AdvancementRef a : got) EXPECT_NE(a.GetAdvancement(advs).Slot(), eSlot::Upper);
}

TEST_F(PlayerFixture, PurchasableTarnCardsRespectCostAndOwnershipLimit) {
    const TarnCardRef limited = NewTarn(nullptr, 1, 1, C({{&Currency::AnimalSpirit, 1}}));
    const TarnCardRef dear = NewTarn(nullptr, 2, -1, C({{&Currency::SkySpirit, 3}}));
    gs->TarnCommons.Level1TarnCards.Slots = {limited, std::nullopt, std::nullopt, std::nullopt};
    gs->TarnCommons.Level2TarnCards.Slots = {dear, std::nullopt, std::nullopt, std::nullopt};
    const Currency res = C({{&Currency::AnimalSpirit, 1}, {&Currency::SkySpirit, 1}});
    // One SkySpirit cannot pay a cost of 3, so dear drops out; the empty slots are passed over.
    EXPECT_EQ(P().EvaluatePurchasableTarnCards(*gs, res), (std::vector<TarnCardRef>{limited}));
    // A second card of the same design in the player's hands reaches the limit of 1.
    TarnCard& owned = gs->GetTarnCardIndex().Add(TarnCard::Create(
        gs->GetTarnCardIndex().GetNextId(), &limited.GetTarnCard(gs->GetTarnCardIndex()).Data()));
    // The shared design is what links the two cards: ownership is counted per design and not per
    // card id.
    P().TarnCards.push_back(TarnCardRef(owned));
    EXPECT_TRUE(P().EvaluatePurchasableTarnCards(*gs, res).empty());
    gs->TarnCommons = TarnCommons();
    EXPECT_TRUE(P().EvaluatePurchasableTarnCards(*gs, res).empty());
}

TEST_F(PlayerFixture, FinalVPActivatesFadedFieldAdvancements) {
    const CardRef c = Printed(C({{&Currency::FinalVP, 2}}));
    Advancement& faded = *c.GetCard(gs->GetCardIndex()).Advancements()[0];
    faded.Active = false;
    P().Field = {c};
    P().Deck = {Printed(C({{&Currency::FinalVP, 1}, {&Currency::NegativeVP, -3}}))};
    const TarnCardRef t =
        NewTarn(std::make_shared<TarnYield>(Currency::Zero, C({{&Currency::FinalVP, 1}})));
    tarnData.back()->NegativeVP = -1;
    t.GetTarnCard(gs->GetTarnCardIndex()).Active = false;  // counted active or not
    P().TarnCards = {t};
    P().Amulet()->State = Amulet::AmuletState::Used;  // used face: 2 points
    // The terms are 2 from the field, 1 - 3 from the deck, -1 + 1 from the Tarn card's design and
    // harvest hook, and 2 from the Amulet: 2 in all.
    EXPECT_EQ(P().EvaluateFinalVP(), 2 + (1 - 3) + (-1 + 1) + 2);
    // The evaluation has a lasting effect: it sets the faded Advancement active, so it changes the
    // state it scores.
    EXPECT_TRUE(faded.Active);
}

// --- piles and maps -----------------------------------------------------------------------------

TEST_F(PlayerFixture, WorkshopsKeepOrderAndTakeEveryCopy) {
    Card& owner = P().Field.emplace_back(Printed(Currency::Zero)).GetCard(gs->GetCardIndex());
    const CardRef ownerRef(owner);
    auto d = test::Design("w", Currency::Zero);
    keep.push_back(d);
    Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
    Advancement& b = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
    P().AddToWorkshop(ownerRef, AdvancementRef(a));
    P().AddToWorkshop(ownerRef, AdvancementRef(b));
    P().AddToWorkshop(ownerRef, AdvancementRef(a));
    EXPECT_TRUE(P().WorkshopContains(ownerRef, a));
    EXPECT_FALSE(P().WorkshopContains(CardRef(99), a));
    // Both copies of a go in one call, though a single key comes back, and b stays behind.
    EXPECT_EQ(P().TakeFromWorkshop(ownerRef, a),
              std::optional<IPhysicalCardRef>(AdvancementRef(a).Key()));
    ASSERT_NE(P().GetWorkshop(ownerRef), nullptr);
    EXPECT_EQ(*P().GetWorkshop(ownerRef), (std::vector<IPhysicalCardRef>{AdvancementRef(b).Key()}));
    // A card absent from a known workshop gives no value, while an owner without a workshop
    // throws. WorkshopContains above answers false for such an owner instead.
    EXPECT_FALSE(P().TakeFromWorkshop(ownerRef, a).has_value());
    EXPECT_THROW(P().TakeFromWorkshop(CardRef(99), a), MissingKeyError);
    P().TakeFromWorkshop(ownerRef, b);
    EXPECT_EQ(P().Workshops.Count(), 1u);  // the emptied workshop stays
}

TEST_F(PlayerFixture, FindRefsSearchEveryPile) {
    const CardRef onDeck = Printed(Currency::Zero), inDiscard = Printed(Currency::Zero);
    P().OnDeck = onDeck;
    P().Discard = {inDiscard};
    const Card& card = inDiscard.GetCard(gs->GetCardIndex());
    EXPECT_EQ(P().FindRef(card), inDiscard);
    EXPECT_EQ(P().FindRef(*card.Advancements()[0]), card.AdvancementRefs()[0]);
    EXPECT_EQ(P().FindCardRef(card.AdvancementRefs()[0]), inDiscard);
    EXPECT_FALSE(P().FindCardRef(AdvancementRef(777)).has_value());
    EXPECT_FALSE(gs->Players[1].FindRef(card).has_value());
    EXPECT_EQ(P().AllDeckCards(), (std::vector<CardRef>{inDiscard, onDeck}));
    EXPECT_FALSE(P().OutOfCards());
}

TEST_F(PlayerFixture, CloneCopiesMapsInOrderAndTheGenerator) {
    Player& p = gs->Players[1];
    p.Rand = std::make_shared<AnvilRandom>(4);
    const CardRef a = Printed(Currency::Zero), b = Printed(Currency::Zero),
                  c = Printed(Currency::Zero);
    p.AddCardResourceModifier(a, C({{&Currency::Mana, 1}}));
    p.AddCardResourceModifier(b, C({{&Currency::Mana, 2}}));
    p.ClearCardResourceModifier(a);
    p.AddCardResourceModifier(c, C({{&Currency::Mana, 3}}));  // takes a's slot
    p.AddCardResourceModifier(b, C({{&Currency::Mana, 1}}));  // keeps its place
    p.Deck = {a};
    const Player copy = p.Clone();
    std::vector<int32_t> order;
    copy.CardResourceModifiers.ForEach([&](CardRef k, const Currency&) { order.push_back(k.ID); });
    // The map enumerates by slot, so c comes before the older b, and the copy has to repeat that
    // order. The modifiers of b add up: 2 + 1 = 3.
    EXPECT_EQ(order, (std::vector<int32_t>{c.ID, b.ID}));
    EXPECT_EQ(copy.GetCardResourceModifier(b).Mana, 3);
    Player drawing = p.Clone();
    const int32_t next = p.Rand->Clone().Next();
    EXPECT_EQ(drawing.DrawingRand().Next(), next);
    EXPECT_EQ(p.DrawingRand().Next(), next);  // the copy's draw moved nothing of the seat's
    EXPECT_EQ(copy.GetGameState(), nullptr);
    p.Deck.push_back(b);
    EXPECT_EQ(copy.Deck.size(), 1u);
}

// --- routines -----------------------------------------------------------------------------------

TEST_F(PlayerFixture, PushReshufflesTheDiscardPileWithTheGamesGenerator) {
    const CardRef top = Printed(Currency::Zero);
    P().OnDeck = top;
    std::vector<CardRef> five;
    for (int i = 0; i < 5; ++i) five.push_back(Printed(Currency::Zero));
    P().Discard = five;
    std::vector<CardRef> expected = five;
    // The expected order is made by shuffling the same list with a clone of the game's generator.
    // The clone has to be taken before Push, which moves the original on.
    AnvilRandom probe = gs->Rand.Clone();
    EnumerableExtensions::Shuffle(expected, probe);

    RunRoutineImmediate(P().Push(ui, *gs, test::NoHost()));
    EXPECT_EQ(P().Field, (std::vector<CardRef>{top}));
    EXPECT_TRUE(P().Discard.empty());
    ASSERT_TRUE(P().OnDeck);
    EXPECT_EQ(*P().OnDeck, expected[0]);
    EXPECT_EQ(P().Deck, std::vector<CardRef>(expected.begin() + 1, expected.end()));
    // Equal next numbers show that Push drew as many numbers as the one shuffle and no more.
    EXPECT_EQ(gs->Rand.Next(), probe.Next());
    // The card on deck goes to the field before the discard pile is reshuffled, so it is not among
    // the shuffled cards.
    EXPECT_EQ(ui.Log,
              (std::vector<std::string>{"PushToField:0", "ClearDiscardPile:0", "PushOnDeck:0",
                                        "UpdateCurrency:0", "UpdateUsableCards"}));
}

TEST_F(PlayerFixture, PushWithNothingLeftLeavesNoCardOnDeck) {
    Player& p = gs->Players[1];
    const CardRef last = Printed(Currency::Zero);
    p.OnDeck = last;
    RunRoutineImmediate(p.Push(ui, *gs, test::NoHost()));
    EXPECT_FALSE(p.OnDeck);
    EXPECT_EQ(p.Field, (std::vector<CardRef>{last}));
    // Cards in the field do not count here: last lies there, and the player is still out of cards.
    EXPECT_TRUE(p.OutOfCards());
    ui.Log.clear();
    RunRoutineImmediate(p.Push(ui, *gs, test::NoHost()));
    // With no card on deck and nothing to draw, no card move is reported, but both updates still
    // are.
    EXPECT_EQ(ui.Log, (std::vector<std::string>{"UpdateCurrency:1", "UpdateUsableCards"}));
}

TEST_F(PlayerFixture, RevealReportsOnlyAChangeOfSpoiledState) {
    struct Case {
        int32_t decay;
        bool previouslySpoiled;
        const char* report;  // null: none
    };
    // A Decay of 4 is the least that spoils. A report is due when the new state differs from
    // previouslySpoiled, and it comes between the two updates.
    const Case cases[] = {{3, true, "OnPlayerUnspoiled:0"},
                          {4, false, "OnPlayerSpoiled:0"},
                          {4, true, nullptr},
                          {3, false, nullptr}};
    for (const Case& c : cases) {
        ui.Log.clear();
        // The place on deck is emptied and the deck given one card, so the reveal has something to
        // draw. That card brings no Decay, so the field alone decides the spoilage.
        P().OnDeck.reset();
        P().Field = {Printed(C({{&Currency::Decay, c.decay}}))};
        P().Deck = {Printed(Currency::Zero)};
        RunRoutineImmediate(
            P().RevealNewOnDeckCard(ui, *gs, test::NoHost(), 0, c.previouslySpoiled));
        std::vector<std::string> expected{"PushOnDeck:0", "UpdateCurrency:0"};
        if (c.report) expected.push_back(c.report);
        expected.push_back("UpdateUsableCards");
        EXPECT_EQ(ui.Log, expected) << c.decay << " " << c.previouslySpoiled;
    }
}

// A push hands back the spoilage it leaves: the one it reported on when the card turned up has
// no ability that acts then, the one after that ability when it has one (as the registry makes
// them, so their hooks are read from their classes).
TEST_F(PlayerFixture, PushHandsBackTheSpoilageItLeaves) {
    AbilityRegistry registry;
    registry.Register<InlineAdvancementAbilityBehaviour>("Plain");
    registry.Register<DecayOnArrival>("DecayOnArrival");
    const auto made = [&](const char* name) {
        return std::static_pointer_cast<const InlineAdvancementAbilityBehaviour>(
            registry.Find(name)->MakeAdvancement());
    };
    struct Case {
        const char* ability;
        int32_t expected;  // one Decay on deck, one in the field, two more on arrival
    };
    for (const Case& c : {Case{"Plain", 2}, Case{"DecayOnArrival", 4}}) {
        // The arrival ability leaves a player-wide modifier, so each case starts by clearing
        // modifiers and piles; otherwise one case's Decay could count in the next.
        P().ClearCardResourceModifiers();
        P().Field.clear();
        P().Discard.clear();
        P().OnDeck = Printed(C({{&Currency::Decay, 1}}));
        P().Deck = {NewCard({test::Design(c.ability, C({{&Currency::Decay, 1}}), 1,
                                          made(c.ability))})};
        // No case expects -100, so a Push that did not write its result would fail the check.
        int32_t spoilage = -100;
        RunRoutineImmediate(P().Push(ui, *gs, test::NoHost(), &spoilage));
        EXPECT_EQ(spoilage, c.expected) << c.ability;
        EXPECT_EQ(spoilage, P().EvaluateSpoilage()) << c.ability;
    }
}

// --- standings ----------------------------------------------------------------------------------

class Standings : public PlayerFixture {
protected:
    void SetUp() override {
        // This SetUp replaces the base one without calling it, so these seats get no mana token.
        // TearDown is inherited and frees this state.
        gs = test::NewState(3);
        level3 = test::Design("L3", Currency::Zero, 3);
    }
    // Gives seat s the points and a tie-break score of `ties` (level 2 Tarn cards and level 3
    // Advancements mixed).
    void Seat(std::size_t s, int32_t pool, int32_t box, int32_t ties) {
        Player& p = gs->Players[s];
        p.VPTokens = pool;
        p.BoxVPTokens = box;
        // Even steps add a Tarn card and odd steps an Advancement: 3 ties make two Tarn cards and
        // one Advancement, each worth one. The piles are appended to, so a seat is set up once per
        // test.
        for (int32_t i = 0; i < ties; ++i) {
            if (i % 2 == 0)
                p.TarnCards.push_back(NewTarn(nullptr, 2));
            else
                p.Discard.push_back(NewCard({level3}));
        }
        p.TarnCards.push_back(NewTarn(nullptr, 1));  // level 1: no tie-break
        p.Deck.push_back(Printed(Currency::Zero));
    }
    std::vector<std::tuple<int32_t, int32_t, bool>> Rows() {
        std::vector<std::tuple<int32_t, int32_t, bool>> out;
        // Places are counted from 0, and the rows come in the order of the standings, not by seat.
        for (const PlayerResult& r : Scoring::CalcResults(*gs))
            out.emplace_back(r.PlayerIdx, r.PositionIdx, r.Drew);
        return out;
    }
    std::shared_ptr<AdvancementData> level3;
};

TEST_F(Standings, PointsThenTieBreakDecideThePlaces) {
    Seat(0, 20, 0, 1);
    // Seat 1 has 10 + 8 = 18 points, level with seat 2, and takes second place by 3 ties to 2.
    // Seat 0's low tie-break score does not matter, as its 20 points lead.
    Seat(1, 10, 8, 3);
    Seat(2, 18, 0, 2);
    EXPECT_EQ(Rows(), (std::vector<std::tuple<int32_t, int32_t, bool>>{
                          {0, 0, false}, {1, 1, false}, {2, 2, false}}));
    EXPECT_EQ(Scoring::CalcResults(*gs)[1].TieBreakScore, 3);
}

TEST_F(Standings, EqualSeatsShareAPlaceInSeatOrder) {
    Seat(0, 15, 0, 0);
    Seat(1, 20, 0, 1);
    // 18 + 2 equals seat 1's 20, with the same tie-break score, so both take place 0. The next
    // seat gets place 1, not 2: a shared place uses up one number.
    Seat(2, 18, 2, 1);
    EXPECT_EQ(Rows(), (std::vector<std::tuple<int32_t, int32_t, bool>>{
                          {1, 0, true}, {2, 0, true}, {0, 1, false}}));
}

TEST_F(Standings, ThreeEqualSeatsAllDraw) {
    for (std::size_t s = 0; s < 3; ++s) Seat(s, 9, 0, 0);
    EXPECT_EQ(Rows(), (std::vector<std::tuple<int32_t, int32_t, bool>>{
                          {0, 0, true}, {1, 0, true}, {2, 0, true}}));
    EXPECT_EQ(Scoring::CalcResults(*gs)[0].TieBreakScore, 0);
}

}  // namespace
}  // namespace kt
