// Every kind of decision the computer can be asked, each from a dealt base-set game: the answer
// (or none, where a kind allows none), its seat and asking card, and the frames it takes. Then
// the declined answers of empty offers, and who answers a seat's question (the answer router).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controller/testing/in_memory_room.h"
#include "engine/scheduler.h"
#include "opponent/ai_errors.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/ability_host.h"
#include "rules/card.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

// Two ways of asking a question are tested here. The DecisionTable tests deal a two-seat game, run
// one decision routine to its end and read the answer back from the tail of the action log. The
// AnswerRouter tests build games around an in-memory room, and where a question has to wait they
// start it on a scheduler and tick it by hand, changing the room between ticks. The EasyChoices
// test asks the same question in two freshly dealt games and compares the queued actions as text.
// In all of them the log size taken before asking separates the answers from what the deal had
// already logged.
Currency Of(int32_t Currency::*counter, int32_t value) {
    return Currency::Zero.With(counter, value);
}

// One asked decision: the routine, the answer classes expected in order (none: nothing queued)
// and the frames it takes.
struct Row {
    // Label for failure messages only; nothing is looked up by it.
    std::string kind;
    // Builds the routine and may first change the state it is given; such changes stay in the game
    // for the rows that follow.
    std::function<Routine(GameState&, GameController&, Player&, Card& card, TarnCard& tarn)> ask;
    // Class names compared in queue order. A single "*" accepts one or more actions of whatever
    // class, and an empty list demands that nothing is queued. The views point at string literals,
    // so they stay valid for the whole run.
    std::vector<std::string_view> answers;
    int64_t frames;
};

// Holds one dealt game per test, with shortcuts to the asked seat and to a card and a tarn card
// that can pose as the asking card. The three pointers refer to objects reached through the state
// of `g`, so replacing `g` in a test would mean setting them again.
class DecisionTable : public ::testing::Test {
protected:
    void SetUp() override {
        g = DealtGame(2, 4242);
        player = &g.State->Players[kSeat];
        // The tests index Field[0] and Deck[0] without checking. A fatal failure in SetUp makes
        // gtest skip the test body, so those accesses are not reached with empty piles.
        ASSERT_GE(player->Field.size(), 2u);
        ASSERT_FALSE(player->Deck.empty());
        card = &player->Field[0].GetCard(g.State->GetCardIndex());
        tarn = &TarnCardRef(0).GetTarnCard(g.State->GetTarnCardIndex());
    }

    // Runs the routine stepped; returns the actions it queued and checks its frame count.
    std::vector<ActionPtr> Ask(const Row& row) {
        // Taken before the routine runs, so that QueuedSince returns this row's answers and none
        // from the deal or from earlier rows.
        const int32_t before = g.Controller->ActionLog().Size();
        const int64_t frames =
            RunRoutineStepped(row.ask(*g.State, *g.Controller, *player, *card, *tarn));
        // A non-fatal check: with a wrong frame count the queued actions are still returned and
        // examined.
        EXPECT_EQ(frames, row.frames) << row.kind;
        return QueuedSince(*g.Controller, before);
    }

    // Seat 1 rather than 0, so an answer that merely left its seat index at zero would fail the
    // PlayerIdx check.
    static constexpr int32_t kSeat = 1;
    Game g;
    Player* player = nullptr;
    Card* card = nullptr;
    TarnCard* tarn = nullptr;
};

// The choosers of the prompts asked through Ask only decide: Burrow Wyrm's card goes into the
// deck while it is on the field, and a card gone from it leaves nothing to answer.
TEST_F(DecisionTable, BurrowWyrmsChooserKeepsOnlyAFieldCard) {
    // Two rows differing only in where the card lies: the field card must give a Given answer, the
    // deck card must stay Unanswered.
    const struct {
        const char* name;
        int32_t card;
        Answer::Is state;
    } rows[] = {
        {"on the field", player->Field[0].ID, Answer::Is::Given},
        {"in the deck", player->Deck[0].ID, Answer::Is::Unanswered},
    };
    // Compared again after the loop, to show that the chooser writes only to the Answer it is
    // handed and never to the log.
    const int32_t before = g.Controller->ActionLog().Size();
    for (const auto& row : rows) {
        auto prompt = PromptOf<BurrowWyrmPrompt>(kSeat);
        prompt.CardID = row.card;
        // Declared inside the loop so the second row starts from a fresh Answer; a shared one
        // would still hold Given from the first row and hide a chooser that does nothing.
        Answer answer;
        AI::AnswerBurrowWyrm(prompt, *g.State, answer);
        EXPECT_EQ(answer.State, row.state) << row.name;
        // Yes() has to follow the state: true for the field card, false for the unanswered one.
        EXPECT_EQ(answer.Yes(), row.state == Answer::Is::Given) << row.name;
    }
    EXPECT_EQ(g.Controller->ActionLog().Size(), before) << "a chooser queued an action";
}

