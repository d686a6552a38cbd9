/*
 * Formats a printf-style message into a fixed buffer, stamps it with the local time and sends it
 * either to the log file or to the debugger output. The file branch returns silently when the
 * folder is absent or the file cannot be opened, so callers learn nothing of a lost line.
 */
#include "device_tools/writelog.h"

#include "device_tools/appsettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdarg>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString LogFilePath()
{
    return AppSettings::UserFolder() + QStringLiteral("/log/Velmora.log");
}

void WriteLog(const char *file, const char *func, int line, int toFile, const char *fmt, ...)
{
    char buffer[1024] = {};
    va_list args;
    va_start(args, fmt);
    // A null format logs an empty message; longer text is cut and still ends in a zero.
    std::vsnprintf(buffer, sizeof(buffer), fmt ? fmt : "", args);
    va_end(args);
    const QString message = QString::fromLatin1(buffer);
    const QString now
        = QDateTime::currentDateTime().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '));

    if (toFile) {
        const QString path = LogFilePath();
        // The log folder is never created here: logging is on only while it exists.
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        // Opening for append has created a missing file, so the path exists by now.
        AppSettings::MakePrivateFile(path);
        out.write((now + QStringLiteral("      ") + message + QStringLiteral("\r\n")).toUtf8());
        return;
    }

    // One arg() call with all five values fills the markers in a single pass, so a "%1" inside the
    // message stays as it is.
    const QByteArray text = QStringLiteral("[%1]Zandrel:<%2 %3 LINE:%4> %5\r\n")
                                .arg(now, QString::fromLocal8Bit(file ? file : ""),
                                     QString::fromLocal8Bit(func ? func : ""), QString::number(line), message)
                                .toUtf8();
#ifdef Q_OS_WIN
    OutputDebugStringA(text.constData());
#else
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
#endif
}
