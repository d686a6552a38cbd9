/*
 * Runs firmware uploads against the simulated camera and compares three views of each: the return
 * code, the progress events and the frames the camera logged. Package writes a file to a temporary
 * directory, Upload opens a new session and sends that file, and then Stages and Commands tell
 * what happened in that session. The camera's configuration is changed between uploads, so one
 * test can walk through several camera behaviours. The session handle belongs to the fixture,
 * which destroys it in TearDown.
 */
#include "device_protocol/cuploadobj.h"
#include "tests/device_protocol/device_sessions/sessioncamera.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <thread>

namespace {

using NETSDK::CUploadObj;

class UploadSession : public SessionCamera
{
protected:
    UploadSession()
        : SessionCamera(63)
    {
    }

    void SetUp() override
    {
        SessionCamera::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The waits are set on the class rather than on one session, so they would carry over into
        // later tests; TearDown sets them back to 0, 0.
        CUploadObj::SetWaitsForTest(1500, 3000);
    }

    void TearDown() override
    {
        // The session goes first, while the camera it is connected to is still running.
        if (handle)
            NETSDK_DestroyObject(handle);
        CUploadObj::SetWaitsForTest(0, 0);
        SessionCamera::TearDown();
    }

    // Writes a package of the given size filled with 0x5a, then puts the magic at the start and
    // the prepare flag in byte 25. Both steps respect small sizes: a file of 0 bytes gets no
    // magic, and one of 25 bytes or fewer gets no flag. The QFile closes on return, so the data is
    // flushed before the caller uses the path.
    std::string Package(const QString &name, int size, const char *magic = "ABUF", bool prepare = false)
    {
        QByteArray bytes(size, '\x5a');
        bytes.replace(0, std::min<int>(4, size), QByteArray(magic).left(std::min(4, size)));
        if (size > 25)
            bytes[25] = prepare ? 1 : 0;
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    }

    int Upload(const std::string &path)
    {
        // A fresh session per upload, as the upgrade thread makes one.
        if (handle)
            NETSDK_DestroyObject(handle);
        // A failed create leaves the output handle as it was, so without this line TearDown could
        // destroy the old handle a second time.
        handle = nullptr;
        {
            const int r = NETSDK_CreateObject(NSD_OBJ_UPLOAD, Ip().c_str(), camera->uploadPort(), "upgrader",
                                              "upgrade-pass", nullptr, &handle);
            EXPECT_EQ(r, 0);
        }
        {
            // Cleared after the session is open, so that Stages sees the events of this upload
            // alone.
            std::lock_guard<std::mutex> lock(EventLock());
            Events().clear();
        }
        return NETSDK_Upload(handle, path.c_str(), &m_user);
    }

    // Reduces the recorded events to (stage, value) pairs. Upload events carry a null handle, so
    // the user value is what ties them to this fixture.
    std::vector<std::pair<int, int>> Stages() const
    {
        std::vector<std::pair<int, int>> stages;
        for (const Event &e : Taken()) {
            EXPECT_EQ(e.code, NSD_EVENT_UPLOAD_PROGRESS);
            EXPECT_EQ(e.handle, nullptr);
            EXPECT_EQ(e.userValue, &m_user);
            stages.emplace_back(e.stage, e.value);
        }
        return stages;
    }

    // The upgrade frames of the latest session (after its login and heartbeat).
    QList<SimLogEntry> UpgradeFrames() const
    {
        // The log keeps growing over the uploads of one test. The last login frame (101) tells
        // which connection is the latest, and the second loop keeps that connection's frames
        // except 101 and 400.
        const QList<SimLogEntry> frames = camera->log().frames(QStringLiteral("upload"));
        int connection = -1;
        for (const SimLogEntry &e : frames) {
            if (e.command == 101)
                connection = e.connection;
        }
        QList<SimLogEntry> upgrade;
        for (const SimLogEntry &e : frames) {
            if (e.connection == connection && e.command != 101 && e.command != 400)
                upgrade << e;
        }
        return upgrade;
    }

