// The Search tab's row menu, live view and popups (IP assignment, add, talk, password,
// information, customisation).
#include "device_tools/formtabsearch.h"
#include "ui_formtabsearch.h"

#include "device_tools/adddevicerecord.h"
#include "device_tools/addthread.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formparamadddevice.h"
#include "device_tools/formparamipconfig.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/ipv4text.h"
#include "device_tools/pages/export/formparamcustomer.h"
#include "device_tools/pages/system/formparaminformation.h"
#include "device_tools/pages/system/formparampassword.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/formparamtalk.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/videobox.h"

#include "device_protocol/paramsys.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QPair>
#include <QStandardItemModel>
#include <QUrl>

#include <mutex>

namespace {

constexpr int kRebootCommand = 701;
constexpr int kResetCommand = 702;
const QSize kVideoWindowSize(704, 576);
// The layout used for a double-click. The menu's "1" and "2x2" entries carry the same flag; the
// cell count passed with it tells them apart.
const QString kSingleLayout = QStringLiteral("1_4");

} // namespace

// The five lists run in parallel: position i in each describes cell i. Append through this method
// only, so that their lengths stay equal.
void FormTabSearch::VideoCells::Add(const QString &ip, int port, int streams, int channelCount, int channel)
{
    ips << ip;
    ports << port;
    streamCounts << streams;
    channelCounts << channelCount;
    channels << channel;
}

void FormTabSearch::VideoCells::AddCamera(const QString &mac, const QString &ip)
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    // A camera that is unknown or not logged in adds no cell, so there can be fewer cells than
    // ticked rows.
    if (!device || !device->IsLogin())
        return;
    const NSD_SYS_INFO_S info = device->GetSysInfo();
    const int port = device->GetRtspPort();
    // A device with more than one channel takes two cells, for channels 1 and 2, each entered with
    // a channel count of 1.
    if (info.channelnum > 1) {
        Add(ip, port, info.streamnum, 1, 1);
        Add(ip, port, info.streamnum, 1, 2);
    } else {
        // Here the reported channel count is passed on unchanged, so a 0 from the device arrives
        // as 0.
        Add(ip, port, info.streamnum, info.channelnum, 1);
    }
}

// Null before the first opening and again once the popup is destroyed, since the member is a
// QPointer. The same holds for the five accessors that follow; test the result before use.
FormParamIPConfig *FormTabSearch::ipConfigPopup() const
{
    return m_ipConfig;
}

FormParamTalk *FormTabSearch::talkPopup() const
{
    return m_talk;
}

FormParamPassword *FormTabSearch::passwordPopup() const
{
    return m_password;
}

FormParamAddDevice *FormTabSearch::addDevicePopup() const
{
    return m_addDevice;
}

FormParamInformation *FormTabSearch::informationPopup() const
{
    return m_information;
}

FormParamCustomer *FormTabSearch::customerPopup() const
{
    return m_customer;
}

FormParamVideoView *FormTabSearch::videoView() const
{
    return m_videoView;
}

FramelessWindow *FormTabSearch::videoWindow() const
{
    return m_videoWindow;
}

// ---- Row menu ----

QMenu *FormTabSearch::BuildContextMenu(const QPoint &pos)
{
    // Remembered for the menu's slots, which read the clicked row through ContextText. Each new
    // request overwrites it, even one that hits no row.
    m_contextIndex = ui->treeView->indexAt(pos);
    if (m_contextIndex.row() < 0 || m_contextIndex.column() < 0 || !m_contextIndex.model())
        return nullptr;
    // Created without a parent, so the caller has to delete it. The submenu and the actions go
    // with it.
    auto *menu = new QMenu;
    connect(menu->addAction(tr("Web")), &QAction::triggered, this, &FormTabSearch::intoWeb);
    menu->addSeparator();
    connect(menu->addAction(tr("Reboot")), &QAction::triggered, this, &FormTabSearch::reboot);
    connect(menu->addAction(tr("Reset")), &QAction::triggered, this, &FormTabSearch::reset);
    menu->addSeparator();
    // The second argument tells translators which "Information" is meant. It is part of the
    // lookup, so it has to match the one used for the window title in information().
    connect(menu->addAction(tr("Information", "device information window")), &QAction::triggered, this,
            &FormTabSearch::information);
    connect(menu->addAction(tr("Customization")), &QAction::triggered, this,
            &FormTabSearch::customerInformation);
    menu->addSeparator();
    QMenu *copy = menu->addMenu(tr("Copy"));
    connect(copy->addAction(tr("Copy OriginMAC")), &QAction::triggered, this, &FormTabSearch::copyOriginMac);
    connect(copy->addAction(tr("Copy MAC")), &QAction::triggered, this, &FormTabSearch::copyMac);
    connect(copy->addAction(tr("Copy Serial")), &QAction::triggered, this, &FormTabSearch::copySerial);
    connect(copy->addAction(tr("Copy Version")), &QAction::triggered, this, &FormTabSearch::copyVersion);
    connect(copy->addAction(tr("Copy All")), &QAction::triggered, this, &FormTabSearch::copyAllInfo);
    menu->addSeparator();
    return menu;
}

