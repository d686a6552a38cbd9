#pragma once

// Checks shared by the event page tests; the AI detector pages run one detector per channel. Each
// records its failures through QtTest and returns; the caller stops with
// `if (QTest::currentTestFailed()) return;`.

#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"

#include "tools/simcam/simcamera.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>

// "Enable" ticked and saved while other detectors run: one warning (type 1) with this text, the
// page's record (read at key) read once more and "Enable" shown cleared again.
template<class Page> void CheckRefusal(Page &p, SimCamera &camera, const char *key, const QString &text)
{
    const int reads = camera.log().http(key).size();
    p.Enable()->setChecked(true);
    p.Save();
    QCOMPARE(p.boxes.count(), 1);
    QCOMPARE(p.boxes.last().type, 1);
    QCOMPARE(p.boxes.last().text, text);
    QTRY_COMPARE(camera.log().http(key).size(), reads + 1);
    QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
    QVERIFY(!p.Enable()->isChecked());
}

// "Enable" ticked and saved while another detector runs, the question answered No: one question
// (type 3) with this text.
template<class Page> void CheckDeclinedSwitchOver(Page &p, const QString &text)
{
    p.Enable()->setChecked(true);
    p.boxes.answers = { 1 };
    p.Save();
    QCOMPARE(p.boxes.count(), 1);
    QCOMPARE(p.boxes.last().type, 3);
    QCOMPARE(p.boxes.last().text, text);
}

// The working-status writes a camera got after a switch-over: one, for channel 0, with these
// detector flags.
inline void CheckStatusWrite(const QList<SimLogEntry> &writes, int pv, int vg, int region, int face)
{
    QCOMPARE(writes.size(), 1);
    const QByteArray &data = writes.first().data;
    QVERIFY2(data.contains("ch='0'"), data.constData());
    const QList<QPair<const char *, int>> flags {
        { "ai_pv", pv }, { "ai_vg", vg }, { "ai_region", region }, { "ai_face", face }
    };
    for (const auto &flag : flags) {
        const QByteArray element = "<" + QByteArray(flag.first) + ">" + QByteArray::number(flag.second) + "</"
            + QByteArray(flag.first) + ">";
        QVERIFY2(data.contains(element), element.constData());
    }
}

// Cameras 0 and 1 each got one reset request, for these modules.
inline void CheckResets(PageFleet &fleet, const QByteArray &modules)
{
    for (int camera : { 0, 1 }) {
        const QList<SimLogEntry> resets = fleet.Camera(camera).log().http(eventfixtures::kReset);
        QCOMPARE(resets.size(), 1);
        QVERIFY2(eventfixtures::IsReset(resets.first(), modules), resets.first().data.constData());
    }
}
