/*
 * Builds the three tab pages and passes the application core's reports on to the pages they
 * concern. Signals and slots sit on the same object, so a report emitted from another thread is
 * queued to the GUI thread. The window registers with the core once its pages and connections
 * exist, and unregisters before the pages are deleted. Pages can be torn down and rebuilt at run
 * time, which is why the slots test the page pointers before use.
 */
#include "device_tools/mainwindow.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formpopconfigure.h"
#include "device_tools/formtabparam.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/pages/export/formtabparamexport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindow"));
    resize(400, 300);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_tabWidget->setDocumentMode(true);
    m_layout->addWidget(m_tabWidget);
    setWindowTitle(tr("Form"));
    // Connects on_tabWidget_currentChanged by the object name "tabWidget", so the name must be set
    // and the widget be a child before this call. The connection is in place before InitTabs, so
    // adding the first tab already runs the slot.
    QMetaObject::connectSlotsByName(this);

    InitTabs();

    // A queued signal copies its arguments by their registered type; without this, Qt could not
    // deliver ShowConfigureStatus across threads.
    qRegisterMetaType<QVector<DevicePtr>>("QVector<DevicePtr>");
    connect(this, &MainWindow::NetResult, this, &MainWindow::OnNetResult);
    connect(this, &MainWindow::SearchResult, this, &MainWindow::OnSearchResult);
    connect(this, &MainWindow::RemoveAllDevice, this, &MainWindow::OnRemoveAllDevice);
    connect(this, &MainWindow::RemoveDevice, this, &MainWindow::OnRemoveDevice);
    connect(this, &MainWindow::FactoryResult, this, &MainWindow::OnFactoryResult);
    connect(this, &MainWindow::StopSearch, this, &MainWindow::OnStopSearch);
    connect(this, &MainWindow::StartSearch, this, &MainWindow::OnStartSearch);
    connect(this, &MainWindow::ShowConfigureStatus, this, &MainWindow::OnShowConfigureStatus);
    connect(this, &MainWindow::ReInitForm, this, &MainWindow::OnReInitForm);

    // From here the core can report to this window, so the connections above must come first. The
    // account has to be set before the search starts, and it is taken from the search page's
    // fields.
    DeviceToolsApp::SetMainWindow(this);
    DeviceToolsApp::SetAccount(m_search->GetUser(), m_search->GetPassword());
    DeviceToolsApp::StartSearch(false);
}

MainWindow::~MainWindow()
{
    // Unregistering comes first, so that the core no longer has this window as its target while
    // the pages are being deleted.
    DeviceToolsApp::SetMainWindow(nullptr);
    DeviceToolsApp::StopSearchNow();
    // Deleting a page makes the tab widget switch tabs; no slot may see half-destroyed pages.
    m_tabWidget->blockSignals(true);
    delete m_search;
    delete m_param;
    CloseConfigureStatus();
    delete m_export;
}

void MainWindow::InitTabs()
{
    // Adding the first tab changes the current index and runs the slot while later pages do not
    // exist yet; the null pointers make it skip them.
    m_search = nullptr;
    m_param = nullptr;
    m_export = nullptr;
    m_search = new FormTabSearch(m_tabWidget);
    m_tabWidget->addTab(m_search, tr("Search"));
    m_param = new FormTabParam(m_tabWidget);
    m_tabWidget->addTab(m_param, tr("Configurations"));
    m_export = new FormTabParamExport(m_tabWidget);
    m_tabWidget->addTab(m_export, tr("Export"));
}

void MainWindow::ClearTabs()
{
    // Runs the work of a tab switch, which unticks the devices and closes the videos, while the
    // pages still exist.
    on_tabWidget_currentChanged(0);
    m_tabWidget->hide();
    // clear only takes the pages out of the tab widget and does not delete them; drop does that
    // below.
    m_tabWidget->clear();
    m_tabWidget->show();
    // Setting the pointer to null lets a slot that runs between two deletions see that the page is
    // gone.
    auto drop = [](auto *&tab) {
        if (tab) {
            tab->close();
            delete tab;
            tab = nullptr;
        }
    };
    drop(m_search);
    drop(m_param);
    CloseConfigureStatus();
    drop(m_export);
}

