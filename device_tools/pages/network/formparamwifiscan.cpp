/*
 * Surveys the Wi-Fi networks a camera can see and hands the ticked one to a callback. SetMac
 * schedules a survey, which a worker carries out and reports through slots here; the result is
 * sorted, shown and kept in m_result. Row n of the table belongs to item n of m_result, and m_lock
 * guards the two together. m_worker names the current survey, and signals from an older worker are
 * ignored. Saving passes on the ticked item and closes the host window.
 */
#include "device_tools/pages/network/formparamwifiscan.h"

#include "ui_formparamwifiscan.h"

#include "device_tools/framelesswindow.h"
#include "device_tools/pages/network/clickablelineedit.h"
#include "device_tools/pages/network/wifiscanthread.h"
#include "device_tools/pages/pagechecks.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace {

constexpr int kLoadDelayMs = 10;
constexpr int kColumns = 7;
constexpr int kSsidColumn = 1;
// The SSID column takes what the others leave, so that all fit the popup's width; the others are
// as wide as their header's text at least.
const int kColumnWidths[kColumns] = { 50, 0, 64, 140, 150, 84, 104 };
// The order must match kColumnWidths and, from column 1 on, the texts of CellTexts.
const char *const kHeaders[kColumns] = {
    QT_TRANSLATE_NOOP("FormParamWifiScan", "Index"),
    QT_TRANSLATE_NOOP("FormParamWifiScan", "SSID"),
    QT_TRANSLATE_NOOP("FormParamWifiScan", "Channel"),
    QT_TRANSLATE_NOOP("FormParamWifiScan", "MAC"),
    QT_TRANSLATE_NOOP("FormParamWifiScan", "Authentication Type"),
    QT_TRANSLATE_NOOP("FormParamWifiScan", "Encryption"),
    QT_TRANSLATE_NOOP("FormParamWifiScan", "Strength(dBm)"),
};

bool IsTicked(const QStandardItem *item)
{
    return item && item->isCheckable() && item->checkState() == Qt::Checked;
}

} // namespace

// m_result starts as an empty record rather than null, so saving before the first result can read
// its count.
FormParamWifiScan::FormParamWifiScan(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormParamWifiScan)
    , m_result(QSharedPointer<NSD_WIFI_SCAN_AP>::create())
{
    ui->setupUi(this);
    InitTable();
    *m_result = NSD_WIFI_SCAN_AP {};
    connect(this, &FormParamWifiScan::UpdateWifiScanInfo, this, &FormParamWifiScan::OnUpdateWifiScanInfo);
}

FormParamWifiScan::~FormParamWifiScan()
{
    // Lets go of a running survey before the widgets its results would be shown in are deleted.
    AbandonScan();
    delete ui;
}

void FormParamWifiScan::InitTable()
{
    m_model = new QStandardItemModel(0, kColumns, this);
    for (int column = 0; column < kColumns; ++column)
        m_model->setHeaderData(column, Qt::Horizontal, tr(kHeaders[column]));
    QTableView *table = ui->tableView;
    // The model comes before the widths, because the header has no sections to size until the
    // table knows its columns.
    table->setModel(m_model);
    table->setAlternatingRowColors(false);
    table->setSortingEnabled(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < kColumns; ++column) {
        // A longer translated header widens its column: the channel column is 64 wide, or more if
        // its header text needs it.
        if (column != kSsidColumn)
            table->setColumnWidth(column, std::max(kColumnWidths[column], header->sectionSizeHint(column)));
    }
    header->setSectionResizeMode(kSsidColumn, QHeaderView::Stretch);
    connect(m_model, &QStandardItemModel::itemChanged, this, &FormParamWifiScan::sloat_onItemChanged);
}

void FormParamWifiScan::SetHostWindow(FramelessWindow *window)
{
    m_hostWindow = window;
}

// Function and context are taken together or not at all; with either one null, the earlier pair
// stays.
void FormParamWifiScan::SetChosenCallback(WifiChosenCallback fn, void *context)
{
    if (fn && context) {
        m_chosen = fn;
        m_chosenContext = context;
    }
}

// The survey starts later from the event loop, so the caller can finish its set-up first.
void FormParamWifiScan::SetMac(const QString &mac)
{
    m_mac = mac;
    QTimer::singleShot(kLoadDelayMs, this, &FormParamWifiScan::Load);
}

void FormParamWifiScan::Load()
{
    slot_scaningTip();
    StartScan();
}

void FormParamWifiScan::slot_defaultTip()
{
    ui->label_tipMessage->setText(QString());
}

void FormParamWifiScan::slot_scaningTip()
{
    ui->label_tipMessage->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(0,170,255);}"));
    ui->label_tipMessage->setText(tr("Scanning..."));
}

void FormParamWifiScan::on_pushButton_refresh_clicked()
{
    // A running survey is left to finish; the button works again once m_worker is null.
    if (m_worker)
        return;
    m_model->removeRows(0, m_model->rowCount());
    slot_scaningTip();
    StartScan();
}

// Forgetting the pointer is what makes later signals of that worker fail the sender checks in the
// slots below.
void FormParamWifiScan::AbandonScan()
{
    if (m_worker)
        m_worker->Abandon();
    m_worker = nullptr;
}

void FormParamWifiScan::StartScan()
{
    AbandonScan();
    // Stored before it starts, so that its signals are recognised as those of the current survey.
    m_worker = new CWifiScanThread;
    m_worker->StartScan(m_mac, this);
}

