// Selecting a camera and reading what it offers into the export options.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "core_base/fwversion.h"
#include "core_base/inidocument.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramonvifex.h"
#include "device_protocol/paramptztype.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/camerafile.h"
#include "device_tools/pages/export/exportoptiontables.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/widgets/devicetree.h"

#include <QTreeWidgetItem>

#include <cstring>
#include <mutex>

using MERZAN::FwVersion;
using MERZAN::IniDocument;

namespace {

const char kLanguageGate[] = "V1.0.3.11-build:20240911154401";
const char kSysinfoPath[] = "/customer/fixed/sysinfo.ini";
// The two family values are tested as bits of externaltype; the three values after them are
// returned whole by NarrowDomeType and looked up in the dome list.
constexpr quint32 kKestrelFamily = 0x10000;
constexpr quint32 kHarrierFamily = 0x20000;
constexpr quint32 kFalcon = 0x20000000;
constexpr quint32 kLapwing = 0x40000000;
constexpr quint32 kHarrier = 0x80000000u;

// Stops at the first zero byte or at size, so a field that fills its array without a terminator is
// not read past its end: four bytes "ABCD" of size 4 give four characters.
QString FieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size))));
}

// A missing key gives the empty default, which toInt turns into 0, as it does text that is no
// number. Callers therefore cannot tell "missing" from "0" by this result.
int IniNumber(const IniDocument &ini, const char *section, const char *key)
{
    return ini.value(QLatin1String(section), QLatin1String(key), QString()).toInt();
}

} // namespace

// ---- Selection ----

void FormTabParamExport::SyncCurrentDevice()
{
    // A run that waits for the camera's settings keeps its camera and options; the tab follows
    // the current camera once the run has ended.
    if (m_exporting) {
        m_syncAfterRun = true;
        return;
    }
    // Disabled first, so that the returns below, taken when there is no item or no device object,
    // leave nothing to export. SelectDevice enables the groups again.
    SetOptionGroupsEnabled(false);
    QString mac = DeviceToolsApp::GetCurrentMac();
    {
        // Held only while the item is looked up and made current; it is released before
        // SelectDevice, which sends requests to the camera. ItemToSelect gets the address of mac,
        // so the lookup below uses the camera it settled on.
        std::lock_guard<std::mutex> lock(m_tree->lock());
        // Without a current MAC the first camera is shown without becoming the current one.
        QTreeWidgetItem *item = m_tree->ItemToSelect(&mac);
        if (!item)
            return;
        // This does not emit itemClicked, so the click slot stays quiet and SelectDevice has to be
        // called explicitly below.
        ui->treeWidget_device->setCurrentItem(item);
    }
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device)
        return;
    device->SetChecked(true);
    SelectDevice(mac, *device);
}

void FormTabParamExport::on_treeWidget_device_itemClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    QString mac;
    if (const DevicePtr device = m_tree->SelectClicked(item, &mac))
        SelectDevice(mac, *device);
}

void FormTabParamExport::SelectDevice(const QString &mac, DeviceObject &device)
{
    // Set before the load, because the digital-zoom and sysinfo steps find their device again
    // through this MAC. It is also set for a camera that is not logged in, whose options stay
    // disabled.
    m_currentDevice = mac;
    if (!device.IsLogin()) {
        SetOptionGroupsEnabled(false);
        return;
    }
    // Must come before LoadSelectedDevice: ApplySensor disables the groups again for an unknown
    // sensor, and enabling them afterwards would undo that.
    SetOptionGroupsEnabled(true);
    // Enabled again below when the camera has a third stream to offer.
    ui->checkBox_thirdStream->setEnabled(false);
    LoadSelectedDevice(device);
}

// Reads m_search, so it gives the selected camera's version only after LoadSelectedDevice has
// filled that record.
QString FormTabParamExport::Firmware() const
{
    return FieldText(m_search.softwareVer, sizeof m_search.softwareVer);
}

// A null version leaves the extra languages on. The pointer carries no array length, so a version
// passed in must come from a field as large as m_search.softwareVer or end with a zero byte.
void FormTabParamExport::UpdateLanguageGate(const char *softwareVer)
{
    m_extraLanguages = true;
    if (softwareVer) {
        m_extraLanguages = FwVersion::compare(FieldText(softwareVer, sizeof m_search.softwareVer),
                                              QString::fromLatin1(kLanguageGate));
    }
}

