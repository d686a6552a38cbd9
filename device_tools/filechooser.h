#pragma once

#include <QString>

#include <functional>

class QWidget;

// The open-file dialog, which tests replace by a hook.
class FileChooser
{
public:
    using Hook = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter)>;

    // QFileDialog::getOpenFileName unless a hook is set; empty for a cancelled choice.
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static void SetHook(Hook hook);
};
