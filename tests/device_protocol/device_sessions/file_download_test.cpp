/*
 * Downloads files from a simulated camera into a caller's buffer and checks that the outcome is
 * all or nothing. Known byte patterns prove a complete copy, while a filler value in the buffer
 * and a marker in the length reveal writes that a failed download must not make. The last test
 * replaces the camera with a small peer that sends malformed HTTP answers.
 */
#include "device_protocol/cdevicemanageobj.h"
#include "device_protocol/paramobj.h"
#include "loopbackpeer.h"
#include "tests/device_protocol/device_sessions/sessioncamera.h"

#include <vector>

namespace {

using NETSDK::CDeviceManageObj;

const char kSysinfo[] = "/customer/fixed/sysinfo.ini";
const char kBig[] = "/customer/fixed/big.bin";
// Lies between the two file sizes: the 100000-byte file fits, the 600000-byte one does not.
constexpr unsigned kSize = 524288;

// Also serves as the expected value when the logged request is compared, so the exact bytes
// matter.
std::string Request(const char *file)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file filename='") + file
        + "' />\n</root>\n";
}

// Byte i is i * 7 + 3 cut to 8 bits: 3, 10, 17 and so on, up to 255 at i = 36 and then 6.
// Neighbouring bytes differ, so a lost or shifted byte shows up.
QByteArray Pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

class FileDownload : public SessionCamera
{
protected:
    FileDownload()
        : SessionCamera(61)
    {
    }

    void Configure(SimCameraConfig &config) override
    {
        config.files.insert(QString::fromLatin1(kSysinfo), Pattern(100000));
        config.files.insert(QString::fromLatin1(kBig), Pattern(600000));
    }

    void SetUp() override
    {
        SessionCamera::SetUp();
        ASSERT_EQ(session.Login(Ip().c_str(), camera->httpPort(), "admin", "secret-test", nullptr), 0);
        // The filler lets the tests see whether a byte was written; Pattern starts with 3, so a
        // copied file would change buffer[0].
        buffer.assign(kSize, '\x55');
        camera->log().clear();
    }

    // The result length lands in the shared member, which tests preset when they need to see
    // whether it was written. size is only what the callee is told; the buffer stays kSize long.
    int Get(const char *file, unsigned size = kSize, int port = 0)
    {
        const std::string request = Request(file);
        return CDeviceManageObj::Download(session, request.c_str(), buffer.data(), size, &length, port);
    }

    NETSDK::CParamObj session;
    std::vector<char> buffer;
    unsigned length = 0;
};

} // namespace

TEST_F(FileDownload, FileArrivesWholeAlsoWhenSplit)
{
    for (const char *fault : { "none", "segments:2:100", "segments:5:20" }) {
        SCOPED_TRACE(fault);
        camera->setFault(QStringLiteral("/cgi/event.cgi?act=download_file"), *SimFault::parse(fault));
        // Reset so that a value from the previous round can't pass for this one.
        length = 0;
        ASSERT_EQ(Get(kSysinfo), 0);
        ASSERT_EQ(length, 100000u);
        EXPECT_EQ(QByteArray(buffer.data(), 100000), Pattern(100000));
        EXPECT_EQ(buffer[100000], '\x55'); // nothing past the file
    }
    const QList<SimLogEntry> seen = camera->log().http(QStringLiteral("/cgi/event.cgi?act=download_file"));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.back().data.toStdString(), Request(kSysinfo));
}

TEST_F(FileDownload, LargerThanTheCallersSizeFails)
{
    length = 12345;
    EXPECT_EQ(Get(kBig), NETSDK_ERR_FAILED);
    // One byte less than the file needs.
    EXPECT_EQ(Get(kSysinfo, 99999), NETSDK_ERR_FAILED);
    // Neither failed call may touch the length.
    EXPECT_EQ(length, 12345u);
    EXPECT_EQ(buffer[0], '\x55');
}

TEST_F(FileDownload, ShortXmlAnswerGivesTheCameraCode)
{
    // For a missing file the camera answers with a short XML code instead of content, and that
    // code becomes the result.
    EXPECT_EQ(Get("/no/such/file"), NSD_CODE_FILE_ERROR);
    camera->setFault(QStringLiteral("/cgi/event.cgi?act=download_file"),
                     *SimFault::parse("code:532229+percent"));
    EXPECT_EQ(Get(kSysinfo), NSD_CODE_NO_SUCH_OPTION);
    EXPECT_EQ(buffer[0], '\x55');
}

// Leaves out one requirement at a time with the others valid, so each refusal has a single cause.
TEST_F(FileDownload, RefusedWithoutLoginRequestOrBuffer)
{
    NETSDK::CParamObj loggedOut;
    const std::string request = Request(kSysinfo);
    EXPECT_EQ(CDeviceManageObj::Download(loggedOut, request.c_str(), buffer.data(), kSize, &length, 0),
              NETSDK_ERR_FAILED);
    EXPECT_EQ(CDeviceManageObj::Download(session, nullptr, buffer.data(), kSize, &length, 0),
              NETSDK_ERR_FAILED);
    EXPECT_EQ(CDeviceManageObj::Download(session, request.c_str(), nullptr, kSize, &length, 0),
              NETSDK_ERR_FAILED);
    EXPECT_TRUE(camera->log().http().isEmpty());
}

// A peer on the camera's address that answers with a body shorter than its
// Content-Length, or with no Content-Length, then closes.
TEST_F(FileDownload, ShortOrUnsizedBodyFailsAndCopiesNothing)
{
    struct Reply
    {
        const char *text;
        int result;
    };
    // Each header gets 300 bytes appended below. The first promises 400, the second gives no size,
    // and in the third the header never ends, so the 300 bytes run on from it.
    const Reply replies[] = {
        { "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n" /* then 300 bytes */, NETSDK_ERR_FAILED },
        { "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n", NETSDK_ERR_FAILED },
        { "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n" /* no header end */, NETSDK_ERR_FAILED },
    };
    for (const Reply &r : replies) {
        SCOPED_TRACE(r.text);
        const std::string answer = std::string(r.text) + std::string(300, 'z');
        // Captures answer by reference, so answer has to be declared before peer and thus outlive
        // it. The request is read before the reply goes out.
        LoopbackPeer peer(Ip(), [&answer](int fd) {
            LoopbackPeer::readRequest(fd, 3000);
            LoopbackPeer::writeAll(fd, answer);
        });
        EXPECT_EQ(Get(kSysinfo, kSize, peer.port()), r.result);
        EXPECT_EQ(buffer[0], '\x55');
    }
}
