// The title's quit question, the unfolding of the glass dialogs, the text-input dialogs, the
// rules manual and the purchase warning, on the fake clock.

#include "app/tests/front_end_fixture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QMetaObject>
#include <QTest>

#include "app/game_mode.h"
#include "controller/save_game_utils.h"
#include "foundation/symbols.h"
#include "ui/host/tween.h"

namespace kt::testing {
namespace {

// Loads a scene by its root type and waits twice: for the load to complete, then for the root to
// report itself initialised. Its checks do not end the test, and the result may be null, so
// callers assert on it before use. The root stays alive after the call; a caller that loads
// several in turn deletes each one itself.
template <class T>
T* Load(FrontEndTest& t, AppContext& c, UiTestHost& host, const char* rootType) {
    (void)t;
    auto op = c.director->AddNewScene(QString::fromUtf8(rootType));
    EXPECT_TRUE(host.StepUntil([&] { return op->IsComplete(); }));
    T* root = op->RootAs<T>();
    EXPECT_TRUE(root) << rootType << " " << op->Error().toStdString();
    if (root) {
        EXPECT_TRUE(host.StepUntil([&] { return root->IsInitialised(); }));
    }
    return root;
}

// Counts descendants at every depth, but not the starting item itself. The class name is compared
// as Qt's meta-object spells it, so it needs its namespace, as in "kt::KTWoodChoiceDialogRoot";
// without it the count would be 0.
int CountRoots(QQuickItem* under, const char* className) {
    int n = 0;
    for (QObject* o : under->findChildren<QObject*>())
        if (o->inherits(className)) ++n;
    return n;
}

TEST_F(FrontEndTest, QuitAsksOnceAndOnlyYesQuits) {
    BootToTitle();
    auto* title = FindRoot<KTTitleSceneRoot>("titleScene");
    ASSERT_TRUE(title);
    title->BackPressed();
    // The second press comes in the same frame, before the first one's dialog has had a frame to
    // load. The 60 frames after the first count give a second dialog time to turn up if one had
    // been asked for.
    title->BackPressed();
    ASSERT_TRUE(host.StepUntil([&] { return CountRoots(host->container(), "kt::KTWoodChoiceDialogRoot") == 1; }));
    host.Steps(60);
    EXPECT_EQ(CountRoots(host->container(), "kt::KTWoodChoiceDialogRoot"), 1);
    auto* dialog = host->container()->findChild<KTWoodChoiceDialogRoot*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->TitleLabel()->property("text").toString(), "Quit");
    EXPECT_EQ(dialog->YesText(), "Yes");
    dialog->ChooseNo();
    // The title must have noticed the answer before it is asked again; a press while it still
    // holds the question open would be dropped like the second one above.
    ASSERT_TRUE(host.StepUntil([&] { return !title->IsQuitWarningOpen(); }));
    EXPECT_EQ(quits, 0);
    title->BackPressed();
    ASSERT_TRUE(host.StepUntil([&] { return host->container()->findChild<KTWoodChoiceDialogRoot*>() != nullptr; }));
    host.Steps(40);
    host->container()->findChild<KTWoodChoiceDialogRoot*>()->ChooseYes();
    ASSERT_TRUE(host.StepUntil([&] { return quits == 1; }));
}

// The animator on three plain items: every step of its timeline at its time.
class AnimatorTest : public ::testing::Test {
protected:
    UiTestHost host;
    QQuickItem fade, dialogFade, body;
    // The animator keeps pointers to the items and uses the host's tweens, so it is declared after
    // both. Members are destroyed in reverse order, which lets the animator go first.
    KTGameDialogAnimator animator{host->tweens(), nullptr, &fade, &dialogFade, &body};
    RoutineJobPtr job;
    // Exact frame deltas: the timeline is read at the frames it names.
    AnimatorTest() { host->tweens().SetUseSmoothDeltaTime(false); }

