// The Skyloom abilities on rigged games: yields as tables of cases, each choice answered by a
// local human stand-in and by the computer opponent, the faults the set's rules leave open, and
// the Moss Troll's prompt replayed at the same log entries as it was played, and the amulet
// prompts of the spoil awaited from a player who leaves.

#include <gtest/gtest.h>

#include <algorithm>

#include "controller/testing/random_move_opponent.h"
#include "controller/tests/remote_seat_fixture.h"
#include "expansions/choice/choice_protocol.h"
#include "controller/decision_actions.h"
#include "rules/prompts/ask.h"
#include "expansions/skyloom/advancement_abilities.h"
#include "expansions/skyloom/amulet_abilities.h"
#include "expansions/skyloom/leader_abilities.h"
#include "expansions/skyloom/skyloom_support.h"
#include "expansions/skyloom/tarn_abilities.h"
#include "expansions/skyloom/tests/skyloom_fixture.h"
#include "opponent/computer_opponent.h"
#include "rules/advancement.h"
#include "rules/card_data.h"
#include "rules/rules_extensions.h"
#include "engine/log.h"
#include "rules/events/game_events.h"

namespace kt::test {
namespace {



// Handles game events by keeping the TurnVP of the Moss Troll's bonus events in order of arrival
// and letting other event kinds pass. The game's event list is given this object's address, so the
// recorder has to stay alive until the handlers are removed.
class TrollRecorder final : public IGameEventHandler {
public:
    std::vector<int32_t> Earned;
    Routine ProcessGameEvent(GameEventPtr e) override {
        if (const auto* m = dynamic_cast<const MossTrollBonusEvent*>(e.get()))
            Earned.push_back(m->TurnVPEarned);
        // This makes the handler a coroutine. Nothing is awaited here, but without it the function
        // would reach its end without returning a Routine.
        co_return;
    }
};

// Builds an amount with one counter set and the others at zero. Taking a pointer to member lets
// the case tables below name a counter as data. Negative numbers are fine: the spirit swaps are
// written as -2 of one kind with 2 wild spirits added through With.
Currency Of(int32_t Currency::*counter, int32_t n) { return Currency::Zero.With(counter, n); }

// Looks the card up in the index of the game passed in, so a ref has to be paired with the game it
// was given out for.
TarnCard& TarnOf(Game& g, TarnCardRef ref) { return ref.GetTarnCard(g.State->GetTarnCardIndex()); }

// Runs just the when-bought hook for seat 0: no cost is paid and no buy action is logged, so the
// changes a test sees come from the ability alone. The card must already have been given to the
// seat.
void Buy(Game& g, TarnCardRef ref, IUIDelegate& ui) {
    TarnCard& t = TarnOf(g, ref);
    RunRoutineImmediate(
        t.Data().Behaviour().WhenBought(AbilityCall(*g.State, 0, ui, *g.Controller), t));
    // The hook may leave its decision in the action queue, so the queue is played out before the
    // caller looks at tokens, TurnVP or the owned cards.
    PlayQueued(*g.Controller);
}

// A card of seat 0 that holds no Advancement beyond its printed ones, moved into the field.
CardRef FieldCard(Game& g, std::size_t i) {
    Player& p = SeatOf(g, 0);
    // Draws from the front of the deck until index i exists: with one card in the field and i = 2,
    // two cards move over. The loop also stops on an empty deck, and at() below then throws, so a
    // test can't go on with a card that isn't there.
    while (p.Field.size() <= i && !p.Deck.empty()) {
        p.Field.push_back(p.Deck.front());
        p.Deck.erase(p.Deck.begin());
    }
    return p.Field.at(i);
}

// The ongoing cards are asked for their yield directly while the amulet's state is changed by
// hand, so no harvest has to be played. The second half does the same for the cards that swap the
// field's spirits.
TEST(SkyloomTarnYields, AmuletInUseSpiritSwapsAndCounts) {
    ScriptedChooser chooser;
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, nullptr,
                          Turn::ePhase::Harvest);
    Player& p = SeatOf(g, 0);
    Amulet& amulet = GiveAmulet(*g.State, 0, "MoonStone", Amulet::AmuletState::Active);
    // Calling this has a side effect: the seat gains another Tarn card, which the Gaia's Tears
    // count further down relies on. Adding or removing a call above that line changes its expected
    // number. The cast to a reference throws if the design is not an ongoing one.
    auto yield = [&](const char* design) {
        TarnCard& t = TarnOf(g, GiveTarn(*g.State, 0, design));
        const auto& b = dynamic_cast<const OngoingTarnCardAbilityBehaviour&>(t.Data().Behaviour());
        return b.GetYieldModifier(*g.State, 0, t);
    };
    // An amulet that is merely active and has not been evoked this turn yields nothing.
    EXPECT_EQ(yield("FrostcrownCrest"), Currency::Zero);
    EXPECT_EQ(yield("SundialSavanna"), Currency::Zero);
    amulet.State = Amulet::AmuletState::Using;
    EXPECT_EQ(yield("FrostcrownCrest"), Of(&Currency::Mana, 2));
    EXPECT_EQ(yield("SundialSavanna"), Of(&Currency::WildSpirit, 1));
    // The state alone doesn't decide whether the amulet was in use. Here it is Active again, as at
    // the start, but an invocation is recorded for this turn, and the yield must still be paid.
    amulet.State = Amulet::AmuletState::Active;
    p.CurrentTurnInvocations.Set(*p.AmuletRef, 1);  // evoked and stayed active
    EXPECT_EQ(yield("SundialSavanna"), Of(&Currency::WildSpirit, 1));
    // Each yield() above gave the seat a Tarn card: five, and Gaia's Tears counts itself.
    EXPECT_EQ(yield("GaiasTears"), Of(&Currency::FinalVP, 6));

