#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramonvif.h"
#include "device_protocol/paramonvifex.h"

#include <QStringList>

#include <vector>

namespace Ui {
class FormParamOnvif;
}

// The "ONVIF" page: the ONVIF service switch and its options, and the custom ONVIF identification
// (location, manufacturer, model, hardware), read from the current camera and saved to every
// ticked one; an identification save reboots the cameras that took it. Each camera keeps its own
// host name and WLAN address.
class FormParamOnvif : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kTipMs = 4000;
    static constexpr int kRebootCommand = 701;

    explicit FormParamOnvif(QWidget *parent = nullptr);
    ~FormParamOnvif() override;

public slots:
    void on_pushButton_save_clicked();
    void on_pushButton_customSave_clicked();
    void slot_successTipCustom();
    void slot_failedTipCustom();

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    // Kind 75 to every ticked camera; a camera other than the current one keeps its own host name
    // and WLAN address, read first. The cameras it was sent to go to tried, when given.
    int SaveOnvifToChecked(QStringList *tried);
    // Of tried, the cameras whose last fan-out result is success.
    static QStringList Accepted(const QStringList &tried);

    Ui::FormParamOnvif *ui;
    NSD_ONVIF_CFG_S m_onvif {};
    NSD_ONVIF_EX_CFG_S m_onvifEx {};
    bool m_identityRead = false; // kind 172 was read by the last load
    std::vector<PageBinder *> m_switches;
    std::vector<PageBinder *> m_identity;
};
