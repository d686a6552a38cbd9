/*
 * Sends an upgrade file to the device and follows the device's status records until it reports
 * completion or failure. Upload checks the start of the file, asks the device to prepare if the
 * file calls for it, streams the contents and then reads the replies; the steps share one
 * connection and must keep this order. m_abort is looked at between pieces and before each
 * receive, so an abort takes effect once the current send or receive returns. Progress events tell
 * the phases apart by stage: 1 while sending, 2 for the device's own values and 0 at completion.
 */
#include "device_protocol/cuploadobj.h"

#include "device_protocol/sdkcontext.h"

#include <QFile>
#include <QString>

#include <QThread>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace NETSDK {

namespace {

constexpr int kPrepareWaitMs = 20000;
constexpr int kDoneWaitMs = 300000;
// Atomic because SetWaitsForTest may change a limit while an upload on another thread reads it.
std::atomic<int> g_prepareWaitMs { kPrepareWaitMs };
std::atomic<int> g_doneWaitMs { kDoneWaitMs };

constexpr int kSendTries = 5;
constexpr int kSendMs = 500;
constexpr int kReceiveMs = 500;
constexpr int kReplyBuffer = 4096;
// Prepare gives up at this fill level, so each further receive still has more than 48 of the 4096
// bytes free.
constexpr int kPreparePrefixLimit = 4048;

int32_t Le32(const uint8_t *at)
{
    // The bytes are combined as unsigned values, so a high top byte is not shifted into a sign
    // bit; FF FF FF FF gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8
                                | static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

uint16_t Le16(const uint8_t *at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// Upgrade frames carry magic 0, unlike the talk frames, which use NSD_FRAME_MAGIC.
NSD_FRAME_HEADER UpgradeHeader(uint16_t command, uint32_t length, int32_t result)
{
    NSD_FRAME_HEADER header {};
    header.magic = 0;
    header.payloadLength = length;
    header.command = command;
    header.result = result;
    return header;
}

// Measures from its construction on the steady clock, so a change of the system time neither
// shortens nor extends a wait.
struct Clock
{
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool Passed(int ms) const
    {
        return std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(ms);
    }
};

} // namespace

CUploadObj::CUploadObj()
    : CNetBase(NSD_OBJ_UPLOAD)
{
}

CUploadObj::~CUploadObj()
{
    EndSession();
}

void CUploadObj::SetWaitsForTest(int prepareMs, int doneMs)
{
    // Zero or a negative value restores the default limit.
    g_prepareWaitMs = prepareMs > 0 ? prepareMs : kPrepareWaitMs;
    g_doneWaitMs = doneMs > 0 ? doneMs : kDoneWaitMs;
}

int CUploadObj::Login(const char *host, uint16_t port, const char *user, const char *password,
                      void *userValue)
{
    return CNetBase::Login(host, port, user, password, userValue);
}

int CUploadObj::Logout()
{
    return CNetBase::Logout();
}

void CUploadObj::RaiseProgress(void *userValue, int stage, int value)
{
    NSD_UPLOAD_EVENT event {};
    // The event names no session, so a handler can tell uploads apart only by userValue.
    event.handle = nullptr;
    event.userValue = userValue;
    event.value = value;
    event.stage = stage;
    NETSDK_DispatchEvent(NSD_EVENT_UPLOAD_PROGRESS, &event);
}

int CUploadObj::Upload(const char *path, void *userValue)
{
    if (!path)
        return NETSDK_ERR_FILE_OPEN;
    uint8_t header[kHeaderSize] = {};
    {
        // The scope closes the file again before the device is asked to prepare; SendPackage
        // reopens it and sends it from the first byte, header included.
        QFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::ReadOnly))
            return NETSDK_ERR_FILE_OPEN;
        const qint64 got = file.read(reinterpret_cast<char *>(header), kHeaderSize);
        if (got < kHeaderSize)
            return NETSDK_ERR_FILE_SHORT;
        if (std::memcmp(header, "ABUF", 4) != 0)
            return NETSDK_ERR_FILE_MAGIC;
    }
    if (m_abort)
        return NETSDK_ERR_UPLOAD;
    // Byte 25 of the file header decides whether the prepare exchange takes place; with 0 the
    // package is sent at once.
    if (header[25] != 0) {
        const int r = Prepare();
        if (r != 0)
            return r;
    }
    const int r = SendPackage(path, userValue);
    if (r != 0)
        return r;
    return FollowUpgrade(userValue);
}

int CUploadObj::Prepare()
{
    const NSD_FRAME_HEADER prepare = UpgradeHeader(NSD_FRAME_UPGRADE_PREPARE, 0, NETSDK_ERR_NOT_SUPPORTED);
    if (SendFramed(&prepare, nullptr, 0, kSendTries, kSendMs) < 1)
        return NETSDK_ERR_UPLOAD;

    std::vector<uint8_t> buffer(kReplyBuffer, 0);
    int filled = 0;
    const Clock clock;
    for (;;) {
        if (const int r = ReceiveMore(buffer, filled))
            return r;
        // The first header received decides.
        if (filled >= static_cast<int>(sizeof(NSD_FRAME_HEADER))
            && Le16(buffer.data() + 8) == NSD_FRAME_UPGRADE_PREPARE)
            return 0;
        if (filled >= kPreparePrefixLimit || clock.Passed(g_prepareWaitMs))
            return NETSDK_ERR_FAILED;
        QThread::msleep(10);
    }
}

