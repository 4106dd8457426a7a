// The decision flows against a fake set of dialogs: what each decision queues when answered and
// when cancelled, what it waits for frame by frame, and what happens when the answer is refused
// or its asking card, seat or game goes away.

#include <gtest/gtest.h>

#include "controller/decision_actions.h"
#include "controller/tests/controller_test_support.h"
#include "expansions/choice/answer_action.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/json_io.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "foundation/testing/source_dir.h"
#include "ui/cards/views/card_texts.h"
#include "ui/delegate/decision_flows.h"
#include "ui/delegate/tests/board_fixture.h"
#include "ui/delegate/tests/queued_actions.h"
#include "ui/delegate/tests/fake_dialogs.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/framework/dialogs/dialog_service.h"

namespace kt::test {
namespace {

// Refuses every action while set.
class Veto final : public IGameActionHandler {
public:
    // Off by default, because the fixture registers this handler for each of its tests; a test
    // that wants a refusal switches it on after the setup and off again to let the same answer
    // through.
    bool on = false;
    bool CanQueueAction(const IGameAction&) override { return !on; }
    bool ProcessAction(IGameAction&, GameActionProcessor&) override { return false; }
};

// Every member of the action but its place in the log.
std::string Text(const IGameAction& a) {
    // Comparing the saved form covers every member that ToJson writes, so the tests need no
    // equality operator for each action type. The UID has to go because the expected actions are
    // built on the spot and never queued, while the ones read back have been given their place in
    // the log.
    Json j = a.ToJson();
    j.erase("UID");
    return DumpSaveText(j);
}

// Two human seats, a fake set of dialogs and the flows between them. Nothing in these tests plays
// the queued actions, so the log only grows and the game state stays as the test arranged it. The
// order of the members matters: dialogs is built before flows, which takes its address, and
// scheduler comes last, so that on teardown the remaining routines go before the flows and the
// game they refer to.
class DecisionFlowsTest : public ::testing::Test {
protected:
    DecisionFlowsTest() {
        game = NewGame(AIConfig(2, 11, false, {ePlayerType::Human, ePlayerType::Human}), nullptr);
        // The controller is given the address of a member, so the handler is the same object that
        // a test later switches through veto.on.
        game.Controller->AddActionHandler(&veto);
        gs = game.State.get();
        // Three cards of the first seat's deck go to its field, so that choices have cards to show.
        Player& p = Seat();
        // The cards are moved directly in the model and not by actions, which leaves the log
        // empty; this is why tests may read the whole log with Queued(0). FieldCard(2), used by
        // several tests, needs all three moves to have happened.
        for (int i = 0; i < 3 && !p.Deck.empty(); ++i) {
            p.Field.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        flows.Attach(*gs, *game.Controller);
    }

    Player& Seat(int i = 0) { return gs->Players[static_cast<std::size_t>(i)]; }
    // Looks the card up by its present place in the field. Once a test erases or inserts a field
    // card the same number means another card, so ids and references are taken before the field is
    // touched.
    Card& FieldCard(int i) { return Seat().Field[static_cast<std::size_t>(i)].GetCard(gs->GetCardIndex()); }
    std::vector<CardRef> Field() { return std::vector<CardRef>(Seat().Field.begin(), Seat().Field.end()); }
    int32_t LogSize() const { return game.Controller->ActionLog().Size(); }
    // Returns the actions from position from to the end of the log. With from equal to the log's
    // size the result is empty, which is how a decision that queues nothing shows up.
    std::vector<ActionPtr> Queued(int32_t from) const {
        std::vector<ActionPtr> out;
        const auto& entries = game.Controller->ActionLog().Entries();
        for (std::size_t i = static_cast<std::size_t>(from); i < entries.size(); ++i) out.push_back(entries[i]->Action);
        return out;
    }
    // Runs the routine until it waits for an answer (or ends), answers, and runs it to its end.
    std::vector<ActionPtr> Run(Routine r, const std::function<void()>& answer) {
        // The log is shared by all the runs of one test, so its size is noted first and only what
        // this decision adds is returned.
        const int32_t before = LogSize();
        auto job = scheduler.Start(std::move(r), "decision");
        // Starting a routine already runs it up to its first wait, so a dialog may be open before
        // the first tick; then this loop does not turn at all. The limit of five frames makes a
        // decision that never opens or never ends a failed expectation instead of a hang.
        for (int i = 0; i < 5 && job->Running() && !dialogs.Open(); ++i) scheduler.Tick();
        // A routine can end without a dialog, for example when the flows have none to ask. The
        // answer is then not called, so a test may pass an empty one, or one that reports a
        // failure if it is reached.
        if (dialogs.Open()) answer();
        for (int i = 0; i < 5 && job->Running(); ++i) scheduler.Tick();
        EXPECT_FALSE(job->Running()) << "the decision never ended";
        // A routine that failed is no longer running either, so the check above would accept it;
        // the status tells the two ends apart.
        EXPECT_NE(job->Status(), RoutineJobStatus::Failed) << job->Error();
        return Queued(before);
    }

    Game game;
    GameState* gs = nullptr;
    Veto veto;
    FakeDialogs dialogs;
    DecisionFlows flows{&dialogs, {}};
    RoutineScheduler scheduler;
};

void ExpectActions(const std::vector<ActionPtr>& got, const std::vector<ActionPtr>& want, const std::string& row) {
    // The fatal check leaves this helper alone, not the test that called it: a row with the wrong
    // number of actions is reported, the loop below never indexes past the shorter list, and the
    // next row still runs.
    ASSERT_EQ(got.size(), want.size()) << row;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Text(*got[i]), Text(*want[i])) << row << " action " << i;
}

// Every decision operation, answered and cancelled, with the exact action(s) it queues.
TEST_F(DecisionFlowsTest, EveryDecisionQueuesItsAnswerOrItsDeclinedForm) {
    // The first field card asks and the other two are what it asks about. Three different ids make
    // a mix-up between the asking card and the chosen card visible in the queued action.
    Card& asking = FieldCard(0);
    Card& other = FieldCard(1);
    Card& third = FieldCard(2);
    const ePCard C = ePCard::Card;
    const int32_t a = asking.ID, o = other.ID, t = third.ID, N = kNullCardId;
    const std::vector<CardRef> cards{CardRef(o), CardRef(t)};
    const Currency mod = Currency{}.With(&Currency::Growth, 2);
    const Currency one = Currency{}.With(&Currency::Mana, 1);
    // The token given up in the sunstone row. The flow adds the wild spirit itself: an answer of
    // SkySpirit -1 is expected in the queue as SkySpirit -1 together with WildSpirit +1.
    const Currency sky = Currency{}.With(&Currency::SkySpirit, -1);
    const std::vector<AdvancementRef> commons = [&] {
        std::vector<AdvancementRef> out;
        for (const auto& slot : gs->Commons.Level1Advancements.Slots)
            if (slot) out.push_back(*slot);
        return out;
    }();
    ASSERT_GE(commons.size(), 2u);
    const int32_t c0 = commons[0].ID, c1 = commons[1].ID;
    // A free Advancement is expected to carry its own cost as the discount. In the discounted row
    // the same argument is the 2 that was passed to the dialog, whatever the Advancement costs.
    const int32_t c0cost = commons[0].GetAdvancement(gs->GetAdvancementIndex()).Data().Cost;
    using Obtain = DecisionObtainDiscountedAdvancementAction;
    // The kind of transaction follows the purchase flag when the player answers: AbilityInvokation
    // without it, Advancement with it. The declined form of the free dialog is AbilityInvokation
    // in both rows, even for a purchase.
    const auto AI = Transaction::ePCardType::AbilityInvokation;
    const auto Adv = Transaction::ePCardType::Advancement;
    auto mk = [](auto... actions) { return std::vector<ActionPtr>{actions...}; };
    // Moves a freshly built action into a shared pointer of its own type; mk then turns pointers
    // to different action types into one list of ActionPtr.
    auto S = [](auto&& x) { return std::make_shared<std::decay_t<decltype(x)>>(std::move(x)); };
    std::vector<int32_t> fieldIds;
    for (CardRef c : Seat().Field) fieldIds.push_back(c.ID);
    std::vector<int32_t> deckIds;
    for (CardRef c : Seat().Deck) deckIds.push_back(c.ID);
    ASSERT_GE(deckIds.size(), 3u);
    // The dialog is shown, and answers with, the last two cards, but the action names the whole
    // deck. If the deck ends in 8, 9, the dialog answers 9, 8 and the queued order is the
    // untouched front followed by 9, 8. The check for at least three cards above guarantees that
    // there is such a front.
    std::vector<int32_t> deckAnswer = deckIds;
    std::swap(deckAnswer[deckAnswer.size() - 1], deckAnswer[deckAnswer.size() - 2]);
    const std::vector<int32_t> lastTwo(deckAnswer.end() - 2, deckAnswer.end());

    // A routine keeps its arguments by reference: they live as long as the table.
    const std::vector<LeaderRef> leaders{LeaderRef(c0), LeaderRef(c1)};
    const std::vector<AmuletRef> amulets{AmuletRef(0), AmuletRef(1)};
    const std::vector<IPhysicalCardRef> mixed{IPhysicalCardRef{ePCard::TarnCard, 0}, commons[1]};
    const CardCurrencyFunc perCard = [&](CardRef c) { return c.ID == t ? one : mod; };
    // The exchange queues what this function makes of the chosen tokens, not the tokens
    // themselves: one Mana chosen gives one Mana and two Growth.
    const CurrencyMapFunc plusMod = [&](Currency c) { return c + mod; };

    // One decision with both of its ends. An empty cancelled list is a real expectation: a leader
    // or an amulet has no declined form, so cancelling ends the routine and queues nothing. The
    // other decisions queue an action on cancel too, with a null card, a zero currency or the
    // order as it was.
    struct Row {
        std::string name;
        std::function<Routine()> call;
        std::function<void()> answer;
        std::vector<ActionPtr> answered;
        std::vector<ActionPtr> cancelled;
    };
    // The list is captured by value because the returned function runs long after this helper's
    // parameter has gone; dialogs is a member of the fixture and may be captured by reference.
    auto ids = [&](std::vector<int32_t> v) { return [&, v] { dialogs.Ids(v); }; };
    auto yes = [&](bool v) { return [&, v] { dialogs.Yes(v); }; };
    // In the second row the flag passed to the dialog is true and appears in the answered action,
    // while the declined action carries false. The asking card's type and id are in both forms of
    // every decision that has an asking card, so that the answer can be matched to its question.
    const std::vector<Row> rows = {
        {"discard card", [&] { return flows.RunDiscardCardDialog(CardRef(o), Seat(), asking, Seat()); }, ids({o}),
         mk(S(DecisionDiscardAction(0, o, C, a, false))), mk(S(DecisionDiscardAction(0, N, C, a, false)))},
        {"discard cards", [&] { return flows.RunDiscardCardsDialog(cards, Seat(), asking, true); }, ids({t}),
         mk(S(DecisionDiscardAction(0, t, C, a, true))), mk(S(DecisionDiscardAction(0, N, C, a, false)))},
        {"card resource mod", [&] { return flows.RunChooseCardToResourceModDialog(cards, Seat(), mod, asking); }, ids({o}),
         mk(S(DecisionResourceModAction(0, o, mod, C, a))), mk(S(DecisionResourceModAction(0, N, Currency::Zero, C, a)))},
        {"sunstone aerie", [&] { return flows.RunSunstoneAerieDialog(Seat(), asking, one); }, [&] { dialogs.Tokens(sky); },
         mk(S(DecisionResourceModAction(0, N, sky.With(&Currency::WildSpirit, 1), C, a))),
         mk(S(DecisionResourceModAction(0, N, Currency::Zero, C, a)))},
        {"reorder deck", [&] { return flows.RunReorderDeckDialog(0, static_cast<int32_t>(deckIds.size()) - 2, 2); },
         ids(lastTwo), mk(S(ReorderDeckAction(0, deckAnswer))), mk(S(ReorderDeckAction(0, deckIds)))},
        {"leader", [&] { return flows.ChooseLeader(leaders, 1, *game.Controller); },
         [&] { dialogs.Id(c1); }, mk(S(LeaderSelectionAction(1, c1))), {}},
        {"amulet", [&] { return flows.ChooseAmulet(amulets, 1, *game.Controller); },
         [&] { dialogs.Id(1); }, mk(S(AmuletSelectionAction(1, 1))), {}},
        {"free advancement", [&] { return flows.RunFreeAdvancementDialog(commons, false, Seat(), asking); },
         [&] { dialogs.Place({{c0, o, 1}}); }, mk(S(Obtain(0, c0, o, 1, c0cost, AI, C, a))),
         mk(S(Obtain(0, 0, N, 0, 0, AI, C, a)))},
        {"free advancement, a purchase", [&] { return flows.RunFreeAdvancementDialog(commons, true, Seat(), asking); },
         [&] { dialogs.Place({{c0, o, 1}}); }, mk(S(Obtain(0, c0, o, 1, c0cost, Adv, C, a))),
         mk(S(Obtain(0, 0, N, 0, 0, AI, C, a)))},
        {"discounted advancement", [&] { return flows.RunObtainDiscountedAdvancementDialog(commons, 2, Seat(), asking, other); },
         [&] { dialogs.Place({{c1, t, 0}}); }, mk(S(Obtain(0, c1, t, 0, 2, Adv, C, a, o))),
         mk(S(Obtain(0, 0, N, 0, 0, AI, C, a, o)))},
        {"currency exchange",
         [&] {
             return flows.RunCurrencyExchangeDialog(plusMod, eAbilityBenefits::Mana, 1, 5,
                                                    eAbilityBenefits::Growth, Seat(), asking);
         },
         [&] { dialogs.Tokens(one); }, mk(S(DecisionResourceModAction(0, N, one + mod, C, a))),
         mk(S(DecisionResourceModAction(0, N, Currency::Zero, C, a)))},
        {"flip mana token", [&] { return flows.RunFlipManaTokenDialog(Seat(), asking); }, yes(true),
         mk(S(DecisionManaTokenAction(0, eAmuletState::Active, C, a))),
         mk(S(DecisionManaTokenAction(0, eAmuletState::Used, C, a)))},
    };
    // Each row runs twice on the same state. That works because the queued actions are not played:
    // the cards offered for the first run are still in the field, and the deck still in its order,
    // for the second.
    for (const Row& row : rows) {
        ExpectActions(Run(row.call(), row.answer), row.answered, row.name + ", answered");
        ExpectActions(Run(row.call(), [&] { dialogs.Cancel(); }), row.cancelled, row.name + ", cancelled");
    }
}

// A presented prompt ends with the dialog's answer and queues nothing: the asking ability makes
// its action. A cancelled dialog declines; a game that goes while it is open leaves it unanswered.
TEST_F(DecisionFlowsTest, APresentedPromptEndsWithItsAnswerAndQueuesNothing) {
    Card& asking = FieldCard(0);
    PromptSource source;
    source.Type = ePCard::Card;
    source.ID = asking.ID;
    auto wyrm = PromptOf<BurrowWyrmPrompt>(0, source);
    wyrm.CardID = FieldCard(1).ID;
    // Present keeps a reference to the prompt while it waits, so the prompt is a named object that
    // outlives every run below and not a temporary.
    const Prompt prompt = wyrm;
    using Is = Answer::Is;
    // The discarded row and the cancelled row both read as not yes, so the state is what separates
    // a given no from no answer. In the last row the game is detached before the dialog answers:
    // the late yes must not count, and the answer stays unanswered.
    const struct {
        const char* name;
        std::function<void()> answer;
        Is state;
        bool yes;
    } rows[] = {
        {"into the deck", [&] { dialogs.Yes(true); }, Is::Given, true},
        {"discarded", [&] { dialogs.Yes(false); }, Is::Given, false},
        {"cancelled", [&] { dialogs.Cancel(); }, Is::Declined, false},
        {"the game went", [&] { flows.Detach(); dialogs.Yes(true); }, Is::Unanswered, false},
    };
    for (const auto& row : rows) {
        // Attached anew for each row, so that no row depends on whether the one before it detached
        // the flows.
        flows.Attach(*gs, *game.Controller);
        Answer answer;
        EXPECT_TRUE(Run(flows.Present(prompt, answer), row.answer).empty()) << row.name << ": something was queued";
        // The list of opened dialogs grows over the rows, so the last entry is the one that
        // belongs to this run.
        EXPECT_EQ(dialogs.opened.back(), PromptFamily::BurrowWyrm) << row.name;
        EXPECT_EQ(answer.State, row.state) << row.name;
        EXPECT_EQ(answer.Yes(), row.yes) << row.name;
    }
    // Asked again after a refusal, the dialog shows why before it opens.
    flows.Attach(*gs, *game.Controller);
    Answer again;
    again.RefusedKey = "ui_answer_refused";
    Run(flows.Present(prompt, again), [&] { dialogs.Yes(true); });
    // The rows above asked without a refusal key and must have shown none, so the single entry is
    // the one set just before this run. The refusal does not stand in the way of the new answer,
    // which is yes.
    ASSERT_EQ(dialogs.refusals.size(), 1u);
    EXPECT_EQ(dialogs.refusals.back(), "ui_answer_refused");
    EXPECT_TRUE(again.Yes());
}

// A choice of cards is shown as the ability worded it and ends with the ids chosen, in order,
// only once its dialog has hidden (what the answer plays may open it again); cancelled, it
// declines.
TEST_F(DecisionFlowsTest, ACardChoiceIsShownAsAskedAndAnsweredOnceItsDialogHasHidden) {
    Card& asking = FieldCard(0);
    const int32_t o = FieldCard(1).ID;
    // Offered as the other card first and the asking card second. The answer further down comes in
    // the opposite order, so a flow that returned the offered order, or sorted the ids, would be
    // noticed.
    auto choice = ChooseAmong(0, AskingCard(Seat(), asking), {o, asking.ID}, "ui_discard_cards", "ui_button_discard");
    choice.Several = true;
    choice.MaxSelections = 2;
    const Prompt prompt = choice;

    Answer answer;
    // No tick is needed before the checks: with nothing to wait for, the dialog opens while the
    // routine is being started.
    auto job = scheduler.Start(flows.Present(prompt, answer));
    ASSERT_TRUE(dialogs.Open());
    EXPECT_EQ(dialogs.select.TitleKey, "ui_discard_cards");
    EXPECT_EQ(dialogs.select.AcceptKey, "ui_button_discard");
    EXPECT_EQ(dialogs.select.Ids, (std::vector<int32_t>{o, asking.ID}));
    EXPECT_TRUE(dialogs.select.Several);
    EXPECT_EQ(dialogs.select.MaxSelections, 2);
    EXPECT_EQ(dialogs.select.Source.CardID, asking.ID);
    // Marks the select dialog as still hiding before the answer arrives. The routine then has its
    // answer but must not end, since the caller could ask through the same dialog again at once.
    dialogs.transitioning.insert(PromptFamily::SelectCard);
    dialogs.Ids({asking.ID, o});
    // Two frames and not one, to show that the flow waits for the hiding to be over and does not
    // merely let a single frame pass.
    scheduler.Tick();
    scheduler.Tick();
    EXPECT_TRUE(job->Running()) << "still hiding";
    dialogs.transitioning.clear();
    scheduler.Tick();
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(answer.State, Answer::Is::Given);
    EXPECT_EQ(answer.Ids(), (std::vector<int32_t>{asking.ID, o}));
    // Id is the first of the chosen ids, which here is the asking card although it was offered
    // second.
    EXPECT_EQ(answer.Id(), asking.ID);

    Answer cancelled;
    EXPECT_TRUE(Run(flows.Present(prompt, cancelled), [&] { dialogs.Cancel(); }).empty());
    EXPECT_TRUE(cancelled.Declined());
    // A declined answer still has a readable id, the null card, so a caller that asks for the id
    // without looking at the state gets no stale choice.
    EXPECT_EQ(cancelled.Id(), kNullCardId);
}

// A card's yes/no question in its own words asks through the choice dialog: yes only when the
// player said yes, a cancel declines; without dialogs it declines at once, waiting for nothing.
TEST_F(DecisionFlowsTest, ACardsYesOrNoAsksThroughTheChoiceDialog) {
    const Prompt prompt = YesOrNo(0, "card_name_Cyrilla", "ui_cyrilla_canopy_explorer_msg");
    const struct {
        const char* name;
        std::function<void()> answer;
        Answer::Is state;
        bool yes;
    } rows[] = {
        {"yes", [&] { dialogs.Yes(true); }, Answer::Is::Given, true},
        {"no", [&] { dialogs.Yes(false); }, Answer::Is::Given, false},
        {"cancelled", [&] { dialogs.Cancel(); }, Answer::Is::Declined, false},
    };
    for (const auto& row : rows) {
        // Emptied for each row, so that the title and message checked below come from this run's
        // question and not from the row before it.
        dialogs.choice = {};
        Answer answer;
        EXPECT_TRUE(Run(flows.Present(prompt, answer), row.answer).empty()) << row.name;
        EXPECT_EQ(dialogs.opened.back(), PromptFamily::Choice);
        EXPECT_EQ(dialogs.choice.Title.Key, "card_name_Cyrilla");
        EXPECT_EQ(dialogs.choice.Message.Key, "ui_cyrilla_canopy_explorer_msg");
        EXPECT_EQ(answer.State, row.state) << row.name;
        EXPECT_EQ(answer.Yes(), row.yes) << row.name;
    }
    // A second set of flows on the same game but without dialogs. The fixture's fake is not
    // connected to it, so nothing opens and the empty answer passed to Run is never called.
    DecisionFlows blind(nullptr, {});
    blind.Attach(*gs, *game.Controller);
    Answer unasked;
    EXPECT_TRUE(Run(blind.Present(prompt, unasked), [] {}).empty());
    EXPECT_TRUE(unasked.Declined());
}

// The yes/no questions of the cards are worded by the game's shipped English texts: no text of
// theirs is a missing key.
TEST_F(DecisionFlowsTest, TheCardsQuestionsAreWordedByTheShippedTexts) {
    // What the board reads: the program's texts, the dialogs' own and every set's.
    std::vector<std::filesystem::path> files = {test::SourceDir() / "assets/bundles/locale/en.json",
                                                test::SourceDir() / "assets/ui/dialog_texts.en.json"};
    // Walks the bundles on disk instead of a fixed list, so the texts of a newly added set are
    // read without a change here; a bundle without such a file is passed over.
    for (const auto& set : std::filesystem::directory_iterator(test::SourceDir() / "assets/bundles"))
        if (std::filesystem::exists(set.path() / "texts_en.json")) files.push_back(set.path() / "texts_en.json");
    const CardTexts texts = CardTexts::Load(files);
    DecisionFlows worded(&dialogs, {});
    worded.Attach(*gs, *game.Controller);
    Card& holder = FieldCard(0);
    ASSERT_FALSE(holder.AdvancementRefs().empty());
    // The resource choice is asked by an Advancement and not by a card, so one is taken from the
    // holder itself. The check above keeps the first element from being read on a card without
    // any.
    Advancement& asking = gs->GetAdvancementIndex().Get(holder.AdvancementRefs()[0].ID);
    const Currency mana = Currency{}.With(&Currency::Mana, 1);
    const Currency growth = Currency{}.With(&Currency::Growth, 2);
    const Prompt resourceChoice = ResourceChoicePrompt(Seat(), asking, holder, mana, growth);
    const Prompt tokensForTarn = TokensForTarnPrompt(Seat(), gs->GetTarnCardIndex().Get(0), mana + growth);
    // Shared by the first two rows, because this test looks at the wording of the questions and
    // not at what the answer becomes.
    Answer chosen;
    const struct {
        const char* name;
        std::function<Routine()> ask;
    } rows[] = {
        {"resource choice", [&] { return worded.Present(resourceChoice, chosen); }},
        {"discard for currency", [&] { return worded.Present(tokensForTarn, chosen); }},
        {"mana token", [&] { return worded.RunFlipManaTokenDialog(Seat(), asking); }},
    };
    for (const auto& row : rows) {
        dialogs.choice = {};
        Run(row.ask(), [&] { dialogs.Yes(true); });
        const ChoicePrompt& asked = dialogs.choice;
        EXPECT_FALSE(Localise(asked.Title, texts.Lookup()).empty()) << row.name;
        EXPECT_FALSE(Localise(asked.Message, texts.Lookup()).empty()) << row.name;
        // The labels of the two buttons are checked for leftovers as well, but not for being
        // empty: the title and the message are the two texts that must be there.
        for (const PromptText* text : {&asked.Title, &asked.Message, &asked.Yes, &asked.No}) {
            const std::string shown = Localise(*text, texts.Lookup());
            EXPECT_EQ(shown.find("[*"), std::string::npos) << row.name << ": " << shown;
            EXPECT_EQ(shown.find("{{"), std::string::npos) << row.name << ": a placeholder left in " << shown;
        }
    }
}

// Each card choice opens the select-card dialog in its form, with its keys and its offer.
TEST_F(DecisionFlowsTest, EveryCardChoiceOpensTheSelectCardDialogInItsForm) {
    Card& asking = FieldCard(0);
    // Copied out of the field before the table is built, so the single-card row can refer to its
    // first element and the rows with a list can offer both.
    const std::vector<CardRef> cards{Seat().Field[1], Seat().Field[2]};
    const Currency mod = Currency{}.With(&Currency::Growth, 1);
    const CardCurrencyFunc perCard = [&](CardRef) { return mod; };
    using Items = CardChoicePrompt::Items;
    struct Row {
        std::string name;
        std::function<Routine()> call;
        Items items;
        bool several;
        int32_t max;
        std::string title, accept;
        std::size_t offered;
    };
    // All three forms allow one card, and the list form of the discard also uses the singular
    // title. What differs is the number of cards offered, 1 or 2, and the wording for the resource
    // change.
    const std::vector<Row> rows = {
        {"discard card", [&] { return flows.RunDiscardCardDialog(cards[0], Seat(), asking, Seat()); }, Items::Cards, false, 1,
         "ui_discard_card", "ui_button_discard", 1},
        {"discard cards", [&] { return flows.RunDiscardCardsDialog(cards, Seat(), asking, false); }, Items::Cards, false, 1,
         "ui_discard_card", "ui_button_discard", 2},
        {"resource mod", [&] { return flows.RunChooseCardToResourceModDialog(cards, Seat(), mod, asking); }, Items::Cards, false,
         1, "ui_modify_card", "ui_button_apply", 2},
    };
    for (const Row& row : rows) {
        // Cancelling is the quickest way to end each run; the prompt that was recorded when the
        // dialog opened stays readable afterwards.
        Run(row.call(), [&] { dialogs.Cancel(); });
        const CardChoicePrompt& r = dialogs.select;
        EXPECT_EQ(r.Kind, row.items) << row.name;
        EXPECT_EQ(r.Several, row.several) << row.name;
        EXPECT_EQ(r.MaxSelections, row.max) << row.name;
        EXPECT_EQ(r.TitleKey, row.title) << row.name;
        EXPECT_EQ(r.AcceptKey, row.accept) << row.name;
        EXPECT_EQ(r.CancelKey, "ui_common_cancel") << row.name;
        EXPECT_EQ(r.Ids.size(), row.offered) << row.name;
        EXPECT_EQ(r.Seat, 0) << row.name;
        EXPECT_EQ(r.Source.ID, asking.ID) << row.name;
    }
}

// Frame by frame: a decision opens its dialog only once nothing it waits on is left, and each
// kind waits on its own things.
TEST_F(DecisionFlowsTest, ADecisionOpensOnlyOnceWhatItWaitsOnIsOver) {
    bool paused = false;
    // The flows ask this function whether the game is paused whenever they look at their waits, so
    // changing the variable between two frames is enough to block or release them. The other two
    // functions, showing a field and waiting, are left out since no row places an Advancement.
    DecisionFlows waiting(&dialogs, {[&] { return paused; }, nullptr, nullptr});
    waiting.Attach(*gs, *game.Controller);
    Card& asking = FieldCard(0);
    const std::vector<CardRef> cards{Seat().Field[1]};
    auto choice = PromptOf<ChoicePrompt>(0);
    choice.Source.Type = asking.Type();
    choice.Source.ID = asking.ID;
    const Prompt resourceChoicePrompt = choice;
    Answer resourceChoiceAnswer;
    const std::vector<LeaderRef> leaders{LeaderRef(1), LeaderRef(2)};
    using D = PromptFamily;
    struct Row {
        std::string name;
        std::function<Routine()> call;
        // Called with true before the routine starts and with false after three frames. The rows
        // with waits set to false block something their decision must ignore, and so guard against
        // a wait that is too broad.
        std::function<void(bool)> block;  // sets or clears what the row waits on
        bool waits;
    };
    // A card choice waits for the pause and for its own dialog to hide, but for no other dialog
    // and no yes/no question. The field reorder waits for the pause but not for its own dialog's
    // hiding. A leader choice also waits while a leader dialog is active or a yes/no question is
    // up, so that two seats choosing in turn do not overlap.
    const std::vector<Row> rows = {
        {"card choice while paused", [&] { return waiting.RunDiscardCardsDialog(cards, Seat(), asking, false); },
         [&](bool on) { paused = on; }, true},
        {"card choice while its dialog hides", [&] { return waiting.RunDiscardCardsDialog(cards, Seat(), asking, false); },
         [&](bool on) { on ? void(dialogs.transitioning.insert(D::SelectCard)) : dialogs.transitioning.clear(); }, true},
        {"card choice while another kind hides", [&] { return waiting.RunDiscardCardsDialog(cards, Seat(), asking, false); },
         [&](bool on) { on ? void(dialogs.transitioning.insert(D::ReorderCards)) : dialogs.transitioning.clear(); }, false},
        {"card choice while a yes/no question is up", [&] { return waiting.RunDiscardCardsDialog(cards, Seat(), asking, false); },
         [&](bool on) { dialogs.choiceOpen = on; }, false},
        {"field reorder while paused", [&] { return waiting.RunReorderFieldDialog(0); }, [&](bool on) { paused = on; }, true},
        {"field reorder while its dialog hides", [&] { return waiting.RunReorderFieldDialog(0); },
         [&](bool on) { on ? void(dialogs.transitioning.insert(D::ReorderCards)) : dialogs.transitioning.clear(); }, false},
        {"resource choice while a yes/no question is up",
         [&] { return waiting.Present(resourceChoicePrompt, resourceChoiceAnswer); },
         [&](bool on) { dialogs.choiceOpen = on; }, true},
        {"leader while the previous seat's dialog is active", [&] { return waiting.ChooseLeader(leaders, 0, *game.Controller); },
         [&](bool on) { on ? void(dialogs.active.insert(D::SelectLeader)) : dialogs.active.clear(); }, true},
        {"leader while a yes/no question is up", [&] { return waiting.ChooseLeader(leaders, 0, *game.Controller); },
         [&](bool on) { dialogs.choiceOpen = on; }, true},
        {"leader while paused", [&] { return waiting.ChooseLeader(leaders, 0, *game.Controller); },
         [&](bool on) { paused = on; }, true},
    };
    for (const Row& row : rows) {
        dialogs.opened.clear();
        row.block(true);
        auto job = scheduler.Start(row.call(), row.name);
        for (int frame = 0; frame < 3; ++frame) {
            // Frame 0 is looked at before any tick, so a decision that does not wait must have
            // opened its dialog during Start. A waiting one must still be closed on all three
            // looks.
            EXPECT_EQ(dialogs.opened.empty(), row.waits) << row.name << ", frame " << frame;
            scheduler.Tick();
        }
        row.block(false);
        scheduler.Tick();
        // One dialog in either case: a waiting decision opens on the first frame after the
        // release, and one that had opened already must not open a second time because the block
        // was lifted.
        EXPECT_EQ(dialogs.opened.size(), 1u) << row.name << ": opens once, on the first frame it may";
        dialogs.Cancel();
        scheduler.Tick();
        scheduler.Tick();  // the yes/no questions end a frame after queueing
        EXPECT_FALSE(job->Running()) << row.name;
    }
}

// The field reorder shows a sorted copy; the field and the game's hash change only when the
// controller plays the queued order.
TEST_F(DecisionFlowsTest, TheFieldReorderWorksOnACopy) {
    const std::vector<CardRef> before(Seat().Field.begin(), Seat().Field.end());
    const uint32_t hash = gs->GetHash();
    auto job = scheduler.Start(flows.RunReorderFieldDialog(0));
    ASSERT_TRUE(dialogs.Open());
    // Built from what the dialog was given and then reversed, so the answer differs from both the
    // offered order and the field's own. An order applied straight to the field would therefore
    // change the comparison below.
    std::vector<int32_t> reversed = dialogs.reorder.CardIds;
    std::reverse(reversed.begin(), reversed.end());
    dialogs.Ids(reversed);
    scheduler.Tick();
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(std::vector<CardRef>(Seat().Field.begin(), Seat().Field.end()), before);
    EXPECT_EQ(gs->GetHash(), hash);
    const auto queued = Queued(0);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(ReorderFieldAction(0, reversed)));
}

// Choosing an amulet only queues the choice: the seat has no amulet and the state is unchanged
// until the controller plays it.
TEST_F(DecisionFlowsTest, TheChosenAmuletIsTheSeatsOnlyThroughTheAction) {
    const uint32_t hash = gs->GetHash();
    // Held as a copy, so the later comparison is between the values before and after the choice
    // and not of the member with itself.
    const auto amuletBefore = Seat().AmuletRef;
    const std::vector<AmuletRef> offered{AmuletRef(3), AmuletRef(4)};
    const auto queued = Run(flows.ChooseAmulet(offered, 0, *game.Controller), [&] { dialogs.Id(4); });
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(AmuletSelectionAction(0, 4)));
    EXPECT_EQ(Seat().AmuletRef, amuletBefore);
    EXPECT_EQ(gs->GetHash(), hash);
}

