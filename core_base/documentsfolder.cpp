/*
 * Works out the documents folder from the environment, then the system's answer, then the home or
 * temporary folder.
 */
#include "core_base/documentsfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace MERZAN {

QString DocumentsFolder()
{
    const QString pub = qEnvironmentVariable("PUBLIC");
    if (!pub.isEmpty())
        return QDir(pub).filePath(QStringLiteral("Documents"));
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || QDir(docs).isRoot())
        docs = QDir::home().filePath(QStringLiteral("Documents"));
    // With "/" as home, the fallback above gives "/Documents", directly under the root, so the
    // temporary folder is used instead.
    if (QDir::home().isRoot() && QFileInfo(docs).dir().isRoot())
        docs = QDir::temp().filePath(QStringLiteral("Documents"));
    return QDir::cleanPath(docs);
}

QString UserDataFolder()
{
    return DocumentsFolder() + QStringLiteral("/Velmora");
}

} // namespace MERZAN
