/*
 * Builds upgrade packages, uploads them to a simulated camera over NETSDK and checks what the
 * camera installs or refuses. A package travels from BuildPackage through Upload to the camera,
 * and the outcome is read back through Download, the camera's log or its file table. The tests
 * share the camera that SessionCamera provides and a temporary directory that holds sources and
 * packages. The refusal test also edits finished packages in memory, and it has to empty the
 * camera's log and file table before each upload so that one case can't be judged by another's
 * traces.
 */
#include "device_tools/pages/export/upgradepkg.h"
#include "tests/device_protocol/device_sessions/sessioncamera.h"
#include "tests/device_tools/support/packagesample.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace {

// The camera is configured to report this code for a failed upgrade, so getting it back from
// Upload shows that the refusal came from the camera and not from a local connection error.
constexpr int kFailCode = 532424;

// zlib returns the checksum in a wider type on some platforms; the cast keeps the 32 bits that the
// package header stores.
quint32 Crc(const QByteArray &bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

// The package with its payload swapped for another and its header made to agree again.
QByteArray Repacked(QByteArray package, const QByteArray &payload)
{
    // The header holds the payload's offset at byte 32, little-endian. Everything before that
    // offset is kept, so the part between the 48-byte header and the payload survives the swap.
    const quint32 payloadAt = qFromLittleEndian<quint32>(package.constData() + 32);
    package.truncate(int(payloadAt));
    package += payload;
    // The payload size sits at byte 36, straight after the offset, and must follow the new payload
    // or the header would describe the old length.
    qToLittleEndian<quint32>(quint32(payload.size()), package.data() + 36);
    // The body checksum covers everything after the 48-byte header, not just the payload, so it is
    // taken once the new payload is in place.
    qToLittleEndian<quint32>(Crc(package.mid(48)), package.data() + 40);
    // This has to come last: the header checksum covers bytes 0 to 43, which include the size at
    // 36 and the body checksum at 40 written just above.
    qToLittleEndian<quint32>(Crc(package.left(44)), package.data() + 44);
    return package;
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own empty
// directory, which QTemporaryDir removes again when the fixture goes.
class PackageInstall : public SessionCamera
{
protected:
    PackageInstall()
        : SessionCamera(161)
    {
    }

    void Configure(SimCameraConfig &config) override
    {
        // No pause between progress reports, so the uploads don't spend time waiting.
        config.progressPauseMs = 0;
        config.upgradeFailCode = kFailCode;
    }

    void SetUp() override
    {
        // The base sets up first. A fatal failure in SetUp keeps the test body from running, so no
        // test works with an unusable directory.
        SessionCamera::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    QString Path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    // Returns 0 on success, otherwise the code of the step that failed: creating the upload object
    // or the transfer itself. The caller sees one number for both, which is why the refusal test
    // compares it with kFailCode.
    int Upload(const QString &path)
    {
        NSD_HANDLE handle = nullptr;
        const int created = NETSDK_CreateObject(NSD_OBJ_UPLOAD, Ip().c_str(), camera->uploadPort(),
                                                "upgrader", "upgrade-pass", nullptr, &handle);
        if (created != 0)
            return created;
        const int result = NETSDK_Upload(handle, path.toUtf8().constData(), nullptr);
        NETSDK_DestroyObject(handle);
        return result;
    }

    // What the camera's file download gives for a path; empty with a non-zero code when refused.
    QByteArray Download(const QString &cameraPath, int *code)
    {
        NSD_HANDLE handle = nullptr;
        *code = NETSDK_CreateObject(NSD_OBJ_PARAM, Ip().c_str(), camera->httpPort(), "admin", "secret-test",
                                    nullptr, &handle);
        if (*code != 0)
            return {};
        const QByteArray request = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file filename='"
            + cameraPath.toUtf8() + "' />\n</root>\n";
        // The answer has to fit into 1 MiB (1 << 20 = 1048576 bytes); the buffer is on the heap
        // because that is a lot for a stack.
        std::vector<char> buffer(1 << 20);
        unsigned length = 0;
        *code = NETSDK_GetFile(handle, request.constData(), buffer.data(), int(buffer.size()), &length, 0);
        NETSDK_DestroyObject(handle);
        // The explicit length keeps zero bytes inside binary files such as the PNG; without it the
        // copy would end at the first one.
        return *code == 0 ? QByteArray(buffer.data(), int(length)) : QByteArray();
    }

    // Returns the finished package's bytes and leaves the file at path for uploading. The checks
    // are EXPECT because ASSERT can't be used in a function that returns a value, so a failed step
    // is recorded and the next one still runs. The file is read after PKG_Close, when the package
    // is complete.
    QByteArray BuildPackage(const PackageSample &sample, const QString &path)
    {
        PkgCreateInfo info;
        PkgHandle handle = 0;
        EXPECT_EQ(PKG_CreateEx(path, &info, &handle), 0);
        EXPECT_EQ(PKG_AddFileList(handle, sample.entries.constData(), sample.entries.size()), 0);
        EXPECT_EQ(PKG_Close(handle), 0);
        return ReadBytes(path);
    }

    // Install entries in the order the log keeps them; the first test compares that order too.
    QList<SimLogEntry> Installed() const
    {
        return camera->log().select([](const SimLogEntry &e) { return e.type == SimLogEntry::Install; });
    }

    QTemporaryDir dir;
};

TEST_F(PackageInstall, UploadedPackageLandsInTheFileTree)
{
    const PackageSample sample(Path(QStringLiteral("work")));
    const QString package = Path(QStringLiteral("custom.dev"));
    BuildPackage(sample, package);
    ASSERT_EQ(Upload(package), 0);

    // Members with no local file have nothing to compare with and are skipped. Package names have
    // no leading slash while camera paths do, so "customer/x" is asked for as "/customer/x".
    for (const PackageSample::Member &m : sample.members) {
        if (m.local.isEmpty())
            continue;
        SCOPED_TRACE(qPrintable(m.name));
        int code = -1;
        const QByteArray bytes = Download(QLatin1Char('/') + m.name, &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(bytes, ReadBytes(m.local));
    }
    // No prepare step was asked for; the script is recorded with its kind, not run.
    EXPECT_TRUE(camera->log().select([](const SimLogEntry &e) { return e.command == 712; }).isEmpty());
    // Path and command are joined into one string so that a single comparison covers names, kinds,
    // order and count: a script logged with command 3 reads "/tmp/preprocess_script.sh:3", and an
    // extra or missing entry fails as well.
    QStringList keys;
    for (const SimLogEntry &e : Installed())
        keys << e.key + QLatin1Char(':') + QString::number(e.command);
    EXPECT_EQ(
        keys,
        QStringList({ QStringLiteral("/customer/voice:0"), QStringLiteral("/customer/fixed/sysinfo.ini:0"),
                      QStringLiteral("/customer/web/land.png:0"),
                      QStringLiteral("/tmp/preprocess_script.sh:3") }));
}

TEST_F(PackageInstall, DamagedOrEscapingPackageIsRefusedWhole)
{
    const PackageSample sample(Path(QStringLiteral("work")));
    const QByteArray good = BuildPackage(sample, Path(QStringLiteral("good.dev")));
    ASSERT_GT(good.size(), 1000);
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("bad/x")), "outside"));
    // Packs the file x under another member name. The substitution uses commas as delimiters so
    // that names with slashes need no escaping, and -P keeps bsdtar from stripping the leading
    // slash of "/etc/x", which would turn the case into a harmless one.
    const auto tarred = [&](const char *name) {
        return Shell(QStringLiteral("bsdtar -cf - -P -s ',^x$,%1,' -C %2 x")
                         .arg(QString::fromLatin1(name), Quoted(Path(QStringLiteral("bad")))))
            .out;
    };
    QByteArray flipped = good;
    // One bit changes and the length stays the same, so the offsets still agree and the body
    // checksum is what has to catch it.
    flipped[flipped.size() - 2000] = char(flipped[flipped.size() - 2000] ^ 0x01);

    struct Case
    {
        const char *name;
        QByteArray package;
        const char *refusal; // the start of the reason the camera logs; null when it installs
    };
    // The last case is the control: it goes through the same Repacked and tarred steps and must
    // install, which shows that the repacked cases above it are refused for their member and not
    // for a badly rebuilt header.
    const Case cases[] = {
        { "payload byte flipped", flipped, "body CRC" },
        { "cut short", good.left(good.size() - 700), "offsets" },
        { "absolute member", Repacked(good, tarred("/etc/x")), "member name" },
        { "dot-dot member", Repacked(good, tarred("../x")), "member name" },
        { "symbolic link member",
          Repacked(good,
                   Shell(QStringLiteral("cd %1 && ln -sf /etc/passwd link && bsdtar -cf - link")
                             .arg(Quoted(Path(QStringLiteral("bad")))))
                       .out),
          "member link" },
        { "same repacking, harmless name", Repacked(good, tarred("customer/x")), nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the file table and the log are emptied, as the camera lives through all the cases
        // and the checks below expect traces of a single upload.
        camera->updateConfig([](SimCameraConfig &config) { config.files.clear(); });
        camera->log().clear();
        const QString path = Path(QStringLiteral("case.dev"));
        ASSERT_TRUE(WriteBytes(path, c.package));
        const int result = Upload(path);
        const QList<SimLogEntry> upgrade
            = camera->log().select([](const SimLogEntry &e) { return e.command == 704; });
        // Stops the test unless there is exactly one upgrade entry, as upgrade[0] is read below.
        ASSERT_EQ(upgrade.size(), 1);
        if (!c.refusal) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(camera->config().files.keys(), QStringList({ QStringLiteral("/customer/x") }));
        } else {
            EXPECT_EQ(result, kFailCode);
            EXPECT_TRUE(upgrade[0].fault.startsWith(QStringLiteral("package refused: ") + c.refusal))
                << qPrintable(upgrade[0].fault);
            // Refused whole means that nothing was stored or logged as installed, not even members
            // that came before the bad one.
            EXPECT_TRUE(camera->config().files.isEmpty());
            EXPECT_TRUE(Installed().isEmpty());
        }
    }
}

} // namespace
