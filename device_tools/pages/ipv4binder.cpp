/*
 * Shows a 32-bit address as text in a line edit and reads the text back when the user has changed
 * it.
 */
#include "device_tools/pages/ipv4binder.h"

#include "device_tools/pages/pagechecks.h"

#include "core_base/iputil.h"

#include <QLineEdit>

Ipv4Binder::Ipv4Binder(const ShowingGuard &showing, QLineEdit *edit, FieldAccess field)
    : FieldBinder(showing, std::move(field))
    , m_edit(edit)
{
    // The edit is also the context object, so the connection ends with whichever goes first,
    // widget or binder.
    Watch(QObject::connect(edit, &QLineEdit::textChanged, edit, [this]() { Changed(); }));
}

void Ipv4Binder::Fill(quint32 loaded)
{
    m_edit->setText(QString::fromStdString(MERZAN::HostOrderToIp(loaded)));
}

quint32 Ipv4Binder::Value() const
{
    // Preset with the loaded address, which is the fallback for unreadable text.
    quint32 ip = Loaded();
    PageChecks::ReadIpv4(m_edit->text(), &ip);
    return ip;
}
