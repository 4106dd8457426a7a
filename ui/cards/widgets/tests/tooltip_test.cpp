#include "ui/cards/widgets/tooltip.h"

#include <gtest/gtest.h>

#include "widgets_fixture.h"

namespace kt::testing {
namespace {

// Natural widths for tests: one unit per character of the text.
double CharWidth(const QString&, const QString& text) { return text.size(); }

class TooltipTest : public WidgetsTest {
protected:
    // The tooltip reads the pointed-to position whenever it asks, so a test moves the mouse by
    // assigning to its own variable, which must live as long as frames are stepped. The root item
    // owns the tooltip.
    UITooltip* Desktop(QPointF* pointer) {
        auto* tip = new UITooltip(root.get());
        tip->setParent(root.get());
        tip->setSize({200, 80});
        tip->Setup(host.host(), [pointer] { return *pointer; });
        tip->SetTextMeasure(CharWidth);
        return tip;
    }
};

TEST_F(TooltipTest, LabelsAreHeldToTheWidestAllowedDesktopAndPhone) {
    QPointF pointer;
    UITooltip* desktop = Desktop(&pointer);
    auto* phone = new UITooltipMobile(root.get());
    phone->setParent(root.get());
    phone->setSize(root->size());
    phone->Setup(host.host(), {});
    phone->SetTextMeasure(CharWidth);
    const QString wide(300, QLatin1Char('x'));

    // The limit is 250 on the desktop and 400 on the phone. If either label is wider, both get the
    // limit; if both fit, as with 240 characters, the width is reported as -1.
    struct Case {
        UITooltip* tip;
        QString title, description;
        double labelWidth;  // -1: natural
    } cases[] = {
        {desktop, "Title", wide, 250},           // the description is held, and the title with it
        {desktop, "Title", QString(240, 'x'), -1},
        {desktop, QString(251, 't'), "short", 250},
        {phone, "Title", wide, -1},              // 300 fits the phone's 400
        {phone, "Title", QString(401, 'x'), 400},
    };
    // The same tooltips are shown again without hiding, so the second case also proves that a
    // width held by the first is released.
    for (const Case& c : cases) {
        c.tip->Show(c.title, c.description);
        Run(0.3);
        EXPECT_DOUBLE_EQ(c.tip->LabelWidth(), c.labelWidth) << qPrintable(c.title) << " " << c.description.size();
        EXPECT_DOUBLE_EQ(c.tip->opacity(), 1.0);
    }
}

TEST_F(TooltipTest, AnEmptyTitleShowsOnlyTheDescription) {
    // Loaded from its layout because the check looks up the two labels by object name.
    auto* tip = Load<UITooltip>(QStringLiteral("UITooltip.qml"));
    ASSERT_NE(tip, nullptr);
    tip->Setup(host.host(), {});
    tip->Show(QString(), QStringLiteral("Pause when the window loses the focus"));
    Run(0.3);
    EXPECT_FALSE(tip->findChild<QQuickItem*>(QStringLiteral("titleLabel"))->isVisible());
    EXPECT_TRUE(tip->findChild<QQuickItem*>(QStringLiteral("descriptionLabel"))->isVisible());
    EXPECT_TRUE(tip->isVisible());
}

// At every corner and edge of the screen the panel stays wholly on it.
TEST_F(TooltipTest, PlacementKeepsThePanelOnScreenAtEveryCorner) {
    const QSizeF screen(1920, 1080), panel(320, 140);
    // The panel starts 10 units right of the pointer. At x = 1700 it would end at 1700 + 10 + 320
    // = 2030, past 1920, so it goes left to 1700 - 10 - 320 = 1370. Near the bottom its top is
    // held at 1080 - 140 = 940. Its rise above the pointer isn't constant: 3 units at y = 400 but
    // 1.5 at y = 500.
    struct Case {
        QPointF pointer;
        QPointF topLeft;
    } cases[] = {
        {{500, 400}, {510, 397}},                    // room enough: right of and below the pointer
        {{0, 0}, {10, 0}},                           // top-left: never above the screen
        {{1919, 0}, {1919 - 10 - 320, 0}},           // top-right: folds to the pointer's left
        {{0, 1079}, {10, 1080 - 140}},               // bottom-left: lifted
        {{1919, 1079}, {1919 - 10 - 320, 1080 - 140}},  // bottom-right: both
        {{1700, 500}, {1700 - 10 - 320, 498.5}},     // right edge
    };
    for (const Case& c : cases) {
        const QPointF at = PlaceTooltip(c.pointer, panel, screen);
        EXPECT_NEAR(at.x(), c.topLeft.x(), 1e-9) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_NEAR(at.y(), c.topLeft.y(), 1e-9) << c.pointer.x() << "," << c.pointer.y();
        // Touching edges count as inside, which the lifted panels need: 940 + 140 is exactly 1080.
        EXPECT_TRUE(QRectF(QPointF(), screen).contains(QRectF(at, panel)));
    }
    // A panel larger than the screen keeps its corner on it.
    EXPECT_EQ(PlaceTooltip({100, 100}, {3000, 2000}, screen), QPointF(0, 0));
}

TEST_F(TooltipTest, TheShownPanelFollowsThePointerEveryFrame) {
    QPointF pointer(1910, 1070);
    UITooltip* tip = Desktop(&pointer);
    tip->Show("Title", "Text");
    Run(0.3);
    EXPECT_TRUE(root->mapRectToScene(QRectF(0, 0, 1920, 1080)).contains(tip->PanelSceneRect()));
    pointer = {300, 300};
    // One frame and no new Show: the position must come from the pointer as it is now.
    host.Step();
    EXPECT_EQ(tip->position(), QPointF(310, 297));
}

TEST_F(TooltipTest, HideDuringTheShowWaitsForTheFadeInThenFadesOut) {
    QPointF pointer;
    UITooltip* tip = Desktop(&pointer);
    tip->Show("Title", "Text");
    host.Step();
    tip->Hide();
    // The fade-in has run for just one frame, so the hide is kept waiting and the tooltip still
    // counts as showing.
    EXPECT_TRUE(tip->IsShowing());
    Run(0.1);
    EXPECT_FALSE(tip->IsShowing());
    Run(0.3);
    EXPECT_DOUBLE_EQ(tip->opacity(), 0.0);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(TooltipTest, ShowingAgainWhileItFadesOutKeepsItUp) {
    QPointF pointer;
    UITooltip* tip = Desktop(&pointer);
    tip->Show("first", "text");
    Run(0.3);
    tip->Hide();
    host.Steps(2);
    // Two frames into the fade-out, Show must cancel the rest of it. The half second that follows
    // is long enough for a leftover hide to take the tooltip down.
    tip->Show("second", "text");
    Run(0.5);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_DOUBLE_EQ(tip->opacity(), 1.0);
    EXPECT_EQ(tip->Title(), QStringLiteral("second"));
}

TEST_F(TooltipTest, PhoneFormSitsInTheMiddleAndATapClosesItThroughTheSlot) {
    auto* tip = Load<UITooltipMobile>(QStringLiteral("+phone/UITooltip.qml"));
    ASSERT_NE(tip, nullptr);
    UITooltipSlots tipSlots;
    int hides = 0;
    // The handler does the hiding, as a screen would. Counting its calls proves that the tap went
    // through the slot.
    tipSlots.DelegateHideAdvancementTooltip.Add([&] {
        ++hides;
        tip->Hide();
    });
    tip->SetTooltipSlots(&tipSlots);
    // The pointer source answers (5, 5), yet the panel must be centred at (960, 540): the phone
    // form ignores the pointer.
    tip->Setup(host.host(), [] { return QPointF(5, 5); });
    tip->Show("Moss Troll", "Score two extra victory points this turn.");
    Run(0.4);
    EXPECT_NEAR(tip->PanelSceneRect().center().x(), 960, 1);
    EXPECT_NEAR(tip->PanelSceneRect().center().y(), 540, 1);
    EXPECT_DOUBLE_EQ(tip->BackgroundOpacity(), 1.0);
    tip->DismissTooltip();
    Run(0.3);
    EXPECT_EQ(hides, 1);
    EXPECT_DOUBLE_EQ(tip->BackgroundOpacity(), 0.0);
    EXPECT_FALSE(tip->isVisible());
}

// A screen that takes the four slots and lets them go leaves them as it found them, however
// often it does so; a handler found again is never doubled.
TEST_F(TooltipTest, TheFourSlotsAreSavedAndRestored) {
    UITooltipSlots tipSlots;
    std::vector<std::string> calls;
    tipSlots.DelegateShowAdvancementTooltip.Add([&](AdvancementRef, const AdvancementAbilityBehaviour*) { calls.push_back("area show"); });
    // The handle is kept so the end of the test can tell that this very handler came back, and not
    // just some handler.
    const auto areaHide = tipSlots.DelegateHideAdvancementTooltip.Add([&] { calls.push_back("area hide"); });

    // Save has to come before Set, because Set replaces the handlers that Save is to keep. Two
    // rounds with two restores each make four restores, after which a handler that piled up would
    // show in Count.
    for (int round = 0; round < 2; ++round) {
        // The card dialog takes all four while it holds the focus.
        const UITooltipSlots::Saved saved = tipSlots.Save();
        tipSlots.DelegateShowAdvancementTooltip.Set([&](AdvancementRef, const AdvancementAbilityBehaviour*) { calls.push_back("dialog show"); });
        tipSlots.DelegateHideAdvancementTooltip.Set([&] { calls.push_back("dialog hide"); });
        tipSlots.DelegateShowVerticalAbilityTooltip.Set([&](AdvancementRef, const VerticalAdvancementAbilityBehaviour*) { calls.push_back("dialog vshow"); });
        tipSlots.DelegateHideVerticalAbilityTooltip.Set([&] { calls.push_back("dialog vhide"); });
        tipSlots.CheckedDelegateShowAdvancementTooltip(AdvancementRef(), nullptr);
        tipSlots.CheckedDelegateHideVerticalAbilityTooltip();
        // It lets go: its own handlers out, the saved ones back.
        tipSlots.DelegateShowAdvancementTooltip.Clear();
        tipSlots.DelegateHideAdvancementTooltip.Clear();
        tipSlots.DelegateShowVerticalAbilityTooltip.Clear();
        tipSlots.DelegateHideVerticalAbilityTooltip.Clear();
        tipSlots.Restore(saved);
        tipSlots.Restore(saved);  // restoring twice changes nothing
    }
    EXPECT_EQ(tipSlots.DelegateShowAdvancementTooltip.Count(), 1u);
    EXPECT_TRUE(tipSlots.DelegateHideAdvancementTooltip.Contains(areaHide));
    EXPECT_EQ(tipSlots.DelegateHideAdvancementTooltip.Count(), 1u);
    // This slot was empty when saved, so restoring must leave it empty and not keep the dialog's
    // handler.
    EXPECT_TRUE(tipSlots.DelegateShowVerticalAbilityTooltip.Empty());
    // Drops what the dialog's handlers recorded, so the last check sees only the restored ones.
    calls.clear();
    tipSlots.CheckedDelegateShowAdvancementTooltip(AdvancementRef(), nullptr);
    tipSlots.CheckedDelegateHideAdvancementTooltip();
    tipSlots.CheckedDelegateHideVerticalAbilityTooltip();  // empty: nothing runs
    EXPECT_EQ(calls, (std::vector<std::string>{"area show", "area hide"}));
}

}  // namespace
}  // namespace kt::testing
