/*
 * Edits the RTSP record of one camera and builds six ready-to-use addresses from it. A load
 * combines three sources: the RTSP record, the network record for the HTTP port, and the search
 * information for the camera's address. A save sends the record to the camera named by GetMac(),
 * reads the port back for RtspReadBack and rebuilds the addresses.
 */
#include "device_tools/pages/platform/formparamrtsp.h"

#include "ui_formparamrtsp.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/recordtext.h"
#include "device_tools/rtspreadback.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/searchdef.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamRtsp", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamRtsp", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamRtsp", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamRtsp", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamRtsp", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamRtsp", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamRtsp", "Port in use!"),
};

struct HelpLine
{
    const char *title;
    const char *address; // %1 the camera's address, %2 the port
};

// The order is tied to the ports array in ShowHelpText(), which is indexed by position: two RTSP
// lines, two RTSPS lines, two HTTP lines. A line added or moved here needs the same change there.
const HelpLine kHelpLines[] = {
    { QT_TRANSLATE_NOOP("FormParamRtsp", "RTSP main stream path:"), "rtsp://%1:%2/media/live/1/1" },
    { QT_TRANSLATE_NOOP("FormParamRtsp", "RTSP sub stream path:"), "rtsp://%1:%2/media/live/1/2" },
    { QT_TRANSLATE_NOOP("FormParamRtsp", "RTSPS main stream path:"), "rtsps://%1:%2/media/live/1/1" },
    { QT_TRANSLATE_NOOP("FormParamRtsp", "RTSPS sub stream path:"), "rtsps://%1:%2/media/live/1/2" },
    { QT_TRANSLATE_NOOP("FormParamRtsp", "CGI main stream snapshot path:"),
      "http://%1:%2/cgi/special.cgi?act=snapshot&stream=0" },
    { QT_TRANSLATE_NOOP("FormParamRtsp", "CGI sub stream snapshot path:"),
      "http://%1:%2/cgi/special.cgi?act=snapshot&stream=1" },
};

// Rich text, selectable by the mouse, its links reachable.
void SetHelpLabel(QLabel *label, const QStringList &lines)
{
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Both labels get the same three leading breaks and one line per entry, which keeps each title
    // level with its address. The lines must arrive escaped.
    label->setText(QStringLiteral("<br><br><br>") + lines.join(QStringLiteral("<br>")));
}

} // namespace

FormParamRtsp::FormParamRtsp(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamRtsp)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    Bind<CheckBinder>(ui->checkBox_authorized, PAGE_FIELD(m_record.authorized));
    m_port = Bind<NumberBinder>(ui->lineEdit_port, PAGE_FIELD(m_record.port), 1, 65535);
    m_rtspsPort = Bind<NumberBinder>(ui->lineEdit_rtsps_port, PAGE_FIELD(m_record.rtspsport), 1, 65535);
    m_mtu = Bind<NumberBinder>(ui->lineEdit_mtu, PAGE_FIELD(m_record.mtu), 1, 65535);
    for (QLineEdit *edit : { ui->lineEdit_port, ui->lineEdit_rtsps_port, ui->lineEdit_mtu })
        PageChecks::SetPortField(edit);
    // Letters and digits only. The validator treats an empty field as unfinished rather than
    // wrong, so the user can clear it and type anew.
    const QRegularExpression identifier(QStringLiteral("[a-zA-Z0-9]+$"));
    const struct
    {
        QLineEdit *edit;
        char *field;
    } flags[] = { { ui->lineEdit_videoFlag, m_record.videoflag },
                  { ui->lineEdit_audioFlag, m_record.audioflag },
                  { ui->lineEdit_audioBackFlag, m_record.audiobackflag } };
    for (const auto &flag : flags) {
        // The size of videoflag serves all three fields, so the three arrays must stay equally
        // long.
        Bind<TextBinder>(flag.edit, flag.field, sizeof m_record.videoflag);
        flag.edit->setValidator(new QRegularExpressionValidator(identifier, flag.edit));
        // One byte is left for the closing zero; as the validator admits only ASCII, characters
        // and bytes count the same.
        flag.edit->setMaxLength(int(sizeof m_record.videoflag) - 1);
    }

    ShowHelpText(QString::fromLatin1(kDefaultIp), kDefaultRtspPort, kDefaultRtspsPort, kDefaultHttpPort);
}

