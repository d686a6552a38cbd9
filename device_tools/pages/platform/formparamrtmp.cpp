/*
 * Moves one push address between the camera's record and four text fields. A load reads the record
 * and the stream count, fills the stream list, selects the first listed stream whose address
 * yields a server and shows that address in parts. A save checks the fields, then sends a new
 * record holding the switch and one address. m_addressChanged links the two: it is cleared at the
 * end of a load, set by the user's edits, and decides whether the save sends the stored bytes or
 * an address composed from the fields.
 */
#include "device_tools/pages/platform/formparamrtmp.h"

#include "ui_formparamrtmp.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramsys.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamRtmp", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamRtmp", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamRtmp", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamRtmp", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamRtmp", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamRtmp", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamRtmp", "Port in use!"),
};

constexpr int kSchemeLength = 7;
// The streams the converter sends: stream types 1 and 2 of channel 0.
constexpr int kFirstPushed = 1;
constexpr int kLastPushed = 2;
const char kExampleKey[] = "abcd-0123-efgh-4567-ijkl-8901-mn";
const char kLinkStyle[] = "color: #46A9FF; text-decoration: underline;";

// Both target and text are escaped, so a "&" or "<" in them cannot break the markup. The
// three-argument arg() replaces in one pass, so a "%1" inside a target is not expanded again.
QString Link(const QString &target, const QString &text)
{
    return QStringLiteral("<a style=\"%1\" href=\"%2\">%3</a>")
        .arg(QLatin1String(kLinkStyle), target.toHtmlEscaped(), text.toHtmlEscaped());
}

// The text must already be valid rich text: callers escape the plain parts themselves, because
// escaping here would destroy the links.
void SetHelpLabel(QLabel *label, const QString &text, bool openLinks)
{
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(openLinks);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
}

} // namespace

FormParamRtmp::FormParamRtmp(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamRtmp)
    , m_record(std::make_unique<NSD_RTMP_CFG_S>())
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    PageChecks::SetPortField(ui->lineEdit_port);
    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record->on));
    // textEdited comes only from the user's typing, not from setText(), so filling the fields in
    // ShowAddress() does not mark the address as changed.
    for (QLineEdit *edit :
         { ui->lineEdit_server, ui->lineEdit_port, ui->lineEdit_appName, ui->lineEdit_streamID })
        connect(edit, &QLineEdit::textEdited, this, [this] { m_addressChanged = true; });
    // currentIndexChanged also fires when the list is refilled or preselected, hence the
    // IsShowing() test. Choosing another stream leaves the four fields as they are; the save then
    // writes their address to the newly chosen stream.
    connect(ui->comboBox_streamType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!IsShowing())
            m_addressChanged = true;
    });
    ShowHelpText();
}

FormParamRtmp::~FormParamRtmp()
{
    delete ui;
}

// The buffer must really have kUrlBufferSize bytes, as its size is not passed. snprintf() ends the
// text with a zero even when it cuts it.
void FormParamRtmp::FormatRtmpUrl(char *buffer, const QByteArray &server, quint16 port, const QByteArray &app,
                                  const QByteArray &stream)
{
    std::memset(buffer, 0, kUrlBufferSize);
    std::snprintf(buffer, kUrlBufferSize, "rtmp://%s:%d/%s/%s", server.constData(), int(port),
                  app.constData(), stream.constData());
}

int FormParamRtmp::ParseRtmpUrl(const QString &url, QString *server, int *port, QString *app, QString *stream)
{
    if (url.isEmpty())
        return -1;
    const QString rest = url.mid(kSchemeLength);
    if (rest.isEmpty())
        return -2;
    QStringList pieces;
    SplitByDelimiter(rest, QStringLiteral("/"), &pieces);
    if (pieces.size() != 3)
        return -3;
    QStringList host;
    SplitByDelimiter(pieces.at(0), QStringLiteral(":"), &host);
    // Only a single colon separates a port. With two or more, the whole piece becomes the server
    // and the port is the default. toUShort() gives 0 for a number above 65535.
    if (host.size() == 2) {
        *server = host.at(0);
        *port = int(host.at(1).toUShort());
    } else {
        *server = pieces.at(0);
        *port = kDefaultPort;
    }
    *app = pieces.at(1);
    *stream = pieces.at(2);
    return 0;
}

// Splitting an empty text would give one empty piece, so it is skipped. Kept empty pieces hold the
// positions: "host//id" still has three, with an empty app name.
void FormParamRtmp::SplitByDelimiter(const QString &text, const QString &delimiter, QStringList *list)
{
    if (!text.isEmpty())
        *list << text.split(delimiter, Qt::KeepEmptyParts);
}

