/*
 * Shows one fixed camera file on a page of its own, leaving the loading to the base class's
 * LoadFixedFile, which gets the path and the firmware gate from here.
 */
#include "device_tools/pages/export/formparamcustomerptzpreset.h"

namespace {

const char kPath[] = "/customer/fixed/ptz_preset.xml";
const char kGate[] = "V1.0.3.17-build:20241205154401";

[[maybe_unused]] const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("FormParamCustomerPtzPreset", "Refresh"),
    QT_TRANSLATE_NOOP("FormParamCustomerPtzPreset", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamCustomerPtzPreset", "File does not exist."),
    QT_TRANSLATE_NOOP("FormParamCustomerPtzPreset", "Not supported in current version!"),
};

} // namespace

FormParamCustomerPtzPreset::FormParamCustomerPtzPreset(QWidget *parent)
    : CustomerFilePage("FormParamCustomerPtzPreset", parent)
{
    // The empty list means this page adds no widgets of its own.
    BuildTopRow({});
}

void FormParamCustomerPtzPreset::Load()
{
    LoadFixedFile(kPath, kGate);
}
