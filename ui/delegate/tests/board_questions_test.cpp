// The board's yes/no questions as the player sees them: asked by the real flows of the mounted
// mid-game board through the framework's dialog service, in a window (offscreen). A choice between
// two plays shows both answers alike; a question whose yes cannot be taken back paints yes in the
// danger colour and makes no the default.

#include "ui/delegate/tests/windowed_board.h"  // first: the rules headers before Qt's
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

class BoardQuestions : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's yes/no questions over the board, as the game's scene director shows them.
        RegisterDialogScenes((*w.host)->scenes());
        director = std::make_unique<SceneDirector>(w.host->host());
        (*w.host)->loader().SetServices(
            {{"director", QVariant::fromValue<QObject*>(director.get())},
             {"dialogContext", QVariant::fromValue<QObject*>(&w.board->kit->dialogContext())}});
        service = std::make_unique<DialogService>(*director, w.host->host());
        BoardServices services = D().Services();
        services.dialogService = service.get();
        D().SetBoardServices(services);
        ASSERT_TRUE(w.Show());
    }
    void TearDown() override { w.board.reset(); }
    UIDelegate& D() { return w.D(); }
    // The question the service shows once it has come up; null when none came.
    ChoiceDialogRoot* Asked() {
        if (!w.host->StepUntil([&] { return service->IsDialogOpen(); }, 120)) return nullptr;
        return service->CurrentChoiceDialog();
    }
    static Look LookOf(ChoiceDialogRoot& dialog) {
        QQuickItem* yes = FindItem(&dialog, QStringLiteral("yesButton"));
        QQuickItem* no = FindItem(&dialog, QStringLiteral("noButton"));
        EXPECT_TRUE(yes && no);
        return {dialog.YesDestructive(), yes && yes->property("destructive").toBool(),
                no && no->property("isDefault").toBool()};
    }

    WindowedBoard w{{1920, 1080}};
    std::unique_ptr<SceneDirector> director;
    std::unique_ptr<DialogService> service;
};

// A card's "use it now?" prompt is a choice between two plays: neither answer is painted as
// danger, and the answer still comes back.
TEST_F(BoardQuestions, ACardsPromptShowsBothAnswersAlike) {
    IUIDelegate& contract = D();
    auto answer = contract.RunLocalisedChoiceDialog("card_name_Cyrilla", "ui_cyrilla_canopy_explorer_msg");
    QPointer<ChoiceDialogRoot> dialog = Asked();
    ASSERT_TRUE(dialog) << "the question was not shown";
    EXPECT_EQ(LookOf(*dialog), (Look{false, false, false}));
    dialog->ChooseYes();
    ASSERT_TRUE(w.host->StepUntil([&] { return !answer->keepWaiting(); }, 60));
    EXPECT_TRUE(answer->Result());
}

// The reminder before a pass: the pass cannot be undone, so its yes is the destructive answer.
// Declined, the turn goes on.
TEST_F(BoardQuestions, APassReminderPaintsItsYesAsDanger) {
    // The seeded seat 0 has spent its harvest: it gets the means and the room to buy again, so
    // the purchase reminder is due at least.
    GameState& gs = *D().State();
    Player& p = gs.Players[0];
    p.MaxAdvancementPurchase = 10;
    Currency purse;
    purse.Mana = -40;
    purse.AnimalSpirit = purse.ForestSpirit = purse.SkySpirit = purse.WildSpirit = -6;
    p.CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
    D().ReloadMarkets();
    w.host->Steps(30);
    const std::size_t before = D().Controller()->ActionLog().Entries().size();

    D().Slots().PassPhase.Invoke();
    QPointer<ChoiceDialogRoot> dialog = Asked();
    ASSERT_TRUE(dialog) << "no reminder was shown";
    EXPECT_EQ(LookOf(*dialog), (Look{true, true, true}));
    dialog->ChooseNo();
    ASSERT_TRUE(w.host->StepUntil([&] { return dialog.isNull(); }, 120));
    w.host->Steps(10);
    EXPECT_EQ(D().Controller()->ActionLog().Entries().size(), before) << "declined: nothing passed";
    EXPECT_EQ(gs.Turn.PlayerIdx, 0);
}

}  // namespace
}  // namespace kt::test
