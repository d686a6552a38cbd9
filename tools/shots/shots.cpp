// Saves message-box.png and frameless-window.png of the window shell into the given folder.
#include "device_tools/framelesswindow.h"
#include "device_tools/quimessageboxdialog.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/uihelper.h"
#include "device_tools/widgets/ipaddress.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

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
    ShowMessageBox(QStringLiteral("Warning"),
                   QStringLiteral("Are you sure you want to reboot the selected devices?"), 3, nullptr);

    // A window with its title bar over a small form.
    FramelessWindow window;
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch();
    auto *address = new IPAddress;
    address->setIP(QStringLiteral("192.168.1.108"));
    address->setFixedHeight(26); // as a page form places it
    form->addRow(QStringLiteral("IP Address"), address);
    form->addRow(QStringLiteral("HTTP Port"), new QLineEdit(QStringLiteral("80")));
    form->addRow(QString(), new QPushButton(QStringLiteral("Save")));
    tabs->addTab(page, QStringLiteral("Search"));
    tabs->addTab(new QWidget, QStringLiteral("Configurations"));
    tabs->addTab(new QWidget, QStringLiteral("Export"));
    tabs->resize(520, 260);
    window.setContentWidget(tabs);
    UiHelper::centerWidget(&window);
    window.show();
    QTimer::singleShot(300, [&]() {
        window.grab().save(out.filePath(QStringLiteral("frameless-window.png")));
        app.quit();
    });
    return app.exec();
}
