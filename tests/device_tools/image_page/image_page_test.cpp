// The "Image Setup" page: its form and sections offscreen, then against simulated cameras on
// 127.0.0.2 and .3: what a load reads, what each change writes at once, the loaded mark, the
// reset, the channels and the day-and-night controls.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/tickwatch.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/widgets/lockerbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// These strings are keys as well as request paths: the simulated camera's fixture bodies, faults
// and log entries are all looked up by them, so they have to match the requests exactly.
const char kImgGet[] = "/cgi/media.cgi?get=img";
const char kImgSet[] = "/cgi/media.cgi?set=img";
const char kIspGet[] = "/cgi/media.cgi?get=isp";
const char kAeGet[] = "/cgi/media.cgi?get=ae";
const char kSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";
const char kRtspGet[] = "/cgi/network.cgi?get=rtsp";
const char kReset[] = "/cgi/devicemanage.cgi?act=reset";
// Opens a body but does not close it; the users of this constant append the closing root tag
// themselves.
const char kPrologue[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";

using Attrs = QMap<QString, QString>;

// An element with the attributes of base, changes on top.
QByteArray Element(const QString &head, Attrs base, const Attrs &changes)
{
    // Entries in changes replace those of base or add new ones. QMap keeps its keys sorted, so the
    // attributes come out in alphabetical order and not in the order they were written in the
    // test. Attributes that must come first, such as the channel, are passed within head.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        base[it.key()] = it.value();
    QString element = QLatin1Char('<') + head;
    for (auto it = base.begin(); it != base.end(); ++it)
        element += QStringLiteral(" %1=\"%2\"").arg(it.key(), it.value());
    return element.toUtf8() + " />\n";
}

// The image record of one channel: the fixture's values with changes on top.
QByteArray ImgElement(int channel, const Attrs &changes = {})
{
    // The two times are seconds since midnight: 64800 is 18 * 3600, so night begins at 18:00, and
    // 21600 is 6 * 3600, so day begins at 6:00. Tests that name no value of their own compare
    // against these numbers, for example a threshold of 20 and a sensitivity of 2.
    Attrs attrs { { "profile", "0" },        { "icr_mode", "1" },           { "sensitivity", "2" },
                  { "d2n_threshold", "20" }, { "n2d_threshold", "60" },     { "d2n_sec", "64800" },
                  { "n2d_sec", "21600" },    { "light_mode", "0" },         { "ir_bright", "50" },
                  { "white_bright", "50" },  { "bright_control_mode", "0" } };
    return Element(QStringLiteral("img ch=\"%1\"").arg(channel), attrs, changes);
}

QByteArray ImgBody(const Attrs &changes)
{
    return kPrologue + ImgElement(0, changes) + "</root>\n";
}

// The faces value tells which lights the camera has: 0 none, 2 infrared, 4 white, and 6 as the sum
// of both. The number of channels decides whether the page shows its channel row.
QByteArray SysInfo(int channels, int streams, int faces)
{
    return kPrologue
        + QStringLiteral(
              "<sysinfo id=\"IPC0000002\" machinetype=\"IPC-B2040\" channelnum=\"%1\" streamnum=\"%2\" "
              "facetype=\"%3\" hwplatform=\"1\" />\n</root>\n")
              .arg(channels)
              .arg(streams)
              .arg(faces)
              .toUtf8();
}

// A camera of the page's tests: its RTSP port closed, so the preview never plays. Channels past
// the first get tuning and exposure records of both sets and the fixture's image record.
void Setup(SimCameraConfig &config, int channels = 1, int faces = 6)
{
    config.fixtureBodies[kSysInfo] = SysInfo(channels, 3, faces);
    // The explicit QByteArray is needed because two plain character arrays cannot be added. The
    // port is 1, where nothing answers, so the page builds its preview address but gets no
    // picture.
    config.fixtureBodies[kRtspGet] = QByteArray(kPrologue) + "<rtsp port=\"1\" />\n</root>\n";
    // With one channel the simulator's own image, tuning and exposure records stay in place. The
    // records built below are needed for further channels.
    if (channels < 2)
        return;
    QByteArray img = kPrologue;
    QByteArray isp = kPrologue;
    QByteArray ae = kPrologue;
    for (int ch = 0; ch < channels; ++ch) {
        img += ImgElement(ch);
        // Each channel has two records of tuning and exposure, told apart by id. The day profile
        // uses id 0, automatic mode and the night profile use id 1.
        for (int id = 0; id < 2; ++id) {
            const QByteArray at
                = "ch=\"" + QByteArray::number(ch) + "\" id=\"" + QByteArray::number(id) + "\"";
            isp += "<isp " + at + " color_mode=\"1\" noise=\"50\" brightness=\"50\" saturation=\"50\" />\n";
            ae += "<ae " + at + " mode=\"1\" max_shutter=\"7\" fix_shutter=\"7\" max_gain=\"60\" />\n";
        }
    }
    config.fixtureBodies[kImgGet] = img + "</root>\n";
    config.fixtureBodies[kIspGet] = isp + "</root>\n";
    config.fixtureBodies[kAeGet] = ae + "</root>\n";
}

QStringList Items(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Both ends are included, so Numbers(0, 17) holds 18 entries. A last value below the first gives
// an empty list.
QStringList Numbers(int first, int last)
{
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QString::number(n);
    return numbers;
}

QString Attr(const QByteArray &xml, const char *element, const QString &name)
{
    // The page writes its attributes in single quotes, while the fixtures use double quotes, so
    // this matches requests and not fixture bodies. The word boundary keeps "mode" from matching
    // inside "color_mode", since an underscore counts as a word character. The part before it
    // cannot pass a closing bracket, so the attribute is taken from within one element. A missing
    // element or attribute gives an empty string.
    const QRegularExpression re(QStringLiteral("<%1 [^>]*\\b%2='([^']*)'").arg(element, name));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

// Every parameter write and device command the camera saw (keep-alives aside).
QList<SimLogEntry> Writes(SimCamera &camera)
{
    QList<SimLogEntry> writes;
    for (const SimLogEntry &e : camera.log().http()) {
        // Keep-alive requests also contain "?set=" and can arrive at any moment, so counting them
        // would make the exact counts in the tests depend on timing.
        if ((e.key.contains("?set=") && !e.key.endsWith("=keep_alive")) || e.key.contains("?act="))
            writes << e;
    }
    return writes;
}

// The record reads of the camera in order, as "img", "isp" and "ae".
QStringList Reads(SimCamera &camera)
{
    QStringList reads;
    for (const SimLogEntry &e : camera.log().http()) {
        for (const char *key : { kImgGet, kIspGet, kAeGet }) {
            // The part after the first equals sign is the record's name, so
            // "/cgi/media.cgi?get=isp" is listed as "isp". The order of the list is the order in
            // which the camera received the reads.
            if (e.key == QLatin1String(key))
                reads << e.key.section('=', 1);
        }
    }
    return reads;
}

struct Page
{
    // The form tests leave the address empty, which gives a page without a camera. It is set
    // before the page is shown.
    explicit Page(const QString &mac = QString())
    {
        page.SetMac(mac);
        page.resize(1000, 900);
        page.show();
    }
    template<class W> W *Get(const char *name) { return PageWidget<W>(&page, name); }
    QComboBox *Combo(const char *name) { return Get<QComboBox>(name); }
    QSlider *Slider(const char *name) { return Get<QSlider>(name); }
    QLabel *Label(const char *name) { return Get<QLabel>(name); }
    // Asks for isHidden and not for isVisible: a row inside a closed section is invisible because
    // of its parent, but it counts as shown here as long as it has not been hidden itself. The row
    // tests can therefore work without opening a section.
    bool Shown(const char *name) { return !Get<QWidget>(name)->isHidden(); }
    // Emits the page's own signal to start the reads and then waits for the load to end. A test
    // that expects a failing load emits the signal itself.
    bool Load()
    {
        emit page.RequestParam();
        return WaitForLoad(page);
    }
    // A slider's write went out: nothing on its way any more.
    bool Sent()
    {
        return QTest::qWaitFor([this] { return !page.Sender().Busy(); }, 10000);
    }
    // A day-night mode change has shown what it read: the settings take changes again.
    bool Settled()
    {
        // The settings frame is disabled while the change is on its way, so its being enabled
        // marks the end of the work, whether the reads succeeded or not.
        return QTest::qWaitFor([this] { return Get<QFrame>("frame_img")->isEnabled(); }, 10000);
    }
    void Pick(const char *combo, const QString &text)
    {
        QComboBox *box = Combo(combo);
        const int index = box->findText(text);
        // On failure this returns from Pick and not from the calling test; the test is marked as
        // failed but goes on with its next line.
        QVERIFY2(index >= 0, qPrintable(text));
        // Selecting the entry that is current already emits no change signal, so a test that
        // expects a write must pick a different entry.
        box->setCurrentIndex(index);
    }
    QStringList Headers()
    {
        // The order of these names is the order of the result. A comparison with a header list
        // thus checks which headers are shown, not where the layout puts them.
        QStringList shown;
        for (const char *name : { "pushButton_d2n", "pushButton_basic", "pushButton_exposure",
                                  "pushButton_awb", "pushButton_other" }) {
            auto *header = Get<LockerButton>(name);
            if (!header->isHidden())
                shown << header->textLabel()->text();
        }
        return shown;
    }
    // Must stay before the page: members are constructed in order of declaration and destroyed in
    // reverse, so the recorder is there before the page exists and until it is gone.
    MessageBoxRecorder boxes;
    FormParamImg page { nullptr };
};

bool Start(PageFleet &fleet, const QList<int> &indexes,
           const std::function<void(int, SimCameraConfig &)> &change = {})
{
    const bool started = fleet.Start(indexes, [&](int position, SimCameraConfig &config) {
        // The common setup comes first and the test's own changes after it, so a test can override
        // any of the bodies set here. The position passed to the change is the camera's place in
        // the list of indexes, which lets a test treat the second camera differently.
        Setup(config);
        if (change)
            change(position, config);
    });
    if (started)
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
    return started;
}

const char kAeSet[] = "/cgi/media.cgi?set=ae";

// The exposure record of channel 0, both sets: the fixture's values with changes on top of set 0.
QByteArray AeBody(const Attrs &changes)
{
    // The two sets differ on purpose. Set 0 is automatic with shutter code 7 and a gain limit of
    // 60; set 1 is manual with code 9 and 80. A page that reads or writes the wrong set therefore
    // shows other values.
    Attrs attrs { { "mode", "1" },         { "meter", "0" },       { "antiflicker", "0" },
                  { "flicker_type", "0" }, { "max_shutter", "7" }, { "fix_shutter", "7" },
                  { "max_gain", "60" },    { "fix_gain", "30" } };
    return kPrologue + Element(QStringLiteral("ae ch=\"0\" id=\"0\""), attrs, changes)
        + "<ae ch=\"0\" id=\"1\" mode=\"2\" meter=\"1\" antiflicker=\"0\" flicker_type=\"0\" "
          "max_shutter=\"9\" fix_shutter=\"9\" max_gain=\"80\" fix_gain=\"50\" />\n</root>\n";
}

// A camera in "Day profile" with both exposure modes and the shutter codes 1 to 19 without the
// extended list (so code 1 comes first); the fixture offers forced anti-flicker.
void DayCamera(SimCameraConfig &config)
{
    // Profile 1 makes the page work on set 0 and show the basic, exposure and other sections. The
    // further tests of exposure, tuning and colour start from this state.
    config.fixtureBodies[kImgGet] = ImgBody({ { "profile", "1" } });
    config.abilityLists["ae"] = QStringList { "1", "2" };
    config.abilityLists["shutter"] = Numbers(1, 19);
    config.capabilities["sys_cap_shutterlist_extend"] = "0";
}

// Ability answers for every stream key the image abilities may be asked with.
void AbilityElement(SimCameraConfig &config, const QByteArray &element)
{
    // Appends instead of replacing, so several calls can add elements to the same answer. The same
    // element goes under each key, so the result does not depend on which stream the page asks
    // about.
    for (const char *key : { "stream=", "stream=0", "stream=1", "stream=2", "stream=3" })
        config.abilityAnswers[key] += element;
}

const char kIspSet[] = "/cgi/media.cgi?set=isp";

// The tuning record of channel 0, both sets: the fixture's values with changes on top of set 0.
QByteArray IspBody(const Attrs &changes)
{
    // Set 1 differs from set 0 in colour mode, noise and brightness, with 60 for noise and 40 for
    // brightness against 50 and 50. The night profile test relies on these differences.
    Attrs attrs { { "color_mode", "1" }, { "noise", "50" },      { "wdr_level", "1.00" },
                  { "wdr_type", "0" },   { "brightness", "50" }, { "saturation", "50" },
                  { "contrast", "50" },  { "sharpness", "50" } };
    return kPrologue + Element(QStringLiteral("isp ch=\"0\" id=\"0\""), attrs, changes)
        + "<isp ch=\"0\" id=\"1\" color_mode=\"2\" noise=\"60\" wdr_level=\"1.00\" wdr_type=\"0\" "
          "brightness=\"40\" saturation=\"50\" contrast=\"50\" sharpness=\"50\" />\n</root>\n";
}

const QStringList kAutoHeaders { "Auto Day-Night Switch" };
// The white balance header is absent, because the page keeps that section hidden in the day and
// night profiles as well.
const QStringList kFixedHeaders { "Basic", "Exposure", "Other" };

} // namespace

// The form tests use a page without a camera. The others start a fleet of their own, so records,
// faults and logs do not carry over from one test or data row to the next. Most of them clear the
// camera's log after the set-up or the load, since they compare exact numbers of requests.
class ImagePageTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- The form ----

    void formTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("row"); // row in the parent's grid; -1 when not placed in a grid directly
        QTest::newRow("scroll area") << "scrollArea"
                                     << "QScrollArea"
                                     << "FormParamImg" << 0;
        QTest::newRow("preview column") << "widget"
                                        << "QWidget"
                                        << "scrollAreaWidgetContents" << 0;
        QTest::newRow("settings frame") << "frame_img"
                                        << "QFrame"
                                        << "scrollAreaWidgetContents" << 0;
        QTest::newRow("video") << "widget_video"
                               << "QWidget"
                               << "widget" << 0;
        QTest::newRow("main stream") << "checkBox_mainStream"
                                     << "QCheckBox"
                                     << "widget" << -1;
        QTest::newRow("channel row") << "widget_chn"
                                     << "QWidget"
                                     << "frame_img" << 0;
        QTest::newRow("profile row") << "widget_profile"
                                     << "QWidget"
                                     << "frame_img" << 1;
        QTest::newRow("d2n header") << "pushButton_d2n"
                                    << "LockerButton"
                                    << "frame_img" << 2;
        QTest::newRow("d2n section") << "widget_d2n"
                                     << "QWidget"
                                     << "frame_img" << 3;
        QTest::newRow("basic header") << "pushButton_basic"
                                      << "LockerButton"
                                      << "frame_img" << 4;
        QTest::newRow("basic section") << "widget_basic"
                                       << "QWidget"
                                       << "frame_img" << 5;
        QTest::newRow("exposure header") << "pushButton_exposure"
                                         << "LockerButton"
                                         << "frame_img" << 6;
        QTest::newRow("exposure section") << "widget_exposure"
                                          << "QWidget"
                                          << "frame_img" << 7;
        QTest::newRow("awb header") << "pushButton_awb"
                                    << "LockerButton"
                                    << "frame_img" << 8;
        QTest::newRow("awb section") << "widget_awb"
                                     << "QWidget"
                                     << "frame_img" << 9;
        QTest::newRow("other header") << "pushButton_other"
                                      << "LockerButton"
                                      << "frame_img" << 10;
        QTest::newRow("other section") << "widget_other"
                                       << "QWidget"
                                       << "frame_img" << 11;
        QTest::newRow("reset row") << "widget_reset"
                                   << "QWidget"
                                   << "frame_img" << 12;
        QTest::newRow("tip line") << "label_tipMessage"
                                  << "QLabel"
                                  << "frame_img" << 13;
        QTest::newRow("switch mode row") << "widget_3"
                                         << "QWidget"
                                         << "widget_d2n" << 0;
        QTest::newRow("thresholds") << "widget_d2nthreshold"
                                    << "QWidget"
                                    << "widget_d2n" << 1;
        QTest::newRow("schedule") << "widget_schedule"
                                  << "QWidget"
                                  << "widget_d2n" << 2;
        QTest::newRow("sensitivity") << "widget_icrSensitivity"
                                     << "QWidget"
                                     << "widget_d2n" << 3;
        QTest::newRow("light mode") << "widget_lightMode"
                                    << "QWidget"
                                    << "widget_d2n" << 5;
        QTest::newRow("led control") << "widget_ledControlMode"
                                     << "QWidget"
                                     << "widget_d2n" << 6;
        QTest::newRow("infrared") << "widget_icrBright"
                                  << "QWidget"
                                  << "widget_d2n" << 7;
        QTest::newRow("white") << "widget_whiteBright"
                               << "QWidget"
                               << "widget_d2n" << 8;
        QTest::newRow("schedule times") << "widget_2"
                                        << "QWidget"
                                        << "widget_schedule" << 0;
        QTest::newRow("day hour") << "comboBox_dHour"
                                  << "QComboBox"
                                  << "widget_2" << -1;
        QTest::newRow("night minute") << "comboBox_nMin"
                                      << "QComboBox"
                                      << "widget_2" << -1;
        QTest::newRow("threshold slider") << "horizontalSlider_d2nthreshold"
                                          << "QSlider"
                                          << "widget_d2nthreshold" << -1;
        QTest::newRow("threshold value") << "label_d2nthresholdTip"
                                         << "QLabel"
                                         << "widget_d2nthreshold" << 0;
        QTest::newRow("max gain") << "widget_maxGain"
                                  << "QWidget"
                                  << "widget_exposure" << 3;
        QTest::newRow("max gain value") << "label_maxGainTip"
                                        << "QLabel"
                                        << "widget_exposure" << 3;
        QTest::newRow("metering") << "widget_meteringMode"
                                  << "QWidget"
                                  << "widget_exposure" << 5;
        QTest::newRow("flicker") << "widget_flicker"
                                 << "QWidget"
                                 << "widget_exposure" << 6;
        QTest::newRow("gains") << "widget_rgbg"
                               << "QWidget"
                               << "widget_awb" << 1;
        QTest::newRow("gain edit") << "lineEdit_bgGain"
                                   << "QLineEdit"
                                   << "widget_rgbg" << -1;
        QTest::newRow("wdr level") << "widget_wdrLevel"
                                   << "QWidget"
                                   << "widget_other" << 1;
        QTest::newRow("colour value") << "label_16"
                                      << "QLabel"
                                      << "widget_other" << 3;
        QTest::newRow("reset") << "pushButton_reset"
                               << "QPushButton"
                               << "widget_reset" << 0;
    }
    // Builds a fresh page for each row, finds the widget by its name at any depth, and then
    // compares its class, its parent and its grid row. A widget moved to another container in the
    // form fails here even if it looks the same on screen.
    void formTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(int, row);
        Page p;
        QWidget *widget = p.page.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QTEST(QString::fromLatin1(widget->metaObject()->className()), "type");
        QWidget *owner = widget->parentWidget();
        // A scroll area keeps its content inside an internal viewport widget. One step further up
        // reaches the scroll area that the form names as the parent.
        if (owner->objectName() == QLatin1String("qt_scrollarea_viewport"))
            owner = owner->parentWidget();
        QCOMPARE(owner->objectName(), parent);
        if (row < 0)
            return;
        // The cast gives null for any layout other than a grid, so a changed kind of layout fails
        // on the next line and is not read as a wrong row.
        auto *grid = qobject_cast<QGridLayout *>(owner->layout());
        QVERIFY(grid);
        const int index = grid->indexOf(widget);
        QVERIFY(index >= 0);
        int r = -1, c = -1, rs = 0, cs = 0;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        QCOMPARE(r, row);
    }

    void formCountsAndSizes()
    {
        Page p;
        QWidget *page = &p.page;
        QCOMPARE(page->findChildren<QComboBox *>().size(), 18);
        // Scroll bars are not counted: QScrollBar and QSlider share a base class, but neither
        // derives from the other.
        QCOMPARE(page->findChildren<QSlider *>().size(), 12);
        QCOMPARE(page->findChildren<QLineEdit *>().size(), 4);
        QCOMPARE(page->findChildren<QCheckBox *>().size(), 2);
        QCOMPARE(page->findChildren<LockerButton *>().size(), 5);
        QCOMPARE(page->findChildren<QPushButton *>().size(), 6);
        // The section buttons contain labels of their own. They are left out, so that the total
        // counts the labels of the form itself.
        int labels = 0;
        for (QLabel *label : page->findChildren<QLabel *>())
            labels += qobject_cast<LockerButton *>(label->parentWidget()) ? 0 : 1;
        QCOMPARE(labels, 62);

        for (QSlider *slider : page->findChildren<QSlider *>()) {
            // The fixed gain slider ends at 99 where the others end at 100. A stored gain of 100
            // is therefore displayed as 99, as storedExposureIsShownNotWritten checks.
            const bool fixedGain = slider->objectName() == QLatin1String("horizontalSlider_fixedGain");
            QCOMPARE(slider->maximum(), fixedGain ? 99 : 100);
            QCOMPARE(slider->minimum(), 0);
            QCOMPARE(slider->pageStep(), 1);
            QCOMPARE(slider->orientation(), Qt::Horizontal);
        }
        // Three characters are enough for 100, the highest gain the validator accepts.
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            QCOMPARE(edit->maxLength(), 3);
        QCOMPARE(p.Get<QScrollArea>("scrollArea")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(p.Label("label_17")->maximumWidth() <= 10);
        // The width checks need a finished layout. Hidden sections get none, so both containers
        // are shown and the pending events are processed before any width is read.
        p.Get<QWidget>("widget_d2n")->show();
        p.Get<QWidget>("widget_schedule")->show();
        QApplication::processEvents();
        QVERIFY(p.Label("label_10")->width() == 10);
        QVERIFY(p.Label("label_17")->width() <= 10);
        for (const char *day : { "comboBox_dHour", "comboBox_dMin" })
            QVERIFY(p.Combo(day)->minimumWidth() >= 85 && p.Combo(day)->width() >= 85);
        for (const char *night : { "comboBox_nHour", "comboBox_nMin" })
            QVERIFY(p.Combo(night)->minimumWidth() >= 50 && p.Combo(night)->width() >= 50);
        QCOMPARE(p.Get<QCheckBox>("checkBox_mainStream")->text(), QString("MainStream"));
        QCOMPARE(p.Get<QCheckBox>("checkBox_hwDecode")->text(), QString("HW Decode"));
        QCOMPARE(p.Label("label_scheduleToDMode")->text(), QString("Day Profile:"));
    }

    void aPressPutsEverySliderUnderThePointer()
    {
        Page p;
        // Sliders in closed sections have no proper size, and a press position worked out from
        // their width would mean nothing. The four sections opened here hold the 12 sliders.
        for (const char *section : { "widget_d2n", "widget_basic", "widget_exposure", "widget_other" })
            p.Get<QWidget>(section)->show();
        QApplication::processEvents();
        const QList<QSlider *> sliders = p.page.findChildren<QSlider *>();
        QCOMPARE(sliders.size(), 12);
        for (QSlider *slider : sliders) {
            // Wider than 100 pixels means at least one pixel for each step of the value, which the
            // tolerance below depends on.
            QVERIFY2(slider->width() > 100, qPrintable(slider->objectName()));
            QTest::mousePress(slider, Qt::LeftButton, {},
                              QPoint(slider->width() * 3 / 4, slider->height() / 2));
            // The press is at three quarters of the width, so a range of 100 expects 75, and the
            // range of 99 expects 74 after integer division. The tolerance of 3 allows for the
            // handle's width. A page step of 1 from a start at 0 would give 1 and fail.
            QVERIFY2(qAbs(slider->value() - slider->maximum() * 3 / 4) <= 3,
                     qPrintable(slider->objectName()));
            // Ends the press, so that the slider is not left in its dragging state.
            QTest::mouseRelease(slider, Qt::LeftButton, {},
                                QPoint(slider->width() * 3 / 4, slider->height() / 2));
        }
    }

    // ---- Sections ----

    void headersFollowTheMode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("headers");
        // With no entry selected the page shows the same headers as for a fixed profile; index 0
        // alone leads to the day-night header.
        QTest::newRow("-1") << -1 << kFixedHeaders;
        QTest::newRow("0, Auto") << 0 << kAutoHeaders;
        QTest::newRow("1, Day profile") << 1 << kFixedHeaders;
        QTest::newRow("2, Night profile") << 2 << kFixedHeaders;
    }
    void headersFollowTheMode()
    {
        QFETCH(int, index);
        Page p;
        QComboBox *profile = p.Combo("comboBox_profile");
        // A page that has loaded nothing has an empty profile box, so the entries are added by
        // hand. The first entry added to an empty box becomes current by itself, so the row for
        // index 0 gets its change from here and not from setCurrentIndex.
        for (const char *text : { "Auto", "Day profile", "Night profile" })
            profile->addItem(text);
        profile->setCurrentIndex(index);
        QTEST(p.Headers(), "headers");
        QVERIFY(p.Get<QWidget>("widget_awb")->isHidden());
    }

    void oneSectionOpensAtATime()
    {
        Page p;
        QComboBox *profile = p.Combo("comboBox_profile");
        for (const char *text : { "Auto", "Day profile", "Night profile" })
            profile->addItem(text);
        profile->setCurrentIndex(1);
        auto *basic = p.Get<LockerButton>("pushButton_basic");
        auto *exposure = p.Get<LockerButton>("pushButton_exposure");
        basic->click();
        QVERIFY(p.Shown("widget_basic"));
        QCOMPARE(basic->isExpanded(), 1);
        // Opening one section has to close the other: the basic section is hidden and its button
        // goes back to the collapsed state in the same click.
        exposure->click();
        QVERIFY(!p.Shown("widget_basic"));
        QVERIFY(p.Shown("widget_exposure"));
        QCOMPARE(basic->isExpanded(), 0);
        // A click on the open section closes it again, which leaves no section open.
        exposure->click();
        QVERIFY(!p.Shown("widget_exposure"));
        QCOMPARE(exposure->isExpanded(), 0);
        // Opens a section once more, so that the change of the profile on the next line has
        // something to close.
        basic->click();
        profile->setCurrentIndex(2);
        for (const char *section : { "widget_d2n", "widget_basic", "widget_exposure", "widget_other" })
            QVERIFY2(!p.Shown(section), section);
        QCOMPARE(basic->isExpanded(), 0);
        profile->setCurrentIndex(0);
        p.Get<LockerButton>("pushButton_d2n")->click();
        QVERIFY(p.Shown("widget_d2n"));
        QCOMPARE(p.Headers(), kAutoHeaders);
    }

    // ---- Load ----

    void loadReadsThreeKindsAndWritesNothing()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // Both values lie above the slider maximum of 100. The record must keep 150 and 255
            // while the widgets show 100.
            config.fixtureBodies[kImgGet] = ImgBody({ { "d2n_threshold", "150" }, { "ir_bright", "255" } });
        }));
        SimCamera &camera = fleet.Camera(0);
        // Starting the fleet causes requests as well. Clearing here leaves the load's own requests
        // in the log.
        camera.log().clear();
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(Reads(camera), (QStringList { "img", "isp", "ae" }));
        // Filling the widgets changes their values and emits their signals. None of that may be
        // taken for a change by the user and sent to the camera.
        QVERIFY(Writes(camera).isEmpty());
        QCOMPARE(p.boxes.count(), 0);
        QCOMPARE(p.Slider("horizontalSlider_d2nthreshold")->value(), 100);
        QCOMPARE(p.Label("label_d2nthresholdTip")->text(), QString("100"));
        QCOMPARE(p.Slider("horizontalSlider_icrBright")->value(), 100);
        QCOMPARE(p.Slider("horizontalSlider_n2dthreshold")->value(), 60);
        QCOMPARE(p.Label("label_n2dthresholdTip")->text(), QString("60"));
        QCOMPARE(p.Combo("comboBox_profile")->currentText(), QString("Auto"));
        QCOMPARE(Items(p.Combo("comboBox_dnMode")), (QStringList { "Active", "Passive", "Schedule" }));
        QCOMPARE(p.Headers(), kAutoHeaders);

        // The stored values the sliders cannot hold go out unchanged with the next write.
        p.Slider("horizontalSlider_icrSensitivity")->setValue(7);
        // The slider's write goes out after setValue has returned, so the log can be read once
        // nothing is on its way.
        QVERIFY(p.Sent());
        const QList<SimLogEntry> writes = Writes(camera);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(Attr(writes.first().data, "img", "sensitivity"), QString("7"));
        // The request is built from the stored record and not from the widgets. Building it from
        // the widgets would send 100 here and silently change a setting the user had not touched.
        QCOMPARE(Attr(writes.first().data, "img", "d2n_threshold"), QString("150"));
        QCOMPARE(Attr(writes.first().data, "img", "ir_bright"), QString("255"));
    }

    void profileChoosesTheSet_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("set");
        // Automatic mode shares set 1 with the night profile; the day profile is the one that uses
        // set 0.
        QTest::newRow("auto") << 0 << 1;
        QTest::newRow("day") << 1 << 0;
        QTest::newRow("night") << 2 << 1;
    }
    void profileChoosesTheSet()
    {
        QFETCH(int, profile);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kImgGet] = ImgBody({ { "profile", QString::number(profile) } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(p.page.ProfileSet(), "set");
        QCOMPARE(p.Combo("comboBox_profile")->currentIndex(), profile);
        QCOMPARE(p.Headers(), profile == 0 ? kAutoHeaders : kFixedHeaders);
    }

    // ---- Apply at once ----

    void aChangeGoesToEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int position, SimCameraConfig &config) {
            // The second camera's own values differ from those of the current one. After the
            // change it receives sensitivity 2 and white brightness 50 in place of its 9 and 3,
            // which proves that the whole record of the current camera is sent and not one field.
            if (position == 1)
                config.fixtureBodies[kImgGet] = ImgBody({ { "sensitivity", "9" }, { "white_bright", "3" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();

        p.Slider("horizontalSlider_d2nthreshold")->setValue(40);
        QVERIFY(p.Sent());
        QCOMPARE(p.Label("label_d2nthresholdTip")->text(), QString("40"));
        for (int i = 0; i < 2; ++i) {
            const QList<SimLogEntry> writes = Writes(fleet.Camera(i));
            QCOMPARE(writes.size(), 1);
            QCOMPARE(writes.first().key, QString(kImgSet));
            const QByteArray &data = writes.first().data;
            QCOMPARE(Attr(data, "img", "d2n_threshold"), QString("40"));
            // Every other attribute is the current camera's.
            QCOMPARE(Attr(data, "img", "sensitivity"), QString("2"));
            QCOMPARE(Attr(data, "img", "white_bright"), QString("50"));
            QCOMPARE(Attr(data, "img", "n2d_threshold"), QString("60"));
            QCOMPARE(Attr(data, "img", "d2n_sec"), QString("64800"));
            QCOMPARE(Attr(data, "img", "ch"), QString("0"));
        }
        // The value the record holds already sends nothing.
        p.page.SetD2NThresHold(40);
        // The count stays at 1 from the write above. Comparing with the record before sending
        // keeps repeated signals with the same value from reaching the cameras.
        QCOMPARE(Writes(fleet.Camera(0)).size(), 1);
        QCOMPARE(p.boxes.count(), 0);
    }

    // A 2 s drag with one camera answering 1 s late: at most one write per camera on its way,
    // the window never waits for it, and both cameras end with the slider's last value; a key
    // step afterwards goes at once.
    void aDragWaitsForOneWriteAtMost()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int position, SimCameraConfig &config) {
            if (position == 1)
                config.faults[kImgSet] = *SimFault::parse("delay:1000");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        QSlider *slider = p.Slider("horizontalSlider_d2nthreshold");
        // Moves the slider from the stored 20 to 0 and waits until that write is done, so the drag
        // starts with nothing pending. The writes up to here are subtracted through the count
        // taken next.
        slider->setValue(slider->minimum());
        QVERIFY(p.Sent());
        const int before = Writes(fleet.Camera(1)).size();

        TickWatch watch;
        slider->setSliderDown(true);
        int steps = 0;
        while (watch.ElapsedMs() < 2000) {
            // With a range from 0 to 100 the values run from 1 to 100 and then start over, so each
            // step differs from the one before. At one step per 50 ms a drag of 2 s reaches about
            // 40, which also leaves room for the key step downwards later.
            slider->setValue(slider->minimum() + 1 + (steps++ % (slider->maximum() - slider->minimum())));
            QTest::qWait(50);
        }
        slider->setSliderDown(false);
        QVERIFY(p.Sent());
        const qint64 longest = watch.LongestMs();
        QVERIFY2(longest < 1200, qPrintable(QString::number(longest)));
        // Shows that the loop really made steps. If a write had blocked the window, few steps
        // would have fitted into the 2 s and the other limits would prove little.
        QVERIFY2(steps > 10, qPrintable(QString::number(steps)));

        const QString value = QString::number(slider->value());
        for (int i = 0; i < 2; ++i)
            QCOMPARE(Attr(Writes(fleet.Camera(i)).last().data, "img", "d2n_threshold"), value);
        const int slowWrites = Writes(fleet.Camera(1)).size() - before;
        // The slow camera needs 1 s for each answer. One write at the start, one or two more
        // during the 2 s and a last one with the final value make at most 4, although the slider
        // moved about 40 times.
        QVERIFY2(slowWrites <= 4, qPrintable(QString::number(slowWrites)));

        const int fast = Writes(fleet.Camera(0)).size();
        // The slider stands at 1 or higher after the loop, so one step to the left always changes
        // the value and must cause one more write.
        QTest::keyClick(slider, Qt::Key_Left);
        // Retries because the write goes out after the key press has been handled.
        QTRY_COMPARE(Writes(fleet.Camera(0)).size(), fast + 1);
        QCOMPARE(Attr(Writes(fleet.Camera(0)).last().data, "img", "d2n_threshold"),
                 QString::number(slider->value()));
        QVERIFY(p.Sent());
    }

    void withNothingTickedTheValueWaits()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Unticks the cameras after the load, so the page holds a complete record but has no
        // target for a write.
        DeviceToolsApp::SetAllChecked(false);
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();

        p.Slider("horizontalSlider_n2dthreshold")->setValue(33);
        p.Pick("comboBox_ledControlMode", "Manual");
        // One box for each of the two changes, the slider's and the combo box's.
        QCOMPARE(p.boxes.count(), 2);
        for (const auto &box : p.boxes.boxes) {
            QCOMPARE(box.title, QString("Setup Parameters"));
            QCOMPARE(box.text, QString("Please check the device!"));
        }
        QVERIFY(Writes(camera).isEmpty());

        // Makes the camera a target again. The next change then sends the whole record, which
        // reveals what was kept from the two refused changes: the slider's 33 is still in the
        // record, while the choice in the combo box is not.
        fleet.MakeCurrent(0);
        p.Slider("horizontalSlider_icrSensitivity")->setValue(5);
        QVERIFY(p.Sent());
        const QList<SimLogEntry> writes = Writes(camera);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(Attr(writes.first().data, "img", "n2d_threshold"), QString("33")); // kept
        QCOMPARE(Attr(writes.first().data, "img", "bright_control_mode"), QString("0")); // not kept
    }

    // ---- Day-night mode and switching mode ----

    void dayNightModeWritesAndReadsAgain()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();

        p.Pick("comboBox_profile", "Day profile");
        // Changing the profile writes the record and then reads all three kinds again, because the
        // other profile can use the other set. The widgets show the new set once this wait is
        // over.
        QVERIFY(p.Settled());
        QList<SimLogEntry> writes = Writes(camera);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(Attr(writes.first().data, "img", "profile"), QString("1"));
        QCOMPARE(Reads(camera), (QStringList { "img", "isp", "ae" }));
        QCOMPARE(p.page.ProfileSet(), 0);
        QCOMPARE(p.Headers(), kFixedHeaders);
        QVERIFY(p.page.IsLoaded());

        // Going back to automatic mode checks the opposite direction: from set 0 to set 1, and
        // from the fixed headers to the day-night header.
        camera.log().clear();
        p.Pick("comboBox_profile", "Auto");
        QVERIFY(p.Settled());
        QCOMPARE(Attr(Writes(camera).first().data, "img", "profile"), QString("0"));
        QCOMPARE(p.page.ProfileSet(), 1);
        QCOMPARE(p.Headers(), kAutoHeaders);
    }

    void switchModeRows_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("thresholds");
        QTest::addColumn<bool>("sensitivity");
        QTest::addColumn<bool>("schedule");
        // The list holds the codes the camera offers: 1 for active, 2 for passive and 3 for
        // schedule.
        const QStringList all { "1", "2", "3" };
        QTest::newRow("Active") << all << 0 << true << true << false;
        QTest::newRow("Passive") << all << 1 << false << true << false;
        QTest::newRow("Schedule") << all << 2 << false << false << true;
        QTest::newRow("Schedule at index 1 of 1, 3")
            << QStringList { "1", "3" } << 1 << false << true << false;
    }
    void switchModeRows()
    {
        QFETCH(QStringList, list);
        QFETCH(int, index);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 },
                      [&](int, SimCameraConfig &config) { config.abilityLists["icr_mode"] = list; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The value sent is the list's entry at the chosen index and not the index itself. For the
        // list 1, 3 and index 1 the camera must receive 3.
        const quint32 value = list.at(index).toUInt();
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        p.Combo("comboBox_dnMode")->setCurrentIndex(index);
        QTEST(p.Shown("widget_d2nthreshold"), "thresholds");
        QTEST(p.Shown("widget_icrSensitivity"), "sensitivity");
        QTEST(p.Shown("widget_schedule"), "schedule");
        if (value == 1) // stored already
            return;
        // No wait is needed: unlike a slider, this combo box has written and read again by the
        // time setCurrentIndex returns.
        const QList<SimLogEntry> writes = Writes(camera);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(Attr(writes.first().data, "img", "icr_mode"), QString::number(value));
        QCOMPARE(Reads(camera), (QStringList { "img", "isp", "ae" }));
    }

    // ---- Lights ----

    void lightRows_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("infrared");
        QTest::addColumn<bool>("white");
        QTest::addColumn<bool>("modes");
        QTest::newRow("no lights") << 0 << false << false << false;
        QTest::newRow("infrared") << 2 << true << false << false;
        QTest::newRow("white") << 4 << false << true << false;
        // The rows for light mode and control mode make sense with both lights present. The stored
        // light mode 0 is infrared, so the white brightness stays hidden at first.
        QTest::newRow("both, infrared mode") << 6 << true << false << true;
    }
    void lightRows()
    {
        QFETCH(int, faces);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            // Repeats the common setup with the number of lights under test, replacing the device
            // information that Start has written with its default of 6.
            Setup(config, 1, faces);
            config.fixtureBodies[kImgGet] = ImgBody({ { "bright_control_mode", "1" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(p.Shown("widget_icrBright"), "infrared");
        QTEST(p.Shown("widget_whiteBright"), "white");
        QTEST(p.Shown("widget_lightMode"), "modes");
        QTEST(p.Shown("widget_ledControlMode"), "modes");
        // The remaining steps pick a light mode, and that box is shown for cameras with both
        // lights.
        if (faces != 6)
            return;
        QCOMPARE(p.Combo("comboBox_ledControlMode")->currentText(), QString("Manual"));
        p.Pick("comboBox_lightMode", "White");
        QVERIFY(!p.Shown("widget_icrBright"));
        QVERIFY(p.Shown("widget_whiteBright"));
        // The smart mode uses both lights and therefore shows both brightness rows. It is written
        // as light mode 2.
        p.Pick("comboBox_lightMode", "Smart");
        QVERIFY(p.Shown("widget_icrBright"));
        QVERIFY(p.Shown("widget_whiteBright"));
        QCOMPARE(Attr(Writes(fleet.Camera(0)).last().data, "img", "light_mode"), QString("2"));
    }

    // ---- Schedule ----

    void scheduleHours()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // 23400 is 6 * 3600 + 30 * 60, so day begins at 6:30. 64800 is 18 * 3600, so night
            // begins at 18:00.
            config.fixtureBodies[kImgGet] = ImgBody({ { "n2d_sec", "23400" }, { "d2n_sec", "64800" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Each hour list is limited by the other time, so day begins before night. With night at
        // 18 the day hours end at 17, and with day at 6 the night hours begin at 7.
        QCOMPARE(Items(p.Combo("comboBox_dHour")), Numbers(0, 17));
        QCOMPARE(Items(p.Combo("comboBox_nHour")), Numbers(7, 23));
        QCOMPARE(Items(p.Combo("comboBox_dMin")), Numbers(0, 59));
        QCOMPARE(p.Combo("comboBox_dHour")->currentText(), QString("6"));
        QCOMPARE(p.Combo("comboBox_dMin")->currentText(), QString("30"));
        QCOMPARE(p.Combo("comboBox_nHour")->currentText(), QString("18"));

        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        // The minutes stay at 30, so the new time is 7 * 3600 + 1800 = 27000 seconds.
        p.Pick("comboBox_dHour", "7");
        QCOMPARE(Writes(camera).size(), 1);
        QCOMPARE(Attr(Writes(camera).first().data, "img", "n2d_sec"), QString("27000"));
        // A change of the hour shifts the limits of the other list. The page reads the image
        // record again for this, but not the tuning and exposure records, and the night hours then
        // begin at 8.
        QCOMPARE(Reads(camera), QStringList { "img" });
        QCOMPARE(Items(p.Combo("comboBox_nHour")), Numbers(8, 23));
        QCOMPARE(p.Combo("comboBox_dHour")->currentText(), QString("7"));

        camera.log().clear();
        // 18 * 3600 + 45 * 60 = 67500. A change of the minutes leaves the hour limits alone, so no
        // read follows.
        p.Pick("comboBox_nMin", "45");
        QCOMPARE(Writes(camera).size(), 1);
        QCOMPARE(Attr(Writes(camera).first().data, "img", "d2n_sec"), QString("67500"));
        QVERIFY(Reads(camera).isEmpty());
        QCOMPARE(p.boxes.count(), 0);

        // A day hour later than the night hour leaves the hour lists as they were.
        QCOMPARE(camera.params().write(kImgSet, ImgBody({ { "n2d_sec", "72000" }, { "d2n_sec", "21600" } })),
                 0);
        // The record now says day at 20:00 (72000) and night at 6:00 (21600). Limits derived from
        // this would contradict each other, so the lists from the earlier state remain.
        QVERIFY(p.Load());
        QCOMPARE(Items(p.Combo("comboBox_dHour")), Numbers(0, 17));
        QCOMPARE(Items(p.Combo("comboBox_nHour")), Numbers(8, 23));
    }

    void scheduleOfAZeroRecord()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // Both times are midnight. No hour lies before 0, so the day list is empty, and the
            // night hours begin at 1.
            config.fixtureBodies[kImgGet] = ImgBody({ { "n2d_sec", "0" }, { "d2n_sec", "0" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(Items(p.Combo("comboBox_dHour")), QStringList());
        QCOMPARE(Items(p.Combo("comboBox_nHour")), Numbers(1, 23));
    }

    // ---- The loaded mark ----

    void changesNeedACompleteLoad()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            // Profile 2 differs from the page's starting state, so the test can see how far a
            // failed load got. The refused tuning record makes the load incomplete although the
            // image record arrives.
            config.fixtureBodies[kImgGet] = ImgBody({ { "profile", "2" } });
            SimFault refuse;
            refuse.code = 532225;
            config.faults[kIspGet] = refuse;
        }));
        SimCamera &camera = fleet.Camera(0);
        Page p(fleet.Mac(0));
        // Moves the slider by 3 from wherever it stands, so the value really changes, and expects
        // the red tip in place of a write. The caller clears the log beforehand. A failing check
        // in here returns from the lambda and not from the test.
        auto refused = [&](const char *what) {
            p.Slider("horizontalSlider_d2nthreshold")
                ->setValue(p.Slider("horizontalSlider_d2nthreshold")->value() + 3);
            QVERIFY2(Writes(camera).isEmpty(), what);
            QCOMPARE(p.Label("label_tipMessage")->text(), QString("Failed to get parameters!"));
            QVERIFY(p.Label("label_tipMessage")->styleSheet().contains("rgb(255,0,0)"));
        };

        camera.log().clear();
        refused("before any load");

        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        // The image record is read before the tuning record that is refused, so its profile has
        // been taken over: profile 2 means set 1. The widgets wait for a complete load, which is
        // why the profile box is still empty.
        QCOMPARE(p.page.ProfileSet(), 1); // from the new image record
        QCOMPARE(p.Combo("comboBox_profile")->count(), 0); // the widgets are not refreshed
        QVERIFY(!p.page.IsLoaded());
        camera.log().clear();
        refused("after a failed load");

        camera.clearFaults();
        // A complete load lifts the block, and the next slider change is written as usual.
        QVERIFY(p.Load());
        camera.log().clear();
        p.Slider("horizontalSlider_d2nthreshold")->setValue(41);
        QVERIFY(p.Sent());
        QCOMPARE(Writes(camera).size(), 1);

        // A failed re-read after a day-night mode change.
        SimFault refuse;
        refuse.code = 532225;
        // The write of the profile succeeds this time and the read of the exposure record after it
        // is refused. The page must then count as not loaded, although it had been loaded before.
        camera.setFault(kAeGet, refuse);
        p.Pick("comboBox_profile", "Day profile");
        QVERIFY(p.Settled());
        QCOMPARE(p.boxes.count(), 2);
        QVERIFY(!p.page.IsLoaded());
        camera.log().clear();
        refused("after a failed re-read");
    }

    // The page destroyed while its day-night mode change waits for the camera's answer: it goes
    // without waiting, and the answer arriving afterwards reaches nothing.
    void destroyedDuringADayNightChange()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        SimCamera &camera = fleet.Camera(0);
        // Held by pointer, so that the test can destroy the page in the middle of its work.
        auto p = std::make_unique<Page>(fleet.Mac(0));
        QVERIFY(p->Load());
        camera.log().clear();
        camera.queueFaults(kImgSet, { *SimFault::parse("delay:3000") });
        p->Pick("comboBox_profile", "Day profile");
        // Waits until the camera has received the write. Its answer is held back for 3 s, so the
        // page is destroyed while the work is certainly still running.
        QVERIFY(camera.log().waitForCount([](const SimLogEntry &e) { return e.key == kImgSet; }, 1, 5000));
        QVERIFY(QGuiApplication::overrideCursor());
        QElapsedTimer clock;
        clock.start();
        p.reset();
        // Well below the 3 s delay: a destructor that waited for the answer could not finish in
        // this time.
        QVERIFY2(clock.elapsed() < 1500, "the page waited for the camera");
        // The busy cursor belongs to the application and not to the page. Left in place it would
        // outlive the page and stay on all windows.
        QVERIFY(!QGuiApplication::overrideCursor());
        // The recorder inside the page's struct was destroyed along with it, so a new one has to
        // catch any box raised by the late answer.
        MessageBoxRecorder boxes;
        // The write's answer, then the reads of the work, which end it.
        QVERIFY(camera.log().waitForCount([](const SimLogEntry &e) { return e.key == kAeGet; }, 1, 10000));
        // Gives results posted to the main thread time to arrive, so that a callback into the
        // destroyed page would show up within this test.
        QTest::qWait(200);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // ---- Reset ----

    void resetRestoresTheImageDefaults()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int, SimCameraConfig &config) { Setup(config, 4); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Moves away from the first channel, because the reset is expected to return to it. With
        // channel 0 selected that could not be seen.
        p.Combo("comboBox_chn")->setCurrentIndex(2);
        QTRY_VERIFY(p.page.IsLoaded());
        QCOMPARE(p.page.Channel(), 2);
        for (int i = 0; i < 2; ++i)
            fleet.Camera(i).log().clear();

        p.Get<QPushButton>("pushButton_reset")->click();
        for (int i = 0; i < 2; ++i) {
            // The click returns after the cameras have answered, so the log can be read without
            // waiting.
            const QList<SimLogEntry> resets = fleet.Camera(i).log().http(kReset);
            QCOMPARE(resets.size(), 1);
            QCOMPARE(resets.first().command, 702);
            QVERIFY(resets.first().data.contains("<reset filter='' module='6,11,12,13,14' reboot='0' />"));
        }
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Reset success!"));
        // Channels count from 0 inside the page and from 1 in the box, so channel 0 is shown as
        // "1".
        QCOMPARE(p.page.Channel(), 0);
        QCOMPARE(p.Combo("comboBox_chn")->currentText(), QString("1"));
        QTRY_VERIFY(p.page.IsLoaded());
        // The message removes itself after a while, and the limit of 6 s leaves room for that.
        QTRY_COMPARE_WITH_TIMEOUT(p.Label("label_tipMessage")->text(), QString(), 6000);
        QCOMPARE(p.boxes.count(), 0);

        SimFault refuse;
        refuse.code = 532228;
        // One of the two cameras refuses. A single refusal is enough for the failure message, and
        // the page still loads again afterwards.
        fleet.Camera(1).setFault(kReset, refuse);
        p.Get<QPushButton>("pushButton_reset")->click();
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Reset failure!"));
        QTRY_VERIFY(p.page.IsLoaded());

        DeviceToolsApp::SetAllChecked(false);
        fleet.Camera(0).log().clear();
        p.Get<QPushButton>("pushButton_reset")->click();
        // This is the first box of the test: a success or a failure of the reset is reported in
        // the tip line, while a missing target opens a box.
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().text, QString("Please check the device!"));

        // A current camera that is not logged in: nothing at all.
        DeviceToolsApp::SetAllChecked(true);
        p.page.SetMac(QStringLiteral("00:00:00:00:00:99"));
        p.Get<QPushButton>("pushButton_reset")->click();
        QVERIFY(fleet.Camera(0).log().http(kReset).isEmpty());
        // The count is still 1, so this case ends without a box and without a request.
        QCOMPARE(p.boxes.count(), 1);
    }

    // ---- Channels ----

    void oneChannel()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // With a single channel there is nothing to choose, so the row stays hidden.
        QVERIFY(!p.Shown("widget_chn"));
        QVERIFY(p.page.Preview());
        const RtspAddress address(p.page.Preview()->getUrl());
        // The stream address counts channels from 1, while the records count from 0.
        QCOMPARE(address.getChannel(), 1);
        QCOMPARE(address.getStream(), 2);
        QCOMPARE(address.port(), 1);
        QCOMPARE(address.ip(), fleet.Camera(0).ip());
    }

    void fourChannels()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            Setup(config, 4);
            QByteArray img = kPrologue;
            for (int ch = 0; ch < 4; ++ch)
                img += ImgElement(ch, { { "d2n_threshold", QString::number(10 + ch) } });
            config.fixtureBodies[kImgGet] = img + "</root>\n";
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Shown("widget_chn"));
        QCOMPARE(Items(p.Combo("comboBox_chn")), (QStringList { "1", "2", "3", "4" }));
        QCOMPARE(p.Slider("horizontalSlider_d2nthreshold")->value(), 10);

        // Entry "3" is channel 2 in the records, hence the threshold of 12, and channel 3 in the
        // stream address.
        p.Pick("comboBox_chn", "3");
        QTRY_VERIFY(p.page.IsLoaded());
        QCOMPARE(p.Slider("horizontalSlider_d2nthreshold")->value(), 12);
        QCOMPARE(RtspAddress(p.page.Preview()->getUrl()).getChannel(), 3);
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        p.Slider("horizontalSlider_d2nthreshold")->setValue(30);
        QVERIFY(p.Sent());
        QCOMPARE(Writes(camera).size(), 1);
        // The write must carry the selected channel's number and not that of the first one.
        QCOMPARE(Attr(Writes(camera).first().data, "img", "ch"), QString("2"));
        QCOMPARE(Attr(Writes(camera).first().data, "img", "d2n_threshold"), QString("30"));
    }

    // ---- Language ----

    // ---- Exposure ----

    void shutterLists_data()
    {
        QTest::addColumn<QString>("extend");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("items");
        // Codes 1 to 19 in order: code 1 is 1/10, code 7 is 1/50, code 8 is 1/60 and code 9 is
        // 1/100. Other tests rely on these pairs.
        QStringList long19 { "1/10",  "1/12",   "1/15",   "1/20",   "1/25",  "1/30",  "1/50",
                             "1/60",  "1/100",  "1/120",  "1/150",  "1/180", "1/200", "1/250",
                             "1/500", "1/1000", "1/2000", "1/4000", "1/8000" };
        QTest::newRow("1 to 19") << "0" << Numbers(1, 19) << long19;
        // The extended list has 1/5 in front as code 0; the codes of the other entries stay the
        // same.
        QTest::newRow("extended 0 to 19") << "1" << Numbers(0, 19) << (QStringList { "1/5" } + long19);
        // The boxes are filled up to the first missing code: with 1, 2 and 4 the entry for 4 is
        // dropped because 3 is absent. The next row shows the same for 1 and 25.
        QTest::newRow("gap") << "0" << QStringList { "1", "2", "4" } << QStringList { "1/10", "1/12" };
        QTest::newRow("code 25") << "0" << QStringList { "1", "25" } << QStringList { "1/10" };
        // The codes 20 to 23 have no text in the table, so the boxes stop after the 20 known
        // entries.
        QTest::newRow("past the table") << "1" << Numbers(0, 23) << (QStringList { "1/5" } + long19);
    }
    void shutterLists()
    {
        QFETCH(QString, extend);
        QFETCH(QStringList, list);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            DayCamera(config);
            config.capabilities["sys_cap_shutterlist_extend"] = extend;
            config.abilityLists["shutter"] = list;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(Items(p.Combo("comboBox_maxShutter")), "items");
        QTEST(Items(p.Combo("comboBox_fixedShutter")), "items");
    }

    void exposureModeRowsAndWrites()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int, SimCameraConfig &config) { DayCamera(config); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Combo("comboBox_exposureMode")->currentText(), QString("Auto"));
        // The stored code is 7, the seventh entry of the list that begins with code 1.
        QCOMPARE(p.Combo("comboBox_maxShutter")->currentText(), QString("1/50"));
        QCOMPARE(p.Slider("horizontalSlider_maxGain")->value(), 60);
        const char *const autoRows[] = { "widget_maxShutter", "widget_maxGain", "label_maxGainTip" };
        const char *const fixedRows[] = { "widget_fixedShutter", "widget_fixedGain", "label_fixedGainTip" };
        for (const char *row : autoRows)
            QVERIFY2(p.Shown(row), row);
        for (const char *row : fixedRows)
            QVERIFY2(!p.Shown(row), row);
        QVERIFY(!p.Shown("widget_meteringMode"));
        QVERIFY(p.Shown("widget_flicker"));
        for (int i = 0; i < 2; ++i)
            fleet.Camera(i).log().clear();

        // Switching to manual swaps the rows: the limits for shutter and gain disappear and the
        // fixed values take their place.
        p.Pick("comboBox_exposureMode", "Manual");
        for (const char *row : autoRows)
            QVERIFY2(!p.Shown(row), row);
        for (const char *row : fixedRows)
            QVERIFY2(p.Shown(row), row);
        p.Pick("comboBox_fixedShutter", "1/60");
        for (int i = 0; i < 2; ++i) {
            const QList<SimLogEntry> writes = Writes(fleet.Camera(i));
            // Two changes give two writes for each camera, first the mode and then the shutter.
            // The second one still carries the gain limit of 60, since the whole record goes out
            // each time.
            QCOMPARE(writes.size(), 2);
            QCOMPARE(writes[0].key, QString(kAeSet));
            QCOMPARE(Attr(writes[0].data, "ae", "mode"), QString("2"));
            QCOMPARE(Attr(writes[0].data, "ae", "id"), QString("0"));
            // 1/60 is the eighth entry, so code 8 is written and not the position 7 in the box.
            QCOMPARE(Attr(writes[1].data, "ae", "fix_shutter"), QString("8"));
            QCOMPARE(Attr(writes[1].data, "ae", "max_gain"), QString("60"));
        }
        QCOMPARE(p.boxes.count(), 0);
    }

    void noGainRangeNoGainRow()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            DayCamera(config);
            // An empty range from 0 to 0 means that the camera has no adjustable gain.
            AbilityElement(config, "<gain min=\"0\" max=\"0\" />");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Manual comes first because the record is in automatic mode: picking "Auto" at the start
        // would be no change. This way both picks run the code that shows and hides the rows.
        for (const char *mode : { "Manual", "Auto" }) {
            p.Pick("comboBox_exposureMode", mode);
            for (const char *row :
                 { "widget_maxGain", "label_maxGainTip", "widget_fixedGain", "label_fixedGainTip" })
                QVERIFY2(!p.Shown(row), row);
        }
    }

    void antiFlicker_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("antiflicker");
        QTest::addColumn<QString>("type");
        QTest::newRow("not offered") << "0" << QString() << QString() << QString();
        // The choice is stored in two attributes. The type tells whether a frequency is forced,
        // and antiflicker tells which: 1 for 60HZ and 0 for 50HZ. In automatic mode both are 0.
        QTest::newRow("60HZ") << "1"
                              << "60HZ"
                              << "1"
                              << "1";
        QTest::newRow("50HZ") << "1"
                              << "50HZ"
                              << "0"
                              << "1";
        QTest::newRow("Auto") << "1"
                              << "Auto"
                              << "0"
                              << "0";
    }
    void antiFlicker()
    {
        QFETCH(QString, offer);
        QFETCH(QString, choice);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [&](int, SimCameraConfig &config) {
            DayCamera(config);
            AbilityElement(config, "<img_ae_flicker>" + offer.toUtf8() + "</img_ae_flicker>");
            // "Auto" is a change only from a forced frequency.
            if (choice == "Auto")
                config.fixtureBodies[kAeGet] = AeBody({ { "flicker_type", "1" }, { "antiflicker", "0" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // An empty choice marks the row in which the camera does not offer the setting. The box is
        // hidden then and there is nothing to pick.
        QCOMPARE(p.Shown("widget_flicker"), !choice.isEmpty());
        if (choice.isEmpty())
            return;
        QCOMPARE(Items(p.Combo("comboBox_forcedAntiFlicker")), (QStringList { "Auto", "50HZ", "60HZ" }));
        for (int i = 0; i < 2; ++i)
            fleet.Camera(i).log().clear();
        p.Pick("comboBox_forcedAntiFlicker", choice);
        for (int i = 0; i < 2; ++i) {
            const QList<SimLogEntry> writes = Writes(fleet.Camera(i));
            QCOMPARE(writes.size(), 1);
            QTEST(Attr(writes[0].data, "ae", "antiflicker"), "antiflicker");
            QTEST(Attr(writes[0].data, "ae", "flicker_type"), "type");
            QCOMPARE(Attr(writes[0].data, "ae", "id"), QString("0"));
        }
    }

    void storedExposureIsShownNotWritten_data()
    {
        QTest::addColumn<bool>("ticked");
        // The two rows catch an unwanted write in different ways. With ticked cameras it would
        // appear in their logs; with none ticked it would open the box that asks to check a
        // device.
        QTest::newRow("both ticked") << true;
        QTest::newRow("none ticked") << false;
    }
    void storedExposureIsShownNotWritten()
    {
        QFETCH(bool, ticked);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int, SimCameraConfig &config) {
            DayCamera(config);
            // The gains of 100 and 250 are beyond their sliders, which end at 99 and 100. The
            // forced 60HZ differs from the first entry of its box, so showing it changes the
            // selection during the load.
            config.fixtureBodies[kAeGet] = AeBody({ { "flicker_type", "1" },
                                                    { "antiflicker", "1" },
                                                    { "fix_gain", "100" },
                                                    { "max_gain", "250" } });
        }));
        if (!ticked)
            DeviceToolsApp::SetAllChecked(false);
        for (int i = 0; i < 2; ++i)
            fleet.Camera(i).log().clear();
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Combo("comboBox_forcedAntiFlicker")->currentText(), QString("60HZ"));
        QCOMPARE(p.Slider("horizontalSlider_fixedGain")->value(), 99);
        QCOMPARE(p.Label("label_fixedGainTip")->text(), QString("99"));
        QCOMPARE(p.Slider("horizontalSlider_maxGain")->value(), 100);
        QCOMPARE(p.boxes.count(), 0);
        for (int i = 0; i < 2; ++i)
            QVERIFY(Writes(fleet.Camera(i)).isEmpty());
        if (!ticked)
            return;

        p.Pick("comboBox_maxShutter", "1/100");
        const QList<SimLogEntry> writes = Writes(fleet.Camera(1));
        QCOMPARE(writes.size(), 1);
        // The stored gains of 100 and 250 go out unchanged beside the new shutter code 9, although
        // the sliders show 99 and 100.
        QCOMPARE(Attr(writes[0].data, "ae", "max_shutter"), QString("9"));
        QCOMPARE(Attr(writes[0].data, "ae", "fix_gain"), QString("100"));
        QCOMPARE(Attr(writes[0].data, "ae", "max_gain"), QString("250"));
    }

    // ---- Picture, WDR, colour and white balance ----

    void pictureSlidersWriteTheTuningRecord_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("field");
        QTest::newRow("brightness") << "horizontalSlider_brightness"
                                    << "brightness";
        QTest::newRow("saturation") << "horizontalSlider_saturation"
                                    << "saturation";
        QTest::newRow("sharpness") << "horizontalSlider_sharpness"
                                   << "sharpness";
        QTest::newRow("contrast") << "horizontalSlider_contrast"
                                  << "contrast";
        // The denoise slider writes the attribute "noise"; for the other sliders the names agree.
        QTest::newRow("denoise") << "horizontalSlider_denoise"
                                 << "noise";
    }
    void pictureSlidersWriteTheTuningRecord()
    {
        QFETCH(QString, slider);
        QFETCH(QString, field);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int position, SimCameraConfig &config) {
            DayCamera(config);
            // The two cameras differ in sharpness, 70 against 10. A change of another field must
            // bring the current camera's 70 to both of them.
            config.fixtureBodies[kIspGet] = IspBody({ { "sharpness", position == 0 ? "70" : "10" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Slider("horizontalSlider_sharpness")->value(), 70);
        for (int i = 0; i < 2; ++i)
            fleet.Camera(i).log().clear();
        // 60 differs from the stored 50 and also from the 70 of the sharpness, so the slider moves
        // in each row and exactly one write is due.
        p.Slider(qPrintable(slider))->setValue(60);
        QVERIFY(p.Sent());
        for (int i = 0; i < 2; ++i) {
            const QList<SimLogEntry> writes = Writes(fleet.Camera(i));
            QCOMPARE(writes.size(), 1);
            QCOMPARE(writes[0].key, QString(kIspSet));
            QCOMPARE(Attr(writes[0].data, "isp", field), QString("60"));
            QCOMPARE(Attr(writes[0].data, "isp", "id"), QString("0"));
            // Left out in the row that changes the sharpness itself, where 60 is expected.
            if (field != "sharpness")
                QCOMPARE(Attr(writes[0].data, "isp", "sharpness"), QString("70"));
            QCOMPARE(Attr(writes[0].data, "isp", "color_mode"), QString("1"));
        }
    }

    void wdrLevels_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("levels");
        QTest::newRow("5") << "5" << Numbers(1, 5);
        // Zero and negative counts give an empty list, and then the level row is hidden while the
        // type row stays.
        QTest::newRow("0") << "0" << QStringList();
        QTest::newRow("-3") << "-3" << QStringList();
        // A huge count is limited to 255 levels, which keeps a bad answer from filling the box
        // with a hundred thousand entries.
        QTest::newRow("100000") << "100000" << Numbers(1, 255);
    }
    void wdrLevels()
    {
        QFETCH(QString, count);
        QFETCH(QStringList, levels);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            DayCamera(config);
            config.capabilities["sys_cap_wdr_level"] = count;
            config.abilityLists["wdr_type"] = QStringList { "0", "1", "2" };
            // Type 2 is shown as "WDR". The level row depends on the type, so it has to be on for
            // the check of the level row to mean something.
            config.fixtureBodies[kIspGet] = IspBody({ { "wdr_type", "2" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(Items(p.Combo("comboBox_wdrLevel")), "levels");
        QVERIFY(p.Shown("widget_wdrType"));
        QCOMPARE(p.Shown("widget_wdrLevel"), !levels.isEmpty());
        QCOMPARE(p.Combo("comboBox_wdrType")->currentText(), QString("WDR"));
    }

    void wdrShownNotWrittenThenWritten()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [](int, SimCameraConfig &config) {
            DayCamera(config);
            config.capabilities["sys_cap_wdr_level"] = "5";
            config.abilityLists["wdr_type"] = QStringList { "0", "1", "2" };
            config.fixtureBodies[kIspGet] = IspBody({ { "wdr_type", "2" }, { "wdr_level", "3.00" } });
        }));
        for (int i = 0; i < 2; ++i)
            fleet.Camera(i).log().clear();
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The record stores the level as "3.00" and the box shows "3". In the other direction the
        // choice "4" is written as "4.00".
        QCOMPARE(p.Combo("comboBox_wdrLevel")->currentText(), QString("3"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(Writes(fleet.Camera(i)).isEmpty());

        p.Pick("comboBox_wdrLevel", "4");
        for (int i = 0; i < 2; ++i) {
            const QList<SimLogEntry> writes = Writes(fleet.Camera(i));
            QCOMPARE(writes.size(), 1);
            QCOMPARE(Attr(writes[0].data, "isp", "wdr_level"), QString("4.00"));
            QCOMPARE(Attr(writes[0].data, "isp", "id"), QString("0"));
        }
        p.Pick("comboBox_wdrType", "Close");
        // Turning the type off hides the level row, and choosing "WDR" again brings it back.
        QVERIFY(!p.Shown("widget_wdrLevel"));
        QCOMPARE(Attr(Writes(fleet.Camera(1)).last().data, "isp", "wdr_type"), QString("0"));
        p.Pick("comboBox_wdrType", "WDR");
        QVERIFY(p.Shown("widget_wdrLevel"));
        QCOMPARE(p.boxes.count(), 0);
    }

    void noWdrTypeListNoWdrRows()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            DayCamera(config);
            config.capabilities["sys_cap_wdr_level"] = "5";
            // The camera reports 5 levels but no types. Without a type to switch on, the levels
            // are of no use and both rows stay hidden.
            config.abilityLists["wdr_type"] = QStringList();
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Shown("widget_wdrType"));
        QVERIFY(!p.Shown("widget_wdrLevel"));
    }

    void colour_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("colour only") << QByteArray("<color>1</color>") << QStringList { "Color" };
        QTest::newRow("both") << QByteArray("<color>1</color><color>2</color>")
                              << QStringList { "Color", "Black White" };
    }
    void colour()
    {
        QFETCH(QByteArray, list);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](int, SimCameraConfig &config) {
            DayCamera(config);
            // The answer lists the colours for both profiles, so the result does not depend on
            // which set the page is working on.
            AbilityElement(config,
                           "<colorlist profile=\"0\">" + list + "</colorlist><colorlist profile=\"1\">" + list
                               + "</colorlist>");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(Items(p.Combo("comboBox_color")), "items");
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        QComboBox *color = p.Combo("comboBox_color");
        // Goes to the last entry and back. With two entries both steps are changes and give two
        // writes, the first with colour mode 2. With a single entry neither step changes anything,
        // so no write follows.
        color->setCurrentIndex(color->count() - 1);
        color->setCurrentIndex(0);
        const QList<SimLogEntry> writes = Writes(camera);
        QCOMPARE(writes.size(), color->count() == 1 ? 0 : 2);
        if (!writes.isEmpty())
            QCOMPARE(Attr(writes[0].data, "isp", "color_mode"), QString("2"));
    }

    void gainValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // 101 is above the range, 007 has leading zeros, and -1 is below the range. The lowest and
        // the highest accepted values are 0 and 100.
        for (const char *text : { "101", "007", "-1" })
            QTest::newRow(text) << text << false;
        for (const char *text : { "0", "7", "100" })
            QTest::newRow(text) << text << true;
    }
    void gainValidator()
    {
        QFETCH(QString, text);
        Page p;
        for (const char *name :
             { "lineEdit_rgGain", "lineEdit_grGain", "lineEdit_gbGain", "lineEdit_bgGain" }) {
            const QValidator *validator = p.Get<QLineEdit>(name)->validator();
            QVERIFY(validator);
            int pos = 0;
            QString input = text;
            // validate may alter its text, hence the copy in a variable. An input that is merely
            // incomplete counts as not accepted here.
            QTEST(validator->validate(input, pos) == QValidator::Acceptable, "accepted");
        }
    }

    void whiteBalanceWritesNothing()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) { DayCamera(config); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        QVERIFY(!p.Shown("pushButton_awb"));
        QVERIFY(!p.Shown("widget_awb"));
        // Setting the text by code reaches the page although the section is hidden, so the test
        // can show that the fields send nothing.
        p.Get<QLineEdit>("lineEdit_rgGain")->setText("50");
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Failed to get parameters!"));
        // Emptied so that the same message after the next step is known to be new.
        p.Label("label_tipMessage")->clear();
        // The pick below needs another entry to change to.
        QVERIFY(p.Combo("comboBox_whiteBalance")->count() > 1);
        p.Pick("comboBox_whiteBalance", "Manual");
        QCOMPARE(p.Label("label_tipMessage")->text(), QString("Failed to get parameters!"));
        QVERIFY(Writes(camera).isEmpty());
        QVERIFY(!p.Shown("pushButton_awb"));
    }

    void nightProfileUsesSetOne()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [](int, SimCameraConfig &config) {
            DayCamera(config);
            // The camera starts in the day profile with both sets known, so that the change to
            // night must show the values of set 1.
            config.fixtureBodies[kAeGet] = AeBody({});
            config.fixtureBodies[kIspGet] = IspBody({});
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Pick("comboBox_profile", "Night profile");
        QVERIFY(p.Settled());
        QCOMPARE(p.page.ProfileSet(), 1);
        QCOMPARE(p.Combo("comboBox_exposureMode")->currentText(), QString("Manual"));
        // Set 1 stores the fixed shutter as code 9, which is 1/100.
        QCOMPARE(p.Combo("comboBox_fixedShutter")->currentText(), QString("1/100"));
        QCOMPARE(p.Slider("horizontalSlider_brightness")->value(), 40);
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        // Changes a slider and then a combo box. The slider's write to the tuning record must come
        // before the exposure write in the log, and each must carry id 1.
        p.Slider("horizontalSlider_brightness")->setValue(45);
        p.Pick("comboBox_exposureMode", "Auto");
        const QList<SimLogEntry> writes = Writes(camera);
        QCOMPARE(writes.size(), 2);
        QCOMPARE(Attr(writes[0].data, "isp", "id"), QString("1"));
        // 60 is the noise value of set 1. A write built from set 0 would show 50.
        QCOMPARE(Attr(writes[0].data, "isp", "noise"), QString("60"));
        QCOMPARE(Attr(writes[1].data, "ae", "id"), QString("1"));
        QCOMPARE(Attr(writes[1].data, "ae", "mode"), QString("1"));
    }

    void languageChangeWritesNothing()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        // Puts in a wrong text, so that the correct one afterwards proves that the labels were set
        // again.
        p.Label("label_chn")->setText("x");
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&p.page, &change);
        QCOMPARE(p.Label("label_chn")->text(), QString("Channel:"));
        // Setting the texts again must not replace a value label by its initial text; it has to
        // show the loaded threshold.
        QCOMPARE(p.Label("label_d2nthresholdTip")->text(), QString("20"));
        QCOMPARE(p.Combo("comboBox_profile")->currentText(), QString("Auto"));
        // New texts in the combo boxes may disturb their selection. Neither this nor the refilled
        // labels may count as a change by the user.
        QVERIFY(Writes(camera).isEmpty());
        QCOMPARE(p.boxes.count(), 0);
    }
};

QTEST_MAIN(ImagePageTest)
#include "image_page_test.moc"
