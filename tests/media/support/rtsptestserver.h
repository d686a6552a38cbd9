#pragma once

// The RTSP test peer (tests/media/rtsp_test_server.py) as a test object: started on a loopback
// address with a free port, stopped by its own process id when the object goes, however the test
// ends. pause()/resume() stall it, kill() makes the camera vanish.
//
//     RtspTestServer server(QStringLiteral("127.0.0.2"), "admin", "secret");
//     ASSERT_TRUE(server.start()) << qPrintable(server.error());
//     open(server.url(1, 1));

#include <QProcess>
#include <QString>

class RtspTestServer
{
public:
    RtspTestServer(const QString &ip, const QString &user, const QString &password);
    ~RtspTestServer();
    RtspTestServer(const RtspTestServer &) = delete;
    RtspTestServer &operator=(const RtspTestServer &) = delete;

    // Every H.264 picture in this many slices from the next start on (0: as x264 cuts them).
    void setSlices(int slices) { m_slices = slices; }
    // Whether the key picture forced at each PLAY carries the parameter sets (from the next start
    // on); without them only the SDP and each stream's first key picture have them.
    void setHeadersOnPlay(bool headers) { m_headersOnPlay = headers; }
    // H.264 in the Main profile, and H.265, with two B-frames between reference pictures (from the next
    // start on).
    void setBFrames(bool bFrames) { m_bFrames = bFrames; }
    // Pictures from one H.264 or H.265 key picture to the next (from the next start on; 25 by default).
    void setKeyPictureInterval(int frames) { m_keyInterval = frames; }
    // At each restartEncoders() every stream's RTP time stamps move on by this many seconds (back
    // when negative), sender reports with them, and a key picture comes (from the next start on).
    void setClockStep(double seconds) { m_clockStep_s = seconds; }
    // The first picture of each step this many seconds late to a reader, what follows it waiting
    // behind it (from the next start on).
    void setStepLateness(double seconds) { m_stepLate_s = seconds; }
    // stopSending() sends nothing for this many seconds while the clock runs on (from the next start on).
    void setSendingPause(double seconds) { m_pause_s = seconds; }
    // The camera loses this many pictures right after the key picture forced at each PLAY (from
    // the next start on).
    void setLostPictures(int pictures) { m_lose = pictures; }
    // Starts the server and waits (bounded) for its "ready" line; false with error() otherwise.
    bool start(int timeout_ms = 30000);
    // Starts again on the port the last start bound (a camera that comes back).
    bool startOnSamePort(int timeout_ms = 30000);
    // SIGTERM, then SIGKILL when it has not ended within the bound.
    void stop();
    void kill();
    void pause();
    void resume();
    void restartEncoders();
    void stopSending();

    bool running() const;
    qint64 pid() const { return m_pid; }
    QString ip() const { return m_ip; }
    quint16 port() const { return m_port; }
    QString error() const { return m_error; }
    // The address of a mount, "/media/live/CHANNEL/STREAM", with this server's account.
    QString url(int channel, int stream) const;
    // The same with another password.
    QString url(int channel, int stream, const QString &password) const;

    // Where the script is and which interpreter runs it (Debian's, which carries python3-gi).
    static QString script();
    static QString interpreter();
    // Writes the picture of the still mount (/media/live/3/1) as PNG; false when it cannot.
    static bool writeStillPicture(const QString &file);

private:
    QString m_ip;
    QString m_user;
    QString m_password;
    quint16 m_port = 0;
    quint16 m_fixedPort = 0;
    int m_slices = 0;
    bool m_headersOnPlay = true;
    bool m_bFrames = false;
    int m_keyInterval = 0;
    double m_clockStep_s = 0.0;
    double m_stepLate_s = 0.0;
    double m_pause_s = 0.0;
    int m_lose = 0;
    qint64 m_pid = 0;
    QString m_error;
    QProcess m_process;
};
