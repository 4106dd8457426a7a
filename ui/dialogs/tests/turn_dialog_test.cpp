// The pass-the-device dialog of a hot-seat game.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>

#include "ui/dialogs/turn_dialog.h"

namespace kt::testing {
namespace {

class TurnDialogTest : public DecisionDialogsTest {
protected:
    TurnDialogTest() {
        context->localise = [](const QString& key) {
            return key == "ui_pass_to_msg" ? QStringLiteral("Pass the device to {name}") : key;
        };
        gs->Players[0].Config->PlayerName = "Anna Maria Quill";
        gs->Players[1].Config->PlayerName = "Bo";
        dialog = Make<KTPlayerTurnDialogRoot>();
        dialog->OnVisibilityChanged = [this](bool shown) { events << (shown ? "shown" : "hidden"); };
    }
    ~TurnDialogTest() override { delete dialog.data(); }
    QPointer<KTPlayerTurnDialogRoot> dialog;
    QStringList events;
};

TEST_F(TurnDialogTest, TellsWhoPlaysNextInOneUnbrokenNameUntilDismissed) {
    const uint32_t hashBefore = gs->GetHash();
    dialog->StartTurnDialog(*gs, 0);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Message(), QString::fromUtf8("Pass the device to Anna\u00A0Maria\u00A0Quill"));
    EXPECT_EQ(dialog->GlowColour(),
              test::Looks().clans.GetPlayerSpriteData(gs->Config->Players[0]->ClanIdx).TextGlowColour);
    EXPECT_TRUE(events.isEmpty());  // the visible event comes once the open animation is over
    Settle();
    EXPECT_EQ(events, QStringList{"shown"});
    host.Steps(120);  // it stays until dismissed
    EXPECT_TRUE(dialog->IsOpen());
    Press("a");  // UISubmit
    EXPECT_TRUE(dialog->IsOpen());  // hiding
    Settle();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(events, (QStringList{"shown", "hidden"}));
    EXPECT_EQ(gs->GetHash(), hashBefore);
}

TEST_F(TurnDialogTest, ASecondTurnStartHidesTheFirstBeforeItShows) {
    dialog->StartTurnDialog(*gs, 0);
    Settle();
    dialog->StartTurnDialog(*gs, 1);
    // The first showing hides first; the message is still the first player's meanwhile.
    host.Steps(3);
    EXPECT_TRUE(dialog->Hiding());
    EXPECT_EQ(dialog->Message().left(23), QStringLiteral("Pass the device to Anna"));
    Settle();
    EXPECT_EQ(dialog->Message(), QStringLiteral("Pass the device to Bo"));
    EXPECT_EQ(events, (QStringList{"shown", "hidden", "shown"}));
    dialog->HideDialog();  // its own key: the same as submit
    Settle();
    EXPECT_EQ(events, (QStringList{"shown", "hidden", "shown", "hidden"}));
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(TurnDialogTest, ASeatThatDoesNotExistShowsNothing) {
    dialog->StartTurnDialog(*gs, 5);
    Settle();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(events.isEmpty());
}

}  // namespace
}  // namespace kt::testing
