// The text board and its presses on a dealt game (one human seat), and the save panel's names.

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "debug/choice_dialogs.h"
#include "debug/debug_ui_delegate.h"
#include "setup/game_setup.h"
#include "debug/save_dialog.h"
#include "debug/tests/debug_board_fixture.h"
#include "debug/tests/debug_test_support.h"
#include "opponent/computer_opponent.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

TEST_F(DebugBoardTest, LabelsShowTheGameAndMarkTheHumanSeat) {
    ASSERT_TRUE(ui->Mounted());
    EXPECT_TRUE(ui->TurnStats.starts_with("1: You: Planting")) << ui->TurnStats;
    EXPECT_NE(ui->TurnStats.find("\n(You) You "), std::string::npos);
    EXPECT_NE(ui->TurnStats.find("\nEasy1 "), std::string::npos);
    EXPECT_EQ(ui->TurnStats.find("(You) Easy"), std::string::npos);
    ASSERT_EQ(ui->PlayerFieldButtons.size(), 4u);
    // Field lines, then the amulet line (the base set's mana token), one button per line.
    const auto& lines = ui->PlayerFieldButtons[0];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Mana Token: Used");
    EXPECT_EQ(ui->PlayerOnDecks[0].substr(0, 1), "[");
    EXPECT_EQ(ui->Level1Advancements.size(), 3u);
    const std::string board = ui->BoardText();
    EXPECT_NE(board.find("-- seat 4: deck ["), std::string::npos);
}

class DebugStarwickBoardTest : public DebugBoardTest {
protected:
    Expansions Sets() const override { return Expansions::Starwick; }
};

// Every card in the markets shows its rules with icons, the Starwick set's among them; a human
// seat answers the set's mana-token question through the text dialogs.
TEST_F(DebugStarwickBoardTest, CardsShowTheirRulesAndTheHumanAnswersTheTokenQuestion) {
    ASSERT_TRUE(ui->Mounted());
    const std::string board = ui->BoardText();
    EXPECT_EQ(board.find("{{"), std::string::npos) << board;
    for (const auto* row : {&ui->Level1TarnCards, &ui->Level2TarnCards})
        for (const std::string& label : *row)
            if (!label.empty()) {
                EXPECT_NE(label.find(" -- "), std::string::npos) << label;
            }
    GameState& gs = Controller().State();
    const TarnCardIndex& tarns = gs.GetTarnCardIndex();
    bool dealt = false;
    for (int32_t id = 0; id < tarns.GetNextId(); ++id)
        dealt = dealt || (tarns.Contains(id) && tarns.Get(id).Data().ObjectName == "WoodSpriteHoard");
    EXPECT_TRUE(dealt) << "the Starwick Tarn cards are in the game";

    // The human's token question, asked as a card asks it: "yes" queues the flip. The same
    // answer given while no card asks anything is refused unlogged: the next question, of
    // whatever card, would take it for its own.
    Player& you = gs.Players[0];
    ASSERT_NE(you.Amulet(), nullptr);
    auto dialog = [&]() -> Routine { return ui->RunFlipManaTokenDialog(you, *you.Amulet()); };
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked by the amulet" : "asked by no card");
        const int32_t before = LogSize();
        if (asked)
            scheduler.Start(Controller().AskLeavingAnswer(you.Amulet()->Key(), dialog), "flip");
        else
            scheduler.Start(dialog(), "flip");
        Frames(2);
        ASSERT_NE(dialogs.Pending(), nullptr);
        EXPECT_NE(TextChoiceDialogs::Text(*dialogs.Pending()).find("mana token"),
                  std::string::npos);
        dialogs.Answer(true);
        Frames(2);
        EXPECT_EQ(LogSize(), before + (asked ? 1 : 0));
    }
}

// A retain question (Pool of Visions asks one) is put to the human card by card: the first card
// kept is the answer, and letting every card go declines.
TEST_F(DebugBoardTest, TheHumanAnswersARetainQuestionCardByCard) {
    GameState& gs = Controller().State();
    Player& you = gs.Players[0];
    const std::vector<CardRef> field = you.Field;
    ASSERT_GE(field.size(), 2u);
    ASSERT_TRUE(gs.TarnCommons.Level1TarnCards.Slots[0]);
    TarnCard& asker = gs.TarnCommons.Level1TarnCards.Slots[0]->GetTarnCard(gs.GetTarnCardIndex());
    struct Case {
        const char* name;
        std::vector<bool> answers;
        int32_t kept;
    };
    const Case cases[] = {
        {"the second card kept", {false, true}, field[1].ID},
        {"every card let go", std::vector<bool>(field.size(), false), kNullCardId},
    };
    PromptSource source;
    source.Type = ePCard::TarnCard;
    source.ID = asker.ID;
    std::vector<int32_t> ids;
    for (CardRef c : field) ids.push_back(c.ID);
    const Prompt prompt = ChooseAmong(0, source, ids, "ui_retain_card", "ui_button_retain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = LogSize();
        Answer answer;
        scheduler.Start(ui->Present(prompt, answer), "retain");
        for (const bool keep : c.answers) {
            Frames(2);
            ASSERT_NE(dialogs.Pending(), nullptr);
            EXPECT_NE(TextChoiceDialogs::Text(*dialogs.Pending()).find("for your next turn"), std::string::npos);
            dialogs.Answer(keep);
        }
        Frames(2);
        EXPECT_EQ(dialogs.Pending(), nullptr);
        EXPECT_EQ(LogSize(), before) << "the asking card plays the answer";
        EXPECT_EQ(answer.State, c.kept == kNullCardId ? Answer::Is::Declined : Answer::Is::Given);
        EXPECT_EQ(answer.Id(), c.kept);
    }
}

