#pragma once
// A list of view objects as a model for a QML Repeater. A Repeater given a plain object list
// throws its delegates away and builds new ones every time the list property notifies, which a
// view does on every re-initialisation; given this model it keeps the delegates of the rows whose
// object stays and builds or drops only the rows added or removed at the end.

#include <QAbstractListModel>
#include <QList>
#include <QObject>

namespace kt {

class ObjectListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // The single role: a delegate reads its object as `entry`.
    static constexpr int EntryRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;
    // Shows `objects`: rows past the old end are inserted, rows past the new end removed, and a
    // row whose object is another reports a data change; the same list again signals nothing.
    void Set(const QList<QObject*>& objects);
    const QList<QObject*>& Objects() const { return _objects; }
    int count() const { return static_cast<int>(_objects.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QObject*> _objects;
};

}  // namespace kt
