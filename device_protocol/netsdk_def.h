#pragma once

// Result codes, camera answer codes, event codes, object kinds and the packed
// records shared by the device protocol and its callers.

#include <cstddef>
#include <cstdint>

// Opaque handle of one session object; null is the only invalid value.
typedef void *NSD_HANDLE;

// Event receiver of the application: (event code, payload). The payload lives
// on the raising thread's stack and is valid only during the call.
typedef int (*NSD_EVENT_CALLBACK)(int code, void *payload);

// ---- Result codes (negative as signed 32-bit ints) ----
constexpr int NETSDK_OK = 0;
constexpr int NETSDK_ERR_FAILED = static_cast<int>(0x80008f01u);
constexpr int NETSDK_ERR_CONNECT = static_cast<int>(0x80008f04u);
constexpr int NETSDK_ERR_UPLOAD = static_cast<int>(0x80008f05u);
constexpr int NETSDK_ERR_BAD_PACKET = static_cast<int>(0x80008f06u);
constexpr int NETSDK_ERR_NO_INTERFACE = static_cast<int>(0x80008f08u);
constexpr int NETSDK_ERR_EXCEPTION = static_cast<int>(0x80008f0eu);
constexpr int NETSDK_ERR_FILE_OPEN = static_cast<int>(0x80008f10u);
constexpr int NETSDK_ERR_FILE_SHORT = static_cast<int>(0x80008f12u);
constexpr int NETSDK_ERR_FILE_MAGIC = static_cast<int>(0x80008f14u);
constexpr int NETSDK_ERR_NOT_SUPPORTED = static_cast<int>(0x80008f6au);
// A read named a channel, stream, port or set that the camera's answer does not hold.
constexpr int NETSDK_ERR_NO_RECORD = static_cast<int>(0x80008f6bu);

// ---- Camera answer codes: the decimal number in "root/code" ----
constexpr int NSD_CODE_OK = 0;
constexpr int NSD_CODE_PARAM_ERROR = 532225;
constexpr int NSD_CODE_COMMAND_ERROR = 532226;
constexpr int NSD_CODE_AUTH_FAILED = 532227;
constexpr int NSD_CODE_URL_PATH_ERROR = 532228;
constexpr int NSD_CODE_NO_SUCH_OPTION = 532229;
constexpr int NSD_CODE_AUTH_EXPIRED = 532230;
constexpr int NSD_CODE_SET_PARAM_ERROR = 532274;
constexpr int NSD_CODE_PARAM_NULL = 532275;
constexpr int NSD_CODE_CHANNEL_ERROR = 532276;
constexpr int NSD_CODE_GET_PARAM_ERROR = 532324;
constexpr int NSD_CODE_NO_PERMISSION = 532374;
constexpr int NSD_CODE_USER_EXISTS = 532375;
constexpr int NSD_CODE_PERMISSION_CHANGED = 532376;
constexpr int NSD_CODE_EXECUTING = 532377;
constexpr int NSD_CODE_IDLE = 532378;
constexpr int NSD_CODE_WEAK_PASSWORD = 532379;
constexpr int NSD_CODE_FILE_ERROR = 532424;
constexpr int NSD_CODE_OUT_OF_CAPACITY = 532425;

// ---- Event codes, the first argument of the callback ----
constexpr int NSD_EVENT_ONLINE = 2;
constexpr int NSD_EVENT_OFFLINE = 3;
constexpr int NSD_EVENT_DEVICE_FOUND = 5;
constexpr int NSD_EVENT_UPLOAD_PROGRESS = 6;
constexpr int NSD_EVENT_TALK_STARTED = 9;
constexpr int NSD_EVENT_TALK_STOPPED = 10;
constexpr int NSD_EVENT_BROADCAST = 11;
constexpr int NSD_EVENT_ONLINE_EX = 12; // accepted by the application, never raised
constexpr int NSD_EVENT_WEAK_PASSWORD = 13;

// ---- Session object kinds ----
constexpr int NSD_OBJ_PARAM = 1;
constexpr int NSD_OBJ_DEVICE_MANAGE = 2;
constexpr int NSD_OBJ_TALK = 3;
constexpr int NSD_OBJ_UPLOAD = 4;
constexpr int NSD_OBJ_BROADCAST = 5;

// ---- Framed TCP commands ----
constexpr uint16_t NSD_FRAME_LOGIN = 101;
constexpr uint16_t NSD_FRAME_TALK_START = 103;
constexpr uint16_t NSD_FRAME_TALK_DATA = 202;
constexpr uint16_t NSD_FRAME_HEARTBEAT = 400;
constexpr uint16_t NSD_FRAME_UPGRADE_PROGRESS = 402;
constexpr uint16_t NSD_FRAME_UPGRADE_DONE = 403;
constexpr uint16_t NSD_FRAME_UPGRADE = 704;
constexpr uint16_t NSD_FRAME_UPGRADE_PREPARE = 712;

