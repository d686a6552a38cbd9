/*
 * Checks WriteLog by the bytes it leaves in the log file and on standard error. The fixture points
 * the environment variable PUBLIC at a fresh temporary folder, so LogFilePath() resolves inside
 * it. Each test then makes the log folder itself before it expects a line in the file, and checks
 * the text, the length or the permissions of the result.
 */
#include "device_tools/writelog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

class WriteLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("PUBLIC", dir.path().toUtf8());
        // The log folder below this one is not made here: the first test needs it absent.
        QDir().mkpath(dir.path() + "/Documents/Velmora");
    }

    QByteArray logBytes() const
    {
        QFile file(LogFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(WriteLogTest, WritesOnlyWhileTheLogFolderExists)
{
    EXPECT_EQ(LogFilePath(), dir.path() + "/Documents/Velmora/log/Velmora.log");
    WriteLog(__FILE__, __func__, __LINE__, 1, "upgrade of %s failed: %d", "cam", 7);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(LogFilePath()).absolutePath()));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(LogFilePath()).absolutePath()));
    WriteLog(__FILE__, __func__, __LINE__, 1, "upgrade of %s failed: %d", "cam", 7);
    WriteLog(__FILE__, __func__, __LINE__, 1, "second");
    const QString text = QString::fromUtf8(logBytes());
    // The anchors make the text exactly two lines, so the call made before the folder existed must
    // have left nothing.
    const QRegularExpression line(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d {6}upgrade of cam failed: 7\\r\\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d {6}second\\r\\n$");
    EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
}

TEST_F(WriteLogTest, LongMessageIsCutTo1023Characters)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(LogFilePath()).absolutePath()));
    const std::string longText(3000, 'x');
    WriteLog(__FILE__, __func__, __LINE__, 1, "%s", longText.c_str());
    const QByteArray bytes = logBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The time stamp holds no x, so only message characters are counted: 3000 go in and 1023 stay.
    EXPECT_EQ(bytes.count('x'), 1023);

    // The debugger line goes to standard error and never to the file.
    testing::internal::CaptureStderr();
    // The fixed file and function names hold no x, which keeps the count below exact; __FILE__
    // could add some from the build path.
    WriteLog("page.cpp", "Load", 42, 0, "%s", longText.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logBytes(), bytes);
    EXPECT_NE(err.find("]Zandrel:<page.cpp Load LINE:42> x"), std::string::npos) << err.substr(0, 80);
    EXPECT_EQ(std::count(err.begin(), err.end(), 'x'), 1023);
    EXPECT_EQ(err.substr(err.size() - 2), "\r\n");
}

#ifdef Q_OS_UNIX
// The log is the user's own: a file made earlier with wider permissions is narrowed by the next line.
TEST_F(WriteLogTest, LogFileIsOwnerOnly)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(LogFilePath()).absolutePath()));
    {
        QFile old(LogFilePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // In Qt's flags 0x6644 is read and write for the owner and read for group and others, Unix
        // mode 0644. The mask 0x0077 below picks the group and other bits.
        ASSERT_TRUE(old.setPermissions(QFileDevice::Permissions(0x6644)));
    }
    WriteLog(__FILE__, __func__, __LINE__, 1, "line");
    EXPECT_EQ(QFile::permissions(LogFilePath()) & 0x0077, 0);
    EXPECT_TRUE(QFile::permissions(LogFilePath()) & QFileDevice::WriteOwner);
}
#endif

} // namespace
