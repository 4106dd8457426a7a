// The board's dialogs behind the decision flows' seam: requests reach the real dialog scenes with
// their form, keys and asking card, and every way a dialog ends comes back as one answer.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>

#include <map>
#include <optional>
#include <vector>

#include "rules/advancement_ability.h"
#include "ui/delegate/board_decision_dialogs.h"
#include "ui/delegate/tests/message_service.h"
#include "ui/dialogs/leader_dialog.h"
#include "ui/dialogs/priority_dialog.h"
#include "ui/dialogs/reorder_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/framework/dialogs/dialog_service.h"

namespace kt::testing {
namespace {

// Runs BoardDecisionDialogs against real dialog roots that the fixture keeps in a map by scene
// kind. The board finds a root through a lambda over that map, so a test decides which dialogs
// exist by adding an entry or deleting a root. Each test opens a prompt with a Got as its
// callback, lets the dialog settle, presses the root's own handlers and then reads how often an
// answer came and what it held. The fixture owns the roots. A dialog left open would answer when
// its root is deleted, so a test ends its dialogs before its Got goes out of scope.
class BoardDecisionDialogsTest : public DecisionDialogsTest {
protected:
    BoardDecisionDialogsTest() {
        select = Make<KTSelectCardDialogRoot>();
        leader = Make<KTSelectLeaderDialogRoot>();
        reorder = Make<KTReorderCardsDialogRoot>();
        scenes[BoardScene::SelectCard] = select;
        scenes[BoardScene::SelectLeader] = leader;
        scenes[BoardScene::ReorderCards] = reorder;
        for (int i = 0; i < 3; ++i) cards.push_back(AddCard(0));
    }
    ~BoardDecisionDialogsTest() override {
        // A test may have deleted a root already. The QPointer then holds null and the delete does
        // nothing. The dialogs member is still alive here, because members are destroyed after
        // this body.
        delete select.data();
        delete leader.data();
        delete reorder.data();
    }

    // Records the one answer of a dialog: none yet, cancelled (nullopt) or a value.
    template <class T>
    struct Got {
        // Tells silence from cancellation: both leave value empty, but a cancelled dialog has
        // count 1 and an unanswered one 0.
        int count = 0;
        std::optional<T> value;
        DecisionAnswer<T> Callback() {
            // The callback holds this Got's address, so the Got must stay in place until the
            // dialog has ended.
            return [this](std::optional<T> v) {
                ++count;
                value = std::move(v);
            };
        }
    };

    // A choice of up to `max` among the three cards. Several stays true even for a maximum of one,
    // and the asking card is itself one of the choices.
    CardChoicePrompt Several(int max) {
        CardChoicePrompt r;
        r.Ids = cards;
        r.Several = true;
        r.MaxSelections = max;
        r.Source.CardID = cards[0];
        r.TitleKey = "ui_discard_cards";
        r.AcceptKey = "ui_button_discard";
        r.CancelKey = "ui_common_cancel";
        return r;
    }