void FormTabSearch::contextMenu(const QPoint &pos)
{
    QMenu *menu = BuildContextMenu(pos);
    if (!menu)
        return;
    // Changing window flags hides a widget that is already visible, so this comes before exec().
    menu->setWindowFlags(menu->windowFlags() | Qt::Popup | Qt::WindowStaysOnTopHint);
    menu->raise();
    // Blocks until the menu closes. The slot of the chosen entry runs before it returns, while
    // m_contextIndex still names the clicked row.
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

// Gives an empty string when the cell is missing, and also when no row was clicked, because row -1
// has no items.
QString FormTabSearch::ContextText(int column) const
{
    const QStandardItem *cell = m_model->item(m_contextIndex.row(), column);
    return cell ? cell->text() : QString();
}

// Only a dotted address from the row becomes the host: the text comes from an unauthenticated
// discovery answer.
void FormTabSearch::intoWeb()
{
    const QString ip = ContextText(ColIp);
    if (!Ipv4Text::IsValid(ip))
        return;
    QUrl url;
    // Scheme, host and port are set as separate parts, so no text from the row is parsed as a URL.
    // A port text that is not a number becomes 0.
    url.setScheme(QStringLiteral("http"));
    url.setHost(ip);
    url.setPort(ContextText(ColHttpPort).toInt());
    QDesktopServices::openUrl(url);
}

void FormTabSearch::reboot()
{
    ContextCommand(kRebootCommand, nullptr, nullptr, 0, tr("Reboot Successful"), tr("Failure to reboot"));
}

void FormTabSearch::reset()
{
    // Differs from reboot in passing empty strings instead of null pointers, and 1 as the reboot
    // flag.
    ContextCommand(kResetCommand, "", "", 1, tr("Reset Successful,ready to reboot"), tr("Failure to reset"));
}

// Shared by reboot and reset. Without a logged-in device nothing is sent and the Status text stays
// as it was.
void FormTabSearch::ContextCommand(int command, const char *param, const char *keep, int rebootFlag,
                                   const QString &done, const QString &failed)
{
    const QString mac = ContextText(ColMac);
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device || !device->IsLogin())
        return;
    // The device is called before SetStatusText takes the list lock, so a slow answer does not
    // hold up other users of the list. A result of 0 selects done, anything else failed.
    const int result = device->DeviceCommand(command, param, keep, 0, rebootFlag, 0);
    // Addressed by MAC, not by the clicked row, as the row may have moved or gone while the
    // command ran.
    SetStatusText(mac, result == 0 ? done : failed);
}

// Takes m_listLock itself, so a caller must not already hold it. The text is dropped if the row
// has been removed in the meantime.
void FormTabSearch::SetStatusText(const QString &mac, const QString &text)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const int row = FindRow(mac);
    if (row < 0)
        return;
    if (QStandardItem *cell = m_model->item(row, ColStatus))
        cell->setText(text);
    else
        m_model->setItem(row, ColStatus, new QStandardItem(text));
}

void FormTabSearch::information()
{
    const QString mac = ContextText(ColMac);
    // While an information window is open, choosing this for another camera changes nothing:
    // OpenPopup returns before the hand-over, so the open popup keeps its MAC.
    OpenPopup(m_information, tr("Information", "device information window"), QSize(1280, 720), false,
              [&mac](FormParamInformation *popup) { popup->SetMac(mac); });
}

