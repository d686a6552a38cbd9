#pragma once

#include <QUrl>

// Plays a voice file from an address; the media player in the program, a recorder in tests.
class VoicePlayer
{
public:
    virtual ~VoicePlayer() = default;
    virtual void play(const QUrl &url) = 0;
    virtual void stop() = 0;
};
