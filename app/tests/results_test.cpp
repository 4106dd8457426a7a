// The results of a finished game: the standings and their rows, the game-end message sent once
// on leaving, the local player's standing, the role a member goes back to a room with, and the
// deck-details dialog (its message, header, the cards filled a frame at a time, the pages, the
// first selection, the Advancement tooltip).

#include "controller/game_runner.h"  // first: the rules' headers before Qt's
#include "setup/game_setup.h"
#include "opponent/computer_opponent.h"
#include "rules/game_end.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "ui/cards/views/card_looks.h"
#include "ui/cards/views/card_texts.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/views/card_visuals.h"
#include "ui/cards/views/deck_card.h"
#include "ui/cards/views/result_rows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/local_scores.h"
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <fstream>
#include <memory>

#include "app/app_module.h"
#include "app/front_end.h"
#include "app/results_screen.h"
#include "foundation/player_prefs.h"
#include "foundation/pubsub.h"
#include "telemetry/analytics_messages.h"
#include "ui/cards/views/field_card_picture.h"
#include "ui/host/scene_registry.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/art/card_painter.h"
#include "ui/kit/theme/theme.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"

namespace kt::test {
namespace {

// Test data is read from the source tree through KT_SOURCE_DIR, so it must be present on the
// machine that runs the tests. Screens also takes the parent of this path to reach assets/ui.
std::filesystem::path Bundles() { return std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles"; }

// Built on the first call and kept until the program ends, so the catalogues are read once for all
// the tests here, and whatever a runner takes from them outlives that runner.
const CardCatalogues& Catalogues() {
    static const CardCatalogues catalogues(Bundles());
    return catalogues;
}

// Each call gives a fresh struct, but the opponent and the catalogues behind it are shared by
// every runner in the process.
GameControllerRunner::Services RunnerServices() {
    GameControllerRunner::Services s;
    s.ComputerOpponent = &ComputerOpponent::Instance();
    s.LoadCatalogue = Catalogues().Loader();
    s.Sets = Catalogues().Modules();
    return s;
}

// A game of computer seats with seat 0 made human ("You"); `play`: to its end, else only dealt.
struct Finished {
    std::unique_ptr<GameControllerRunner> runner;
    ResultsScreenParams params;

    // RanksTheSeats and the deck dialog tests count on the defaults: three rows, seats 0 to 2, and
    // a game that lasts more than five rounds. Another seat count or seed can break those
    // expectations.
    explicit Finished(bool play, int seats = 3, int32_t seed = 8) {
        DrawnGame drawn;
        drawn.Seats = seats;
        drawn.Seed = seed;
        drawn.Sets = Expansions::Starwick;
        auto config = MakeGameConfig(drawn, 0, nullptr);
        runner = std::make_unique<GameControllerRunner>(Catalogues().Base(), RunnerServices());
        // UnrollIterator runs a routine to its end at once, with no frames stepped. RunController
        // deals the game and GameRoutine plays it, so the second must follow the first; with
        // `play` false the state stays as dealt.
        GameControllerRunner::UnrollIterator(runner->RunController(config, TutorialType::NONE, {}, nullptr));
        if (play) GameControllerRunner::UnrollIterator(runner->GameRoutine());
        // The finished game's seat 0 was a human's.
        auto seatsCopy = config->Players;
        // Copying the list copies only the pointers, so the seat itself is cloned before it is
        // changed; otherwise the original config would change too. The seat turns human only now
        // because no one is there to play it: the computer has already made its moves.
        seatsCopy[0] = std::make_shared<GamePlayerConfig>(*seatsCopy[0]);
        seatsCopy[0]->Type = ePlayerType::Human;
        seatsCopy[0]->PlayerName = "You";
        auto own = std::make_shared<GameConfig>(*config);
        own->Players = seatsCopy;
        runner->State()->Config = own;
        // A seat's config is reachable both from the game's Config and from its Player, so both
        // are switched to the new objects. Without this loop the two would disagree on who sits at
        // seat 0.
        for (std::size_t i = 0; i < own->Players.size(); ++i) runner->State()->Players[i].Config = own->Players[i];
        // The params refer to the runner's live state: a test may still change State() afterwards,
        // as the round cap test does, and the screen sees it. 612.5 is the duration that the
        // game-end message is expected to carry.
        params = ResultsScreenParams{runner->State(), runner->PersistentState(), 612.5, {}};
    }
    GameState& State() { return *runner->State(); }
};

// The screens' services on a hand-stepped clock, with what they publish and where they lead.
struct Screens {
    // Declaration order matters here: the tweens are built on the clock, and further down the
    // reader is registered with pubSub, so each must follow what it uses.
    Time time;
    TweenRunner tweens{time};
    CardLooks looks;
    std::unique_ptr<CardVisualsManager> visuals;
    CardViewServices cards;
    RoutineScheduler scheduler;
    PubSubService pubSub;
    Subscriber reader = pubSub.RegisterSubscriber();
    std::vector<OpenTitleDialog> titles;

    Screens() {
        kt::testing::EnsureApplication();
        std::string error;
        // The looks are loaded before the visuals manager is made from them, which is why the
        // manager is held by pointer and not built with the other members.
        looks = CardLooks::Load(Bundles().parent_path() / "ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        visuals = std::make_unique<CardVisualsManager>(looks, tweens);
        // The text lookup hands back the key itself, so the cards need no text files. A test that
        // measures real names puts its own lookup in `cards.texts` before it starts the screen.
        cards = CardViewServices{&tweens, &looks, visuals.get(), [](std::string_view k) { return std::string(k); }, false};
        pubSub.Subscribe(reader, KessaTarnChannels::KTC_GameEnd);
        pubSub.Subscribe(reader, KessaTarnChannels::KTC_UXEvent);
    }
    // A destructor's body runs before its members are destroyed, so routines still under way are
    // stopped while the clock, the tweens and pubSub exist.
    ~Screens() { scheduler.StopAll(); }
    // The result points into this object and its lambdas capture `this`, so Screens has to stay
    // where it is while a screen uses them. Going to the title is only recorded in `titles`; no
    // scene changes.
    ResultsServices Services() {
        ResultsServices s;
        s.cards = &cards;
        s.pubSub = &pubSub;
        s.time = &time;
        s.start = [this](Routine r, const char* name) { scheduler.Start(std::move(r), name); };
        s.toTitle = [this](OpenTitleDialog d) { titles.push_back(d); };
        return s;
    }
    // One frame is a sixtieth of a second, so Step(30) is half a second. The clock moves first,
    // then the tweens, then the routines, so a routine resumed in a frame finds that frame's time
    // and tween values.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            time.Advance(1.0 / 60);
            tweens.Step();
            scheduler.Tick();
        }
    }
    template <class M>
    std::vector<std::shared_ptr<const M>> Published() {
        // Reading uses the mailbox up: a second call returns only what was published since the
        // first. Messages of other types are taken out and dropped as well, so asking for one type
        // loses any other that was waiting.
        std::vector<std::shared_ptr<const M>> out;
        MailboxReader mail = pubSub.Messages(reader);
        while (MessageEnvelopePtr e = mail.Next())
            if (auto m = std::dynamic_pointer_cast<const M>(e->Message)) out.push_back(m);
        return out;
    }
};

// The results screen started on `params`, its deck dialog a child as in its layout.
struct ResultsOn {
    KTResultsScreenRoot screen;
    // The screen owns the dialog as its QObject child and deletes it, so this pointer is never
    // deleted here and is good only as long as `screen` is.
    KTResultsDeckInfoDialogRoot* dialog = new KTResultsDeckInfoDialogRoot(&screen);
    ResultsOn(Screens& s, const ResultsScreenParams& params, LocalScores* scores = nullptr) {
        dialog->setParent(&screen);
        ResultsServices services = s.Services();
        services.scores = scores;
        // The services must be set before SceneInitT is started, since the screen works through
        // them. Scores stay null unless a test passes a store.
        screen.SetServices(services);
        s.scheduler.Start(screen.SceneInitT(QVariant::fromValue(params)), "results start");
        // Starting may take some frames, ten at most. The check after the loop is EXPECT because
        // GoogleTest's ASSERT macros cannot be used in a constructor.
        for (int i = 0; i < 10 && !screen.IsInitialised(); ++i) s.Step();
        EXPECT_TRUE(screen.IsInitialised());
    }
};

// A game that ran to the round cap says so beside its rounds; one ended by its tokens does not
// (the test above).
TEST(ResultsScreen, TheRoundsLineSaysWhenTheRoundCapEndedTheGame) {
    Finished game(false);
    Screens s;
    // RoundNum is the round about to begin, so one past the cap means that kMaxRounds rounds were
    // played, and that is the number the line shows. The game is only dealt; setting the number by
    // hand saves playing to the cap.
    game.State().Turn.RoundNum = kMaxRounds + 1;
    ResultsOn r(s, game.params);
    EXPECT_EQ(r.screen.RoundsText(), QString::number(kMaxRounds) + QStringLiteral(" (round cap)"));
}

TEST(ResultsScreen, RanksTheSeatsAndLeavesForTheTitleWithOneGameEndMessage) {
    Finished game(true);
    Screens s;
    ASSERT_GT(game.State().Turn.RoundNum, 5);  // a whole game was played
    ResultsOn r(s, game.params);
    // The ranking is computed here a second time from the same state, so the test checks that the
    // screen keeps the order of the standings and gives each row the name and tokens of its own
    // seat.
    const auto standings = Scoring::CalcResults(game.State());
    ASSERT_EQ(r.screen.Results().size(), 3u);
    ASSERT_EQ(r.screen.Rows().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.screen.Results()[i].PlayerIdx, standings[i].PlayerIdx);
        const int seat = standings[i].PlayerIdx;
        EXPECT_EQ(r.screen.Rows()[i]->playerName().toStdString(),
                  game.State().Config->Players[static_cast<std::size_t>(seat)]->PlayerName);
        EXPECT_EQ(r.screen.Rows()[i]->vpText(), QString::number(game.State().Players[static_cast<std::size_t>(seat)].BlueVPTokens()));
    }
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_GE(r.screen.Results()[i - 1].Player->BlueVPTokens(), r.screen.Results()[i].Player->BlueVPTokens());
    // The screen shows completed rounds while the message below carries RoundNum as it is: with
    // RoundNum at 9 the line reads "8" and turn_count is 9.
    EXPECT_EQ(r.screen.RoundsText(), QString::number(game.State().Turn.RoundNum - 1));
    EXPECT_TRUE(s.Published<analytics_messages::GameEndMessage>().empty());  // only on leaving

