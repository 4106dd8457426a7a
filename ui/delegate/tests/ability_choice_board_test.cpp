// The ability choice behind the decision seam: the board's adapter opens the real dialog for the
// pressed card and hands each answer on with exactly the fields the pressed row names.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "rules/events/game_events.h"
#include "ui/delegate/board_decision_dialogs.h"
#include "rules/tarn_card.h"
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/spirit_to_wild_dialog.h"
#include "ui/dialogs/tests/ability_cards.h"

namespace kt::testing {
namespace {

AbilityPrompt AbilityOn(int32_t card) {
    auto p = PromptOf<AbilityPrompt>(0);
    p.CardID = card;
    return p;
}

SpiritToWildPrompt SpiritToWildOf(const PromptSource& asking, const Currency& held) {
    auto p = PromptOf<SpiritToWildPrompt>(0, asking);
    p.Available = held;
    return p;
}

// The ability choice through the board's adapter: each answer arrives as the seam's answer with
// exactly the fields the pressed row names.
TEST_F(DecisionDialogsTest, TheAbilityChoiceAnswersThroughTheBoardsDialogs) {
    QPointer<KTSelectAdvancementDialogRoot> ability = Make<KTSelectAdvancementDialogRoot>();
    // The scene lookup captures the QPointer by reference and gives null for any other scene, so a
    // request for the wrong dialog cannot reach this one.
    BoardDecisionDialogs board{[&](BoardScene s) -> QObject* {
                                   return s == BoardScene::SelectAdvancement ? ability.data() : nullptr;
                               },
                               [this] { return gs.get(); }};
    AbilityCards cards{*gs, designs};
    const int32_t card = cards.Card(0, {true, true}, true);
    const std::vector<int32_t> advs = cards.AdvancementsOf(card);
    const int32_t leader = AddLeader("Chief");
    const int32_t leaderCard = cards.LeaderCard(0, leader);
    for (int i = 0; i < 2; ++i) AddCard(0);
    using K = AbilityAnswer::Kind;
    struct Row {
        std::string name;
        int32_t card;
        std::function<void()> press;
        AbilityAnswer want;
    };
    // Finds the nth option of one kind, counting from 0. The && leaves nth alone for options of
    // other kinds, so row(Inline, 1) skips the first inline option and returns the second. The
    // presses below use the result unchecked, so the option has to exist.
    auto row = [&](int kind, std::size_t nth) {
        for (AbilityOption* o : ability->Options())
            if (o->kind() == kind && nth-- == 0) return o;
        // The cast keeps both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<AbilityOption*>(nullptr);
    };
    // The presses are closures so that the options are looked up only once the dialog is open for
    // that row's card. Both option rows expect advs[1], and only Vertical tells their answers
    // apart; the upgrade row expects the leader's ID in AdvancementID and needs no activate press.
    const std::vector<Row> rows = {
        {"second Advancement", card, [&] { row(AbilityOption::Inline, 1)->OnPressed(), ability->OnActivatePressed(); },
         {K::Advancement, advs[1], false, false}},
        {"vertical ability", card, [&] { row(AbilityOption::Vertical, 0)->OnPressed(), ability->OnActivatePressed(); },
         {K::Advancement, advs[1], true, false}},
        {"leader upgrade", leaderCard, [&] { ability->OnUpgradePressed(); }, {K::UpgradeLeader, leader, false, false}},
    };
    gs->Turn.Phase = Turn::ePhase::Harvest;
    for (const Row& r : rows) {
        std::optional<AbilityAnswer> got;
        // Counted as well as stored, since a second answer would otherwise just overwrite the
        // first unnoticed.
        int count = 0;
        board.OpenSelectAbility(AbilityOn(r.card), [&](std::optional<AbilityAnswer> a) { ++count, got = a; });
        Settle();
        EXPECT_TRUE(board.IsActive(PromptFamily::SelectAbility)) << r.name;
        r.press();
        Settle();
        ASSERT_EQ(count, 1) << r.name;
        // An empty optional means cancelled. This has to be an ASSERT, because the lines below
        // dereference the answer.
        ASSERT_TRUE(got) << r.name;
        EXPECT_EQ(got->Chosen, r.want.Chosen) << r.name;
        EXPECT_EQ(got->AdvancementID, r.want.AdvancementID) << r.name;
        EXPECT_EQ(got->Vertical, r.want.Vertical) << r.name;
        EXPECT_EQ(got->HasTempAbility, r.want.HasTempAbility) << r.name;
    }
    int cancelled = 0;
    // Only an empty answer counts here: a real one adds 0 and a repeated cancel gives 2, so either
    // would fail the check for 1.
    board.OpenSelectAbility(AbilityOn(card), [&](std::optional<AbilityAnswer> a) { cancelled += a ? 0 : 1; });
    Settle();
    ability->OnCancelPressed();
    Settle();
    EXPECT_EQ(cancelled, 1);
    // Deleting the dialog clears the QPointer, so the board's scene lookup yields null from here
    // on.
    delete ability.data();
}

// The spirit-to-wild request shows the Tarn card or the field card its asking card resolved to;
// an asking card that resolved to neither is the dialog's to refuse.
TEST_F(DecisionDialogsTest, TheSpiritToWildRequestShowsWhatTheAskingCardResolvedTo) {
    QPointer<KTPlayerResourceModifyDialogRoot> spirit = Make<KTPlayerResourceModifyDialogRoot>();
    BoardDecisionDialogs board{[&](BoardScene s) -> QObject* {
                                   return s == BoardScene::PlayerResourceModify ? spirit.data() : nullptr;
                               },
                               [this] { return gs.get(); }};
    TarnCardData tarnData;
    tarnData.ObjectName = tarnData.Name = "Aerie";
    tarnData.CardVisualsTemplate = "TarnCardVisuals";
    const int32_t tarn = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &tarnData)).ID;
    const int32_t card = AddCard(0);
    PromptSource fromTarn;
    fromTarn.Type = ePCard::TarnCard;
    // A Tarn card names itself twice, as the asking source and as the card to show; the
    // Advancement below has an ID of its own and names its carrying card in CardID.
    fromTarn.ID = fromTarn.TarnCardID = tarn;
    PromptSource fromAdvancement;  // an Advancement asks: its carrying card is shown
    fromAdvancement.Type = ePCard::Advancement;
    fromAdvancement.ID = 77;
    fromAdvancement.CardID = card;
    PromptSource unresolved;
    // Only the type and its own ID are filled in. TarnCardID and CardID are left as they were, so
    // the prompt names no card to show.
    unresolved.Type = ePCard::Amulet;
    unresolved.ID = 3;
    struct Case {
        std::string name;
        PromptSource asking;
        // Otherwise the view kind expected from Source(). The loop picks the refusal branch by the
        // sign, so an expected kind must not be negative.
        int shownAs;  // -1: cancelled
    };
    const std::vector<Case> cases = {{"Tarn card", fromTarn, DialogSourceViews::Tarn},
                                     {"Advancement on a card", fromAdvancement, DialogSourceViews::FieldCard},
                                     {"unresolved amulet", unresolved, -1}};
    // The same holding goes into each case, so the asking source is the only thing that differs.
    const Currency held = Currency{}.With(&Currency::AnimalSpirit, 1);
    for (const Case& c : cases) {
        int answers = 0;
        board.OpenSpiritToWild(SpiritToWildOf(c.asking, held), [&](std::optional<Currency>) { ++answers; });
        // There is no Settle before these checks: the refusal has to arrive while OpenSpiritToWild
        // is still running. The case ends here because no dialog is open to cancel.
        if (c.shownAs < 0) {
            EXPECT_EQ(answers, 1) << c.name << ": cancelled at once";
            EXPECT_FALSE(spirit->IsOpen()) << c.name;
            continue;
        }
        // No answer may come before the press. The cancel below then has to bring exactly one,
        // which shows that the callback was kept while the dialog was up.
        EXPECT_EQ(answers, 0) << c.name;
        EXPECT_EQ(spirit->Source()->kind(), c.shownAs) << c.name;
        spirit->OnCancelPressed();
        Settle();
        EXPECT_EQ(answers, 1) << c.name;
    }
    delete spirit.data();
}

