/*
 * Fills the address page from a camera and writes the edited addresses back. ReadParams loads the
 * records, ShowParams copies the Ethernet one into m_edit and shows it. A save runs CheckInput on
 * the texts, lets BuildRecord turn the widgets into a record and passes that through
 * CheckEthParam; a changeable MAC is then written before the address. m_eth keeps the loaded state
 * throughout, so the static address check has something to compare with.
 */
#include "device_tools/pages/network/formparamnetwork.h"

#include "ui_formparamnetwork.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/ipv4binder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/showmessagebox.h"

#include "device_protocol/paramkindtable.h"

#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts and the address checks' messages, in this page's context.
[[maybe_unused]] const char *const kPageTexts[] = {
    QT_TRANSLATE_NOOP("FormParamNetwork", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Invalid IP"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Invalid SubMask"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "Invalid Gateway"),
    QT_TRANSLATE_NOOP("FormParamNetwork", "IP and gateway not in the same subnet"),
};

// Counted in hours, as the field shows them, while the record holds minutes: 48 is stored as 2880.
constexpr int kMaxFixHours = 48;
constexpr int kMaxIpv6Prefix = 128;
// This hwplatform value hides the IPv6 fields, but only on a device that reports no capability
// record.
constexpr uint8_t kNoHwIpv6Platform = 29;

// Sets a number field above max to max, below 0 to 0; an empty field stays empty.
void ClampNumber(QLineEdit *edit, int max)
{
    // Text that is no number converts to 0, which is in range, and that is why an empty field is
    // left alone. With max 48, "72" becomes "48" and "12" stays.
    const qlonglong value = edit->text().toLongLong();
    if (value > max || value < 0)
        edit->setText(QString::number(value > max ? max : 0));
}

} // namespace

FormParamNetwork::FormParamNetwork(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamNetwork)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    InitValidator();
    // Has to follow setupUi, which creates the widgets handed over here.
    m_modes = std::make_unique<AddressModes>(
        AddressModes::Widgets { ui->radioButton_dhcp,
                                ui->radioButton_staticIp,
                                ui->radioButton_autoDns,
                                ui->radioButton_staticDns,
                                ui->widget_autoDNS,
                                ui->widget_staticDNS,
                                { ui->lineEdit_ipv4, ui->lineEdit_ipv4Mask, ui->lineEdit_ipv4Gateway,
                                  ui->lineEdit_ipv6, ui->lineEdit_ipv6Mask, ui->lineEdit_ipv6Gateway },
                                { ui->widget_dhcpFixTime } });

    // The binders work on m_edit and not on m_eth, so storing the widgets leaves the loaded record
    // intact. The two DHCP flags and the fix time have no binder: ShowParams and BuildRecord
    // convert them by hand.
    Bind<Ipv4Binder>(ui->lineEdit_ipv4, PAGE_FIELD(m_edit.ip));
    Bind<Ipv4Binder>(ui->lineEdit_ipv4Mask, PAGE_FIELD(m_edit.submask));
    Bind<Ipv4Binder>(ui->lineEdit_ipv4Gateway, PAGE_FIELD(m_edit.gateway));
    Bind<Ipv4Binder>(ui->lineEdit_dnsFirst, PAGE_FIELD(m_edit.dns1));
    Bind<Ipv4Binder>(ui->lineEdit_dnsSecond, PAGE_FIELD(m_edit.dns2));
    Bind<TextBinder>(ui->lineEdit_ipv6, PAGE_TEXT(m_edit.ip6));
    Bind<TextBinder>(ui->lineEdit_ipv6Mask, PAGE_TEXT(m_edit.submask6));
    Bind<TextBinder>(ui->lineEdit_ipv6Gateway, PAGE_TEXT(m_edit.gateway6));
    Bind<TextBinder>(ui->lineEdit_hostname, PAGE_TEXT(m_edit.hostname));
    Bind<CheckBinder>(ui->checkBox_fixDHCP, PAGE_FIELD(m_edit.dhcp_mode));
}

FormParamNetwork::~FormParamNetwork()
{
    delete ui;
}

void FormParamNetwork::InitValidator()
{
    // One validator serves both number fields and belongs to the page, since a line edit does not
    // own its validator. It admits digits but sets no range; CheckInput clamps the numbers at the
    // save.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this);
    ui->lineEdit_dhcpFixTime->setValidator(digits);
    // Wide enough for any loaded fix time (65535 minutes: 1092 h).
    ui->lineEdit_dhcpFixTime->setMaxLength(4);
    ui->lineEdit_ipv6Mask->setValidator(digits);
}