// Catches parts that contain a delimiter or do not fit. Server "a:1" with port 1935 is written as
// "a:1:1935" and comes back as the server "a:1:1935", so the result is false; app "x/y" fails on
// the number of pieces.
bool FormParamRtmp::AddressSplitsBack(const QString &server, quint16 port, const QString &app,
                                      const QString &stream)
{
    char buffer[kUrlBufferSize];
    FormatRtmpUrl(buffer, server.toUtf8(), port, app.toUtf8(), stream.toUtf8());
    // The same cut as in AddressToSave(), so what is tested is what would be sent. One byte of the
    // field is held back for the closing zero.
    const QString kept = QString::fromUtf8(
        TextBinder::Utf8Cut(QString::fromUtf8(buffer), sizeof(NSD_RTMP_STREAM_S::url) - 1));
    QString backServer, backApp, backStream;
    int backPort = 0;
    return ParseRtmpUrl(kept, &backServer, &backPort, &backApp, &backStream) == 0 && backServer == server
        && backPort == port && backApp == app && backStream == stream;
}

// The old record is wiped before the read, so a failed read does not keep it; the stream count
// changes only on success.
bool FormParamRtmp::ReadParams(DeviceObject &device)
{
    std::memset(m_record.get(), 0, sizeof *m_record);
    if (device.GetParam(NSD_PARAM_RTMP, m_record.get(), 0, 0) != 0)
        return false;
    m_streamNum = device.GetSysInfo().streamnum;
    return true;
}

// The order matters: the list must exist before a stream is preselected, and ShowAddress() depends
// on that selection.
void FormParamRtmp::ShowParams()
{
    ShowFields();
    FillStreams();
    for (int i = 0; i < ui->comboBox_streamType->count(); ++i) {
        QString server, app, stream;
        int port = 0;
        ParseRtmpUrl(QString::fromUtf8(m_record->stream[0][ui->comboBox_streamType->itemData(i).toInt()].url),
                     &server, &port, &app, &stream);
        // ParseRtmpUrl() leaves its outputs alone on failure, so an empty or malformed address
        // keeps server empty and the search goes on. With stream 1 empty and stream 2 filled,
        // index 1 is chosen; with none filled, the first entry stays.
        if (!server.isEmpty()) {
            ui->comboBox_streamType->setCurrentIndex(i);
            break;
        }
    }
    ShowAddress(ChosenStream());
    m_addressChanged = false;
}

void FormParamRtmp::FillStreams()
{
    ui->comboBox_streamType->clear();
    // A count of 3 offers streams 1 and 2, if the record has room for them; a count of 1 or 0
    // leaves the list empty. The number is kept as item data because the index is one lower.
    const int last = std::min(m_streamNum - 1, NSD_RTMP_STREAMS - 1);
    for (int n = 1; n <= last; ++n)
        ui->comboBox_streamType->addItem(QStringLiteral("Stream%1").arg(n), n);
    ui->comboBox_streamType->setCurrentIndex(ui->comboBox_streamType->count() > 0 ? 0 : -1);
}

int FormParamRtmp::ChosenStream() const
{
    return ui->comboBox_streamType->currentIndex() < 0 ? 0 : ui->comboBox_streamType->currentData().toInt();
}

// An address that does not parse is shown as the defaults, but the record keeps its own text.
// Saving without an edit sends that text, not the defaults on screen.
void FormParamRtmp::ShowAddress(int stream)
{
    QString server, app, id;
    int port = 0;
    ParseRtmpUrl(QString::fromUtf8(m_record->stream[0][stream].url), &server, &port, &app, &id);
    ui->lineEdit_server->setText(server.isEmpty() ? QString::fromLatin1(kDefaultServer) : server);
    ui->lineEdit_port->setText(QString::number(port == 0 ? kDefaultPort : port));
    ui->lineEdit_appName->setText(app.isEmpty() ? QString::fromLatin1(kDefaultApp) : app);
    ui->lineEdit_streamID->setText(id);
}