    QList<int> Commands() const
    {
        QList<int> commands;
        for (const SimLogEntry &e : UpgradeFrames())
            commands << e.command;
        return commands;
    }

    QTemporaryDir dir;
    NSD_HANDLE handle = nullptr;
    int m_user = 0;
};

} // namespace

TEST_F(UploadSession, FourMebibytePackageEndsDoneWithStagesInOrder)
{
    const std::string path = Package(QStringLiteral("fw.dev"), 4 * 1048576);
    ASSERT_EQ(Upload(path), 0);

    // Sending, then the camera's progress (two records in one segment, one split), then done twice.
    const std::vector<std::pair<int, int>> expected
        = { { 1, 0 },  { 1, 25 }, { 1, 50 },  { 1, 75 }, { 1, 100 },
            { 2, 30 }, { 2, 60 }, { 2, 100 }, { 0, 0 },  { 0, 0 } };
    EXPECT_EQ(Stages(), expected);

    // NETSDK_Upload can return before the camera has logged the closing 403, so the frame list is
    // read only after it has arrived.
    ASSERT_TRUE(camera->log().waitForCount(
        [](const SimLogEntry &e) { return e.type == SimLogEntry::Frame && e.command == 403; }, 1, 3000));
    const QList<SimLogEntry> frames = UpgradeFrames();
    ASSERT_EQ(Commands(), (QList<int> { 704, 403 }));
    // The whole package travels as one 704 frame whose length is the file size, 4 * 1048576 =
    // 4194304, and the 403 that follows has no content.
    EXPECT_EQ(frames[0].frameLength, 4u * 1048576u);
    EXPECT_EQ(frames[0].received, 4 * 1048576);
    EXPECT_EQ(frames[1].frameLength, 0u);
}

TEST_F(UploadSession, PrepareStepWaitsForTheCamerasPrepareFrame)
{
    const std::string path = Package(QStringLiteral("prep.dev"), 300000, "ABUF", true);
    ASSERT_EQ(Upload(path), 0);
    // A 403 may or may not be logged by now, so the comparison stops after the first two frames.
    EXPECT_EQ(Commands().mid(0, 2), (QList<int> { 712, 704 }));

    // With the wrong prepare frame, or none, the upload must fail with 712 as its sole frame: the
    // package itself is never sent. The new setting takes effect because Upload connects again.
    for (SimPrepareReply reply : { SimPrepareReply::Other, SimPrepareReply::Silent }) {
        camera->updateConfig([reply](SimCameraConfig &c) { c.prepareReply = reply; });
        EXPECT_EQ(Upload(path), NETSDK_ERR_FAILED);
        EXPECT_EQ(Commands(), QList<int> { 712 });
    }
}

TEST_F(UploadSession, BadPackagesFailBeforeAnythingIsSent)
{
    struct Bad
    {
        int size;
        const char *magic;
        int result;
    };
    // The size is checked before the magic: 47 bytes are too short even with a correct magic,
    // while 48 bytes get as far as the magic check. The magic is case-sensitive, so "abuf" fails
    // too.
    const Bad bads[] = {
        { 47, "ABUF", NETSDK_ERR_FILE_SHORT },
        { 0, "", NETSDK_ERR_FILE_SHORT },
        { 48, "ABUG", NETSDK_ERR_FILE_MAGIC },
        { 4096, "abuf", NETSDK_ERR_FILE_MAGIC },
    };
    int i = 0;
    for (const Bad &b : bads) {
        SCOPED_TRACE(b.size);
        EXPECT_EQ(Upload(Package(QString("bad%1.dev").arg(i++), b.size, b.magic)), b.result);
    }
    EXPECT_EQ(Upload((dir.path() + "/missing.dev").toStdString()), NETSDK_ERR_FILE_OPEN);
    // Both checks look at the latest session, the one opened for the missing file, because Upload
    // clears the events and Commands follows the last login.
    EXPECT_TRUE(Commands().isEmpty());
    EXPECT_TRUE(Taken().empty());
}

