/*
 * Keeps the registry of cameras, keyed by their MAC text, and joins protocol events, pages and
 * main window around it. A search reply enters at OnSdkEvent and ends in AddOrUpdateDevice, which
 * either refreshes a known device or creates one and starts its login. Pages act on the checked,
 * logged-in devices through VisitCheckedLogin and ForEachCheckedLogin, and reports reach the
 * window by signal name through EmitToWindow. A removed device first leaves the map, then goes to
 * the deletion thread. Separate locks guard the registry, the account with the bind address, the
 * current MAC and the broadcast count. Init comes before other use; Shutdown undoes it in a fixed
 * order.
 */
#include "device_tools/devicetoolsapp.h"

#include "device_tools/appsettings.h"
#include "device_tools/appstopping.h"
#include "device_tools/shutdownhold.h"

#include "core_base/netcompat.h"
#include "core_base/strutil.h"
#include "device_protocol/csearchlist.h"
#include "device_protocol/netbase.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/sdkcontext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <exception>

DeviceToolsApp &DeviceToolsApp::Instance()
{
    // Built on the first call, even when several threads arrive at once, and destroyed at process
    // exit, where the destructor runs the shut-down.
    static DeviceToolsApp app;
    return app;
}

DeviceToolsApp::DeviceToolsApp()
{
    // The protocol's singletons that Shutdown reaches are made first, so that they outlive this
    // one: the shut-down at exit must not close broadcast sockets in a context already gone.
    NETSDK::CSdkContext::Instance();
    NETSDK::CSearchList::Instance();
}

DeviceToolsApp::~DeviceToolsApp()
{
    // Shutdown reaches this object again through Instance(); that works because the members are
    // still alive while the destructor's body runs.
    Shutdown();
}

// ---- Start and stop ----

void DeviceToolsApp::Init()
{
    DeviceToolsApp &app = Instance();
    // Clears the flag that Shutdown sets, so that requests are allowed again when Init follows a
    // shut-down in the same process.
    AppStopping::Set(false);
    MERZAN::NetStartup();
    app.m_documentsPath = AppSettings::DocumentsPath();
    // Qt can tell the program's folder when an application object exists; without one the path
    // stays empty.
    app.m_appDirPath = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    app.m_userFolder = app.m_documentsPath + QStringLiteral("/Velmora");
    AppSettings::MakePrivateFolder(app.m_userFolder);
    // From here on OnSdkEvent can be entered, so it is set before a search or login can produce
    // events.
    NETSDK_SetEventCallback(&DeviceToolsApp::OnSdkEvent);
    app.m_deleter.Start();
    SetBindAddress(QStringLiteral("0.0.0.0"));
    app.LoadTranslator(AppSettings::Language);
}

// The order matters: requests are refused first, then the sources of new devices stop, uploads end
// while their devices can still be found, and the registry is emptied while the deletion thread
// still runs to take the devices. The network goes last, after the threads that use it.
void DeviceToolsApp::Shutdown()
{
    DeviceToolsApp &app = Instance();
    // Set before anything is waited for: device requests that start from now on return -1 without
    // an exchange, so the waits below are not prolonged by new ones.
    AppStopping::Set(true);
    ++app.m_searchGeneration; // a pending timed stop has nothing left to stop
    app.m_searchGuard.stop();
    // Stopped before the registry is emptied, because a reply handled afterwards would register a
    // device again.
    NETSDK_StopSearch();
    {
        std::lock_guard<std::mutex> lock(app.m_broadcastLock);
        // The count drops to zero whatever the number of users, so a page that calls
        // CloseBroadcast later returns at the zero check instead of closing a second time.
        app.m_broadcastUsers = 0;
        NETSDK_CloseBroadcast();
    }
    // Must precede RemoveAllDevice: EndUpgrades finds the devices in the registry and in the
    // deletion thread's list.
    EndUpgrades();
    // A password change under way is answered before its device stops: the camera may take it.
    ShutdownHold::WaitReleased(NETSDK::CNetBase::ExchangeDeadline());
    RemoveAllDevice();
    app.m_deleter.Stop();
    // The requests of work a page let go of fail at once now that its devices are stopped.
    app.m_pageWork.WaitAll();
    MERZAN::NetCleanup();
}

