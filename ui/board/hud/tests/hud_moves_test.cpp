// The HUD's card movements and highlights on objects, on a hand-stepped clock: every routine
// leaves the lists equal to the seat's cards on a shown and a hidden HUD, the timelines of the
// discard and the on-deck turn, waits that end when their tween is killed or their HUD goes, the
// edge indicators, the purchase filter, the spoil banner, the tutorial highlights and the checks
// that refuse a card the HUD does not show.

#include "ui/board/hud/tests/hud_fixture.h"  // first: the rules' headers before Qt's

#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scheduler.h"

namespace kt::test {
namespace {

// A frame of 1/32 s adds up without rounding, so a wait of d seconds takes exactly
// FramesFor(d) frames: it ends on the first frame that reaches it.
constexpr double kFrame = 1.0 / 32;
// The small amount taken off before rounding up keeps floating-point noise from adding a frame to
// a wait that is a whole number of frames. 0.5 s is 16 frames exactly and stays 16, while 0.6 s is
// 19.2 frames and becomes 20.
int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame - 1e-9));
}

// Keeps the pile's order and any repeated id, so comparing the result with a list's Ids() also
// catches a card shown in the wrong place or twice.
std::vector<int32_t> IdsOf(const std::vector<CardRef>& refs) {
    std::vector<int32_t> ids;
    for (const CardRef& r : refs) ids.push_back(r.ID);
    return ids;
}

std::vector<int32_t> TarnIdsOf(const Player& p) {
    std::vector<int32_t> ids;
    for (const TarnCardRef& t : p.TarnCards) ids.push_back(t.ID);
    return ids;
}

// The pile must not be empty. The card is copied out before the erase, which would leave a
// reference to the front pointing at the next card or past the end.
CardRef TakeFront(std::vector<CardRef>& pile) {
    const CardRef c = pile.front();
    pile.erase(pile.begin());
    return c;
}

// Drives HUD routines by hand. The seeded game is built once for the suite and is only ever
// cloned, so a test may rearrange the piles of its seat without the next test noticing. The
// scheduler belongs to the single test.
class HUDMovesTest : public HUDTest {
protected:
    // What RunToEnd measured. A routine that was still running at the frame limit leaves ended
    // false, so tests that depend on completion check it before the rest.
    struct Run {
        double seconds = 0;
        int frames = 0;
        bool ended = false;
    };
    // One frame: the clock, the tweens, then the routines.
    void Frame() {
        // The order matters: the tweens read the new time, and a tween that finishes now is
        // already finished when the routines tick, so a routine waiting for it goes on in this
        // same frame. Ticking the routines first would make such waits one frame longer and break
        // the exact frame counts below.
        time.Advance(kFrame);
        tweens.Step();
        scheduler.Tick();
    }
    // Starting the job already runs the routine up to its first wait, so one that never waits
    // reports 0 frames. The limit of 600 frames, 18.75 s on this clock, turns a wait that never
    // ends into a failed check instead of a hanging test.
    Run RunToEnd(Routine routine, int limit = 600) {
        Run run;
        const double start = time.time();
        RoutineJobPtr job = scheduler.Start(std::move(routine));
        while (job->Running() && run.frames < limit) {
            Frame();
            ++run.frames;
        }
        run.ended = !job->Running();
        run.seconds = time.time() - start;
        return run;
    }
    // Steps whole frames until the time is covered, rounding up: 0.25 s is 8 frames and 0.7 s is
    // 23. It lets tweens finish that outlive the routine which started them, and routines still in
    // the scheduler move on as well.
    void Settle(double seconds = 1.5) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
    // Compares ids rather than row counts, because a card on its way out loses its id at once but
    // may keep its row while it flies. That makes the check valid as soon as a routine ends,
    // before anything has settled.
    static void ExpectPoolsEqualModel(const PlayerHUD& hud, const Player& p,
                                      const std::string& what) {
        EXPECT_EQ(hud.FieldList()->Ids(), IdsOf(p.Field)) << what;
        EXPECT_EQ(hud.TarnList()->Ids(), TarnIdsOf(p)) << what;
        EXPECT_EQ(hud.DiscardList()->Ids(), IdsOf(p.Discard)) << what;
        EXPECT_EQ(hud.onDeckShown(), p.OnDeckAvailable()) << what;
        // Both sides are tested before either is dereferenced. If only one of them has a card, the
        // check above has already reported it.
        if (p.OnDeck && hud.onDeckShown()) {
            EXPECT_EQ(hud.OnDeckCard()->CardRef.ID, p.OnDeck->ID) << what;
        }
        EXPECT_EQ(hud.deckCount(), static_cast<int>(p.Deck.size())) << what;
    }
    // A seat of the seeded game with something in every pile, on a copy of the game.
    struct Seat {
        // The seat owns its clone, and P() returns a reference into it. A HUD built on *gs has to
        // be destroyed first, which the tests get by declaring the HUD after the seat.
        std::unique_ptr<GameState> gs;
        int seat = -1;
        Player& P() const { return gs->Players[static_cast<std::size_t>(seat)]; }
    };
    // Gives each caller a fresh clone with an empty on-deck slot and, as far as the seeded game
    // allows, cards in the other piles. It does not guarantee the sizes, so a test that needs a
    // minimum asserts it.
    static Seat BusySeat() {
        Seat s;
        s.gs = game->State().Clone();
        s.seat = 0;
        Player& p = s.P();
        // The on-deck card goes back to the front of the deck, so no card is lost and the next
        // TakeFront on the deck draws that same card again.
        if (p.OnDeck) {
            p.Deck.insert(p.Deck.begin(), *p.OnDeck);
            p.OnDeck.reset();
        }
        while (p.Deck.size() < 4 && p.Discard.size() > 1) p.Deck.push_back(TakeFront(p.Discard));
        // Tarn cards are rare in the middle of the game: seat 0 takes the other seats'.
        for (std::size_t i = 1; i < s.gs->Players.size(); ++i) {
            // The cards are moved, not copied: clearing the other seat's list keeps one Tarn card
            // from belonging to two seats in the clone.
            Player& other = s.gs->Players[i];
            for (const TarnCardRef& t : other.TarnCards) p.TarnCards.push_back(t);
            other.TarnCards.clear();
        }
        return s;
    }
    // The suite holds the game through a plain static pointer, so ownership is released here and
    // ended by the delete in TearDownTestSuite. Outside those two calls the pointer is null.
    static void SetUpTestSuite() { game = MidGame().release(); }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    static SeededBoardGame* game;
    RoutineScheduler scheduler;
};
SeededBoardGame* HUDMovesTest::game = nullptr;

