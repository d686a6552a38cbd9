// Test entry for the core's tests: an application object for event loops and
// timers, and a per-user folder inside a temporary folder.
#include "gtestrun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir publicFolder;
    qputenv("PUBLIC", publicFolder.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvexTest::runAllTests();
}
