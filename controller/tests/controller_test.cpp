// The controller's queue, handler chain, decisions from the log, room pump and seat queries.

#include <gtest/gtest.h>

#include "controller/action_kinds.h"
#include "controller/player_prefs_save_adapter.h"
#include "controller/testing/in_memory_room.h"
#include "controller/testing/own_kind_module.h"
#include "controller/tests/controller_test_support.h"
#include "engine/log.h"
#include "rules/player.h"

namespace kt::test {
namespace {

class Recorder final : public IGameActionHandler {
public:
    explicit Recorder(bool veto = false, bool take = false) : _veto(veto), _take(take) {}
    bool CanQueueAction(const IGameAction&) override { return !_veto; }
    bool ProcessAction(IGameAction& a, GameActionProcessor& p) override {
        Seen.push_back(a.UID);
        p.Routine = Count(Ran);
        return _take;
    }
    static Routine Count(int& n) {
        ++n;
        co_return;
    }
    std::vector<int32_t> Seen;
    int Ran = 0;

private:
    bool _veto, _take;
};

struct Dealt {
    RandomMoveStandIn ai{1};
    Game g;
    explicit Dealt(std::shared_ptr<GameConfig> config = AIConfig(2, 8),
                   KTTetherNetService* online = nullptr) {
        g = NewGame(std::move(config), &ai, nullptr, online);
        Preload(*g.Controller);
    }
    GameController& C() { return *g.Controller; }
    GameActionLog& L() { return *g.Persistent->ActionLog; }
};

TEST(Queue, NumbersActionsInOrderAndAHandlerMayVeto) {
    Dealt d;
    for (int i = 0; i < 3; ++i) {
        auto a = std::make_shared<PlantingPassAction>(0);
        ASSERT_TRUE(d.C().EnqueueAction(a));
        EXPECT_EQ(a->UID, i);
    }
    Recorder veto(true);
    d.C().AddActionHandler(&veto);
    auto refused = std::make_shared<HarvestPassAction>(0);
    EXPECT_FALSE(d.C().EnqueueAction(refused));
    EXPECT_EQ(refused->UID, -1);
    EXPECT_EQ(d.L().Size(), 3);
    // An action naming no seat of the game is refused too.
    EXPECT_FALSE(d.C().EnqueueAction(std::make_shared<PlantingPassAction>(5)));
}

TEST(Queue, TheNewestHandlerSeesActionsFirstAndMayKeepThemFromTheRules) {
    Dealt d;
    Recorder first, taker(false, true);
    d.C().AddActionHandler(&first);
    d.C().AddActionHandler(&taker);  // newest: sees first, takes the action
    d.g.State->Turn.Phase = Turn::ePhase::Planting;
    auto push = std::make_shared<PlantingPushStartMarker>(0);
    ASSERT_TRUE(d.C().EnqueueAction(push));
    const auto field = d.g.State->Players[0].Field.size();
    ActionPtr next = d.L().Dequeue();
    RunRoutineImmediate(d.C().ProcessEvent(*next));
    EXPECT_EQ(taker.Seen.size(), 1u);
    EXPECT_EQ(taker.Ran, 1);
    EXPECT_TRUE(first.Seen.empty());
    EXPECT_EQ(d.g.State->Players[0].Field.size(), field);  // the push was not played
}

TEST(Decisions, AnswerInTheLogIsPlayedWithoutAskingElseAskedOnce) {
    Dealt d;
    int asked = 0;
    auto ask = [&]() -> Routine {
        ++asked;
        d.C().EnqueueAction(std::make_shared<DecisionDiscardAction>(0, kNullCardId,
                                                                    ePCard::Advancement, 1, false));
        co_return;
    };
    RunRoutineImmediate(d.C().ProcessDecision(ePCard::Advancement, 1, ask));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.L().IsEmpty());
    EXPECT_TRUE(d.C().IsLastActionCancelledDecision(0));

