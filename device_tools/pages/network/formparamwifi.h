#pragma once

#include "device_tools/pages/network/addressmodes.h"
#include "device_tools/pages/network/wifionlinethread.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/paramwifiscan.h"
#include "device_protocol/paramwifista.h"

class QComboBox;

namespace Ui {
class FormParamWifi;
}

// The "WIFI" page: the current camera's Wi-Fi station (network, authentication, password, IPv4
// and DNS by DHCP or by hand) and, refreshed every 2 s while the page is shown, whether the
// station is connected. "Scan" opens the site survey, from which a network is taken over.
//
// A DHCP record goes to every ticked camera; a static address to the current camera only.
class FormParamWifi : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamWifi(QWidget *parent = nullptr);
    ~FormParamWifi() override;

    void SetNetMode(int mode);
    void UpdateEncryptMethods(int authType);
    // The text checks of a save; false after showing the first failure.
    bool CheckInput();
    // The address checks of a filled record; false after showing the first failure.
    bool CheckRecord(NSD_WIFI_STA_MODE_CFG_S *record);
    void StartOnlineThread();
    // Takes over a network chosen in the site survey: name, authentication, cipher; the password
    // is emptied for the installer to type.
    void ApplyScanItem(const NSD_WIFI_SCAN_ITEM_S *item);
    static int ScanItemCallback(char *item, void *page);

    CWifiOnlineThread &OnlineThread() { return m_online; }

signals:
    void StopWifiStaThread();
    void UpdateWifiOnlineStatus(int status);

public slots:
    void OnStopWifiStaThread();
    void OnUpdateWifiOnlineStatus(int flag);
    void on_radioButton_dhcp_clicked();
    void on_radioButton_staticIp_clicked();
    void on_radioButton_autoDns_clicked();
    void on_radioButton_staticDns_clicked();
    void on_comboBox_authType_currentIndexChanged(int index);
    void on_pushButton_save_clicked();
    void on_pushButton_search_clicked();
    void on_pushButton_passwordView_pressed();
    void on_pushButton_passwordView_released();

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    // Selects the first item of box whose value is value, looking at no more than limit items.
    static void SelectValue(QComboBox *box, int value, int limit = -1);
    // The record the widgets say, from the one last loaded.
    NSD_WIFI_STA_MODE_CFG_S BuildRecord();

    Ui::FormParamWifi *ui;
    std::unique_ptr<AddressModes> m_modes;
    NSD_WIFI_STA_MODE_CFG_S m_record {}; // as loaded
    NSD_WIFI_STA_MODE_CFG_S m_edit {}; // the binders' copy
    bool m_hasRecord = false;
    CWifiOnlineThread m_online;
};
