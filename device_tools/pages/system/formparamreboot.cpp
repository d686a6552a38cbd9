/*
 * Builds a one-button page that asks first and then sends the reboot command to the checked
 * cameras, showing one success or failure tip for the whole call. The click slot does all the
 * work, and the page keeps no state between clicks.
 */
#include "device_tools/pages/system/formparamreboot.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/showmessagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormParamReboot::FormParamReboot(QWidget *parent)
    : ParamPage(parent)
{
    setObjectName(QStringLiteral("FormParamReboot"));
    setWindowTitle(QStringLiteral("Form"));
    auto *indent = new QLabel(this);
    indent->setObjectName(QStringLiteral("label"));
    indent->setMinimumWidth(120);
    indent->setIndent(9);
    m_reboot = new QPushButton(tr("reboot"), this);
    m_reboot->setObjectName(QStringLiteral("pushButton_reboot"));
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("label_tipMessage"));
    m_tip->setMinimumWidth(200);
    m_tip->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(indent);
    row->addWidget(m_reboot);
    row->addWidget(m_tip);
    row->addStretch();
    auto *page = new QVBoxLayout(this);
    page->addLayout(row);
    page->addStretch();
    SetTipLine(m_tip);
    connect(m_reboot, &QPushButton::clicked, this, &FormParamReboot::on_pushButton_reboot_clicked);
}

void FormParamReboot::on_pushButton_reboot_clicked()
{
    // An answer of 1 ends the action here; any other value goes on to the reboot.
    if (ShowMessageBox(tr("Warning"), tr("Do you want to reboot?"), 3, this) == 1)
        return;
    DeviceState state = DeviceState::Absent;
    // The page's current camera must be Ready, although the command goes to the checked ones. If
    // it is not, the click ends without a tip from this slot.
    FindDevice(GetMac(), &state);
    if (state != DeviceState::Ready)
        return;
    if (DeviceToolsApp::CommandToChecked(kRebootCommand, nullptr, nullptr, 0, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}

void FormParamReboot::slot_successTip()
{
    ShowTip(m_tip, true, tr("Reboot success!"));
}

void FormParamReboot::slot_failedTip()
{
    ShowTip(m_tip, false, tr("Reboot failure!"));
}
