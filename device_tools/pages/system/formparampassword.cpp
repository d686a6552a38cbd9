#include "device_tools/pages/system/formparampassword.h"

#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/system/passwordhint.h"
#include "device_tools/popuptip.h"
#include "device_tools/shutdownhold.h"
#include "device_tools/writelog.h"

#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramuser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kParamUser = 54;

// The shared texts, translated in this popup's context.
[[maybe_unused]] const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPassword",
                      "Password length is 9-16 characters and must include letters,numbers and special "
                      "characters (~! @ # $ % ^ & *)"),
};

// Latin-1 bytes of text into a zero-filled field, without a terminator of their own.
void CopyLatin1(char *field, size_t width, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    std::memcpy(field, bytes.constData(), std::min(width, size_t(bytes.size())));
}

// One camera's outcome in the program's log: its address and what became of the change, never the
// password. SetParam's -1 is a request it did not send; the protocol's own codes (no answer, a cut
// or unreadable one) leave open whether the camera took it.
void LogOutcome(const DevicePtr &device, const QString &mac, int result)
{
    const QByteArray ip = device ? device->GetIp().toLatin1() : QByteArrayLiteral("-");
    QByteArray outcome;
    if (!device || (result == -1 && AppStopping::IsSet()))
        outcome = "not sent";
    else if (result == -1)
        outcome = "failed: not logged in, not sent";
    else if (result == NSD_CODE_PERMISSION_CHANGED)
        outcome = "done";
    else if (result >= 0)
        outcome = "failed: code " + QByteArray::number(result);
    else
        outcome = "unknown: no answer, the camera may have taken it";
    WriteLog(__FILE__, __func__, __LINE__, 1, "Batch Set Passwd ip:%s mac:%s %s", ip.constData(),
             mac.toLatin1().constData(), outcome.constData());
}

} // namespace

FormParamPassword::FormParamPassword(QWidget *parent)
    : QWidget(parent)
    , m_host(parent)
{
    BuildForm();
    m_tip = new PopupTip(m_tipLine, this, SLOT(slot_defaultTip()));
    m_hint->hide();
    QMetaObject::connectSlotsByName(this);
}

void FormParamPassword::BuildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(538, 397);
    auto *grid = new QGridLayout(this);
    m_password
        = AddPasswordRow(0, "label_password", tr("Password:"), "lineEdit_password", "pushButton_vewPassword");

    m_hint = new PasswordHint(140, 200);
    grid->addWidget(m_hint, 1, 0, 1, 3);

    m_verify = AddPasswordRow(2, "label_verifyPassword", tr("Enter one more time:"),
                              "lineEdit_verifyPassword", "pushButton_vewVerifyPassword");

    m_tipLine = new QLabel;
    m_tipLine->setObjectName(QStringLiteral("label_tipMessage"));
    m_tipLine->setWordWrap(true);
    m_tipLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tipLine->setMinimumWidth(100);
    grid->addWidget(m_tipLine, 3, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    auto *lead = new QLabel;
    lead->setObjectName(QStringLiteral("label"));
    lead->setMinimumWidth(140);
    buttons->addWidget(lead);
    for (const auto &[name, text] : { std::pair<const char *, QString>("pushButton_confirm", tr("Confirm")),
                                      std::pair<const char *, QString>("pushButton_cancel", tr("Cancel")) }) {
        auto *button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 1, 3);
}

QLineEdit *FormParamPassword::AddPasswordRow(int row, const char *label, const QString &text,
                                             const char *edit, const char *view)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *caption = new QLabel(text);
    caption->setObjectName(QLatin1String(label));
    caption->setMinimumWidth(140);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(edit));
    field->setMaxLength(PageChecks::kPasswordMaxLength);
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumWidth(200);
    auto *button = new QPushButton(tr("View"));
    button->setObjectName(QLatin1String(view));
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(button, row, 2);
    return field;
}

void FormParamPassword::SetDeviceList(const QStringList &macs)
{
    m_macs = macs;
}

bool FormParamPassword::VerifyData()
{
    const QString password = m_password->text();
    if (!PageChecks::IsPasswordAllowed(password)) {
        m_tip->ShowError(tr(PageChecks::kPasswordRuleText));
        m_password->clear();
        m_verify->clear();
        return false;
    }
    if (m_verify->text() != password) {
        m_tip->ShowError(tr("Password inconsistency!"));
        return false;
    }
    if (password == DeviceToolsApp::GetPassword()) {
        m_tip->ShowError(tr("Same as old password!"));
        return false;
    }
    return true;
}

void FormParamPassword::slot_defaultTip()
{
    m_tip->Clear();
}

void FormParamPassword::slot_successTip()
{
    m_tip->ShowGood(tr("Configuration success!"));
}

void FormParamPassword::slot_failedTip()
{
    m_tip->ShowError(tr("Configuration failure!"));
}

void FormParamPassword::on_pushButton_confirm_clicked()
{
    if (m_work.Busy() || !VerifyData())
        return;
    m_work.Start(
        this,
        [macs = m_macs, user = DeviceToolsApp::GetUserName(), password = m_password->text(),
         current = DeviceToolsApp::GetPassword()] { return SendToDevices(macs, user, password, current); },
        [this](bool allTook) {
            if (allTook)
                slot_successTip();
            else
                slot_failedTip();
            CloseWithHost();
        });
}

bool FormParamPassword::SendToDevices(const QStringList &macs, const QString &user, const QString &password,
                                      const QString &current)
{
    NSD_USER_S record;
    std::memset(&record, 0, sizeof(record));
    CopyLatin1(record.name, sizeof(record.name), user);
    CopyLatin1(record.password, sizeof(record.password), password);
    CopyLatin1(record.currentPassword, sizeof(record.currentPassword), current);
    bool allTook = true;
    // A stop waits for the change under way; the cameras after it are not sent one.
    const ShutdownHold hold;
    for (const QString &mac : macs) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (!device) {
            LogOutcome(device, mac, -1);
            continue;
        }
        const int result = AppStopping::IsSet() ? -1 : device->SetParam(kParamUser, &record, 0, 0);
        LogOutcome(device, mac, result);
        if (result != NSD_CODE_PERMISSION_CHANGED)
            allTook = false;
    }
    std::memset(&record, 0, sizeof(record));
    return allTook;
}

void FormParamPassword::on_pushButton_cancel_clicked()
{
    m_hint->hide();
    CloseWithHost();
}

void FormParamPassword::CloseWithHost()
{
    close();
    if (m_host)
        m_host->close();
}

void FormParamPassword::on_lineEdit_password_cursorPositionChanged(int, int)
{
    m_hint->Show(tr(PageChecks::kPasswordRuleText));
}

void FormParamPassword::on_pushButton_vewPassword_pressed()
{
    m_password->setEchoMode(QLineEdit::Normal);
}

void FormParamPassword::on_pushButton_vewPassword_released()
{
    m_password->setEchoMode(QLineEdit::Password);
}

void FormParamPassword::on_pushButton_vewVerifyPassword_pressed()
{
    m_verify->setEchoMode(QLineEdit::Normal);
}

void FormParamPassword::on_pushButton_vewVerifyPassword_released()
{
    m_verify->setEchoMode(QLineEdit::Password);
}
