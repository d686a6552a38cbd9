/*
 * Writes a package front to back and fills in its header last. Create opens the part file,
 * AddFileList checks the entries and writes create record, table and tar payload behind a zeroed
 * header, and Finish reads that body back for its checksum, writes the header and renames the file
 * into place. The calls must come in that order: state_ admits one successful AddFileList and lets
 * Finish go ahead only after it.
 */
#include "device_tools/pages/export/pkgwriter.h"

#include "device_tools/pages/export/pkglayout.h"
#include "device_tools/pages/export/tarwriter.h"

#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
constexpr int kPathField = 128;
constexpr qint64 kMaxPackageSize = 0xFFFFFFFFLL; // offsets and lengths are 32-bit

static_assert(offsetof(PkgFileEntry, devicePath) == PkgLayout::kRecordFrom, "table record start");
static_assert(sizeof(PkgFileEntry) - PkgLayout::kRecordFrom == PkgLayout::kRecordSize, "table record size");
static_assert(PkgLayout::kCreateInfoAt + sizeof(PkgCreateInfo) == PkgLayout::kTableAt, "table start");

// The text of a zero-terminated field; nothing when the field holds no zero.
std::optional<QByteArray> FieldText(const char *field)
{
    // The search stops at the end of the field, so 127 bytes is the longest text; 128 bytes
    // without a zero give nullopt instead of a read into the next field.
    const void *zero = std::memchr(field, 0, kPathField);
    if (!zero)
        return std::nullopt;
    return QByteArray(field, int(static_cast<const char *>(zero) - field));
}

QString DevicePathProblem(const QByteArray &path)
{
    if (!path.startsWith('/'))
        return QStringLiteral("is not absolute");
    for (const char c : path) {
        if (static_cast<unsigned char>(c) > 0x7f)
            return QStringLiteral("is not ASCII");
    }
    // The leading slash is cut before splitting. "/a//b" gives "a", an empty part and "b" and is
    // refused; so are a bare "/" and a trailing slash.
    for (const QByteArray &part : path.mid(1).split('/')) {
        if (part.isEmpty())
            return QStringLiteral("has an empty component");
        if (part == "..")
            return QStringLiteral("has a \"..\" component");
    }
    return QString();
}

std::filesystem::path FsPath(const QString &path)
{
    // Going through UTF-8 keeps non-ASCII paths intact where the narrow encoding of
    // std::filesystem is another one, as on Windows.
    return std::filesystem::u8path(path.toUtf8().toStdString());
}

void PutU32(char *at, quint32 value)
{
    qToLittleEndian(value, at);
}

quint32 Crc(quint32 crc, const char *data, qint64 size)
{
    return quint32(crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(size)));
}
} // namespace

PkgWriter::PkgWriter(const QString &path, const PkgCreateInfo &info)
    : path_(path)
    , info_(info)
    , part_(path + QStringLiteral(".part"))
{
}

PkgWriter::~PkgWriter()
{
    if (state_ != State::Closed)
        Discard();
}