// Appends what one receive brings and returns 0, also when nothing came, so that the callers can
// check their own time limits. A non-zero return ends the caller's loop.
int CUploadObj::ReceiveMore(std::vector<uint8_t> &buffer, int &filled)
{
    if (m_abort)
        return NETSDK_ERR_UPLOAD;
    const int r = ReceiveFramed(buffer.data() + filled, kReplyBuffer - filled, 1, kReceiveMs);
    // -2 is the one result below 1 that is not a failure: it leaves filled unchanged and the
    // caller tries again.
    if (r < 1 && r != -2)
        return NETSDK_ERR_FAILED;
    if (r > 0)
        filled += r;
    return 0;
}

int CUploadObj::SendPackage(const char *path, void *userValue)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return NETSDK_ERR_FILE_OPEN;
    const qint64 fileSize = file.size();
    // The total travels in a 32-bit length field, so a file of 4 GiB or more cannot be announced.
    if (fileSize < kHeaderSize || fileSize > 0xFFFFFFFFll)
        return NETSDK_ERR_FILE_OPEN;
    const uint32_t total = static_cast<uint32_t>(fileSize);

    std::vector<char> piece(kPieceSize);
    uint32_t remaining = total;
    int percent = 0;
    bool first = true;
    while (remaining > 0) {
        if (m_abort)
            return NETSDK_ERR_UPLOAD;
        const uint32_t want = std::min<uint32_t>(remaining, kPieceSize);
        if (file.read(piece.data(), want) != static_cast<qint64>(want))
            return NETSDK_ERR_FILE_OPEN;
        int r;
        if (first) {
            // Only the first piece has a header, and its length is that of the whole file. The
            // later pieces continue the same payload and must go out raw, as another header would
            // end up inside the file data.
            const NSD_FRAME_HEADER upgrade
                = UpgradeHeader(NSD_FRAME_UPGRADE, total, NETSDK_ERR_NOT_SUPPORTED);
            r = SendFramed(&upgrade, piece.data(), static_cast<int>(want), kSendTries, kSendMs);
        } else {
            r = SendFramedRaw(piece.data(), static_cast<int>(want), kSendTries, kSendMs);
        }
        if (r < 1)
            return NETSDK_ERR_UPLOAD;
        first = false;
        remaining -= want;
        // Reports the share sent before this piece: a file of four equal pieces gives 0, 25, 50
        // and 75, and the call after the loop gives 100.
        RaiseProgress(userValue, 1, percent);
        QThread::msleep(20);
        percent = static_cast<int>((1.0 - static_cast<double>(remaining) / total) * 100.0);
    }
    RaiseProgress(userValue, 1, 100);
    return 0;
}

// Walks the whole records at the front of the buffer and stops at the first failure or completion.
// Progress values met before that point stay in the result, so FollowUpgrade still reports them
// before it returns. consumed counts only the records passed over, not the one that ended the
// scan.
CUploadObj::ReplyScan CUploadObj::ScanReplies(const uint8_t *data, int size)
{
    ReplyScan scan;
    for (; size - scan.consumed >= kReplySize; scan.consumed += kReplySize) {
        const uint8_t *record = data + scan.consumed;
        // The result is checked before the command, so a non-zero code ends the upgrade whatever
        // kind of record carries it.
        const int32_t result = Le32(record + 12);
        if (result != 0) {
            scan.failure = result;
            return scan;
        }
        const uint16_t command = Le16(record + 8);
        if (command == NSD_FRAME_UPGRADE_PROGRESS) {
            scan.progress.push_back(Le32(record + 24));
        } else if (command == NSD_FRAME_UPGRADE_DONE) {
            scan.done = true;
            return scan;
        }
    }
    return scan;
}

int CUploadObj::FollowUpgrade(void *userValue)
{
    std::vector<uint8_t> buffer(kReplyBuffer, 0);
    int filled = 0;
    const Clock clock;
    // The limit covers the whole wait, 300 seconds by default; arriving progress records do not
    // extend it.
    while (!clock.Passed(g_doneWaitMs)) {
        if (const int r = ReceiveMore(buffer, filled))
            return r;
        const ReplyScan scan = ScanReplies(buffer.data(), filled);
        for (int32_t value : scan.progress)
            RaiseProgress(userValue, 2, value);
        if (scan.failure != 0)
            return scan.failure;
        if (scan.done) {
            // Stage 0 is raised twice: here when the device reports completion, and again once the
            // confirmation frame has been sent. If that send fails, the second event is left out
            // and Upload returns an error.
            RaiseProgress(userValue, 0, 0);
            QThread::msleep(200);
            const NSD_FRAME_HEADER done = UpgradeHeader(NSD_FRAME_UPGRADE_DONE, 0, 0);
            const int sent = SendFramed(&done, nullptr, 0, kSendTries, kSendMs);
            if (sent < 1)
                return sent < 0 ? sent : NETSDK_ERR_FAILED;
            RaiseProgress(userValue, 0, 0);
            return 0;
        }
        // An incomplete record stays at the front.
        if (scan.consumed > 0) {
            // With two whole records and 5 further bytes in the buffer, the 5 bytes move to the
            // start, filled becomes 5 and the next receive appends the rest of that record. The
            // ranges may overlap, which memmove allows and memcpy does not.
            std::memmove(buffer.data(), buffer.data() + scan.consumed,
                         static_cast<size_t>(filled - scan.consumed));
            filled -= scan.consumed;
        }
        QThread::msleep(10);
    }
    QThread::msleep(200);
    return NETSDK_ERR_FAILED;
}

} // namespace NETSDK
