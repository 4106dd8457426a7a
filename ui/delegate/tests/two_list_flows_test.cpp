// The grant, move-Advancement, Burrow Wyrm and priority dialogs on the board's adapter, answered
// by pressing them, through the decision flows to the exact action queued on the controller; a
// refused answer never reaches the log and its reason shows in the dialog asked again.

#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"  // first: rules before Qt

#include "controller/decision_actions.h"

#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "rules/advancement_ability.h"
#include "rules/rules_extensions.h"
#include "ui/delegate/board_decision_dialogs.h"
#include "ui/delegate/decision_flows.h"
#include "ui/delegate/tests/queued_actions.h"
#include "ui/dialogs/burrow_wyrm_dialog.h"
#include "ui/dialogs/grant_dialog.h"
#include "ui/dialogs/move_advancement_dialog.h"
#include "ui/dialogs/priority_dialog.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::testing {
namespace {

// Prompts are put to real dialogs through the board's adapter, and the tests call the same
// handlers that a player's presses reach, then read the answer that comes back. The two-list and
// Burrow Wyrm prompts go through DecisionFlows into an Answer, while the priority question goes to
// the adapter directly and answers through a callback. Dialogs move with the host and flows with
// the scheduler, so a test has to step both, first to let a dialog open and again after the press
// to let it answer and hide. The length of the action log before and after shows whether
// presenting a prompt queued anything.
PriorityPrompt PriorityOf(int32_t existing, int32_t purchased, int32_t card) {
    auto p = PromptOf<PriorityPrompt>(0);
    p.AdvancementIds = {existing};
    p.PurchasedAdvancementID = purchased;
    p.TargetCardID = card;
    return p;
}

using test::Text;
using test::Veto;

// Holds one game of two human seats and one instance of each dialog, shared by all the questions
// of a test. A dialog therefore has to be closed again before the next question uses it.
class TwoListFlowsTest : public ::testing::Test {
protected:
    TwoListFlowsTest() {
        context = std::make_unique<DialogContext>(host.host(), focus);
        // The prefix lets a test tell a text that was looked up from a bare key.
        context->localise = [](const QString& key) { return "text of " + key; };
        // Tweens then follow the host's plain steps, so their length can be counted in frames.
        host->tweens().SetUseSmoothDeltaTime(false);
        std::string error;
        looks = CardLooks::Load(test::SourceDir() / "assets/ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        visuals = std::make_unique<CardVisualsManager>(looks, host->tweens());
        // The services carry plain pointers to the looks, the visuals and the tweens, so these
        // must outlive the dialogs. They are filled in before the dialogs are made, because each
        // dialog's constructor is given them.
        services.cards = CardViewServices{&host->tweens(), &looks, visuals.get(),
                                          [](std::string_view k) { return std::string(k); }, false};
        services.context = context.get();
        game = test::NewGame(test::AIConfig(2, 11, false, {ePlayerType::Human, ePlayerType::Human}), nullptr);
        game.Controller->AddActionHandler(&veto);
        state = game.State.get();
        Player& p = Seat();
        // The tests use field cards 0 to 2, so three cards are moved from the deck. Each reference
        // is copied to the field before it is popped, and the loop ends early on an empty deck.
        for (int i = 0; i < 3 && !p.Deck.empty(); ++i) {
            p.Field.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        grant = Make<KTCardAbilityAndResourceModifyDialogRoot>();
        move = Make<KTMoveAdvancementDialogRoot>();
        wyrm = Make<KTBurrowWyrmDialogRoot>();
        priority = Make<KTAdvancementPrioritySelectDialogRoot>();
        scenes[BoardScene::CardAbilityAndResourceModify] = grant;
        scenes[BoardScene::MoveAdvancement] = move;
        scenes[BoardScene::BurrowWyrm] = wyrm;
        scenes[BoardScene::AdvancementPrioritySelect] = priority;
        // Attached last, when the state, the controller and the dialogs are all in place.
        flows.Attach(*state, *game.Controller);
    }
    ~TwoListFlowsTest() override {
        // The flows let go of the game before the dialogs are deleted. The scene map holds
        // QPointers to the same dialogs, so its entries turn null as they go, and deleting a null
        // pointer would do nothing.
        flows.Detach();
        delete grant.data();
        delete move.data();
        delete wyrm.data();
        delete priority.data();
    }

    Player& Seat() { return state->Players[0]; }
    // The field holds references only; the card itself is found through the state's card index.
    Card& FieldCard(int i) { return Seat().Field[static_cast<std::size_t>(i)].GetCard(state->GetCardIndex()); }
    std::vector<CardRef> Field() { return std::vector<CardRef>(Seat().Field.begin(), Seat().Field.end()); }
    std::vector<ActionPtr> Queued(std::size_t from) const {
        std::vector<ActionPtr> out;
        const auto& entries = game.Controller->ActionLog().Entries();
        for (std::size_t i = from; i < entries.size(); ++i) out.push_back(entries[i]->Action);
        return out;
    }
    // The host steps first, so a flow resumed by the scheduler sees the dialog as it stands in
    // this frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host.Step();
            scheduler.Tick();
        }
    }
    // Starts the flow, lets its dialog show, presses as `answer` says, and runs until the flow
    // has ended; what it queued.
    std::vector<ActionPtr> Run(Routine r, const std::function<void()>& answer) {
        const std::size_t before = game.Controller->ActionLog().Entries().size();
        auto job = scheduler.Start(std::move(r), "decision");
        Frames(40);
        answer();
        for (int i = 0; i < 200 && job->Running(); ++i) Frames(1);
        EXPECT_FALSE(job->Running()) << "the decision never ended";
        EXPECT_NE(job->Status(), RoutineJobStatus::Failed) << job->Error();
        return Queued(before);
    }
    // A bought Advancement of the commons with a worded inline ability, sleeved onto the card
    // in its own slot (a test set-up; the rules never see it bought).
    int32_t SleeveWorded(Card& card) {
        AdvancementIndex& index = state->GetAdvancementIndex();
        // Searches level 1 before level 2 and takes the first Advancement that has a description
        // and whose slot is still free on the card.
        for (auto* row : {&state->Commons.Level1Advancements, &state->Commons.Level2Advancements})
            for (auto& slot : row->Slots) {
                if (!slot) continue;
                Advancement& adv = slot->GetAdvancement(index);
                if (adv.Data().InlineAbility->Description.empty() || !MiscExtensions::FreeSlotsContains(card, adv.Slot(), false))
                    continue;
                // The id is copied before the market slot is emptied. The Advancement itself
                // belongs to the index, so the reference to it stays good after the reset.
                const int32_t id = adv.ID;
                slot.reset();
                adv.Active = true;
                card.AddAdvancement(AdvancementRef(id), index);
                return id;
            }
        // This records a failure but does not stop the test, so the caller goes on with the null
        // id.
        ADD_FAILURE() << "no worded Advancement fits the card";
        return kNullCardId;
    }
    // Gives nullptr when the card has no entry. The tests press the result directly, so the id
    // must be one that the prompt listed.
    static DiscardCardEntry* EntryOf(const std::vector<DiscardCardEntry*>& list, int32_t cardId) {
        for (DiscardCardEntry* e : list)
            if (e->CardRef.ID == cardId) return e;
        return nullptr;
    }
    // Looks through the source side only and skips slots that hold no Advancement. The cast also
    // gives nullptr if the view found is of another class.
    template <class Dialog>
    static TwoListSlotView* SlotOf(Dialog* d, int32_t advId) {
        for (DiscardCardEntry* e : d->SourceEntries())
            for (const auto& [slot, view] : e->Slots())
                if (view->Advancement() && view->Advancement()->ID == advId) return qobject_cast<TwoListSlotView*>(view);
        return nullptr;
    }

