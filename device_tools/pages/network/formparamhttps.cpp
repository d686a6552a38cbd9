/*
 * Shows which certificate, key and key-password files a camera holds, and lets the user upload,
 * delete or select them for its HTTPS server. A load settles m_hidePwd from the firmware version
 * first, because that flag decides whether the third type is read, shown and saved. Uploads go to
 * the ticked cameras, while Delete and the save handler send through RunOnCurrent, which reloads
 * the page afterwards. The file type number links the upload texts, the file lists, the combo
 * boxes and the path fields of the record.
 */
#include "device_tools/pages/network/formparamhttps.h"

#include "ui_formparamhttps.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/showmessagebox.h"

#include "core_base/fwversion.h"
#include "device_protocol/paramhttpsfile.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/searchdef.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

const int kFileAddCommand = 743; // the file as hex text, its name, to the given port
const int kFileDeleteCommand = 744;
const int kPathBytes = 64; // each path field of the record

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamHttps", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamHttps", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamHttps", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamHttps", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamHttps", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamHttps", "Configuration failure!"),
};

// What an upload of each type offers and checks.
struct UploadText
{
    // Filter and wrong-extension text are only marked for translation here; Upload passes them
    // through tr() when it uses them.
    const char *filter;
    const char *extension;
    const char *wrongExtension;
};

// Indexed by FileType, so the rows must keep the order certificate, private key, key password.
const UploadText kUploadTexts[FormParamHttps::kTypeCount] = {
    { QT_TRANSLATE_NOOP("FormParamHttps", "All Files (*.*);;Upload Files (*.crt);"), ".crt",
      QT_TRANSLATE_NOOP("FormParamHttps", "Selected file is not a xxx.crt file!") },
    { QT_TRANSLATE_NOOP("FormParamHttps", "All Files (*.*);;Upload Files (*.key);"), ".key",
      QT_TRANSLATE_NOOP("FormParamHttps", "Selected file is not a xxx.key file!") },
    { QT_TRANSLATE_NOOP("FormParamHttps", "All Files (*.*);;Upload Files (*.pwd);"), ".pwd",
      QT_TRANSLATE_NOOP("FormParamHttps", "Selected file is not a xxx.pwd file!") },
};

// A path field of the record as text, up to its zero byte.
QString PathText(const char *field)
{
    // The bound keeps the read inside a field whose bytes are all in use and which has no zero
    // byte.
    return QString::fromUtf8(field, int(strnlen(field, kPathBytes)));
}

} // namespace

// Nothing is bound here: ShowList fills the combo boxes, and the save handler reads them directly.
FormParamHttps::FormParamHttps(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamHttps)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
}

FormParamHttps::~FormParamHttps()
{
    delete ui;
}

bool FormParamHttps::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    std::memset(&m_net, 0, sizeof m_net);
    DeviceSearchRecord info {};
    device.GetSearchInfo(&info);
    // Must be known before the loop below. The bounded length copes with a version text that fills
    // its array.
    m_hidePwd = MERZAN::FwVersion::isNewerThan_1_0_4_1(
        QString::fromLatin1(info.softwareVer, int(strnlen(info.softwareVer, sizeof info.softwareVer))));
    for (int type = 0; type < kTypeCount; ++type) {
        // Leaving the loop skips just this type, because KeyPassword is the last one; a type added
        // after it would be skipped too.
        if (type == KeyPassword && m_hidePwd)
            break;
        if (!ReadList(device, type, &m_files[type]))
            return false;
    }
    // The network record is loaded along with the rest because Upload needs its HTTP port.
    return device.GetParam(NSD_PARAM_HTTPS, &m_record, 0, 0) == 0
        && device.GetParam(NSD_PARAM_NET, &m_net, 0, 0) == 0;
}

void FormParamHttps::ShowParams()
{
    ui->widget_pwd->setVisible(!m_hidePwd);
    for (int type = 0; type < kTypeCount; ++type) {
        if (type == KeyPassword && m_hidePwd)
            break;
        const QString path = PathText(PathOf(m_record, type));
        ShowList(type, &path);
    }
}