// Fills m_search and m_capability first, since the version checks and several later steps read
// them. The order of the remaining steps matters too, because some of them overwrite or depend on
// widget states set by earlier ones.
void FormTabParamExport::LoadSelectedDevice(DeviceObject &device)
{
    // Cleared so that nothing of the previously selected camera remains in fields that the call
    // below does not fill.
    m_search = DeviceSearchRecord {};
    device.GetSearchInfo(&m_search);
    UpdateLanguageGate(m_search.softwareVer);
    m_lastLanguage = FwVersion::isNewerThan_1_0_3_24(Firmware());
    m_capability = device.GetCapability();

    UpdateCustomParamOptions();
    ResetCustomDomeOption();
    const NSD_SYS_INFO_S sys = device.GetSysInfo();
    ApplySensor(sys);
    // setChecked does not emit clicked, so the slot for a user's click does not run and the rule
    // is applied by hand on the next line.
    ui->checkBox_sensorType->setChecked(false);
    ApplySensorTypeRule(false);
    ApplyLightMode(sys.facetype);
    ui->checkBox_sdcard->setChecked(sys.disknum != 0);
    ui->checkBox_sysAudio->setChecked(sys.enable_ain != 0);
    ui->checkBox_sysAudioOut->setChecked(sys.enable_talk != 0);
    const int language = ExportOptionTables::IndexOfValue(ui->comboBox_language_def, sys.language);
    if (language >= 0)
        ui->comboBox_language_def->setCurrentIndex(language);
    ApplyPlatformRules(sys);
    if (sys.hwplatform == 23 || sys.hwplatform == 24 || sys.hwplatform == 26)
        ui->checkBox_sysDisableFacePid->setChecked(false);
    ApplyDome(device, sys);
    // Must run before ApplyOthers, which both branches below reach: that method checks whether the
    // digital-zoom box is enabled to decide if its value counts.
    UpdateDigitalZoomOption();
    if (FwVersion::isNewerThan_1_0_4_4(Firmware()))
        ApplyCapabilityOptions();
    else
        ReadCameraSysinfo();
    UpdateModuleOptions();
    ReadModelText(device);
}

void FormTabParamExport::ApplySensor(const NSD_SYS_INFO_S &sys)
{
    // Type 54 shares the list entry of 52. The message for an unknown type shows the number after
    // this mapping.
    const int code = sys.sensortype == 54 ? 52 : sys.sensortype;
    const int index = ExportOptionTables::IndexOfValue(ui->comboBox_sensorType, quint32(code));
    if (index >= 0) {
        ui->comboBox_sensorType->setCurrentIndex(index);
        // Removes the warning that an earlier camera with an unknown sensor may have left.
        ui->label_sensorTypeTip->setStyleSheet(QString());
        ui->label_sensorTypeTip->setText(QString());
        return;
    }
    ui->label_sensorTypeTip->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    ui->label_sensorTypeTip->setText(
        tr("Unknown sensor type, please contact the administrator!(%1)").arg(code));
    // The options still show the camera's values, but nothing can be exported.
    SetOptionGroupsEnabled(false);
}

void FormTabParamExport::ApplyLightMode(int facetype)
{
    // Joins the values of all rows whose bits are completely contained in facetype, then looks for
    // the row equal to the result. With row values 1, 2 and 3, for example, a facetype of 7 gives
    // 1 | 2 | 3 = 3, so row 3 is chosen and the bit 4, which no row has, is dropped. Without an
    // equal row the list keeps its selection.
    quint32 mode = 0;
    for (const ExportOption &row : ExportOptionTables::Rows(ExportOptionTables::LightMode)) {
        if ((row.value & quint32(facetype)) == row.value)
            mode |= row.value;
    }
    const int index = ExportOptionTables::IndexOfValue(ui->comboBox_light, mode);
    if (index >= 0)
        ui->comboBox_light->setCurrentIndex(index);
}

void FormTabParamExport::ApplyDome(DeviceObject &device, const NSD_SYS_INFO_S &sys)
{
    const bool systemTicked = ui->groupBox_systemParam->isChecked();
    // Bit 0 of facetype tells whether the camera counts as a dome. Without it the dome box is
    // unticked and the type list and custom XML box are disabled, whatever externaltype holds.
    if ((sys.facetype & 1) == 0) {
        ui->checkBox_sysDome->setChecked(false);
        ui->comboBox_domeType->setEnabled(false);
        ui->checkBox_customDomeXml->setEnabled(false);
        if (systemTicked)
            ui->checkBox_sysDome->setEnabled(true);
        return;
    }
    ui->checkBox_sysDome->setChecked(true);
    ui->comboBox_domeType->setEnabled(true);
    if (systemTicked) {
        ui->checkBox_sysDome->setEnabled(true);
        ui->checkBox_customDomeXml->setEnabled(true);
    }
    const int index
        = ExportOptionTables::IndexOfValue(ui->comboBox_domeType, NarrowDomeType(device, sys.externaltype));
    // A change of item runs the dome rule, which refills the digital-zoom list.
    if (index >= 0)
        ui->comboBox_domeType->setCurrentIndex(index);
}

