#pragma once

#include "device_protocol/paramwifiapconnect.h"

#include <QString>
#include <QWidget>

class QStandardItemModel;

namespace Ui {
class FormParamWifiApConnect;
}

// "WIFI Connections": the clients of a camera's own access point, one row per client with its
// IPv4 and MAC addresses, read on opening and on "Refresh". It writes nothing to the camera.
class FormParamWifiApConnect : public QWidget
{
    Q_OBJECT

public:
    explicit FormParamWifiApConnect(QWidget *parent = nullptr);
    ~FormParamWifiApConnect() override;

    // Stores the device key; the list is read 10 ms later.
    void SetMac(const QString &mac);

public slots:
    void Load();
    void on_pushButton_refresh_clicked();

private:
    Ui::FormParamWifiApConnect *ui;
    QStandardItemModel *m_model = nullptr;
    QString m_mac;
    NSD_WIFI_AP_CONNECT_S m_record {};
};
