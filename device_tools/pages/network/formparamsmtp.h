#pragma once

#include "device_tools/pages/network/servicetestpage.h"
#include "device_tools/pages/network/smtptestthread.h"

#include "device_protocol/paramsmtp.h"

namespace Ui {
class FormParamSmtp;
}

class NumberBinder;

// The "SMTP" page: the mail server through which the ticked cameras send, and the cameras' own
// test of it. The server port is checked against the current camera's own ports before anything
// is sent; the page does not reload after a save.
class FormParamSmtp : public ServiceTestPage
{
    Q_OBJECT

public:
    static constexpr int kTitleLimit = 32; // UTF-8 bytes a title must stay below

    explicit FormParamSmtp(QWidget *parent = nullptr);
    ~FormParamSmtp() override;

    // The checks before a save; a refusal is shown on the tip line.
    bool CheckParam();

signals:
    void StopSmtpTest();
    // A test status and the poller run that read it.
    void SmtpTestStatus(int status, int run);

public slots:
    void OnStopSmtpTest();
    void OnSmtpTestStatus(int status, int run);
    void on_pushButton_save_clicked();
    void slot_smtpTestTip();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamSmtp *ui;
    NSD_SMTP_CFG_S m_record {};
    NumberBinder *m_port = nullptr;
};