bool FormParamNetwork::ReadParams(DeviceObject &device)
{
    // Cleared first, so nothing of a camera loaded earlier stays in the records when a request
    // below fails.
    std::memset(&m_eth, 0, sizeof m_eth);
    std::memset(&m_deviceInfo, 0, sizeof m_deviceInfo);
    std::memset(&m_oemEth, 0, sizeof m_oemEth);

    const SysCapability capability = device.GetCapability();
    bool ipv6 = device.GetSysInfo().hwplatform != kNoHwIpv6Platform;
    // A capability record overrides the platform number in both directions: platform 29 with the
    // ipv6 flag set still shows the fields.
    if (capability.present)
        ipv6 = capability.ipv6 != 0;
    ui->widget_ipv6->setVisible(ipv6);

    if (device.GetParam(NSD_PARAM_ETH, &m_eth, 0, 0) != 0)
        return false;
    if (device.GetParam(NSD_PARAM_DEVICEINFO, &m_deviceInfo, 0, 0) != 0)
        return false;
    m_macChange = device.SupportsMacChange();
    // The OEM record is requested only where the MAC can be changed. Elsewhere the load succeeds
    // without it and m_oemEth stays zeroed.
    return !m_macChange || device.GetParam(NSD_PARAM_OEM_ETH, &m_oemEth, 0, 0) == 0;
}

void FormParamNetwork::ShowParams()
{
    ui->lineEdit_macAddr->setReadOnly(!m_macChange);
    ui->lineEdit_macAddr->show();
    // Only the value 1 means DHCP; anything else is shown as a static address.
    m_modes->SetMode(m_eth.ondhcp == 1 ? AddressModes::Dhcp : AddressModes::StaticIp);

    m_edit = m_eth;
    ShowFields();

    ui->lineEdit_dhcpFixTime->setReadOnly(m_eth.dhcp_mode != 1);
    // Whole hours, rounded down: 90 minutes show as 1. The text is remembered so that BuildRecord
    // can send the 90 back when the field is untouched, where converting the 1 would give 60.
    m_fixTimeShown = QString::number(m_eth.dhcp_fixed_time / 60);
    ui->lineEdit_dhcpFixTime->setText(m_fixTimeShown);

    static const uint8_t kNoMac[6] = {};
    // An all-zero MAC in the OEM record counts as none set, and the one from the device
    // information is shown instead.
    const bool oemMac = m_macChange && std::memcmp(m_oemEth.mac, kNoMac, sizeof kNoMac) != 0;
    ui->lineEdit_macAddr->setText(PageChecks::MacText(oemMac ? m_oemEth.mac : m_deviceInfo.mac));

    if (m_eth.dns_ondhcp == 1) {
        m_modes->SetMode(AddressModes::DnsFromDhcp);
        // Takes its text from the first DNS field, so it relies on ShowFields having run above.
        ui->lineEdit_autoDNS->setText(ui->lineEdit_dnsFirst->text());
    } else {
        m_modes->SetMode(AddressModes::StaticDns);
    }
}

void FormParamNetwork::on_radioButton_dhcp_clicked()
{
    m_modes->DhcpClicked();
}

void FormParamNetwork::on_radioButton_staticIp_clicked()
{
    m_modes->StaticIpClicked();
}

void FormParamNetwork::on_radioButton_autoDns_clicked()
{
    m_modes->AutoDnsClicked();
}

void FormParamNetwork::on_radioButton_staticDns_clicked()
{
    m_modes->StaticDnsClicked();
}

void FormParamNetwork::on_checkBox_fixDHCP_clicked(bool checked)
{
    // Only editing is switched and the number stays. The tick itself reaches the record through
    // its binder.
    ui->lineEdit_dhcpFixTime->setReadOnly(!checked);
}

bool FormParamNetwork::CheckInput()
{
    // A loaded fix time beyond the typed range goes back as it was.
    if (ui->lineEdit_dhcpFixTime->text() != m_fixTimeShown)
        ClampNumber(ui->lineEdit_dhcpFixTime, kMaxFixHours);

    // IPv6 is optional as a whole. With all three fields empty nothing is checked, but one filled
    // field brings in the address check and makes the prefix length required.
    if (!ui->lineEdit_ipv6->text().isEmpty() || !ui->lineEdit_ipv6Gateway->text().isEmpty()
        || !ui->lineEdit_ipv6Mask->text().isEmpty()) {
        // A prefix length of 200 becomes 128 here; an empty one stays empty and is refused below.
        ClampNumber(ui->lineEdit_ipv6Mask, kMaxIpv6Prefix);
        if (!PageChecks::IsIpv6Text(ui->lineEdit_ipv6->text())) {
            slot_failedParamTip(tr("IPv6 address error!"));
            return false;
        }
        // A link-local address has no gateway: only a malformed one is refused.
        const QString gateway = ui->lineEdit_ipv6Gateway->text();
        if (!gateway.isEmpty() && !PageChecks::IsIpv6Text(gateway)) {
            slot_failedParamTip(tr("IPv6 Gateway error!"));
            return false;
        }
        if (ui->lineEdit_ipv6Mask->text().isEmpty()) {
            slot_failedParamTip(tr("IPv6 subnet mask is empty!"));
            return false;
        }
    }

    // Runs in DHCP mode too. The rules for a static address as a whole follow in CheckEthParam.
    return CheckIpv4Texts({
        { ui->lineEdit_ipv4, tr("IPv4 address error!") },
        { ui->lineEdit_ipv4Mask, tr("IPv4 subnet mask error!") },
        { ui->lineEdit_ipv4Gateway, tr("IPv4 gatway error!") },
        { ui->lineEdit_dnsFirst, tr("DNS1 error!") },
        { ui->lineEdit_dnsSecond, tr("DNS2 error!") },
    });
}

