#pragma once

#include <QString>

#include <optional>
#include <utility>

// The track recording of the Track tab: Idle, Waiting (Record clicked, its start not sent yet) and
// Recording, with the camera and the track id it runs on, so that every stop reaches that camera.
class TrackRecording
{
public:
    enum class State {
        Idle,
        Waiting,
        Recording,
    };

    State state() const { return m_state; }
    bool active() const { return m_state != State::Idle; }
    QString mac() const { return m_mac; }
    int id() const { return m_id; }

    // Idle to Waiting for track id on the camera mac; false, and nothing changes, unless idle.
    bool Begin(const QString &mac, int id);
    // Waiting to Recording when the start reached the camera and was accepted, else back to Idle;
    // whether it records now.
    bool Started(bool accepted);
    // Back to Idle; the camera and track a stop is owed to, none when nothing was under way.
    std::optional<std::pair<QString, int>> End();

private:
    State m_state = State::Idle;
    QString m_mac;
    int m_id = 0;
};