    struct Swap { const char* design; int32_t Currency::*from; };
    for (const Swap& s : {Swap{"HeavenlightPortal", &Currency::AnimalSpirit},
                          Swap{"HowlingPeak", &Currency::ForestSpirit},
                          Swap{"SplitRock", &Currency::SkySpirit}}) {
        SCOPED_TRACE(s.design);
        TarnCard& t = TarnOf(g, GiveTarn(*g.State, 0, s.design));
        const auto& b = t.Data().Behaviour();
        // The modifier is a change to add to the field's yield, not the new yield. Two animal
        // spirits give -2 animal and +2 wild, so the number of spirits stays the same. A field
        // without that spirit must give exactly zero.
        EXPECT_EQ(b.PostDeterminingModifier(Of(s.from, 2), p, *g.State),
                  Of(s.from, -2).With(&Currency::WildSpirit, 2));
        EXPECT_EQ(b.PostDeterminingModifier(Currency::Zero, p, *g.State), Currency::Zero);
    }
}

TEST(SkyloomTarnExchanges, HaloMountainAndSkyGardenMappings) {
    struct Case { Currency in; int32_t turnVP; };
    // Two TurnVP for a spirit: 1 animal and 2 sky make 3 spirits and so 6, 5 wild spirits reach
    // the limit of 10, and spending nothing gives nothing.
    for (const Case& c : {Case{Of(&Currency::AnimalSpirit, 1).With(&Currency::SkySpirit, 2), 6},
                          Case{Of(&Currency::WildSpirit, 5), 10}, Case{Currency::Zero, 0}}) {
        const Currency out = Skyloom::TarnCards::HaloMountain::Exchange(c.in);
        EXPECT_EQ(out.TurnVP, c.turnVP);
        // The exchange carries its own cost, so the spirits come back as negatives: for 1 animal
        // and 2 sky the sum is -3. The sum covers the three spirit kinds that the table uses; a
        // case with forest spirits would need that counter added on both sides.
        EXPECT_EQ(out.AnimalSpirit + out.SkySpirit + out.WildSpirit,
                  -(c.in.AnimalSpirit + c.in.SkySpirit + c.in.WildSpirit));
    }
    // Seven Growth would double to 14 and is held at 10, while two give 4. Comparing the whole
    // Currency also shows that, unlike the Halo Mountain exchange, this mapping doesn't take the
    // Growth away.
    EXPECT_EQ(Skyloom::TarnCards::SkyGarden::Mapping(Of(&Currency::Growth, 7)), Of(&Currency::TurnVP, 10));
    EXPECT_EQ(Skyloom::TarnCards::SkyGarden::Mapping(Of(&Currency::Growth, 2)), Of(&Currency::TurnVP, 4));
}

TEST(SkyloomTarnExchanges, HaloMountainAnsweredByAHumanAndByTheComputer) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "declined" : "taken");
        ScriptedChooser chooser;
        Game g = StartSkyloom(SkyloomPersistent({ePlayerType::Human, ePlayerType::AI}), chooser,
                              nullptr, Turn::ePhase::Harvest);
        HumanStandIn human(*g.Controller);
        human.Cancel = cancel;
        const TarnCardRef halo = GiveTarn(*g.State, 0, "HaloMountain");
        // Read before the purchase so that the check measures the gain alone. A taken exchange
        // must add 6, which is what three spirits are worth at two TurnVP each.
        const int32_t vp = SeatOf(g, 0).GetEvaluatedResources(*g.State).TurnVP;
        Buy(g, halo, human);
        EXPECT_EQ(human.Asked, 1);
        EXPECT_EQ(SeatOf(g, 0).GetEvaluatedResources(*g.State).TurnVP, vp + (cancel ? 0 : 6));
        // A declined exchange keeps the card; a taken one discards it.
        const auto& owned = SeatOf(g, 0).TarnCards;
        // The search result is compared with the cancel flag itself, so one line covers both
        // passes: found when declined, gone when taken.
        EXPECT_EQ(std::find(owned.begin(), owned.end(), halo) != owned.end(), cancel);
    }
    // The computer seat: the real opponent answers, and the card follows its answer.
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}),
                          ComputerOpponent::Instance(), nullptr, Turn::ePhase::Harvest);
    // The test doesn't fix what the computer answers. It asks only that the log has grown, which
    // shows that an answer was recorded for the computer's seat, and it stays valid if the
    // opponent comes to value the offer differently.
    const std::size_t before = g.Controller->ActionLog().Size();
    Buy(g, GiveTarn(*g.State, 0, "SkyGarden"), NullUIDelegate::staticInstance());
    EXPECT_GT(g.Controller->ActionLog().Size(), before);
}

TEST(SkyloomTarnCards, SunweaverCopseMovesOnlyTokensTheSeatHolds) {
    struct Case { int32_t tokens; int32_t moved; };
    // The move is limited by what the seat holds: 10 tokens give up the full 6, 4 give up 4, and 0
    // give up none. Taking a flat six would leave the second seat at -2.
    for (const Case& c : {Case{10, 6}, Case{4, 4}, Case{0, 0}}) {
        SCOPED_TRACE(c.tokens);
        ScriptedChooser chooser;
        Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                              nullptr, Turn::ePhase::Harvest);
        Player& p = SeatOf(g, 0);
        p.VPTokens = c.tokens;
        // Read after the seat's tokens were set by hand, so that the difference checked below is
        // due to the card alone.
        const int32_t pool = g.State->VPPool();
        Buy(g, GiveTarn(*g.State, 0, "SunweaverCopse"), NullUIDelegate::staticInstance());
        EXPECT_EQ(p.VPTokens, c.tokens - c.moved);
        EXPECT_GE(p.VPTokens, 0);
        EXPECT_EQ(p.BoxVPTokens, c.moved);
        // Tokens from the pool go back to it and the seat gets box tokens in their place, so the
        // seat's total is unchanged while the pool grows by the number moved: 4 for a seat that
        // held 4. The pool must still not exceed the configured token count.
        EXPECT_EQ(g.State->VPPool(), pool + c.moved);
        EXPECT_LE(g.State->VPPool(), g.State->Config->VPTokenCount);
    }
}

TEST(SkyloomTarnCards, CrystalCavernSilverTreeAndHarpyCanyonUse) {
    ScriptedChooser chooser;
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::Human, ePlayerType::AI}), chooser,
                          nullptr, Turn::ePhase::Harvest);
    Player& p = SeatOf(g, 0);
    const TarnCardRef cavern = GiveTarn(*g.State, 0, "CrystalCavern");
    EXPECT_TRUE(IsUsable(cavern, p, *g.State));
    const int32_t mana = p.AvailableResources(*g.State).Mana;
    // This one goes through the controller as a real action instead of calling the ability
    // directly. The assertion stops the test if the action is refused, since the Mana and pile
    // checks after it would then mean nothing.
    ASSERT_TRUE(g.Controller->EnqueueAction(std::make_shared<InvokeTarnCardAction>(0, cavern.ID, false)));
    PlayQueued(*g.Controller);
    EXPECT_EQ(p.AvailableResources(*g.State).Mana, mana + 3);
    EXPECT_EQ(g.State->TarnCommons.Level1Deck.Cards.Peek(), cavern);  // the pile's next card

    const TarnCardRef tree = GiveTarn(*g.State, 0, "SilverTree");
    // Silver Tree has two conditions, and they are switched one at a time: without an amulet in
    // use it is refused, with one it is allowed in the harvest, and in the discard phase it is
    // refused again although the amulet hasn't changed.
    EXPECT_FALSE(IsUsable(tree, p, *g.State));  // no amulet used yet
    GiveAmulet(*g.State, 0, "MoonStone", Amulet::AmuletState::Using);
    EXPECT_TRUE(IsUsable(tree, p, *g.State));
    g.State->Turn.Phase = Turn::ePhase::Discard;
    EXPECT_FALSE(IsUsable(tree, p, *g.State));
    // The phase is put back because the rest of the test, from the Silver Tree choice to the Harpy
    // Canyon check, is about the harvest.
    g.State->Turn.Phase = Turn::ePhase::Harvest;
    HumanStandIn human(*g.Controller);
    TarnCard& t = TarnOf(g, tree);
    RunRoutineImmediate(
        t.Data().Behaviour().Invoke(AbilityCall(*g.State, p, human, *g.Controller), t));
    ASSERT_FALSE(human.LastOffer.empty());
    if (p.OnDeck) {
        EXPECT_EQ(human.LastOffer.front(), *p.OnDeck);  // the card on deck first
    }
    // The offer holds the whole field and, if there is one, the card on deck. With 5 field cards
    // and a card on deck, that makes 6.
    EXPECT_EQ(human.LastOffer.size(), p.Field.size() + (p.OnDeck ? 1u : 0u));

    const TarnCardRef harpy = GiveTarn(*g.State, 0, "HarpyCanyon");
    EXPECT_FALSE(IsUsable(harpy, p, *g.State));  // not in the harvest
}

