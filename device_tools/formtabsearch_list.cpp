// The Search tab's device list: rows, counters, tick boxes, Status texts and the header arrangement.
#include "device_tools/formtabsearch.h"
#include "ui_formtabsearch.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/qrzsortstandarditem.h"
#include "device_tools/recordtext.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/widgets/deviceicons.h"

#include "core_base/strutil.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Header text and width of each column, in model order.
struct ColumnSpec
{
    // Untranslated source text: QT_TRANSLATE_NOOP only marks it for the translation tools, and
    // InitDeviceList passes it through tr().
    const char *header;
    int width_px;
};
// Indexed by the column enumerators, so the entries must stay in enumerator order. A new column
// needs an entry here and one at the same position in the texts array of SetRowTexts.
const ColumnSpec kColumns[FormTabSearch::ColumnCount] = {
    { QT_TRANSLATE_NOOP("FormTabSearch", "Index"), 80 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "IP"), 130 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "HTTP port"), 80 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "Model"), 120 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "Software version"), 260 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "Status"), 260 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "MAC"), 160 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "SN"), 160 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "Device name"), 180 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "Running time"), 180 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "Machine type"), 120 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "PTZ type"), 120 },
    { QT_TRANSLATE_NOOP("FormTabSearch", "AF version"), 120 },
};

// The PTZ/zoom module of bits 16..21 of the record's external type.
const char *const kPtzModules[] = {
    QT_TRANSLATE_NOOP("FormTabSearch", "Standard zoom module"),
    QT_TRANSLATE_NOOP("FormTabSearch", "Long-range zoom module"),
    QT_TRANSLATE_NOOP("FormTabSearch", "Compact zoom module"),
    QT_TRANSLATE_NOOP("FormTabSearch", "Pan-tilt head"),
    QT_TRANSLATE_NOOP("FormTabSearch", "Pan-tilt zoom head"),
    QT_TRANSLATE_NOOP("FormTabSearch", "Speed dome module"),
};
// Entry i of kPtzModules answers to bit 16 + i, so 0x80000 (bit 19) selects entry 3, "Pan-tilt
// head".
constexpr int kFirstPtzBit = 16;

// The little-endian signed 32-bit number at the start of the operation's data; 0 without data.
// The data is decoded into a zero-filled buffer, so a shorter block counts only the bytes it carried.
int LeadingNumber(const QString &data)
{
    if (data.isEmpty())
        return 0;
    const QByteArray hex = data.toLatin1();
    // At least four bytes are reserved because four are read below, whatever the length of the
    // text. "2C01" fills two of them and leaves 2C 01 00 00, which reads as 300.
    QByteArray bytes(std::max(4, hex.size() / 2 + 1), '\0');
    MERZAN::HexToBytes(hex.constData(), bytes.data(), hex.size(), bytes.size());
    // Read as unsigned, or a byte of 0x80 and above would be sign-extended and spoil the bytes
    // above it when the four are joined.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    return int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

} // namespace

// Creates m_model, which the row methods use without a null check, so this has to run before any
// of them.
void FormTabSearch::InitDeviceList()
{
    m_model = new QStandardItemModel(this);
    m_model->setColumnCount(ColumnCount);
    for (int col = 0; col < ColumnCount; ++col)
        m_model->setHeaderData(col, Qt::Horizontal, tr(kColumns[col].header));

    QTreeView *view = ui->treeView;
    view->setRootIsDecorated(false);
    view->setAlternatingRowColors(false);
    view->setSortingEnabled(true);
    // Cell texts cannot be edited in place. The tick boxes still react to clicks, since check
    // state does not go through an editor.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setSortIndicator(ColIndex, Qt::AscendingOrder);
    // The header has no sections until it has a model, so the column widths can only be set after
    // this.
    view->setModel(m_model);
    for (int col = 0; col < ColumnCount; ++col)
        view->setColumnWidth(col, kColumns[col].width_px);
    // Without this policy the view does not emit customContextMenuRequested, and the row menu
    // would not open.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->header()->setSectionsMovable(true);

    // Connected after the default widths are set. Otherwise each setColumnWidth would reach
    // onSectionResized and save the defaults over the stored arrangement before it is restored
    // below.
    connect(m_model, &QStandardItemModel::itemChanged, this, &FormTabSearch::onItemChanged);
    connect(view, &QTreeView::customContextMenuRequested, this, &FormTabSearch::contextMenu);
    connect(view->header(), &QHeaderView::sectionMoved, this, &FormTabSearch::onSectionMoved);
    connect(view->header(), &QHeaderView::sectionResized, this, &FormTabSearch::onSectionResized);

    // With nothing stored yet, the widths from kColumns and the model's column order remain.
    if (!AppSettings::TreeState.isEmpty())
        view->header()->restoreState(AppSettings::TreeState);
}

