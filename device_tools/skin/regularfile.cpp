#include "device_tools/skin/regularfile.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool RegularFile::open(const QString &path, QFile *file, QIODevice::OpenMode extra)
{
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | extra;
    if (path.startsWith(QLatin1Char(':'))) {
        file->setFileName(path);
        return file->open(mode);
    }
#ifdef Q_OS_WIN
    file->setFileName(path);
    return QFileInfo(path).isFile() && file->open(mode);
#else
    // Checked before the open, so that no device is opened at all, and again on the open descriptor,
    // which a FIFO put in the file's place meanwhile cannot make wait.
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#endif
}
