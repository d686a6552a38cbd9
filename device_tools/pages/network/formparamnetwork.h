#pragma once

#include "device_tools/pages/network/addressmodes.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/paramdeviceinfo.h"
#include "device_protocol/parameth.h"
#include "device_protocol/paramoemeth.h"

namespace Ui {
class FormParamNetwork;
}

// The "IP Address" page: IPv4 by DHCP or static, delayed-fix DHCP, DNS, IPv6, the host name and,
// on firmware that allows it, the MAC address of the current camera.
//
// A record that holds a static address (IPv4 or IPv6), and the MAC, go to the current camera only,
// so two cameras never get one address; a DHCP record goes to every ticked camera.
class FormParamNetwork : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamNetwork(QWidget *parent = nullptr);
    ~FormParamNetwork() override;

public slots:
    void on_pushButton_save_clicked();
    void on_radioButton_dhcp_clicked();
    void on_radioButton_staticIp_clicked();
    void on_radioButton_autoDns_clicked();
    void on_radioButton_staticDns_clicked();
    void on_checkBox_fixDHCP_clicked(bool checked);

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void InitValidator();
    // Text checks of the fields, to the first failure; clamps the fix time and the prefix length.
    bool CheckInput();
    // Address checks of a static record, all of them; 0 when every one passed.
    int CheckEthParam(NSD_ETH_CFG_S *record);
    // The address record the widgets say.
    NSD_ETH_CFG_S BuildRecord();

    Ui::FormParamNetwork *ui;
    std::unique_ptr<AddressModes> m_modes;
    NSD_ETH_CFG_S m_eth {}; // as loaded
    NSD_ETH_CFG_S m_edit {}; // the widgets' copy; a save starts from it
    NSD_DEVICE_INFO_CFG_S m_deviceInfo {};
    NSD_OEM_ETH_CFG_S m_oemEth {};
    bool m_macChange = false;
    QString m_fixTimeShown; // the fix-time text the load showed
};
