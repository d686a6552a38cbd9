#pragma once

// What ffprobe says of a media file, and what a test measures on captured sound.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// ffprobe's JSON of the file's format and streams (plus `extra` arguments); empty when it fails.
QJsonObject ProbeMedia(const QString &file, const QStringList &extra = {});

// What ffmpeg reports while decoding the whole file at error level, with its exit status when that
// is not 0; empty when the file decodes cleanly.
QString DecodeErrors(const QString &file);

// Zero crossings per second of signed 16-bit mono samples at sampleRate: twice a tone's frequency.
double ZeroCrossingsPerSecond(const QByteArray &pcm16, int sampleRate);
