// The settings files of an export: the camera's own, exported kind by kind into "000", and the
// four the tab writes itself (kcmark.def, user.def, digitptz.def, sys.def); the "All" box.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "core_base/strcipher.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/xmlwriter.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/export/exportoptiontables.h"
#include "device_tools/pages/export/exportworkfolder.h"
#include "device_tools/showmessagebox.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Fills the work folder "000" with the settings the camera exports and with the small XML files
// composed from the tab's widgets. ExportDeviceConfig takes the ticked boxes as rows,
// CheckedExport asks the camera for them kind by kind in a background job, and EndDeviceExport
// judges the result and hands it to the waiting run. A kind the camera does not know is only
// noted, while any other error fails the export and drops the settings from the plan. The "All"
// box works on the same table of boxes.
constexpr int kPasswordBytes = 16;
constexpr int kInformation = 0;

const QString kWork000 = QStringLiteral("000");
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
const char kVersionLine[] = "<version version='0' />\n";

// One box and the settings kinds it stands for, in request order. The box belongs to the form.
struct KindRow
{
    QCheckBox *box;
    QVector<int> kinds;
};

// The settings-kind boxes in export order, with the kinds each adds.
QVector<KindRow> KindRows(const Ui::FormTabParamExport *ui, bool faceEx)
{
    // One box may stand for several kinds: the image box asks for 6, 12, 11 and 14. The face box
    // asks for 182 on a camera with the extended face support and for 106 otherwise, never for
    // both.
    return {
        { ui->checkBox_deviceInfo, { 1 } },
        { ui->checkBox_network, { 27 } },
        { ui->checkBox_port, { 25 } },
        { ui->checkBox_date, { 28 } },
        { ui->checkBox_ddns, { 26 } },
        { ui->checkBox_smtp, { 30 } },
        { ui->checkBox_alarmCenter, { 32 } },
        { ui->checkBox_uart, { 31 } },
        { ui->checkBox_video, { 3 } },
        { ui->checkBox_audio, { 4 } },
        { ui->checkBox_img, { 6, 12, 11, 14 } },
        { ui->checkBox_osd, { 5 } },
        { ui->checkBox_privacyMask, { 7 } },
        { ui->checkBox_roi, { 8 } },
        { ui->checkBox_trigger, { 50 } },
        { ui->checkBox_schudule, { 51 } },
        { ui->checkBox_motionDetection, { 9 } },
        { ui->checkBox_io, { 52 } },
        { ui->checkBox_smart, { 101 } },
        { ui->checkBox_lcd, { 102 } },
        { ui->checkBox_pid, { 105 } },
        { ui->checkBox_face, { faceEx ? 182 : 106 } },
        { ui->checkBox_onvif, { 75, 172 } },
        { ui->checkBox_rtsp, { 76 } },
        { ui->checkBox_rtp, { 78 } },
        { ui->checkBox_rtmp, { 80 } },
        { ui->checkBox_hik, { 81 } },
        { ui->checkBox_meari, { 82 } },
        { ui->checkBox_ftp, { 29 } },
        { ui->checkBox_nas, { 33 } },
        { ui->checkBox_do, { 59 } },
        { ui->checkBox_stitch, { 17 } },
        { ui->checkBox_ipFilter, { 37 } },
        { ui->checkBox_wifiap, { 38 } },
        { ui->checkBox_wifi, { 39 } },
        { ui->checkBox_account, { 54 } },
    };
}

QByteArray Escaped(const QString &text)
{
    return QByteArray::fromStdString(NETSDK::CXmlWriter::Escape(text.toUtf8().toStdString()));
}

QByteArray Hex8(quint32 value)
{
    // Always eight digits at least: 0x20000 becomes 0x00020000.
    return QByteArray("0x") + QByteArray::number(value, 16).rightJustified(8, '0');
}

// At most max bytes of the UTF-8 text, never cut inside a character.
QByteArray Utf8Prefix(const QString &text, int max)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= max)
        return bytes;
    // bytes[end] is the first byte to be dropped. If it is a continuation byte, the cut would
    // split a character, so the end moves back to that character's first byte. With max 16,
    // fifteen ASCII letters and an "é" make 17 bytes; byte 16 is a continuation byte, so the end
    // becomes 15 and the whole "é" goes.
    int end = max;
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