QString DeviceToolsApp::GetDocumentsPath()
{
    return Instance().m_documentsPath;
}

QString DeviceToolsApp::GetAppDirPath()
{
    return Instance().m_appDirPath;
}

QString DeviceToolsApp::GetUserFolder()
{
    return Instance().m_userFolder;
}

// ---- Registry ----

void DeviceToolsApp::KeepPageWork(std::shared_ptr<MERZAN::JoinedThread> thread)
{
    // Shared ownership passes to the instance, so the thread can outlive its page; Shutdown waits
    // for it.
    Instance().m_pageWork.Add(std::move(thread));
}

void DeviceToolsApp::Dispose(DeviceObject *device)
{
    // The deleter of each DevicePtr made in AddOrUpdateDevice. It runs on whichever thread drops
    // the last reference, so the object is passed on rather than deleted here: stopping it waits
    // for its worker.
    Instance().m_deleter.Dispose(device);
}

DevicePtr DeviceToolsApp::GetDeviceObject(const QString &mac)
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    // An unknown MAC gives a null pointer. The copy is a counted reference, so the device stays
    // alive for the caller even if it is removed right after the lock is released.
    return app.m_devices.value(mac);
}

QMap<QString, DevicePtr> DeviceToolsApp::GetCheckedDevices()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    // A snapshot: later changes of the check marks or the registry do not show in the returned
    // map, which keeps its devices alive as long as it exists.
    QMap<QString, DevicePtr> checked;
    for (auto it = app.m_devices.cbegin(); it != app.m_devices.cend(); ++it) {
        if (it.value()->IsChecked())
            checked.insert(it.key(), it.value());
    }
    return checked;
}

int DeviceToolsApp::GetDeviceCount()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    return app.m_devices.size();
}

void DeviceToolsApp::OnSearchReply(const DeviceSearchRecord *record, int port)
{
    if (!record)
        return;
    const QString mac = FormatMac(record->mac);
    if (mac == QLatin1String("00:00:00:00:00:00"))
        return;
    AddOrUpdateDevice(record, port);
    // Sent for a known device as well as a new one, and after AddOrUpdateDevice has released its
    // hold on the registry lock.
    Instance().EmitToWindow("SearchResult", Q_ARG(QString, mac));
}

void DeviceToolsApp::AddOrUpdateDevice(const DeviceSearchRecord *record, int port)
{
    if (!record)
        return;
    DeviceToolsApp &app = Instance();
    const QString mac = FormatMac(record->mac);
    // Held from the lookup to the insert; otherwise two replies with the same MAC could both miss
    // it and create two devices.
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    if (const DevicePtr known = app.m_devices.value(mac)) {
        // A known device takes the new record and logs in again if its IP address changed. The
        // current account is not handed to it on this path.
        known->OnSearchInfo(record, port);
        return;
    }
    DevicePtr device(new DeviceObject(), &DeviceToolsApp::Dispose);
    {
        // Nested inside the registry lock. Code that holds the account lock must therefore not ask
        // for the registry lock, or two threads could wait for each other.
        std::lock_guard<std::mutex> account(app.m_accountLock);
        device->SetAccount(app.m_user, app.m_password);
    }
    // Account and record are in place before StartLogin, because the worker it starts logs in with
    // them.
    device->UpdateSearchInfo(record, port);
    device->StartLogin();
    app.m_devices.insert(mac, device);
}

void DeviceToolsApp::RemoveDevice(const QString &mac)
{
    DiscardDevice(mac);
    // The signal follows the removal, so a slot that looks the MAC up no longer finds it. It is
    // sent even when the MAC was not registered; DiscardDevice is the same removal without the
    // report.
    Instance().EmitToWindow("RemoveDevice", Q_ARG(QString, mac));
}

