/*
 * Shows and saves the serial settings of one port at a time. ReadParams takes the number of ports
 * from the system information, hides the page when there are none and otherwise loads the record
 * of m_port; ShowParams then rebuilds the channel list and fills the fields. Choosing another
 * channel changes m_port and requests a load, which takes the same path again. A save writes the
 * record under that port number to the ticked cameras.
 */
#include "device_tools/pages/network/formparamuart.h"

#include "ui_formparamuart.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"

#include "device_protocol/paramkindtable.h"

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamUart", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamUart", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamUart", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamUart", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamUart", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamUart", "Configuration failure!"),
};

// A (name, value) table as list values and translated names.
QVector<quint32> Values(const ChoiceBinder::Names &names)
{
    QVector<quint32> values;
    for (const auto &name : names)
        values << name.second;
    return values;
}

// Numbers named by their decimal text.
ChoiceBinder::Names Decimals(const QVector<quint32> &numbers)
{
    ChoiceBinder::Names names;
    for (quint32 number : numbers)
        names.append({ QString::number(number), number });
    return names;
}

} // namespace

FormParamUart::FormParamUart(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamUart)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    // The channel box chooses which record is loaded and is not a value inside it, so it gets no
    // binder.
    SetRecordSelectors({ ui->comboBox_channel });

    const ChoiceBinder::Names baudRates
        = Decimals({ 115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, 300 });
    // Data bits are stored as a code: "8" is 3.
    const ChoiceBinder::Names dataBits = { { "5", 0 }, { "6", 1 }, { "7", 2 }, { "8", 3 } };
    const ChoiceBinder::Names stopBits = Decimals({ 1, 2 });
    const ChoiceBinder::Names parities = { { tr("None"), 0 },
                                           { tr("Odd"), 1 },
                                           { tr("Even"), 2 },
                                           { tr("Constant 1"), 3 },
                                           { tr("Constant 0"), 4 } };

    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record.usePtz));
    m_baudRate = Bind<ChoiceBinder>(ui->comboBox_baudRate, PAGE_FIELD(m_record.baudRate),
                                    ChoiceBinder::FromNames(baudRates));
    m_dataBits = Bind<ChoiceBinder>(ui->comboBox_date, PAGE_FIELD(m_record.dataBits),
                                    ChoiceBinder::FromNames(dataBits));
    m_stopBits = Bind<ChoiceBinder>(ui->comboBox_stopBit, PAGE_FIELD(m_record.stopBits),
                                    ChoiceBinder::FromNames(stopBits));
    m_parity = Bind<ChoiceBinder>(ui->comboBox_parity, PAGE_FIELD(m_record.parity),
                                  ChoiceBinder::FromNames(parities));

    // Filling a list changes the current entry of its box. The scope marks these changes as the
    // page's own, so they are not taken for the user's.
    ShowingGuard::Scope scope(Showing());
    // The values come from the same tables as the names given to the binders, so each entry has
    // its name.
    m_baudRate->SetList(Values(baudRates));
    m_dataBits->SetList(Values(dataBits));
    m_stopBits->SetList(Values(stopBits));
    m_parity->SetList(Values(parities));
}

FormParamUart::~FormParamUart()
{
    delete ui;
}

bool FormParamUart::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    // The reported count is capped at kMaxPorts, and everything below works with the capped
    // number.
    const int ports = std::min<int>(device.GetSysInfo().rs485, kMaxPorts);
    // A camera without ports is a successful load, not an error; m_ports at 0 tells ShowParams to
    // leave the fields alone.
    if (ports == 0) {
        m_ports = 0;
        m_hiddenNoPorts = true;
        hide();
        return true;
    }
    // Shown again only when it hid itself: inside a tab the tab decides.
    if (m_hiddenNoPorts)
        show();
    m_hiddenNoPorts = false;
    // Another camera, or one with fewer ports, starts at its first port.
    if (device.GetMac() != m_portMac || m_port >= ports)
        m_port = 0;
    // Noted before the request, so a retry after a failed read keeps the chosen port. Reloading
    // the same camera with two ports stays on its second one.
    m_portMac = device.GetMac();
    if (device.GetParam(NSD_PARAM_UART, &m_record, m_port, 0) != 0)
        return false;
    // Set only after the record has arrived, so the count and the record belong together.
    m_ports = ports;
    return true;
}

void FormParamUart::ShowParams()
{
    if (m_ports == 0)
        return;
    FillChannels();
    ShowChannel();
}

void FormParamUart::FillChannels()
{
    ui->comboBox_channel->clear();
    // The label counts from 1 and the item data from 0: "Channel 2" carries 1. A single port has
    // its own text to translate.
    if (m_ports == 1) {
        ui->comboBox_channel->addItem(tr("Channel%1").arg(1), 0);
    } else {
        for (int port = 0; port < m_ports; ++port)
            ui->comboBox_channel->addItem(tr("Channel %1").arg(port + 1), port);
    }
    // Items are added in port order, so the port number is also the index. ReadParams has made
    // sure that it is below the count.
    ui->comboBox_channel->setCurrentIndex(m_port);
    ui->widget_channel->setVisible(m_ports >= 2);
}

void FormParamUart::ShowChannel()
{
    ShowFields();
}

void FormParamUart::on_comboBox_channel_currentIndexChanged(int index)
{
    // Clearing the box reports index -1, and rebuilding it selects entries while the page is
    // showing a record. Neither is a choice of the user, and reacting would start another load.
    if (index < 0 || IsShowing())
        return;
    // The chosen port's own record; nothing of the port shown before is saved to it.
    m_port = ui->comboBox_channel->itemData(index).toInt();
    ClearLoaded();
    // ReadParams keeps the new m_port as long as the camera is the same and has that port.
    OnRequestParam();
}

void FormParamUart::on_pushButton_save_clicked()
{
    {
        // A camera that is gone, not ready or without ports ends the save with no tip. The pointer
        // is let go before the write.
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready || device->GetSysInfo().rs485 == 0)
            return;
    }
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    StoreFields();
    // The port number chosen for the current camera is used for the whole ticked set.
    SaveToChecked(NSD_PARAM_UART, &m_record, m_port, 0, ui->label_tipMessage);
}
