#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of the human and vehicle perimeter record (kinds 100, 101, 183). Parse reports a
// camera without the option (answer code 532229) and leaves the record as it
// was; the record's fields are not converted yet and Build keeps the base's
// failure.
class CParamPerimeter : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