// What the leader's upgrade dialog's listeners hear of it: the Leaders lesson waits on this.
class UpgradeShownRecorder final : public IGameEventHandler {
public:
    Routine ProcessGameEvent(GameEventPtr e) override {
        // The bus delivers events by their base type, so the cast picks out the one kind of
        // interest and lets the others pass. The values are kept in order of arrival, so a
        // missing, repeated or swapped event changes the list.
        if (const auto* t = dynamic_cast<const ToggleShowUpgradeLeaderDialog*>(e.get()))
            shown.push_back(t->IsDialogVisible);
        // Nothing is awaited, but the co_return is what makes this body a coroutine that can
        // return a Routine.
        co_return;
    }
    std::vector<bool> shown;
};

// The ability choice opened on a card that carries a leader raises the upgrade dialog's showing
// and its going (upgraded or cancelled) on the game's bus; on any other card it raises nothing.
TEST_F(DecisionDialogsTest, TheLeadersUpgradeDialogsShowingAndGoingReachTheGamesBus) {
    QPointer<KTSelectAdvancementDialogRoot> ability = Make<KTSelectAdvancementDialogRoot>();
    // Handed to the board through ChoiceDialogs and moved on by hand with Tick, so the test
    // decides when routines started on it get their turn.
    RoutineScheduler routines;
    BoardDecisionDialogs board{[&](BoardScene s) -> QObject* {
                                   return s == BoardScene::SelectAdvancement ? ability.data() : nullptr;
                               },
                               [this] { return gs.get(); }, [&] { return ChoiceDialogs{nullptr, nullptr, &routines}; }};
    AbilityCards cards{*gs, designs};
    const int32_t plain = cards.Card(0, {true, true}, true);
    const int32_t leaderCard = cards.LeaderCard(0, AddLeader("Chief"));
    UpgradeShownRecorder heard;
    // The bus is given the address of a local, so the handler has to be removed before this test
    // returns; the game belongs to the fixture and outlives it.
    gs->Context().Events.AddHandler(&heard);
    gs->Turn.Phase = Turn::ePhase::Harvest;
    struct Row {
        std::string name;
        int32_t card;
        std::function<void()> close;
        std::vector<bool> heard;
    };
    // True stands for the dialog showing and false for its going, so both ways of closing expect
    // the same pair. The plain card expects an empty list although its ability dialog does open,
    // which the IsActive check in the loop confirms.
    const std::vector<Row> rows = {
        {"upgraded", leaderCard, [&] { ability->OnUpgradePressed(); }, {true, false}},
        {"cancelled", leaderCard, [&] { ability->OnCancelPressed(); }, {true, false}},
        {"no leader", plain, [&] { ability->OnCancelPressed(); }, {}},
    };
    for (const Row& r : rows) {
        // One recorder serves all the rows. Without the clear, the second row would compare true,
        // false, true, false with its own pair.
        heard.shown.clear();
        int answers = 0;
        board.OpenSelectAbility(AbilityOn(r.card), [&](std::optional<AbilityAnswer>) { ++answers; });
        Settle();
        // Opening and closing are each followed by Settle and then a Tick, so that routines
        // started by either step can run before the recorded list is compared.
        routines.Tick();
        EXPECT_TRUE(board.IsActive(PromptFamily::SelectAbility)) << r.name;
        r.close();
        Settle();
        routines.Tick();
        EXPECT_EQ(answers, 1) << r.name;
        EXPECT_EQ(heard.shown, r.heard) << r.name;
    }
    gs->Context().Events.RemoveHandlers();
    // Routines still waiting are stopped while the dialog and the recorder exist, so none can
    // resume after the delete below.
    routines.StopAll();
    delete ability.data();
}

}  // namespace
}  // namespace kt::testing
