/*
 * Shows each MAC as one row of a flat, two-column tree widget. The MAC is also stored under
 * Qt::UserRole in column 0, and find() and macs() use that value instead of the displayed text.
 */
#include "device_tools/devicelisttab.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

DeviceListTab::DeviceListTab(QWidget *parent)
    : QWidget(parent)
    , m_list(new QTreeWidget(this))
{
    m_list->setObjectName(QStringLiteral("treeWidget_devices"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({ tr("MAC"), tr("Status") });
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

QTreeWidgetItem *DeviceListTab::find(const QString &mac) const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toString() == mac)
            return item;
    }
    return nullptr;
}

// An empty MAC or one already listed is ignored, so there is one row per MAC. A new row reads
// "Offline" until UpdateNetState() is called for it.
void DeviceListTab::AddOrUpdateDevice(const QString &mac)
{
    if (mac.isEmpty() || find(mac))
        return;
    auto *item = new QTreeWidgetItem(m_list, { mac, tr("Offline") });
    item->setData(0, Qt::UserRole, mac);
}

// Any non-zero state shows as online, so 1 and 2 look the same; a MAC that is not listed is
// ignored.
void DeviceListTab::UpdateNetState(const QString &mac, int state)
{
    if (QTreeWidgetItem *item = find(mac))
        item->setText(1, state ? tr("Online") : tr("Offline"));
}

void DeviceListTab::RemoveDevice(const QString &) { }

void DeviceListTab::RemoveAllRows()
{
    m_list->clear();
}

void DeviceListTab::SyncCurrentDevice() { }

QStringList DeviceListTab::macs() const
{
    QStringList result;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        result << m_list->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return result;
}
