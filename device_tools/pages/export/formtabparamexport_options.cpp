// The export options: starting values, the rules that enable and fill them, and the queries the
// export asks of them.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "core_base/fwversion.h"
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/export/exportoptiontables.h"

namespace {

// Index into the raw bytes of SysCapability; a non-zero byte there marks the record as received.
// Changing the layout of that structure would make this index hit another field.
constexpr int kRecordReceivedByte = 37;
// Egret is tested as a single bit within the dome type's value, while the other three are compared
// with the whole value.
constexpr quint32 kEgret = 0x200000;
constexpr quint32 kKestrel = 0x10000;
constexpr quint32 kHarrier = 0x80000000u;
constexpr quint32 kFalcon = 0x20000000;

// Beyond silencing the notices, these platforms also keep the option that disables the face module
// greyed out, see ApplyPlatformRules.
bool HidesFaceNotices(int hwplatform)
{
    return hwplatform == 23 || hwplatform == 24 || hwplatform == 26;
}

bool HasNoThirdStream(int hwplatform)
{
    return hwplatform == 25 || hwplatform == 29 || hwplatform == 31;
}

// The value starts at 0 and the call's result is not looked at, so a query that writes nothing
// reads as an ability the device lacks.
int Ability(const DeviceObject &device, int id)
{
    int32_t value = 0;
    device.GetStreamInfo(id, false, 0, 0, &value, nullptr);
    return value;
}

} // namespace

// ---- Starting values ----

void FormTabParamExport::InitOptionWidgets()
{
    ExportOptionTables::Fill(ui->comboBox_light, ExportOptionTables::LightMode);
    ui->comboBox_light->setCurrentIndex(0);
    ExportOptionTables::Fill(ui->comboBox_language_def, ExportOptionTables::Language);
    ui->comboBox_language_def->setCurrentIndex(1);
    ui->checkBox_sdcard->setChecked(true);
    ui->checkBox_sysAudio->setChecked(true);
    ui->checkBox_sysAudioOut->setChecked(true);
    ui->checkBox_sysDisableFacePid->setChecked(false);
    ResetOtherOptions();
    // Unticked before the dome types are filled in below, so the digital-zoom list then gets its 3
    // levels for a device without a dome.
    ui->checkBox_sysDome->setChecked(false);
    ui->checkBox_customDomeXml->setChecked(false);
    UpdateDigitalZoomOption();
    ui->checkBox_thirdStream->setChecked(false);
    ui->checkBox_language_all->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called directly to bring the
    // language boxes in line. It works on m_languages, which must be filled by then.
    on_checkBox_language_all_clicked();
    ExportOptionTables::Fill(ui->comboBox_sensorType, ExportOptionTables::Sensor);
    ui->comboBox_sensorType->setCurrentIndex(0);
    // The first dome item reaches the dome rule, which fills the digital-zoom list.
    ExportOptionTables::Fill(ui->comboBox_domeType, ExportOptionTables::DomeType);
    ui->comboBox_domeType->setCurrentIndex(0);
    ExportOptionTables::Fill(ui->comboBox_fixedOsdSize, ExportOptionTables::FontSize);
    // This size and the colour below are the same indexes that ResetOverlayOptions restores;
    // change them in both places.
    ui->comboBox_fixedOsdSize->setCurrentIndex(1);
    ExportOptionTables::Fill(ui->comboBox_fixedOsdColor, ExportOptionTables::Colour);
    ui->comboBox_fixedOsdColor->setCurrentIndex(2);
    ExportOptionTables::Fill(ui->comboBox_customlg, ExportOptionTables::Language);
    ui->comboBox_customlg->setCurrentIndex(1);
    ExportOptionTables::Fill(ui->comboBox_sysSensorFlip, ExportOptionTables::SensorFlip);
    ui->comboBox_sysSensorFlip->setCurrentIndex(0);
    // Matches the unticked state of its check box; the toggled handler enables the list later.
    ui->comboBox_sysSensorFlip->setEnabled(false);
    // The page-settings file is not offered.
    ui->pushButton_load_config->hide();
    ui->pushButton_save_config->hide();
}

