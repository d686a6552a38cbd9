#pragma once

#include "core_base/joinedthread.h"
#include "device_tools/deviceabilitytable.h"
#include "device_tools/devicetabstate.h"
#include "device_tools/deviceupgradethread.h"

#include "core_base/timeouttimer.h"
#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramaiarearulenum.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/paramsysmodule.h"
#include "device_protocol/searchdef.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>
#include <shared_mutex>

using DeviceSearchRecord = NETSDK::DeviceSearchRecord;
struct NSD_ABILITY_REQUEST;

// The worker of one registered camera: logs in (retrying every second), keeps
// the parameter session and the records read at login, follows the online state
// reported by the keep-alive and wraps every request of the pages.
//
// Lifetime: the registry hands out counted references (DevicePtr); the object is
// stopped and deleted on the deletion thread once the last reference is gone.
// Requests hold the session lock for reading, so a session is never destroyed
// under a request of another thread.
class DeviceObject : public MERZAN::JoinedThread
{
public:
    static constexpr int kLoginRetryMs = 1000;
    static constexpr uint16_t kMovedHttpPort = 65500;
    static constexpr int kTalkPort = 60000;

    DeviceObject();
    ~DeviceObject() override;

    // Objects alive in the process.
    static int LiveCount();

    // ---- Lifecycle (registry and deletion thread) ----
    void StartLogin();
    bool SetKeepSession(bool keep);
    bool IsKeepSession() const { return m_keepSession; }
    // Keep-session off, upgrade thread stopped, worker waited for, talk and broadcast sessions
    // closed, then the parameter session.
    void Stop();
    void Close();
    void CloseIfOpen();
    void SetAccount(const QString &user, const QString &password);
    void SetNotify(bool on);
    bool IsNotify() const { return m_notify; }
    // Take a search record over; OnSearchInfo also starts a new login when the IP address changed.
    int UpdateSearchInfo(const DeviceSearchRecord *record, int port);
    int OnSearchInfo(const DeviceSearchRecord *record, int port);
    // Keep-alive report: state 1 online, 0 offline, 2 insecure password.
    void OnNetEvent(NSD_HANDLE handle, int port, int state);

    // ---- Requests; -1 without an exchange when the session does not allow them or the program ends ----
    int GetParam(int kind, void *record, int ch, int sub);
    int SetParam(int kind, const void *record, int ch, int sub);
    int SetParamLoggedIn(int kind, const void *record, int ch, int sub);
    int CheckParam(int kind, const void *record, int ch, int sub, int *out);
    int GetAbility(const NSD_ABILITY_REQUEST *request, void *out, int size, const char *data);
    int DeviceCommand(int cmd, const void *data, const char *name, int id, int length, int port);
    int GetFile(const char *request, char *buf, int size, unsigned *outLength, int arg);
    int ExportConfig(const int *kinds, int count, int reserved1, int reserved2);
    int StartKeepAlive();
    int StopKeepAlive();

    // ---- Talk session ----
    int StartTalk();
    int SendTalkFrame(const void *pcm, int len);
    int StopTalk();
    void OnTalkEvent(int stopped);

    // ---- Commands addressed by MAC over broadcast ----
    int BroadcastCommand(const char *xml, int bcastCmd, const char *macText, int reserved);
    void OnBroadcastResult(int value);
    void CloseBroadcastSession();

    // ---- Firmware upgrade ----
    // Targets the upgrade thread at the stored address and the update port of the network record.
    int PrepareUpgrade();
    int StartUpgrade(const QString &file);
    int StopUpgrade();
    DeviceUpgradeThread &UpgradeThread() { return m_upgradeThread; }

    // ---- State ----
    bool IsLogin() const { return m_login; }
    bool IsWeakPassword() const { return m_weak; }
    void SetChecked(bool checked);
    bool IsChecked() const;
    void SetLastResult(int result) { m_lastResult = result; }
    int GetLastResult() const { return m_lastResult; }
    int GetTabState(DeviceTabState *out) const;
    int SetTabState(const DeviceTabState *in);
    void SetUpgrading(bool on) { m_upgrading = on; }
    bool IsUpgrading() const { return m_upgrading; }
    bool IsSeenOnBothNics() const { return m_seenNic0 && m_seenNic1; }

