/*
 * Adds persistent sending to the base TCP client. SendFrame hands header and payload to
 * SendVector, which joins the pieces into one buffer for Send; Send then calls the base class
 * repeatedly until every byte is out, an error occurs or the connection stalls. Connect and Close
 * pass straight through.
 */
#include "device_protocol/apptcpclient.h"

#include "device_protocol/sdkcontext.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <new>

namespace NETSDK {

int CAppTcpClient::Connect(const MERZAN::SocketAddr &to, int timeoutMs)
{
    return CHTcpClient::Connect(to, timeoutMs);
}

void CAppTcpClient::Close()
{
    CHTcpClient::Close();
}

int CAppTcpClient::StallLimitMs(int timeoutMs)
{
    // The larger value wins, so a short timeoutMs gives more attempts, not an earlier stop: 5000
    // configured and 1000 passed still allow 5000 ms without progress.
    return std::max(CSdkContext::Instance().RequestTimeoutMs(), timeoutMs);
}

int CAppTcpClient::Send(const char *data, int length, uint16_t tries, int timeoutMs)
{
    // A send goes on until every byte is out: a part accepted by the socket is
    // progress, not a finished send, so a request is never cut. Time-outs are
    // repeated until nothing has moved for the stall limit; tries only matters
    // to callers as a hint and cannot end a send early.
    (void)tries;
    if (!data || length < 1)
        return -1;
    const int stallLimit = StallLimitMs(timeoutMs);
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    int total = 0;
    while (total < length) {
        int r = CHTcpClient::Send(data + total, length - total, timeoutMs);
        if (r == -2) {
            // Checked only after an attempt has timed out, so the wait can overrun the limit: with
            // a limit of 5000 and attempts of 2000, the third ends it at about 6000 ms.
            if (sinceProgress.elapsed() >= stallLimit)
                return -2;
            QThread::msleep(20);
            continue;
        }
        // Other errors are not retried. The caller gets only the code, not how many bytes had
        // already gone out.
        if (r < 0)
            return r;
        total += r;
        sinceProgress.restart();
    }
    return total;
}

int CAppTcpClient::SendVector(const std::vector<const char *> &buffers, const std::vector<int> &lengths,
                              uint16_t tries, int timeoutMs)
{
    const size_t count = std::min(buffers.size(), lengths.size());
    size_t size = 0;
    for (size_t i = 0; i < count; ++i) {
        // A null pointer is accepted with length 0, which is how SendFrame sends a header without
        // payload.
        if (lengths[i] < 0 || (lengths[i] > 0 && !buffers[i]))
            return NETSDK_ERR_FAILED;
        size += static_cast<size_t>(lengths[i]);
    }
    // Send takes an int length, so a larger sum would not survive the cast below.
    if (size > static_cast<size_t>(INT32_MAX))
        return NETSDK_ERR_FAILED;
    if (size == 0)
        return -1;

    char *gathered = new (std::nothrow) char[size];
    if (!gathered)
        return NETSDK_ERR_FAILED;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        if (lengths[i] > 0) {
            std::copy(buffers[i], buffers[i] + lengths[i], gathered + at);
            at += static_cast<size_t>(lengths[i]);
        }
    }
    const int r = Send(gathered, static_cast<int>(size), tries, timeoutMs);
    delete[] gathered;
    return r;
}

int CAppTcpClient::SendFrame(const NSD_FRAME_HEADER *header, const void *payload, int payloadLength,
                             uint16_t tries, int timeoutMs)
{
    if (!header)
        return NETSDK_ERR_FAILED;
    std::vector<const char *> buffers { reinterpret_cast<const char *>(header),
                                        static_cast<const char *>(payload) };
    std::vector<int> lengths { static_cast<int>(sizeof(NSD_FRAME_HEADER)), payload ? payloadLength : 0 };
    return SendVector(buffers, lengths, tries, timeoutMs);
}

int CAppTcpClient::Recv(char *buffer, int length, uint16_t tries, int timeoutMs)
{
    if (!buffer || length < 1)
        return NETSDK_ERR_FAILED;
    const int rounds = std::max<int>(tries, 1);
    int r = 0;
    for (int round = 0; round < rounds; ++round) {
        r = CHTcpClient::Recv(buffer, length, timeoutMs);
        if (r < 1)
            break;
    }
    return r;
}

} // namespace NETSDK
