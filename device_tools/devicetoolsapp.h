#pragma once

#include "core_base/joinedthread.h"
#include "device_tools/destoryobjthread.h"
#include "device_tools/deviceobject.h"
#include "device_tools/pages/pageworkthreads.h"

#include "core_base/timeouttimer.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

// The process-wide owner of the found cameras: the registry of devices keyed by
// MAC text, discovery, the protocol's event callback, the common account, the
// current device, the interface language and every report to the main window.
//
// Devices are handed out as counted references; a dropped device goes to the
// deletion thread and is deleted there once no reference is left.
class DeviceToolsApp : public MERZAN::JoinedThread
{
public:
    static constexpr unsigned kTimedSearchMs = 10000;
    static constexpr int kSearchGuardMs = 8000;
    static constexpr unsigned kContinuousSearch = 0xFFFFFFFFu;
    static constexpr int kChinese = 25;
    static constexpr int kEnglish = 31;
    static constexpr int kUpgradeShutdownWaitMs = 10000;

    static DeviceToolsApp &Instance();
    ~DeviceToolsApp() override;

    // Start-up (folders, event callback, deletion thread, bind address, translation) and shut-down.
    static void Init();
    // Stops discovery, empties the registry and ends the deletion thread; safe to run again.
    static void Shutdown();
    static QString GetDocumentsPath();
    static QString GetAppDirPath();
    static QString GetUserFolder();

    // ---- Registry ----
    static DevicePtr GetDeviceObject(const QString &mac);
    // The ticked devices, for a batch thread that runs over them.
    static QMap<QString, DevicePtr> GetCheckedDevices();
    static int GetDeviceCount();
    static void OnSearchReply(const DeviceSearchRecord *record, int port);
    static void AddOrUpdateDevice(const DeviceSearchRecord *record, int port);
    static void RemoveDevice(const QString &mac);
    static void DiscardDevice(const QString &mac);
    static void RemoveAllDevice();
    static void SetAllChecked(bool checked);
    static int GetCheckedCount();
    static bool AnyUpgrading();

    // ---- Fan-out over the ticked, logged-in devices, in key order ----
    // Each device's result becomes its last result; the failed devices go to the
    // window's ShowConfigureStatus. 0 only when some device was reached and none failed.
    static int SetParamToChecked(int kind, const void *record, int ch, int sub);
    // What a per-device step decides for one device: write its copy, fail with code, or leave the
    // device out (nothing written, no result kept, not listed).
    struct DeviceStep
    {
        enum Action { Write, Fail, LeaveOut };
        Action action = Write;
        int code = 0;
    };
    // SetParamToChecked where step first gets each device and a copy of the record (size bytes)
    // to adjust for that device, e.g. to keep a value that is the device's own.
    static int SetParamToCheckedEach(int kind, const void *record, size_t size, int ch, int sub,
                                     const std::function<DeviceStep(DeviceObject &, void *copy)> &step);
    static int CommandToChecked(int cmd, const void *data, const char *name, int id, int length, int port);
    // CommandToChecked where each device gets its own request text, built by request with that device;
    // a device for which request returns false gets no command and counts as failed.
    static int CommandToCheckedEach(int cmd, const std::function<bool(DeviceObject &, QByteArray *)> &request);
    // CommandToChecked for the devices pick lets through; the others are left out (no command, no
    // result kept, not listed).
    static int CommandToCheckedWhere(int cmd, const std::function<bool(DeviceObject &)> &pick);
    // Talk to every ticked, logged-in device: open, one captured audio block, close. Always 0.
    static int StartTalkChecked();
    static int StopTalkChecked();
    static int SendTalkFrameChecked(const void *pcm, int len);
    // Firmware upgrade of every ticked, logged-in device, each on its own upgrade thread. Always 0.
    static int StartUpgradeChecked(const QString &file);
    static int PrepareUpgradeChecked();
    // Waits for the devices' upgrade threads (an upload in progress finishes first).
    static int StopUpgradeChecked();
    // Shut-down's wait for uploads in progress before they are cut short; tests shorten it.
    static void SetUpgradeShutdownWait(int ms);

