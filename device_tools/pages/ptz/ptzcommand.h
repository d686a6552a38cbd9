#pragma once

#include <QString>
#include <QVector>

#include <optional>

// The PTZ commands of the PTZ control page and its tabs, sent to one camera: a control code with
// its arguments, or a whole deletion. Nothing is sent to a camera that is absent or not logged in.
class PtzCommand
{
public:
    // Control codes of the "ptz_ctrl" command.
    enum Code {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        FocusNear = 8, // focus +
        FocusFar = 9, // focus -
        IrisClose = 10,
        IrisOpen = 11,
        ZoomIn = 12,
        ZoomOut = 13,
        Stop = 14,
        LightOn = 17,
        LightOff = 18,
        Wiper = 19,
        WiperOff = 20,
        CallPreset = 24,
        DeletePreset = 25,
        CallTour = 29,
        DeleteTour = 30,
        StartTrackRecord = 106,
        StopTrackRecord = 107,
        CallTrack = 108,
        DeleteTrack = 109,
    };
    enum class Deletion {
        Preset,
        Tour,
        Track,
    };

    // A movement or the stop: the speed in both arguments.
    static std::optional<int> Move(const QString &mac, Code code, int speed);
    // Light and wiper: no arguments.
    static std::optional<int> Switch(const QString &mac, Code code);
    // Preset calls: the preset number second.
    static std::optional<int> Preset(const QString &mac, Code code, int preset);
    // Tour and track calls and track recording: the tour or track number first.
    static std::optional<int> Numbered(const QString &mac, Code code, int number);
    // Any code with its two arguments, each sent as its low 8 bits; the camera's result, none
    // when nothing was sent.
    static std::optional<int> Send(const QString &mac, int code, int data1, int data2);

    // Deletes a preset, tour or track with its commands in order, each sent whatever the one
    // before returned; their results, empty when nothing was sent.
    static QVector<int> Delete(const QString &mac, Deletion what, int number);

    // Whether the camera's PTZ feature bits offer a feature: a missing capability record or one
    // of value 0 offers everything.
    static bool Offers(bool present, int ptzcfg, int bit)
    {
        return !present || ptzcfg == 0 || (ptzcfg & bit);
    }
};
