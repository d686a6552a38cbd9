#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

// The camera's alarm voice files: the list answered to reads, changed by the add (738) and delete
// (739) commands, and the files served under "/audio/" (the camera's own, from the list fixture)
// and "/customer_audio/" (uploaded). The list names a file without its ".mp3".
class SimVoiceFiles
{
public:
    static constexpr int kMaxFiles = 12;

    // Starts over from a list document: its named files are the camera's own.
    void reset(const QByteArray &listDocument);
    QByteArray listDocument() const;

    // Applies 738 (the body as hex) or 739 and gives the answer code.
    int apply(int command, const QByteArray &xml, const QByteArray &body);

    // The content of a request path "/audio/<name>.mp3" or "/customer_audio/<name>.mp3" (name
    // percent-encoded); false when no such file is there.
    bool file(const QString &path, QByteArray *content) const;
    static bool isFilePath(const QString &path);

private:
    struct Entry
    {
        QString name;
        QByteArray content;
        bool uploaded = false;
    };

    mutable std::mutex mutex_;
    QList<Entry> files_;
};
