#pragma once
// Small QML types for the host's tests: a scene root that takes a service, and a control that
// records the input it receives.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace kt::testing {

class TestSceneRoot : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QObject* service READ service WRITE setService NOTIFY serviceChanged)
public:
    QObject* service() const { return _service; }
    void setService(QObject* s) {
        _service = s;
        emit serviceChanged();
    }
signals:
    void serviceChanged();

private:
    QPointer<QObject> _service;
};

class TestControl : public QQuickItem {
    Q_OBJECT
public:
    explicit TestControl(QQuickItem* parent = nullptr) : QQuickItem(parent) {
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptTouchEvents(true);
        setFlag(ItemAcceptsInputMethod, false);
        setActiveFocusOnTab(true);
    }
    QStringList events;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void touchEvent(QTouchEvent* e) override;
};

void RegisterTestTypes();
QUrl TestQml(const char* file);

}  // namespace kt::testing
