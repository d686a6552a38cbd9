#pragma once

// A simulated camera, its clock, the way to the reader and a recording, fed to RecordTimeline; the
// written packets are judged against when the camera captured each one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recordsim {

enum class Codec { H264, H265, Unordered }; // Unordered: no picture order counts to read
enum class Gop { NoB, TwoB, Pyramid3, Pyramid4 }; // B-frames between reference pictures
enum class Sound { None, G711_20ms, G711_128ms, Aac }; // AAC: 1024 samples at 16 kHz

// Streams of a change: 1 the video, 2 the sound, 3 both.
struct RateChange
{
    double at_s, fps; // pictures captured from at_s on
};
struct Loss
{
    double at_s;
    int pictures; // in a row the camera never sends, from the first captured at at_s
};
struct Step
{
    double at_s, by_s;
    int streams;
    bool report; // the demuxer's times move for packets read from at_s on; else captured from at_s on
    double returnAfter_s = -1.0; // the demuxer back on the sender reports' time line this much later
};
struct Pause
{
    double at_s, length_s; // nothing captured in it is sent; the clock runs on
    int streams;
};
struct Hold
{
    double at_s, length_s; // packets that would arrive in it come at its end
    double rate; // then the backlog drains at this many times real time (0: all at once)
    int streams;
    bool one = false; // only the first packet from at_s on is held (late); the others queue behind it
};
struct Drop
{
    double at_s, length_s; // sent packets lost on the way
    int streams;
    bool captured = false; // the camera dropped what it captured in it instead
};

struct Scenario
{
    Codec codec = Codec::H264;
    Gop gop = Gop::NoB;
    bool reorderTold = false; // the video's parameters tell its reorder (read from its parameter sets)
    double fps = 25.0;
    std::vector<RateChange> rates;
    std::vector<Loss> losses;
    Sound sound = Sound::G711_128ms;
    double soundFrom_s = 0.0; // the first sound captured
    double length_s = 20.0; // of the camera's capture
    double drift = 0.0; // camera clock rate less one
    double offset_s = 1000.0;
    std::vector<Step> steps;
    std::vector<Pause> pauses;
    double baseDelay_s = 0.005;
    double jitter_s = 0.0; // added at random, up to this
    std::vector<Hold> holds;
    std::vector<Drop> drops;
    bool interleaved = false; // one connection for every stream: a packet held holds all behind it
    double lastBeforePause_s = -1.0; // the last picture before a video pause read this far into it
    bool arrivals = true; // else paced reads: no arrival times
    double start_s = 0.0; // the recording, in read time: from the first key picture read at start_s
    double stop_s = 1e9;
    double rotateAt_s = -1.0; // one file stops and the next starts here
    uint32_t seed = 7;
};

// Shapes no rule can meet within the plain bound, and what the check allows for them instead.
struct Exception
{
    const char *name;
    const char *reason;
    const char *bound;
};
const std::vector<Exception> &exceptions();

struct Outcome
{
    bool valid = true; // false: the scenario leaves what a camera and reader can do
    std::vector<std::string> faults; // each broken check, with figures
    // Of those, what no file may have whatever the camera did: a packet written twice or never,
    // decoding times that do not rise, a time the MP4 muxer refuses.
    std::vector<std::string> broken;
    double worstError_s = 0.0; // largest |file time - truth| over written packets
    double endApart_s = 0.0; // video error less sound error at the end of the first file
    int files = 0;
    int written = 0;
};

// W: the longest the time line holds a packet before it decides, as it states it.
double window_s();
Outcome run(const Scenario &scenario);

// The bytes of a scenario and back; decoding bounds every value by what a camera can do, and a
// fuzzer's input decodes the same way.
std::vector<uint8_t> encode(const Scenario &scenario);
Scenario decode(const uint8_t *data, size_t size);
std::string describe(const Scenario &scenario);

} // namespace recordsim
