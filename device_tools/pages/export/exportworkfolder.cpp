/*
 * Manages the program's shared export folder: the paths and file operations in it, and the runs
 * that take turns using it. BeginRun() makes a run the newest, RequestFor() carries out its
 * requests, AwaitRequests() waits for those under way, and EndRun() has the folder emptied.
 * Starting a new run makes the older ones stale, so their further requests are refused. A request
 * already under way is not interrupted; when the last one ends after the run has ended, the folder
 * is emptied again.
 */
#include "device_tools/pages/export/exportworkfolder.h"

#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace {

// The folder is one for the whole program, and so are the count of runs that fill it and the
// requests under way that write into it.
struct Runs
{
    using Clock = std::chrono::steady_clock;

    // Guards all the fields below; changed is signalled when a run begins or stops and when a
    // request ends.
    std::mutex lock;
    std::condition_variable changed;
    // Run numbers start at 1, so 0 in either counter stands for no run.
    quint64 newest = 0;
    quint64 stopped = 0; // a run that asks for nothing more
    bool running = false; // the newest run has begun and not ended
    std::function<void()> empty; // the newest run's clean-up of the folder
    // Sorted, so the first element is the oldest request; a multiset, because two requests may
    // start at the same clock reading.
    std::multiset<Clock::time_point> requests; // the starts of the requests under way

    // Called under the lock: the folder is emptied once nothing uses it.
    void EmptyIfUnused()
    {
        // The clean-up runs with the lock held, so it must not call the run functions of this
        // class: the mutex is not recursive.
        if (!running && requests.empty() && empty)
            empty();
    }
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

// Keeps a name from leading out of its folder: "a.cfg" passes, while "../a.cfg" and "C:a.cfg" are
// refused.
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
    // An empty result means the name was refused; CopyInto() and WriteBytes() both treat it as a
    // failure.
    return IsBareName(name) ? Folder(sub) + QLatin1Char('/') + name : QString();
}

bool ExportWorkFolder::MakeFolder(const QString &sub)
{
    return QDir().mkpath(Folder(sub));
}

bool ExportWorkFolder::DeleteFiles(const QString &folder)
{
    // Subfolders and their contents stay; a link to a folder counts as a file here and goes.
    return DeleteEntries(folder, [](const QString &, bool isDir) { return !isDir; });
}

bool ExportWorkFolder::DeleteEntries(const QString &folder,
                                     const std::function<bool(const QString &name, bool isDir)> &remove)
{
    const QDir dir(folder);
    // A folder that does not exist has nothing to delete, which counts as success.
    if (!dir.exists())
        return true;
    bool all = true;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link; treating it as a folder could delete the
        // contents of its target.
        const bool isDir = entry.isDir() && !entry.isSymLink();
        if (!remove(entry.fileName(), isDir))
            continue;
        const bool removed
            = isDir ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        // One failure makes the result false, but the remaining entries are still tried.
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
    // QFile::copy() does not overwrite, so the old target goes first. exists() follows links and
    // is false for a broken one, hence the separate link test.
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

quint64 ExportWorkFolder::FilesSize(const QString &folder,
                                    const std::function<bool(const QString &name)> &count)
{
    quint64 total = 0;
    // Files in subfolders are not counted, and a missing folder gives 0.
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
    // write() may only fill a buffer, so a full disk can show up as late as the flush.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

quint64 ExportWorkFolder::BeginRun(std::function<void()> empty)
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    runs.running = true;
    runs.empty = std::move(empty);
    // Wakes waiters of the previous run. They cannot go on until the lock is released, and by then
    // newest has been raised and they see that they are stale.
    runs.changed.notify_all();
    return ++runs.newest;
}

void ExportWorkFolder::EndRun(quint64 run)
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    // A late end from an older run, or a second end of the same run, must not empty the folder
    // under the newest one.
    if (run != runs.newest || !runs.running)
        return;
    runs.running = false;
    // Its own files go now; an answer of an older request still under way goes as that ends.
    if (runs.empty)
        runs.empty();
}

void ExportWorkFolder::StopRun(quint64 run)
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    // Blocks further requests only; the folder is not emptied until EndRun().
    if (run == runs.newest)
        runs.stopped = run;
    runs.changed.notify_all();
}

// Returns false without calling request when the run is stale or stopped. True means that request
// was called, not that it succeeded.
bool ExportWorkFolder::RequestFor(quint64 run, const std::function<void()> &request)
{
    Runs &runs = FolderRuns();
    std::multiset<Runs::Clock::time_point>::iterator start;
    {
        std::lock_guard<std::mutex> lock(runs.lock);
        if (run != runs.newest || run == runs.stopped)
            return false;
        // Registered under the same lock as the check, so no new run can slip in between. The
        // iterator stays valid while other requests come and go.
        start = runs.requests.insert(Runs::Clock::now());
    }
    struct Done
    {
        Runs &runs;
        std::multiset<Runs::Clock::time_point>::iterator start;
        // A destructor does this so that the request is also taken off the list when it throws.
        ~Done()
        {
            std::lock_guard<std::mutex> lock(runs.lock);
            runs.requests.erase(start);
            runs.EmptyIfUnused();
            runs.changed.notify_all();
        }
    } done { runs, start };
    // Called without the lock, so requests can overlap and other threads can stop the run
    // meanwhile.
    request();
    return true;
}

bool ExportWorkFolder::RequestsUnderWay()
{
    Runs &runs = FolderRuns();
    std::lock_guard<std::mutex> lock(runs.lock);
    return !runs.requests.empty();
}

// Waits for the requests of all runs, since an older one may still write into the folder.
bool ExportWorkFolder::AwaitRequests(quint64 run, int bound_ms)
{
    constexpr auto kStep = std::chrono::milliseconds(50); // how soon the program's end is seen
    Runs &runs = FolderRuns();
    std::unique_lock<std::mutex> lock(runs.lock);
    for (;;) {
        // Tested first, so even a stopped run gets true when nothing is under way.
        if (runs.requests.empty())
            return true;
        if (run != runs.newest || run == runs.stopped || AppStopping::IsSet())
            return false;
        // The limit counts from the start of the oldest request, not from this call: with 3000 ms
        // and a request begun 2900 ms ago, about 100 ms remain. It is worked out anew in each
        // round, as the oldest may have ended.
        const Runs::Clock::time_point overdue = *runs.requests.begin() + std::chrono::milliseconds(bound_ms);
        const Runs::Clock::time_point now = Runs::Clock::now();
        if (now >= overdue)
            return false;
        runs.changed.wait_for(lock, std::min<Runs::Clock::duration>(overdue - now, kStep));
    }
}
