#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/mediatypes.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>

class FFmpegWidget;
class PagePreview;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

// The frame of the pages that place rectangles over the live picture of one camera channel (privacy
// masks, regions of interest): the channel row, the preview turned and mirrored as the camera's
// video record says, the selected area's rectangle drawn with the mouse, Save, Clear and Refresh.
//
// A save sends the record as read with "Enable" and the selected area changed; an area the user did
// not redraw goes back exactly as read. Save and Clear are refused until the record of the current
// camera and channel was read.
class FormParamRectBase : public ParamPage
{
    Q_OBJECT

public:
    void on_pushButton_refresh_clicked() override;
    static constexpr int kMaxPercent = 100;

    ~FormParamRectBase() override;

    // For tests and the pictures: the preview (none while closed), its address with the account
    // hidden, the 0-based channel.
    FFmpegWidget *Preview() const { return m_video; }
    QString PreviewUrl() const;
    int Channel() const { return m_channel; }

signals:
    void CloseVideo();

public slots:
    void OnCloseVideo();
    void on_pushButton_save_clicked();
    void on_pushButton_clear_clicked();
    void on_comboBox_areaId_currentIndexChanged(int index);
    void on_comboBox_chn_currentIndexChanged(int index);

protected:
    // The widgets of the member's form that the frame drives.
    struct Widgets
    {
        QWidget *chnRow = nullptr;
        QComboBox *chn = nullptr;
        QGridLayout *video = nullptr;
        QCheckBox *enable = nullptr;
        QComboBox *area = nullptr;
        QLabel *tip = nullptr;
    };
    // Where the member's record keeps its switch and rectangles.
    struct Record
    {
        int kind = 0;
        void *data = nullptr;
        size_t size = 0;
        quint8 *on = nullptr;
        NSD_RECT_S *areas = nullptr;
        int shownAreas = 0; // areas "1" to n of the area list
    };

    explicit FormParamRectBase(QWidget *parent);

    // Once, after the member's form was built.
    void Setup(const Widgets &widgets, const Record &record);

    // The stream the preview shows (PagePreview::kAutoStream: by the camera's stream count) and the
    // sub-index of every read and write of the record.
    virtual int PreviewStream() const = 0;
    virtual int RecordStream() const { return 0; }
    // The area selector follows the record only once it was loaded.
    virtual bool AreaWaitsForLoad() const { return true; }
    // False while the record held is not the one of the current channel and stream.
    virtual bool RecordValid() const { return true; }

    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

    // (Re)starts the preview of the current channel on PreviewStream(), turned as the camera's
    // video record says; a failed read of that record shows "Failed to get parameters!".
    void OpenVideo();
    // Zeroes the record held.
    void ZeroRecord();
    // "Enable" from the record, area "1" selected and its rectangle shown.
    void ShowRecord();

    // A resized preview shows the rectangle the page gave it at the same place again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PrepareRequest();
    void CreatePreview();
    void ShowArea(int index);
    void ShowRect(const NSD_RECT_S &rect);
    // The preview's rectangle now stands for rect of the record.
    void KeepShown(const NSD_RECT_S &rect);
    // True when the preview's rectangle is no longer the one the page gave it.
    bool Redrawn() const;
    void SaveRecord(bool fromPicture);

    Widgets m_ui;
    Record m_record;
    int m_channel = 0;
    FFmpegWidget *m_video = nullptr;
    std::unique_ptr<PagePreview> m_preview;
    std::array<double, 4> m_shown {}; // the preview's rectangle as the page gave it
    NSD_RECT_S m_shownRect {}; // and in percent of the record's frame
    bool m_hasShown = false;
};