// The rules' side of a move: changes the seat's cards and hands back the HUD routine that shows it.
using Move = std::function<Routine(Player& p, GameState& gs, PlayerHUD& hud)>;

// The cases run in this order on one seat and one HUD, each starting from what the last one left:
// the card pushed on deck is the one then pushed to the field. With the smallest accepted deck of
// 3, the size goes 2, 2, 1, 1, 2, 3, 3, 2 up to the discarded deck card, so no TakeFront meets an
// empty deck.
TEST_F(HUDMovesTest, EveryRoutineLeavesThePoolsEqualToTheModelShownAndHidden) {
    struct Case {
        const char* name;
        Move move;
    };
    const Case cases[] = {
        {"push on deck",
         [](Player& p, GameState&, PlayerHUD& h) {
             p.OnDeck = TakeFront(p.Deck);
             return h.PushOnDeck(*p.OnDeck);
         }},
        {"push to field",
         [](Player& p, GameState&, PlayerHUD& h) {
             // The card is copied before the reset, since a reference into the optional would not
             // survive it. The model changes first and the HUD is told afterwards, as in the other
             // cases.
             const CardRef c = *p.OnDeck;
             p.OnDeck.reset();
             p.Field.push_back(c);
             return h.PushToField(c);
         }},
        {"add from deck",
         [](Player& p, GameState&, PlayerHUD& h) {
             p.Field.push_back(TakeFront(p.Deck));
             return h.AddFromDeck(p.Field.back());
         }},
        {"copy of an own card",
         [](Player& p, GameState& gs, PlayerHUD& h) {
             // The copy is a card of its own, with a new id and registered in the card index, and
             // is tied to its original only by DuplicateOf. Both must be in place before the HUD
             // is asked to show it.
             Card& copy = gs.GetCardIndex().Add(
                 Card::Create(gs.GetCardIndex().GetNextId(), p.Config->ClanIdx));
             copy.DuplicateOf = p.Field.front().ID;
             p.Field.push_back(CardRef(copy));
             return h.DuplicateCard(p.Field.back());
         }},
        {"field card into the deck",
         [](Player& p, GameState&, PlayerHUD& h) {
             // Taking the second card tests a removal from inside the list, and leaves at the
             // front the original of the copy made in the case before.
             const CardRef c = p.Field[1];
             p.Field.erase(p.Field.begin() + 1);
             p.Deck.push_back(c);
             return h.PutInDeck(c);
         }},
        {"discarded card into the deck",
         [](Player& p, GameState&, PlayerHUD& h) {
             p.Deck.push_back(TakeFront(p.Discard));
             h.ShowDiscardPile(false);
             return h.PutInDeckFromDiscard(p.Deck.back());
         }},
        {"one field card discarded",
         [](Player& p, GameState&, PlayerHUD& h) {
             // The front card is the original of the copy added earlier, so this case also covers
             // an original that leaves while its copy stays in the field.
             p.Discard.push_back(TakeFront(p.Field));
             return h.DiscardFieldCard(p.Discard.back());
         }},
        {"deck card discarded",
         [](Player& p, GameState&, PlayerHUD& h) {
             p.Discard.push_back(TakeFront(p.Deck));
             return h.DiscardDeckCard(p.Discard.back());
         }},
        {"the field discarded",
         [](Player& p, GameState&, PlayerHUD& h) {
             // The routine needs the list of cards that left, so the field is copied before the
             // model is cleared.
             std::vector<CardRef> field = p.Field;
             for (const CardRef& c : field) p.Discard.push_back(c);
             p.Field.clear();
             return h.DiscardField(field);
         }},
        {"discard pile shuffled back",
         [](Player& p, GameState&, PlayerHUD& h) {
             for (const CardRef& c : p.Discard) p.Deck.push_back(c);
             p.Discard.clear();
             return h.ClearDiscardField();
         }},
        {"a Tarn card lost",
         [](Player& p, GameState&, PlayerHUD& h) {
             const TarnCardRef t = p.TarnCards.back();
             p.TarnCards.pop_back();
             return h.DiscardTarn(t);
         }},
    };
    for (const bool shown : {true, false}) {
        // The sounds are counted per pass; without this the hidden pass would see those of the
        // shown one.
        audio.events.clear();
        Seat s = BusySeat();
        ASSERT_TRUE(s.P().Deck.size() >= 3 && s.P().Field.size() >= 2 && !s.P().Discard.empty() &&
                    !s.P().TarnCards.empty())
            << "the seeded game's seat 0 has a pile too small for the cases";
        auto hud = MakeHUD(*s.gs, s.seat);
        hud->SetShown(shown);
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + (shown ? " (shown)" : " (hidden)");
            // The move changes the model and creates the routine while the argument is being
            // evaluated, so the seat already has its new cards when the routine starts.
            const Run run = RunToEnd(c.move(s.P(), *s.gs, *hud));
            ASSERT_TRUE(run.ended) << what;
            EXPECT_TRUE(hud->LastError().isEmpty())
                << what << ": " << hud->LastError().toStdString();
            ExpectPoolsEqualModel(*hud, s.P(), what);
            // Once the flights have landed no row is left over from a card that went.
            Settle();
            // Counting rows makes sense only after settling. Ids() matched already, but a row
            // whose card had left would still show up in count().
            EXPECT_EQ(hud->FieldList()->count(), static_cast<int>(s.P().Field.size())) << what;
            EXPECT_EQ(hud->DiscardList()->count(), static_cast<int>(s.P().Discard.size())) << what;
            EXPECT_EQ(hud->TarnList()->count(), static_cast<int>(s.P().TarnCards.size())) << what;
            // Matching ids do not prove that the right cards are drawn: the view in each row must
            // also hold the card that the row's id names.
            for (int i = 0; i < hud->FieldList()->count(); ++i) {
                EXPECT_EQ(static_cast<DeckCardUI*>(hud->FieldList()->ViewAt(i))->CardRef.ID,
                          hud->FieldList()->IdAt(i))
                    << what;
            }
        }
        // A shown HUD sounds its pushes; a hidden one is silent.
        EXPECT_EQ(audio.events.empty(), !shown);
    }
}

