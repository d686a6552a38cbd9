/*
 * Drives talk sessions through the SDK calls and checks both ends: the codes and events the caller
 * gets, and the frames the camera logged. Open creates the object on the camera's talk port,
 * NETSDK_SendTalkData takes whole frames from AudioFrame, and NETSDK_DestroyObject ends the
 * session. A refusing or silent camera is configured before Open, because creating the object
 * already depends on its reply.
 */
#include "tests/device_protocol/device_sessions/sessioncamera.h"

#include <QThread>

#include <cstring>
#include <vector>

namespace {

class TalkSession : public SessionCamera
{
protected:
    TalkSession()
        : SessionCamera(62)
    {
    }

    int Open(NSD_HANDLE *handle)
    {
        return NETSDK_CreateObject(NSD_OBJ_TALK, Ip().c_str(), camera->talkPort(), "", "", &m_user, handle);
    }

    // One audio frame as the device worker builds it: a 28-byte header, then PCM.
    static std::vector<char> AudioFrame(int pcm)
    {
        // The first four bytes get the tag in host byte order; the rest of the header and the PCM
        // stay 0x11 filler.
        std::vector<char> frame(28 + pcm, '\x11');
        const uint32_t tag = 0x7468;
        std::memcpy(frame.data(), &tag, 4);
        return frame;
    }

    int m_user = 0;
};

} // namespace

TEST_F(TalkSession, AcceptedSessionCarriesFramesAndReportsStartAndStop)
{
    NSD_HANDLE handle = nullptr;
    ASSERT_EQ(Open(&handle), 0);
    ASSERT_NE(handle, nullptr);

    for (int pcm : { 320, 640, 1 }) {
        const std::vector<char> frame = AudioFrame(pcm);
        EXPECT_EQ(NETSDK_SendTalkData(handle, frame.data(), static_cast<int>(frame.size())), 0);
    }
    // An empty or null frame returns success but sends nothing, so the camera logs four frames:
    // the opening request and three audio frames.
    EXPECT_EQ(NETSDK_SendTalkData(handle, "x", 0), 0);
    EXPECT_EQ(NETSDK_SendTalkData(handle, nullptr, 10), 0);
    EXPECT_EQ(NETSDK_DestroyObject(handle), 0);

    ASSERT_TRUE(camera->log().waitForCount(
        [](const SimLogEntry &e) { return e.type == SimLogEntry::Frame && e.command == 202; }, 3, 3000));
    const QList<SimLogEntry> frames = camera->log().frames(QStringLiteral("talk"));
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].command, 103);
    EXPECT_EQ(frames[0].frameLength, 36u);
    EXPECT_EQ(frames[0].result, static_cast<qint32>(NETSDK_ERR_NOT_SUPPORTED));
    // Header plus PCM: 28 + 320 = 348, 28 + 640 = 668, 28 + 1 = 29.
    const quint32 lengths[] = { 348, 668, 29 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i + 1].command, 202);
        EXPECT_EQ(frames[i + 1].frameLength, lengths[i]);
        EXPECT_EQ(frames[i + 1].received, static_cast<qint64>(lengths[i]));
    }

    const std::vector<Event> events = Taken();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, NSD_EVENT_TALK_STARTED);
    EXPECT_EQ(events[1].code, NSD_EVENT_TALK_STOPPED);
    for (const Event &e : events) {
        EXPECT_EQ(e.handle, handle);
        EXPECT_EQ(e.userValue, &m_user);
    }
}

TEST_F(TalkSession, RefusedOrUnreachableGivesNoHandle)
{
    camera->updateConfig([](SimCameraConfig &c) { c.talkReply = SimFramedReply::Refuse; });
    // A non-null start value shows that neither failure writes to the output handle.
    NSD_HANDLE handle = reinterpret_cast<NSD_HANDLE>(0x1);
    EXPECT_EQ(Open(&handle), 532226);
    EXPECT_EQ(NETSDK_CreateObject(NSD_OBJ_TALK, Ip().c_str(), 1, "", "", nullptr, &handle),
              NETSDK_ERR_CONNECT);
    EXPECT_EQ(handle, reinterpret_cast<NSD_HANDLE>(0x1));
    EXPECT_TRUE(Taken().empty());
}

TEST_F(TalkSession, SilentCameraFailsAfterTheRequestTimeOut)
{
    camera->updateConfig([](SimCameraConfig &c) { c.talkReply = SimFramedReply::Silent; });
    NSD_HANDLE handle = nullptr;
    EXPECT_EQ(Open(&handle), NETSDK_ERR_CONNECT);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(TalkSession, SendingAfterTheConnectionEndedFails)
{
    NSD_HANDLE handle = nullptr;
    ASSERT_EQ(Open(&handle), 0);
    camera->stop();
    const std::vector<char> frame = AudioFrame(4096);
    int r = 0;
    // A send can still succeed just after the peer closed, because it may only reach the local
    // socket buffer. Frames are therefore repeated, up to 200 times with 10 ms pauses, until one
    // fails.
    for (int i = 0; i < 200 && r == 0; ++i) {
        r = NETSDK_SendTalkData(handle, frame.data(), static_cast<int>(frame.size()));
        if (r == 0)
            QThread::msleep(10);
    }
    EXPECT_LT(r, 0);
    // After the first failure, a further send must report NETSDK_ERR_FAILED, and the handle still
    // has to be destroyed.
    EXPECT_EQ(NETSDK_SendTalkData(handle, frame.data(), static_cast<int>(frame.size())), NETSDK_ERR_FAILED);
    EXPECT_EQ(NETSDK_DestroyObject(handle), 0);
}
