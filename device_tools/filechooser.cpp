#include "device_tools/filechooser.h"

#include <QFileDialog>

namespace {

FileChooser::Hook &CurrentHook()
{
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

void FileChooser::SetHook(Hook hook)
{
    CurrentHook() = std::move(hook);
}
