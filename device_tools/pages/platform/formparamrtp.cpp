/*
 * Edits the camera's RTP record through binders, which the constructor ties to the fields of
 * m_record. A load fills the record and ShowFields() brings it to the widgets; a save checks the
 * widgets, takes them back with StoreFields() and sends the whole record to the ticked cameras.
 */
#include "device_tools/pages/platform/formparamrtp.h"

#include "ui_formparamrtp.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramsys.h"

#include <QVector>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamRtp", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamRtp", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamRtp", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamRtp", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamRtp", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamRtp", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamRtp", "Port in use!"),
};

} // namespace

FormParamRtp::FormParamRtp(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamRtp)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record.enable));
    m_stream = Bind<ChoiceBinder>(ui->comboBox_streamId, PAGE_FIELD(m_record.streamid),
                                  [](quint32 value) { return QStringLiteral("Stream%1").arg(value); });
    Bind<TextBinder>(ui->lineEdit_url, PAGE_TEXT(m_record.url));
    m_port = Bind<NumberBinder>(ui->lineEdit_port, PAGE_FIELD(m_record.rtpport), 1, 65535);
    // Unlike the port, the MTU may be 0, the value of a camera that reports none.
    m_mtu = Bind<NumberBinder>(ui->lineEdit_mtu, PAGE_FIELD(m_record.mtu), 0, 65535);
    PageChecks::SetPortField(ui->lineEdit_port);
    PageChecks::SetPortField(ui->lineEdit_mtu);
}

FormParamRtp::~FormParamRtp()
{
    delete ui;
}

// The stream count is taken only after a successful read, for the list built in ShowParams().
bool FormParamRtp::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    if (device.GetParam(NSD_PARAM_RTP, &m_record, 0, 0) != 0)
        return false;
    m_streamNum = device.GetSysInfo().streamnum;
    return true;
}

void FormParamRtp::ShowParams()
{
    QVector<quint32> streams;
    // A stream count of 3 lists streams 1 and 2. The list is set before ShowFields(), so that the
    // record's stream can be selected in it.
    for (int n = 1; n < m_streamNum; ++n)
        streams << quint32(n);
    m_stream->SetList(streams);
    ShowFields();
}

// Works on the widgets' text while the record is still unchanged, so m_record.mtu below is not yet
// the typed value. The first failure ends the check.
bool FormParamRtp::CheckParam()
{
    if (!PageChecks::IsIpv4Text(ui->lineEdit_url->text())) {
        slot_failedParamTip(tr("IP address error!"));
        return false;
    }
    if (!CheckNumberGiven(ui->lineEdit_port, m_port, tr("The port in error!")))
        return false;
    // A camera that reports no MTU gets its 0 back.
    if (m_record.mtu != 0 && !CheckNumberGiven(ui->lineEdit_mtu, m_mtu, tr("The mtu in error!")))
        return false;
    return CheckServicePort(ServicePorts::Page::Rtp, quint16(ui->lineEdit_port->text().toUInt()));
}

void FormParamRtp::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    // Comes after the checks, so refused input does not reach the record.
    StoreFields();
    SaveToChecked(NSD_PARAM_RTP, &m_record, 0, 0, ui->label_tipMessage);
}
