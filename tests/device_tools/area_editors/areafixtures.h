#pragma once

// Answers of simulated cameras for the area editors' tests: rule counts, AI abilities, the RTSP
// port and polygons, and the editors opened on them.

#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"

#include "tests/device_tools/support/sendmouse.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace areafixtures {

inline const char kRuleNumGet[]
    = "/cgi/ability.cgi?ability=max_ai_vg_rule,max_ai_region_rule,max_ai_pv_rule,max_ai_face_rule";
inline const char kAiAbilityGet[]
    = "/cgi/ability.cgi?ability=ai_vg,ai_region,ai_face,ai_pv,ai_face_recognition,ai_pet";
inline const char kRtspGet[] = "/cgi/network.cgi?get=rtsp";

using Points = QList<QPair<int, int>>;

// The rule counts of kind 188, the same for every detector.
inline QByteArray RuleNum(int count)
{
    const QByteArray n = QByteArray::number(count);
    return eventfixtures::Document("<max_ai_vg_rule>" + n + "</max_ai_vg_rule><max_ai_region_rule>" + n
                                   + "</max_ai_region_rule><max_ai_pv_rule>" + n
                                   + "</max_ai_pv_rule><max_ai_face_rule>" + n + "</max_ai_face_rule>\n");
}

inline QByteArray AiAbility(bool pets)
{
    return eventfixtures::Document(QByteArray("<ai_vg>1</ai_vg><ai_region>1</ai_region><ai_face>1</ai_face>"
                                              "<ai_pv>1</ai_pv><ai_face_recognition>0</ai_face_recognition>"
                                              "<ai_pet>")
                                   + (pets ? "1" : "0") + "</ai_pet>\n");
}

inline QByteArray Rtsp(quint16 port)
{
    return eventfixtures::Document("<rtsp port=\"" + QByteArray::number(port) + "\" />\n");
}

// One "polygon" element: its attributes and its points, in order from id 0.
inline QByteArray Polygon(int id, const QByteArray &attributes, const Points &points)
{
    QByteArray xml = "<polygon id=\"" + QByteArray::number(id) + "\" " + attributes + ">";
    for (int i = 0; i < points.size(); ++i)
        xml += "<point id=\"" + QByteArray::number(i) + "\" x=\"" + QByteArray::number(points[i].first)
            + "\" y=\"" + QByteArray::number(points[i].second) + "\" />";
    return xml + "</polygon>\n";
}

inline Points Square()
{
    return { { 10, 10 }, { 90, 10 }, { 90, 90 }, { 10, 90 } };
}

// Every camera of a test: the rule count, pets or not, its RTSP port closed (port 1).
inline void Camera(SimCameraConfig &config, int rules, bool pets)
{
    config.fixtureBodies[kRuleNumGet] = RuleNum(rules);
    config.fixtureBodies[kAiAbilityGet] = AiAbility(pets);
    config.fixtureBodies[kRtspGet] = Rtsp(1);
}

// Left clicks at the preview's own pixels, then a right click that closes the polygon.
inline void Draw(FFmpegWidget *preview, const QList<QPoint> &points, bool close = true)
{
    for (const QPoint &point : points) {
        const QPoint global = preview->mapToGlobal(point);
        sendMouse(preview, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        sendMouse(preview, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
    }
    if (close) {
        const QPoint global = preview->mapToGlobal(points.last());
        sendMouse(preview, QEvent::MouseButtonPress, global, Qt::RightButton, Qt::RightButton);
        sendMouse(preview, QEvent::MouseButtonRelease, global, Qt::RightButton, Qt::NoButton);
    }
}

// A press, moves with the left button held and a release, at the preview's own pixels; a click
// when both points are the same.
inline void Drag(FFmpegWidget *preview, const QPoint &from, const QPoint &to)
{
    const QPoint a = preview->mapToGlobal(from);
    const QPoint b = preview->mapToGlobal(to);
    sendMouse(preview, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    if (a != b) {
        sendMouse(preview, QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton);
        sendMouse(preview, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    }
    sendMouse(preview, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
}

// The area editor opened by "Area" of a page made for camera 0 of the fleet, once loaded.
template<class Page, class Editor>
bool OpenFromPage(PageFleet &fleet, std::unique_ptr<Page> *page, QPointer<Editor> *editor)
{
    *page = std::make_unique<Page>(nullptr);
    (*page)->SetMac(fleet.Mac(0));
    (*page)->on_pushButton_area_clicked();
    const QList<Editor *> open = OpenPopups<Editor>();
    if (open.size() != 1)
        return false;
    *editor = open.first();
    return WaitFor([editor] { return !editor->isNull() && (*editor)->IsLoaded(); });
}

// Waits for the editor's picture, then closes its window: true when the video thread had stopped
// by the time the editor was deleted.
template<class Editor> bool ClosesAfterItsVideo(QPointer<Editor> editor)
{
    FFmpegWidget *preview = editor->Preview();
    if (!QTest::qWaitFor([&] { return preview->getThread()->isRunning(); }, 10000))
        return false;
    if (!QTest::qWaitFor(
            [&] {
                return preview->getThread()->IsMjpegFormat() ? !preview->getImage().isNull()
                                                             : !preview->presentedPicture().isNull();
            },
            45000))
        return false;
    QPointer<FFmpegThread> thread = preview->getThread();
    bool stoppedFirst = false;
    QObject::connect(editor, &QObject::destroyed,
                     [&] { stoppedFirst = thread.isNull() || !thread->isRunning(); });
    editor->window()->close();
    return QTest::qWaitFor([&] { return editor.isNull(); }, 10000) && stoppedFirst;
}

// The percent a click at pixel p of a preview side of length n is saved as.
inline int Percent(int p, int n)
{
    return qRound(double(p) / n * 100);
}

} // namespace areafixtures
