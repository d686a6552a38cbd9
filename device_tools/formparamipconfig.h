#pragma once

#include "device_tools/ipconfigthread.h"

#include "device_protocol/parameth.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class PopupTip;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The IP assignment popup: consecutive addresses (or DHCP) with one mask, gateway and DNS pair
// for the ticked cameras. "Save" checks the fields, hands them to its worker and hides the
// hosting window, which closes when the worker has ended.
class FormParamIPConfig : public QWidget
{
    Q_OBJECT
public:
    // parent: the hosting window.
    explicit FormParamIPConfig(QWidget *parent);
    ~FormParamIPConfig() override;

    // Stores the MACs (every ticked row, in row order) and fills the fields from the first camera.
    void SetDeviceList(const QStringList &macs);
    QStringList DeviceList() const { return m_macs; }
    bool CheckInput();
    bool IsWorking() const { return m_worker.isRunning(); }

signals:
    void ConfigIPFinish();

public slots:
    void on_checkBox_dhcp_clicked(bool checked);
    void on_lineEdit_startIP_editingFinished();
    void on_pushButton_checkIP_clicked();
    void CheckIP(const QString &ip);
    void slot_ipAvailableTip();
    void slot_ipConflictTip();
    void slot_defaultTip();
    void on_pushButton_ipConfig_clicked();
    void OnConfigIPFinish();

private:
    void BuildForm();
    void ShowEndIp();
    QList<QLineEdit *> AddressFields() const;

    QPointer<QWidget> m_host;
    QStringList m_macs;
    NSD_ETH_CFG_S m_settings {};
    CIPConfigThread m_worker;
    PopupTip *m_tip = nullptr;

    QCheckBox *m_dhcp = nullptr;
    QLineEdit *m_startIp = nullptr;
    QLineEdit *m_endIp = nullptr;
    QLineEdit *m_subnet = nullptr;
    QLineEdit *m_gateway = nullptr;
    QLineEdit *m_dns1 = nullptr;
    QLineEdit *m_dns2 = nullptr;
    QLabel *m_tipLabel = nullptr;
};