TEST_F(HUDMovesTest, DiscardFieldTakesItsTimeShownAndThreeFramesHidden) {
    for (const bool shown : {true, false}) {
        Seat s = BusySeat();
        auto hud = MakeHUD(*s.gs, s.seat);
        hud->SetShown(shown);
        // The field starts scrolled to its far end, so that the check for position 0 after the
        // discard shows a real reset.
        hud->SetFieldScrollPosition(1);
        std::vector<CardRef> field = s.P().Field;
        for (const CardRef& c : field) s.P().Discard.push_back(c);
        s.P().Field.clear();
        const int before = hud->FieldList()->count();
        RoutineJobPtr job = scheduler.Start(hud->DiscardField(field));
        // The cards keep their rows, and the field its layout, while they fly.
        EXPECT_TRUE(hud->fieldLayoutFrozen());
        // On a shown HUD the rows stay for the flights although their ids are already gone. A
        // hidden HUD has nothing to fly, so its rows go at once.
        EXPECT_EQ(hud->FieldList()->count(), shown ? before : 0);
        EXPECT_TRUE(hud->FieldList()->Ids().empty());
        int frames = 0;
        while (job->Running() && frames < 600) {
            Frame();
            ++frames;
        }
        ASSERT_FALSE(job->Running());
        if (shown) {
            // 0.6 s of flights, three frames, 0.4 s of settling (each wait ends on the frame that
            // reaches it).
            EXPECT_EQ(frames, FramesFor(0.6) + 3 + FramesFor(0.4));
        } else {
            EXPECT_EQ(frames, 3);
        }
        EXPECT_FALSE(hud->fieldLayoutFrozen());
        EXPECT_EQ(hud->FieldList()->count(), 0);
        EXPECT_NEAR(hud->fieldScroll(), 0, 1e-9);
        EXPECT_FALSE(hud->spoilEffectShown());
    }
}

