/*
 * Streams local files and folders into a tar archive: libarchive formats the members and hands the
 * bytes back through WriteChunk, which writes them to the device. Open comes first because the
 * adds pass archive_ on unchecked, and Close ends a good archive. AddFolder walks a tree by
 * AddContent calling itself, with AddFolderMember and AddFile writing the members. Each step
 * returns false on failure, and the first reason stays in error_ for ErrorText.
 */
#include "device_tools/pages/export/tarwriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

namespace {
// Files are copied piece by piece, so memory use does not grow with their size: 150000 bytes go as
// 65536, 65536 and 18928.
constexpr int kChunkSize = 64 * 1024;

struct EntryFree
{
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
using EntryPtr = std::unique_ptr<archive_entry, EntryFree>;

// A tar header precedes its data, so the exact size must be known here. The fixed owner and mode
// keep the local account and its permissions out of the archive.
EntryPtr NewEntry(const QString &name, int type, int mode, qint64 size, qint64 mtime)
{
    EntryPtr entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), mode);
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), mtime, 0);
    archive_entry_set_uid(entry.get(), 0);
    archive_entry_set_gid(entry.get(), 0);
    return entry;
}
} // namespace

#ifndef Q_OS_WIN
// Where the system has no C.UTF-8 locale, utf8_ stays null and the thread keeps the locale it had.
TarWriter::Utf8Names::Utf8Names()
    : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0)))
{
    if (utf8_)
        previous_ = uselocale(utf8_);
}

// The old locale goes back before the new one is freed, since a locale in use must not be freed.
// uselocale acts on the calling thread, so a writer must be destroyed on the thread that made it,
// and nested writers in reverse order.
TarWriter::Utf8Names::~Utf8Names()
{
    if (!utf8_)
        return;
    uselocale(previous_);
    freelocale(utf8_);
}
#endif

TarWriter::TarWriter(QIODevice &out)
    : out_(out)
{
}

TarWriter::~TarWriter()
{
    if (!archive_)
        return;
    // An unfinished stream is dropped: its end goes nowhere, the device may be gone already.
    discard_ = !closed_;
    // Freeing an open archive closes it first, which can still call WriteChunk, so discard_ has to
    // be set by now.
    archive_write_free(archive_);
}

bool TarWriter::Open()
{
    // After a failure further down archive_ stays set, so its error text can be read and the
    // destructor frees it.
    archive_ = archive_write_new();
    if (!archive_)
        return Fail(QStringLiteral("out of memory"));
    // No padding past the end-of-archive blocks: the stream may be followed by nothing else.
    if (archive_write_set_format_pax_restricted(archive_) != ARCHIVE_OK
        || archive_write_set_bytes_in_last_block(archive_, 1) != ARCHIVE_OK
        || archive_write_open2(archive_, this, nullptr, &TarWriter::WriteChunk, nullptr, nullptr)
            != ARCHIVE_OK)
        return ArchiveFailed(QStringLiteral("tar"));
    return true;
}

bool TarWriter::AddFile(const QString &name, const QString &localPath)
{
    QFile file(localPath);
    const QFileInfo info(localPath);
    if (!info.isFile())
        return Fail(QStringLiteral("not a file: %1").arg(localPath));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(localPath, file.errorString()));
    // This size goes into the header and binds the loop below: a file that grows meanwhile is cut
    // at it, one that shrinks makes read return 0 and fails the add. An empty file gets a header
    // only.
    const qint64 size = file.size();
    EntryPtr entry = NewEntry(name, AE_IFREG, 0644, size, TimeOf(info));
    // Anything but ARCHIVE_OK counts as failure, warnings included, so a member whose name
    // libarchive could not convert properly stops the export.
    if (archive_write_header(archive_, entry.get()) != ARCHIVE_OK)
        return ArchiveFailed(name);
    QByteArray chunk(kChunkSize, Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        const qint64 n = file.read(chunk.data(), std::min<qint64>(left, chunk.size()));
        if (n <= 0)
            return Fail(QStringLiteral("cannot read %1: %2").arg(localPath, file.errorString()));
        if (archive_write_data(archive_, chunk.constData(), size_t(n)) != n)
            return ArchiveFailed(name);
        left -= n;
    }
    return true;
}

