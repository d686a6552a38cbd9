#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>

class QWidget;

// The file dialogs, which tests replace by a hook. The hook stands for all three dialogs; a folder
// dialog hands it an empty filter.
class FileChooser
{
public:
    using Hook = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter)>;

    // Each returns what the dialog returns: empty for a cancelled choice.
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);
    static void SetHook(Hook hook);
};
