#pragma once

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/pagepopups.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/eventtypes.h"
#include "device_protocol/paramaction.h"
#include "device_protocol/paramsys.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <cstddef>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// The frame of the detector pages: channel selector, "Enable", the alarm duration, the table that
// links the camera's alarm actions to the event, the popup editors (schedule, area), Save, Refresh
// and Reset. A page gives its widgets and its event record once (SetupFrame) and fills in what is
// its own through the hooks below.
class FormParamDetectorBase : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kMaxChannels = 64;
    static constexpr int kMinDurationS = 3;
    static constexpr int kMaxDurationS = 600;

    using ChannelItem = QPair<QString, int>; // text, 0-based channel
    // The selector's items for count channels: below two the single item single with channel 0,
    // else format with 1 .. count (at most kMaxChannels items).
    static QVector<ChannelItem> ChannelItems(int count, const QString &format = QStringLiteral("%1"),
                                             const QString &single = QStringLiteral("0"));
    // The duration field's text in seconds as milliseconds; false outside 3 .. 600 or empty.
    static bool DurationMs(const QString &text, quint32 *ms);

    explicit FormParamDetectorBase(QWidget *parent);
    ~FormParamDetectorBase() override;

    // The channel the page shows and saves (the alarm input on the alarm I/O page).
    int Channel() const { return m_channel; }

    // Refresh: the channel selector is built again (channel index 0) and the page loads.
    void on_pushButton_refresh_clicked() override;

signals:
    // A popup editor of the page was closed.
    void Reload();

public slots:
    void OnReload();
    void slot_checkBox_stateChanged();
    void on_pushButton_save_clicked();
    void on_pushButton_time_clicked();
    void on_pushButton_reset_clicked();

protected:
    // The frame's widgets; the page's form names them "checkBox_open", "lineEdit_actionTime" (a
    // page without a duration has none), "tableView" and "label_tipMessage".
    struct Widgets
    {
        QWidget *channelRow = nullptr; // the container of channels, hidden for a single channel
        QComboBox *channels = nullptr;
        QCheckBox *enable = nullptr;
        QLineEdit *duration = nullptr;
        QTableView *table = nullptr;
        QLabel *tip = nullptr;
    };
    // The page's event record, a member of the page.
    struct Event
    {
        int kind = 0;
        void *record = nullptr;
        size_t size = 0;
        FieldAccess on;
        FieldAccess persistentMs; // without get: no duration
        NSD_ACTION_LINK_S *link = nullptr;
        CheckBinder::On enableOn = CheckBinder::On::One;
    };
    // Call once from the page's constructor, after its form is built: the channel selector (the
    // alarm input's on the alarm I/O page) and the event record.
    void SetupFrame(QComboBox *channels, QWidget *channelRow, const Event &event);

    // ---- Hooks ----
    // Builds the selectors from the device's counts; the default fills the frame's channel list
    // from channelnum.
    virtual void BuildChannels(const NSD_SYS_INFO_S &info);
    // Sets the event record up before each read; the default zero-fills it.
    virtual void PresetEvent();
    // Reads what the page has besides the event and action records; false when a read failed.
    virtual bool ReadMore(DeviceObject &device);
    // Shows what the page has besides the frame (inside the showing scope).
    virtual void ShowMore() { }
    // An action that gets a row in the table; the default: every valid action.
    virtual bool ShowsAction(const NSD_ACTION_S &action) const;
    // Writes the page's records to the ticked cameras; 0 on success.
    virtual int WriteEvent();
    // The page's own input checks of a save, run with the duration check (a failure tip when
    // false, RefuseInput's text if the check gave one); the default: none.
    virtual bool CheckInput() { return true; }
    // Last word on a save, after the fields were stored and before anything is written; false
    // stops the save without a tip.
    virtual bool ApproveSave() { return true; }
    // Whether Reset may go on to its ticked-camera check; the default: the page's camera is
    // logged in (no message otherwise).
    virtual bool ApproveReset();
    // The module value of Reset.
    virtual int ResetModule() const = 0;
    // Opens the schedule editor.
    virtual void OpenSchedule() = 0;

    // ---- For the pages ----
    // The kind the event record is read and written as from now on (a page whose kind depends on
    // the camera).
    void SetEventKind(int kind) { m_event.kind = kind; }
    // The tip of a refused input check, in place of "Configuration failure!".
    void RefuseInput(const QString &text) { m_inputRefusal = text; }
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    // Fills the frame's widgets from the records (inside the showing scope).
    void ShowFrame();
    // Fills a selector: its items, index 0, the row shown for two items or more; no signal.
    static void FillChannels(QComboBox *box, QWidget *row, const QVector<ChannelItem> &items);
    // Another channel was chosen in box: a load of it 10 ms later.
    void ChooseChannel(QComboBox *box, int index, int *channel);
    void ChooseChannel(int index) { ChooseChannel(m_widgets.channels, index, &m_channel); }
    // Opens an editor of that kind (by default at half the available screen) and gives it the device and the
    // channel; nothing without a ticked camera or while one of that kind is open. Closing it
    // reloads the page.
    template<class Editor>
    void OpenEditor(const char *kind, const QString &title, int channel,
                    const PagePopups::SizeFor &size = PagePopups::ScreenShare(0.5, 0.5))
    {
        if (!CheckTicked())
            return;
        auto *editor = static_cast<Editor *>(Popups().Open(
            QLatin1String(kind), [] { return new Editor(nullptr); }, title, size, [this] { emit Reload(); }));
        if (editor)
            editor->SetMacChannel(GetMac(), channel);
    }
    // Every point of the areas unset (-1, -1), so that points an answer lacks stay unset.
    template<class Area, size_t N> static void UnsetPoints(Area (&areas)[N])
    {
        for (Area &area : areas) {
            for (NSD_POINT_S &point : area.point)
                point = { -1, -1 };
        }
    }
    const NSD_ACTION_CFG_S &Actions() const { return m_actions; }
    const Widgets &FrameWidgets() const { return m_widgets; }

private:
    // A widget of the page's form that the frame needs.
    template<class W> W *PageWidget(const char *name) const;
    // The selectors from the current device's counts, when it is logged in.
    void RebuildChannels();
    void FillTable();
    // The duration as typed, or the loaded one shown again and false.
    bool CheckDuration();
    void StoreDuration();

    Widgets m_widgets;
    Event m_event;
    NSD_ACTION_CFG_S m_actions {};
    QStandardItemModel *m_model = nullptr;
    int m_channel = 0;
    QString m_inputRefusal;
};
