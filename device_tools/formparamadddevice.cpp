/*
 * Shows the form for adding a camera by IP, port and account, and turns its fields into one
 * hex-encoded record. The add button runs CheckInput, fills an AddDeviceRecord and emits it with
 * the AddDevice signal; the form itself neither logs in nor closes then. The check button only
 * asks whether the address answers. Input errors and outcomes are shown through the one PopupTip,
 * whose text slot_defaultTip clears.
 */
#include "device_tools/formparamadddevice.h"

#include "device_tools/adddevicerecord.h"
#include "device_tools/appsettings.h"
#include "device_tools/ipv4text.h"
#include "device_tools/popupgrid.h"
#include "device_tools/popuptip.h"
#include "device_tools/reachabilitycheck.h"

#include "device_protocol/netsdk_def.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpacerItem>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxPort = 65535;

// Latin-1 carries every character of the text (the record holds Latin-1 bytes).
bool IsLatin1(const QString &text)
{
    // One byte holds code points up to 0xFF: U+00E9 passes, U+4E2D does not. Empty text passes.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Copies at most N bytes and adds no terminating zero; bytes after a shorter text keep what the
// field held before.
template<size_t N> void PutLatin1(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    std::memcpy(field, bytes.constData(), std::min(size_t(bytes.size()), N));
}

} // namespace

FormParamAddDevice::FormParamAddDevice(QWidget *parent)
    : QWidget(parent)
    , m_host(parent)
{
    // Has to come first: the tip needs m_tipLabel, the defaults need the line edits, and
    // connectSlotsByName finds only children that already exist.
    BuildForm();
    m_tip = new PopupTip(m_tipLabel, this, SLOT(slot_defaultTip()));
    m_port->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), m_port));
    m_ip->setText(QStringLiteral("192.168.2.100"));
    m_port->setText(QStringLiteral("80"));
    m_user->setText(QStringLiteral("admin"));
    m_password->setText(AppSettings::DefaultPassword);
    QMetaObject::connectSlotsByName(this);
}

void FormParamAddDevice::BuildForm()
{
    setObjectName(QStringLiteral("FormParamAddDevice"));
    auto *grid = new QGridLayout(this);
    PopupGrid::AddLabel(grid, 0, "label_startIP", tr("Start IP:"));
    m_ip = PopupGrid::AddField<QLineEdit>(grid, 0, 1, "lineEdit_startIP");
    auto *check = new QPushButton(tr("check"));
    // The object name is part of the wiring: connectSlotsByName joins this button to
    // on_pushButton_clicked, so renaming one without the other leaves the button dead.
    check->setObjectName(QStringLiteral("pushButton"));
    grid->addWidget(check, 0, 2);
    PopupGrid::AddLabel(grid, 1, "label_port", tr("Port:"));
    m_port = PopupGrid::AddField<QLineEdit>(grid, 1, 1, "lineEdit_port");
    PopupGrid::AddLabel(grid, 2, "label_username", tr("Username:"));
    m_user = PopupGrid::AddField<QLineEdit>(grid, 2, 1, "lineEdit_username");
    m_user->setMaxLength(kUserMax);
    PopupGrid::AddLabel(grid, 3, "label_password", tr("Password:"));
    m_password = PopupGrid::AddField<QLineEdit>(grid, 3, 1, "lineEdit_password");
    m_password->setMaxLength(kPasswordMax);
    m_password->setEchoMode(QLineEdit::Password);
    PopupGrid::AddLabel(grid, 4, "label");
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(tr("Add"));
    add->setObjectName(QStringLiteral("pushButton_add"));
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 1);
    m_tipLabel = PopupGrid::AddTip(grid, 5, "label_3", "label_configTip");
    // The expanding spacer below the last row takes up spare height, which keeps the rows together
    // at the top.
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 1);
}

bool FormParamAddDevice::CheckInput()
{
    if (!Ipv4Text::IsValid(m_ip->text())) {
        m_tip->ShowError(tr("Start IP error!"));
        return false;
    }
    // A port that is too high is corrected in the field rather than refused: 70000 becomes 65535
    // and the check goes on.
    if (m_port->text().toInt(nullptr, 10) > kMaxPort)
        m_port->setText(QString::number(kMaxPort));
    // Checked before the conversion in PutLatin1, where a character outside Latin-1 would be lost
    // and another account name sent.
    if (!IsLatin1(m_user->text())) {
        m_tip->ShowError(tr("Username special characters exist!"));
        return false;
    }
    if (!IsLatin1(m_password->text())) {
        m_tip->ShowError(tr("Passwords special characters exist!"));
        return false;
    }
    return true;
}

void FormParamAddDevice::on_pushButton_add_clicked()
{
    if (!CheckInput())
        return;
    AddDeviceRecord record;
    // Zeroed first because PutLatin1 writes only the bytes of the text; the rest of each field
    // stays zero.
    std::memset(&record, 0, sizeof record);
    PutLatin1(record.user, m_user->text().left(kUserMax));
    PutLatin1(record.password, m_password->text().left(kPasswordMax));
    record.SetIp(Ipv4Text::ToHostOrder(m_ip->text()));
    record.SetPort(uint16_t(m_port->text().toInt(nullptr, 10)));
    emit AddDevice(record.ToHex());
}

void FormParamAddDevice::on_pushButton_clicked()
{
    if (!Ipv4Text::IsValid(m_ip->text())) {
        m_tip->ShowError(tr("Start IP error!"));
        return;
    }
    CheckOnline(m_ip->text());
}

void FormParamAddDevice::CheckOnline(const QString &ip)
{
    // The answer comes back through the callback, which picks one of the two tip slots.
    ReachabilityCheck::Start(ip, this, [this](bool answers) {
        if (answers)
            slot_deviceOnlineTip();
        else
            slot_deviceNotOnlineTip();
    });
}

void FormParamAddDevice::on_pushButton_cancel_clicked()
{
    close();
    // The host is the parent given to the constructor and may be null; closing it too takes down
    // the window around the form.
    if (m_host)
        m_host->close();
}

// The constructor hands this slot to PopupTip by its text name, so a rename here must be repeated
// in that SLOT().
void FormParamAddDevice::slot_defaultTip()
{
    m_tip->Clear();
}

void FormParamAddDevice::slot_deviceOnlineTip()
{
    m_tip->ShowGood(tr("The IP is online!"));
}

void FormParamAddDevice::slot_deviceNotOnlineTip()
{
    m_tip->ShowError(tr("The IP is not online!"));
}

// Two codes get a message of their own; for the others the number itself replaces %1, so that it
// can still be looked up.
void FormParamAddDevice::slot_addFailedTip(int code)
{
    if (code == NETSDK_ERR_CONNECT)
        m_tip->ShowError(tr("The device is unreachable!"));
    else if (code == NSD_CODE_AUTH_FAILED)
        m_tip->ShowError(tr("Wrong user name or password!"));
    else
        m_tip->ShowError(tr("Login failed! (%1)").arg(code));
}