// The game ended on another seat's turn: the turn moves on to the owner, who plays one more
// planting phase and, unspoiled, gains a box token for each field card.
TEST(SkyloomTarnCards, BorderwatchBogPlaysOneMorePlantingPhaseForItsOwner) {
    RandomMoveStandIn random(3);
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), random, nullptr,
                          Turn::ePhase::Discard);
    // Seat 1 is made the current seat in the discard phase, so the ability has to move the turn on
    // before its owner can plant.
    g.State->Turn.PlayerIdx = 1;
    const int32_t round = g.State->Turn.RoundNum;
    Player& p = SeatOf(g, 0);
    TarnCard& bog = TarnOf(g, GiveTarn(*g.State, 0, "BorderwatchBog"));
    const int32_t box = p.BoxVPTokens;
    // The extra planting phase is handed in as a routine made for seat 0, and the ability decides
    // when it runs. The box tokens depend on the outcome of that phase, so they can be settled
    // only once it is over.
    RunRoutineImmediate(bog.Data().Behaviour().WhenGameEnds(
        AbilityCall(*g.State, 0, NullUIDelegate::staticInstance(), *g.Controller), bog,
        g.Controller->RunPlantingPhase(0, g.Controller->ActionLog())));
    EXPECT_EQ(g.State->Turn.PlayerIdx, 0);
    EXPECT_EQ(g.State->Turn.RoundNum, round + 1);  // wrapped from the last seat to seat 0
    EXPECT_GT(g.Controller->ActionLog().Size(), 0);  // the owner's planting moves
    // The planting moves are random, so the seat may end up spoiled or not. The expected gain is
    // worked out from the state it ended in: nothing if spoiled, otherwise the number of field
    // cards after the phase, not before it.
    EXPECT_EQ(p.BoxVPTokens - box, p.HasSpoiled() ? 0 : static_cast<int32_t>(p.Field.size()));
}

TEST(SkyloomAdvancements, GaiasKinScaleEndsAtEightBlankCards) {
    struct Case { int32_t blank; int32_t vp; };
    // Up to six blank cards the yield equals their number. Eight give 13, and twelve give the same
    // 13, so the scale must stop there instead of running on past its end.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{6, 6}, Case{8, 13}, Case{12, 13}})
        EXPECT_EQ(Skyloom::Advancements::GaiasKin::YieldFor(c.blank), c.vp) << c.blank;
}

// The abilities are called directly with a made-up yield, so the Guardian count can be set to just
// below and just at the threshold without building a field that produces it.
TEST(SkyloomAdvancements, GuardianThresholds) {
    ScriptedChooser chooser;
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, nullptr,
                          Turn::ePhase::Harvest);
    Player& p = SeatOf(g, 0);
    const CardRef card = FieldCard(g, 0);
    const AdvancementRef pride = Sleeve(*g.State, card, "Pridelord");
    const AdvancementRef bearer = Sleeve(*g.State, card, "TarnBearer");
    const Advancement& pa = pride.GetAdvancement(g.State->GetAdvancementIndex());
    const Advancement& ba = bearer.GetAdvancement(g.State->GetAdvancementIndex());
    const Card& c = card.GetCard(g.State->GetCardIndex());
    for (int32_t guardians : {2, 3}) {
        const Currency y = Of(&Currency::Guardian, guardians);
        const bool on = guardians >= 3;
        EXPECT_EQ(pa.Data().InlineAbility->AtEndOfGame(y, p, *g.State, c, pa),
                  Of(&Currency::FinalVP, on ? 4 : 0));
        const int32_t n = on ? 1 : 0;
        // Below three Guardians n is 0 and the expected amount equals zero, so one expression
        // serves both rounds. At three it is one animal, one forest and one sky spirit.
        EXPECT_EQ(ba.Data().InlineAbility->OnHarvest(y, p.Field, p, *g.State, c, 0, ba, {}),
                  Of(&Currency::AnimalSpirit, n).With(&Currency::ForestSpirit, n).With(&Currency::SkySpirit, n));
        // Tarn Bearer pays in the harvest, so its end-of-game yield must be zero even when the
        // threshold is met; otherwise it would be paid twice.
        EXPECT_EQ(ba.Data().InlineAbility->AtEndOfGame(y, p, *g.State, c, ba), Currency::Zero);
    }
}

TEST(SkyloomMossTroll, BonusCountsEveryCopyOnceAndRaisesTheEventOnlyInTheRealGame) {
    for (int copies : {1, 2}) {
        for (int32_t reality : {0, 1}) {
            SCOPED_TRACE(std::to_string(copies) + " copies, reality " + std::to_string(reality));
            ScriptedChooser chooser;
            Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                  nullptr, Turn::ePhase::Harvest);
            // Index 0 is the real game and 1 stands for a simulated one. The tokens must change in
            // both, but the event may be raised only in the first, so that trying out moves isn't
            // reported as play.
            g.State->RealityIndex = reality;
            Player& p = SeatOf(g, 0);
            ASSERT_TRUE(p.OnDeck);
            const CardRef cr = *p.OnDeck;
            Card& card = cr.GetCard(g.State->GetCardIndex());
            std::vector<AdvancementRef> trolls;
            for (int i = 0; i < copies; ++i) trolls.push_back(Sleeve(*g.State, cr, "MossTroll"));
            // The Trolls were added after the card was set up, so its abilities are refreshed
            // before the spoil hook is called on the card itself.
            card.UpdateAllAbilities();
            const auto& troll = dynamic_cast<const Skyloom::Advancements::MossTroll&>(
                *trolls[0].GetAdvancement(g.State->GetAdvancementIndex()).Data().InlineAbility);
            // The bonus already covers all the copies on the card: 2 TurnVP for each Guardian and
            // copy. Dividing by 2 * copies gives back the Guardian count, so the test doesn't
            // depend on the cards the setup dealt. For example, 12 with two copies means 3
            // Guardians.
            const int32_t guardians = troll.Bonus(p, cr, card, *g.State).TurnVP / (2 * copies);
            TrollRecorder events;
            g.State->Context().Events.AddHandler(&events);
            const int32_t tokens = p.VPTokens;
            RunRoutineImmediate(card.OnCommitToSpoiling(p, NullUIDelegate::staticInstance(),
                                                        *g.State, *g.Controller));
            // The copies must share one payment. With two copies and 3 Guardians the seat gains
            // 12; if each copy paid the full bonus it would gain 24.
            EXPECT_EQ(p.VPTokens - tokens, copies * 2 * guardians);
            EXPECT_FALSE(p.OnDeck);
            EXPECT_EQ(p.Discard.back(), cr);
            // One event for the spoil, even with two copies, and it carries the sum of both.
            EXPECT_EQ(events.Earned.size(), reality == 0 ? 1u : 0u);
            if (reality == 0 && !events.Earned.empty()) {
                EXPECT_EQ(events.Earned[0], copies * 2 * guardians);
            }
            // The recorder is a local declared after the game, so it is destroyed first. Taking
            // the handlers out here keeps the game from holding a pointer to it.
            g.State->Context().Events.RemoveHandlers();
        }
    }
}

