/*
 * Supplies the tests' QML types and file URLs: TestControl writes each key, press, release and
 * touch start into its events list as text, which a test can compare, and accepts the event so
 * that it goes no further.
 */
#include "test_types.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QUrl>
#include <QtQml/qqml.h>

#include <mutex>

namespace kt::testing {

void TestControl::keyPressEvent(QKeyEvent* e) {
    events << QStringLiteral("key %1").arg(QKeySequence(e->key()).toString());
    e->accept();
}
void TestControl::mousePressEvent(QMouseEvent* e) {
    events << QStringLiteral("press %1,%2").arg(e->position().x()).arg(e->position().y());
    e->accept();
}
void TestControl::mouseReleaseEvent(QMouseEvent* e) {
    events << QStringLiteral("release");
    e->accept();
}
void TestControl::touchEvent(QTouchEvent* e) {
    // Later touch events are accepted but leave no entry, so one touch gives one line.
    if (e->type() == QEvent::TouchBegin) events << QStringLiteral("touch");
    e->accept();
}

void RegisterTestTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<TestSceneRoot>("KessaTarn.Test", 1, 0, "TestSceneRoot");
        qmlRegisterType<TestControl>("KessaTarn.Test", 1, 0, "TestControl");
    });
}

// Does not check that the file exists.
QUrl TestQml(const char* file) {
    return QUrl::fromLocalFile(QStringLiteral(KT_SOURCE_DIR "/ui/host/tests/qml/") +
                               QString::fromUtf8(file));
}

}  // namespace kt::testing
