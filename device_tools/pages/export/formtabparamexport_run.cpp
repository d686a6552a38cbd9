// The export run behind "Export": its checks, the camera's settings export, the collected files,
// the archives, and the customisation package built from the plan the steps leave.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/export/exportworkfolder.h"
#include "device_tools/pages/export/packtargz.h"
#include "device_tools/showmessagebox.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

// Carries an export from the click to the finished package. The steps record what was chosen and
// prepared in m_plan, and PendingPackageItems later turns that plan into package entries. The
// camera's settings are exported asynchronously, so the rest of such a run continues in a
// callback. A run finishes in EndRun, which builds the package if the steps succeeded, gives up
// the work folders and lets the button work again. The plan outlives a run, so its flags are
// combined with their group's flag before they count.
constexpr int kInformation = 0;
constexpr int kWarning = 1;
// Must stay equal to kPasswordBytes, the length at which WriteUserDef cuts the password.
constexpr int kPasswordMax = 16;
// 20 * 1024 bytes, the 20kb named in the message.
constexpr quint64 kVoiceTotalMax = 20480;
// BuildPackage copies a path into localPath with memcpy after testing it against this limit only,
// so it must not exceed the size of that field.
constexpr int kPathField = 128;

const QString kLanguage = QStringLiteral("language");

} // namespace

void FormTabParamExport::SetPkgBuilder(std::unique_ptr<PkgBuilder> builder)
{
    // The tab takes ownership and any earlier builder is destroyed. BuildPackage uses the pointer
    // without a test, so it must not be null during a run.
    m_pkgBuilder = std::move(builder);
}

void FormTabParamExport::SetArchiver(std::unique_ptr<TarGzArchiver> archiver)
{
    // Owned like the package builder; PackWebLanguage and PackIsp2a dereference it, so it must be
    // set before they run.
    m_archiver = std::move(archiver);
}

// ---- The run ----

void FormTabParamExport::on_pushButton_export_clicked()
{
    // The run waits in modal boxes and dialogs and for the camera; a click meanwhile must not
    // start another.
    if (m_exporting)
        return;
    // From here on, every way out has to reach EndRun: while the flag stays set, further clicks do
    // nothing.
    m_exporting = true;
    TakeWorkFolders();
}

void FormTabParamExport::StartRun(bool settled)
{
    // Nothing of an earlier, stopped run may find its way into this package: a request of a run
    // let go of that outlived its bounds could still write into it.
    if (!settled) {
        FailExport(tr("Failed to get configuration!"));
        EndRun(false);
        return;
    }
    // The result is not looked at here, because ExportDeviceConfig prepares the folders again and
    // refuses the camera export if that fails.
    PrepareWorkFolders();
    RunExportSteps();
}

void FormTabParamExport::RunExportSteps()
{
    // Checked before any slow step, and only with the system group ticked, since the default
    // language is written only into that group's files.
    if (ui->groupBox_systemParam->isChecked() && !IsDefaultLanguageSupported()) {
        ShowMessageBox(tr("Exporting configuration"), tr("Error default language!"), kInformation, this);
        EndRun(false);
        return;
    }
    m_plan.customParam = ui->groupBox_CustomParam->isChecked();
    // Without custom parameters no camera is asked, so the run finishes within this call.
    if (!m_plan.customParam) {
        EndRun(RunLaterSteps());
        return;
    }
    if (!CheckDefaultPassword()) {
        EndRun(false);
        return;
    }
    // This may return before the camera has answered. Nothing that depends on the result may
    // follow the call; it belongs in the callback, where the chain stops at the first step that
    // fails.
    ExportDeviceConfig(
        [this](bool exported) { EndRun(exported && PrepareCustomVoice() && RunLaterSteps()); });
}

