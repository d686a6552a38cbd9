#pragma once

#include "device_protocol/netbase.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace NETSDK {

// Firmware-upload session (object kind 4): a framed TCP connection, logged in by
// the framed login and one heartbeat, on which one package is sent and the
// camera's upgrade is followed until it reports done.
class CUploadObj final : public CNetBase
{
public:
    CUploadObj();
    ~CUploadObj() override;

    int Login(const char *host, uint16_t port, const char *user, const char *password,
              void *userValue) override;
    int Logout() override;

    // Sends the package at path (UTF-8) and waits for the camera's done report,
    // raising NSD_EVENT_UPLOAD_PROGRESS on the calling thread. 0 when the camera
    // reported done and the done answer went out; else a NETSDK_ERR_ code, a
    // reply's non-zero result word or the failed send of the done answer.
    int Upload(const char *path, void *userValue);

    void RaiseProgress(void *userValue, int stage, int value);

    // Any thread: the running upload ends at its next wait with NETSDK_ERR_UPLOAD.
    void Abort() { m_abort = true; }

    static constexpr int kHeaderSize = 48;
    static constexpr int kPieceSize = 1048576;
    static constexpr int kReplySize = 28;

    // What a run of received 28-byte upgrade replies says: the camera's progress
    // values in order, then either its done report, a failure (a non-zero result
    // word) or nothing yet. consumed counts the whole replies read; the bytes of
    // a cut last reply stay for the next scan.
    struct ReplyScan
    {
        int consumed = 0;
        std::vector<int32_t> progress;
        bool done = false;
        int32_t failure = 0;
    };
    static ReplyScan ScanReplies(const uint8_t *data, int size);

    // Time limits; tests shorten them, 0 or less restores the default.
    static void SetWaitsForTest(int prepareMs, int doneMs);

private:
    int Prepare();
    int SendPackage(const char *path, void *userValue);
    int FollowUpgrade(void *userValue);
    // Adds the reply bytes that arrive after filled; 0 (also when none came yet),
    // or the code that ends the wait: an abort or a broken connection.
    int ReceiveMore(std::vector<uint8_t> &buffer, int &filled);

    std::atomic<bool> m_abort { false };
};

} // namespace NETSDK
