#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickWindow>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/framework/settings/keyboard_aligner.h"

namespace kt::testing {
namespace {

// A 1000-pixel-high window; the panel holds one field whose lower edge lies `fieldBottom`
// pixels above the bottom of the window.
TEST(KeyboardViewAlignerTest, ThePanelClearsTheKeyboardByItsPadding) {
    struct Case {
        double keyboard, fieldBottom;
        double moved;  // how far up the panel ends
    };
    for (const Case c : {Case{800, 300, 1160}, Case{800, 790, 0}, Case{800, 795, 0}, Case{0, 300, 0}}) {
        SCOPED_TRACE(c.fieldBottom);
        HostOptions options = UiTestHost::Defaults();
        options.windowSize = {600, 1000};
        UiTestHost host(options);
        QQmlComponent component(&host->engine());
        component.setData(QByteArray("import QtQuick\nItem { width: 600; height: 1000\n"
                                     "TextInput { objectName: 'field'; y: ") +
                              QByteArray::number(1000 - c.fieldBottom - 40) + "; width: 300; height: 40 } }",
                          QUrl());
        std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(panel);
        panel->setParentItem(host->container());
        double keyboard = 0;
        KeyboardViewAligner aligner(panel.get(), host->frames(), host->tweens(), false, [&] { return keyboard; });
        ASSERT_TRUE(aligner.Enabled());
        QQuickItem* field = panel->childItems().front();
        ASSERT_TRUE(host.ShowWindow());
        field->forceActiveFocus();
        keyboard = c.keyboard;
        host.Steps(20);
        EXPECT_NEAR(-panel->y(), c.moved, 1e-6);
        // The field lets go of the focus: back to where it was.
        field->setFocus(false);
        panel->forceActiveFocus();
        host.Steps(20);
        EXPECT_NEAR(panel->y(), 0, 1e-6);
    }
    // A desktop player has no on-screen keyboard.
    UiTestHost host;
    QQuickItem panel;
    KeyboardViewAligner desktop(&panel, host->frames(), host->tweens(), true, [] { return 800.0; });
    EXPECT_FALSE(desktop.Enabled());
}

}  // namespace
}  // namespace kt::testing
