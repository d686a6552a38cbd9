#pragma once

#include "device_tools/pages/event/schedulecodec.h"
#include "device_tools/pages/parampage.h"

#include <array>

class QCheckBox;
class QTimeEdit;

// The life the weekly schedule editors share: the seven day rows of the form (start and end,
// Sunday first), "Full-time", Refresh, Save to every ticked camera and the tip line. A save is
// refused until a load for the editor's camera succeeded, and asks first when the loaded schedule
// holds spans the rows cannot show.
//
// A member builds its form, then calls AttachForm(); it reads its record in ReadParams, shows it
// with ShowWeek in ShowParams, names the schedule that Save rewrites and sends the record.
class ScheduleEditor : public ParamPage
{
    Q_OBJECT

public:
    int Channel() const { return m_channel; }

    // Clears the rows and "Full-time" (its slot does not run), then loads again.
    void on_pushButton_refresh_clicked() override;

private slots:
    void on_pushButton_save_clicked();
    // The user's click only: every row to the whole day (00:00 to 23:59), or to 00:00.
    void on_checkBox_fullTime_clicked(bool checked);

protected:
    explicit ScheduleEditor(QWidget *parent);

    // Finds the rows, the box and the tip line of the built form by their names.
    void AttachForm();
    // The stored camera and channel; the load follows 10 ms later.
    void Start(const QString &mac, int channel);
    // Whether a load can reach anything; false leaves the editor unloaded.
    virtual bool CanLoad() const { return true; }

    void ShowWeek(const NSD_WEEK_SCHEDULE_S &schedule);
    ScheduleCodec::Week Rows() const;

    // The schedule that Save rewrites, as last loaded.
    virtual NSD_WEEK_SCHEDULE_S *EditedSchedule() = 0;
    // Writes the record with its new schedule to every ticked camera; the result.
    virtual int SendToChecked() = 0;

private:
    void SetRows(const ScheduleCodec::Week &rows);
    void SetAllRows(const QTime &start, const QTime &end);
    // False when the user keeps the spans that the rows cannot show.
    bool ConfirmHiddenSpans();

    std::array<QTimeEdit *, ScheduleCodec::kDays> m_starts {};
    std::array<QTimeEdit *, ScheduleCodec::kDays> m_ends {};
    QCheckBox *m_fullTime = nullptr;
    int m_channel = 0;
};