// Linear search for an exact, case-sensitive match in the MAC column; -1 if there is none. It
// takes no lock itself: its callers hold m_listLock. Sorting and removal move rows, so use the
// result under that same lock and search again later instead of keeping it.
int FormTabSearch::FindRow(const QString &mac) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *cell = m_model->item(row, ColMac);
        if (cell && cell->text() == mac)
            return row;
    }
    return -1;
}

void FormTabSearch::SetRowTexts(int row, const NETSDK::DeviceSearchRecord &r)
{
    // In enumerator order. The three blank entries are Index, Status and MAC; they only hold the
    // positions and are not written below.
    const QString texts[ColumnCount] = {
        QString(),
        RecordText(r.ip),
        QString::number(r.httpPort),
        RecordText(r.machineType),
        RecordText(r.softwareVer),
        QString(),
        QString(),
        RecordText(r.sn),
        RecordText(r.name),
        FormatRunTime(r.runningTime),
        RecordText(r.machineInfo),
        PtzTypeText(r.externalType, RecordText(r.ptzTypeName)),
        RecordText(r.afVer),
    };
    // Index, Status and MAC are left out, so a fresh report keeps the row's number and tick, its
    // last Status text and the key that FindRow looks for.
    for (int col : { ColIp, ColHttpPort, ColModel, ColSoftwareVersion, ColSn, ColDeviceName, ColRunningTime,
                     ColMachineType, ColPtzType, ColAfVersion }) {
        if (QStandardItem *cell = m_model->item(row, col))
            cell->setText(texts[col]);
    }
}

void FormTabSearch::AddOrUpdateDevice(const QString &mac)
{
    // The registry's lock is never taken under the list's: a fan-out holds it while it reports.
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device)
        return;
    DeviceSearchRecord record;
    // Fields that GetSearchInfo does not fill then read as zero or empty text instead of stack
    // contents.
    std::memset(&record, 0, sizeof record);
    device->GetSearchInfo(&record);
    std::lock_guard<std::mutex> lock(m_listLock);

    const int found = FindRow(mac);
    if (found >= 0) {
        // A second interface's report of a camera that both interfaces answered for.
        if (m_model->item(found, ColIp) && record.nic == 1 && device->IsSeenOnBothNics())
            return;
        SetRowTexts(found, record);
        return;
    }

    const int row = m_model->rowCount();
    QList<QStandardItem *> cells;
    for (int col = 0; col < ColumnCount; ++col) {
        // A plain QStandardItem compares its texts as strings, which puts 10 before 9. Index, IP
        // and MAC therefore get their own item class for sorting.
        const bool natural = col == ColIndex || col == ColIp || col == ColMac;
        cells << (natural ? new QRZSortStandardItem : new QStandardItem);
    }
    QStandardItem *index = cells[ColIndex];
    // The number is fixed when the row is added: with two rows present the new one gets 3. It
    // travels with the row when the list is sorted, so it can differ from the row's position.
    index->setText(QString::number(row + 1));
    index->setSizeHint(QSize(ui->treeView->width(), 16));
    index->setCheckable(true);
    // Set while the item belongs to no model yet, so no itemChanged is emitted and the selected
    // count is not recomputed.
    index->setCheckState(Qt::Unchecked);
    index->setIcon(DeviceIcons::netState(0));
    // The only place the MAC cell is written. It has to be filled, because later reports find the
    // row by it.
    cells[ColMac]->setText(mac);
    // The model takes ownership of the cells. They go in at the end, so row still addresses them
    // in the next call.
    m_model->appendRow(cells);
    SetRowTexts(row, record);
    UpdateTotalCount();
}

