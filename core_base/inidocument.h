#pragma once

#include <QMap>
#include <QString>

namespace MERZAN {

// An INI text in memory: sections of key=value pairs, both kept sorted by name. Names and
// values are stored trimmed; there is no quoting or escaping.
class IniDocument
{
public:
    IniDocument() = default;

    // Adds the sections and keys of text to what the document holds. Malformed lines are
    // dropped; always true.
    bool loadText(const QString &text);
    // Reads a UTF-8 file (up to its first zero byte) as loadText does; false when it cannot
    // be opened.
    bool loadFile(const QString &path);

    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool contains(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    // Each section as "[name]", its "key=value" lines and an empty line, joined with LF.
    QString toText() const;
    // Writes toText() as UTF-8 with CR LF line ends; false when the file cannot be written.
    bool saveFile(const QString &path) const;

private:
    QMap<QString, QMap<QString, QString>> m_sections;
};

} // namespace MERZAN