void FormTabParamExport::ResetOtherOptions()
{
    ui->checkBox_sysShutterEx->setChecked(false);
    ui->checkBox_sysDenoiseLevel->setChecked(false);
    ui->checkBox_sysPalNtsc->setChecked(false);
    ui->widget_sysDenoiseLevel->hide();
    ui->widget_sysPalNtsc->hide();
}

void FormTabParamExport::ResetAccountOptions()
{
    ui->checkBox_account->setChecked(false);
    ui->lineEdit_password->setText(AppSettings::DefaultPassword);
    // Disabled explicitly, because unticking a box that was already unticked emits no stateChanged
    // and the handler would not run.
    ui->lineEdit_username->setEnabled(false);
    ui->lineEdit_password->setEnabled(false);
}

// Returns the overlay groups to their defaults: empty texts, position 95 and 50, and the list
// entries chosen at start-up. The custom language and plug-in address groups are unticked as well,
// but their contents stay.
void FormTabParamExport::ResetOverlayOptions()
{
    ui->groupBox_osd->setChecked(false);
    for (QLineEdit *edit : { ui->lineEdit_osdMd, ui->lineEdit_osdDi, ui->lineEdit_osdHuman,
                             ui->lineEdit_osdVehicle, ui->lineEdit_osdPet, ui->lineEdit_osdFace })
        edit->clear();
    ui->groupBox_fixedOsd->setChecked(false);
    ui->lineEdit_fixedOsdText->clear();
    ui->lineEdit_fixedOsdX->setText(QStringLiteral("95"));
    ui->lineEdit_fixedOsdY->setText(QStringLiteral("50"));
    ui->comboBox_fixedOsdSize->setCurrentIndex(1);
    ui->comboBox_fixedOsdColor->setCurrentIndex(2);
    ui->groupBox_cusweblg->setChecked(false);
    ui->groupBox_cuswebpluginurl->setChecked(false);
}

// ---- Settings kinds ----

void FormTabParamExport::UpdateCustomParamOptions()
{
    // Without a device nothing is known about its abilities, so the boxes keep the state they had.
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (!device)
        return;
    const bool ticked = ui->groupBox_CustomParam->isChecked();
    const SysCapability cap = device->GetCapability();
    const NSD_SYS_INFO_S sys = device->GetSysInfo();
    const bool received = reinterpret_cast<const uint8_t *>(&cap)[kRecordReceivedByte] != 0;

    // These five depend on the system information and on ability queries, not on the capability
    // record, so they are set even when that record was not received. The ability is asked before
    // the tick is tested, so the device is queried with the group unticked too.
    ui->checkBox_uart->setEnabled(sys.rs485 != 0 && ticked);
    ui->checkBox_smart->setEnabled(Ability(*device, 303) != 0 && ticked);
    ui->checkBox_lcd->setEnabled(Ability(*device, 300) != 0 && ticked);
    ui->checkBox_pid->setEnabled(Ability(*device, 301) != 0 && ticked);
    ui->checkBox_face->setEnabled(Ability(*device, 302) != 0 && ticked);
    // Stays available while the record is missing, and is refused when a received record says 0 or
    // the platform is 29, whatever the record says. With the group unticked this line leaves the
    // box as it was.
    if (ticked)
        ui->checkBox_meari->setEnabled(!((received && cap.meari == 0) || sys.hwplatform == 29));

    // Kinds that follow the capability record, only once it was received.
    const struct
    {
        QCheckBox *box;
        uint8_t flag;
    } byCapability[] = {
        { ui->checkBox_ddns, cap.ddns },
        { ui->checkBox_smtp, cap.smtp },
        { ui->checkBox_motionDetection, cap.vmotion },
        { ui->checkBox_onvif, cap.onvif },
        { ui->checkBox_rtsp, cap.rtsp },
        { ui->checkBox_rtp, cap.rtp },
        { ui->checkBox_rtmp, cap.rtmp },
        { ui->checkBox_hik, cap.hik },
        { ui->checkBox_ftp, cap.ftp },
        { ui->checkBox_nas, cap.nas },
        { ui->checkBox_stitch, cap.stitchcfg },
        { ui->checkBox_ipFilter, cap.ip_filter },
    };
    // A record that was not received would give meaningless flags, so these boxes then keep their
    // former state, even if the group has just been unticked.
    if (received) {
        for (const auto &row : byCapability)
            row.box->setEnabled(row.flag != 0 && ticked);
    }

    // Both Wi-Fi boxes need the received record, its flag, new enough firmware and the ticked
    // group. Unlike the rows above, they are switched off when the record is missing.
    const bool wifi
        = received && cap.wifi != 0 && MERZAN::FwVersion::isNewerThan_1_0_4_3(device->GetVersion()) && ticked;
    ui->checkBox_wifiap->setEnabled(wifi);
    ui->checkBox_wifi->setEnabled(wifi);
}

