#pragma once

#include <QString>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// A plain list of the found cameras by MAC, standing in for a main tab until the tab itself is
// built. It answers the calls the main window makes on every tab.
class DeviceListTab : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceListTab(QWidget *parent = nullptr);

    void AddOrUpdateDevice(const QString &mac);
    void UpdateNetState(const QString &mac, int state);
    void RemoveDevice(const QString &mac);
    void RemoveAllRows();
    void SyncCurrentDevice();

    // The MACs listed, in list order.
    QStringList macs() const;
    QTreeWidget *list() const { return m_list; }

private:
    QTreeWidgetItem *find(const QString &mac) const;

    QTreeWidget *m_list;
};
