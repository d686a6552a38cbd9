/*
 * Hands a voice address to Qt's media player, which loads and plays asynchronously.
 */
#include "device_tools/pages/event/mediavoiceplayer.h"

#include <QMediaContent>

void MediaVoicePlayer::play(const QUrl &url)
{
    m_player.setMedia(QMediaContent(url));
    m_player.play();
}

void MediaVoicePlayer::stop()
{
    m_player.stop();
}