void FormTabSearch::UpdateNetState(const QString &mac, int state)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const int row = FindRow(mac);
    if (row < 0)
        return;
    // The icon sits on the checkable Index cell, so a change of icon also reaches onItemChanged
    // and causes a recount of the ticks.
    if (QStandardItem *cell = m_model->item(row, ColIndex))
        cell->setIcon(DeviceIcons::netState(state));
}

void FormTabSearch::ShowFactoryResult(const QString &mac, int type, int result, const QString &data)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const int row = FindRow(mac);
    if (row < 0)
        return;
    // No value means this type and result have nothing to show, and the previous Status text
    // stays. That differs from an empty string, which would clear the cell.
    const std::optional<QString> text = StatusText(type, result, data);
    if (!text)
        return;
    if (QStandardItem *cell = m_model->item(row, ColStatus))
        cell->setText(*text);
    else
        m_model->setItem(row, ColStatus, new QStandardItem(*text));
}

void FormTabSearch::RemoveAllRows()
{
    std::lock_guard<std::mutex> lock(m_listLock);
    m_model->removeRows(0, m_model->rowCount());
    UpdateTotalCount();
    // Removing rows emits no itemChanged, so the selected count has to be reset by hand.
    UpdateSelectedCount(0);
}

void FormTabSearch::UpdateTotalCount()
{
    ui->label_totalCount->setText(QString::number(m_model->rowCount()));
}

void FormTabSearch::UpdateSelectedCount(int count)
{
    ui->label_selectedCount->setText(QString::number(count));
}

std::optional<QString> FormTabSearch::StatusText(int type, int result, const QString &data)
{
    // The meaning of result depends on type. Zero is success for 1 and 5, still in progress for 3,
    // and failure for 7 to 11. Types without a case or table entry give no text.
    switch (type) {
    case 1: // firmware upgrade
        switch (result) {
        case 0:
            return tr("Upgrade success");
        case 1:
            // Both markers are replaced in one pass, so the inserted percent sign is not taken for
            // the start of another marker. Data "32000000" gives "Send data: 50%".
            return tr("Send data: %1%2").arg(QString::number(LeadingNumber(data)), QStringLiteral("%"));
        case 2:
            return tr("Program installation: %1%2")
                .arg(QString::number(LeadingNumber(data)), QStringLiteral("%"));
        case 3:
            return tr("Sending failure");
        case 4:
            return tr("Preparing to send...");
        // Negative results and those above 4 end up here as failures with their error text.
        default:
            return tr("Upgrade failure %1").arg(DeviceToolsApp::GetErrorText(result));
        }
    case 3: // IP change, broadcast session
        if (result == 0)
            return tr("IP being modified...");
        if (result == 1)
            return tr("Modify IP successfully");
        if (result < 0)
            return tr("Failed to modify IP");
        return std::nullopt;
    case 4: // talk
        if (result == 0)
            return tr("Turn on talk");
        if (result == 1)
            return tr("Turn off talk");
        if (result < 0)
            return tr("Talk exception");
        return std::nullopt;
    case 5: // parameter save
        return result == 0 ? tr("Configuration success") : DeviceToolsApp::GetErrorText(result);
    case 7: // login
        switch (result) {
        case 0:
            return tr("Login failed!");
        case 1:
            return tr("Login successful!");
        case 2:
            return tr("The password is not secure, please change the password in time!");
        default:
            return std::nullopt;
        }
    default:
        break;
    }
    // Reset, reboot and the two all-subnet commands: 1 done, 0 failed.
    struct Pair
    {
        int type;
        const char *failed;
        const char *done;
    };
    // The table holds source texts and tr() runs on return, so the language in force at the time
    // of the call is used.
    static const Pair kTwoWay[] = {
        { 8, QT_TR_NOOP("Reset failed!"), QT_TR_NOOP("Reset successful,ready to reboot") },
        { 9, QT_TR_NOOP("Reboot failed!"), QT_TR_NOOP("Rebooting...") },
        { 10, QT_TR_NOOP("Open all subnet failed!"), QT_TR_NOOP("Open all subnet!") },
        { 11, QT_TR_NOOP("Close all subnet failed!"), QT_TR_NOOP("Close all subnet!") },
    };
    for (const Pair &pair : kTwoWay) {
        // Any other result falls through to no text. Type 9 with result 1 gives "Rebooting...".
        if (pair.type == type && (result == 0 || result == 1))
            return tr(result == 1 ? pair.done : pair.failed);
    }
    return std::nullopt;
}

