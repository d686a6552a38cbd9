/*
 * Supplies the form, record and area count of the mask page to FormParamRectBase. The constructor
 * hands the base the widgets and the addresses of the record's switch and areas; the destructor
 * closes the video before the form is freed.
 */
#include "device_tools/pages/media/formparammask.h"

#include "ui_formparammask.h"

#include "device_tools/pages/pagepreview.h"

#include "device_protocol/paramkindtable.h"

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamMask", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamMask", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamMask", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamMask", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamMask", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamMask", "Configuration failure!"),
};

} // namespace

FormParamMask::FormParamMask(QWidget *parent)
    : FormParamRectBase(parent)
    , ui(new Ui::FormParamMask)
{
    ui->setupUi(this);
    // The base keeps working on m_record through these pointers, so the record has to be a member
    // that lives as long as the page.
    Setup({ ui->widget_chn, ui->comboBox_chn, ui->gridLayout_video, ui->checkBox_enable, ui->comboBox_areaId,
            ui->label_tipMessage },
          { NSD_PARAM_MASK, &m_record, sizeof(m_record), &m_record.on, m_record.area, kAreas });
}

FormParamMask::~FormParamMask()
{
    OnCloseVideo();
    delete ui;
}

int FormParamMask::PreviewStream() const
{
    return PagePreview::kAutoStream;
}
