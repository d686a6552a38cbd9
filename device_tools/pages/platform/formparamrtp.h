#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramrtp.h"

namespace Ui {
class FormParamRtp;
}

class ChoiceBinder;
class NumberBinder;

// The "RTP" page: sending on or off, the stream sent, the destination IPv4 address and port, and
// the camera's MTU (shown only). Read from the current camera, the record goes to every ticked one.
class FormParamRtp : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamRtp(QWidget *parent = nullptr);
    ~FormParamRtp() override;

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    bool CheckParam();

    Ui::FormParamRtp *ui;
    NSD_RTP_CFG_S m_record {};
    int m_streamNum = 0;
    ChoiceBinder *m_stream = nullptr;
    NumberBinder *m_port = nullptr;
    NumberBinder *m_mtu = nullptr;
};