// Refines a family bit into one model by asking the camera for its PTZ type name. For 0x10000,
// "Falcon" gives 0x20000000, "Kestrel" keeps the value and any other name gives 0x40000000; for
// 0x20000 only "Harrier" changes it, to 0x80000000. A value with both bits is handled as the first
// family. Older firmware, other types and a failed request return externaltype unchanged.
quint32 FormTabParamExport::NarrowDomeType(DeviceObject &device, quint32 externaltype)
{
    const bool kestrel = (externaltype & kKestrelFamily) != 0;
    const bool harrier = !kestrel && (externaltype & kHarrierFamily) != 0;
    if (!(kestrel || harrier) || !FwVersion::isNewerThan_1_0_3_24(Firmware()))
        return externaltype;
    NSD_PTZ_TYPE_S ptz {};
    if (device.GetParam(NSD_PARAM_PTZ_TYPE, &ptz, 0, 0) != 0)
        return externaltype;
    const QString name = FieldText(ptz.type, sizeof ptz.type);
    if (kestrel) {
        if (name == QLatin1String("Falcon"))
            return kFalcon;
        return name == QLatin1String("Kestrel") ? externaltype : kLapwing;
    }
    return name == QLatin1String("Harrier") ? kHarrier : externaltype;
}

// ---- Digital zoom and "Others" ----

void FormTabParamExport::UpdateDigitalZoomOption()
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (!device)
        return;
    ui->checkBox_sysDigitalZoom->setEnabled(true);
    ui->checkBox_sysDigitalZoom->setChecked(device->GetCapability().digitptz != 0);
    // Other models end up disabled and unticked even when the capability record reports digital
    // zoom.
    if (!IsDigitalZoomModel()) {
        ui->checkBox_sysDigitalZoom->setEnabled(false);
        ui->checkBox_sysDigitalZoom->setChecked(false);
    }
}

bool FormTabParamExport::IsDigitalZoomModel() const
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (!device)
        return false;
    DeviceSearchRecord record {};
    device->GetSearchInfo(&record);
    const QString model = FieldText(record.machineInfo, sizeof record.machineInfo);
    // A case-sensitive search for a part of the text, so prefixes and suffixes around the model
    // code do not matter.
    return model.contains(QLatin1String("RZK02")) || model.contains(QLatin1String("RZK03"));
}

void FormTabParamExport::ReadCameraSysinfo()
{
    // Zeros are applied to the widgets before anything is read, so each early return below leaves
    // neutral options and not those of the camera selected before.
    m_cameraSysinfo = CameraSysinfo {};
    ApplyCameraSysinfo();
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (!device || !device->IsLogin() || !FwVersion::isNewerThan_1_0_3_17(device->GetVersion()))
        return;
    const QByteArray file = CameraFile::Read(*device, QString::fromLatin1(kSysinfoPath));
    if (file.isEmpty())
        return;
    // Up to the first zero byte, never beyond what was received.
    const int end = file.indexOf('\0');
    IniDocument ini;
    ini.loadText(QString::fromUtf8(file.constData(), end < 0 ? file.size() : end));
    CameraSysinfo values;
    values.facePidHide = IniNumber(ini, "ai_cap", "face_pid_hide");
    values.shutterExtend = IniNumber(ini, "sys_cap", "shutterlist_extend");
    values.denoiseLevels = IniNumber(ini, "sys_cap", "denoise_level_num");
    values.palNtsc = IniNumber(ini, "sys_cap", "video_pal_ntsc");
    values.digitalZoom = IniNumber(ini, "sys_cap", "digit_ptz");
    // Presence is kept apart from the value: "sensor_flip=0" ticks the box and selects item 0,
    // while a missing key leaves the box unticked.
    values.sensorFlipPresent = ini.contains(QStringLiteral("video"), QStringLiteral("sensor_flip")) ? 1 : 0;
    if (values.sensorFlipPresent)
        values.sensorFlip = IniNumber(ini, "video", "sensor_flip");
    m_cameraSysinfo = values;
    ApplyCameraSysinfo();
}