void DeviceToolsApp::DiscardDevice(const QString &mac)
{
    DeviceToolsApp &app = Instance();
    DevicePtr device;
    {
        std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
        // An unknown MAC yields a null pointer here, and then nothing is handed to the deleter.
        device = app.m_devices.take(mac);
    }
    // Handed to the deleter outside the registry's lock: its last report reaches the window.
    if (device)
        app.m_deleter.Add(device);
}

void DeviceToolsApp::RemoveAllDevice()
{
    DeviceToolsApp &app = Instance();
    // The window hears of it before the map is emptied, so slots running within this call can
    // still look the devices up.
    app.EmitToWindow("RemoveAllDevice");
    QMap<QString, DevicePtr> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
        // The swap empties the registry in one step under the lock; the devices live on in the
        // local map until the deleter has its references.
        removed.swap(app.m_devices);
    }
    if (!removed.isEmpty())
        app.m_deleter.AddAll(removed);
    SetCurrentMac(QString());
}

void DeviceToolsApp::SetAllChecked(bool checked)
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    for (const DevicePtr &device : qAsConst(app.m_devices))
        device->SetChecked(checked);
}

// Counts checked devices whether logged in or not, so the number can exceed the devices a fan-out
// reaches.
int DeviceToolsApp::GetCheckedCount()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    int count = 0;
    for (const DevicePtr &device : qAsConst(app.m_devices))
        count += device->IsChecked() ? 1 : 0;
    return count;
}

bool DeviceToolsApp::AnyUpgrading()
{
    DeviceToolsApp &app = Instance();
    // Looks at registered devices, checked or not; one already handed to the deletion thread is
    // not seen.
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    for (const DevicePtr &device : qAsConst(app.m_devices)) {
        if (device->IsUpgrading())
            return true;
    }
    return false;
}

// ---- Fan-out ----

namespace {

// A command's result as the fan-out counts it: a camera answers a password change (735) it
// accepted with 532376, not with 0; every other result stays.
int AcceptedResult(int cmd, int result)
{
    constexpr int kUserEditCommand = 735;
    return cmd == kUserEditCommand && result == NSD_CODE_PERMISSION_CHANGED ? 0 : result;
}

} // namespace

void DeviceToolsApp::VisitCheckedLogin(const std::function<void(const DevicePtr &)> &visit)
{
    DeviceToolsApp &app = Instance();
    // Stays held while the visits run, including their requests, so other threads wait for the
    // registry meanwhile. Being recursive, it lets a report on this thread call back into the
    // registry.
    std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
    const QList<DevicePtr> devices = app.m_devices.values(); // a report may change the registry
    for (const DevicePtr &device : devices) {
        // Tested just before each visit, so a device that loses its login during an earlier visit
        // is skipped, while one removed from the registry is still visited through the copied
        // list.
        if (device->IsChecked() && device->IsLogin())
            visit(device);
    }
}

// An operation returns 0 for success, another number for failure, or no value to leave the device
// out. The result is 0 when at least one device was reached and none failed. Outcomes 0, none,
// 532227 put one device in the failed list and return NETSDK_ERR_FAILED; 0 and none return 0; none
// alone returns NETSDK_ERR_FAILED without a window report.
int DeviceToolsApp::ForEachCheckedLogin(const std::function<std::optional<int>(DeviceObject &)> &operation)
{
    bool reached = false;
    QVector<DevicePtr> failed;
    VisitCheckedLogin([&](const DevicePtr &device) {
        const std::optional<int> outcome = operation(*device);
        if (!outcome)
            return;
        reached = true;
        const int result = *outcome;
        // Stored for successes too, so an old failure code is overwritten; a device left out keeps
        // its previous result.
        device->SetLastResult(result);
        if (result != 0)
            failed.append(device);
    });
    // Reported once for the whole fan-out, after the visits have given up the registry lock.
    if (!failed.isEmpty())
        Instance().EmitToWindow("ShowConfigureStatus", Q_ARG(QVector<DevicePtr>, failed));
    return reached && failed.isEmpty() ? 0 : int(NETSDK_ERR_FAILED);
}

