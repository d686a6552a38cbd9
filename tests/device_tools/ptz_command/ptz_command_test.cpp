// The PTZ command helper: the body every control code sends, the commands of each deletion in
// their order whatever each answered, and no request to a camera that is absent or not logged in.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/pages/ptz/ptzcommand.h"

#include "device_protocol/ptzcontrol.h"

#include <QtTest>

#include <functional>
#include <optional>

namespace {

// The tests call the PTZ helper with a camera's MAC and compare what the simulated camera logged,
// by path, body and order, with text built here by Body and Control. Data functions store each
// call as a Sender, so that one test body can run every control code once its own camera is up.
// Logs are cleared after the fleet has started, which keeps login traffic out of the comparison.
// Return values are checked too: the camera's answer code for a command sent, and an empty result
// when no request went out.
const QString kControl = QStringLiteral("/cgi/ptz.cgi?act=ptz_ctrl");

// The element is passed unclosed, because the closing " />" is added here: "<preset id='5'"
// becomes "<preset id='5' />" inside root. Bodies are compared byte for byte, so line breaks and
// quote style matter.
QByteArray Body(const QByteArray &element)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + element + " />\n</root>\n";
}

// For example, Control(24, 0, 255) holds <ptz_ctrl cmd='24' data1='0' data2='255' />.
QByteArray Control(int cmd, int data1, int data2)
{
    return Body(
        QStringLiteral("<ptz_ctrl cmd='%1' data1='%2' data2='%3'").arg(cmd).arg(data1).arg(data2).toUtf8());
}

// "path&auth=...&data=..." as the device protocol sends it.
bool FormedAsCommand(const SimLogEntry &entry, const QString &path)
{
    // Looks at the raw request target, where auth must follow the path directly and data must come
    // after it. The decoded body is compared separately.
    return entry.target.startsWith(path + QStringLiteral("&auth="))
        && entry.target.contains(QStringLiteral("&data="))
        && entry.target.indexOf(QStringLiteral("&auth=")) < entry.target.indexOf(QStringLiteral("&data="));
}

using Sender = std::function<std::optional<int>(const QString &mac)>;
using Deleted = QList<QPair<QString, QByteArray>>; // path, decoded body

const QString kPresetDel = QStringLiteral("/cgi/ptz.cgi?act=preset_del");
const QString kTourDel = QStringLiteral("/cgi/ptz.cgi?act=tour_del");
const QString kTrackDel = QStringLiteral("/cgi/ptz.cgi?act=track_del");

// The PTZ commands a camera received, in order.
QList<SimLogEntry> PtzCommands(SimCamera &camera)
{
    // The act= prefix leaves out reads of the PTZ lists, which use get= on the same path.
    return camera.log().select([](const SimLogEntry &e) {
        return e.type == SimLogEntry::Http && e.key.startsWith(QStringLiteral("/cgi/ptz.cgi?act="));
    });
}

} // namespace

// QFETCH needs these types known to Qt's meta-type system. The macro specializes a Qt template, so
// it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Sender)
Q_DECLARE_METATYPE(PtzCommand::Deletion)
Q_DECLARE_METATYPE(Deleted)

class PtzCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void recordLayout()
    {
        // Zero-initialized, so that the bytes in front of cmd have a defined value to compare.
        NSD_PTZ_CTRL_S record {};
        record.cmd = 1;
        record.data1 = 2;
        record.data2 = 3;
        const auto *bytes = reinterpret_cast<const uint8_t *>(&record);
        QCOMPARE(int(sizeof record), 24);
        // The first three bytes are zero, then cmd, data1 and data2 follow at offsets 3, 4 and 5.
        // The explicit length 6 is needed because the literal starts with a zero byte and would
        // otherwise be read as empty.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), 6), QByteArray("\0\0\0\1\2\3", 6));
    }

    void everyCode_data()
    {
        using C = PtzCommand;
        QTest::addColumn<Sender>("send");
        QTest::addColumn<QByteArray>("body");
        // Captures by value, since the stored call runs long after this function has returned.
        const auto move = [](C::Code code, int speed) {
            return Sender([=](const QString &mac) { return C::Move(mac, code, speed); });
        };
        const struct
        {
            const char *name;
            C::Code code;
        } moves[] = { { "up", C::Up },
                      { "down", C::Down },
                      { "left", C::Left },
                      { "right", C::Right },
                      { "focus +", C::FocusNear },
                      { "focus -", C::FocusFar },
                      { "iris -", C::IrisClose },
                      { "iris +", C::IrisOpen },
                      { "zoom +", C::ZoomIn },
                      { "zoom -", C::ZoomOut },
                      { "stop", C::Stop } };
        // A movement carries its speed in both data fields, so "up at 100" expects data1 and data2
        // of 100. Stop is held to the same rule.
        for (const auto &m : moves) {
            for (int speed : { 0, 100 })
                QTest::addRow("%s at %d", m.name, speed)
                    << move(m.code, speed) << Control(m.code, speed, speed);
        }
        const struct
        {
            const char *name;
            C::Code code;
        } switches[] = { { "light on", C::LightOn },
                         { "light off", C::LightOff },
                         { "wiper", C::Wiper },
                         { "wiper off", C::WiperOff } };
        for (const auto &s : switches)
            QTest::addRow("%s", s.name) << Sender([=](const QString &mac) { return C::Switch(mac, s.code); })
                                        << Control(s.code, 0, 0);
        // A preset number travels in data2 with data1 at 0, whereas the numbered commands below
        // put theirs in data1.
        QTest::newRow("call preset") << Sender([](const QString &mac) {
            return C::Preset(mac, C::CallPreset, 255);
        }) << Control(24, 0, 255);
        const struct
        {
            const char *name;
            C::Code code;
        } numbered[] = { { "call tour", C::CallTour },
                         { "start track recording", C::StartTrackRecord },
                         { "stop track recording", C::StopTrackRecord },
                         { "call track", C::CallTrack } };
        for (const auto &n : numbered)
            QTest::addRow("%s", n.name)
                << Sender([=](const QString &mac) { return C::Numbered(mac, n.code, 7); })
                << Control(n.code, 7, 0);
        // 300 is 256 + 44, so 44 is sent. In the next row 257 becomes 1, in both data fields.
        QTest::newRow("a number above 255: its low 8 bits")
            << Sender([](const QString &mac) { return C::Preset(mac, C::CallPreset, 300); })
            << Control(24, 0, 44);
        QTest::newRow("a speed above 255: its low 8 bits") << move(C::Up, 257) << Control(0, 1, 1);
    }
    void everyCode()
    {
        QFETCH(Sender, send);
        QFETCH(QByteArray, body);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        SimCamera &camera = fleet.Camera(0);
        // Starting the fleet has already produced requests; clearing them makes the count of one
        // below refer to this command alone.
        camera.log().clear();
        QCOMPARE(send(fleet.Mac(0)), std::optional<int>(0));
        const QList<SimLogEntry> sent = PtzCommands(camera);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].key, kControl);
        QCOMPARE(sent[0].command, NSD_CMD_PTZ_CTRL);
        QCOMPARE(sent[0].data, body);
        QVERIFY2(FormedAsCommand(sent[0], kControl), qPrintable(sent[0].target));
    }

    // Each step goes out whatever the one before answered; the results come back in order.
    void deletions_data()
    {
        QTest::addColumn<PtzCommand::Deletion>("what");
        QTest::addColumn<int>("number");
        QTest::addColumn<Deleted>("sent");
        // Each row lists the requests in the order they must arrive. A preset puts its number in
        // data2 of the control command, tours and tracks in data1, and a track ends with a second
        // control command whose data fields are zero.
        QTest::newRow("preset") << PtzCommand::Deletion::Preset << 5
                                << Deleted { { kControl, Control(25, 0, 5) },
                                             { kPresetDel, Body("<preset id='5'") } };
        QTest::newRow("tour") << PtzCommand::Deletion::Tour << 3
                              << Deleted { { kControl, Control(30, 3, 0) },
                                           { kTourDel, Body("<tour id='3'") } };
        QTest::newRow("track") << PtzCommand::Deletion::Track << 2
                               << Deleted { { kControl, Control(109, 2, 0) },
                                            { kTrackDel, Body("<track id='2'") },
                                            { kControl, Control(14, 0, 0) } };
    }
    void deletions()
    {
        QFETCH(PtzCommand::Deletion, what);
        QFETCH(int, number);
        QFETCH(Deleted, sent);
        PageFleet fleet;
        // The entry has to be in the list beforehand, otherwise its absence at the end would prove
        // nothing.
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            // Each list holds the entry deleted.
            const QByteArray id = QByteArray::number(number);
            const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=preset")]
                = head + "<preset id=\"" + id + "\" name=\"P\" chn=\"0\" type=\"0\" />\n</root>\n";
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=tour")] = head + "<tour id=\"" + id
                + "\">\n<point used=\"1\" preset_index=\"1\" timein_terval=\"5\" />\n</tour>\n</root>\n";
            config.fixtureBodies[QStringLiteral("/cgi/ptz.cgi?get=track")]
                = head + "<track id=\"" + id + "\" timein_terval=\"5\" />\n</root>\n";
        }));
        SimCamera &camera = fleet.Camera(0);
        // Every control command is answered with 7 while the delete request still succeeds, so a
        // helper that stopped at the first error would log too few steps.
        camera.setFault(kControl, *SimFault::parse(QStringLiteral("code:7")));
        camera.log().clear();
        const QVector<int> results = PtzCommand::Delete(fleet.Mac(0), what, number);

        Deleted logged;
        for (const SimLogEntry &entry : PtzCommands(camera))
            logged << qMakePair(entry.key, entry.data);
        QCOMPARE(logged, sent);
        QVector<int> expected;
        // For a track this gives 7, 0, 7, for a preset or tour 7, 0.
        for (const auto &step : sent)
            expected << (step.first == kControl ? 7 : 0);
        QCOMPARE(results, expected);

        // The simulated camera's list lost that entry.
        const QString list = sent[1].first.section(QLatin1Char('='), 1).section(QLatin1Char('_'), 0, 0);
        // The list name comes from the second step, which is the delete request in every row:
        // "/cgi/ptz.cgi?act=preset_del" is cut after "=" to "preset_del" and before "_" to
        // "preset".
        QByteArray body;
        QVERIFY(camera.params().read(QStringLiteral("/cgi/ptz.cgi?get=") + list, &body));
        QVERIFY2(!body.contains("<" + list.toUtf8() + " id=\"" + QByteArray::number(number) + "\""),
                 body.constData());
    }

    void nothingWithoutALoggedInCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        // The differing password makes the login fail, which leaves a camera that is known to the
        // fleet but not logged in.
        const int offline = fleet.Add(1, [](SimCameraConfig &config) { config.password = "other"; });
        QTest::qWait(100); // its login was refused
        fleet.Camera(offline).log().clear();
        // The second MAC belongs to no camera in the fleet, so both reasons for sending nothing
        // run through the same checks.
        for (const QString &mac : { fleet.Mac(offline), QStringLiteral("00:00:00:00:00:99") }) {
            QCOMPARE(PtzCommand::Move(mac, PtzCommand::Up, 50), std::nullopt);
            QCOMPARE(PtzCommand::Switch(mac, PtzCommand::LightOn), std::nullopt);
            // A deletion reports the missing camera as an empty list, not as a list of error
            // codes.
            for (auto what :
                 { PtzCommand::Deletion::Preset, PtzCommand::Deletion::Tour, PtzCommand::Deletion::Track })
                QVERIFY(PtzCommand::Delete(mac, what, 1).isEmpty());
        }
        // Gives a request sent by mistake time to reach the log before the log is found empty.
        QTest::qWait(50);
        QVERIFY(fleet.Camera(offline).log().http(kControl).isEmpty());
        // Also searches by command number, so a request that used a path other than the control
        // one would be noticed.
        QVERIFY(fleet.Camera(offline)
                    .log()
                    .select([](const SimLogEntry &e) { return e.command >= 740; })
                    .isEmpty());
    }
};

QTEST_MAIN(PtzCommandTest)
#include "ptz_command_test.moc"
