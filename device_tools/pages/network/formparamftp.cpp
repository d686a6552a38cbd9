/*
 * Edits the FTP server record that is sent to the ticked cameras, and passes the FTP test's events
 * on to ServiceTestPage. Settings travel from ReadParams into m_record, through the bound fields
 * and back by StoreFields on a save. A test status goes from the poller through the page's own
 * signal to OnFtpTestStatus, which hands it to the base class.
 */
#include "device_tools/pages/network/formparamftp.h"

#include "ui_formparamftp.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

constexpr int kFtpTestCommand = 736;

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamFtp", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamFtp", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamFtp", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamFtp", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamFtp", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamFtp", "Configuration failure!"),
};

// Filled by position: the running, success and failure texts must stay in this order.
const ServiceTestPage::TestTexts kTestTexts = {
    QT_TRANSLATE_NOOP("FormParamFtp", "FTP Testing..."),
    QT_TRANSLATE_NOOP("FormParamFtp", "Ftp test success!"),
    QT_TRANSLATE_NOOP("FormParamFtp", "Ftp test failure!"),
};

} // namespace

// The base class receives the command, the polling thread and the texts that make its general test
// an FTP one.
FormParamFtp::FormParamFtp(QWidget *parent)
    : ServiceTestPage(parent, kFtpTestCommand, std::make_unique<CFtpTestThread>(), kTestTexts)
    , ui(new Ui::FormParamFtp)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    Bind<TextBinder>(ui->lineEdit_serverUrl, PAGE_TEXT(m_record.url));
    Bind<TextBinder>(ui->lineEdit_serverPath, PAGE_TEXT(m_record.path));
    m_port = Bind<NumberBinder>(ui->lineEdit_serverPort, PAGE_FIELD(m_record.port), 1, 65535);
    PageChecks::SetPortField(ui->lineEdit_serverPort);
    Bind<TextBinder>(ui->lineEdit_account, PAGE_TEXT(m_record.user));
    Bind<TextBinder>(ui->lineEdit_password, PAGE_TEXT(m_record.psw), TextBinder::Kind::Password);
    // One character below each field's size, which leaves ASCII text its closing zero byte.
    ui->lineEdit_serverUrl->setMaxLength(int(sizeof m_record.url) - 1);
    ui->lineEdit_serverPath->setMaxLength(int(sizeof m_record.path) - 1);
    ui->lineEdit_account->setMaxLength(int(sizeof m_record.user) - 1);
    ui->lineEdit_password->setMaxLength(int(sizeof m_record.psw));

    connect(this, &FormParamFtp::StopFtpTest, this, &FormParamFtp::OnStopFtpTest);
    // The poller's signal is re-emitted as the page's own, and the next connection handles it. The
    // run number travels along, so a status stays tied to the run that read it.
    connect(&Poller(), &CServiceTestThread::TestStatus, this, &FormParamFtp::FtpTestStatus);
    connect(this, &FormParamFtp::FtpTestStatus, this, &FormParamFtp::OnFtpTestStatus);
}

FormParamFtp::~FormParamFtp()
{
    // The poller is stopped before the widgets go, since a status arriving later would be handled
    // by a page without them.
    Poller().Stop();
    delete ui;
}

bool FormParamFtp::ReadParams(DeviceObject &device)
{
    // Cleared so that a failed read leaves nothing of the camera loaded before.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_FTP, &m_record, 0, 0) == 0;
}

void FormParamFtp::ShowParams()
{
    ShowFields();
}

// The checks stop at the first refusal, so one tip appears at a time, the port's before those of
// the texts.
bool FormParamFtp::CheckParam()
{
    // The path is sent as typed.
    return CheckNumberGiven(ui->lineEdit_serverPort, m_port, tr("The server port in error!"))
        && CheckNoCjk({ { ui->lineEdit_serverUrl, tr("Server url special characters exist!") },
                        { ui->lineEdit_account, tr("Account special characters exist!") },
                        { ui->lineEdit_password, tr("Password special characters exist!") } });
}

void FormParamFtp::on_pushButton_save_clicked()
{
    // A refusal returns before StoreFields, so m_record still holds what it held before the click.
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    StoreFields();
    // One result stands for the whole set of ticked cameras; only 0 shows the success tip.
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_FTP, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}

void FormParamFtp::OnStopFtpTest()
{
    StopTest();
}

void FormParamFtp::OnFtpTestStatus(int status, int run)
{
    TakeTestStatus(status, run);
}

void FormParamFtp::slot_ftpTestTip()
{
    ShowTestingTip();
}