    r.screen.OnQuitPressed();
    r.screen.OnRematchPressed();  // no room: also the way out, but it has been taken
    // Two presses and one entry: the second press neither leads anywhere again nor sends a second
    // message.
    EXPECT_EQ(s.titles, std::vector<OpenTitleDialog>{OpenTitleDialog::Root});
    const auto ends = s.Published<analytics_messages::GameEndMessage>();
    ASSERT_EQ(ends.size(), 1u);
    const auto& end = *ends[0];
    EXPECT_EQ(end.launch_method, "match_completed");
    EXPECT_FLOAT_EQ(end.duration, 612.5f);
    // The winner is a seat index, not a place in the standings.
    EXPECT_EQ(end.winner, std::optional<int32_t>(standings[0].PlayerIdx));
    EXPECT_EQ(end.turn_count, game.State().Turn.RoundNum);
    // Scores go out in seat order, not in the order of the ranking, so a reader can match them
    // with the winner's index.
    std::vector<int32_t> scores;
    for (const Player& p : game.State().Players) scores.push_back(p.BlueVPTokens());
    EXPECT_EQ(end.scores, std::optional<std::vector<int32_t>>(scores));
    EXPECT_EQ(end.player_score, std::optional<int32_t>(game.State().Players[0].BlueVPTokens()));
    int rankOfYou = 0;
    // PositionIdx counts from 0 and the rank from 1: a seat with PositionIdx 1 has rank 2. Seat 0
    // is looked up because Finished made it the human one.
    for (const PlayerResult& res : standings)
        if (res.PlayerIdx == 0) rankOfYou = res.PositionIdx + 1;
    EXPECT_EQ(end.player_rank, std::optional<int32_t>(rankOfYou));
}

// The local player's final standing joins the scores kept on this machine when the screen shows
// the game; a game without a local player, or a stored game replayed, keeps nothing.
TEST(ResultsScreen, TheLocalPlayersScoreIsKeptOnceAndOnlyForAGameWithOne) {
    Finished game(true);
    LocalStoragePlayerPrefs prefs(nullptr);
    // One store serves all three screens of this test, so a count that stays at 1 shows that the
    // later two added nothing.
    LocalScores scores(prefs);
    {
        Screens s;
        ResultsOn r(s, game.params, &scores);
        r.screen.Exit();
    }
    const GameState& gs = game.State();
    int32_t place = 0;
    for (const PlayerResult& res : Scoring::CalcResults(gs))
        if (res.PlayerIdx == 0) place = res.PositionIdx + 1;
    // The entry holds the name, the tokens, the place from 1, the number of seats and the
    // completed rounds, as on the screen's rounds line.
    EXPECT_EQ(scores.Best(), (std::vector<LocalScore>{{gs.Config->Players[0]->PlayerName, gs.Players[0].BlueVPTokens(),
                                                        place, 3, gs.Turn.RoundNum - 1}}));

    // Finished makes seat 0 human, so the seats are turned back to AI on copies, and both the
    // state's Config and each player's Config are switched to them.
    Finished computers(false);
    auto config = std::make_shared<GameConfig>(*computers.State().Config);
    PlayerConfigs seats;
    for (const auto& seat : config->Players) {
        seats.push_back(std::make_shared<GamePlayerConfig>(*seat));
        seats.back()->Type = ePlayerType::AI;
    }
    config->Players = seats;
    computers.State().Config = config;
    for (std::size_t i = 0; i < seats.size(); ++i) computers.State().Players[i].Config = seats[i];
    Screens s;
    ResultsOn r(s, computers.params, &scores);
    EXPECT_EQ(scores.Best().size(), 1u);
    // The same finished game shown again from its save.
    ResultsScreenParams replay = game.params;
    replay.Replay = true;
    ResultsOn again(s, replay, &scores);
    EXPECT_EQ(scores.Best().size(), 1u);
    // Nor is it a game ended again for the analytics.
    again.screen.Exit();
    // This Screens has its own pubSub, so the message sent when the first screen was left in the
    // block above cannot turn up here.
    EXPECT_TRUE(s.Published<analytics_messages::GameEndMessage>().empty());
}

TEST(ResultsScreen, SeatsEqualInEverythingShareThePlaceAndTheFirstOfThemIsTheWinner) {
    Finished dealt(false);  // nobody has scored yet: all equal
    Screens s;
    ResultsOn r(s, dealt.params);
    // A tie does not use up places: all three seats have PositionIdx 0, not 0, 1 and 2. The
    // message still needs one winner, which is seat 0, the first in the standings, with rank 1.
    for (const PlayerResult& res : r.screen.Results()) EXPECT_EQ(res.PositionIdx, 0);
    for (ResultEntry* row : r.screen.Rows()) EXPECT_EQ(row->positionText(), r.screen.Rows()[0]->positionText());
    r.screen.Exit();
    const auto ends = s.Published<analytics_messages::GameEndMessage>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->winner, std::optional<int32_t>(0));
    EXPECT_EQ(ends[0]->player_rank, std::optional<int32_t>(1));
}

