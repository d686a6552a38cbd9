// The PTZ targets of the alarm actions page and its relay test.
#include "device_tools/pages/event/formparamtrigger.h"

#include "ui_formparamtrigger.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/recordtext.h"

#include "core_base/fwversion.h"

namespace {

// The relay test sends one of these two commands: activating passes a duration with it,
// deactivating passes 0.
constexpr int kRelayOnCommand = 745;
constexpr int kRelayOffCommand = 746;
const char kRelayTestGate[] = "V1.0.3.18-build:20250102170500";

} // namespace

// Collects the targets in use, then picks the entry to select: the stored id if it is listed,
// otherwise the placeholder. The returned list is never empty and selected is always a valid index
// into it.
FormParamTrigger::PtzTargets FormParamTrigger::PtzIdList(const NSD_PTZ_PRESET_CFG_S &presets,
                                                         const NSD_PTZ_TOUR_CFG_S &tours,
                                                         const NSD_PTZ_TRACK_CFG_S &tracks, int ptzType,
                                                         int id, const QString &none)
{
    PtzTargets targets;
    const auto add = [&](int number) { targets.items << qMakePair(QString::number(number), number); };
    // A preset carries its own id and 0 marks an unused slot. Tours and tracks are numbered by
    // array position, so 0 is a real target there.
    if (ptzType == PtzPreset) {
        for (const NSD_PTZ_PRESET_S &preset : presets.preset) {
            if (preset.id != 0)
                add(preset.id);
        }
    } else if (ptzType == PtzTour) {
        for (int number = 0; number < int(std::size(tours.tour)); ++number) {
            if (tours.tour[number].present)
                add(number);
        }
    } else if (ptzType == PtzTrack) {
        for (int number = 0; number < int(std::size(tracks.track)); ++number) {
            if (tracks.track[number].present)
                add(number);
        }
    }
    // Value 1 for presets because 0 means an unused slot; it is also the id the type handler asks
    // for, so an empty preset list matches the placeholder by value.
    const int noneValue = ptzType == PtzPreset ? 1 : 0;
    if (targets.items.isEmpty())
        targets.items << qMakePair(none, noneValue);
    // The first match wins if the camera reports the same id twice.
    for (int i = 0; i < targets.items.size(); ++i) {
        if (targets.items[i].second == id && targets.selected < 0)
            targets.selected = i;
    }
    if (targets.selected >= 0)
        return targets;
    for (int i = 0; i < targets.items.size() && targets.selected < 0; ++i) {
        if (targets.items[i].first == none)
            targets.selected = i;
    }
    // The stored id is not in the list. With presets 2 and 5 and a stored id of 7, the placeholder
    // is appended as the third entry with value 1 and selected becomes 2.
    if (targets.selected < 0) {
        targets.items << qMakePair(none, noneValue);
        targets.selected = targets.items.size() - 1;
    }
    return targets;
}

bool FormParamTrigger::SupportsRelayTest(const DeviceSearchRecord *record)
{
    return record
        && MERZAN::FwVersion::compare(RecordText(record->softwareVer), QLatin1String(kRelayTestGate));
}

void FormParamTrigger::FillPtzIdList(int ptzType, int id)
{
    const PtzTargets targets = PtzIdList(m_presets, m_tours, m_tracks, ptzType, id, tr("None"));
    // Changing the type box below emits its index signal. Under this scope the type handler
    // returns early; otherwise it would refill the list and replace the stored id with the default
    // one.
    ShowingGuard::Scope scope(Showing());
    ui->comboBox_ptzId->clear();
    for (const auto &item : targets.items)
        ui->comboBox_ptzId->addItem(item.first, item.second);
    ui->comboBox_ptzType->setCurrentIndex(ui->comboBox_ptzType->findData(ptzType));
    ui->comboBox_ptzId->setCurrentIndex(targets.selected);
}

void FormParamTrigger::on_comboBox_ptzType_currentIndexChanged(int index)
{
    if (index < 0 || IsShowing())
        return;
    const int type = ui->comboBox_ptzType->currentData().toInt();
    // A newly picked type has no stored id yet, so the lowest possible one is requested; if it is
    // not in use, PtzIdList selects the placeholder.
    FillPtzIdList(type, type == PtzPreset ? 1 : 0);
}

// The field is in seconds and the command takes milliseconds: 5 becomes 5000. Text that is not a
// number gives 0.
void FormParamTrigger::on_pushButton_relay_activate_clicked()
{
    // The minimum action time, also while "Once" shows the duration; not clamped here.
    RelayTest(kRelayOnCommand, ui->lineEdit_minActionTime->text().toInt() * 1000);
}

void FormParamTrigger::on_pushButton_relay_deactivate_clicked()
{
    RelayTest(kRelayOffCommand, 0);
}

void FormParamTrigger::RelayTest(int command, int durationMs)
{
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    // Without a ready device nothing is sent and no tip appears.
    if (state != DeviceState::Ready)
        return;
    if (DeviceToolsApp::CommandToChecked(command, nullptr, nullptr, 0, durationMs, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}
