#pragma once

#include <QList>

class QLineEdit;
class QRadioButton;
class QWidget;

// The IPv4 and DNS choice of an address page: address by DHCP or static, DNS servers from DHCP
// or static, with the radio buttons and the fields each choice shows. A static address always
// goes with static DNS servers; DNS from DHCP is offered only with a DHCP address.
class AddressModes
{
public:
    enum Mode { StaticIp = 0, Dhcp = 1, DnsFromDhcp = 3, StaticDns = 4 };

    struct Widgets
    {
        QRadioButton *dhcp = nullptr;
        QRadioButton *staticIp = nullptr;
        QRadioButton *autoDns = nullptr;
        QRadioButton *staticDns = nullptr;
        QWidget *autoDnsFields = nullptr;
        QWidget *staticDnsFields = nullptr;
        QList<QLineEdit *> addressEdits; // read-only while the address comes from DHCP
        QList<QWidget *> dhcpOnly; // shown only while the address comes from DHCP
    };

    explicit AddressModes(Widgets widgets);

    // Puts the widgets into one mode; other values change nothing.
    void SetMode(int mode);
    // What a click on each radio button does.
    void DhcpClicked();
    void StaticIpClicked();
    void AutoDnsClicked();
    void StaticDnsClicked();

    // The record's flags the radio buttons say: 1 by DHCP, 0 static.
    int AddressFlag() const;
    int DnsFlag() const;

private:
    void SetAddressEditable(bool editable);
    void ShowDhcpParts(bool shown);

    Widgets m_widgets;
};
