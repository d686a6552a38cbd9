// The talk popup: its form, and the microphone's tone reaching the ticked cameras' talk ports.
#include "tests/device_tools/page_support/pagefleet.h"

#include "mediaprobe.h"
#include "pulseaudiosession.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/audiocapture.h"
#include "device_tools/video/audiosource.h"
#include "device_tools/video/formparamtalk.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// The fleet runs two cameras, on this index and the next; the tests reach them as Camera(0) and
// Camera(1).
constexpr int kFirstIndex = 156;

// An audio source whose start() yields no device, for the test of talking without sound.
class NoMicrophone : public AudioSource
{
public:
    QIODevice *start(const QAudioFormat &, QAudioFormat *) override { return nullptr; }
    void stop() override { }
};

// Frames with command 103 also travel on the talk service but carry no sound, so they are left out
// of the counts and of the PCM.
bool isAudio(const SimLogEntry &e)
{
    return e.type == SimLogEntry::Frame && e.service == QLatin1String("talk") && e.command != 103;
}

// Counts the talk service's connection entries of one type, so a test can tell how often a camera
// was connected or closed.
int count(SimCamera &camera, SimLogEntry::Type type)
{
    int n = 0;
    for (const SimLogEntry &e : camera.log().connections(QStringLiteral("talk")))
        n += e.type == type ? 1 : 0;
    return n;
}

int audioFrames(SimCamera &camera)
{
    return camera.log().select(&isAudio).size();
}

// The PCM of every audio frame, each frame's header checked on the way.
QByteArray heardPcm(SimCamera &camera)
{
    // A bad frame replaces the whole result with a short text. That text fails the 16000-byte
    // checks by its size, and the tone test prints it as the failure message.
    QByteArray pcm;
    for (const SimLogEntry &frame : camera.log().select(&isAudio)) {
        const QByteArray &data = frame.data;
        if (data.size() < 28)
            return QByteArray("short frame");
        // The header is seven little-endian 32-bit words, 28 bytes: these six fixed values, then
        // the payload length.
        const quint32 expected[] = { 29800, 0, 0, 0, 0x10000005, 8000 };
        for (int word = 0; word < 6; ++word)
            if (qFromLittleEndian<quint32>(data.constData() + 4 * word) != expected[word])
                return QByteArray("bad header");
        const quint32 len = qFromLittleEndian<quint32>(data.constData() + 24);
        // The length must agree with the frame's real size: 4096 bytes of sound need 4124 bytes of
        // data. The limit is tested first, so the conversion to int cannot go negative.
        if (len > 4096 || int(len) != data.size() - 28 || frame.received != data.size())
            return QByteArray("bad length");
        pcm += data.mid(28);
    }
    return pcm;
}

} // namespace

// The audio session is started once for the whole run, while the cameras are new for each test, so
// counts such as "one Connect" start from an empty log.
class TalkPopupTest : public QObject
{
    Q_OBJECT
private slots:
    // The result is stored, not checked, because some tests here need no sound;
    // requireMicrophone() reads it later.
    void initTestCase() { m_audioStarted = m_audio.start(); }

    void init()
    {
        m_fleet = std::make_unique<PageFleet>();
        // The simulated cameras must listen on the port the application dials for talk, so it is
        // taken from DeviceObject.
        QVERIFY(m_fleet->Start({ kFirstIndex, kFirstIndex + 1 }, [](int, SimCameraConfig &config) {
            config.talkPort = DeviceObject::kTalkPort;
        }));
    }

    // A test's popup is local to the test function and is gone by now, so the cameras outlive it.
    void cleanup() { m_fleet.reset(); }

