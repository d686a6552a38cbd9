/*
 * Shows a memory card's total and free space and formats the cards of the checked cameras. A load
 * stops the old polling, reads the card once, fills the fields and starts the update thread, whose
 * reports come in through the UpdateSdInfo signal. m_formatting links the two jobs: the format
 * command sets it, and a later report with an end state clears it and shows success.
 */
#include "device_tools/pages/system/formparamsd.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/system/systemform.h"

#include "device_protocol/paramkindtable.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSd", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSd", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamSd", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamSd", "Please check the device!"),
};

} // namespace

FormParamSd::FormParamSd(QWidget *parent)
    : ParamPage(parent)
{
    BuildForm();
    SetTipLine(m_tip);
    // The page listens to its own signals, so whoever holds the page can emit them. Emitted from
    // another thread, they are queued and the slots still run in the page's thread, where the
    // widgets may be touched.
    connect(this, &FormParamSd::StopUpdateSdInfo, this, &FormParamSd::OnStopUpdateSdInfo);
    connect(this, &FormParamSd::UpdateSdInfo, this, &FormParamSd::OnUpdateSdInfo);
}

FormParamSd::~FormParamSd()
{
    // The thread was given this page, so it is stopped while the page's members still exist.
    m_updateThread.Stop();
}

void FormParamSd::BuildForm()
{
    using namespace SystemForm;
    setObjectName(QStringLiteral("FormParamSd"));
    setWindowTitle(QStringLiteral("Form"));
    m_total = Field(this, "lineEdit_total", 200, true);
    m_free = Field(this, "lineEdit_availableSpace", 200, true);
    auto *grid = new QGridLayout;
    grid->addWidget(Caption(this, "label_total", tr("Total Capacity:"), 120), 0, 0);
    grid->addWidget(m_total, 0, 1);
    grid->addWidget(Text(this, "label_totalTip", tr("M"), 60), 0, 2);
    grid->addWidget(Caption(this, "label_availableSpace", tr("Available Space:"), 120), 1, 0);
    grid->addWidget(m_free, 1, 1);
    grid->addWidget(Text(this, "label_availableSpace_2", tr("M"), 60), 1, 2);
    grid->setColumnStretch(3, 1);

    QPushButton *format = Button(this, "pushButton_formatting", tr("Formatting"));
    QPushButton *refresh = Button(this, "pushButton_refresh", tr("Refresh"));
    m_tip = TipLabel(this, 200, false);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Indent(this, "label", 120));
    buttons->addWidget(format);
    buttons->addWidget(refresh);
    buttons->addWidget(m_tip);
    buttons->addStretch();

    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);
    page->addStretch();
    connect(format, &QPushButton::clicked, this, &FormParamSd::on_pushButton_formatting_clicked);
}

void FormParamSd::StopAll()
{
    m_updateThread.Stop();
    m_formatting = false;
    m_tip->setText(QString());
}

void FormParamSd::PrepareLoad()
{
    StopAll();
}

bool FormParamSd::ReadParams(DeviceObject &device)
{
    // Cleared before each read, so a failed read cannot leave the previous camera's numbers in the
    // record.
    m_info = NSD_SD_INFO_S {};
    return device.GetParam(NSD_PARAM_SD, &m_info, 0, 0) == 0;
}

void FormParamSd::ShowParams()
{
    m_total->setText(QString::number(m_info.total));
    m_free->setText(QString::number(m_info.free));
    m_updateThread.Start(GetMac(), this);
}

void FormParamSd::OnStopUpdateSdInfo()
{
    StopAll();
}

void FormParamSd::OnUpdateSdInfo(int total, int free, int formate)
{
    m_total->setText(QString::number(total));
    m_free->setText(QString::number(free));
    // State 0 with m_formatting set ends the wait with the success tip, and so does 532225; any
    // other state keeps waiting. Without a format under way, a report of 0 just updates the
    // numbers.
    if (m_formatting && (formate == kFormatDone || formate == kFormatDoneParamError)) {
        m_formatting = false;
        slot_successTip();
    }
}

void FormParamSd::on_pushButton_formatting_clicked()
{
    if (!CheckTicked())
        return;
    if (DeviceToolsApp::CommandToChecked(kFormatCommand, nullptr, nullptr, 0, 0, 0) != 0) {
        m_formatting = false;
        slot_failedTip();
        return;
    }
    // Reports of reads that began before the command tell nothing about the format: they are
    // handled now, before the page waits for its end.
    const bool polling = m_updateThread.isRunning();
    // The order matters: stop the source, deliver the slot calls already queued, and only then set
    // m_formatting. A leftover report of state 0 handled after the flag was set would announce
    // success at once.
    m_updateThread.Stop();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_formatting = true;
    slot_FormattingTip();
    // Restarted only if it ran before, so formatting does not start polling on a page that had
    // stopped it.
    if (polling)
        m_updateThread.Start(GetMac(), this);
}

void FormParamSd::slot_defaultTip()
{
    if (!m_formatting)
        ParamPage::slot_defaultTip();
}

void FormParamSd::slot_successTip()
{
    ShowTip(m_tip, true, tr("Formatting successfully!"));
}

void FormParamSd::slot_failedTip()
{
    ShowTip(m_tip, false, tr("Formatting failure!"));
}

void FormParamSd::slot_FormattingTip()
{
    // No timer: the text stays until the format ends or the page stops.
    m_tip->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(0,170,255);}"));
    m_tip->setText(tr("Formatting..."));
}
