/*
 * Edits one small record through two bound controls. ReadParams fills m_record and the level count
 * from the camera, ShowParams turns them into the list and the shown values, and the save slot
 * takes the controls back into m_record before sending it.
 */
#include "device_tools/pages/ptz/formparamdigitalzoom.h"

#include "ui_formparamdigitalzoom.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"

#include "device_protocol/paramkindtable.h"

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamDigitalZoom", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamDigitalZoom", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamDigitalZoom", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamDigitalZoom", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamDigitalZoom", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamDigitalZoom", "Configuration failure!"),
};

} // namespace

FormParamDigitalZoom::FormParamDigitalZoom(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamDigitalZoom)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    // Some styles ignore the visible item limit and open the whole list as one popup; this style
    // sheet turns that off, so the limit of ten holds for up to 255 entries.
    ui->comboBox_maxMultiple->setStyleSheet("QComboBox{combobox-popup:0;}");
    ui->comboBox_maxMultiple->setMaxVisibleItems(10);
    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record.enable));
    m_multiple = Bind<ChoiceBinder>(ui->comboBox_maxMultiple, PAGE_FIELD(m_record.multiple),
                                    ChoiceBinder::Decimal());
}

FormParamDigitalZoom::~FormParamDigitalZoom()
{
    delete ui;
}

QVector<quint32> FormParamDigitalZoom::Multiples(qint32 levels)
{
    QVector<quint32> values;
    for (qint32 k = 1; k <= std::min(levels, qint32(kMaxLevels)); ++k)
        values << quint32(k);
    return values;
}

bool FormParamDigitalZoom::ReadParams(DeviceObject &device)
{
    // Zeroed first, so a failed read leaves no values from the camera read before.
    std::memset(&m_record, 0, sizeof m_record);
    if (device.GetParam(NSD_PARAM_DIGITPTZ, &m_record, 0, 0) != 0)
        return false;
    m_levels = device.GetCapability().digitptz_level_num;
    return true;
}

void FormParamDigitalZoom::ShowParams()
{
    // The list depends on the camera, so it is built before ShowFields puts the record's multiple
    // into the box.
    m_multiple->SetList(Multiples(m_levels));
    ShowFields();
}

void FormParamDigitalZoom::on_pushButton_save_clicked()
{
    // Both checks come before StoreFields, so a refused save leaves m_record as it was.
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    StoreFields();
    SaveToChecked(NSD_PARAM_DIGITPTZ, &m_record, 0, 0, ui->label_tipMessage);
}