// The externaltype a dome-type item stands for in sys.def; 0 writes none.
quint32 DomeCode(quint32 item)
{
    switch (item) {
    case 0x20000000: // Falcon
    case 0x40000000: // Lapwing
        return 0x10000;
    case 0x80000000u: // Harrier
        return 0x20000;
    default:
        return item;
    }
}

// The device name of the sys.def that the camera export wrote; empty when there is none.
QString CameraDeviceName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The file is percent-encoded, so it has to be decoded before it can be parsed as XML.
    const QByteArray text = QByteArray::fromPercentEncoding(file.readAll());
    MERZAN::CHXml doc;
    if (!doc.Parse(text.constData(), 1))
        return QString();
    return QString::fromStdString(doc.SelectAttribute("root/sysinfo", "name", nullptr, 0));
}

} // namespace

// ---- Camera export ----

bool FormTabParamExport::FailExport(const QString &text)
{
    // With the flag cleared, a partly filled "000" cannot count as settings. The result is always
    // false, so callers can return it or hand it straight to the run's callback.
    m_plan.configFolder = false;
    ShowMessageBox(tr("Exporting configuration"), text, kInformation, this);
    PrepareWorkFolders();
    return false;
}

int FormTabParamExport::ExportKind(DeviceObject &device, int kind)
{
    // An error of the camera goes back unchanged, since CheckedExport tells an unsupported kind
    // from a real failure by its code.
    const int result = device.ExportConfig(&kind, 1, 0, 0);
    if (result != 0)
        return result;
    // The protocol skips a kind whose answer it could not read: the file must be there.
    const NETSDK::ParamKindEntry *entry = NETSDK::FindParamKind(kind);
    // Kinds without a table entry, or whose entry names no file, cannot be checked this way and
    // count as exported.
    if (entry && entry->exportFile && *entry->exportFile
        && !QFileInfo(ExportWorkFolder::Root() + QLatin1Char('/') + QLatin1String(entry->exportFile))
                .isFile())
        return NETSDK_ERR_FAILED;
    return 0;
}

QVector<FormTabParamExport::ExportRow> FormTabParamExport::TickedRows(bool faceEx) const
{
    // Everything needed from the widgets is copied here, before the background job starts, so that
    // the job itself does not have to touch the form.
    QVector<ExportRow> rows;
    for (const KindRow &row : KindRows(ui, faceEx)) {
        if (row.box->isChecked())
            rows.append({ row.box->text(), row.kinds });
    }
    return rows;
}

FormTabParamExport::RowsExported
FormTabParamExport::CheckedExport(DeviceObject &device, const QVector<ExportRow> &rows, quint64 run)
{
    RowsExported exported;
    // Kind by kind, so that a kind the camera lacks is left out and the rest still exported.
    for (const ExportRow &row : rows) {
        for (const int kind : row.kinds) {
            // A run let go of asks for nothing more: the folder is a newer run's, or its tab is gone.
            int result = NETSDK_ERR_FAILED;
            // If the run has been let go of, the request is not made and the preset failure stands
            // as the result.
            ExportWorkFolder::RequestFor(run, [&] { result = ExportKind(device, kind); });
            // An unsupported kind is listed as left out and does not fail the export; any other
            // error does.
            QStringList *names = result == NSD_CODE_NO_SUCH_OPTION ? &exported.leftOut
                : result != 0                                      ? &exported.failed
                                                                   : nullptr;
            // The box is named once, even if two of the four image kinds fail.
            if (names && !names->contains(row.name))
                names->append(row.name);
            // A camera that cannot be reached would keep each further kind waiting.
            if (result < 0)
                return exported;
        }
    }
    // Reached only when each kind has been asked for; boxes that were merely left out do not spoil
    // the result.
    exported.complete = exported.failed.isEmpty();
    return exported;
}

