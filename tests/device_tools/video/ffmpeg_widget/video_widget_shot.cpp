// Saves <folder>/video-widget-overlays.png: the video widget playing a live H.264 stream of the RTSP
// test server with a polygon, a crossing line and three OSD boxes drawn into the picture.
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramosd.h"
#include "device_tools/video/ffmpegwidget.h"
#include "rtsptestserver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Waits while the event loop keeps running; a plain sleep would hold the window's thread and with
// it the events and repaints due there.
void wait_ms(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// Returns 0 when the picture was saved, 1 when the server did not start or nothing was saved, and
// 2 without a folder argument.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    RtspTestServer server(QStringLiteral("127.0.0.2"), QStringLiteral("admin"), QStringLiteral("shot"));
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }

    FFmpegWidget widget;
    widget.resize(800, 450);
    widget.setPlayAudio(false);
    widget.setUrl(server.url(1, 1));

    widget.setAreaPolygonEnable(true);
    // The last point repeats the first, (120, 90), which closes the outline.
    widget.setAreaPolygon({ { 120, 90 }, { 330, 60 }, { 420, 200 }, { 260, 330 }, { 90, 260 }, { 120, 90 } });
    widget.setAreaEditable(false);
    widget.setAreaLineEnable(true);
    NSD_LINE_S rule {};
    rule.start_point.x = 55;
    rule.start_point.y = 70;
    rule.end_point.x = 92;
    rule.end_point.y = 45;
    rule.double_direct = 2;
    widget.setAreaLine(&rule);
    widget.setOsdItemsEnable(true);
    NSD_OSD_CFG_S osd {};
    osd.date.on = 1;
    osd.date.x = 2;
    osd.date.y = 3;
    osd.title.on = 1;
    osd.title.x = 70;
    osd.title.y = 88;
    osd.alarm.on = 1;
    osd.alarm.x = 60;
    osd.alarm.y = 5;
    widget.setOsdItems(&osd);

    widget.show();
    widget.open();
    const QDeadlineTimer deadline(45000);
    // Ends at the first picture or after 45 s; a run that got none still goes on to report the
    // failure.
    while (widget.presentedPicture().isNull() && !deadline.hasExpired())
        wait_ms(50);
    wait_ms(500);
    const QString file
        = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("video-widget-overlays.png"));
    // The order matters: without a picture nothing is grabbed or written, so an empty background
    // is not saved as a result. save() also fails when the folder does not exist, as nothing here
    // creates it.
    const bool saved = !widget.presentedPicture().isNull() && widget.grab().save(file);
    widget.close();
    std::printf("%s %s\n", saved ? "saved" : "failed", qPrintable(file));
    return saved ? 0 : 1;
}
