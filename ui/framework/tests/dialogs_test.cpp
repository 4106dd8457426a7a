/*
 * Runs the dialogs through the service, the director and the focus stack, and checks the answers,
 * the focus and the animation. Scenes load over several frames, so a test starts a dialog, steps
 * the host until it is open, acts on it and steps on until it is gone. The answer object is
 * separate from the dialog: it is filled by the choice, or cancelled when the owner goes, while
 * the dialog leaves over later frames. Other tests put dialog items on the stack directly to check
 * cancel input, refused transitions and typed text. The last test measures the size clamp without
 * a host.
 */
#include <gtest/gtest.h>

#include <QEasingCurve>
#include <QPointer>
#include <QQmlComponent>
#include <QSignalSpy>

#include "dialogs_fixture.h"
#include "ui/host/scene_registry.h"
#include "ui/framework/button_menu.h"

namespace kt::testing {
namespace {

TEST_F(DialogsTest, AChoiceDialogTakesTheFocusAnswersAndIsDestroyed) {
    FocusProbe screen;
    focus.PushContextScene(&screen);
    // The spies are connected before the dialog is asked for, or its opening could be missed.
    QSignalSpy opened(&context->notifications, &DialogNotifications::dialogOpened);
    QSignalSpy closed(&context->notifications, &DialogNotifications::dialogClosed);
    EXPECT_FALSE(dialogs->IsDialogOpen());

    QQuickItem* owner = NewOwner();
    auto answer = dialogs->RunChoiceDialog(owner, "Leave the game?", "Your seat goes to the computer.",
                                           std::nullopt, QString(), true);
    ASSERT_TRUE(host.StepUntil([&] { return dialogs->IsDialogOpen(); }));
    // A QPointer turns null when the dialog is destroyed, which is how the end of its life is
    // noticed below.
    QPointer<ChoiceDialogRoot> dialog = dialogs->CurrentChoiceDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(focus.ActiveScene(), static_cast<IInputHandlerScene*>(dialog.data()));
    EXPECT_EQ(screen.calls, (QStringList{"gained", "lost"}));
    EXPECT_EQ(opened.count(), 1);
    // An absent text is the localised default, an empty one stays empty.
    EXPECT_EQ(dialog->YesText(), "text of ui_common_yes");
    EXPECT_EQ(dialog->NoText(), "");
    EXPECT_TRUE(dialog->CancelButton()->isVisible());
    EXPECT_EQ(dialog->parentItem(), owner);
    EXPECT_TRUE(dialog->Menu()->IsActive());
    EXPECT_TRUE(answer->keepWaiting());

    dialog->ChooseYes();
    // The answer is there within the call, before any frame runs; only the dialog's departure
    // takes time.
    EXPECT_FALSE(answer->keepWaiting());
    EXPECT_TRUE(answer->Result());
    EXPECT_FALSE(answer->Cancelled());
    ASSERT_TRUE(host.StepUntil([&] { return dialog.isNull(); }));
    EXPECT_FALSE(dialogs->IsDialogOpen());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(screen.calls, (QStringList{"gained", "lost", "gained"}));
    EXPECT_EQ(focus.Depth(), 1);
}

// Two amounts of the game's currency as the answers ("1 Mana" or "1 Growth"): each label draws
// its icon as an image the size of its letters, so the player can tell them apart; a plain text
// stays as it is.
TEST_F(DialogsTest, AChoiceDialogDrawsTheIconsOfItsAnswers) {
    // A no-break space joins the amount to one private-use character, 0xE000 for mana and 0xE002
    // for growth; the message uses {{mana}} and {{growth}} for the same icons.
    const QString mana = QStringLiteral("1") + QChar(0x00A0) + QChar(0xE000);
    const QString growth = QStringLiteral("1") + QChar(0x00A0) + QChar(0xE002);
    auto answer = dialogs->RunChoiceDialog(NewOwner(), "Glorus", "Take {{mana}} or {{growth}}?", mana, growth);
    ASSERT_TRUE(host.StepUntil([&] { return dialogs->IsDialogOpen(); }));
    ChoiceDialogRoot* dialog = dialogs->CurrentChoiceDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->YesText().contains("image://kt/icon/mana")) << dialog->YesText().toStdString();
    EXPECT_TRUE(dialog->NoText().contains("image://kt/icon/growth")) << dialog->NoText().toStdString();
    // The raw character has to be gone, as the label would otherwise draw it next to the image.
    EXPECT_FALSE(dialog->YesText().contains(QChar(0xE000)));
    QQuickItem* message = FindItem(dialog, QStringLiteral("message"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->property("text").toString().contains("image://kt/icon/growth"));
    QQuickItem* title = FindItem(dialog, QStringLiteral("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Glorus");
    dialog->ChooseNo();
    EXPECT_FALSE(answer->Result());
}

// Yes is painted in the danger colour with no as the default only when the caller says its yes
// cannot be taken back; a question between two plays shows both answers alike. Each dialog is a
// fresh scene: the look of one question never carries over to the next.
TEST_F(DialogsTest, OnlyADestructiveYesIsPaintedAsDanger) {
    struct Case {
        const char* name;
        std::optional<bool> yesDestructive;  // none: the service's default
        bool painted;
    };
    const Case cases[] = {
        {"by default (leaving, deleting)", std::nullopt, true},
        {"a choice between two plays", false, false},
        {"said so", true, true},
        {"a choice again, after a destructive one", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a value the shorter call is used, so the service's own default is what gets
        // tested; filling in true here would hide a change of it.
        auto answer = c.yesDestructive
                          ? dialogs->RunChoiceDialog(NewOwner(), "Title", "Message", std::nullopt, std::nullopt, false,
                                                     *c.yesDestructive)
                          : dialogs->RunChoiceDialog(NewOwner(), "Title", "Message");
        ASSERT_TRUE(host.StepUntil([&] { return dialogs->IsDialogOpen(); }));
        QPointer<ChoiceDialogRoot> dialog = dialogs->CurrentChoiceDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->YesDestructive(), c.painted);
        QQuickItem* yes = FindItem(dialog, QStringLiteral("yesButton"));
        QQuickItem* no = FindItem(dialog, QStringLiteral("noButton"));
        ASSERT_TRUE(yes && no);
        // The two flags go together: a destructive yes makes no the default button, any other yes
        // leaves both unmarked.
        EXPECT_EQ(yes->property("destructive").toBool(), c.painted);
        EXPECT_EQ(no->property("isDefault").toBool(), c.painted);
        EXPECT_FALSE(no->property("destructive").toBool());
        dialog->ChooseNo();
        // Waits for the old dialog to go, or the next case could find IsDialogOpen already true
        // and look at this one.
        ASSERT_TRUE(host.StepUntil([&] { return dialog.isNull(); }));
        EXPECT_FALSE(answer->Result());
    }
}

TEST_F(DialogsTest, AChoiceDialogWhoseOwnerGoesAnswersCancelled) {
    struct Case {
        const char* name;
        bool destroy;  // else hidden
    };
    for (const Case c : {Case{"destroyed", true}, Case{"hidden", false}}) {
        SCOPED_TRACE(c.name);
        QPointer<QQuickItem> owner = NewOwner();
        auto answer = dialogs->RunChoiceDialog(owner, "Title", "Message");
        ASSERT_TRUE(host.StepUntil([&] { return dialogs->IsDialogOpen(); }));
        QPointer<ChoiceDialogRoot> dialog = dialogs->CurrentChoiceDialog();
        EXPECT_FALSE(dialog->CancelButton()->isVisible());
        if (c.destroy) delete owner.data();
        else owner->setVisible(false);
        // No step in between: the answer is cancelled within the destruction or the hiding itself,
        // and the dialog follows within two frames.
        EXPECT_FALSE(answer->keepWaiting());
        EXPECT_TRUE(answer->Cancelled());
        EXPECT_FALSE(answer->Result());
        host.Steps(2);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_FALSE(dialogs->IsDialogOpen());
        EXPECT_EQ(focus.Depth(), 0);
        // Frees the owner that was only hidden; in the destroyed case the QPointer is null and the
        // delete does nothing.
        delete owner.data();
    }
    // An owner that cannot run routines at all answers at once.
    QQuickItem* hidden = NewOwner();
    hidden->setVisible(false);
    auto answer = dialogs->RunChoiceDialog(hidden, "Title", "Message");
    EXPECT_TRUE(answer->Cancelled());
}

TEST_F(DialogsTest, ThePanelSlidesInWithOvershootAndLeavesWithinAFade) {
    // Unlike the choice dialog this is a routine for the caller to start. It runs until the dialog
    // is gone, so the job tells when that is.
    auto job = host->scheduler().Start(dialogs->RunOKDialog("Notice", "The room is full."));
    ASSERT_TRUE(host.StepUntil([&] { return dialogs->IsDialogOpen(); }));
    OKDialogRoot* dialog = dialogs->CurrentOKDialog();
    QQuickItem* panel = dialog->Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(dialog->TitleLabel()->isVisible());
    EXPECT_EQ(dialog->MessageLabel()->property("text").toString(), "The room is full.");
    // 0 s: hidden position, everything transparent.
    EXPECT_EQ(PanelOffset(panel), QPointF(0, 255));
    EXPECT_EQ(dialog->Fade()->opacity(), 0.0);
    // 0.25 s: OutBack has already carried the panel past its shown position.
    host.Steps(15);
    // 15 frames of 1/60 s are half of the 0.5 s slide. OutBack gives about 1.0877 there, so y is
    // 255 - 235 × 1.0877, about -0.6, before it settles back at 20.
    const double e = QEasingCurve(QEasingCurve::OutBack).valueForProgress(0.5);
    EXPECT_NEAR(PanelOffset(panel).y(), 255 + (20 - 255) * e, 1e-6);
    EXPECT_LT(PanelOffset(panel).y(), 20);
    // 0.5 s: shown, fully opaque.
    host.Steps(15);
    EXPECT_NEAR(PanelOffset(panel).y(), 20, 1e-9);
    EXPECT_EQ(dialog->Fade()->opacity(), 1.0);
    EXPECT_EQ(dialog->DialogFade()->opacity(), 1.0);
    EXPECT_TRUE(job->Running());

    dialog->CloseDialog();
    host.Step();
    // The focus is given up one frame after the close, well before the fade ends, so the dialog no
    // longer holds it while the panel leaves.
    EXPECT_EQ(focus.Depth(), 0);
    host.Steps(12);  // 0.2 s: back up
    EXPECT_NEAR(PanelOffset(panel).y(), 255, 1e-9);
    // The slide out takes less time than the fade, so the panel has reached its hidden place while
    // the dialog is still partly visible.
    EXPECT_GT(dialog->Fade()->opacity(), 0.0);
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }, 30));
    EXPECT_FALSE(dialogs->IsDialogOpen());
}

