// The discount Advancement and currency exchange decisions answered through their real dialogs
// on the board's seam, over a game with its controller: what the player does in the sandbox is
// what is queued, the game is untouched until then, and an answer the rules refuse is shown and
// asked again instead of reaching the log.

#include <gtest/gtest.h>

#include "controller/decision_actions.h"
#include "controller/tests/controller_test_support.h"

#include <QPointer>

#include "engine/scheduler.h"
#include "ui/delegate/board_decision_dialogs.h"
#include "ui/delegate/decision_flows.h"
#include "ui/delegate/tests/queued_actions.h"
#include "ui/dialogs/currency_exchange_dialog.h"
#include "ui/dialogs/discount_dialog.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt {
using namespace kt::test;
namespace {

// The board's two dialogs on a hand-stepped host, with the shipped card looks.
class BoardDiscountFlowTest : public ::testing::Test {
protected:
    // Builds from the inside out: looks, dialog context and card visuals first, then the game,
    // then the dialogs that borrow all of these through services, and last the flows, which need
    // the finished game.
    BoardDiscountFlowTest() {
        std::string error;
        looks = CardLooks::Load(SourceDir() / "assets/ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        context = std::make_unique<DialogContext>(host.host(), focus);
        // The key stays readable in the result, so a test can tell which text was asked for
        // without loading a language.
        context->localise = [](const QString& key) { return "text of " + key; };
        host->tweens().SetUseSmoothDeltaTime(false);
        visuals = std::make_unique<CardVisualsManager>(looks, host->tweens());
        services.cards = CardViewServices{&host->tweens(), &looks, visuals.get(),
                                          [](std::string_view key) { return "[*" + std::string(key) + "*]"; }, true};
        services.context = context.get();
        game = NewGame(AIConfig(2, 11, false, {ePlayerType::Human, ePlayerType::Human}), nullptr);
        game.Controller->AddActionHandler(&veto);
        state = game.State.get();
        Player& p = state->Players[0];
        // Moves up to three cards from the back of the deck to the field, since an Advancement
        // needs a field card to go on and the exchange needs resources to spend. Asking relies on
        // at least one having been moved.
        for (int i = 0; i < 3 && !p.Deck.empty(); ++i) {
            p.Field.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        // Empty market slots are skipped, so commons holds nothing but Advancements that can be
        // offered.
        for (const auto& slot : state->Commons.Level1Advancements.Slots)
            if (slot) commons.push_back(*slot);
        discount = new KTDiscountAdvancementDialogRoot(services, host->container());
        exchange = new KTCurrencyExchangeDialogRoot(services, host->container());
        flows.Attach(*state, *game.Controller);
    }
    // The dialogs use services, visuals and the host, so they go here, before member destruction
    // starts. Deleting through a QPointer does nothing if the dialog has already been destroyed.
    ~BoardDiscountFlowTest() override {
        delete discount.data();
        delete exchange.data();
    }

    // The asking card is the first field card of player 0, returned by reference and not as a
    // copy. The field must not be empty.
    Card& Asking() { return state->Players[0].Field[0].GetCard(state->GetCardIndex()); }
    int32_t LogSize() const { return game.Controller->ActionLog().Size(); }
    // Entries are compared through Text, which leaves out the UID, so an action built in a test
    // equals the logged one despite its place in the log.
    std::vector<std::string> QueuedSince(int32_t from) const {
        std::vector<std::string> out;
        const auto& entries = game.Controller->ActionLog().Entries();
        for (std::size_t i = static_cast<std::size_t>(from); i < entries.size(); ++i) out.push_back(Text(*entries[i]->Action));
        return out;
    }
    // Frames of the board and of the flow until `done`, at most two seconds' worth.
    bool Until(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Each round runs the flow first and then the host's frame.
        for (int i = 0; i < 120 && !done(); ++i) {
            scheduler.Tick();
            host.Step();
        }
        return done();
    }
    // Being open is not enough: the opening transition has to end as well before a test starts
    // pressing things.
    bool Shown(DecisionDialogRoot* d) {
        return Until([d] { return d->IsOpen() && !d->IsTransitioning(); });
    }
    // Lifts the first Advancement that some field card may take and places it there.
    std::optional<DiscountPlacement> PlaceFirstThatFits() {
        // Pressing an offered entry lifts it, and the field entries then tell whether they can
        // take it. If none can, it is put back before the next is tried. The result is empty when
        // nothing fits anywhere.
        for (auto* e : discount->OfferedEntries()) {
            e->OnPressed();
            for (auto* f : discount->FieldEntries())
                if (f->IsValidTarget()) {
                    f->OnPressed();
                    return discount->Sandbox()->Placements().front();
                }
            discount->CancelPurchaseAdvancement();
        }
        return std::nullopt;
    }

    testing::UiTestHost host;
    InputContextManager focus;
    std::unique_ptr<DialogContext> context;
    CardLooks looks;
    std::unique_ptr<CardVisualsManager> visuals;
    DecisionDialogServices services;
    Game game;
    GameState* state = nullptr;
    Veto veto;
    std::vector<AdvancementRef> commons;
    QPointer<KTDiscountAdvancementDialogRoot> discount;
    QPointer<KTCurrencyExchangeDialogRoot> exchange;
    // The lambdas go through this and read the members when they are called. That matters because
    // state and both dialogs are still null at this point and are set later, in the constructor's
    // body.
    BoardDecisionDialogs board{[this](BoardScene s) -> QObject* {
                                   if (s == BoardScene::DiscountAdvancement) return discount.data();
                                   if (s == BoardScene::CurrencyExchange) return exchange.data();
                                   return nullptr;
                               },
                               [this] { return state; }};
    DecisionFlows flows{&board, {}};
    // Declared last and so destroyed first: a routine left unfinished goes before the flows and
    // the board it works with.
    RoutineScheduler scheduler;
};

using Obtain = DecisionObtainDiscountedAdvancementAction;

TEST_F(BoardDiscountFlowTest, TheFreePlacementMadeInTheSandboxIsWhatIsQueued) {
    ASSERT_FALSE(commons.empty());
    Card& asking = Asking();
    // The hash is compared after the placement but before Complete, the moment at which a sandbox
    // that wrote through to the game would show.
    const uint32_t hash = state->GetHash();
    const int32_t before = LogSize();
    auto job = scheduler.Start(flows.RunFreeAdvancementDialog(commons, true, state->Players[0], asking), "free");
    ASSERT_TRUE(Shown(discount));
    const std::optional<DiscountPlacement> p = PlaceFirstThatFits();
    ASSERT_TRUE(p) << "no offered Advancement fits a field card of the seeded game";
    EXPECT_EQ(state->GetHash(), hash) << "the sandbox wrote the game";
    discount->OnCompletePressed();
    ASSERT_TRUE(Until([&] { return !job->Running(); }));
    // The expected action carries the full listed cost of the Advancement, even though the player
    // was offered it for free.
    const int32_t cost = state->GetAdvancementIndex().Get(p->advancementId).Data().Cost;
    EXPECT_EQ(QueuedSince(before),
              std::vector<std::string>{Text(Obtain(0, p->advancementId, p->targetCardId, p->indexInCard, cost,
                                                   Transaction::ePCardType::Advancement, ePCard::Card, asking.ID))});
}

TEST_F(BoardDiscountFlowTest, ACancelledSandboxQueuesTheDeclinedFormAndLeavesTheGame) {
    Card& asking = Asking();
    const uint32_t hash = state->GetHash();
    const int32_t before = LogSize();
    auto job = scheduler.Start(
        flows.RunObtainDiscountedAdvancementDialog(commons, 2, state->Players[0], asking, asking), "discount");
    ASSERT_TRUE(Shown(discount));
    // The result is ignored on purpose: cancelling has to give the same answer whether or not
    // something was placed, and a placement made here must leave no trace.
    PlaceFirstThatFits();
    discount->OnCancelPressed();
    ASSERT_TRUE(Until([&] { return !job->Running(); }));
    EXPECT_EQ(state->GetHash(), hash);
    // Declining is still an answer and is logged as one action, with advancement id 0, no target
    // card and the AbilityInvokation type. The asking card's ID appears twice, just as the card
    // was passed twice when the dialog was opened.
    EXPECT_EQ(QueuedSince(before), std::vector<std::string>{Text(Obtain(0, 0, kNullCardId, 0, 0,
                                                                        Transaction::ePCardType::AbilityInvokation,
                                                                        ePCard::Card, asking.ID, asking.ID))});
}

TEST_F(BoardDiscountFlowTest, AnAnswerTheRulesRefuseIsShownAndAskedAgainNeverQueued) {
    Card& asking = Asking();
    const int32_t before = LogSize();
    auto job = scheduler.Start(flows.RunFreeAdvancementDialog(commons, false, state->Players[0], asking), "free");
    ASSERT_TRUE(Shown(discount));
    ASSERT_TRUE(PlaceFirstThatFits());
    // Set after the placement, so the refusal meets the finished answer and not the player's moves
    // in the sandbox.
    veto.on = true;
    discount->OnCompletePressed();
    // Hidden, refused, and open again with the reason, for another answer.
    ASSERT_TRUE(Until([&] { return !discount->IsOpen(); }));
    ASSERT_TRUE(Shown(discount));
    EXPECT_EQ(discount->RefusalText(), "text of ui_answer_refused");
    // The reopened dialog starts from an empty sandbox, so the refused placement has to be made
    // anew.
    EXPECT_TRUE(discount->Sandbox()->Placements().empty());
    EXPECT_EQ(LogSize(), before);
    veto.on = false;
    const std::optional<DiscountPlacement> p = PlaceFirstThatFits();
    ASSERT_TRUE(p);
    discount->OnCompletePressed();
    ASSERT_TRUE(Until([&] { return !job->Running(); }));
    // One entry in all: the refused attempt left nothing behind, and the accepted one was queued
    // once.
    EXPECT_EQ(QueuedSince(before).size(), 1u);
}

TEST_F(BoardDiscountFlowTest, TheTokensChosenInTheExchangeAreWhatIsQueued) {
    Card& asking = Asking();
    const Currency available = state->Players[0].AvailableResources(*state);
    ASSERT_GT(available.Mana, 0) << "the seeded field yields no mana";
    // Two mana make one point, and the integer division drops an odd one: 4 mana give 2 points, 3
    // give 1.
    const CurrencyMapFunc vp = [](Currency c) { return Currency{}.With(&Currency::TurnVP, c.Mana / 2); };
    const int32_t before = LogSize();
    auto job = scheduler.Start(flows.RunCurrencyExchangeDialog(vp, eAbilityBenefits::Mana, 2, 4, eAbilityBenefits::TurnVP,
                                                              state->Players[0], asking),
                               "exchange");
    ASSERT_TRUE(Shown(exchange));
    // Mana alone: the most the allowance takes in steps of two is chosen at once.
    const int32_t allowance = std::min(available.Mana, 4);
    const Currency chosen = Currency{}.With(&Currency::Mana, allowance / 2 * 2);
    // No token was pressed, so this is the dialog's own opening choice.
    EXPECT_EQ(exchange->Chosen(), chosen);
    EXPECT_EQ(exchange->PreviewVP(), vp(chosen).TurnVP);
    exchange->OnCompletePressed();
    ASSERT_TRUE(Until([&] { return !job->Running(); }));
    // The queued action carries what the exchange yields, vp(chosen), and not the mana given for
    // it.
    EXPECT_EQ(QueuedSince(before),
              std::vector<std::string>{Text(DecisionResourceModAction(0, kNullCardId, vp(chosen), ePCard::Card, asking.ID))});
}

}  // namespace
}  // namespace kt
