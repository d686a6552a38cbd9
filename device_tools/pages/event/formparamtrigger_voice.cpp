// The voice files of the alarm actions page: the list, the test play on the PC, upload and delete.
#include "device_tools/pages/event/formparamtrigger.h"

#include "ui_formparamtrigger.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/event/mediavoiceplayer.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/voicefilecheck.h"
#include "device_tools/recordtext.h"
#include "device_tools/showmessagebox.h"

#include "device_protocol/paramkindtable.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int kVoiceTestCommand = 732;
constexpr int kVoiceAddCommand = 738;
constexpr int kVoiceDeleteCommand = 739;

} // namespace

QUrl FormParamTrigger::VoiceFileUrl(const QString &ip, quint16 port, const QString &folder,
                                    const QString &name)
{
    // Callers test the result with isValid(), so a bad address ends the voice test before any
    // request is made.
    if (!PageChecks::IsIpv4Text(ip))
        return QUrl();
    // The name from the camera is one path segment, whatever it holds.
    const QByteArray file = QUrl::toPercentEncoding(name + QStringLiteral(".mp3"));
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(ip);
    url.setPort(port);
    // The name is already percent-encoded, and strict mode keeps it so. The name "a/b" in folder
    // "audio" gives "/audio/a%2Fb.mp3"; the default decoded mode would encode the percent sign a
    // second time.
    url.setPath(QLatin1Char('/') + folder + QLatin1Char('/') + QString::fromLatin1(file), QUrl::StrictMode);
    return url;
}

void FormParamTrigger::SetVoicePlayer(std::unique_ptr<VoicePlayer> player)
{
    m_player = std::move(player);
}

// Creates the media player on first use, unless SetVoicePlayer has supplied one. The page keeps
// ownership, so callers must not delete the pointer.
VoicePlayer *FormParamTrigger::Player()
{
    if (!m_player)
        m_player = std::make_unique<MediaVoicePlayer>();
    return m_player.get();
}

void FormParamTrigger::FillVoiceList()
{
    ShowingGuard::Scope scope(Showing());
    ui->comboBox_voiceFile->clear();
    // A file keeps its place in the camera's list as its id, also after a nameless entry.
    for (int j = 0; j < NSD_VOICE_FILE_MAX; ++j) {
        // The item data holds the list position, which can differ from the row: with entries 0 and
        // 2 valid, rows 0 and 1 carry ids 0 and 2.
        if (m_voices.file[j].valid)
            ui->comboBox_voiceFile->addItem(RecordText(m_voices.file[j].name), j);
    }
    // With no files the box stays at index -1, which the test and delete handlers check for.
    ui->comboBox_voiceFile->setCurrentIndex(0);
}

void FormParamTrigger::LoadVoiceFiles()
{
    // Read into a local copy so that a failed read leaves m_voices and the shown list as they
    // were.
    NSD_VOICE_FILE_LIST_S list {};
    int result = -1;
    {
        // The inner block drops the device pointer before any message or list update follows.
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        result = device->GetParam(NSD_PARAM_VOICE_FILE_LIST, &list, 0, 0);
    }
    if (result != 0) {
        ShowGetFailed();
        return;
    }
    m_voices = list;
    FillVoiceList();
}

// Sends the test command first, then fetches the same file over HTTP to play it on the PC. The
// download is tried in the "audio" folder, and OnVoiceTestPlay falls back to "customer_audio" if
// that fails.
void FormParamTrigger::on_pushButton_voiceFileTest_clicked()
{
    if (ui->comboBox_voiceFile->currentIndex() < 0)
        return;
    DeviceSearchRecord search {};
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        device->GetSearchInfo(&search);
    }
    int id = SelectedVoiceId();
    if (DeviceToolsApp::CommandToChecked(kVoiceTestCommand, &id, nullptr, 0, 0, 0) != 0)
        return;
    const QString ip = RecordText(search.ip);
    const QString name = ui->comboBox_voiceFile->currentText();
    const QUrl first = VoiceFileUrl(ip, search.httpPort, QStringLiteral("audio"), name);
    if (!first.isValid())
        return;
    // Both addresses must be prepared before the request starts, since the finished handler reads
    // m_secondUrl and m_secondTried.
    m_secondUrl = VoiceFileUrl(ip, search.httpPort, QStringLiteral("customer_audio"), name);
    m_secondTried = false;
    Player()->stop();
    StartVoiceGet(first);
}

// With nothing selected this returns 0, which is also the id of the first file, so callers check
// the current index beforehand.
int FormParamTrigger::SelectedVoiceId() const
{
    return ui->comboBox_voiceFile->currentData().toInt();
}

