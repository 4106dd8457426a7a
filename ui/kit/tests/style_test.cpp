// The game's controls style reaches every screen through a plain `import QtQuick.Controls`, and
// every control in it is large enough for a fingertip.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

std::unique_ptr<QQuickItem> Create(testing::UiTestHost& host, const QByteArray& body) {
    QQmlComponent component(&host->engine());
    component.setData("import QtQuick\nimport QtQuick.Controls\n" + body, QUrl("qrc:/style_test.qml"));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(item) << component.errorString().toStdString();
    return item;
}

TEST(ControlsStyle, TheHostSelectsTheGamesStyle) {
    testing::UiTestHost host;
    EXPECT_EQ(QQuickStyle::name(), QStringLiteral("Tarn"));
    auto button = Create(host, "Button { text: \"Play\" }");
    ASSERT_TRUE(button);
    auto* background = button->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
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
        EXPECT_GE(item->implicitHeight(), 44) << c.qml;
        if (c.checkWidth) {
            EXPECT_GE(item->implicitWidth(), 44) << c.qml;
        }
    }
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
        auto slider = Create(host, vertical ? "Slider { orientation: Qt.Vertical; width: 60; height: 400; value: 0.25 }"
                                            : "Slider { width: 400; height: 60; value: 0.25 }");
        ASSERT_TRUE(slider);
        auto* groove = slider->property("background").value<QQuickItem*>();
        ASSERT_NE(groove, nullptr);
        QQuickItem* fill = nullptr;
        for (QQuickItem* child : groove->childItems()) {
            if (child->objectName() == QLatin1String("fill")) fill = child;
        }
        ASSERT_NE(fill, nullptr);
        if (vertical) {
            EXPECT_NEAR(fill->height(), groove->height() * 0.25, 1);
            EXPECT_NEAR(fill->y() + fill->height(), groove->height(), 1) << "fills from the bottom";
        } else {
            EXPECT_NEAR(fill->width(), groove->width() * 0.25, 1);
            EXPECT_NEAR(fill->x(), 0, 1) << "fills from the left";
        }
    }
}

}  // namespace
}  // namespace kt
