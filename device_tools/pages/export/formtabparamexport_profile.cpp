// The device profile "fixed/sysinfo.ini" (the tab's part, appended after the camera's) and the
// pre-process script that empties the camera's voice folder.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "core_base/fwversion.h"
#include "device_tools/pages/export/exportoptiontables.h"
#include "device_tools/pages/export/exportworkfolder.h"
#include "device_tools/showmessagebox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Composes the tab's part of the INI profile from the widgets and writes it, along with the shell
// script for the voice folder, into the export work folders. ComposeSysinfoPart only reads the
// widgets and returns bytes; WriteSysinfoIni puts them on disk when PrepareItem reaches an entry
// that carries the profile. WritePreprocessScript is called earlier, by PrepareCustomVoice. Both
// writers show their own failure message, so their callers just pass the false on.
constexpr int kWarning = 1;
const QString kScript = QStringLiteral("script");
// The folder test makes the script do nothing on a camera without that folder, and rm -f does not
// complain when there is no file to remove. Lines end in a bare LF, as a shell needs, unlike those
// of the INI part.
const char kScriptText[] = "if [ -d /customer/voice ]; then\n\trm -f /customer/voice/*\nfi\n";

// Lines of an INI part, each ended by CR LF.
class IniLines
{
public:
    // Adds the line end itself, so callers pass bare lines; the key and value form goes through
    // here too.
    void Add(const QByteArray &line) { m_text += line + "\r\n"; }
    void Add(const char *key, const QByteArray &value) { Add(QByteArray(key) + '=' + value); }
    QByteArray text() const { return m_text; }

private:
    QByteArray m_text;
};

QByteArray Number(const QComboBox *combo)
{
    return QByteArray::number(ExportOptionTables::CurrentValue(combo));
}

QByteArray Quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

} // namespace