// A dialog whose asking card leaves the seat is closed and answers the declined form; when the
// game goes from the flows, nothing is queued; a board without dialogs declines at once.
TEST_F(DecisionFlowsTest, NothingWaitsForEverWhenTheQuestionGoesAway) {
    Card& asking = FieldCard(0);
    // Taken before the card leaves the field. The reference to the card stays usable after that
    // because the card itself lives in the game's card index; the field holds only a reference to
    // it.
    const int32_t a = asking.ID;
    const std::vector<CardRef> cards{Seat().Field[1]};

    auto job = scheduler.Start(flows.RunDiscardCardsDialog(cards, Seat(), asking, true));
    ASSERT_TRUE(dialogs.Open());
    // The asking card is taken from the seat while its dialog is open. One frame later the flow
    // has closed the dialog by itself and queued the same action as a cancel, with the flag false
    // although the question was asked with true.
    const CardRef gone = Seat().Field.front();
    Seat().Field.erase(Seat().Field.begin());
    scheduler.Tick();
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(dialogs.closed, std::vector<PromptFamily>{PromptFamily::SelectCard});
    auto queued = Queued(0);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(DecisionDiscardAction(0, kNullCardId, ePCard::Card, a, false)));
    // Put back at the front, so that in the next part the asking card is with its seat again and
    // the detaching alone ends the question.
    Seat().Field.insert(Seat().Field.begin(), gone);

    job = scheduler.Start(flows.RunDiscardCardsDialog(cards, Seat(), asking, true));
    ASSERT_TRUE(dialogs.Open());
    flows.Detach();
    scheduler.Tick();
    EXPECT_FALSE(job->Running());
    // The log still holds the one action of the first part. Without a game there is nobody to
    // decline to, so here not even the declined form is queued, unlike when only the card goes.
    EXPECT_EQ(Queued(0).size(), 1u) << "the game went away: nothing more is queued";
    flows.Attach(*gs, *game.Controller);

    DecisionFlows bare(nullptr, {});
    bare.Attach(*gs, *game.Controller);
    // Run returns only what this call added, so the action from the first part is not counted and
    // one entry is expected again.
    queued = Run(bare.RunDiscardCardsDialog(cards, Seat(), asking, true), [] {});
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(DecisionDiscardAction(0, kNullCardId, ePCard::Card, a, false)));
}

