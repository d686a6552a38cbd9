#include "device_protocol/paramface.h"

namespace NETSDK {

int CParamFace::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    return PrecheckAnswer(doc, record);
}

} // namespace NETSDK