class DebugBriarmoorLeaderTest : public DebugBoardTest {
protected:
    Expansions Sets() const override { return Expansions::Briarmoor; }
    void Customise(DrawnGame& game) const override {
        game.Seats = 3;
        game.Leaders = true;
    }
};

// The human seat is offered two leaders and picks one; the computer seats choose their own;
// every seat's board shows its leader with both sides and the upgrade cost.
TEST_F(DebugBriarmoorLeaderTest, TheHumanChoosesALeaderAndTheBoardShowsBothSides) {
    ASSERT_NE(dialogs.Pending(), nullptr);
    const std::string offer = TextChoiceDialogs::Text(*dialogs.Pending());
    EXPECT_NE(offer.find("Choose your leader"), std::string::npos) << offer;
    EXPECT_NE(offer.find(" | upgraded "), std::string::npos) << offer;
    GameState& gs = Controller().State();
    ASSERT_EQ(Controller().OfferedLeaders().size(), 2u);
    const int32_t second = Controller().OfferedLeaders()[1].ID;
    dialogs.Answer(false);
    Frames(40);
    int32_t picked = kNullCardId;
    int selections = 0;
    for (const auto& e : Controller().ActionLog().Entries())
        if (const auto* pick = dynamic_cast<const LeaderSelectionAction*>(e->Action.get())) {
            ++selections;
            if (pick->PlayerIdx == 0) picked = pick->LeaderID;
        }
    EXPECT_EQ(selections, 3);
    EXPECT_EQ(picked, second);
    for (int seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        const auto& lines = ui->PlayerFieldButtons[static_cast<std::size_t>(seat)];
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().starts_with("Leader ")) << lines.back();
        EXPECT_NE(lines.back().find("(start side"), std::string::npos);
        EXPECT_NE(lines.back().find("| upgraded side"), std::string::npos);
        EXPECT_NE(lines.back().find("| upgrade: "), std::string::npos);
    }
    EXPECT_FALSE(gs.Players[0].Field.empty());
    // The leader line stands for no card: pressing it queues nothing. The upgrade is a command.
    const int32_t before = LogSize();
    ASSERT_TRUE(ui->PressFieldLine(0, static_cast<int>(ui->PlayerFieldButtons[0].size()) - 1));
    EXPECT_EQ(LogSize(), before);
    // Offered in the planting phase, the upgrade cannot be played and is refused unlogged.
    Controller().AddActionHandler(&offered);
    ui->OnUpgradeLeaderPressed(false);
    EXPECT_EQ(offered.LastClass, UpgradeLeaderAction::kClassName);
    EXPECT_EQ(LogSize(), before);
}

// The text front end answers a presented prompt as the computer would, and declines an answer the
// rules refused instead of giving it again, so the question always ends.
TEST_F(DebugBoardTest, APresentedPromptTakesTheComputersAnswerAndARefusalEndsIt) {
    GameState& gs = Controller().State();
    const Player& you = gs.Players[0];
    ASSERT_FALSE(you.Field.empty());
    ASSERT_FALSE(you.Deck.empty());
    const struct {
        const char* name;
        int32_t card;
        bool refused;
        Answer::Is state;
    } rows[] = {
        {"a card on the field goes into the deck", you.Field[0].ID, false, Answer::Is::Given},
        {"a card gone from the field leaves nothing to answer", you.Deck[0].ID, false, Answer::Is::Unanswered},
        {"a refused answer is declined", you.Field[0].ID, true, Answer::Is::Declined},
    };
    for (const auto& row : rows) {
        auto wyrm = PromptOf<BurrowWyrmPrompt>(0);
        wyrm.CardID = row.card;
        const Prompt prompt = wyrm;
        Answer answer;
        if (row.refused) answer.RefusedKey = "ui_answer_refused";
        EXPECT_EQ(RunRoutineStepped(ui->Present(prompt, answer)), 0) << row.name;
        EXPECT_EQ(answer.State, row.state) << row.name;
    }
}

