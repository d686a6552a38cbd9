/*
 * Shows devices and their last results in a read-only table of three columns. SetResults and
 * AddResult only append: the values are turned into plain text items once, so a later change in a
 * device does not alter its row, and rows from earlier calls stay.
 */
#include "device_tools/formpopconfigure.h"

#include "device_tools/devicetoolsapp.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Column numbers of the model; kColumnCount must stay last, because it sizes the model.
enum Column { kIndex, kIp, kStatus, kColumnCount };

} // namespace

FormPopConfigure::FormPopConfigure(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormPopConfigure"));
    resize(734, 511);
    setWindowTitle(QStringLiteral("Form"));
    m_layout = new QGridLayout(this);
    m_layout->setObjectName(QStringLiteral("gridLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setFrameShape(QFrame::NoFrame);
    m_layout->addWidget(m_table, 0, 0, 1, 1);

    m_model = new QStandardItemModel(0, kColumnCount, this);
    m_model->setHorizontalHeaderLabels({ tr("Index"), tr("IP"), tr("Status") });
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->resizeColumnsToContents();
    // Widths can be set only for columns that exist, so the model comes first. The status column
    // stretches over what the other two, 240 pixels together, leave free.
    m_table->setColumnWidth(kIndex, 100);
    m_table->setColumnWidth(kIp, 140);
    m_table->setColumnWidth(kStatus, 150);
    m_table->horizontalHeader()->setStretchLastSection(true);
}

void FormPopConfigure::SetResults(const QVector<DevicePtr> &devices)
{
    for (const DevicePtr &device : devices)
        AddResult(device);
}

void FormPopConfigure::AddResult(const DevicePtr &device)
{
    if (!device)
        return;
    const int result = device->GetLastResult();
    // Taken before the append, so the first row is numbered 1. A null device skipped above uses up
    // no number.
    const int row = m_model->rowCount();
    m_model->appendRow({ new QStandardItem(QStringLiteral("%1").arg(row + 1)),
                         new QStandardItem(device->GetIp()),
                         new QStandardItem(tr("%1").arg(DeviceToolsApp::GetErrorText(result))) });
}
