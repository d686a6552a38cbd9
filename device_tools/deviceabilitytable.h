#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

// The ability values a camera reported at login (encoders, resolutions, ranges,
// image lists, AI functions), handed to the pages without an exchange. Answers
// are runs of blocks: a signed 32-bit count, then count items. Counts above a
// slot's capacity are clamped while the block is still skipped by its full size.
class DeviceAbilityTable
{
public:
    static constexpr int kStreamSlots = 6;
    static constexpr int kVencMax = 10;
    static constexpr int kVencItemSize = 14;
    static constexpr int kResMax = 20;
    static constexpr int kImageSlots = 2;
    static constexpr int kImageListMax = 5;
    static constexpr int kImageLongListMax = 24; // shutter and photometry
    static constexpr int kAnswerSize = 2048;
    static constexpr int kAiCount = 6;

    // One ability request: count ids, channel and stream byte; the answer goes to out
    // (size bytes, zeroed by the caller). 0 or the request's failure code.
    using Fetch
        = std::function<int(const uint16_t *ids, int count, int channel, int stream, void *out, int size)>;

    DeviceAbilityTable();

    // The channel every video and image request goes out for.
    int AbilityChannel() const { return 0; }

    // Each read clears its group first and returns 0, the first failed request's
    // code, or NETSDK_ERR_FAILED for an answer whose blocks do not fit.
    int ReadAi(const Fetch &fetch);
    // Streams 1 .. streamNum - 1, at most kStreamSlots of them.
    int ReadVideo(int streamNum, const Fetch &fetch);
    int ReadImage(const Fetch &fetch);

    // Copies one ability out: 0, or NETSDK_ERR_FAILED for an unknown id, a slot
    // outside the table or a missing buffer. The slot is index - 1, or index when
    // zeroBased. channel is not used.
    int GetStreamInfo(int abilityId, bool zeroBased, int channel, int index, void *out, int *outCount) const;

    void Clear();
    // Test only: the AI flags 300..303 as a login would have read them.
    void PresetAiForTest(const int32_t (&values)[4]);

private:
    template<int N> struct List
    {
        int32_t count;
        int32_t values[N];
    };
    struct Range
    {
        int32_t min;
        int32_t max;
    };
    struct VideoSlot
    {
        int32_t vencCount;
        uint8_t venc[kVencMax * kVencItemSize];
        List<kResMax> res;
        Range vbitrate, gov, quality;
    };
    struct Video
    {
        int32_t vi[3];
        VideoSlot streams[kStreamSlots];
    };
    static constexpr int kImageLists = 10; // ids 5 6 10 11 12 13 20 21 27 215
    static constexpr int kImageRanges = 8; // ids 104 .. 109, 112, 113
    struct ImageSlot
    {
        List<kImageLongListMax> lists[kImageLists];
        Range ranges[kImageRanges];
    };
    struct Image
    {
        ImageSlot profiles[kImageSlots];
    };
    struct Ai
    {
        bool present[kAiCount];
        int32_t value[kAiCount];
    };

    static int ImageListIndex(int id);
    static int ImageListCapacity(int id);
    static int ImageRangeIndex(int id);

    mutable std::mutex m_lock;
    Video m_video;
    Image m_image;
    Ai m_ai;
};