void FormTabParamExport::ExportDeviceConfig(const std::function<void(bool)> &then)
{
    // The run's own number (no older request is under way by now): its requests may write.
    m_folderRun = ExportWorkFolder::BeginRun(&PrepareWorkFolders);
    // A failure is kept for later, because it matters only if settings are to be exported at all.
    const bool prepared = PrepareWorkFolders();
    if (DeviceToolsApp::GetCheckedCount() <= 0) {
        m_plan.configFolder = false;
        ShowMessageBox(tr("Exporting configuration"), tr("Please check the device!"), kInformation, this);
        then(false);
        return;
    }
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_currentDevice);
    if (!device || !device->IsLogin()) {
        then(false);
        return;
    }
    const QVector<ExportRow> rows = TickedRows(device->SupportsFaceEx());
    m_plan.configFolder = !rows.isEmpty();
    m_plan.leftOut.clear();
    // With custom parameters on, this makes the whole "fixed" folder a package entry instead of
    // sysinfo.ini alone.
    m_plan.onvifProfile = ui->checkBox_onvif->isChecked();
    if (ui->checkBox_kcmark->isChecked()) {
        // kcmark.def alone is reason enough to pack the folder, even with no settings box ticked.
        m_plan.configFolder = true;
        if (WriteKcmarkDef() != 0) {
            then(FailExport(tr("Failed to create account configuration!")));
            return;
        }
    }
    // Nothing to export is a success: the run may still have voice prompts, logos or system
    // parameters to pack.
    if (!m_plan.configFolder) {
        then(true);
        return;
    }
    // Files left over from an earlier export would pass the check below.
    if (!prepared) {
        then(FailExport(tr("Failed to get configuration!")));
        return;
    }
    // Only kcmark.def was asked for, so the camera job is skipped and an empty, complete result
    // goes through the usual end.
    if (rows.isEmpty()) {
        then(EndDeviceExport({ true, {}, {} }));
        return;
    }
    // The job works on copies of the device pointer, the rows and the run number, not on the tab,
    // and the tab takes over again in the second function.
    const bool started = m_work.Start(
        this, [device, rows, run = m_folderRun] { return CheckedExport(*device, rows, run); },
        [this, then](const RowsExported &exported) { then(EndDeviceExport(exported)); });
    if (!started) // an export of the camera's settings is under way already
        then(false);
}

bool FormTabParamExport::EndDeviceExport(const RowsExported &exported)
{
    if (!exported.complete)
        return FailExport(tr("Failed to get configuration!") + QLatin1Char('\n')
                          + exported.failed.join(QStringLiteral(", ")));
    m_plan.leftOut = exported.leftOut;
    // Written after the camera's job has ended, so that no exported file can replace it.
    if (ui->checkBox_account->isChecked() && WriteUserDef() != 0)
        return FailExport(tr("Failed to create account configuration!"));
    return true;
}

// ---- The tab's own files ----

int FormTabParamExport::WriteKcmarkDef()
{
    const QByteArray text = QByteArray(kDeclaration) + kVersionLine + "<kcmark flag='1' />\n</root>\n";
    // The folder is made here because this runs before the camera's files are exported.
    if (!ExportWorkFolder::MakeFolder(kWork000))
        return -1;
    return ExportWorkFolder::WriteBytes(ExportWorkFolder::FilePath(kWork000, QStringLiteral("kcmark.def")),
                                        text)
        ? 0
        : -1;
}

int FormTabParamExport::WriteUserDef()
{
    // CheckDefaultPassword has already refused longer passwords in an export run, so the cut only
    // guarantees the field size.
    const QByteArray password = Utf8Prefix(ui->lineEdit_password->text(), kPasswordBytes);
    // Two hex digits for each of the 16 bytes and a closing zero: 33 characters.
    char hex[2 * kPasswordBytes + 1] = {};
    MERZAN::EncryptFieldHex(password.constData(), hex);
    const QByteArray text = QByteArray(kDeclaration) + kVersionLine + "<user id='0' name='admin' pwd='"
        + QByteArray(hex) + "' groupid='0' used='1'/>\n</root>\n";
    return ExportWorkFolder::WriteBytes(ExportWorkFolder::FilePath(kWork000, QStringLiteral("user.def")),
                                        text)
        ? 0
        : -1;
}