TEST(ResultsScreen, AHandOverWithoutAGameStillLeadsBack) {
    Screens s;
    // Default params hold no final state. The screen must still finish its start, which ResultsOn
    // checks, and show no rows; otherwise the player would have no way back.
    ResultsOn r(s, ResultsScreenParams{});
    EXPECT_TRUE(r.screen.Rows().empty());
    r.screen.OnQuitPressed();
    EXPECT_EQ(s.titles.size(), 1u);
}

TEST(ResultsScreen, TheLocalPlayersStandingIsTheSignedInHumanSeat) {
    struct Case {
        const char* name;
        std::vector<std::pair<ePlayerType, bool>> seats;  // type, signed in
        std::optional<int32_t> local;
    };
    // A lone human is the local player even when not signed in. With several humans only the
    // sign-in decides, so two who are not signed in give no seat, and neither do computers alone.
    const Case cases[] = {
        {"one human", {{ePlayerType::AI, false}, {ePlayerType::Human, false}, {ePlayerType::AI, false}}, 1},
        {"hot seat: the signed-in one", {{ePlayerType::Human, false}, {ePlayerType::Human, true}}, 1},
        {"hot seat, nobody signed in", {{ePlayerType::Human, false}, {ePlayerType::Human, false}}, std::nullopt},
        {"computers only", {{ePlayerType::AI, false}, {ePlayerType::AI, false}}, std::nullopt},
    };
    Finished dealt(false, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerConfigs seats;
        for (std::size_t i = 0; i < c.seats.size(); ++i) {
            // Every seat is a copy of the same dealt seat, so only the type and the sign-in can
            // make a difference. The config is looked at alone, so a case may have more seats than
            // the dealt game.
            auto seat = std::make_shared<GamePlayerConfig>(*dealt.State().Config->Players[0]);
            seat->Type = c.seats[i].first;
            seat->IsLoggedInPlayer = c.seats[i].second;
            seats.push_back(seat);
        }
        auto config = std::make_shared<GameConfig>(*dealt.State().Config);
        config->Players = seats;
        EXPECT_EQ(LocalResultSeat(*config), c.local);
    }
}

