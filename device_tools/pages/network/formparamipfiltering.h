#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramipfilter.h"

class QStandardItemModel;

namespace Ui {
class FormParamIpFiltering;
}

// The "IP Address Filtering" page: filtering on or off, an allow or a deny list, and up to eight
// IPv4 or IPv6 addresses. Saves and deletions write the current camera's list to every ticked
// camera.
class FormParamIpFiltering : public ParamPage
{
    Q_OBJECT

public:
    // Bytes of an address a slot keeps.
    static constexpr int kAddressBytes = 48;

    explicit FormParamIpFiltering(QWidget *parent = nullptr);
    ~FormParamIpFiltering() override;

public slots:
    void on_pushButton_save_clicked();
    // A "Delete" button of the table: clears the slot of its row.
    void slot_pushButton_delete_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    void PrepareLoad() override;

private:
    void RefreshTable();
    // The typed address: empty, or a valid address not yet listed; a refusal is a tip.
    bool CheckIpAddress();
    int AddressCount() const;
    // The first slot without an address; -1 when all are in use.
    int FreeSlot() const;

    Ui::FormParamIpFiltering *ui;
    QStandardItemModel *m_model = nullptr;
    NSD_IP_FILTER_CFG_S m_record {};
};
