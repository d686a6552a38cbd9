/*
 * Checks the context that holds the event receiver, the timing values and the table of handles.
 * Most tests build a context of their own, so they do not affect each other; the flat NETSDK
 * functions are tested on the shared process context instead. The receivers are plain functions
 * that write through thread-local pointers, which a test sets before it dispatches and clears
 * before its local record goes out of scope.
 */
#include "device_protocol/sdkcontext.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using NETSDK::CSdkContext;

namespace {

struct Seen
{
    int calls = 0;
    int code = 0;
    void *payload = nullptr;
};
// Null outside a test that listens, and then the receiver records nothing. Being thread_local,
// they also ignore a call from another thread.
thread_local Seen *g_first = nullptr;
thread_local Seen *g_second = nullptr;

int FirstReceiver(int code, void *payload)
{
    if (g_first) {
        ++g_first->calls;
        g_first->code = code;
        g_first->payload = payload;
    }
    // Deliberately not 0, so that a dispatch passing on the receiver's result would be noticed.
    return 7;
}

int SecondReceiver(int code, void *payload)
{
    if (g_second)
        ++g_second->calls;
    return 0;
}

} // namespace

TEST(NetsdkContext, EventWithoutReceiverIsDropped)
{
    CSdkContext context;
    EXPECT_EQ(context.EventCallback(), nullptr);
    context.Dispatch(NSD_EVENT_ONLINE, nullptr); // no effect, no crash
}

TEST(NetsdkContext, NullReceiverKeepsTheStoredOne)
{
    Seen first, second;
    g_first = &first;
    g_second = &second;
    CSdkContext context;
    context.SetEventCallback(FirstReceiver);
    // Null does not unregister: the receiver set before it still gets the next event.
    context.SetEventCallback(nullptr);
    int payload = 0;
    context.Dispatch(NSD_EVENT_OFFLINE, &payload);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.code, NSD_EVENT_OFFLINE);
    EXPECT_EQ(first.payload, &payload);

    context.SetEventCallback(SecondReceiver);
    context.Dispatch(NSD_EVENT_ONLINE, &payload);
    // Still 1: a new receiver replaces the old one and is not added to it.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    g_first = g_second = nullptr;
}

TEST(NetsdkContext, FlatFunctionsUseTheProcessContext)
{
    Seen first;
    g_first = &first;
    EXPECT_EQ(NETSDK_SetEventCallback(FirstReceiver), 0);
    EXPECT_EQ(NETSDK_SetEventCallback(nullptr), 0);
    // The process context keeps this receiver after the test. Clearing g_first at the end stops
    // later events from writing into a record that no longer exists.
    EXPECT_EQ(CSdkContext::Instance().EventCallback(), &FirstReceiver);
    NSD_KEEPALIVE_EVENT event {};
    EXPECT_EQ(NETSDK_DispatchEvent(NSD_EVENT_WEAK_PASSWORD, &event), 0); // the receiver's 7 is ignored
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.code, NSD_EVENT_WEAK_PASSWORD);
    g_first = nullptr;
}

TEST(NetsdkContext, FixedValues)
{
    CSdkContext context;
    EXPECT_EQ(context.RequestTimeoutMs(), 5000);
    EXPECT_EQ(context.KeepAliveIntervalMs(), 3000);
    context.SetKeepAliveIntervalForTest(40);
    EXPECT_EQ(context.KeepAliveIntervalMs(), 40);
    // 0 removes the override and brings back the default of 3000.
    context.SetKeepAliveIntervalForTest(0);
    EXPECT_EQ(context.KeepAliveIntervalMs(), 3000);

    // The codes are negative as signed 32-bit ints and keep their wire values.
    const struct
    {
        int code;
        unsigned value;
    } codes[] = {
        { NETSDK_ERR_FAILED, 0x80008f01u },       { NETSDK_ERR_CONNECT, 0x80008f04u },
        { NETSDK_ERR_UPLOAD, 0x80008f05u },       { NETSDK_ERR_BAD_PACKET, 0x80008f06u },
        { NETSDK_ERR_NO_INTERFACE, 0x80008f08u }, { NETSDK_ERR_EXCEPTION, 0x80008f0eu },
        { NETSDK_ERR_FILE_OPEN, 0x80008f10u },    { NETSDK_ERR_FILE_SHORT, 0x80008f12u },
        { NETSDK_ERR_FILE_MAGIC, 0x80008f14u },   { NETSDK_ERR_NOT_SUPPORTED, 0x80008f6au },
    };
    for (const auto &c : codes) {
        EXPECT_LT(c.code, 0);
        // The cast keeps the bit pattern: 0x80008f01 has its top bit set and is therefore negative
        // as an int.
        EXPECT_EQ(static_cast<unsigned>(c.code), c.value);
    }
}

TEST(NetsdkContext, HandleTable)
{
    CSdkContext context;
    int a = 0, b = 0;
    EXPECT_FALSE(context.HasHandle(nullptr));
    // Null is ignored, and adding &a twice stores it once, so the count is 2 after &b. One removal
    // is then enough, and the second reports false.
    context.AddHandle(nullptr);
    EXPECT_EQ(context.HandleCount(), 0);
    context.AddHandle(&a);
    context.AddHandle(&a);
    context.AddHandle(&b);
    EXPECT_EQ(context.HandleCount(), 2);
    EXPECT_TRUE(context.HasHandle(&a));
    EXPECT_TRUE(context.RemoveHandle(&a));
    EXPECT_FALSE(context.RemoveHandle(&a));
    EXPECT_FALSE(context.HasHandle(&a));
    EXPECT_TRUE(context.HasHandle(&b));
}

TEST(NetsdkContext, HandleTableFromManyThreads)
{
    CSdkContext context;
    constexpr int kThreads = 4, kPerThread = 200;
    // Sized once and never grown, so the element addresses stay valid and distinct as handles.
    // Thread 1 starts at slot 200, so no two threads share a handle.
    std::vector<int> slots(kThreads * kPerThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                int *h = &slots[t * kPerThread + i];
                context.AddHandle(h);
                EXPECT_TRUE(context.HasHandle(h));
                // Odd indices are removed again, which leaves 100 of each thread's 200 handles,
                // 400 in all.
                if (i % 2) {
                    EXPECT_TRUE(context.RemoveHandle(h));
                }
            }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(context.HandleCount(), kThreads * kPerThread / 2);
}
