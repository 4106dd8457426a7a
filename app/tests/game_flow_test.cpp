// From the title into a game: the game-mode menu, the cached game, the tutorial chooser and the
// lesson it starts.

#include "app/tests/game_flow_fixture.h"  // first: the rules headers before Qt's
#include "tutorial/lesson_game.h"

#include "controller/save_game_utils.h"

namespace kt::testing {
namespace {

// Walks the front end by calling the methods behind its buttons and stepping the fake clock until
// the next screen has settled. The scene tests begin with OpenGameModeMenu, which boots the
// context, so preferences such as the cached save or the completed lessons can only be set after
// it and before the press that reads them. The menu is busy while a question or the lesson chooser
// awaits an answer, and tests wait on that flag to know the answer has arrived. The lesson
// configurations are checked without any host.
TEST_F(GameFlowTest, PlayOpensTheGameModeMenuAndTheTitleMenuStepsAside) {
    KTGameModeSelectDialogRoot* menu = OpenGameModeMenu();
    ASSERT_TRUE(menu);
    KTTitleDialogRoot* title = FindRoot<KTTitleDialogRoot>("titleDialog");
    // Thirty frames of 1/60 s are half a second of the fake clock, time for the title's panel to
    // fade out.
    host.Steps(30);
    EXPECT_LT(title->Panel()->opacity(), 0.01);
    title->PlayButtonPressed();  // already shown: nothing more
    menu->ExitDialog();
    // The exit is animated, so the checks below wait until the panel is really hidden; by then the
    // title must be back at full opacity.
    ASSERT_TRUE(host.StepUntil([&] { return !menu->Panel()->isVisible(); }));
    EXPECT_FALSE(menu->IsShown());
    EXPECT_GT(title->Panel()->opacity(), 0.999);
    // A value outside the enumeration is refused with an exception instead of opening some default
    // dialog.
    EXPECT_THROW(menu->ShowDialog(static_cast<OpenTitleDialog>(7)), std::out_of_range);
}

// No save is stored here, so there is nothing to ask about and the press must lead on without a
// resume question.
TEST_F(GameFlowTest, SinglePlayerWithoutACachedGameGoesStraightToTheSetUp) {
    KTGameModeSelectDialogRoot* menu = OpenGameModeMenu();
    ASSERT_TRUE(menu);
    menu->SingleplayerPressed();
    EXPECT_TRUE(WaitForRoot<KTGameConfigSceneRoot>("gameConfigScene"));
    EXPECT_EQ(host->container()->findChildren<KTWoodChoiceDialogRoot*>().size(), 0);
}

// The cached game: resumed when the player says yes and it reads as a game this build replays;
// refused with a message and deleted otherwise; kept when the player declines.
TEST_F(GameFlowTest, TheCachedGameResumesOrIsRefusedAndDeleted) {
    // The fixture plays a game between computer seats, keeps the first half of its action log and
    // makes seat 0 human; a log of 101 actions would be cut to 50.
    const auto good = HalfPlayedGame();
    // Changing only the version in a copy of the good game ties the refusal to the version check,
    // not to damaged content.
    auto otherVersion = std::make_shared<PersistentGameState>(*good);
    otherVersion->SaveVersion = PersistentGameState::CurrentSaveVersion - 1;
    // At most one of resumes and refused is set; with neither, the player declined and lands in
    // the set-up. The last flag tells whether the save must still be stored at the end.
    struct Case {
        const char* name;
        std::string cached;
        bool yes;
        bool resumes, refused, kept;
    } cases[] = {
        {"a good game, resumed", good->ToJsonText(), true, true, false, true},
        {"a good game, declined", good->ToJsonText(), false, false, false, true},
        {"a damaged text", "{\"$type\": \"nonsense\"", true, false, true, false},
        {"another save version", otherVersion->ToJsonText(), true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture builds a context only when there is none, so dropping the old one gives each
        // case a fresh boot.
        context.reset();
        KTGameModeSelectDialogRoot* menu = OpenGameModeMenu();
        ASSERT_TRUE(menu);
        context->prefs->SetString(std::string(SaveGameUtils::CachedSaveKey), c.cached);
        menu->SingleplayerPressed();
        menu->SingleplayerPressed();  // one question, not two
        KTWoodChoiceDialogRoot* question = nullptr;
        // The dialog is loaded over several frames, so it is looked up anew on each step and used
        // only once initialised.
        ASSERT_TRUE(host.StepUntil([&] {
            question = FindRoot<KTWoodChoiceDialogRoot>("woodChoiceDialog");
            return question && question->IsInitialised();
        }));
        // Forty more frames give a second question, had the double press caused one, time to
        // appear before the count.
        host.Steps(40);
        EXPECT_EQ(host->container()->findChildren<KTWoodChoiceDialogRoot*>().size(), 1);
        c.yes ? question->ChooseYes() : question->ChooseNo();
        if (c.resumes) {
            // Allows 3000 frames, 50 seconds of the fake clock, since the stored actions are
            // replayed on the way to the board.
            auto* game = WaitForRoot<KTGameSceneRoot>("gameScene", 3000);
            ASSERT_TRUE(game);
            // Fast means that the stored actions are restored at once, not shown one by one; this
            // is also what makes the launch count as a resume.
            EXPECT_EQ(game->Params().Fast, std::optional<bool>(true));
            EXPECT_EQ(game->LaunchMethod(), "resume");
            ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted(); }, 3000));
            // Zero means the replayed states matched the hashes stored with the game.
            EXPECT_EQ(game->Runner()->DesyncCount(), 0);
            // Every stored action restored (the computer may have played on since).
            EXPECT_GE(game->Runner()->PersistentState()->ActionLog->Size(), good->ActionLog->Size());
        } else if (c.refused) {
            // The player said yes, but the save can't be used: a message takes the place of the
            // game, and the menu stays busy until it is closed.
            KTWoodOKDialogRoot* error = nullptr;
            ASSERT_TRUE(host.StepUntil([&] {
                error = FindRoot<KTWoodOKDialogRoot>("woodOkDialog");
                return error && error->IsInitialised();
            }));
            host.Steps(40);
            // Compared through the text's key, so the check holds whatever the wording in the
            // bundle.
            EXPECT_EQ(error->MessageLabel()->property("text").toString(), context->Text("ui_load_game_error"));
            error->CloseDialog();
            ASSERT_TRUE(host.StepUntil([&] { return !menu->Busy(); }));
            EXPECT_TRUE(menu->IsShown());
            // Deleted: a second press goes to the set-up.
            menu->SingleplayerPressed();
            EXPECT_TRUE(WaitForRoot<KTGameConfigSceneRoot>("gameConfigScene"));
        } else {
            // Declining starts a new game's set-up and leaves the stored save alone.
            EXPECT_TRUE(WaitForRoot<KTGameConfigSceneRoot>("gameConfigScene"));
        }
        // Checked after the change of scene, so a save removed on the way to the next screen would
        // be noticed too.
        EXPECT_EQ(context->saves->HaveCachedGame(), c.kept);
    }
}

