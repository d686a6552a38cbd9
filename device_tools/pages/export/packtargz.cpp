/*
 * Turns a file or a folder into a .tar.gz by running the caller's archiver twice: Tar writes an
 * intermediate file whose name comes from the target, and Gzip reads it back. Both jobs check
 * their arguments before touching the disk and share the gzip step.
 */
#include "device_tools/pages/export/packtargz.h"

#include "device_tools/pages/export/targzarchiver.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {
// The tar beside target; empty when target does not end in ".gz" (the steps would share a file).
QString TarPathOf(const QString &target)
{
    // "x.tar.gz" gives "x.tar". The match is case-sensitive, so "x.GZ" yields the empty text that
    // both callers refuse.
    return target.endsWith(QLatin1String(".gz")) ? target.chopped(3) : QString();
}

void LogFailure(const QString &text, const TarGzArchiver &archiver)
{
    qDebug().noquote() << text + QLatin1Char(' ') + archiver.ErrorText();
}

bool GzipAndDropTar(TarGzArchiver &archiver, const QString &tarPath, const QString &target)
{
    if (!archiver.Gzip(target, tarPath))
        return false;
    QFile::remove(tarPath);
    return true;
}
} // namespace

bool PackFileTarGz(TarGzArchiver &archiver, const QString &file, const QString &target)
{
    const QString tarPath = TarPathOf(target);
    if (file.isEmpty() || tarPath.isEmpty())
        return false;
    if (!archiver.Tar(tarPath, file)) {
        LogFailure(QStringLiteral("创建TAR 失败："), archiver);
        return false;
    }
    return GzipAndDropTar(archiver, tarPath, target);
}

bool PackFolderTarGz(TarGzArchiver &archiver, const QString &folder, const QString &target)
{
    const QString tarPath = TarPathOf(target);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || tarPath.isEmpty())
        return false;
    // The checks above come first, so a wrong folder argument leaves an existing target alone. The
    // tar lies beside target, so making this one folder serves both.
    QDir().mkpath(QFileInfo(tarPath).absolutePath());
    QFile::remove(tarPath);
    QFile::remove(target);
    if (!archiver.Tar(tarPath, folder))
        return false;
    if (!GzipAndDropTar(archiver, tarPath, target)) {
        LogFailure(QStringLiteral("压缩GZ失败："), archiver);
        return false;
    }
    return true;
}