// The routine is over long before the turn is: it returns after 2 frames and leaves the rotation
// to tweens. The card's face, its angle and the effect are therefore checked at later points in
// time, after the run.
TEST_F(HUDMovesTest, PushOnDeckTurnsTheCardOverOnAShownHUDOnly) {
    struct Case {
        const char* name;
        bool shown, fast;
        int routineFrames;
    };
    const Case cases[] = {
        {"hidden", false, false, 0}, {"shown", true, false, 2}, {"shown, fast", true, true, 2}};
    for (const Case& c : cases) {
        Seat s = BusySeat();
        // The services keep a bare pointer to this local, so it must be cleared at the end of the
        // pass, before the object goes out of scope.
        FastMode fast{c.fast, 2.0};
        hudServices.fastMode = &fast;
        auto hud = MakeHUD(*s.gs, s.seat);
        hud->SetShown(c.shown);
        s.P().OnDeck = TakeFront(s.P().Deck);
        const Run run = RunToEnd(hud->PushOnDeck(*s.P().OnDeck));
        EXPECT_EQ(run.frames, c.routineFrames) << c.name;
        EXPECT_TRUE(hud->onDeckShown()) << c.name;
        EXPECT_EQ(hud->OnDeckCard()->cardBackShown(), c.shown)
            << c.name << ": face down while it turns";
        // Edge-on after the first half (0.1 s in fast mode, 0.2 s otherwise), flat after 0.2 s
        // more.
        const double half = c.fast ? 0.1 : 0.2;
        // Aims between the two halves of the turn. At normal speed the routine's 2 frames and
        // these 8 make about 0.31 s, past the edge-on point at 0.2 s and short of the end at 0.4
        // s, so the face shows while the card is still tilted.
        Settle(half + 0.05);
        EXPECT_FALSE(hud->OnDeckCard()->cardBackShown()) << c.name;
        // A shown card must still be turning here. For the hidden one the bound of -1 merely lets
        // its resting angle of 0 pass.
        EXPECT_GT(hud->onDeckRotation(), c.shown ? 1.0 : -1.0) << c.name;
        Settle(0.2);
        EXPECT_NEAR(hud->onDeckRotation(), 0, 1e-9) << c.name;
        EXPECT_EQ(hud->onDeckEffectPlays(), c.shown ? 1 : 0) << c.name;
        hudServices.fastMode = nullptr;
    }
    // The wait that covers the turn does not look at the card.
    Seat s = BusySeat();
    // BusySeat left the on-deck slot empty and nothing is pushed, yet the wait lasts its full 0.6
    // s, or 20 frames. That is longer than the 0.4 s turn it covers.
    auto hud = MakeHUD(*s.gs, s.seat);
    const Run wait = RunToEnd(hud->WaitForOnDeckCardToFlip());
    EXPECT_EQ(wait.frames, FramesFor(0.6));
}

TEST_F(HUDMovesTest, EveryWaitEndsWhenItsTweenIsKilledOrItsHUDGoes) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    std::vector<CardRef> field = s.P().Field;
    s.P().Field.clear();
    RoutineJobPtr discard = scheduler.Start(hud->DiscardField(field));
    // The host kills every tween as it starts (a scene being torn down): each wait of the
    // discard ends with its tween, and the routine runs through in its frames alone.
    for (int i = 0; i < 8 && discard->Running(); ++i) {
        // The kill comes before the frame, so the routine finds its tween gone when it ticks.
        // Eight frames are enough only if the waits really end early; left alone, the discard
        // needs 36.
        tweens.KillAll(false);
        Frame();
    }
    EXPECT_FALSE(discard->Running());
    EXPECT_FALSE(hud->fieldLayoutFrozen());

    // The HUD unmounted mid-routine: each routine stops at its next wait, touching nothing.
    const std::function<Routine(PlayerHUD&)> routines[] = {
        [&](PlayerHUD& h) {
            return h.PutInDeck(s.P().Field.empty() ? field.front() : s.P().Field.front());
        },
        [&](PlayerHUD& h) { return h.PushOnDeck(s.P().Deck.front()); },
        [&](PlayerHUD& h) { return h.AddFromDeck(s.P().Deck.front()); },
        [&](PlayerHUD& h) { return h.WaitForOnDeckCardToFlip(); },
        [&](PlayerHUD& h) { return h.DiscardField(field); },
    };
    for (const auto& start : routines) {
        // The first part of the test emptied the model's field, so it is filled again before each
        // HUD is built; otherwise the discard and the put-back would have no cards to move.
        s.P().Field = field;
        auto doomed = MakeHUD(*s.gs, s.seat);
        RoutineJobPtr job = scheduler.Start(start(*doomed));
        // One frame with the HUD alive takes the routine past its start, so the HUD goes away in
        // the middle of the work. The job must then finish within four frames, and losing its HUD
        // must not count as a failure.
        Frame();
        doomed.reset();
        for (int i = 0; i < 4 && job->Running(); ++i) Frame();
        EXPECT_FALSE(job->Running());
        EXPECT_NE(job->Status(), RoutineJobStatus::Failed) << job->Error();
    }
}

