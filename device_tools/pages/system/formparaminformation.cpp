// The information popup's form, its tables and its life; the fills are in
// formparaminformation_tables.cpp.
#include "device_tools/pages/system/formparaminformation.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/parampage.h"
#include "device_tools/pages/system/delegateinfo.h"
#include "device_tools/showmessagebox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

// The wait between SetMac and the load, which therefore starts from the event loop and not inside
// SetMac's caller.
constexpr int kLoadDelayMs = 10;
constexpr int kLabelMinWidth = 100;

// The cell of a caption. Its value belongs in the next column, so captions stand in even columns
// only.
struct Label
{
    int row;
    int column;
    const char *text;
};

// One table's view name, grid size and captions. A caption's column plus one must be below
// columns: with 8 columns the last caption can stand in column 6, with 6 columns in column 4.
// Cells without a caption get no item at first.
struct TableLayout
{
    const char *view;
    int rows;
    int columns;
    QVector<Label> labels;
};

// The tables in the order they are built; the index is FormParamInformation::Table.
const TableLayout &Layout(int table)
{
    // Built once, at the first call, and kept until the program ends, so callers may hold the
    // returned reference. A new table must take the same place here as in the enumeration.
    static const TableLayout layouts[] = {
        { "tableView_systemInfo",
          4,
          8,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "CPU(real-time)") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Memory(real-time)") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Chip") },
            { 0, 6, QT_TRANSLATE_NOOP("FormParamInformation", "Sensor") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Channel num") },
            { 1, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Stream num") },
            { 1, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Alarm in") },
            { 1, 6, QT_TRANSLATE_NOOP("FormParamInformation", "Alarm out") },
            { 2, 0, QT_TRANSLATE_NOOP("FormParamInformation", "RS232") },
            { 2, 2, QT_TRANSLATE_NOOP("FormParamInformation", "RS485") },
            { 2, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Audio in") },
            { 2, 6, QT_TRANSLATE_NOOP("FormParamInformation", "Audio out") },
            { 3, 0, QT_TRANSLATE_NOOP("FormParamInformation", "SD card") },
            { 3, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Light") },
            { 3, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Face") },
            { 3, 6, QT_TRANSLATE_NOOP("FormParamInformation", "WIFI") } } },
        { "tableView_netInfo",
          2,
          8,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "DHCP") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "HTTP port") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Listen port") },
            { 0, 6, QT_TRANSLATE_NOOP("FormParamInformation", "Update port") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "NTP") } } },
        { "tableView_mediaInfo",
          3,
          8,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Rotation") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Mirror") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Main Stream") },
            { 0, 6, QT_TRANSLATE_NOOP("FormParamInformation", "Sub Stream") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Third Stream") },
            { 1, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Encode Type") },
            { 1, 4, QT_TRANSLATE_NOOP("FormParamInformation", "GOP") },
            { 1, 6, QT_TRANSLATE_NOOP("FormParamInformation", "Frame Rate") },
            { 2, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Bitrate Type") },
            { 2, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Bitrate Value") },
            { 2, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Quality") } } },
        { "tableView_alarmInfo",
          2,
          6,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Motion Detection") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "I/O Alarm") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Human Vehicle Detection") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Cross Line Detection") },
            { 1, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Perimeter Protection") },
            { 1, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Face Detection") } } },
        { "tableView_platformInfo",
          7,
          6,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "ONVIF") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "ONVIF Metadata") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "ONVIF Time sync") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "ONVIF Param sync") },
            { 1, 2, QT_TRANSLATE_NOOP("FormParamInformation", "ONVIF Authentication") },
            { 1, 4, QT_TRANSLATE_NOOP("FormParamInformation", "IP compatible mode") },
            { 2, 0, QT_TRANSLATE_NOOP("FormParamInformation", "RTSP Authentication") },
            { 2, 2, QT_TRANSLATE_NOOP("FormParamInformation", "RTSP Port") },
            { 3, 0, QT_TRANSLATE_NOOP("FormParamInformation", "RTP") },
            { 3, 2, QT_TRANSLATE_NOOP("FormParamInformation", "IP") },
            { 3, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Port") },
            { 4, 0, QT_TRANSLATE_NOOP("FormParamInformation", "RTMP") },
            { 4, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Mobile view") },
            { 5, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Private1") },
            { 5, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Authentication") },
            { 5, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Port") },
            { 6, 0, QT_TRANSLATE_NOOP("FormParamInformation", "Meari") },
            { 6, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Authentication") },
            { 6, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Port") } } },
        { "tableView_storageInfo",
          2,
          8,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "SD Total") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "SD Available") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "Recording") },
            { 0, 6, QT_TRANSLATE_NOOP("FormParamInformation", "FTP Url") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "NAS Url") } } },
        { "tableView_userLinkInfo",
          2,
          6,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "RTMP") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "RTSP") },
            { 0, 4, QT_TRANSLATE_NOOP("FormParamInformation", "NetSdk") },
            { 1, 0, QT_TRANSLATE_NOOP("FormParamInformation", "H5") },
            { 1, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Meari") } } },
        { "tableView_domeInfo",
          1,
          6,
          { { 0, 0, QT_TRANSLATE_NOOP("FormParamInformation", "PTZ Type") },
            { 0, 2, QT_TRANSLATE_NOOP("FormParamInformation", "Custom Info") } } },
    };
    // The index is not checked: it must be from 0 to 7, for the eight layouts above.
    return layouts[table];
}

// Texts shown as values, listed for the translation tools.
[[maybe_unused]] const char *const kValueTexts[] = {
    QT_TRANSLATE_NOOP("FormParamInformation", "Unknow"),
    QT_TRANSLATE_NOOP("FormParamInformation", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamInformation", "Failed to get parameters!"),
};

// The text must already be translated, since it is shown as passed. The parent owns the label.
QLabel *AddLabel(QWidget *parent, const char *name, const QString &text, bool minimum = true)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (minimum)
        label->setMinimumWidth(kLabelMinWidth);
    return label;
}

// A new spacer for each call, because the layout that receives it takes ownership and one item
// cannot sit in two layouts.
QSpacerItem *HorizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

FormParamInformation::FormParamInformation(QWidget *parent)
    : QWidget(parent)
{
    // The form must be built before the tables, since InitTables works on the views that BuildForm
    // stores in m_views.
    BuildForm();
    InitTables();
    // The signals are connected back to this same object. With automatic connections, a signal
    // emitted in another thread is queued and its slot runs in this widget's thread, where the
    // tables may be changed.
    connect(this, &FormParamInformation::StopUpdateResourceMonitorInfo, this,
            &FormParamInformation::OnStopUpdateResourceMonitorInfo);
    connect(this, &FormParamInformation::UpdateResourceMonitorInfo, this,
            &FormParamInformation::OnUpdateResourceMonitorInfo);
}

FormParamInformation::~FormParamInformation()
{
    // The monitor was given a pointer to this widget, so it must have ended before the members go.
    // Stop comes first, as wait blocks for as long as the monitor runs.
    m_monitor.Stop();
    m_monitor.wait();
}

// Builds the form in grid rows: the refresh button in row 0, the system table with its check box
// in row 1, then a heading row and a table row for each other table. The object names are part of
// the wiring, since the slots are connected by name at the end.
void FormParamInformation::BuildForm()
{
    setObjectName(QStringLiteral("FormParamInformation"));
    setMinimumSize(640, 480);
    resize(1097, 1080);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll, 0, 0);
    // Has no parent until the scroll area takes it over in setWidget below.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *grid = new QGridLayout(content);
    grid->setObjectName(QStringLiteral("gridLayout_2"));

    m_refresh = new QPushButton(Text("Refresh"), content);
    m_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_refresh);
    top->addItem(HorizontalSpacer());
    grid->addLayout(top, 0, 0);

    auto *sysInfo = new QWidget(content);
    sysInfo->setObjectName(QStringLiteral("widget_sysInfo"));
    auto *sysGrid = new QGridLayout(sysInfo);
    sysGrid->setObjectName(QStringLiteral("gridLayout_3"));
    sysGrid->setSpacing(0);
    sysGrid->setContentsMargins(0, 0, 0, 0);
    sysGrid->addWidget(AddLabel(sysInfo, "label_systemInfo", Text("System Info:")), 0, 0);
    m_monitorBox = new QCheckBox(Text("Real-time Resource"), sysInfo);
    m_monitorBox->setObjectName(QStringLiteral("checkBox_resourceMonitor"));
    sysGrid->addWidget(m_monitorBox, 0, 1);
    sysGrid->addItem(HorizontalSpacer(), 0, 2);
    grid->addWidget(sysInfo, 1, 0);

    struct Heading
    {
        const char *name;
        const char *text;
    };
    // Runs parallel to order below: heading i belongs to table order[i], so the plain "label" at
    // index 3 is the alarm table's. An entry added or moved in one array needs the same change in
    // the other.
    const Heading headings[] = {
        { "label_netInfo", QT_TRANSLATE_NOOP("FormParamInformation", "Net Info:") },
        { "label_mediaInfo", QT_TRANSLATE_NOOP("FormParamInformation", "Media Info:") },
        { "label_storageInfo", QT_TRANSLATE_NOOP("FormParamInformation", "Storage:") },
        { "label", QT_TRANSLATE_NOOP("FormParamInformation", "Alarm Info:") },
        { "label_platformInfo", QT_TRANSLATE_NOOP("FormParamInformation", "Platform Info:") },
        { "label_userLinkinfo", QT_TRANSLATE_NOOP("FormParamInformation", "UserLink Info:") },
        { "label_domeInfo", QT_TRANSLATE_NOOP("FormParamInformation", "Dome Info:") },
    };
    // The views in form order: the system view sits in its own widget.
    const Table order[] = { Net, Media, Storage, Alarm, Platform, UserLink, Dome };
    // The views are created and stored by table index, whatever their place on the form, so that
    // m_views, m_models and Layout agree on an index.
    for (int i = 0; i < TableCount; ++i) {
        m_views[i] = new QTableView(content);
        m_views[i]->setObjectName(QLatin1String(Layout(i).view));
    }
    // Adding the view to this layout moves it from content to sysInfo. It spans the three columns
    // used above by the caption, the check box and the spacer.
    sysGrid->addWidget(m_views[System], 1, 0, 1, 3);
    // Each of the seven tables takes two rows, so they fill rows 2 to 15 and the closing spacer
    // lands in row 16.
    int row = 2;
    for (int i = 0; i < int(sizeof(order) / sizeof(order[0])); ++i) {
        auto *line = new QHBoxLayout;
        const bool dome = order[i] == Dome;
        line->addWidget(AddLabel(content, headings[i].name, Text(headings[i].text), !dome));
        // Only the media table depends on a channel and a stream, so its heading row also carries
        // the two combos. They stay empty here and are filled during a load.
        if (order[i] == Media) {
            m_channels = new QComboBox(content);
            m_channels->setObjectName(QStringLiteral("comboBox_chn"));
            m_channels->setMinimumWidth(kLabelMinWidth);
            m_streams = new QComboBox(content);
            m_streams->setObjectName(QStringLiteral("comboBox_stream"));
            m_streams->setMinimumWidth(kLabelMinWidth);
            line->addWidget(m_channels);
            line->addWidget(m_streams);
        }
        line->addItem(HorizontalSpacer());
        grid->addLayout(line, row++, 0);
        grid->addWidget(m_views[order[i]], row++, 0);
    }
    // Takes up the spare height, so that the tables stay together at the top of a tall window.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
    scroll->setWidget(content);
    // Must come after setWidget: the search covers only descendants of this widget, and content
    // becomes one there. It joins pushButton_refresh's clicked signal to
    // on_pushButton_refresh_clicked, for example, so renaming an object or its slot breaks the
    // connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Gives each view its model, captions and fixed size. The value cells start with the placeholder
