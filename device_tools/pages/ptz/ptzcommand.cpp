/*
 * Packs a PTZ action into a control record and sends it to the camera with the given MAC. Move,
 * Switch, Preset and Numbered differ only in which argument slot they fill before Send. Delete
 * builds its own records, because it follows the control code with a second command.
 */
#include "device_tools/pages/ptz/ptzcommand.h"

#include "device_tools/deviceobject.h"
#include "device_tools/devicetoolsapp.h"

#include "device_protocol/ptzcontrol.h"

namespace {

NSD_PTZ_CTRL_S Record(int code, int data1, int data2)
{
    // Zeroed first, so fields not set here go out as 0. The casts keep the low 8 bits: 300 is sent
    // as 44.
    NSD_PTZ_CTRL_S record {};
    record.cmd = uint8_t(code);
    record.data1 = uint8_t(data1);
    record.data2 = uint8_t(data2);
    return record;
}

int Command(DeviceObject &device, int command, const NSD_PTZ_CTRL_S &record)
{
    return device.DeviceCommand(command, &record, nullptr, 0, 0, 0);
}

DevicePtr LoggedIn(const QString &mac)
{
    DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    // An absent camera and a logged-out one both give a null pointer, so callers need one test.
    return device && device->IsLogin() ? device : DevicePtr();
}

} // namespace

std::optional<int> PtzCommand::Move(const QString &mac, Code code, int speed)
{
    return Send(mac, code, speed, speed);
}

std::optional<int> PtzCommand::Switch(const QString &mac, Code code)
{
    return Send(mac, code, 0, 0);
}

std::optional<int> PtzCommand::Preset(const QString &mac, Code code, int preset)
{
    return Send(mac, code, 0, preset);
}

std::optional<int> PtzCommand::Numbered(const QString &mac, Code code, int number)
{
    return Send(mac, code, number, 0);
}

std::optional<int> PtzCommand::Send(const QString &mac, int code, int data1, int data2)
{
    const DevicePtr device = LoggedIn(mac);
    if (!device)
        return std::nullopt;
    return Command(*device, NSD_CMD_PTZ_CTRL, Record(code, data1, data2));
}

QVector<int> PtzCommand::Delete(const QString &mac, Deletion what, int number)
{
    const DevicePtr device = LoggedIn(mac);
    if (!device)
        return {};
    switch (what) {
    case Deletion::Preset: {
        const NSD_PTZ_CTRL_S record = Record(DeletePreset, 0, number);
        // A braced list is evaluated from left to right, so the control code goes out before the
        // delete command.
        return { Command(*device, NSD_CMD_PTZ_CTRL, record), Command(*device, NSD_CMD_PRESET_DEL, record) };
    }
    case Deletion::Tour: {
        const NSD_PTZ_CTRL_S record = Record(DeleteTour, number, 0);
        return { Command(*device, NSD_CMD_PTZ_CTRL, record), Command(*device, NSD_CMD_TOUR_DEL, record) };
    }
    case Deletion::Track: {
        const NSD_PTZ_CTRL_S record = Record(DeleteTrack, number, 0);
        QVector<int> results { Command(*device, NSD_CMD_PTZ_CTRL, record),
                               Command(*device, NSD_CMD_TRACK_DEL, record) };
        // A track deletion ends with a Stop and so returns three results, where presets and tours
        // return two.
        results << Command(*device, NSD_CMD_PTZ_CTRL, Record(Stop, 0, 0));
        return results;
    }
    }
    return {};
}