bool FormTabParamExport::RunLaterSteps()
{
    if (!CheckLogoFiles() || !CheckIsp2a())
        return false;
    // Has to be set before NextAfterChecks reads it, as do the ISP flags that CheckIsp2a has just
    // recorded.
    m_plan.systemParam = ui->groupBox_systemParam->isChecked();
    switch (NextAfterChecks()) {
    case RunNext::Stop:
        ShowMessageBox(tr("Exporting configuration"), tr("No custom modules!"), kInformation, this);
        return false;
    case RunNext::SystemParam:
        return PrepareSystemParam();
    case RunNext::Package:
        break;
    }
    return true;
}

void FormTabParamExport::EndRun(bool save)
{
    // The package is built before the work folders are given up below, because many of its entries
    // point to files in them. A stopped run skips the save dialog.
    if (save) {
        SavePackage();
        ResetLanguageFolder();
    }
    // "000", "fixed" and "2a" can hold the camera's accounts and network secrets.
    ExportWorkFolder::EndRun(m_folderRun);
    m_exporting = false;
    // A device sync held back during the run is made up for now. The flag is cleared before the
    // call, so a new request raised inside it is not wiped out.
    if (m_syncAfterRun) {
        m_syncAfterRun = false;
        SyncCurrentDevice();
    }
}

bool FormTabParamExport::CheckDefaultPassword()
{
    // The field of user.def takes 16 bytes: a longer password would be cut into another one.
    const QString password = ui->lineEdit_password->text();
    // An unticked account box passes with any password. The limit that decides is in UTF-8 bytes:
    // sixteen ASCII letters fit, but nine letters "é" are only 9 characters and 18 bytes, so they
    // are refused.
    if (!ui->checkBox_account->isChecked()
        || (!password.isEmpty() && password.size() <= kPasswordMax
            && password.toUtf8().size() <= kPasswordMax))
        return true;
    ShowMessageBox(tr("Exporting configuration"), tr("Error default password!"), kInformation, this);
    return false;
}

bool FormTabParamExport::PrepareCustomVoice()
{
    m_plan.customVoice = ui->checkBox_customVoice->isChecked();
    if (!m_plan.customVoice)
        return true;
    // The folder is cleaned before it is measured, so files that the cleaning removes do not count
    // towards the limit.
    CleanVoiceFolder();
    UpdateVoiceTotal();
    const quint64 total = VoiceFolderSize();
    // Exactly 20480 bytes still pass and 20481 do not. A total of 0 covers a folder that has
    // nothing but empty files as well as one without files.
    if (total > kVoiceTotalMax || total == 0) {
        ShowMessageBox(tr("Velmora"),
                       total ? tr("The total file size of the audio file directory is greater than 20kb!")
                             : tr("The custom sound file could not be found!"),
                       kWarning, this);
        return false;
    }
    return WritePreprocessScript();
}

bool FormTabParamExport::CheckIsp2a()
{
    // Both flags are recorded even when the method returns early, since the later steps read them
    // from the plan.
    m_plan.isp2aGroup = ui->groupBox_isp_2a->isChecked();
    m_plan.isp2a = ui->checkBox_isp_2a->isChecked();
    // Without a path the package builder refuses the export.
    if (!m_plan.isp2aGroup || !m_plan.isp2a || ui->lineEdit_isp_2a_path->text().isEmpty())
        return true;
    // A path that is no folder and a failed packing both give false and end in the same message.
    if (PackIsp2a())
        return true;
    ShowMessageBox(tr("Velmora"), tr("File ISP_2A does not exist!"), kWarning, this);
    return false;
}

FormTabParamExport::RunNext FormTabParamExport::NextAfterChecks()
{
    // The package uses the settings folder and the voice prompts only with "Custom parameters":
    // a flag left from an earlier "All" click or run must not pass for content.
    const bool settings = m_plan.configFolder && m_plan.customParam;
    const bool voice = m_plan.customVoice && m_plan.customParam;
    // The logo group alone is not content; at least one of the two logos must be set as well.
    const bool logo = m_plan.customLogo && (m_plan.loginLogo || m_plan.liveLogo);
    // With the system group ticked alone, the result is SystemParam by the test below; with only
    // the voice prompts chosen, both tests fail and the last line gives Package; with nothing
    // chosen it gives Stop.
    if ((m_plan.isp2aGroup && m_plan.isp2a) || settings || logo)
        return m_plan.systemParam ? RunNext::SystemParam : RunNext::Package;
    if (m_plan.systemParam)
        return RunNext::SystemParam;
    return voice ? RunNext::Package : RunNext::Stop;
}