// A room's member goes back as a player exactly when the finished game seated it: its place in
// the room's member list (which spectators and late joiners reorder) says nothing.
TEST(ResultsScreen, RematchRolesComeFromTheSeatList) {
    Finished dealt(false, 2);
    auto config = std::make_shared<GameConfig>(*dealt.State().Config);
    PlayerConfigs seats;
    for (const char* id : {"m7", "m2"}) {
        auto seat = std::make_shared<GamePlayerConfig>(*config->Players[0]);
        seat->OnlineID = id;
        seats.push_back(seat);
    }
    config->Players = seats;
    EXPECT_EQ(RematchRoleOf(*config, "m7", false), RematchRole::Player);  // fifth to join, seated
    EXPECT_EQ(RematchRoleOf(*config, "m2", false), RematchRole::Player);
    EXPECT_EQ(RematchRoleOf(*config, "m1", false), RematchRole::Spectator);  // first in the list, watched
    // With the last argument true there is no role at all, even for a member who was seated.
    EXPECT_EQ(RematchRoleOf(*config, "m7", true), std::nullopt);
}

TEST(ResultsDeckDialog, OpensOnASeatPublishesOnceAndFillsItsCardsAFrameAtATime) {
    Finished game(true);
    Screens s;
    ResultsOn r(s, game.params);
    KTResultsDeckInfoDialogRoot& d = *r.dialog;
    const int seat = r.screen.Results()[0].PlayerIdx;
    const Player& player = game.State().Players[static_cast<std::size_t>(seat)];
    const std::size_t deckSize = player.AllDeckCards().size();
    // A deck of a few cards is needed for the loop below to tell filling card by card from filling
    // all at once.
    ASSERT_GT(deckSize, 3u);

    r.screen.Rows()[0]->showDeck();
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.ShownSeat(), seat);
    EXPECT_TRUE(d.DeckPageOn());
    EXPECT_EQ(d.PlayerName().toStdString(), game.State().Config->Players[static_cast<std::size_t>(seat)]->PlayerName);
    EXPECT_EQ(d.VPText(), QString::number(player.BlueVPTokens()));
    const auto messages = s.Published<analytics_messages::ResultsDeckInfoMessage>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->PlayerIdx, seat);
    // Loading: the spinner shows, no card before the pause is over, then one card a frame.
    EXPECT_TRUE(d.Loading());
    // Three frames still lie within the pause, yet are enough for the spinner to be fully shown.
    s.Step(3);
    EXPECT_DOUBLE_EQ(d.SpinnerAlpha(), 1.0);
    EXPECT_TRUE(d.DeckCards().empty());
    std::size_t seen = 0;
    int frames = 0;
    // Each frame may add one deck card at most: after 4 the next count is 4 or 5. The limit of 400
    // frames keeps a dialog that never finishes from hanging the test; the check after the loop
    // fails instead.
    while (d.Loading() && frames++ < 400) {
        s.Step();
        EXPECT_LE(d.DeckCards().size(), seen + 1);
        seen = d.DeckCards().size();
    }
    EXPECT_FALSE(d.Loading());
    EXPECT_EQ(d.DeckCards().size(), deckSize);
    EXPECT_EQ(d.TarnCards().size(), player.TarnCards.size());
    for (std::size_t i = 0; i < deckSize; ++i) EXPECT_EQ(d.DeckCards()[i]->CardRef.ID, player.AllDeckCards()[i].ID);
    // The fades need time after the last card is in, and the alphas are compared with their exact
    // end values.
    s.Step(30);
    EXPECT_DOUBLE_EQ(d.Alpha(), 1.0);
    EXPECT_EQ(d.FirstSelection(), QStringLiteral("deck"));
    EXPECT_DOUBLE_EQ(d.SpinnerAlpha(), 0.0);

    // The Tarn-card page, then closing.
    d.OnTarnsToggled(true);
    EXPECT_FALSE(d.DeckPageOn());
    s.Step(20);
    EXPECT_DOUBLE_EQ(d.DeckAlpha(), 0.0);
    EXPECT_DOUBLE_EQ(d.TarnsAlpha(), 1.0);
    d.Close();
    s.Step(10);
    EXPECT_FALSE(d.IsOpen());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(s.Published<analytics_messages::ResultsDeckInfoMessage>().size(), 0u);  // read above; none new
}

