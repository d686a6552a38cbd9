#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The channel list of a page for a camera's channel count: the numbers 1 to n (at most
// kMaxChannels) with the 0-based channel indexes as data; a camera with fewer than two channels
// gets the one item "0" for channel 0 and its row hidden. The box's signals are blocked meanwhile.
class ChannelList
{
public:
    static constexpr int kMaxChannels = 64;

    static void Fill(QComboBox *box, QWidget *row, int channels);
    // The same for the channel count of the camera under mac; false, and nothing filled, when it
    // is absent or not logged in.
    static bool FillFor(const QString &mac, QComboBox *box, QWidget *row);
};
