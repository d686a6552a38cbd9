// The life every page shares, on a small page that loads and saves the audio record.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/paramaudio.h"
#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <thread>

namespace {

// These keys also select the requests that the tests put faults on and count in the camera's log.
const char kGet[] = "/cgi/media.cgi?get=audio";
const char kSet[] = "/cgi/media.cgi?set=audio";

// A minimal page with one input bound to the audio record. Loading goes through ReadParams and
// then ShowParams, while Save goes the other way, from the input into the record and on to the
// ticked devices. The using lines make the base's helpers callable from the tests.
class ProbePage : public ParamPage
{
    Q_OBJECT

public:
    explicit ProbePage(QWidget *parent = nullptr)
        : ParamPage(parent)
        , enable(new QCheckBox(this))
        , tip(new QLabel(this))
    {
        // The style sheets the tests expect select the label by this name.
        tip->setObjectName("label_tipMessage");
        Bind<CheckBinder>(enable, PAGE_FIELD(record.on));
    }

    void Save()
    {
        // The load check comes first, so a page without a loaded record explains itself on the tip
        // line before the ticks are looked at.
        if (!CheckLoaded(tip) || !CheckTicked())
            return;
        // The record must take over the input's state before its address is passed on for sending.
        StoreFields();
        SaveToChecked(NSD_PARAM_AUDIO, &record, 0, 0, tip);
    }
    using ParamPage::SetOwnControls;
    using ParamPage::SetRecordSelectors;
    using ParamPage::SetTipDelay;
    using ParamPage::ShowFailureTip;
    using ParamPage::ShowLastingTip;
    using ParamPage::ShowSuccessTip;

    QCheckBox *enable;
    QLabel *tip;
    NSD_AUDIO_CFG_S record {};
    int reads = 0;
    std::function<void()> afterRead;

protected:
    bool ReadParams(DeviceObject &device) override
    {
        // Counted before the request, so a failed read counts too. LoadNow depends on this to
        // return after a failure.
        ++reads;
        // Clears the values of the previous read, so a failed one cannot leave them in the record.
        std::memset(&record, 0, sizeof record);
        const int result = device.GetParam(NSD_PARAM_AUDIO, &record, 0, 0);
        // Runs after the answer but before the page acts on the result, so a test can see the
        // inputs as they stood during the read.
        if (afterRead)
            afterRead();
        return result == 0;
    }
    void ShowParams() override
    {
        // QVERIFY returns from this method on failure, so the fields are then not shown.
        QVERIFY(IsShowing());
        ShowFields();
    }
};

} // namespace

class ParamPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

    // Requests a load as the Configurations tab does and waits until it read.
    static void LoadNow(ProbePage &page)
    {
        // The count is taken before the request and the wait looks at it rather than at IsLoaded,
        // so failed reads end the wait as well. A load that is skipped without reading would run
        // into the timeout, so tests of such loads call Load directly.
        const int reads = page.reads;
        emit page.RequestParam();
        QVERIFY(QTest::qWaitFor([&] { return page.reads > reads; }, 10000));
    }

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // Requests before the load share it; the load runs from the event loop, not at once.
    void requestGivesOneLoadLater()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        ProbePage page;
        page.SetMac(fleet.Mac(0));
        QCOMPARE(page.GetMac(), fleet.Mac(0));
        QString invoked;
        // Passes only while GetMac can be called by name through the meta-object, which an
        // ordinary C++ method does not allow.
        QVERIFY(QMetaObject::invokeMethod(&page, "GetMac", Q_RETURN_ARG(QString, invoked)));
        QCOMPARE(invoked, fleet.Mac(0));
        // Drops the traffic of the login, so that the count below covers this page's requests.
        fleet.Camera(0).log().clear();
        emit page.RequestParam();
        emit page.RequestParam();
        page.OnRequestParam();
        // Two signals and one direct slot call have been made, yet nothing is read until the event
        // loop runs.
        QCOMPARE(page.reads, 0);
        QTRY_COMPARE(page.reads, 1);
        // Gives a second queued load time to show itself before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(page.reads, 1);
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        QVERIFY(page.IsLoaded());
        QVERIFY(page.enable->isChecked()); // the fixture's audio is on
    }

    // Whether Save sends, after each step; a refusal sends nothing and says why on the tip line.
    void saveOnlyWhatWasLoaded()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        // This password differs from the account's "secret", so the login is refused. Add is used
        // because Start would wait for that login and fail.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        ProbePage page;
        MessageBoxRecorder boxes;

        // Start ticked both cameras, so a save may write to either one, whichever the page shows.
        auto writes = [&] { return fleet.Writes(0, kSet) + fleet.Writes(1, kSet); };
        struct Step
        {
            const char *name;
            std::function<void()> act;
            bool loaded;
            int boxes; // boxes the step showed
        };
        // The steps build on each other and must keep their order: the third moves the page to
        // camera 1, whose read the fourth makes fail and the fifth repeats with success.
        const Step steps[] = {
            { "no load yet", [&] { page.SetMac(fleet.Mac(0)); }, false, 0 },
            { "a load that completed", [&] { LoadNow(page); }, true, 0 },
            { "SetMac to another camera", [&] { page.SetMac(fleet.Mac(1)); }, false, 0 },
            { "a record read that failed",
              [&] {
                  // The audio converter takes any answer's code as success; a cut connection fails.
                  fleet.Camera(1).queueFaults(kGet, { *SimFault::parse("close") });
                  LoadNow(page);
              },
              false, 1 },
            { "skipped loads: a camera dropped, a camera not logged in",
              [&] {
                  // The queued fault was used up by the step before, so this read succeeds and the
                  // next Load has a loaded state to lose.
                  LoadNow(page);
                  QVERIFY(page.IsLoaded());
                  DeviceToolsApp::RemoveDevice(fleet.Mac(1));
                  // Neither the removed camera nor the one without a login may be read, so the
                  // count has to stay the same across both loads.
                  const int reads = page.reads;
                  page.Load();
                  QVERIFY(!page.IsLoaded());
                  page.SetMac(fleet.Mac(offline));
                  page.Load();
                  QCOMPARE(page.reads, reads);
              },
              false, 0 },
            { "a completed load again",
              [&] {
                  page.SetMac(fleet.Mac(0));
                  LoadNow(page);
              },
              true, 0 },
        };
        for (const Step &step : steps) {
            boxes.clear();
            step.act();
            QVERIFY2(page.IsLoaded() == step.loaded, step.name);
            QVERIFY2(boxes.count() == step.boxes, step.name);
            if (step.boxes) {
                QCOMPARE(boxes.last().title, QString("Get Parameters"));
                QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
                QCOMPARE(boxes.last().type, 0);
            }
            // The logs grow from step to step, so each save is measured against its own starting
            // count. Clearing the tip keeps an earlier step's text from passing the check.
            const int before = writes();
            page.tip->clear();
            page.Save();
            if (step.loaded) {
                // Compares with "more than before" because the number of cameras written to
                // varies: camera 1 is gone by the last step.
                QVERIFY2(writes() > before, step.name);
                QCOMPARE(page.tip->text(), QString("Configuration success!"));
            } else {
                QVERIFY2(writes() == before, step.name);
                QCOMPARE(page.tip->text(), QString("Failed to get parameters!"));
                QCOMPARE(page.tip->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
            }
        }
    }

    // Nothing ticked: the box, nothing sent, no reload.
    void saveWithNothingTicked()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        ProbePage page;
        MessageBoxRecorder boxes;
        page.SetMac(fleet.Mac(0));
        LoadNow(page);
        QVERIFY(page.IsLoaded());
        // Done after the load, since Start ticked the camera and the test needs a page that could
        // otherwise save.
        DeviceToolsApp::SetAllChecked(false);
        const int reads = page.reads;
        page.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(boxes.last().type, 0);
        // Lets a queued reload run, if there is one, before the read count is compared.
        QTest::qWait(50);
        QCOMPARE(page.reads, reads);
        QCOMPARE(fleet.Writes(0, kSet), 0);
        QCOMPARE(page.tip->text(), QString());
    }

    // Each tip colours its own line and is cleared after the page's delay.
    void tips()
    {
        ProbePage page;
        page.ShowSuccessTip(page.tip);
        QCOMPARE(page.tip->styleSheet(), QString("#label_tipMessage{color:rgb(0,170,255);}"));
        QCOMPARE(page.tip->text(), QString("Configuration success!"));
        // A second label with its own object name shows that the style sheet is built from the
        // label passed in.
        QLabel other(&page);
        other.setObjectName("label_tipMessage2");
        page.ShowFailureTip(&other);
        QCOMPARE(other.styleSheet(), QString("#label_tipMessage2{color:rgb(255,0,0);}"));
        QCOMPARE(other.text(), QString("Configuration failure!"));
        // Halfway through the delay the text must still stand. The waits after it allow twice the
        // delay for the clearing.
        QTest::qWait(ParamPage::kTipResetMs / 2);
        QCOMPARE(page.tip->text(), QString("Configuration success!"));
        QTRY_COMPARE_WITH_TIMEOUT(page.tip->text(), QString(), 2 * ParamPage::kTipResetMs);
        QTRY_COMPARE_WITH_TIMEOUT(other.text(), QString(), 2 * ParamPage::kTipResetMs);
        // The delay clears the text alone, and the colour stays until the next tip sets another.
        QCOMPARE(page.tip->styleSheet(), QString("#label_tipMessage{color:rgb(0,170,255);}"));
    }

    // A lasting tip outlives the delay of the tip before it; the next tip's delay clears it.
    void lastingTip()
    {
        ProbePage page;
        // A short delay makes the 300 ms wait below three times as long as the failure tip would
        // last.
        page.SetTipDelay(100);
        page.ShowFailureTip(page.tip);
        page.ShowLastingTip(page.tip, true, "Testing...");
        QTest::qWait(300);
        // If the failure tip's pending clear were still in force, the line would be empty by now.
        QCOMPARE(page.tip->text(), QString("Testing..."));
        page.ShowSuccessTip(page.tip);
        QTRY_COMPARE_WITH_TIMEOUT(page.tip->text(), QString(), 2000);
    }

    // A camera that is not ready, or whose read fails, shows nothing of the camera shown before:
    // the inputs are empty and disabled, the tip says why, and a good load brings them back.
    void notReadyBlanks()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        // Added one by one, because Start would wait for every login and neither of these cameras
        // is meant to become ready.
        const int weak = fleet.Add(1, [](SimCameraConfig &config) { config.weakPassword = true; });
        const int refused = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        QTest::qWait(300); // both logins had their answer
        ProbePage page;
        // This edit is not bound to the record, so its emptying shows that a load blanks the
        // inputs it finds on the page and not just bound ones.
        auto *name = new QLineEdit(&page);
        name->setText("shown before");
        auto *fixed = new QCheckBox(&page);
        fixed->setEnabled(false); // the page's own choice stays
        MessageBoxRecorder boxes;

        struct Step
        {
            QString mac;
            QString tip;
        };
        const Step steps[] = {
            { fleet.Mac(weak), "The password is not secure, please change the password in time!" },
            { fleet.Mac(refused), "Login failed!" },
            { "00:00:00:00:00:00", "Failed to get parameters!" },
        };
        for (const Step &step : steps) {
            // Each step starts from a good load, which shows recovery from the step before and
            // gives the page something to blank again.
            page.SetMac(fleet.Mac(0));
            LoadNow(page);
            QVERIFY(page.IsLoaded());
            QVERIFY(page.enable->isEnabled());
            QVERIFY(name->isEnabled());
            QCOMPARE(page.tip->text(), QString());
            name->setText("shown before");
            page.SetMac(step.mac);
            page.Load();
            QCOMPARE(name->text(), QString());
            QVERIFY(!name->isEnabled());
            QVERIFY(!page.enable->isEnabled());
            QCOMPARE(page.tip->text(), step.tip);
        }
        // A camera that is not ready is explained on the tip line alone. The box belongs to a read
        // that was tried and failed, as below.
        QCOMPARE(boxes.count(), 0);

        // A failed read: blank, the tip and the box.
        page.SetMac(fleet.Mac(0));
        // Unlike a queued fault, this one stays in force until clearFaults.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("close"));
        page.Load();
        QVERIFY(!page.enable->isEnabled());
        QCOMPARE(page.tip->text(), QString("Failed to get parameters!"));
        QCOMPARE(boxes.count(), 1);
        fleet.Camera(0).clearFaults();
        LoadNow(page);
        QVERIFY(page.IsLoaded());
        QVERIFY(page.enable->isEnabled());
        // A good load enables again what loading had disabled, so an input that the page itself
        // had disabled must stay that way.
        QVERIFY(!fixed->isEnabled());
        QCOMPARE(page.tip->text(), QString());
    }

    // While a read runs every input is disabled; after a failed read the record's selector keeps
    // its choice and stays enabled, the other inputs are empty and disabled and Save is refused;
    // a good load brings them back.
    void failedReadKeepsTheSelector()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        ProbePage page;
        auto *channel = new QComboBox(&page);
        channel->addItems({ "1", "2" });
        auto *name = new QLineEdit(&page);
        page.SetRecordSelectors({ channel });
        page.show();
        // Disabling a widget takes its focus away, and each read disables the selector. The focus
        // check after the load shows that the page gives it back.
        channel->setFocus();
        MessageBoxRecorder boxes;
        QList<bool> enabledWhileReading;
        page.afterRead = [&] {
            enabledWhileReading = { channel->isEnabled(), page.enable->isEnabled(), name->isEnabled() };
        };
        page.SetMac(fleet.Mac(0));
        LoadNow(page);
        QCOMPARE(enabledWhileReading, QList<bool>({ false, false, false }));
        QVERIFY(page.IsLoaded());
        QVERIFY(channel->isEnabled() && page.enable->isEnabled() && name->isEnabled());
        QCOMPARE(page.window()->focusWidget(), channel);

        channel->setCurrentIndex(1);
        name->setText("shown before");
        fleet.Camera(0).setFault(kGet, *SimFault::parse("close"));
        page.Load();
        QCOMPARE(enabledWhileReading, QList<bool>({ false, false, false }));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(channel->isEnabled());
        QCOMPARE(channel->currentIndex(), 1);
        QVERIFY(!page.enable->isEnabled());
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), QString());
        page.Save();
        QCOMPARE(page.tip->text(), QString("Failed to get parameters!"));
        // The refused save must not reach the camera. The count of exactly 1 at the end then
        // belongs to the accepted save.
        QCOMPARE(fleet.Writes(0, kSet), 0);

        fleet.Camera(0).clearFaults();
        LoadNow(page);
        QVERIFY(page.IsLoaded());
        QVERIFY(channel->isEnabled() && page.enable->isEnabled() && name->isEnabled());
        page.Save();
        QCOMPARE(page.tip->text(), QString("Configuration success!"));
        QCOMPARE(fleet.Writes(0, kSet), 1);
    }

    // The selection moved to another camera, whose answer is held back: while its read runs no
    // input shows what the camera before had (the record's selector keeps its choice), and after a
    // failed read nothing stays ticked.
    void aLoadShowsNothingOfTheCameraBefore()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        ProbePage page;
        auto *channel = new QComboBox(&page);
        channel->addItems({ "1", "2" });
        page.SetRecordSelectors({ channel });
        auto *name = new QLineEdit(&page);
        auto *volume = new QSpinBox(&page);
        auto *mode = new QComboBox(&page);
        mode->addItems({ "a", "b" });
        auto *level = new QSlider(&page);
        // The minimum is 10 and not 0, so the check for an empty slider tells a reset to the
        // minimum from a reset to zero.
        level->setRange(10, 100);
        auto *choice = new QRadioButton(&page);
        page.show();
        struct Input
        {
            const char *kind;
            std::function<void()> fill; // as the camera before showed it
            std::function<bool()> empty;
        };
        // Each kind has its own sign of being empty: a spin box shows no text, a combo box has
        // index -1 and a slider stands at its minimum.
        const Input inputs[] = {
            { "line edit", [&] { name->setText("camera A"); }, [&] { return name->text().isEmpty(); } },
            { "spin box", [&] { volume->setValue(11); }, [&] { return volume->text().isEmpty(); } },
            { "combo box", [&] { mode->setCurrentIndex(1); }, [&] { return mode->currentIndex() == -1; } },
            { "check box", [] {}, [&] { return !page.enable->isChecked(); } }, // ticked by the record
            { "slider", [&] { level->setValue(60); }, [&] { return level->value() == level->minimum(); } },
            { "exclusive tick", [&] { choice->setChecked(true); }, [&] { return !choice->isChecked(); } },
        };
        int changes = 0;
        connect(name, &QLineEdit::textChanged, [&] { ++changes; });
        connect(volume, QOverload<int>::of(&QSpinBox::valueChanged), [&] { ++changes; });
        connect(mode, QOverload<int>::of(&QComboBox::currentIndexChanged), [&] { ++changes; });
        connect(page.enable, &QCheckBox::toggled, [&] { ++changes; });
        connect(level, &QSlider::valueChanged, [&] { ++changes; });
        connect(choice, &QRadioButton::toggled, [&] { ++changes; });

        const auto showCameraA = [&] {
            page.SetMac(fleet.Mac(0));
            LoadNow(page);
            QVERIFY(page.IsLoaded());
            QVERIFY(page.enable->isChecked());
            channel->setCurrentIndex(1);
            for (const Input &input : inputs)
                input.fill();
            // An input that was empty from the start would make the later checks for emptiness
            // meaningless.
            for (const Input &input : inputs)
                QVERIFY2(!input.empty(), input.kind);
        };
        showCameraA();
        QStringList shownWhileReading;
        // Collects the kinds that still show something during the read, so a failure names the
        // inputs concerned.
        page.afterRead = [&] {
            for (const Input &input : inputs) {
                if (!input.empty())
                    shownWhileReading << input.kind;
            }
        };
        fleet.Camera(1).queueFaults(kGet, { *SimFault::parse("delay:300") });
        page.SetMac(fleet.Mac(1));
        // Filling the inputs raised the counter, so it starts again here. During the load, enable
        // goes from blank to ticked by the new record, which is the single change expected; the
        // other five inputs have no field in the record.
        changes = 0;
        LoadNow(page);
        QCOMPARE(shownWhileReading, QStringList());
        QCOMPARE(channel->currentIndex(), 1);
        QCOMPARE(changes, 1); // the record's tick shown; the blanking itself sends nothing
        QVERIFY(page.IsLoaded());
        QVERIFY(page.enable->isChecked()); // B's record
        QCOMPARE(fleet.Writes(0, kSet) + fleet.Writes(1, kSet), 0);

        // A failed read: nothing stays ticked.
        page.afterRead = nullptr;
        showCameraA();
        MessageBoxRecorder boxes;
        // Queued after showCameraA, whose own load of the same camera would otherwise use up the
        // fault.
        fleet.Camera(0).queueFaults(kGet, { *SimFault::parse("close") });
        LoadNow(page);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!page.IsLoaded());
        for (const Input &input : inputs)
            QVERIFY2(input.empty(), input.kind);
        QCOMPARE(channel->currentIndex(), 1);
    }

    // The page's own controls keep their state, enabled, wherever a load empties the camera's
    // inputs: while another camera is read, after a failed read and for a camera not ready.
    void ownControlsKept()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        ProbePage page;
        auto *name = new QLineEdit(&page);
        auto *speed = new QSlider(&page);
        speed->setRange(1, 100);
        auto *mainStream = new QCheckBox(&page);
        // Tells the page that these two do not come from the camera, in contrast to name, which
        // stays an ordinary input.
        page.SetOwnControls({ speed, mainStream });
        MessageBoxRecorder boxes;
        struct Step
        {
            const char *name;
            std::function<void()> next;
            QString whileReading; // name, speed and tick during the read; empty when nothing is read
        };
        // With another camera the name is already blank during the read, so "%1 %2 %3" gives " 60
        // 1" with a leading space. When the same camera is read again, the name stands until the
        // read has failed, which gives "camera A 60 1". The third step reads nothing, so the hook
        // leaves the string empty.
        const Step steps[] = {
            { "another camera", [&] { page.SetMac(fleet.Mac(1)); }, " 60 1" },
            { "a failed read", [&] { fleet.Camera(0).queueFaults(kGet, { *SimFault::parse("close") }); },
              "camera A 60 1" },
            { "a camera not ready", [&] { page.SetMac("00:00:00:00:00:00"); }, "" },
        };
        QString whileReading;
        page.afterRead = [&] {
            whileReading = QStringLiteral("%1 %2 %3")
                               .arg(name->text())
                               .arg(speed->value())
                               .arg(mainStream->isChecked());
        };
        for (const Step &step : steps) {
            page.SetMac(fleet.Mac(0));
            LoadNow(page);
            name->setText("camera A");
            speed->setValue(60);
            mainStream->setChecked(true);
            // The preparing load ran the hook too, so its result is removed before the step.
            whileReading.clear();
            step.next();
            page.Load();
            QCOMPARE(whileReading, step.whileReading);
            QVERIFY2(speed->value() == 60 && speed->isEnabled(), step.name);
            QVERIFY2(mainStream->isChecked() && mainStream->isEnabled(), step.name);
            // The name ends up empty in each step, but it is enabled only after the first, where
            // the load succeeds.
            QVERIFY2(name->text().isEmpty() && name->isEnabled() == page.IsLoaded(), step.name);
        }
    }

    // A device dropped by another thread while the page waits for its answer stays alive until
    // the page lets go, and goes then.
    void deviceDroppedDuringLoad()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        ProbePage page;
        const QString mac = fleet.Mac(0);
        page.SetMac(mac);
        // Holding the answer back leaves time for the other thread to remove the device during the
        // read.
        fleet.Camera(0).queueFaults(kGet, { *SimFault::parse("delay:600") });
        // Starts at 0, so the check for 1 also fails when the read never took place.
        int aliveAfterRead = 0;
        page.afterRead = [&] {
            aliveAfterRead = DeviceObject::LiveCount();
            QVERIFY(!DeviceToolsApp::GetDeviceObject(mac)); // dropped meanwhile
        };
        std::thread dropper([&] {
            // Waits until the camera has logged the request, so the removal falls within the read
            // and not before it.
            fleet.Camera(0).log().waitForCount([](const SimLogEntry &e) { return e.key == kGet; }, 1, 5000);
            DeviceToolsApp::RemoveDevice(mac);
        });
        page.Load();
        // The thread uses locals by reference and must be joined before they go away. Destroying a
        // std::thread that is still joinable ends the program.
        dropper.join();
        // The application no longer knows the device, yet one object is alive: the page's use of
        // it keeps it so until the load is over.
        QCOMPARE(aliveAfterRead, 1);
        QTRY_COMPARE(DeviceObject::LiveCount(), 0);
    }
};

// Supplies main and runs the private slots as tests. The moc file is included after it because the
// Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(ParamPageTest)
#include "param_page_test.moc"
