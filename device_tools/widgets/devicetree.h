#pragma once

#include "device_tools/deviceobject.h"

#include <QString>
#include <QStringList>

#include <mutex>

class QTreeWidget;
class QTreeWidgetItem;

// A one-level tree of the found cameras under one root item. Each device item carries its MAC
// under Qt::UserRole, which alone identifies it; items are only appended. The lock guards the
// root's children and is not recursive: callers look devices up before taking it.
class DeviceTree
{
public:
    // Clears the tree and builds the root item with rootText, the group icon and "root" as data.
    DeviceTree(QTreeWidget *tree, const QString &rootText);

    QTreeWidgetItem *root() const { return m_root; }
    std::mutex &lock() { return m_lock; }
    // The device item of mac, or null; the lock is held by the caller.
    QTreeWidgetItem *FindItem(const QString &mac) const;
    // The item to select for the current MAC: its item, or the first one when *mac is empty (*mac
    // then becomes that item's MAC); null when there is none. The lock is held by the caller.
    QTreeWidgetItem *ItemToSelect(QString *mac) const;

    // A click on an item: for a device item its MAC (into *mac) becomes the application's current
    // one and, when the registry still holds the camera, that camera alone is ticked and returned.
    // Null for the root, a null item or a dropped camera. Takes no lock.
    DevicePtr SelectClicked(QTreeWidgetItem *item, QString *mac) const;

    // Adds the camera's item (offline icon) or refreshes its address; an answer from the second
    // interface does not rename a camera seen on both. Unknown MACs are ignored.
    void AddOrUpdateDevice(const QString &mac);
    // The icon of the camera's item; no item is created.
    void UpdateNetState(const QString &mac, int state);
    void RemoveAllRows();
    // The MACs of the device items, in tree order.
    QStringList macs() const;

private:
    QTreeWidget *m_tree;
    QTreeWidgetItem *m_root;
    mutable std::mutex m_lock;
};
