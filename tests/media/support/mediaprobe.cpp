/*
 * Runs ffprobe and ffmpeg as child processes and turns their output into values a test can
 * compare, and measures pitch on raw samples. The two functions with a child block until it ends
 * or a bound passes: 30 seconds for ffprobe, 60 for ffmpeg.
 */
#include "mediaprobe.h"

#include <QJsonDocument>
#include <QProcess>

QJsonObject ProbeMedia(const QString &file, const QStringList &extra)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  QStringList { "-v", "error", "-of", "json", "-show_format", "-show_streams" } + extra
                      + QStringList { file });
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

QString DecodeErrors(const QString &file)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-nostdin", "-v", "error", "-i", file, "-f", "null", "-" });
    if (!ffmpeg.waitForFinished(60000))
        return file + QStringLiteral(": ffmpeg did not finish");
    // The null muxer rounds picture times to the nominal frame rate and complains of two pictures
    // less than one frame apart: a camera's irregular spacing, valid in the file, not a decode error.
    QStringList lines;
    // ffmpeg folds equal messages into a "Last message repeated" line, which belongs to the
    // message before it. The flag remembers that this was a timing complaint, so its repeats are
    // dropped too, while repeats of a real error stay.
    bool timing = false;
    for (const QString &line : QString::fromUtf8(ffmpeg.readAll().trimmed()).split(QLatin1Char('\n'))) {
        const bool repeat = line.trimmed().startsWith(QLatin1String("Last message repeated"));
        if (line.contains(QLatin1String("non monotonically increasing dts to muxer")) || (repeat && timing)) {
            timing = true;
            continue;
        }
        timing = false;
        lines.append(line);
    }
    const QString out = lines.join(QLatin1Char('\n')).trimmed();
    // A crash becomes -1, so it is reported even when ffmpeg printed nothing.
    const int code = ffmpeg.exitStatus() == QProcess::NormalExit ? ffmpeg.exitCode() : -1;
    if (code == 0 && out.isEmpty())
        return QString();
    return QStringLiteral("%1: exit %2: %3").arg(file).arg(code).arg(out);
}

double ZeroCrossingsPerSecond(const QByteArray &pcm16, int sampleRate)
{
    const auto *samples = reinterpret_cast<const qint16 *>(pcm16.constData());
    const int count = pcm16.size() / 2;
    int crossings = 0;
    for (int i = 1; i < count; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    // 440 crossings in 4000 samples at 8000 Hz give 440 * 8000 / 4000 = 880.
    return count ? crossings * double(sampleRate) / count : 0;
}
