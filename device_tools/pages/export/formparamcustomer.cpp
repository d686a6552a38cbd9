/*
 * Puts three pages that show customer files on one tab widget and hands each the same device MAC.
 * SetMac starts a short timer that runs Load; Load and a change of tab both end in
 * on_tabWidget_currentChanged, which emits the page's RequestParam signal instead of calling its
 * Load directly.
 */
#include "device_tools/pages/export/formparamcustomer.h"

#include "device_tools/pages/export/formparamcustomeroem.h"
#include "device_tools/pages/export/formparamcustomerptzpreset.h"
#include "device_tools/pages/export/formparamcustomersysinfo.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

FormParamCustomer::FormParamCustomer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormParamCustomer"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    grid->addWidget(m_tabs, 0, 0);
    // Matches slots to children by object name, so the tab widget must be named and parented
    // before this call.
    QMetaObject::connectSlotsByName(this);

    m_sysinfo = new FormParamCustomerSysinfo(this);
    m_oem = new FormParamCustomerOem(this);
    m_ptzPreset = new FormParamCustomerPtzPreset(this);
    // Adding the first tab makes it current; no page loads before a device is set.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->addTab(m_sysinfo, tr("Sysinfo"));
    m_tabs->addTab(m_oem, tr("OEM"));
    m_tabs->addTab(m_ptzPreset, tr("PtzPreset"));
}

void FormParamCustomer::SetMac(const QString &mac)
{
    m_mac = mac;
    m_sysinfo->SetMac(mac);
    m_oem->SetMac(mac);
    m_ptzPreset->SetMac(mac);
    QTimer::singleShot(CustomerFilePage::kLoadDelayMs, this, &FormParamCustomer::Load);
}

void FormParamCustomer::Load()
{
    // Requests the page at index 0 whichever tab is showing; the current tab does not change.
    on_tabWidget_currentChanged(0);
}

void FormParamCustomer::on_tabWidget_currentChanged(int index)
{
    // An index without a page, such as -1, gives a null widget and so a null cast, and nothing is
    // requested.
    if (auto *page = qobject_cast<CustomerFilePage *>(m_tabs->widget(index)))
        emit page->RequestParam();
}
