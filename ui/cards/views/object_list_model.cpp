/*
 * Turns a new object list into row signals a view can follow, in three steps: trim surplus rows,
 * overwrite the rows both lists share, append the rest. Each begin call comes before its change to
 * the list, as Qt requires.
 */
#include "ui/cards/views/object_list_model.h"

#include <algorithm>

namespace kt {

void ObjectListModel::Set(const QList<QObject*>& objects) {
    const int before = count();
    const int after = static_cast<int>(objects.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        _objects.resize(after);
        endRemoveRows();
    }
    // Collects the changes into one dataChanged range, so unchanged rows inside it are reported
    // too: changes at rows 1 and 4 signal rows 1 to 4.
    int firstChanged = -1, lastChanged = -1;
    for (int i = 0; i < std::min(before, after); ++i)
        if (_objects[i] != objects[i]) {
            _objects[i] = objects[i];
            if (firstChanged < 0) firstChanged = i;
            lastChanged = i;
        }
    if (firstChanged >= 0) emit dataChanged(index(firstChanged), index(lastChanged), {EntryRole});
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        _objects.append(objects.mid(before));
        endInsertRows();
    }
    if (after != before) emit countChanged();
}

int ObjectListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
    if (role != EntryRole || !index.isValid() || index.row() >= count()) return {};
    return QVariant::fromValue(_objects[index.row()]);
}

QHash<int, QByteArray> ObjectListModel::roleNames() const { return {{EntryRole, "entry"}}; }

}  // namespace kt