// Logs of save versions before 20 replay the bonus when the card comes on deck on a spoiled seat;
// that form then turns up the next card (from the reshuffled pile when the deck is empty), and in
// the planting phase gives it the decay that leaves the seat spoiled at exactly 4. Newer saves
// never take this path.
TEST(SkyloomMossTroll, OldSavesReplayTheBonusOnDeckAndDrawTheNextCard) {
    struct Case { const char* name; int32_t version; Turn::ePhase phase; bool emptyDeck; };
    for (const Case& c : {Case{"version 19, planting", 19, Turn::ePhase::Planting, false},
                          Case{"version 19, harvest", 19, Turn::ePhase::Harvest, false},
                          Case{"version 19, empty deck", 19, Turn::ePhase::Planting, true},
                          Case{"version 20", 20, Turn::ePhase::Planting, false}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}, 31, c.version),
                              chooser, nullptr, c.phase);
        // The old form belongs to replaying a stored log, so the game is marked as preloading
        // before the card hook is called.
        g.State->Preloading = true;
        Player& p = SeatOf(g, 0);
        ASSERT_TRUE(p.OnDeck);
        const CardRef troll = *p.OnDeck;
        Card& card = troll.GetCard(g.State->GetCardIndex());
        Sleeve(*g.State, troll, "MossTroll");
        card.UpdateAllAbilities();
        // A modifier under the null ref belongs to the seat and not to a card, so it stays in
        // force when the card on deck changes. This much Decay makes the seat spoiled from the
        // start, which the assertion after it confirms.
        p.AddCardResourceModifier(CardRef::Null, Of(&Currency::Decay, 8));
        ASSERT_TRUE(p.HasSpoiled());
        if (c.emptyDeck) {
            // The deck is moved into the discard pile, not thrown away, so that drawing the next
            // card has to go through the reshuffle.
            p.Discard.insert(p.Discard.end(), p.Deck.begin(), p.Deck.end());
            p.Deck.clear();
        }
        ASSERT_FALSE(p.Deck.empty() && p.Discard.empty());
        // The next card can be foretold only while the deck has cards. After a reshuffle the order
        // isn't known to the test, so the value stays empty and the checks below turn to the
        // discard pile instead.
        const std::optional<CardRef> next =
            p.Deck.empty() ? std::nullopt : std::optional<CardRef>(p.Deck.front());
        const int32_t tokens = p.VPTokens;
        RunRoutineImmediate(card.OnBroughtOnDeck(p, NullUIDelegate::staticInstance(), *g.State,
                                                 *g.Controller));
        // From version 20 on, the hook must leave the seat alone: the same card on deck and no
        // tokens gained. The remaining checks describe the old form, so this case ends here.
        if (c.version >= 20) {
            EXPECT_EQ(p.OnDeck, std::optional<CardRef>(troll));
            EXPECT_EQ(p.VPTokens, tokens);
            continue;
        }
        // The bonus depends on the Guardians in the deal and may be nothing, so the tokens are
        // only required not to fall.
        EXPECT_GE(p.VPTokens, tokens);
        ASSERT_TRUE(p.OnDeck);
        if (next) {
            EXPECT_EQ(*p.OnDeck, *next);
            EXPECT_EQ(p.Discard.back(), troll);
        } else {
            EXPECT_TRUE(p.Discard.empty());  // the pile, the troll's card with it, became the deck
        }
        if (c.phase == Turn::ePhase::Planting) {
            // The seat began with far more Decay than this, so a spoilage of exactly 4 shows that
            // the new card's modifier was set to bring the total to that number. In the harvest
            // the new card must get no modifier at all.
            EXPECT_EQ(p.EvaluateSpoilage(), 4);
        } else {
            EXPECT_EQ(p.GetCardResourceModifier(*p.OnDeck), Currency::Zero);
        }
    }
}

TEST(SkyloomLeaders, YieldFormsAndDegrade) {
    ScriptedChooser chooser;
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, nullptr,
                          Turn::ePhase::Harvest);
    Player& p = SeatOf(g, 0);
    const Skyloom::Leaders::Yaquei yaquei;
    const std::size_t field = p.Field.size();
    // The expected Mana is 7 less the number of field cards and never below zero: a field of 5
    // gives 2, and a field of 9 gives 0, not -2. The leader is called without a card or an
    // Advancement, since this yield depends on the seat alone.
    EXPECT_EQ(yaquei.GetYieldModifier(Currency::Zero, p, *g.State, nullptr, -1, nullptr),
              Of(&Currency::Mana, std::max(0, 7 - static_cast<int32_t>(field))));
    const Skyloom::Leaders::SilverwingUpgraded silverwing;
    // Three purchases are written straight into the turn's record: two Tarn cards and one
    // Advancement. The expected 4 TurnVP fit 2 for each Tarn purchase, whatever it cost, with the
    // Advancement left out.
    p.CurrentTurnTransactions.emplace_back(Of(&Currency::SkySpirit, 2), Transaction::ePCardType::TarnCard);
    p.CurrentTurnTransactions.emplace_back(Of(&Currency::Mana, 2), Transaction::ePCardType::Advancement);
    p.CurrentTurnTransactions.emplace_back(Of(&Currency::Mana, 1), Transaction::ePCardType::TarnCard);
    EXPECT_EQ(silverwing.GetYieldModifier(Currency::Zero, p, *g.State, nullptr, -1, nullptr),
              Of(&Currency::TurnVP, 4));
    const Skyloom::Leaders::GlorusUpgraded glorus;
    // Asked once before the seat owns a Tarn card and once after, so the 2 final VP can come only
    // from the card given in between.
    EXPECT_EQ(glorus.GetYieldModifier(Currency::Zero, p, *g.State, nullptr, -1, nullptr), Currency::Zero);
    GiveTarn(*g.State, 0, "HeavenlightPortal");  // costs 2 animal spirits
    EXPECT_EQ(glorus.GetYieldModifier(Currency::Zero, p, *g.State, nullptr, -1, nullptr),
              Of(&Currency::FinalVP, 2));
}

TEST(SkyloomLeaders, AlgeniWithoutACardOnDeckAndKirathWithoutAnAmulet) {
    ScriptedChooser chooser;
    Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, nullptr,
                          Turn::ePhase::Planting);
    Player& p = SeatOf(g, 0);
    p.AddCardResourceModifier(CardRef::Null, Of(&Currency::Decay, 6));
    ASSERT_TRUE(p.HasSpoiled());
    // No card on deck: nothing moves to the pile, and a new card still comes up.
    if (p.OnDeck) {
        // The card goes back to the end of the deck before the slot is emptied, so no card is lost
        // and the deck has something to bring up.
        p.Deck.push_back(*p.OnDeck);
        p.OnDeck.reset();
    }
    const std::size_t discard = p.Discard.size();
    const Skyloom::Leaders::Algeni algeni;
    // The hook's signature wants an Advancement and a card. A free Advancement and the null card
    // fill those places, as the case is about the seat's empty deck slot.
    Advancement& any = FreeAdvancement(*g.State, "MossTroll").GetAdvancement(g.State->GetAdvancementIndex());
    RunRoutineImmediate(
        algeni.Invoke(AbilityCall(*g.State, p, NullUIDelegate::staticInstance(), *g.Controller),
                      any, Card::Null()));
    EXPECT_EQ(p.Discard.size(), discard);
    EXPECT_TRUE(p.OnDeck);

    // Kirath: the VP bonus and the field reset, and no amulet to touch.
    p.AmuletRef.reset();
    const Skyloom::Leaders::KirathUpgraded kirath;
    const int32_t tokens = p.VPTokens;
    // This refers to the card held in the game's index, not to the seat's slot, so it can be
    // passed to the second call too, whatever the turn reset has done to the seat's cards.
    Card& onDeck = p.OnDeck->GetCard(g.State->GetCardIndex());
    EXPECT_NO_THROW(RunRoutineImmediate(kirath.WhenBroughtOnDeck(
        AbilityCall(*g.State, p, NullUIDelegate::staticInstance(), *g.Controller), onDeck,
        onDeck)));
    EXPECT_EQ(p.VPTokens, tokens + 3);
    EXPECT_TRUE(p.TurnReset);
    // Again in the same turn: the bonus only.
    Amulet& amulet = GiveAmulet(*g.State, 0, "MoonStone", Amulet::AmuletState::Used);
    RunRoutineImmediate(kirath.WhenBroughtOnDeck(
        AbilityCall(*g.State, p, NullUIDelegate::staticInstance(), *g.Controller), onDeck, onDeck));
    // Two bonuses of 3 make 6, so the bonus is paid again. The amulet given after the first reset
    // is the witness for the rest: a second reset would have touched it, and it must still be
    // Used.
    EXPECT_EQ(p.VPTokens, tokens + 6);
    EXPECT_EQ(amulet.State, Amulet::AmuletState::Used);
}

