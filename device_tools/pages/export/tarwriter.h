#pragma once

#include <QSet>
#include <QString>

#include <archive.h>

#include <optional>

#ifndef Q_OS_WIN
#include <clocale>
#endif

class QFileInfo;
class QIODevice;

// A POSIX tar stream (pax where a name needs it) written with libarchive onto an open device.
// Members: regular files 0644 and folders 0755, owner and group 0, names in UTF-8; a folder's
// content is added recursively and sorted by name, hidden files included.
class TarWriter
{
public:
    explicit TarWriter(QIODevice &out);
    ~TarWriter();
    TarWriter(const TarWriter &) = delete;
    TarWriter &operator=(const TarWriter &) = delete;

    // Modification time of every member; by default each file's own.
    void SetMemberTime(std::optional<qint64> secs) { memberTime_ = secs; }

    bool Open();
    bool AddFile(const QString &name, const QString &localPath);
    // A folder member for name (none when name is empty), then the content under name + "/".
    bool AddFolder(const QString &name, const QString &localPath);
    // Writes the end of the archive.
    bool Close();

    QString ErrorText() const { return error_; }

private:
    bool AddFolderMember(const QString &name, const QFileInfo &info);
    bool AddContent(const QString &prefix, const QString &folder);
    bool Fail(const QString &what);
    bool ArchiveFailed(const QString &what);
    qint64 TimeOf(const QFileInfo &info) const;
    static la_ssize_t WriteChunk(archive *a, void *self, const void *data, size_t size);

#ifndef Q_OS_WIN
    // libarchive turns UTF-8 names into header bytes through the thread's locale; outside a
    // UTF-8 locale it refuses them, so the writer's thread uses one while the writer lives.
    class Utf8Names
    {
    public:
        Utf8Names();
        ~Utf8Names();
        Utf8Names(const Utf8Names &) = delete;
        Utf8Names &operator=(const Utf8Names &) = delete;

    private:
        locale_t utf8_ = locale_t(0);
        locale_t previous_ = locale_t(0);
    };
    Utf8Names utf8Names_;
#endif
    QIODevice &out_;
    archive *archive_ = nullptr;
    bool closed_ = false;
    bool discard_ = false;
    std::optional<qint64> memberTime_;
    QSet<QString> openFolders_; // canonical paths being walked, against link loops
    QString error_;
};
