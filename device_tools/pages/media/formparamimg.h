#pragma once

#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/pagework.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/pages/recordsender.h"

#include "device_protocol/paramae.h"
#include "device_protocol/paramawb.h"
#include "device_protocol/paramimg.h"
#include "device_protocol/paramisp.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"

#include <QVector>

#include <array>
#include <map>

namespace Ui {
class FormParamImg;
}

class FFmpegWidget;
class LockerButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// The "Image Setup" page: the current camera's live picture, the channel, the day-night mode and
// the sections of the camera's image settings. There is no Save: each change of a control goes at
// once, as the whole record of its kind, to every ticked camera; Reset restores the image
// defaults. The day-night mode chooses the profile set, which of the camera's two sets of
// exposure and tuning values the page reads and writes.
//
// The page's code is split by concern: formparamimg.cpp (load, apply rule, sections, reset),
// formparamimg_preview.cpp (preview and channel), formparamimg_daynight.cpp (day and night),
// formparamimg_exposure.cpp (exposure), formparamimg_picture.cpp (picture, WDR, colour and white
// balance).
class FormParamImg : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kListCapacity = 24;
    static constexpr int kTipMs = 3000;
    static constexpr int kResetModule = 6; // with 11, 12, 13 and 14
    static constexpr int kDayProfile = 1; // the day-night mode whose values are profile set 0

    // Section keys; the white balance section is never registered.
    enum SectionKey { kD2nSection = 1, kBasicSection = 2, kExposureSection = 3, kOtherSection = 5 };
    // Headers of group 0 show while the day-night mode is at index 0, group 1 otherwise.
    enum SectionGroup { kAutoGroup = 0, kFixedGroup = 1 };

    explicit FormParamImg(QWidget *parent = nullptr);
    ~FormParamImg() override;

    // The hours the schedule offers for the stored switch times (seconds since midnight): the
    // day from 0 to before the night hour, the night from after the day hour to 23. False, with
    // the lists untouched, when the day hour is later than the night hour.
    static bool ScheduleHours(quint32 n2dSec, quint32 d2nSec, QVector<int> *dayHours,
                              QVector<int> *nightHours);

    // For tests and the pictures: the preview widget (none while closed) and the page state.
    FFmpegWidget *Preview() const { return m_preview; }
    int Channel() const { return m_channel; }
    int ProfileSet() const { return m_profileSet; }
    const RecordSender &Sender() const { return m_sender; }

signals:
    void CloseVideo();

