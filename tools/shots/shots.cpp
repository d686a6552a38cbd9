// Saves message-box.png and batch-result.png of the window shell into the given folder.
#include "device_tools/formpopconfigure.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/quimessageboxdialog.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/uihelper.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <cstring>

int main(int argc, char *argv[])
{
    UiHelper::initAttributes(true);
    QApplication app(argc, argv);
    UiHelper::initApplication(false, true, 13);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    // A question box, grabbed while it waits, then answered.
    QTimer::singleShot(300, [&out]() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = top->findChild<QUIMessageBoxDialog *>();
            if (!dialog || !top->isVisible())
                continue;
            top->grab().save(out.filePath(QStringLiteral("message-box.png")));
            dialog->okButton()->click();
        }
    });
    // The question of the Search tab's "Batch Reboot".
    ShowMessageBox(QStringLiteral("Warning"), QStringLiteral("Do you want to reboot?"), 3, nullptr);

    // The list of devices on which a save failed, as the main window shows it.
    auto *list = new FormPopConfigure;
    const struct
    {
        const char *ip;
        int result;
    } failures[] = { { "192.168.1.108", 532227 }, { "192.168.1.121", 532274 }, { "192.168.1.135", -1 } };
    for (const auto &failure : failures) {
        DevicePtr device(new DeviceObject());
        DeviceSearchRecord record;
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.ip, failure.ip, sizeof record.ip - 1);
        device->UpdateSearchInfo(&record, 0);
        device->SetLastResult(failure.result);
        list->AddResult(device);
    }
    FramelessWindow *results
        = FramelessWindow::showPopup(list, QStringLiteral("ERROR"), QSize(600, 400), nullptr, false);

    QTimer::singleShot(300, [&]() {
        results->grab().save(out.filePath(QStringLiteral("batch-result.png")));
        app.quit();
    });
    return app.exec();
}