int DeviceToolsApp::SetParamToChecked(int kind, const void *record, int ch, int sub)
{
    return ForEachCheckedLogin([&](DeviceObject &device) { return device.SetParam(kind, record, ch, sub); });
}

int DeviceToolsApp::SetParamToCheckedEach(int kind, const void *record, size_t size, int ch, int sub,
                                          const std::function<DeviceStep(DeviceObject &, void *copy)> &step)
{
    return ForEachCheckedLogin([&](DeviceObject &device) -> std::optional<int> {
        // Each device gets a fresh copy, so what the step changes for one does not carry over to
        // the next. The record must hold at least size bytes, and size must fit an int.
        QByteArray copy(static_cast<const char *>(record), int(size));
        const DeviceStep decided = step(device, copy.data());
        switch (decided.action) {
        case DeviceStep::LeaveOut:
            return std::nullopt;
        case DeviceStep::Fail:
            // A step that fails with code 0 would otherwise count as a success in
            // ForEachCheckedLogin.
            return decided.code != 0 ? decided.code : int(NETSDK_ERR_FAILED);
        default:
            return device.SetParam(kind, copy.constData(), ch, sub);
        }
    });
}

int DeviceToolsApp::CommandToChecked(int cmd, const void *data, const char *name, int id, int length,
                                     int port)
{
    return ForEachCheckedLogin([&](DeviceObject &device) {
        // Without the mapping, a camera that accepted a password change would be listed among the
        // failed ones.
        return AcceptedResult(cmd, device.DeviceCommand(cmd, data, name, id, length, port));
    });
}

int DeviceToolsApp::CommandToCheckedEach(int cmd,
                                         const std::function<bool(DeviceObject &, QByteArray *)> &request)
{
    return ForEachCheckedLogin([&](DeviceObject &device) {
        QByteArray text;
        // A refused request counts the device as failed and sends it nothing, unlike
        // CommandToCheckedWhere, where false leaves the device out of the result.
        if (!request(device, &text))
            return int(NETSDK_ERR_FAILED);
        return device.DeviceCommand(cmd, text.constData(), nullptr, 0, text.size(), 0);
    });
}

int DeviceToolsApp::CommandToCheckedWhere(int cmd, const std::function<bool(DeviceObject &)> &pick)
{
    return ForEachCheckedLogin([&](DeviceObject &device) -> std::optional<int> {
        if (!pick(device))
            return std::nullopt;
        return device.DeviceCommand(cmd, nullptr, nullptr, 0, 0, 0);
    });
}

int DeviceToolsApp::StartTalkChecked()
{
    // Individual results are not collected: the return value is 0 whatever the devices answer, and
    // also when none is checked and logged in. The other talk and upgrade functions below work the
    // same way.
    VisitCheckedLogin([](const DevicePtr &device) { device->StartTalk(); });
    return 0;
}

int DeviceToolsApp::StopTalkChecked()
{
    VisitCheckedLogin([](const DevicePtr &device) { device->StopTalk(); });
    return 0;
}

int DeviceToolsApp::SendTalkFrameChecked(const void *pcm, int len)
{
    VisitCheckedLogin([&](const DevicePtr &device) { device->SendTalkFrame(pcm, len); });
    return 0;
}

int DeviceToolsApp::StartUpgradeChecked(const QString &file)
{
    VisitCheckedLogin([&](const DevicePtr &device) {
        // Points the upgrade thread at the device's stored address and update port, which the
        // upload started next relies on.
        device->PrepareUpgrade();
        device->StartUpgrade(file);
    });
    return 0;
}

int DeviceToolsApp::PrepareUpgradeChecked()
{
    VisitCheckedLogin([](const DevicePtr &device) { device->PrepareUpgrade(); });
    return 0;
}

