#pragma once

#include "device_protocol/paramdeviceinfo.h"

#include <QString>
#include <QWidget>

namespace Ui {
class FormParamDeviceInfo;
}

// The "Information" page: the current camera's name, ID, firmware version and serial number,
// and a new name for every ticked camera. A save is refused until a load for the current
// camera succeeded, so a name is never written over values the page did not read.
class FormParamDeviceInfo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTipMs = 2000;

    explicit FormParamDeviceInfo(QWidget *parent = nullptr);
    ~FormParamDeviceInfo() override;

    void SetMac(const QString &mac);
    Q_INVOKABLE QString GetMac() const { return m_mac; }
    // False, with a red tip, when the name takes more than 32 bytes in UTF-8.
    bool CheckDeviceName();

signals:
    void RequestParam();

private slots:
    void OnRequestParam();
    void Load();
    void on_pushButton_save_clicked();
    void slot_successTip();
    void slot_failedTip();
    void slot_defaultTip();

private:
    void ShowTip(const QString &styleSheet, const QString &text);

    Ui::FormParamDeviceInfo *ui;
    QString m_mac;
    NSD_DEVICE_INFO_CFG_S m_record {};
    // The device whose last load succeeded; empty after a failed load.
    QString m_loadedMac;
};
