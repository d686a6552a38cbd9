#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramuart.h"

namespace Ui {
class FormParamUart;
}

class ChoiceBinder;

// The "RS485" page: baud rate, data bits, stop bits, parity and PTZ use of one serial port of the
// current camera, with a port list for cameras that have several. Ports are numbered from 0; the
// page shows and saves the port chosen in the list. It hides itself for a camera without ports.
class FormParamUart : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kMaxPorts = 64;

    explicit FormParamUart(QWidget *parent = nullptr);
    ~FormParamUart() override;

    // Shows the record in the widgets.
    void ShowChannel();

public slots:
    void on_pushButton_save_clicked();
    void on_comboBox_channel_currentIndexChanged(int index);

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void FillChannels();

    Ui::FormParamUart *ui;
    NSD_UART_CFG_S m_record {};
    int m_ports = 0; // of the camera last read, at most kMaxPorts
    int m_port = 0; // the port read and shown
    QString m_portMac; // the camera m_port belongs to
    bool m_hiddenNoPorts = false;
    ChoiceBinder *m_baudRate = nullptr;
    ChoiceBinder *m_dataBits = nullptr;
    ChoiceBinder *m_stopBits = nullptr;
    ChoiceBinder *m_parity = nullptr;
};
