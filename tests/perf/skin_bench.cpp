// The cost of a custom skin sheet on the main window. Run it in a network namespace of its own
// (the main window searches at once): unshare -n tests/perf/skin_bench.sh BUILD.
//   skin_bench write RULES SELECTORS COMPOUNDS DECLARATIONS FILE   a costly sheet of that shape
//   skin_bench time FILE [start]   the program started with FILE as its stored Custom skin, then
//                                  (unless "start") FILE imported into the shown main window under
//                                  Default: the times and the check's verdict
//   skin_bench bombs FOLDER        sheets and images made to cost the check the most
//   skin_bench check FILE          the check alone on FILE: its verdict, time and peak memory growth
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/skin/sheetcost.h"
#include "device_tools/skin/skinloader.h"
#include "tests/device_tools/support/costlysheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <zlib.h>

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

// The process's peak resident memory in kB, and a fresh start for it (Linux).
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

// A 1 MB sheet of `part` repeated inside `open` ... `close`.
QByteArray filled(const QByteArray &open, const QByteArray &part, const QByteArray &close)
{
    QByteArray sheet = open;
    while (sheet.size() + part.size() + close.size() <= SkinLoader::kMaxSheetBytes)
        sheet += part;
    return sheet + close;
}

int bombs(char **argv)
{
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const auto path = [&](const char *name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    writeText(path("declarations.css"), filled("QLabel {", " a: b;", " }"));
    writeText(path("selectors.css"), filled("", "QLabel#a > QFrame, ", "QWidget { color: red; }"));
    writeText(path("values.css"), filled("QLabel { border: ", "1px ", "; }"));
    writeText(path("braces.css"), filled("QLabel { color: foo(", "{[(", "); }"));
    writeText(path("escapes.css"), filled("QLabel#", "\\41", " { }"));
    writeText(path("quotes.css"), filled("QLabel { qproperty-text: \"", "<b>x</b>", "\"; }"));
    writeText(path("urls.css"), filled("QLabel { qproperty-icon: url(x0)", ", url(x1)", "; }"));
    writeText(path("black4.css"),
              SkinLoader::readText(QStringLiteral(":/qss/black.css")).repeated(4).toUtf8());
    // An SVG that inflates to 1.5 GB, and one of 100 MB as it is (sparse).
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    gzFile bomb = gzopen(QFile::encodeName(path("bomb.svgz")).constData(), "wb9");
    gzwrite(bomb, head.constData(), unsigned(head.size()));
    const QByteArray spaces(1 << 20, ' ');
    for (int i = 0; i < 1536; ++i)
        gzwrite(bomb, spaces.constData(), unsigned(spaces.size()));
    gzclose(bomb);
    QFile large(path("large.svg"));
    if (large.open(QIODevice::WriteOnly)) {
        large.write(head);
        large.resize(100 * 1024 * 1024);
    }
    writeText(path("svgz.css"), "QLabel { image: url(" + QFile::encodeName(path("bomb.svgz")) + "); }");
    writeText(path("svg.css"), "QLabel { image: url(" + QFile::encodeName(path("large.svg")) + "); }");
    return 0;
}

int check(int argc, char **argv)
{
    QApplication app(argc, argv);
    QByteArray bytes;
    if (!SkinLoader::readSheetFile(QString::fromLocal8Bit(argv[2]), &bytes))
        return 1;
    const QString sheet = SkinLoader::sheetText(bytes);
    resetPeak();
    const qint64 before = peakKb();
    QElapsedTimer timer;
    timer.start();
    const bool passes = SkinLoader::withinCost(sheet);
    const qint64 ms = timer.elapsed();
    std::printf("%s: %d bytes; check %s in %lld ms, peak memory +%lld kB\n", argv[2], int(bytes.size()),
                passes ? "passes" : "refuses", static_cast<long long>(ms),
                static_cast<long long>(peakKb() - before));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 7 && qstrcmp(argv[1], "write") == 0)
        return write(argv);
    if (argc == 3 && qstrcmp(argv[1], "bombs") == 0)
        return bombs(argv);
    if (argc == 3 && qstrcmp(argv[1], "check") == 0)
        return check(argc, argv);
    if ((argc == 3 || (argc == 4 && qstrcmp(argv[3], "start") == 0)) && qstrcmp(argv[1], "time") == 0)
        return time(argc, argv);
    std::fprintf(stderr,
                 "usage: skin_bench write RULES SELECTORS COMPOUNDS DECLARATIONS FILE | time FILE [start] | "
                 "bombs FOLDER | check FILE\n");
    return 2;
}
