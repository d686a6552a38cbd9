/*
 * Keeps the radio buttons for address and DNS in step with the fields they control: SetMode
 * applies a given mode, the Clicked methods follow the user's choice, and the Flag methods read
 * the buttons back as 0 or 1.
 */
#include "device_tools/pages/network/addressmodes.h"

#include <QLineEdit>
#include <QRadioButton>

AddressModes::AddressModes(Widgets widgets)
    : m_widgets(std::move(widgets))
{
}

void AddressModes::SetAddressEditable(bool editable)
{
    for (QLineEdit *edit : qAsConst(m_widgets.addressEdits))
        edit->setReadOnly(!editable);
}

void AddressModes::ShowDhcpParts(bool shown)
{
    m_widgets.autoDns->setVisible(shown);
    for (QWidget *widget : qAsConst(m_widgets.dhcpOnly))
        widget->setVisible(shown);
}

void AddressModes::SetMode(int mode)
{
    // Each call settles one pair of buttons, so a full state takes two calls; unlike
    // StaticIpClicked, StaticIp here leaves the DNS choice alone.
    switch (mode) {
    case StaticIp:
    case Dhcp:
        SetAddressEditable(mode == StaticIp);
        ShowDhcpParts(mode == Dhcp);
        m_widgets.dhcp->setChecked(mode == Dhcp);
        m_widgets.staticIp->setChecked(mode == StaticIp);
        break;
    case DnsFromDhcp:
    case StaticDns:
        m_widgets.autoDnsFields->setVisible(mode == DnsFromDhcp);
        m_widgets.staticDnsFields->setVisible(mode == StaticDns);
        m_widgets.autoDns->setChecked(mode == DnsFromDhcp);
        m_widgets.staticDns->setChecked(mode == StaticDns);
        break;
    default:
        break;
    }
}

void AddressModes::DhcpClicked()
{
    SetAddressEditable(false);
    ShowDhcpParts(true);
}

void AddressModes::StaticIpClicked()
{
    SetAddressEditable(true);
    ShowDhcpParts(false);
    // The automatic DNS button was just hidden, so static DNS is chosen; otherwise DnsFlag could
    // stay 1 with no visible button.
    StaticDnsClicked();
}

void AddressModes::AutoDnsClicked()
{
    m_widgets.autoDns->setChecked(true);
    m_widgets.staticDnsFields->hide();
    m_widgets.autoDnsFields->show();
}

void AddressModes::StaticDnsClicked()
{
    m_widgets.staticDns->setChecked(true);
    m_widgets.staticDnsFields->show();
    m_widgets.autoDnsFields->hide();
}

int AddressModes::AddressFlag() const
{
    // With neither button checked the result is 0, as for static.
    return m_widgets.staticIp->isChecked() ? 0 : m_widgets.dhcp->isChecked() ? 1 : 0;
}

int AddressModes::DnsFlag() const
{
    return m_widgets.staticDns->isChecked() ? 0 : m_widgets.autoDns->isChecked() ? 1 : 0;
}