TEST(ResultsDeckDialog, ASecondSeatRefillsThePagesAndASeatWithoutTarnCardsSelectsTheDeckToggle) {
    Finished dealt(false);  // nobody owns a Tarn card yet
    Screens s;
    ResultsOn r(s, dealt.params);
    KTResultsDeckInfoDialogRoot& d = *r.dialog;
    r.screen.OnShowPlayerDeck(0);
    s.Step(60);
    ASSERT_FALSE(d.Loading());
    const QString firstName = d.PlayerName();
    // The dialog is still open on seat 0 here. The new seat's cards must replace the old ones, so
    // the count below is that of seat 2's deck alone, and the second opening publishes its own
    // message.
    r.screen.OnShowPlayerTarns(2);
    EXPECT_FALSE(d.DeckPageOn());
    EXPECT_NE(d.PlayerName(), firstName);
    s.Step(60);
    EXPECT_EQ(d.DeckCards().size(), dealt.State().Players[2].AllDeckCards().size());
    EXPECT_TRUE(d.TarnCards().empty());
    EXPECT_EQ(d.FirstSelection(), QStringLiteral("deckToggle"));
    const auto messages = s.Published<analytics_messages::ResultsDeckInfoMessage>();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1]->PlayerIdx, 2);
    // A seat the game does not have opens nothing.
    d.Close();
    s.Step(10);
    // The game has seats 0 to 2. An index outside them must be turned down before anything is
    // opened or published.
    d.Show(7, dealt.State(), true);
    EXPECT_FALSE(d.IsOpen());
    EXPECT_TRUE(s.Published<analytics_messages::ResultsDeckInfoMessage>().empty());
}