// The rules need the same random sequence whether or not a HUD is watching. The hash and a clone
// of the generator are taken before the HUD is built, and the HUD is destroyed before the
// comparison, so its construction and teardown are covered too.
TEST_F(HUDMovesTest, HUDRoutinesNeverDrawFromTheGamesGenerator) {
    Seat s = BusySeat();
    const uint32_t hash = s.gs->GetHash();
    AnvilRandom before = s.gs->Rand.Clone();
    auto hud = MakeHUD(*s.gs, s.seat);
    // The HUD's decorative draws (the order of the harvest glows) and a run of movements.
    hud->SetupHarvestPhase();
    hud->UpdateUsableCards();
    RunToEnd(hud->PushOnDeck(s.P().Deck.front()));
    RunToEnd(hud->DiscardTarn(s.P().TarnCards.front()));
    RunToEnd(hud->DiscardField(s.P().Field));
    Settle();
    hud.reset();
    // Only the HUD ran: the state hashes the same and its generator is where it was.
    EXPECT_EQ(s.gs->GetHash(), hash);
    // Drawing from clones leaves the state's own generator alone. Eight draws are compared because
    // a single equal value could be chance.
    AnvilRandom after = s.gs->Rand.Clone();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(before.Next(), after.Next()) << i;
}

// The cases share one HUD, and LastError may still hold the text of the case before. Each case
// expects a different message, so a check that logged nothing would be caught by the old text.
TEST_F(HUDMovesTest, AFailedCheckLogsAndChangesNothing) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    // This card exists in the game but lies in the deck, so it has no view in the field and is not
    // on deck. That is what sets these refusals apart from the last case, where the id itself is
    // unknown.
    const CardRef notShown(s.P().Deck.front());
    const TarnCardRef noTarn(987654);
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"remove a Tarn card not owned", [&] { hud->RemoveTarn(noTarn); },
         "[UI] Tried to remove a tarn not owned by the player!"},
        {"discard a Tarn card not owned", [&] { RunToEnd(hud->DiscardTarn(noTarn)); },
         "Tried to discard a tarn that isn't owned by the player! Player: "},
        {"buy onto a card not in the field",
         [&] { hud->PurchaseAdvancement(notShown, AdvancementRef(1)); },
         "[UI] Tried to purchase an advancement to a card not in the field!"},
        {"remove from a card not in the field",
         [&] { hud->RemoveAdvancement(notShown, AdvancementRef(1)); },
         "[UI] Tried to remove an advancement from a card not in the field!"},
        {"add to a card not on deck",
         [&] { hud->AddAdvancementToOnDeck(notShown, AdvancementRef(1), false); },
         "[UI] Tried to add an advancement to an on-deck card that isn't on-deck!"},
        {"upgrade a leader not in the field",
         [&] { RunToEnd(hud->UpgradeLeader(notShown, AdvancementRef(1))); },
         "[UI] Tried to upgrade a leader on a card not in the field!"},
        {"a card id the game does not have", [&] { RunToEnd(hud->AddFromDeck(CardRef(987654))); },
         "[UI] Tried to add a card the game does not have to the field"},
    };
    for (const Case& c : cases) {
        // The lists are read again before each action, so each case is compared with the state
        // just before it. Only the start of the message is compared, since some go on with details
        // such as the player.
        const std::vector<int32_t> field = hud->FieldList()->Ids(), tarns = hud->TarnList()->Ids();
        c.act();
        EXPECT_TRUE(hud->LastError().startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << hud->LastError().toStdString();
        EXPECT_EQ(hud->FieldList()->Ids(), field) << c.name;
        EXPECT_EQ(hud->TarnList()->Ids(), tarns) << c.name;
    }
    // Outside what the rules report: a put-back of a card with no view still gets the count right.
    s.P().Deck.push_back(CardRef(987654));
    const Run run = RunToEnd(hud->PutInDeck(CardRef(987654)));
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(hud->deckCount(), static_cast<int>(s.P().Deck.size()));
}

