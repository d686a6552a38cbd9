#pragma once

#include "device_protocol/netbase.h"

#include <string>
#include <vector>

namespace NETSDK {

// Device commands (NSD_CMD_*) and the file download. Both run on any HTTP
// session object (kinds 1 and 2) through the static forms; this class is the
// session of kind 2, which offers only these two operations.
//
// Each command and each download is one connection: connect, one request, the
// answer, close, all under the session's request lock.
class CDeviceManageObj final : public CNetBase
{
public:
    CDeviceManageObj();
    ~CDeviceManageObj() override;

    int DeviceCommand(int cmd, const void *data, const char *name, int id, int length, uint16_t port);
    int DownloadFile(const char *request, char *buffer, unsigned size, unsigned *length, int port);

    // The camera's code from "root/code" (0 = done), or NETSDK_ERR_FAILED,
    // NETSDK_ERR_CONNECT, NETSDK_ERR_EXCEPTION. port 0: the session's port.
    static int RunCommand(CNetBase &session, int cmd, const void *data, const char *name, int id, int length,
                          uint16_t port);
    // 0 with the file in buffer and its size in *length; the camera's code for a
    // short XML answer; else a NETSDK_ERR_ code. Only received bytes are copied.
    static int Download(CNetBase &session, const char *request, char *buffer, unsigned size, unsigned *length,
                        int port);

    // One built command: path and query, and for the POST forms the body.
    struct Request
    {
        std::string pathAndQuery;
        bool post = false;
        bool multipart = false; // the upload form (719): the body is length bytes of data
        std::string body;
    };
    // Builds the request of a command; NETSDK_ERR_FAILED for an unknown number or
    // missing data. Every value inside the data XML is escaped.
    static int BuildCommand(int cmd, const void *data, const char *name, int id, int length,
                            const std::string &authId, Request &request);
    // "POST <path> HTTP/1.1" with its headers; Content-Length is the body's size.
    static std::string PostHeader(const std::string &pathAndQuery, const std::string &host, uint16_t port,
                                  size_t bodySize);

    static constexpr int kCommandAnswerSize = 2048;
    static constexpr unsigned kDownloadHeaderSize = 1024;
};

} // namespace NETSDK