TEST_F(DialogsTest, AMessageDialogWithACompletedTriggerStillShowsThenCloses) {
    auto trigger = std::make_shared<AsyncTask<>>();
    trigger->Complete();
    auto job = host->scheduler().Start(dialogs->RunMsgDialog("Connecting", "Please wait", trigger));
    bool seen = false;
    const double start = host->time().time();
    ASSERT_TRUE(host.StepUntil([&] {
        // Remembered from frame to frame, because the dialog opens and closes inside this one
        // loop.
        seen = seen || dialogs->IsDialogOpen();
        return !job->Running();
    }));
    EXPECT_TRUE(seen);
    // The whole transition in, then the transition out.
    EXPECT_GE(host->time().time() - start, DialogRoot::kSlideInSeconds + DialogRoot::kFadeSeconds);
    EXPECT_FALSE(dialogs->IsDialogOpen());

    // A trigger completed later closes the dialog then.
    auto later = std::make_shared<AsyncTask<>>();
    job = host->scheduler().Start(dialogs->RunMsgDialog("", "Waiting for the host", later));
    ASSERT_TRUE(host.StepUntil([&] { return dialogs->IsDialogOpen(); }));
    EXPECT_FALSE(dialogs->CurrentMsgDialog()->TitleLabel()->isVisible());
    host.Steps(120);
    EXPECT_TRUE(dialogs->IsDialogOpen());
    later->Complete();
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }, 60));
}