constexpr uint32_t NSD_FRAME_MAGIC = 0x00008877u;
constexpr uint32_t NSD_FRAME_LOGIN_TAG = 0x27468u;

#pragma pack(push, 1)

// Payload of NSD_EVENT_ONLINE, NSD_EVENT_OFFLINE and NSD_EVENT_WEAK_PASSWORD.
struct NSD_KEEPALIVE_EVENT
{
    NSD_HANDLE handle;
    uint8_t reserved[80];
    uint16_t port;
    void *userValue;
};

// Payload of NSD_EVENT_TALK_STARTED and NSD_EVENT_TALK_STOPPED.
struct NSD_TALK_EVENT
{
    NSD_HANDLE handle;
    void *userValue;
    uint8_t reserved[68];
};

// Payload of NSD_EVENT_UPLOAD_PROGRESS. stage: 1 sending, 2 camera progress, 0 finished.
struct NSD_UPLOAD_EVENT
{
    NSD_HANDLE handle; // always null
    void *userValue;
    int32_t value;
    uint8_t reserved[12];
    int32_t stage;
};

// Payload of NSD_EVENT_BROADCAST. value: 0 after creation, 1 after a command.
struct NSD_BCAST_EVENT
{
    NSD_HANDLE handle;
    void *userValue;
    int32_t value;
};

// Header of every framed TCP message, little-endian on the wire.
struct NSD_FRAME_HEADER
{
    uint32_t magic;
    uint32_t payloadLength;
    uint16_t command;
    uint16_t reserved1;
    int32_t result;
    uint8_t reserved2[8];
};

// Payload of NSD_FRAME_LOGIN.
struct NSD_FRAME_LOGIN_S
{
    char user[32];
    char password[16];
    uint32_t tag;
    uint32_t zero;
    uint8_t reserved[24];
};

#pragma pack(pop)

constexpr size_t NSD_PTR = sizeof(void *);

static_assert(offsetof(NSD_KEEPALIVE_EVENT, reserved) == NSD_PTR, "keep-alive event layout");
static_assert(offsetof(NSD_KEEPALIVE_EVENT, port) == NSD_PTR + 80, "keep-alive event layout");
static_assert(offsetof(NSD_KEEPALIVE_EVENT, userValue) == NSD_PTR + 82, "keep-alive event layout");
static_assert(sizeof(NSD_KEEPALIVE_EVENT) == 2 * NSD_PTR + 82, "keep-alive event size");

static_assert(offsetof(NSD_TALK_EVENT, userValue) == NSD_PTR, "talk event layout");
static_assert(offsetof(NSD_TALK_EVENT, reserved) == 2 * NSD_PTR, "talk event layout");
static_assert(sizeof(NSD_TALK_EVENT) == 2 * NSD_PTR + 68, "talk event size");

static_assert(offsetof(NSD_UPLOAD_EVENT, userValue) == NSD_PTR, "upload event layout");
static_assert(offsetof(NSD_UPLOAD_EVENT, value) == 2 * NSD_PTR, "upload event layout");
static_assert(offsetof(NSD_UPLOAD_EVENT, reserved) == 2 * NSD_PTR + 4, "upload event layout");
static_assert(offsetof(NSD_UPLOAD_EVENT, stage) == 2 * NSD_PTR + 16, "upload event layout");
static_assert(sizeof(NSD_UPLOAD_EVENT) == 2 * NSD_PTR + 20, "upload event size");

static_assert(offsetof(NSD_BCAST_EVENT, userValue) == NSD_PTR, "broadcast event layout");
static_assert(offsetof(NSD_BCAST_EVENT, value) == 2 * NSD_PTR, "broadcast event layout");
static_assert(sizeof(NSD_BCAST_EVENT) == 2 * NSD_PTR + 4, "broadcast event size");

static_assert(offsetof(NSD_FRAME_HEADER, payloadLength) == 4, "frame header layout");
static_assert(offsetof(NSD_FRAME_HEADER, command) == 8, "frame header layout");
static_assert(offsetof(NSD_FRAME_HEADER, reserved1) == 10, "frame header layout");
static_assert(offsetof(NSD_FRAME_HEADER, result) == 12, "frame header layout");
static_assert(offsetof(NSD_FRAME_HEADER, reserved2) == 16, "frame header layout");
static_assert(sizeof(NSD_FRAME_HEADER) == 24, "frame header size");

static_assert(offsetof(NSD_FRAME_LOGIN_S, password) == 32, "framed login layout");
static_assert(offsetof(NSD_FRAME_LOGIN_S, tag) == 48, "framed login layout");
static_assert(offsetof(NSD_FRAME_LOGIN_S, zero) == 52, "framed login layout");
static_assert(offsetof(NSD_FRAME_LOGIN_S, reserved) == 56, "framed login layout");
static_assert(sizeof(NSD_FRAME_LOGIN_S) == 80, "framed login size");
