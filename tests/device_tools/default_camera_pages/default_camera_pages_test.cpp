// The pages filled by a simulated camera left at its built-in fixtures, as ./run.sh --demo shows
// them: the values fall inside the pages' own tables, so no list that a real camera fills is empty
// and no alarm action is refused; with the AI fixtures, a second detector asks before it runs.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/event/formparamlcd.h"
#include "device_tools/pages/event/formparamsmart.h"
#include "device_tools/pages/event/formparamtrigger.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/pages/media/formparamvideo.h"
#include "device_tools/pages/network/formparamdate.h"

#include <QCheckBox>
#include <QTableView>
#include <QtTest>

namespace {

// The current item of a combo box as "text=data".
QString Current(QComboBox *box)
{
    return box->currentText() + QLatin1Char('=') + box->currentData().toString();
}

} // namespace

class DefaultCameraPagesTest : public PageTest
{
    Q_OBJECT

private slots:
    // Main stream H.265 with its Main profile and VBR; every list of the encoding half filled.
    void videoPage()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        PageUnderTest<FormParamVideo> p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_encodeType"), QStringList({ "H.264=1", "MJPEG=2", "H.265=6", "H.265+=8" }));
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_encodeType")), QString("H.265=6"));
        QCOMPARE(p.Items("comboBox_profile"), QStringList({ "Main=2" }));
        QCOMPARE(p.Items("comboBox_bitrateType"), QStringList({ "CBR=1", "VBR=2" }));
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_bitrateType")), QString("VBR=2"));
        QCOMPARE(p.Widget<QComboBox>("comboBox_quality")->count(), 9);
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_quality")), QString("6=60"));
        QVERIFY(p.Widget<QComboBox>("comboBox_resolution")->count() > 0);
        QVERIFY(p.Widget<QComboBox>("comboBox_frameRate")->count() > 0);

        // The sub stream: H.264 with its three profiles.
        auto *streams = p.Widget<QComboBox>("comboBox_streamId");
        streams->setCurrentIndex(streams->findData(2));
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_encodeType")), QString("H.264=1"));
        QCOMPARE(p.Items("comboBox_profile"), QStringList({ "Baseline=1", "Main=2", "High=3" }));
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_bitrateType")), QString("CBR=1"));
    }

    // Exposure modes, shutters from 1/5 on, colours and WDR types.
    void imagePage()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        PageUnderTest<FormParamImg> p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_exposureMode"), QStringList({ "Auto=1", "Manual=2" }));
        for (const char *name : { "comboBox_maxShutter", "comboBox_fixedShutter" }) {
            auto *box = p.Widget<QComboBox>(name);
            QCOMPARE(box->count(), 20);
            QCOMPARE(box->itemText(0), QString("1/5"));
            QVERIFY2(box->currentIndex() >= 0, name);
        }
        QCOMPARE(p.Items("comboBox_color"), QStringList({ "Color=1", "Black White=2" }));
        QCOMPARE(p.Items("comboBox_wdrType"), QStringList({ "Close=0", "DWDR=1", "WDR=2" }));
        QCOMPARE(p.Widget<QComboBox>("comboBox_profile")->count(), 3);
        QCOMPARE(p.Widget<QComboBox>("comboBox_dnMode")->count(), 3);
    }

    // All seven action kinds offered; the stored actions open editable.
    void alarmActionsPage()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        PageUnderTest<FormParamTrigger> p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *table = p.Widget<QTableView>("tableView");
        QVERIFY(table->model()->rowCount() > 0);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            auto *edit = qobject_cast<QPushButton *>(table->indexWidget(table->model()->index(row, 1)));
            QVERIFY(edit);
            edit->click();
            QCOMPARE(p.Widget<QComboBox>("comboBox_actionType")->count(), 7);
            QVERIFY2(p.Widget<QPushButton>("pushButton_modSubmit")->isEnabled(), qPrintable(p.Tip()->text()));
            QVERIFY(!p.Tip()->text().contains("not supported"));
        }
    }

    // Daylight saving from and to a Sunday; the NTP refresh cycle one of the list's.
    void datePage()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        PageUnderTest<FormParamDate> p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_bw")), QString("Sunday=7"));
        QCOMPARE(Current(p.Widget<QComboBox>("comboBox_ew")), QString("Sunday=7"));
        QCOMPARE(p.Widget<QComboBox>("comboBox_refreshCycle")->currentData().toInt(), 60);
    }

    // Line crossing switched on; then switching human and vehicle detection on asks the question,
    // since the camera's working status follows the switch.
    void secondDetectorAsks()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
        }));
        MessageBoxRecorder boxes(1); // No
        {
            PageUnderTest<FormParamLcd> lines(fleet.Mac(0));
            QVERIFY(lines.Load());
            lines.Widget<QCheckBox>("checkBox_open")->setChecked(true);
            lines.Save();
            QCOMPARE(lines.Tip()->text(), QString("Configuration success!"));
        }
        QCOMPARE(boxes.count(), 0);
        PageUnderTest<FormParamSmart> people(fleet.Mac(0));
        QVERIFY(people.Load());
        people.Widget<QCheckBox>("checkBox_open")->setChecked(true);
        people.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("Enabling Human Vehicle Detection will disable Cross Line Detection.Continue?"));
        QCOMPARE(fleet.Writes(0, QStringLiteral("/cgi/ai.cgi?set=perimeter")), 0);
    }
};

QTEST_MAIN(DefaultCameraPagesTest)
#include "default_camera_pages_test.moc"
