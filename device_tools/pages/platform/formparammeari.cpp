/*
 * Ties the MEARI record and its form to PlatformPage: the constructor names the record kind and
 * service-port page, then passes on the widgets, the record and its three fields.
 */
#include "device_tools/pages/platform/formparammeari.h"

#include "ui_formparammeari.h"

#include "device_protocol/paramkindtable.h"

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamMeari", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamMeari", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamMeari", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamMeari", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamMeari", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamMeari", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamMeari", "Port in use!"),
    QT_TRANSLATE_NOOP("FormParamMeari", "The port in error!"),
};

} // namespace

FormParamMeari::FormParamMeari(QWidget *parent)
    : PlatformPage(NSD_PARAM_MEARI, ServicePorts::Page::Meari, parent)
    , ui(new Ui::FormParamMeari)
{
    ui->setupUi(this);
    // Has to follow setupUi(), which creates the widgets whose pointers are passed. The size goes
    // along with the address because BindForm() gets the record separately from its fields.
    BindForm({ ui->checkBox_enable, ui->checkBox_authorized, ui->lineEdit_port, ui->label_tipMessage },
             &m_record, sizeof m_record,
             { PAGE_FIELD(m_record.on), PAGE_FIELD(m_record.authorized), PAGE_FIELD(m_record.port) });
}

FormParamMeari::~FormParamMeari()
{
    // The widgets belong to the page as child objects, so this releases just the struct that
    // points to them.
    delete ui;
}
