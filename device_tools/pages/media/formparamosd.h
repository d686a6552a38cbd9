#pragma once

#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/video/osditem.h"

#include "device_protocol/paramosd.h"

#include <QString>
#include <QVector>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Ui {
class FormParamOsd;
}

class CheckBinder;
class FFmpegWidget;
class LockerButton;
class NumberBinder;
class PagePreview;
class TextAreaBinder;

// The "OSD" page: the on-screen display of one camera channel. Its five elements (date and time,
// title, custom 1 and 2, alarm) are boxes over the live picture; a box dragged to its place saves
// at once, as do the element switches and the font size; the rest goes with "Save". Every save
// sends the whole record to every ticked camera and is refused until the current camera and
// channel were loaded.
class FormParamOsd : public ParamPage
{
    Q_OBJECT

public:
    void on_pushButton_refresh_clicked() override;
    static constexpr int kMaxPercent = 100;
    static constexpr int kAutoColor = 9;

    // The option tables: texts (translated in this page's context) and record values.
    struct Tables
    {
        ChoiceBinder::Names font;
        ChoiceBinder::Names color; // the automatic colour last
        ChoiceBinder::Names dateFormat;
        ChoiceBinder::Names hour;
        ChoiceBinder::Names customId;
        ChoiceBinder::Names customType;
    };
    static Tables InitTables();

    // A dragged box's position into its element of the record; false for an unknown kind.
    static bool MoveItem(NSD_OSD_CFG_S &record, const OsdItem &item);

    explicit FormParamOsd(QWidget *parent = nullptr);
    ~FormParamOsd() override;

    // For tests and the pictures: the preview (none while closed), its address with the account
    // hidden, the channel and the record as loaded and saved.
    FFmpegWidget *Preview() const { return video; }
    QString PreviewUrl() const;
    int Channel() const { return channel; }
    const NSD_OSD_CFG_S &Record() const { return record; }

    // The drag callback handed to the preview; user is the page.
    static int OsdMoveCallback(int reserved, QVector<OsdItem> *items, void *user);

signals:
    void CloseVideo();

public slots:
    void OnCloseVideo();
    void on_pushButton_basic_clicked();
    void on_pushButton_sys_clicked();
    void on_pushButton_custom_clicked();
    void on_pushButton_alarmOSD_clicked();
    void on_comboBox_customType_currentIndexChanged(int index);
    void on_comboBox_customId_currentIndexChanged(int index);
    void on_pushButton_save_clicked();
    void on_checkBox_mainStream_stateChanged(int state);
    void on_checkBox_hwDecode_stateChanged(int state);
    void on_comboBox_font_currentIndexChanged(int index);
    void on_checkBox_enableTitle_clicked(bool checked);
    void on_checkBox_time_clicked(bool checked);
    void on_checkBox_customEnable_clicked(bool checked);
    void on_checkBox_alarmOSDenable_clicked(bool checked);
    void on_comboBox_chn_currentIndexChanged(int index);

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    struct OsdSection
    {
        QWidget *content;
        LockerButton *header;
        int flag; // the header takes part in the accordion
    };
    // The row and column binders of one element and the names a failure tip gives them.
    struct Position
    {
        NumberBinder *row;
        NumberBinder *col;
        QString rowName;
        QString colName;
    };

    // The request's part before the load: the preview, channel 0 and the channel list.
    void PrepareRequest();
    void CreatePreview();
    void BindFields();
    void FillCombos();
    void FillColorCombos(bool withAutoColor);
    void InitSections();
    void AddSection(int key, QWidget *content, LockerButton *header, int flag);
    void ResetSections();
    void ToggleSection(LockerButton *header);
    void ClickSection(LockerButton *header, QWidget *content);
    void ShowCustom(int id);
    int CustomId() const;
    NSD_OSD_ITEM_S &Custom();
    void OpenPreview();
    void OnOsdMoved(const QVector<OsdItem> &items);
    // Fills the position edits of a moved element from the record.
    void ShowPosition(int kind);
    // The row and column edits hold whole percent; the first that does not names itself in a
    // failure tip.
    bool CheckPositions();
    // Writes the shown fields into the record and sends it to every ticked camera.
    void SaveRecord();

    Ui::FormParamOsd *ui;
    const Tables tables;
    std::mutex sectionMutex;
    std::map<int, OsdSection> sectionMap;
    int channel = 0;
    FFmpegWidget *video = nullptr;
    std::unique_ptr<PagePreview> preview;
    NSD_OSD_CFG_S record {};
    bool videoOpened = false;
    int streamId = 2;
    bool hwDecode = false;
    bool withAuto = false; // the camera's firmware knows the automatic colour
    int customId = 1; // the user element the section shows

    std::array<ChoiceBinder *, 4> colors {}; // title, time, custom, alarm
    ChoiceBinder *customType = nullptr;
    std::array<Position, 5> positions {}; // by item kind
    TextAreaBinder *customText = nullptr;
    QVector<PageBinder *> customFields; // shown again for each user element
};
