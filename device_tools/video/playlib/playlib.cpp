/*
 * Maps port numbers to shared port objects and forwards each playback call to the object behind
 * its number. Calls that work on an existing port go through withPort(), which looks the number up
 * and turns an unknown one into false; freeing instead takes the port out of the table. The
 * table's lock covers only the lookup or change itself, so a slow call on one port does not hold
 * up calls on others.
 */
#include "device_tools/video/playlib/playlib.h"

#include <QMap>

#include <atomic>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// The process-wide port table; ports are shared so that a call in progress keeps its port alive
// while another thread frees the number.
class PortTable
{
public:
    static PortTable &instance()
    {
        static PortTable table;
        return table;
    }

    int allocate()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Takes the lowest free number, so freed ones are reused: with 1 and 3 in use the next
        // port is 2.
        int number = 1;
        while (m_ports.contains(number))
            ++number;
        m_ports.insert(number, std::make_shared<PlayLibPort>(number));
        return number;
    }

    std::shared_ptr<PlayLibPort> find(int number)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Gives a null pointer for a number not in the table.
        return m_ports.value(number);
    }

    std::shared_ptr<PlayLibPort> take(int number)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_ports.take(number);
    }

private:
    std::mutex m_lock;
    QMap<int, std::shared_ptr<PlayLibPort>> m_ports;
};

std::atomic<PlayLibCountersHook> s_countersHook { nullptr };

template<typename Action> bool withPort(int number, Action action)
{
    // This local copy keeps the port alive until the action returns, even if another thread frees
    // the number meanwhile.
    const std::shared_ptr<PlayLibPort> port = number > 0 ? PortTable::instance().find(number) : nullptr;
    return port ? action(*port) : false;
}

} // namespace

bool PlayLib_GetFreePort(int *port)
{
    if (!port)
        return false;
    *port = PortTable::instance().allocate();
    return true;
}

bool PlayLib_SetStreamMode(int port, int)
{
    return withPort(port, [](PlayLibPort &) { return true; });
}

bool PlayLib_OpenStream(int port, const uchar *, int, int buffer_bytes)
{
    return withPort(port, [buffer_bytes](PlayLibPort &p) {
        p.openStream(buffer_bytes);
        return true;
    });
}

bool PlayLib_SetEngine(int port, int decodeEngine, int renderEngine)
{
    return withPort(port, [=](PlayLibPort &p) {
        // Hardware needs both values to be 5; any other pair, such as (5, 0), selects software.
        p.setHardware(decodeEngine == 5 && renderEngine == 5);
        return true;
    });
}

bool PlayLib_SetOption4(int port, int)
{
    return withPort(port, [](PlayLibPort &) { return true; });
}

bool PlayLib_SetDrawCallback(int port, PlayLibDrawCallback callback, void *user)
{
    return withPort(port, [=](PlayLibPort &p) {
        p.setDrawCallback(callback, user);
        return true;
    });
}

bool PlayLib_Play(int port, PlayLibRenderTarget *target)
{
    return withPort(port, [target](PlayLibPort &p) { return p.play(target); });
}

bool PlayLib_SetCodecParameters(int port, const AVCodecParameters *parameters)
{
    return parameters && withPort(port, [parameters](PlayLibPort &p) {
               p.setCodecParameters(parameters);
               return true;
           });
}

bool PlayLib_InputData(int port, const uchar *data, int size)
{
    return withPort(port, [=](PlayLibPort &p) { return p.inputData(data, size); });
}

bool PlayLib_GetJpeg(int port, uchar *buffer, int size, int *written, int quality)
{
    return withPort(port, [=](PlayLibPort &p) {
        qint64 length = 0;
        // On failure the caller's written count is left untouched.
        if (!p.jpeg(buffer, size, &length, quality))
            return false;
        if (written)
            *written = int(length);
        return true;
    });
}

bool PlayLib_Stop(int port)
{
    return withPort(port, [](PlayLibPort &p) {
        p.stop();
        return true;
    });
}

bool PlayLib_CloseStream(int port)
{
    return withPort(port, [](PlayLibPort &p) {
        p.closeStream();
        return true;
    });
}

bool PlayLib_FreePort(int port)
{
    // Taking the port out first means no new call can find it while it closes, though calls
    // already under way keep their own reference. The number can be given out again from here on.
    const std::shared_ptr<PlayLibPort> taken = port > 0 ? PortTable::instance().take(port) : nullptr;
    if (!taken)
        return false;
    taken->closeStream();
    // The hook is loaded once, so another thread setting it to null between the test and the call
    // does no harm. It runs after closeStream(), with the counters read at that point.
    if (PlayLibCountersHook hook = s_countersHook)
        hook(port, taken->counters());
    return true;
}

bool PlayLib_GetCounters(int port, PlayLibCounters *counters)
{
    return counters && withPort(port, [counters](PlayLibPort &p) {
               *counters = p.counters();
               return true;
           });
}

void PlayLib_SetDeviceFactory(PlayLibDeviceFactory factory)
{
    PlayLibPort::setDeviceFactory(factory);
}

void PlayLib_SetCountersHook(PlayLibCountersHook hook)
{
    s_countersHook = hook;
}