// An answer the rules refuse is not queued: the dialog shows why and asks again.
TEST_F(DecisionFlowsTest, ARefusedAnswerIsShownAndAskedAgain) {
    Card& asking = FieldCard(0);
    const std::vector<CardRef> cards{Seat().Field[1]};
    const int32_t o = cards[0].ID;
    // Switched on before the question, so the very first answer meets the refusal.
    veto.on = true;
    auto job = scheduler.Start(flows.RunDiscardCardsDialog(cards, Seat(), asking, true));
    dialogs.Ids({o});
    // A single frame is enough for the whole round: the answer is refused, the reason is shown and
    // the dialog is open again, with the routine still running and the log still empty.
    scheduler.Tick();
    EXPECT_TRUE(job->Running());
    EXPECT_EQ(dialogs.refusals, std::vector<std::string>{"ui_answer_refused"});
    EXPECT_TRUE(dialogs.Open()) << "the dialog opened again";
    EXPECT_TRUE(Queued(0).empty());
    veto.on = false;
    // The same card as before is accepted now. The refusal leaves no trace in the flow, and the
    // log ends up with one action, not one for each try.
    dialogs.Ids({o});
    scheduler.Tick();
    EXPECT_FALSE(job->Running());
    const auto queued = Queued(0);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(DecisionDiscardAction(0, o, ePCard::Card, asking.ID, true)));
}

