// Test entry for the core's tests: an application object for event loops and
// timers, and a per-user folder inside a temporary folder. Built with QUORVEX_WIDGET_APP, the
// application object is a QApplication, for tests that make widgets too.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#ifdef QUORVEX_WIDGET_APP
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    TestApplication app(argc, argv);
    QTemporaryDir publicFolder;
    qputenv("PUBLIC", publicFolder.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