// Needs no fixture, as a lesson's configuration is made from its type, the player's name and a
// function that names the other seats.
TEST(TutorialGame, EachLessonDealsTheSameCardsWithTheSetsItTeaches) {
    struct Case {
        TutorialType type;
        Expansions sets;
    } cases[] = {
        {TutorialType::BASICS, Expansions::None},          {TutorialType::SPOILING, Expansions::None},
        {TutorialType::TARNS, Expansions::None},           {TutorialType::WINNING, Expansions::None},
        {TutorialType::BRMR_LEADERS, Expansions::Briarmoor}, {TutorialType::BRMR_ECLIPSABLE_CARDS, Expansions::Briarmoor},
        {TutorialType::SKLM_AMULETS, Expansions::Skyloom},
    };
    for (const Case& c : cases) {
        const auto config = TutorialGameConfig(c.type, "Wren", [](int seat) { return "Clan " + std::to_string(seat); });
        SCOPED_TRACE(static_cast<int>(c.type));
        // The seed is the same constant for every lesson, which is what makes the deal repeatable.
        EXPECT_EQ(config->Seed, -1877137619);
        EXPECT_EQ(config->GameType, eGameType::Tutorial);
        // The sets in play, their leaders and their amulets must agree: the amulets lesson has
        // Skyloom in all three fields, the basics lesson None.
        EXPECT_EQ(config->EnabledExpansions, c.sets);
        EXPECT_EQ(config->EnableLeadersPerExpansion, c.sets);
        EXPECT_EQ(config->EnableAmuletsPerExpansion, c.sets);
        // Asserted, not merely expected, because the lines below index seats 0 to 3.
        ASSERT_EQ(config->Players.size(), 4u);
        EXPECT_EQ(config->Players[0]->Type, ePlayerType::Human);
        EXPECT_EQ(config->Players[0]->PlayerName, "Wren");
        // Seats 1 to 3 are easy computer players, each with the clan index equal to its seat.
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_EQ(config->Players[seat]->Type, ePlayerType::AI);
            EXPECT_EQ(config->Players[seat]->ClanIdx, seat);
            EXPECT_EQ(config->Players[seat]->Difficulty, AIDifficulty::Easy);
        }
    }
    // NONE stands for no lesson, so asking for its configuration throws.
    EXPECT_THROW(TutorialGameConfig(TutorialType::NONE, "Wren", [](int) { return std::string(); }), std::out_of_range);
}

