/*
 * Keeps a camera's IP filter record and shows its used address slots as table rows. The slots may
 * have gaps, so a row number is not a slot number; the ID column carries the slot, and deletion
 * depends on it. A save puts the typed address into the first free slot, a deletion clears one
 * slot, and both send the whole of m_record. A slot counts as free when its first byte is zero.
 */
#include "device_tools/pages/network/formparamipfiltering.h"

#include "ui_formparamipfiltering.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/widgets/iconhelper.h"

#include "device_protocol/paramkindtable.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamIpFiltering", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamIpFiltering", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamIpFiltering", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamIpFiltering", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamIpFiltering", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamIpFiltering", "Configuration failure!"),
};

// The order must match the header labels and the items appended in RefreshTable.
enum Column {
    IdColumn,
    AddressColumn,
    DeleteColumn,
};

// The delete glyph of the icon font, as the account table shows it.
constexpr int kDeleteGlyph = 0xF056;
constexpr int kGlyphPixels = 14;

const quint32 kAllowList = 0;
const quint32 kDenyList = 1;

QString SlotText(const char *slot)
{
    // An address may fill all 48 bytes and then has no zero byte, hence the bound.
    return QString::fromUtf8(slot, int(strnlen(slot, FormParamIpFiltering::kAddressBytes)));
}

} // namespace

FormParamIpFiltering::FormParamIpFiltering(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamIpFiltering)
    , m_model(new QStandardItemModel(0, 3, this))
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    m_model->setHorizontalHeaderLabels({ tr("ID"), tr("IP Address"), tr("Delete") });
    ui->tableView->setModel(m_model);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);

    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record.open));
    auto *types = Bind<ChoiceBinder>(
        ui->comboBox_filterType, PAGE_FIELD(m_record.type),
        ChoiceBinder::FromNames({ { tr("Allow List"), kAllowList }, { tr("Deny List"), kDenyList } }));
    ShowingGuard::Scope scope(Showing());
    types->SetList({ kAllowList, kDenyList });
}

FormParamIpFiltering::~FormParamIpFiltering()
{
    delete ui;
}

void FormParamIpFiltering::PrepareLoad()
{
    // An address left here after it was added would be refused as a duplicate on the next save.
    ui->lineEdit_ipAddress->clear();
}

bool FormParamIpFiltering::ReadParams(DeviceObject &device)
{
    // Cleared so that no address of the camera loaded before is left after a failed read.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_IPFILTER, &m_record, 0, 0) == 0;
}

void FormParamIpFiltering::ShowParams()
{
    ShowFields();
    RefreshTable();
}

void FormParamIpFiltering::RefreshTable()
{
    m_model->removeRows(0, m_model->rowCount());
    for (int slot = 0; slot < NSD_IP_FILTER_MAX; ++slot) {
        const QString address = SlotText(m_record.ipaddr[slot]);
        // Free slots get no row: with slots 0 and 2 in use, the table has rows 0 and 1 with the
        // IDs 0 and 2.
        if (address.isEmpty())
            continue;
        const int row = m_model->rowCount();
        auto *id = new QStandardItem(QString::number(slot));
        auto *text = new QStandardItem(address);
        id->setTextAlignment(Qt::AlignCenter);
        text->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow({ id, text, new QStandardItem });
        auto *remove = new QPushButton(this);
        IconHelper::setButtonIcon(remove, kDeleteGlyph, kGlyphPixels);
        remove->setProperty("id", row);
        connect(remove, &QPushButton::clicked, this, &FormParamIpFiltering::slot_pushButton_delete_clicked);
        // Needs the row to exist already, so it follows appendRow. The view takes ownership of the
        // button and drops it together with the row.
        ui->tableView->setIndexWidget(m_model->index(row, DeleteColumn), remove);
    }
}

