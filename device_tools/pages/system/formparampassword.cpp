/*
 * Takes a new login password, typed twice, and sends it to the listed cameras from a worker.
 * Confirm passes VerifyData, claims a process-wide flag, copies the cameras and logins, and hands
 * SendToDevices to m_work; the bool it returns picks the tip, and the popup closes with its host.
 * The worker shares the outcome list with the window but touches no widget. Until the work is done
 * Cancel does nothing, and the event filter refuses to close the host unless the program is
 * stopping.
 */
#include "device_tools/pages/system/formparampassword.h"

#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/system/passwordhint.h"
#include "device_tools/pages/system/passwordoutcomes.h"
#include "device_tools/popuptip.h"
#include "device_tools/shutdownhold.h"
#include "device_tools/titlebar.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramuser.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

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
    // A text shorter than the field keeps the record's zeros behind it; one as long or longer is
    // cut to the width and leaves no zero at the end. The caller has to clear the record first.
    const QByteArray bytes = text.toLatin1();
    std::memcpy(field, bytes.constData(), std::min(width, size_t(bytes.size())));
}

// What became of one camera's change, never the password. SetParam's -1 is a request it did not
// send; the protocol tells a request never sent from one whose answer did not come, which leaves
// open whether the camera took it.
QByteArray Outcome(int result, int notSent)
{
    // The order matters: during a stop, -1 means a camera passed over, not a failure, so this test
    // comes before the general one for -1.
    if (result == -1 && AppStopping::IsSet())
        return "not sent";
    if (result == -1 || notSent == NSD_NOT_SENT_NO_SESSION)
        return "failed: not sent (no login session)";
    if (notSent == NSD_NOT_SENT_NO_CONNECTION)
        return "failed: not sent (no connection)";
    // The one result that counts as a change made. Any other from 0 up is logged with its number;
    // negative values other than -1 are left as unknown.
    if (result == NSD_CODE_PERMISSION_CHANGED)
        return "done";
    if (result >= 0)
        return "failed: code " + QByteArray::number(result);
    return PasswordOutcomes::kUnknown;
}

// The batch under way in the process: a second one is refused, not queued.
std::atomic<bool> s_batchUnderWay { false };
// Gives the flag back when its last owner goes. It may be made only after the flag was won: on the
// refused path its destructor would free the slot of the batch still running.
struct BatchSlot
{
    ~BatchSlot() { s_batchUnderWay = false; }
};

} // namespace

FormParamPassword::FormParamPassword(QWidget *parent)
    : QWidget(parent)
    , m_host(parent)
{
    BuildForm();
    // BuildForm comes first because it makes the label handed over here. The slot is given as
    // text, so renaming the method still compiles but breaks the link.
    m_tip = new PopupTip(m_tipLine, this, SLOT(slot_defaultTip()));
    m_hint->hide();
    if (parent)
        parent->installEventFilter(this);
    // Links slots such as on_pushButton_confirm_clicked to the child of that object name, so the
    // form must be finished. A renamed child loses its slot without a compile error; even the
    // spelling vew has to match on both sides.
    QMetaObject::connectSlotsByName(this);
}

void FormParamPassword::BuildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(538, 397);
    // Installed on the popup at once, because AddPasswordRow gets the grid back through layout()
    // and casts it unchecked.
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
    // The buttons become children of the popup only here, when their row joins its layout;
    // connectSlotsByName could not find them before.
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
    // A password outside the rule empties both fields; the two refusals below keep what was typed.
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
    // exchange sets the flag and returns its old value in one atomic step: the winner gets false,
    // while a second popup gets true and leaves without touching the flag.
    if (s_batchUnderWay.exchange(true)) {
        slot_failedTip();
        return;
    }
    auto batch = std::make_shared<BatchSlot>();
    QVector<PasswordOutcomes::Camera> cameras;
    for (const QString &mac : qAsConst(m_macs)) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        cameras.append({ mac.toLatin1(), device ? device->GetIp().toLatin1() : QByteArrayLiteral("-") });
    }
    auto outcomes = std::make_shared<PasswordOutcomes>(std::move(cameras));
    // Taken before the thread runs: a stop waits for the change under way, and the cameras after it
    // are not sent one; an end that waits no longer leaves their lines.
    auto hold = std::make_shared<ShutdownHold>([outcomes] { outcomes->Cut(); });
    SetHostClosable(false);
    // The captures are copies made here, so the worker reads no widget. The work's body does not
    // use hold or batch; capturing them keeps the shutdown hold and the batch flag for as long as
    // the work function lives.
    m_work.Start(
        this,
        [outcomes, hold, batch, user = DeviceToolsApp::GetUserName(), password = m_password->text(),
         current = DeviceToolsApp::GetPassword()] {
            return SendToDevices(*outcomes, user, password, current);
        },
        [this](bool allTook) {
            SetHostClosable(true);
            if (allTook)
                slot_successTip();
            else
                slot_failedTip();
            // The host's close gets past eventFilter only if Busy() is already false here or the
            // program is stopping.
            CloseWithHost();
        });
}

bool FormParamPassword::SendToDevices(PasswordOutcomes &outcomes, const QString &user,
                                      const QString &password, const QString &current)
{
    NSD_USER_S record;
    std::memset(&record, 0, sizeof(record));
    CopyLatin1(record.name, sizeof(record.name), user);
    CopyLatin1(record.password, sizeof(record.password), password);
    CopyLatin1(record.currentPassword, sizeof(record.currentPassword), current);
    bool allTook = true;
    for (int index = 0; index < outcomes.Count(); ++index) {
        // Looked up again for each camera, as one may have left the registry since the batch was
        // put together.
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(QString::fromLatin1(outcomes.At(index).mac));
        if (!device) {
            // Leaves allTook alone: with two cameras that take the change and one unregistered,
            // the result is still true.
            outcomes.Write(index, AppStopping::IsSet() ? "not sent" : "failed: not sent (not registered)");
            continue;
        }
        outcomes.Begin(index);
        const int result = AppStopping::IsSet() ? -1 : device->SetParam(kParamUser, &record, 0, 0);
        // NETSDK_SetParamNotSent is asked only when the result is not -1. For -1, NSD_SENT just
        // fills the argument, since Outcome settles that case before it looks there.
        outcomes.Write(index, Outcome(result, result == -1 ? NSD_SENT : NETSDK_SetParamNotSent()));
        if (result != NSD_CODE_PERMISSION_CHANGED)
            allTook = false;
    }
    std::memset(&record, 0, sizeof(record));
    return allTook;
}

void FormParamPassword::on_pushButton_cancel_clicked()
{
    if (m_work.Busy())
        return;
    m_hint->hide();
    CloseWithHost();
}

bool FormParamPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Its batch keeps the popup, whatever asks the window to close; a stop still closes it.
    if (watched == m_host && event->type() == QEvent::Close && m_work.Busy() && !AppStopping::IsSet()) {
        // Both steps are needed: ignore() marks the close as refused, and returning true keeps the
        // event from the host's own handler, which could accept it.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FormParamPassword::SetHostClosable(bool closable)
{
    // A host of another type keeps its button, and eventFilter alone holds it open; without a host
    // the cast gives null and nothing happens.
    if (auto *frame = qobject_cast<FramelessWindow *>(m_host.data()))
        frame->titleBar()->closeButton()->setEnabled(closable);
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