bool FormParamRtmp::CheckParam()
{
    const int stream = ChosenStream();
    // This also refuses the 0 that ChosenStream() returns for an empty list.
    if (stream < kFirstPushed || stream > kLastPushed) {
        slot_failedParamTip(tr("This stream cannot be pushed!"));
        return false;
    }
    if (!CheckNoCjk({ { ui->lineEdit_server, tr("Server special characters exist!") },
                      { ui->lineEdit_appName, tr("The app name special characters exist!") },
                      { ui->lineEdit_streamID, tr("The stream ID special characters exist!") } }))
        return false;
    if (ui->lineEdit_port->text().isEmpty()) {
        slot_failedParamTip(tr("Port in error!"));
        return false;
    }
    const quint16 port = ui->lineEdit_port->text().toUShort();
    // An untouched address skips this test, so the switch can be saved even when the stored
    // address is empty or has another form.
    if (m_addressChanged
        && !AddressSplitsBack(ui->lineEdit_server->text(), port, ui->lineEdit_appName->text(),
                              ui->lineEdit_streamID->text())) {
        slot_failedParamTip(tr("The push address is invalid!"));
        return false;
    }
    return CheckServicePort(ServicePorts::Page::Rtmp, port);
}

QByteArray FormParamRtmp::AddressToSave() const
{
    const int stream = ChosenStream();
    // strnlen() keeps the read inside the field when the stored address fills it without a closing
    // zero.
    if (!m_addressChanged)
        return QByteArray(
            m_record->stream[0][stream].url,
            int(strnlen(m_record->stream[0][stream].url, sizeof m_record->stream[0][stream].url)));
    char buffer[kUrlBufferSize];
    FormatRtmpUrl(buffer, ui->lineEdit_server->text().toUtf8(), ui->lineEdit_port->text().toUShort(),
                  ui->lineEdit_appName->text().toUtf8(), ui->lineEdit_streamID->text().toUtf8());
    return TextBinder::Utf8Cut(QString::fromUtf8(buffer), sizeof(NSD_RTMP_STREAM_S::url) - 1);
}

void FormParamRtmp::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    // Puts the check box into m_record->on, which is copied into the new record below.
    StoreFields();
    auto out = std::make_unique<NSD_RTMP_CFG_S>();
    std::memset(out.get(), 0, sizeof *out);
    out->on = m_record->on;
    const QByteArray address = AddressToSave();
    // CheckParam() has limited the stream to 1 or 2. No zero is copied; the cleared record
    // supplies it after a shorter address.
    std::memcpy(out->stream[0][ChosenStream()].url, address.constData(), size_t(address.size()));
    SaveToChecked(NSD_PARAM_RTMP, out.get(), 0, 0, ui->label_tipMessage);
}

// Runs once, from the constructor. Plain texts are escaped one by one, while the results of Link()
// are added as they are.
void FormParamRtmp::ShowHelpText()
{
    const QString br = QStringLiteral("<br>");
    const QString ingest
        = QStringLiteral("rtmp://%1/%2/").arg(QLatin1String(kDefaultServer), QLatin1String(kDefaultApp));
    QStringList steps;
    steps << tr("The following steps are an example of forwarding the video stream to your live-streaming "
                "service:")
                 .toHtmlEscaped()
          << tr("1. You must be registered with your live-streaming service for live streaming.")
                 .toHtmlEscaped()
          << tr("2. Live streaming must be activated in your account there.").toHtmlEscaped()
            + QLatin1Char(' ') + Link(QStringLiteral("https://example.com/help/live-streaming"), tr("(Help)"))
          << tr("3. Open your live dashboard:").toHtmlEscaped() + QLatin1Char(' ')
            + Link(QStringLiteral("https://example.com/live/dashboard"),
                   QStringLiteral("https://example.com/live/dashboard"))
          << tr("4. Find out your RTMP-URL and the unique streaming ID.").toHtmlEscaped()
          << (ingest + QStringLiteral("[your_channel/ID] ") + tr("will look like:") + QLatin1Char(' ')
              + ingest + QLatin1String(kExampleKey))
                 .toHtmlEscaped()
          << tr("5. Enable and save").toHtmlEscaped()
          << tr("Note: Please try to use H264/AAC encoding.").toHtmlEscaped();
    SetHelpLabel(ui->label_inputTips, QStringLiteral("<br><br><br>") + steps.join(br) + br, true);
    const QStringList fields { QStringLiteral("1)") + tr("Server:").toHtmlEscaped(),
                               QStringLiteral("2)") + tr("Port:").toHtmlEscaped(),
                               QStringLiteral("3)") + tr("App Name:").toHtmlEscaped(),
                               QStringLiteral("4)") + tr("Stream ID:").toHtmlEscaped() };
    // This label and the next have four lines each in the same order, so every field name stands
    // beside its example value. Neither holds a link.
    SetHelpLabel(ui->label_inputTips2, fields.join(br), false);
    const QStringList defaults { QLatin1String(kDefaultServer), tr("The default is 1935").toHtmlEscaped(),
                                 QLatin1String(kDefaultApp), QLatin1String(kExampleKey) };
    SetHelpLabel(ui->label_inputTips3, defaults.join(br), false);
}
