// Discovery datagram frame, broadcast command numbers and the found-device record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace NETSDK {

// Ports and addresses of discovery and of the commands addressed by MAC.
constexpr uint16_t NSD_SEARCH_LOCAL_PORT = 60002;
constexpr uint16_t NSD_SEARCH_DEVICE_PORT = 60005;
constexpr const char *NSD_SEARCH_GROUP = "239.255.255.239";
constexpr const char *NSD_SEARCH_BROADCAST_IP = "255.255.255.255";

// Fixed RC4 keys shared with the cameras.
extern const char NSD_DISCOVERY_KEY[]; // enciphers the session key
extern const char NSD_CHECK_KEY[]; // enciphers the check value

// Body commands.
enum NSD_BCAST_CMD {
    NSD_BCAST_SEARCH_REPLY = 23,
    NSD_BCAST_SEARCH = 24,
    NSD_BCAST_SET_NETWORK = 25,
    NSD_BCAST_REBOOT = 26,
    NSD_BCAST_RESET = 27,
    NSD_BCAST_ALL_SUBNET = 32,
};

// Header mode byte.
constexpr uint8_t NSD_SEARCH_MODE_CLEAR = 2;
constexpr uint8_t NSD_SEARCH_MODE_RC4 = 3;

constexpr uint32_t NSD_SEARCH_MAGIC = 0x11332244;
constexpr int NSD_SEARCH_FRAME_SIZE = 108; // header + body, the XML follows
constexpr int NSD_SEARCH_RECV_SIZE = 2048; // receive buffer of one answer
constexpr int NSD_SEARCH_MAX_DATAGRAM = 65507; // largest UDP payload over IPv4

#pragma pack(push, 1)

// Datagram bytes 0..27. Multi-byte numbers are big-endian.
struct NSD_SEARCH_HEADER
{
    uint8_t flag[2]; // 0xFE 0x51
    uint8_t reserved1[10];
    uint8_t mode; // 2 clear, 3 RC4 with the session key
    uint8_t macTail[3]; // bytes 4..6 of the target MAC in commands by MAC
    uint8_t reserved2[8];
    uint8_t length[4]; // 80 + XML length
};

// Datagram bytes 28..107.
struct NSD_SEARCH_BODY
{
    uint8_t magic[4];
    uint8_t command[4];
    uint8_t one;
    uint8_t check[4]; // check value, RC4 with the check key
    uint8_t reserved1[27];
    uint8_t sessionKey[16]; // RC4 with the discovery key
    uint8_t reserved2[16];
    uint8_t flag72; // 1
    uint8_t isSearch; // 1 in the search request, 0 in commands
    uint8_t keyLength;
    uint8_t reserved3;
    uint8_t xmlLength[4];
};

// One found device, the payload of NSD_EVENT_DEVICE_FOUND.
struct DeviceSearchRecord
{
    char id[16];
    char name[32];
    char sn[32];
    char softwareVer[48];
    char machineType[48];
    uint16_t httpPort;
    uint16_t deviceType;
    uint16_t port;
    uint16_t updatePort;
    uint8_t reserved1[4];
    char ip[16];
    char gateway[16];
    char mask[16];
    char dns1[16];
    char dns2[16];
    uint8_t dhcp1;
    uint8_t dhcp2;
    uint8_t mac[6];
    uint8_t originMac[6];
    uint8_t factoryFlag;
    uint8_t allSubNetOnvif;
    char machineInfo[48];
    uint32_t runningTime;
    char afVer[64];
    uint32_t externalType;
    char ptzTypeName[32];
    uint16_t faceType;
    uint8_t channelNum;
    uint8_t innerVideoIn;
    uint8_t stitch;
    uint8_t nic;
    uint8_t reserved2[262];
};

#pragma pack(pop)