// The [web] section with its two language lines is always written, so the result is never empty.
// The other sections appear only when they have at least one line.
QByteArray FormTabParamExport::ComposeSysinfoPart() const
{
    const bool newFirmware = MERZAN::FwVersion::isNewerThan_1_0_4_4(Firmware());
    const QWidget *system = ui->groupBox_systemParam;
    IniLines ini;
    ini.Add("[web]");
    // The mask is padded to eight hex digits: languages 1 and 3 give 5, written as 0x00000005.
    ini.Add("language_list", "0x" + QByteArray::number(LanguageMask(), 16).rightJustified(8, '0'));
    ini.Add("language", Number(ui->comboBox_language_def));
    // A selected value of 7 becomes 7_240; PackWebLanguage packs the matching 240.xml.
    if (ui->groupBox_cusweblg->isChecked())
        ini.Add("cuslanguageid", Number(ui->comboBox_customlg) + "_240");
    const QString pluginUrl = ui->lineEdit_webPluginUrl->text();
    // isEnabledTo ignores whether the system group itself is enabled but sees a box disabled on
    // its own or by a parent in between. A tick left on such a disabled box must not reach the
    // profile.
    if (ui->groupBox_cuswebpluginurl->isEnabledTo(system) && ui->groupBox_cuswebpluginurl->isChecked()
        && !pluginUrl.isEmpty())
        ini.Add("pluginurl", pluginUrl.toUtf8());
    if (ui->checkBox_sysDisableFacePid->isEnabledTo(system) && ui->checkBox_sysDisableFacePid->isChecked()) {
        ini.Add("[ai_cap]");
        ini.Add("face_pid_hide=1");
    }

    // [sys_cap]: capability lines, and on new firmware the modules left out.
    const struct
    {
        const QCheckBox *box;
        const char *line;
    } capabilities[] = {
        { ui->checkBox_sysShutterEx, "shutterlist_extend=1" },
        { ui->checkBox_sysDenoiseLevel, "denoise_level_num=2" },
        { ui->checkBox_sysPalNtsc, "video_pal_ntsc=1" },
        { ui->checkBox_sysDigitalZoom, "digit_ptz=1" },
    };
    const struct
    {
        const QCheckBox *box;
        const char *line;
        // The state of the box that calls for the line. Modules such as mobile are switched off by
        // a cleared box (mobile=0), while md_alarm=1 and video_h265ex=1 are written for a ticked
        // one.
        bool whenTicked;
    } modules[] = {
        { ui->checkBox_sysMobile, "mobile=0", false },     { ui->checkBox_sysRtmp, "rtmp=0", false },
        { ui->checkBox_sysSmtp, "smtp=0", false },         { ui->checkBox_sysNas, "nas=0", false },
        { ui->checkBox_sysFtp, "ftp=0", false },           { ui->checkBox_sysHik, "hik=0", false },
        { ui->checkBox_sysMdNoMutex, "md_alarm=1", true }, { ui->checkBox_sysH265ex, "video_h265ex=1", true },
    };
    // Lines are collected first so that the section header can be dropped when there are none.
    QList<QByteArray> sysCap;
    for (const auto &c : capabilities) {
        if (c.box->isChecked())
            sysCap << c.line;
    }
    for (const auto &m : modules) {
        // Older firmware gets none of the module lines, whatever the boxes say; the capability
        // lines above do not depend on the firmware.
        if (newFirmware && m.box->isChecked() == m.whenTicked)
            sysCap << m.line;
    }
    if (!sysCap.isEmpty()) {
        ini.Add("[sys_cap]");
        for (const QByteArray &line : qAsConst(sysCap))
            ini.Add(line);
    }

    // [video]: alarm tips, the fixed text and the sensor flip.
    IniLines video;
    // The video keys gather in a buffer of their own, since the [video] header is wanted only if
    // at least one key follows.
    if (ui->groupBox_osd->isChecked()) {
        const struct
        {
            const char *key;
            const QLineEdit *edit;
        } tips[] = {
            { "osd_mdtip", ui->lineEdit_osdMd },       { "osd_ditip", ui->lineEdit_osdDi },
            { "osd_humantip", ui->lineEdit_osdHuman }, { "osd_vehicletip", ui->lineEdit_osdVehicle },
            { "osd_pettip", ui->lineEdit_osdPet },     { "osd_facetip", ui->lineEdit_osdFace },
        };
        for (const auto &tip : tips) {
            // An empty tip leaves its key out altogether instead of writing a key without a value.
            if (!tip.edit->text().isEmpty())
                video.Add(tip.key, tip.edit->text().toUtf8());
        }
    }
    // The three keys go together: without a text, the position and attributes are left out as
    // well. X 10 and Y 20 give customer_fixed_osd1="10,20".
    if (ui->groupBox_fixedOsd->isChecked() && !ui->lineEdit_fixedOsdText->text().isEmpty()) {
        video.Add(
            "customer_fixed_osd1",
            Quoted(ui->lineEdit_fixedOsdX->text().toUtf8() + ',' + ui->lineEdit_fixedOsdY->text().toUtf8()));
        video.Add("customer_fixed_osd1_info", Quoted(ui->lineEdit_fixedOsdText->text().toUtf8()));
        video.Add("customer_fixed_osd1_attr",
                  Quoted(Number(ui->comboBox_fixedOsdSize) + ',' + Number(ui->comboBox_fixedOsdColor)));
    }
    if (ui->checkBox_sysSensorFlip->isChecked())
        video.Add("sensor_flip", Number(ui->comboBox_sysSensorFlip));
    if (!video.text().isEmpty()) {
        ini.Add("[video]");
        return ini.text() + video.text();
    }
    return ini.text();
}

bool FormTabParamExport::WriteSysinfoIni()
{
    const QString path = ExportWorkFolder::FilePath(QStringLiteral("fixed"), QStringLiteral("sysinfo.ini"));
    const QByteArray part = ComposeSysinfoPart();
    // The first call adds the part after what the camera's export left in the file. Only if that
    // fails is the part written as a file of its own, so an existing camera profile is not
    // replaced while appending works.
    if (ExportWorkFolder::WriteBytes(path, part, true) || ExportWorkFolder::WriteBytes(path, part))
        return true;
    ShowMessageBox(tr("Exporting configuration"), tr("Create langeage sysinfo fail!"), kWarning, this);
    return false;
}

bool FormTabParamExport::WritePreprocessScript()
{
    const QString path = ExportWorkFolder::FilePath(kScript, QStringLiteral("preprocess_script.sh"));
    // The folder is made only when no script is there yet; a script from before is overwritten by
    // the write below.
    const bool made = QFileInfo(path).exists() || ExportWorkFolder::MakeFolder(kScript);
    if (made && ExportWorkFolder::WriteBytes(path, QByteArray(kScriptText)))
        return true;
    ShowMessageBox(tr("Velmora"), tr("Failed to create preprocessing script!"), kWarning, this);
    return false;
}
