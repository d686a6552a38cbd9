#pragma once

#include <QString>
#include <QStringList>

// Sample inputs of every kind the stream engine opens, by category bits: 0x01 network live
// streams, 0x02 network video files, 0x04 network audio files, 0x08 local video files, 0x10 local
// audio files, 0x20 capture devices. All of them point at this machine and carry no credentials.
QStringList SampleMediaUrls(int flags);

// Address list files: one "INDEX,ADDRESS" line per non-empty entry, UTF-8 with LF line ends
// ("#" lines and empty lines are comments). Reading fills entries of the list as it is (the file
// never grows it); writing replaces the file and leaves every password out.
void ReadUrlListFile(const QString &path, QStringList &list);
void WriteUrlListFile(const QString &path, const QStringList &list);