// Gives the field card an Advancement (a copy of a market design) with the retained order.
void GiveRetainedOrder(GameState& gs, Card& card, int32_t order, std::vector<std::unique_ptr<AdvancementData>>& designs) {
    const AdvancementRef market = *gs.Commons.Level1Advancements.Slots.front();
    // Works on a copy, so the order set below does not reach the market's own design. The caller's
    // list owns it, and since each design is its own heap object, its address does not change when
    // the list grows with the next one.
    designs.push_back(std::make_unique<AdvancementData>(market.GetAdvancement(gs.GetAdvancementIndex()).Data()));
    designs.back()->WhenRetainedSortingOrder = order;
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    // The new Advancement is created in the game's index, and the card is then given its id. Both
    // steps must use the same index, or the id would not lead to this design.
    card.AddAdvancement(AdvancementRef(advs.CreateAndAddSingleFromData(*designs.back(), eSlot::Middle)), advs);
}

// Cards with retained orders 2, none and 0 are offered, and kept on cancel, as 0, 2, none; the
// deck's last three of ten are offered and answered in place, the first seven unchanged.
TEST_F(DecisionFlowsTest, ReorderOffersTheRetainedOrderAndTheDecksLastCards) {
    std::vector<std::unique_ptr<AdvancementData>> designs;
    // In field order the cards get the orders 2, none and 0. Sorted, the third card comes first,
    // then the first card, and the one without an order goes last: c2, c0, c1.
    GiveRetainedOrder(*gs, FieldCard(0), 2, designs);
    GiveRetainedOrder(*gs, FieldCard(2), 0, designs);
    const int32_t c0 = FieldCard(0).ID, c1 = FieldCard(1).ID, c2 = FieldCard(2).ID;
    auto queued = Run(flows.RunReorderFieldDialog(0), [&] { dialogs.Cancel(); });
    EXPECT_EQ(dialogs.reorder.CardIds, (std::vector<int32_t>{c2, c0, c1}));
    EXPECT_EQ(dialogs.reorder.CaptionKey, "ui_reorder_cards_field_msg");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(ReorderFieldAction(0, {c2, c0, c1})));
    EXPECT_EQ(Seat().Field.front().ID, c0) << "the field itself is left as it was";

    Player& second = Seat(1);
    while (second.Deck.size() > 10) second.Deck.pop_back();
    // The numbers below count on ten cards exactly: a slice from 7 with 3 cards ends on the last
    // card, and a slice from 8 with 3 cards would need an eleventh.
    ASSERT_EQ(second.Deck.size(), 10u);
    std::vector<int32_t> deck;
    for (CardRef c : second.Deck) deck.push_back(c.ID);
    const std::vector<int32_t> last(deck.begin() + 7, deck.end());
    // With the deck numbered 0 to 9 the dialog shows 7, 8, 9 and answers 9, 7, 8, so the action
    // must read 0 to 6 and then 9, 7, 8. No shown card keeps its place, which makes a partly
    // applied answer visible.
    const std::vector<int32_t> answer{last[2], last[0], last[1]};
    queued = Run(flows.RunReorderDeckDialog(1, 7, 3), [&] { dialogs.Ids(answer); });
    EXPECT_EQ(dialogs.reorder.CardIds, last);
    std::vector<int32_t> want(deck.begin(), deck.begin() + 7);
    want.insert(want.end(), answer.begin(), answer.end());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(ReorderDeckAction(1, want)));

    // Captured from here on, so only messages of the bad slice are counted.
    ScopedLogCapture log;
    queued = Run(flows.RunReorderDeckDialog(1, 8, 3), [&] { ADD_FAILURE() << "a slice outside the deck opens nothing"; });
    EXPECT_EQ(log.Count(LogLevel::Error, "outside a deck of 10"), 1);
    // A slice outside the deck still queues an action, the deck in its present order, so the game
    // gets its answer even though no dialog was opened.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Text(*queued[0]), Text(ReorderDeckAction(1, deck)));
}

