#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramntp.h"
#include "device_protocol/paramtime.h"

#include <QDateTime>
#include <QTimer>

#include <functional>

namespace Ui {
class FormParamDate;
}

class NumberBinder;
class QLabel;
class QLineEdit;

// The "Date and Time" page: the camera's clock beside the PC's, both running; the current camera's
// clock set from the PC or by hand once the camera has checked the time; and the time zone,
// daylight-saving rule and NTP client of the ticked cameras.
class FormParamDate : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 1000;
    // The PC's local time.
    using Clock = std::function<QDateTime()>;

    explicit FormParamDate(QWidget *parent = nullptr);
    ~FormParamDate() override;

    // A clock of the caller's own, which then drives the page by calling Tick() itself: the
    // page's timer stops.
    void SetClock(Clock clock);
    // The checks before the NTP save; a refusal is shown on the NTP tip line.
    bool CheckParam();

public slots:
    // The page's 1-second timer: the camera clock shown advances, the PC clock is read again.
    void Tick();
    void ShowDevTime();
    void ShowPcTime();
    // The manual row starts from the PC time shown.
    void ShowManualTime();
    void on_pushButton_pcTimeSave_clicked();
    void on_pushButton_manuallySave_clicked();
    void on_pushButton_save_clicked();
    void on_checkBox_enableDst_clicked(bool checked);
    void on_checkBox_enableNtp_clicked(bool checked);
    void slot_successTipPc();
    void slot_failedTipPc();
    void slot_successTipManually();
    void slot_failedTipManually();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void ShowTimeParam();
    void ShowNtpParam();
    // Sets the current camera's clock to the time in edit; the outcome on tip.
    void SaveClock(QLineEdit *edit, QLabel *tip);

    Ui::FormParamDate *ui;
    NSD_TIME_CFG_S m_time {};
    NSD_NTP_CFG_S m_ntp {};
    NumberBinder *m_port = nullptr;
    QTimer m_tick;
    Clock m_clock;
};