TEST(ResultsDeckDialog, AnAdvancementShowsItsRulesOnlyWhenItHasAny) {
    Finished game(true);
    Screens s;
    ResultsOn r(s, game.params);
    KTResultsDeckInfoDialogRoot& d = *r.dialog;
    r.screen.OnShowPlayerDeck(0);
    int described = -1, bare = -1;
    // Keeps the first ID of each kind: `slot` refers to one of the two variables, and -1 means
    // that none has been found yet.
    game.State().GetAdvancementIndex().ForEach([&](const Advancement& a) {
        const bool has = !a.Data().Behaviour().LocalisedDescription(s.cards.texts).empty();
        int& slot = has ? described : bare;
        if (slot < 0) slot = a.ID;
    });
    ASSERT_GE(described, 0);
    if (bare >= 0) {  // the sets in play may have no Advancement without rules
        d.ShowAdvancementTooltip(bare);
        EXPECT_FALSE(d.TooltipShown());
    }
    d.ShowAdvancementTooltip(described);
    EXPECT_TRUE(d.TooltipShown());
    EXPECT_FALSE(d.TooltipTitle().isEmpty());
    d.HideAdvancementTooltip();
    EXPECT_FALSE(d.TooltipShown());
    // An ID that the index does not know leaves the tooltip hidden, just as an Advancement without
    // rules does.
    d.ShowAdvancementTooltip(1'000'000);  // no such Advancement
    EXPECT_FALSE(d.TooltipShown());
}

