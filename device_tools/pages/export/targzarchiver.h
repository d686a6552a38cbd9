#pragma once

#include <QString>

#include <optional>

// The archiver of the export, in process on libarchive: a tar step and a gzip step, each writing
// its output fresh. A failed step leaves no output behind and says why in ErrorText().
class TarGzArchiver
{
public:
    virtual ~TarGzArchiver() = default;

    // A file becomes one member named by its file name; a folder becomes its content with
    // relative names.
    virtual bool Tar(const QString &tarPath, const QString &input);
    // target becomes a gzip stream of the file source.
    virtual bool Gzip(const QString &target, const QString &source);

    QString ErrorText() const { return error_; }
    // Modification time of every member; by default each file's own.
    void SetMemberTime(std::optional<qint64> secs) { memberTime_ = secs; }

protected:
    bool Fail(const QString &output, const QString &error);

private:
    std::optional<qint64> memberTime_;
    QString error_;
};