void FormTabParamExport::on_groupBox_CustomParam_clicked(bool checked)
{
    // The tick is read from the group box itself, so the update gives the same result whoever
    // calls it.
    Q_UNUSED(checked);
    UpdateCustomParamOptions();
}

void FormTabParamExport::on_groupBox_systemParam_clicked(bool checked)
{
    // Comes before the device check, so the custom preset option is cleared even when no device is
    // selected.
    ResetCustomDomeOption();
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (!device)
        return;
    // Ticking the group puts the sensor rule into force again, which may lock the video and image
    // boxes. Unticking it releases them, provided the group they belong to is ticked.
    if (checked)
        ApplySensorTypeRule(ui->checkBox_sensorType->isChecked());
    else if (ui->groupBox_CustomParam->isChecked()) {
        ui->checkBox_video->setEnabled(true);
        ui->checkBox_img->setEnabled(true);
    }
    const NSD_SYS_INFO_S sys = device->GetSysInfo();
    ApplyPlatformRules(sys);
    // Only the lowest bit counts: a facetype of 5 ticks the box, 4 does not.
    ui->checkBox_sysDome->setChecked((sys.facetype & 1) != 0);
    ui->checkBox_sysDome->setEnabled(ui->groupBox_systemParam->isChecked());
}

// Fits the face and third-stream options to the device's platform. A platform without the feature
// switches the option off in any case; elsewhere a box is enabled only while the system group is
// ticked, and is otherwise left as it is.
void FormTabParamExport::ApplyPlatformRules(const NSD_SYS_INFO_S &sys)
{
    const bool systemTicked = ui->groupBox_systemParam->isChecked();
    if (HidesFaceNotices(sys.hwplatform)) {
        ui->checkBox_sysDisableFacePid->setEnabled(false);
    } else if (systemTicked) {
        ui->checkBox_sysDisableFacePid->setEnabled(true);
    }
    if (HasNoThirdStream(sys.hwplatform)) {
        ui->checkBox_thirdStream->setChecked(false);
        ui->checkBox_thirdStream->setEnabled(false);
    } else {
        // The tick follows the device even with the group unticked: 4 streams tick the box, 3
        // leave it clear.
        ui->checkBox_thirdStream->setChecked(sys.streamnum > 3);
        if (systemTicked)
            ui->checkBox_thirdStream->setEnabled(true);
    }
}

void FormTabParamExport::on_checkBox_sensorType_clicked(bool checked)
{
    ApplySensorTypeRule(checked);
}

// A custom sensor type excludes the video and image settings from the choice: both are unticked
// and locked. Going back unlocks them if their group is ticked, but does not restore the ticks
// they had.
void FormTabParamExport::ApplySensorTypeRule(bool custom)
{
    ui->comboBox_sensorType->setEnabled(custom);
    if (custom) {
        ui->checkBox_video->setChecked(false);
        ui->checkBox_img->setChecked(false);
        ui->checkBox_video->setEnabled(false);
        ui->checkBox_img->setEnabled(false);
    } else if (ui->groupBox_CustomParam->isChecked()) {
        ui->checkBox_video->setEnabled(true);
        ui->checkBox_img->setEnabled(true);
    }
}

