// The Search tab's form: discovery with the common account on the chosen network card, "Clean",
// the preview options and the current device. The device list is in formtabsearch_list.cpp.
#include "device_tools/formtabsearch.h"
#include "ui_formtabsearch.h"

#include "device_tools/addthread.h"
#include "device_tools/appsettings.h"
#include "device_tools/closeallsubnetthread.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/openallsubnetthread.h"
#include "device_tools/rebootthread.h"
#include "device_tools/resetthread.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/upgradepackage.h"
#include "device_tools/upgradethread.h"

#include "device_protocol/netsdk.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMenu>
#include <QMimeData>
#include <QNetworkInterface>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>

#include <mutex>

namespace {

// Pause between the stop call and the slot that finishes Stop or Clean. The single-shot timer lets
// the click handler return to the event loop first.
constexpr int kButtonSwitchDelayMs = 10;
const QString kAllAddresses = QStringLiteral("0.0.0.0");

} // namespace

FormTabSearch::FormTabSearch(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormTabSearch)
    , m_resetThread(std::make_unique<CResetThread>())
    , m_rebootThread(std::make_unique<CRebootThread>())
    , m_openAllSubnetThread(std::make_unique<COpenAllSubnetThread>())
    , m_closeAllSubnetThread(std::make_unique<CCloseAllSubnetThread>())
    , m_upgradeThread(std::make_unique<CUpgradeThread>())
    , m_addThread(std::make_unique<CAddThread>())
{
    // The code generated by uic connects slots by name here, so each on_<object>_<signal> slot
    // depends on its exact spelling: renaming a widget or a slot silently disconnects it.
    ui->setupUi(this);
    setAcceptDrops(true);
    ui->lineEdit_usr->setText(AppSettings::User);
    ui->lineEdit_pwd->setText(AppSettings::Password);
    InitDeviceList();
    InitFromConfig();
    m_bindAddress = kAllAddresses;
}

FormTabSearch::~FormTabSearch()
{
    // Each wait blocks until that worker's run has ended, because destroying a QThread that is
    // still running aborts the program. The add thread is destroyed explicitly so that it goes
    // while ui still exists; as a plain member it would outlive the delete below.
    m_resetThread->wait();
    m_rebootThread->wait();
    m_openAllSubnetThread->wait();
    m_closeAllSubnetThread->wait();
    m_upgradeThread->wait();
    m_addThread.reset();
    delete ui;
}

void FormTabSearch::InitFromConfig()
{
    // Without a stored package the field holds a folder, which also serves as the starting point
    // of the file dialog. Pressing upgrade with the folder still there ends in "File opening
    // failed!", since QFile cannot open a directory.
    ui->lineEdit_update_file->setText(AppSettings::UpgradeFilePath.isEmpty()
                                          ? DeviceToolsApp::GetDocumentsPath()
                                          : AppSettings::UpgradeFilePath);
    ui->checkBox_hwDecode->setChecked(AppSettings::IsHWDecode);
    ui->checkBox_openAudio->setChecked(AppSettings::IsOpenAudio);
    ui->checkBox_originalScale->setChecked(AppSettings::IsOriginalScale);
    InitNetCards();
    UpdateTotalCount();
}

// Rebuilds the list from the interfaces present now and then reselects the entry for
// m_bindAddress. Clearing the box loses the user's pick, so a caller that needs it must read it
// into m_bindAddress first.
void FormTabSearch::InitNetCards()
{
    QComboBox *cards = ui->comboBox_netCard;
    cards->clear();
    cards->addItem(tr("All NetCards"), kAllAddresses);
    // Both flags must be set: an adapter that is up but has no running link masks to IsUp alone,
    // differs from wanted and is skipped.
    const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        if (nic.hardwareAddress().isEmpty() || (nic.flags() & wanted) != wanted
            || (nic.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol
                || address.toString() == QLatin1String("127.0.0.1"))
                continue;
            // One entry per IPv4 address, so a card with two addresses appears twice. The label is
            // for display; the bare address in the item data is what gets bound and compared.
            cards->addItem(QStringLiteral("[%1] %2").arg(nic.humanReadableName(), address.toString()),
                           address.toString());
        }
    }
    // If the bound address has disappeared, nothing matches and the box stays on "All NetCards",
    // the entry selected when it was added to the empty box.
    for (int i = 0; i < cards->count(); ++i) {
        if (cards->itemData(i).toString() == m_bindAddress)
            cards->setCurrentIndex(i);
    }
}

QString FormTabSearch::GetUser() const
{
    return ui->lineEdit_usr->text();
}

QString FormTabSearch::GetPassword() const
{
    return ui->lineEdit_pwd->text();
}

