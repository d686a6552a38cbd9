// The working folder of an export and the files the user collects into it: logos, the ISP 2A
// folder, the dome preset, voice prompts and the web-language file.
#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "device_protocol/sdkcontext.h"
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/export/exportworkfolder.h"
#include "device_tools/pages/voicefilecheck.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/uihelper.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// These limits are in bytes and inclusive, because the checks refuse a size with "greater than". A
// preset or voice file of 20479 bytes passes and one of 20480 is refused, while the voice folder
// as a whole may reach exactly 20480.
constexpr qint64 kDomeFileMax = 20479;
constexpr qint64 kVoiceFileMax = 20479;
constexpr quint64 kVoiceTotalMax = 20480;
constexpr qint64 kLanguageFileMax = 102399;
constexpr quint64 kIsp2aTotalMax = 1048576;
constexpr int kWarning = 1;
constexpr int kInformation = 0;
constexpr int kQuestion = 3;

const char kDomeFile[] = "ptz_preset.xml";
const char kLanguageFile[] = "240.xml";

const QString kWork000 = QStringLiteral("000");
const QString kFixed = QStringLiteral("fixed");
const QString k2a = QStringLiteral("2a");
const QString kDome = QStringLiteral("dome");
const QString kVoice = QStringLiteral("voice");
const QString kLanguage = QStringLiteral("language");

// Judges by the ending alone, in either letter case, so a bare file name and a full path both
// work. The content is checked separately when a voice file is added.
bool IsMp3(const QString &name)
{
    return name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
}

// Translated at each call rather than stored, so the title follows the translator installed at
// that moment.
QString AppTitle()
{
    return FormTabParamExport::tr("Velmora");
}

} // namespace

// ---- Working folders ----

bool FormTabParamExport::PrepareWorkFolders()
{
    // In both loops the call stands before "&& ready" so that it still runs after an earlier
    // failure: all three folders are tried, and one failure is enough to make the result false.
    bool ready = true;
    for (const QString &sub : { kWork000, kFixed, k2a })
        ready = ExportWorkFolder::MakeFolder(sub) && ready;
    // Emptying the folders keeps files collected for a former export from mixing with the new
    // ones.
    for (const QString &sub : { kWork000, kFixed, k2a })
        ready = ExportWorkFolder::DeleteFiles(ExportWorkFolder::Folder(sub)) && ready;
    return ready;
}

// Begins a run either at once or after a wait. With no request under way StartRun(true) is called
// directly; otherwise m_work waits and hands its outcome to StartRun later, so a caller must not
// assume that the run has started when this returns.
void FormTabParamExport::TakeWorkFolders()
{
    // The wait below captures a copy of this value, so a later change of m_folderRun does not
    // alter which run it waits for.
    m_folderRun = ExportWorkFolder::BeginRun(&PrepareWorkFolders);
    if (!ExportWorkFolder::RequestsUnderWay()) {
        StartRun(true);
        return;
    }
    // An answer still on its way to a run let go of would land in the emptied folders.
    const bool waiting = m_work.Start(
        this, [run = m_folderRun] { return ExportWorkFolder::AwaitRequests(run, RequestBound_ms()); },
        [this](bool settled) { StartRun(settled); });
    // If the wait could not be started, its callback cannot be relied on to start the run, so
    // StartRun is told here that the requests did not settle.
    if (!waiting)
        StartRun(false);
}

// Longest time to wait for outstanding requests, derived from the SDK timeout so that both change
// together. With a timeout of 5000 ms the bound is 2 * 3 * 5000 = 30000 ms.
int FormTabParamExport::RequestBound_ms()
{
    constexpr int kPhases = 3; // connect, send, answer
    constexpr int kRequests = 2; // the request ahead on the camera's lock, then this one
    return kRequests * kPhases * NETSDK::CSdkContext::Instance().RequestTimeoutMs();
}

