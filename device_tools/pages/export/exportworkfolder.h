#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The export's working folder "<per-user folder>/devConfigFile" and its sub-folders. Paths inside
// it are built from a sub-folder name and a bare file name only, so a name taken from a camera or
// chosen by the user cannot lead out of it.
class ExportWorkFolder
{
public:
    static QString Root();
    // Root()/sub.
    static QString Folder(const QString &sub);
    // Root()/sub/name; empty when name is not a bare file name.
    static QString FilePath(const QString &sub, const QString &name);
    // A name without folder parts: not empty, not "." or "..", no "/", "\" or ":".
    static bool IsBareName(const QString &name);

    // Makes Root()/sub with its parents when missing.
    static bool MakeFolder(const QString &sub);
    // Deletes the files (not the sub-folders) of the folder; true when none is left.
    static bool DeleteFiles(const QString &folder);
    // Deletes every entry of the folder whose name `remove` accepts, sub-folders with their
    // content (a link is removed, never followed); true when all of them went.
    static bool DeleteEntries(const QString &folder,
                              const std::function<bool(const QString &name, bool isDir)> &remove);
    // Copies source into Root()/sub under name, replacing an earlier file of that name.
    static bool CopyInto(const QString &source, const QString &sub, const QString &name);
    // The summed sizes of the folder's files (no links, no hidden files) whose name `count` accepts.
    static quint64 FilesSize(const QString &folder, const std::function<bool(const QString &name)> &count);

    // Writes bytes exactly as given: the file truncated, or appended to when append is set.
    static bool WriteBytes(const QString &path, const QByteArray &bytes, bool append = false);

    // The runs that fill the folder, numbered as they begin; the folder is the newest run's.
    static quint64 BeginRun();
    // Runs act() when no run began after run; a run that begins meanwhile waits for it.
    static bool IfNewestRun(quint64 run, const std::function<void()> &act);
    // The run asks for nothing more (its tab is gone); its clean-up still runs.
    static void StopRun(quint64 run);
    // Runs request() (a camera request that writes into the folder) while run is the newest and
    // not stopped, counted as under way until it returns; false, running nothing, otherwise.
    static bool RequestFor(quint64 run, const std::function<void()> &request);
    // Waits until no request is under way, at most timeout_ms; true when none is.
    static bool AwaitRequests(int timeout_ms);
};