TEST_F(GameFlowTest, TheChooserMarksCompletedLessonsAndAnswersWithTheChosenOne) {
    KTGameModeSelectDialogRoot* menu = OpenGameModeMenu();
    ASSERT_TRUE(menu);
    // The numbered keys belong to the base lessons: 1 marks the basics and 3 the tarns, which
    // leaves spoiling and winning open. The eclipsable-cards key is left unset on purpose.
    context->prefs->SetInt("tutorial_1_complete", 1);
    context->prefs->SetInt("tutorial_3_complete", 1);
    context->prefs->SetInt("tutorial_leaders_complete", 1);
    context->prefs->SetInt("tutorial_amulets_complete", 1);
    menu->LearnToPlayPressed();
    // The chooser may not exist yet in the first frames after the press, so the pointer is tested
    // before its state.
    ASSERT_TRUE(host.StepUntil([&] { return menu->TutorialChooser() && menu->TutorialChooser()->IsShown(); }));
    KTTutorialSelectDialogRoot* chooser = menu->TutorialChooser();
    EXPECT_TRUE(chooser->BasicsDone());
    EXPECT_FALSE(chooser->SpoilingDone());
    EXPECT_TRUE(chooser->TarnsDone());
    EXPECT_FALSE(chooser->WinningDone());
    EXPECT_FALSE(chooser->ExpansionsDone());  // two of the three expansion lessons

    // The expansion panel: cancelling it leaves the base panel open with its answer pending.
    chooser->OpenExpansionTutorialsDialog();
    ASSERT_TRUE(host.StepUntil([&] { return chooser->ExpansionPanel() && chooser->ExpansionPanel()->IsShown(); }));
    // The expansion panel is a second dialog of the chooser's own type, with its own shown state
    // and marks.
    KTTutorialSelectDialogRoot* expansions = chooser->ExpansionPanel();
    EXPECT_TRUE(expansions->LeadersDone());
    EXPECT_FALSE(expansions->EclipsableDone());
    expansions->CancelDialog();
    host.Steps(40);
    EXPECT_FALSE(expansions->IsShown());
    EXPECT_TRUE(chooser->IsShown());
    // Still busy, because cancelling the inner panel gives no answer to the menu, which goes on
    // waiting for the base panel.
    EXPECT_TRUE(menu->Busy());

    // Opened again, the same panel; the amulets lesson answers for the whole choice and starts
    // its game with the tutorials' seed.
    chooser->OpenExpansionTutorialsDialog();
    ASSERT_TRUE(host.StepUntil([&] { return expansions->IsShown(); }));
    EXPECT_EQ(chooser->ExpansionPanel(), expansions);
    // One press in the inner panel must answer for both levels, or the menu would keep waiting and
    // no game would start.
    expansions->StartAmuletsTutorial();
    auto* game = WaitForRoot<KTGameSceneRoot>("gameScene", 3000);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Params().Tutorial, TutorialType::SKLM_AMULETS);
    ASSERT_TRUE(game->Params().Config);
    EXPECT_EQ(game->Params().Config->Seed, -1877137619);
    EXPECT_EQ(game->Params().Config->EnabledExpansions, Expansions::Skyloom);
    // A lesson counts as a newly created game, unlike the cached game, which is announced as
    // resumed.
    EXPECT_EQ(game->LaunchMethod(), "create");
    ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted(); }, 3000));
}

TEST_F(GameFlowTest, CancellingTheChooserLeavesTheMenuAsItWas) {
    KTGameModeSelectDialogRoot* menu = OpenGameModeMenu();
    ASSERT_TRUE(menu);
    menu->LearnToPlayPressed();
    ASSERT_TRUE(host.StepUntil([&] { return menu->TutorialChooser() && menu->TutorialChooser()->IsShown(); }));
    menu->TutorialChooser()->CancelDialog();
    // Cancelling the base panel is an answer, so the menu becomes free again, in contrast to
    // cancelling the expansion panel.
    ASSERT_TRUE(host.StepUntil([&] { return !menu->Busy(); }));
    EXPECT_TRUE(menu->IsShown());
    // The chooser is hidden, not destroyed, so it can still be asked for its marks below.
    EXPECT_FALSE(menu->TutorialChooser()->IsShown());
    // The all-three mark.
    for (const char* key : {"tutorial_leaders_complete", "tutorial_eclipsable_cards_complete", "tutorial_amulets_complete"})
        context->prefs->SetInt(key, 1);
    // The keys changed after the chooser was opened, so it is told to read them again; with all
    // three set the joint mark appears, where two were not enough.
    menu->TutorialChooser()->SetCompletedCheckmarks();
    EXPECT_TRUE(menu->TutorialChooser()->ExpansionsDone());
}

}  // namespace
}  // namespace kt::testing
