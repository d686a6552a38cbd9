// The "Cross Line Detection" page against simulated cameras: the duration check, what the
// sensitivity and threshold sliders send (and what they leave as loaded), the slider click, the
// blink mode, the area popup's size and Reset.
#include "tests/device_tools/page_support/eventchecks.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/event/formparamlcd.h"
#include "device_tools/pages/event/formparamlcdarea.h"
#include "device_tools/uihelper.h"

#include "device_protocol/paramlinecrossing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace eventfixtures;

namespace {

// The read address is the key under which the fixture answer is stored; the write address is what
// the tests look up in the camera's log.
const char kGet[] = "/cgi/ai.cgi?get=linecrossing";
const char kSet[] = "/cgi/ai.cgi?set=linecrossing";

QByteArray Line(int id, int sensitivity)
{
    return "<line id=\"" + QByteArray::number(id) + "\" enable=\"1\" sensitivity=\""
        + QByteArray::number(sensitivity)
        + "\" double_direct=\"0\" forbidden_direct=\"1\" detect_type=\"2\" percentage=\"0\" priority=\"0\" "
          "time_threshold=\"0\"><start_point x=\"1\" y=\"2\" /><end_point x=\"3\" y=\"4\" /></line>\n";
}

// Rule 0 at 40, rules 1 to 4 and 6, 7 at 50, rule 5 at 70; duration 5 s, score 0.559.
QByteArray LineCrossing()
{
    QByteArray lines;
    for (int i = 0; i < 8; ++i)
        lines += Line(i, i == 0 ? 40 : i == 5 ? 70 : 50);
    // The score has three decimals on purpose: 0.559 cut to a percentage is 55, but rounded to two
    // decimals is 0.56, so a test can tell the loaded score from the slider's position.
    return Document("<linecrossing ch=\"0\" on=\"0\" drawline_flag=\"1\" draw_video_osd=\"0\" "
                    "rect_osd_flicker_mode=\"1\" leave_interval=\"5\" score=\"0.559\">\n"
                    + Links(NoLinks()) + lines + "</linecrossing>\n");
}

// The recorder lives as long as the page, so its count covers everything a test does with it.
struct Page : PageUnderTest<FormParamLcd>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Interval() { return Widget<QLineEdit>("lineEdit_detectInterval"); }
    QSlider *Sensitivity() { return Widget<QSlider>("horizontalSlider_sensitivity"); }
    QSlider *Threshold() { return Widget<QSlider>("horizontalSlider_threshold"); }
    MessageBoxRecorder boxes;
};

// Both cameras give the same answers. The tests open the page on camera 0 and use camera 1 to see
// that a save reaches the rest of the fleet. The result is returned instead of checked here,
// because a failing QVERIFY leaves only the function it stands in.
bool StartFleet(PageFleet &fleet)
{
    return fleet.Start({ 0, 1 }, [](int, SimCameraConfig &config) {
        config.fixtureBodies[kGet] = LineCrossing();
        config.fixtureBodies[kActionGet] = Actions({ { 0, 1, "snap" } });
    });
}

// Parses the newest write camera 0 received back into a record. At least one write must have been
// logged, since last() needs a non-empty list; call it right after the save to be checked.
NSD_LINE_CROSSING_CFG_S Written(PageFleet &fleet)
{
    NSD_LINE_CROSSING_CFG_S record;
    if (!Parsed<NETSDK::CParamLineCrossing>(fleet.Camera(0).log().http(kSet).last().data, 0, &record))
        qWarning("unreadable line-crossing write");
    return record;
}

// The count keeps the comparison to the rules a write carries: callers pass 4, as only four of the
// eight lines are sent.
QVector<int> Sensitivities(const NSD_LINE_CROSSING_CFG_S &record, int count)
{
    QVector<int> values;
    for (int i = 0; i < count; ++i)
        values << record.line[i].sensitivity;
    return values;
}

} // namespace