TEST_F(UploadSession, CameraFailureOrNoDoneReport)
{
    const std::string path = Package(QStringLiteral("fw.dev"), 200000);
    // A failure the camera reports comes back as its own code, 532424, whereas a camera that never
    // reports the end gives the general NETSDK_ERR_FAILED.
    camera->updateConfig([](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::Fail; });
    EXPECT_EQ(Upload(path), 532424);
    camera->updateConfig([](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::NoDone; });
    EXPECT_EQ(Upload(path), NETSDK_ERR_FAILED);
}

TEST_F(UploadSession, RefusedFramedLoginGivesNoHandle)
{
    camera->updateConfig([](SimCameraConfig &c) { c.uploadLoginReply = SimFramedReply::Refuse; });
    // A local handle is enough here: the refused create must leave it null, so there is nothing
    // for TearDown to destroy.
    NSD_HANDLE refused = nullptr;
    EXPECT_EQ(
        NETSDK_CreateObject(NSD_OBJ_UPLOAD, Ip().c_str(), camera->uploadPort(), "u", "p", nullptr, &refused),
        532227);
    EXPECT_EQ(refused, nullptr);
}

TEST_F(UploadSession, AbortEndsTheWaitForTheCamerasReportAndLaterUploads)
{
    const std::string path = Package(QStringLiteral("fw.dev"), 200000);
    camera->updateConfig([](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::NoDone; });
    // The session is created on the test's thread instead of through Upload, so the handle is
    // already set when NETSDK_AbortUpload needs it during the blocking upload.
    ASSERT_EQ(NETSDK_CreateObject(NSD_OBJ_UPLOAD, Ip().c_str(), camera->uploadPort(), "upgrader",
                                  "upgrade-pass", nullptr, &handle),
              0);
    int result = 0;
    // The thread writes result, so it may be read only after join.
    std::thread upload([&] { result = NETSDK_Upload(handle, path.c_str(), &m_user); });
    // Once the package is in, the session only waits for the camera.
    EXPECT_TRUE(camera->log().waitForCount(
        [](const SimLogEntry &e) { return e.type == SimLogEntry::Frame && e.command == 704; }, 1, 5000));
    EXPECT_EQ(NETSDK_AbortUpload(handle), 0);
    upload.join();
    EXPECT_EQ(result, NETSDK_ERR_UPLOAD);
    // The abort sticks to the session: a second upload on the same handle fails with the same code
    // and sends nothing, which leaves a single 704 in the log.
    EXPECT_EQ(NETSDK_Upload(handle, path.c_str(), &m_user), NETSDK_ERR_UPLOAD);
    EXPECT_EQ(Commands(), QList<int> { 704 });
}

// The login reply is read at its documented 316 bytes whatever length its header
// announces, so the upload's own replies start clean after it.
TEST_F(UploadSession, LoginReplyLengthFieldDoesNotMatter)
{
    const std::string path = Package(QStringLiteral("fw.dev"), 200000);
    for (int announced : { 0, 292, 316 }) {
        SCOPED_TRACE(announced);
        camera->updateConfig([announced](SimCameraConfig &c) { c.uploadLoginLengthField = announced; });
        ASSERT_EQ(Upload(path), 0);
        const std::vector<std::pair<int, int>> stages = Stages();
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.back(), std::make_pair(0, 0));
        // Seeing (2, 100) as well as the final (0, 0) proves that the camera's progress records
        // were parsed from the right position. Leftover login bytes would shift them.
        EXPECT_NE(std::find(stages.begin(), stages.end(), std::make_pair(2, 100)), stages.end());
    }
}
