/*
 * Keeps a tree of cameras in step with the device registry. Search answers add or rename items and
 * state changes swap icons, both only for MACs the registry knows, while a click makes a camera
 * current. Items are matched by the MAC stored in their data, since the visible address can
 * change.
 */
#include "device_tools/widgets/devicetree.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/widgets/deviceicons.h"

#include <QTreeWidget>

#include <mutex>

DeviceTree::DeviceTree(QTreeWidget *tree, const QString &rootText)
    : m_tree(tree)
{
    m_tree->clear();
    m_tree->setHeaderLabel(rootText);
    m_tree->setHeaderHidden(true);
    m_root = new QTreeWidgetItem(m_tree, { rootText });
    m_root->setIcon(0, DeviceIcons::group());
    m_root->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_root->setData(0, Qt::UserRole, QStringLiteral("root"));
    m_tree->expandAll();
}

QTreeWidgetItem *DeviceTree::FindItem(const QString &mac) const
{
    // Searches only the root's children, so the root's own "root" data is never matched.
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem *item = m_root->child(i);
        if (item->data(0, Qt::UserRole).toString() == mac)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem *DeviceTree::ItemToSelect(QString *mac) const
{
    // A non-empty MAC without an item gives null; there is no fallback to the first item.
    if (!mac->isEmpty())
        return FindItem(*mac);
    if (m_root->childCount() == 0)
        return nullptr;
    QTreeWidgetItem *first = m_root->child(0);
    *mac = first->data(0, Qt::UserRole).toString();
    return first;
}

DevicePtr DeviceTree::SelectClicked(QTreeWidgetItem *item, QString *mac) const
{
    if (!item || item == m_root)
        return {};
    *mac = item->data(0, Qt::UserRole).toString();
    // The current MAC changes before the registry look-up, so it stays changed even when the
    // camera is gone and null is returned.
    DeviceToolsApp::SetCurrentMac(*mac);
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(*mac);
    if (!device)
        return {};
    // The selected device alone is ticked, so whatever the tab sends goes to it alone.
    DeviceToolsApp::SetAllChecked(false);
    device->SetChecked(true);
    return device;
}

void DeviceTree::AddOrUpdateDevice(const QString &mac)
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device)
        return;
    DeviceSearchRecord record {};
    device->GetSearchInfo(&record);
    // The length is bounded by the array size, so an address filling it without a terminator is
    // not read past its end.
    const QString ip = QString::fromLatin1(record.ip, int(qstrnlen(record.ip, sizeof record.ip)));
    // An answer from the second interface does not rename a device seen on both.
    const bool keepText = record.nic == 1 && device->IsSeenOnBothNics();

    std::lock_guard<std::mutex> lock(m_lock);
    if (QTreeWidgetItem *item = FindItem(mac)) {
        if (!keepText)
            item->setText(0, ip);
        return;
    }
    // A new item gets the address whichever interface answered; only renaming is held back.
    auto *item = new QTreeWidgetItem(m_root, { ip });
    item->setIcon(0, DeviceIcons::netState(0));
    item->setData(0, Qt::UserRole, mac);
    m_tree->expandAll();
}

void DeviceTree::UpdateNetState(const QString &mac, int state)
{
    if (!DeviceToolsApp::GetDeviceObject(mac))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (QTreeWidgetItem *item = FindItem(mac))
        item->setIcon(0, DeviceIcons::netState(state));
}

void DeviceTree::RemoveAllRows()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // takeChildren() detaches the items and passes ownership here, so they must be deleted; the
    // root stays for later additions.
    qDeleteAll(m_root->takeChildren());
}

QStringList DeviceTree::macs() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    QStringList result;
    for (int i = 0; i < m_root->childCount(); ++i)
        result << m_root->child(i)->data(0, Qt::UserRole).toString();
    return result;
}