    // The routine is started on the body item, and its job is kept so that a test can ask whether
    // the timeline has ended.
    void Run(Routine r) { job = host->routines().Start(&body, std::move(r)); }
    // Steps to `t` seconds after the start of the routine.
    double start = 0;
    // Times count from Begin, not from the previous call, so they must be given in rising order; a
    // time already passed does nothing. From 0, At(0.08) takes eight steps of 0.01. The 1e-9 keeps
    // a sum that rounds to just under 0.08 from costing a ninth step.
    void At(double t) {
        while (host->time().time() - start < t - 1e-9) host.Step(1.0 / 100);
    }
    // The start time is read before the routine is started, so the first frame already counts
    // towards the timeline.
    void Begin(Routine r) {
        start = host->time().time();
        Run(std::move(r));
    }
};

TEST_F(AnimatorTest, UnfoldsFromTheClosedShapeWhateverCameBefore) {
    // Size, turn, scale and fade all begin at values that are neither the closed nor the open
    // shape, so the checks after the first frame pass only if the routine sets its own starting
    // point.
    body.setSize({300, 300});
    body.setRotation(45);
    body.setScale(0.7);
    fade.setOpacity(0.5);
    Begin(animator.TransitionIn());
    // A frame of no length lets the routine set the closed shape, 92 wide and turned by 90, before
    // any tween has moved it.
    host.Step(0);
    EXPECT_DOUBLE_EQ(fade.opacity(), 0);
    EXPECT_DOUBLE_EQ(body.width(), 92);
    EXPECT_DOUBLE_EQ(body.rotation(), 90);
    At(0.08);
    EXPECT_NEAR(body.scale(), 1, 1e-6);
    EXPECT_LT(dialogFade.opacity(), 1);  // the body's fade takes 0.12 s
    EXPECT_GT(body.rotation(), 0);
    At(0.2);
    EXPECT_NEAR(body.rotation(), 0, 1e-6);
    // The whole pixel of tolerance leaves room for growth that has just begun at this frame, where
    // the finished turn is held to 1e-6.
    EXPECT_NEAR(body.width(), 92, 1);  // the growing starts after the turn
    At(0.4);
    EXPECT_NEAR(fade.opacity(), 1, 1e-6);
    // The backdrop is done at 0.4 but the routine is not: it also waits for the body to grow to
    // 512 x 376, which is checked at 0.61.
    EXPECT_TRUE(job->Running());
    At(0.61);
    EXPECT_NEAR(body.width(), 512, 1e-6);
    EXPECT_NEAR(body.height(), 376, 1e-6);
    // One more frame lets the routine see that its last tween has ended and return.
    host.Step(0.01);
    EXPECT_FALSE(job->Running());
}

TEST_F(AnimatorTest, FoldsAwayInItsOwnOrder) {
    body.setSize({512, 376});
    fade.setOpacity(1);
    dialogFade.setOpacity(1);
    Begin(animator.TransitionOut());
    At(0.15);
    EXPECT_NEAR(body.width(), 92, 1e-6);
    // The later steps are timed from 0.15, when the body is back to its closed width. At 0.17 into
    // that phase the shrink's wait has 0.01 left, so the scale is still 1 while the backdrop is
    // already gone; by 0.30 the scale has reached 0.
    At(0.15 + 0.17);
    EXPECT_NEAR(body.scale(), 1, 1e-6);  // the shrink waits 0.18 s
    EXPECT_NEAR(fade.opacity(), 0, 1e-6);
    At(0.15 + 0.30);
    EXPECT_NEAR(body.scale(), 0, 1e-6);
    EXPECT_NEAR(dialogFade.opacity(), 0, 1e-6);
    EXPECT_NEAR(body.rotation(), 90, 1e-6);
    host.Step(0.01);
    EXPECT_FALSE(job->Running());
}

TEST_F(AnimatorTest, ReturningFromASubPageLeavesTheBackdropAlone) {
    // 0.6 is neither the open nor the closed value, so a routine that faded or reset the backdrop
    // would be caught either way.
    fade.setOpacity(0.6);
    Begin(animator.TransitionInFromSubMenu());
    // Nothing moves until 0.25, so just before it the scale is exactly 0. The turn is over 0.3
    // after that and the growth 0.6 after it.
    At(0.24);
    EXPECT_DOUBLE_EQ(body.scale(), 0);
    EXPECT_DOUBLE_EQ(dialogFade.opacity(), 1);
    At(0.25 + 0.3);
    EXPECT_NEAR(body.rotation(), 0, 1e-6);
    At(0.25 + 0.6 + 0.01);
    EXPECT_NEAR(body.width(), 512, 1e-6);
    EXPECT_DOUBLE_EQ(fade.opacity(), 0.6);
}

TEST_F(FrontEndTest, AGlassChoiceAnsweredWhileUnfoldingClosesAfterTheUnfolding) {
    BootToTitle();
    auto* owner = FindRoot<KTTitleSceneRoot>("titleScene");
    auto answer = context->dialogs->RunChoiceDialog(owner, "Title", "Message");
    ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentChoiceDialog() != nullptr; }));
    auto* dialog = qobject_cast<KTChoiceDialogRoot*>(context->dialogs->CurrentChoiceDialog());
    ASSERT_TRUE(dialog);
    // Three frames in, the panel is still unfolding, so the yes lands in the middle of the
    // transition.
    host.Steps(3);
    dialog->ChooseYes();
    // The panel goes away with its dialog while the loop below is still polling, and the weak
    // pointer then reads as null. For the same reason the open size is copied out on each frame.
    QPointer<QQuickItem> panel = dialog->Panel();
    double widest = 0, open = -1;
    bool folded = false;
    // The width counts only after it has been seen below 100, that is, near the closed 92; a panel
    // still at full width before its first frame would otherwise pass as unfolded. If no panel is
    // ever seen, widest stays 0 and open stays -1, and the comparison below fails.
    ASSERT_TRUE(host.StepUntil([&] {
        if (panel && panel->width() < 100) folded = true;
        if (panel && folded) widest = std::max(widest, panel->width());
        if (panel) open = panel->property("openSize").toSizeF().width();
        return context->dialogs->CurrentChoiceDialog() == nullptr;
    }, 180));
    EXPECT_NEAR(widest, open, 1e-6);  // it unfolded all the way before it folded away
    ASSERT_TRUE(answer->IsComplete());
    EXPECT_TRUE(answer->Result());
}

