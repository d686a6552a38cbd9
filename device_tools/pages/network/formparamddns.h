#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramddns.h"

namespace Ui {
class FormParamDdns;
}

class NumberBinder;

// The "DDNS" page: the dynamic DNS client of the ticked cameras. The server port is checked
// against the current camera's own ports before anything is sent; the page does not reload after
// a save.
class FormParamDdns : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamDdns(QWidget *parent = nullptr);
    ~FormParamDdns() override;

    // The checks before a save; a refusal is shown on the tip line.
    bool CheckInput();

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamDdns *ui;
    NSD_DDNS_CFG_S m_record {};
    quint32 m_minutes = 0; // the check interval as shown
    NumberBinder *m_port = nullptr;
    NumberBinder *m_interval = nullptr;
};
