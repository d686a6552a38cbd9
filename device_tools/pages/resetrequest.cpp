/*
 * Builds the factory-reset request as comma-separated module lists and sends it to the ticked
 * cameras. A single module fills the module list; a whole-camera reset leaves that empty and lists
 * what to keep in the filter.
 */
#include "device_tools/pages/resetrequest.h"

#include "device_tools/devicetoolsapp.h"

namespace {

// The modules reset together with one module value.
QByteArray ModuleList(int module)
{
    switch (module) {
    case 54:
        return "54,61";
    case 27:
        return "27,35";
    case 52:
        return "52,59";
    case 6:
        return "6,11,12,13,14";
    case 125:
        return "125,126,127,128";
    default:
        return QByteArray::number(module);
    }
}

void Append(QByteArray &list, bool ticked, const QByteArray &part)
{
    if (!ticked)
        return;
    // The comma goes in only between parts, so the list never starts with one.
    if (!list.isEmpty())
        list += ',';
    list += part;
}

} // namespace

ResetRequest ResetRequest::Build(int module, const ResetKeep &keep)
{
    ResetRequest request;
    if (module != kWholeCamera) {
        request.module = ModuleList(module);
        return request;
    }
    // The order of these calls is the order in the filter: ip and port ticked give "27,35,25".
    Append(request.filter, keep.ip, ModuleList(27));
    Append(request.filter, keep.account, ModuleList(54));
    Append(request.filter, keep.port, ModuleList(25));
    Append(request.filter, keep.ptz, ModuleList(125));
    request.reboot = 1;
    return request;
}

int ResetRequest::SendToChecked() const
{
    return DeviceToolsApp::CommandToChecked(kCommand, module.constData(), filter.constData(), 0, reboot, 0);
}