public slots:
    void OnCloseVideo();

    void SetD2NThresHold(int value);
    void SetN2DThresHold(int value);
    void SetSensitivity(int value);
    void SetICRBright(int value);
    void SetWhiteBright(int value);
    void SetMaxGain(int value);
    void SetFixedGain(int value);
    void ShowMaxGain(bool show);
    void ShowFixedGain(bool show);
    void SetBrightness(int value);
    void SetSaturation(int value);
    void SetSharpness(int value);
    void SetContrast(int value);
    void SetDeNoise(int value);

    void on_comboBox_profile_currentIndexChanged(int index);
    void on_pushButton_d2n_clicked();
    void on_pushButton_basic_clicked();
    void on_pushButton_exposure_clicked();
    void on_pushButton_awb_clicked();
    void on_pushButton_other_clicked();
    void on_pushButton_reset_clicked();
    void on_comboBox_dnMode_currentIndexChanged(int index);
    void on_comboBox_lightMode_currentIndexChanged(int index);
    void on_comboBox_dHour_currentIndexChanged(int index);
    void on_comboBox_dMin_currentIndexChanged(int index);
    void on_comboBox_nHour_currentIndexChanged(int index);
    void on_comboBox_nMin_currentIndexChanged(int index);
    void on_checkBox_mainStream_stateChanged(int state);
    void on_checkBox_hwDecode_stateChanged(int state);
    void slot_successTip();
    void slot_failedTip();
    void on_comboBox_ledControlMode_currentIndexChanged(int index);
    void on_comboBox_chn_currentIndexChanged(int index);
    void on_comboBox_exposureMode_currentIndexChanged(int index);
    void on_comboBox_maxShutter_currentIndexChanged(int index);
    void on_comboBox_fixedShutter_currentIndexChanged(int index);
    void on_comboBox_meteringMode_currentIndexChanged(int index);
    void on_comboBox_forcedAntiFlicker_currentIndexChanged(int index);
    void on_comboBox_whiteBalance_currentIndexChanged(int index);
    void on_comboBox_wdrType_currentIndexChanged(int index);
    void on_comboBox_wdrLevel_currentIndexChanged(int index);
    void on_comboBox_color_currentIndexChanged(int index);
    void on_lineEdit_rgGain_textChanged(const QString &text);
    void on_lineEdit_grGain_textChanged(const QString &text);
    void on_lineEdit_gbGain_textChanged(const QString &text);
    void on_lineEdit_bgGain_textChanged(const QString &text);

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One ability list of the current profile set, bounded by its capacity.
    struct AbilityList
    {
        qint32 count = 0;
        qint32 values[kListCapacity] = {};
        QVector<quint32> Values() const;
    };
    struct AbilityRange
    {
        qint32 min = 0;
        qint32 max = 0;
    };
    struct Section
    {
        QWidget *content;
        LockerButton *header;
        int group;
    };

    // What a read fills: a copy of the page's own, so that it can be read off the window's thread
    // and a failed read leaves the rest as it was.
    struct ReadBack
    {
        NSD_IMG_CFG_S img {};
        NSD_ISP_CFG_S isp {};
        NSD_AE_CFG_S ae {};
        SysCapability capability {};
        int wdrLevels = 0;
        int profileSet = 0;
        std::array<AbilityList, 10> lists {};
        std::array<AbilityRange, 8> ranges {};
    };

    // ---- Load ----
    // The request's part before the load: the preview, channel 0 and the channel list.
    void PrepareRequest();
    // A reload as when the page is shown.
    void Reload();
    ReadBack Current() const;
    void Take(const ReadBack &read);
    // Kinds 6, 14 and 12 into the records, the profile set from the image record; false at the
    // first failed read, the records from there on as they were.
    static bool ReadRecords(DeviceObject &device, int channel, ReadBack *read);
    // ReadRecords on the current device; a failure shows the box and voids the loaded mark.
    bool ReReadRecords();
    static bool ReadAbilities(DeviceObject &device, int channel, ReadBack *read);
    QVector<quint32> Ability(int id) const;
    void FillAbilityCombos();
    // Shows every record (inside the showing scope).
    void ShowAllParams();

    // ---- The apply-at-once rule ----
    // A change of a control of kind by the user: false while the page shows stored values, and
    // false with the tip "Failed to get parameters!" until that kind was read for the current
    // camera and channel.
    bool TakesChange(int kind);
    // Sends the record of kind with field set to value to every ticked camera; nothing when the
    // field holds it already; keepUnsent puts the value into the record also when nothing is
    // ticked. False when nothing was sent.
    bool Apply(int kind, const FieldAccess &field, quint32 value, bool keepUnsent);
    // The rule for a combo box: changes to -1 or with at most one item are no changes.
    bool ApplyChoice(QComboBox *box, int index, int kind, const FieldAccess &field);
    // A slider slot: slider and value label follow value, then the record (kept when unsent)
    // goes by the sender: off the window's thread, the steps of a drag that arrive while one is
    // on its way coalescing into the next.
    void ApplySlider(QSlider *slider, QLabel *valueLabel, int value, int kind, const FieldAccess &field);
    int RecordSize(int kind) const;
    void *Record(int kind);
    int SubOf(int kind) const;

    // ---- Sections ----
    void SetUpSections();
    void RegisterSection(int key, QWidget *content, LockerButton *header, int group);
    bool GroupShown(int group) const;
    // Every section closed, its header shown as the day-night mode's index allows.
    void FollowProfileIndex();
    void ToggleSection(LockerButton *header, QWidget *content);
    static void Collapse(LockerButton *header, QWidget *content);

    // ---- Preview and channel ----
    void CreatePreview();
    void StartPreview();

    // ---- Day and night ----
    // Writes the image record with its new day-night mode and reads the records and abilities
    // again, off the window's thread, after what the sender has on its way.
    void ChangeProfile();
    void ShowLightRows();
    void ShowImgParams();
    void BuildTimeLists();
    // The schedule's hour and minute lists; time is the switch time they set.
    void ChangeSwitchHour(QComboBox *box, int index, const FieldAccess &time);
    void ChangeSwitchMinute(QComboBox *box, int index, const FieldAccess &time);
    static void SelectData(QComboBox *box, quint32 value);

    // ---- Exposure ----
    void SetUpExposure();
    void FillExposureCombos();
    // Shutter items of the camera's list: code k only at position k - s, k at most 19.
    void FillShutters(QComboBox *box);
    void ShowExposure();
    bool HasGainRange() const;
    void ShowExposureRows(int index);

    // ---- Picture, WDR, colour and white balance ----
    void SetUpPicture();
    void FillPictureCombos();
    void FillColors();
    // The WDR level count of the capability copy, bounded to 0 to 255.
    int WdrLevelCount() const;
    void ShowWdrLevelRow(int typeIndex);
    void ShowTuning();
    void ShowWhiteBalance();
    void ShowWdrAndColor();
    QList<QLineEdit *> GainEdits() const;
    // A gain box's text for gain: refused, as the white balance record is never read.
    void ChangeGain(QLineEdit *edit, const FieldAccess &gain);

    QList<QSlider *> Sliders() const;

    Ui::FormParamImg *ui;
    int m_channel = 0;
    int m_profileSet = 0;
    int m_stream = 2;
    bool m_hwDecode = false;
    FFmpegWidget *m_preview = nullptr;

    NSD_IMG_CFG_S m_img {};
    NSD_ISP_CFG_S m_isp {};
    NSD_AE_CFG_S m_ae {};
    NSD_AWB_CFG_S m_awb {};
    SysCapability m_capability {};
    NSD_SYS_INFO_S m_sysInfo {};
    int m_wdrLevels = 0;
    std::array<AbilityList, 10> m_lists {};
    std::array<AbilityRange, 8> m_ranges {};

    std::map<int, Section> m_sections;

    ChoiceBinder *m_profile = nullptr;
    ChoiceBinder *m_dnMode = nullptr;
    ChoiceBinder *m_lightMode = nullptr;
    ChoiceBinder *m_ledControl = nullptr;
    ChoiceBinder *m_exposureMode = nullptr;
    ChoiceBinder *m_metering = nullptr;
    ChoiceBinder *m_wdrType = nullptr;
    ChoiceBinder *m_color = nullptr;
    ChoiceBinder *m_whiteBalance = nullptr;
    RecordSender m_sender;
    PageWork m_work;
};
