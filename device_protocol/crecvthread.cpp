#include "device_protocol/crecvthread.h"

#include "core_base/hsocket.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/searchframe.h"

namespace NETSDK {

namespace {
constexpr int kReceiveWaitMs = 200;
}

CRecvThread::CRecvThread() = default;

CRecvThread::~CRecvThread()
{
    Stop();
}

int CRecvThread::Start(MERZAN::hSocket *socket)
{
    if (!socket)
        return -1;
    m_socket = socket;
    m_run = true;
    start();
    return 0;
}

int CRecvThread::Stop()
{
    m_run = false;
    wait();
    return 0;
}

int CRecvThread::ReceiveSearchReply()
{
    if (!m_socket)
        return -1;
    char buffer[NSD_SEARCH_RECV_SIZE] = {};
    const int received = m_socket->recvTimeout(buffer, sizeof(buffer), kReceiveWaitMs, false);
    if (received <= 0) {
        // A failing socket returns at once; wait out the time instead of spinning.
        if (received != -2)
            QThread::msleep(kReceiveWaitMs);
        return NETSDK_ERR_BAD_PACKET;
    }

    DeviceSearchRecord record;
    const int result = DecodeSearchReply(reinterpret_cast<const uint8_t *>(buffer), received, &record);
    if (result == NETSDK_ERR_BAD_PACKET)
        return result;
    if (result == 0)
        NETSDK_DispatchEvent(NSD_EVENT_DEVICE_FOUND, &record);
    return 0;
}

void CRecvThread::run()
{
    while (m_run && m_socket)
        ReceiveSearchReply();
}

} // namespace NETSDK
