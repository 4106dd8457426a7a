// The game's controls style reaches every screen through a plain `import QtQuick.Controls`, and
// every control in it is large enough for a fingertip.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/theme/theme.h"

namespace kt {
namespace {

// The item is built by the host's engine, so the host has to outlive it; the component may go as
// soon as the item exists. A body that does not compile, or whose root is not a QQuickItem, gives
// null and a recorded failure with the QML errors, and the test runs on from there.
std::unique_ptr<QQuickItem> Create(testing::UiTestHost& host, const QByteArray& body) {
    QQmlComponent component(&host->engine());
    component.setData("import QtQuick\nimport QtQuick.Controls\n" + body, QUrl("qrc:/style_test.qml"));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(item) << component.errorString().toStdString();
    return item;
}

TEST(ControlsStyle, TheHostSelectsTheGamesStyle) {
    testing::UiTestHost host;
    // The name alone would not show that the style's own controls were loaded, so the button's
    // background is looked at too.
    EXPECT_EQ(QQuickStyle::name(), QStringLiteral("Tarn"));
    auto button = Create(host, "Button { text: \"Play\" }");
    ASSERT_TRUE(button);
    auto* background = button->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    // A type written in QML gets a class name with a generated ending, such as
    // ButtonFace_QMLTYPE_12, so the beginning is compared.
    EXPECT_TRUE(QString::fromLatin1(background->metaObject()->className()).startsWith("ButtonFace"))
        << background->metaObject()->className();
}

TEST(ControlsStyle, EveryControlIsATouchTarget) {
    testing::UiTestHost host;
    const struct {
        const char* qml;
        bool checkWidth;
    } cases[] = {
        {"Button { text: \"OK\" }", true},
        {"Switch { }", true},
        {"Slider { }", false},
        {"ComboBox { model: [\"a\"] }", true},
        {"TextField { }", false},
        {"MenuItem { text: \"Quit\" }", false},
    };
    for (const auto& c : cases) {
        auto item = Create(host, c.qml);
        ASSERT_TRUE(item) << c.qml;
        // Nothing in the cases sets a size, so the implicit size is what the style itself asks
        // for.
        EXPECT_GE(item->implicitHeight(), 44) << c.qml;
        if (c.checkWidth) {
            EXPECT_GE(item->implicitWidth(), 44) << c.qml;
        }
    }
    // The slider's width is left out of the table; what a finger has to catch is its handle, so
    // that is measured here.
    auto slider = Create(host, "Slider { }");
    auto* handle = slider->property("handle").value<QQuickItem*>();
    ASSERT_NE(handle, nullptr);
    EXPECT_GE(handle->implicitWidth(), 44);
}

// The groove fills on the side of the value: from the left of a horizontal slider, from the
// bottom of a vertical one, never from the far end.
TEST(ControlsStyle, ASlidersFillIsOnTheSideOfItsValue) {
    testing::UiTestHost host;
    for (bool vertical : {false, true}) {
        // A quarter is well off the middle, so a fill from the wrong end shows: in a vertical
        // groove 400 high the fill is 100 high and starts at y 300.
        auto slider = Create(host, vertical ? "Slider { orientation: Qt.Vertical; width: 60; height: 400; value: 0.25 }"
                                            : "Slider { width: 400; height: 60; value: 0.25 }");
        ASSERT_TRUE(slider);
        auto* groove = slider->property("background").value<QQuickItem*>();
        ASSERT_NE(groove, nullptr);
        QQuickItem* fill = nullptr;
        for (QQuickItem* child : groove->childItems()) {
            // The style's groove must keep a direct child with this objectName; one nested deeper
            // is not found.
            if (child->objectName() == QLatin1String("fill")) fill = child;
        }
        ASSERT_NE(fill, nullptr);
        if (vertical) {
            EXPECT_NEAR(fill->height(), groove->height() * 0.25, 1);
            // y grows downwards, so the fill's lower edge has to meet the groove's height. The
            // height checked above would be the same for a fill hanging from the top.
            EXPECT_NEAR(fill->y() + fill->height(), groove->height(), 1) << "fills from the bottom";
        } else {
            EXPECT_NEAR(fill->width(), groove->width() * 0.25, 1);
            EXPECT_NEAR(fill->x(), 0, 1) << "fills from the left";
        }
    }
}

// The scroll bar wears the theme (a brass thumb, gold while held, in a groove edged like the
// panels), not the platform's grey, wherever a screen uses the plain control.
TEST(ControlsStyle, AScrollBarWearsTheThemesBrassAndGold) {
    testing::UiTestHost host;
    const Theme theme;
    // The palette belongs to the application and not to the host, so it is kept here and put back
    // at the end for the tests that run later in this process.
    const QPalette before = QGuiApplication::palette();
    theme.Apply(*qGuiApp);
    auto bar = Create(host, "ScrollBar { height: 300; size: 0.4; policy: ScrollBar.AlwaysOn }");
    ASSERT_TRUE(bar);
    auto* thumb = bar->property("contentItem").value<QQuickItem*>();
    auto* groove = bar->property("background").value<QQuickItem*>();
    ASSERT_TRUE(thumb && groove);
    const auto colour = [](QQuickItem* item, const char* name) {
        // rgb() leaves the alpha out, so these comparisons are of the colour alone.
        return item->property(name).value<QColor>().rgb();
    };
    // The border is an object of its own with a colour inside, hence the two steps to read it.
    const auto edge = [](QQuickItem* item) { return item->property("border").value<QObject*>(); };
    EXPECT_EQ(colour(thumb, "color"), theme.brass.rgb());
    ASSERT_TRUE(edge(groove));
    EXPECT_EQ(edge(groove)->property("color").value<QColor>().rgb(), theme.panelEdge.rgb());
    EXPECT_LT(QColor(colour(groove, "color")).lightness(), theme.brass.lightness()) << "the groove is darker than its thumb";
    EXPECT_EQ(thumb->opacity(), 1.0) << "an always-shown bar shows its thumb";
    // Setting the property stands in for a finger on the thumb. The colour is read straight after,
    // with no turn of the event loop between, so it has to change at once.
    bar->setProperty("pressed", true);
    EXPECT_EQ(colour(thumb, "color"), theme.gold.rgb()) << "held";
    QGuiApplication::setPalette(before);
}

}  // namespace
}  // namespace kt
