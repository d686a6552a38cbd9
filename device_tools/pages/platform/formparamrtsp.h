#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramnet.h"
#include "device_protocol/paramrtsp.h"

namespace Ui {
class FormParamRtsp;
}

class NumberBinder;

// The "RTSP" page: the RTSP service of the current camera and, below it, the addresses of its
// streams over RTSP and RTSPS and of their snapshots over HTTP. The save goes to the current
// camera only, yet needs a ticked one; the RTSP and RTSPS ports are checked against the camera's
// other ports first.
class FormParamRtsp : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamRtsp(QWidget *parent = nullptr);
    ~FormParamRtsp() override;

    // The help text before the first load.
    static constexpr const char *kDefaultIp = "192.168.0.103";
    static constexpr int kDefaultRtspPort = 554;
    static constexpr int kDefaultRtspsPort = 322; // also shown for an RTSPS port of 0
    static constexpr int kDefaultHttpPort = 80;

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    // The six addresses beside their titles; ip is the camera's text, shown as text.
    void ShowHelpText(const QString &ip, int rtspPort, int rtspsPort, int httpPort);
    // The help text for the record's ports and the HTTP port of the last load.
    void ShowRecordHelp();
    bool CheckParam();

    Ui::FormParamRtsp *ui;
    NSD_RTSP_CFG_S m_record {};
    NSD_NET_CFG_S m_net {};
    QString m_ip; // the camera's address when the help text was last built
    NumberBinder *m_port = nullptr;
    NumberBinder *m_rtspsPort = nullptr;
    NumberBinder *m_mtu = nullptr;
};