TEST_F(DecisionTable, EveryKindIsAnswered) {
    IComputerOpponent& ai = ComputerOpponent::Instance();
    // Copies taken before the first row runs. The rows share one game, so offering these copies
    // keeps each offer the same even if an earlier answer changed the player's piles.
    const std::vector<CardRef> field = player->Field;
    const std::vector<CardRef> deck = player->Deck;
    const Row rows[] = {
        {"planting move",
         [&](GameState& gs, GameController& gc, Player&, Card&, TarnCard&) {
             // Puts the asked seat on turn before its move is requested; the dealt game is not
             // assumed to have seat 1 to move.
             gs.Turn.PlayerIdx = kSeat;
             return ai.EnqueueAIMove(kSeat, gs, gc, NullUIDelegate::staticInstance());
         },
         {"*"},
         1},
        {"harvest move",
         [&](GameState& gs, GameController& gc, Player&, Card&, TarnCard&) {
             gs.Turn.PlayerIdx = kSeat;
             // No row sets the phase back, so the rows below this one are asked in whatever state
             // this move leaves behind. Moving a row across this point can change its answer.
             gs.Turn.Phase = Turn::ePhase::Harvest;
             return ai.EnqueueAIMove(kSeat, gs, gc, NullUIDelegate::staticInstance());
         },
         {"*"},
         1},
        {"amulet",
         [&](GameState& gs, GameController& gc, Player&, Card&, TarnCard&) {
             return ai.ChooseAmulet({AmuletRef(0), AmuletRef(1)}, kSeat, gs, gc);
         },
         {"AmuletSelectionAction"},
         0},
        {"leader",
         [&](GameState& gs, GameController& gc, Player&, Card&, TarnCard&) {
             return ai.ChooseLeader({LeaderRef(3), LeaderRef(4)}, kSeat, gs, gc);
         },
         {"LeaderSelectionAction"},
         0},
        {"field order",
         [&](GameState& gs, GameController& gc, Player&, Card&, TarnCard&) {
             return ai.MakeMultiRetainDecision(kSeat, gs, gc);
         },
         {"ReorderFieldAction"},
         0},
        {"discard one (Calm Weather)",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard&) {
             return ai.MakeDiscardCardDecision(deck[0].ID, p, c, gs, gc);
         },
         {"DecisionDiscardAction"},
         0},
        {"discard several (Cleansing Rain)",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard&) {
             // The last argument reappears as OverrideShuffle in the queued discard;
             // AnswersCarryTheChoice checks that with true.
             return ai.MakeDiscardCardsDecision(deck, p, c, gs, gc, false);
         },
         {"DecisionDiscardAction"},
         1},
        {"guardian on a card (Ashfold of Ents)",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             return ai.MakeResourceModCardsDecision(field, p, Of(&Currency::Guardian, 1), t, gs,
                                                    gc);
         },
         {"DecisionResourceModAction"},
         1},
        {"spirit swap (Sunstone Aerie)",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             // Guarantees at least one Animal spirit to swap, through the modifier that belongs to
             // the player and not to a card. It is not taken back, so the next row has to count
             // it.
             p.AddCardResourceModifier(CardRef::Null, Of(&Currency::AnimalSpirit, 1));
             return ai.MakeSunstoneAerieDecision(p, t, gs, gc);
         },
         {"DecisionResourceModAction"},
         0},
        {"spirit swap with no spirit (Stormcaller)",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             // Reads what is left at this moment, including what earlier rows added, because a
             // fixed amount could leave a spirit over and the routine would then have something to
             // swap.
             const Currency left = AI::AvailableResources(p, gs);
             // Adds the negated counts. With 2 Animal, 0 Forest and 1 Sky left, the modifier is
             // -2, 0 and -1, which brings all three to zero. The row then expects no action at
             // all, not a declined one.
             p.AddCardResourceModifier(CardRef::Null,
                                       -(Of(&Currency::AnimalSpirit, left.AnimalSpirit) +
                                         Of(&Currency::ForestSpirit, left.ForestSpirit) +
                                         Of(&Currency::SkySpirit, left.SkySpirit)));
             return AI::MakeStormcallerDecision(p, t, gs, gc);
         },
         {},
         0},
        {"exchange",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             // The callback ignores its argument, so the exchange yields 2 FinalVP whatever
             // currency is passed in.
             return AI::MakeCurrencyExchangeDecision(
                 p, [](const Currency&) { return Of(&Currency::FinalVP, 2); },
                 eAbilityBenefits::Mana, eAbilityBenefits::FinalVP, Of(&Currency::FinalVP, 1), t,
                 gs, gc);
         },
         {"DecisionResourceModAction"},
         1},
        {"grant or card modifier, no card",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard& t) {
             // With an empty card list only the grant of 1 Mana has any value, since the card
             // modifier is Zero. One DecisionResourceModAction is still expected.
             return AI::MakeResourceChoiceOrResourceModCardsDecision({}, p, Of(&Currency::Mana, 1),
                                                                     Currency::Zero, t, &c, gs, gc);
         },
         {"DecisionResourceModAction"},
         0},
        {"mana token",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             return AI::MakeFlipManaTokenDecision(p, t, gs, gc);
         },
         {"DecisionManaTokenAction"},
         0},
        {"card-dependent modifier",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             // Every card gets the same -1 Decay here, although the callback could give each card
             // its own modifier.
             return AI::MakeVariablyResourceModCardsDecision(
                 field, p, [](CardRef) { return Of(&Currency::Decay, -1); }, t, gs, gc);
         },
         {"DecisionResourceModAction"},
         0},
        {"grant an ability",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard&) {
             // The same cards are passed for both lists. The row accepts whatever classes are
             // queued and checks just that there is an answer, its seat and, for decision results,
             // its asking card.
             return AI::MakeGrantAbilityAndResourceModCardsDecision(
                 field, field, p, Of(&Currency::Guardian, 1), c, gs, gc);
         },
         {"*"},
         0},
        {"keep in play",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard& t) {
             return AI::MakeRetainCardsDecision(field, p, t, &c, gs, gc);
         },
         {"DecisionRetainAction"},
         1},
        {"Deepriver Crystal",
         [&](GameState& gs, GameController& gc, Player& p, Card&, TarnCard& t) {
             return AI::MakeDeepriverCrystalDecision(field, p, t, gs, gc);
         },
         {"DecisionDeepriverCrystalAction"},
         0},
        {"cards to deck",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard& t) {
             return AI::MakeCardsToDeckDecision(deck, p, t, &c, gs, gc);
         },
         {"DecisionPutInDeckAction"},
         0},
        {"temporary copies",
         [&](GameState& gs, GameController& gc, Player& p, Card& c, TarnCard& t) {
             return AI::MakeGainTemporaryCardsDecision(field, 1, p, t, &c, gs, gc);
         },
         {"DecisionGainTempCardsAction"},
         0},
    };
    // The rows run in table order against one game, so a row sees the modifiers, turn and phase
    // left by those above it. Insert new rows with that in mind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const std::vector<ActionPtr> queued = Ask(row);
        // Only a lone "*" is a wildcard; placed among other names it would be compared literally
        // with ClassName().
        if (row.answers.size() == 1 && row.answers[0] == "*") {
            ASSERT_FALSE(queued.empty());
        } else {
            // Fatal, because the loop below indexes row.answers by the position of the queued
            // action. For the Stormcaller row both sizes must be 0 and the loop does nothing.
            ASSERT_EQ(queued.size(), row.answers.size());
            for (std::size_t i = 0; i < queued.size(); ++i)
                EXPECT_EQ(queued[i]->ClassName(), row.answers[i]);
        }
        for (const ActionPtr& a : queued) {
            EXPECT_EQ(a->PlayerIdx, kSeat);
            // Actions that do not derive from DecisionResultAction have no source fields to
            // compare, so for them the seat is the only thing checked.
            if (const auto* d = dynamic_cast<const DecisionResultAction*>(a.get())) {
                // Type and ID are compared together, since a card and a tarn card may carry the
                // same number. Either source is accepted because some rows ask with the card and
                // others with the tarn card.
                const bool fromTarn =
                    d->SourcePcardType == ePCard::TarnCard && d->SourcePcardID == tarn->ID;
                const bool fromCard =
                    d->SourcePcardType == ePCard::Card && d->SourcePcardID == card->ID;
                EXPECT_TRUE(fromTarn || fromCard);
            }
        }
    }
}

