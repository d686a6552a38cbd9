/*
 * Keeps the state of one track recording and refuses steps that do not fit it.
 */
#include "device_tools/pages/ptz/trackrecording.h"

bool TrackRecording::Begin(const QString &mac, int id)
{
    if (active())
        return false;
    m_state = State::Waiting;
    m_mac = mac;
    m_id = id;
    return true;
}

bool TrackRecording::Started(bool accepted)
{
    if (m_state != State::Waiting)
        return false;
    m_state = accepted ? State::Recording : State::Idle;
    return accepted;
}

std::optional<std::pair<QString, int>> TrackRecording::End()
{
    if (!active())
        return std::nullopt;
    m_state = State::Idle;
    // Copied before the fields are cleared, so the caller still learns which camera and track to
    // stop.
    const std::pair<QString, int> ended { m_mac, m_id };
    m_mac.clear();
    m_id = 0;
    return ended;
}