bool FormParamHttps::ReadList(DeviceObject &device, int type, QStringList *names)
{
    NSD_HTTPS_FILE_LIST_S list {};
    // A failed read returns before names is touched, so the caller keeps its previous list.
    if (device.GetParam(NSD_PARAM_HTTPS_FILE_LIST, &list, 0, type) != 0)
        return false;
    names->clear();
    for (const NSD_HTTPS_FILE_S &file : list.file) {
        // Unused entries may lie between used ones, so the whole array is walked.
        if (file.used)
            *names << PathText(file.name);
    }
    return true;
}

void FormParamHttps::RefreshList(int type)
{
    bool read = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        // The list is read inside this block so that the device is released before any tip is
        // shown.
        read = ReadList(*device, type, &m_files[type]);
    }
    if (!read) {
        ShowGetFailed();
        return;
    }
    ShowingGuard::Scope scope(Showing());
    // Without a name to select, the combo box stays on the first item it was given.
    ShowList(type, nullptr);
}

void FormParamHttps::ShowList(int type, const QString *selected)
{
    QComboBox *box = List(type);
    box->clear();
    // Each name is stored as text and as data: Delete reads the text, a save reads the data.
    for (const QString &name : qAsConst(m_files[type]))
        box->addItem(name, name);
    if (!selected)
        return;
    // Names differing only in case are different files, so the match is exact.
    const int index = box->findData(*selected, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 && !selected->isEmpty()) {
        box->setCurrentIndex(index);
        return;
    }
    // A file the list lacks (it holds three at most) is one more item, saved back as it came.
    if (selected->isEmpty())
        box->addItem(QString());
    else
        box->addItem(*selected, *selected);
    // The added item is the last one. With a.crt and b.crt listed and c.crt in the record, c.crt
    // becomes item 2 and is selected. For an empty path the added item has no data, so a save
    // writes an empty path again.
    box->setCurrentIndex(box->count() - 1);
}

QComboBox *FormParamHttps::List(int type) const
{
    switch (type) {
    case Certificate:
        return ui->comboBox_crt;
    case PrivateKey:
        return ui->comboBox_key;
    default:
        return ui->comboBox_pwd;
    }
}

// Returns a pointer into the given record, so writing through it changes that record; it is valid
// only as long as the record is.
char *FormParamHttps::PathOf(NSD_HTTPS_CFG_S &record, int type)
{
    switch (type) {
    case Certificate:
        return record.crt_path;
    case PrivateKey:
        return record.key_path;
    default:
        return record.key_pwd_path;
    }
}

void FormParamHttps::slot_httpsFileTooLargeTip()
{
    ShowTip(ui->label_tipMessage, false, tr("The file is too large!"));
}

void FormParamHttps::slot_httpsFileAddSuccessTip()
{
    ShowTip(ui->label_tipMessage, true, tr("Add success!"));
}

void FormParamHttps::slot_restartServiceTip()
{
    ShowLastingTip(ui->label_tipMessage, true, tr("Server is restarting..."));
    // Painted now: the request that follows blocks the event loop.
    ui->label_tipMessage->repaint();
}

void FormParamHttps::Upload(int type)
{
    if (!CheckLoaded(ui->label_tipMessage))
        return;
    const UploadText &texts = kUploadTexts[type];
    const QString path = FileChooser::GetOpenFileName(this, tr("Velmora"), AppSettings::UploadHttpsFilePath,
                                                      tr(texts.filter));
    if (path.isEmpty())
        return;
    // The dialog also offers all files, so its filter alone does not ensure the extension.
    if (!path.endsWith(QLatin1String(texts.extension), Qt::CaseInsensitive)) {
        ShowMessageBox(tr("Velmora"), tr(texts.wrongExtension), 1, this);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessageBox(tr("Velmora"), tr("File opening failed!"), 1, this);
        return;
    }
    // Refuses a large file before any of it is read into memory.
    if (file.size() > kMaxFileBytes) {
        slot_httpsFileTooLargeTip();
        return;
    }
    // The file's bytes are a secret in transit: they go to the cameras and nowhere else.
    const QByteArray hex = file.read(kMaxFileBytes + 1).toHex();
    file.close();
    // One byte more than allowed was requested, so a file that grew after the size check is
    // noticed. Hex doubles the length: 10239 bytes give 20478 characters and pass, 10240 give
    // 20480 and are refused.
    if (hex.size() > 2 * kMaxFileBytes) {
        slot_httpsFileTooLargeTip();
        return;
    }
    if (!CheckTicked())
        return;
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    if (DeviceToolsApp::CommandToChecked(kFileAddCommand, hex.constData(), name.constData(), 0, hex.size(),
                                         m_net.http)
        == 0) {
        slot_httpsFileAddSuccessTip();
        // Only this type's list is read again, so unsaved selections in the other rows stay.
        RefreshList(type);
    }
    // Remembered whether or not the cameras took the file, so that the next dialog is given this
    // path.
    AppSettings::UploadHttpsFilePath = path;
    AppSettings::Save();
}

