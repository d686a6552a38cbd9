#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One parameter fixture: the answer of one kind and the request keys it serves. A fixture file
// is XML whose first line is a comment naming them, e.g.
//   <!-- get: /cgi/network.cgi?get=ntp set: /cgi/network.cgi?set=ntp -->
// Optional "store:" says what a write does: merge (default: attributes, texts and children
// merged into the elements of the same name and ch/id/stream/profile), element (matching
// top-level elements replaced whole), replace (the whole document replaced) or none.
// Optional "keep:" names children that a write by element leaves as stored when the written
// element has none of them; "kind:" names the parameter kinds (module numbers) whose reset
// restores the fixture's document.
struct SimFixture
{
    enum Store { Merge, Element, Replace, None };

    QString source; // file it came from
    QStringList gets;
    QStringList sets;
    Store store = Merge;
    QStringList keep;
    QList<int> kinds;
    QByteArray body; // the file after its first line

    // Parses a fixture file's text; false with a reason when the header is missing or wrong.
    static bool parse(const QByteArray &text, const QString &source, SimFixture *out, QString *error);
    // The built-in fixtures and then those of the given folders (*.xml). A fixture of a later
    // folder takes over the keys it names; two files of one folder naming one key is an error.
    static QList<SimFixture> loadAll(const QStringList &extraDirs, QStringList *errors);
};