bool FormTabParamExport::HasWiperDome() const
{
    // PrepareSystemParam and PendingPackageItems both ask this, so the preset file is required in
    // exactly the cases where it gets a package entry.
    return ui->checkBox_sysDome->isChecked() && (IsKestrelDome() || IsHarrierDome() || IsFalconDome());
}

// Makes the files that can fail early, before the user is asked for a package path. The two system
// files, sys.def and sysinfo.ini, are left to PrepareItem, which writes them while the entries are
// filled.
bool FormTabParamExport::PrepareSystemParam()
{
    if (HasWiperDome()) {
        CopyWiperPreset();
        // Whether the copy worked is judged by the file being there, not by a result of
        // CopyWiperPreset.
        if (!QFileInfo(ExportWorkFolder::FilePath(QStringLiteral("dome"), QStringLiteral("ptz_preset.xml")))
                 .isFile()) {
            ShowMessageBox(tr("Velmora"), tr("The custom dome xml file could not be found!"), kWarning, this);
            return false;
        }
    }
    if (ui->groupBox_cusweblg->isChecked() && !PackWebLanguage()) {
        ShowMessageBox(tr("Velmora"), tr("Compression custom web language fail!"), kWarning, this);
        return false;
    }
    if (ui->checkBox_sysDigitalZoom->isChecked() && !WriteDigitPtzDef()) {
        ShowMessageBox(tr("Velmora"), tr("Generate Digital Zoom fail!"), kWarning, this);
        return false;
    }
    return true;
}

// ---- Archives ----

bool FormTabParamExport::PackWebLanguage()
{
    // The caller has tested the group already; on its own, the method reports an unticked group as
    // false, just like a missing 240.xml or a failed packing.
    if (!ui->groupBox_cusweblg->isChecked())
        return false;
    const QString file = ExportWorkFolder::FilePath(kLanguage, QStringLiteral("240.xml"));
    if (!QFileInfo::exists(file))
        return false;
    return PackFileTarGz(*m_archiver, file,
                         ExportWorkFolder::FilePath(kLanguage, QStringLiteral("cuslanguage.tar.gz")));
}

bool FormTabParamExport::PackIsp2a()
{
    const QString folder = ui->lineEdit_isp_2a_path->text();
    // Only an existing folder is packed; a path to a single file is refused.
    if (!QFileInfo(folder).isDir())
        return false;
    return PackFolderTarGz(*m_archiver, folder,
                           ExportWorkFolder::FilePath(QStringLiteral("2a"), QStringLiteral("2A.tar.gz")));
}

// ---- The package ----

void FormTabParamExport::SavePackage()
{
    const QString title = tr("Exporting configuration");
    const QString path = FileChooser::GetSaveFileName(this, title, DeviceToolsApp::GetDocumentsPath(),
                                                      tr("Update Files (*.dev)"));
    // Cancelling the dialog is no error: no message appears, and the plan's flags are not
    // consumed.
    if (path.isEmpty())
        return;
    // Named before the package takes the settings out of the plan.
    const QStringList leftOut = m_plan.configFolder && m_plan.customParam ? m_plan.leftOut : QStringList();
    // BuildPackage has shown a message for its failures, so nothing is added here.
    if (BuildPackage(path) != 0)
        return;
    QString text = tr("Export configuration successfully!");
    if (!leftOut.isEmpty())
        text += QLatin1Char('\n')
            + tr("Not supported by the camera, left out: %1").arg(leftOut.join(QStringLiteral(", ")));
    ShowMessageBox(title, text, kInformation, this);
}