void MainWindow::CloseConfigureStatus()
{
    if (!m_configureStatus)
        return;
    // The list goes with its hosting window; an empty frame must not stay behind.
    QWidget *host = m_configureStatus->window();
    host->close();
    delete host;
}

void MainWindow::SetFullScreen(bool on)
{
    if (on) {
        // The state is kept on entry, so a window that was maximized becomes maximized again when
        // full screen ends.
        m_savedState = windowState();
        showFullScreen();
    } else {
        setWindowState(m_savedState);
    }
    m_tabWidget->tabBar()->setVisible(!on);
}

void MainWindow::OnNetResult(const QString &mac, int kind, int state)
{
    // Only reports of kind 1 change the network state shown on the pages.
    if (kind != 1)
        return;
    if (m_search)
        m_search->UpdateNetState(mac, state);
    if (m_param)
        m_param->UpdateNetState(mac, state);
    if (m_export)
        m_export->UpdateNetState(mac, state);
}

void MainWindow::OnSearchResult(const QString &mac)
{
    if (m_search)
        m_search->AddOrUpdateDevice(mac);
    if (m_export)
        m_export->AddOrUpdateDevice(mac);
    if (m_param)
        m_param->AddOrUpdateDevice(mac);
}

void MainWindow::OnFactoryResult(const QString &mac, int type, int result, const QString &data)
{
    if (m_search)
        m_search->ShowFactoryResult(mac, type, result, data);
}

void MainWindow::OnRemoveAllDevice()
{
    if (m_search)
        m_search->RemoveAllRows();
    if (m_export)
        m_export->RemoveAllRows();
    if (m_param)
        m_param->RemoveAllRows();
}

void MainWindow::OnRemoveDevice(const QString &mac)
{
    // Only the configuration and export pages drop the device here; the search page is left as it
    // is.
    if (m_param)
        m_param->RemoveDevice(mac);
    if (m_export)
        m_export->RemoveDevice(mac);
}

void MainWindow::OnStopSearch()
{
    if (m_search)
        m_search->slot_showStartSearchButton();
}

void MainWindow::OnStartSearch()
{
    if (m_search)
        m_search->slot_showStopSearchButton();
}

void MainWindow::OnReInitForm()
{
    setWindowTitle(tr("Form"));
    // The old pages must go before InitTabs overwrites their pointers. The new tabs fetch their
    // titles through tr again, so they follow the translators installed now; anything the old
    // pages held is lost.
    ClearTabs();
    InitTabs();
}

void MainWindow::OnShowConfigureStatus(const QVector<DevicePtr> &devices)
{
    if (m_configureStatus)
        return;
    auto *list = new FormPopConfigure;
    // The QPointer clears itself when the list is deleted, so a later report can open a new one.
    m_configureStatus = list;

    list->SetResults(devices);
    FramelessWindow::showPopup(list, tr("ERROR"), QSize(600, 400), this);
}

void MainWindow::on_tabWidget_currentChanged(int index)
{
    // Each switch starts with no device ticked and no video playing on the configuration page;
    // then the page now in front takes over the current device. The indexes follow the order of
    // addTab in InitTabs, and -1, sent when no tab is left, matches none.
    DeviceToolsApp::SetAllChecked(false);
    if (m_param)
        m_param->CloseVideos();
    if (index == 0 && m_search)
        m_search->SyncCurrentDevice();
    else if (index == 1 && m_param)
        m_param->SyncCurrentDevice();
    else if (index == 2 && m_export)
        m_export->SyncCurrentDevice();
}

// Nothing to do here, because the layout resizes the tab widget itself.
void MainWindow::resizeEvent(QResizeEvent *) { }

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A second close event is accepted, but it must not save the settings or shut down again.
    if (m_closed)
        return;
    m_closed = true;
    if (m_search)
        m_search->CloseVideoView();
    if (m_param)
        m_param->CloseVideos();
    // The result list goes with the window, not later as a child of a window being destroyed.
    CloseConfigureStatus();
    hide();
    // Set before Save, so that the settings are saved with the current window state.
    AppSettings::IsMax = isMaximized();
    AppSettings::Save();
    DeviceToolsApp::Shutdown();
    // Leave through the event loop, once every protocol thread has stopped.
    QCoreApplication::exit(0);
}

// The meta-object code lives in this object file, so a program links it only with the class.
#include "moc_mainwindow.cpp"
