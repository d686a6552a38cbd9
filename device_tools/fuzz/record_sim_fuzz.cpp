// The recording's time line over a simulated camera chosen by the input: every written packet must
// land within the bound of its capture time (tests/device_tools/video/recordsim).
#include "tests/device_tools/video/recordsim/recordsim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET);
    const recordsim::Scenario scenario = recordsim::decode(data, size);
    const recordsim::Outcome outcome = recordsim::run(scenario);
    if (!outcome.valid || outcome.faults.empty())
        return 0;
    fprintf(stderr, "%s\n", recordsim::describe(scenario).c_str());
    for (const std::string &fault : outcome.faults)
        fprintf(stderr, "  %s\n", fault.c_str());
    std::abort();
}