int DeviceToolsApp::StopUpgradeChecked()
{
    // Collected first: an upgrade thread looks its device up under the registry lock.
    QVector<DevicePtr> devices;
    VisitCheckedLogin([&](const DevicePtr &device) { devices.append(device); });
    // Runs after the registry lock is released; the collected references keep the devices alive
    // even if they are removed meanwhile.
    for (const DevicePtr &device : qAsConst(devices))
        device->StopUpgrade();
    return 0;
}

void DeviceToolsApp::SetUpgradeShutdownWait(int ms)
{
    // A negative value restores the default, while 0 is accepted and means no waiting at all.
    Instance().m_upgradeShutdownWaitMs = ms >= 0 ? ms : kUpgradeShutdownWaitMs;
}

// Works in three passes so that the devices end side by side: ask each thread to stop, wait for
// them, then abort what is left of their uploads.
void DeviceToolsApp::EndUpgrades()
{
    DeviceToolsApp &app = Instance();
    // A device dropped during its upload waits for it on the deletion thread: it ends here too.
    QVector<DevicePtr> devices = app.m_deleter.Stopping();
    {
        std::lock_guard<std::recursive_mutex> lock(app.m_registryLock);
        for (const DevicePtr &device : qAsConst(app.m_devices))
            devices.append(device);
    }
    for (const DevicePtr &device : qAsConst(devices))
        device->UpgradeThread().RequestStop();
    // One deadline shared by the whole list, not a wait per device. With 2000 ms and a first
    // thread that needs 1500 ms, the second has 500 ms left; the total stays at about 2000 ms.
    const QDeadlineTimer deadline(app.m_upgradeShutdownWaitMs);
    for (const DevicePtr &device : qAsConst(devices))
        device->UpgradeThread().wait(deadline);
    for (const DevicePtr &device : qAsConst(devices))
        device->UpgradeThread().AbortUpload();
}

// ---- Discovery ----

void DeviceToolsApp::StartSearch(bool continuous)
{
    DeviceToolsApp &app = Instance();
    // The named array keeps the text alive for the calls below; a pointer into a temporary would
    // dangle.
    const QByteArray bind = GetBindAddress().toUtf8();
    // If a timed search takes number 5 and another search starts before its timer fires, the
    // counter is 6 and StopAfter(5) returns without touching the newer search.
    const int generation = ++app.m_searchGeneration; // cancels the stop of an earlier timed search
    if (continuous) {
        NETSDK_StartSearch(kContinuousSearch, 0, bind.constData());
        // A guard left from a timed search would make StopSearch ignore a request to end the
        // continuous one.
        app.m_searchGuard.stop();
    } else {
        NETSDK_StartSearch(app.m_timedSearchMs, 0, bind.constData());
        // While this guard runs, StopSearch does nothing, which gives a timed search a minimum
        // duration against early stops.
        app.m_searchGuard.start(app.m_searchGuardMs);
        // Passing the instance as context runs the stop on its thread, which needs a running event
        // loop, and drops it if the instance is gone.
        QTimer::singleShot(int(app.m_timedSearchMs), &app, [&app, generation] { app.StopAfter(generation); });
    }
    app.EmitToWindow("StartSearch");
}

void DeviceToolsApp::StopAfter(int generation)
{
    if (generation != m_searchGeneration)
        return;
    // The timed end overrides the guard: were it still active, StopSearch would return early and
    // the search would not be ended here.
    m_searchGuard.stop();
    StopSearch();
}

void DeviceToolsApp::StopSearch()
{
    if (m_searchGuard.isActive() && !m_searchGuard.isTimeout())
        return;
    // Makes a pending timed stop stale, so the window does not get a second StopSearch signal for
    // the same search.
    ++m_searchGeneration;
    NETSDK_StopSearch();
    EmitToWindow("StopSearch");
}

void DeviceToolsApp::StopSearchNow()
{
    // Skips the guard check and does not tell the window; use it where the stop must happen
    // regardless.
    ++Instance().m_searchGeneration;
    NETSDK_StopSearch();
}