// A leader of the design, on its upgraded side and active, that no player holds yet.
AdvancementRef UpgradedLeader(GameState& gs, const std::string& startDesign) {
    // Goes through the ids in ascending order and takes the first leader whose name matches. Ids
    // may have gaps, so each is checked before it is fetched. The name to pass is that of the
    // starting side, since the leader is turned to its upgraded side after the match. An unknown
    // name throws instead of giving back an empty ref.
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    for (int32_t id = 0; id < advs.GetNextId(); ++id) {
        if (!advs.Contains(id)) continue;
        Advancement& a = advs.Get(id);
        if (!a.IsLeader() || a.Data().ObjectName != startDesign) continue;
        a.SetUpgraded(true);
        a.Active = true;
        return AdvancementRef(a);
    }
    throw std::logic_error("no leader " + startDesign);
}

// An Advancement no player holds that fits a free slot of the card.
AdvancementRef FittingAdvancement(GameState& gs, CardRef card) {
    // Takes the lowest id that passes three tests: no seat holds it, it isn't a leader, and the
    // card has a free slot for it, with the Advancement's own eclipsable flag taken into account.
    // The result depends on what is already on the card and held by the seats, so it is to be
    // called after the rig has placed the other pieces.
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    const Card& c = card.GetCard(gs.GetCardIndex());
    for (int32_t id = 0; id < advs.GetNextId(); ++id) {
        if (!advs.Contains(id)) continue;
        Advancement& a = advs.Get(id);
        bool held = false;
        for (const Player& p : gs.Players)
            if (p.FindRef(a)) held = true;
        if (held || a.IsLeader() || !MiscExtensions::FreeSlotsContains(c, a.Slot(), a.Data().Eclipsable()))
            continue;
        a.Active = true;
        return AdvancementRef(a);
    }
    throw std::logic_error("no Advancement fits the card");
}

// Seat 0, in its harvest, sleeves its Barkarb workshop's Advancement onto a field card, which
// goes into the deck; the card that comes up holds Kirath and spoils the seat, so Kirath starts
// the turn over. The seat must play its planting phase again instead of staying in a harvest
// whose pass no planting move can give, live and on replay alike.
TEST(SkyloomLeaders, KirathStartingTheTurnOverInTheHarvestSendsTheSeatBackToItsPlanting) {
    struct Rigged { AdvancementRef Barkarb, Stored; CardRef Leader, Target, Kirath; };
    // Shared with the rig, which fills it in when a game is started. Starting the replay runs the
    // rig again and overwrites these refs, so the checks that use them for the live game come
    // before the replay is built.
    auto rigged = std::make_shared<Rigged>();
    const Rig rig = [rigged](GameState& gs) {
        Player& p = gs.Players[0];
        CardIndex& cards = gs.GetCardIndex();
        if (p.OnDeck) {
            p.Deck.push_back(*p.OnDeck);
            p.OnDeck.reset();
        }
        // The field is filled before the Kirath card is taken from the front of the deck. The
        // other way round, that card could be drawn into the field and wouldn't be the next to
        // come up.
        while (p.Field.size() < 2) {
            p.Field.push_back(p.Deck.front());
            p.Deck.erase(p.Deck.begin());
        }
        rigged->Leader = p.Field[0];
        rigged->Target = p.Field[1];
        rigged->Barkarb = UpgradedLeader(gs, "BarkarbStart");
        rigged->Leader.GetCard(cards).AddAdvancement(rigged->Barkarb, gs.GetAdvancementIndex());
        rigged->Leader.GetCard(cards).UpdateAllAbilities();
        rigged->Stored = FittingAdvancement(gs, rigged->Target);
        p.AddToWorkshop(rigged->Barkarb, rigged->Stored);
        rigged->Kirath = p.Deck.front();
        rigged->Kirath.GetCard(cards).AddAdvancement(UpgradedLeader(gs, "KirathStart"),
                                                     gs.GetAdvancementIndex());
        rigged->Kirath.GetCard(cards).UpdateAllAbilities();
        // This Decay is tied to the card, so it weighs on the seat once the card comes on deck,
        // and that is the moment at which the seat has to spoil.
        p.AddCardResourceModifier(rigged->Kirath, Of(&Currency::Decay, 9));
        const int32_t spoilage = p.EvaluateSpoilage();
        // Cancels whatever spoilage the deal happens to have: with a spoilage of 2 the seat gets 2
        // Growth. The harvest thus starts unspoiled, and the Kirath card is what tips it over.
        if (spoilage > 0) p.AddCardResourceModifier(CardRef::Null, Of(&Currency::Growth, spoilage));
    };
    RandomMoveStandIn ai(5);
    Game live = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), ai, rig,
                             Turn::ePhase::Harvest);
    Player& p = SeatOf(live, 0);
    ASSERT_FALSE(p.HasSpoiled());
    RunRoutineImmediate(live.Controller->SetDelegate(NullUIDelegate::staticInstance(), std::string()));
    const int32_t turn = live.State->Turn.Num;
    // The decision is queued before the round runs, so the harvest finds it waiting and applies it
    // as its first move. It names the stored Advancement and the target card, and gives the
    // workshop's leader and that leader's card as the source.
    live.Controller->EnqueueAction(std::make_shared<DecisionBarkarbWorkshopAction>(
        0, std::vector<int32_t>{rigged->Stored.ID}, rigged->Target.ID, std::vector<int32_t>{0},
        ePCard::Advancement, rigged->Barkarb.ID, rigged->Leader.ID));
    ScopedLogCapture logged;
    RunRoutineImmediate(live.Controller->RunRound());
    ASSERT_EQ(p.OnDeck, std::optional<CardRef>(rigged->Kirath));
    EXPECT_TRUE(p.TurnReset);
    // The harvest was left at the answer: the computer was not asked for a harvest move.
    EXPECT_EQ(live.Persistent->ActionLog->Size(), 1);
    // The same seat and the same turn number, but back in planting: the turn is started over, not
    // followed by a new one.
    EXPECT_EQ(live.State->Turn.Phase, Turn::ePhase::Planting);
    EXPECT_EQ(live.State->Turn.PlayerIdx, 0);
    EXPECT_EQ(live.State->Turn.Num, turn);
    EXPECT_EQ(logged.Count(LogLevel::Error), 0);

    // A reload at this point replays into the same planting phase.
    auto saved = SaveGameUtils::PostProcess(
        PersistentGameState::FromJsonText(live.Persistent->ToJsonText(), "test"));
    RandomMoveStandIn silent(5);
    // The replay starts from the same rig as the live game. The rig's changes are not log entries,
    // so without it the one stored decision would meet a different seat and the hashes would
    // differ.
    Game replay = StartSkyloom(saved, silent, rig, Turn::ePhase::Harvest);
    replay.State->Preloading = true;
    RunRoutineImmediate(replay.Controller->PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::check));
    EXPECT_TRUE(replay.Controller->Desyncs().empty());
    EXPECT_EQ(replay.State->Turn.Phase, Turn::ePhase::Planting);
    EXPECT_EQ(replay.State->Turn.PlayerIdx, 0);
    EXPECT_EQ(replay.State->GetHash(), live.State->GetHash());

    // The turn started over is played to its end, and the next seat's turn follows.
    RunRoutineImmediate(live.Controller->RunRound());
    // Running the live game once more plays the repeated turn to its end. The reset flag must be
    // cleared on the way, or it would carry over into later turns.
    EXPECT_GT(live.State->Turn.Num, turn);
    EXPECT_FALSE(p.TurnReset);
    EXPECT_EQ(logged.Count(LogLevel::Error), 0);
}

