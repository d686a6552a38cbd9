/*
 * Tracks, under one mutex, which cameras already have their log line and which request is in
 * flight. Begin marks a camera, Write logs its outcome and drops the mark, and Cut logs those
 * still without a line.
 */
#include "device_tools/pages/system/passwordoutcomes.h"

#include "device_tools/writelog.h"

const char PasswordOutcomes::kUnknown[] = "unknown: no answer, the camera may have taken it";

// The flags are sized from m_cameras, not the moved-from parameter, so m_cameras must stay
// declared before m_written.
PasswordOutcomes::PasswordOutcomes(QVector<Camera> cameras)
    : m_cameras(std::move(cameras))
    , m_written(m_cameras.size(), false)
{
}

void PasswordOutcomes::Begin(int index)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_inFlight = index;
}

void PasswordOutcomes::Write(int index, const QByteArray &outcome)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_inFlight == index)
        m_inFlight = -1;
    WriteLine(index, outcome.constData());
}

void PasswordOutcomes::Cut()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (int index = 0; index < m_cameras.size(); ++index)
        WriteLine(index, index == m_inFlight ? kUnknown : "not sent");
}

// Callers hold m_lock. The first outcome wins: a Write that comes after Cut logs nothing.
void PasswordOutcomes::WriteLine(int index, const char *outcome)
{
    if (m_written[index])
        return;
    m_written[index] = true;
    const Camera &camera = m_cameras.at(index);
    WriteLog(__FILE__, __func__, __LINE__, 1, "Batch Set Passwd ip:%s mac:%s %s", camera.ip.constData(),
             camera.mac.constData(), outcome);
}
