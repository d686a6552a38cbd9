#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

// The files a camera keeps for its HTTPS server, each of a type (0 certificate ".crt", 1 private
// key ".key", 2 key password ".pwd"), listed per type in the order they came.
class SimHttpsFiles
{
public:
    // Starts over from a file list document: its "file" elements with their "type" (0 when absent)
    // and "name"; an element without a name stays in its list as a gap. The files are empty.
    void reset(const QByteArray &listDocument);
    // The answer to a list request for one type: that type's file elements in order.
    QByteArray listDocument(int type) const;
    // An upload: the name's extension gives the type, the body holds the bytes as hex text; a file
    // of that name is replaced. 0, or 532225 for an unknown extension or a body that is no hex.
    int add(const QString &name, const QByteArray &hexBody);
    // 0, or 532424 when no file has that name.
    int remove(const QString &name);
    bool contains(const QString &name) const;
    QByteArray content(const QString &name) const;

    // The type of a file name by its extension (any case); -1 for none of the three.
    static int typeOf(const QString &name);

private:
    struct File
    {
        int type = 0;
        QString name;
        QByteArray content;
    };

    mutable std::mutex mutex_;
    QList<File> files_;
};