// The program's palette for as long as a test runs, and the one before it afterwards.
struct ThemePalette {
    // The initialiser runs before the constructor's body, so this holds the palette from before
    // the theme is applied.
    QPalette before = QGuiApplication::palette();
    explicit ThemePalette(const Theme& theme) { theme.Apply(*qGuiApp); }
    ~ThemePalette() { QGuiApplication::setPalette(before); }
};

// A null button, or one without a background item, gives an invalid colour. That equals no valid
// theme colour, so the comparison fails with a message where a null pointer would have crashed.
QColor ToneOf(QQuickItem* button) {
    auto* face = button ? button->property("background").value<QQuickItem*>() : nullptr;
    return face ? face->property("tone").value<QColor>() : QColor();
}

// A yes/no dialog's answers: a destructive yes in the danger colour with no as the default,
// otherwise both in the wood of every button.
void ExpectYesPainted(const Theme& theme, QQuickItem* dialog, bool painted) {
    QQuickItem* yes = FindItem(dialog, QStringLiteral("yesLabel"));
    QQuickItem* no = FindItem(dialog, QStringLiteral("noLabel"));
    // A fatal assertion returns from this helper alone. The calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->property("destructive").toBool(), painted);
    EXPECT_EQ(ToneOf(yes), painted ? theme.danger : theme.wood);
    EXPECT_EQ(no->property("highlighted").toBool(), painted) << "no is the default";
    EXPECT_FALSE(no->property("destructive").toBool());
    EXPECT_EQ(ToneOf(no), theme.wood);
}

// A yes that cannot be taken back (a pass, a purchase that cannot be undone, leaving) is painted
// in the theme's danger colour with no as the default; a choice between two plays shows both
// answers in the wood of every button. Each question is a fresh dialog: one look never carries
// over to the next.
TEST_F(FrontEndTest, AGlassChoicePaintsOnlyADestructiveYesAsDanger) {
    // Applied before the boot, so the dialogs are made under the theme. The destructor puts the
    // old palette back however the test body ends, a failed assertion included.
    ThemePalette palette(theme);
    BootToTitle();
    auto* owner = FindRoot<KTTitleSceneRoot>("titleScene");
    ASSERT_TRUE(owner);
    struct Case {
        const char* name;
        std::optional<bool> yesDestructive;  // none: the service's default
        bool painted;
    };
    const Case cases[] = {
        {"by default (leaving)", std::nullopt, true},
        {"a choice between two plays", false, false},
        {"said so (a pass)", true, true},
        {"a choice again, after a destructive one", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case must leave the argument out altogether: passing any value, even the
        // expected one, would not test the service's default.
        auto answer = c.yesDestructive ? context->dialogs->RunChoiceDialog(owner, "Title", "Message", std::nullopt,
                                                                            std::nullopt, false, *c.yesDestructive)
                                       : context->dialogs->RunChoiceDialog(owner, "Title", "Message");
        ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentChoiceDialog() != nullptr; }));
        QPointer<KTChoiceDialogRoot> dialog = qobject_cast<KTChoiceDialogRoot*>(context->dialogs->CurrentChoiceDialog());
        ASSERT_TRUE(dialog);
        ExpectYesPainted(theme, dialog, c.painted);
        host.Steps(3);
        dialog->ChooseNo();
        // The no is given three frames in, so this wait has to cover the rest of the unfolding as
        // well as the folding away.
        ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentChoiceDialog() == nullptr; }, 180));
        ASSERT_TRUE(answer->IsComplete());
        EXPECT_FALSE(answer->Result());
    }
}