void FormTabParamExport::ShowFolder(const QString &sub)
{
    const QString folder = ExportWorkFolder::Folder(sub);
    // The folder may not exist yet if nothing was collected, and the file manager needs a folder
    // to open.
    UiHelper::makePath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// ---- Logos ----

QString FormTabParamExport::ChooseLogo()
{
    // A cancelled dialog empties the field and the last path, as the dialog answered.
    m_lastPath = FileChooser::GetOpenFileName(this, AppTitle(), m_lastPath,
                                              tr("Logo Files (*.png);;All File (*.*)"));
    return m_lastPath;
}

void FormTabParamExport::on_pushButton_loginLogoBrowse_clicked()
{
    ui->lineEdit_loginLogoPath->setText(ChooseLogo());
}

void FormTabParamExport::on_pushButton_LiveLogoBrowse_clicked()
{
    ui->lineEdit_liveLogoPath->setText(ChooseLogo());
}

// Copies the logo choices into m_plan while checking them, and stops at the first missing file
// after telling the user. The two logo flags are stored as ticked even when the group box is off;
// the files are then not checked, so the flags have to be read together with customLogo.
bool FormTabParamExport::CheckLogoFiles()
{
    const QString title = tr("Exporting configuration");
    m_plan.customLogo = ui->groupBox_customLogo->isChecked();
    m_plan.loginLogo = ui->checkBox_loginLogo->isChecked();
    if (m_plan.customLogo && m_plan.loginLogo && !QFileInfo(ui->lineEdit_loginLogoPath->text()).isFile()) {
        ShowMessageBox(title, tr("File login logo does not exist!"), kInformation, this);
        return false;
    }
    m_plan.liveLogo = ui->checkBox_liveLogo->isChecked();
    if (m_plan.customLogo && m_plan.liveLogo && !QFileInfo(ui->lineEdit_liveLogoPath->text()).isFile()) {
        ShowMessageBox(title, tr("File live logo does not exist!"), kInformation, this);
        return false;
    }
    return true;
}

// ---- ISP 2A ----

void FormTabParamExport::on_pushButton_isp_2a_browse_clicked()
{
    const QString folder
        = FileChooser::GetExistingDirectory(this, tr("Select 2A Directory"), m_lastPath,
                                            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog gives an empty path; the field and the last path then keep their values,
    // unlike with the logos.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Subfolders and symbolic links are left out of the listing, so neither the name check nor the
    // total takes them into account.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    quint64 total = 0;
    bool onlyBin = true;
    for (const QFileInfo &file : files) {
        onlyBin = onlyBin && file.fileName().toLower().endsWith(QLatin1String(".bin"));
        total += quint64(file.size());
    }
    // One file with another ending spoils the whole folder. The total may be exactly 1048576
    // bytes, for example two files of 524288 bytes.
    if (!onlyBin || total > kIsp2aTotalMax) {
        ShowMessageBox(tr("Exporting configuration"),
                       tr("Please select a folder with only xxx.bin files, total size less than 1024 KB!"),
                       kWarning, this);
        return;
    }
    ui->lineEdit_isp_2a_path->setText(folder);
    // The logo dialogs start from the same last path, so they open here next time.
    m_lastPath = folder;
}

// ---- Dome preset ----

bool FormTabParamExport::CopyToDomeFolder(const QString &file)
{
    return ExportWorkFolder::CopyInto(file, kDome, QFileInfo(file).fileName());
}

// Replaces the dome folder's content with the preset shipped for the selected dome type. A type
// other than these three returns false before anything is deleted, so a preset the user added
// stays in place.
bool FormTabParamExport::CopyWiperPreset()
{
    const char *type = IsKestrelDome() ? "Kestrel"
        : IsFalconDome()               ? "Falcon"
        : IsHarrierDome()              ? "Harrier"
                                       : nullptr;
    if (!type)
        return false;
    // Accepting each entry clears the folder completely, a preset of the user's included.
    ExportWorkFolder::DeleteEntries(ExportWorkFolder::Folder(kDome),
                                    [](const QString &, bool) { return true; });
    // For a Kestrel dome the source is config/wiper/Kestrel/ptz_preset.xml below the application
    // folder. The three-argument arg() fills all places in one pass, so a percent sign in the
    // application path is not taken for a placeholder.
    return CopyToDomeFolder(
        QStringLiteral("%1/config/wiper/%2/%3")
            .arg(DeviceToolsApp::GetAppDirPath(), QLatin1String(type), QLatin1String(kDomeFile)));
}

void FormTabParamExport::on_pushButton_addDomeXmlFile_clicked()
{
    const QString file = FileChooser::GetOpenFileName(this, AppTitle(), AppSettings::CustomerDomeXmlFilePath,
                                                      tr("All Files (*.*);;Upload Files (*.xml);"));
    if (file.isEmpty())
        return;
    // The comparison is exact, letter case included, because the copy keeps the picked file's own
    // name and the clean-up below recognises the preset by it.
    if (QFileInfo(file).fileName() != QLatin1String(kDomeFile)) {
        ShowMessageBox(AppTitle(), tr("Invalid file. Only 'ptz_preset.xml' is supported!"), kWarning, this);
        return;
    }
    if (QFileInfo(file).size() > kDomeFileMax) {
        ShowMessageBox(AppTitle(), tr("Files larger than 20kb!"), kWarning, this);
        return;
    }
    // The folder keeps nothing but the preset.
    ExportWorkFolder::DeleteEntries(ExportWorkFolder::Folder(kDome), [](const QString &name, bool isDir) {
        // An existing preset is spared, so picking the very file that lies in this folder does not
        // delete the source before it is copied.
        return isDir || name != QLatin1String(kDomeFile);
    });
    CopyToDomeFolder(file);
    AppSettings::CustomerDomeXmlFilePath = file;
    AppSettings::Save();
}

void FormTabParamExport::on_pushButton_viewDomeXmlFile_clicked()
{
    ShowFolder(kDome);
}

// ---- Voice prompts ----

void FormTabParamExport::on_checkBox_customVoice_stateChanged(int state)
{
    const bool on = state != 0;
    ui->pushButton_addVoice->setEnabled(on);
    ui->pushButton_viewVoice->setEnabled(on);
    ui->label_customerVoice->setEnabled(on);
    if (on)
        UpdateVoiceTotal();
    else
        ui->label_customerFreeSpace->setText(QString());
}

// Adds up the MP3 files only, so other files lying in the folder do not use up the allowance.
quint64 FormTabParamExport::VoiceFolderSize() const
{
    return ExportWorkFolder::FilesSize(ExportWorkFolder::Folder(kVoice), IsMp3);
}

void FormTabParamExport::UpdateVoiceTotal()
{
    const quint64 total = VoiceFolderSize();
    // Two decimals whatever the locale: QString::number does not localise.
    ui->label_customerFreeSpace->setText(
        tr("Total: %1 kb").arg(QString::number(double(total) / 1024.0, 'f', 2)));
    // Uses the same inclusive limit as the check for a new file: 20480 bytes show as 20.00 in
    // green, 20481 also show as 20.00 but in red.
    ui->label_customerFreeSpace->setStyleSheet(total <= kVoiceTotalMax ? QStringLiteral("color: green;")
                                                                       : QStringLiteral("color: red;"));
}

// Removes subfolders and files without the .mp3 ending. Prompts added earlier stay, which lets the
// user collect several one after another.
bool FormTabParamExport::CleanVoiceFolder()
{
    return ExportWorkFolder::DeleteEntries(
        ExportWorkFolder::Folder(kVoice),
        [](const QString &name, bool isDir) { return isDir || !IsMp3(name); });
}

void FormTabParamExport::on_pushButton_addVoice_clicked()
{
    // Refreshed before the dialog opens, since files may have been changed in the folder by hand.
    UpdateVoiceTotal();
    const QString file = FileChooser::GetOpenFileName(this, AppTitle(), AppSettings::CustomerVoiceFilePath,
                                                      tr("All Files (*.*);;Upload Files (*.mp3);"));
    if (file.isEmpty())
        return;
    const qint64 size = QFileInfo(file).size();
    // The first failed check decides the message, and the content is looked at last, once name and
    // sizes are acceptable. With 15000 bytes already in the folder, a file of 5480 bytes still
    // fits and one of 5481 is refused.
    QString refusal;
    if (!IsMp3(file))
        refusal = tr("Selected file is not a xxx.mp3 file!");
    else if (size > kVoiceFileMax)
        refusal = tr("Files larger than 20kb!");
    else if (VoiceFolderSize() + quint64(size) > kVoiceTotalMax)
        refusal = tr("The total file size of the audio file directory is greater than 20kb!");
    else if (!VoiceFileCheck::FileLooksLikeMp3(file)) // so also a file too small for an MP3
        refusal = tr("Incorrect mp3 file!");
    if (!refusal.isEmpty()) {
        ShowMessageBox(AppTitle(), refusal, kWarning, this);
        return;
    }
    CleanVoiceFolder();
    ExportWorkFolder::CopyInto(file, kVoice, QFileInfo(file).fileName());
    UpdateVoiceTotal();
    AppSettings::CustomerVoiceFilePath = file;
    AppSettings::Save();
}

void FormTabParamExport::on_pushButton_viewVoice_clicked()
{
    ShowFolder(kVoice);
    UpdateVoiceTotal();
}

// ---- Web language ----

bool FormTabParamExport::ResetLanguageFolder()
{
    // A missing folder counts as reset and is not created here. An existing one is removed with
    // all its content and made again only if the removal succeeded.
    const QString folder = ExportWorkFolder::Folder(kLanguage);
    if (!QFileInfo(folder).isDir())
        return true;
    return QDir(folder).removeRecursively() && ExportWorkFolder::MakeFolder(kLanguage);
}

// Looks for the packed archive, not for the XML file the user adds. Adding a language file resets
// the folder, so an archive from an earlier language no longer counts afterwards.
bool FormTabParamExport::HasWebLanguagePackage() const
{
    return QFileInfo(ExportWorkFolder::FilePath(kLanguage, QStringLiteral("cuslanguage.tar.gz"))).isFile();
}

void FormTabParamExport::on_pushButton_customlg_add_clicked()
{
    // Answer 1 ends the handler; other answers go on to the file dialog.
    if (ShowMessageBox(tr("Warning"), tr("Is the selection in the drop-down list in the desired language?"),
                       kQuestion, this)
        == 1)
        return;
    // The earlier file stays until a new one passed its checks.
    const QString file = FileChooser::GetOpenFileName(this, AppTitle(), AppSettings::CustomerLanguageFilePath,
                                                      tr("All Files (*.*);;Web Language Files (*.xml);"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0) {
        ShowMessageBox(AppTitle(), tr("Invalid file. Only XML files are supported!"), kWarning, this);
        return;
    }
    if (QFileInfo(file).size() > kLanguageFileMax) {
        ShowMessageBox(AppTitle(), tr("Files larger than 100kb!"), kWarning, this);
        return;
    }
    // Runs after the last check, so a refused or cancelled choice leaves the earlier language file
    // untouched.
    ResetLanguageFolder();
    // Whatever the picked file is called, it is stored under the one fixed name.
    ExportWorkFolder::CopyInto(file, kLanguage, QLatin1String(kLanguageFile));
    AppSettings::CustomerLanguageFilePath = file;
    AppSettings::Save();
}

void FormTabParamExport::on_pushButton_customlg_view_clicked()
{
    ShowFolder(kLanguage);
}
