/*
 * Checks that the action log keeps its played entries and tracks progress by a position that
 * Dequeue moves forward. Hashes are stored on the entry played last, and the searches for unplayed
 * actions count their offset from that same entry. Copies made for editing and logs read back from
 * JSON start again at position 0. Most tests build a fresh four-entry log, play some of it and
 * compare what the log reports with the known entries.
 */
#include <gtest/gtest.h>

#include "controller/action_log.h"
#include "controller/decision_actions.h"
#include "controller/persistent_game_state.h"
#include "engine/log.h"

namespace kt {
namespace {

// A log of four actions: the answer of Tarn card 5, a purchase, a leader choice and a pass.
struct FourActionLog {
    GameActionLog log;
    // The source is Tarn card 5 and the discarded card is 9. The differing ids let the search test
    // show that only the source counts as context.
    ActionPtr answer = std::make_shared<DecisionDiscardAction>(0, 9, ePCard::TarnCard, 5, false);
    ActionPtr purchase = std::make_shared<PurchaseAdvancementAction>(0, 1, 2, 0);
    ActionPtr leader = std::make_shared<LeaderSelectionAction>(1, 3);
    ActionPtr pass = std::make_shared<HarvestPassAction>(1);
    FourActionLog() {
        // The order fixes the indexes the tests rely on: answer 0, purchase 1, leader 2, pass 3.
        for (const ActionPtr& a : {answer, purchase, leader, pass}) log.Enqueue(a);
    }
    // Only advances the position; the dequeued actions are dropped and take no effect. Asking for
    // more than the four entries throws.
    void Play(int n) {
        for (int i = 0; i < n; ++i) log.Dequeue();
    }
};

TEST(GameActionLog, QueueAndPositionByPlayedCount) {
    struct Case {
        int played;
        bool empty;
        int lastPlayed;  // index of GetLastAction(0), -1 for none
        int nextUnplayed;  // index of GetLastAction(1), -1 for none
    };
    // Covers nothing played, one played, one left and all played, so both ends of the log are met.
    for (Case c : {Case{0, false, -1, 0}, Case{1, false, 0, 1}, Case{3, false, 2, 3},
                   Case{4, true, 3, -1}}) {
        FourActionLog f;
        f.Play(c.played);
        const ActionPtr all[] = {f.answer, f.purchase, f.leader, f.pass};
        SCOPED_TRACE(c.played);
        EXPECT_EQ(f.log.IsEmpty(), c.empty);
        EXPECT_EQ(f.log.Size(), 4);
        EXPECT_EQ(f.log.Position(), c.played);
        // Offset 0 is the entry played last and offset 1 the next to play. After three plays these
        // are the leader choice and the pass.
        EXPECT_EQ(f.log.GetLastAction(0), c.lastPlayed < 0 ? nullptr : all[c.lastPlayed]);
        EXPECT_EQ(f.log.GetLastAction(1), c.nextUnplayed < 0 ? nullptr : all[c.nextUnplayed]);
        if (!c.empty) {
            EXPECT_EQ(f.log.Peek(), all[c.played]);
        }
    }
    FourActionLog f;
    // Offsets outside the log give null, whereas Dequeue and Peek below throw once everything is
    // played.
    EXPECT_EQ(f.log.GetLastAction(-1), nullptr);
    EXPECT_EQ(f.log.GetLastAction(100), nullptr);
    f.Play(4);
    EXPECT_THROW(f.log.Dequeue(), std::out_of_range);
    EXPECT_THROW(f.log.Peek(), std::out_of_range);
    EXPECT_EQ(f.log.Size(), 4);  // played entries stay
}

TEST(GameActionLog, HashesOfPlayedEntries) {
    FourActionLog f;
    // Before the first play there is no entry to hold a hash: reading gives 0, but overwriting
    // throws.
    EXPECT_EQ(f.log.CurrentHash(), 0u);
    EXPECT_FALSE(f.log.ShouldCheckHash());
    EXPECT_THROW(f.log.OverwriteCurrentHash(1), std::out_of_range);
    f.Play(1);
    {
        ScopedLogCapture capture;
        // Two calls and one expected message: only the call with true writes the debug line. The
        // value is above the signed 32-bit maximum, so a signed conversion on the way would show.
        f.log.SetCurrentHash(4000000000u, true);
        f.log.SetCurrentHash(4000000000u, false);
        EXPECT_EQ(capture.Count(LogLevel::Debug, "Current 4000000000"), 1);
    }
    EXPECT_EQ(f.log.CurrentHash(), 4000000000u);
    EXPECT_TRUE(f.log.ShouldCheckHash());
    f.Play(1);
    EXPECT_EQ(f.log.CurrentHash(), 0u);  // the next entry has none yet
    EXPECT_EQ(f.log.Entries()[0]->ResultingHash, 4000000000u);

    struct Case {
        ActionPtr action;
        bool check;
    };
    // None of these entries has a stored hash, so the result depends on the kind of action alone.
    // The two push markers differ: the start is exempt, the end is checked.
    const Case cases[] = {
        {std::make_shared<PlantingPushStartMarker>(0), false},
        {std::make_shared<InvokeTempAbilityAction>(0, 1), false},
        {std::make_shared<DecisionRePlayAdvancementAction>(0, 1, ePCard::Card, 1), false},
        {std::make_shared<PlantingPushEndMarker>(0), true},
        {std::make_shared<InvokeTarnCardAction>(0, 1, false), true},
    };
    for (const Case& c : cases) {
        GameActionLog log;
        log.Enqueue(c.action);
        log.Dequeue();
        EXPECT_EQ(log.ShouldCheckHash(), c.check) << c.action->ToString();
    }
}

TEST(GameActionLog, SearchesOfPlayedAndUnplayedEntries) {
    // The search starts at index played - 1 + offset. With one played, offset 0 starts at entry 0
    // and finds the answer, while offset 1 starts at entry 1 and misses it.
    struct Case {
        int played;
        int offset;
        bool unplayedAnswer;  // ContainsUnplayedActionForContext(TarnCard 5, offset)
    };
    // The answer is entry 0: with offset 0 the search starts at the entry being played.
    for (Case c : {Case{0, 1, true}, Case{1, 0, true}, Case{1, 1, false}, Case{2, 0, false},
                   Case{4, 1, false}, Case{4, 0, false}}) {
        FourActionLog f;
        f.Play(c.played);
        EXPECT_EQ(f.log.ContainsUnplayedActionForContext(ePCard::TarnCard, 5, c.offset),
                  c.unplayedAnswer)
            << c.played << " played, offset " << c.offset;
        // This search covers the whole log, so the answer is found however much has been played.
        EXPECT_TRUE(f.log.ContainsActionForContext(ePCard::TarnCard, 5));
    }
    FourActionLog f;
    EXPECT_FALSE(f.log.ContainsActionForContext(ePCard::Card, 5));  // kind must match too
    // 9 is the card discarded by the answer, not its source, so it must not match.
    EXPECT_FALSE(f.log.ContainsActionForContext(ePCard::TarnCard, 9));
    EXPECT_TRUE(f.log.HasLeaderSelections());
    EXPECT_FALSE(f.log.HasAmuletSelections());

    // Two played means offset 1 starts at entry 2, offset 0 at entry 1 (the purchase) and offset 3
    // at index 4, past the last entry.
    f.Play(2);
    ScopedLogCapture capture;
    auto isPass = [](const IGameAction& a) { return IsPassAction(&a); };
    EXPECT_TRUE(f.log.ContainsUnplayedAction(isPass, 1));
    EXPECT_EQ(capture.Count(LogLevel::Debug, "Analysing "), 2);  // entries 2 and 3
    EXPECT_EQ(capture.Count(LogLevel::Debug, "Analysing LeaderSelectionAction:1/3"), 1);
    EXPECT_FALSE(f.log.ContainsUnplayedAction(isPass, 3));  // start past the end
    auto isPurchase = [](const IGameAction& a) {
        return dynamic_cast<const PurchaseAdvancementAction*>(&a) != nullptr;
    };
    EXPECT_TRUE(f.log.ContainsUnplayedAction(isPurchase, 0));  // the entry being played
    EXPECT_FALSE(f.log.ContainsUnplayedAction(isPurchase, 1));
}

TEST(GameActionLog, ValidityAndIdentity) {
    GameActionLog empty;
    EXPECT_FALSE(empty.IsValid());
    FourActionLog f;
    EXPECT_TRUE(f.log.IsValid());
    EXPECT_TRUE(f.log.IsPresent(f.purchase.get()));
    // Same arguments as the fixture's purchase but a separate object.
    PurchaseAdvancementAction equal(0, 1, 2, 0);
    EXPECT_FALSE(f.log.IsPresent(&equal));  // identity, not equality
    // Enqueue accepts a null action; it is IsValid that reports it, as it does for an empty log.
    f.log.Enqueue(nullptr);
    EXPECT_FALSE(f.log.IsValid());
}

TEST(GameActionLog, CloneForEditSharesEntriesNotTheList) {
    FourActionLog f;
    f.Play(2);
    auto copy = f.log.CloneForEdit();
    // The copy starts at the beginning although the original has two entries played.
    EXPECT_EQ(copy->LogPosition(), 0);
    ASSERT_EQ(copy->Actions().size(), 4u);
    EXPECT_EQ(copy->Actions()[1], f.log.Entries()[1]);  // the same entry objects
    copy->Actions().erase(copy->Actions().begin());
    EXPECT_EQ(f.log.Size(), 4);
    // Cloning a log that is already an editing copy returns the same object, not a second copy.
    EXPECT_EQ(copy->CloneForEdit(), copy);
    copy->SetActions({f.log.Entries()[3]});
    EXPECT_EQ(copy->Size(), 1);
    EXPECT_EQ(copy->Peek(), f.pass);
    const Json j = copy->ToJson();
    // The editing copy is saved under its own type tag. The tag is spelled out here so that a
    // change to the saved format fails the test.
    EXPECT_EQ(j["$type"], "Game.CoreLogic.PostmortemActionLog, KessaTarn");
    EXPECT_EQ(j["LogPosition"], 0);
}

TEST(GameActionLog, JsonStartsAtTheFirstEntryWithHashesIntact) {
    FourActionLog f;
    f.Play(3);
    // Lands on entry 2, the last of the three played, and uses the largest 32-bit value to catch
    // any narrowing or sign change.
    f.log.OverwriteCurrentHash(4294967295u);
    Json j = f.log.ToJson();
    EXPECT_EQ(j["_actions"]["$type"],
              "System.Collections.Generic.List`1[[Game.CoreLogic.GameActionLog+ActionLogEntry, "
              "KessaTarn]], mscorlib");
    EXPECT_EQ(j["_actions"]["$values"][0]["$type"],
              "Game.CoreLogic.GameActionLog+ActionLogEntry, KessaTarn");
    EXPECT_EQ(j["Size"], 4);
    j["Size"] = 99;  // read-only, ignored
    JsonReadContext ctx("log");
    auto back = GameActionLog::FromJson(j, ctx);
    EXPECT_EQ(back->Size(), 4);
    // The played count does not survive the round trip, but the hashes do, including the 0 of an
    // entry that never got one.
    EXPECT_EQ(back->Position(), 0);
    EXPECT_EQ(back->Entries()[2]->ResultingHash, 4294967295u);
    EXPECT_EQ(back->Entries()[0]->ResultingHash, 0u);

    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        std::string member;
    };
    // Each case damages one spot and names the member path the error must carry. 4294967296 is one
    // more than an unsigned 32-bit hash can hold.
    const Case cases[] = {
        {"negative hash", [](Json& x) { x["_actions"]["$values"][0]["ResultingHash"] = -1; },
         "_actions[0].ResultingHash"},
        {"hash past 32 bits",
         [](Json& x) { x["_actions"]["$values"][1]["ResultingHash"] = 4294967296LL; },
         "_actions[1].ResultingHash"},
        {"entry without action", [](Json& x) { x["_actions"]["$values"][2].erase("Action"); },
         "_actions[2].Action"},
        {"null entry", [](Json& x) { x["_actions"]["$values"][3] = nullptr; }, "_actions[3]"},
        {"entry with a foreign tag",
         [](Json& x) { x["_actions"]["$values"][0]["$type"] = json_tags::Record("GameConfig"); },
         "_actions[0]"},
        {"list not a list", [](Json& x) { x["_actions"] = 5; }, "_actions"},
    };
    for (const Case& c : cases) {
        // The JSON is built anew for each case so that one case's damage does not leak into the
        // next.
        Json bad = f.log.ToJson();
        c.damage(bad);
        JsonReadContext badCtx("log");
        try {
            GameActionLog::FromJson(bad, badCtx);
            // Reached only if the damaged log was read without an error.
            ADD_FAILURE() << c.what;
        } catch (const SaveFormatError& e) {
            EXPECT_EQ(e.Member(), c.member) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace kt
