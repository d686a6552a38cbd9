/*
 * Logs in to one camera on a worker thread, reads its device and system information and builds
 * from them a search record, which goes to OnSearchReply() as a discovery answer would. Start()
 * copies the request before the thread begins. run() looks for a stop between the network calls;
 * once it sees one, it neither emits Failed() nor registers the camera.
 */
#include "device_tools/addthread.h"

#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/writelog.h"

#include "core_base/iputil.h"
#include "core_base/strutil.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramdeviceinfo.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramsys.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A field of the record as bytes: up to its first zero, never past the field.
template<size_t N> std::string FieldBytes(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The text is cut to N - 1 bytes to leave room for the zero: "abcdef" copied into a field of 4
// becomes "abc".
template<size_t N, size_t M> void CopyBounded(char (&dst)[N], const char (&src)[M])
{
    const size_t length = std::min(strnlen(src, M), N - 1);
    std::memcpy(dst, src, length);
    dst[length] = '\0';
}

} // namespace

CAddThread::~CAddThread()
{
    // The wait belongs here, because run() still uses m_stop and m_record, which are destroyed
    // with this object.
    m_stop = true;
    wait();
}

bool CAddThread::Stopping() const
{
    // The program's shut-down stops an add at once, not when the window is destroyed after it.
    return m_stop || AppStopping::IsSet();
}

int CAddThread::Start(const AddDeviceRecord *record)
{
    // m_record is written only while no thread runs, so run() can read it without a lock. The
    // result is 0 even when the call is ignored.
    if (isRunning() || !record)
        return 0;
    m_record = *record;
    m_stop = false;
    start();
    return 0;
}

void CAddThread::run()
{
    const RunEnd end(this);
    const std::string address = MERZAN::HostOrderToIp(m_record.Ip());
    const uint16_t port = m_record.Port();
    const std::string user = FieldBytes(m_record.user);
    const std::string password = FieldBytes(m_record.password);
    DeviceToolsApp::SetAccount(QString::fromLatin1(user.c_str(), int(user.size())),
                               QString::fromLatin1(password.c_str(), int(password.size())));

    NSD_HANDLE handle = nullptr;
    const int login = NETSDK_CreateObject(NSD_OBJ_PARAM, address.c_str(), port, user.c_str(),
                                          password.c_str(), this, &handle);
    // A weak-password answer still counts as a login, and the reads go on.
    if (login != 0 && login != NSD_CODE_WEAK_PASSWORD) {
        WriteLog(__FILE__, __func__, __LINE__, 1, "Add %s:%u: login failed (%d)", address.c_str(),
                 unsigned(port), login);
        if (!Stopping())
            emit Failed(login);
        return;
    }
    NSD_DEVICE_INFO_CFG_S info;
    NSD_SYS_INFO_S sys;
    std::memset(&info, 0, sizeof info);
    std::memset(&sys, 0, sizeof sys);
    // A stop is treated as a failed read, so both take the same way out, after the handle has been
    // destroyed.
    int read = Stopping() ? NETSDK_ERR_FAILED : NETSDK_GetParam(handle, NSD_PARAM_DEVICEINFO, &info, 0, 0);
    if (read == 0)
        read = Stopping() ? NETSDK_ERR_FAILED : NETSDK_GetParam(handle, NSD_PARAM_SYSINFO, &sys, 0, 0);
    NETSDK_DestroyObject(handle);
    if (read != 0) {
        WriteLog(__FILE__, __func__, __LINE__, 1, "Add %s:%u: reading the device failed (%d)",
                 address.c_str(), unsigned(port), read);
        if (!Stopping())
            emit Failed(read);
        return;
    }
    if (Stopping())
        return; // nothing is registered once the program ends

    DeviceSearchRecord record;
    std::memset(&record, 0, sizeof record);
    CopyBounded(record.name, info.name);
    CopyBounded(record.sn, info.serial);
    CopyBounded(record.softwareVer, info.version);
    CopyBounded(record.machineType, sys.machinetype);
    // httpPort is the port used for the login, while port is the listening port the camera
    // reports.
    record.httpPort = port;
    record.port = info.listen_port;
    MERZAN::SafeStrCopy(record.ip, address.c_str(), sizeof record.ip);
    MERZAN::SafeStrCopy(record.gateway, MERZAN::HostOrderToIp(info.gateway).c_str(), sizeof record.gateway);
    MERZAN::SafeStrCopy(record.mask, MERZAN::HostOrderToIp(info.submask).c_str(), sizeof record.mask);
    std::memcpy(record.mac, info.mac, sizeof record.mac);
    // Clears the lowest bit of the first byte, which marks a group address: 0x4D becomes 0x4C.
    record.mac[0] &= 0xFE;
    DeviceToolsApp::OnSearchReply(&record, port);
}
