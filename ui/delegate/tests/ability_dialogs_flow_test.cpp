// The spirit-to-wild, flip-amulet and ability dialogs on the board's side of the decision seam:
// each answer given on the real dialog comes out of the decision flow as the exact action it
// queues, a refused answer is shown in the dialog and never queued, and a source the dialog
// cannot show is logged and declined.

#include "ui/delegate/tests/board_fixture.h"  // first: the rules headers before Qt's

#include "controller/decision_actions.h"
#include "controller/game_controller.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/json_io.h"
#include "engine/log.h"
#include "rules/amulet_ability.h"
#include "rules/tarn_card.h"
#include "rules/transaction.h"
#include "rules/events/game_events.h"
#include "ui/delegate/amulet_use.h"
#include "ui/delegate/board_decision_dialogs.h"
#include "ui/delegate/tests/queued_actions.h"
#include "ui/delegate/decision_flows.h"
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/amulet_dialogs.h"
#include "ui/dialogs/flip_amulet_dialog.h"
#include "ui/dialogs/spirit_to_wild_dialog.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/host.h"

namespace kt::test {
namespace {

template <class A>
std::string TextOf(const A& action) {
    return Text(static_cast<const IGameAction&>(action));
}

class AbilityDialogsFlowTest : public ::testing::Test {
protected:
    AbilityDialogsFlowTest() {
        std::string error;
        looks = CardLooks::Load(SourceDir() / "assets/ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        visuals = std::make_unique<CardVisualsManager>(looks, host->tweens());
        context.localise = [](const QString& key) { return "text of " + key; };
        host->tweens().SetUseSmoothDeltaTime(false);
        services.cards = CardViewServices{&host->tweens(), &looks, visuals.get(),
                                          [](std::string_view k) { return std::string(k); }, false};
        services.context = &context;
        config = AIConfig(2, 11, false, {ePlayerType::Human, ePlayerType::Human});
        game = NewGame(config, nullptr);
        game.Controller->AddActionHandler(&veto);
        state = game.State.get();
        Player& p = Seat();
        for (int i = 0; i < 2 && !p.Deck.empty(); ++i) {
            p.Field.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        // One spare spirit of each kind this turn, so that every row can be chosen.
        p.CurrentTurnTransactions.push_back(Transaction(
            Currency{}.With(&Currency::AnimalSpirit, -1).With(&Currency::SkySpirit, -1).With(&Currency::ForestSpirit, -1),
            Transaction::ePCardType::AbilityInvokation));
        spirit = new KTPlayerResourceModifyDialogRoot(services, host->container());
        flip = new KTFlipAmuletDialogRoot(services, host->container());
        scenes[BoardScene::PlayerResourceModify] = spirit;
        scenes[BoardScene::FlipAmulet] = flip;
        flows.Attach(*state, *game.Controller);
    }
    ~AbilityDialogsFlowTest() override {
        host->scheduler().StopAll();
        delete spirit.data();
        delete flip.data();
    }

    Player& Seat() { return state->Players[0]; }
    Card& Asking() { return Seat().Field[0].GetCard(state->GetCardIndex()); }
    int32_t LogSize() const { return game.Controller->ActionLog().Size(); }
    std::vector<std::string> QueuedSince(int32_t from) const {
        std::vector<std::string> out;
        const auto& entries = game.Controller->ActionLog().Entries();
        for (std::size_t i = static_cast<std::size_t>(from); i < entries.size(); ++i) out.push_back(Text(*entries[i]->Action));
        return out;
    }
    // Runs the decision until its dialog is up, answers on the dialog, runs it to its end, and
    // gives what it queued.
    std::vector<std::string> Run(Routine r, DecisionDialogRoot* dialog, const std::function<void()>& answer) {
        const int32_t before = LogSize();
        auto job = host->scheduler().Start(std::move(r), "decision");
        EXPECT_TRUE(host.StepUntil([&] { return dialog->IsOpen() && !dialog->IsTransitioning(); }, 120));
        answer();
        EXPECT_TRUE(host.StepUntil([&] { return !job->Running(); }, 120)) << "the decision never ended";
        return QueuedSince(before);
    }
    // Gives the seat an amulet of its own, on its used side.
    int32_t GiveAmulet() {
        auto d = std::make_shared<AmuletData>();
        d->ObjectName = d->Name = "Ember";
        d->ActiveAbility = std::make_shared<AmuletActiveAbilityBehaviour>();
        d->UsedAbility = std::make_shared<AmuletUsedAbilityBehaviour>();
        amuletData.push_back(d);
        Amulet& a = state->GetAmuletIndex().Add(Amulet::Create(state->GetAmuletIndex().GetNextId(), d.get()));
        Seat().AmuletRef = AmuletRef(a);
        return a.ID;
    }

    kt::testing::UiTestHost host;
    InputContextManager focus;
    DialogContext context{host.host(), focus};
    CardLooks looks;
    std::unique_ptr<CardVisualsManager> visuals;
    DecisionDialogServices services;
    std::shared_ptr<GameConfig> config;
    Game game;
    GameState* state = nullptr;
    Veto veto;
    std::vector<std::shared_ptr<AmuletData>> amuletData;
    std::map<BoardScene, QPointer<QObject>> scenes;
    BoardDecisionDialogs dialogs{[this](BoardScene s) -> QObject* {
                                     const auto it = scenes.find(s);
                                     return it == scenes.end() ? nullptr : it->second.data();
                                 },
                                 [this] { return state; }};
    DecisionFlows flows{&dialogs, {}};
    QPointer<KTPlayerResourceModifyDialogRoot> spirit;
    QPointer<KTFlipAmuletDialogRoot> flip;
};

TEST_F(AbilityDialogsFlowTest, EachSpiritChosenOnTheDialogQueuesItsWildExchange) {
    const Currency cost = Currency{}.With(&Currency::Mana, 1);
    Card& asking = Asking();
    const int32_t a = asking.ID, N = kNullCardId;
    const ePCard C = ePCard::Card;
    auto mod = [](int32_t Currency::*given) { return Currency{}.With(given, -1).With(&Currency::WildSpirit, 1); };
    struct Row {
        std::string name;
        std::function<void()> answer;
        std::string queued;
    };
    using R = KTPlayerResourceModifyDialogRoot;
    const std::vector<Row> rows = {
        {"animal", [&] { spirit->SelectResource(R::Animal), spirit->OnCompletePressed(); },
         TextOf(DecisionResourceModAction(0, N, mod(&Currency::AnimalSpirit), C, a))},
        {"sky after animal", [&] { spirit->SelectResource(R::Animal), spirit->SelectResource(R::Sky), spirit->OnCompletePressed(); },
         TextOf(DecisionResourceModAction(0, N, mod(&Currency::SkySpirit), C, a))},
        {"forest", [&] { spirit->SelectResource(R::Forest), spirit->OnCompletePressed(); },
         TextOf(DecisionResourceModAction(0, N, mod(&Currency::ForestSpirit), C, a))},
        {"exit", [&] { spirit->OnCancelPressed(); }, TextOf(DecisionResourceModAction(0, N, Currency::Zero, C, a))},
        {"closed from outside", [&] { dialogs.Close(PromptFamily::SpiritToWild); },
         TextOf(DecisionResourceModAction(0, N, Currency::Zero, C, a))},
    };
    for (const Row& row : rows) {
        const auto queued = Run(flows.RunSunstoneAerieDialog(Seat(), asking, cost), spirit, row.answer);
        ASSERT_EQ(queued.size(), 1u) << row.name;
        EXPECT_EQ(queued[0], row.queued) << row.name;
        host.Steps(30);
    }
}

TEST_F(AbilityDialogsFlowTest, TheFlipAmuletAnswerQueuesTheTokensSide) {
    config->EnableAmuletsPerExpansion = Expansions::Skyloom;
    const int32_t amulet = GiveAmulet();
    // An Advancement of the seat's field asks, as the cards that flip the token do.
    Advancement& asking = Asking().AdvancementRefs()[0].GetAdvancement(state->GetAdvancementIndex());
    const int32_t a = asking.ID;
    struct Row {
        bool yes;
        std::string queued;
    };
    const std::vector<Row> rows = {
        {true, TextOf(DecisionManaTokenAction(0, eAmuletState::Active, ePCard::Advancement, a))},
        {false, TextOf(DecisionManaTokenAction(0, eAmuletState::Used, ePCard::Advancement, a))},
    };
    for (const Row& row : rows) {
        const auto queued = Run(flows.RunFlipManaTokenDialog(Seat(), asking), flip, [&] {
            EXPECT_TRUE(flip->AmuletsShown());
            EXPECT_FALSE(flip->titleText().isEmpty()) << "titled with the asking Advancement's name";
            EXPECT_EQ(flip->messageText().toStdString(), "ui_flip_amulet_msg") << "the flows' text hook is unset here";
            row.yes ? flip->ChooseYes() : flip->ChooseNo();
        });
        ASSERT_EQ(queued.size(), 1u) << row.yes;
        EXPECT_EQ(queued[0], row.queued) << row.yes;
        EXPECT_EQ(state->GetAmuletIndex().Get(amulet).State, Amulet::AmuletState::Used)
            << "the dialog never turns the amulet; only the queued action will";
        host.Steps(30);
    }
}

// The rules refuse the answer: it is never queued, the dialog opens again with the reason shown,
// and the next answer the rules accept is queued once.
TEST_F(AbilityDialogsFlowTest, ARefusedAnswerIsShownInTheDialogAndNotQueued) {
    Card& asking = Asking();
    const int32_t before = LogSize();
    auto job = host->scheduler().Start(flows.RunSunstoneAerieDialog(Seat(), asking, Currency::Zero), "decision");
    ASSERT_TRUE(host.StepUntil([&] { return spirit->IsOpen() && !spirit->IsTransitioning(); }, 120));
    EXPECT_EQ(spirit->RefusalText(), QString());
    veto.on = true;
    spirit->SelectResource(KTPlayerResourceModifyDialogRoot::Sky);
    spirit->OnCompletePressed();
    ASSERT_TRUE(host.StepUntil([&] { return spirit->IsOpen() && !spirit->IsTransitioning(); }, 120)) << "asked again";
    EXPECT_EQ(LogSize(), before);
    EXPECT_EQ(spirit->RefusalText(), QStringLiteral("text of ui_answer_refused"));
    EXPECT_EQ(spirit->SelectedRow(), -1) << "the new question starts afresh";
    veto.on = false;
    spirit->SelectResource(KTPlayerResourceModifyDialogRoot::Animal);
    spirit->OnCompletePressed();
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }, 120));
    const auto queued = QueuedSince(before);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], TextOf(DecisionResourceModAction(
                             0, kNullCardId, Currency{}.With(&Currency::AnimalSpirit, -1).With(&Currency::WildSpirit, 1),
                             ePCard::Card, asking.ID)));
}

