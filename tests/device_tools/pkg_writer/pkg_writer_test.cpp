/*
 * Builds packages in a temporary folder and checks the result with programs that share no code
 * with the writer: od, cmp, Python's zlib and two tar programs. The path is create, add a list of
 * entries, then close; the finished file appears under its target name only if each step succeeds,
 * with a ".part" name checked for leftovers. The layout the tests rely on is a 48-byte header, a
 * 52-byte create record, one 168-byte record per entry and a tar payload up to the end of the
 * file. Further tests cover refused input, replacing an older package and repeatable output.
 */
#include "device_tools/pages/export/pkgbuilder.h"
#include "device_tools/pages/export/pkgwriter.h"
#include "tests/device_tools/support/packagesample.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

namespace {

// Copies an object's raw memory, so the byte layout of the records can be compared or written to
// disk. The object must have a plain layout without pointers to outside data.
QByteArray Bytes(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

// Checks the header's CRCs and end with Python's zlib and cuts the payload out into payloadPath.
// Prints "True True True" when both CRCs agree and the payload ends the file.
ShellResult CutPayload(const QString &package, const QString &payloadPath)
{
    // Reads four little-endian 32-bit numbers from bytes 32 to 47: payload offset, payload length,
    // body CRC and header CRC. The body CRC covers byte 48 to the end. The header CRC at byte 44
    // covers the 44 bytes before it, the body CRC included, so the body CRC has to be filled in
    // first.
    const QString script = QStringLiteral(
        "import sys, struct, zlib\n"
        "d = open(sys.argv[1], 'rb').read()\n"
        "off, length, body, head = struct.unpack_from('<IIII', d, 32)\n"
        "open(sys.argv[2], 'wb').write(d[off:off + length])\n"
        "print(body == zlib.crc32(d[48:]), head == zlib.crc32(d[:44]), off + length == len(d))\n");
    // Running the script from a file keeps its own quotes away from the shell's.
    WriteBytes(payloadPath + QStringLiteral(".py"), script.toUtf8());
    return Shell(QStringLiteral("python3 %1 %2 %3")
                     .arg(Quoted(payloadPath + QStringLiteral(".py")), Quoted(package), Quoted(payloadPath)));
}

// Gives each test a fresh temporary folder, removed when the fixture is destroyed, and a create
// record with its default values.
class PkgWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    // Runs create, add and close, and returns 0 or the first error. After a successful create,
    // Close runs even if the add failed, so the handle does not stay open. The add error wins over
    // the close error, as it names the cause.
    int Build(const QString &target, const QVector<PkgFileEntry> &entries)
    {
        PkgBuilder builder;
        PkgHandle handle = 0;
        const int created = builder.CreateEx(target, &info, &handle);
        if (created != 0)
            return created;
        const int added = builder.AddFileList(handle, entries.constData(), entries.size());
        const int closed = builder.Close(handle);
        return added != 0 ? added : closed;
    }

    QTemporaryDir dir;
    PkgCreateInfo info;
};

TEST(PkgRecords, DefaultCreateRecordIsTheFixedBytes)
{
    // The pieces add up to 12 + 12 + 2 + 26 = 52 bytes, the size of the create record inside a
    // package. A new field or changed padding breaks this comparison.
    QByteArray expected = QByteArray::fromHex("ffffffff0000000001000000");
    expected += QByteArray(12, '\0') + QByteArray::fromHex("0200") + QByteArray(26, '\0');
    const PkgCreateInfo info;
    EXPECT_EQ(Bytes(&info, sizeof info).toHex(), expected.toHex());
    const PkgFileEntry entry;
    // 296 bytes are the 128-byte local path plus the 168 bytes that go into the package.
    EXPECT_EQ(Bytes(&entry, sizeof entry), QByteArray(296, '\0'));
}

TEST_F(PkgWriterTest, PackageReadsBackWithOutsideTools)
{
    const PackageSample sample(Path(QStringLiteral("work")));
    const QString package = Path(QStringLiteral("out/custom.dev"));
    // The folder must exist beforehand, since creating a package does not make missing folders.
    QDir().mkpath(Path(QStringLiteral("out")));
    ASSERT_EQ(Build(package, sample.entries), 0);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral(".part")));
    const QString pkg = Quoted(package);

    // simplified() collapses od's column padding, so the comparison does not depend on its width.
    EXPECT_EQ(Shell(QStringLiteral("od -An -c -N4 %1").arg(pkg)).out.simplified(), "A B U F");
    EXPECT_EQ(Shell(QStringLiteral("od -An -tu1 -j24 -N2 %1").arg(pkg)).out.simplified(), "2 0");

    // The create record and each entry's tail, exactly as handed over.
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("info.bin")), Bytes(&info, sizeof info)));
    // Dumps the entries as they lie in memory, 296 bytes apart, for cmp to read.
    ASSERT_TRUE(
        WriteBytes(Path(QStringLiteral("entries.bin")),
                   Bytes(sample.entries.constData(), int(sample.entries.size() * sizeof(PkgFileEntry)))));
    // Skips the 48-byte header in the package and nothing in info.bin, then compares 52 bytes.
    EXPECT_EQ(
        Shell(QStringLiteral("cmp -n 52 -i 48:0 %1 %2").arg(pkg, Quoted(Path(QStringLiteral("info.bin")))))
            .exitCode,
        0);
    for (int i = 0; i < sample.entries.size(); ++i) {
        // Package records start at 48 + 52 = 100. For entry 1, cmp starts at 268 in the package
        // and at 296 + 128 = 424 in entries.bin. Skipping those 128 bytes leaves out the local
        // path, which the package records do not hold.
        const ShellResult same = Shell(QStringLiteral("cmp -n 168 -i %1:%2 %3 %4")
                                           .arg(100 + 168 * i)
                                           .arg(296 * i + 128)
                                           .arg(pkg, Quoted(Path(QStringLiteral("entries.bin")))));
        EXPECT_EQ(same.exitCode, 0) << "record " << i << same.out.constData();
    }

    const QString payload = Path(QStringLiteral("payload.tar"));
    EXPECT_EQ(CutPayload(package, payload).out.simplified(), "True True True");

    // Names in order with their modes, as two tar programs list them.
    QStringList names;
    QStringList modes;
    for (const PackageSample::Member &m : sample.members) {
        names << m.name;
        // A member without a local file is a folder.
        modes << (m.local.isEmpty() ? QStringLiteral("drwxr-xr-x") : QStringLiteral("-rw-r--r--"));
    }
    for (const char *lister : { "bsdtar -tvf - <", "tar --numeric-owner -tvf - <" }) {
        SCOPED_TRACE(lister);
        const ShellResult listed = Shell(QString::fromLatin1(lister) + Quoted(payload));
        ASSERT_EQ(listed.exitCode, 0) << listed.err.constData();
        const QStringList lines = Lines(listed.out);
        QStringList listedNames;
        QStringList listedModes;
        for (const QString &line : lines) {
            // The name is the last field and the mode the first, which holds for both listers.
            // This needs sample names without spaces.
            listedNames << line.section(QLatin1Char(' '), -1, -1, QString::SectionSkipEmpty);
            listedModes << line.section(QLatin1Char(' '), 0, 0);
        }
        EXPECT_EQ(listedNames, names);
        EXPECT_EQ(listedModes, modes);
    }
    for (const PackageSample::Member &m : sample.members) {
        if (m.local.isEmpty())
            continue;
        // Unpacks one member to standard output and compares it with its source file. The exit
        // code is that of cmp, the last command in the pipe.
        const ShellResult same = Shell(QStringLiteral("bsdtar -xOf %1 %2 | cmp - %3")
                                           .arg(Quoted(payload), Quoted(m.name), Quoted(m.local)));
        EXPECT_EQ(same.exitCode, 0) << qPrintable(m.name) << same.out.constData();
    }
}

