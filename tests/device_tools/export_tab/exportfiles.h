#pragma once

// What the Export tab tests share with or without cameras: widgets looked up by name, clicks on
// boxes, combo values, the working folder's files and answers for the file dialogs.

#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QList>
#include <QStringList>

template<class W> W *Find(QWidget *tab, const char *name)
{
    W *widget = tab->findChild<W *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

inline QCheckBox *Box(QWidget *tab, const char *name)
{
    return Find<QCheckBox>(tab, name);
}

// Clicks a check box or a checkable group box where a user would (its indicator).
inline void ClickBox(QWidget *tab, const char *name)
{
    QWidget *widget = tab->findChild<QWidget *>(QString::fromLatin1(name));
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->click();
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        // QGroupBox::clicked comes from a click on its title check box; emit as Qt does.
        group->setChecked(!group->isChecked());
        emit group->clicked(group->isChecked());
    } else {
        qFatal("no box %s", name);
    }
}

// The texts and values of a combo's items.
inline QStringList ComboItems(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items
            << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i, Qt::UserRole).toUInt());
    return items;
}

// Makes the combo's item with that value current.
inline void SelectValue(QWidget *tab, const char *combo, quint32 value)
{
    auto *box = Find<QComboBox>(tab, combo);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, Qt::UserRole).toUInt() == value)
            box->setCurrentIndex(i);
    }
}

// ---- Files ----

// A path inside the export's working folder.
inline QString WorkPath(const QString &relative = QString())
{
    return DeviceToolsApp::GetUserFolder() + QStringLiteral("/devConfigFile/") + relative;
}

// Writes size bytes (or the given bytes) to path, making its folder.
inline QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
inline QString SizedFile(const QString &path, qint64 size)
{
    return WriteFile(path, QByteArray(int(size), 'x'));
}
inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry below folder as "relative path=size" ("/" for a folder), sorted.
inline QStringList FolderEntries(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(folder).relativeFilePath(it.filePath());
        entries << (it.fileInfo().isDir() ? name + QStringLiteral("/")
                                          : QStringLiteral("%1=%2").arg(name).arg(it.fileInfo().size()));
    }
    entries.sort();
    return entries;
}

// Answers the file dialogs from a queue (empty: cancelled) and records each dialog's caption,
// start folder and filter while it lives.
class DialogAnswers
{
public:
    struct Asked
    {
        QString caption;
        QString dir;
        QString filter;
    };
    DialogAnswers()
    {
        FileChooser::SetHook(
            [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
                asked.append(Asked { caption, dir, filter });
                return answers.isEmpty() ? QString() : answers.takeFirst();
            });
    }
    ~DialogAnswers() { FileChooser::SetHook(nullptr); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    QStringList answers;
    QList<Asked> asked;
};