    // ---- Stored records, handed out as copies ----
    int GetSearchInfo(DeviceSearchRecord *out) const;
    NSD_SYS_INFO_S GetSysInfo() const;
    NSD_SYS_MODULE_S GetSysModule() const;
    SysCapability GetCapability() const;
    NSD_AI_RULE_NUM_S GetAiRuleNum() const;
    NSD_NET_CFG_S GetNetConfig() const;
    int GetRtspPort() const;
    bool SupportsFaceEx() const { return m_faceEx; }
    bool SupportsAiDefaults() const { return m_aiDefaults; }
    bool SupportsMacChange() const;
    QString GetMacText() const;
    // The device's key, formatted from its record's MAC.
    QString GetMac() const;
    // The IP address text of the stored record.
    QString GetIp() const;
    // The firmware version text of the stored record.
    QString GetVersion() const;
    // Test only: the records a login keeps (capability, system information, module, AI flags 300..303), set
    // without one.
    void PresetLoginRecordsForTest(const SysCapability &capability, const NSD_SYS_INFO_S &sysInfo,
                                   const NSD_SYS_MODULE_S &module, const int32_t (&aiFlags)[4]);

    // ---- Abilities ----
    int GetStreamInfo(int abilityId, bool zeroBased, int channel, int index, void *out, int *outCount) const;
    int ReloadVideoAbility(int channel);
    int ReloadImageAbility(int channel);

protected:
    void run() override;

private:
    struct LoginRecords;

    void CheckLogin();
    int Login();
    // Under the session lock: a session, logged in (or, with weakToo, on a weak password), and the
    // program not ending.
    bool MayRequest(bool weakToo) const;
    // Destroys the parameter session under the write lock; clears the logged-in and weak flags.
    void DestroySession();
    bool SleepWhileKeeping(int ms);
    void StartWorker();
    void JoinWorker();
    // Takes a record over unless an interface-1 answer follows one of interface 0; false when ignored.
    bool TakeRecord(const DeviceSearchRecord *record, int port, bool *ipChanged);
    void Post(int type, int result);

    MERZAN::TimeoutTimer m_loginTimer;
    std::atomic<bool> m_keepSession { false };
    std::atomic<bool> m_closed { false };
    std::atomic<bool> m_login { false };
    std::atomic<bool> m_loginPending { false };
    std::atomic<bool> m_reported { false };
    std::atomic<bool> m_upgrading { false };
    std::atomic<bool> m_weak { false };
    std::atomic<bool> m_notify { true };
    std::atomic<bool> m_seenNic0 { false };
    std::atomic<bool> m_seenNic1 { false };
    std::atomic<bool> m_faceEx { false };
    std::atomic<bool> m_aiDefaults { false };
    std::atomic<int> m_lastResult { 0 };

    // The parameter session: read-locked by every request, write-locked to create or destroy it.
    mutable std::shared_mutex m_sessionLock;
    std::atomic<NSD_HANDLE> m_session { nullptr };

    // Worker start and end decisions and login requests.
    std::mutex m_workerLock;
    bool m_workerActive = false;
    int m_loginRequests = 0;

    // Search record, login-port override, account and the records read at login.
    mutable std::mutex m_recordLock;
    DeviceSearchRecord m_search;
    int m_portOverride = 0;
    QString m_user;
    QString m_password;
    NSD_SYS_INFO_S m_sysInfo;
    NSD_SYS_MODULE_S m_sysModule;
    NSD_RTSP_CFG_S m_rtsp;
    NSD_NET_CFG_S m_net;
    SysCapability m_capability;
    NSD_AI_RULE_NUM_S m_aiRuleNum;

    mutable std::mutex m_checkedLock;
    bool m_checked = false;

    mutable std::mutex m_tabLock;
    DeviceTabState m_tabState;

    std::mutex m_talkLock;
    NSD_HANDLE m_talk = nullptr;

    // Recursive: the protocol reports a sent command on the commanding thread.
    std::recursive_mutex m_bcastLock;
    NSD_HANDLE m_broadcast = nullptr;
    int m_bcastDepth = 0;
    bool m_bcastDone = false;

    DeviceAbilityTable m_ability;

    DeviceUpgradeThread m_upgradeThread { this };
};

using DevicePtr = QSharedPointer<DeviceObject>;
// The failed devices of one fan-out, as the main window's ShowConfigureStatus receives them.
Q_DECLARE_METATYPE(QVector<DevicePtr>)