// What some decisions add to the common pattern: the field shown after a free Advancement and
// the controller a leader goes to.
TEST_F(DecisionFlowsTest, DecisionsWithStepsOfTheirOwn) {
    Card& asking = FieldCard(0);
    Card& other = FieldCard(1);
    const int32_t o = other.ID;

    {  // a placed free Advancement shows the seat's field and waits; a cancelled one does not
        std::vector<int32_t> shown;
        std::vector<double> waits;
        DecisionFlows board(&dialogs, {nullptr, [&](int32_t seat) { shown.push_back(seat); },
                                       [&](double s) -> Routine {
                                           // The wait is only written down. The function returns
                                           // an empty routine, so the flow goes on without
                                           // spending the time in the test.
                                           waits.push_back(s);
                                           return {};
                                       }});
        board.Attach(*gs, *game.Controller);
        const std::vector<AdvancementRef> commons{*gs->Commons.Level1Advancements.Slots.front()};
        // Cancelled first, while both lists are empty. The waits are checked only after the second
        // run, and finding a single 0.2 there also shows that the cancelled run did not wait.
        Run(board.RunFreeAdvancementDialog(commons, true, Seat(), asking), [&] { dialogs.Cancel(); });
        EXPECT_TRUE(shown.empty());
        Run(board.RunFreeAdvancementDialog(commons, true, Seat(), asking), [&] { dialogs.Place({{commons[0].ID, o, 0}}); });
        EXPECT_EQ(shown, std::vector<int32_t>{0});
        EXPECT_EQ(waits, std::vector<double>{0.2});
        // The dialog is asked in its free mode although this Advancement counts as a purchase;
        // that flag changes the queued action, not the question.
        EXPECT_EQ(dialogs.discount.Kind, DiscountPrompt::Mode::Free);
    }
    {  // the leader goes to the controller passed in
        // A second game with its own controller and log. The flows stay attached to the fixture's
        // game, so an action sent to the attached controller instead of the one passed in would
        // show up in the wrong log.
        Game elsewhere = NewGame(AIConfig(2, 12, false, {ePlayerType::Human, ePlayerType::Human}), nullptr);
        const std::vector<LeaderRef> leaders{LeaderRef(1), LeaderRef(2)};
        const int32_t before = LogSize();
        Run(flows.ChooseLeader(leaders, 0, *elsewhere.Controller), [&] { dialogs.Id(2); });
        EXPECT_EQ(LogSize(), before);
        ASSERT_EQ(elsewhere.Controller->ActionLog().Size(), 1);
        EXPECT_EQ(Text(*elsewhere.Controller->ActionLog().Entries()[0]->Action), Text(LeaderSelectionAction(0, 2)));
    }
}

