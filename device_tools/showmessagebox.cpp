#include "device_tools/showmessagebox.h"

#include "device_tools/appstopping.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/quimessageboxdialog.h"

#include <QEventLoop>
#include <QPointer>

namespace {

MessageBoxHook &hook()
{
    static MessageBoxHook value;
    return value;
}

} // namespace

void SetMessageBoxHook(MessageBoxHook value)
{
    hook() = std::move(value);
}

int ShowMessageBox(const QString &title, const QString &text, int type, QWidget *parent)
{
    // Once the program is ending no box holds its thread: the answer is that of a closed box.
    if (AppStopping::IsSet())
        return 1;
    if (hook())
        return hook()(title, text, type, parent);

    QEventLoop loop;
    int result = 1;

    auto *dialog = new QUIMessageBoxDialog;
    dialog->setMessage(text, type, 0);
    dialog->setQuestionButtons(type);
    QPointer<FramelessWindow> window = FramelessWindow::showPopup(dialog, title, QSize(300, 120), parent);

    auto finish = [&loop, &result, window](int answer) {
        result = answer;
        if (window)
            window->close();
        loop.quit();
    };
    const QMetaObject::Connection onAccepted = QObject::connect(
        dialog, &QUIMessageBoxDialog::accepted, dialog, [finish]() { finish(0); }, Qt::DirectConnection);
    const QMetaObject::Connection onRejected = QObject::connect(
        dialog, &QUIMessageBoxDialog::rejected, dialog, [finish]() { finish(1); }, Qt::DirectConnection);
    // Any other way of closing ends with the window's deletion.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);

    if (window && window->isVisible())
        loop.exec();
    // The dialog may live on until its window's deferred deletion; it must not reach this frame.
    QObject::disconnect(onAccepted);
    QObject::disconnect(onRejected);
    return result;
}
