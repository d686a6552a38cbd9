#pragma once

#include <QByteArray>
#include <QVector>

#include <mutex>

// The log lines of one batch of password changes, one per camera and each written once: by the
// batch as a camera's request ends, or by Cut for the cameras left without one when the process
// ends early. A camera's address is taken when the batch starts, so its line carries it whenever
// the stop comes. Never the password.
class PasswordOutcomes
{
public:
    struct Camera
    {
        QByteArray mac;
        QByteArray ip; // "-" for a camera no longer registered
    };

    static const char kUnknown[];

    explicit PasswordOutcomes(QVector<Camera> cameras);

    const Camera &At(int index) const { return m_cameras.at(index); }
    int Count() const { return m_cameras.size(); }
    // The request to camera index is under way.
    void Begin(int index);
    void Write(int index, const QByteArray &outcome);
    // The camera in flight unknown, every camera not reached not sent.
    void Cut();

private:
    void WriteLine(int index, const char *outcome);

    std::mutex m_lock;
    const QVector<Camera> m_cameras;
    QVector<bool> m_written;
    int m_inFlight = -1;
};