void DeviceToolsApp::SetBindAddress(const QString &ip)
{
    DeviceToolsApp &app = Instance();
    // The bind address shares the account's lock. A new value counts from the next StartSearch; a
    // running search was given its address at the start.
    std::lock_guard<std::mutex> lock(app.m_accountLock);
    app.m_bindAddress = ip;
}

QString DeviceToolsApp::GetBindAddress()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_accountLock);
    return app.m_bindAddress;
}

// Tries the current account with a temporary parameter session and reduces the outcome to 0 or -1.
// The port is narrowed to 16 bits, so 65537 would be tried as 1; callers keep it within 0..65535.
int DeviceToolsApp::TestLogin(const char *ip, int port)
{
    const QByteArray user = GetUserName().toUtf8();
    const QByteArray password = GetPassword().toUtf8();
    NSD_HANDLE session = nullptr;
    const int result = NETSDK_CreateObject(NSD_OBJ_PARAM, ip, uint16_t(port), user.constData(),
                                           password.constData(), nullptr, &session);
    // Tested by handle rather than by result, so a session handed out along with an error is
    // released too.
    if (session)
        NETSDK_DestroyObject(session);
    return result == 0 ? 0 : -1;
}

void DeviceToolsApp::SetSearchTimes(unsigned timedMs, int guardMs)
{
    Instance().m_timedSearchMs = timedMs;
    Instance().m_searchGuardMs = guardMs;
}

void DeviceToolsApp::OpenBroadcast()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_broadcastLock);
    // Compares the old count: the first user sees 0 and opens, a second sees 1 and just adds
    // itself. The lock covers the protocol call, so an open and a close from two threads cannot
    // overtake each other.
    if (app.m_broadcastUsers++ == 0)
        NETSDK_OpenBroadcast();
}

void DeviceToolsApp::CloseBroadcast()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_broadcastLock);
    // Keeps the count from going negative on a surplus close, such as a page closing after
    // Shutdown has reset it.
    if (app.m_broadcastUsers == 0)
        return;
    if (--app.m_broadcastUsers == 0)
        NETSDK_CloseBroadcast();
}

int DeviceToolsApp::BroadcastUsers()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_broadcastLock);
    return app.m_broadcastUsers;
}

// ---- Account, current device, window, language ----

void DeviceToolsApp::SetAccount(const QString &user, const QString &password)
{
    DeviceToolsApp &app = Instance();
    // Both values change under one lock, so AddOrUpdateDevice hands a new device a user and
    // password that belong together.
    std::lock_guard<std::mutex> lock(app.m_accountLock);
    app.m_user = user;
    app.m_password = password;
}

QString DeviceToolsApp::GetUserName()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_accountLock);
    return app.m_user;
}

QString DeviceToolsApp::GetPassword()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_accountLock);
    return app.m_password;
}

void DeviceToolsApp::SetCurrentMac(const QString &mac)
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_currentLock);
    app.m_currentMac = mac;
}

QString DeviceToolsApp::GetCurrentMac()
{
    DeviceToolsApp &app = Instance();
    std::lock_guard<std::mutex> lock(app.m_currentLock);
    return app.m_currentMac;
}

void DeviceToolsApp::SetMainWindow(QObject *window)
{
    // The pointer is not owned. Null turns reports off, and it must be reset before the window is
    // destroyed, since EmitToWindow would still call it.
    Instance().m_window = window;
}

QString DeviceToolsApp::TranslationFile(int code)
{
    // Any code other than kChinese selects the English texts.
    return code == kChinese ? QStringLiteral(":/res/language/lg_zh.qm")
                            : QStringLiteral(":/res/language/lg_en.qm");
}

