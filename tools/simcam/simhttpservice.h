#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

class SimCamera;
class SimConnection;
class SimHttpRequest;
struct SimFault;
struct SimLogEntry;

// The camera's CGI over HTTP: login, keep-alive and logout, parameter reads and writes,
// abilities, device commands, the file download and the voice files.
class SimHttpService
{
public:
    explicit SimHttpService(SimCamera &camera);

    // Serves the requests of one connection until the peer closes or the camera stops.
    void serve(SimConnection &connection);

    // The device command a request key stands for (701 ... 746), 0 when none.
    static int commandOf(const QString &key, const QByteArray &data);

private:
    struct Answer
    {
        int code = -1; // answer code, -1 when the body is no code answer
        QByteArray body;
        int status = 200; // 200 or 404
        QByteArray contentType = "text/xml";
        int command = 0;
        bool reboots = false; // the camera reboots with this answer
        quint16 movesHttpTo = 0; // the HTTP listener moves to this port after the request
    };

    Answer answer(const SimHttpRequest &request);
    // The configured ability answers that fit this query (its stream, and the size or encode type
    // its data names), in the order they apply.
    QList<QByteArray> abilityOverlays(const SimHttpRequest &request, const QByteArray &data) const;
    Answer login(const SimHttpRequest &request);
    Answer logout(const SimHttpRequest &request);
    Answer keepAlive(const SimHttpRequest &request);
    Answer download(const SimHttpRequest &request);
    // An HTTPS file upload (743, the file as hex in the body) or deletion (744); the answer code.
    int httpsFileCommand(int command, const QByteArray &data, const QByteArray &body);

    // A voice file under "/audio/" or "/customer_audio/", or 404.
    Answer voiceFile(const QString &path);
    // The PTZ deletions (740 to 742) take the preset, tour or track of their id out of its list;
    // a track recording (control codes 106, then 107 for the same id) adds its track.
    void changePtzLists(int command, const QByteArray &data);
    // The new HTTP port a port write took, when the listener follows it; 0 otherwise.
    quint16 followedHttpPort(const QString &key, const QByteArray &data) const;
    // A detector's switch written to its record moves its flag in the working status of that
    // channel, as the camera's own status follows what runs.
    void followDetectorSwitch(const QString &key, const QByteArray &data);
    // Sends the answer as the fault says; false when the connection must end.
    bool send(SimConnection &connection, Answer answer, const SimFault &fault, bool closeAfter,
              SimLogEntry *entry);

    static Answer codeAnswer(int code);

    SimCamera &camera_;
    std::atomic<int> recordingTrack_ { -1 };
};
