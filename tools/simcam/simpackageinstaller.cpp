/*
 * Reads an update package from disk into memory and checks it on the way. read() goes through the
 * header, the layout, the body CRC, the table and then the tar payload, which readPayload()
 * unpacks; each stage relies on the ones before. A file that fails the header check returns the
 * untouched result, while later failures go through refuse() with a reason. The outcome becomes
 * Installed only after the last tar member.
 */
#include "tools/simcam/simpackageinstaller.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <memory>

namespace {
const int kHeaderSize = 48;
const quint32 kVersion = 1;
const qint64 kTableAt = 100;
const qint64 kRecordSize = 168;
const int kPathField = 128;

quint32 u32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint32 crcOf(quint32 crc, const char *data, qint64 size)
{
    return quint32(crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(size)));
}

// Drops files already unpacked, so a refused package leaves no half tree; entries read so far
// stay. It returns false in every case, so readPayload() can return it directly.
bool refuse(SimPackageInstaller::Result *result, const QString &reason)
{
    result->outcome = SimPackageInstaller::Refused;
    result->reason = reason;
    result->files.clear();
    return false;
}

// A member name that stays inside the tree: relative, without "..".
bool safeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    return !name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

struct ReadFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};
} // namespace

SimPackageInstaller::Result SimPackageInstaller::read(const QString &packagePath)
{
    Result result;
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !header.startsWith("ABUF") || u32(header, 4) != kVersion
        || u32(header, 44) != crcOf(0, header.constData(), 44))
        return result;

    const qint64 size = file.size();
    const qint64 count = u32(header, 20);
    const qint64 tableAt = u32(header, 28);
    const qint64 payloadAt = u32(header, 32);
    const qint64 payloadLength = u32(header, 36);
    // The payload must follow the table directly and end the file: with 2 records it starts at 100
    // + 2 * 168 = 436, and 1000 payload bytes need a file of 1436. The 64-bit values keep sums of
    // large header fields from wrapping.
    if (tableAt != kTableAt || payloadAt != kTableAt + count * kRecordSize
        || payloadAt + payloadLength != size) {
        refuse(&result, QStringLiteral("offsets outside the file"));
        return result;
    }
    quint32 crc = crcOf(0, nullptr, 0);
    // The CRC covers all after the 48-byte header, the bytes ahead of the table included. The loop
    // runs to the end of the file, hence the seek() to the table below.
    for (QByteArray chunk; !(chunk = file.read(65536)).isEmpty();)
        crc = crcOf(crc, chunk.constData(), chunk.size());
    if (crc != u32(header, 40)) {
        refuse(&result, QStringLiteral("body CRC"));
        return result;
    }

    file.seek(tableAt);
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray record = file.read(kRecordSize);
        const int zero = record.indexOf('\0');
        // The path needs its zero byte within the first 128 bytes, so it is at most 127 bytes
        // long.
        if (record.size() != kRecordSize || zero < 0 || zero >= kPathField) {
            refuse(&result, QStringLiteral("table record %1").arg(i));
            return result;
        }
        Entry entry;
        entry.devicePath = record.left(zero);
        entry.kind = qFromLittleEndian<quint16>(record.constData() + 128);
        entry.folder = qFromLittleEndian<quint16>(record.constData() + 134) != 0;
        result.entries.append(entry);
    }
    file.seek(payloadAt);
    const QByteArray payload = file.read(payloadLength);
    if (payload.size() != payloadLength) {
        refuse(&result, QStringLiteral("payload cut short"));
        return result;
    }
    if (readPayload(payload, &result))
        result.outcome = Installed;
    return result;
}

bool SimPackageInstaller::readPayload(const QByteArray &payload, Result *result)
{
    std::unique_ptr<archive, ReadFree> tar(archive_read_new());
    archive_read_support_format_tar(tar.get());
    if (archive_read_open_memory(tar.get(), payload.constData(), size_t(payload.size())) != ARCHIVE_OK)
        return refuse(result, QStringLiteral("payload is not a tar stream"));
    for (;;) {
        archive_entry *member = nullptr;
        const int status = archive_read_next_header(tar.get(), &member);
        if (status == ARCHIVE_EOF)
            return true;
        // A warning is about turning a name into this process's locale; the UTF-8 name stands.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return refuse(result, QString::fromLocal8Bit(archive_error_string(tar.get())));
        const char *utf8 = archive_entry_pathname_utf8(member);
        const char *raw = archive_entry_pathname(member);
        QString name = QString::fromUtf8(utf8 ? utf8 : raw ? raw : "");
        const int type = archive_entry_filetype(member);
        if (type == AE_IFDIR && name.endsWith(QLatin1Char('/')))
            name.chop(1);
        if (!safeName(name))
            return refuse(result, QStringLiteral("member name %1").arg(name));
        // A hard link can carry the type of a regular file, so the type alone would not catch it.
        if (archive_entry_hardlink(member) || archive_entry_symlink(member)
            || (type != AE_IFREG && type != AE_IFDIR))
            return refuse(result, QStringLiteral("member link or device %1").arg(name));
        if (type == AE_IFDIR)
            continue;
        QByteArray content;
        char chunk[65536];
        la_ssize_t n;
        while ((n = archive_read_data(tar.get(), chunk, sizeof chunk)) > 0)
            content.append(chunk, int(n));
        // The loop above ends on 0, the end of the member, or on a negative status; the latter
        // refuses the whole package instead of keeping a shortened file.
        if (n < 0)
            return refuse(result, QString::fromLocal8Bit(archive_error_string(tar.get())));
        result->files.insert(QLatin1Char('/') + name, content);
    }
}
