#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's one message box: a modal frameless window with the title, an icon and the text.
// type: 0 information, 1 warning, 2 critical (each with "OK"), 3 question ("Yes" and "No").
// Returns 0 for OK or Yes, 1 for Cancel, No or a window closed any other way; 1 at once, with
// nothing shown, once the program is ending (AppStopping).
int ShowMessageBox(const QString &title, const QString &text, int type, QWidget *parent);

// Test hook: while set, ShowMessageBox shows nothing and returns what the hook returns.
// Pass an empty function to remove it. tests/device_tools/support/messageboxrecorder.h wraps it
// in a recorder that keeps every (title, text, type) and answers from a queue.
using MessageBoxHook
    = std::function<int(const QString &title, const QString &text, int type, QWidget *parent)>;
void SetMessageBoxHook(MessageBoxHook hook);