void FormTabSearch::customerInformation()
{
    const QString mac = ContextText(ColMac);
    OpenPopup(m_customer, tr("Customization"), QSize(1280, 720), false,
              [&mac](FormParamCustomer *popup) { popup->SetMac(mac); });
}

void FormTabSearch::CopyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void FormTabSearch::copyOriginMac()
{
    const QString mac = ContextText(ColMac);
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    // Copies the device object's own MAC text, which need not be written like the key in the list.
    // If the device is no longer registered, the row's text is used.
    CopyToClipboard(device ? device->GetMacText() : mac);
}

void FormTabSearch::copyMac()
{
    CopyToClipboard(ContextText(ColMac));
}

void FormTabSearch::copySerial()
{
    CopyToClipboard(ContextText(ColSn));
}

void FormTabSearch::copyVersion()
{
    CopyToClipboard(ContextText(ColSoftwareVersion));
}

void FormTabSearch::copyAllInfo()
{
    // Index and Status are not copied. Each label is tied to its column here, so the order can
    // change without touching the loop.
    const struct
    {
        const char *label;
        int column;
    } fields[] = {
        { QT_TR_NOOP("IP:"), ColIp },
        { QT_TR_NOOP("HTTP Port:"), ColHttpPort },
        { QT_TR_NOOP("Mode:"), ColModel },
        { QT_TR_NOOP("Software Version:"), ColSoftwareVersion },
        { QT_TR_NOOP("Mac:"), ColMac },
        { QT_TR_NOOP("SN:"), ColSn },
        { QT_TR_NOOP("Device name:"), ColDeviceName },
        { QT_TR_NOOP("Running time:"), ColRunningTime },
        { QT_TR_NOOP("Machine type:"), ColMachineType },
        { QT_TR_NOOP("PTZ type:"), ColPtzType },
        { QT_TR_NOOP("AF version:"), ColAfVersion },
    };
    QString line;
    for (const auto &field : fields)
        line += tr(field.label) + ContextText(field.column) + QStringLiteral("    ");
    CopyToClipboard(line);
}

// ---- Popups for the ticked cameras ----

QStringList FormTabSearch::SyncTicksForPopup(TickRule rule, int *ticked)
{
    // The two results differ: macs holds every ticked row with a MAC cell, while *ticked counts
    // only those whose device exists and meets the rule. Three ticked rows, one of them without a
    // device, give three MACs and a count of 2 under Registered.
    QStringList macs;
    int count = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *tick = m_model->item(row, ColIndex);
        const QStandardItem *macCell = m_model->item(row, ColMac);
        if (!macCell)
            continue;
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(macCell->text());
        if (!(tick && tick->checkState() == Qt::Checked)) {
            // Clears the flag left by an earlier selection, so that an unticked camera does not
            // stay selected.
            if (device)
                device->SetChecked(false);
            continue;
        }
        macs << macCell->text();
        if (!device)
            continue;
        // Under LoggedIn a device that is not logged in still qualifies when it reports a weak
        // password.
        if (rule == TickRule::LoggedIn && !device->IsLogin() && !device->IsWeakPassword())
            continue;
        device->SetChecked(true);
        ++count;
    }
    *ticked = count;
    return macs;
}

// Steps 1 and 2 of opening here; the window's own steps in FramelessWindow. The reference empties
// itself when the popup is destroyed with its window.
template<class Popup, class HandOver>
Popup *FormTabSearch::OpenPopup(QPointer<Popup> &reference, const QString &title, const QSize &size,
                                bool childOfWindow, HandOver handOver)
{
    // One popup per reference: while it is alive, another request returns null without running the
    // hand-over.
    if (reference)
        return nullptr;
    FramelessWindow *window = FramelessWindow::makePopup(title, this);
    auto *popup = new Popup(childOfWindow ? window : nullptr);
    // Set before the hand-over and the showing, so the accessors and the check above already see
    // this popup while those run.
    reference = popup;
    // Comes before showing, so the popup has its cameras and connections by the time it appears.
    handOver(popup);
    window->showPopupContent(popup, size);
    return popup;
}

void FormTabSearch::on_pushButton_talk_clicked()
{
    int ticked = 0;
    // The returned MACs are not needed: the talk popup is handed no list, and the selection stays
    // in the devices' checked flags.
    SyncTicksForPopup(TickRule::Registered, &ticked);
    if (ticked == 0) {
        ShowMessageBox(tr("ERROR"), tr("Please check the device!"), 0, this);
        return;
    }
    OpenPopup(m_talk, tr("Talk"), QSize(450, 350), false, [](FormParamTalk *) {});
}