// A cancelable panel that counts its cancels.
struct CountingPanel : CancelableDialogRoot {
    int cancels = 0;
    void OnCancelPressed() override { ++cancels; }
};
struct CountingInGamePanel : CancelableInGameDialogRoot {
    int cancels = 0;
    void OnCancelPressed() override { ++cancels; }
};

TEST_F(DialogsTest, CancelableDialogsAnswerTheirOwnCancelActionOnRelease) {
    CountingPanel menu;
    CountingInGamePanel inGame;
    for (DialogRootBase* d : {static_cast<DialogRootBase*>(&menu), static_cast<DialogRootBase*>(&inGame)}) {
        d->setDialogContext(context.get());
        d->setParentItem(host->container());
    }
    struct Case {
        const char* button;
        int menuCancels, inGameCancels;
    };
    // The menu answers "UICancel" (b), the in-game dialog "UIGameDialogCancel" (y).
    for (const Case c : {Case{"b", 1, 0}, Case{"y", 0, 1}}) {
        SCOPED_TRACE(c.button);
        for (auto* d : {static_cast<CancelableDialogRoot*>(&menu), static_cast<CancelableDialogRoot*>(&inGame)}) {
            menu.cancels = inGame.cancels = 0;
            focus.PushContextScene(d);
            EXPECT_TRUE(d->HasCancelRegistration());
            Pad(c.button, true);
            EXPECT_EQ(menu.cancels + inGame.cancels, 0) << "not on the press";
            Pad(c.button, false);
            // b gives the menu 1 and the in-game panel 0, y the reverse: each ignores the other's
            // action although both are on screen.
            const int expected = d == &menu ? c.menuCancels : c.inGameCancels;
            EXPECT_EQ(d == &menu ? menu.cancels : inGame.cancels, expected);
            focus.PopContextScene(d);
            EXPECT_FALSE(d->HasCancelRegistration());
        }
    }
    // Only the top of two stacked menus hears the cancel; a hidden one ignores it.
    CountingPanel top;
    top.setDialogContext(context.get());
    top.setParentItem(host->container());
    focus.PushContextScene(&menu);
    focus.PushContextScene(&top);
    menu.cancels = 0;
    Pad("b", true);
    Pad("b", false);
    EXPECT_EQ(top.cancels, 1);
    EXPECT_EQ(menu.cancels, 0);
    top.setVisible(false);
    Pad("b", true);
    Pad("b", false);
    // Still 1 from before: the hidden panel is on top of the stack yet takes no cancel.
    EXPECT_EQ(top.cancels, 1);
    // The panels are locals and the stack is the fixture's, which outlives them, so they are taken
    // off it first.
    focus.ClearStack();
}

