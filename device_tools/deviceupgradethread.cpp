/*
 * Runs one firmware upload per start on its own thread, behind a slot count kept by
 * UpgradeCounter. SetTarget and Start store the target and the file under m_lock; run() copies
 * them, waits for a slot, uploads, closes the session and gives the slot back. The session handle
 * has a lock of its own, so AbortUpload can reach an upload that run() is blocked in. SetTarget
 * has to come before Start, which takes only the file.
 */
#include "device_tools/deviceupgradethread.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/upgradecounter.h"
#include "device_tools/writelog.h"

#include "device_protocol/netsdk.h"

#include <QtEndian>

DeviceUpgradeThread::DeviceUpgradeThread(const DeviceObject *owner)
    : m_owner(owner)
{
}

DeviceUpgradeThread::~DeviceUpgradeThread()
{
    Stop();
}

int DeviceUpgradeThread::SetTarget(const QString &mac, const char *ip, int port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ReadyToStart())
        return 0;
    m_mac = mac;
    m_ip = ip ? ip : "";
    m_port = uint16_t(port);
    return 0;
}

int DeviceUpgradeThread::Start(const QString &file)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!ReadyToStart())
        return 0;
    m_file = file;
    m_run = true;
    m_aborted = false;
    // Set before start(), so a second Start that comes before run() has begun finds an upgrade in
    // progress and is ignored.
    m_runOver = false;
    start();
    return 0;
}

bool DeviceUpgradeThread::ReadyToStart()
{
    if (!isRunning())
        return true;
    if (!m_runOver)
        return false;
    wait(); // the last lines of the ended run and Qt's own end of the thread
    return true;
}

int DeviceUpgradeThread::Stop()
{
    // Clearing m_run ends only a wait for a slot; without AbortUpload, wait() lasts as long as the
    // upload does.
    m_run = false;
    wait();
    DestroySession();
    return 0;
}

void DeviceUpgradeThread::AbortUpload()
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    // The flag is set even when no session exists yet; Upload() checks it once the handle is
    // stored, so an early abort is not lost.
    m_aborted = true;
    if (m_upload)
        NETSDK_AbortUpload(m_upload);
}

void DeviceUpgradeThread::OnProgress(int stage, int value)
{
    const QString mac = Mac();
    if (stage == 1 || stage == 2) {
        // The value travels as four little-endian bytes on any host: 50 becomes 32 00 00 00.
        uchar bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        Post(mac, stage, bytes, int(sizeof bytes));
    } else {
        Post(mac, stage);
    }
}

void DeviceUpgradeThread::run()
{
    const RunEnd end(this);
    struct Over
    {
        std::atomic<bool> &flag;
        ~Over() { flag = true; }
    } over { m_runOver };
    QString mac, file;
    std::string ip;
    uint16_t port = 0;
    {
        // Copied so that m_lock is free during the upload; OnProgress takes it through Mac().
        std::lock_guard<std::mutex> lock(m_lock);
        mac = m_mac;
        file = m_file;
        ip = m_ip;
        port = m_port;
    }
    // A stopped wait returns without Leave(), which is paired only with a wait that succeeded.
    if (!UpgradeCounter::WaitEnter([] { return AppSettings::UpgradeThreadMax; }, m_run)) {
        Post(mac, kStopped);
        return;
    }
    Post(mac, 4);
    const DevicePtr device = Upload(mac, ip, port, file);
    DestroySession();
    m_run = false;
    UpgradeCounter::Leave();
    // Over before the device shows no upgrade: a start seen after that is taken, not dropped.
    m_runOver = true;
    if (device) {
        device->SetUpgrading(false);
        device->StartKeepAlive();
    }
}

DevicePtr DeviceUpgradeThread::Upload(const QString &mac, const std::string &ip, uint16_t port,
                                      const QString &file)
{
    NSD_HANDLE upload = nullptr;
    const QByteArray user = AppSettings::UploadUser.toUtf8();
    const QByteArray password = AppSettings::UploadPassword.toUtf8();
    const int created = NETSDK_CreateObject(NSD_OBJ_UPLOAD, ip.c_str(), port, user.constData(),
                                            password.constData(), this, &upload);
    if (created != 0 || !upload) {
        Post(mac, created != 0 ? created : NETSDK_ERR_FAILED);
        return {};
    }
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        m_upload = upload;
        if (m_aborted)
            NETSDK_AbortUpload(upload);
    }

    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    // Without an owner any registered device is accepted. The session opened above stays in
    // m_upload, and run() destroys it after this return.
    if (!device || (m_owner && device.data() != m_owner)) {
        Post(mac, kUnregistered);
        return {};
    }
    device->SetUpgrading(true);
    device->StopKeepAlive();
    Post(mac, 1);

    const int result = NETSDK_Upload(upload, file.toUtf8().constData(), this);
    if (result != 0)
        WriteLog(__FILE__, __func__, __LINE__, 1, "Upgrade failure ip:%s mac:%s ret=%d", ip.c_str(),
                 mac.toLatin1().constData(), result);
    Post(mac, result);
    return device;
}

void DeviceUpgradeThread::Post(const QString &mac, int result, const void *data, int len)
{
    DeviceToolsApp::PostFactoryResult(mac, 1, result, data, len);
}

QString DeviceUpgradeThread::Mac() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_mac;
}

void DeviceUpgradeThread::DestroySession()
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    if (!m_upload)
        return;
    // Cleared and destroyed under the lock, so AbortUpload sees either a live handle or null.
    NSD_HANDLE upload = m_upload;
    m_upload = nullptr;
    NETSDK_DestroyObject(upload);
}
