/*
 * Loads a camera's dynamic DNS record into m_record, shows it in bound fields and sends the edited
 * record to the ticked cameras. The constructor ties each widget to its record field, and
 * ReadParams, ShowParams and the save handler move data through those ties. The check interval is
 * the exception: it is bound to m_minutes, so it has to be converted before the fields are shown
 * and again after they are stored.
 */
#include "device_tools/pages/network/formparamddns.h"

#include "ui_formparamddns.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamDdns", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamDdns", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamDdns", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamDdns", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamDdns", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamDdns", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamDdns", "Port in use!"),
};

// Provider names (not translated) and their codes.
const ChoiceBinder::Names kProviders
    = { { "DynDNS", 0 }, { "3322", 1 }, { "NO-IP", 2 }, { "ChangeIP", 3 }, { "Oray", 4 } };

constexpr int kSecondsPerMinute = 60;

} // namespace

FormParamDdns::FormParamDdns(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamDdns)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    Bind<CheckBinder>(ui->checkBox_enableDdns, PAGE_FIELD(m_record.on));
    auto *providers = Bind<ChoiceBinder>(ui->comboBox_serverType, PAGE_FIELD(m_record.type),
                                         ChoiceBinder::FromNames(kProviders));
    m_port = Bind<NumberBinder>(ui->lineEdit_serverPort, PAGE_FIELD(m_record.port), 1, 65535);
    PageChecks::SetPortField(ui->lineEdit_serverPort);
    // The domain name travels in the record's account, the user's account in its name.
    Bind<TextBinder>(ui->lineEdit_domainName, PAGE_TEXT(m_record.account));
    Bind<TextBinder>(ui->lineEdit_account, PAGE_TEXT(m_record.name));
    Bind<TextBinder>(ui->lineEdit_password, PAGE_TEXT(m_record.pwd), TextBinder::Kind::Password);
    // The limit is one below the field size, so ASCII text leaves room for a closing zero byte; it
    // counts characters, not bytes.
    ui->lineEdit_domainName->setMaxLength(int(sizeof m_record.account) - 1);
    ui->lineEdit_account->setMaxLength(int(sizeof m_record.name) - 1);
    ui->lineEdit_password->setMaxLength(int(sizeof m_record.pwd));
    // Minutes on the page; the record's seconds change only when the user edits the interval.
    m_interval = Bind<NumberBinder>(ui->lineEdit_checkInterval, PAGE_FIELD(m_minutes), 1, 60);
    // The pattern takes 1 to 9, 10 to 59 or 60, so 0, 07 and 61 cannot be typed. An empty field is
    // still possible while editing, which is why CheckInput tests it again.
    ui->lineEdit_checkInterval->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([1-9]|[1-5]\\d|60)$")), ui->lineEdit_checkInterval));

    ShowingGuard::Scope scope(Showing());
    QVector<quint32> codes;
    for (const auto &provider : kProviders)
        codes << provider.second;
    providers->SetList(codes);
}

FormParamDdns::~FormParamDdns()
{
    delete ui;
}

bool FormParamDdns::ReadParams(DeviceObject &device)
{
    // Cleared first, so that no value of the camera loaded before survives a failed read.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_DDNS, &m_record, 0, 0) == 0;
}

void FormParamDdns::ShowParams()
{
    // Whole minutes only: 90 seconds show as 1. This must run before ShowFields, which reads
    // m_minutes.
    m_minutes = m_record.times / kSecondsPerMinute;
    ShowFields();
}

bool FormParamDdns::CheckInput()
{
    if (!CheckNumberGiven(ui->lineEdit_serverPort, m_port, tr("The server port in error!"))
        || !CheckNumberGiven(ui->lineEdit_checkInterval, m_interval, tr("The check interval in error!")))
        return false;
    if (!CheckNoCjk({ { ui->lineEdit_domainName, tr("Domain name special characters exist!") },
                      { ui->lineEdit_account, tr("Account special characters exist!") },
                      { ui->lineEdit_password, tr("Password special characters exist!") } }))
        return false;
    // Comes last because the conversion to 16 bits relies on the port having passed the number
    // check above, with its range of 1 to 65535.
    return CheckServicePort(ServicePorts::Page::Ddns, quint16(ui->lineEdit_serverPort->text().toUInt()));
}

void FormParamDdns::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckInput() || !CheckTicked())
        return;
    // Asked before StoreFields, so the answer cannot depend on what storing does to the binder.
    const bool intervalEdited = m_interval->IsTouched();
    StoreFields();
    // An untouched interval keeps its exact seconds: 90 shown as 1 is sent as 90, not 60. A typed
    // 5 is sent as 300.
    if (intervalEdited)
        m_record.times = m_minutes * kSecondsPerMinute;
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_DDNS, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}