// The board's delegate answers its decisions through the flows: with the pause menu open the
// question waits; once it closes, the dialogs given to the delegate are asked.
TEST(DelegateDecisions, TheMountedBoardAsksItsDialogsOnceTheMenuCloses) {
    FakeSceneLoader loader;
    Game g = NewGame(BoardConfig({{}, {ePlayerType::AI, {}}}), nullptr);
    FakeDialogs dialogs;
    UIDelegate d(loader, BoardPlatform::Desktop);
    // Given to the delegate before the board is mounted, so its decisions go to the fake from the
    // start and not to the board's own dialogs.
    d.SetDecisionDialogs(&dialogs);
    ASSERT_TRUE(RunFrames(d.MountRoutine(*g.State, *g.Controller, "")));
    // The question is asked through the interface and not through the concrete class, so the test
    // covers the call as a user of that contract makes it.
    IUIDelegate& contract = d;
    const std::vector<int32_t> deck = [&] {
        std::vector<int32_t> ids;
        for (CardRef c : g.State->Players[0].Deck) ids.push_back(c.ID);
        return ids;
    }();
    ASSERT_GE(deck.size(), 2u);
    d.DoOpenMenu();
    RoutineScheduler scheduler;
    auto job = scheduler.Start(contract.RunReorderDeckDialog(0, 0, 2));
    scheduler.Tick();
    EXPECT_FALSE(dialogs.Open()) << "paused";
    // One tick after this the dialog must be open: the paused question was waiting and was neither
    // dropped nor answered as declined.
    d.OnMenuClosed();
    scheduler.Tick();
    ASSERT_TRUE(dialogs.Open());
    // Start 0 and count 2 offer the first two entries of the deck list. After the answer those two
    // are swapped in the queued order and everything behind them stays.
    EXPECT_EQ(dialogs.reorder.CardIds, std::vector<int32_t>(deck.begin(), deck.begin() + 2));
    dialogs.Ids({deck[1], deck[0]});
    scheduler.Tick();
    EXPECT_FALSE(job->Running());
    std::vector<int32_t> order = deck;
    std::swap(order[0], order[1]);
    const auto& entries = g.Controller->ActionLog().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Text(*entries[0]->Action), Text(ReorderDeckAction(0, order)));
}