NSD_ETH_CFG_S FormParamNetwork::BuildRecord()
{
    // m_edit began as a copy of the loaded record, so members without a widget go back as they
    // were loaded.
    StoreFields();
    NSD_ETH_CFG_S record = m_edit;
    record.ondhcp = uint8_t(m_modes->AddressFlag());
    record.dns_ondhcp = uint8_t(m_modes->DnsFlag());
    // The fix time goes back as loaded while the field shows what the load put there.
    const QString hours = ui->lineEdit_dhcpFixTime->text();
    // Typed hours become minutes: 12 gives 720, and the cap of 48 gives 2880, well within 16 bits.
    // An emptied field gives 0.
    if (hours != m_fixTimeShown)
        record.dhcp_fixed_time = uint16_t(hours.toUInt() * 60);
    return record;
}

int FormParamNetwork::CheckEthParam(NSD_ETH_CFG_S *record)
{
    // Under DHCP the address fields are not judged, and the DNS flag stays as the widgets set it.
    if (record->ondhcp != 0)
        return 0;
    PageChecks::StaticAddress entered { record->ip, record->submask, record->gateway };
    const PageChecks::StaticAddress loaded { m_eth.ip, m_eth.submask, m_eth.gateway };
    const QVector<const char *> failed = PageChecks::CheckStaticAddress(&entered, loaded, false);
    for (const char *message : failed)
        slot_failedParamTip(PageText(message));
    // The check gets the address by pointer, so whatever it leaves there is what gets saved. After
    // a failure the caller drops the record, and the copy has no effect.
    record->ip = entered.ip;
    record->submask = entered.mask;
    record->gateway = entered.gateway;
    // A static address always goes with static DNS servers.
    record->dns_ondhcp = 0;
    return failed.isEmpty() ? 0 : 1;
}

void FormParamNetwork::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckInput() || !CheckTicked())
        return;
    NSD_ETH_CFG_S record = BuildRecord();
    if (CheckEthParam(&record) != 0)
        return;

    // Taken once, so the lookups, the MAC write and a static address write all name the same
    // camera.
    const QString mac = GetMac();
    bool macChange = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        if (state != DeviceState::Ready)
            return;
        // The device pointer ends with this block, so it is not held while the message box is up.
        // The MAC write looks the camera up again, as it may have gone by then.
        macChange = device->SupportsMacChange();
    }
    // The typed MAC is parsed straight into the loaded OEM record, whose other members are written
    // back unchanged.
    if (macChange && !PageChecks::ReadMacText(ui->lineEdit_macAddr->text(), m_oemEth.mac)) {
        slot_failedParamTip(tr("Mac addr error!"));
        return;
    }

    // Either address family is enough: an IPv4 record by DHCP with an IPv6 address filled in still
    // counts as static.
    const bool staticAddress = record.ondhcp == 0 || record.ip6[0] != 0;
    if (staticAddress && OthersTicked(mac))
        ShowMessageBox(tr("Setup Parameters"),
                       tr("The static address is written to the current device only."), 1, this);

    if (macChange) {
        // The MAC is the current camera's own, never the other ticked cameras'.
        int result = -1;
        {
            DeviceState state = DeviceState::Absent;
            const DevicePtr device = FindDevice(mac, &state);
            if (state == DeviceState::Ready)
                result = device->SetParam(NSD_PARAM_OEM_ETH, &m_oemEth, 0, 0);
        }
        // A failed MAC write ends the save before the address is written, and a new load is
        // requested.
        if (result != 0) {
            slot_failedTip();
            OnRequestParam();
            return;
        }
    }
    if (staticAddress)
        SaveToDevice(mac, NSD_PARAM_ETH, &record, 0, 0, ui->label_tipMessage);
    else
        SaveToChecked(NSD_PARAM_ETH, &record, 0, 0, ui->label_tipMessage);
}