TEST(SkyloomAmulets, ResourceFacesAndTheirStates) {
    struct Case { const char* design; Currency gain; Turn::ePhase phase; Amulet::AmuletState after; };
    for (const Case& c : {Case{"MoonStone", Of(&Currency::Mana, 2), Turn::ePhase::Harvest, Amulet::AmuletState::Using},
                          Case{"SunBlessing", Of(&Currency::SkySpirit, 1), Turn::ePhase::Harvest, Amulet::AmuletState::Using},
                          Case{"RootwoodCharm", Of(&Currency::Growth, 1), Turn::ePhase::Planting, Amulet::AmuletState::Using}}) {
        SCOPED_TRACE(c.design);
        ScriptedChooser chooser;
        Game g = StartSkyloom(SkyloomPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                              nullptr, c.phase);
        Player& p = SeatOf(g, 0);
        p.AddCardResourceModifier(CardRef::Null, Of(&Currency::Decay, 6));  // Rootwood wants a spoil
        Amulet& amulet = GiveAmulet(*g.State, 0, c.design, Amulet::AmuletState::Active);
        ASSERT_TRUE(amulet.Behaviour().IsUsable(p, *g.State));
        // The gain is measured as a difference, because the seat's own modifier already holds the
        // Decay added above.
        const Currency before = p.GetCardResourceModifier(CardRef::Null);
        g.Controller->EnqueueAction(std::make_shared<EvokeAmuletAction>(0, amulet.ID, false));
        PlayQueued(*g.Controller);
        EXPECT_EQ(p.GetCardResourceModifier(CardRef::Null) - before, c.gain);
        EXPECT_EQ(amulet.State, c.after);
        EXPECT_FALSE(amulet.Behaviour().IsUsable(p, *g.State));  // the Used face now
    }
}

TEST(SkyloomAmulets, DarksoulEmberChoiceByHumanAndComputerThenTurnsOver) {
    for (bool human : {true, false}) {
        SCOPED_TRACE(human ? "human" : "computer");
        Game g = StartSkyloom(SkyloomPersistent({human ? ePlayerType::Human : ePlayerType::AI,
                                                 ePlayerType::AI}),
                              ComputerOpponent::Instance(), nullptr, Turn::ePhase::Harvest);
        Player& p = SeatOf(g, 0);
        const CardRef card = FieldCard(g, 0);
        const AdvancementRef sleeping = Sleeve(*g.State, card, "TarnBearer");
        // Putting the Advancement to sleep makes it something for the amulet to wake. It is meant
        // to be the single candidate, so both the human and the computer have exactly one thing to
        // choose or decline.
        sleeping.GetAdvancement(g.State->GetAdvancementIndex()).Active = false;
        Amulet& amulet = GiveAmulet(*g.State, 0, "DarksoulEmber", Amulet::AmuletState::Active);
        EXPECT_EQ(Skyloom::Amulets::DarksoulEmberActiveBehaviour::Candidates(p, *g.State),
                  std::vector<AdvancementRef>{sleeping});
        HumanStandIn ui(*g.Controller);
        RunRoutineImmediate(amulet.Behaviour().Evoke(
            AbilityCall(*g.State, p,
                        human ? static_cast<IUIDelegate&>(ui) : NullUIDelegate::staticInstance(),
                        *g.Controller),
            amulet));
        EXPECT_EQ(ui.Asked, human ? 1 : 0);
        // Read before the queue is played, while the answer is still the latest action. The
        // computer is free to decline, so the checks after it follow the answer: a decline leaves
        // the Advancement asleep and the amulet active.
        const bool declined = g.Controller->IsLastActionCancelledDecision(1);
        PlayQueued(*g.Controller);
        EXPECT_EQ(sleeping.GetAdvancement(g.State->GetAdvancementIndex()).Active, !declined);
        EXPECT_EQ(amulet.State, declined ? Amulet::AmuletState::Active : Amulet::AmuletState::Using);
    }
}

// The Wildfire Ember asks a person "one Mana or two Guardians?"; no asks which card takes the
// Guardians, and only when a card could: the answers' actions carry the amulet as their asker.
TEST(SkyloomAmulets, WildfireEmberAsksManaOrGuardiansThenWhichCard) {
    struct Case {
        const char* name;
        bool guardable;  // two field cards carry an Advancement that gains from Guardians
        Answer::Is state;
        bool yes;
        std::size_t questions;
        bool cardGuarded;
        Currency played;
    };
    const Currency mana = Of(&Currency::Mana, 1), guardians = Of(&Currency::Guardian, 2);
    const Case cases[] = {
        {"yes", true, Answer::Is::Given, true, 1, false, mana},
        {"no, a card chosen", true, Answer::Is::Given, false, 2, true, guardians},
        {"no, nothing to guard", false, Answer::Is::Given, false, 1, false, Currency::Zero},
        {"the question gone", true, Answer::Is::Declined, false, 1, false, Currency::Zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        Game g = StartSkyloom(SkyloomPersistent({ePlayerType::Human, ePlayerType::AI}), chooser, nullptr,
                              Turn::ePhase::Harvest);
        Player& p = SeatOf(g, 0);
        if (c.guardable)
            for (std::size_t i : {0u, 1u}) Sleeve(*g.State, FieldCard(g, i), "Grovetender");
        Amulet& amulet = GiveAmulet(*g.State, 0, "WildfireEmber", Amulet::AmuletState::Active);
        const auto candidates = Skyloom::Amulets::WildfireEmberActiveBehaviour::Candidates(p, *g.State, amulet);
        ASSERT_EQ(candidates.empty(), !c.guardable);
        // Answers by the kind of prompt: the last card offered for a card choice, and the set yes
        // or no otherwise. Taking the last of the two candidates shows that the chosen card is
        // passed on, where picking the first could hide a fixed default.
        struct Person final : SilentUIDelegate {
            Answer::Is State = Answer::Is::Given;
            bool Yes = true;
            std::vector<Prompt> Asked;
            Routine Present(const Prompt& prompt, Answer& answer) override {
                Asked.push_back(prompt);
                if (State == Answer::Is::Declined) answer.Decline();
                else if (const auto* cards = std::get_if<CardChoicePrompt>(&prompt)) answer.Give(std::vector<int32_t>{cards->Ids.back()});
                else answer.Give(Yes);
                // An empty Routine: the answer was given before returning, so there is nothing
                // left to wait for.
                return {};
            }
        } person;
        person.State = c.state;
        person.Yes = c.yes;
        RunRoutineImmediate(amulet.Behaviour().Evoke(AbilityCall(*g.State, p, person, *g.Controller), amulet));
        ASSERT_EQ(person.Asked.size(), c.questions);
        const auto* choice = std::get_if<ChoicePrompt>(&person.Asked.front());
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->Title.Key, "amulet_name_WildfireEmber");
        EXPECT_EQ(choice->Yes.Args.at(0).Tokens, mana);
        // The label of the second option must tell the truth. It shows two Guardians when a card
        // can take them and nothing when none can, though the question itself is still asked.
        EXPECT_EQ(choice->No.Args.at(0).Tokens, c.guardable ? guardians : Currency::Zero);
        int32_t guarded = kNullCardId;
        if (c.questions == 2) {
            const auto* cards = std::get_if<CardChoicePrompt>(&person.Asked.back());
            ASSERT_NE(cards, nullptr);
            EXPECT_EQ(cards->TitleKey, "ui_modify_card");
            EXPECT_EQ(cards->Ids, IdsOf(candidates));
            EXPECT_EQ(cards->Source.AmuletID, amulet.ID);
            guarded = candidates.back().ID;
        }
        // An action is expected in all four cases, also when the question was declined or there
        // was nothing to guard; it then carries a zero modifier. Mana and the empty answers name
        // no card, so the null id is expected there.
        const auto* played = dynamic_cast<const DecisionResourceModAction*>(g.Controller->GetLastAction(1).get());
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->CardID, c.cardGuarded ? guarded : kNullCardId);
        EXPECT_EQ(played->ResourceModifier, c.played);
        EXPECT_EQ(played->SourcePcardType, ePCard::Amulet);
        EXPECT_EQ(played->SourcePcardID, amulet.ID);
    }
}

