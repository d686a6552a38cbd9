/*
 * Runs the form of a weekly schedule: it finds the widgets, fills them from the loaded schedule
 * and writes them back on Save. AttachForm() has to come before anything that touches the rows,
 * since the widget pointers are null until then. Shown() and Encode() do the conversion, while the
 * derived editor supplies the schedule in memory and the sending. Save changes that schedule in
 * place and then sends it.
 */
#include "device_tools/pages/event/scheduleeditor.h"

#include "device_tools/showmessagebox.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimeEdit>

namespace {

// In row order, Sunday first; the names are also part of the widgets' object names.
const char *const kDayNames[ScheduleCodec::kDays] = { "sun", "mon", "tue", "wed", "thu", "fri", "sat" };

// Translated in the context of each editor class, as the page base's texts.
const char kHiddenSpansTitle[] = "Warning";
const char kHiddenSpansText[] = "The camera's schedule has time spans that this window cannot show. "
                                "Saving replaces them with the spans shown. Continue?";

} // namespace

ScheduleEditor::ScheduleEditor(QWidget *parent)
    : ParamPage(parent)
{
}

void ScheduleEditor::AttachForm()
{
    for (int row = 0; row < ScheduleCodec::kDays; ++row) {
        // Row 1 looks for timeEdit_monStart and timeEdit_monEnd, so renaming a widget in the form
        // breaks the lookup.
        const QString day = QLatin1String(kDayNames[row]);
        m_starts[size_t(row)] = findChild<QTimeEdit *>(QStringLiteral("timeEdit_%1Start").arg(day));
        m_ends[size_t(row)] = findChild<QTimeEdit *>(QStringLiteral("timeEdit_%1End").arg(day));
        Q_ASSERT(m_starts[size_t(row)] && m_ends[size_t(row)]);
    }
    m_fullTime = findChild<QCheckBox *>(QStringLiteral("checkBox_fullTime"));
    SetTipLine(findChild<QLabel *>(QStringLiteral("label_tipMessage")));
    Q_ASSERT(m_fullTime && TipLine());
}

void ScheduleEditor::Start(const QString &mac, int channel)
{
    SetMac(mac);
    m_channel = channel;
    if (CanLoad())
        OnRequestParam();
}

void ScheduleEditor::ShowWeek(const NSD_WEEK_SCHEDULE_S &schedule)
{
    // The present rows go in as the base, so a field that no segment sets keeps what it showed.
    SetRows(ScheduleCodec::Shown(schedule, Rows()));
}

ScheduleCodec::Week ScheduleEditor::Rows() const
{
    ScheduleCodec::Week rows;
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = { m_starts[row]->time(), m_ends[row]->time() };
    return rows;
}

void ScheduleEditor::SetRows(const ScheduleCodec::Week &rows)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        m_starts[row]->setTime(rows[row].start);
        m_ends[row]->setTime(rows[row].end);
    }
}

void ScheduleEditor::SetAllRows(const QTime &start, const QTime &end)
{
    ScheduleCodec::Week rows;
    rows.fill({ start, end });
    SetRows(rows);
}

void ScheduleEditor::on_checkBox_fullTime_clicked(bool checked)
{
    SetAllRows(QTime(0, 0), checked ? QTime(23, 59) : QTime(0, 0));
}

void ScheduleEditor::on_pushButton_refresh_clicked()
{
    // The rows go back to 00:00 before the load, or days without a segment would keep the user's
    // old entries. The slot is called directly because setChecked() does not emit clicked().
    on_checkBox_fullTime_clicked(false);
    m_fullTime->setChecked(false);
    if (CanLoad())
        Load();
    else
        ClearLoaded();
}

void ScheduleEditor::on_pushButton_save_clicked()
{
    // The order matters: the hidden spans are looked up in the loaded schedule, so the load check
    // comes first, and the question comes last.
    if (!CheckLoaded(TipLine()) || !CheckTicked() || !ConfirmHiddenSpans())
        return;
    // Overwrites the schedule inside the loaded data, which SendToChecked() then sends.
    ScheduleCodec::Encode(Rows(), EditedSchedule());
    if (SendToChecked() == 0)
        slot_successTip();
    else
        slot_failedTip();
}

bool ScheduleEditor::ConfirmHiddenSpans()
{
    if (!ScheduleCodec::HasHiddenSpans(*EditedSchedule()))
        return true;
    // A result of 0 continues the save; any other result leaves the schedule untouched.
    return ShowMessageBox(PageText(kHiddenSpansTitle), PageText(kHiddenSpansText), 3, this) == 0;
}
