/*
 * Gives a batch of cameras consecutive addresses, or DHCP, with one shared mask, gateway and DNS
 * pair. SetDeviceList keeps the MACs and prefills the fields from the first camera. Save tests the
 * notation of the fields, then the values, collects them in host order in m_settings and starts
 * m_worker with the MACs, the settings and the first address. The hosting window stays hidden
 * during the run, and OnConfigIPFinish closes it. Messages to the user go through m_tip.
 */
#include "device_tools/formparamipconfig.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/ipv4text.h"
#include "device_tools/popupgrid.h"
#include "device_tools/popuptip.h"
#include "device_tools/reachabilitycheck.h"
#include "device_tools/recordtext.h"
#include "device_tools/showmessagebox.h"

#include "core_base/iputil.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

#include <cstring>

namespace {

// Fills a DNS field for which the first camera gave no valid address, so that such a camera does
// not make CheckInput fail.
const QString kFallbackDns = QStringLiteral("8.8.8.8");

} // namespace

FormParamIPConfig::FormParamIPConfig(QWidget *parent)
    : QWidget(parent)
    , m_host(parent)
{
    // BuildForm comes first: PopupTip takes the m_tipLabel it creates, and connectSlotsByName
    // binds only child widgets that already exist under their object names.
    BuildForm();
    m_tip = new PopupTip(m_tipLabel, this, SLOT(slot_defaultTip()));
    // The default connection type queues the signal if another thread emits it, so
    // OnConfigIPFinish runs in this widget's thread.
    connect(this, &FormParamIPConfig::ConfigIPFinish, this, &FormParamIPConfig::OnConfigIPFinish);
    QMetaObject::connectSlotsByName(this);
}

FormParamIPConfig::~FormParamIPConfig()
{
    // The worker was given pointers to m_settings and to this widget, so both must outlive its
    // run.
    m_worker.wait();
}

void FormParamIPConfig::BuildForm()
{
    setObjectName(QStringLiteral("FormParamIPConfig"));
    auto *grid = new QGridLayout(this);
    PopupGrid::AddLabel(grid, 0, "label_2");
    m_dhcp = PopupGrid::AddField<QCheckBox>(grid, 0, 1, "checkBox_dhcp");
    m_dhcp->setText(tr("DHCP"));
    PopupGrid::AddLabel(grid, 1, "label_startIP", tr("Start IP:"));
    m_startIp = PopupGrid::AddField<QLineEdit>(grid, 1, 1, "lineEdit_startIP");
    auto *check = new QPushButton(tr("Check"));
    check->setObjectName(QStringLiteral("pushButton_checkIP"));
    grid->addWidget(check, 1, 2);
    PopupGrid::AddLabel(grid, 2, "label_endIP", tr("End IP:"));
    m_endIp = PopupGrid::AddField<QLineEdit>(grid, 2, 1, "lineEdit_endIP");
    PopupGrid::AddLabel(grid, 3, "label_subnet", tr("Subnet:"));
    m_subnet = PopupGrid::AddField<QLineEdit>(grid, 3, 1, "lineEdit_subnet");
    PopupGrid::AddLabel(grid, 4, "label_gataway", tr("Gateway:"));
    m_gateway = PopupGrid::AddField<QLineEdit>(grid, 4, 1, "lineEdit_gateway");
    PopupGrid::AddLabel(grid, 5, "label_dns1", tr("DNS1:"));
    m_dns1 = PopupGrid::AddField<QLineEdit>(grid, 5, 1, "lineEdit_dns1");
    PopupGrid::AddLabel(grid, 6, "label_dns2", tr("DNS2:"));
    m_dns2 = PopupGrid::AddField<QLineEdit>(grid, 6, 1, "lineEdit_dns2");
    m_tipLabel = PopupGrid::AddTip(grid, 7, "label_3", "label_tipMessage");
    PopupGrid::AddLabel(grid, 8, "label");
    auto *save = new QPushButton(tr("Save"));
    save->setObjectName(QStringLiteral("pushButton_ipConfig"));
    grid->addWidget(save, 8, 1);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 1);
}

QList<QLineEdit *> FormParamIPConfig::AddressFields() const
{
    // CheckInput pairs this order with its error texts, so the two lists must change together.
    return { m_startIp, m_endIp, m_subnet, m_gateway, m_dns1, m_dns2 };
}

void FormParamIPConfig::SetDeviceList(const QStringList &macs)
{
    m_macs = macs;
    // An empty list gives an empty MAC here. Without a device object the fields keep their
    // contents, although m_macs is already replaced.
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(macs.value(0));
    if (!device)
        return;
    DeviceSearchRecord record;
    std::memset(&record, 0, sizeof record);
    device->GetSearchInfo(&record);
    m_dhcp->setChecked(record.dhcp1 == 1);
    // setChecked does not emit clicked, so the handler is called directly. For the same reason
    // ShowEndIp follows setText below, which does not emit editingFinished.
    on_checkBox_dhcp_clicked(record.dhcp1 == 1);
    m_startIp->setText(RecordText(record.ip));
    ShowEndIp();
    m_subnet->setText(RecordText(record.mask));
    m_gateway->setText(RecordText(record.gateway));
    m_dns1->setText(RecordText(record.dns1));
    m_dns2->setText(RecordText(record.dns2));
    for (QLineEdit *dns : { m_dns1, m_dns2 }) {
        if (!Ipv4Text::IsValid(dns->text()))
            dns->setText(kFallbackDns);
    }
}

