// The "Video Setup" page: its rules by table, then the page against simulated cameras: what a load
// asks and shows, what each change asks, what the two saves and the reset write.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/videocamera.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamvideo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// These strings are the keys under which a simulated camera logs a request, and also the keys that
// tests use to plant bodies and faults. A key ends before the channel and stream parameters, so
// those are checked in the entry's target instead, for example "&ch=0&stream=1&" in
// loadAsksAndShows.
const char kGet[] = "/cgi/media.cgi?get=video";
const char kSet[] = "/cgi/media.cgi?set=video";
const char kSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";
const char kReset[] = "/cgi/devicemanage.cgi?act=reset";
const char kResQuery[] = "/cgi/ability.cgi?ability=res";
// This key is a prefix of kRateRecommendQuery. A startsWith on it finds both forms of the
// question, which recommendedBitrate uses; an exact lookup finds just the plain form.
const char kRateQuery[] = "/cgi/ability.cgi?ability=framerate";
const char kRateRecommendQuery[] = "/cgi/ability.cgi?ability=framerate,recommend_vbitrate";
// The newest firmware that still counts as old: firmwareGate expects false for exactly this
// string, and recommendedBitrate uses it for a camera that is asked for frame rates alone.
const char kOldFirmware[] = "V1.0.3.22-build:20250308101721";
const char *const kPrologue = VideoCamera::kPrologue;

using Attrs = VideoCamera::Attrs;

