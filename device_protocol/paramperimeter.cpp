#include "device_protocol/paramperimeter.h"

namespace NETSDK {

int CParamPerimeter::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    return PrecheckAnswer(doc, record);
}

} // namespace NETSDK