// ---- Notices ----

bool FormTabParamExport::ShowsNotices(const QString &mac) const
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    // The pointer is tested first, so an unknown address gives false instead of a null access, and
    // system information is read only from a logged-in device.
    return device && device->IsLogin() && !HidesFaceNotices(device->GetSysInfo().hwplatform);
}

void FormTabParamExport::on_checkBox_sysDisableFacePid_clicked(bool checked)
{
    if (checked && ShowsNotices(m_currentDevice))
        slot_messageTip(tr("Disable face and perimeter protection module!"));
}

void FormTabParamExport::on_checkBox_thirdStream_clicked(bool checked)
{
    if (!checked || !ShowsNotices(m_currentDevice))
        return;
    // If the face and perimeter option is ticked as well, its wider message covers both choices.
    slot_messageTip(ui->checkBox_sysDisableFacePid->isChecked()
                        ? tr("Disable face and perimeter protection module!")
                        : tr("Disable face module!"));
}

// ---- Dome and digital zoom ----

void FormTabParamExport::on_checkBox_sysDome_clicked(bool checked)
{
    ui->comboBox_domeType->setEnabled(checked);
    if (!checked) {
        // The custom preset depends on the dome, so it must not stay ticked once the dome is off.
        ui->checkBox_customDomeXml->setChecked(false);
        ui->pushButton_addDomeXmlFile->setEnabled(false);
        ui->pushButton_viewDomeXmlFile->setEnabled(false);
    }
    ui->checkBox_customDomeXml->setEnabled(checked);
    // The number of zoom levels depends on the dome tick, so the list is built again after each
    // click.
    RefillDigitalZoomList();
}

void FormTabParamExport::on_comboBox_domeType_currentIndexChanged(int index)
{
    Q_UNUSED(index);
    RefillDigitalZoomList();
}

void FormTabParamExport::on_checkBox_customDomeXml_stateChanged(int state)
{
    ui->pushButton_addDomeXmlFile->setEnabled(state != 0);
    ui->pushButton_viewDomeXmlFile->setEnabled(state != 0);
}

void FormTabParamExport::ResetCustomDomeOption()
{
    ui->checkBox_customDomeXml->setChecked(false);
    ui->checkBox_customDomeXml->setEnabled(false);
    ui->pushButton_addDomeXmlFile->setEnabled(false);
    ui->pushButton_viewDomeXmlFile->setEnabled(false);
}

// Rebuilds the list with 3 levels without a dome or with the Egret bit set, and 10 for other
// domes. Kestrel's 0x10000 shares no bit with 0x200000, so it gets 10. The former choice is lost
// and the highest level is selected, here index 9.
void FormTabParamExport::RefillDigitalZoomList()
{
    int levels = 3;
    if (ui->checkBox_sysDome->isChecked())
        levels = (ExportOptionTables::CurrentValue(ui->comboBox_domeType) & kEgret) ? 3 : 10;
    ui->comboBox_sysDigitalZoom->clear();
    // Each item carries its level as data too, so a reader need not derive it from the index,
    // which is one lower.
    for (int i = 1; i <= levels; ++i)
        ui->comboBox_sysDigitalZoom->addItem(QString::number(i), i);
    ui->comboBox_sysDigitalZoom->setCurrentIndex(levels - 1);
    // Filling the list must not make it usable on its own: it follows its check box, which has to
    // be both enabled and ticked.
    ui->comboBox_sysDigitalZoom->setEnabled(ui->checkBox_sysDigitalZoom->isEnabled()
                                            && ui->checkBox_sysDigitalZoom->isChecked());
}

// Compares the whole value, so a type that carries further bits does not match. CopyWiperPreset
// relies on these three tests to pick its folder.
bool FormTabParamExport::IsKestrelDome() const
{
    return ExportOptionTables::CurrentValue(ui->comboBox_domeType) == kKestrel;
}