void FormParamTrigger::StartVoiceGet(const QUrl &url)
{
    if (m_voiceReply) {
        // The member is cleared before abort() because abort() emits finished at once.
        // OnVoiceTestPlay then sees a reply that is not the current one and ignores it, instead of
        // taking the abort for a failed download and starting the second address.
        QNetworkReply *earlier = m_voiceReply;
        m_voiceReply = nullptr;
        earlier->abort();
    }
    if (!m_network) {
        // Made at the first test play: a network manager starts Qt's network threads.
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::finished, this, &FormParamTrigger::OnVoiceTestPlay);
    }
    m_voiceReply = m_network->get(QNetworkRequest(url));
}

void FormParamTrigger::OnVoiceTestPlay(QNetworkReply *reply)
{
    // Each finished reply is released here, ignored ones included; deleteLater keeps it usable
    // until control returns to the event loop.
    reply->deleteLater();
    if (reply != m_voiceReply)
        return; // an earlier test's, or one a stop cancelled
    m_voiceReply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        // Each test makes at most two requests. When the second folder fails too, the test ends
        // without a message.
        if (m_secondTried)
            return;
        m_secondTried = true;
        StartVoiceGet(m_secondUrl);
        return;
    }
    m_secondTried = true;
    // The player receives the address that answered, not the downloaded bytes; the download serves
    // to find which folder holds the file.
    Player()->play(reply->url());
}

void FormParamTrigger::OnStopVoiceTest()
{
    if (m_voiceReply) {
        // Same order as in StartVoiceGet: clear first, then abort, so that stopping does not
        // trigger the second address.
        QNetworkReply *pending = m_voiceReply;
        m_voiceReply = nullptr;
        pending->abort();
    }
    // Uses the member rather than Player(), so a stop never creates a player just to stop it.
    if (m_player)
        m_player->stop();
}

// Checks the file locally first, by extension, size and content, and only then the page and the
// ticked cameras, so a bad file is refused before anything is sent.
void FormParamTrigger::on_pushButton_upload_clicked()
{
    const QString path = FileChooser::GetOpenFileName(this, tr("Velmora"), AppSettings::UploadMp3Path,
                                                      tr("Upload Files (*.mp3);;All File (*.*)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive)) {
        ShowMessageBox(tr("Velmora"), tr("Selected file is not a xxx.mp3 file!"), 1, this);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessageBox(tr("Velmora"), tr("File opening failed!"), 1, this);
        return;
    }
    // Read one byte past the limit: a file that grew since its size was asked is refused too.
    const QByteArray content
        = file.size() > kMaxVoiceFileBytes ? QByteArray() : file.read(kMaxVoiceFileBytes + 1);
    // A file of exactly 20479 bytes passes and one of 20480 is refused. The content test catches a
    // file that grew after the first size check.
    if (file.size() > kMaxVoiceFileBytes || content.size() > kMaxVoiceFileBytes) {
        slot_voiceTooLargeTip();
        return;
    }
    file.close();
    if (!VoiceFileCheck::LooksLikeMp3(content)) {
        ShowTip(ui->label_tipMessage, false, tr("Incorrect mp3 file!"));
        return;
    }
    // The bytes travel as hex text, two characters each, so zero bytes cannot cut the string
    // short. The largest file becomes 40958 characters, and that text length is what the command
    // receives.
    const QByteArray hex = content.toHex();
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    const int result = DeviceToolsApp::CommandToChecked(kVoiceAddCommand, hex.constData(), name.constData(),
                                                        0, hex.size(), m_net.http);
    if (result == 0) {
        slot_voiceAddSuccessTip();
        // Reading the list again gives the new file the position the camera assigned, which later
        // test and delete commands use as its id.
        LoadVoiceFiles();
    }
    // The path is remembered whatever the command returned, but not when an earlier check stopped
    // the upload.
    AppSettings::UploadMp3Path = path;
    AppSettings::Save();
}

// Sends both the name and the list position of the selected file, then reloads the list, because
// the ids are positions and the old ones may no longer hold after a deletion.
void FormParamTrigger::on_pushButton_delete_clicked()
{
    if (ui->comboBox_voiceFile->currentIndex() < 0 || !CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    const QByteArray name = ui->comboBox_voiceFile->currentText().toUtf8();
    if (DeviceToolsApp::CommandToChecked(kVoiceDeleteCommand, name.constData(), nullptr, SelectedVoiceId(), 0,
                                         0)
        == 0) {
        slot_successTip();
        LoadVoiceFiles();
    } else {
        slot_failedTip();
    }
}

void FormParamTrigger::slot_voiceTooLargeTip()
{
    ShowTip(ui->label_tipMessage, false, tr("The file is too large!"));
}

void FormParamTrigger::slot_voiceAddSuccessTip()
{
    ShowTip(ui->label_tipMessage, true, tr("Add success!"));
}