TEST_F(DecisionTable, AnswersCarryTheChoice) {
    // Spirit swap: -1 Animal, +1 Wild, on the player-wide modifier.
    player->AddCardResourceModifier(CardRef::Null, Of(&Currency::AnimalSpirit, 1));
    RunRoutineImmediate(AI::MakeSunstoneAerieDecision(*player, *tarn, *g.State, *g.Controller));
    // The newest log entry is the answer just queued. The raw pointer borrows from the log, which
    // keeps owning the action.
    const auto* swap = dynamic_cast<const DecisionResourceModAction*>(
        g.Controller->ActionLog().Entries().back()->Action.get());
    ASSERT_NE(swap, nullptr);
    // The null card ID marks a modifier for the player as a whole, matching the CardRef::Null used
    // to grant the spirit above.
    EXPECT_EQ(swap->CardID, kNullCardId);
    // The two parts add up to one currency value holding -1 Animal and +1 Wild, so the number of
    // spirits stays the same.
    EXPECT_EQ(swap->ResourceModifier,
              Of(&Currency::AnimalSpirit, -1) + Of(&Currency::WildSpirit, 1));

    // The field order names every field card once.
    RunRoutineImmediate(AI::MakeMultiRetainDecision(kSeat, *g.State, *g.Controller));
    const auto* order = dynamic_cast<const ReorderFieldAction*>(
        g.Controller->ActionLog().Entries().back()->Action.get());
    ASSERT_NE(order, nullptr);
    // This declares two vectors: `ids` copies the answer's order, while `field` starts empty and
    // is filled by the loop below.
    std::vector<int32_t> ids = order->NewCardOrder, field;
    for (CardRef c : player->Field) field.push_back(c.ID);
    // Sorting both sides drops the chosen order and leaves a permutation check: 7, 3, 5 matches a
    // field of 3, 5, 7, while a missing, repeated or foreign ID does not.
    std::sort(ids.begin(), ids.end());
    std::sort(field.begin(), field.end());
    EXPECT_EQ(ids, field);

    // Discard several with an empty deck and discard pile keeps everything.
    player->Deck.clear();
    player->Discard.clear();
    // Offers the live field cards after both piles were emptied. The closing true must come back
    // as OverrideShuffle in the answer.
    RunRoutineImmediate(
        AI::MakeDiscardCardsDecision(player->Field, *player, *card, *g.State, *g.Controller, true));
    const auto* discard = dynamic_cast<const DecisionDiscardAction*>(
        g.Controller->ActionLog().Entries().back()->Action.get());
    ASSERT_NE(discard, nullptr);
    // Keeping everything is still a queued answer, one that names no card.
    EXPECT_EQ(discard->CardID, kNullCardId);
    EXPECT_TRUE(discard->OverrideShuffle);
}