// The field holds an original, its copy and an unrelated card. The third is the control: it is
// added last, so back() finds it, and it must stay without the advancement.
TEST_F(HUDMovesTest, ABuyOntoACardWithACopySleevesBothAndFliesOneToken) {
    auto gs = NewState(2);
    const CardRef original = AddCard(*gs, 0, {});
    Card& copy = gs->GetCardIndex().Add(Card::Create(gs->GetCardIndex().GetNextId(), gs->Config->Players[0]->ClanIdx));
    copy.DuplicateOf = original.ID;
    gs->Players[0].Field.push_back(CardRef(copy));
    AddCard(*gs, 0, {});  // a card of its own, not a copy
    auto hud = MakeHUD(*gs, 0);
    Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(
        *D("Spade", Currency{}.With(&Currency::FinalVP, 2)), eSlot::Upper);
    ASSERT_EQ(hud->GetFieldCards(original).size(), 2u);
    EXPECT_EQ(hud->GetFieldCards(CardRef(copy)).size(), 2u) << "the copy finds its original too";
    hud->PurchaseAdvancement(original, AdvancementRef(adv));
    EXPECT_TRUE(hud->LastError().isEmpty()) << hud->LastError().toStdString();
    // A card may have no slot for the advancement, and a slot may be empty. Both are ruled out
    // before the ids are compared, so a missing sleeve reads as false rather than crashing the
    // test.
    const auto holds = [&](DeckCardUI* v) {
        const AInlineAdvancementUI* slot = v->GetAdvancementUI(AdvancementRef(adv));
        return slot && slot->AdvancementRef && slot->AdvancementRef->ID == adv.ID;
    };
    for (DeckCardUI* v : hud->GetFieldCards(original)) EXPECT_TRUE(holds(v));
    EXPECT_FALSE(holds(hud->GetAllFieldCards().back()));
    // Two cards were sleeved, but the player gained the points once, so the effect must have
    // played once and not per card.
    EXPECT_EQ(hud->GainFinalVPPlays(), 1);
}

TEST_F(HUDMovesTest, ACopyFromAnotherFieldArrivesInvisibleAndIsHandedOverOnceScrolledTo) {
    struct Case {
        const char* name;
        bool shown, killed;
        int framesUntilHanded;
    };
    // Hidden, there is no scroll to wait for and the callback runs inside the call itself. Shown,
    // it waits for the 0.3 s scroll, which is 10 frames. With the scroll killed it still has to
    // come, on the next frame.
    const Case cases[] = {
        {"hidden", false, false, 0},
        {"shown", true, false, FramesFor(0.3)},
        {"shown, scroll killed", true, true, 1},
    };
    for (const Case& c : cases) {
        Seat s = BusySeat();
        auto hud = MakeHUD(*s.gs, s.seat);
        hud->SetShown(c.shown);
        Card& copy = s.gs->GetCardIndex().Add(Card::Create(s.gs->GetCardIndex().GetNextId(), s.P().Config->ClanIdx));
        // The original lies in seat 1's field, so this HUD has no view of it and cannot find the
        // copy's starting point among its own cards.
        copy.DuplicateOf = s.gs->Players[1].Field.front().ID;
        s.P().Field.push_back(CardRef(copy));
        DeckCardUI* handed = nullptr;
        int calls = 0;
        hud->AddDuplicateCardFromAnotherField(CardRef(copy), [&](DeckCardUI* v) {
            handed = v;
            ++calls;
        });
        int frames = 0;
        while (calls == 0 && frames < 100) {
            if (c.killed) tweens.KillAll(false);
            Frame();
            ++frames;
        }
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(frames, c.framesUntilHanded) << c.name;
        ASSERT_NE(handed, nullptr) << c.name;
        EXPECT_EQ(handed->CardRef.ID, copy.ID) << c.name;
        EXPECT_EQ(hud->FieldList()->Ids(), IdsOf(s.P().Field)) << c.name;
        // The new card is the last row. It stays fully transparent even after being handed over,
        // because whoever receives the view is to reveal it.
        EXPECT_EQ(hud->FieldList()->LookAt(hud->FieldList()->count() - 1).alpha, 0) << c.name << ": the purchase shows it";
    }
}

// ---- Tarn cards ------------------------------------------------------------------------------

