/*
 * Fetches a camera's ability values in three groups (AI, video, image), parses the answers block
 * by block and keeps them in memory for GetStreamInfo() to copy out. Each read fills a local group
 * while its requests run and takes m_lock just to store the result, so a lookup on another thread
 * does not wait for the network. The id arrays set both what is requested and the order in which
 * the blocks are parsed. After a failed read the group holds what was parsed up to then and zeros
 * elsewhere; its former values are gone.
 */
#include "device_tools/deviceabilitytable.h"

#include "device_protocol/netsdk_def.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Walks the blocks of one answer without leaving it.
class BlockReader
{
public:
    // Keeps the pointer and copies nothing, so data must outlive the reader.
    BlockReader(const uint8_t *data, int size)
        : m_at(data)
        , m_left(size)
    {
    }

    // The next block's item count; false for a negative count or a short answer.
    bool Count(int *n)
    {
        // With fewer than four bytes left nothing is consumed and the read fails.
        if (m_left < 4)
            return false;
        const int32_t value = qFromLittleEndian<qint32>(m_at);
        if (value < 0)
            return false;
        m_at += 4;
        m_left -= 4;
        *n = value;
        return true;
    }

    // Copies the first min(n, capacity) items of itemSize bytes to dst and moves past all n.
    bool Items(int n, int itemSize, void *dst, int capacity)
    {
        // Computed in 64 bits because n comes from the answer: 1073741824 items of 4 bytes are
        // 4294967296 bytes, which would wrap to 0 in 32 bits and pass the check below.
        const qint64 bytes = qint64(n) * itemSize;
        if (bytes > m_left)
            return false;
        // A null dst turns the call into a bounds check and a skip; List() and First() use it that
        // way and then decode from the start they remembered.
        if (dst)
            std::memcpy(dst, m_at, size_t(std::min(n, capacity)) * size_t(itemSize));
        m_at += bytes;
        m_left -= int(bytes);
        return true;
    }

    // A list of 32-bit values: count clamped to capacity, values in host order.
    bool List(int32_t *count, int32_t *values, int capacity)
    {
        int n = 0;
        if (!Count(&n))
            return false;
        // Remembered before Items() moves on. With 30 values and a capacity of 20, 120 bytes are
        // skipped and the first 20 values are decoded from here.
        const uint8_t *first = m_at;
        if (!Items(n, 4, nullptr, 0))
            return false;
        *count = std::min(n, capacity);
        for (int i = 0; i < *count; ++i)
            values[i] = qFromLittleEndian<qint32>(first + 4 * i);
        return true;
    }

    // A block of pairs or single values: the first item when there is one.
    bool First(int32_t *values, int valueCount, bool *present = nullptr)
    {
        int n = 0;
        if (!Count(&n))
            return false;
        const uint8_t *first = m_at;
        if (!Items(n, 4 * valueCount, nullptr, 0))
            return false;
        if (present)
            *present = n >= 1;
        // An empty block is no failure: values keep what they held, which is zero for the callers
        // below.
        if (n >= 1) {
            for (int i = 0; i < valueCount; ++i)
                values[i] = qFromLittleEndian<qint32>(first + 4 * i);
        }
        return true;
    }

private:
    const uint8_t *m_at;
    int m_left;
};

// ReadVideo() parses the blocks in this sequence, so an id added, removed or moved here needs the
// same change there.
constexpr uint16_t kVideoIds[] = { 1, 2, 3, 100, 102, 103 };
constexpr uint16_t kImageIds[]
    = { 5, 6, 10, 11, 12, 13, 20, 21, 27, 104, 105, 106, 107, 108, 109, 112, 113, 215 };
constexpr uint16_t kAiIds[] = { 300, 301, 302, 303, 304, 305 };
// The position in this array is the index into ImageSlot::lists (id 12 stands at 4), so its length
// must match kImageLists. Each id of kImageIds is found here or in kImageRangeIds; ReadImage()
// relies on that when it uses the range index unchecked.
constexpr int kImageListIds[] = { 5, 6, 10, 11, 12, 13, 20, 21, 27, 215 };
constexpr int kImageRangeIds[] = { 104, 105, 106, 107, 108, 109, 112, 113 };

