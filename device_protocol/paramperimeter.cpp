#include "device_protocol/paramperimeter.h"

namespace NETSDK {

int CParamPerimeter::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    if (IsNoSuchOption(doc))
        return NSD_CODE_NO_SUCH_OPTION;
    return 0;
}

} // namespace NETSDK