bool FormTabParamExport::IsHarrierDome() const
{
    return ExportOptionTables::CurrentValue(ui->comboBox_domeType) == kHarrier;
}

bool FormTabParamExport::IsFalconDome() const
{
    return ExportOptionTables::CurrentValue(ui->comboBox_domeType) == kFalcon;
}

// ---- Other toggles ----

void FormTabParamExport::on_checkBox_sysDigitalZoom_toggled(bool checked)
{
    ui->comboBox_sysDigitalZoom->setEnabled(checked);
}

void FormTabParamExport::on_checkBox_sysSensorFlip_toggled(bool checked)
{
    ui->comboBox_sysSensorFlip->setEnabled(checked);
}

void FormTabParamExport::on_checkBox_account_stateChanged(int state)
{
    // The user name stays "admin" and is never edited.
    if (state != 0) {
        ui->lineEdit_password->setEnabled(true);
    } else {
        ui->lineEdit_username->setEnabled(false);
        ui->lineEdit_password->setEnabled(false);
    }
}

void FormTabParamExport::on_comboBox_customlg_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

// ---- Languages ----

void FormTabParamExport::on_checkBox_language_all_clicked()
{
    // Clicking "all" sets the boxes by group: the first codes follow it directly, the second only
    // on firmware with the extra languages, and code 20 needs both flags for its tick. Unticking
    // "all" clears them all.
    const bool all = ui->checkBox_language_all->isChecked();
    for (const LanguageBox &language : qAsConst(m_languages)) {
        switch (language.code) {
        case 1:
        case 2:
        case 3:
        case 10:
        case 16: // always offered
            language.box->setChecked(all);
            break;
        case 5:
        case 6:
        case 9:
        case 14:
        case 15:
        case 19: // newer firmware
            language.box->setChecked(all && m_extraLanguages);
            // Greyed out as well as cleared, so the user cannot tick a language the firmware does
            // not offer.
            language.box->setEnabled(m_extraLanguages);
            break;
        case 20:
            language.box->setChecked(all && m_extraLanguages && m_lastLanguage);
            language.box->setEnabled(m_lastLanguage);
            break;
        default: // never offered
            // Unticked before it is hidden, since LanguageMask also reads hidden boxes.
            language.box->setChecked(false);
            language.box->hide();
            break;
        }
    }
}

// Packs the ticked languages into bits, code n going to bit n - 1: codes 1 and 3 give 1 + 4 = 5.
// With nothing ticked the result has all bits set, which means no restriction rather than no
// language. Codes must lie between 1 and 32, or the shift is undefined.
unsigned FormTabParamExport::LanguageMask() const
{
    unsigned mask = 0;
    bool any = false;
    for (const LanguageBox &language : m_languages) {
        if (language.box->isChecked()) {
            mask |= 1u << (language.code - 1);
            any = true;
        }
    }
    return any ? mask : 0xFFFFFFFFu;
}

// Reverses LanguageMask for the ticks and leaves the enabled state and visibility alone. A mask
// with all bits set ticks each box, so an empty selection does not come back as empty.
void FormTabParamExport::ApplyLanguageMask(unsigned mask)
{
    for (const LanguageBox &language : qAsConst(m_languages))
        language.box->setChecked((mask & (1u << (language.code - 1))) != 0);
}

// True if the default language is among the ticked ones, or if none is ticked, which agrees with
// the full mask of LanguageMask. With codes 1 and 3 ticked, a default of 2 gives false.
bool FormTabParamExport::IsDefaultLanguageSupported() const
{
    const int wanted = int(ExportOptionTables::CurrentValue(ui->comboBox_language_def));
    bool anyTicked = false;
    for (const ExportOption &row : ExportOptionTables::Rows(ExportOptionTables::Language)) {
        for (const LanguageBox &language : m_languages) {
            // Pairs a table row with the box of the same code, so a ticked box whose code has no
            // row does not count.
            if (language.code != int(row.value) || !language.box->isChecked())
                continue;
            if (language.code == wanted)
                return true;
            anyTicked = true;
        }
    }
    return !anyTicked;
}
