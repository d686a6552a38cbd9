/*
 * Shows the camera's sysinfo.ini as a page of its own; the base class's LoadFixedFile does the
 * loading and gets only the path and the firmware gate from here.
 */
#include "device_tools/pages/export/formparamcustomersysinfo.h"

namespace {

const char kPath[] = "/customer/fixed/sysinfo.ini";
const char kGate[] = "V1.0.3.17-build:20241205154401";

[[maybe_unused]] const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("FormParamCustomerSysinfo", "Refresh"),
    QT_TRANSLATE_NOOP("FormParamCustomerSysinfo", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamCustomerSysinfo", "File does not exist."),
    QT_TRANSLATE_NOOP("FormParamCustomerSysinfo", "Not supported in current version!"),
};

} // namespace

FormParamCustomerSysinfo::FormParamCustomerSysinfo(QWidget *parent)
    : CustomerFilePage("FormParamCustomerSysinfo", parent)
{
    // The empty list means this page adds no widgets of its own.
    BuildTopRow({});
}

void FormParamCustomerSysinfo::Load()
{
    LoadFixedFile(kPath, kGate);
}