bool PkgWriter::Create()
{
    if (path_.isEmpty())
        return Fail(QStringLiteral("no package path"));
    // ReadWrite because WriteHeader reads the body back through the same file; Truncate drops what
    // an earlier run may have left.
    if (!part_.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return Fail(QStringLiteral("cannot create %1: %2").arg(part_.fileName(), part_.errorString()));
    return true;
}

bool PkgWriter::AddFileList(const PkgFileEntry *entries, int count)
{
    if (state_ != State::Created)
        return Fail(QStringLiteral("the entries were already given"));
    if (count < 0 || (count > 0 && !entries))
        return Fail(QStringLiteral("no entry list"));
    for (int i = 0; i < count; ++i) {
        const QString problem = CheckEntry(entries[i]);
        if (!problem.isEmpty())
            return Fail(QStringLiteral("entry %1: %2").arg(i).arg(problem));
    }
    if (!WriteEntries(entries, count))
        return false;
    state_ = State::Added;
    return true;
}

bool PkgWriter::Finish()
{
    if (state_ != State::Added) {
        Discard();
        // Discard has set Closed, which Fail keeps. An error from an earlier step is passed on, so
        // the caller sees that cause and not just the missing entries.
        return Fail(error_.isEmpty() ? QStringLiteral("no entries were added") : error_);
    }
    if (!WriteHeader()) {
        Discard();
        return false;
    }
    // The file is closed before the rename because Windows can refuse to move an open one.
    // std::filesystem::rename replaces an existing file, which QFile::rename does not.
    part_.close();
    std::error_code error;
    std::filesystem::rename(FsPath(part_.fileName()), FsPath(path_), error);
    if (error) {
        Discard();
        return Fail(
            QStringLiteral("cannot replace %1: %2").arg(path_, QString::fromStdString(error.message())));
    }
    state_ = State::Closed;
    return true;
}

QString PkgWriter::CheckEntry(const PkgFileEntry &entry)
{
    const std::optional<QByteArray> local = FieldText(entry.localPath);
    if (!local)
        return QStringLiteral("local path not terminated");
    if (local->isEmpty())
        return QStringLiteral("local path empty");
    const std::optional<QByteArray> device = FieldText(entry.devicePath);
    if (!device)
        return QStringLiteral("device path not terminated");
    const QString problem = DevicePathProblem(*device);
    if (!problem.isEmpty())
        return QStringLiteral("device path %1").arg(problem);
    const QFileInfo info(QFile::decodeName(*local));
    if (!info.exists())
        return QStringLiteral("%1 does not exist").arg(info.filePath());
    // isFolder must be 0 or 1 and agree with the disk: 1 on a plain file fails, 0 on a folder
    // fails, and something that is neither fails with both values.
    if (entry.isFolder > 1 || (entry.isFolder == 1) != info.isDir() || (entry.isFolder == 0) != info.isFile())
        return QStringLiteral("%1 is not a %2").arg(info.filePath(), entry.isFolder ? "folder" : "file");
    return QString();
}

QString PkgWriter::MemberName(const PkgFileEntry &entry)
{
    // Skips the leading slash that CheckEntry has made sure of, so "/mnt/a.sh" becomes the
    // relative name "mnt/a.sh".
    return QString::fromLatin1(entry.devicePath + 1);
}

bool PkgWriter::WriteEntries(const PkgFileEntry *entries, int count)
{
    QByteArray head(PkgLayout::kTableAt, '\0'); // the header is written by Finish
    std::memcpy(head.data() + PkgLayout::kCreateInfoAt, &info_, sizeof info_);
    QByteArray table;
    table.reserve(count * PkgLayout::kRecordSize);
    // Only the last 168 of an entry's 296 bytes are copied, which keeps the local path out of the
    // table.
    for (int i = 0; i < count; ++i)
        table.append(reinterpret_cast<const char *>(&entries[i]) + PkgLayout::kRecordFrom,
                     PkgLayout::kRecordSize);
    if (part_.write(head) != head.size() || part_.write(table) != table.size())
        return Fail(QStringLiteral("cannot write %1: %2").arg(part_.fileName(), part_.errorString()));

    // The payload starts at the current position, directly behind the table; WriteHeader relies on
    // this when it computes the payload offset.
    TarWriter tar(part_);
    tar.SetMemberTime(memberTime_);
    bool ok = tar.Open();
    for (int i = 0; ok && i < count; ++i) {
        const QString local = QFile::decodeName(entries[i].localPath);
        ok = entries[i].isFolder ? tar.AddFolder(MemberName(entries[i]), local)
                                 : tar.AddFile(MemberName(entries[i]), local);
    }
    if (!ok || !tar.Close())
        return Fail(tar.ErrorText());
    // The header holds 32-bit sizes, and WriteHeader narrows the file size to quint32 on the
    // strength of this check.
    if (part_.size() > kMaxPackageSize)
        return Fail(QStringLiteral("package larger than 4 GiB"));
    count_ = quint32(count);
    return true;
}

bool PkgWriter::WriteHeader()
{
    if (!part_.flush())
        return Fail(QStringLiteral("cannot write %1: %2").arg(part_.fileName(), part_.errorString()));
    // Two entries give 100 + 2 * 168 = 436; everything from there to the end of the file is
    // payload.
    const quint32 payloadAt = quint32(PkgLayout::kTableAt) + count_ * quint32(PkgLayout::kRecordSize);
    const quint32 size = quint32(part_.size());

    quint32 bodyCrc = quint32(crc32(0, nullptr, 0));
    if (!part_.seek(PkgLayout::kHeaderSize))
        return Fail(part_.errorString());
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    // The loop ends on end of file and on a read error alike; comparing the position with the size
    // afterwards tells them apart.
    for (qint64 n; (n = part_.read(chunk.data(), chunk.size())) > 0;)
        bodyCrc = Crc(bodyCrc, chunk.constData(), n);
    if (part_.pos() != size)
        return Fail(QStringLiteral("cannot read back %1: %2").arg(part_.fileName(), part_.errorString()));

    char header[PkgLayout::kHeaderSize] = {};
    std::memcpy(header, PkgLayout::kMagic, sizeof PkgLayout::kMagic);
    PutU32(header + PkgLayout::kVersionAt, PkgLayout::kVersion);
    std::memcpy(header + PkgLayout::kWordsAt, &info_, 12);
    PutU32(header + PkgLayout::kCountAt, count_);
    std::memcpy(header + PkgLayout::kHalf24At, reinterpret_cast<const char *>(&info_) + 24, 2);
    PutU32(header + PkgLayout::kTableOffsetAt, quint32(PkgLayout::kTableAt));
    PutU32(header + PkgLayout::kPayloadOffsetAt, payloadAt);
    PutU32(header + PkgLayout::kPayloadLengthAt, size - payloadAt);
    PutU32(header + PkgLayout::kBodyCrcAt, bodyCrc);
    // Comes last because it covers the fields before it, the body checksum included.
    PutU32(header + PkgLayout::kHeaderCrcAt,
           Crc(quint32(crc32(0, nullptr, 0)), header, PkgLayout::kHeaderCrcAt));
    if (!part_.seek(0) || part_.write(header, sizeof header) != qint64(sizeof header) || !part_.flush())
        return Fail(QStringLiteral("cannot write %1: %2").arg(part_.fileName(), part_.errorString()));
    return true;
}

bool PkgWriter::Fail(const QString &error)
{
    error_ = error;
    if (state_ == State::Created || state_ == State::Added)
        state_ = State::Failed;
    return false;
}

void PkgWriter::Discard()
{
    // Closing first lets the file be removed on Windows as well. Setting Closed at the end keeps
    // the destructor from discarding again.
    part_.close();
    if (state_ != State::Closed && !part_.fileName().isEmpty())
        QFile::remove(part_.fileName());
    state_ = State::Closed;
}