int FormParamIpFiltering::AddressCount() const
{
    int count = 0;
    for (const auto &slot : m_record.ipaddr)
        count += slot[0] != '\0' ? 1 : 0;
    return count;
}

int FormParamIpFiltering::FreeSlot() const
{
    // The lowest free slot wins, so a slot emptied by a deletion is used again before later ones.
    for (int slot = 0; slot < NSD_IP_FILTER_MAX; ++slot) {
        if (m_record.ipaddr[slot][0] == '\0')
            return slot;
    }
    return -1;
}

bool FormParamIpFiltering::CheckIpAddress()
{
    const QString text = ui->lineEdit_ipAddress->text();
    // An empty field is valid: the user may only want to change the switch or the list type.
    if (text.isEmpty())
        return true;
    // A longer text would be cut, and a cut address is another address.
    if ((!PageChecks::IsIpv4Text(text) && !PageChecks::IsIpv6Text(text))
        || text.toUtf8().size() > kAddressBytes) {
        slot_failedParamTip(tr("IP address error!"));
        return false;
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Compared as text, so two spellings of one IPv6 address, such as ::1 and 0:0:0:0:0:0:0:1,
        // count as different.
        if (m_model->item(row, AddressColumn)->text() == text) {
            slot_failedParamTip(tr("Address already exists in list!"));
            return false;
        }
    }
    return true;
}

void FormParamIpFiltering::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckIpAddress() || !CheckTicked())
        return;
    const QByteArray address = ui->lineEdit_ipAddress->text().toUtf8();
    // Kept because StoreFields overwrites the switch and the type before the refusals below can be
    // judged.
    const NSD_IP_FILTER_CFG_S loaded = m_record;
    StoreFields();
    QString refusal;
    // An active allow list without a stored or typed address would allow nobody.
    if (ui->checkBox_enable->isChecked() && m_record.type == kAllowList && AddressCount() == 0
        && address.isEmpty())
        refusal = tr("Please enter the allowed IP address!");
    else if (!address.isEmpty() && FreeSlot() < 0)
        refusal = tr("The address list is full!");
    if (!refusal.isEmpty()) {
        // Without this, a later deletion would send the refused switch and type along with its own
        // change.
        m_record = loaded;
        slot_failedParamTip(refusal);
        return;
    }
    // FreeSlot cannot return -1 here, as a full list was refused above. No closing zero is copied,
    // so the text relies on the zero bytes already in the slot.
    if (!address.isEmpty())
        std::memcpy(m_record.ipaddr[FreeSlot()], address.constData(), size_t(address.size()));
    SaveToChecked(NSD_PARAM_IPFILTER, &m_record, 0, 0, ui->label_tipMessage);
}

void FormParamIpFiltering::slot_pushButton_delete_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    // The row of the button now, also after rows above it went.
    int row = -1;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (ui->tableView->indexWidget(m_model->index(r, DeleteColumn)) == sender())
            row = r;
    }
    // No row holds the clicked button, so there is no slot to clear.
    if (row < 0)
        return;
    // Removing the last address of an active allow list would leave nobody allowed, so filtering
    // is turned off with it, once the user agrees.
    if (m_record.open != 0 && m_record.type == kAllowList && AddressCount() == 1) {
        // An answer of 1 cancels before the record or the table has changed.
        if (ShowMessageBox(tr("Warning"), tr("IP address filtering will be turned off! delete or not?"), 3,
                           this)
            == 1)
            return;
        m_record.open = 0;
    }
    // Read before the row is removed, since the ID goes with it.
    const int slot = m_model->item(row, IdColumn)->text().toInt();
    m_model->removeRow(row);
    std::memset(m_record.ipaddr[slot], 0, sizeof m_record.ipaddr[slot]);
    DeviceToolsApp::SetParamToChecked(NSD_PARAM_IPFILTER, &m_record, 0, 0);
    // Reloads whatever the result was, so the table returns to the list the camera actually holds.
    OnRequestParam();
}