// The framework's dialog service as the board asks it: one yes/no question at a time, answered
// (or cancelled) by the test.
class FakeChoiceService final : public IDialogService {
public:
    // The task handed to the caller, kept so that the test can complete or cancel it. It also
    // decides whether a dialog counts as open, which ends by itself as soon as the task is
    // complete.
    std::shared_ptr<AsyncTask<bool>> pending;
    QQuickItem* owner = nullptr;
    QString title, message;
    std::optional<bool> yesDestructive;
    bool IsDialogOpen() const override { return pending && !pending->IsComplete(); }
    Routine RunChoiceDialogRoutine(std::shared_ptr<AsyncTask<bool>>, QQuickItem*, QString, QString,
                                   std::optional<QString>, std::optional<QString>, bool, bool) override {
        co_return;
    }
    // Records what the board passed in and shows nothing. Each call makes a new task, so an answer
    // to an earlier question cannot finish a later one.
    std::shared_ptr<AsyncTaskStatusT<bool>> RunChoiceDialog(QQuickItem* o, QString t, QString m, std::optional<QString>,
                                                            std::optional<QString>, bool, bool destructive) override {
        owner = o;
        title = t;
        message = m;
        yesDestructive = destructive;
        pending = std::make_shared<AsyncTask<bool>>();
        return pending;
    }
    Routine RunOKDialog(QString, QString) override { co_return; }
    Routine RunMsgDialog(QString, QString, std::shared_ptr<AsyncTaskStatus>) override { co_return; }
};

