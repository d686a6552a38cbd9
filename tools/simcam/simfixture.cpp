/*
 * Reads fixture files and decides which file serves which request key. parse() takes a single file
 * apart into the fields of its header comment and the body after it. loadAll() runs it over the
 * built-in folder and then the extra folders, where a fixture read later takes its keys away from
 * those read before. Files that cannot be used are reported and skipped, so the others still load.
 */
#include "tools/simcam/simfixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

static void initFixtureResources()
{
    // Registers the compiled-in files, which is needed when they are linked from a static library.
    // The macro may not be used inside a namespace, hence a plain function at file level.
    Q_INIT_RESOURCE(simcam_fixtures);
}

bool SimFixture::parse(const QByteArray &text, const QString &source, SimFixture *out, QString *error)
{
    // Returns false so that a caller can report and leave in one statement.
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(source, why);
        return false;
    };
    const int lineEnd = text.indexOf('\n');
    // A text without a line break is all header, and its body stays empty.
    const QString first = QString::fromUtf8(lineEnd < 0 ? text : text.left(lineEnd)).trimmed();
    if (!first.startsWith(QLatin1String("<!--")) || !first.endsWith(QLatin1String("-->")))
        return fail(QStringLiteral("the first line must be a comment naming the paths"));

    SimFixture fixture;
    fixture.source = source;
    // Cuts off the 4 characters of "<!--" and the 3 of "-->". "<!-- get: a -->" has 15 characters,
    // so the 8 from position 4 remain: " get: a ".
    const QStringList words = first.mid(4, first.size() - 7)
                                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A field stays current until the next name, so "get: a b set: c" gives two get keys and one
    // set key.
    QString field;
    for (const QString &word : words) {
        // Any word with a final colon is taken as a field name, so a key cannot end in one.
        if (word.endsWith(QLatin1Char(':'))) {
            field = word.chopped(1);
            if (field != QLatin1String("get") && field != QLatin1String("set")
                && field != QLatin1String("store") && field != QLatin1String("keep")
                && field != QLatin1String("kind"))
                return fail(QStringLiteral("unknown field \"%1\"").arg(word));
        } else if (field == QLatin1String("get")) {
            fixture.gets.append(word);
        } else if (field == QLatin1String("set")) {
            fixture.sets.append(word);
        } else if (field == QLatin1String("keep")) {
            fixture.keep.append(word);
        } else if (field == QLatin1String("kind")) {
            bool ok = false;
            const int kind = word.toInt(&ok);
            if (!ok || kind < 0)
                return fail(QStringLiteral("bad kind \"%1\"").arg(word));
            fixture.kinds.append(kind);
        } else if (field == QLatin1String("store")) {
            if (word == QLatin1String("merge"))
                fixture.store = Merge;
            else if (word == QLatin1String("element"))
                fixture.store = Element;
            else if (word == QLatin1String("replace"))
                fixture.store = Replace;
            else if (word == QLatin1String("none"))
                fixture.store = None;
            else
                return fail(QStringLiteral("unknown store \"%1\"").arg(word));
        } else {
            // Reached only by words that come before the first field name.
            return fail(QStringLiteral("\"%1\" outside a field").arg(word));
        }
    }
    // loadAll() also drops fixtures without get keys, so each one it returns has at least one.
    if (fixture.gets.isEmpty())
        return fail(QStringLiteral("no get path"));
    // *out is written only after every check has passed; on failure it keeps its old content.
    fixture.body = lineEnd < 0 ? QByteArray() : text.mid(lineEnd + 1);
    *out = fixture;
    return true;
}

QList<SimFixture> SimFixture::loadAll(const QStringList &extraDirs, QStringList *errors)
{
    initFixtureResources();
    QList<SimFixture> fixtures;
    // The built-in folder comes first so that the extra folders can override it.
    QStringList dirs { QStringLiteral(":/simcam/fixtures") };
    dirs += extraDirs;
    for (const QString &dirPath : dirs) {
        const QDir dir(dirPath);
        // Sorting by name fixes the order in which files take keys from each other, whatever order
        // the file system lists them in.
        const QStringList names = dir.entryList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Name);
        // Only reported; the list of names is empty then, so the loop below does nothing for this
        // folder.
        if (!dir.exists() && errors)
            errors->append(QStringLiteral("%1: no such folder").arg(dirPath));
        // Started afresh for each folder, because a repeated key is a mistake within one folder
        // but an intended override across folders.
        QMap<QString, QString> servedHere; // key -> file, within this folder
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                if (errors)
                    errors->append(QStringLiteral("%1: cannot read").arg(file.fileName()));
                continue;
            }
            SimFixture fixture;
            QString error;
            if (!parse(file.readAll(), file.fileName(), &fixture, &error)) {
                if (errors)
                    errors->append(error);
                continue;
            }
            // Get and set keys share the map. A repeated key is reported, yet the fixture is still
            // loaded and takes the key over below.
            for (const QString &key : fixture.gets + fixture.sets) {
                if (servedHere.contains(key) && errors)
                    errors->append(
                        QStringLiteral("%1: %2 is served by %3 already").arg(name, key, servedHere[key]));
                servedHere.insert(key, name);
            }
            // A fixture of a later folder takes the keys over from an earlier one.
            for (SimFixture &old : fixtures) {
                // Only the keys named again move. If an older fixture serves get keys A and B and
                // this one names A, the older one goes on serving B.
                for (const QString &get : fixture.gets)
                    old.gets.removeAll(get);
                for (const QString &set : fixture.sets)
                    old.sets.removeAll(set);
            }
            // A fixture that has lost its last get key goes entirely, even if set keys are left.
            // This waits until the loop above is done, since erasing inside it would invalidate
            // its iterators.
            fixtures.erase(std::remove_if(fixtures.begin(), fixtures.end(),
                                          [](const SimFixture &f) { return f.gets.isEmpty(); }),
                           fixtures.end());
            // Must follow the takeover loop, or the new fixture would strip its own keys.
            fixtures.append(fixture);
        }
    }
    return fixtures;
}