void FormTabSearch::on_pushButton_ipConfig_clicked()
{
    int ticked = 0;
    // The count only decides whether the popup opens. The list handed over can also hold ticked
    // rows without a registered device.
    const QStringList macs = SyncTicksForPopup(TickRule::Registered, &ticked);
    if (ticked == 0) {
        ShowMessageBox(tr("ERROR"), tr("Please check the device!"), 0, this);
        return;
    }
    OpenPopup(m_ipConfig, tr("IP Config"), QSize(450, 350), true,
              [&macs](FormParamIPConfig *popup) { popup->SetDeviceList(macs); });
}

void FormTabSearch::on_pushButton_batchSetPassword_clicked()
{
    int ticked = 0;
    // LoggedIn gates the opening: at least one ticked camera must meet the rule. The MAC list is
    // not filtered by it and holds the other ticked rows too.
    const QStringList macs = SyncTicksForPopup(TickRule::LoggedIn, &ticked);
    if (ticked == 0) {
        ShowMessageBox(tr("ERROR"), tr("Please check the device!"), 0, this);
        return;
    }
    OpenPopup(m_password, tr("User password settings"), QSize(500, 280), true,
              [&macs](FormParamPassword *popup) { popup->SetDeviceList(macs); });
}

void FormTabSearch::on_pushButton_add_clicked()
{
    OpenPopup(m_addDevice, tr("Add"), QSize(460, 260), true, [this](FormParamAddDevice *popup) {
        // Connected inside the hand-over, which runs only for a newly made popup, so a repeated
        // click on Add does not double the connections. Qt drops them when the popup is destroyed.
        connect(popup, &FormParamAddDevice::AddDevice, this, &FormTabSearch::slot_addDevice);
        connect(m_addThread.get(), &CAddThread::Failed, popup, &FormParamAddDevice::slot_addFailedTip);
    });
}

// Anything but the popup's 112 hexadecimal characters is ignored; a second add while one runs
// is dropped.
void FormTabSearch::slot_addDevice(const QString &text)
{
    AddDeviceRecord record;
    // The record is passed on only if the text was decoded. It is a local that ends with this
    // slot, so the pointer must not be used after that.
    if (AddDeviceRecord::FromHex(text, &record))
        m_addThread->Start(&record);
}

// ---- Live view ----

QMenu *FormTabSearch::BuildVideoMenu()
{
    auto *menu = new QMenu(this);
    connect(menu->addAction(tr("Close")), &QAction::triggered, this, &FormTabSearch::slot_closeVideoView);
    const struct
    {
        // Layout name for the menu, number of cells to show, and layout flag for the video box.
        // "1" and "2x2" share the flag "1_4" and differ only in cells, 1 against 4.
        const char *text;
        int cells;
        const char *flag;
    } layouts[] = {
        { QT_TR_NOOP("1"), 1, "1_4" },     { QT_TR_NOOP("2x2"), 4, "1_4" },   { QT_TR_NOOP("3x3"), 9, "1_9" },
        { QT_TR_NOOP("4x4"), 16, "1_16" }, { QT_TR_NOOP("5x5"), 25, "1_25" },
    };
    for (const auto &layout : layouts) {
        QAction *action = menu->addAction(tr(layout.text));
        // The action itself carries the choice: the cell count as property "id" and the flag as
        // object name. slot_openVideoView reads both back, so a change here has to be made there
        // as well.
        action->setProperty("id", layout.cells);
        action->setObjectName(QLatin1String(layout.flag));
        connect(action, &QAction::triggered, this, &FormTabSearch::slot_openVideoView);
    }
    return menu;
}

void FormTabSearch::on_pushButton_videoWin_clicked()
{
    QMenu *menu = BuildVideoMenu();
    menu->exec(QCursor::pos());
    // Parented to the tab, the menu would otherwise stay until the tab is destroyed, one more with
    // every click.
    menu->deleteLater();
}

