#pragma once

#include "device_tools/pages/parampage.h"
#include "device_tools/pages/system/updatesdinfothread.h"

#include "device_protocol/paramstorage.h"

class QLabel;
class QLineEdit;

// The "TF Card" page: the current camera's memory card, its capacity and free space read again
// every second from a successful load until the Configurations tab stops it, and the format of
// the ticked cameras' cards, whose end the current camera's state tells.
class FormParamSd : public ParamPage
{
    Q_OBJECT

public:
    // Card states that end a format.
    static constexpr int kFormatDone = 0;
    static constexpr int kFormatDoneParamError = 532225;
    static constexpr int kFormatCommand = 706;

    explicit FormParamSd(QWidget *parent = nullptr);
    ~FormParamSd() override;

    CUpdateSdInfoThread &UpdateThread() { return m_updateThread; }
    bool IsFormatting() const { return m_formatting; }

signals:
    void StopUpdateSdInfo();
    void UpdateSdInfo(int total, int free, int formate);

public slots:
    void OnStopUpdateSdInfo();
    void OnUpdateSdInfo(int total, int free, int formate);
    void on_pushButton_formatting_clicked();
    // Leaves "Formatting..." alone while a format runs: an earlier tip's timer must not end it.
    void slot_defaultTip() override;
    void slot_successTip();
    void slot_failedTip();
    void slot_FormattingTip();

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void BuildForm();
    // Stops polling and forgets a format in progress.
    void StopAll();

    NSD_SD_INFO_S m_info {};
    bool m_formatting = false;
    CUpdateSdInfoThread m_updateThread;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_free = nullptr;
    QLabel *m_tip = nullptr;
};