TEST(SkyloomAmulets, WildfireEmberBuyBackNeedsThreeSpareMana) {
    for (int32_t spare : {2, 3}) {
        SCOPED_TRACE(spare);
        ScriptedChooser chooser;
        Game g = StartSkyloom(SkyloomPersistent({ePlayerType::Human, ePlayerType::AI}), chooser,
                              nullptr, Turn::ePhase::Harvest);
        Player& p = SeatOf(g, 0);
        Amulet& amulet = GiveAmulet(*g.State, 0, "WildfireEmber", Amulet::AmuletState::Used);
        const int32_t mana = Skyloom::Surplus(p, *g.State).Mana;
        // Brings the spare Mana to exactly the wanted number, up or down: a surplus of 1 gets 2
        // more for the case of 3, and a surplus of 5 gets -2.
        p.AddCardResourceModifier(CardRef::Null, Of(&Currency::Mana, spare - mana));
        HumanStandIn ui(*g.Controller);
        RunRoutineImmediate(amulet.Behaviour().OnEndHarvestPhase(
            AbilityCall(*g.State, p, ui, *g.Controller), amulet));
        // With 3 spare Mana the owner is asked, pays all three and gets the amulet back as active.
        // With 2 there must be no question, no payment and no change of state.
        EXPECT_EQ(ui.Asked, spare > 2 ? 1 : 0);
        EXPECT_EQ(amulet.State, spare > 2 ? Amulet::AmuletState::Active : Amulet::AmuletState::Used);
        EXPECT_EQ(Skyloom::Surplus(p, *g.State).Mana, spare > 2 ? 0 : spare);
    }
}

// The Wildfire Ember's buy-back is answered after the seat's harvest pass, so the pass is not
// the last entry of a save made at that round end. The replay of such a save must still leave
// the harvest over: otherwise the reloaded game plays the harvest again and logs a second pass.
TEST(SkyloomAmulets, WildfireEmberBuyBackAfterThePassReplaysWithTheHarvestOver) {
    const Rig rig = [](GameState& gs) {
        Player& p = gs.Players[0];
        GiveAmulet(gs, 0, "WildfireEmber", Amulet::AmuletState::Used);
        // Leaves 4 spare Mana, one more than the buy-back costs, whatever the deal gave. Both the
        // live game and the replay use this rig, so they start from equal states.
        p.AddCardResourceModifier(CardRef::Null,
                                  Of(&Currency::Mana, 4 - Skyloom::Surplus(p, gs).Mana));
    };
    ScriptedChooser chooser;
    Game live = StartSkyloom(SkyloomPersistent({ePlayerType::Human, ePlayerType::AI}), chooser, rig,
                             Turn::ePhase::Harvest);
    HumanStandIn ui(*live.Controller);
    RunRoutineImmediate(live.Controller->SetDelegate(ui, std::string()));
    live.Controller->EnqueueAction(std::make_shared<HarvestPassAction>(0));
    RunRoutineImmediate(live.Controller->RunHarvestPhase(0, live.Controller->ActionLog(),
                                                         SeatOf(live, 0)));
    // The harvest routine was run on its own, so the step to the next phase is made by hand. The
    // live state must stand where the replay is expected to end, or the last hash comparison would
    // fail.
    live.State->Turn.IncrementPhase();
    ASSERT_EQ(ui.Asked, 1);
    ASSERT_EQ(SeatOf(live, 0).Amulet()->State, Amulet::AmuletState::Active);
    const std::vector<uint32_t> stored = Hashes(*live.Persistent->ActionLog);
    ASSERT_EQ(stored.size(), 2u);  // the pass, then the buy-back answer

    auto saved = SaveGameUtils::PostProcess(
        PersistentGameState::FromJsonText(live.Persistent->ToJsonText(), "test"));
    Game replay = StartSkyloom(saved, chooser, rig, Turn::ePhase::Harvest);
    replay.State->Preloading = true;
    HumanStandIn silent(*replay.Controller);
    RunRoutineImmediate(replay.Controller->PreloadGame(silent, HashLoadMode::check));
    // The replay must take the answer from the log. A question here would mean that the stored
    // entry wasn't used.
    EXPECT_EQ(silent.Asked, 0);
    EXPECT_TRUE(replay.Controller->Desyncs().empty());
    EXPECT_TRUE(replay.Controller->ActionLog().IsEmpty());
    // Equal lists mean equal length too, so a second pass logged during the replay would show up
    // here.
    EXPECT_EQ(Hashes(*replay.Persistent->ActionLog), stored);
    EXPECT_EQ(replay.State->Turn.Phase, Turn::ePhase::Discard);
    EXPECT_EQ(replay.State->Turn.PlayerIdx, 0);
    EXPECT_EQ(SeatOf(replay, 0).Amulet()->State, Amulet::AmuletState::Active);
    EXPECT_EQ(replay.State->GetHash(), live.State->GetHash());
}

// A human who holds an active Wildfire Ember accepts the Moss Troll's prompt: the evocation, its
// answer and the turning over are applied inside the spoil, live and on replay alike, so both
// store the same hash at every log entry.
TEST(SkyloomMossTroll, WildfireEmberPromptReplaysAtTheSameEntriesAsLive) {
    const Rig rig = [](GameState& gs) {
        Player& p = gs.Players[0];
        Sleeve(gs, *p.OnDeck, "MossTroll");
        p.OnDeck->GetCard(gs.GetCardIndex()).UpdateAllAbilities();
        GiveAmulet(gs, 0, "WildfireEmber", Amulet::AmuletState::Active);
    };
    ScriptedChooser chooser;
    Game live = StartSkyloom(SkyloomPersistent({ePlayerType::Human, ePlayerType::AI}), chooser, rig,
                             Turn::ePhase::Harvest);
    HumanStandIn ui(*live.Controller);
    RunRoutineImmediate(live.Controller->SetDelegate(ui, std::string()));
    Player& p = SeatOf(live, 0);
    Card& card = p.OnDeck->GetCard(live.State->GetCardIndex());
    // The spoil is started by calling the card's hook directly, outside any phase, so the replay
    // below has to make the same call at the same point instead of using the controller's preload.
    RunRoutineImmediate(card.OnCommitToSpoiling(p, ui, *live.State, *live.Controller));
    EXPECT_EQ(ui.Asked, 2);  // the prompt, then the amulet's own choice
    EXPECT_EQ(p.Amulet()->State, Amulet::AmuletState::Using);
    // Every entry of the prompt was played within the spoil.
    EXPECT_TRUE(live.Controller->ActionLog().IsEmpty());
    const std::vector<uint32_t> stored = Hashes(*live.Persistent->ActionLog);
    ASSERT_EQ(stored.size(), 3u);

    auto saved = SaveGameUtils::PostProcess(
        PersistentGameState::FromJsonText(live.Persistent->ToJsonText(), "test"));
    Game replay = StartSkyloom(saved, chooser, rig, Turn::ePhase::Harvest);
    replay.State->Preloading = true;
    HumanStandIn silent(*replay.Controller);
    RunRoutineImmediate(replay.Controller->SetDelegate(silent, std::string()));
    Player& rp = SeatOf(replay, 0);
    Card& rcard = rp.OnDeck->GetCard(replay.State->GetCardIndex());
    RunRoutineImmediate(rcard.OnCommitToSpoiling(rp, silent, *replay.State, *replay.Controller));
    EXPECT_EQ(silent.Asked, 0);
    EXPECT_TRUE(replay.Controller->Desyncs().empty());
    EXPECT_EQ(Hashes(*replay.Persistent->ActionLog), stored);
    // The hashes cover the state at the log entries. The tokens and the amulet are compared on top
    // of that, after the hook has finished.
    EXPECT_EQ(rp.VPTokens, p.VPTokens);
    EXPECT_EQ(rp.Amulet()->State, Amulet::AmuletState::Using);
}