void DeviceToolsApp::LoadTranslator(int code)
{
    // The translators are taken out before they are loaded anew, and the flags record what is
    // installed, so a failed load leaves nothing to remove next time.
    if (m_translatorInstalled) {
        QCoreApplication::removeTranslator(&m_translator);
        m_translatorInstalled = false;
    }
    if (m_qtTranslatorInstalled) {
        QCoreApplication::removeTranslator(&m_qtTranslator);
        m_qtTranslatorInstalled = false;
    }
    if (!QCoreApplication::instance())
        return;
    // Qt's own texts (standard buttons, file dialogs, context menus) speak the same language.
    if (code == kChinese && m_qtTranslator.load(QtTranslationFile(code)))
        m_qtTranslatorInstalled = QCoreApplication::installTranslator(&m_qtTranslator);
    // Installed after Qt's translator because Qt asks the most recently installed one first: the
    // program's own wording wins where both know a text.
    if (m_translator.load(TranslationFile(code)))
        m_translatorInstalled = QCoreApplication::installTranslator(&m_translator);
}

QString DeviceToolsApp::QtTranslationFile(int code)
{
    // Empty for other languages because Qt's built-in texts are already English.
    return code == kChinese ? QStringLiteral(":/qm/qt_zh_CN.qm") : QString();
}

void DeviceToolsApp::SetLanguage(int code)
{
    // The devices are dropped before the switch and found again by the timed search at the end.
    // The translator must be loaded before ReInitForm, so that the form takes its texts in the new
    // language.
    RemoveAllDevice();
    DeviceToolsApp &app = Instance();
    app.LoadTranslator(code);
    app.EmitToWindow("ReInitForm");
    StartSearch(false);
}

// ---- Reports ----

void DeviceToolsApp::EmitToWindow(const char *signal, QGenericArgument a0, QGenericArgument a1,
                                  QGenericArgument a2, QGenericArgument a3)
{
    // Read once into a local, so the test and the call use the same pointer even if SetMainWindow
    // runs in between.
    QObject *window = m_window.load();
    if (window)
        QMetaObject::invokeMethod(window, signal, Qt::DirectConnection, a0, a1, a2, a3);
}

void DeviceToolsApp::PostNetResult(const QString &mac, int type, int state)
{
    Instance().EmitToWindow("NetResult", Q_ARG(QString, mac), Q_ARG(int, type), Q_ARG(int, state));
}

void DeviceToolsApp::PostFactoryResult(const QString &mac, int type, int result, const void *data, int len)
{
    // The bytes are turned into text before the signal goes out, so the caller's buffer need not
    // outlive this call. Null data or a length of 0 or less gives an empty text.
    const QString text = data && len > 0
        ? QString::fromLatin1(MERZAN::BytesToHex(static_cast<const char *>(data), len).c_str())
        : QString();
    Instance().EmitToWindow("FactoryResult", Q_ARG(QString, mac), Q_ARG(int, type), Q_ARG(int, result),
                            Q_ARG(QString, text));
}

QString DeviceToolsApp::GetErrorText(int code)
{
    struct Entry
    {
        int code;
        const char *text;
    };
    // The macros mark the texts for the translation tools and leave them untranslated in the
    // table; each lookup translates afresh, so a language switch takes effect at once.
    static const Entry kTexts[] = {
        { 532225, QT_TRANSLATE_NOOP("DeviceToolsApp", "Parameter error") },
        { 532226, QT_TRANSLATE_NOOP("DeviceToolsApp", "Command error") },
        { 532227, QT_TRANSLATE_NOOP("DeviceToolsApp", "Authentication failure") },
        { 532228, QT_TRANSLATE_NOOP("DeviceToolsApp", "URL path error") },
        { 532229, QT_TRANSLATE_NOOP("DeviceToolsApp", "No such option") },
        { 532230, QT_TRANSLATE_NOOP("DeviceToolsApp", "Expired Forensics") },
        { 532274, QT_TRANSLATE_NOOP("DeviceToolsApp", "Setting parameter error") },
        { 532275, QT_TRANSLATE_NOOP("DeviceToolsApp", "Parameters are null") },
        { 532276, QT_TRANSLATE_NOOP("DeviceToolsApp", "Channel Error") },
        { 532324, QT_TRANSLATE_NOOP("DeviceToolsApp", "Get parameter error") },
        { 532374, QT_TRANSLATE_NOOP("DeviceToolsApp", "Insufficient Permissions") },
        { 532375, QT_TRANSLATE_NOOP("DeviceToolsApp", "User rights already exist") },
        { 532376, QT_TRANSLATE_NOOP("DeviceToolsApp", "Change of Permissions") },
        { 532377, QT_TRANSLATE_NOOP("DeviceToolsApp", "Execution Status") },
        { 532378, QT_TRANSLATE_NOOP("DeviceToolsApp", "Idle status") },
        { 532424, QT_TRANSLATE_NOOP("DeviceToolsApp", "File error") },
        { 532425, QT_TRANSLATE_NOOP("DeviceToolsApp", "Out of capacity") },
        { NETSDK_ERR_NO_RECORD, QT_TRANSLATE_NOOP("DeviceToolsApp", "No such channel or stream") },
    };
    for (const Entry &entry : kTexts) {
        if (entry.code == code)
            return QCoreApplication::translate("DeviceToolsApp", entry.text);
    }
    // Unknown codes are shown as eight hexadecimal digits: 255 becomes 0x000000ff. The unsigned
    // conversion makes -1 appear as 0xffffffff instead of a minus sign.
    return QCoreApplication::translate("DeviceToolsApp", "Unknown error:0x%1")
        .arg(QString::number(quint32(code), 16).rightJustified(8, QLatin1Char('0')));
}

