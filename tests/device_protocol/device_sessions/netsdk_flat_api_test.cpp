/*
 * Exercises the flat NETSDK_ functions through their handles: which handles are accepted, what
 * creation returns, and when a handle stops working. Objects are created against a simulated
 * camera, whose log shows whether a refused call caused any traffic. The handle count of the
 * shared SDK context shows whether objects were released. The last test destroys an object while
 * several threads are still calling it.
 */
#include "device_protocol/paramability.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/sdkcontext.h"
#include "tests/device_protocol/device_sessions/sessioncamera.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

class FlatApi : public SessionCamera
{
protected:
    FlatApi()
        : SessionCamera(64)
    {
    }

    int Create(int kind, const char *password, NSD_HANDLE *handle)
    {
        return NETSDK_CreateObject(kind, Ip().c_str(), camera->httpPort(), "admin", password, nullptr,
                                   handle);
    }

    // Serves as a probe: it returns 0 while the handle is usable and NETSDK_ERR_FAILED once it is
    // not.
    int Reboot(NSD_HANDLE handle) { return NETSDK_DeviceCommand(handle, 701, nullptr, nullptr, 0, 0, 0); }
};

// Every per-object function with the given handle.
std::vector<std::pair<const char *, std::function<int(NSD_HANDLE)>>> PerObjectCalls()
{
    // Static because the lambdas run after this function has returned; it also lets them use these
    // variables without capturing them.
    static char buffer[4096];
    static unsigned length = 0;
    static int describe = 0;
    static NSD_ABILITY_REQUEST request {};
    static const int kinds[] = { 1 };
    return {
        { "SetPort", [](NSD_HANDLE h) { return NETSDK_SetPort(h, 80); } },
        { "GetAbility",
          [](NSD_HANDLE h) { return NETSDK_GetAbility(h, &request, buffer, sizeof buffer, nullptr); } },
        { "GetParam", [](NSD_HANDLE h) { return NETSDK_GetParam(h, 1, buffer, 0, 0); } },
        { "SetParam", [](NSD_HANDLE h) { return NETSDK_SetParam(h, 1, buffer, 0, 0); } },
        { "CheckParam", [](NSD_HANDLE h) { return NETSDK_CheckParam(h, 2, buffer, 0, 0, &describe); } },
        { "DeviceCommand",
          [](NSD_HANDLE h) { return NETSDK_DeviceCommand(h, 706, nullptr, nullptr, 0, 0, 0); } },
        { "GetFile",
          [](NSD_HANDLE h) { return NETSDK_GetFile(h, "<root/>", buffer, sizeof buffer, &length, 0); } },
        { "ExportConfig", [](NSD_HANDLE h) { return NETSDK_ExportConfig(h, kinds, 1, 0, 0); } },
        { "SendTalkData", [](NSD_HANDLE h) { return NETSDK_SendTalkData(h, "abc", 3); } },
        { "Upload", [](NSD_HANDLE h) { return NETSDK_Upload(h, "/nonexistent.dev", nullptr); } },
        { "AbortUpload", [](NSD_HANDLE h) { return NETSDK_AbortUpload(h); } },
        { "StartObject", [](NSD_HANDLE h) { return NETSDK_StartObject(h); } },
        { "StopObject", [](NSD_HANDLE h) { return NETSDK_StopObject(h); } },
        { "DestroyObject", [](NSD_HANDLE h) { return NETSDK_DestroyObject(h); } },
    };
}

} // namespace

TEST_F(FlatApi, NullAndUnknownHandlesAreRefusedWithoutTraffic)
{
    // Its address is a valid non-null pointer that was never issued as a handle, so the functions
    // have to look it up rather than follow it.
    int notAnObject = 0;
    // Both casts are needed to give the list a single element type.
    for (NSD_HANDLE handle : { static_cast<NSD_HANDLE>(nullptr), static_cast<NSD_HANDLE>(&notAnObject) }) {
        for (const auto &call : PerObjectCalls())
            EXPECT_EQ(call.second(handle), NETSDK_ERR_FAILED) << call.first;
    }
    // Checks entries of every kind, not just HTTP requests.
    EXPECT_TRUE(camera->log().entries().isEmpty());
}

