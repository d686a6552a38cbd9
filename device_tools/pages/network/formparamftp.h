#pragma once

#include "device_tools/pages/network/ftptestthread.h"
#include "device_tools/pages/network/servicetestpage.h"

#include "device_protocol/paramftp.h"

namespace Ui {
class FormParamFtp;
}

class NumberBinder;

// The "FTP" page: the FTP server to which the ticked cameras upload, and the cameras' own test of
// it. The page does not reload after a save.
class FormParamFtp : public ServiceTestPage
{
    Q_OBJECT

public:
    explicit FormParamFtp(QWidget *parent = nullptr);
    ~FormParamFtp() override;

    // The checks before a save; a refusal is shown on the tip line.
    bool CheckParam();

signals:
    void StopFtpTest();
    // A test status and the poller run that read it.
    void FtpTestStatus(int status, int run);

public slots:
    void OnStopFtpTest();
    void OnFtpTestStatus(int status, int run);
    void on_pushButton_save_clicked();
    void slot_ftpTestTip();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamFtp *ui;
    NSD_FTP_CFG_S m_record {};
    NumberBinder *m_port = nullptr;
};