void FormTabSearch::on_pushButton_search_clicked()
{
    const QString user = GetUser();
    const QString password = GetPassword();
    AppSettings::User = user;
    AppSettings::Password = password;
    AppSettings::Save();

    // Disabled first: the pending reports processed here must not let a second click in.
    ui->pushButton_search->setEnabled(false);
    QCoreApplication::processEvents();

    // The button's caption is the search state: there is no separate flag, so whatever changes the
    // caption also decides which branch the next click takes. The comparison must use the same
    // translated text as the slots that set it.
    if (ui->pushButton_search->text() == tr("Start Search")) {
        // The old search is stopped before the devices are removed, and the account and bind
        // address are set before the new search starts.
        DeviceToolsApp::Instance().StopSearch();
        DeviceToolsApp::RemoveAllDevice();
        DeviceToolsApp::SetAccount(user, password);
        m_bindAddress = ui->comboBox_netCard->currentData().toString();
        DeviceToolsApp::SetBindAddress(m_bindAddress);
        DeviceToolsApp::StartSearch(true);
        // Runs after m_bindAddress has taken the chosen card, so the refreshed list selects that
        // card again.
        InitNetCards();
        ui->pushButton_search->setText(tr("Stop Search"));
        ui->pushButton_search->setEnabled(true);
        ui->checkBox_deviceAll->setChecked(false);
        QCoreApplication::processEvents();
    } else {
        // The button stays disabled until slot_showStartSearchButton runs, so a new search cannot
        // be started from it in between.
        NETSDK_StopSearch();
        QTimer::singleShot(kButtonSwitchDelayMs, this, &FormTabSearch::slot_showStartSearchButton);
    }
    ShowCredentialNotice();
}

// Where no credential store answers, the password lasts for this run only: said once.
void FormTabSearch::ShowCredentialNotice()
{
    const QString notice = AppSettings::TakeCredentialNotice();
    if (!notice.isEmpty())
        ShowMessageBox(tr("Information"), notice, 0, this);
}

void FormTabSearch::slot_showStartSearchButton()
{
    ui->pushButton_search->setText(tr("Start Search"));
    ui->pushButton_search->setEnabled(true);
    QCoreApplication::processEvents();
}

void FormTabSearch::slot_showStopSearchButton()
{
    ui->pushButton_search->setText(tr("Stop Search"));
    QCoreApplication::processEvents();
}

// Works in two steps: the search is stopped here, and the list is emptied in slot_cleanSearchObj
// after the delay. The Clean button is disabled in between, so a second click cannot queue another
// removal.
void FormTabSearch::on_pushButton_clean_clicked()
{
    ui->checkBox_deviceAll->setChecked(false);
    ui->pushButton_clean->setEnabled(false);
    NETSDK_StopSearch();
    QTimer::singleShot(kButtonSwitchDelayMs, this, &FormTabSearch::slot_cleanSearchObj);
}

void FormTabSearch::slot_cleanSearchObj()
{
    DeviceToolsApp::RemoveAllDevice();
    ui->pushButton_clean->setEnabled(true);
    // Clean has stopped any search, so the caption must return to "Start Search"; otherwise the
    // next click would take the stop branch.
    slot_showStartSearchButton();
}

// Reacts to clicked, which setChecked does not emit, so loading the options in InitFromConfig does
// not write the settings back.
void FormTabSearch::on_checkBox_hwDecode_clicked(bool checked)
{
    AppSettings::IsHWDecode = checked;
    AppSettings::Save();
}

void FormTabSearch::on_checkBox_openAudio_clicked(bool checked)
{
    AppSettings::IsOpenAudio = checked;
    AppSettings::Save();
}

void FormTabSearch::on_checkBox_originalScale_clicked(bool checked)
{
    AppSettings::IsOriginalScale = checked;
    AppSettings::Save();
}

void FormTabSearch::on_treeView_clicked(const QModelIndex &index)
{
    QString mac;
    {
        // The lock covers only the cell read. It is released before SetCurrentMac, so code reached
        // from there may take the non-recursive list lock itself.
        std::lock_guard<std::mutex> lock(m_listLock);
        if (const QStandardItem *cell = m_model->item(index.row(), ColMac))
            mac = cell->text();
    }
    if (index.isValid())
        DeviceToolsApp::SetCurrentMac(mac);
}

void FormTabSearch::SyncCurrentDevice()
{
    const QString mac = DeviceToolsApp::GetCurrentMac();
    std::lock_guard<std::mutex> lock(m_listLock);
    int row = FindRow(mac);
    // Falling back to row 0 only moves the view's selection. setCurrentIndex emits no clicked
    // signal, so on_treeView_clicked does not run and does not make that row the application's
    // current device.
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0)
        ui->treeView->setCurrentIndex(m_model->index(row, ColMac));
}

void FormTabSearch::on_pushButton_allSubnet_clicked()
{
    QMenu menu(this);
    connect(menu.addAction(tr("Enable")), &QAction::triggered, this, &FormTabSearch::slot_openAllSbunet);
    connect(menu.addAction(tr("Disable")), &QAction::triggered, this, &FormTabSearch::slot_closeAllSbunet);
    // exec blocks until the menu closes, which keeps the stack-allocated menu and its actions
    // alive while the chosen slot runs.
    menu.exec(QCursor::pos());
}

