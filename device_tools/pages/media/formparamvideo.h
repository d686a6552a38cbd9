#pragma once

#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/paramsysmodule.h"
#include "device_protocol/paramvideo.h"
#include "device_protocol/searchdef.h"

#include <QPair>
#include <QVector>

#include <memory>

namespace Ui {
class FormParamVideo;
}

class QComboBox;
class SliderBinder;

// The "Video Setup" page: the video input of a channel (video system, rotation, mirror, crop),
// saved to every ticked camera, and the encoding of one stream, offered as the camera's
// abilities allow and saved to the current camera only; Reset restores the video defaults.
class FormParamVideo : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kMaxStreamId = NSD_VENC_STREAMS - 1; // the record's last entry
    static constexpr int kMaxEncoders = 24;
    static constexpr int kEncoderSize = 14; // type u16, reserved u16, 6 bit-rate types, 4 profiles
    static constexpr int kMaxResolutions = 24;
    static constexpr int kAnswerSize = 2048;
    static constexpr int kMaxFrameRate = 240;
    static constexpr int kMaxQualityItems = 9;

    explicit FormParamVideo(QWidget *parent = nullptr);
    ~FormParamVideo() override;

    // ---- Rules by the camera's data, without widgets ----
    // The bitrate (kbps) offered for a resolution when the camera recommends none.
    static int DefaultBitrate(int width, int height);
    // The camera's firmware recommends bitrates for a resolution.
    static bool HasRecommendBitrate(const DeviceSearchRecord &record);
    // The stream list for streamnum: (text, stream id) for the ids 1 .. min(streamnum - 1, 5).
    static QVector<QPair<QString, int>> StreamItems(int streamnum);
    // The quality values offered for the camera's quality maximum: 10, 20, ... at most nine.
    static QVector<quint32> QualityValues(qint32 maximum);
    // The bit-rate types (1 CBR, 2 VBR) or profiles (1 to 3) of an encoder entry's slots.
    static QVector<quint32> BitrateTypes(const quint8 (&entrySlots)[6]);
    static QVector<quint32> Profiles(const quint8 (&entrySlots)[4]);

    // The GOP length and bitrate as typed are within their limits; a bad one gets the stored
    // value back.
    bool CheckEncodeParam();

public slots:
    void slot_successTipVi();
    void slot_failedTipVi();
    void slot_successTip();
    void slot_failedTip();

    void on_comboBox_chn_currentIndexChanged(int index);
    void on_comboBox_streamId_currentIndexChanged(int index);
    void on_comboBox_encodeType_currentIndexChanged(int index);
    void on_comboBox_bitrateType_currentIndexChanged(int index);
    void on_comboBox_resolution_currentIndexChanged(int index);
    void on_pushButton_refresh_encode_clicked();
    void on_pushButton_save_vi_clicked();
    void on_pushButton_refresh_vi_clicked();
    void on_pushButton_save_encode_clicked();
    void on_pushButton_reset_clicked();
    void SetCropX(int value);
    void SetCropY(int value);

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the page keeps of the camera's abilities for the current stream.
    struct Abilities
    {
        qint32 vi[3] = {};
        qint32 encoderCount = 0;
        quint8 encoders[kMaxEncoders * kEncoderSize] = {};
        qint32 resolutionCount = 0;
        quint32 resolutions[kMaxResolutions] = {};
        qint32 bitrate[2] = {};
        qint32 gop[2] = {};
        qint32 quality[2] = {};
        bool hasFrameRate = false;
        qint32 frameRate[2] = {};
    };

    // Takes the capability copy and builds the channel and stream lists for the current camera.
    void PrepareLists();
    // Asks for the lists and a load again.
    void Reload();
    void FreeAbility();
    int LoadAbility(DeviceObject &device);
    int LoadAbility();
    void FillAbilityCombos();
    void ShowRecord();
    void ShowInputRows();
    void QueryResolutionsByEncodeType();
    void QueryFrameRateByResolution();
    // An ability query for the current channel and stream; 0 or its failure (a box was shown).
    int Query(const quint16 (&ids)[2], const QByteArray &data, qint32 (&answer)[kAnswerSize / 4],
              bool *newer = nullptr);
    void QueryFailed();
    // The save is refused until the current camera was loaded and every query since answered.
    bool CheckVideoLoaded(QLabel *tip);
    // The encoding half's values into a stream entry; a list without a current item leaves its
    // field as read. The GOP length and bitrate were checked before.
    void StoreEncoding(NSD_VENC_S *entry) const;
    // The stream the encoding half shows.
    int CurrentStream() const;
    NSD_VENC_S &Entry() { return m_record.venc[m_stream]; }
    static void Select(QComboBox *box, quint32 value);
    static bool CurrentValue(const QComboBox *box, quint32 *value);
    void FillList(QComboBox *box, const QVector<quint32> &values, const ChoiceBinder::TextOf &textOf);

    Ui::FormParamVideo *ui;
    int m_channel = 0;
    int m_stream = 1;
    NSD_VIDEO_CFG_S m_record {};
    SysCapability m_capability {};
    NSD_SYS_INFO_S m_sysInfo {};
    NSD_SYS_MODULE_S m_module {};
    std::unique_ptr<Abilities> m_ability;
    bool m_queryFailed = false;

    ChoiceBinder *m_system = nullptr;
    ChoiceBinder *m_rotate = nullptr;
    ChoiceBinder *m_mirror = nullptr;
    SliderBinder *m_cropX = nullptr;
    SliderBinder *m_cropY = nullptr;
};