// B waits for A's answer to an amulet's prompt in seat 0's spoil; then A can no longer give it.
// The seat passed to B before A answered: B's computer does what it does for a departed seat (it
// evokes the Deepriver Crystal; the Moss Troll does not prompt it). A accepted, then left: B plays
// A's evocation and its computer answers the amulet's question. A declined: nothing is evoked.
// Nothing is left to play in: the spoil goes on. With a third peer L leading, L plays A's seat
// once A left and does not prompt it: B, seeing L's next entry, leaves the prompt unanswered too
// and queues nothing. Another seat's refusal is no answer to A's prompt.
TEST(SkyloomRemotePrompt, AWaitForTheRemotePromptEndsWhenTheSeatCanNoLongerAnswerThere) {
    enum class Prompt { DeepriverCrystal, MossTroll };
    struct Case {
        std::string what;
        Prompt prompt;
        Meanwhile meanwhile;
        bool aAccepts, aDeclines;
        std::vector<std::string_view> first;  // the log's first new entries
        bool allPlayed;
        std::string outcome = "ended";
    };
    // The columns after the event say whether A accepted or declined first, which kinds of entry
    // the log must then begin with, and whether the queue must be empty at the end. An empty list
    // is stricter than a prefix: it means no new entry. The last two cases expect the wait to go
    // on.
    const std::vector<Case> cases = {
        {"Deepriver: A leaves without answering", Prompt::DeepriverCrystal, Meanwhile::ALeaves,
         false, false, {"EvokeAmuletAction", "DecisionDeepriverCrystalAction"}, true},
        {"Deepriver: A accepts, then leaves", Prompt::DeepriverCrystal, Meanwhile::ALeaves, true,
         false, {"EvokeAmuletAction", "DecisionDeepriverCrystalAction"}, true},
        {"Deepriver: A declines, then leaves", Prompt::DeepriverCrystal, Meanwhile::ALeaves, false,
         true, {"NetNegatedPromptAction"}, false},
        {"Deepriver: B leaves the room", Prompt::DeepriverCrystal, Meanwhile::BLeavesTheRoom, false,
         false, {}, true},
        {"Deepriver: the game ends", Prompt::DeepriverCrystal, Meanwhile::TheGameEnds, false, false,
         {}, true},
        {"Moss Troll: A leaves without answering", Prompt::MossTroll, Meanwhile::ALeaves, false,
         false, {}, true},
        {"Moss Troll: A accepts, then leaves", Prompt::MossTroll, Meanwhile::ALeaves, true, false,
         {"EvokeAmuletAction"}, true},
        {"Moss Troll: B leaves the room", Prompt::MossTroll, Meanwhile::BLeavesTheRoom, false,
         false, {}, true},
        {"Deepriver: A leaves, the leader moves on unprompted", Prompt::DeepriverCrystal,
         Meanwhile::ALeavesAndTheLeaderMovesOn, false, false, {"HarvestPassAction"}, false},
        {"Moss Troll: A leaves, the leader moves on unprompted", Prompt::MossTroll,
         Meanwhile::ALeavesAndTheLeaderMovesOn, false, false, {"HarvestPassAction"}, false},
        {"Deepriver: seat 1 declines", Prompt::DeepriverCrystal, Meanwhile::AnotherSeatDeclines,
         false, false, {}, false, "it still waits"},
        {"Moss Troll: seat 1 declines", Prompt::MossTroll, Meanwhile::AnotherSeatDeclines, false,
         false, {}, false, "it still waits"},
    };
    for (const Case& c : cases) {
        const bool thirdPeer = c.meanwhile == Meanwhile::ALeavesAndTheLeaderMovesOn;
        RemoteSeatRoom room(thirdPeer);
        auto persistent = SkyloomPersistent({ePlayerType::Human, ePlayerType::Human});
        RemoteSeatRoom::SeatPeers(*persistent->Config);
        Game g = NewGameOf(SkyloomSet().WithAmulets, persistent, &ComputerOpponent::Instance(),
                           nullptr, &room.net);
        // The setup is played first and writes its own entries. Phase and seat are then set by
        // hand, so that the spoil takes place in seat 0's harvest.
        RunRoutineImmediate(g.Controller->RunInitialSetup());
        g.State->Turn.Phase = Turn::ePhase::Harvest;
        g.State->Turn.PlayerIdx = 0;
        Player& seatA = SeatOf(g, 0);
        ASSERT_FALSE(seatA.Field.empty());
        ASSERT_TRUE(seatA.OnDeck.has_value());
        const bool troll = c.prompt == Prompt::MossTroll;
        if (troll) {
            Sleeve(*g.State, *seatA.OnDeck, "MossTroll");
            seatA.OnDeck->GetCard(g.State->GetCardIndex()).UpdateAllAbilities();
        }
        Amulet& amulet = GiveAmulet(*g.State, 0, troll ? "WildfireEmber" : "DeepriverCrystal",
                                    Amulet::AmuletState::Active);
        HumanStandIn ui(*g.Controller);
        RunRoutineImmediate(g.Controller->SetDelegate(ui, std::string()));
        // Marks where the setup's entries end, so that the checks on new entries begin after them.
        const int32_t before = g.Controller->ActionLog().Size();
        std::vector<ActionPtr> fromA;
        if (c.aAccepts) fromA.push_back(std::make_shared<EvokeAmuletAction>(0, amulet.ID, true));
        if (c.aDeclines) fromA.push_back(std::make_shared<NetNegatedPromptAction>(0));
        // Added last, after any answer of A's, so the entries arrive in the order in which they
        // would have been made.
        if (thirdPeer) fromA.push_back(std::make_shared<HarvestPassAction>(0));  // L's, for seat 0

        const Skyloom::Amulets::DeepriverCrystalActiveBehaviour crystal;
        // The spoil is only prepared here; the helper below runs it with the event taking place
        // during the wait. The routine works on the amulet, the delegate and the crystal behaviour
        // by reference, so these are locals that outlive it.
        Routine spoil = troll ? seatA.OnDeck->GetCard(g.State->GetCardIndex())
                                    .OnCommitToSpoiling(seatA, ui, *g.State, *g.Controller)
                              : crystal.OnCommitToSpoiling(
                                    AbilityCall(*g.State, seatA, ui, *g.Controller), amulet);
        EXPECT_EQ(EndsAfter(std::move(spoil),
                            [&] { Happen(c.meanwhile, room, *g.Controller, fromA); }),
                  c.outcome)
            << c.what;
        // A spoil that still waits has made no entries to look at, so the remaining checks apply
        // to the cases that ended.
        if (c.outcome != "ended") continue;
        const auto& entries = g.Controller->ActionLog().Entries();
        std::vector<std::string_view> kinds;
        for (std::size_t i = static_cast<std::size_t>(before); i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->Action->PlayerIdx, 0) << c.what;
            kinds.push_back(entries[i]->Action->ClassName());
        }
        ASSERT_GE(kinds.size(), c.first.size()) << c.what;
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), kinds.begin())) << c.what;
        // The prefix check above passes trivially for an empty list, so this line is what catches
        // an entry queued where none is allowed.
        EXPECT_FALSE(c.first.empty() && !kinds.empty()) << c.what << ": nothing is queued";
        EXPECT_EQ(g.Controller->ActionLog().IsEmpty(), c.allPlayed) << c.what;
        // Nothing in this test plays the queue after the spoil, so a refusal or the leader's pass
        // stays in it. Entries that belong to the prompt must have been played within the spoil.
        EXPECT_EQ(room.b.SentCount(), static_cast<int32_t>(kinds.size() - fromA.size()))
            << c.what << ": B sends every entry it makes for the seat";
        // The seat belongs to A, so the person at B must not be asked on its behalf in any of the
        // cases that ended.
        EXPECT_EQ(ui.Asked, 0) << c.what;
    }
}

}  // namespace
}  // namespace kt::test