// A list of zero entries is accepted and gives a package with valid CRCs and a readable, empty
// tar. This differs from closing a handle without adding a list, which is refused.
TEST_F(PkgWriterTest, EmptyListGivesAValidEmptyPackage)
{
    const QString package = Path(QStringLiteral("empty.dev"));
    ASSERT_EQ(Build(package, {}), 0);
    const QString payload = Path(QStringLiteral("payload.tar"));
    EXPECT_EQ(CutPayload(package, payload).out.simplified(), "True True True");
    const ShellResult listed = Shell(QStringLiteral("bsdtar -tf %1").arg(Quoted(payload)));
    EXPECT_EQ(listed.exitCode, 0) << listed.err.constData();
    EXPECT_TRUE(listed.out.isEmpty());
}

TEST_F(PkgWriterTest, RefusedEntriesLeaveNoFile)
{
    const PackageSample sample(Path(QStringLiteral("work")));
    const PkgFileEntry good = sample.entries[1];
    // Copies the good entry and applies one change, so each case differs from it in a single
    // respect.
    const auto with = [&](const std::function<void(PkgFileEntry &)> &change) {
        PkgFileEntry entry = good;
        change(entry);
        return entry;
    };
    // A link to a target that does not exist. The folder case below has to fail on it while
    // walking the folder.
    QFile::link(Path(QStringLiteral("nowhere")), Path(QStringLiteral("work/voice/sub/dangling")));
    struct Case
    {
        const char *name;
        PkgFileEntry entry;
    };
    // The 128-byte fills leave no room for a terminating zero, so the writer has to find the end
    // of the path by size and not by searching on.
    const Case cases[] = {
        { "empty local path", with([](PkgFileEntry &e) { std::memset(e.localPath, 0, 128); }) },
        { "local path not terminated", with([](PkgFileEntry &e) { std::memset(e.localPath, 'a', 128); }) },
        { "device path not terminated", with([](PkgFileEntry &e) { std::memset(e.devicePath, 'a', 128); }) },
        { "relative device path", with([](PkgFileEntry &e) { std::strcpy(e.devicePath, "customer/x"); }) },
        { "dot-dot component",
          with([](PkgFileEntry &e) { std::strcpy(e.devicePath, "/customer/../etc/x"); }) },
        { "non-ASCII device path",
          with([](PkgFileEntry &e) { std::strcpy(e.devicePath, "/customer/\xc3\xa9t\xc3\xa9"); }) },
        { "missing local file",
          with([&](PkgFileEntry &e) { std::strcpy(e.localPath, qPrintable(Path("gone.ini"))); }) },
        { "folder flag on a file", with([](PkgFileEntry &e) { e.isFolder = 1; }) },
        { "file flag on a folder",
          PackageSample::Entry(Path(QStringLiteral("work/voice")), "/customer/voice", 0) },
        { "unreadable file in a folder",
          PackageSample::Entry(Path(QStringLiteral("work/voice")), "/customer/voice", 1) },
    };
    const QString target = Path(QStringLiteral("refused.dev"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The good entries first: the bad one must stop the whole list.
        QVector<PkgFileEntry> entries = sample.entries;
        entries << c.entry;
        EXPECT_NE(Build(target, entries), 0);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
    }

    // A folder that does not exist, and handles the builder never gave out or already closed.
    const QString nowhere = Path(QStringLiteral("no/such/folder/x.dev"));
    EXPECT_NE(Build(nowhere, sample.entries), 0);
    EXPECT_FALSE(QFile::exists(nowhere + QStringLiteral(".part")));
    // A handle number that no create call returned.
    EXPECT_NE(PKG_AddFileList(987654, sample.entries.constData(), 1), 0);
    EXPECT_NE(PKG_Close(987654), 0);
    PkgHandle handle = 0;
    // Create succeeds, but closing without an added list fails and still uses up the handle. The
    // add and the second close after it must therefore fail too.
    ASSERT_EQ(PKG_CreateEx(target, &info, &handle), 0);
    EXPECT_NE(PKG_Close(handle), 0); // nothing added: no package
    EXPECT_NE(PKG_AddFileList(handle, sample.entries.constData(), 1), 0);
    EXPECT_NE(PKG_Close(handle), 0);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}

TEST_F(PkgWriterTest, FailedAddKeepsTheOldPackageAndSuccessReplacesIt)
{
    const PackageSample sample(Path(QStringLiteral("work")));
    const QString target = Path(QStringLiteral("keep.dev"));
    // Stands in for an older package under the same name.
    ASSERT_TRUE(WriteBytes(target, "the package saved last time"));
    QVector<PkgFileEntry> entries = sample.entries;
    entries << PackageSample::Entry(Path(QStringLiteral("gone")), "/customer/gone", 0);
    // The last entry names a missing file, so the failure comes after good entries were given. The
    // old content must still be there byte for byte.
    EXPECT_NE(Build(target, entries), 0);
    EXPECT_EQ(ReadBytes(target), QByteArray("the package saved last time"));

    // The same target with only the good entries: now the old content is replaced and no ".part"
    // file stays behind.
    EXPECT_EQ(Build(target, sample.entries), 0);
    EXPECT_TRUE(ReadBytes(target).startsWith("ABUF"));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}

TEST_F(PkgWriterTest, FixedMemberTimeGivesTheSameBytes)
{
    const PackageSample sample(Path(QStringLiteral("work")));
    // Uses PkgWriter directly, because Build offers no way to set the member time. The time is set
    // before Create.
    const auto build = [&](const QString &path) {
        PkgWriter writer(path, info);
        writer.SetMemberTime(1700000000);
        return writer.Create() && writer.AddFileList(sample.entries.constData(), sample.entries.size())
            && writer.Finish();
    };
    ASSERT_TRUE(build(Path(QStringLiteral("first.dev"))));
    // Opened for reading and writing, which does not truncate, so only the modification time
    // changes. setFileTime needs an open file.
    QFile touched(sample.members[2].local);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        touched.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    touched.close();
    // If the source file's own time reached the tar headers, the two packages would now differ, as
    // it moved three days back.
    ASSERT_TRUE(build(Path(QStringLiteral("second.dev"))));
    EXPECT_EQ(
        Shell(QStringLiteral("cmp %1 %2")
                  .arg(Quoted(Path(QStringLiteral("first.dev"))), Quoted(Path(QStringLiteral("second.dev")))))
            .exitCode,
        0);
}

} // namespace
