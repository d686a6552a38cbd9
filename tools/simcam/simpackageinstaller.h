#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Reads an uploaded package as docs/customisation-package.md describes it. A customisation
// package is installed whole or not at all; anything else is left to the firmware path.
class SimPackageInstaller
{
public:
    enum Outcome {
        NotCustom, // no customisation header: a firmware package
        Refused, // a customisation package that fails a check
        Installed,
    };

    struct Entry
    {
        QByteArray devicePath;
        int kind = 0;
        bool folder = false;
    };

    struct Result
    {
        Outcome outcome = NotCustom;
        QString reason; // why it was refused
        QList<Entry> entries; // the table, in order
        QMap<QString, QByteArray> files; // "/" + member name -> content
    };

    static Result read(const QString &packagePath);

private:
    static bool readPayload(const QByteArray &payload, Result *result);
};