TEST_F(DebugBoardTest, PressesQueueOrdinaryActions) {
    const int32_t before = LogSize();
    // The amulet line stands for an amulet only when amulets are on: nothing is queued.
    ASSERT_TRUE(ui->PressFieldLine(0, static_cast<int>(ui->PlayerFieldButtons[0].size()) - 1));
    EXPECT_EQ(LogSize(), before);
    EXPECT_FALSE(ui->PressFieldLine(0, 99));
    ui->OnPushPressed();
    ASSERT_EQ(LogSize(), before + 1);
    EXPECT_EQ(Controller().ActionLog().Entries().back()->Action->ClassName(),
              PlantingPushStartMarker::kClassName);
}

TEST_F(DebugBoardTest, MarketPurchaseWaitsForAFittingDestinationCard) {
    // A market Advancement whose slot is free on some field card of the turn seat.
    GameState& gs = Controller().State();
    int pos = -1;
    eSlot slot = eSlot::None;
    for (int i = 0; i < 3 && pos < 0; ++i) {
        const auto& s = gs.Commons.Level1Advancements.Slots[static_cast<std::size_t>(i)];
        if (!s) continue;
        const eSlot candidate = s->GetAdvancement(gs.GetAdvancementIndex()).Slot();
        for (CardRef ref : gs.Players[0].Field) {
            const auto& advs = ref.GetCard(gs.GetCardIndex()).Advancements();
            if (std::none_of(advs.begin(), advs.end(), [&](const Advancement* a) { return a->Slot() == candidate; })) {
                pos = i;
                slot = candidate;
            }
        }
    }
    ASSERT_GE(pos, 0);
    const int32_t before = LogSize();
    ui->OnAdvancementPressed(1, pos);
    Frames(2);
    EXPECT_TRUE(ui->WaitingForCard());
    EXPECT_TRUE(ui->TurnStats.ends_with("\nSELECT DESTINATION CARD")) << ui->TurnStats;
    ui->OnHarvestPassPressed();  // ignored while targeting
    ui->OnAdvancementPressed(4, 0);  // out of range: logged, nothing else
    EXPECT_EQ(LogSize(), before);
    int line = -1;
    std::size_t held = 0;
    for (std::size_t i = 0; i < gs.Players[0].Field.size(); ++i) {
        const auto& advs = gs.Players[0].Field[i].GetCard(gs.GetCardIndex()).Advancements();
        if (std::none_of(advs.begin(), advs.end(), [&](const Advancement* a) { return a->Slot() == slot; })) {
            line = static_cast<int>(i);
            held = advs.size();
            break;
        }
    }
    // The purchase is built for the pressed card; offered in the planting phase, it cannot be
    // played and is refused unlogged.
    Controller().AddActionHandler(&offered);
    ASSERT_TRUE(ui->PressFieldLine(0, line));
    Frames(1);
    EXPECT_FALSE(ui->WaitingForCard());
    EXPECT_EQ(LogSize(), before);
    ASSERT_EQ(offered.LastClass, PurchaseAdvancementAction::kClassName);
    const ActionPtr read = ReadActionText(offered.Last, "offered");
    const auto* buy = dynamic_cast<const PurchaseAdvancementAction*>(read.get());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->TargetCardID, gs.Players[0].Field[static_cast<std::size_t>(line)].ID);
    EXPECT_EQ(buy->IndexInCard, static_cast<int32_t>(held));
}

TEST(SaveDialogNames, ShownNamesAndTheRowOrder) {
    for (const auto& [file, shown] : std::vector<std::pair<std::string, std::string>>{
             {"game.json.txt", "game"},
             {"turn3.save.json.txt", "turn3.save"},
             {"notes.txt", "notes"},
             {"a.b.c", "a.b"},
             {"2026-May-01-9-05-00.000#12.kt", "2026-May-01-9-05-00.000#12"},
             {"plain", "plain"}})
        EXPECT_EQ(SaveDialog::ShownName(file), shown) << file;
    SaveDialogList list;
    std::string chosen;
    for (const char* name : {"first", "second", "third"})
        list.AddNewSaveItem(name, [&](const std::string& n) { chosen = n; });
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].Filename(), "third");  // the last listed at the top
    list.Items()[2].OnSaveSelected();
    EXPECT_EQ(chosen, "first");
}

TEST(ChoiceDialogs, QuestionsAreAnsweredInOrder) {
    TextChoiceDialogs dialogs;
    auto first = dialogs.RunChoiceDialog(nullptr, "Title", "Gain 1 or 2?", "1", "2", false);
    auto second = dialogs.RunChoiceDialog(nullptr, "T2", "M2", "", "", false);
    ASSERT_NE(dialogs.Pending(), nullptr);
    EXPECT_EQ(dialogs.Pending()->Title, "Title");
    EXPECT_EQ(dialogs.Pending()->NoText, "2");
    dialogs.Answer(false);
    EXPECT_TRUE(first->IsComplete());
    EXPECT_FALSE(first->Result());
    EXPECT_EQ(dialogs.Pending()->YesText, "Yes");
    dialogs.Answer(true);
    EXPECT_TRUE(second->Result());
    EXPECT_EQ(dialogs.Pending(), nullptr);
}

}  // namespace
}  // namespace kt::test
