// The recording's time line over a simulated camera chosen by the input: no file may break what a
// player needs (each packet once, rising decoding times, times the MP4 muxer takes); with
// QVX_RECORD_SIM_ORACLE=all set, every written packet must also land within the bound of its capture
// time (tests/device_tools/video/recordsim), which shapes the time line does not meet yet still fail.
#include "tests/device_tools/video/recordsim/recordsim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET);
    const recordsim::Scenario scenario = recordsim::decode(data, size);
    const recordsim::Outcome outcome = recordsim::run(scenario);
    static const bool everyCheck = std::getenv("QVX_RECORD_SIM_ORACLE") != nullptr
        && std::string(std::getenv("QVX_RECORD_SIM_ORACLE")) == "all";
    if (!outcome.valid || (everyCheck ? outcome.faults.empty() : outcome.broken.empty()))
        return 0;
    fprintf(stderr, "%s\n", recordsim::describe(scenario).c_str());
    for (const std::string &fault : outcome.faults)
        fprintf(stderr, "  %s\n", fault.c_str());
    std::abort();
}
