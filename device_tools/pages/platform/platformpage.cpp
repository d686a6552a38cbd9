/*
 * Loads, checks and saves a record whose type only the subclass knows: here it is a pointer, a
 * size and a parameter kind, and the binders reach its fields through the accessors handed in.
 * BindForm() must run before a load or a save, because m_record and the form's pointers are null
 * until then.
 */
#include "device_tools/pages/platform/platformpage.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"

#include <QLabel>
#include <QLineEdit>

#include <cstring>

PlatformPage::PlatformPage(int kind, ServicePorts::Page row, QWidget *parent)
    : ParamPage(parent)
    , m_kind(kind)
    , m_row(row)
{
}

void PlatformPage::BindForm(const Form &form, void *record, size_t size, Fields fields)
{
    m_form = form;
    m_record = record;
    m_size = size;
    SetTipLine(form.tip);
    Bind<CheckBinder>(form.enable, std::move(fields.on));
    Bind<CheckBinder>(form.authorized, std::move(fields.authorized));
    m_port = Bind<NumberBinder>(form.port, std::move(fields.port), 1, 65535);
    PageChecks::SetPortField(form.port);
}

bool PlatformPage::ReadParams(DeviceObject &device)
{
    std::memset(m_record, 0, m_size);
    return device.GetParam(m_kind, m_record, 0, 0) == 0;
}

void PlatformPage::ShowParams()
{
    ShowFields();
}

bool PlatformPage::CheckParam()
{
    return CheckNumberGiven(m_form.port, m_port, PageText("The port in error!"))
        && CheckServicePort(m_row, quint16(m_form.port->text().toUInt()));
}

void PlatformPage::on_pushButton_save_clicked()
{
    if (!CheckLoaded(m_form.tip) || !CheckParam() || !CheckTicked())
        return;
    // Follows the checks, so a refused port does not enter the record.
    StoreFields();
    SaveToChecked(m_kind, m_record, 0, 0, m_form.tip);
}