TEST_F(FlatApi, CreationResultsAndHandles)
{
    struct Case
    {
        int kind;
        const char *password;
        // Makes the camera report the password as weak. That row returns a nonzero code and still
        // yields a usable handle, so a caller can't take nonzero to mean there is nothing to
        // destroy.
        bool weak;
        int result;
        bool handle;
    };
    const Case cases[] = {
        { 0, "secret-test", false, NETSDK_ERR_FAILED, false },
        { 6, "secret-test", false, NETSDK_ERR_FAILED, false },
        { NSD_OBJ_PARAM, "", false, NETSDK_ERR_FAILED, false },
        { NSD_OBJ_PARAM, "wrong", false, NSD_CODE_AUTH_FAILED, false },
        { NSD_OBJ_PARAM, "secret-test", true, NSD_CODE_WEAK_PASSWORD, true },
        { NSD_OBJ_PARAM, "secret-test", false, 0, true },
        { NSD_OBJ_DEVICE_MANAGE, "secret-test", false, 0, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.password);
        // Set for every row, so the weak flag of one doesn't carry over to the next.
        camera->updateConfig([&c](SimCameraConfig &config) { config.weakPassword = c.weak; });
        camera->log().clear();
        // A marker that is only compared, never followed; it shows that a failed creation leaves
        // the caller's variable alone.
        NSD_HANDLE untouched = reinterpret_cast<NSD_HANDLE>(0x2);
        NSD_HANDLE handle = untouched;
        // Compared as a difference, since the context is a single shared instance.
        const int before = NETSDK::CSdkContext::Instance().HandleCount();
        EXPECT_EQ(Create(c.kind, c.password, &handle), c.result);
        if (!c.handle) {
            EXPECT_EQ(handle, untouched);
            EXPECT_EQ(NETSDK::CSdkContext::Instance().HandleCount(), before);
            // These rows must be refused before connecting. The wrong password is left out,
            // because only the camera can reject it.
            if (c.result == NETSDK_ERR_FAILED) {
                EXPECT_TRUE(camera->log().connections(QStringLiteral("http")).isEmpty());
            }
            // There is no object to use or destroy in this row.
            continue;
        }
        EXPECT_EQ(Reboot(handle), 0); // usable, also after a weak-password login
        EXPECT_EQ(NETSDK_DestroyObject(handle), 0);
        EXPECT_EQ(Reboot(handle), NETSDK_ERR_FAILED);
        // A second destroy is refused like any other call on a dead handle.
        EXPECT_EQ(NETSDK_DestroyObject(handle), NETSDK_ERR_FAILED);
        EXPECT_EQ(NETSDK::CSdkContext::Instance().HandleCount(), before);
    }
}

TEST_F(FlatApi, WrongKindIsRefused)
{
    NSD_HANDLE param = nullptr;
    NSD_HANDLE talk = nullptr;
    ASSERT_EQ(Create(NSD_OBJ_PARAM, "secret-test", &param), 0);
    // A talk object is created on its own port, here with an empty user and password, which a
    // parameter object would refuse.
    ASSERT_EQ(NETSDK_CreateObject(NSD_OBJ_TALK, Ip().c_str(), camera->talkPort(), "", "", nullptr, &talk), 0);
    // Creating the parameter object logged in over HTTP; without this the emptiness check below
    // would fail.
    camera->log().clear();

    // The handles are alive but of the wrong kind, so knowing the handle is not enough: talk and
    // upload calls refuse a parameter object, and parameter calls refuse a talk object.
    EXPECT_EQ(NETSDK_SendTalkData(param, "abc", 3), NETSDK_ERR_FAILED);
    EXPECT_EQ(NETSDK_Upload(param, "/nonexistent.dev", nullptr), NETSDK_ERR_FAILED);
    char buffer[64];
    EXPECT_EQ(NETSDK_GetParam(talk, 1, buffer, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(Reboot(talk), NETSDK_ERR_FAILED);
    EXPECT_TRUE(camera->log().http().isEmpty());

    // The refused calls must leave both objects intact, so each can still be destroyed normally.
    EXPECT_EQ(NETSDK_DestroyObject(talk), 0);
    EXPECT_EQ(NETSDK_DestroyObject(param), 0);
}

TEST_F(FlatApi, DestroyWhileOtherThreadsUseTheHandle)
{
    NSD_HANDLE handle = nullptr;
    ASSERT_EQ(Create(NSD_OBJ_PARAM, "secret-test", &handle), 0);
    ASSERT_EQ(NETSDK_StartObject(handle), 0);
    // Shared by all the threads: the first refusal stops the others too.
    std::atomic<bool> refused { false };
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t) {
        users.emplace_back([&] {
            // The limit of 200 ends the loop even if the handle is never refused, so the joins
            // below can't hang on it.
            for (int i = 0; i < 200 && !refused; ++i) {
                if (NETSDK_DeviceCommand(handle, 706, nullptr, nullptr, 0, 0, 0) == NETSDK_ERR_FAILED)
                    refused = true;
            }
        });
    }
    // Waits until three commands have reached the camera, so that the destroy falls into running
    // use and not before it.
    ASSERT_TRUE(camera->log().waitForCount([](const SimLogEntry &e) { return e.command == 706; }, 3, 5000));
    // Destroying has to succeed even though other threads may be inside a call on the same handle.
    EXPECT_EQ(NETSDK_DestroyObject(handle), 0);
    // The threads use handle and refused by reference, so they must end before those go out of
    // scope and before the flag is judged.
    for (std::thread &t : users)
        t.join();
    // At least one thread must have called after the destroy and been turned away.
    EXPECT_TRUE(refused);
    EXPECT_EQ(NETSDK_StopObject(handle), NETSDK_ERR_FAILED);
}
