/*
 * Reads the text form of a fault and tells whether a fault changes the answer at all. The parts of
 * the text are applied one after another to a default SimFault, so several can be combined, and
 * the first part that does not fit rejects the whole text.
 */
#include "tools/simcam/simfault.h"

#include <QStringList>

// The segment pause is left out because it has no meaning with a single segment. The code counts
// as soon as it is present, so "code:0" is a fault too.
bool SimFault::isNone() const
{
    return delayMs == 0 && !silence && !closeWithoutAnswer && !nonXmlBody && !noHeaderEnd && segments <= 1
        && !oversized && !percentEncodedBody && !code;
}

namespace {

// Leaves *out alone unless the whole text is a number of at least min.
bool toInt(const QString &text, int min, int *out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min)
        return false;
    *out = value;
    return true;
}

} // namespace

std::optional<SimFault> SimFault::parse(const QString &text, QString *error)
{
    SimFault fault;
    // An empty text has no parts and gives the default fault.
    const QStringList parts = text.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList words = part.trimmed().split(QLatin1Char(':'));
        const QString name = words.first().toLower();
        bool ok = true;
        // Accepted without effect. It does not reset earlier parts, so "silence+none" is still
        // silent.
        if (name == QLatin1String("none") && words.size() == 1) {
        } else if (name == QLatin1String("silence") && words.size() == 1) {
            fault.silence = true;
        } else if (name == QLatin1String("close") && words.size() == 1) {
            fault.closeWithoutAnswer = true;
        } else if (name == QLatin1String("nonxml") && words.size() == 1) {
            fault.nonXmlBody = true;
        } else if (name == QLatin1String("noheaderend") && words.size() == 1) {
            fault.noHeaderEnd = true;
        } else if (name == QLatin1String("oversized") && words.size() == 1) {
            fault.oversized = true;
        } else if (name == QLatin1String("percent") && words.size() == 1) {
            fault.percentEncodedBody = true;
        } else if (name == QLatin1String("delay") && words.size() == 2) {
            // Parts add up: "delay:200+segments:3:50" gives delayMs 200, segments 3 and
            // segmentPauseMs 50.
            ok = toInt(words[1], 0, &fault.delayMs);
        } else if (name == QLatin1String("segments") && (words.size() == 2 || words.size() == 3)) {
            // The pause is optional and may be 0, but at least one segment is required, so
            // "segments:0" is refused.
            ok = toInt(words[1], 1, &fault.segments)
                && (words.size() == 2 || toInt(words[2], 0, &fault.segmentPauseMs));
        } else if (name == QLatin1String("code") && words.size() == 2) {
            int code = 0;
            ok = toInt(words[1], 0, &code);
            fault.code = code;
        } else {
            // Also reached by a known name with the wrong number of words, such as "silence:1" or
            // a bare "delay".
            ok = false;
        }
        if (!ok) {
            if (error)
                *error = QStringLiteral("unknown fault \"%1\"").arg(part);
            return std::nullopt;
        }
    }
    return fault;
}