    d.C().EnqueueAction(std::make_shared<DecisionDiscardAction>(0, kNullCardId, ePCard::Card, 3,
                                                                false));
    RunRoutineImmediate(d.C().ProcessDecision(ePCard::Advancement, 1, ask));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.L().IsEmpty());

    // A Tarn card reads its answer itself: it is never dequeued here.
    d.C().EnqueueAction(std::make_shared<DecisionDiscardAction>(0, kNullCardId,
                                                                ePCard::TarnCard, 2, false));
    RunRoutineImmediate(d.C().ProcessDecision(ePCard::TarnCard, 2, ask));
    EXPECT_FALSE(d.L().IsEmpty());
    EXPECT_EQ(asked, 1);

    // A replay that has run out of log asks nothing.
    d.L().Dequeue();
    d.g.State->Preloading = true;
    RunRoutineImmediate(d.C().ProcessDecision(ePCard::Advancement, 1, ask));
    EXPECT_EQ(asked, 1);
}

// While a card's question is open, asked at once or with its answer left for the phase loop,
// only an answer to that card is queued: another card's would be taken for it, and anything
// else would be played by whatever reads the log next.
TEST(Decisions, WhileAQuestionIsOpenOnlyAnAnswerToItsCardIsQueued) {
    const auto answerOf = [](ePCard type, int32_t id) -> ActionPtr {
        return std::make_shared<DecisionDiscardAction>(0, kNullCardId, type, id, false);
    };
    struct Offer {
        const char* what;
        ActionPtr action;
        bool taken;
    };
    const Offer offers[] = {
        {"its card's answer", answerOf(ePCard::Advancement, 1), true},
        {"another card's answer", answerOf(ePCard::Advancement, 2), false},
        {"an answer of another kind of card", answerOf(ePCard::Card, 1), false},
        {"a pass", std::make_shared<PlantingPassAction>(0), false},
    };
    for (const bool later : {false, true}) {
        for (const Offer& offer : offers) {
            SCOPED_TRACE(std::string(later ? "left for the phase loop, " : "asked at once, ") +
                         offer.what);
            Dealt d;
            bool taken = false;
            auto ask = [&]() -> Routine {
                taken = d.C().EnqueueAction(offer.action);
                co_return;
            };
            ScopedLogCapture quiet;
            if (later)
                RunRoutineImmediate(d.C().AskLeavingAnswer({ePCard::Advancement, 1}, ask));
            else
                RunRoutineImmediate(d.C().ProcessDecision(ePCard::Advancement, 1, ask));
            EXPECT_EQ(taken, offer.taken);
            // Closed, the question refuses nothing more.
            while (!d.L().IsEmpty()) d.L().Dequeue();
            EXPECT_TRUE(d.C().EnqueueAction(std::make_shared<HarvestPassAction>(0)));
        }
    }
}

TEST(Decisions, DeclinedAnswers) {
    Dealt d;
    const Currency mod = Currency::Zero.With(&Currency::Mana, 1);
    struct Case {
        ActionPtr action;
        bool declined;
    };
    const std::vector<Case> cases = {
        {std::make_shared<DecisionResourceModAction>(0, kNullCardId, Currency::Zero, ePCard::Card, 0), true},
        {std::make_shared<DecisionResourceModAction>(0, kNullCardId, mod, ePCard::Card, 0), false},
        {std::make_shared<DecisionDiscardAction>(0, kNullCardId, ePCard::Card, 0, false), true},
        {std::make_shared<DecisionDiscardAction>(0, 4, ePCard::Card, 0, false), false},
        {std::make_shared<DecisionSleeveAdvancementAction>(0, kNullCardId, ePCard::Card, 0), true},
        {std::make_shared<HarvestPassAction>(0), false},
    };
    for (const Case& k : cases) {
        d.L().Enqueue(k.action);
        EXPECT_EQ(d.C().IsLastActionCancelledDecision(1), k.declined) << k.action->ToString();
        d.L().Dequeue();
    }
    EXPECT_FALSE(d.C().IsLastActionCancelledDecision(1));  // nothing there
}

