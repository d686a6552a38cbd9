/*
 * Reads the clients of a camera's access point and lists their addresses in a table. SetMac and
 * the refresh button both schedule Load, which reads the whole list anew and rebuilds the rows.
 * The model supplies just the rows and headers; the visible texts sit in read-only line edits laid
 * over its cells.
 */
#include "device_tools/pages/network/formparamwifiapconnect.h"

#include "ui_formparamwifiapconnect.h"

#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/showmessagebox.h"

#include "core_base/iputil.h"
#include "device_protocol/paramkindtable.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

FormParamWifiApConnect::FormParamWifiApConnect(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormParamWifiApConnect)
    , m_model(new QStandardItemModel(0, 2, this))
{
    ui->setupUi(this);
    m_model->setHorizontalHeaderLabels({ tr("IPv4 Address"), tr("MAC") });
    QTableView *table = ui->tableView;
    table->setModel(m_model);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->resizeColumnsToContents();
    table->verticalHeader()->hide();
}

FormParamWifiApConnect::~FormParamWifiApConnect()
{
    delete ui;
}

void FormParamWifiApConnect::SetMac(const QString &mac)
{
    m_mac = mac;
    // The timer is tied to this widget, so no load runs if the popup is destroyed before the delay
    // ends.
    QTimer::singleShot(ParamPage::kLoadDelayMs, this, &FormParamWifiApConnect::Load);
}

void FormParamWifiApConnect::on_pushButton_refresh_clicked()
{
    QTimer::singleShot(ParamPage::kLoadDelayMs, this, &FormParamWifiApConnect::Load);
}

void FormParamWifiApConnect::Load()
{
    m_record = NSD_WIFI_AP_CONNECT_S {};
    int read = 0;
    {
        ParamPage::DeviceState state = ParamPage::DeviceState::Absent;
        const DevicePtr device = ParamPage::FindDevice(m_mac, &state);
        // Without a ready device the load ends without a message, and the rows already shown stay.
        if (state != ParamPage::DeviceState::Ready)
            return;
        read = device->GetParam(NSD_PARAM_WIFI_APCONNECT, &m_record, 0, 0);
    } // the device is let go before the box runs its own event loop
    if (read != 0) {
        ShowMessageBox(tr("Get Parameters"), tr("Failed to get parameters!"), 0, this);
        return;
    }
    // The old rows go only after a successful read, so a failed refresh keeps the previous list.
    m_model->removeRows(0, m_model->rowCount());
    // The count comes from the device and is limited to the size of the array: a negative count
    // gives no rows, one that is too large stops at the last entry.
    const int count = std::clamp(int(m_record.count), 0, NSD_WIFI_AP_CLIENT_MAX);
    for (int i = 0; i < count; ++i) {
        const NSD_WIFI_AP_CLIENT_S &client = m_record.clients[i];
        // An address of 0 marks an entry to skip. Of three entries with the second skipped, rows 0
        // and 2 are filled and row 1 stays blank; a skipped last entry adds no row.
        if (client.ipaddr == 0)
            continue;
        // Entry i fills row i; a skipped entry leaves its row empty.
        m_model->setItem(i, 0, new QStandardItem);
        const QString texts[2] = { QString::fromStdString(MERZAN::HostOrderToIp(client.ipaddr)),
                                   PageChecks::MacText(client.mac) };
        for (int column = 0; column < 2; ++column) {
            // The item set above made row i exist, without which the index would be invalid and no
            // widget could be placed. The table takes ownership of the line edit, whose text can
            // still be selected and copied.
            auto *cell = new QLineEdit(this);
            cell->setProperty("id", i);
            cell->setText(texts[column]);
            cell->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            cell->setReadOnly(true);
            ui->tableView->setIndexWidget(m_model->index(i, column), cell);
        }
    }
}
