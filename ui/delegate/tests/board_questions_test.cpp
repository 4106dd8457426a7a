// The board's yes/no questions as the player sees them: asked by the real flows of the mounted
// mid-game board through the framework's dialog service, in a window (offscreen). A choice between
// two plays shows both answers alike; a question whose yes cannot be taken back paints yes in the
// danger colour and makes no the default.

#include "ui/delegate/tests/board_window.h"  // first: the rules headers before Qt's
#include "rules/transaction.h"

#include <QPointer>
#include <QQuickItem>

#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/dialogs/dialogs_module.h"
#include "ui/framework/scene_director.h"

namespace kt::test {
namespace {

// How a question shows its answers.
struct Look {
    bool yesDestructive = false, yesPainted = false, noDefault = false;
    bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "yesDestructive " << l.yesDestructive << ", yes painted " << l.yesPainted << ", no default "
               << l.noDefault;
}

class BoardQuestions : public BoardInWindow {
protected:
    BoardQuestions() : BoardInWindow({1920, 1080}) {}
    void BeforeShow() override {
        // The program's yes/no questions over the board, as the game's scene director shows them.
        RegisterDialogScenes(host->scenes());
        director = std::make_unique<SceneDirector>(host.host());
        host->loader().SetServices(
            {{"director", QVariant::fromValue<QObject*>(director.get())},
             {"dialogContext", QVariant::fromValue<QObject*>(&board->kit->dialogContext())}});
        service = std::make_unique<DialogService>(*director, host.host());
        BoardServices services = Delegate().Services();
        services.dialogService = service.get();
        Delegate().SetBoardServices(services);
    }
    // The board goes first: it holds the dialog service.
    void TearDown() override { board.reset(); }
    // The question the service shows once it has come up; null when none came.
    ChoiceDialogRoot* Asked() {
        if (!host.StepUntil([&] { return service->IsDialogOpen(); }, 120)) return nullptr;
        return service->CurrentChoiceDialog();
    }
    static Look LookOf(ChoiceDialogRoot& dialog) {
        QQuickItem* yes = FindItem(&dialog, QStringLiteral("yesButton"));
        QQuickItem* no = FindItem(&dialog, QStringLiteral("noButton"));
        EXPECT_TRUE(yes && no);
        return {dialog.YesDestructive(), yes && yes->property("destructive").toBool(),
                no && no->property("isDefault").toBool()};
    }

    std::unique_ptr<SceneDirector> director;
    std::unique_ptr<DialogService> service;
};

// A card's "use it now?" prompt is a choice between two plays: neither answer is painted as
// danger, and the answer still comes back.
TEST_F(BoardQuestions, ACardsPromptShowsBothAnswersAlike) {
    IUIDelegate& contract = Delegate();
    Answer answer;
    auto job = host->scheduler().Start(
        contract.Present(YesOrNo(0, "card_name_Cyrilla", "ui_cyrilla_canopy_explorer_msg"), answer), "yes or no");
    QPointer<ChoiceDialogRoot> dialog = Asked();
    ASSERT_TRUE(dialog) << "the question was not shown";
    EXPECT_EQ(LookOf(*dialog), (Look{false, false, false}));
    dialog->ChooseYes();
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }, 60));
    EXPECT_TRUE(answer.Yes());
}

// The reminder before a pass: the pass cannot be undone, so its yes is the destructive answer.
// Declined, the turn goes on.
TEST_F(BoardQuestions, APassReminderPaintsItsYesAsDanger) {
    // The seeded seat 0 has spent its harvest: it gets the means and the room to buy again, so
    // the purchase reminder is due at least.
    GameState& gs = *Delegate().State();
    Player& p = gs.Players[0];
    p.MaxAdvancementPurchase = 10;
    Currency purse;
    purse.Mana = -40;
    purse.AnimalSpirit = purse.ForestSpirit = purse.SkySpirit = purse.WildSpirit = -6;
    p.CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
    Delegate().ReloadMarkets();
    host.Steps(30);
    const std::size_t before = Delegate().Controller()->ActionLog().Entries().size();

    Delegate().Slots().PassPhase.Invoke();
    QPointer<ChoiceDialogRoot> dialog = Asked();
    ASSERT_TRUE(dialog) << "no reminder was shown";
    EXPECT_EQ(LookOf(*dialog), (Look{true, true, true}));
    dialog->ChooseNo();
    ASSERT_TRUE(host.StepUntil([&] { return dialog.isNull(); }, 120));
    host.Steps(10);
    EXPECT_EQ(Delegate().Controller()->ActionLog().Entries().size(), before) << "declined: nothing passed";
    EXPECT_EQ(gs.Turn.PlayerIdx, 0);
}

}  // namespace
}  // namespace kt::test