TEST_F(HUDMovesTest, LosingTheLastTarnCardGoesThroughTheTarnSectionBackToTheField) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    ASSERT_FALSE(s.P().TarnCards.empty());
    // The Tarn cards are discarded one at a time until one is left, because only the loss of the
    // last one sends the HUD back to the field.
    while (s.P().TarnCards.size() > 1) {
        const TarnCardRef t = s.P().TarnCards.back();
        s.P().TarnCards.pop_back();
        RunToEnd(hud->DiscardTarn(t));
    }
    Settle();
    // With the discard pile in front, the routine has to bring up the Tarn section first. That is
    // the 0.2 s, or 7 frames, counted below; with the fade's frame it makes 8.
    hud->ShowDiscardPile(false);
    Settle();
    const TarnCardRef last = s.P().TarnCards.back();
    s.P().TarnCards.clear();
    const Run run = RunToEnd(hud->DiscardTarn(last));
    // 0.2 s to show the Tarn cards, then one frame after the fade starts.
    EXPECT_EQ(run.frames, FramesFor(0.2) + 1);
    EXPECT_TRUE(hud->TarnsShown());
    EXPECT_EQ(hud->TarnList()->count(), 1) << "still fading";
    Settle(0.7);
    EXPECT_TRUE(hud->FieldShown()) << "no Tarn card left: back to the field";
    EXPECT_EQ(hud->TarnList()->count(), 0);
}

TEST_F(HUDMovesTest, ANewTarnCardStaysFadedUntilTheDiscardPhase) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    // The card is taken out, the HUD reloaded without it, and the card put back, so that
    // AddNewTarnCard meets one the HUD does not show yet. Put back at the end, it is the last row.
    const TarnCardRef t = s.P().TarnCards.back();
    s.P().TarnCards.pop_back();
    hud->ReloadState();
    s.P().TarnCards.push_back(t);
    hud->AddNewTarnCard(t);
    ASSERT_EQ(hud->TarnList()->Ids(), TarnIdsOf(s.P()));
    const int row = hud->TarnList()->count() - 1;
    EXPECT_TRUE(hud->TarnList()->LookAt(row).faded);
    hud->SetupDiscardPhase();
    EXPECT_FALSE(hud->TarnList()->LookAt(row).faded);
}

// ---- highlights ------------------------------------------------------------------------------

TEST(HUDEdgeLights, AUsableCardOutOfViewLightsTheIndicatorOnItsSide) {
    // Five cards of 200 with gaps of 10 in a viewport of 300: at position 0 only card 0's centre
    // is in view, at position 1 only card 4's.
    const PlayerHUD::ListGeometry g{300, 200, 10};
    struct Case {
        const char* name;
        std::vector<bool> usable;
        double scroll;
        bool left, right;
    };
    // The list is 5 x 200 + 4 x 10 = 1040 long, so it scrolls over 740. The centres lie at 100,
    // 310, 520, 730 and 940. Position 0 shows 0 to 300, position 1 shows 740 to 1040, and 0.5
    // shows 370 to 670, which leaves cards 0 and 4 out on either side.
    const Case cases[] = {
        {"nothing usable", {false, false, false, false, false}, 0, false, false},
        {"usable to the right", {false, false, false, false, true}, 0, false, true},
        {"scrolled into view", {false, false, false, false, true}, 1, false, false},
        {"usable to the left", {true, false, false, false, false}, 1, true, false},
        {"both sides", {true, false, false, false, true}, 0.5, true, true},
        {"in view", {true, false, false, false, false}, 0, false, false},
        {"empty list", {}, 0, false, false},
    };
    for (const Case& c : cases) {
        const auto [left, right] = PlayerHUD::EdgeLights(c.usable, g, c.scroll);
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(right, c.right) << c.name;
    }
    // A single usable card outside the view has no place along the list: the left indicator.
    const auto [left, right] = PlayerHUD::EdgeLights({true}, {50, 200, 10}, 0);
    // The card's centre at 100 lies past the end of the 50 wide viewport, so going by distance
    // alone would suggest the right side.
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
}

TEST_F(HUDMovesTest, ASlowScrollStopsTheListAndLeavesTheIndicators) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    QSignalSpy stopped(hud.get(), &PlayerHUD::stopFieldScroll);
    hud->SetFieldGeometry(300, 200, 10);
    // Slow enough to be stopped: the signal goes out once and the requested position 0.5 is not
    // taken over. The next call, at -20, is let through, so it is the size of the speed that
    // counts and not its sign.
    hud->OnFieldScroll(0.5, 3);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_NEAR(hud->fieldScroll(), 0, 1e-9) << "a slow scroll is stopped dead";
    hud->OnFieldScroll(0.5, -20);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_NEAR(hud->fieldScroll(), 0.5, 1e-9);
}