// The package entries the plan asks for: *count slots, and the items that fill them in order. They
// differ only for a logo or ISP entry without a path, whose slot stays zero.
QVector<FormTabParamExport::PackageItem> FormTabParamExport::PendingPackageItems(int *count) const
{
    // With only the system group ticked the count is 2: sys.def and sysinfo.ini. If the camera's
    // settings and the ONVIF box are chosen too, the folders "000" and "fixed" replace those two
    // entries and carry the files inside, so the count is still 2.
    const ExportPlan &p = m_plan;
    const bool settings = p.configFolder && p.customParam;
    const bool voice = p.customVoice && p.customParam;
    const bool login = p.loginLogo && p.customLogo;
    const bool live = p.liveLogo && p.customLogo;
    const bool isp = p.isp2aGroup && p.isp2a;
    const bool fixed = p.onvifProfile && p.customParam;
    const bool system = p.systemParam;
    const bool dome = system && HasWiperDome();
    const bool web = system && ui->groupBox_cusweblg->isChecked() && HasWebLanguagePackage();
    // digitptz.def lies in "000"; when that whole folder is packed, an entry of its own would add
    // the file twice.
    const bool zoom = system && ui->checkBox_sysDigitalZoom->isChecked() && !settings;
    *count = int(settings) + (voice ? 2 : 0) + int(login) + int(live) + int(isp) + int(fixed)
        + int(system && !settings) + int(system && !fixed) + int(dome) + int(web) + int(zoom);

    const auto work = [](const char *relative) {
        return ExportWorkFolder::Root() + QLatin1Char('/') + QLatin1String(relative);
    };
    const QString loginLogo = ui->lineEdit_loginLogoPath->text();
    const QString liveLogo = ui->lineEdit_liveLogoPath->text();
    // The first number of an item is its priority. PrepareItem, ConsumePlan and BuildPackage
    // decide by it, so a changed number has to be changed in all of them.
    QVector<PackageItem> items;
    if (settings)
        items.append({ 1, work("000"), "/customer/config/OEM/000", true });
    if (voice) {
        items.append({ 2, work("voice"), "/customer/voice", true });
        items.append({ 3, work("script/preprocess_script.sh"), "/tmp/preprocess_script.sh", false });
    }
    if (login && !loginLogo.isEmpty())
        items.append({ 4, loginLogo, "/customer/web/land.png", false });
    if (live && !liveLogo.isEmpty())
        items.append({ 5, liveLogo, "/customer/web/logo2-g.png", false });
    if (isp && !ui->lineEdit_isp_2a_path->text().isEmpty())
        items.append({ 6, work("2a/2A.tar.gz"), "/customer/2A.tar.gz", false });
    if (fixed)
        items.append({ 7, work("fixed"), "/customer/fixed", true });
    if (system && !settings)
        items.append({ 8, work("000/sys.def"), "/customer/config/OEM/000/sys.def", false });
    if (system && !fixed)
        items.append({ 9, work("fixed/sysinfo.ini"), "/customer/fixed/sysinfo.ini", false });
    if (dome)
        items.append({ 10, work("dome/ptz_preset.xml"), "/customer/fixed/ptz_preset.xml", false });
    if (web)
        items.append(
            { 11, work("language/cuslanguage.tar.gz"), "/customer/web/language/cuslanguage.tar.gz", false });
    if (zoom)
        items.append({ 12, work("000/digitptz.def"), "/customer/config/OEM/000/digitptz.def", false });
    // Keeps the list within the count, because BuildPackage allocates that many slots and indexes
    // them by item.
    return items.mid(0, *count);
}

// The files the tab writes just before their entry is filled.
bool FormTabParamExport::PrepareItem(const PackageItem &item)
{
    // sys.def travels either alone as item 8 or inside the settings folder as item 1. Without the
    // system group, the folder goes out with the sys.def the camera export left in it, if there is
    // one.
    const bool sysDef = item.priority == 8 || (item.priority == 1 && m_plan.systemParam);
    // The same split for the profile: alone as item 9, or inside the "fixed" folder as item 7.
    const bool sysinfo = item.priority == 9 || (item.priority == 7 && m_plan.systemParam);
    if (sysDef && !WriteSysDef()) {
        ShowMessageBox(tr("Exporting configuration"), tr("Failed to export parameters!"), kWarning, this);
        return false;
    }
    // WriteSysinfoIni reports its own failure.
    return !sysinfo || WriteSysinfoIni();
}