void FormTabSearch::slot_openVideoView()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing.
    const auto *action = qobject_cast<const QAction *>(sender());
    if (!action)
        return;
    const int count = action->property("id").toInt();
    const QString flag = action->objectName();
    QList<QPair<QString, QString>> ticked; // MAC and IP of each ticked row
    {
        // Held only while the texts are copied. AddCamera asks the registry for the device, which
        // must not happen under this lock.
        std::lock_guard<std::mutex> lock(m_listLock);
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QStandardItem *tick = m_model->item(row, ColIndex);
            const QStandardItem *macCell = m_model->item(row, ColMac);
            const QStandardItem *ipCell = m_model->item(row, ColIp);
            if (tick && tick->checkState() == Qt::Checked && macCell && ipCell)
                ticked.append({ macCell->text(), ipCell->text() });
        }
    }
    VideoCells cells;
    for (const auto &row : qAsConst(ticked))
        cells.AddCamera(row.first, row.second);
    // The collected cameras are used only for a new window. One that is already open keeps its
    // cameras and just changes its layout.
    if (!m_videoWindow)
        OpenVideoWindow(cells);
    ShowVideoLayout(flag, count);
}

void FormTabSearch::on_treeView_doubleClicked(const QModelIndex &index)
{
    QString mac, ip;
    {
        // The lock ends with this block, before the registry is asked below. The copied texts stay
        // valid even if the row is removed.
        std::lock_guard<std::mutex> lock(m_listLock);
        const QStandardItem *macCell = m_model->item(index.row(), ColMac);
        const QStandardItem *ipCell = m_model->item(index.row(), ColIp);
        // The address goes on to the video view, so a row whose text is not a dotted address opens
        // nothing.
        if (!macCell || !ipCell || !Ipv4Text::IsValid(ipCell->text()))
            return;
        mac = macCell->text();
        ip = ipCell->text();
    }
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device || !device->IsLogin())
        return;
    const NSD_SYS_INFO_S info = device->GetSysInfo();
    const int port = device->GetRtspPort();
    VideoCells cells;
    int count = 1;
    cells.Add(ip, port, info.streamnum, 1, 1);
    // With a second channel the count rises to 4, so both pictures appear in the 2x2 arrangement
    // with two cells unused. A single channel fills the view alone.
    if (info.channelnum > 1) {
        cells.Add(ip, port, info.streamnum, 1, 2);
        count = 4;
    }
    // Unlike the menu, a double-click replaces the cameras of a window that is already open.
    if (m_videoWindow && m_videoView)
        m_videoView->ResetDevices(cells.ips, cells.ports, cells.streamCounts, cells.channelCounts,
                                  cells.channels);
    else
        OpenVideoWindow(cells);
    ShowVideoLayout(kSingleLayout, count);
}

// Neither modal nor a dialog in look: the live view stays open beside the tab.
void FormTabSearch::OpenVideoWindow(const VideoCells &cells)
{
    auto *window = new FramelessWindow(this);
    // Qt::Dialog includes the window flag, which keeps this a separate top-level window although
    // it has a parent.
    window->setWindowFlags(window->windowFlags() | Qt::Dialog);
    // Closing destroys the window instead of hiding it, so the next opening builds a new one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Video Window"));
    auto *page = new FormParamVideoView(this);
    window->setContentWidget(page);
    UiHelper::centerWidget(window);
    // Handed over before show(). The layout follows separately: both callers run ShowVideoLayout
    // after this method.
    page->SetDevices(cells.ips, cells.ports, cells.streamCounts, cells.channelCounts, cells.channels);
    window->resize(kVideoWindowSize);
    window->show();
    window->hideOptionButton();
    m_videoWindow = window;
    m_videoView = page;
}

void FormTabSearch::ShowVideoLayout(const QString &flag, int count)
{
    // Without a view there is no video box to address, so the request is dropped.
    if (!m_videoView)
        return;
    // The layout type is set first, then the number of cells to show within it.
    m_videoView->GetVideoBox()->setVideoType(flag);
    m_videoView->GetVideoBox()->show_video(count, 0);
}

void FormTabSearch::slot_closeVideoView()
{
    CloseVideoView();
}

void FormTabSearch::CloseVideoView()
{
    // Every cell waits for its stream thread here, not later in the popup's deferred deletion.
    if (m_videoView)
        m_videoView->OnCloseWindow();
    // Comes after OnCloseWindow, because close() sets off the deletion of the window.
    if (m_videoWindow)
        m_videoWindow->close();
}
