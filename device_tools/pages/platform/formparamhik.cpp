/*
 * Sets up a platform page by handing PlatformPage a record kind, a service-port page, four widgets
 * and the record to fill; no load or save code is added here.
 */
#include "device_tools/pages/platform/formparamhik.h"

#include "ui_formparamhik.h"

#include "device_protocol/paramkindtable.h"

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamHik", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamHik", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamHik", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamHik", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamHik", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamHik", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamHik", "Port in use!"),
    QT_TRANSLATE_NOOP("FormParamHik", "The port in error!"),
};

} // namespace

FormParamHik::FormParamHik(QWidget *parent)
    : PlatformPage(NSD_PARAM_HIK, ServicePorts::Page::Hik, parent)
    , ui(new Ui::FormParamHik)
{
    ui->setupUi(this);
    // The widgets passed here exist only once setupUi() has run. m_record is already zeroed, as
    // members are initialised before the constructor body.
    BindForm({ ui->checkBox_enable, ui->checkBox_authorized, ui->lineEdit_port, ui->label_tipMessage },
             &m_record, sizeof m_record,
             { PAGE_FIELD(m_record.on), PAGE_FIELD(m_record.authorized), PAGE_FIELD(m_record.port) });
}

FormParamHik::~FormParamHik()
{
    // Frees the struct of widget pointers only; the widgets are the page's children and go with
    // it.
    delete ui;
}