TEST(NetPump, AppendsNewRemoteActionsAndSkipsOwnAndKnownOnes) {
    InMemoryRoomHub hub;
    InMemoryRoom& room = hub.Join("A");
    hub.Join("B");
    InMemoryNetService net(&room);
    auto config = AIConfig(2, 8);
    config->GameType = eGameType::Network;
    config->Players[0]->Type = ePlayerType::Human;
    config->Players[0]->OnlineID = "A";
    config->Players[1]->Type = ePlayerType::Human;
    config->Players[1]->OnlineID = "B";
    Dealt d(config, &net);
    EXPECT_EQ(d.C().GetLocalPlayerIdx(), 0);
    EXPECT_TRUE(d.C().IsRemotePlayer(1));

    // The local seat's action is sent before it is appended; the echo is skipped.
    ASSERT_TRUE(d.C().EnqueueAction(std::make_shared<PlantingPassAction>(0)));
    EXPECT_EQ(room.SentCount(), 1);
    auto& messages = room.CurrentState().Messages;
    ASSERT_EQ(messages.size(), 1u);
    auto remote = [](int32_t uid) {
        auto a = std::make_shared<PlantingPassAction>(1);
        a->UID = uid;
        return GameEvent{a, "B", std::nullopt};
    };
    messages.push_back(remote(1));  // the next number: appended
    messages.push_back(remote(0));  // already in the log: skipped
    d.C().NetPump();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(d.L().Size(), 2);
    EXPECT_EQ(d.L().Entries()[1]->Action->PlayerIdx, 1);
    EXPECT_EQ(room.SentCount(), 1);  // a remote seat's action is not sent again

    // On the leader, a departed player's seat is played (and sent) by this peer.
    EXPECT_FALSE(d.C().ShouldProcessDisconnectedRemotePlayer(1));
    hub.Leave("B");
    EXPECT_TRUE(d.C().HasDisconnected(1));
    EXPECT_TRUE(d.C().ShouldProcessDisconnectedRemotePlayer(1));
    d.C().EnqueueAction(std::make_shared<HarvestPassAction>(1));
    EXPECT_EQ(room.SentCount(), 2);
}

// Two human seats, A here and B remote, with an empty log.
struct NetPeer {
    InMemoryRoomHub hub;
    InMemoryRoom& room = hub.Join("A");
    InMemoryRoom& other = hub.Join("B");
    InMemoryNetService net{&room};
    std::unique_ptr<Dealt> d;
    NetPeer() {
        auto config = AIConfig(2, 8);
        config->GameType = eGameType::Network;
        for (int i = 0; i < 2; ++i) {
            config->Players[static_cast<std::size_t>(i)]->Type = ePlayerType::Human;
            config->Players[static_cast<std::size_t>(i)]->OnlineID = i == 0 ? "A" : "B";
        }
        d = std::make_unique<Dealt>(config, &net);
    }
    void Receive(ActionPtr a, int32_t uid, std::string sender = "B", std::optional<int32_t> game = std::nullopt) {
        a->UID = uid;
        room.CurrentState().Messages.push_back(GameEvent{std::move(a), std::move(sender), game});
    }
    std::vector<int32_t> Uids() {
        std::vector<int32_t> u;
        for (const auto& e : d->L().Entries()) u.push_back(e->Action->UID);
        return u;
    }
};

// A (leading), B (here) and C in one room; each human seat is played by its member, in order.
struct RoomOfThree {
    InMemoryRoomHub hub;
    InMemoryRoom& leader = hub.Join("A");
    InMemoryRoom& room = hub.Join("B");
    InMemoryRoom& third = hub.Join("C");
    InMemoryNetService net{&room};
    std::unique_ptr<Dealt> d;
    RoomOfThree(bool logging, std::vector<ePlayerType> types) {
        auto config = AIConfig(3, 8, logging, types);
        config->GameType = eGameType::Network;
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i] == ePlayerType::Human) config->Players[i]->OnlineID = std::string(1, char('A' + i));
        d = std::make_unique<Dealt>(config, &net);
    }
    void Receive(ActionPtr a, int32_t uid, std::string sender, std::optional<int32_t> game = std::nullopt) {
        a->UID = uid;
        room.CurrentState().Messages.push_back(GameEvent{std::move(a), std::move(sender), game});
    }
};