// A panel whose show and hide take five frames each.
struct SlowPanel : InputHandlerDialogRoot {
    int shows = 0;
    Routine ShowRoutine() override {
        // Counted before the first wait, so an accepted show raises the number at once and a
        // refused one leaves it unchanged.
        ++shows;
        for (int i = 0; i < 5; ++i) co_await NextFrame{};
    }
    Routine HideRoutine() override {
        for (int i = 0; i < 5; ++i) co_await NextFrame{};
    }
};

TEST_F(DialogsTest, ShowAndHideAreRefusedWhileATransitionRuns) {
    SlowPanel panel;
    panel.setDialogContext(context.get());
    panel.setParentItem(host->container());
    auto first = host->scheduler().Start(panel.Show());
    // Start runs a routine up to its first wait, so these two meet the first show halfway; both
    // end without changing the focus or starting a second show.
    host->scheduler().Start(panel.Show());
    host->scheduler().Start(panel.Hide());
    EXPECT_EQ(focus.Depth(), 1);
    EXPECT_EQ(panel.shows, 1);
    EXPECT_TRUE(panel.IsTransitioning());
    // Hidden in the middle of its show: the next show runs normally.
    panel.setVisible(false);
    // Hiding the item ends the transition at once; with the flag still set, the hide below would
    // be refused.
    EXPECT_FALSE(panel.IsTransitioning());
    panel.setVisible(true);
    host->scheduler().Start(panel.Hide());
    EXPECT_EQ(focus.Depth(), 0);
    // Eight frames outlast the five of the hide, so the next show finds no transition running.
    host.Steps(8);
    host->scheduler().Start(panel.Show());
    EXPECT_EQ(panel.shows, 2);
    EXPECT_EQ(focus.Depth(), 1);
}