template<size_t N>
int Request(const DeviceAbilityTable::Fetch &fetch, const uint16_t (&ids)[N], int channel, int stream,
            std::vector<uint8_t> *answer)
{
    // The buffer is zeroed for each request and later parsed at its full size, since the answer's
    // real length is not handed back. Blocks past its end therefore read as count 0, that is, as
    // empty.
    answer->assign(DeviceAbilityTable::kAnswerSize, 0);
    if (!fetch)
        return NETSDK_ERR_FAILED;
    return fetch(ids, int(N), channel, stream, answer->data(), int(answer->size()));
}

} // namespace

DeviceAbilityTable::DeviceAbilityTable()
{
    Clear();
}

void DeviceAbilityTable::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::memset(&m_video, 0, sizeof m_video);
    std::memset(&m_image, 0, sizeof m_image);
    std::memset(&m_ai, 0, sizeof m_ai);
}

int DeviceAbilityTable::ImageListIndex(int id)
{
    const auto *end = std::end(kImageListIds);
    const auto *it = std::find(std::begin(kImageListIds), end, id);
    return it == end ? -1 : int(it - std::begin(kImageListIds));
}

// Each list has room for 24 values, but those other than 10 and 11 are cut at 5. A caller of
// GetStreamInfo() needs room for 24 or 5 values accordingly.
int DeviceAbilityTable::ImageListCapacity(int id)
{
    return (id == 10 || id == 11) ? kImageLongListMax : kImageListMax;
}

int DeviceAbilityTable::ImageRangeIndex(int id)
{
    const auto *end = std::end(kImageRangeIds);
    const auto *it = std::find(std::begin(kImageRangeIds), end, id);
    return it == end ? -1 : int(it - std::begin(kImageRangeIds));
}

int DeviceAbilityTable::ReadAi(const Fetch &fetch)
{
    Ai ai;
    std::memset(&ai, 0, sizeof ai);
    std::vector<uint8_t> answer;
    int result = Request(fetch, kAiIds, 0, 0, &answer);
    if (result == 0) {
        BlockReader reader(answer.data(), int(answer.size()));
        // One block per id, starting with 300, so block i lands in value[i]. A count of 0 leaves
        // present[i] false and value[i] at 0.
        for (int i = 0; i < kAiCount && result == 0; ++i) {
            if (!reader.First(&ai.value[i], 1, &ai.present[i]))
                result = NETSDK_ERR_FAILED;
        }
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_ai = ai;
    return result;
}

void DeviceAbilityTable::PresetAiForTest(const int32_t (&values)[4])
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Ids 304 and 305 keep what they held.
    for (int i = 0; i < 4; ++i) {
        m_ai.present[i] = true;
        m_ai.value[i] = values[i];
    }
}