// Every slot of the deck page prints its name at the legible size on a card of the width the
// page asks for, the sets' own names (the longest of them included) as the game shows them.
TEST(ResultsDeckDialog, TheDeckPagesCardsAreWideEnoughForEveryNameToReadAtTheLegibleSize) {
    std::vector<std::filesystem::path> files;
    for (const char* set : {"cards", "starwick", "briarmoor", "skyloom"}) files.push_back(Bundles() / set / "texts_en.json");
    const CardTexts texts = CardTexts::Load(files);
    Finished game(true);
    Screens s;
    // The screen holds a pointer to `cards`, so the real names are in place before it starts.
    // `texts` is declared before `s` and so outlives it.
    s.cards.texts = texts.Lookup();
    ResultsOn r(s, game.params);
    KTResultsDeckInfoDialogRoot& d = *r.dialog;
    for (int seat = 0; seat < game.State().NumPlayers(); ++seat) {
        r.screen.OnShowPlayerDeck(seat);
        for (int frames = 0; frames < 400 && (d.Loading() || d.DeckCards().empty()); ++frames) s.Step();
        const double width = d.LegibleCardWidth();
        ASSERT_GT(width, 0);
        // A width equal to the widest allowed would mean that the search ran into its limit, not
        // that the names fit.
        EXPECT_LT(width, KTResultsDeckInfoDialogRoot::kWidestCard) << "no width was wide enough";
        int printed = 0;
        for (ADeckCardUI* card : d.DeckCards()) {
            FieldCardPicture picture;
            picture.setView(card);
            // The picture keeps the card's proportions of 260 to 380: a width of 130 gives a
            // height of 190. The slots, and with them the size of their names, follow from this.
            picture.setSize({width, width * 380 / 260});
            for (const FieldCardPicture::PlacedSlot& placed : picture.PlacedSlots()) {
                const QString title = placed.slot->Info()->title();
                EXPECT_GE(SlotTitlePixelSize(placed.rect.size(), title), Theme::kLegibleText) << title.toStdString() << " on a card " << width << " wide, slot " << placed.rect.width() << "x" << placed.rect.height();
                ++printed;
            }
        }
        // Without this count a deck whose cards have no placed slots would pass, since the loop
        // above would check nothing.
        EXPECT_GT(printed, 3) << "seat " << seat;
        d.Close();
        s.Step(10);
    }
}


