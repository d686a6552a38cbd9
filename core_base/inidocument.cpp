/*
 * Turns INI text into a map of maps and back. Accepted lines of a text or a file go through
 * setValue, which trims names and values; value and contains look names up exactly as given.
 * Loading does not clear the document first, so a second load adds to it and replaces equal keys.
 * Comments, blank lines and line order are not kept.
 */
#include "core_base/inidocument.h"

#include <QFile>
#include <QStringList>

namespace MERZAN {

bool IniDocument::loadText(const QString &text)
{
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ Net ]" selects "Net". "[]" leaves the section empty, so the keys after it are
            // skipped until a named header comes.
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        if (section.isEmpty() || !line.contains(QLatin1Char('=')))
            continue;
        // Empty parts are skipped before counting: "a==b" is read as a=b, while "a=" has one part
        // and "a=b=c" three, so both are dropped and an earlier value of a stays.
        const QStringList parts = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            setValue(section, parts.at(0), parts.at(1));
    }
    return true;
}

bool IniDocument::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QByteArray data = file.readAll();
    const int zero = data.indexOf('\0');
    if (zero >= 0)
        data.truncate(zero);
    return loadText(QString::fromUtf8(data));
}

QString IniDocument::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto found = m_sections.constFind(section);
    if (found == m_sections.constEnd())
        return defaultValue;
    return found->value(key, defaultValue);
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    const auto found = m_sections.constFind(section);
    return found != m_sections.constEnd() && found->contains(key);
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    // The section comes into being with its first key, so a header without keys leaves no trace.
    m_sections[section.trimmed()].insert(key.trimmed(), value.trimmed());
}

QString IniDocument::toText() const
{
    QStringList lines;
    for (auto section = m_sections.constBegin(); section != m_sections.constEnd(); ++section) {
        lines << QLatin1Char('[') + section.key() + QLatin1Char(']');
        for (auto key = section->constBegin(); key != section->constEnd(); ++key)
            lines << key.key() + QLatin1Char('=') + key.value();
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

bool IniDocument::saveFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The file is opened without QIODevice::Text, since Qt would otherwise turn LF into CR LF a
    // second time on Windows.
    const QByteArray bytes = toText().toUtf8().replace("\n", "\r\n");
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace MERZAN
