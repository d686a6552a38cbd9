/*
 * Edits the mail settings of the ticked cameras and gives their mail test its command, texts and
 * poller thread. ReadParams fills m_record, the binders show it, and a save stores the widgets
 * back into it once CheckParam has passed. Test statuses travel from the poller through a signal
 * of the page to TakeTestStatus, so the poller has to stop before the widgets are deleted.
 */
#include "device_tools/pages/network/formparamsmtp.h"

#include "ui_formparamsmtp.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

constexpr int kSmtpTestCommand = 737;

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSmtp", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Port in use!"),
};

// Only marked for translation here; the order is running, success, failure.
const ServiceTestPage::TestTexts kTestTexts = {
    QT_TRANSLATE_NOOP("FormParamSmtp", "Smtp Testing..."),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Smtp test success!"),
    QT_TRANSLATE_NOOP("FormParamSmtp", "Smtp test failure!"),
};

} // namespace

FormParamSmtp::FormParamSmtp(QWidget *parent)
    : ServiceTestPage(parent, kSmtpTestCommand, std::make_unique<CSmtpTestThread>(), kTestTexts)
    , ui(new Ui::FormParamSmtp)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    Bind<TextBinder>(ui->lineEdit_serverAddr, PAGE_TEXT(m_record.hub));
    // The binder is kept because CheckParam needs it to judge the port field.
    m_port = Bind<NumberBinder>(ui->lineEdit_serverPort, PAGE_FIELD(m_record.port), 1, 65535);
    PageChecks::SetPortField(ui->lineEdit_serverPort);
    Bind<TextBinder>(ui->lineEdit_sendEmailAddr, PAGE_TEXT(m_record.addr));
    Bind<TextBinder>(ui->lineEdit_account, PAGE_TEXT(m_record.user));
    Bind<TextBinder>(ui->lineEdit_password, PAGE_TEXT(m_record.psw), TextBinder::Kind::Password);
    Bind<TextBinder>(ui->lineEdit_recEmailAddr, PAGE_TEXT(m_record.recipient_addr));
    Bind<TextBinder>(ui->lineEdit_title, PAGE_TEXT(m_record.title));
    // Ticked only for 1; another value goes back as loaded until the user changes the box.
    Bind<CheckBinder>(ui->checkBox_enableSsl, PAGE_FIELD(m_record.enable_ssl));
    // Taking one off the size of the buffer leaves room for the terminating zero.
    ui->lineEdit_serverAddr->setMaxLength(int(sizeof m_record.hub) - 1);
    ui->lineEdit_sendEmailAddr->setMaxLength(int(sizeof m_record.addr) - 1);
    ui->lineEdit_account->setMaxLength(int(sizeof m_record.user) - 1);
    ui->lineEdit_password->setMaxLength(int(sizeof m_record.psw));
    ui->lineEdit_recEmailAddr->setMaxLength(int(sizeof m_record.recipient_addr) - 1);
    // The title keeps no length limit: a long one is refused with its own message.

    connect(this, &FormParamSmtp::StopSmtpTest, this, &FormParamSmtp::OnStopSmtpTest);
    // Signal is chained to signal, so a status reaches OnSmtpTestStatus by way of the page. Qt
    // queues it when the poller emits from its own thread, and the slot then runs in the page's
    // thread, where widgets may be touched.
    connect(&Poller(), &CServiceTestThread::TestStatus, this, &FormParamSmtp::SmtpTestStatus);
    connect(this, &FormParamSmtp::SmtpTestStatus, this, &FormParamSmtp::OnSmtpTestStatus);
}

FormParamSmtp::~FormParamSmtp()
{
    // Has to come before the delete: a poller still running could report to a page whose widgets
    // are gone.
    Poller().Stop();
    delete ui;
}

bool FormParamSmtp::ReadParams(DeviceObject &device)
{
    // Nothing of an earlier load may remain in the record if the request fails.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_SMTP, &m_record, 0, 0) == 0;
}

void FormParamSmtp::ShowParams()
{
    ShowFields();
}

// The conditions are joined by ||, so the first refusal ends the check and only its message is
// shown. The camera's own ports are asked for last, once the texts have passed.
bool FormParamSmtp::CheckParam()
{
    if (!CheckNumberGiven(ui->lineEdit_serverPort, m_port, tr("The server port in error!"))
        || !CheckNoCjk({ { ui->lineEdit_serverAddr, tr("Server url special characters exist!") },
                         { ui->lineEdit_sendEmailAddr, tr("Sender addr special characters exist!") },
                         { ui->lineEdit_account, tr("Account special characters exist!") },
                         { ui->lineEdit_password, tr("Password special characters exist!") },
                         { ui->lineEdit_recEmailAddr, tr("Recipient addr special characters exist!") } }))
        return false;
    // Measured in UTF-8 bytes, not characters: 31 bytes pass and 32 are refused. Ten Chinese
    // characters of three bytes each make 30 and pass, eleven make 33 and do not.
    if (ui->lineEdit_title->text().toUtf8().size() >= kTitleLimit) {
        slot_failedParamTip(tr("title is too long!"));
        return false;
    }
    // A current camera that is gone or logged out ends here too: its ports cannot be read.
    return CheckServicePort(ServicePorts::Page::Email, quint16(ui->lineEdit_serverPort->text().toUInt()));
}

void FormParamSmtp::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    // Stored only after the checks, so refused input does not get into m_record.
    StoreFields();
    // One result stands for the whole set of ticked cameras, and only 0 is shown as success.
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_SMTP, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}

// This slot and the two after it only forward to inherited methods, which do the work of the test.
void FormParamSmtp::OnStopSmtpTest()
{
    StopTest();
}

void FormParamSmtp::OnSmtpTestStatus(int status, int run)
{
    TakeTestStatus(status, run);
}

void FormParamSmtp::slot_smtpTestTip()
{
    ShowTestingTip();
}