FormParamRtsp::~FormParamRtsp()
{
    delete ui;
}

// Both records must be read for the load to succeed, since the snapshot addresses need the HTTP
// port from the second.
bool FormParamRtsp::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    if (device.GetParam(NSD_PARAM_RTSP, &m_record, 0, 0) != 0)
        return false;
    // The ports record is filled over the last one; only a whole read replaces it.
    NSD_NET_CFG_S net = m_net;
    if (device.GetParam(NSD_PARAM_NET, &net, 0, 0) != 0)
        return false;
    m_net = net;
    DeviceSearchRecord search {};
    device.GetSearchInfo(&search);
    m_ip = RecordText(search.ip);
    return true;
}

void FormParamRtsp::ShowParams()
{
    ShowFields();
    ShowRecordHelp();
}

// Takes the ports from m_record, so after an edit it shows the new ones only once StoreFields()
// has run.
void FormParamRtsp::ShowRecordHelp()
{
    ShowHelpText(m_ip, m_record.port, m_record.rtspsport != 0 ? m_record.rtspsport : kDefaultRtspsPort,
                 m_net.http);
}

void FormParamRtsp::ShowHelpText(const QString &ip, int rtspPort, int rtspsPort, int httpPort)
{
    // One port for each entry of kHelpLines, in the same order.
    const int ports[] = { rtspPort, rtspPort, rtspsPort, rtspsPort, httpPort, httpPort };
    QStringList titles;
    QStringList addresses;
    int number = 0;
    for (const HelpLine &line : kHelpLines) {
        titles << QString::number(number + 1) + QLatin1Char('.') + tr(line.title).toHtmlEscaped();
        addresses
            << QString::fromLatin1(line.address).arg(ip, QString::number(ports[number])).toHtmlEscaped();
        ++number;
    }
    SetHelpLabel(ui->label_left_pathTips, titles);
    SetHelpLabel(ui->label_right_pathTips, addresses);
}

bool FormParamRtsp::CheckParam()
{
    // The chain stops at the first field that fails, so later fields are not examined until that
    // one is corrected.
    if (!CheckNumberGiven(ui->lineEdit_port, m_port, tr("The port in error!"))
        || !CheckNumberGiven(ui->lineEdit_mtu, m_mtu, tr("The mtu in error!"))
        || !CheckNumberGiven(ui->lineEdit_rtsps_port, m_rtspsPort, tr("The port in error!")))
        return false;
    // An RTSPS port of 0 (the camera has none) is no port of the camera's.
    QVector<quint16> ports { quint16(ui->lineEdit_port->text().toUInt()) };
    const quint16 rtsps = quint16(ui->lineEdit_rtsps_port->text().toUInt());
    // With 554 and 0 only 554 is checked; with 554 and 322 both go into one call.
    if (rtsps != 0)
        ports << rtsps;
    return CheckServicePorts(ServicePorts::Page::Rtsp, ports);
}

void FormParamRtsp::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    StoreFields();
    const QString mac = GetMac();
    // After a failed save the help text keeps its former addresses, although the record already
    // holds the new input.
    if (SaveToDevice(mac, NSD_PARAM_RTSP, &m_record, 0, 0, ui->label_tipMessage) != 0)
        return;
    // Without a device the read-back is skipped, and the help text is rebuilt with the address
    // already known.
    DevicePtr device = FindDevice(mac, nullptr);
    if (device) {
        // Read back, so that previews and live view open the port the camera now has.
        NSD_RTSP_CFG_S saved {};
        // If the read fails, no port is stored, since saved would hold only its zeros.
        if (device->GetParam(NSD_PARAM_RTSP, &saved, 0, 0) == 0)
            RtspReadBack::Store(mac, saved.port);
        DeviceSearchRecord search {};
        device->GetSearchInfo(&search);
        m_ip = RecordText(search.ip);
    }
    ShowRecordHelp();
}
