/*
 * Packs real files and folders into .tar.gz archives and checks them with the system's gzip, tar
 * and cmp, so that the archiver is not judged by its own reading code. Each test gets a new
 * fixture with its own temporary folder and archiver. SetUp empties the shared log and redirects
 * Qt's messages into it, and TearDown puts the earlier handler back. The tests cover both the
 * returned result and what is left behind: the archive, the intermediate .tar and the logged
 * lines.
 */
#include "device_tools/pages/export/packtargz.h"
#include "device_tools/pages/export/targzarchiver.h"
#include "tests/device_tools/support/shelltool.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <clocale>

namespace {

// Qt's message handler is a plain function without access to the fixture, so the lines are kept in
// a static list that outlives each test.
QStringList &Logged()
{
    static QStringList lines;
    return lines;
}

void Record(QtMsgType, const QMessageLogContext &, const QString &text)
{
    Logged() << text;
}

// An archiver whose gzip step fails, as a full disk would make it.
class FailingGzip : public TarGzArchiver
{
public:
    // Only this step is replaced; the tar is still written by the real archiver, which leaves a
    // finished .tar behind when the failure comes.
    bool Gzip(const QString &, const QString &) override
    {
        return Fail(QString(), QStringLiteral("disk full"));
    }
};

class TarGzPack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Logged().clear();
        previous = qInstallMessageHandler(&Record);
    }
    // Runs even when SetUp stops at its assertion; previous is then null, which makes Qt use its
    // default handler.
    void TearDown() override { qInstallMessageHandler(previous); }

    QString Path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    // The folder of the ISP job: three files (one hidden) and one in a sub-folder.
    QString IspFolder()
    {
        WriteBytes(Path(QStringLiteral("isp/a.bin")), QByteArray(5000, 'a'));
        WriteBytes(Path(QStringLiteral("isp/b.bin")), "b");
        WriteBytes(Path(QStringLiteral("isp/.dotfile")), "dot");
        WriteBytes(Path(QStringLiteral("isp/sub/c.bin")), "c");
        return Path(QStringLiteral("isp"));
    }

    QTemporaryDir dir;
    TarGzArchiver archiver;
    QtMessageHandler previous = nullptr;
};

TEST_F(TarGzPack, FileJobHoldsOneMemberAndIsFreshEachRun)
{
    const QString xml = Path(QStringLiteral("language/240.xml"));
    const QString target = Path(QStringLiteral("language/cuslanguage.tar.gz"));
    // Both rounds write to the same target. The second would list two members if it added to the
    // first archive instead of replacing it.
    for (const QByteArray &content : { QByteArray("<lang>first</lang>\n"), QByteArray(70000, 'x') }) {
        ASSERT_TRUE(WriteBytes(xml, content));
        ASSERT_TRUE(PackFileTarGz(archiver, xml, target));
        EXPECT_EQ(Shell(QStringLiteral("gzip -t %1").arg(Quoted(target))).exitCode, 0);
        const QStringList listed = Lines(Shell(QStringLiteral("tar -tzvf %1").arg(Quoted(target))).out);
        ASSERT_EQ(listed.size(), 1);
        // The verbose listing ends with the member's name, so the space before it shows that no
        // folder part was stored.
        EXPECT_TRUE(listed[0].endsWith(QStringLiteral(" 240.xml"))) << qPrintable(listed[0]);
        EXPECT_EQ(Shell(QStringLiteral("tar -xzOf %1 240.xml").arg(Quoted(target))).out, content);
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("language/cuslanguage.tar"))));
    }
    EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(TarGzPack, FolderJobHoldsRelativeNamesAndReplacesOldFiles)
{
    const QString target = Path(QStringLiteral("2a/2A.tar.gz"));
    ASSERT_TRUE(PackFolderTarGz(archiver, IspFolder(), target)); // "2a" is made
    // Planted only after the first run, because WriteBytes would itself create "2a" and hide
    // whether the packer does. The stale tar must neither stop the second run nor survive it.
    ASSERT_TRUE(WriteBytes(target, "stale archive"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("2a/2A.tar")), "stale tar"));
    ASSERT_TRUE(PackFolderTarGz(archiver, Path(QStringLiteral("isp")), target));

    EXPECT_EQ(Shell(QStringLiteral("gzip -t %1").arg(Quoted(target))).exitCode, 0);
    // Names carry no "isp/" or "./" in front. They come in byte order, the dot before the letters,
    // and a folder comes before its contents.
    const QStringList expected
        = { QStringLiteral(".dotfile"), QStringLiteral("a.bin"), QStringLiteral("b.bin"),
            QStringLiteral("sub/"), QStringLiteral("sub/c.bin") };
    EXPECT_EQ(Lines(Shell(QStringLiteral("tar -tzf %1").arg(Quoted(target))).out), expected);
    EXPECT_EQ(Shell(QStringLiteral("tar -xzOf %1 sub/c.bin").arg(Quoted(target))).out, QByteArray("c"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("2a/2A.tar"))));
}

