#pragma once

#include "device_tools/pages/event/voiceplayer.h"

#include <QMediaPlayer>

// The voice player on Qt Multimedia: it fetches the file from the address itself.
class MediaVoicePlayer : public VoicePlayer
{
public:
    void play(const QUrl &url) override;
    void stop() override;

private:
    QMediaPlayer m_player;
};