// An amulet cannot ask for the spirit-to-wild exchange: the dialog logs the unknown source type
// and answers "cancelled", and the flow queues the declined exchange.
TEST_F(AbilityDialogsFlowTest, AnUnknownSourceTypeIsLoggedAndDeclined) {
    GiveAmulet();
    Amulet& amulet = Seat().AmuletRef->GetAmulet(state->GetAmuletIndex());
    ScopedLogCapture log;
    const int32_t before = LogSize();
    auto job = host->scheduler().Start(flows.RunSunstoneAerieDialog(Seat(), amulet, Currency::Zero), "decision");
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }, 60));
    EXPECT_FALSE(spirit->IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error, "Sunstone Aerie dialog called with unknown source type"), 1);
    const auto queued = QueuedSince(before);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], TextOf(DecisionResourceModAction(0, kNullCardId, Currency::Zero, ePCard::Amulet, amulet.ID)));
}

// What the amulet dialog's listeners hear of it: the lessons that open the amulet wait on this.
class AmuletShownRecorder final : public IGameEventHandler {
public:
    Routine ProcessGameEvent(GameEventPtr e) override {
        if (const auto* t = dynamic_cast<const ToggleShowAmulet*>(e.get())) shown.push_back(t->IsAmuletVisible);
        co_return;
    }
    std::vector<bool> shown;
};

