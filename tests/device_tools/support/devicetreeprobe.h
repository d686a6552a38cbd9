#pragma once

// The device tree of a tab that lists cameras as one level under "Device List" (Configurations,
// Export): its root, its items by address or MAC, and a click on an item as a user makes it.

#include "tests/device_tools/support/sendmouse.h"

#include <QTreeWidget>

inline QTreeWidget *DeviceTreeOf(QWidget *tab)
{
    return tab->findChild<QTreeWidget *>(QStringLiteral("treeWidget_device"));
}

inline QTreeWidgetItem *DeviceTreeRoot(QWidget *tab)
{
    return DeviceTreeOf(tab)->topLevelItem(0);
}

// The item whose text (the camera's address) is ip, or whose data is the MAC mac; null when none.
inline QTreeWidgetItem *DeviceItemAt(QWidget *tab, const QString &ip)
{
    QTreeWidgetItem *root = DeviceTreeRoot(tab);
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == ip)
            return root->child(i);
    }
    return nullptr;
}
inline QTreeWidgetItem *DeviceItemOf(QWidget *tab, const QString &mac)
{
    QTreeWidgetItem *root = DeviceTreeRoot(tab);
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole).toString() == mac)
            return root->child(i);
    }
    return nullptr;
}

// A press and a release at the item's centre.
inline void ClickDeviceItem(QWidget *tab, QTreeWidgetItem *item)
{
    QTreeWidget *tree = DeviceTreeOf(tab);
    tree->scrollToItem(item);
    const QPoint at = tree->viewport()->mapToGlobal(tree->visualItemRect(item).center());
    sendMouse(tree->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(tree->viewport(), QEvent::MouseButtonRelease, at);
}