// Leading units that are zero are dropped, later ones are kept: 90061 gives "1Day 1Hour 1Min
// 1Sec", 3605 gives "1Hour 0Min 5Sec", and 0 gives an empty string.
QString FormTabSearch::FormatRunTime(unsigned int seconds)
{
    const unsigned d = seconds / 86400;
    const unsigned h = seconds % 86400 / 3600;
    const unsigned m = seconds % 3600 / 60;
    const unsigned s = seconds % 60;
    if (d > 0)
        return tr("%1Day %2Hour %3Min %4Sec").arg(d).arg(h).arg(m).arg(s);
    if (h > 0)
        return tr("%1Hour %2Min %3Sec").arg(h).arg(m).arg(s);
    if (m > 0)
        return tr("%1Min %2Sec").arg(m).arg(s);
    if (s > 0)
        return tr("%1Sec").arg(s);
    return QString();
}

// A name sent by the device wins over the type bits. Among the bits the lowest set one decides, so
// 0x90000 (bits 16 and 19) gives "Standard zoom module".
QString FormTabSearch::PtzTypeText(uint32_t externalType, const QString &ptzTypeName)
{
    if (!ptzTypeName.isEmpty())
        return ptzTypeName;
    for (int i = 0; i < int(sizeof kPtzModules / sizeof kPtzModules[0]); ++i) {
        if (externalType & (1u << (kFirstPtzBit + i)))
            return tr(kPtzModules[i]);
    }
    return QString();
}

// Must not take m_listLock: list methods change cells while holding it, the signal can call this
// directly, and a std::mutex cannot be locked twice by one thread.
void FormTabSearch::onItemChanged(QStandardItem *item)
{
    // itemChanged also reports text changes in the other columns. Those cells are not checkable
    // and are dropped here.
    if (!item || !item->isCheckable() || item->checkState() == Qt::PartiallyChecked)
        return;
    // Counted afresh instead of adjusted by one, because the signal does not say whether the tick
    // or only the icon changed.
    int count = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *cell = m_model->item(row, ColIndex);
        if (cell && cell->checkState() == Qt::Checked)
            ++count;
    }
    UpdateSelectedCount(count);
}

void FormTabSearch::on_checkBox_deviceAll_clicked()
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const Qt::CheckState state = ui->checkBox_deviceAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Each tick that changes passes through onItemChanged, which keeps the selected count
        // current without a call from here.
        if (QStandardItem *cell = m_model->item(row, ColIndex))
            cell->setCheckState(state);
    }
}

// Copies each row's tick into its device's checked flag, clearing it for unticked rows. Returns
// the number of ticked rows that have a registered device; a ticked row without one is not
// counted, so the message can appear although a box is ticked.
int FormTabSearch::SyncTicksToDevices()
{
    int count = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *tick = m_model->item(row, ColIndex);
        if (!tick)
            continue;
        const QStandardItem *macCell = m_model->item(row, ColMac);
        // Asks the registry for each row, which by the lock order in AddOrUpdateDevice must not
        // happen while m_listLock is held.
        const DevicePtr device = macCell ? DeviceToolsApp::GetDeviceObject(macCell->text()) : DevicePtr();
        if (!device)
            continue;
        const bool ticked = tick->checkState() == Qt::Checked;
        device->SetChecked(ticked);
        if (ticked)
            ++count;
    }
    if (count == 0)
        ShowMessageBox(tr("ERROR"), tr("Please check the device!"), 0, this);
    return count;
}

void FormTabSearch::onSectionMoved(int, int, int)
{
    SaveHeaderState();
}

void FormTabSearch::onSectionResized(int, int, int)
{
    SaveHeaderState();
}

// Stores the whole header state (order, widths, sort indicator) for InitDeviceList to restore.
// Dragging a divider emits many resize signals, and each one writes the settings.
void FormTabSearch::SaveHeaderState()
{
    AppSettings::TreeState = ui->treeView->header()->saveState();
    AppSettings::Save();
}
