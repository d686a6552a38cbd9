/*
 * Joins two records on one page: an alarm input, described to the base through SetupFrame(), and
 * an alarm output with a channel list of its own. The output is handled by hand at each stage:
 * ReadMore() fetches it, ShowParams() shows it and WriteEvent() stores and sends it after the
 * input. Its channel is kept in m_outChannel, independent of the input's Channel().
 */
#include "device_tools/pages/event/formparamio.h"

#include "ui_formparamio.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/event/formparamiotime.h"

#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

// The texts of the page base and the frame, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamIO", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamIO", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamIO", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamIO", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamIO", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamIO", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamIO", "Action trigger"),
    QT_TRANSLATE_NOOP("FormParamIO", "Status"),
};

// The input module; a reset of it restores the output (59) too.
constexpr int kInputModule = NSD_PARAM_ALARM_IO;

} // namespace

FormParamIO::FormParamIO(QWidget *parent)
    : FormParamDetectorBase(parent)
    , ui(new Ui::FormParamIO)
{
    ui->setupUi(this);
    SetupFrame(ui->comboBox_alarmInChn, ui->widget_alarmInChn,
               { NSD_PARAM_ALARM_IO, &m_in, sizeof m_in, PAGE_FIELD(m_in.on), PAGE_FIELD(m_in.persistent),
                 &m_in.link });
    SetRecordSelectors({ ui->comboBox_alarmInChn, ui->comboBox_alarmOutChn });

    // The list shows closed first, while the record holds 1 for closed and 0 for open, so an
    // item's position is not its value.
    const ChoiceBinder::Names levels = { { tr("Normally Closed"), 1 }, { tr("Normally Open"), 0 } };
    auto *inLevel = Bind<ChoiceBinder>(ui->comboBox_activeLevel, PAGE_FIELD(m_in.type),
                                       ChoiceBinder::FromNames(levels));
    // Created directly instead of through Bind(), because the bound input fields are shown before
    // m_out has been read.
    m_outLevel = std::make_unique<ChoiceBinder>(Showing(), ui->comboBox_alarmOutIoStatus,
                                                PAGE_FIELD(m_out.type), ChoiceBinder::FromNames(levels));
    ShowingGuard::Scope scope(Showing());
    inLevel->SetList({ 1, 0 });
    m_outLevel->SetList({ 1, 0 });
}

FormParamIO::~FormParamIO()
{
    m_outLevel.reset(); // before the form's widgets go
    delete ui;
}

void FormParamIO::BuildChannels(const NSD_SYS_INFO_S &info)
{
    FillChannels(ui->comboBox_alarmInChn, ui->widget_alarmInChn, ChannelItems(info.alarmin));
    // A choice made on a camera with more outputs must not carry over: channel 3 of four would not
    // exist on a camera with one.
    m_outChannel = 0;
    FillChannels(ui->comboBox_alarmOutChn, ui->widget_alarmOutChn,
                 ChannelItems(info.alarmout, tr("Channel %1"), QStringLiteral("Channel0")));
}

void FormParamIO::on_comboBox_alarmInChn_currentIndexChanged(int index)
{
    ChooseChannel(index);
}

void FormParamIO::on_comboBox_alarmOutChn_currentIndexChanged(int index)
{
    ChooseChannel(ui->comboBox_alarmOutChn, index, &m_outChannel);
}

bool FormParamIO::ReadMore(DeviceObject &device)
{
    // Comes before the request, so the input is on screen even if reading the output fails.
    ShowFrame();
    std::memset(&m_out, 0, sizeof m_out);
    return device.GetParam(NSD_PARAM_ALARM_DO, &m_out, m_outChannel, 0) == 0;
}

void FormParamIO::ShowParams()
{
    // Only the output is left to show, as ReadMore() has already shown the input.
    m_outLevel->Show();
}

int FormParamIO::WriteEvent()
{
    // A result of 0 means that both records were written. If only the output fails, the input's
    // new settings are already on the camera.
    const int written = FormParamDetectorBase::WriteEvent();
    if (written != 0)
        return written; // the output is not written after a failed input
    // Puts the selected contact type into m_out just before sending; the rest of that record goes
    // back as read.
    m_outLevel->Store();
    return DeviceToolsApp::SetParamToChecked(NSD_PARAM_ALARM_DO, &m_out, m_outChannel, 0);
}

int FormParamIO::ResetModule() const
{
    return kInputModule;
}

void FormParamIO::OpenSchedule()
{
    OpenEditor<FormParamIOTime>("time", tr("Time"), Channel());
}