int DeviceAbilityTable::ReadVideo(int streamNum, const Fetch &fetch)
{
    Video video;
    std::memset(&video, 0, sizeof video);
    int result = 0;
    std::vector<uint8_t> answer;
    // With streamNum 3, streams 1 and 2 are read into slots 0 and 1; with 8 the limit of six
    // applies. With 0 or 1 nothing is requested, the group becomes zero and the result is 0.
    const int last = std::min(streamNum - 1, kStreamSlots);
    for (int stream = 1; stream <= last && result == 0; ++stream) {
        result = Request(fetch, kVideoIds, AbilityChannel(), stream, &answer);
        if (result != 0)
            break;
        BlockReader reader(answer.data(), int(answer.size()));
        VideoSlot &slot = video.streams[stream - 1];
        int n = 0;
        // Room for one item of three 32-bit values; further items are skipped. The values are kept
        // once for the whole camera and taken from the answer for stream 1.
        uint8_t vi[12] = {};
        bool ok = reader.Count(&n) && reader.Items(n, 12, vi, 1);
        if (ok && stream == 1 && n >= 1) {
            for (int i = 0; i < 3; ++i)
                video.vi[i] = qFromLittleEndian<qint32>(vi + 4 * i);
        }
        // ok chains the steps: after a block that does not fit, the reader no longer stands at the
        // start of a block, so nothing more may be read from this answer.
        ok = ok && reader.Count(&n) && reader.Items(n, kVencItemSize, slot.venc, kVencMax);
        if (ok)
            slot.vencCount = std::min(n, kVencMax);
        ok = ok && reader.List(&slot.res.count, slot.res.values, kResMax);
        // Two values are written from min onwards, so max must stay directly behind min in Range.
        ok = ok && reader.First(&slot.vbitrate.min, 2) && reader.First(&slot.gov.min, 2)
            && reader.First(&slot.quality.min, 2);
        if (!ok)
            result = NETSDK_ERR_FAILED;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_video = video;
    return result;
}

int DeviceAbilityTable::ReadImage(const Fetch &fetch)
{
    Image image;
    std::memset(&image, 0, sizeof image);
    int result = 0;
    std::vector<uint8_t> answer;
    // index goes out as the stream byte, so each profile is a request of its own.
    for (int index = 0; index < kImageSlots && result == 0; ++index) {
        result = Request(fetch, kImageIds, AbilityChannel(), index, &answer);
        if (result != 0)
            break;
        BlockReader reader(answer.data(), int(answer.size()));
        ImageSlot &slot = image.profiles[index];
        bool ok = true;
        for (uint16_t id : kImageIds) {
            if (!ok)
                break;
            const int list = ImageListIndex(id);
            if (list >= 0)
                ok = reader.List(&slot.lists[list].count, slot.lists[list].values, ImageListCapacity(id));
            else
                ok = reader.First(&slot.ranges[ImageRangeIndex(id)].min, 2);
        }
        if (!ok)
            result = NETSDK_ERR_FAILED;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_image = image;
    return result;
}

int DeviceAbilityTable::GetStreamInfo(int id, bool zeroBased, int channel, int index, void *out,
                                      int *outCount) const
{
    Q_UNUSED(channel);
    // Without zeroBased, index 1 is slot 0, and index 0 becomes -1, which the ids kept per slot
    // refuse.
    const int slot = zeroBased ? index : index - 1;
    const bool videoSlot = slot >= 0 && slot < kStreamSlots;
    const bool imageSlot = slot >= 0 && slot < kImageSlots;
    // No buffer size is passed in, so out must hold the whole list: up to 140 bytes for id 2 (10
    // items of 14 bytes) and 80 for id 3. The count is in items, not bytes.
    auto copyList = [&](int32_t count, const void *values, int itemSize) {
        *outCount = count;
        std::memcpy(out, values, size_t(count) * size_t(itemSize));
    };

    std::lock_guard<std::mutex> lock(m_lock);
    switch (id) {
    // Kept once for all streams, so index is not checked; out receives 12 bytes.
    case 1:
        if (!out)
            return NETSDK_ERR_FAILED;
        std::memcpy(out, m_video.vi, sizeof m_video.vi);
        return 0;
    case 2:
    case 3:
        if (!videoSlot || !out || !outCount)
            return NETSDK_ERR_FAILED;
        if (id == 2)
            copyList(m_video.streams[slot].vencCount, m_video.streams[slot].venc, kVencItemSize);
        else
            copyList(m_video.streams[slot].res.count, m_video.streams[slot].res.values, 4);
        return 0;
    case 100:
    case 102:
    case 103: {
        if (!videoSlot || !out)
            return NETSDK_ERR_FAILED;
        const VideoSlot &s = m_video.streams[slot];
        const Range &range = id == 100 ? s.vbitrate : id == 102 ? s.gov : s.quality;
        std::memcpy(out, &range, sizeof range);
        return 0;
    }
    case 300:
    case 301:
    case 302:
    case 303:
    case 304:
    case 305:
        if (!out)
            return NETSDK_ERR_FAILED;
        // The present flag is not passed on: 0 comes back both for a reported 0 and for an empty
        // block.
        std::memcpy(out, &m_ai.value[id - 300], 4);
        return 0;
    // These ids and the two spans below return 0 without touching out or outCount, so a caller
    // must not take 0 as proof that a value was written.
    case 4:
    case 7:
    case 8:
    case 9:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 29:
    case 101:
    case 110:
    case 111:
        return 0;
    default:
        break;
    }
    if ((id >= 14 && id <= 19) || (id >= 200 && id <= 206))
        return 0;
    const int list = ImageListIndex(id);
    if (list >= 0) {
        if (!imageSlot || !out || !outCount)
            return NETSDK_ERR_FAILED;
        const List<kImageLongListMax> &l = m_image.profiles[slot].lists[list];
        copyList(l.count, l.values, 4);
        return 0;
    }
    const int range = ImageRangeIndex(id);
    if (range >= 0) {
        if (!imageSlot || !out)
            return NETSDK_ERR_FAILED;
        std::memcpy(out, &m_image.profiles[slot].ranges[range], sizeof(Range));
        return 0;
    }
    return NETSDK_ERR_FAILED;
}
