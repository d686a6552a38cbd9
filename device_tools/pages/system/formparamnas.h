#pragma once

#include "device_tools/pages/parampage.h"
#include "device_tools/pages/system/updatenasinfothread.h"

#include "device_protocol/paramnas.h"

class QLabel;
class QLineEdit;

// The "NAS" page: the NFS server and exported path of the ticked cameras, and the current
// camera's storage capacity, read again every second from a successful load until the
// Configurations tab stops it.
class FormParamNas : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamNas(QWidget *parent = nullptr);
    ~FormParamNas() override;

    // The checks before a save, a refusal on the tip line; gives the path its leading "/".
    bool VerifyData();
    CUpdateNasInfoThread &UpdateThread() { return m_updateThread; }

signals:
    void StopUpdateNasInfo();
    void UpdateNasInfo(int total, int free);

public slots:
    void OnStopUpdateNasInfo();
    void OnUpdateNasInfo(int total, int free);
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void BuildForm();

    NSD_NAS_CFG_S m_record {};
    CUpdateNasInfoThread m_updateThread;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_free = nullptr;
    QLineEdit *m_server = nullptr;
    QLineEdit *m_path = nullptr;
    QLabel *m_tip = nullptr;
};