static_assert(sizeof(NSD_SEARCH_HEADER) == 28, "search header size");
static_assert(offsetof(NSD_SEARCH_HEADER, mode) == 12, "header mode");
static_assert(offsetof(NSD_SEARCH_HEADER, macTail) == 13, "header MAC tail");
static_assert(offsetof(NSD_SEARCH_HEADER, length) == 24, "header length");

static_assert(sizeof(NSD_SEARCH_BODY) == 80, "search body size");
static_assert(offsetof(NSD_SEARCH_BODY, command) == 4, "body command");
static_assert(offsetof(NSD_SEARCH_BODY, one) == 8, "body byte 8");
static_assert(offsetof(NSD_SEARCH_BODY, check) == 9, "body check value");
static_assert(offsetof(NSD_SEARCH_BODY, sessionKey) == 40, "body session key");
static_assert(offsetof(NSD_SEARCH_BODY, flag72) == 72, "body byte 72");
static_assert(offsetof(NSD_SEARCH_BODY, isSearch) == 73, "body byte 73");
static_assert(offsetof(NSD_SEARCH_BODY, keyLength) == 74, "body key length");
static_assert(offsetof(NSD_SEARCH_BODY, xmlLength) == 76, "body XML length");

static_assert(sizeof(DeviceSearchRecord) == 704, "DeviceSearchRecord size");
static_assert(offsetof(DeviceSearchRecord, name) == 16, "name");
static_assert(offsetof(DeviceSearchRecord, sn) == 48, "sn");
static_assert(offsetof(DeviceSearchRecord, softwareVer) == 80, "softwareVer");
static_assert(offsetof(DeviceSearchRecord, machineType) == 128, "machineType");
static_assert(offsetof(DeviceSearchRecord, httpPort) == 176, "httpPort");
static_assert(offsetof(DeviceSearchRecord, deviceType) == 178, "deviceType");
static_assert(offsetof(DeviceSearchRecord, port) == 180, "port");
static_assert(offsetof(DeviceSearchRecord, updatePort) == 182, "updatePort");
static_assert(offsetof(DeviceSearchRecord, ip) == 188, "ip");
static_assert(offsetof(DeviceSearchRecord, gateway) == 204, "gateway");
static_assert(offsetof(DeviceSearchRecord, mask) == 220, "mask");
static_assert(offsetof(DeviceSearchRecord, dns1) == 236, "dns1");
static_assert(offsetof(DeviceSearchRecord, dns2) == 252, "dns2");
static_assert(offsetof(DeviceSearchRecord, dhcp1) == 268, "dhcp1");
static_assert(offsetof(DeviceSearchRecord, dhcp2) == 269, "dhcp2");
static_assert(offsetof(DeviceSearchRecord, mac) == 270, "mac");
static_assert(offsetof(DeviceSearchRecord, originMac) == 276, "originMac");
static_assert(offsetof(DeviceSearchRecord, factoryFlag) == 282, "factoryFlag");
static_assert(offsetof(DeviceSearchRecord, allSubNetOnvif) == 283, "allSubNetOnvif");
static_assert(offsetof(DeviceSearchRecord, machineInfo) == 284, "machineInfo");
static_assert(offsetof(DeviceSearchRecord, runningTime) == 332, "runningTime");
static_assert(offsetof(DeviceSearchRecord, afVer) == 336, "afVer");
static_assert(offsetof(DeviceSearchRecord, externalType) == 400, "externalType");
static_assert(offsetof(DeviceSearchRecord, ptzTypeName) == 404, "ptzTypeName");
static_assert(offsetof(DeviceSearchRecord, faceType) == 436, "faceType");
static_assert(offsetof(DeviceSearchRecord, channelNum) == 438, "channelNum");
static_assert(offsetof(DeviceSearchRecord, innerVideoIn) == 439, "innerVideoIn");
static_assert(offsetof(DeviceSearchRecord, stitch) == 440, "stitch");
static_assert(offsetof(DeviceSearchRecord, nic) == 441, "nic");
static_assert(offsetof(DeviceSearchRecord, reserved2) == 442, "reserved2");

} // namespace NETSDK
