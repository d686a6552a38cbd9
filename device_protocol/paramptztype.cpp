/*
 * Copies the camera's PTZ type text into a fixed-size field, with the field's size as the limit.
 */
#include "device_protocol/paramptztype.h"

namespace NETSDK {

int CParamPtzType::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_TYPE_S *>(record);
    SetText(rec->type, sizeof(rec->type), doc->SelectText("root/ptztype", nullptr, 0));
    return 0;
}

// Reports success with the output string left as it was, even for null arguments.
int CParamPtzType::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
