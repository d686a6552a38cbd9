#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of the face detection record (kinds 106, 182, 186). Parse reports a
// camera without the option (answer code 532229) and leaves the record as it
// was; the record's fields are not converted yet and Build keeps the base's
// failure.
class CParamFace : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