TEST_F(HUDMovesTest, TheSpoiledBannerAndGlowRestWhereTheyBelong) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    EXPECT_DOUBLE_EQ(hud->spoiledMessageY(), -45);
    // 0.6 s is stepped as 20 frames, or 0.625 s. The exact comparisons require banner and glow to
    // end on their resting values and not merely close to them.
    hud->SetSpoilEffectShown(true);
    Settle(0.6);
    EXPECT_DOUBLE_EQ(hud->spoiledMessageY(), 6.6);
    EXPECT_DOUBLE_EQ(hud->spoilGlow(), 1);
    hud->SetSpoilEffectShown(false);
    Settle(0.6);
    EXPECT_DOUBLE_EQ(hud->spoiledMessageY(), -45);
    EXPECT_DOUBLE_EQ(hud->spoilGlow(), 0);
}

TEST_F(HUDMovesTest, APurchaseNoFieldCardCanTakeLocksEveryFieldCardUntilItEnds) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    // The seeded seat is not harvesting: no field card can take an advancement now.
    const AdvancementData* data = D("Plough", Currency{});
    Advancement& adv = s.gs->GetAdvancementIndex().CreateAndAddSingleFromData(*data, eSlot::Upper);
    hud->EnterPurchaseAdvancementState(adv);
    EXPECT_TRUE(hud->FieldNavigationLocked());
    EXPECT_EQ(hud->SelectedPurchaseTarget(), -1) << "nothing valid: the selection stays";
    // Being locked and being in the purchase state are separate flags of a row. Entering has to
    // set both on each card, even with no valid target, and leaving has to undo both, or the field
    // would stay unusable.
    for (int i = 0; i < hud->FieldList()->count(); ++i) {
        EXPECT_FALSE(hud->FieldList()->LookAt(i).interactable) << i;
        EXPECT_TRUE(hud->FieldList()->LookAt(i).inPurchaseState) << i;
    }
    hud->ExitPurchaseAdvancementState();
    EXPECT_FALSE(hud->FieldNavigationLocked());
    for (int i = 0; i < hud->FieldList()->count(); ++i) {
        EXPECT_TRUE(hud->FieldList()->LookAt(i).interactable) << i;
        EXPECT_FALSE(hud->FieldList()->LookAt(i).inPurchaseState) << i;
    }
}

TEST_F(HUDMovesTest, TutorialHighlightsFadeOrPulseAndFadeOut) {
    Seat s = BusySeat();
    auto hud = MakeHUD(*s.gs, s.seat);
    struct Case {
        const char* name;
        std::function<void(bool)> toggle;
        std::function<double()> value;
        double on;  // where it is after its fade-in
        double in;  // how long that takes
    };
    const Case cases[] = {
        {"VP pool", [&](bool b) { hud->ToggleVPPoolTutorialHighlight(b); },
         [&] { return hud->vpPoolTutorialHighlight(); }, 1, 0.7},
        {"pass button", [&](bool b) { hud->TogglePassButtonHighlight(b); },
         [&] { return hud->endPhaseGlow(); }, 1, 0.7},
        {"turn phase", [&](bool b) { hud->ToggleTurnPhaseHighlight(b); },
         [&] { return hud->turnPhaseHighlight(); }, 0.6, 0.5},
        {"decay amount", [&](bool b) { hud->ToggleDecayAmountHighlight(b); },
         [&] { return hud->decayAmountHighlight(); }, 0.6, 0.5},
    };
    for (const Case& c : cases) {
        // The pulsing highlights rise for 0.5 s, exactly 16 frames, and are read at their peak of
        // 0.6; reading later would catch them on the way down. The other two rise to 1 and stay,
        // so the extra part of a frame in 0.7 s does no harm.
        c.toggle(true);
        Settle(c.in);
        EXPECT_NEAR(c.value(), c.on, 0.02) << c.name;
        c.toggle(false);
        // One frame more than the 0.3 s fade, so that the value has come to rest at 0 when the
        // next case begins.
        Settle(0.3 + kFrame);
        EXPECT_NEAR(c.value(), 0, 1e-9) << c.name;
    }
    // The pulses go back and forth without end.
    hud->ToggleTurnPhaseHighlight(true);
    // Each direction takes 0.5 s: after 1.0 s the pulse is back near 0, and 0.5 s later it is at
    // 0.6 again, which a single rise and fall would not reach.
    Settle(1.0);
    EXPECT_LT(hud->turnPhaseHighlight(), 0.1);
    Settle(0.5);
    EXPECT_NEAR(hud->turnPhaseHighlight(), 0.6, 0.02);
}

}  // namespace
}  // namespace kt::test