TEST_F(DecisionTable, EmptyOffersGetTheDeclinedAnswer) {
    // A copy of the generator's state before the first question. It does not advance with the
    // seat's own generator, so a later difference means that something was drawn.
    const AnvilRandom untouched = player->Rand->Clone();
    RunRoutineImmediate(AI::MakeResourceModCardsDecision({}, *player, Of(&Currency::Guardian, 1),
                                                         *tarn, *g.State, *g.Controller));
    const auto* mod = dynamic_cast<const DecisionResourceModAction*>(
        g.Controller->ActionLog().Entries().back()->Action.get());
    ASSERT_NE(mod, nullptr);
    // Declining takes both values: no card named and a modifier of Zero.
    EXPECT_EQ(mod->CardID, kNullCardId);
    EXPECT_EQ(mod->ResourceModifier, Currency::Zero);

    // The callback would give -1 Decay to a card, but with no card offered that value must not
    // turn up in the answer.
    RunRoutineImmediate(AI::MakeVariablyResourceModCardsDecision(
        {}, *player, [](CardRef) { return Of(&Currency::Decay, -1); }, *tarn, *g.State,
        *g.Controller));
    mod = dynamic_cast<const DecisionResourceModAction*>(
        g.Controller->ActionLog().Entries().back()->Action.get());
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->CardID, kNullCardId);
    EXPECT_EQ(mod->ResourceModifier, Currency::Zero);

    // The amulet choice reuses the null card ID as its "none chosen" value.
    RunRoutineImmediate(AI::ChooseAmulet({}, kSeat, *g.State, *g.Controller));
    const auto* amulet = dynamic_cast<const AmuletSelectionAction*>(
        g.Controller->ActionLog().Entries().back()->Action.get());
    ASSERT_NE(amulet, nullptr);
    EXPECT_EQ(amulet->AmuletID, kNullCardId);
    // Nothing was drawn from the seat's generator.
    AnvilRandom expected = untouched.Clone();
    // Both generators step once here. A single draw during the three questions would leave the
    // seat's generator one number ahead, so its next value would be the copy's second. This check
    // has to stay last, as it consumes a draw itself.
    EXPECT_EQ(player->Rand->Next(), expected.Next());
}

