/*
 * Makes the two halves of a .tar.gz: Tar hands the packing to TarWriter, while Gzip streams a file
 * through libarchive's gzip filter in the raw format, which adds no archive structure around the
 * bytes. Once the output is open, both collect success in ok, close the file and only then decide;
 * failures go through Fail, which deletes the output it is given.
 */
#include "device_tools/pages/export/targzarchiver.h"

#include "device_tools/pages/export/tarwriter.h"

#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {
constexpr int kChunkSize = 64 * 1024;

la_ssize_t WriteToDevice(archive *, void *device, const void *data, size_t size)
{
    auto *out = static_cast<QFile *>(device);
    // A short write becomes -1, which makes libarchive fail the call that triggered it.
    return out->write(static_cast<const char *>(data), qint64(size)) == qint64(size) ? la_ssize_t(size) : -1;
}

QString ArchiveError(archive *a, const QFile &out)
{
    const char *text = archive_error_string(a);
    // WriteToDevice sets no libarchive text, so after a failed write the reason may be known only
    // to the file.
    return text ? QString::fromLocal8Bit(text) : out.errorString();
}

struct ArchiveFree
{
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
} // namespace

bool TarGzArchiver::Tar(const QString &tarPath, const QString &input)
{
    error_.clear();
    QFile out(tarPath);
    // The empty name tells Fail to delete nothing, since the output could not be opened.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(QString(), QStringLiteral("cannot write %1: %2").arg(tarPath, out.errorString()));
    TarWriter tar(out);
    tar.SetMemberTime(memberTime_);
    const QFileInfo info(input);
    const bool ok = tar.Open()
        && (info.isDir() ? tar.AddFolder(QString(), input) : tar.AddFile(info.fileName(), input))
        && tar.Close();
    // Closing flushes the buffer and can itself fail, so the file's error is read afterwards; a
    // full disk may show only here.
    out.close();
    if (!ok || out.error() != QFileDevice::NoError)
        return Fail(tarPath, ok ? out.errorString() : tar.ErrorText());
    return true;
}

bool TarGzArchiver::Gzip(const QString &target, const QString &source)
{
    error_.clear();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(QString(), QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(QString(), QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));

    // Declared after out and so destroyed before it: the archive keeps a pointer to out for its
    // callback.
    std::unique_ptr<archive, ArchiveFree> gz(archive_write_new());
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    // The raw format takes a single entry, which must be a regular file.
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_size(entry.get(), in.size());
    // No time in the gzip header, so the same tar gives the same bytes; no padding after the stream.
    bool ok = archive_write_add_filter_gzip(gz.get()) == ARCHIVE_OK
        && archive_write_set_filter_option(gz.get(), "gzip", "timestamp", nullptr) == ARCHIVE_OK
        && archive_write_set_format_raw(gz.get()) == ARCHIVE_OK
        && archive_write_set_bytes_in_last_block(gz.get(), 1) == ARCHIVE_OK
        && archive_write_open2(gz.get(), &out, nullptr, &WriteToDevice, nullptr, nullptr) == ARCHIVE_OK
        && archive_write_header(gz.get(), entry.get()) == ARCHIVE_OK;
    QByteArray chunk(kChunkSize, Qt::Uninitialized);
    QString error;
    while (ok && !in.atEnd()) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
            ok = false;
        } else if (n > 0 && archive_write_data(gz.get(), chunk.constData(), size_t(n)) != n) {
            ok = false;
        }
    }
    // Closing writes the remaining compressed data and the gzip trailer; without it the stream
    // would be cut short.
    ok = ok && archive_write_close(gz.get()) == ARCHIVE_OK;
    // A read error has already set its own text, which libarchive knows nothing about.
    if (!ok && error.isEmpty())
        error = ArchiveError(gz.get(), out);
    out.close();
    if (ok && out.error() != QFileDevice::NoError) {
        ok = false;
        error = out.errorString();
    }
    return ok || Fail(target, error);
}

bool TarGzArchiver::Fail(const QString &output, const QString &error)
{
    if (!output.isEmpty())
        QFile::remove(output);
    error_ = error;
    return false;
}