// The amulet pressed on the board raises the dialog's showing on the game's bus, and its going
// when it is dismissed; a press the board ignores raises nothing.
TEST_F(AbilityDialogsFlowTest, TheAmuletDialogsShowingAndGoingReachTheGamesBus) {
    config->EnableAmuletsPerExpansion = Expansions::Skyloom;
    GiveAmulet();
    QPointer<KTAmuletDialogRoot> amulet = new KTAmuletDialogRoot(services, host->container());
    AmuletUse use{AmuletUse::Board{[this] { return state; }, [this] { return game.Controller.get(); },
                                   [&] { return amulet.data(); }, [this] { return &host->scheduler(); }}};
    AmuletShownRecorder heard;
    state->Context().Events.AddHandler(&heard);
    // Twice: the lesson opens and closes it, then opens it again.
    for (int time = 0; time < 2; ++time) {
        heard.shown.clear();
        ASSERT_TRUE(use.DoAmuletPressed(0)) << time;
        EXPECT_TRUE(host.StepUntil([&] { return amulet->IsOpen() && !amulet->IsTransitioning(); }, 120)) << time;
        EXPECT_EQ(heard.shown, std::vector<bool>{true}) << time;
        amulet->OnCancelPressed();
        EXPECT_TRUE(host.StepUntil([&] { return !amulet->IsOpen() && !amulet->IsTransitioning(); }, 120)) << time;
        EXPECT_EQ(heard.shown, (std::vector<bool>{true, false})) << time;
    }
    heard.shown.clear();
    EXPECT_FALSE(use.DoAmuletPressed(7)) << "no such seat";
    host.Steps(5);
    EXPECT_TRUE(heard.shown.empty());
    state->Context().Events.RemoveHandlers();
    host->scheduler().StopAll();
    delete amulet.data();
}

}  // namespace
}  // namespace kt::test