void FormTabParamExport::ApplyCameraSysinfo()
{
    const CameraSysinfo &v = m_cameraSysinfo;
    // Comes first because ApplyOthers unticks and hides the denoise and PAL/NTSC options; only
    // firmware in the range checked below gets them filled and shown again.
    ApplyOthers(v.facePidHide, v.shutterExtend, v.digitalZoom, v.sensorFlipPresent, v.sensorFlip);
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (device && device->IsLogin() && FwVersion::isBetween_1_0_3_22_and_1_0_3_25(device->GetVersion())) {
        ui->checkBox_sysDenoiseLevel->setChecked(v.denoiseLevels != 0);
        ui->checkBox_sysPalNtsc->setChecked(v.palNtsc != 0);
        ui->widget_sysDenoiseLevel->show();
        ui->widget_sysPalNtsc->show();
    }
}

void FormTabParamExport::ApplyCapabilityOptions()
{
    const SysCapability &c = m_capability;
    // The record has no separate mark for presence, so here a sensor_flip of 0 counts as absent,
    // unlike a 0 written in the camera's sysinfo.ini.
    ApplyOthers(c.face_pid_hide, c.shutterlist_extend, c.digitptz, c.sensor_flip != 0, c.sensor_flip);
}

void FormTabParamExport::ApplyOthers(int facePidHide, int shutterExtend, int digitalZoom,
                                     int sensorFlipPresent, int sensorFlip)
{
    ui->checkBox_sysDisableFacePid->setChecked(facePidHide != 0);
    ui->checkBox_sysShutterEx->setChecked(shutterExtend != 0);
    ui->checkBox_sysDenoiseLevel->setChecked(false);
    ui->checkBox_sysPalNtsc->setChecked(false);
    ui->widget_sysDenoiseLevel->hide();
    ui->widget_sysPalNtsc->hide();
    // A disabled box means the model has no digital zoom: its tick is left alone and the list is
    // disabled, whatever value was passed in.
    if (!ui->checkBox_sysDigitalZoom->isEnabled()) {
        ui->comboBox_sysDigitalZoom->setEnabled(false);
    } else {
        ui->checkBox_sysDigitalZoom->setChecked(digitalZoom != 0);
        ui->comboBox_sysDigitalZoom->setEnabled(digitalZoom != 0);
    }
    ui->checkBox_sysSensorFlip->setChecked(sensorFlipPresent != 0);
    ui->comboBox_sysSensorFlip->setEnabled(sensorFlipPresent != 0);
    // The value serves directly as the item index, so the order of the items in this list must
    // match the camera's values.
    ui->comboBox_sysSensorFlip->setCurrentIndex(sensorFlip);
}

void FormTabParamExport::UpdateModuleOptions()
{
    const bool modules = FwVersion::isNewerThan_1_0_4_4(Firmware());
    const SysCapability &c = m_capability;
    // Plain copies: the capability record is packed.
    const struct
    {
        QCheckBox *box;
        int flag;
    } boxes[] = {
        { ui->checkBox_sysMobile, c.mobile },
        { ui->checkBox_sysRtmp, c.rtmp },
        { ui->checkBox_sysSmtp, c.smtp },
        { ui->checkBox_sysNas, c.nas },
        { ui->checkBox_sysFtp, c.ftp },
        { ui->checkBox_sysHik, c.hik },
        { ui->checkBox_sysMdNoMutex, c.md_alarm },
        { ui->checkBox_sysH265ex, c.video_h265ex },
    };
    // Any non-zero flag ticks its box, but only on firmware that passes the check above; on older
    // firmware all eight are unticked whatever the record holds.
    for (const auto &box : boxes)
        box.box->setChecked(modules && box.flag != 0);
    ui->checkBox_sysMdNoMutex->setEnabled(modules);
    ui->checkBox_sysH265ex->setEnabled(modules);
    ui->widget_sysModule->setEnabled(modules);
    const bool pluginUrl = FwVersion::isNewerThan_1_0_4_5(Firmware());
    // Only unticks: on firmware that supports the URL the group becomes usable and keeps the tick
    // it had.
    if (!pluginUrl)
        ui->groupBox_cuswebpluginurl->setChecked(false);
    ui->groupBox_cuswebpluginurl->setEnabled(pluginUrl);
}

// Asks the camera itself for the hardware name. A failure is reported in a message box and the
// text field is not touched; the options set by the earlier steps stay as they are.
void FormTabParamExport::ReadModelText(DeviceObject &device)
{
    NSD_ONVIF_EX_CFG_S onvif {};
    if (device.GetParam(NSD_PARAM_ONVIFEX, &onvif, 0, 0) != 0) {
        ShowMessageBox(tr("Get Parameters"), tr("Failed to get parameters!"), 0, this);
        return;
    }
    ui->lineEdit_machine->setText(FieldText(onvif.hardware_name, sizeof onvif.hardware_name));
}
