/*
 * Keeps one event record as raw bytes and lets the base editor work on the schedule inside it. A
 * load goes through PrepareLoad(), ReadParams() and ShowParams(). Save rewrites the schedule at
 * its offset, so the other bytes go back as they were read.
 */
#include "device_tools/pages/event/schedulerecordeditor.h"

#include "device_tools/devicetoolsapp.h"

#include <algorithm>

ScheduleRecordEditor::ScheduleRecordEditor(QWidget *parent, const Layout &layout)
    : ScheduleEditor(parent)
    , m_layout(layout)
    , m_kind(layout.kind)
    , m_record(layout.size, 0)
{
    // EditedSchedule() casts at this offset, so the schedule must fit inside the buffer.
    Q_ASSERT(layout.scheduleOffset + sizeof(NSD_WEEK_SCHEDULE_S) <= layout.size);
    Q_ASSERT(layout.presetBegin <= layout.presetEnd && layout.presetEnd <= layout.size);
}

int ScheduleRecordEditor::KindFor(const DeviceObject &) const
{
    return m_layout.kind;
}

void ScheduleRecordEditor::PrepareLoad()
{
    // The zeros come first, as the preset range lies within them.
    std::fill(m_record.begin(), m_record.end(), 0);
    std::fill(m_record.begin() + std::ptrdiff_t(m_layout.presetBegin),
              m_record.begin() + std::ptrdiff_t(m_layout.presetEnd), 0xFF);
}

bool ScheduleRecordEditor::ReadParams(DeviceObject &device)
{
    // Remembered so that Save sends the same kind as was read.
    m_kind = KindFor(device);
    return device.GetParam(m_kind, m_record.data(), Channel(), 0) == 0;
}

void ScheduleRecordEditor::ShowParams()
{
    ShowWeek(*EditedSchedule());
}

NSD_WEEK_SCHEDULE_S *ScheduleRecordEditor::EditedSchedule()
{
    return reinterpret_cast<NSD_WEEK_SCHEDULE_S *>(m_record.data() + m_layout.scheduleOffset);
}

int ScheduleRecordEditor::SendToChecked()
{
    return DeviceToolsApp::SetParamToChecked(m_kind, m_record.data(), Channel(), 0);
}