    // The QPointers turn null when a root is deleted, so a kind whose scene is gone looks the same
    // to the board as one never added.
    std::map<BoardScene, QPointer<QObject>> scenes;
    // Declared after `scenes`, which the lambda reads, so it is destroyed before the map. The
    // lookup uses find so that asking for an absent kind adds no entry.
    BoardDecisionDialogs dialogs{[this](BoardScene s) -> QObject* {
                                     const auto it = scenes.find(s);
                                     return it == scenes.end() ? nullptr : it->second.data();
                                 },
                                 [this] { return gs.get(); }};
    QPointer<KTSelectCardDialogRoot> select;
    QPointer<KTSelectLeaderDialogRoot> leader;
    QPointer<KTReorderCardsDialogRoot> reorder;
    std::vector<int32_t> cards;
};

TEST_F(BoardDecisionDialogsTest, ACardChoiceOpensTheSelectCardDialogAndAnswersItsChoice) {
    Got<std::vector<int32_t>> got;
    dialogs.OpenSelectCard(Several(2), got.Callback());
    EXPECT_TRUE(select->Several());
    EXPECT_EQ(select->MaxSelections(), 2);
    EXPECT_FALSE(select->ShowsAdvancements());
    EXPECT_EQ(select->TitleKey(), QStringLiteral("ui_discard_cards"));
    EXPECT_EQ(select->AcceptKey(), QStringLiteral("ui_button_discard"));
    Settle();
    EXPECT_TRUE(dialogs.IsActive(PromptFamily::SelectCard));
    // Pressed in the reverse of the shown order: the answer must be cards 2, 0, the order of the
    // presses and not that of the entries.
    select->CardEntries()[2]->OnPressed();
    select->CardEntries()[0]->OnPressed();
    select->OnCompletePressed();
    ASSERT_EQ(got.count, 1);
    ASSERT_TRUE(got.value);
    EXPECT_EQ(*got.value, (std::vector<int32_t>{cards[2], cards[0]}));
    // The answer arrives with the press, before the hiding has run. Until the next Settle the
    // family still counts as transitioning, so an answer alone does not mean the dialog is gone.
    EXPECT_TRUE(dialogs.IsTransitioning(PromptFamily::SelectCard)) << "hiding";
    Settle();
    EXPECT_FALSE(dialogs.IsTransitioning(PromptFamily::SelectCard));
    EXPECT_FALSE(dialogs.IsActive(PromptFamily::SelectCard));
}

// Cancelled by the player, closed from outside, or its scene gone: the answer is "cancelled",
// once; a kind the board has no scene for answers "cancelled" at once.
TEST_F(BoardDecisionDialogsTest, EveryOtherEndIsOneCancelledAnswer) {
    Got<std::vector<int32_t>> cancelled, closed, gone;
    dialogs.OpenSelectCard(Several(1), cancelled.Callback());
    Settle();
    select->OnCancelPressed();
    Settle();
    EXPECT_EQ(cancelled.count, 1);
    EXPECT_FALSE(cancelled.value);

    // Opens the same root again, which also shows that a cancelled dialog can be reused.
    dialogs.OpenSelectCard(Several(1), closed.Callback());
    Settle();
    dialogs.Close(PromptFamily::SelectCard);
    Settle();
    EXPECT_EQ(closed.count, 1);
    EXPECT_FALSE(closed.value);

    dialogs.OpenSelectCard(Several(1), gone.Callback());
    // Deleted with no Settle after opening, so the root goes while the dialog is still on its way
    // in. The answer must come from the deletion itself, and the family must not stay marked as
    // transitioning.
    delete select.data();
    EXPECT_EQ(gone.count, 1);
    EXPECT_FALSE(gone.value);
    EXPECT_FALSE(dialogs.IsTransitioning(PromptFamily::SelectCard));

    Got<bool> wyrm;
    auto wyrmPrompt = PromptOf<BurrowWyrmPrompt>(0);
    wyrmPrompt.CardID = cards[0];
    // This kind has no entry in the map. The count is read straight after the call, with no
    // Settle, so the answer has to come inside it.
    dialogs.OpenBurrowWyrm(wyrmPrompt, wyrm.Callback());
    EXPECT_EQ(wyrm.count, 1);
    EXPECT_FALSE(wyrm.value);
    Got<std::vector<int32_t>> noScene;
    // Here the kind has an entry but its root was deleted above; the outcome is the same as for a
    // kind with no entry.
    dialogs.OpenSelectCard(Several(1), noScene.Callback());
    EXPECT_EQ(noScene.count, 1);
    EXPECT_FALSE(noScene.value);
}

TEST_F(BoardDecisionDialogsTest, TheLeaderAndTheReorderAnswerTheirIds) {
    const std::vector<int32_t> leaders{AddLeader("First"), AddLeader("Second")};
    Got<int32_t> chosen;
    auto leaderPrompt = PromptOf<LeaderPrompt>(0);
    leaderPrompt.LeaderIds = leaders;
    dialogs.OpenSelectLeader(leaderPrompt, chosen.Callback());
    Settle();
    EXPECT_TRUE(dialogs.IsActive(PromptFamily::SelectLeader));
    leader->Entries()[1]->OnPressed();
    leader->Complete();
    ASSERT_EQ(chosen.count, 1);
    // Compares the optional itself with the id, so a cancelled answer, being empty, would fail
    // here too.
    EXPECT_EQ(chosen.value, leaders[1]);
    Settle();
    EXPECT_FALSE(dialogs.IsActive(PromptFamily::SelectLeader)) << "the next seat's choice may open";

    Got<std::vector<int32_t>> order;
    auto reorderPrompt = PromptOf<ReorderPrompt>(0);
    reorderPrompt.CardIds = cards;
    reorderPrompt.CaptionKey = "ui_reorder_cards_field_msg";
    dialogs.OpenReorderCards(reorderPrompt, order.Callback());
    Settle();
    reorder->OnCompletePressed();
    ASSERT_EQ(order.count, 1);
    EXPECT_EQ(order.value, cards) << "accepted as shown";
}

// An eclipsable purchase cannot take priority over the vertical ability in its slot: on the board
// the conflict is the dialog service's message, and the dialog keeps its choice; without the
// service the dialog shows it itself.
TEST_F(BoardDecisionDialogsTest, ThePriorityConflictIsTheDialogServicesMessage) {
    // Makes a design whose vertical ability is eclipsable or not by its class alone. The ability
    // is set before BindAbilities, and `designs` keeps the design alive after the temporary
    // returned to the caller has gone.
    auto design = [&](const std::string& name, bool eclipsable) {
        auto d = test::Design(name, test::Mana(1));
        std::shared_ptr<VerticalAdvancementAbilityBehaviour> v =
            eclipsable ? std::make_shared<EclipsableVerticalAdvancementAbilityBehaviour>()
                       : std::make_shared<VerticalAdvancementAbilityBehaviour>();
        v->Name = name;
        v->Description = name + " on top";
        v->HasFunctions = true;
        d->VerticalAbility = v;
        d->BindAbilities();
        designs.push_back(d);
        return d;
    };
    Card& card = gs->GetCardIndex().Get(cards[1]);
    Advancement& existing = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design("Old", false), eSlot::Upper);
    existing.Active = true;
    card.AddAdvancement(AdvancementRef(existing), gs->GetAdvancementIndex());
    // Takes the same upper slot as "Old" but is not added to the card: it is the purchase still to
    // be placed, known to the prompt by its id.
    const int32_t bought = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design("New", true), eSlot::Upper).ID;