    // ---- Discovery ----
    static void StartSearch(bool continuous);
    static void StopSearchNow();
    static void SetBindAddress(const QString &ip);
    static QString GetBindAddress();
    static int TestLogin(const char *ip, int port);
    // The broadcast sockets are shared: they open with the first user and close when the
    // last one leaves (and at shut-down). Every OpenBroadcast is matched by one CloseBroadcast.
    static void OpenBroadcast();
    static void CloseBroadcast();
    static int BroadcastUsers();
    // Length of a timed search and of its guard against early stops (10000 and 8000 ms).
    static void SetSearchTimes(unsigned timedMs, int guardMs);

    // ---- Account, current device, main window, language ----
    static void SetAccount(const QString &user, const QString &password);
    static QString GetUserName();
    static QString GetPassword();
    static void SetCurrentMac(const QString &mac);
    static QString GetCurrentMac();
    // The receiver of every report: an object with the main window's nine signals.
    static void SetMainWindow(QObject *window);
    static void SetLanguage(int code);
    // ":/res/language/lg_zh.qm" for 25, ":/res/language/lg_en.qm" for any other code.
    static QString TranslationFile(int code);
    // Qt's own texts: ":/qm/qt_zh_CN.qm" for 25, none for English.
    static QString QtTranslationFile(int code);

    // ---- Reports, from any thread ----
    static void PostNetResult(const QString &mac, int type, int state);
    static void PostFactoryResult(const QString &mac, int type, int result, const void *data = nullptr,
                                  int len = 0);
    static QString GetErrorText(int code);
    static QString FormatMac(const uint8_t mac[6]);

    // The protocol's event callback; always 0.
    static int OnSdkEvent(int code, void *data);

    DestoryObjThread &Deleter() { return m_deleter; }

    // Keeps the thread of a page's work until it ended; the shut-down waits for it once the
    // devices were stopped. On the window's thread.
    static void KeepPageWork(std::shared_ptr<MERZAN::JoinedThread> thread);

    // The end of a search: ignored in the first 8000 ms of a timed search.
    void StopSearch();

private:
    DeviceToolsApp();
    static void Dispose(DeviceObject *device);
    // operation's result for each device; no result leaves that device out of the batch.
    static int ForEachCheckedLogin(const std::function<std::optional<int>(DeviceObject &)> &operation);
    static void VisitCheckedLogin(const std::function<void(const DevicePtr &)> &visit);
    // Ends every upgrade: waits for a slot end at once; uploads get up to the shut-down wait, then are cut.
    static void EndUpgrades();
    void LoadTranslator(int code);
    void StopAfter(int generation);
    void EmitToWindow(const char *signal, QGenericArgument a0 = QGenericArgument(),
                      QGenericArgument a1 = QGenericArgument(), QGenericArgument a2 = QGenericArgument(),
                      QGenericArgument a3 = QGenericArgument());

    QString m_userFolder;
    QString m_documentsPath;
    QString m_appDirPath;

    std::recursive_mutex m_registryLock;
    std::mutex m_broadcastLock;
    int m_broadcastUsers = 0;
    QMap<QString, DevicePtr> m_devices;
    DestoryObjThread m_deleter;
    PageWorkThreads m_pageWork;
    std::atomic<QObject *> m_window { nullptr };
    std::atomic<int> m_upgradeShutdownWaitMs { kUpgradeShutdownWaitMs };

    MERZAN::TimeoutTimer m_searchGuard;
    std::atomic<int> m_searchGeneration { 0 };
    std::atomic<unsigned> m_timedSearchMs { kTimedSearchMs };
    std::atomic<int> m_searchGuardMs { kSearchGuardMs };

    std::mutex m_accountLock;
    QString m_user;
    QString m_password;
    QString m_bindAddress;

    std::mutex m_currentLock;
    QString m_currentMac;

    QTranslator m_translator;
    bool m_translatorInstalled = false;
    QTranslator m_qtTranslator;
    bool m_qtTranslatorInstalled = false;
};
