#include "device_tools/pages/export/exportworkfolder.h"

#include "device_tools/devicetoolsapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// The folder is one for the whole program, and so are the count of runs that fill it and the
// requests under way that write into it.
struct Runs
{
    std::mutex lock;
    std::condition_variable idle;
    quint64 newest = 0;
    quint64 stopped = 0; // a run that asks for nothing more
    int requests = 0;
};

Runs &FolderRuns()
{
    static Runs runs;
    return runs;
}

} // namespace

QString ExportWorkFolder::Root()
{
    return DeviceToolsApp::GetUserFolder() + QStringLiteral("/devConfigFile");
}

QString ExportWorkFolder::Folder(const QString &sub)
{
    return sub.isEmpty() ? Root() : Root() + QLatin1Char('/') + sub;
}

bool ExportWorkFolder::IsBareName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
            return false;
    }
    return true;
}

QString ExportWorkFolder::FilePath(const QString &sub, const QString &name)
{
    return IsBareName(name) ? Folder(sub) + QLatin1Char('/') + name : QString();
}

bool ExportWorkFolder::MakeFolder(const QString &sub)
{
    return QDir().mkpath(Folder(sub));
}

bool ExportWorkFolder::DeleteFiles(const QString &folder)
{
    return DeleteEntries(folder, [](const QString &, bool isDir) { return !isDir; });
}

bool ExportWorkFolder::DeleteEntries(const QString &folder,
                                     const std::function<bool(const QString &name, bool isDir)> &remove)
{
    const QDir dir(folder);
    if (!dir.exists())
        return true;
    bool all = true;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const bool isDir = entry.isDir() && !entry.isSymLink();
        if (!remove(entry.fileName(), isDir))
            continue;
        const bool removed
            = isDir ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        all = all && removed;
    }
    return all;
}

bool ExportWorkFolder::CopyInto(const QString &source, const QString &sub, const QString &name)
{
    const QString target = FilePath(sub, name);
    if (target.isEmpty() || !MakeFolder(sub))
        return false;
    const QFileInfo existing(target);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

quint64 ExportWorkFolder::FilesSize(const QString &folder,
                                    const std::function<bool(const QString &name)> &count)
{
    quint64 total = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        if (count(file.fileName()))
            total += quint64(file.size());
    }
    return total;
}

bool ExportWorkFolder::WriteBytes(const QString &path, const QByteArray &bytes, bool append)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    const QIODevice::OpenMode mode
        = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

quint64 ExportWorkFolder::BeginRun()
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    return ++runs.newest;
}

bool ExportWorkFolder::IfNewestRun(quint64 run, const std::function<void()> &act)
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    if (run != runs.newest)
        return false;
    act();
    return true;
}

void ExportWorkFolder::StopRun(quint64 run)
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    if (run == runs.newest)
        runs.stopped = run;
}

bool ExportWorkFolder::RequestFor(quint64 run, const std::function<void()> &request)
{
    Runs &runs = FolderRuns();
    {
        std::lock_guard<std::mutex> lock(runs.lock);
        if (run != runs.newest || run == runs.stopped)
            return false;
        ++runs.requests;
    }
    struct Done
    {
        Runs &runs;
        ~Done()
        {
            std::lock_guard<std::mutex> lock(runs.lock);
            if (--runs.requests == 0)
                runs.idle.notify_all();
        }
    } done { runs };
    request();
    return true;
}

bool ExportWorkFolder::AwaitRequests(int timeout_ms)
{
    Runs &runs = FolderRuns();
    std::unique_lock<std::mutex> lock(runs.lock);
    return runs.idle.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                              [&runs] { return runs.requests == 0; });
}