bool FormTabParamExport::WriteDigitPtzDef()
{
    // Failure is only returned; PrepareSystemParam shows the message.
    const QByteArray text = QByteArray(kDeclaration) + kVersionLine + "<digitptz ch='0' enable='1' multiple='"
        + QByteArray::number(ExportOptionTables::CurrentValue(ui->comboBox_sysDigitalZoom))
        + "'>\n</digitptz>\n</root>\n";
    return ExportWorkFolder::WriteBytes(ExportWorkFolder::FilePath(kWork000, QStringLiteral("digitptz.def")),
                                        text);
}

QByteArray FormTabParamExport::ComposeSysDef(const QString &name) const
{
    const bool dome = ui->checkBox_sysDome->isChecked();
    const auto flag = [](const QCheckBox *box) { return box->isChecked() ? "1" : "0"; };
    QByteArray line = "<sysinfo ";
    // With no name known the attribute is left out instead of being written empty.
    if (!name.isEmpty())
        line += "name='" + Escaped(name) + "' ";
    line += "machinetype='" + Escaped(ui->lineEdit_machine->text()) + "' ";
    line += QByteArray("disknum='") + flag(ui->checkBox_sdcard) + "' ";
    line += QByteArray("enable_ain='") + flag(ui->checkBox_sysAudio) + "' ";
    line += QByteArray("enable_talk='") + flag(ui->checkBox_sysAudioOut) + "' ";
    line += "sensortype='" + QByteArray::number(ExportOptionTables::CurrentValue(ui->comboBox_sensorType))
        + "' ";
    // The closing quote of facetype is left off on purpose: each later piece starts by closing the
    // attribute before it, and the last one closes its own. A piece added in between must keep
    // this pattern. Bit 0 marks a dome, so light value 4 with the dome ticked gives 0x00000005.
    line += "facetype='" + Hex8(ExportOptionTables::CurrentValue(ui->comboBox_light) | (dome ? 1u : 0u));
    const quint32 domeCode = DomeCode(ExportOptionTables::CurrentValue(ui->comboBox_domeType));
    if (dome && domeCode != 0)
        line += "' externaltype='" + Hex8(domeCode);
    if (ui->checkBox_thirdStream->isChecked())
        line += "' streamnum='4";
    line += "' language='" + QByteArray::number(ExportOptionTables::CurrentValue(ui->comboBox_language_def));
    line += "' language_list='" + Hex8(LanguageMask()) + "'>";
    return QByteArray(kDeclaration) + line + "\n</sysinfo>\n</root>";
}

bool FormTabParamExport::WriteSysDef()
{
    const QString path = ExportWorkFolder::FilePath(kWork000, QStringLiteral("sys.def"));
    // The camera's device name is read from the old file before the write replaces it. It is the
    // only value carried over; the others come from the widgets.
    return ExportWorkFolder::WriteBytes(path, ComposeSysDef(CameraDeviceName(path)));
}

// ---- "All" ----

void FormTabParamExport::on_checkBox_allExport_stateChanged(int state)
{
    const bool all = state != 0;
    if (!all) {
        m_plan.configFolder = false;
        m_plan.customVoice = false;
        ui->checkBox_customVoice->setChecked(false);
        // setChecked emits the signal only when the state changes, so the slot is called directly
        // to do its work even if the box was already clear.
        on_checkBox_customVoice_stateChanged(0);
        ui->checkBox_kcmark->setChecked(false);
    } else {
        // Only a first mark: ExportDeviceConfig sets the flag anew from the boxes that are really
        // ticked.
        m_plan.configFolder = true;
    }
    // With a custom sensor type in use, "All" leaves the video and image settings out, and clears
    // their boxes if they were ticked.
    const bool customSensor = ui->checkBox_sensorType->isChecked() && ui->groupBox_systemParam->isChecked();
    // The face argument does not matter here, because only the boxes are used and they are the
    // same either way.
    for (const KindRow &row : KindRows(ui, false)) {
        QCheckBox *box = row.box;
        // This one box is not part of "All": it is cleared in both directions and has to be ticked
        // by hand afterwards.
        bool tick = all && box != ui->checkBox_meari;
        // A box the camera does not offer stays clear: disabled, it could not be cleared again.
        if (!box->isEnabledTo(ui->groupBox_CustomParam))
            tick = false;
        if (customSensor && (box == ui->checkBox_video || box == ui->checkBox_img))
            tick = false;
        box->setChecked(tick);
    }
}
