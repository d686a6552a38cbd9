/*
 * Picks an upgrade package and starts the upgrade on the checked cameras. The browse slot tests
 * the chosen file and puts its path in the field only when it is accepted; the upgrade slot takes
 * the path from that field. As a plain QWidget rather than a ParamPage, the page shows and clears
 * its own tips.
 */
#include "device_tools/pages/system/formparamupgrade.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/system/systemform.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/upgradepackage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

FormParamUpgrade::FormParamUpgrade(QWidget *parent)
    : QWidget(parent)
{
    using namespace SystemForm;
    setObjectName(QStringLiteral("FormParamUpgrade"));
    setWindowTitle(QStringLiteral("Form"));
    m_file = Field(this, "lineEdit_update_file", 300);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("toolButton_firmwareUpgrade"));
    browse->setText(tr("Browse..."));
    QPushButton *upgrade = Button(this, "pushButton_firmwareUpgrade", tr("Upgrade Firmware"));
    m_tip = TipLabel(this, 150, true);

    auto *grid = new QGridLayout;
    grid->addWidget(Caption(this, "label_firmwarePath", tr("Package Path:"), 180), 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(Indent(this, "label_2", 180), 1, 0);
    auto *action = new QHBoxLayout;
    action->addWidget(upgrade);
    action->addWidget(m_tip, 1);
    grid->addLayout(action, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addStretch();

    connect(browse, &QToolButton::clicked, this, &FormParamUpgrade::on_toolButton_firmwareUpgrade_clicked);
    connect(upgrade, &QPushButton::clicked, this, &FormParamUpgrade::on_pushButton_firmwareUpgrade_clicked);
}

void FormParamUpgrade::on_toolButton_firmwareUpgrade_clicked()
{
    // The per-user documents folder; a cancelled choice is an empty name, which does not open.
    const QString file = FileChooser::GetOpenFileName(this, tr("Velmora"), AppSettings::DocumentsPath(),
                                                      tr("Update Files (*.dev);;All File (*.*)"));
    // Holds the untranslated text until the tr() below. Each refusing case must set it, since only
    // Accepted returns before the message box; a new Check value without a case would arrive there
    // as null.
    const char *refusal = nullptr;
    switch (UpgradePackage::CheckFile(file)) {
    case UpgradePackage::Check::Unreadable:
        refusal = QT_TR_NOOP("File opening failed!");
        break;
    case UpgradePackage::Check::TooShort:
    case UpgradePackage::Check::TooLarge:
        refusal = QT_TR_NOOP("Failed to parse file!");
        break;
    case UpgradePackage::Check::NotPackage:
        refusal = QT_TR_NOOP("Not upgrade package file!");
        break;
    case UpgradePackage::Check::Accepted:
        // The one place where a choice changes the field: after a refused or cancelled choice the
        // earlier path stays and can still be used.
        m_file->setText(file);
        return;
    }
    ShowMessageBox(tr("Velmora"), tr(refusal), 0, this);
}

void FormParamUpgrade::on_pushButton_firmwareUpgrade_clicked()
{
    // Cameras are tested before the path, so with both missing just the first message appears.
    if (DeviceToolsApp::GetCheckedCount() < 1) {
        ShowMessageBox(tr("Setup Parameters"), tr("Please check the device!"), 0, this);
        return;
    }
    const QString file = m_file->text();
    if (file.isEmpty()) {
        ShowMessageBox(tr("ERROR"), tr("Please select the upgrade package!"), 2, this);
        return;
    }
    // The tip reflects the return value of this call alone, with 0 as success.
    if (DeviceToolsApp::StartUpgradeChecked(file) == 0)
        slot_successTip();
    else
        slot_failedTip();
}

void FormParamUpgrade::slot_defaultTip()
{
    // Leaves the colour as it is; ShowTip sets it anew before the next text.
    m_tip->setText(QString());
}

void FormParamUpgrade::slot_successTip()
{
    ShowTip(true, tr("Configuration success!"));
}

void FormParamUpgrade::slot_failedTip()
{
    ShowTip(false, tr("Configuration failure!"));
}

void FormParamUpgrade::ShowTip(bool success, const QString &text)
{
    // The selector names the label by its object name, so the colour applies only while the label
    // is called label_tipMessage. Success is blue, failure red.
    m_tip->setStyleSheet(success ? QStringLiteral("#label_tipMessage{color:rgb(0,170,255);}")
                                 : QStringLiteral("#label_tipMessage{color:rgb(255,0,0);}"));
    m_tip->setText(text);
    // Passing this as the context drops the pending call if the page is destroyed before the time
    // is up.
    QTimer::singleShot(kTipResetMs, this, &FormParamUpgrade::slot_defaultTip);
}