TEST_F(TarGzPack, NamesAreUtf8WhateverTheLocale)
{
    const QString voice = QStringLiteral("提示音.pcm");
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("cn/子目录/") + voice), "pcm"));
    for (const char *locale : { "C", "C.UTF-8" }) {
        SCOPED_TRACE(locale);
        setlocale(LC_ALL, locale);
        const QString target = Path(QStringLiteral("cn.tar.gz"));
        ASSERT_TRUE(PackFolderTarGz(archiver, Path(QStringLiteral("cn")), target))
            << qPrintable(archiver.ErrorText());
        // The listing always runs in a UTF-8 locale, since tar may print such names as escapes in
        // the C locale. Only the packing is meant to vary with the loop.
        const ShellResult listed = Shell(QStringLiteral("LC_ALL=C.UTF-8 tar -tzf %1").arg(Quoted(target)));
        EXPECT_EQ(listed.out, (QStringLiteral("子目录/\n子目录/") + voice + QLatin1Char('\n')).toUtf8());
    }
    setlocale(LC_ALL, "C");
}

TEST_F(TarGzPack, FailedGzipLeavesTheTarBesideTheTarget)
{
    FailingGzip failing;
    const QString file = Path(QStringLiteral("language/240.xml"));
    ASSERT_TRUE(WriteBytes(file, "<lang/>"));
    EXPECT_FALSE(PackFileTarGz(failing, file, Path(QStringLiteral("language/cuslanguage.tar.gz"))));
    // The intermediate tar is named after the target without ".gz", and a failed compression keeps
    // it.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("language/cuslanguage.tar"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("language/cuslanguage.tar.gz"))));
    // A file job reports this failure only through its result, while the folder job below also
    // logs a line with the archiver's error text.
    EXPECT_TRUE(Logged().isEmpty());

    EXPECT_FALSE(PackFolderTarGz(failing, IspFolder(), Path(QStringLiteral("2a/2A.tar.gz"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("2a/2A.tar"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("2a/2A.tar.gz"))));
    ASSERT_EQ(Logged().size(), 1);
    EXPECT_EQ(Logged()[0], QStringLiteral("压缩GZ失败： disk full"));
}

TEST_F(TarGzPack, MissingOrUnreadableInputFails)
{
    const QString plain = Path(QStringLiteral("plain.txt"));
    ASSERT_TRUE(WriteBytes(plain, "text"));
    const QString target = Path(QStringLiteral("out/x.tar.gz"));
    // Empty paths, a missing folder, a file given as a folder and a target without ".gz" are all
    // turned down without a log line.
    EXPECT_FALSE(PackFileTarGz(archiver, QString(), target));
    EXPECT_FALSE(PackFolderTarGz(archiver, QString(), target));
    EXPECT_FALSE(PackFolderTarGz(archiver, Path(QStringLiteral("missing")), target));
    EXPECT_FALSE(PackFolderTarGz(archiver, plain, target));
    EXPECT_FALSE(PackFileTarGz(archiver, plain, Path(QStringLiteral("out/x.tar")))); // no ".gz" to drop
    EXPECT_TRUE(Logged().isEmpty());

    // A link to nothing cannot be read, whoever runs the test.
    const QString dangling = Path(QStringLiteral("dangling.xml"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("nowhere")), dangling));
    EXPECT_FALSE(PackFileTarGz(archiver, dangling, Path(QStringLiteral("lang.tar.gz"))));
    ASSERT_EQ(Logged().size(), 1) << qPrintable(Logged().join(QLatin1Char('|')));
    // Here the input gets as far as the tar step, so the failure is logged, with a prefix meaning
    // that creating the TAR failed.
    EXPECT_TRUE(Logged()[0].startsWith(QStringLiteral("创建TAR 失败： "))) << qPrintable(Logged()[0]);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("lang.tar.gz"))));
    EXPECT_FALSE(
        PackFileTarGz(archiver, Path(QStringLiteral("missing.xml")), Path(QStringLiteral("m.tar.gz"))));

    const QString isp = IspFolder();
    // One unreadable member deep in the tree fails the whole job; it is not skipped to give a
    // partial archive.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("nowhere")), isp + QStringLiteral("/sub/dangling")));
    EXPECT_FALSE(PackFolderTarGz(archiver, isp, Path(QStringLiteral("2a/2A.tar.gz"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("2a/2A.tar.gz"))));
}

TEST_F(TarGzPack, FixedMemberTimeGivesTheSameArchive)
{
    archiver.SetMemberTime(1700000000);
    const QString isp = IspFolder();
    // Both archives are called 2A.tar.gz, in different folders, so a file name kept in the gzip
    // header could not make them differ.
    ASSERT_TRUE(PackFolderTarGz(archiver, isp, Path(QStringLiteral("one/2A.tar.gz"))));
    QFile touched(isp + QStringLiteral("/sub/c.bin"));
    // setFileTime needs an open file, and ReadWrite opens it without emptying it, so only the
    // modification time changes between the runs.
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        touched.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    touched.close();
    ASSERT_TRUE(PackFolderTarGz(archiver, isp, Path(QStringLiteral("two/2A.tar.gz"))));
    // cmp gives 0 only for identical bytes, so the compressed wrapper must not vary between runs
    // either, not just the member times.
    EXPECT_EQ(Shell(QStringLiteral("cmp %1 %2")
                        .arg(Quoted(Path(QStringLiteral("one/2A.tar.gz"))),
                             Quoted(Path(QStringLiteral("two/2A.tar.gz")))))
                  .exitCode,
              0);
}

} // namespace
