// The cost of a custom skin sheet on the main window. Run it in a network namespace of its own
// (the main window searches at once): unshare -n tests/perf/skin_bench.sh BUILD.
//   skin_bench write RULES SELECTORS COMPOUNDS DECLARATIONS FILE   a costly sheet of that shape
//   skin_bench time FILE [start]   the program started with FILE as its stored Custom skin, then
//                                  (unless "start") FILE imported into the shown main window under
//                                  Default: the times and the check's verdict
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/sheetcost.h"
#include "device_tools/skinloader.h"
#include "tests/device_tools/support/costlysheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Every pending event handled and the shown window painted.
void settle(QWidget *window)
{
    QApplication::processEvents();
    window->grab();
    QApplication::processEvents();
}

int write(char **argv)
{
    CostlySheetShape shape;
    shape.rules = atoi(argv[2]);
    shape.selectorsPerRule = atoi(argv[3]);
    shape.compoundsPerSelector = atoi(argv[4]);
    shape.declarationsPerRule = atoi(argv[5]);
    QFile file(QString::fromLocal8Bit(argv[6]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    file.write(costlySheet(shape).toUtf8());
    return 0;
}

int time(int argc, char **argv)
{
    QTemporaryDir folder;
    qputenv("PUBLIC", folder.path().toUtf8());
    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    const QString sheet = SkinLoader::readText(QString::fromLocal8Bit(argv[2]));
    const SheetCost cost = SheetCost::of(sheet);
    QDir().mkpath(AppSettings::UserFolder());
    QFile::copy(QString::fromLocal8Bit(argv[2]), AppSettings::UserFolder() + QStringLiteral("/custom.css"));
    {
        QFile config(AppSettings::UserFolder() + QStringLiteral("/config.ini"));
        config.open(QIODevice::WriteOnly);
        config.write("[Skin]\nSkinType=3\n");
    }

    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    settle(frame.get());
    const qint64 startMs = timer.elapsed();
    const bool startKept = AppSettings::SkinType == SkinLoader::Custom;

    qint64 importMs = -1;
    if (argc < 4) {
        SkinLoader::apply(SkinLoader::Default);
        settle(frame.get());
        timer.restart();
        SkinLoader::readColors(sheet);
        SkinLoader::setSheet(sheet);
        settle(frame.get());
        importMs = timer.elapsed();
    }

    std::printf("%d widgets; ", int(QApplication::allWidgets().size()));
    std::printf("%s: %d bytes, %d selectors, %d compounds, %lld declarations (%lld characters), %d hex "
                "escapes; check %s; "
                "start %lld ms (%s); import %s\n",
                argv[2], int(sheet.toUtf8().size()), cost.selectors, cost.compounds,
                static_cast<long long>(cost.declarations), static_cast<long long>(cost.declarationChars),
                cost.hexEscapes, SkinLoader::isCustomSheet(sheet) ? "passes" : "refuses",
                static_cast<long long>(startMs), startKept ? "custom" : "fell back to Default",
                importMs < 0 ? "not timed" : qPrintable(QStringLiteral("%1 ms").arg(importMs)));
    frame->close();
    DeviceToolsApp::Shutdown();
    AppSettings::FinishCredentialWrites();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 7 && qstrcmp(argv[1], "write") == 0)
        return write(argv);
    if ((argc == 3 || (argc == 4 && qstrcmp(argv[3], "start") == 0)) && qstrcmp(argv[1], "time") == 0)
        return time(argc, argv);
    std::fprintf(stderr,
                 "usage: skin_bench write RULES SELECTORS COMPOUNDS DECLARATIONS FILE | time FILE [start]\n");
    return 2;
}
