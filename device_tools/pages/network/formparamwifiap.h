#pragma once

#include "device_tools/pages/network/apconnectthread.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/paramwifiap.h"

class ChoiceBinder;

namespace Ui {
class FormParamWifiAp;
}

// The "WIFIAP" page: the camera's own access point (switch, SSID, password, channel, gateway),
// written to every ticked camera, with the number of connected clients refreshed every 2 s while
// the page is shown. "Details" opens the list of those clients.
class FormParamWifiAp : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamWifiAp(QWidget *parent = nullptr);
    ~FormParamWifiAp() override;

    // The checks of a save; false after showing the first failure.
    bool CheckParam();

    CApConnectThread &ApThread() { return m_poller; }

signals:
    void StopWifiApThread();

public slots:
    void OnStopWifiApThread();
    void OnUpdateWifiApInfo(QSharedPointer<NSD_WIFI_AP_MODE_CFG_S> info);
    void on_pushButton_search_clicked();
    void on_pushButton_save_clicked();
    void on_pushButton_passwordView_pressed();
    void on_pushButton_passwordView_released();

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamWifiAp *ui;
    NSD_WIFI_AP_MODE_CFG_S m_record {}; // as loaded
    NSD_WIFI_AP_MODE_CFG_S m_edit {}; // the binders' copy
    CApConnectThread m_poller;
};