TEST_F(DialogsTest, TheInputDialogLimitsAndAnswers) {
    auto op = director->AddNewScene("InputDialogRoot");
    ASSERT_TRUE(host.StepUntil([&] { return op->IsComplete(); }));
    auto* dialog = op->RootAs<InputDialogRoot>();
    ASSERT_TRUE(dialog);
    QQuickItem* input = dialog->Input();
    const QString twenty(20, QChar('w'));
    struct Case {
        // Zero and negative lengths mean no limit: -5 and 0 keep all 20 letters, 12 cuts them to
        // 12.
        int maxLength;
        int acceptedLength;
    };
    for (const Case c : {Case{-5, 20}, Case{0, 20}, Case{12, 12}}) {
        SCOPED_TRACE(c.maxLength);
        auto answer = std::make_shared<AsyncTask<QString>>();
        auto job = host->scheduler().Start(dialog->RunDialogRoutine(answer, "Name", "Your name", "Ash",
                                                                    QPointF(40, 60), c.maxLength));
        EXPECT_EQ(input->property("text").toString(), "Ash");
        EXPECT_EQ(focus.ActiveScene(), static_cast<IInputHandlerScene*>(dialog));
        input->setProperty("text", twenty);
        EXPECT_EQ(input->property("text").toString().size(), c.acceptedLength);
        input->setProperty("text", QString());
        dialog->OnSubmit("");  // an empty field answers the submitted text, not nothing
        EXPECT_FALSE(answer->Cancelled());
        EXPECT_TRUE(answer->IsComplete());
        EXPECT_EQ(answer->Result(), "");
        // The same dialog serves each case, so one run has to end before the next begins.
        ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }));
    }
    // The cancel press cancels at once, its release closes; a submit in between is ignored.
    auto answer = std::make_shared<AsyncTask<QString>>();
    auto job = host->scheduler().Start(dialog->RunDialogRoutine(answer, "Name", "Your name", QPointF(), 8));
    Pad("b", true);
    EXPECT_TRUE(answer->Cancelled());
    // Comes between press and release: the answer is already cancelled, so the text is dropped
    // while the job still waits for the release.
    dialog->OnSubmit("Rowan");
    host.Step();
    EXPECT_TRUE(answer->Result().isEmpty());
    EXPECT_TRUE(job->Running());
    Pad("b", false);
    EXPECT_TRUE(dialog->IsCompleted());
    ASSERT_TRUE(host.StepUntil([&] { return !job->Running(); }));
}

struct News : QQuickItem, INewsNavigation {
    std::vector<bool> calls;
    void EnableButtonNavigation(bool enabled) override { calls.push_back(enabled); }
};
struct Overlay : TitleOverlayDialog {
    // Gives the test a way to call PreGo, as no director brings this overlay up.
    void Start() { PreGo(); }
};