    void formAfterConstruction()
    {
        FormParamTalk popup;
        QCOMPARE(popup.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(popup.size(), QSize(400, 300));
        QVERIFY(popup.findChild<QGridLayout *>(QStringLiteral("gridLayout")));
        QVERIFY(popup.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout")));
        QCOMPARE(openButton(popup)->text(), QStringLiteral("OpenTalk"));
        QCOMPARE(closeButton(popup)->text(), QStringLiteral("CloseTalk"));
        QVERIFY(openButton(popup)->isEnabled());
        QVERIFY(!closeButton(popup)->isEnabled());
        // The capture object exists from construction on, but must not run before "OpenTalk" is
        // pressed.
        QVERIFY(popup.capture() && !popup.capture()->isRunning());
    }

    // Both cameras hear 440 Hz at 8000 Hz in frames of at most 4096 bytes; "CloseTalk" ends both.
    void toneReachesTickedCameras()
    {
        requireMicrophone();
        FormParamTalk popup;
        openButton(popup)->click();
        QVERIFY(!openButton(popup)->isEnabled() && closeButton(popup)->isEnabled());
        for (int i = 0; i < 2; ++i) {
            SimCamera &camera = m_fleet->Camera(i);
            // 16000 bytes are one second of sound: 8000 samples of two bytes.
            QTRY_VERIFY_WITH_TIMEOUT(heardPcm(camera).size() >= 16000, 30000);
        }
        closeButton(popup)->click();
        QVERIFY(openButton(popup)->isEnabled() && !closeButton(popup)->isEnabled());
        for (int i = 0; i < 2; ++i) {
            SimCamera &camera = m_fleet->Camera(i);
            // The close reaches the camera some time after the click. Waiting for it also means
            // the sound read below is complete.
            QTRY_COMPARE_WITH_TIMEOUT(count(camera, SimLogEntry::Close), 1, 20000);
            QCOMPARE(count(camera, SimLogEntry::Connect), 1);
            const QByteArray pcm = heardPcm(camera);
            QVERIFY2(pcm.size() >= 16000, pcm.left(20).constData());
            const double crossings = ZeroCrossingsPerSecond(pcm, 8000);
            // A 440 Hz tone crosses zero twice per period, 880 times a second. The margin of 44 is
            // 5 percent, so 836 to 924 pass; a wrong sample rate or lost blocks would shift the
            // figure.
            QVERIFY2(qAbs(crossings - 880) <= 44, qPrintable(QString::number(crossings)));
        }
    }

    // Ten seconds of talk: each camera gets the microphone's 16000 B/s from the start on, in blocks
    // that follow each other closely, not in bursts seconds apart.
    void talkSendsAllTheSound()
    {
        requireMicrophone();
        FormParamTalk popup;
        const qint64 opened_ms = SimRequestLog::nowMs();
        openButton(popup)->click();
        QTest::qWait(10000);
        closeButton(popup)->click();
        // The talk time is measured, since qWait() may take longer than asked and the expected
        // byte count grows with it.
        const qint64 closed_ms = SimRequestLog::nowMs();
        const double talk_s = (closed_ms - opened_ms) / 1000.0;
        for (int i = 0; i < 2; ++i) {
            SimCamera &camera = m_fleet->Camera(i);
            QTRY_COMPARE_WITH_TIMEOUT(count(camera, SimLogEntry::Close), 1, 20000);
            qint64 connected_ms = 0;
            for (const SimLogEntry &e : camera.log().connections(QStringLiteral("talk")))
                if (e.type == SimLogEntry::Connect)
                    connected_ms = e.timeMs;
            const QList<SimLogEntry> frames = camera.log().select(&isAudio);
            QVERIFY(!frames.isEmpty());
            const qint64 bytes = heardPcm(camera).size();
            // Half a second is allowed for starting up and a tenth for losses: a talk of 10 s must
            // deliver at least 0.9 * 16000 * 9.5 = 136800 bytes.
            QVERIFY2(bytes >= 0.9 * 16000 * (talk_s - 0.5),
                     qPrintable(QStringLiteral("%1 B in %2 s").arg(bytes).arg(talk_s)));
            // Measured from the camera's own Connect entry, so the time taken to connect does not
            // count.
            const qint64 first_ms = frames.first().timeMs - connected_ms;
            QVERIFY2(first_ms <= 500, qPrintable(QStringLiteral("first frame after %1 ms").arg(first_ms)));
            qint64 gap_ms = 0;
            // Finds the longest pause between neighbouring frames. The total above would also be
            // met by sound arriving in large late bursts; this check rules them out.
            for (int k = 1; k < frames.size(); ++k)
                gap_ms = qMax(gap_ms, frames.at(k).timeMs - frames.at(k - 1).timeMs);
            QVERIFY2(gap_ms <= 600, qPrintable(QStringLiteral("a gap of %1 ms").arg(gap_ms)));
        }
    }

    // The set of cameras is taken at each step: a late tick hears nothing, an untick stops frames.
    void tickChangesWhileTalking()
    {
        requireMicrophone();
        SimCamera &first = m_fleet->Camera(0);
        SimCamera &second = m_fleet->Camera(1);
        // Unticked before "OpenTalk", so the first talk connects to camera 0 alone.
        m_fleet->Device(1)->SetChecked(false);
        FormParamTalk popup;
        openButton(popup)->click();
        QTRY_VERIFY_WITH_TIMEOUT(audioFrames(first) >= 2, 30000);
        m_fleet->Device(1)->SetChecked(true);
        // The first camera's frames serve as the clock: three more of them show that sending went
        // on with the second camera ticked, yet that one got neither a connection nor sound.
        const int before = audioFrames(first);
        QTRY_VERIFY_WITH_TIMEOUT(audioFrames(first) >= before + 3, 30000);
        QCOMPARE(count(second, SimLogEntry::Connect), 0);
        QCOMPARE(audioFrames(second), 0);

        // A camera unticked while talking: its frames stop.
        closeButton(popup)->click();
        QTRY_COMPARE_WITH_TIMEOUT(count(first, SimLogEntry::Close), 1, 20000);
        // A new talk takes the ticks as they are now, so both cameras are connected.
        openButton(popup)->click();
        QTRY_VERIFY_WITH_TIMEOUT(audioFrames(second) >= 1, 30000);
        m_fleet->Device(1)->SetChecked(false);
        // A frame may already be on its way when the tick is removed. One more frame on the first
        // camera lets it land before the second camera's count is taken as final.
        int marker = audioFrames(first);
        QTRY_VERIFY_WITH_TIMEOUT(audioFrames(first) >= marker + 1, 30000);
        const int heardAfterUntick = audioFrames(second);
        marker = audioFrames(first);
        QTRY_VERIFY_WITH_TIMEOUT(audioFrames(first) >= marker + 3, 30000);
        QCOMPARE(audioFrames(second), heardAfterUntick);
    }

    void closingThePopupEndsTheTalk()
    {
        requireMicrophone();
        auto popup = std::make_unique<FormParamTalk>();
        openButton(*popup)->click();
        for (int i = 0; i < 2; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(audioFrames(m_fleet->Camera(i)) >= 1, 30000);
        // Destroys the popup in the middle of a talk, without "CloseTalk"; its destruction alone
        // must close both connections.
        popup.reset();
        for (int i = 0; i < 2; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(count(m_fleet->Camera(i), SimLogEntry::Close), 1, 20000);
        const int heard = audioFrames(m_fleet->Camera(0));
        // A capture still running would add frames during this pause.
        QTest::qWait(300);
        QCOMPARE(audioFrames(m_fleet->Camera(0)), heard);
    }

    void withoutMicrophoneConnectionsOpenButNothingIsSent()
    {
        FormParamTalk popup;
        // Replaces the capture before the talk is opened, so this test needs no audio session.
        popup.setCapture(std::make_unique<AudioCapture>([] { return std::make_unique<NoMicrophone>(); }));
        openButton(popup)->click();
        QVERIFY(!openButton(popup)->isEnabled() && closeButton(popup)->isEnabled());
        for (int i = 0; i < 2; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(count(m_fleet->Camera(i), SimLogEntry::Connect), 1, 20000);
        // Without a device the capture ends by itself. The buttons stay in the talking state until
        // "CloseTalk" is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(!popup.capture()->isRunning(), 20000);
        QTest::qWait(300);
        closeButton(popup)->click();
        QVERIFY(openButton(popup)->isEnabled() && !closeButton(popup)->isEnabled());
        for (int i = 0; i < 2; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(count(m_fleet->Camera(i), SimLogEntry::Close), 1, 20000);
            QCOMPARE(audioFrames(m_fleet->Camera(i)), 0);
        }
    }

private:
    static QPushButton *openButton(FormParamTalk &popup)
    {
        return PageWidget<QPushButton>(&popup, "pushButton_openTalk");
    }
    static QPushButton *closeButton(FormParamTalk &popup)
    {
        return PageWidget<QPushButton>(&popup, "pushButton_closeTalk");
    }
    void requireMicrophone()
    {
        if (!m_audioStarted)
            QSKIP(qPrintable(m_audio.error()));
    }

    PulseAudioSession m_audio;
    bool m_audioStarted = false;
    std::unique_ptr<PageFleet> m_fleet;
};

QTEST_MAIN(TalkPopupTest)
#include "talk_popup_test.moc"