// Who answers seat `asked`'s question: on one device, or at peer B of a network game that A
// leads until it leaves. Seat 1 of a network game is B's.
TEST(AnswerRouter, ASeatIsAnsweredByWhoeverPlaysIt) {
    struct Case {
        std::string what;
        bool network;
        ePlayerType type;              // seat 0's
        std::optional<std::string> of;  // seat 0's player
        int32_t asked;
        // Applied after the game is set up, so it tests a change of leader during a game and not a
        // game that began without A.
        bool aLeaves;
        Answerer expected;
    };
    const std::vector<Case> cases = {
        {"a computer seat on one device", false, ePlayerType::AI, {}, 0, false, Answerer::Computer},
        {"a human seat on one device", false, ePlayerType::Human, {}, 0, false, Answerer::Dialog},
        {"B's own seat", true, ePlayerType::Human, "A", 1, false, Answerer::Dialog},
        {"A's seat while A plays it", true, ePlayerType::Human, "A", 0, false, Answerer::Remote},
        {"a computer seat A leads", true, ePlayerType::AI, {}, 0, false, Answerer::Remote},
        {"a computer seat once B leads", true, ePlayerType::AI, {}, 0, true, Answerer::Computer},
        {"A's seat once A left and B leads", true, ePlayerType::Human, "A", 0, true,
         Answerer::Computer},
    };
    for (const Case& c : cases) {
        // A new hub for each case, so that A leaving in one does not carry over. It is declared
        // before the net service and the game, and is therefore destroyed after them.
        InMemoryRoomHub hub;
        hub.Join("A");
        InMemoryRoom& room = hub.Join("B");
        InMemoryNetService net(&room);
        auto config = AIConfig(2, 99, true, {c.type, ePlayerType::Human});
        if (c.network) {
            config->GameType = eGameType::Network;
            // Stays empty for a computer seat, which belongs to no peer; the expected answerer
            // then depends on who leads the room.
            config->Players[0]->OnlineID = c.of;
            config->Players[1]->OnlineID = "B";
        }
        // A one-device case gets no net service even though a room was built above, so the room
        // plays no part in its result.
        Game g = NewGame(config, &ComputerOpponent::Instance(), nullptr, c.network ? &net : nullptr);
        g.Controller->SetLoggingEnabled(false);
        Preload(*g.Controller);
        // Comes after Preload and right before the query: the expected Computer answers hold only
        // if leadership is looked up at the time of asking.
        if (c.aLeaves) hub.Leave("A");
        EXPECT_EQ(AnswererOf(g.State->Players[static_cast<std::size_t>(c.asked)], *g.Controller),
                  c.expected)
            << c.what;
    }
}

