// Every QML layout of the card views loads and builds with no view bound (as a pooled item waits
// for one), without errors or warnings: a misspelt property or type shows here, not on screen.

#include "ui/cards/views/rules_model.h"  // first: see there

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/tests/qml_kit.h"

namespace kt::test {
namespace {

// An engine with the kit installed, and the warnings it gave.
class CardQml : public ::testing::Test, protected QmlKit {
protected:
    CardQml() {
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& w) { warnings += w; });
    }
    QList<QQmlError> warnings;
};

TEST_F(CardQml, EveryLayoutBuildsWithNoViewAndNoWarning) {
    QStringList files;
    for (const QString& dir : {QStringLiteral(":/kt/cards"), QStringLiteral(":/kt/cards/+phone")})
        for (const QString& name : QDir(dir).entryList({QStringLiteral("*.qml")})) files << dir + "/" + name;
    ASSERT_GT(files.size(), 10);
    for (const QString& file : files) {
        warnings.clear();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        std::unique_ptr<QObject> item(component.create());
        EXPECT_NE(item, nullptr) << file.toStdString();
        for (const QQmlError& w : warnings) ADD_FAILURE() << w.toString().toStdString();
    }
}

// A Tarn card lays out in one pass when its rules come to be shown (a pooled card given a view):
// the art's height reads the rules' height, which must not depend on it in turn.
TEST_F(CardQml, ATarnCardWithLongRulesLaysOutWithoutABindingLoop) {
    for (const int rulesLines : {1, 12}) {
        SCOPED_TRACE(rulesLines);
        warnings.clear();
        QString rules;
        for (int i = 0; i < rulesLines; ++i) rules += QStringLiteral("<b>Invoke once</b>: keep any cards of your field. ");
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
            import QtQuick
            import "qrc:/kt/cards"
            TarnCardUI {
                property string rulesText
                property bool rulesShown: false
                width: 220
                height: 320
                view: QtObject {
                    property string framePicture: ""
                    property var art: null
                    property var spiritTokens: null
                    property bool manaShown: true
                    property string manaText: "3"
                    property string ribbonPicture: ""
                    property string name: "Pool of Visions"
                    property bool descriptionShown: rulesShown
                    property string description: rulesText
                    property bool vpShown: true
                    property bool positiveShown: true
                    property string positiveText: "2"
                    property bool negativeShown: false
                    property string negativeText: ""
                }
            })").toUtf8(), QUrl(QStringLiteral("qrc:/kt/cards/LongRulesTest.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        std::unique_ptr<QObject> item(component.createWithInitialProperties({{QStringLiteral("rulesText"), rules}}));
        ASSERT_NE(item, nullptr);
        auto* card = qobject_cast<QQuickItem*>(item.get());
        ASSERT_NE(card, nullptr);
        card->setProperty("rulesShown", true);
        // Wider and narrower, as the board and the gallery show it.
        card->setWidth(330);
        card->setHeight(480);
        card->setWidth(150);
        card->setHeight(220);
        for (const QQmlError& w : warnings) ADD_FAILURE() << w.toString().toStdString();
    }
}

}  // namespace
}  // namespace kt::test