QStringList Items(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The log keeps growing until a test clears it, so counts are relative to the last clear(). Check
// the size before using first() or last(), as an empty list has neither.
QList<SimLogEntry> Requests(SimCamera &camera, const QString &key)
{
    return camera.log().http(key);
}

// Every parameter write and device command the camera saw (keep-alives aside).
QStringList Writes(SimCamera &camera)
{
    QStringList writes;
    for (const SimLogEntry &e : camera.log().http()) {
        if ((e.key.contains("?set=") && !e.key.endsWith("=keep_alive")) || e.key.contains("?act=reset"))
            writes << e.key;
    }
    return writes;
}

// Returns the value from the first matching tag, or an empty string when the element or the
// attribute is absent, so the two cases look alike. The \b keeps "width" from matching inside
// "crop_width", since the underscore counts as a word character, and [^>]* keeps the search within
// one tag. Values must be in single quotes.
QString Attr(const QByteArray &xml, const char *element, const QString &name)
{
    const QRegularExpression re(QStringLiteral("<%1 [^>]*\\b%2='([^']*)'").arg(element, name));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

// The page under test together with a recorder for the message boxes it opens. The recorder is
// declared first, so it exists before the page is built and outlives it. Tests declare their fleet
// before the Page, so the page is also destroyed before the cameras it talks to.
struct Page
{
    // Construction alone must not count as a load: savesNeedALoad expects both saves to be refused
    // right after it. The page is really shown because isVisible() checks and simulated mouse
    // clicks need a visible widget.
    explicit Page(const QString &mac)
        : page(nullptr)
    {
        page.SetMac(mac);
        page.resize(1000, 800);
        page.show();
    }
    QComboBox *Combo(const char *name) { return PageWidget<QComboBox>(&page, name); }
    QLineEdit *Edit(const char *name) { return PageWidget<QLineEdit>(&page, name); }
    QWidget *Row(const char *name) { return PageWidget<QWidget>(&page, name); }
    QLabel *Label(const char *name) { return PageWidget<QLabel>(&page, name); }
    QSlider *Slider(const char *name) { return PageWidget<QSlider>(&page, name); }
    void Click(const char *name) { PageWidget<QPushButton>(&page, name)->click(); }
    // Asks for the parameters through the page's own signal, lets the event loop run for 30 ms,
    // and then waits for the page to report the load. The result has to be checked by the caller,
    // since nothing here fails the test.
    bool Load()
    {
        emit page.RequestParam();
        QTest::qWait(30);
        return WaitForLoad(page);
    }
    // Picks the item with this text as the user would.
    void Pick(const char *combo, const QString &text)
    {
        QComboBox *box = Combo(combo);
        const int index = box->findText(text);
        // On a missing text this records the failure but returns from Pick alone; the calling test
        // carries on, so later failures in it may just be consequences. Picking the text that is
        // already current changes no index and therefore triggers nothing, which is why tests
        // start from a different value.
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }
    MessageBoxRecorder boxes;
    FormParamVideo page;
};

} // namespace

// QtTest runs each private slot as a test, once per row where a matching _data slot exists. Tests
// build their own fleet and page, so logs, faults and boxes start fresh. The current camera and
// the ticks live in DeviceToolsApp and are shared by the whole process, so a test must not rely on
// what an earlier one left there.
class VideoPageTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the folder is there for every test and is removed at
    // the end of the run.
    QTemporaryDir m_public;

    // Cameras at the loopback indexes, with the standard abilities and change on top; all ticked,
    // the first current.
    static bool Start(PageFleet &fleet, const QList<int> &indexes,
                      const std::function<void(int, SimCameraConfig &)> &change = {})
    {
        // The standard setup runs before the test's change, so a change can override single
        // answers and leave the rest as they are. In the other order the setup could overwrite
        // what the test planted.
        const bool started = fleet.Start(indexes, [&](int position, SimCameraConfig &config) {
            VideoCamera::Setup(config);
            if (change)
                change(position, config);
        });
        // Mac(0) needs a started camera, so the current camera is chosen only on success. Callers
        // wrap Start in QVERIFY and stop there on false.
        if (started)
            DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        return started;
    }

private slots:
    // Runs before the first test, so code that looks up PUBLIC while pages and cameras are at work
    // finds the temporary folder and not a shared one of the machine.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // ---- Rules ----

    void defaultBitrate_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bitrate");
        // The rule works on the pixel count, with inclusive upper bounds: 704 x 576 is exactly
        // 405504 and still gives 500, while 405505 x 1 is one pixel more and gives 1000. In the
        // same way 1920 x 1080 is 2073600 and gives 3000, and one pixel more gives 4000. The "N x
        // 1" rows exist to hit such a border exactly.
        QTest::newRow("704 x 576") << 704 << 576 << 500;
        QTest::newRow("just above 405504") << 405505 << 1 << 1000;
        QTest::newRow("1280 x 720") << 1280 << 720 << 1000;
        QTest::newRow("1920 x 1080") << 1920 << 1080 << 3000;
        QTest::newRow("just above 2073600") << 2073601 << 1 << 4000;
        QTest::newRow("2560 x 1440") << 2560 << 1440 << 5000;
        QTest::newRow("just above 3584000") << 3584001 << 1 << 5000;
        QTest::newRow("3840 x 2160") << 3840 << 2160 << 6000;
        QTest::newRow("just above 6291456") << 6291457 << 1 << 6000;
        QTest::newRow("6291456") << 3072 << 2048 << 5000;
        // The product is 4294836225, which does not fit a signed 32-bit integer. Wrapped, it would
        // be -131071 and fall into the lowest step with 500, so the row demands that the product
        // is computed in a wider or unsigned type.
        QTest::newRow("65535 x 65535") << 65535 << 65535 << 6000;
    }
    void defaultBitrate()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // QTEST fetches the expected value from the named column itself, which is why "bitrate" is
        // not fetched above.
        QTEST(FormParamVideo::DefaultBitrate(width, height), "bitrate");
    }

    void firmwareGate_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same date, midnight") << QByteArray("V1.0.3.22-build:20250308000000") << false;
        QTest::newRow("same date, late") << QByteArray("V1.0.3.22-build:20250308235959") << false;
        QTest::newRow("the gate itself") << QByteArray(kOldFirmware) << false;
        QTest::newRow("next day") << QByteArray("V1.0.3.22-build:20250309000000") << true;
        QTest::newRow("1.0.3.23") << QByteArray("V1.0.3.23-build:20200101000000") << true;
        QTest::newRow("1.0.4.0") << QByteArray("V1.0.4.0-build:20200101000000") << true;
        QTest::newRow("no build part") << QByteArray("V1.0.4.0") << false;
        // 48 characters without a terminator: read within the field.
        QTest::newRow("full field") << QByteArray(48, '9') << false;
    }
    void firmwareGate()
    {
        QFETCH(QByteArray, version);
        DeviceSearchRecord record;
        // The zeroed record supplies the terminator for shorter versions, because the copy below
        // brings the characters alone.
        std::memset(&record, 0, sizeof record);
        // At most 48 bytes are copied. The "full field" row uses all of them, so no zero byte
        // remains and the reader must stop at the field's end by itself.
        std::memcpy(record.softwareVer, version.constData(), size_t(qMin(version.size(), 48)));
        QTEST(FormParamVideo::HasRecommendBitrate(record), "newer");
    }

    void streamItems_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<QStringList>("texts");
        const QStringList five { "Main Stream", "Sub Stream", "Third Stream", "Stream4", "Stream5" };
        // The expected number of items is one less than streamnum, capped at the five known names:
        // 4 gives three, 6 gives five and 9 still gives five. Both 0 and 1 give an empty list.
        QTest::newRow("0") << 0 << QStringList();
        QTest::newRow("1") << 1 << QStringList();
        QTest::newRow("4") << 4 << QStringList(five.mid(0, 3));
        QTest::newRow("6") << 6 << five;
        QTest::newRow("9") << 9 << five;
    }
    void streamItems()
    {
        QFETCH(int, streamnum);
        QStringList texts;
        int id = 0;
        for (const auto &item : FormParamVideo::StreamItems(streamnum)) {
            texts << item.first;
            // The ids must run 1, 2, 3 without gaps, because the id is what a save sends as
            // streamid: "Sub Stream" goes out as 2.
            QCOMPARE(item.second, ++id);
        }
        QTEST(texts, "texts");
    }

    void qualityValues_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QVector<quint32>>("values");
        // The values are multiples of ten, maximum / 10 - 1 of them and at most nine. So 100 gives
        // 10 to 90, 35 gives 3 - 1 = 2 values, and 19 gives 1 - 1 = 0. The two extreme rows check
        // that a huge maximum stays at nine entries and that a negative one gives none.
        QTest::newRow("100") << 100 << QVector<quint32> { 10, 20, 30, 40, 50, 60, 70, 80, 90 };
        QTest::newRow("19") << 19 << QVector<quint32>();
        QTest::newRow("35") << 35 << QVector<quint32> { 10, 20 };
        QTest::newRow("2147483647") << 2147483647 << QVector<quint32> { 10, 20, 30, 40, 50, 60, 70, 80, 90 };
        QTest::newRow("negative") << -100 << QVector<quint32>();
    }
    void qualityValues()
    {
        QFETCH(int, maximum);
        QTEST(FormParamVideo::QualityValues(maximum), "values");
    }

    void encoderSlots()
    {
        // 0xFF marks an unused slot and is skipped; it does not end the list, so the 2 behind it
        // is still found. Codes without a known meaning, such as the 7 in the next line, are
        // dropped as well.
        QCOMPARE(FormParamVideo::BitrateTypes({ 1, 0xFF, 2, 0xFF, 0xFF, 0xFF }), (QVector<quint32> { 1, 2 }));
        QCOMPARE(FormParamVideo::BitrateTypes({ 7, 2, 0xFF, 0xFF, 0xFF, 0xFF }), (QVector<quint32> { 2 }));
        QCOMPARE(FormParamVideo::BitrateTypes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), QVector<quint32>());
        QCOMPARE(FormParamVideo::Profiles({ 3, 0xFF, 1, 0xFF }), (QVector<quint32> { 3, 1 }));
        QCOMPARE(FormParamVideo::Profiles({ 0, 4, 2, 0xFF }), (QVector<quint32> { 2 }));
    }

    // ---- Loading ----

    void loadAsksAndShows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rateQueries");
        // The first item of a freshly filled combo box becomes current by itself. If it is the
        // stored resolution, one frame-rate question is enough; if the stored one is second,
        // selecting it is a further change and a second question is expected.
        QTest::newRow("stored resolution first") << 1920 << 1080 << 1;
        QTest::newRow("stored resolution second") << 1280 << 720 << 2;
    }
    void loadAsksAndShows()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rateQueries);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = VideoCamera::Body(
                1, {},
                { { 1, { { "width", QString::number(width) }, { "height", QString::number(height) } } } });
        }));
        SimCamera &camera = fleet.Camera(0);
        // Starting the fleet may already have caused traffic, so the log is emptied to count just
        // what this page asks.
        camera.log().clear();
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());

        QCOMPARE(Requests(camera, kGet).size(), 1);
        // The expected count equals the number of streams listed in comboBox_streamId below.
        QCOMPARE(Requests(camera, "/cgi/ability.cgi?ability=vi,venc,res,vbitrate,gov,quality").size(), 3);
        const QList<SimLogEntry> res = Requests(camera, kResQuery);
        QCOMPARE(res.size(), 1);
        QCOMPARE(res.first().data, QByteArray(kPrologue) + "<venc enc_type='1'></venc></root>");
        // The closing ampersand makes the match exact; without it "stream=1" would also fit a
        // stream number such as 10.
        QVERIFY(res.first().target.contains("&ch=0&stream=1&"));
        const QList<SimLogEntry> rates = Requests(camera, kRateRecommendQuery);
        QCOMPARE(rates.size(), rateQueries);
        // With two questions the last one must carry the stored resolution, since its answer is
        // the one that stays on the page.
        QCOMPARE(rates.last().data,
                 QByteArray(kPrologue) + "<venc width='" + QByteArray::number(width) + "' height='"
                     + QByteArray::number(height) + "'></venc></root>");
        // Filling the boxes fires the same change signals as a user's choice, so this guards
        // against a load that writes something back.
        QVERIFY(Writes(camera).isEmpty());

        QCOMPARE(Items(p.Combo("comboBox_streamId")),
                 QStringList({ "Main Stream", "Sub Stream", "Third Stream" }));
        QCOMPARE(Items(p.Combo("comboBox_encodeType")), QStringList({ "H.264", "MJPEG", "H.265" }));
        QCOMPARE(p.Combo("comboBox_encodeType")->currentText(), QString("H.264"));
        QCOMPARE(Items(p.Combo("comboBox_resolution")),
                 QStringList({ "1920 x 1080", "1280 x 720", "704 x 576" }));
        QCOMPARE(p.Combo("comboBox_resolution")->currentText(), QString("%1 x %2").arg(width).arg(height));
        // Each item carries its size in one number, the width in the low 16 bits and the height in
        // the high 16. For 1920 x 1080 that is 1920 + 1080 * 65536 = 70780800. The size is thus
        // read from the data, not parsed from the text, and neither side may exceed 65535.
        QCOMPARE(p.Combo("comboBox_resolution")->currentData().toUInt(),
                 quint32(width) | (quint32(height) << 16));
        QCOMPARE(Items(p.Combo("comboBox_profile")), QStringList({ "Baseline", "Main", "High" }));
        QCOMPARE(p.Combo("comboBox_profile")->currentText(), QString("Main"));
        QCOMPARE(Items(p.Combo("comboBox_bitrateType")), QStringList({ "CBR", "VBR" }));
        QCOMPARE(p.Combo("comboBox_bitrateType")->currentText(), QString("VBR"));
        QCOMPARE(p.Combo("comboBox_frameRate")->count(), 30);
        QCOMPARE(p.Combo("comboBox_frameRate")->currentText(), QString("25"));
        QCOMPARE(p.Edit("lineEdit_gop")->text(), QString("50"));
        // The stored bitrate must survive the frame-rate answers that arrive during the load.
        // Replacing it by a default or a recommendation is reserved for a later change of
        // resolution.
        QCOMPARE(p.Edit("lineEdit_bitrate")->text(), QString("4096"));
        QCOMPARE(p.Combo("comboBox_quality")->count(), 9);
        // The box shows a tenth of the camera's value: a stored 60 appears as 6 and goes back as
        // 60, as encodingSave checks.
        QCOMPARE(p.Combo("comboBox_quality")->currentText(), QString("6"));
        // The quality applies to VBR, which is the stored type here. With CBR the box stays
        // visible but is disabled, as changesAskAndShow checks.
        QVERIFY(p.Combo("comboBox_quality")->isEnabled());
        QCOMPARE(p.Label("label_bitrateTip")->text(), QString("(64-8192)kbps"));
        QVERIFY(p.Label("label_gopTip")->text().startsWith("(1-150)frame"));
        QVERIFY(p.Row("widget_src_reso")->isHidden());
        QCOMPARE(p.boxes.count(), 0);
    }

    // Firmware up to the gate asks for frame rates only and offers the default bitrate; newer
    // firmware asks for the recommendation too and offers its maximum.
    void recommendedBitrate_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("bitrate");
        QTest::newRow("the gate") << QString(kOldFirmware) << QString(kRateQuery) << "3000";
        QTest::newRow("newer") << "V1.0.3.23-build:20200101000000" << QString(kRateRecommendQuery) << "2048";
    }
    void recommendedBitrate()
    {
        QFETCH(QString, firmware);
        QFETCH(QString, query);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            config.firmware = firmware;
            // The camera starts at 1280 x 720 so that picking 1920 x 1080 below is a real change.
            // Were it stored already, the pick would send no question and the bitrate would stay
            // at 4096.
            config.fixtureBodies[kGet]
                = VideoCamera::Body(1, {}, { { 1, { { "width", "1280" }, { "height", "720" } } } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_bitrate")->text(), QString("4096"));
        fleet.Camera(0).log().clear();
        p.Pick("comboBox_resolution", "1920 x 1080");
        // Selecting by the common prefix catches either form of the question. A size of 1
        // therefore shows that exactly one went out, and the key comparison then shows which one.
        const QList<SimLogEntry> rates = fleet.Camera(0).log().select(
            [](const SimLogEntry &e) { return e.key.startsWith(QLatin1String(kRateQuery)); });
        QCOMPARE(rates.size(), 1);
        QCOMPARE(rates.first().key, query);
        // For 1920 x 1080 the old firmware gets 3000, the same figure that DefaultBitrate gives
        // for this size. The newer one gets 2048 from the camera's recommendation.
        QTEST(p.Edit("lineEdit_bitrate")->text(), "bitrate");
    }

    // Only a single range the list can hold replaces the frame rates (and then the bitrate).
    void frameRateAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("items"); // empty: unchanged
        QTest::addColumn<QString>("current");
        // The stored rate of 30 is no longer in a list of 1 to 25, so the nearest end, 25, becomes
        // current.
        QTest::newRow("1 to 25, stored 30")
            << QByteArray("<framerate min='1' max='25'/>") << QStringList { "1", "25" } << "25";
        QTest::newRow("two ranges") << QByteArray(
            "<framerate min='1' max='25'/><framerate min='1' max='15'/>")
                                    << QStringList() << "";
        QTest::newRow("1 to 1000000")
            << QByteArray("<framerate min='1' max='1000000'/>") << QStringList() << "";
        QTest::newRow("-5 to 30") << QByteArray("<framerate min='-5' max='30'/>") << QStringList() << "";
    }
    void frameRateAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, items);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = VideoCamera::Body(1, {}, { { 1, { { "fr_numerator", "30" } } } });
            // Two ranges: the overlay's two "framerate" elements replace the stream's one.
            config.abilityAnswers["1280x720"] = answer;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The planted answer is keyed to 1280x720, while the load asks about the stored size and
        // gets the standard 30 rates. The effect of the answer can therefore be seen separately
        // after the pick.
        QCOMPARE(p.Combo("comboBox_frameRate")->count(), 30);
        // 1234 is neither the stored bitrate nor a recommended one, so it works as a marker: if it
        // is still there after the pick, the answer was ignored as a whole.
        p.Edit("lineEdit_bitrate")->setText("1234");
        p.Pick("comboBox_resolution", "1280 x 720");
        QCOMPARE(p.boxes.count(), 0);
        if (items.isEmpty()) {
            QCOMPARE(p.Combo("comboBox_frameRate")->count(), 30);
            QCOMPARE(p.Combo("comboBox_frameRate")->currentText(), QString("30"));
            // An answer that is turned down must change nothing at all: neither the list, nor the
            // current rate, nor the bitrate that would normally follow it. It also opens no
            // message box.
            QCOMPARE(p.Edit("lineEdit_bitrate")->text(), QString("1234"));
        } else {
            const QStringList shown = Items(p.Combo("comboBox_frameRate"));
            QCOMPARE(shown.size(), 25);
            QCOMPARE(shown.first(), items.first());
            QCOMPARE(shown.last(), items.last());
            QTEST(p.Combo("comboBox_frameRate")->currentText(), "current");
            QCOMPARE(p.Edit("lineEdit_bitrate")->text(), QString("2048"));
        }
    }

    // An answer with more resolutions than the list holds fills 24.
    void thirtyResolutions()
    {
        PageFleet fleet;
        QList<QPair<int, int>> sizes;
        // Gives thirty different sizes, each 16 x 8 smaller than the one before, so the position
        // of an entry can be told from its text.
        for (int i = 0; i < 30; ++i)
            sizes << qMakePair(1920 - 16 * i, 1080 - 8 * i);
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            config.abilityAnswers["enc_type=1"] = VideoCamera::ResList(1, sizes);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Combo("comboBox_resolution")->count(), 24);
        // The last of the 24 entries has index 23: 1920 - 16 * 23 = 1552 and 1080 - 8 * 23 = 896.
        // So the first 24 sizes are kept in order and the rest are left out.
        QCOMPARE(p.Combo("comboBox_resolution")->itemText(23), QString("1552 x 896"));
    }

    // What a change asks for, and what it shows.
    void changesAskAndShow()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        SimCamera &camera = fleet.Camera(0);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());

        auto count = [&](const char *key) { return Requests(camera, key).size(); };
        camera.log().clear();
        p.Pick("comboBox_encodeType", "MJPEG");
        QCOMPARE(count(kResQuery), 1);
        // The bound allows no question or one: what matters is that switching the encoder does not
        // ask several times while the resolution list is being refilled.
        QVERIFY(count(kRateRecommendQuery) <= 1);
        QCOMPARE(Requests(camera, kResQuery).first().data,
                 QByteArray(kPrologue) + "<venc enc_type='2'></venc></root>");
        QVERIFY(p.Row("widget_profile")->isHidden());
        QVERIFY(p.Row("widget_gop")->isHidden());
        QVERIFY(p.Row("widget_bitrate")->isHidden());
        QVERIFY(!p.Combo("comboBox_bitrateType")->isHidden());
        QVERIFY(!p.Combo("comboBox_quality")->isHidden());
        // isHidden() tells just whether the widget itself was hidden. isVisible() also requires
        // all its parents to be shown, so this catches a quality box that vanished together with a
        // hidden row.
        QVERIFY(p.Combo("comboBox_quality")->isVisible());

        p.Pick("comboBox_encodeType", "H.264");
        QVERIFY(!p.Row("widget_profile")->isHidden());
        QVERIFY(!p.Row("widget_gop")->isHidden());
        QVERIFY(!p.Row("widget_bitrate")->isHidden());

        camera.log().clear();
        p.Pick("comboBox_resolution", "704 x 576");
        // A new resolution changes the possible frame rates but not the list of resolutions, so
        // that list must not be asked for again.
        QCOMPARE(count(kResQuery), 0);
        QCOMPARE(count(kRateRecommendQuery), 1);

        p.Pick("comboBox_bitrateType", "CBR");
        QVERIFY(!p.Combo("comboBox_quality")->isEnabled());
        p.Pick("comboBox_bitrateType", "VBR");
        QVERIFY(p.Combo("comboBox_quality")->isEnabled());

        // H.265 offers VBR and Main only: a stored CBR / High leaves the first item current.
        p.Pick("comboBox_encodeType", "H.265");
        // The page had CBR current until now. The lists are rebuilt from what H.265 offers, and a
        // value that is not among them must not be carried over.
        QCOMPARE(Items(p.Combo("comboBox_bitrateType")), QStringList({ "VBR" }));
        QCOMPARE(Items(p.Combo("comboBox_profile")), QStringList({ "Main" }));
        QVERIFY(Writes(camera).isEmpty());
    }

    // A stored bit-rate type or profile the encoder does not offer leaves the first item current;
    // a stored quality of 100 selects the last item.
    void unofferedStoredValues()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = VideoCamera::Body(
                1, {}, { { 1, { { "br_type", "5" }, { "profiles", "7" }, { "qulity", "100" } } } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Combo("comboBox_bitrateType")->currentIndex(), 0);
        QCOMPARE(p.Combo("comboBox_profile")->currentIndex(), 0);
        QCOMPARE(p.Combo("comboBox_quality")->currentText(), QString("9"));
    }

    void checkEncodeParam()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        struct Case
        {
            const char *gop;
            const char *bitrate;
            bool passes;
            const char *gopAfter;
            const char *bitrateAfter;
        };
        // The cases share one page, so both fields are set anew for each. GOP passes from 1 to 128
        // and the bitrate from 64 to 8192, ends included. A rejected field returns to its loaded
        // value, 50 or 4096, while the other field keeps what was typed: with "10" and "63" the
        // GOP stays 10.
        const Case cases[] = {
            { "0", "1000", false, "50", "1000" },   { "129", "1000", false, "50", "1000" },
            { "", "1000", false, "50", "1000" },    { "1", "1000", true, "1", "1000" },
            { "128", "1000", true, "128", "1000" }, { "10", "63", false, "10", "4096" },
            { "10", "8193", false, "10", "4096" },  { "10", "64", true, "10", "64" },
            { "10", "8192", true, "10", "8192" },   { "10", "", false, "10", "4096" },
        };
        for (const Case &c : cases) {
            p.Edit("lineEdit_gop")->setText(c.gop);
            p.Edit("lineEdit_bitrate")->setText(c.bitrate);
            QCOMPARE(p.page.CheckEncodeParam(), c.passes);
            QCOMPARE(p.Edit("lineEdit_gop")->text(), QString(c.gopAfter));
            QCOMPARE(p.Edit("lineEdit_bitrate")->text(), QString(c.bitrateAfter));
        }
    }

    // Without a bitrate range nothing passes: before a load, and for a stream the camera gives none.
    void noBitrateRange()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // Moves the range to another stream, so the answer stays well-formed but has nothing
            // for stream 1. If the text to replace were no longer in the standard answer, nothing
            // would change, 64 would pass and the last check would fail.
            config.abilityAnswers["stream=1"].replace("<vbitrate stream='1'", "<vbitrate stream='2'");
        }));
        Page p(fleet.Mac(0));
        // Both values would pass on a loaded standard camera, so a refusal can come just from the
        // missing range.
        p.Edit("lineEdit_gop")->setText("10");
        p.Edit("lineEdit_bitrate")->setText("64");
        QVERIFY(!p.page.CheckEncodeParam());
        QVERIFY(p.Load());
        // The load has overwritten the field, so the valid value is entered again before the
        // second check.
        p.Edit("lineEdit_bitrate")->setText("64");
        QVERIFY(!p.page.CheckEncodeParam());
    }

    // ---- Saves ----

    // The encoding save writes the current camera only, the chosen stream with the page's values,
    // and reads it back.
    void encodingSave()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int, SimCameraConfig &config) {
            // Raising the limit lets 70000 through the page's check. The number is above 65535 on
            // purpose: cut to 16 bits it would be saved as 4464.
            config.abilityAnswers["stream=1"].replace("max='8192'", "max='100000'");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Pick("comboBox_profile", "High");
        // The resolution has to be picked before the frame rate and the bitrate. Its answer
        // refills the rate list and puts a new bitrate in the field, so in the reverse order the
        // 20 and the 70000 could be lost.
        p.Pick("comboBox_resolution", "1280 x 720");
        p.Pick("comboBox_frameRate", "20");
        p.Pick("comboBox_bitrateType", "CBR");
        p.Edit("lineEdit_gop")->setText("60");
        p.Edit("lineEdit_bitrate")->setText("70000");
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Click("pushButton_save_encode");
        // The tip is checked without waiting, so the write has to be finished by the time click()
        // returns.
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Configuration success!"));

        const QList<SimLogEntry> all = fleet.Camera(0).log().http();
        QList<SimLogEntry> relevant;
        for (const SimLogEntry &e : all) {
            if (e.key == kSet || e.key == kGet)
                relevant << e;
        }
        // The log also holds other requests, such as the ability questions of the reload, so just
        // the record's own write and read are kept. There must be one of each, the write first;
        // otherwise the page would show the state before the save.
        QCOMPARE(relevant.size(), 2);
        QCOMPARE(relevant[0].key, QString(kSet));
        QCOMPARE(relevant[1].key, QString(kGet));
        const QByteArray body = relevant[0].data;
        // Attr reads the first match, so the checks below are meaningful only if the body has a
        // single stream element.
        QCOMPARE(body.count("<venc "), 1);
        QCOMPARE(Attr(body, "video", "ch"), QString("0"));
        QCOMPARE(Attr(body, "venc", "streamid"), QString("1"));
        QCOMPARE(Attr(body, "venc", "enc_type"), QString("1"));
        QCOMPARE(Attr(body, "venc", "profiles"), QString("3"));
        QCOMPARE(Attr(body, "venc", "width"), QString("1280"));
        QCOMPARE(Attr(body, "venc", "height"), QString("720"));
        QCOMPARE(Attr(body, "venc", "keyinterval"), QString("60"));
        QCOMPARE(Attr(body, "venc", "fr_numerator"), QString("20"));
        QCOMPARE(Attr(body, "venc", "br_type"), QString("1"));
        QCOMPARE(Attr(body, "venc", "bitrate"), QString("70000"));
        // CBR has disabled the quality box, yet its value is still sent, so the stored quality is
        // not lost by saving with CBR.
        QCOMPARE(Attr(body, "venc", "qulity"), QString("60"));
        // The second camera is ticked as well, but ticks do not matter for this save.
        QVERIFY(Writes(fleet.Camera(1)).isEmpty());

        // The same save is repeated with the camera rejecting the write. The failure is reported
        // by the red tip alone, so no message box may have appeared by the end.
        fleet.Camera(0).setFault(kSet, *SimFault::parse("code:532274"));
        p.Click("pushButton_save_encode");
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Configuration failure!"));
        QCOMPARE(p.Label("label_tipMessage")->styleSheet(),
                 QString("#label_tipMessage{color:rgb(255,0,0);}"));
        QCOMPARE(p.boxes.count(), 0);
    }

    // A failed write whose read-back fails later than the tip's delay: the tip is still there when
    // the box about the read-back opens and runs its event loop.
    void saveTipOutlivesASlowReadBack()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).setFault(kSet, *SimFault::parse("code:532274"));
        // The read-back fails 300 ms after the time at which the tip would normally be reset, so a
        // timer started at the write would already be due when the box opens.
        const QString delay = QString::number(ParamPage::kTipResetMs + 300);
        fleet.Camera(0).queueFaults(kGet, { *SimFault::parse("delay:" + delay + "+code:532225") });
        QString tipAtBox;
        // The wait inside the hook lets overdue timers fire, as they would while a real box is
        // open, and the tip is read after that. If no box opened, tipAtBox would stay empty and
        // the comparison would fail.
        SetMessageBoxHook([&](const QString &, const QString &, int, QWidget *) {
            QTest::qWait(100); // the box's own event loop
            tipAtBox = p.Label("label_tipMessage")->text();
            return 0;
        });
        p.Click("pushButton_save_encode");
        QCOMPARE(tipAtBox, QString("Configuration failure!"));
        // A rejected write must not be tried a second time.
        QCOMPARE(Requests(fleet.Camera(0), kSet).size(), 1);
    }

    // The input save writes every ticked camera the same body, then the page reads again.
    void inputSave()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 },
                      [](int, SimCameraConfig &config) { config.capabilities["sys_cap_sensorcrop"] = "1"; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QSlider *cropX = p.Slider("horizontalSlider_cropX");
        QVERIFY(cropX->isVisible());
        // At a fixed width of 256 pixels a click in the middle lands on x = 128, half the way, and
        // must give the value 128. The short wait lets the layout apply the width first. It also
        // shows that a click jumps to the position and does not move by a page step.
        cropX->setFixedWidth(256);
        QTest::qWait(20);
        QTest::mouseClick(cropX, Qt::LeftButton, {}, QPoint(cropX->width() / 2, cropX->height() / 2));
        QCOMPARE(p.Label("label_cropXTip")->text(), QString("128"));
        p.Pick("comboBox_rotate", QString::fromUtf8("180°"));
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Click("pushButton_save_vi");
        QCOMPARE(p.Label("label_tipMessageVi")->text(), QString("Configuration success!"));
        const QList<SimLogEntry> a = Requests(fleet.Camera(0), kSet);
        const QList<SimLogEntry> b = Requests(fleet.Camera(1), kSet);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        // Both cameras get the values of the page, which were loaded from the current one. Input
        // settings of the second camera are thus overwritten, not merged.
        QCOMPARE(a.first().data, b.first().data);
        QCOMPARE(Attr(a.first().data, "video", "crop_width"), QString("128"));
        QCOMPARE(Attr(a.first().data, "video", "rotate"), QString("2"));
        QCOMPARE(Attr(a.first().data, "venc", "streamid"), QString("1"));
        QCOMPARE(a.first().data.count("<venc "), 1);
        // The reload goes on after click() has returned, so it is polled for. The next save must
        // wait for IsLoaded(), because without a finished load it would be refused.
        QTRY_COMPARE(Requests(fleet.Camera(0), kGet).size(), 1);
        QTRY_VERIFY(p.page.IsLoaded());

        // Just the second camera rejects the write. One failure is enough to turn the common tip
        // into a failure, while the status is reported for the MAC that failed and not for the
        // first camera.
        fleet.Camera(1).setFault(kSet, *SimFault::parse("code:532274"));
        p.Click("pushButton_save_vi");
        QCOMPARE(p.Label("label_tipMessageVi")->text(), QString("Configuration failure!"));
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList({ "ShowConfigureStatus 1 " + fleet.Mac(1) }));
    }

    // Values outside the page's lists and ranges go back as loaded unless the user changes them.
    void valuesKeptAsLoaded()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            config.capabilities["sys_cap_sensorcrop"] = "1";
            config.capabilities["sys_cap_video_pal_ntsc"] = "1";
            // A system of 0 is not in the page's list, and a crop height of 300 lies above the
            // slider's maximum of 256. Both are values the widgets cannot express by themselves.
            config.fixtureBodies[kGet]
                = VideoCamera::Body(1, { { "system", "0" }, { "crop_height", "300" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The unknown value is appended as an item of its own, so it can be current without being
        // turned into PAL or NTSC.
        QCOMPARE(Items(p.Combo("comboBox_system")), QStringList({ "PAL", "NTSC", "0" }));
        QCOMPARE(p.Combo("comboBox_system")->currentText(), QString("0"));
        // The slider stops at 256 although 300 was loaded. The save below must still send 300, so
        // it cannot simply take the slider's value; a crop the user did not touch would otherwise
        // change.
        QCOMPARE(p.Slider("horizontalSlider_cropY")->value(), 256);
        // Changes one other value, so the body shows a new rotation next to the two values that
        // have to stay as loaded.
        p.Pick("comboBox_rotate", QString::fromUtf8("90°"));
        p.Click("pushButton_save_vi");
        const QByteArray first = Requests(fleet.Camera(0), kSet).last().data;
        QCOMPARE(Attr(first, "video", "system"), QString("0"));
        QCOMPARE(Attr(first, "video", "crop_height"), QString("300"));
        QCOMPARE(Attr(first, "video", "rotate"), QString("1"));
        // The log was not cleared, so the two reads are the first load and the reload after the
        // save.
        QTRY_COMPARE(Requests(fleet.Camera(0), kGet).size(), 2);
        QTRY_VERIFY(p.page.IsLoaded());

        p.Pick("comboBox_system", "NTSC");
        p.Click("pushButton_save_vi");
        // Once the user picks an item, its value wins over the loaded one: NTSC is sent as 2.
        QCOMPARE(Attr(Requests(fleet.Camera(0), kSet).last().data, "video", "system"), QString("2"));
    }

    // ---- Rows shown by the camera's records ----

    void visibility_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("capabilityRecord");
        QTest::addColumn<Attrs>("caps");
        QTest::addColumn<QString>("shown"); // of rotate, mirror, vi, crop, system
        const Attrs none;
        // Without a capability record, the model or the platform decides about rotation: an RZM
        // model and platform 26 lose it, a plain camera keeps it. Crop is shown in these cases and
        // the video system is not.
        QTest::newRow("RZM without capability record")
            << "IPC-RZM100" << 1 << false << none << "mirror vi crop";
        QTest::newRow("platform 26 without capability record")
            << "IPC-B2040" << 26 << false << none << "mirror vi crop";
        QTest::newRow("plain without capability record")
            << "IPC-B2040" << 1 << false << none << "rotate mirror vi crop";
        // With rotation and mirror off and no crop offered, the input group has nothing left in it
        // and is hidden as a whole; the video system row does not depend on it.
        QTest::newRow("rotation and mirror 0") << "IPC-B2040" << 1 << true
                                               << Attrs { { "sys_cap_rotate", "0" },
                                                          { "sys_cap_mirror", "0" },
                                                          { "sys_cap_video_pal_ntsc", "1" } }
                                               << "system";
        // The same RZM model now shows rotation, because an existing capability record takes
        // precedence over the model name.
        QTest::newRow("rotation only")
            << "IPC-RZM100" << 1 << true << Attrs { { "sys_cap_rotate", "1" }, { "sys_cap_mirror", "0" } }
            << "rotate vi system";
        QTest::newRow("no video system")
            << "IPC-B2040" << 1 << true << Attrs { { "sys_cap_video_pal_ntsc", "0" } } << "rotate mirror vi";
        QTest::newRow("crop and video system")
            << "IPC-B2040" << 1 << true
            << Attrs { { "sys_cap_sensorcrop", "1" }, { "sys_cap_video_pal_ntsc", "1" } }
            << "rotate mirror vi crop system";
    }
    void visibility()
    {
        QFETCH(QString, model);
        QFETCH(int, platform);
        QFETCH(bool, capabilityRecord);
        QFETCH(Attrs, caps);
        QFETCH(QString, shown);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            config.model = model;
            config.fixtureBodies[kSysInfo] = VideoCamera::SysInfo(1, 4, platform);
            for (auto it = caps.begin(); it != caps.end(); ++it)
                config.capabilities[it.key()] = it.value();
            if (!capabilityRecord) {
                // The old firmware and the unanswered capability question together make the camera
                // one without a capability record.
                config.firmware = "V1.0.3.3-build:20240607154401";
                config.missingKinds << "/cgi/ability.cgi?ability=sys_cap_all";
            }
        }));
        Page p(fleet.Mac(0));
        // The second pass reloads through the refresh button and checks the same rows again, so
        // visibility must follow from the records alone and not from what was shown before.
        for (int load = 0; load < 2; ++load) {
            if (load == 1) {
                fleet.Camera(0).log().clear();
                p.Click("pushButton_refresh_vi");
                QTRY_COMPARE(Requests(fleet.Camera(0), kGet).size(), 1);
            }
            QVERIFY(p.Load());
            QStringList visible;
            const QList<QPair<QString, const char *>> rows { { "rotate", "widget_rotate" },
                                                             { "mirror", "widget_mirror" },
                                                             { "vi", "groupBox_vi" },
                                                             { "crop", "widget_cropImage" },
                                                             { "system", "widget_system" } };
            for (const auto &row : rows) {
                // isHidden() is used so that a row is judged by its own state. A row inside a
                // hidden group is not visible either way, and isVisible() would not tell whether
                // it was hidden itself.
                if (!p.Row(row.second)->isHidden())
                    visible << row.first;
            }
            // The texts are joined in the order of the table above, so the "shown" column has to
            // name the rows in that order too.
            QCOMPARE(visible.join(' '), shown);
        }
        QVERIFY(p.Row("groupBox_chn")->isHidden());
    }

    // Four channels: the list names them from 1; a channel shows and saves its own element.
    void channels()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // Start has already run the standard setup with the default channel count, so it runs
            // again to build the answers for four channels.
            config.channelCount = 4;
            VideoCamera::Setup(config);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Row("groupBox_chn")->isHidden());
        QCOMPARE(Items(p.Combo("comboBox_chn")), QStringList({ "1", "2", "3", "4" }));
        QCOMPARE(p.Edit("lineEdit_gop")->text(), QString("50"));
        fleet.Camera(0).log().clear();
        p.Pick("comboBox_chn", "3");
        // The mark is dropped at once when the channel changes. Until the new read has finished, a
        // save would otherwise send the old channel's values to the new one.
        QVERIFY(!p.page.IsLoaded());
        QTRY_VERIFY(p.page.IsLoaded());
        QCOMPARE(Requests(fleet.Camera(0), kGet).size(), 1);
        // The simulated channels differ in this value, 50 for the first and 52 for the third, so
        // the check shows that the right element was taken.
        QCOMPARE(p.Edit("lineEdit_gop")->text(), QString("52"));
        p.Click("pushButton_save_encode");
        // The list counts from 1 and the camera from 0, so "3" is saved as channel 2.
        QCOMPARE(Attr(Requests(fleet.Camera(0), kSet).last().data, "video", "ch"), QString("2"));
        QCOMPARE(Attr(Requests(fleet.Camera(0), kSet).last().data, "venc", "keyinterval"), QString("52"));
    }

    // Two channels, an answer with channel 1's element only: channel 2 is a failed read, shown
    // as one, and neither save writes anything for it.
    void missingChannelIsAFailedRead()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // The planted bodies are removed so that the answers come from the fixture folder,
            // whose path is a string literal set at build time.
            config.fixtureBodies.remove(kSysInfo);
            config.fixtureBodies.remove(kGet);
            config.fixtureDirs << QStringLiteral(QUORVEX_MISSING_CHANNEL_FIXTURES);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(Items(p.Combo("comboBox_chn")), QStringList({ "1", "2" }));
        fleet.Camera(0).log().clear();
        p.Pick("comboBox_chn", "2");
        // The first load succeeded because channel 1 is present. Choosing the channel without an
        // element must give exactly one box and one read, with no repeated attempts.
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(Requests(fleet.Camera(0), kGet).size(), 1);
        QVERIFY(!p.page.IsLoaded());
        p.Click("pushButton_save_encode");
        p.Click("pushButton_save_vi");
        // A write that was wrongly sent gets time to reach the log before its absence is checked.
        QTest::qWait(50);
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Failed to get parameters!"));
        QCOMPARE(p.Label("label_tipMessageVi")->text(), QString("Failed to get parameters!"));
        QVERIFY(Writes(fleet.Camera(0)).isEmpty());

        // The way back: the channel box still works, the failed channel's fields stay blank.
        QVERIFY(p.Combo("comboBox_chn")->isEnabled());
        QCOMPARE(p.Combo("comboBox_chn")->currentText(), QString("2"));
        // Blank and disabled fields keep channel 1's values from being taken for those of channel
        // 2.
        QVERIFY(!p.Edit("lineEdit_gop")->isEnabled());
        QCOMPARE(p.Edit("lineEdit_gop")->text(), QString());
        QTest::keyClick(p.Combo("comboBox_chn"), Qt::Key_Up); // channel 1, as the keyboard picks it
        QCOMPARE(p.Combo("comboBox_chn")->currentText(), QString("1"));
        QTRY_VERIFY(p.page.IsLoaded());
        QVERIFY(p.Edit("lineEdit_gop")->isEnabled());
        QCOMPARE(p.Edit("lineEdit_gop")->text(), QString("50"));
        p.Click("pushButton_save_encode");
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Configuration success!"));
        QCOMPARE(Attr(Requests(fleet.Camera(0), kSet).last().data, "video", "ch"), QString("0"));
        // Still the one box from the failed read: neither the refused saves nor the way back to
        // channel 1 open another.
        QCOMPARE(p.boxes.count(), 1);
    }

    // The sub stream shows its stored values without reading the record again.
    void subStream()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).log().clear();
        p.Pick("comboBox_streamId", "Sub Stream");
        // One read of the record holds all streams, so changing the stream takes the stored values
        // from memory and asks just for the abilities that depend on it.
        QCOMPARE(Requests(fleet.Camera(0), kGet).size(), 0);
        QCOMPARE(Items(p.Combo("comboBox_resolution")), QStringList({ "640 x 360", "352 x 288" }));
        QCOMPARE(p.Combo("comboBox_resolution")->currentText(), QString("640 x 360"));
        QCOMPARE(p.Edit("lineEdit_gop")->text(), QString("30"));
        QCOMPARE(p.Edit("lineEdit_bitrate")->text(), QString("512"));
        QCOMPARE(p.Combo("comboBox_frameRate")->currentText(), QString("15"));
        QCOMPARE(p.Combo("comboBox_bitrateType")->currentText(), QString("CBR"));
        QVERIFY(!p.Combo("comboBox_quality")->isEnabled());
        QVERIFY(Requests(fleet.Camera(0), kResQuery).first().target.contains("&stream=2&"));
        QVERIFY(Writes(fleet.Camera(0)).isEmpty());
        // Unlike a change of channel, a change of stream keeps the loaded mark, so a save is
        // possible right away.
        QVERIFY(p.page.IsLoaded());
        p.Click("pushButton_save_encode");
        QCOMPARE(Attr(Requests(fleet.Camera(0), kSet).last().data, "venc", "streamid"), QString("2"));
    }

    // ---- Reset ----

    void reset()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Click("pushButton_reset");
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Configuration success!"));
        // The reset goes to every ticked camera, unlike the encoding save, which goes to the
        // current one alone.
        for (int i = 0; i < 2; ++i) {
            const QList<SimLogEntry> resets = Requests(fleet.Camera(i), kReset);
            QCOMPARE(resets.size(), 1);
            QCOMPARE(resets.first().command, 702);
            QVERIFY(resets.first().data.contains("<reset filter='' module='3' reboot='0' />"));
        }
        // The values on the page are outdated after a reset, so the current camera is read again;
        // that happens after the click and is polled for.
        QTRY_COMPARE(Requests(fleet.Camera(0), kGet).size(), 1);
        QCOMPARE(p.boxes.count(), 0);

        // With nothing ticked the user gets a request to choose a device, and this is the first
        // box of the test.
        DeviceToolsApp::SetAllChecked(false);
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Please check the device!"));

        // The current camera is not logged in: nothing goes out, though another one is ticked.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        // Camera 1 is logged in and ticked again, so a reset could reach it if the ticks alone
        // decided.
        DeviceToolsApp::SetAllChecked(true);
        p.page.SetMac(fleet.Mac(offline));
        fleet.Camera(1).log().clear();
        p.Click("pushButton_reset");
        // Gives a wrongly sent reset time to arrive. The log was cleared above because the first
        // reset is still recorded in it.
        QTest::qWait(50);
        QVERIFY(Requests(fleet.Camera(1), kReset).isEmpty());
        QCOMPARE(p.boxes.count(), 1);
    }

    // ---- The loaded mark ----

    void savesNeedALoad()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }));
        Page p(fleet.Mac(0));
        // Clearing both tips first ensures that an old message cannot pass for a new refusal. The
        // logs are not cleared, so each call also confirms that no write has gone out since the
        // start of the test; it can be used only until the first save succeeds.
        auto refused = [&]() {
            p.Label("label_tipMessage")->clear();
            p.Label("label_tipMessageVi")->clear();
            p.Click("pushButton_save_encode");
            p.Click("pushButton_save_vi");
            QTest::qWait(30);
            return p.Label("label_tipMessage")->text() == "Failed to get parameters!"
                && p.Label("label_tipMessageVi")->text() == "Failed to get parameters!"
                && Requests(fleet.Camera(0), kSet).isEmpty() && Requests(fleet.Camera(1), kSet).isEmpty();
        };
        QVERIFY(refused()); // before any load

        // A rejected read must leave the page unmarked. The box announces the end of the attempt,
        // so it is waited for before the saves are tried.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:532225"));
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QVERIFY(refused());
        fleet.Camera(0).clearFaults();

        QVERIFY(p.Load());
        // The fields still hold the first camera's values. Without dropping the mark on a change
        // of camera, a save would write them to the second one.
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(refused());

        p.page.SetMac(fleet.Mac(0));
        // Here the record itself can be read and the later question about resolutions breaks off.
        // A load counts only when all its parts have arrived, so this one must not set the mark.
        fleet.Camera(0).setFault(kResQuery, *SimFault::parse("close"));
        // Boxes from the earlier failures are still counted, so the check is for exactly one more.
        const int boxes = p.boxes.count();
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), boxes + 1);
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(refused());

        fleet.Camera(0).clearFaults();
        // The refresh button has to work from the failed state, as the way for a user to get the
        // page loaded and saving possible again.
        p.Click("pushButton_refresh_encode");
        QTRY_VERIFY(p.page.IsLoaded());
        p.Click("pushButton_save_encode");
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Configuration success!"));
        // This covers the whole test: one write in total, so none of the refused saves was sent
        // late.
        QCOMPARE(Requests(fleet.Camera(0), kSet).size(), 1);
    }
};

// Creates the QApplication that widgets need and runs the slots. The generated moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(VideoPageTest)
#include "video_page_test.moc"