// The title's wood questions, asked one after the other as a player would: quitting leaves the
// game, so its yes is danger with no as the default; resuming the cached game loses nothing, so
// both answers are plain wood.
TEST_F(FrontEndTest, AWoodQuestionPaintsOnlyQuitsYesAsDanger) {
    ThemePalette palette(theme);
    struct Case {
        const char* name;
        std::function<void(KTTitleDialogRoot&)> ask;
        bool painted;
    };
    const Case cases[] = {
        {"quit",
         [this](KTTitleDialogRoot&) {
             if (auto* scene = FindRoot<KTTitleSceneRoot>("titleScene")) scene->BackPressed();
         },
         true},
        {"resume the cached game",
         [this](KTTitleDialogRoot& title) {
             // The cached game must be in the preferences before Singleplayer is pressed, since it
             // is what makes the menu ask about resuming.
             context->prefs->SetString(std::string(SaveGameUtils::CachedSaveKey), "{}");
             title.PlayButtonPressed();
             KTGameModeSelectDialogRoot* menu = title.GameModeMenu();
             ASSERT_TRUE(menu);
             // The menu can count as shown before its fade is over, so the press waits for the
             // opacity as well.
             ASSERT_TRUE(host.StepUntil([&] { return menu->IsShown() && menu->Panel()->opacity() > 0.999; }));
             menu->SingleplayerPressed();
         },
         false},
    };
    KTTitleDialogRoot* title = BootToTitle();
    ASSERT_TRUE(title);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask(*title);
        KTWoodChoiceDialogRoot* dialog = nullptr;
        // The pointer is looked up afresh on every poll and used only once the dialog is
        // initialised. If a case fails to raise its question, this wait is where the test stops.
        ASSERT_TRUE(host.StepUntil([&] {
            dialog = FindRoot<KTWoodChoiceDialogRoot>("woodChoiceDialog");
            return dialog && dialog->IsInitialised();
        }));
        host.Steps(40);
        ExpectYesPainted(theme, dialog, c.painted);
        dialog->ChooseNo();
        ASSERT_TRUE(host.StepUntil([&] { return !FindRoot<KTWoodChoiceDialogRoot>("woodChoiceDialog"); }));
    }
    EXPECT_EQ(quits, 0);
}