void FormTabParamExport::ConsumePlan(const PackageItem &item)
{
    // Clears the flag of an entry once its slot is filled, so that a later run does not take it
    // for fresh content. Item 3 goes with the voice flag of item 2, and items 8 to 12 have no flag
    // of their own to clear. For item 6 the group flag is enough, since the ISP entry needs both.
    switch (item.priority) {
    case 1:
        m_plan.configFolder = false;
        break;
    case 2:
        m_plan.customVoice = false;
        break;
    case 4:
        m_plan.loginLogo = false;
        break;
    case 5:
        m_plan.liveLogo = false;
        break;
    case 6:
        m_plan.isp2aGroup = false;
        break;
    case 7:
        m_plan.onvifProfile = false;
        break;
    default:
        break;
    }
}

int FormTabParamExport::BuildPackage(const QString &path)
{
    const QString title = tr("Exporting configuration");
    int count = 0;
    // Taken once, before the loop below: ConsumePlan changes the plan while the entries are
    // filled, so asking again would give a shorter list.
    const QVector<PackageItem> items = PendingPackageItems(&count);
    if (m_plan.isp2aGroup && m_plan.isp2a && ui->lineEdit_isp_2a_path->text().isEmpty()) {
        ShowMessageBox(title, tr("The isp 2a path is empty!"), kWarning, this);
        return -1;
    }
    if (count == 0) {
        ShowMessageBox(title, tr("No custom modules!"), kInformation, this);
        return -1;
    }
    // A cut path would name another file: a path that does not fit is refused whole.
    for (const PackageItem &item : items) {
        // The encoded bytes count, not the characters, and one byte is kept for the closing zero:
        // 127 bytes pass and 128 are refused. All paths are tested before the package is created.
        if (QFile::encodeName(item.local).size() >= kPathField) {
            qWarning().noquote() << QStringLiteral("Export: path too long for the package: ") + item.local;
            ShowMessageBox(title, tr("Failed to export parameters!"), kWarning, this);
            return -1;
        }
    }
    const PkgCreateInfo info;
    PkgHandle handle = 0;
    // Once this succeeds the handle is open, and each way out below has to close it.
    if (m_pkgBuilder->CreateEx(path, &info, &handle) != 0) {
        ShowMessageBox(title, tr("Failed to export parameters!"), kWarning, this);
        return -1;
    }
    // The vector starts with zeroed entries, which also end the path strings copied in below.
    std::vector<PkgFileEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < items.size(); ++i) {
        const PackageItem &item = items[i];
        if (!PrepareItem(item)) {
            m_pkgBuilder->Close(handle);
            return -1;
        }
        // Items fill the slots from the front, so with a count of 3 and two items it is the last
        // slot that stays zero.
        PkgFileEntry &entry = entries[size_t(i)];
        const QByteArray local = QFile::encodeName(item.local);
        std::memcpy(entry.localPath, local.constData(), size_t(local.size()));
        std::strncpy(entry.devicePath, item.device, sizeof entry.devicePath - 1);
        entry.entryKind = item.priority == 3 ? kPkgEntryScript : 0;
        entry.isFolder = item.folder ? 1 : 0;
        ConsumePlan(item);
    }
    // The count passed is that of the slots, not of the items, so zero slots are handed over too.
    const int added = m_pkgBuilder->AddFileList(handle, entries.data(), count);
    // Our builder puts the package at its path only on a successful close: a failed close is a
    // failed export, and a failed add leaves no file there.
    const int closed = m_pkgBuilder->Close(handle);
    // Both results are tested only now, because the package must be closed even when adding the
    // files failed.
    if (added != 0 || closed != 0) {
        ShowMessageBox(title, tr("Failed to export parameters!"), kWarning, this);
        return -1;
    }
    return 0;
}
