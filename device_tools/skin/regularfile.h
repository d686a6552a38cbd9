#pragma once

#include <QIODevice>

class QFile;
class QString;

// Opens a file for reading only when it is a regular file, so that a read can never wait: a FIFO,
// a device or a socket is refused at once. The program's resources (":/...") open as Qt opens them.
class RegularFile
{
public:
    // Opens `path` read-only, with `extra` modes (QIODevice::Text), into a closed `file`; false when
    // it is not a regular file or cannot be opened.
    static bool open(const QString &path, QFile *file, QIODevice::OpenMode extra = QIODevice::NotOpen);
};