TEST(AnswerRouter, APeerThatDoesNotLeadWaitsForTheLeadersComputerSeat) {
    InMemoryRoomHub hub;
    hub.Join("A");
    InMemoryRoom& room = hub.Join("B");
    InMemoryNetService net(&room);
    auto config = AIConfig(2, 99, true, {ePlayerType::AI, ePlayerType::Human});
    config->GameType = eGameType::Network;
    // Seat 0 gets no OnlineID: it is a computer seat, to be answered by the leader A, while this
    // peer is B.
    config->Players[1]->OnlineID = "B";
    Game g = NewGame(config, &ComputerOpponent::Instance(), nullptr, &net);
    g.Controller->SetLoggingEnabled(false);
    Preload(*g.Controller);
    Player& computerSeat = g.State->Players[0];
    Card& source = computerSeat.Field[0].GetCard(g.State->GetCardIndex());
    const int32_t before = g.Controller->ActionLog().Size();
    // Counts both callbacks together, since neither the computer nor the dialog may run on a peer
    // that waits for the leader.
    int asked = 0;
    // The lambda is itself a coroutine and reaches `asked` through its closure, so the closure and
    // the counter must outlive the job.
    auto computer = [&](IComputerOpponent&) -> Routine {
        ++asked;
        co_return;
    };
    auto dialog = [&]() -> Routine {
        ++asked;
        co_return;
    };

    RoutineScheduler scheduler;
    const auto job = scheduler.Start(AskDirect(computerSeat, source, *g.Controller, computer, dialog));
    // Several ticks give a wrongly chosen local answer time to show up; the job must still be
    // waiting with the log unchanged.
    for (int i = 0; i < 3; ++i) scheduler.Tick();
    EXPECT_TRUE(job->Running());
    EXPECT_EQ(g.Controller->ActionLog().Size(), before);

    // Built for the waiting question: seat 0, no card discarded, and the type and ID of the source
    // that asked.
    auto answer = std::make_shared<DecisionDiscardAction>(0, kNullCardId, ePCard::Card, source.ID,
                                                          false);
    // The UID equals the current log size, which is the position the next logged action takes.
    answer->UID = before;
    // Stands for the leader's message arriving: the action, its sender and this game's seed.
    room.CurrentState().Messages.push_back(GameEvent{answer, "A", g.Persistent->Config->Seed});
    // The tick limit makes a routine that never finishes fail the check below instead of hanging
    // the test.
    for (int i = 0; i < 3 && job->Running(); ++i) scheduler.Tick();
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(g.Controller->ActionLog().Size(), before + 1);  // the leader's answer only
    EXPECT_EQ(asked, 0);
    // An answer received from the room must not be sent back to it.
    EXPECT_EQ(room.SentCount(), 0);
}

// A net service whose room this peer can leave.
struct LeavableNet final : KTTetherNetService {
    // Borrows the room without owning it; the hub that handed it out must live longer.
    explicit LeavableNet(KTTetherRoom* r) : room(r) {}
    KTTetherRoom* Room() override { return room; }
    // Derived from the same pointer as Room(), so clearing `room` makes the peer offline and
    // roomless in one step.
    OnlineStatus Status() const override { return room ? OnlineStatus::Online : OnlineStatus::Offline; }
    KTTetherRoom* room;
};

