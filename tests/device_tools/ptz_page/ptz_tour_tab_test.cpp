// The Tour tab of the PTZ Control page: the list append, the tour built from a list and the free
// ids as tables, and against a simulated camera on 127.0.0.2 the table, storing a composed tour,
// Cancel, Delete and Call, the guards of empty choosers and full lists, and another camera.
#include "tests/device_tools/ptz_page/ptztabfixture.h"

#include "device_tools/pages/ptz/formparamptztour.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ptzfixture;

namespace {

// Checks the Tour tab at two levels: three static helpers of the tab against tables of input and
// result, then the tab itself on a page shown for one simulated camera. A page test gives the
// camera canned tour and preset answers, stores sub tab 1 in the device state, builds the page,
// loads it and clicks its buttons. Results are read back from the table, the choosers and the
// camera's request log. The log has to be cleared before an action whose requests are counted or
// whose reload is awaited, since both look at what the log holds since then.
const QString kGetPreset = QStringLiteral("/cgi/ptz.cgi?get=preset");
const QString kGetTour = QStringLiteral("/cgi/ptz.cgi?get=tour");
const QString kAddTour = QStringLiteral("/cgi/ptz.cgi?act=tour_add");
const QString kDeleteTour = QStringLiteral("/cgi/ptz.cgi?act=tour_del");

// Tours by id, each with its preset ids; an empty list gives a tour without points.
QByteArray Tours(const QMap<int, QList<int>> &tours)
{
    // QMap iterates by ascending key, so the tours come out sorted by id whatever order the caller
    // wrote them in.
    QByteArray inner;
    for (auto it = tours.begin(); it != tours.end(); ++it) {
        inner += "<tour id=\"" + QByteArray::number(it.key()) + "\">\n";
        // An empty list adds no point, so { 2, {} } becomes an opening and a closing tour tag with
        // nothing between them.
        for (int preset : it.value())
            inner += "<point used=\"1\" preset_index=\"" + QByteArray::number(preset)
                + "\" timein_terval=\"10\" />\n";
        inner += "</tour>\n";
    }
    return Document(inner);
}

QByteArray Presets(const QList<int> &ids)
{
    // The ids keep the caller's order here, unlike the tours; the other attributes are the same
    // for each preset.
    QByteArray inner;
    for (int id : ids)
        inner += "<preset id=\"" + QByteArray::number(id) + "\" name=\"P\" chn=\"0\" type=\"0\" />\n";
    return Document(inner);
}

using TourTab = TabPage<FormParamPtzTour>;

// Starts one camera at loopback index 0. Start applies Setup before this lambda, so the two bodies
// set here stand beside the common account and system answers. It returns with the camera's log
// cleared.
bool StartWith(PageFleet &fleet, const QMap<int, QList<int>> &tours, const QList<int> &presets = { 2, 5, 9 })
{
    return Start(fleet, { 0 }, [&](SimCameraConfig &config) {
        config.fixtureBodies[kGetTour] = Tours(tours);
        config.fixtureBodies[kGetPreset] = Presets(presets);
    });
}

void SetSubTab(PageFleet &fleet, int index)
{
    // The state is read, changed in one byte and written back, so the other bytes the device holds
    // survive. The tests do this before building the page, so the wanted sub tab is in place when
    // the page first sees the camera.
    DeviceTabState state {};
    fleet.Device(0)->GetTabState(&state);
    state.bytes[FormParamPtz::kTabSlot] = uint8_t(index);
    fleet.Device(0)->SetTabState(&state);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each page test creates its own fleet and page, so no test depends on what
// another one stored.
class PtzTourTabTest : public QObject
{
    Q_OBJECT

private slots:
    void appendPreset_data()
    {
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QString>("list");
        // Ids 1 to 33 go in and 1 to 32 are expected back, so the 33rd append must return the list
        // unchanged.
        QList<int> many;
        QStringList first32;
        for (int id = 1; id <= 33; ++id)
            many << id;
        for (int id = 1; id <= 32; ++id)
            first32 << QString::number(id);
        // The second 5 is dropped and the first keeps its place: "5", then "5,2", then "5,2"
        // again.
        QTest::newRow("distinct, in the order added") << QList<int> { 5, 2, 5 } << "5,2";
        QTest::newRow("one") << QList<int> { 9 } << "9";
        QTest::newRow("the 33rd refused") << many << first32.join(',');
    }
    // Feeds each result back in as the next input, as repeated clicks would, starting from an
    // empty list.
    void appendPreset()
    {
        QFETCH(QList<int>, added);
        QString list;
        for (int id : added)
            list = FormParamPtzTour::AppendPreset(list, id);
        QTEST(list, "list");
    }

    void buildTour()
    {
        // Tour 3 gets the presets in list order, not sorted, with the one interval copied to each
        // used point.
        const NSD_PTZ_TOUR_S tour = FormParamPtzTour::BuildTour(3, "5,2,9", 10);
        QCOMPARE(int(tour.id), 3);
        QCOMPARE(int(tour.present), 0);
        const int presets[] = { 5, 2, 9 };
        // All 32 points are compared, not just the three filled ones, so stale values in the
        // unused tail would fail the test.
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(int(tour.points[i].used), i < 3 ? 1 : 0);
            QCOMPARE(int(tour.points[i].presetIndex), i < 3 ? presets[i] : 0);
            QCOMPARE(int(tour.points[i].interval), i < 3 ? 10 : 0);
        }
        // Forty ids meet 32 points. Point i holds id i + 1, so the last point, 31, must hold 32,
        // and ids 33 to 40 are left out.
        QStringList forty;
        for (int id = 1; id <= 40; ++id)
            forty << QString::number(id);
        const NSD_PTZ_TOUR_S full = FormParamPtzTour::BuildTour(0, forty.join(','), 5);
        QCOMPARE(int(full.points[31].presetIndex), 32);
        QCOMPARE(int(full.points[31].used), 1);
    }

    // The ids run from 0 to 7, and the free ones are expected in ascending order.
    void freeIds_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QVector<int>>("free");
        QTest::newRow("0, 3 and 7 held") << QList<int> { 0, 3, 7 } << QVector<int> { 1, 2, 4, 5, 6 };
        QTest::newRow("all eight") << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 } << QVector<int> {};
        QTest::newRow("none") << QList<int> {} << QVector<int> { 0, 1, 2, 3, 4, 5, 6, 7 };
    }
    void freeIds()
    {
        QFETCH(QList<int>, present);
        // make_unique value-initialises the struct, so each tour starts with present at 0 and the
        // loop marks just the held ones.
        auto tours = std::make_unique<NSD_PTZ_TOUR_CFG_S>();
        for (int id : present)
            tours->tour[id].present = 1;
        QTEST(FormParamPtzTour::FreeIds(*tours), "free");
    }

    // A tour without points is free and not listed; one whose points are unused is listed empty.
    void tableAndChoosers()
    {
        PageFleet fleet;
        // Tour 2 is answered without points. That is why the table below has one row and id 2 is
        // still offered among the free ids.
        QVERIFY(StartWith(fleet, { { 0, { 1, 2 } }, { 2, {} } }));
        SetSubTab(fleet, 1);
        TourTab p(fleet.Mac(0), &FormParamPtz::TourTab);
        QVERIFY(p.LoadTab());
        QCOMPARE(p.Column(0), QStringList { "0" });
        QCOMPARE(p.Column(1), QStringList { "1,2" });
        QCOMPARE(ComboItems(p.In<QComboBox>("comboBox_tourId")),
                 (QStringList { "1", "2", "3", "4", "5", "6", "7" }));
        QCOMPARE(ComboItems(p.In<QComboBox>("comboBox_presetId")), (QStringList { "2", "5", "9" }));
        QCOMPARE(p.In<QComboBox>("comboBox_interval")->count(), 60);
        QCOMPARE(p.In<QComboBox>("comboBox_interval")->currentText(), QString("3"));
        // isHidden reads the widget's own flag, so the result does not depend on whether its
        // parents are on screen.
        QVERIFY(!p.In<QWidget>("widget_add")->isHidden());
        QVERIFY(p.In<QWidget>("widget")->isHidden());
    }

    void allEightHideTheAddRow()
    {
        PageFleet fleet;
        // Each of the eight tours has a point, so all are listed and no id is left to add.
        QMap<int, QList<int>> tours;
        for (int id = 0; id < 8; ++id)
            tours[id] = { 2 };
        QVERIFY(StartWith(fleet, tours));
        SetSubTab(fleet, 1);
        TourTab p(fleet.Mac(0), &FormParamPtz::TourTab);
        QVERIFY(p.LoadTab());
        QCOMPARE(p.Column(0).size(), 8);
        QVERIFY(p.In<QWidget>("widget_add")->isHidden());
        QVERIFY(!p.In<QPushButton>("pushButton_addTour")->isEnabled());
    }

    void storeAComposedTour()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { { 0, { 2 } } }));
        SetSubTab(fleet, 1);
        TourTab p(fleet.Mac(0), &FormParamPtz::TourTab);
        QVERIFY(p.LoadTab());
        QVERIFY(!p.In<QPushButton>("pushButton_addTour")->isEnabled()); // nothing listed yet
        p.In<QPushButton>("pushButton_add")->click();
        QVERIFY(!p.In<QWidget>("widget")->isHidden());
        auto *presets = p.In<QComboBox>("comboBox_presetId");
        // Four clicks with three distinct ids: the repeated 5 must leave the list at "5,2,9".
        for (const char *id : { "5", "2", "9", "5" }) {
            presets->setCurrentText(id);
            p.In<QPushButton>("pushButton_persetIdAdd")->click();
        }
        QCOMPARE(p.In<QLineEdit>("lineEdit_presetList")->text(), QString("5,2,9"));
        p.In<QPushButton>("pushButton_cancelTour")->click(); // Cancel keeps the list
        p.In<QPushButton>("pushButton_add")->click();
        QCOMPARE(p.In<QLineEdit>("lineEdit_presetList")->text(), QString("5,2,9"));
        p.In<QComboBox>("comboBox_tourId")->setCurrentText("3");
        p.In<QComboBox>("comboBox_interval")->setCurrentText("10");
        // Cleared just before the click, so the count of adds and the later wait in Reloaded see
        // what this click caused.
        fleet.Camera(0).log().clear();
        p.In<QPushButton>("pushButton_addTour")->click();
        const QList<SimLogEntry> adds = fleet.Camera(0).log().http(kAddTour);
        QCOMPARE(adds.size(), 1);
        // Document ends in a newline that the body sent by the tab lacks, so chopped(1) takes it
        // off before the comparison.
        QCOMPARE(adds[0].data,
                 Document("<tour id='3'><point used='1' preset_index='5' timein_terval='10'/>"
                          "<point used='1' preset_index='2' timein_terval='10'/>"
                          "<point used='1' preset_index='9' timein_terval='10'/></tour>")
                     .chopped(1));
        // The row for tour 3 is checked after the tab has read the tours back from the camera,
        // which shows that the write was stored there.
        QVERIFY(p.Reloaded(fleet.Camera(0), kGetTour));
        QCOMPARE(p.Column(0), (QStringList { "0", "3" }));
        QCOMPARE(p.Column(1).last(), QString("5,2,9"));
        // Storing empties the list and closes the compose area, whereas Cancel above closed it and
        // kept the list.
        QVERIFY(p.In<QLineEdit>("lineEdit_presetList")->text().isEmpty());
        QVERIFY(p.In<QWidget>("widget")->isHidden());
    }

    void deleteAndCall()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { { 0, { 2 } }, { 4, { 5 } } }));
        SetSubTab(fleet, 1);
        TourTab p(fleet.Mac(0), &FormParamPtz::TourTab);
        QVERIFY(p.LoadTab());
        fleet.Camera(0).log().clear();
        // The Call button sends control command 29 with the tour id as its first value.
        p.RowButton(4, true)->click();
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(29, 4, 0) });
        fleet.Camera(0).log().clear();
        p.RowButton(4, false)->click();
        // The row is gone as soon as the click returns, before any reload is waited for.
        QCOMPARE(p.Column(0), QStringList { "0" });
        const QList<SimLogEntry> sent = PtzRequests(fleet.Camera(0));
        // PtzRequests also counts reads, so two entries mean that the reload has not reached the
        // camera yet: command 30 for tour 4 comes first, then its deletion.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].data, Control(30, 4, 0));
        QCOMPARE(sent[1].key, kDeleteTour);
        QCOMPARE(sent[1].data, Document("<tour id='4' />\n"));
        QVERIFY(p.Reloaded(fleet.Camera(0), kGetTour));
        // After the reload the table comes from the camera again, so a tour still stored there
        // would reappear here.
        QCOMPARE(p.Column(0), QStringList { "0" });
    }

    // No presets: nothing to list; another camera: rows, choosers and list go at once.
    void guardsAndAnotherCamera()
    {
        PageFleet fleet;
        // The empty list replaces the default presets 2, 5 and 9; without a preset neither the
        // list button nor the store button may be enabled.
        QVERIFY(StartWith(fleet, { { 0, { 2 } } }, {}));
        SetSubTab(fleet, 1);
        TourTab p(fleet.Mac(0), &FormParamPtz::TourTab);
        QVERIFY(p.LoadTab());
        QVERIFY(!p.In<QPushButton>("pushButton_persetIdAdd")->isEnabled());
        QVERIFY(!p.In<QPushButton>("pushButton_addTour")->isEnabled());
        // Setting the same camera again must keep its rows; just a different one clears them.
        p.tab()->SetMac(fleet.Mac(0));
        QCOMPARE(p.Column(0), QStringList { "0" });
        p.tab()->SetMac(QStringLiteral("00:00:00:00:00:99"));
        QVERIFY(p.Column(0).isEmpty());
        QCOMPARE(p.In<QComboBox>("comboBox_tourId")->count(), 0);
        QVERIFY(!p.In<QPushButton>("pushButton_addTour")->isEnabled());
    }
};

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PtzTourTabTest)
#include "ptz_tour_tab_test.moc"