TEST(NetPump, ADepartedSeatStaysItsPlayersUntilWhatItSentBeforeLeavingIsQueued) {
    // The room reports B's departure after B's last action; the leader must not play B's seat
    // under that action's number while the action still waits in the room's queue.
    NetPeer p;
    const int32_t game = p.d->g.Persistent->Config->Seed;
    p.Receive(std::make_shared<PlantingPassAction>(1), 0, "B", game + 1);  // another game's: no hold
    p.hub.Leave("B");
    EXPECT_TRUE(p.d->C().ShouldProcessDisconnectedRemotePlayer(1));
    p.Receive(std::make_shared<PlantingPassAction>(1), 0, "B", game);
    EXPECT_FALSE(p.d->C().HasDisconnected(1));
    EXPECT_FALSE(p.d->C().ShouldProcessDisconnectedRemotePlayer(1));
    p.Receive(std::make_shared<HarvestPassAction>(1), 2);  // beyond a gap: held as well
    p.d->C().NetPump();
    EXPECT_FALSE(p.d->C().ShouldProcessDisconnectedRemotePlayer(1));
    p.Receive(std::make_shared<HarvestPassAction>(1), 1);
    p.d->C().NetPump();
    EXPECT_EQ(p.Uids(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(p.d->C().HasDisconnected(1));
    EXPECT_TRUE(p.d->C().ShouldProcessDisconnectedRemotePlayer(1));
}

TEST(NetPump, ANewLeaderTakesTheFormerLeadersSeatsOnlyOnceItsLastActionsAreQueued) {
    // A leads and plays the computer seat 2; B (here) becomes the leader when A leaves, with A's
    // last actions for seat 2 still waiting in its queue.
    // Not a soak game: the leader plays the computer seat as its own computer player.
    RoomOfThree r(true, {ePlayerType::Human, ePlayerType::Human, ePlayerType::AI});
    InMemoryRoomHub& hub = r.hub;
    InMemoryRoom& room = r.room;
    Dealt& d = *r.d;
    GameController& c = d.C();
    c.SetLoggingEnabled(false);
    const int32_t game = d.g.Persistent->Config->Seed;
    auto receive = [&](ActionPtr a, int32_t uid, std::string sender, std::optional<int32_t> seed) {
        r.Receive(std::move(a), uid, std::move(sender), seed);
    };
    // What other peers send for their own seats, or for another game, holds nothing.
    receive(std::make_shared<PlantingPassAction>(1), 0, "B", game);    // this peer's own echo
    receive(std::make_shared<PlantingPassAction>(2), 0, "A", game + 1);  // another game's
    hub.Leave("A");
    ASSERT_TRUE(room.IsLocalLeader());
    EXPECT_TRUE(c.ShouldProcessDisconnectedRemotePlayer(2));
    EXPECT_TRUE(c.AnswersSeatHere(2));
    room.CurrentState().Messages.clear();

    receive(std::make_shared<PlantingPassAction>(2), 0, "A", game);
    receive(std::make_shared<HarvestPassAction>(2), 2, "A", game);  // beyond a gap
    // The computer seat and the former leader's own seat are held.
    for (int32_t seat : {0, 2}) EXPECT_FALSE(c.AnswersSeatHere(seat)) << "seat " << seat;
    c.NetPump();
    EXPECT_FALSE(c.ShouldProcessDisconnectedRemotePlayer(2)) << "number 2 still waits for 1";
    EXPECT_FALSE(c.IsLocalAI(2));
    receive(std::make_shared<HarvestPassAction>(2), 1, "A", game);
    c.NetPump();
    ASSERT_EQ(d.L().Size(), 3);
    for (int32_t seat : {0, 2}) EXPECT_TRUE(c.ShouldProcessDisconnectedRemotePlayer(seat));
    EXPECT_TRUE(c.NetProblems().empty());
    // What it plays now continues the log after the former leader's actions, and is sent.
    auto own = std::make_shared<PlantingPassAction>(2);
    ASSERT_TRUE(c.EnqueueAction(own));
    EXPECT_EQ(own->UID, 3);
    EXPECT_EQ(room.SentCount(), 1);
}

TEST(NetPump, ActionsBeyondTheLogWaitForTheGapAndAGapThatNeverFillsIsADesync) {
    NetPeer p;
    ASSERT_EQ(p.d->L().Size(), 0);
    p.Receive(std::make_shared<PlantingPassAction>(1), 2);
    p.Receive(std::make_shared<PlantingPassAction>(1), 1);
    p.d->C().NetPump();
    EXPECT_EQ(p.d->L().Size(), 0) << "numbers 1 and 2 wait for number 0";
    p.Receive(std::make_shared<PlantingPassAction>(1), 0);
    p.Receive(std::make_shared<PlantingPassAction>(1), 1);  // the same number again
    p.d->C().NetPump();
    EXPECT_EQ(p.Uids(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(p.d->C().NetProblems().empty());

    p.d->C().NetGapPumpLimit = 3;
    p.Receive(std::make_shared<PlantingPassAction>(1), 9);
    for (int i = 0; i < 6; ++i) p.d->C().NetPump();
    ASSERT_EQ(p.d->C().NetProblems().size(), 1u) << "reported once";
    EXPECT_EQ(p.d->C().NetProblems()[0].Kind, GameController::NetProblem::Kind::Gap);
    EXPECT_EQ(p.d->C().NetProblems()[0].UID, 3);
    ASSERT_EQ(p.d->C().Desyncs().size(), 1u);
    EXPECT_EQ(p.d->L().Size(), 3);
}

TEST(NetPump, ReceivedActionsPassTheChecksOfLocalOnesOrAreReportedAndNeverQueued) {
    struct Case {
        const char* what;
        ActionPtr action;
        std::string sender;
    };
    const std::vector<Case> cases = {
        {"a seat the game does not have", std::make_shared<PlantingPassAction>(7), "B"},
        {"a seat another member plays", std::make_shared<PlantingPassAction>(0), "B"},
        {"a purchase outside its seat's harvest phase", std::make_shared<PurchaseAdvancementAction>(1, 11, 21, 2), "B"},
        {"a purchase of a card not in the market", std::make_shared<PurchaseTarnCardAction>(1, 999, Transaction::Invalid), "B"},
        {"the game's end from a member that does not lead", std::make_shared<GameOverMarker>(), "B"},
    };
    for (const Case& c : cases) {
        NetPeer p;
        p.Receive(c.action, 0, c.sender);
        p.d->C().NetPump(true);
        EXPECT_EQ(p.d->L().Size(), 0) << c.what;
        ASSERT_EQ(p.d->C().NetProblems().size(), 1u) << c.what;
        EXPECT_EQ(p.d->C().NetProblems()[0].Kind, GameController::NetProblem::Kind::Refused) << c.what;
        EXPECT_EQ(p.other.SentCount(), 0);
    }
}

// An action ahead of the log waits for the frames before it, but one its sender may never send
// is refused at once: held, it would take its number from the action that really has it, and the
// gap would never close. The honest action of that number is played whatever came first, at the
// log's next number as beyond it.
TEST(NetPump, WhatTheSenderMayNotSendIsRefusedBeforeItIsHeldAndTheGapStillCloses) {
    struct Case {
        const char* what;
        ActionPtr hostile;
        int32_t number;  // the hostile and the honest action's
        bool afterTheHonestOne;
    };
    const std::vector<Case> cases = {
        {"the game's end from a member that does not lead", std::make_shared<GameOverMarker>(), 1, false},
        {"a seat another member plays", std::make_shared<PlantingPassAction>(0), 1, false},
        {"a seat another member plays, at the log's next number", std::make_shared<PlantingPassAction>(0), 0, false},
        {"a seat the game does not have", std::make_shared<PlantingPassAction>(7), 1, false},
        {"another action under a number already held", std::make_shared<PlantingPassAction>(1), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetPeer p;  // A (here) leads
        p.d->C().NetGapPumpLimit = 3;
        auto honest = std::make_shared<HarvestPassAction>(1);
        if (c.afterTheHonestOne) p.Receive(honest, c.number);
        p.Receive(c.hostile, c.number);
        if (!c.afterTheHonestOne) p.Receive(honest, c.number);
        p.d->C().NetPump();
        p.Receive(std::make_shared<PlantingPassAction>(1), 1 - c.number);
        for (int i = 0; i < 5; ++i) p.d->C().NetPump();
        ASSERT_EQ(p.Uids(), (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(p.d->L().Entries()[static_cast<std::size_t>(c.number)]->Action->ToJson(), honest->ToJson());
        ASSERT_EQ(p.d->C().NetProblems().size(), 1u) << "no gap is left open";
        EXPECT_EQ(p.d->C().NetProblems()[0].Kind, GameController::NetProblem::Kind::Refused);
        EXPECT_EQ(p.d->C().NetProblems()[0].UID, c.number);
    }
}

// Ahead of the log, a departed player's seat is the leader's to play even while that player's
// last actions wait to be played too: whose turn it was is settled when the log gets there.
TEST(NetPump, AheadOfTheLogTheLeaderMayPlayADepartedPlayersSeat) {
    RoomOfThree r(false, {ePlayerType::Human, ePlayerType::Human, ePlayerType::Human});
    r.Receive(std::make_shared<PlantingPassAction>(2), 1, "C");  // C's last action, beyond a gap
    r.hub.Leave("C");
    r.Receive(std::make_shared<HarvestPassAction>(2), 2, "A");  // the leader plays C's seat now
    r.d->C().NetPump();
    EXPECT_TRUE(r.d->C().NetProblems().empty());
    r.Receive(std::make_shared<PlantingPassAction>(0), 0, "A");
    r.d->C().NetPump();
    EXPECT_EQ(r.d->L().Size(), 3);
    EXPECT_TRUE(r.d->C().NetProblems().empty());
}

TEST(NetPump, AnotherGamesActionsAndConflictingDuplicates) {
    NetPeer p;
    p.Receive(std::make_shared<PlantingPassAction>(1), 0, "B", 12345);  // another game of the room
    p.d->C().NetPump();
    EXPECT_EQ(p.d->L().Size(), 0);
    EXPECT_TRUE(p.d->C().NetProblems().empty());
    EXPECT_EQ(p.room.CurrentState().Messages.size(), 1u) << "kept for the game it belongs to";
    p.room.CurrentState().Messages.clear();
    p.Receive(std::make_shared<PlantingPassAction>(1), 0, "B", 8);  // this game's
    p.d->C().NetPump();
    ASSERT_EQ(p.d->L().Size(), 1);
    // The same number again, the same action: dropped quietly; another action: reported.
    p.Receive(std::make_shared<PlantingPassAction>(1), 0);
    p.Receive(std::make_shared<HarvestPassAction>(1), 0);
    p.d->C().NetPump();
    EXPECT_EQ(p.d->L().Size(), 1);
    ASSERT_EQ(p.d->C().NetProblems().size(), 1u);
    EXPECT_NE(p.d->C().NetProblems()[0].Text.find("differs from entry 0"), std::string::npos);
}

TEST(NetPump, WhatCameFromTheRoomIsNeverSentAgainAndASpectatorSendsNothing) {
    InMemoryRoomHub hub;
    InMemoryRoom& watcher = hub.Join("W");  // leads the room, plays no seat
    InMemoryNetService net(&watcher);
    hub.Join("A");
    auto config = AIConfig(2, 8);
    config->GameType = eGameType::Network;
    config->Players[0]->OnlineID = "A";  // seat 1: a computer seat
    Dealt d(config, &net);
    EXPECT_EQ(d.C().GetLocalPlayerIdx(), -1);
    EXPECT_FALSE(d.C().ShouldProcessDisconnectedRemotePlayer(1)) << "a spectator plays no computer seat";
    auto a = std::make_shared<PlantingPassAction>(0);  // A's own seat
    a->UID = 0;
    watcher.CurrentState().Messages.push_back(GameEvent{a, "A", std::nullopt});
    d.C().NetPump();
    EXPECT_EQ(d.L().Size(), 1);
    EXPECT_EQ(watcher.SentCount(), 0);
}

TEST(Seats, LocalGameSeats) {
    Dealt d(AIConfig(3, 8, false, {ePlayerType::AI, ePlayerType::Human, ePlayerType::Human}));
    EXPECT_EQ(d.C().GetLocalPlayerIdx(), 1);
    EXPECT_TRUE(d.C().IsLocalAI(0));
    EXPECT_FALSE(d.C().IsLocalAI(1));
    EXPECT_FALSE(d.C().IsRemotePlayer(0));
    EXPECT_FALSE(d.C().ShouldProcessDisconnectedRemotePlayer(0));
}

TEST(Saving, CachedGameThroughThePreferencesAndWarningWithoutSaveUtils) {
    LocalStoragePlayerPrefs prefs(nullptr);
    auto adapter = std::make_shared<PlayerPrefsSaveAdapter>(&prefs);
    SaveGameUtils saves(std::filesystem::temp_directory_path().string(), adapter);
    RandomMoveStandIn ai(1);
    Game g = NewGame(AIConfig(2, 8), &ai, &saves);
    Preload(*g.Controller);
    g.Controller->SaveGame(true);
    ASSERT_TRUE(prefs.HasKey("cached_save"));
    auto cached = saves.LoadCachedGame();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Config->Seed, 8);

    Dealt none;
    ScopedLogCapture log;
    none.C().SaveGame(true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "without providing the SaveGameUtils"), 1);
    EXPECT_THROW(PlayerPrefsSaveAdapter(nullptr), std::invalid_argument);
}

TEST(Runner, TutorialTypeOutsideTheTutorialsIsAnError) {
    EXPECT_THROW(TutorialRepositoryName(TutorialType::NONE), std::out_of_range);
    EXPECT_EQ(TutorialRepositoryName(TutorialType::TARNS), "TarnsTutorialGameRepository");
}

TEST(Runner, NewGameDealsOnlyAndPlaysOnStepped) {
    RandomMoveStandIn ai(4);
    RoutineScheduler scheduler;
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    services.Scheduler = &scheduler;
    GameControllerRunner runner(BaseRepo(), services);
    scheduler.Start(runner.RunController(AIConfig(2, 66), TutorialType::NONE, "", nullptr));
    ASSERT_NE(runner.Controller(), nullptr);
    EXPECT_TRUE(runner.Controller()->InitialSetupRun);
    EXPECT_FALSE(runner.State()->Preloading);
    EXPECT_EQ(runner.PersistentState()->ActionLog->Size(), 0);
    for (int i = 0; i < 100000 && !runner.GameOver(); ++i) scheduler.Tick();
    EXPECT_TRUE(runner.GameOver());
    EXPECT_EQ(runner.DesyncCount(), 0);
}

// The board's pause menu holds a local game: nothing is played while the hold answers true, and
// the game goes on as it would have, to the same end, once it is let go.
TEST(Runner, AHeldGameAddsNothingAndPlaysOnToTheSameEndOnceLetGo) {
    auto play = [](bool holdAWhile) {
        RandomMoveStandIn ai(4);
        RoutineScheduler scheduler;
        bool held = false;
        GameControllerRunner::Services services;
        services.ComputerOpponent = &ai;
        services.Scheduler = &scheduler;
        services.Hold = [&held] { return held; };
        GameControllerRunner runner(BaseRepo(), services);
        scheduler.Start(runner.RunController(AIConfig(2, 66), TutorialType::NONE, "", nullptr));
        int i = 0;
        for (; i < 100000 && runner.PersistentState()->ActionLog->Size() < 20; ++i) scheduler.Tick();
        if (holdAWhile) {
            held = true;
            const int32_t before = runner.PersistentState()->ActionLog->Size();
            for (int frame = 0; frame < 500; ++frame) scheduler.Tick();
            EXPECT_EQ(runner.PersistentState()->ActionLog->Size(), before);
            held = false;
        }
        for (; i < 100000 && !runner.GameOver(); ++i) scheduler.Tick();
        EXPECT_TRUE(runner.GameOver());
        return runner.State()->GetHash();
    };
    EXPECT_EQ(play(true), play(false));
}

// A move of the turns queued by this device during the deal would be taken off the queue by the
// opening and played as nothing, while the press that made it counts as sent: it is refused
// (its controls come back), and once the turns begin the same move is taken.
TEST(Runner, AMoveOfTheTurnsIsRefusedUntilTheTurnsBegin) {
    RandomMoveStandIn ai(4);
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    GameControllerRunner runner(BaseRepo(), services);
    // Without a scheduler the runner stops after the deal, before the game loop.
    GameControllerRunner::UnrollIterator(runner.RunController(AIConfig(2, 66), TutorialType::NONE, "", nullptr));
    GameController& controller = *runner.Controller();
    ScopedLogCapture log;
    for (const ActionPtr& move : std::vector<ActionPtr>{std::make_shared<PlantingPassAction>(0),
                                                        std::make_shared<PlantingPushStartMarker>(0),
                                                        std::make_shared<HarvestPassAction>(0)})
        EXPECT_FALSE(controller.EnqueueAction(move)) << move->ToString();
    EXPECT_EQ(log.Count(LogLevel::Warning, "the turns have not begun"), 3);
    EXPECT_TRUE(runner.PersistentState()->ActionLog->IsEmpty());
    GameControllerRunner::UnrollIterator(runner.GameRoutine());
    EXPECT_TRUE(runner.GameOver());
    EXPECT_EQ(runner.DesyncCount(), 0);
}

// The runner's controllers play a module's own kind through the table of the modules the runner
// was given; a controller left with the base set's table has no handler for it.
TEST(Runner, ItsControllersPlayTheKindsOfTheModulesItWasGiven) {
    RandomMoveStandIn ai(4);
    const SetModule* const modules[] = {&BaseSetModule(), &kt::testing::OwnKindModule()};
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    services.Sets = modules;
    GameControllerRunner runner(BaseRepo(), services);
    GameControllerRunner::UnrollIterator(
        runner.RunController(AIConfig(2, 66), TutorialType::NONE, "", nullptr));
    ASSERT_NE(runner.Controller(), nullptr);
    EXPECT_EQ(&runner.Controller()->Kinds(), &runner.Kinds());

    kt::testing::OwnKindAction own(0);
    GameActionProcessor played;
    EXPECT_TRUE(runner.Controller()->ProcessAction(own, played));
    EXPECT_TRUE(played.Routine);

    services.Sets = {};
    GameControllerRunner baseOnly(BaseRepo(), services);
    GameControllerRunner::UnrollIterator(
        baseOnly.RunController(AIConfig(2, 66), TutorialType::NONE, "", nullptr));
    GameActionProcessor none;
    EXPECT_FALSE(baseOnly.Controller()->ProcessAction(own, none));
}

}  // namespace
}  // namespace kt::test
