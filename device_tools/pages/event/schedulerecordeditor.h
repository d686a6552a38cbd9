#pragma once

#include "device_tools/pages/event/scheduleeditor.h"

#include <cstddef>
#include <vector>

// A schedule editor of one event record: the record is read from the editor's camera and
// channel, and sent back whole with its new schedule to every ticked camera on that channel.
class ScheduleRecordEditor : public ScheduleEditor
{
    Q_OBJECT

public:
    // Called once by the opener; the load follows 10 ms later.
    void SetMacChannel(const QString &mac, int channel) { Start(mac, channel); }
    // The kind the last load used, and the next save sends.
    int Kind() const { return m_kind; }

protected:
    struct Layout
    {
        int kind;
        size_t size;
        size_t scheduleOffset;
        // Bytes [presetBegin, presetEnd) are set to 0xFF before each read: parts of the record
        // the answer may leave out then read -1.
        size_t presetBegin = 0;
        size_t presetEnd = 0;
    };

    ScheduleRecordEditor(QWidget *parent, const Layout &layout);

    // The kind read from device and then written to every ticked camera.
    virtual int KindFor(const DeviceObject &device) const;

    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    NSD_WEEK_SCHEDULE_S *EditedSchedule() override;
    int SendToChecked() override;

private:
    const Layout m_layout;
    int m_kind;
    std::vector<unsigned char> m_record;
};