    template <class T>
    T* Make() {
        return new T(services, host->container());
    }

    // Declaration order matters: the context is built on the host and the focus manager, the flows
    // take the adapter's address, and the scheduler, declared after both, is destroyed before them
    // with the routines it still holds.
    UiTestHost host;
    InputContextManager focus;
    std::unique_ptr<DialogContext> context;
    CardLooks looks;
    std::unique_ptr<CardVisualsManager> visuals;
    DecisionDialogServices services;
    test::Game game;
    GameState* state = nullptr;
    Veto veto;
    std::map<BoardScene, QPointer<QObject>> scenes;
    // Both lambdas look at the scene map and the state only when they are called, so the adapter
    // can be built before the constructor body fills them in.
    BoardDecisionDialogs dialogs{[this](BoardScene s) -> QObject* {
                                     const auto it = scenes.find(s);
                                     return it == scenes.end() ? nullptr : it->second.data();
                                 },
                                 [this] { return state; }};
    DecisionFlows flows{&dialogs, {}};
    RoutineScheduler scheduler;
    QPointer<KTCardAbilityAndResourceModifyDialogRoot> grant;
    QPointer<KTMoveAdvancementDialogRoot> move;
    QPointer<KTBurrowWyrmDialogRoot> wyrm;
    QPointer<KTAdvancementPrioritySelectDialogRoot> priority;
};

// Each two-list dialog's presses give its prompt's answer; the board queues nothing (the asking
// ability makes the actions).
TEST_F(TwoListFlowsTest, EachDialogsPressesGiveItsPromptsAnswer) {
    Card& asking = FieldCard(0);
    Card& other = FieldCard(1);
    Card& third = FieldCard(2);
    const int32_t o = other.ID, t = third.ID;
    const int32_t lent = SleeveWorded(other);
    // The move's target: the third card, where the Advancement's slot is free.
    ASSERT_TRUE(MiscExtensions::FreeSlotsContains(third, state->GetAdvancementIndex().Get(lent).Slot(), false));
    // Counted before any move, this is the index just past the third card's last Advancement,
    // where the moved one is expected to go.
    const int32_t onThird = static_cast<int32_t>(third.AdvancementRefs().size());
    auto grantPrompt = PromptOf<GrantPrompt>(0, AskingCard(Seat(), asking));
    // Both sides offer the same two cards in the same order, so as targets the second card has
    // position 0 and the third has position 1.
    grantPrompt.SourceCardIds = grantPrompt.TargetCardIds = {o, t};
    auto movePrompt = PromptOf<MoveAdvancementPrompt>(0, AskingCard(Seat(), asking));
    movePrompt.SourceCardIds = movePrompt.TargetCardIds = {o, t};
    // The rows below keep references to these prompts, so they have to be named objects that live
    // as long as the rows.
    const Prompt grants = grantPrompt, moves = movePrompt;

    struct Row {
        std::string name;
        const Prompt& prompt;
        std::function<void()> press;
        Answer::Is state;
        std::vector<int32_t> ids;
        // Left at its default in the rows that expect no move; the null source id then tells the
        // check below to want no move answer at all.
        MoveAdvancementAnswer move;
    };
    // A grant answers with the target's position, followed by the lent Advancement's id if one was
    // chosen: pressing the third card and the lent ability gives {1, lent}, the second card alone
    // gives {0}. A move leaves the ids empty and names both cards, the Advancement and its new
    // index.
    const std::vector<Row> rows = {
        {"grant: a target and a lent ability", grants,
         [&] {
             SlotOf(grant.data(), lent)->SelectAdvancement();
             EntryOf(grant->TargetEntries(), t)->OnPressed();
             grant->OnCompletePressed();
         },
         Answer::Is::Given, {1, lent}, {}},
        {"grant: the target only", grants,
         [&] {
             EntryOf(grant->TargetEntries(), o)->OnPressed();
             grant->OnCompletePressed();
         },
         Answer::Is::Given, {0}, {}},
        {"grant: cancelled", grants, [&] { grant->OnCancelPressed(); }, Answer::Is::Declined, {}, {}},
        {"move: an Advancement to a card with room", moves,
         [&] {
             SlotOf(move.data(), lent)->SelectAdvancement();
             EntryOf(move->TargetEntries(), t)->OnPressed();
             move->OnCompletePressed();
         },
         Answer::Is::Given, {}, {o, t, lent, onThird}},
        {"move: cancelled", moves, [&] { move->OnCancelPressed(); }, Answer::Is::Declined, {}, {}},
    };
    for (const Row& row : rows) {
        const std::size_t before = game.Controller->ActionLog().Entries().size();
        Answer answer;
        auto job = scheduler.Start(flows.Present(row.prompt, answer), row.name);
        // The entries are pressed only after these frames, when the dialog has had time to open
        // and list the cards.
        Frames(40);
        row.press();
        Frames(40);
        EXPECT_FALSE(job->Running()) << row.name;
        EXPECT_EQ(answer.State, row.state) << row.name;
        EXPECT_EQ(answer.Ids(), row.ids) << row.name;
        const MoveAdvancementAnswer* m = answer.Move();
        if (row.move.SourceCardID != kNullCardId) {
            ASSERT_NE(m, nullptr) << row.name;
            EXPECT_EQ(std::tie(m->SourceCardID, m->DestinationCardID, m->AdvancementID, m->IndexInDestCard),
                      std::tie(row.move.SourceCardID, row.move.DestinationCardID, row.move.AdvancementID,
                               row.move.IndexInDestCard))
                << row.name;
        } else {
            EXPECT_EQ(m, nullptr) << row.name;
        }
        // With nothing queued, the cards stay as they were set up, so the rows do not affect one
        // another.
        EXPECT_EQ(game.Controller->ActionLog().Entries().size(), before) << row.name << ": the board queued an action";
        Frames(30);  // the hide
        EXPECT_FALSE(grant->IsOpen() || move->IsOpen() || wyrm->IsOpen()) << row.name;
    }
}

// Burrow Wyrm's two buttons answer its prompt; the answer comes only after the card has flown
// back and the dialog has closed, and nothing is queued by the board.
TEST_F(TwoListFlowsTest, BurrowWyrmIsAnsweredOnlyAfterItsDialogHasClosed) {
    PromptSource source;
    source.Type = ePCard::Card;
    source.ID = FieldCard(0).ID;
    auto wyrmPrompt = PromptOf<BurrowWyrmPrompt>(0, source);
    // The card asked about is the second one on the field, not the first, which does the asking.
    wyrmPrompt.CardID = Seat().Field[1].ID;
    const Prompt prompt = wyrmPrompt;
    const struct {
        const char* name;
        std::function<void()> press;
        bool intoDeck;
    } rows[] = {
        {"into the deck", [&] { wyrm->OnPutInDeckPressed(); }, true},
        {"discarded", [&] { wyrm->OnDiscardPressed(); }, false},
    };
    for (const auto& row : rows) {
        const std::size_t before = game.Controller->ActionLog().Entries().size();
        Answer answer;
        auto job = scheduler.Start(flows.Present(prompt, answer), "wyrm");
        Frames(40);
        // A failed open stops the test here, before a press on a closed dialog could confuse the
        // result.
        ASSERT_TRUE(wyrm->IsOpen()) << row.name;
        row.press();
        int framesToAnswer = 0;
        // The limit of 100 frames keeps a flow that never ends from hanging the test; the missing
        // answer then fails the checks after the loop.
        while (job->Running() && framesToAnswer < 100) {
            EXPECT_FALSE(answer.Answered()) << row.name;
            // In no frame may the dialog be closed while the card on the board is still hidden, or
            // the card would be visible nowhere.
            EXPECT_FALSE(!wyrm->IsOpen() && wyrm->Card()->boardCardHidden()) << row.name;
            Frames(1);
            ++framesToAnswer;
        }
        EXPECT_EQ(answer.State, Answer::Is::Given) << row.name;
        EXPECT_EQ(answer.Yes(), row.intoDeck) << row.name;
        EXPECT_EQ(game.Controller->ActionLog().Entries().size(), before) << row.name << ": the board queued an action";
        EXPECT_FALSE(wyrm->IsOpen()) << row.name;
        EXPECT_FALSE(wyrm->Card()->boardCardHidden()) << row.name;
        // Frames are counted from the press, at 60 to the second, so an answer given before the
        // hide time has run makes this fail.
        EXPECT_GE(framesToAnswer, static_cast<int>(KTBurrowWyrmDialogRoot::kHideSeconds * 60))
            << row.name << ": not before the fly-back";
        Frames(30);
    }
}

// Asked again after the rules refused its answer, the dialog opens with the reason shown; the
// next question opens without it.
TEST_F(TwoListFlowsTest, ARefusedAnswerIsAskedAgainWithTheReasonShown) {
    auto grantPrompt = PromptOf<GrantPrompt>(0, AskingCard(Seat(), FieldCard(0)));
    grantPrompt.SourceCardIds = grantPrompt.TargetCardIds = {FieldCard(1).ID, FieldCard(2).ID};
    const Prompt prompt = grantPrompt;
    Answer again;
    // Setting the key by hand stands for an earlier refusal: the flow gets an answer that already
    // carries its reason.
    again.RefusedKey = "ui_answer_refused";
    auto job = scheduler.Start(flows.Present(prompt, again), "grant");
    Frames(40);
    ASSERT_TRUE(grant->IsOpen());
    EXPECT_EQ(grant->RefusalText(), QStringLiteral("text of ui_answer_refused"));
    // This card is second in the target list and no ability is chosen, so the answer below is the
    // single position 1.
    EntryOf(grant->TargetEntries(), FieldCard(2).ID)->OnPressed();
    grant->OnCompletePressed();
    Frames(40);
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(again.Ids(), std::vector<int32_t>{1});

    // The same dialog object opens again, so the old reason would still be there unless opening it
    // with a keyless answer clears the text.
    Answer next;
    auto fresh = scheduler.Start(flows.Present(prompt, next), "grant");
    Frames(40);
    EXPECT_TRUE(grant->RefusalText().isEmpty());
    grant->OnCancelPressed();
    Frames(40);
    EXPECT_FALSE(fresh->Running());
    EXPECT_TRUE(next.Declined());
}

// The priority question through the adapter: its answer is the chosen id (the purchase flow
// places the purchase by it), exit answers nothing.
TEST_F(TwoListFlowsTest, ThePriorityAnswerIsTheChosenAdvancement) {
    Card& card = FieldCard(1);
    AdvancementIndex& index = state->GetAdvancementIndex();
    // The design is a copy, so giving it a vertical ability leaves the data of the Advancement
    // already on the card unchanged.
    auto design = std::make_shared<AdvancementData>(index.Get(card.AdvancementRefs()[0].ID).Data());
    auto vertical = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    vertical->HasFunctions = true;
    vertical->Name = "Top";
    vertical->Description = "top";
    design->VerticalAbility = vertical;
    design->BindAbilities();
    const int32_t existing = card.AdvancementRefs()[0].ID;
    // The new Advancement is entered in the index but not sleeved onto the card, as a purchase
    // still waiting for its place would be.
    const int32_t purchased = index.CreateAndAddSingleFromData(*design, eSlot::Middle).ID;
    std::optional<int32_t> got;
    // Counting the calls shows that each question is answered exactly once, which the last value
    // alone could not.
    int answers = 0;
    dialogs.OpenAdvancementPriority(PriorityOf(existing, purchased, card.ID), [&](std::optional<int32_t> v) {
        ++answers;
        got = v;
    });
    Frames(30);
    ASSERT_TRUE(priority->IsOpen());
    priority->SelectPurchased();
    priority->OnConfirmPressed();
    Frames(30);
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(got, purchased);
    // Choosing the purchase puts it after everything already on the card: with two Advancements
    // sleeved, its index would be 2.
    EXPECT_EQ(PriorityPurchaseIndex(*got, purchased, static_cast<int32_t>(card.AdvancementRefs().size())),
              static_cast<int32_t>(card.AdvancementRefs().size()));

    // The earlier id is still in got, so the final check passes only if cancelling also calls
    // back, with an empty value that replaces it.
    dialogs.OpenAdvancementPriority(PriorityOf(existing, purchased, card.ID), [&](std::optional<int32_t> v) {
        ++answers;
        got = v;
    });
    Frames(30);
    priority->OnCancelPressed();
    Frames(30);
    ASSERT_EQ(answers, 2);
    EXPECT_FALSE(got);
}

}  // namespace
}  // namespace kt::testing