bool TarWriter::AddFolder(const QString &name, const QString &localPath)
{
    const QFileInfo info(localPath);
    if (!info.isDir())
        return Fail(QStringLiteral("not a folder: %1").arg(localPath));
    if (!name.isEmpty() && !AddFolderMember(name, info))
        return false;
    // With name "conf" a file a.txt becomes "conf/a.txt"; with an empty name it becomes "a.txt" at
    // the archive's root.
    return AddContent(name.isEmpty() ? QString() : name + QLatin1Char('/'), localPath);
}

bool TarWriter::Close()
{
    if (!archive_)
        return Fail(QStringLiteral("tar not open"));
    closed_ = true;
    if (archive_write_close(archive_) != ARCHIVE_OK)
        return ArchiveFailed(QStringLiteral("tar"));
    return true;
}

bool TarWriter::AddFolderMember(const QString &name, const QFileInfo &info)
{
    EntryPtr entry = NewEntry(name, AE_IFDIR, 0755, 0, TimeOf(info));
    if (archive_write_header(archive_, entry.get()) != ARCHIVE_OK)
        return ArchiveFailed(name);
    return true;
}

bool TarWriter::AddContent(const QString &prefix, const QString &folder)
{
    // The canonical path has its links resolved, so a folder is recognised however it is reached.
    // The set holds just the chain from the starting folder down to this one: a link back to a
    // parent fails, while two sibling links to one folder are both packed.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (openFolders_.contains(canonical))
        return Fail(QStringLiteral("folder link loop at %1").arg(folder));
    openFolders_.insert(canonical);

    // Hidden and System make the listing complete: sockets, pipes and broken links appear too and
    // reach the last branch below, which fails the export instead of leaving them out silently.
    QFileInfoList children = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // Byte order of the UTF-8 names: the same on every platform and locale.
    std::sort(children.begin(), children.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().toUtf8() < b.fileName().toUtf8();
    });
    bool ok = true;
    for (const QFileInfo &child : children) {
        const QString name = prefix + child.fileName();
        // isDir and isFile follow links, so a link is packed as the folder or file it points to.
        if (child.isDir())
            ok = AddFolderMember(name, child) && AddContent(name + QLatin1Char('/'), child.filePath());
        else if (child.isFile())
            ok = AddFile(name, child.filePath());
        else
            ok = Fail(QStringLiteral("not a file or folder: %1").arg(child.filePath()));
        if (!ok)
            break;
    }
    // Reached after a failure as well, because the loop breaks instead of returning; the set is
    // left as it was found.
    openFolders_.remove(canonical);
    return ok;
}

bool TarWriter::Fail(const QString &what)
{
    // The first reason is the closest to the cause. When the device refuses a write, WriteChunk
    // records the device's error, and the ArchiveFailed that follows in the caller does not
    // replace it.
    if (error_.isEmpty())
        error_ = what;
    return false;
}

bool TarWriter::ArchiveFailed(const QString &what)
{
    const char *text = archive_ ? archive_error_string(archive_) : nullptr;
    return Fail(what + QStringLiteral(": ")
                + (text ? QString::fromLocal8Bit(text) : QStringLiteral("tar error")));
}

qint64 TarWriter::TimeOf(const QFileInfo &info) const
{
    return memberTime_ ? *memberTime_ : info.lastModified().toSecsSinceEpoch();
}

// libarchive takes a negative result as failure and a positive one as the bytes consumed. Claiming
// the full size while discarding lets it finish without touching out_; a short write to the device
// counts as an error.
la_ssize_t TarWriter::WriteChunk(archive *, void *self, const void *data, size_t size)
{
    auto *writer = static_cast<TarWriter *>(self);
    if (writer->discard_)
        return la_ssize_t(size);
    if (writer->out_.write(static_cast<const char *>(data), qint64(size)) != qint64(size)) {
        writer->Fail(QStringLiteral("cannot write: %1").arg(writer->out_.errorString()));
        return -1;
    }
    return la_ssize_t(size);
}