// On a phone held upright each seat's card gives its level lines the card's width, whole (beside
// the keys they were cut: "Level III Advancem..."), and the Deck and Tarn-card keys a line of
// their own under them, inside the card.
TEST(ResultsScreenOnAPhone, EachSeatsLevelLinesReadWholeAndItsKeysStandUnderThem) {
    kt::testing::EnsureApplication();
    RegisterAppTypes();
    HostOptions options = kt::testing::UiTestHost::Defaults();
    options.variant = PlatformVariant::Phone;
    options.windowSize = {393, 852};
    kt::testing::UiTestHost host(options);
    Theme theme;
    // The theme and the front end are given to the engine before the layout is created, so its
    // bindings find them when first evaluated.
    host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
    // The layouts' words, the shipped English ones.
    std::ifstream in(Bundles() / "locale/en.json");
    const nlohmann::json english = nlohmann::json::parse(in);
    FrontEnd frontEnd;
    frontEnd.text = [&english](const QString& key) {
        const auto it = english.find(key.toStdString());
        // A key without an entry is shown as it is, so a missing text appears in the layout as its
        // key and not as a blank.
        return it != english.end() ? QString::fromStdString(it->get<std::string>()) : key;
    };
    host->engine().setProperty("ktFrontEnd", QVariant::fromValue<QObject*>(&frontEnd));

    QQmlComponent component(&host->engine(), QUrl(QStringLiteral("qrc:/kt/app/KTResultsScreenMobile.qml")));
    // The cast gives null both when the layout fails to load and when its root is of another type;
    // the check below then prints the component's errors.
    std::unique_ptr<KTResultsScreenRoot> screen(qobject_cast<KTResultsScreenRoot*>(component.create()));
    ASSERT_TRUE(screen) << component.errorString().toStdString();
    // This sets the visual parent only. The unique_ptr remains the owner and, declared after the
    // host, destroys the screen before the window goes.
    screen->setParentItem(host->container());
    host->container()->setSize(QSizeF(393, 852));
    Finished game(true, 4);
    Screens s;
    screen->SetServices(s.Services());
    s.scheduler.Start(screen->SceneInitT(QVariant::fromValue(game.params)), "results start");
    // Two clocks are at work: `s` steps the screen's start routine, and host.Steps afterwards runs
    // the window's own frames, in which the layout settles.
    for (int i = 0; i < 10 && !screen->IsInitialised(); ++i) s.Step();
    ASSERT_TRUE(screen->IsInitialised());
    host.Steps(5);
    (void)host->window()->grabWindow();  // drawn once: the cards laid out

    // Rectangles are taken in scene coordinates, because the keys, the lines and the card have
    // different parents and their own positions could not be compared.
    const auto rect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    int cards = 0;
    for (int seat = 0; seat < 4; ++seat) {
        QQuickItem* card = FindItem(screen.get(), QStringLiteral("resultRow%1").arg(seat));
        ASSERT_TRUE(card) << "seat " << seat;
        ++cards;
        SCOPED_TRACE(card->objectName().toStdString());
        QQuickItem* levels = FindItem(card, QStringLiteral("levelLines"));
        QQuickItem* deck = FindItem(card, QStringLiteral("deckButton"));
        QQuickItem* tarns = FindItem(card, QStringLiteral("tarnsButton"));
        ASSERT_TRUE(levels && deck && tarns);
        EXPECT_TRUE(levels->property("text").toString().startsWith(QStringLiteral("Level III Advancements ")));
        EXPECT_EQ(levels->property("lineCount").toInt(), 2) << "each level on a line of its own, neither wrapped";
        // The half pixel here and below allows for rounding in the text layout.
        EXPECT_LE(levels->property("contentWidth").toDouble(), levels->width() + 0.5);
        EXPECT_GE(levels->property("font").value<QFont>().pixelSize(), Theme::kLegibleText);
        const QRectF lines = rect(levels), card_ = rect(card);
        for (QQuickItem* key : {deck, tarns}) {
            const QRectF k = rect(key);
            // The bottom of the lines is reckoned from the text's contentHeight, not the item's
            // height, since text can run past the item that holds it.
            EXPECT_GE(k.top(), lines.top() + levels->property("contentHeight").toDouble() - 0.5) << "a key covers the lines";
            EXPECT_TRUE(card_.contains(k)) << key->objectName().toStdString() << " leaves its card";
            EXPECT_GE(k.height(), theme.touchPx(1));
        }
        EXPECT_LE(rect(deck).right(), rect(tarns).left()) << "the keys side by side";
    }
    EXPECT_EQ(cards, 4);
}

}  // namespace
}  // namespace kt::test
