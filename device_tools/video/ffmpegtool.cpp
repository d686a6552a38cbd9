/*
 * Child-process half of the class: each request builds an argument list, finds its program and
 * hands both to start(), which returns at once. Output and completion come back later as signals
 * from the single QProcess, so requests share it and must run one after another.
 */
#include "device_tools/video/ffmpegtool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>
#include <mutex>

namespace {

QString executableName(const QString &name)
{
#ifdef Q_OS_WIN
    return name + QStringLiteral(".exe");
#else
    return name;
#endif
}

} // namespace

FFmpegTool::FFmpegTool(QObject *parent)
    : QObject(parent)
{
    // Log text on standard error also reaches readData(), which is connected to standard output
    // alone.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::started, this, &FFmpegTool::started);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this] { emit finished(); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &FFmpegTool::readData);
}

FFmpegTool::~FFmpegTool()
{
    // Destroying a running QProcess kills it and can emit finished(), which would otherwise reach
    // this half-destroyed object.
    m_process.disconnect(this);
}

FFmpegTool *FFmpegTool::instance()
{
    // The lock guards creation only. The static pointer keeps ownership, so callers must not
    // delete the result, which lives in the first caller's thread.
    static std::mutex lock;
    static std::unique_ptr<FFmpegTool> tool;
    std::lock_guard<std::mutex> locker(lock);
    if (!tool)
        tool = std::make_unique<FFmpegTool>();
    return tool.get();
}

QString FFmpegTool::programPath(const QString &name)
{
    const QString file = executableName(name);
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(file);
}

QString FFmpegTool::fileArgument(const QString &fileName)
{
    return fileName.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + fileName : fileName;
}

void FFmpegTool::readData()
{
    const QByteArray data = m_process.readAll();
    // Text stops at the first NUL in a chunk: "ab\0cd" is sent as "ab"; -1 means none was found.
    const int end = data.indexOf('\0');
    emit receiveData(QString::fromUtf8(end < 0 ? data : data.left(end)));
}

void FFmpegTool::start(const QString &program, const QStringList &arguments)
{
    // QProcess ignores this call, with a warning, while an earlier program is still running.
    m_process.start(program, arguments, QIODevice::ReadWrite);
}

void FFmpegTool::getMediaInfo(const QString &fileName, bool json)
{
    QStringList arguments;
    // The banner and stream dump go to standard error, merged here: JSON asks for errors only.
    if (json)
        arguments << QStringLiteral("-v") << QStringLiteral("error") << QStringLiteral("-print_format")
                  << QStringLiteral("json") << QStringLiteral("-show_streams");
    arguments << fileArgument(fileName);
    start(programPath(QStringLiteral("ffprobe")), arguments);
}

void FFmpegTool::getMediaInfo(const QString &fileName)
{
    getMediaInfo(fileName, false);
}

void FFmpegTool::h264ToMp4ByCmd(const QString &h264, const QString &aac, const QString &mp4)
{
    if (!QFileInfo::exists(h264) || mp4.isEmpty())
        return;
    // With -y an existing output file is overwritten instead of ffmpeg asking first.
    QStringList arguments { QStringLiteral("-y"), QStringLiteral("-i"), fileArgument(h264) };
    if (!aac.isEmpty() && QFileInfo::exists(aac))
        arguments << QStringLiteral("-i") << fileArgument(aac);
    arguments << fileArgument(mp4);
    start(programPath(QStringLiteral("ffmpeg")), arguments);
}
