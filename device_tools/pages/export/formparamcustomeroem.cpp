/*
 * Lists the camera's OEM files in a combo box and shows the text of the chosen one. Load reads the
 * network settings and the file list and then refills the combo; the index changes this causes run
 * the combo's slot, which fetches the file. The slot uses m_net, so the settings must be read
 * before the combo is touched.
 */
#include "device_tools/pages/export/formparamcustomeroem.h"

#include "device_tools/recordtext.h"

#include "device_protocol/paramkindtable.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <cstring>

namespace {

const char kGate[] = "V1.0.3.22-build:20250308101721";

// Lets lupdate collect the texts under this page's context; nothing reads the array at run time.
[[maybe_unused]] const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("FormParamCustomerOem", "Refresh"),
    QT_TRANSLATE_NOOP("FormParamCustomerOem", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamCustomerOem", "File does not exist."),
    QT_TRANSLATE_NOOP("FormParamCustomerOem", "Not supported in current version!"),
    QT_TRANSLATE_NOOP("FormParamCustomerOem", "File list:"),
    QT_TRANSLATE_NOOP("FormParamCustomerOem", "Total:"),
};

QLabel *NamedLabel(const char *name, const QString &text, int minimumWidth = 0)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    if (minimumWidth)
        label->setMinimumWidth(minimumWidth);
    return label;
}

} // namespace

FormParamCustomerOem::FormParamCustomerOem(QWidget *parent)
    : CustomerFilePage("FormParamCustomerOem", parent)
{
    resize(753, 400);
    m_files = new QComboBox;
    m_files->setObjectName(QStringLiteral("comboBox_files"));
    m_files->setMinimumWidth(120);
    // Without this style some platforms show the list as a menu-like popup that ignores the limit
    // of visible items.
    m_files->setStyleSheet(QStringLiteral("QComboBox{combobox-popup:0;}"));
    m_files->setMaxVisibleItems(20);
    m_total = NamedLabel("label_total", QStringLiteral("0"), 30);
    BuildTopRow({ NamedLabel("label_files", Text("File list:")), m_files,
                  NamedLabel("label_totalTip", Text("Total:")), m_total });
    RefreshButton()->setMinimumWidth(80);
}

void FormParamCustomerOem::Load()
{
    TextArea()->clear();
    m_total->setText(QStringLiteral("0"));
    m_net = NSD_NET_CFG_S {};
    std::memset(m_list.get(), 0, sizeof(NSD_OEM_FILE_LIST_S));
    const DevicePtr device = ReadyDevice();
    if (!device || !PassesGate(*device, kGate))
        return;
    // The file list is not requested once the network settings have failed; either failure ends in
    // the same message.
    if (device->GetParam(NSD_PARAM_NET, &m_net, 0, 0) != 0
        || device->GetParam(NSD_PARAM_OEM_FILE_LIST, m_list.get(), 0, 0) != 0) {
        slot_failedTip();
        return;
    }
    // Clearing a list that held names asks for the folder itself, and adding the first name
    // fetches that file (the combo's own index changes).
    m_files->clear();
    // Counts used slots only: "a", "" and "b" give the items data 0 and 1 and a total of 2.
    int count = 0;
    for (const auto &slot : m_list->name) {
        const QString name = RecordText(slot);
        if (name.isEmpty())
            continue;
        m_files->addItem(name, count++);
        m_files->setItemData(m_files->count() - 1, name, Qt::ToolTipRole);
    }
    m_total->setText(QString::number(count));
    // Adding the first name has already made index 0 current, so this does not fetch the file
    // again.
    m_files->setCurrentIndex(0);
}

void FormParamCustomerOem::on_comboBox_files_currentIndexChanged(const QString &name)
{
    TextArea()->clear();
    const DevicePtr device = ReadyDevice();
    if (!device)
        return;
    ShowFile(*device, QLatin1String(kFolder) + name, m_net.http);
}
