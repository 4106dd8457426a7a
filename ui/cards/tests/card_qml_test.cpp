// Every QML layout of the card views loads and builds with no view bound (as a pooled item waits
// for one), without errors or warnings: a misspelt property or type shows here, not on screen.

#include "ui/cards/views/rules_model.h"  // first: see there

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/cards/tests/cards_fixture.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/kit.h"

namespace kt::test {
namespace {

TEST(CardQml, EveryLayoutBuildsWithNoViewAndNoWarning) {
    testing::EnsureApplication();
    NullStorage storage;
    LocalStoragePlayerPrefs prefs(&storage);
    Theme theme;
    KitImages images(CardDesignCatalogue{});
    ParticleSettings particles(prefs);
    QQmlEngine engine;
    InstallKit(engine, {&images, &theme, &particles});
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& w) { warnings += w; });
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

}  // namespace
}  // namespace kt::test