    QPointer<KTAdvancementPrioritySelectDialogRoot> priority = Make<KTAdvancementPrioritySelectDialogRoot>();
    scenes[BoardScene::AdvancementPrioritySelect] = priority;
    test::FakeMessageService service;
    QQuickItem owner;
    RoutineScheduler routines;
    ChoiceDialogs withService{&service, &owner, &routines};
    ChoiceDialogs without;
    // The board's lambda reads this pointer whenever it runs, so repointing it switches one board
    // between having the service and not.
    ChoiceDialogs* choice = &withService;
    BoardDecisionDialogs board([this](BoardScene s) -> QObject* { return scenes[s].data(); }, [this] { return gs.get(); },
                               [&] { return *choice; });
    for (bool viaService : {true, false}) {
        SCOPED_TRACE(viaService ? "with the service" : "without");
        choice = viaService ? &withService : &without;
        // Messages from an earlier pass would otherwise count in this one.
        service.messages.clear();
        Got<int32_t> got;
        auto asked = PromptOf<PriorityPrompt>(0);
        asked.AdvancementIds = {existing.ID};
        asked.PurchasedAdvancementID = bought;
        asked.TargetCardID = cards[1];
        board.OpenAdvancementPriority(asked, got.Callback());
        Settle();
        priority->SelectExisting();
        // The refused step: "Old" was chosen just before, and pressing the eclipsable "New" must
        // leave that choice standing.
        priority->SelectPurchased();
        EXPECT_EQ(priority->Choice(), KTAdvancementPrioritySelectDialogRoot::kExisting) << "the choice stays";
        if (viaService) {
            ASSERT_EQ(service.messages.size(), 1);
            EXPECT_TRUE(service.messages[0].startsWith("text of ui_advancement_selection_conflict_title | "));
            EXPECT_TRUE(service.messages[0].contains("ui_advancement_selection_conflict_existing_advancement_priorty"));
            EXPECT_FALSE(priority->conflictShown());
        } else {
            EXPECT_TRUE(service.messages.isEmpty());
            EXPECT_TRUE(priority->conflictShown());
        }
        priority->OnConfirmPressed();
        Settle();
        ASSERT_EQ(got.count, 1);
        // Confirming after the refusal answers with the id of "Old", so the conflict blocks
        // neither the dialog nor its answer.
        EXPECT_EQ(got.value, existing.ID);
    }
    // Made by this test and unknown to the fixture's destructor, so it is deleted here, while the
    // service, owner and scheduler it may have been given still exist.
    delete priority.data();
}

}  // namespace
}  // namespace kt::testing
