/*
 * Forwards each request for a file or folder to the installed hook if there is one, otherwise to
 * the matching static QFileDialog call.
 */
#include "device_tools/filechooser.h"

namespace {

FileChooser::Hook &CurrentHook()
{
    // Built on first use and empty until SetHook runs; an empty std::function tests false, which
    // selects the real dialogs.
    static FileChooser::Hook hook;
    return hook;
}

} // namespace

QString FileChooser::GetOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    if (CurrentHook())
        return CurrentHook()(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileChooser::GetSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    if (CurrentHook())
        return CurrentHook()(parent, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString FileChooser::GetExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                          QFileDialog::Options options)
{
    // The hook has no parameter for options, so they are not passed on here.
    if (CurrentHook())
        return CurrentHook()(parent, caption, dir, QString());
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

// Passing an empty Hook brings the real dialogs back.
void FileChooser::SetHook(Hook hook)
{
    CurrentHook() = std::move(hook);
}