TEST_F(FrontEndTest, TextInputRefusesWhatTheFontsCannotShowAndKeepsToTwentyCharacters) {
    Context();
    host.StepUntil([&] { return context->localisation->Ready().Triggered() && context->curtains->IsReady(); });
    struct Case {
        const char* root;
        QString typed, kept;
    };
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    // The two dialogs differ in what they accept: the plain one drops the space and the slash,
    // giving "MossHollow2", while the glass one keeps both. The last case types 26 letters against
    // the limit of 20, so the text ends at "t".
    const Case cases[] = {
        {"InputDialogRoot", "Moss Hollow/2", "MossHollow2"},
        {"KTGlassInputDialogRoot", "Moss Hollow/2", "Moss Hollow/2"},
        {"InputDialogRoot", "a" + emoji + QChar(0x2602) + "b" + QChar(0xFE0F), "ab"},
        {"KTGlassInputDialogRoot", "a" + emoji + QChar(0x2764) + QChar(0x2B50) + "b", "ab"},
        {"KTGlassInputDialogRoot", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
    };
    for (const Case& c : cases) {
        auto* dialog = Load<KTInputDialogRoot>(*this, *context, host, c.root);
        ASSERT_TRUE(dialog);
        auto result = std::make_shared<AsyncTask<QString>>();
        host->routines().Start(dialog, dialog->RunDialogRoutine(result, "Name", "Type a name", {}, 20));
        host.Steps(2);
        QQuickItem* input = dialog->Input();
        // Characters go in one UTF-16 unit at a time, as typing would bring them. The emoji lies
        // above U+FFFF and takes two units, so each half arrives alone and each must be refused
        // alone. The cursor is read again for every insert because a refused character does not
        // move it.
        for (QChar ch : c.typed)
            QMetaObject::invokeMethod(input, "insert", Q_ARG(int, input->property("cursorPosition").toInt()),
                                      Q_ARG(QString, QString(ch)));
        EXPECT_EQ(input->property("text").toString(), c.kept) << c.root << " " << c.typed.toStdString();
        dialog->OnConfirmPressed();
        ASSERT_TRUE(host.StepUntil([&] { return result->IsComplete(); }));
        EXPECT_EQ(result->Result(), c.kept);
        dialog->deleteLater();  // as the dialogs' openers do
        host.Steps(2);
    }
}

// Both input dialogs (the plain one and the glass one the set-up's Rename opens) take the keys at
// once: the field holds the focus when the dialog has come in, without a click on it.
TEST_F(FrontEndTest, BackspaceInTheFieldDeletesAndEscapeCancels) {
    ASSERT_TRUE(host->input().LoadBindingsFile(QStringLiteral(KT_SOURCE_DIR "/assets/input/bindings.json")));
    // Key clicks are sent to the window, and an item gets active focus only in a window that is
    // active, so it has to be on screen before the dialogs load.
    ASSERT_TRUE(host.ShowWindow());
    Context();
    for (const char* root : {"InputDialogRoot", "KTGlassInputDialogRoot"}) {
        SCOPED_TRACE(root);
        auto* dialog = Load<KTInputDialogRoot>(*this, *context, host, root);
        ASSERT_TRUE(dialog);
        auto result = std::make_shared<AsyncTask<QString>>();
        host->routines().Start(dialog, dialog->RunDialogRoutine(result, "Room", "", {}, 20));
        ASSERT_TRUE(host.StepUntil([&] { return !dialog->IsTransitioning() && dialog->Input()->hasActiveFocus(); }, 300))
            << "the field is not focused once the dialog is in";
        for (char c : std::string("abc")) QTest::keyClick(host->window(), c);
        QTest::keyClick(host->window(), Qt::Key_Backspace);
        host.Steps(5);
        // Backspace belongs to the field here: it shortens "abc" to "ab" and must not be taken as
        // a way out of the dialog. Escape, sent next, is what cancels.
        EXPECT_FALSE(result->IsComplete());
        EXPECT_EQ(dialog->Input()->property("text").toString(), "ab");
        QTest::keyClick(host->window(), Qt::Key_Escape);
        host.Steps(30);
        EXPECT_TRUE(result->Cancelled());
        dialog->deleteLater();
        host.Steps(2);
    }
}

TEST_F(FrontEndTest, APublicRoomNameIsCensoredAndACancelledDialogIgnoresItsSubmit) {
    Context();
    auto* dialog = Load<KTInputDialogRoot>(*this, *context, host, "InputDialogRoot");
    ASSERT_TRUE(dialog);
    // One dialog serves both passes, so the filter is set anew before each run. The 30 frames at
    // the end of a pass let the dialog finish before it is started again.
    for (bool filter : {true, false}) {
        dialog->ProfanityFilter = filter;
        auto result = std::make_shared<AsyncTask<QString>>();
        // The last argument is the length limit; with 0 the eight letters typed below come back
        // whole when the filter is off, so 0 does not cut the text.
        host->routines().Start(dialog, dialog->RunDialogRoutine(result, "Room", "", {}, 0));
        host.Steps(20);
        dialog->Input()->setProperty("text", "fuckroom");
        dialog->OnConfirmPressed();
        ASSERT_TRUE(host.StepUntil([&] { return result->IsComplete(); }));
        // Both sides are truth values: with the filter on the name must come back changed, with it
        // off exactly as typed.
        EXPECT_EQ(result->Result() == "fuckroom", !filter) << result->Result().toStdString();
        host.Steps(30);
    }
    auto result = std::make_shared<AsyncTask<QString>>();
    host->routines().Start(dialog, dialog->RunDialogRoutine(result, "Room", "", {}, 0));
    host.Steps(20);
    dialog->OnClosePressed();
    // The submit arrives after the close but before another frame has run. The result must stay
    // cancelled and not be completed with "late".
    dialog->OnSubmit("late");
    host.Steps(30);
    EXPECT_TRUE(result->Cancelled());
}

TEST_F(FrontEndTest, TheManualOpensOnceWhileFadingAndShowsItsChaptersInOrder) {
    KTTitleDialogRoot* menu = BootToTitle();
    ASSERT_TRUE(menu);
    menu->ManualButtonPressed();
    // The wait ends while the manual is still busy fading in, which is the state the two dropped
    // calls below need.
    ASSERT_TRUE(host.StepUntil([&] { return menu->Manual() && menu->Manual()->Busy(); }));
    KTManualDialogTitleRoot* manual = menu->Manual();
    QString expected;
    // The chapters are joined in the order of the key list with nothing between them, so a
    // swapped, lost or repeated chapter changes the text.
    for (const QString& key : KTManualDialogTitleRoot::ChapterKeys()) expected += context->Text(key);
    EXPECT_EQ(manual->OriginalText(), expected);
    EXPECT_TRUE(expected.startsWith("<b>Your deck</b>"));
    EXPECT_TRUE(expected.endsWith("the player with the most points wins."));
    manual->Open();  // dropped: the show is running
    manual->Close();  // dropped too
    host.Steps(6);
    EXPECT_TRUE(manual->Busy());
    ASSERT_TRUE(host.StepUntil([&] { return !manual->Busy(); }, 60));
    // The focus service deals in scene interfaces, so the manual is cast to that base before the
    // pointers are compared.
    EXPECT_EQ(context->focus->ActiveScene(), static_cast<IInputHandlerScene*>(manual));
    manual->Close();
    ASSERT_TRUE(host.StepUntil([&] { return !manual->Busy(); }, 60));
    EXPECT_NE(context->focus->ActiveScene(), static_cast<IInputHandlerScene*>(manual));
}

TEST_F(FrontEndTest, PurchaseWarningDontWarnAgainHoldsWhicheverAnswer) {
    Context();
    struct Case {
        bool toggle, yes;
        bool warnLater;
    };
    // The toggle alone decides whether the warning comes back: ticked, it stays away after a yes
    // and after a no; unticked, it returns after both.
    for (const Case c : {Case{true, false, false}, Case{true, true, false}, Case{false, true, true},
                         Case{false, false, true}}) {
        // A case with the toggle ticked switches the prompt off, so it is switched on again before
        // each one.
        context->settings->SetCannotUndoPurchaseWarningPromptEnabled(true);
        auto* dialog = Load<KTWhenBoughtWarningDialogRoot>(*this, *context, host, "KTWhenBoughtWarningDialogRoot");
        ASSERT_TRUE(dialog);
        auto answer = std::make_shared<AsyncTask<bool>>();
        auto run = host->routines().Start(dialog, dialog->RunWarning(answer, "Dawnfire Dragon"));
        host.Steps(50);
        EXPECT_TRUE(dialog->MessageLabel()->property("text").toString().startsWith("Dawnfire Dragon acts the moment"));
        EXPECT_EQ(dialog->YesText(), "Purchase");
        EXPECT_TRUE(FindItem(dialog, QStringLiteral("yesLabel"))->property("destructive").toBool())
            << "the purchase cannot be undone";
        dialog->DismissToggle()->setProperty("checked", c.toggle);
        c.yes ? dialog->ChooseYes() : dialog->ChooseNo();
        // Waits for the routine to end, not just for the answer, so that the setting is read after
        // everything the dialog does with it.
        ASSERT_TRUE(host.StepUntil([&] { return !run->Running(); }, 120));
        ASSERT_TRUE(answer->IsComplete());
        EXPECT_EQ(answer->Result(), c.yes);
        EXPECT_EQ(context->settings->CannotUndoPurchaseWarningPromptEnabled(), c.warnLater)
            << c.toggle << c.yes;
        dialog->deleteLater();  // as the dialogs' openers do
        host.Steps(2);
    }
}

TEST_F(FrontEndTest, TheTitleMenusLabelsComeFromTheLocaleBundle) {
    KTTitleDialogRoot* menu = BootToTitle();
    ASSERT_TRUE(menu);
    // A label that cannot be found reads as "<missing>", so the comparison fails with a readable
    // text and no null pointer is followed.
    auto label = [](QObject* under, const char* name) {
        QObject* o = under->findChild<QObject*>(QString::fromUtf8(name));
        return o ? o->property("text").toString() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(label(menu, "manualButton"), context->Text("ui_manual"));
    EXPECT_EQ(label(menu, "playButton"), context->Text("ui_common_play"));
    // An unknown key comes back between stars on both sides of the comparisons above, which would
    // then still agree. This check shows that real text was loaded.
    EXPECT_FALSE(context->Text("ui_common_ok").startsWith(QLatin1Char('*')));
}

// With the Play menu over the title, Tab walks only the Play menu's keys and Space presses one of
// them: the title's own menu, faded out behind it, takes neither (Space once opened the manual).
TEST_F(FrontEndTest, TheKeyboardReachesOnlyTheMenuOnScreen) {
    KTTitleDialogRoot* title = BootToTitle();
    ASSERT_TRUE(title);
    ASSERT_TRUE(host.ShowWindow());
    title->PlayButtonPressed();
    KTGameModeSelectDialogRoot* menu = title->GameModeMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(host.StepUntil([&] { return menu->IsShown() && menu->Panel()->opacity() > 0.999; }));
    host.Steps(30);
    // Climbs the visual parents from the item, counting the item itself. With no focused item it
    // returns false, so such a Tab counts for neither menu.
    auto under = [](const QQuickItem* item, const QQuickItem* ancestor) {
        for (const QQuickItem* i = item; i; i = i->parentItem())
            if (i == ancestor) return true;
        return false;
    };
    int onMenu = 0;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(host->window(), Qt::Key_Tab);
        host.Steps(2);
        QQuickItem* focused = host->window()->activeFocusItem();
        // The name is streamed only when the check fails, and it can fail only for a focused item
        // that exists, so the pointer is not null there.
        EXPECT_FALSE(under(focused, title->Panel())) << "Tab reached the title's " << focused->objectName().toStdString();
        if (under(focused, menu->Panel())) ++onMenu;
    }
    EXPECT_GT(onMenu, 0) << "Tab never reached the Play menu";
    // Focus on the menu's Back key, whatever Tab reached: Space takes the player back, nothing else.
    if (auto* back = menu->findChild<QQuickItem*>(QStringLiteral("exitButton"))) back->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(host->window(), Qt::Key_Space);
    host.Steps(60);
    EXPECT_EQ(FindRoot<QQuickItem>("manualDialog"), nullptr) << "a key behind the Play menu opened the manual";
}

// On a landscape window, small or large, the menus keep clear of the game's name and tagline: the
// widest of them, the lessons', once covered the name at 1024 x 768.
TEST_F(FrontEndTest, TheLessonsMenuLeavesTheTitleInView) {
    KTTitleDialogRoot* title = BootToTitle();
    ASSERT_TRUE(title);
    title->PlayButtonPressed();
    KTGameModeSelectDialogRoot* menu = title->GameModeMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(host.StepUntil([&] { return menu->IsShown() && menu->Panel()->opacity() > 0.999; }));
    menu->LearnToPlayPressed();
    ASSERT_TRUE(host.StepUntil([&] { return menu->TutorialChooser() && menu->TutorialChooser()->IsShown(); }));
    host.Steps(90);  // the panel has slid in
    auto* scene = FindRoot<QQuickItem>("titleScene");
    ASSERT_TRUE(scene);
    QQuickItem* words = FindItem(scene, QStringLiteral("titleColumn"));
    QQuickItem* panel = FindItem(menu->TutorialChooser(), QStringLiteral("slidingPanel"));
    ASSERT_TRUE(words && panel);
    for (const QSize size : {QSize(1024, 768), QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        host->window()->resize(size);
        host.Steps(5);
        // Both rectangles are brought into scene coordinates, since the panel and the title's
        // lines have different parents. They are measured again for each size, after five frames
        // for the layout to follow the window.
        const QRectF menuRect = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        // A panel outside the window would overlap no line, and the loop below would pass without
        // having tested anything.
        ASSERT_TRUE(QRectF(QPointF(), QSizeF(size)).intersects(menuRect)) << "the lessons' menu is off the window";
        for (QQuickItem* line : words->childItems()) {
            // What the line draws: its painted text, from its left edge.
            const QRectF drawn = line->mapRectToScene(
                QRectF(0, 0, line->property("contentWidth").toDouble(), line->property("contentHeight").toDouble()));
            EXPECT_FALSE(drawn.intersects(menuRect)) << line->property("text").toString().toStdString() << " is under the menu";
        }
    }
}

// On a phone's narrow side (393 logical pixels) the title's menu keeps every button pressable
// by a finger and every label legible.
TEST_F(FrontEndTest, OnAPhoneTheTitleKeepsItsButtonsPressableAndItsTextLegible) {
    KTTitleDialogRoot* menu = BootToTitle();
    ASSERT_TRUE(menu);
    host->window()->resize(393, 852);
    host.Steps(5);
    int buttons = 0, labels = 0;
    for (QQuickItem* item : menu->findChildren<QQuickItem*>()) {
        // In Qt Quick an item under a hidden parent is not visible either, so whole hidden
        // branches are skipped here.
        if (!item->isVisible()) continue;
        if (item->inherits("QQuickAbstractButton")) {
            ++buttons;
            EXPECT_GE(item->height(), theme.touchTarget) << item->objectName().toStdString();
        }
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
            ++labels;
            // A font sized in points reports a pixel size of -1, so it fails here too: labels have
            // to set their size in pixels.
            EXPECT_GE(item->property("font").value<QFont>().pixelSize(), 12) << item->property("text").toString().toStdString();
        }
    }
    // The exact count keeps the loop from passing on an empty menu. It has to change whenever a
    // button is added to or taken from the title.
    EXPECT_EQ(buttons, 8);
    EXPECT_GE(labels, 8);
}

TEST_F(FrontEndTest, AMissingKeyShowsStarredAndIsLoggedOnce) {
    Context();
    ASSERT_TRUE(host.StepUntil([&] { return context->localisation->Ready().Triggered(); }));
    // Capturing starts once the locale is ready, so that the lines counted come from the two
    // lookups below: the first logs the key, the second returns the same starred text without a
    // new line.
    ScopedLogCapture log;
    EXPECT_EQ(context->Text("no_such_key"), "*no_such_key*");
    EXPECT_EQ(context->Text("no_such_key"), "*no_such_key*");
    EXPECT_EQ(context->localisation->MissingKeys().count("no_such_key"), 1u);
    int lines = 0;
    for (const auto& l : log.Lines())
        if (l.text.find("no_such_key") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // The name depends on the seat number, and a null first argument is accepted here. With the
    // next test the order is 0 Oak, 1 Fern, 2 Moss, 3 Willow.
    EXPECT_EQ(context->localisation->GetAIName(nullptr, 3), "Clan of the Willow");
}

TEST_F(FrontEndTest, SeatsAreNamedByClanUntilAUserSignsIn) {
    Context();
    ASSERT_TRUE(host.StepUntil([&] { return context->localisation->Ready().Triggered(); }));
    using T = UserService::ePlayerType;
    KTUserService& user = *context->user;
    EXPECT_EQ(user.GetUserName(context->localisation.get(), T::Human, 0), "Clan of the Oak");
    EXPECT_EQ(user.GetUserName(context->localisation.get(), T::AI, 2), "Clan of the Moss");
    context->prefs->SetString("UserID", "u-17");
    context->prefs->SetString("UserLogin", "Rowan");
    // Both preferences are written first, because this call takes the sign-in from them.
    user.LoadFromPrefs();
    ASSERT_TRUE(user.IsLoggedIn());
    EXPECT_EQ(user.GetUserName(context->localisation.get(), T::Human, 0), "Rowan");
    // One signed-in user may hold several human seats: seat 0 shows the bare name and seat 2 adds
    // its number. A computer's seat keeps its clan name even after the sign-in.
    EXPECT_EQ(user.GetUserName(context->localisation.get(), T::Human, 2), "Rowan (2)");
    EXPECT_EQ(user.GetUserName(context->localisation.get(), T::AI, 1), "Clan of the Fern");
}

}  // namespace
}  // namespace kt::testing