// Where a run without skipped addresses would end; never read back.
void FormParamIPConfig::ShowEndIp()
{
    // The start counts as the first camera's address, hence the minus one: a start ending in .10
    // with five cameras ends in .14. Host order lets the addition carry into the next octet.
    const uint32_t start = Ipv4Text::ToHostOrder(m_startIp->text());
    m_endIp->setText(Ipv4Text::FromHostOrder(start + uint32_t(m_macs.size()) - 1));
}

void FormParamIPConfig::on_checkBox_dhcp_clicked(bool checked)
{
    for (QLineEdit *field : AddressFields())
        field->setEnabled(!checked);
}

void FormParamIPConfig::on_lineEdit_startIP_editingFinished()
{
    if (!Ipv4Text::IsValid(m_startIp->text())) {
        m_tip->ShowError(tr("Start IP error!"));
        return;
    }
    ShowEndIp();
}

void FormParamIPConfig::on_pushButton_checkIP_clicked()
{
    if (!Ipv4Text::IsValid(m_startIp->text())) {
        m_tip->ShowError(tr("Start IP error!"));
        return;
    }
    CheckIP(m_startIp->text());
}

void FormParamIPConfig::CheckIP(const QString &ip)
{
    // An answer means that some host already uses the address; silence counts as free. The
    // notation of ip is tested by the button handler, not here.
    ReachabilityCheck::Start(ip, this, [this](bool answers) {
        if (answers)
            slot_ipConflictTip();
        else
            slot_ipAvailableTip();
    });
}

void FormParamIPConfig::slot_ipAvailableTip()
{
    m_tip->ShowGood(tr("No IP conflicts found!"));
}

void FormParamIPConfig::slot_ipConflictTip()
{
    m_tip->ShowError(tr("There is an IP conflict, please modify it again!"));
}

void FormParamIPConfig::slot_defaultTip()
{
    m_tip->Clear();
}

bool FormParamIPConfig::CheckInput()
{
    const char *const errors[] = {
        QT_TR_NOOP("Start IP error!"), QT_TR_NOOP("End IP error!"), QT_TR_NOOP("Subnet error!"),
        QT_TR_NOOP("Gateway error!"),  QT_TR_NOOP("DNS1 error!"),   QT_TR_NOOP("DNS2 error!"),
    };
    const QList<QLineEdit *> fields = AddressFields();
    // Stops at the first bad field, so one message shows at a time. Fields disabled by DHCP are
    // tested too.
    for (int i = 0; i < fields.size(); ++i) {
        if (!Ipv4Text::IsValid(fields[i]->text())) {
            m_tip->ShowError(tr(errors[i]));
            return false;
        }
    }
    return true;
}

void FormParamIPConfig::on_pushButton_ipConfig_clicked()
{
    if (!CheckInput())
        return;
    std::memset(&m_settings, 0, sizeof m_settings);
    const uint8_t dhcp = m_dhcp->isChecked() ? 1 : 0;
    m_settings.ondhcp = dhcp;
    m_settings.dns_ondhcp = dhcp;
    const uint32_t start = Ipv4Text::ToHostOrder(m_startIp->text());
    if (!MERZAN::IsUsableHostIp(start)) {
        m_tip->ShowError(tr("Start IP error!"));
        return;
    }
    m_settings.submask = Ipv4Text::ToHostOrder(m_subnet->text());
    m_settings.gateway = Ipv4Text::ToHostOrder(m_gateway->text());
    if (!MERZAN::IsUsableHostIp(m_settings.gateway)) {
        m_tip->ShowError(tr("Gateway error!"));
        return;
    }
    // Keeps only the host bits. With a 24-bit mask, a start ending in .0 gives 0, the network
    // address, and one ending in .255 gives 255, which equals ~submask, the broadcast address.
    // Neither can belong to a camera.
    const uint32_t host = start & ~m_settings.submask;
    if (host == 0 || host == ~m_settings.submask) {
        m_tip->ShowError(tr("Start IP error!"));
        return;
    }
    if (!MERZAN::IsValidIpMaskGateway(start, m_settings.submask, m_settings.gateway)) {
        m_tip->ShowError(tr("IP and gateway are not on the same subnet!"));
        return;
    }
    m_settings.dns1 = Ipv4Text::ToHostOrder(m_dns1->text());
    m_settings.dns2 = Ipv4Text::ToHostOrder(m_dns2->text());
    if (m_worker.isRunning()) {
        ShowMessageBox(tr("Warning"), tr("Last task not completed!"), 1, this);
        return;
    }
    m_worker.Start(m_macs, &m_settings, start, this);
    if (m_host)
        m_host->hide();
}

void FormParamIPConfig::OnConfigIPFinish()
{
    auto *window = qobject_cast<FramelessWindow *>(m_host.data());
    if (!window)
        return;
    // The signal can arrive before the thread has fully ended; waiting first keeps the close from
    // meeting a running worker.
    m_worker.wait();
    window->close();
}
