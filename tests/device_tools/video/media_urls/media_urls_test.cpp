#include "device_tools/video/mediaurls.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class UrlListFile : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("urls.txt")); }

    void writeRaw(const QByteArray &content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

struct ReadCase
{
    const char *name;
    QByteArray content;
    QStringList before;
    QStringList after;
};

TEST_F(UrlListFile, ReadTable)
{
    const QStringList four = { "", "", "", "" };
    const ReadCase cases[] = {
        { "entries 0 and 2", "0,a\n2,c\n", four, { "a", "", "c", "" } },
        { "empty list never grows", "0,a\n1,b\n", {}, {} },
        { "index past the end",
          "7,x\n6,y\n",
          QVector<QString>(7, "-").toList(),
          { "-", "-", "-", "-", "-", "-", "y" } },
        { "negative index", "-1,x\n", { "-" }, { "-" } },
        { "comma in the address", "1,rtsp://h/a,b\n", four, four },
        { "index not a number", "x,first\n", { "-", "-" }, { "first", "-" } },
        { "comments, indented too", "# 0,a\n   #1,b\n\n \t\n2,c\n", four, { "", "", "c", "" } },
        { "CR LF line ends", "0,a\r\n1,b\r\n", four, { "a", "b", "", "" } },
        { "blanks trimmed, address kept", "  3,rtsp://h/x  \n", four, { "", "", "", "rtsp://h/x" } },
        { "empty address clears", "0,\n", { "a" }, { "" } },
        { "UTF-8", "1,samples/视频.mp4\n", four, { "", QString::fromUtf8("samples/视频.mp4"), "", "" } },
    };
    for (const ReadCase &c : cases) {
        writeRaw(c.content);
        QStringList list = c.before;
        ReadUrlListFile(path(), list);
        EXPECT_EQ(list, c.after) << c.name;
    }
}

TEST_F(UrlListFile, MissingFileLeavesTheList)
{
    QStringList list = { "a", "b" };
    ReadUrlListFile(dir.filePath(QStringLiteral("none.txt")), list);
    EXPECT_EQ(list, QStringList({ "a", "b" }));
}

TEST_F(UrlListFile, WrittenWithoutPasswordsAndReadBack)
{
    const QStringList list = { "rtsp://admin:s%40cret@127.0.0.2:554/media/live/1/1", "",
                               "rtsp://127.0.0.3:554/media/live/1/2", QString::fromUtf8("samples/视频.mp4") };
    WriteUrlListFile(path(), list);
    const QByteArray written = readRaw();
    EXPECT_EQ(written,
              QString::fromUtf8("0,rtsp://admin@127.0.0.2:554/media/live/1/1\n"
                                "2,rtsp://127.0.0.3:554/media/live/1/2\n"
                                "3,samples/视频.mp4\n")
                  .toUtf8());
    EXPECT_FALSE(written.contains("cret"));

    QStringList back = { "", "", "", "" };
    ReadUrlListFile(path(), back);
    EXPECT_EQ(back,
              QStringList({ "rtsp://admin@127.0.0.2:554/media/live/1/1", "",
                            "rtsp://127.0.0.3:554/media/live/1/2", QString::fromUtf8("samples/视频.mp4") }));
}

TEST_F(UrlListFile, WriteReplacesOldContent)
{
    writeRaw("0,old\n1,older\n");
    WriteUrlListFile(path(), { "new" });
    EXPECT_EQ(readRaw(), QByteArray("0,new\n"));
    WriteUrlListFile(dir.filePath(QStringLiteral("missing/folder/urls.txt")), { "x" }); // no file, no crash
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/folder/urls.txt"))));
}

TEST(SampleMediaUrls, CategoriesAndCounts)
{
    const int counts[][2]
        = { { 0x01, 10 }, { 0x02, 5 }, { 0x04, 3 }, { 0x08, 17 }, { 0x10, 4 }, { 0x20, 6 } };
    for (const auto &c : counts)
        EXPECT_EQ(SampleMediaUrls(c[0]).size(), c[1]) << c[0];
    EXPECT_TRUE(SampleMediaUrls(0).isEmpty());
    EXPECT_TRUE(SampleMediaUrls(0x40 | 0x100).isEmpty());
    EXPECT_EQ(SampleMediaUrls(0x21), SampleMediaUrls(0x01) + SampleMediaUrls(0x20));
    EXPECT_EQ(SampleMediaUrls(0x3f).size(), 45);
}

TEST(SampleMediaUrls, NoCredentialsAndOnlyThisMachine)
{
    const QHostAddress loopbackNet(QStringLiteral("127.0.0.0"));
    for (const QString &entry : SampleMediaUrls(0x3f)) {
        EXPECT_FALSE(entry.contains(QLatin1Char('@'))) << qPrintable(entry);
        const QUrl url(entry);
        if (url.scheme() != QLatin1String("rtsp") && url.scheme() != QLatin1String("http"))
            continue;
        EXPECT_TRUE(url.userInfo().isEmpty()) << qPrintable(entry);
        EXPECT_TRUE(QHostAddress(url.host()).isInSubnet(loopbackNet, 8)) << qPrintable(entry);
    }
}

} // namespace
