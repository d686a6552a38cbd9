#pragma once

#include "device_tools/deviceobject.h"

#include <QVector>
#include <QWidget>

class QGridLayout;
class QStandardItemModel;
class QTableView;

// The list of devices on which a save or command failed: number, IP address and the
// text of each device's last result. The devices are read while the rows are built
// and not kept.
class FormPopConfigure : public QWidget
{
    Q_OBJECT
public:
    explicit FormPopConfigure(QWidget *parent = nullptr);

    // One row for every non-null device, in order.
    void SetResults(const QVector<DevicePtr> &devices);
    void AddResult(const DevicePtr &device);

private:
    QGridLayout *m_layout;
    QTableView *m_table;
    QStandardItemModel *m_model;
};
