#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramability.h"
#include "device_protocol/paramaudio.h"

#include <QVector>

namespace Ui {
class FormParamAudio;
}

class CheckBinder;
class ChoiceBinder;
class NumberBinder;

// The "Audio Setup" page: audio on or off, echo cancellation and the denoise level where the
// camera has them, the input type, encoding and sampling rate from the camera's lists, and the
// input and output volume, all in the camera's audio record (kind 4, channel 0).
class FormParamAudio : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kAbilityInts = 256; // the answer area of the ability query
    static constexpr int kMaxDenoiseLevels = 255; // the level is an 8-bit field

    explicit FormParamAudio(QWidget *parent);
    ~FormParamAudio() override;

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    bool ReadAbilities(DeviceObject &device);
    void ShowDenoiseLevels();

    Ui::FormParamAudio *ui;
    NSD_AUDIO_CFG_S m_record {};
    NSD_ABILITY_REQUEST m_abilityRequest {};
    // The camera's lists from the last load; their sizes are the counts.
    QVector<quint32> m_sampleRates;
    QVector<quint32> m_encodings;
    QVector<quint32> m_inputTypes;
    bool m_aecOffered = false;
    int m_denoiseLevels = 0;

    CheckBinder *m_enable = nullptr;
    CheckBinder *m_aec = nullptr;
    ChoiceBinder *m_inputType = nullptr;
    ChoiceBinder *m_encodeType = nullptr;
    ChoiceBinder *m_sampleRate = nullptr;
    ChoiceBinder *m_denoiseLevel = nullptr;
    NumberBinder *m_captureVolume = nullptr;
    NumberBinder *m_playbackVolume = nullptr;
};