// The board's own yes/no question (the mana token's flip without amulets) is the dialog
// service's, drawn over the dialog layer, in the board's words: its answer, or its cancel, is
// what the flow queues.
TEST(DelegateDecisions, TheYesNoQuestionIsAskedThroughTheDialogService) {
    struct Case {
        const char* name;
        std::function<void(AsyncTask<bool>&)> answer;
        eAmuletState queued;
    };
    const Case cases[] = {
        {"yes", [](AsyncTask<bool>& t) { t.Complete(true); }, eAmuletState::Active},
        {"no", [](AsyncTask<bool>& t) { t.Complete(false); }, eAmuletState::Used},
        {"cancelled", [](AsyncTask<bool>& t) { t.Cancel(); }, eAmuletState::Used},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSceneLoader loader;
        Game g = NewGame(BoardConfig({{}, {ePlayerType::AI, {}}}), nullptr);
        // With amulets in play the flip would not have to be this plain question, so the
        // configuration is checked before anything is built on it.
        ASSERT_FALSE(g.State->Config->EnableAmulets());
        FakeChoiceService service;
        RoutineScheduler scheduler;
        QQuickItem dialogLayer;
        UIDelegate d(loader, BoardPlatform::Desktop);
        d.SetBoardLayers(nullptr, &dialogLayer);
        BoardServices services;
        services.routines = &scheduler;
        services.dialogService = &service;
        // Wraps each key in angle brackets. Finding the brackets in the message below proves that
        // the text went through this lookup and that the bare key was not passed on.
        services.texts = [](std::string_view key) { return "<" + std::string(key) + ">"; };
        d.SetBoardServices(services);
        ASSERT_TRUE(RunFrames(d.MountRoutine(*g.State, *g.Controller, "")));
        Player& seat = g.State->Players[0];
        ASSERT_FALSE(seat.Deck.empty());
        Card& asking = seat.Deck.front().GetCard(g.State->GetCardIndex());
        IUIDelegate& contract = d;

        auto job = scheduler.Start(contract.RunFlipManaTokenDialog(seat, asking));
        // The flow may need a few frames before it asks, so up to three are allowed; the check
        // that follows also keeps the null task from being used.
        for (int i = 0; i < 3 && !service.pending; ++i) scheduler.Tick();
        ASSERT_TRUE(service.pending) << "the question was not asked";
        EXPECT_EQ(service.owner, &dialogLayer);
        EXPECT_EQ(service.message, QStringLiteral("<ui_flip_mana_token_msg>"));
        EXPECT_EQ(service.yesDestructive, false) << "a choice between two plays";
        scheduler.Tick();
        EXPECT_TRUE(job->Running()) << "the flow waits for the answer";
        c.answer(*service.pending);
        for (int i = 0; i < 5 && job->Running(); ++i) scheduler.Tick();
        EXPECT_FALSE(job->Running());
        const auto& entries = g.Controller->ActionLog().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(Text(*entries[0]->Action),
                  Text(DecisionManaTokenAction(0, c.queued, asking.Type(), asking.ID)));
        // The delegate is declared after the scheduler and is therefore destroyed before it.
        // Stopping the routines here ends them while the board they work on still exists.
        scheduler.StopAll();
    }
}

// Every other end of the question is one "cancelled" answer: no service to ask, or the wait
// stopped with the board's scheduler before the player answered.
TEST(DelegateDecisions, AQuestionThatCannotBeAnsweredIsCancelledOnce) {
    FakeChoiceService service;
    RoutineScheduler scheduler;
    QQuickItem owner;
    ChoiceDialogs where{&service, &owner, &scheduler};
    // The last function returns the current content of where each time it is called, so setting
    // the service to null or back takes effect at the next question without building the dialogs
    // again.
    BoardDecisionDialogs dialogs([](BoardScene) { return nullptr; }, [] { return nullptr; }, [&] { return where; });
    // A list and not just the last answer, because the test is about being told exactly once; an
    // empty optional stands for cancelled.
    std::vector<std::optional<bool>> got;
    auto record = [&](std::optional<bool> a) { got.push_back(a); };

    where.service = nullptr;
    dialogs.OpenChoice({}, record);
    EXPECT_EQ(got, std::vector<std::optional<bool>>{std::nullopt}) << "no service: at once";
    EXPECT_FALSE(dialogs.IsChoiceOpen());

    got.clear();
    where.service = &service;
    dialogs.OpenChoice({}, record);
    EXPECT_TRUE(dialogs.IsChoiceOpen());
    // Ends the wait while the question is still open. The callback is told at once, within this
    // call, so a flow waiting for the answer is not left without one.
    scheduler.StopAll();
    EXPECT_EQ(got, std::vector<std::optional<bool>>{std::nullopt}) << "the wait stopped";
    // The service still holds the task and may complete it after the wait has stopped. The extra
    // tick gives a late answer the chance to arrive, and the list must still have one entry.
    service.pending->Complete(true);  // too late: nobody is told twice
    scheduler.Tick();
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace kt::test
