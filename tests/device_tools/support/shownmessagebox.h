#pragma once

// The program's message box while it is shown (its modal loop runs): for tests that look at it
// or answer it through its buttons.

#include "device_tools/quimessageboxdialog.h"

#include <QApplication>
#include <QWidget>

// The dialog of the visible message box; null when none is shown.
inline QUIMessageBoxDialog *ShownMessageBox()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto *dialog = top->findChild<QUIMessageBoxDialog *>())
            return dialog;
    }
    return nullptr;
}