TEST(AnswerRouter, AWaitForAnotherPeersAnswerEndsWhenThatPeerCanNoLongerAnswer) {
    // B (here) waits for A's answer for seat 0; then, while it waits, something happens.
    struct Case {
        std::string what;
        // Runs once, between ticks, while the question is pending. The source ID is passed in so
        // that a case can build an answer matching that question.
        std::function<void(InMemoryRoomHub&, InMemoryRoom&, LeavableNet&, Game&, int32_t sourceId)> meanwhile;
        std::vector<std::string> answers;  // "A": the answer A sent; "B": answered here
    };
    const std::vector<Case> cases = {
        {"A leaves: B leads and answers for the seat",
         [](InMemoryRoomHub& hub, InMemoryRoom&, LeavableNet&, Game&, int32_t) { hub.Leave("A"); },
         {"B"}},
        {"A answers, then leaves: its answer is the one played",
         [](InMemoryRoomHub& hub, InMemoryRoom& room, LeavableNet&, Game& g, int32_t id) {
             // Used doubles as the marker of A's answer: the loop below reads Used as "A" and any
             // other state as "B".
             auto answer = std::make_shared<DecisionManaTokenAction>(0, eAmuletState::Used,
                                                                     ePCard::TarnCard, id);
             // Read from the log when the message is made, so it names the position the pending
             // answer will fill.
             answer->UID = g.Controller->ActionLog().Size();
             // Queued before A leaves. By the next tick B leads and could answer too, so the case
             // shows that a waiting message wins over a local answer and that only one of them is
             // logged.
             room.CurrentState().Messages.push_back(GameEvent{answer, "A", g.Persistent->Config->Seed});
             hub.Leave("A");
         },
         {"A"}},
        {"B leaves the room: nothing is left to answer in",
         [](InMemoryRoomHub&, InMemoryRoom&, LeavableNet& net, Game&, int32_t) { net.room = nullptr; },
         {}},
        {"the game is over",
         [](InMemoryRoomHub&, InMemoryRoom&, LeavableNet&, Game& g, int32_t) { g.Controller->GameOver = true; },
         {}},
    };
    for (const Case& c : cases) {
        InMemoryRoomHub hub;
        hub.Join("A");
        InMemoryRoom& room = hub.Join("B");
        LeavableNet net(&room);
        auto config = AIConfig(2, 99);
        config->GameType = eGameType::Network;
        config->Players[0]->OnlineID = "A";
        config->Players[1]->OnlineID = "B";
        Game g = NewGame(config, &ComputerOpponent::Instance(), nullptr, &net);
        Preload(*g.Controller);
        Player& seatA = g.State->Players[0];
        TarnCard& source = TarnCardRef(0).GetTarnCard(g.State->GetTarnCardIndex());
        const int32_t before = g.Controller->ActionLog().Size();

        // An ordinary function returning the opponent's routine, not a coroutine. It acts for seat
        // 0 although this peer plays seat 1.
        auto computer = [&](IComputerOpponent& ai) {
            return ai.MakeFlipManaTokenDecision(seatA, source, *g.State, *g.Controller);
        };
        // Returns an empty routine; the expected answers come from A's message or from the
        // computer, never from a dialog.
        auto dialog = [] { return Routine(); };
        RoutineScheduler scheduler;
        const auto job = scheduler.Start(AskDirect(seatA, source, *g.Controller, computer, dialog));
        for (int i = 0; i < 3; ++i) scheduler.Tick();
        // Confirms that the question really is pending. If it had finished already, the event
        // below would change nothing and the case would prove little.
        ASSERT_TRUE(job->Running()) << c.what;
        c.meanwhile(hub, room, net, g, source.ID);
        for (int i = 0; i < 5 && job->Running(); ++i) scheduler.Tick();
        EXPECT_FALSE(job->Running()) << c.what;
        std::vector<std::string> answers;
        // The whole tail of the log is collected, so a duplicate answer fails as well: "A"
        // followed by "B" does not equal the expected "A". For the last two cases the list must be
        // empty.
        for (const ActionPtr& a : QueuedSince(*g.Controller, before)) {
            const auto* token = dynamic_cast<const DecisionManaTokenAction*>(a.get());
            ASSERT_NE(token, nullptr) << c.what << ": " << a->ToString();
            // The seat stays 0 even when B supplies the answer, because the answer belongs to the
            // seat that was asked.
            EXPECT_EQ(token->PlayerIdx, 0) << c.what;
            answers.push_back(token->NewState == eAmuletState::Used ? "A" : "B");
        }
        EXPECT_EQ(answers, c.answers) << c.what;
        // Only an answer made here goes out: one message for "B", none when A's own answer was
        // played or nothing was answered.
        EXPECT_EQ(room.SentCount(), c.answers == std::vector<std::string>{"B"} ? 1 : 0) << c.what;
    }
}

TEST(AnswerRouter, ACardsQuestionToAPlayerWhoLeavesIsAnsweredByTheNewLeadersComputer) {
    InMemoryRoomHub hub;
    hub.Join("A");
    InMemoryRoom& room = hub.Join("B");
    InMemoryNetService net(&room);
    // Two people, A's seat remote; not a soak game.
    auto config = AIConfig(2, 99, true, {ePlayerType::Human, ePlayerType::Human});
    config->GameType = eGameType::Network;
    config->Players[0]->OnlineID = "A";
    config->Players[1]->OnlineID = "B";
    Game g = NewGame(config, &ComputerOpponent::Instance(), nullptr, &net);
    g.Controller->SetLoggingEnabled(false);
    Preload(*g.Controller);
    Player& seatA = g.State->Players[0];
    TarnCard& source = TarnCardRef(0).GetTarnCard(g.State->GetTarnCardIndex());
    const int32_t before = g.Controller->ActionLog().Size();
    // Separate from the computer's path, so the test can tell that B's person was never prompted
    // on A's behalf.
    int dialogs = 0;
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeFlipManaTokenDecision(seatA, source, *g.State, *g.Controller);
    };
    auto dialog = [&]() -> Routine {
        ++dialogs;
        co_return;
    };

    RoutineScheduler scheduler;
    // Enters through AskForChoice, where the tests above use AskDirect, and expects the same
    // change from waiting to answering.
    const auto job = scheduler.Start(AskForChoice(seatA, source, *g.Controller, computer, dialog));
    for (int i = 0; i < 3; ++i) scheduler.Tick();
    ASSERT_TRUE(job->Running()) << "A answers its own seat";
    // From here B leads, and the routine already waiting has to notice this by itself, as the
    // question is not asked again.
    hub.Leave("A");
    for (int i = 0; i < 5 && job->Running(); ++i) scheduler.Tick();
    EXPECT_FALSE(job->Running());
    const auto queued = QueuedSince(*g.Controller, before);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(dynamic_cast<const DecisionManaTokenAction*>(queued[0].get()), nullptr);
    EXPECT_EQ(queued[0]->PlayerIdx, 0);
    EXPECT_EQ(room.SentCount(), 1) << "the new leader's answer goes to the room";
    EXPECT_EQ(dialogs, 0);
}


