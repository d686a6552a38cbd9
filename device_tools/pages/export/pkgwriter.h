#pragma once

#include "device_tools/pages/export/pkgrecords.h"

#include <QFile>
#include <QString>

#include <optional>

// One customisation package being written. Everything goes to "<path>.part"; only Finish after a
// successful AddFileList puts the package at path (replacing a file there). Any other end removes
// the part file and leaves path as it was.
class PkgWriter
{
public:
    PkgWriter(const QString &path, const PkgCreateInfo &info);
    ~PkgWriter();
    PkgWriter(const PkgWriter &) = delete;
    PkgWriter &operator=(const PkgWriter &) = delete;

    // Modification time of every payload member; by default each file's own.
    void SetMemberTime(std::optional<qint64> secs) { memberTime_ = secs; }

    bool Create();
    // Checks every entry, then writes the table and the payload. Once only.
    bool AddFileList(const PkgFileEntry *entries, int count);
    bool Finish();

    QString ErrorText() const { return error_; }
    bool HasEntries() const { return state_ == State::Added; }

    // Why an entry cannot be packed, or an empty text when it can.
    static QString CheckEntry(const PkgFileEntry &entry);
    // The payload member name of an entry whose device path passed CheckEntry.
    static QString MemberName(const PkgFileEntry &entry);

private:
    enum class State { Created, Added, Failed, Closed };

    bool WriteEntries(const PkgFileEntry *entries, int count);
    bool WriteHeader();
    bool Fail(const QString &error);
    void Discard();

    QString path_;
    PkgCreateInfo info_;
    QFile part_;
    State state_ = State::Created;
    quint32 count_ = 0;
    std::optional<qint64> memberTime_;
    QString error_;
};