class CrossLinePageTest : public PageTest
{
    Q_OBJECT

private slots:
    // Durations outside 3..255 are refused with the loaded value shown again; 3 and 255 go out.
    void duration()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Interval()->text(), QString("5"));
        // 2 and 256 lie one step outside the limits, and the empty text stands for no number at
        // all.
        for (const char *text : { "2", "256", "" }) {
            p.Interval()->setText(QString::fromLatin1(text));
            p.Save();
            QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
            // The refused text is replaced by the loaded 5, so the next pass starts from the same
            // state.
            QCOMPARE(p.Interval()->text(), QString("5"));
        }
        // Counted after all three refusals: none of them may have reached the camera.
        QCOMPARE(fleet.Writes(0, kSet), 0);
        for (int seconds : { 3, 255 }) {
            p.Interval()->setText(QString::number(seconds));
            p.Save();
            // Written() reads the latest entry, so each pass checks its own save.
            QCOMPARE(int(Written(fleet).leave_interval), seconds);
        }
        // The refusals above appear in the tip label, not in a message box.
        QCOMPARE(p.boxes.count(), 0);
    }

    // Untouched sliders send the loaded sensitivities and score; a moved one sets rules 0 to 3,
    // rules 4 to 7 stay in the page's record as loaded and are never sent.
    void slidersSendOnlyWhatWasMoved()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // 40 is the value of rule 0; the other rules hold 50 or 70.
        QCOMPARE(p.Sensitivity()->value(), 40);
        QCOMPARE(p.Widget<QLabel>("label_sensitivityTip")->text(), QString("40"));
        // 0.559 is shown as 55, cut off and not rounded up to 56.
        QCOMPARE(p.Threshold()->value(), 55);
        QCOMPARE(p.Widget<QComboBox>("comboBox_osdRuleBlink")->currentText(), QString("Detection Area Box"));
        p.Save();
        // Copied before the second save, after which last() would give a different entry.
        const SimLogEntry untouched = fleet.Camera(0).log().http(kSet).last();
        // Had the slider's value been sent, all four would read 40.
        QCOMPARE(Sensitivities(Written(fleet), 4), QVector<int>({ 40, 50, 50, 50 }));
        // The loaded 0.559 with two decimals; the slider's 55 would have given 0.55.
        QCOMPARE(WrittenAttribute(untouched, "score"), QString("0.56"));
        QCOMPARE(untouched.data.count("<line "), 4);

        p.Sensitivity()->setValue(60);
        p.Threshold()->setValue(75);
        QCOMPARE(p.Widget<QLabel>("label_thresholdTip")->text(), QString("75"));
        p.Save();
        // The moved slider overwrites the differing values 40 and 50 alike.
        QCOMPARE(Sensitivities(Written(fleet), 4), QVector<int>({ 60, 60, 60, 60 }));
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "score"), QString("0.75"));
        // One write for each of the two saves, on the camera the page was not opened for.
        QCOMPARE(fleet.Writes(1, kSet), 2);
    }

    // A press at three quarters of the slider's width jumps there.
    void sliderClick()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QSlider *slider = p.Sensitivity();
        // Only a press, without a release: on a slider 200 pixels wide it lands at x 150. A stock
        // QSlider typically moves by one page step here instead of jumping.
        QTest::mousePress(slider, Qt::LeftButton, {},
                          QPoint(qRound(slider->width() * 0.75), slider->height() / 2));
        // Checked while the button is still down, so the jump must come from the press itself.
        QCOMPARE(slider->value(), 75);
        QCOMPARE(p.Widget<QLabel>("label_sensitivityTip")->text(), QString("75"));
        QTest::mouseRelease(slider, Qt::LeftButton);
    }

    // The line editor: half the available width, 0.6 of its height.
    void areaPopupSize()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Widget<QPushButton>("pushButton_area")->click();
        const QList<FormParamLcdArea *> open = OpenPopups<FormParamLcdArea>();
        QCOMPARE(open.size(), 1);
        const QRect available = UiHelper::screenRect(true);
        // An available area of 1920 by 1040 gives a popup of 960 by 624; an odd width loses its
        // half pixel in the integer division.
        QCOMPARE(open.first()->size(), QSize(available.width() / 2, qRound(available.height() * 0.6)));
        QCOMPARE(open.first()->GetMac(), fleet.Mac(0));
        QCOMPARE(open.first()->Channel(), 0);
        open.first()->window()->close();
        // The popup may go away only once the event loop runs, hence the wait. The pointers in the
        // list above must not be used after this.
        QTRY_VERIFY(OpenPopups<FormParamLcdArea>().isEmpty());
    }

    // Reset sends module 102 to every ticked camera (no AI defaults, nothing else running).
    void reset()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Widget<QPushButton>("pushButton_reset")->click();
        // The click alone starts the reset, with no box to confirm first.
        QCOMPARE(p.boxes.count(), 0);
        CheckResets(fleet, "102");
    }
};

// Supplies main() with the application object the widgets need; the moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(CrossLinePageTest)
#include "cross_line_page_test.moc"