TEST_F(DialogsTest, ATitleOverlaySwitchesTheNewsNavigationOffWhileItHoldsTheFocus) {
    News news;
    // The overlay finds the widget by this object name among the items on screen, so name and
    // parent are set before Start.
    news.setObjectName(TitleOverlayDialog::EXPANSION_NEWS_WIDGET_TAG);
    news.setParentItem(host->container());
    Overlay overlay;
    overlay.setDialogContext(context.get());
    overlay.Start();
    focus.PushContextScene(&overlay);
    FocusProbe other;
    focus.PushContextScene(&other);
    focus.PopContextScene(&other);
    focus.PopContextScene(&overlay);
    // Overlay pushed: off. Probe over it: on. Probe popped: off again. Overlay popped: on.
    EXPECT_EQ(news.calls, (std::vector<bool>{false, true, false, true}));
    // Without the news widget on screen the focus works as for any cancelable dialog.
    news.setParentItem(nullptr);
    Overlay alone;
    alone.setDialogContext(context.get());
    alone.Start();
    EXPECT_EQ(alone.NewsWidget(), nullptr);
    focus.PushContextScene(&alone);
    EXPECT_TRUE(alone.HasCancelRegistration());
    focus.ClearStack();
}

// Refuses digits and shouts every letter.
struct ShoutingInput : InputDialogRoot {
    // A null QChar drops the character; anything else is what gets inserted.
    QChar ValidateInput(const QString&, int, QChar c) override { return c.isDigit() ? QChar() : c.toUpper(); }
    // Called by hand because no QML engine builds this dialog. The test expects it to find the
    // input among the children, so the field must be attached before.
    void Complete() { componentComplete(); }
};

TEST_F(DialogsTest, TheInputDialogAsksAboutEachTypedCharacter) {
    QQmlComponent component(&host->engine());
    component.setData("import QtQuick\nTextInput { objectName: 'input'; width: 200; height: 40 }", QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(field);
    ShoutingInput dialog;
    dialog.setDialogContext(context.get());
    field->setParentItem(&dialog);
    dialog.Complete();
    ASSERT_EQ(dialog.Input(), field.get());
    QMetaObject::invokeMethod(field.get(), "insert", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("a1b")));
    EXPECT_EQ(field->property("text").toString(), "AB");
    QMetaObject::invokeMethod(field.get(), "insert", Q_ARG(int, 2), Q_ARG(QString, QStringLiteral("c9")));
    EXPECT_EQ(field->property("text").toString(), "ABC");
    // The dialog is destroyed before the field, which the unique_ptr owns, so the two are parted
    // first.
    field->setParentItem(nullptr);
}

TEST(DialogSizeClampTest, KeepsThePanelInsideItsMinimumMargins) {
    // A plain test without the host has to bring up the application itself.
    EnsureApplication();
    QQuickItem parent;
    parent.setSize({1000, 800});
    QQuickItem panel(&parent);
    panel.setParentItem(&parent);
    panel.setSize({900, 500});
    SetPanelOffset(&panel, {0, 255});
    DialogSizeClamp clamp{RectOffset{80, 80, 80, 80}};
    // 50 on each side is too little: narrowed to 840, the height keeps its wide margins.
    EXPECT_EQ(clamp.ClampSize(&panel, {0, 20}), QPointF(0, 20));
    EXPECT_EQ(panel.size(), QSizeF(840, 500));
    // The clamp resizes the panel but only returns a position; moving the panel is left to the
    // caller.
    EXPECT_EQ(PanelOffset(&panel), QPointF(0, 255));
    // Margins wide enough: the panel's earlier position, whatever the target.
    EXPECT_EQ(clamp.ClampSize(&panel, {0, 40}), QPointF(0, 255));
    EXPECT_EQ(panel.size(), QSizeF(840, 500));
}

}  // namespace
}  // namespace kt::testing
