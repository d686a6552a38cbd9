/*
 * Plays the camera's side of a talk session on one connection. serve reads a start frame, logs it,
 * and then stays silent, refuses or accepts as the configuration says; after an accept it logs
 * frame after frame until reading fails. header and payload are reused by each read, so what is to
 * be kept is copied into a log entry first.
 */
#include "tools/simcam/simtalkservice.h"

#include "tools/simcam/simcamera.h"
#include "tools/simcam/simconnection.h"
#include "tools/simcam/simframeheader.h"

namespace {
const quint16 kTalkStart = 103;
const quint32 kMaxStartPayload = 4096;
const quint32 kMaxAudioPayload = 1024 * 1024;
const int kStartWaitMs = 10000;
} // namespace

SimTalkService::SimTalkService(SimCamera &camera)
    : camera_(camera)
{
}

void SimTalkService::serve(SimConnection &connection)
{
    SimFrameHeader header;
    QByteArray payload;
    auto read = SimFrameHeader::read(connection, &header, &payload, kMaxStartPayload, kStartWaitMs);
    if (read == SimFrameHeader::NoHeader)
        return;
    SimLogEntry entry = header.logEntry(connection);
    entry.received = payload.size();
    const SimCameraConfig config = camera_.config();
    if (read != SimFrameHeader::Whole || header.command != kTalkStart) {
        entry.fault = QStringLiteral("not a talk start");
        camera_.log().add(entry);
        return;
    }
    if (config.talkReply == SimFramedReply::Silent)
        entry.fault = QStringLiteral("silent");
    // Logged before the reply goes out, so a peer that has its answer can count on the entry being
    // there.
    camera_.log().add(entry);
    if (config.talkReply == SimFramedReply::Silent) {
        connection.waitPeerClose();
        return;
    }

    SimFrameHeader reply;
    reply.command = kTalkStart;
    reply.result = config.talkReply == SimFramedReply::Accept ? 0 : config.talkRefuseCode;
    // The result decides, not the setting: only a sent reply with result 0 leads on to the audio
    // loop.
    if (!connection.sendAll(reply.encode()) || reply.result != 0) {
        connection.waitPeerClose(5000);
        return;
    }

    // Audio frames until the tool ends the session.
    for (;;) {
        // The command is not checked here, so a whole frame of any command is logged and the
        // session goes on.
        read = SimFrameHeader::read(connection, &header, &payload, kMaxAudioPayload, -1);
        if (read == SimFrameHeader::NoHeader)
            return;
        SimLogEntry frame = header.logEntry(connection);
        frame.received = payload.size();
        frame.data = payload; // the header and the whole audio, for checks on what was heard
        if (read != SimFrameHeader::Whole)
            frame.fault = QStringLiteral("bad frame");
        camera_.log().add(frame);
        // A broken frame is logged with its fault before it ends the session.
        if (read != SimFrameHeader::Whole)
            return;
    }
}