QString DeviceToolsApp::FormatMac(const uint8_t mac[6])
{
    // Upper case with colons, as in 00:1A:2B:0C:0D:0E. This text is the registry key, so a MAC
    // spelled in lower case or without colons does not find its device.
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

// ---- Protocol events ----

int DeviceToolsApp::OnSdkEvent(int code, void *data)
{
    if (!data)
        return 0;
    // No exception may pass into the protocol code that called back, so one raised by a handler
    // ends here and the event still returns 0.
    try {
        switch (code) {
        case NSD_EVENT_ONLINE:
        case NSD_EVENT_OFFLINE:
        case NSD_EVENT_ONLINE_EX:
        case NSD_EVENT_WEAK_PASSWORD: {
            const auto *event = static_cast<const NSD_KEEPALIVE_EVENT *>(data);
            // The user value is an untyped pointer whose real type depends on the event: a
            // DeviceObject here and for talk and broadcast, a DeviceUpgradeThread for upload
            // progress. The cast is unchecked, so whoever registers the value must match it.
            auto *device = static_cast<DeviceObject *>(event->userValue);
            if (!device)
                break;
            // Both online events give 1, offline gives 0 and a weak password 2, the states
            // OnNetEvent expects.
            const int state = code == NSD_EVENT_OFFLINE ? 0 : code == NSD_EVENT_WEAK_PASSWORD ? 2 : 1;
            device->OnNetEvent(event->handle, event->port, state);
            break;
        }
        case NSD_EVENT_DEVICE_FOUND:
            OnSearchReply(static_cast<const DeviceSearchRecord *>(data), 0);
            break;
        case NSD_EVENT_TALK_STARTED:
        case NSD_EVENT_TALK_STOPPED: {
            const auto *event = static_cast<const NSD_TALK_EVENT *>(data);
            if (auto *device = static_cast<DeviceObject *>(event->userValue))
                device->OnTalkEvent(code == NSD_EVENT_TALK_STOPPED ? 1 : 0);
            break;
        }
        case NSD_EVENT_UPLOAD_PROGRESS: {
            const auto *event = static_cast<const NSD_UPLOAD_EVENT *>(data);
            if (auto *upgrade = static_cast<DeviceUpgradeThread *>(event->userValue))
                upgrade->OnProgress(event->stage, event->value);
            break;
        }
        case NSD_EVENT_BROADCAST: {
            const auto *event = static_cast<const NSD_BCAST_EVENT *>(data);
            if (auto *device = static_cast<DeviceObject *>(event->userValue))
                device->OnBroadcastResult(event->value);
            break;
        }
        default:
            break;
        }
    } catch (...) {
    }
    return 0;
}
