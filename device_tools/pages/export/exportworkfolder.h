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

    // The runs that fill the folder, numbered as they begin; the folder is the newest run's. It is
    // in use while that run goes on and while any request is under way; whichever of them ends
    // last runs the newest run's empty() (under the folder's lock, so a run beginning waits).
    static quint64 BeginRun(std::function<void()> empty);
    // The run has ended: when it is the newest, empty() runs now and again once the requests
    // still under way have ended.
    static void EndRun(quint64 run);
    // The run asks for nothing more (its tab is gone).
    static void StopRun(quint64 run);
    // Runs request() (a camera request that writes into the folder) while run is the newest and
    // not stopped, counted as under way until it returns; false, running nothing, otherwise.
    static bool RequestFor(quint64 run, const std::function<void()> &request);
    static bool RequestsUnderWay();
    // Waits until no request is under way: true. False once the oldest request under way has
    // taken bound_ms, or run is no longer the newest, is stopped, or the program ends.
    static bool AwaitRequests(quint64 run, int bound_ms);
};