// text, which stays visible wherever no fill has written yet.
void FormParamInformation::InitTables()
{
    const QString unknown = Text("Unknow");
    for (int table = 0; table < TableCount; ++table) {
        const TableLayout &layout = Layout(table);
        auto *model = new QStandardItemModel(layout.rows, layout.columns, this);
        m_models[table] = model;
        QTableView *view = m_views[table];
        view->setStyleSheet(
            QStringLiteral("QTableView { alternate-background-color: rgb(232, 232, 232);border: none;}"));
        // A view does not own its delegate, so this widget is given as the parent.
        view->setItemDelegate(new DelegateInfo(this));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setModel(model);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->verticalHeader()->hide();
        view->horizontalHeader()->hide();
        for (const Label &label : layout.labels) {
            model->setItem(label.row, label.column, new QStandardItem(Text(label.text)));
            model->setItem(label.row, label.column + 1, new QStandardItem(unknown));
        }
        // The view gets exactly the height of its rows: four rows of 30 pixels make 120. With the
        // scroll bars off as well, the outer scroll area does the scrolling. The model must be set
        // by now, as the row heights come from its rows.
        int height = 0;
        for (int row = 0; row < layout.rows; ++row)
            height += view->rowHeight(row);
        view->setFixedHeight(height);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// Translates in a fixed context, which lets the captions stand in static tables as marked source
// texts and be translated only when used. The source must be marked for the same context to be
// found.
QString FormParamInformation::Text(const char *source) const
{
    return QCoreApplication::translate("FormParamInformation", source);
}

// Stores the address and returns; Load runs later and reads m_mac at that time. Two quick calls
// therefore give two loads, both for the second address. As this widget is the timer's context, a
// pending load is dropped when the widget is destroyed.
void FormParamInformation::SetMac(const QString &mac)
{
    m_mac = mac;
    QTimer::singleShot(kLoadDelayMs, this, &FormParamInformation::Load);
}

void FormParamInformation::on_pushButton_refresh_clicked()
{
    // Passing the same address again repeats the whole load by the delayed path.
    SetMac(m_mac);
}

// Takes the caption's column, not the value's: row 0 and column 2 of the system table read the
// memory text in column 3. A cell without an item gives an empty string.
QString FormParamInformation::Value(Table table, int row, int labelColumn) const
{
    const QStandardItem *item = m_models[table]->item(row, labelColumn + 1);
    return item ? item->text() : QString();
}

// Uses the caption's column as Value does. An existing item is kept and only its display text
// changes, so other data set on it survives; a cell that has no item yet gets one.
void FormParamInformation::SetValue(Table table, int row, int labelColumn, const QString &text)
{
    QStandardItemModel *model = m_models[table];
    if (QStandardItem *item = model->item(row, labelColumn + 1))
        item->setData(text, Qt::DisplayRole);
    else
        model->setItem(row, labelColumn + 1, new QStandardItem(text));
}

// Any value other than 0 counts as enabled.
void FormParamInformation::SetSwitch(Table table, int row, int labelColumn, int on)
{
    SetValue(table, row, labelColumn, on ? Text("Enable") : Text("Disable"));
}

// Singles out the result that means the camera has no such record. It then empties the value
// beside each caption, so no old or placeholder text remains, and returns true. For any other
// result, success included, it changes nothing and returns false, leaving the result to the
// caller.
bool FormParamInformation::NoRecord(Table table, int result)
{
    if (result != NETSDK_ERR_NO_RECORD)
        return false;
    for (const Label &label : Layout(table).labels)
        SetValue(table, label.row, label.column, QString());
    return true;
}

// Looks the device up, runs one fill on it and reports a failed read in a box unless silent is
// set. The return value does not tell whether the read worked: false means that this widget was
// destroyed while the box was open, and the caller must then touch no member.
bool FormParamInformation::RunFill(Fill fill, bool silent)
{
    // Becomes null when the widget is destroyed, which can happen in the box's event loop; this
    // itself would not show it.
    QPointer<FormParamInformation> self(this);
    bool read = true;
    {
        ParamPage::DeviceState state = ParamPage::DeviceState::Absent;
        const DevicePtr device = ParamPage::FindDevice(m_mac, &state);
        // A device that is not ready is passed over without a box and the cells keep their texts.
        // True is right here, since the widget still exists.
        if (state != ParamPage::DeviceState::Ready)
            return true;
        read = (this->*fill)(*device);
    } // the device is let go before the box runs its own event loop
    if (!read && !silent)
        ShowMessageBox(Text("Get Parameters"), Text("Failed to get parameters!"), 0, this);
    // Reads only the local pointer, which stays valid even when the object is gone.
    return !self.isNull();
}

void FormParamInformation::Load()
{
    // The channel and stream lists come before the first stream's values. Each entry is run
    // through its own device lookup, so no device is held from one fill to the next, and a camera
    // that is lost midway only makes the remaining fills do nothing.
    const Fill fills[] = {
        &FormParamInformation::FillSystemInfo,         &FormParamInformation::FillNetInfo,
        &FormParamInformation::FillChannelStreamLists, &FormParamInformation::FillFirstStream,
        &FormParamInformation::FillAlarmInfo,          &FormParamInformation::FillPlatformInfo,
        &FormParamInformation::FillStorageInfo,        &FormParamInformation::FillUserLinkInfo,
        &FormParamInformation::FillDomeInfo,
    };
    for (Fill fill : fills) {
        // A failed read does not end the loop; only the loss of the widget does, and then the next
        // call would use a destroyed object.
        if (!RunFill(fill))
            return;
    }
}

void FormParamInformation::on_comboBox_stream_currentIndexChanged(int index)
{
    // The signal also follows changes made in code, and the index is -1 when the combo is emptied.
    if (index < 0)
        return;
    // The stream number is the item's data, which need not equal its index. It goes into a member
    // because a fill receives nothing but the device.
    m_chosenStream = m_streams->itemData(index).toInt();
    // The result can be ignored, as nothing of this widget is used afterwards.
    RunFill(&FormParamInformation::FillChosenStream);
}

// Gives FillMediaInfo the shape that RunFill expects, taking the channel from the combo at the
// time of the call and the stream from m_chosenStream.
bool FormParamInformation::FillChosenStream(DeviceObject &device)
{
    return FillMediaInfo(device, m_channels->currentData().toInt(), m_chosenStream);
}

// ---- Resource monitor ----

void FormParamInformation::on_checkBox_resourceMonitor_clicked(bool checked)
{
    // The monitor gets the address as it is now; a later SetMac does not restart it.
    if (checked)
        m_monitor.Start(m_mac, this);
    else
        m_monitor.Stop();
}

void FormParamInformation::OnStopUpdateResourceMonitorInfo()
{
    // Stops without waiting, so the interface is not held up; closeEvent and the destructor do the
    // waiting.
    m_monitor.Stop();
}

void FormParamInformation::OnUpdateResourceMonitorInfo(float cpu, int memory)
{
    // The columns are those of the captions, so the live values land in columns 1 and 3 of the
    // first row, under the CPU and memory captions' row.
    SetValue(System, 0, 0, CpuText(cpu));
    SetValue(System, 0, 2, MemoryText(memory));
}

// Six significant digits at most, without trailing zeros: 12.5 gives "12.5 %" and 12.345678 gives
// "12.3457 %". The last percent sign has no digit after it, so arg leaves it as text.
QString FormParamInformation::CpuText(float cpu)
{
    return QStringLiteral("%1 %").arg(QString::number(double(cpu), 'g', 6));
}

// The number is shown as it comes, with no change of unit: 2048 gives "2048 KB".
QString FormParamInformation::MemoryText(int kilobytes)
{
    return QStringLiteral("%1 KB").arg(kilobytes);
}

void FormParamInformation::closeEvent(QCloseEvent *event)
{
    // Hidden first, so that the window disappears at once even if the wait below takes time.
    hide();
    // Closing a widget does not destroy it by default, so the monitor is ended here and not left
    // to the destructor.
    if (m_monitor.isRunning()) {
        m_monitor.Stop();
        m_monitor.wait();
    }
    QWidget::closeEvent(event);
}