void FormParamHttps::Delete(int type)
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    const QByteArray name = List(type)->currentText().toUtf8();
    // The blank item that stands for an empty path names no file to delete.
    if (name.isEmpty())
        return;
    // The camera restarts its web server when it loses a file it serves with.
    const bool restarting = m_record.crt_path[0] != '\0' && m_record.key_path[0] != '\0';
    // The flag comes from the loaded record: both paths set counts as serving, whichever file is
    // being deleted.
    RunOnCurrent(restarting, [&](DeviceObject &device) {
        return device.DeviceCommand(kFileDeleteCommand, name.constData(), nullptr, 0, 0, 0);
    });
}

void FormParamHttps::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    // Works on a copy, so m_record remains as loaded for the comparison below.
    NSD_HTTPS_CFG_S record = m_record;
    for (int type = 0; type < kTypeCount; ++type) {
        // Without its row, the key-password file stays the one the camera reported.
        if (type == KeyPassword && m_hidePwd)
            break;
        // At most 63 of the 64 bytes are used, which leaves a closing zero byte.
        const QByteArray path = TextBinder::Utf8Cut(List(type)->currentData().toString(), kPathBytes - 1);
        char *field = PathOf(record, type);
        // The whole field is cleared, or the end of a longer old path would remain behind a
        // shorter new one.
        std::memset(field, 0, kPathBytes);
        std::memcpy(field, path.constData(), size_t(path.size()));
    }
    // Any differing byte counts as a change and announces a restart. An unchanged record is still
    // sent, but without that tip.
    const bool restarting = std::memcmp(&record, &m_record, sizeof record) != 0;
    RunOnCurrent(restarting,
                 [&](DeviceObject &device) { return device.SetParam(NSD_PARAM_HTTPS, &record, 0, 0); });
}

void FormParamHttps::RunOnCurrent(bool restarting, const std::function<int(DeviceObject &)> &request)
{
    // Stays empty when no request was sent, which is different from a request that returned an
    // error.
    std::optional<int> result;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state == DeviceState::Ready) {
            // Shown before the request, because the call blocks until it is finished.
            if (restarting)
                slot_restartServiceTip();
            result = request(*device);
        }
    } // the device is let go before any box runs its own event loop
    if (!result) {
        ShowGetFailed();
        return;
    }
    ShowOutcome(*result, restarting);
    // Reloads after a failure as well, so the page shows what the camera really holds.
    OnRequestParam();
}

void FormParamHttps::ShowOutcome(int result, bool restarting)
{
    // With a restart expected, -1 changes nothing and the restart tip stays; without one, -1 is a
    // failure. A result of 5 is a failure in both cases.
    if (result == 0)
        slot_successTip();
    else if (!(restarting && result < 0)) // a camera's refusal is a positive answer code
        slot_failedTip();
}

void FormParamHttps::on_pushButton_crtUpload_clicked()
{
    Upload(Certificate);
}

void FormParamHttps::on_pushButton_crtDelete_clicked()
{
    Delete(Certificate);
}

void FormParamHttps::on_pushButton_keyUpload_clicked()
{
    Upload(PrivateKey);
}

void FormParamHttps::on_pushButton_keyDelete_clicked()
{
    Delete(PrivateKey);
}

void FormParamHttps::on_pushButton_pwdUpload_clicked()
{
    Upload(KeyPassword);
}

void FormParamHttps::on_pushButton_pwdDelete_clicked()
{
    Delete(KeyPassword);
}