// An Easy seat plays its own moves at random but answers the sets' choices as Novice does: the
// same state and the same question give the same queued answer at both levels. One choice per
// set, each one a Novice seat weighs (a plain declined or first answer would differ from it).
TEST(EasyChoices, AnEasySeatAnswersEachSetsChoiceAsNoviceDoes) {
    struct Case {
        const char* set;
        std::function<Routine(GameState&, GameController&, Player&, Card&)> ask;
    };
    const Case cases[] = {
        // Starwick's Aether Tree: a card of the field to clear Decay from.
        {"Starwick",
         [](GameState& gs, GameController& gc, Player& p, Card& c) {
             return ComputerOpponent::Instance().MakeVariablyResourceModCardsDecision(
                 p.Field, p, [](CardRef) { return Of(&Currency::Decay, -1); }, c, gs, gc);
         }},
        // Briarmoor's Eagle's Cry Peak asks the opponent's routine directly: a free Advancement.
        {"Briarmoor",
         [](GameState& gs, GameController& gc, Player& p, Card& c) {
             // The phase and the 30 Mana are set before EvaluatePurchasableAdvancements is called,
             // so the offered list is worked out with both in place.
             gs.Turn.Phase = Turn::ePhase::Harvest;
             p.AddCardResourceModifier(CardRef::Null, Of(&Currency::Mana, 30));
             return AI::MakeFreeAdvancementDecision(p.EvaluatePurchasableAdvancements(gs),
                                                    Currency::Zero, true, p, c, gs, gc);
         }},
        // A Skyloom grant of one of two resources; the first one is nothing.
        {"Skyloom",
         [](GameState& gs, GameController& gc, Player& p, Card& c) {
             gs.Turn.Phase = Turn::ePhase::Harvest;
             // Nothing against 6 TurnVP: always taking the first option would give Zero, so the
             // two levels agree on the better one only if both weigh the choice.
             return ComputerOpponent::Instance().MakeResourceChoiceDecision(
                 Currency::Zero, Of(&Currency::TurnVP, 6), p, c, nullptr, gs, gc);
         }},
    };
    constexpr int32_t kSeat = 1;
    // Deals a new game from the same seed on each call, so the two answers start from equal states
    // and differ in nothing but the level.
    const auto answer = [](const Case& c, AIDifficulty level) {
        Game g = DealtGame(2, 4242);
        Player& p = g.State->Players[kSeat];
        // Set after the deal and before the question, so the level cannot influence the cards
        // dealt.
        p.Config->Difficulty = level;
        Card& card = p.Field.at(0).GetCard(g.State->GetCardIndex());
        const int32_t before = g.Controller->ActionLog().Size();
        // The log is read straight after this call, so the question must have run to its end when
        // it returns.
        OnDeepStack([&] { RunRoutineImmediate(c.ask(*g.State, *g.Controller, p, card)); });
        std::vector<std::string> queued;
        // Turned into text because the game ends with this lambda. Comparing the JSON also covers
        // every field it contains, not just the class of the action.
        for (const ActionPtr& a : QueuedSince(*g.Controller, before))
            queued.push_back(a->ToJson().dump());
        return queued;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const std::vector<std::string> novice = answer(c, AIDifficulty::Novice);
        // Needed because two empty lists would compare equal and the case would pass without a
        // choice having been made.
        ASSERT_FALSE(novice.empty());
        EXPECT_EQ(answer(c, AIDifficulty::Easy), novice);
    }
}

}  // namespace
}  // namespace kt::test