void FormTabSearch::on_pushButton_batchReset_clicked()
{
    RunBatch(*m_resetThread, tr("Do you want to reset?"));
}

void FormTabSearch::on_pushButton_batchReboot_clicked()
{
    RunBatch(*m_rebootThread, tr("Do you want to reboot?"));
}

void FormTabSearch::slot_openAllSbunet()
{
    RunBatch(*m_openAllSubnetThread, tr("Do you want to open all subnet onvif?"));
}

void FormTabSearch::slot_closeAllSbunet()
{
    RunBatch(*m_closeAllSubnetThread, tr("Do you want to close all subnet onvif?"));
}

// Asks first and reads the ticks afterwards, so the batch uses the ticks as they stand once the
// question is answered. An answer of 1 drops the batch; an empty selection or a worker still busy
// with its last task ends with a message and leaves that worker untouched.
void FormTabSearch::RunBatch(CBatchCommandThread &worker, const QString &question)
{
    if (ShowMessageBox(tr("Warning"), question, 3, this) == 1)
        return;
    const QStringList macs = TickedRegisteredMacs();
    if (macs.isEmpty()) {
        ShowMessageBox(tr("ERROR"), tr("Please check the device!"), 0, this);
        return;
    }
    if (worker.isRunning()) {
        ShowMessageBox(tr("Warning"), tr("Last task not completed!"), 1, this);
        return;
    }
    worker.SetDevices(macs);
}

// Works in two passes: MACs of ticked rows are copied under the list lock, then looked up after
// its release, so GetDeviceObject is not called with the lock held. With three rows ticked and one
// camera no longer registered, two MACs come back, in row order.
QStringList FormTabSearch::TickedRegisteredMacs()
{
    QStringList ticked;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QStandardItem *tick = m_model->item(row, ColIndex);
            const QStandardItem *macCell = m_model->item(row, ColMac);
            if (tick && tick->checkState() == Qt::Checked && macCell)
                ticked << macCell->text();
        }
    }
    QStringList macs;
    for (const QString &mac : qAsConst(ticked)) {
        if (DeviceToolsApp::GetDeviceObject(mac))
            macs << mac;
    }
    return macs;
}

void FormTabSearch::on_toolButton_firmwareUpgrade_clicked()
{
    const QString file = FileChooser::GetOpenFileName(this, tr("Velmora"), ui->lineEdit_update_file->text(),
                                                      tr("Update Files (*.dev);;All File (*.*)"));
    // Only an accepted package reaches SetUpgradeFile; the other results leave the field and the
    // stored path as they were. An unreadable file returns without a message.
    switch (UpgradePackage::CheckFile(file)) {
    case UpgradePackage::Check::Unreadable:
        return;
    case UpgradePackage::Check::TooShort:
    case UpgradePackage::Check::TooLarge:
        ShowMessageBox(tr("Velmora"), tr("Failed to parse file!"), 1, this);
        return;
    case UpgradePackage::Check::NotPackage:
        ShowMessageBox(tr("Velmora"), tr("Not upgrade package file!"), 1, this);
        return;
    case UpgradePackage::Check::Accepted:
        break;
    }
    SetUpgradeFile(file);
}

void FormTabSearch::on_pushButton_firmwareUpgrade_clicked()
{
    // Writes the ticks into the devices' flags, which matters because Start below receives only
    // the file and no MACs. With nothing ticked the call has already told the user, hence the
    // silent return.
    if (SyncTicksToDevices() == 0)
        return;
    const QString file = ui->lineEdit_update_file->text();
    if (file.isEmpty()) {
        ShowMessageBox(tr("ERROR"), tr("Please select the upgrade package!"), 0, this);
        return;
    }
    // Opened only to prove the file can be read before the worker is started, then closed again.
    QFile package(file);
    if (!package.open(QIODevice::ReadOnly)) {
        ShowMessageBox(tr("Velmora"), tr("File opening failed!"), 1, this);
        return;
    }
    package.close();
    m_upgradeThread->Start(file);
}

void FormTabSearch::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QList<QUrl> urls = data && data->hasUrls() ? data->urls() : QList<QUrl>();
    // Accepts exactly one local file with the suffix dev in either case: "fw.DEV" passes, while
    // "fw.zip" or two files are refused. A URL that is not a local file gives an empty path, so
    // its suffix does not match.
    if (urls.size() == 1 && QFileInfo(urls.first().toLocalFile()).suffix().toLower() == QLatin1String("dev"))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FormTabSearch::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.size() != 1)
        return;
    SetUpgradeFile(urls.first().toLocalFile());
    event->acceptProposedAction();
}

// Shared by the file dialog and the drop. Saving at once lets InitFromConfig show the same path at
// the next start.
void FormTabSearch::SetUpgradeFile(const QString &file)
{
    ui->lineEdit_update_file->setText(file);
    AppSettings::UpgradeFilePath = file;
    AppSettings::Save();
}
