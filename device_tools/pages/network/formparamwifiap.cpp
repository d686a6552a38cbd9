/*
 * Loads, edits and saves the access point record of a camera. A load fills m_record, copies it to
 * m_edit for the binders and starts the poll that keeps the client count fresh. A save checks the
 * texts, lays the widgets' values over a copy of the loaded record and writes it to the ticked
 * cameras. Opening the client list pauses the poll, and the list's closing callback starts it
 * again.
 */
#include "device_tools/pages/network/formparamwifiap.h"

#include "ui_formparamwifiap.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/ipv4binder.h"
#include "device_tools/pages/network/formparamwifiapconnect.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <QRegularExpressionValidator>

namespace {

// The page base's standard texts and the shared checks' messages, in this page's context.
[[maybe_unused]] const char *const kPageTexts[] = {
    QT_TRANSLATE_NOOP("FormParamWifiAp", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamWifiAp", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamWifiAp", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamWifiAp", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamWifiAp", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamWifiAp", "Configuration failure!"),
    QT_TRANSLATE_NOOP(
        "FormParamWifiAp",
        "Password must be 8 to 16 characters long, including numbers, letters, or normal characters!"),
};

const char kClientsPopup[] = "clients";
constexpr double kPopupHeightShare = 0.6;
constexpr int kSsidMaxChars = 63;
// The channel list gets 14 items: "Auto" and the channels 1 to 13.
constexpr int kLastChannel = 13;

} // namespace

FormParamWifiAp::FormParamWifiAp(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamWifiAp)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    // Typed names are limited to letters and digits, each one byte in UTF-8, so for them the
    // character count in CheckParam is also the byte count.
    ui->lineEdit_ssid->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[a-zA-Z0-9]+$")), ui->lineEdit_ssid));

    // Item data are the channel numbers as text, "0" for automatic.
    ui->comboBox_channel->addItem(tr("Auto"), QStringLiteral("0"));
    for (int channel = 1; channel <= kLastChannel; ++channel)
        ui->comboBox_channel->addItem(QString::number(channel), QString::number(channel));

    // The binders refer to m_edit and leave m_record as loaded. The client count has no binder
    // because it is display only.
    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_edit.on));
    Bind<TextBinder>(ui->lineEdit_ssid, PAGE_TEXT(m_edit.ssid));
    Bind<TextBinder>(ui->lineEdit_password, PAGE_TEXT(m_edit.pwd), TextBinder::Kind::Password);
    // A channel no item carries shows as an extra item and goes back unchanged.
    Bind<ChoiceBinder>(ui->comboBox_channel, PAGE_FIELD(m_edit.channel), ChoiceBinder::Decimal());
    Bind<Ipv4Binder>(ui->lineEdit_gateway, PAGE_FIELD(m_edit.gateway));

    connect(this, &FormParamWifiAp::StopWifiApThread, this, &FormParamWifiAp::OnStopWifiApThread);
    NETSDK::CParamWifiAP::RegisterMetaType();
}

FormParamWifiAp::~FormParamWifiAp()
{
    // No poll may start again: the clients list, deleted with the page, restarts nothing.
    m_poller.StopPoll();
    delete ui;
}

// Empties the record, so that nothing of an earlier load is left in it when ReadParams fills it.
void FormParamWifiAp::PrepareLoad()
{
    m_record = NSD_WIFI_AP_MODE_CFG_S {};
}

bool FormParamWifiAp::ReadParams(DeviceObject &device)
{
    return device.GetParam(NSD_PARAM_WIFIAP, &m_record, 0, 0) == 0;
}

void FormParamWifiAp::ShowParams()
{
    m_edit = m_record;
    ShowFields();
    ui->lineEdit_connectionCount->setText(QString::number(m_record.connectnum));
    // Started after each load with the key of the current camera, so the count follows a change of
    // camera.
    m_poller.StartPoll(GetMac(), this);
}

// Takes nothing but the client count from the polled record. Showing the other fields too would
// overwrite what the user is typing. A null pointer leaves the old count in place.
void FormParamWifiAp::OnUpdateWifiApInfo(QSharedPointer<NSD_WIFI_AP_MODE_CFG_S> info)
{
    if (info)
        ui->lineEdit_connectionCount->setText(QString::number(info->connectnum));
}

void FormParamWifiAp::OnStopWifiApThread()
{
    m_poller.PausePoll();
}

void FormParamWifiAp::on_pushButton_passwordView_pressed()
{
    ui->lineEdit_password->setEchoMode(QLineEdit::Normal);
}

void FormParamWifiAp::on_pushButton_passwordView_released()
{
    ui->lineEdit_password->setEchoMode(QLineEdit::Password);
}

// Checks name, password and gateway in this order and stops at the first failure. The password is
// checked in each case, as this page has no choice of an open network.
bool FormParamWifiAp::CheckParam()
{
    const QString ssid = ui->lineEdit_ssid->text();
    if (ssid.isEmpty() || ssid.size() > kSsidMaxChars) {
        slot_failedParamTip(tr("ssid error!"));
        return false;
    }
    if (!PageChecks::IsWifiPasswordAllowed(ui->lineEdit_password->text())) {
        slot_failedParamTip(PageText(PageChecks::kWifiPasswordRuleText));
        return false;
    }
    return CheckIpv4Texts({ { ui->lineEdit_gateway, tr("Invalid default gateway!") } });
}

void FormParamWifiAp::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    // Starting again from the loaded record keeps the fields that have no widget, and drops what
    // an earlier save left in m_edit.
    m_edit = m_record;
    StoreFields();
    NSD_WIFI_AP_MODE_CFG_S record = m_edit;
    SaveToChecked(NSD_PARAM_WIFIAP, &record, 0, 0, ui->label_tipMessage);
}

void FormParamWifiAp::on_pushButton_search_clicked()
{
    // With the list already open, a further click does nothing, so the poll is paused once per
    // opening.
    if (!CheckTicked() || Popups().Editor(QLatin1String(kClientsPopup)))
        return;
    m_poller.PausePoll();
    // The closing callback asks for the key when it runs, not when the list opens, so polling
    // resumes for the camera that is current then.
    auto *list = static_cast<FormParamWifiApConnect *>(Popups().Open(
        QLatin1String(kClientsPopup), [] { return new FormParamWifiApConnect(nullptr); },
        tr("WIFI Connections"), PagePopups::HalfWidth(kPopupHeightShare),
        [this] { m_poller.StartPoll(GetMac(), this); }));
    if (list)
        list->SetMac(GetMac());
}
