#pragma once

#include "device_tools/pages/fieldbinder.h"

class QLineEdit;

// A host-order IPv4 field shown as dotted text. A changed text that is a dotted address is read as
// decimal ("192.168.001.010" is 192.168.1.10); any other text stores the loaded value, so a page
// checks the text (PageChecks::IsIpv4Text) before it stores.
class Ipv4Binder : public FieldBinder
{
public:
    Ipv4Binder(const ShowingGuard &showing, QLineEdit *edit, FieldAccess field);

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QLineEdit *m_edit;
};