// Frees the refresh button and removes the "Scanning..." text, also when the survey ended without
// a result.
void FormParamWifiScan::OnThreadFinished()
{
    if (sender() != m_worker)
        return; // an abandoned survey
    m_worker = nullptr;
    slot_defaultTip();
}

void FormParamWifiScan::OnUpdateWifiScanInfo(QSharedPointer<NSD_WIFI_SCAN_AP> result)
{
    // Accepts a direct call, which has no sender, this page's own signal and the current worker. A
    // null result clears the tip and leaves the table as it was.
    const QObject *from = sender();
    if (from && from != this && from != m_worker)
        return; // an abandoned survey
    if (result)
        ShowScanResult(result);
    slot_defaultTip();
}

// Returns a copy with the strongest network first: -40 dBm comes before -70 dBm. Equal strengths
// keep the order of the survey. The count is limited to the array before it is used for copying.
NSD_WIFI_SCAN_AP FormParamWifiScan::SortedResult(const NSD_WIFI_SCAN_AP &result)
{
    NSD_WIFI_SCAN_AP sorted {};
    const int count = std::clamp(int(result.count), 0, NSD_WIFI_SCAN_MAX);
    sorted.count = count;
    std::copy(std::begin(result.reserved), std::end(result.reserved), std::begin(sorted.reserved));
    std::copy(result.items, result.items + count, sorted.items);
    std::stable_sort(
        sorted.items, sorted.items + count,
        [](const NSD_WIFI_SCAN_ITEM_S &a, const NSD_WIFI_SCAN_ITEM_S &b) { return a.strength > b.strength; });
    return sorted;
}

// Gives the six texts for columns 1 to 6; the index column is made by the caller. No cipher and no
// WPA show as blanks, and a cipher value other than 0, 1 or 2 shows as CCMP.
QStringList FormParamWifiScan::CellTexts(const NSD_WIFI_SCAN_ITEM_S &item)
{
    QString cipher;
    switch (item.cipher) {
    case 0:
        break;
    case 1:
        cipher = QStringLiteral("WEP");
        break;
    case 2:
        cipher = QStringLiteral("TKIP");
        break;
    default:
        cipher = QStringLiteral("CCMP");
        break;
    }
    return {
        QString::fromUtf8(item.ssid, int(strnlen(item.ssid, sizeof item.ssid))),
        QString::number(item.channel),
        PageChecks::MacText(item.mac),
        item.wpatype != 0 ? QStringLiteral("WPA-PSK WPA2-PSK") : QString(),
        cipher,
        QString::number(item.strength),
    };
}

void FormParamWifiScan::ShowScanResult(QSharedPointer<NSD_WIFI_SCAN_AP> result)
{
    // The sorted copy is both shown and kept, so a row number can be used directly as an index
    // into m_result.
    auto shown = QSharedPointer<NSD_WIFI_SCAN_AP>::create(SortedResult(*result));
    std::lock_guard<std::mutex> lock(m_lock);
    m_model->removeRows(0, m_model->rowCount());
    for (int row = 0; row < shown->count; ++row) {
        auto *index = new QStandardItem(QString::number(row + 1));
        index->setCheckable(true);
        index->setCheckState(Qt::Unchecked);
        index->setTextAlignment(Qt::AlignCenter);
        m_model->setItem(row, 0, index);
        const QStringList texts = CellTexts(shown->items[row]);
        // The texts start at column 1, hence the offset: column 1 shows text 0, the SSID.
        for (int column = 1; column < kColumns; ++column) {
            auto *cell = new ClickableLineEdit(this);
            cell->setText(texts.at(column - 1));
            cell->setProperty("id", row);
            cell->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            cell->setContextMenuPolicy(Qt::DefaultContextMenu);
            // Makes a text too long for its cell show its beginning.
            cell->setCursorPosition(0);
            ui->tableView->setIndexWidget(m_model->index(row, column), cell);
        }
    }
    m_result = shown;
}

// Keeps at most one row ticked. Ticking row 2 while row 5 is ticked unticks row 5; unticking a row
// ends at the first test.
void FormParamWifiScan::sloat_onItemChanged(QStandardItem *item)
{
    if (!item || item->column() != 0 || !IsTicked(item))
        return;
    // Unticking the other rows changes items too, so the slot is disconnected during the loop to
    // keep it from being entered again.
    disconnect(m_model, &QStandardItemModel::itemChanged, this, &FormParamWifiScan::sloat_onItemChanged);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *other = m_model->item(row, 0);
        if (other != item && IsTicked(other))
            other->setCheckState(Qt::Unchecked);
    }
    connect(m_model, &QStandardItemModel::itemChanged, this, &FormParamWifiScan::sloat_onItemChanged);
}

void FormParamWifiScan::on_pushButton_sava_clicked()
{
    {
        // The lock keeps the rows and m_result matched while the choice is read. It is still held
        // during the callback, which must therefore not lead to ShowScanResult, as that takes the
        // same lock.
        std::lock_guard<std::mutex> lock(m_lock);
        int chosen = -1;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (IsTicked(m_model->item(row, 0)))
                chosen = row;
        }
        if (chosen >= 0 && chosen < m_result->count && m_chosen) {
            // The callback gets a local copy that is valid only during the call, so it must take
            // what it needs before returning.
            NSD_WIFI_SCAN_ITEM_S item = m_result->items[chosen];
            m_chosen(reinterpret_cast<char *>(&item), m_chosenContext);
        }
    }
    // The window closes even if no row was ticked, in which case the callback was not called. The
    // lock has been released by now.
    if (m_hostWindow)
        m_hostWindow->close();
}
