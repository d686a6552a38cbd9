#pragma once

#include "device_protocol/netbase.h"

#include <QString>

#include <functional>
#include <string>

struct NSD_ABILITY_REQUEST;

namespace NETSDK {

// Parameter session (object kind 1): reads, writes and checks a camera's settings
// one parameter kind at a time (see paramkindtable.h), asks for abilities and
// saves settings as export files. Every operation blocks the calling thread until
// the camera has answered or a time-out has passed, and holds the request lock
// for its whole exchange. A converter is made per request and deleted before the
// operation returns.
class CParamObj final : public CNetBase
{
public:
    CParamObj();
    ~CParamObj() override;

    // 0, NSD_CODE_NO_SUCH_OPTION, a converter's failure or a NETSDK_ERR_ code.
    int GetParam(int kind, void *record, int channel, int sub);
    // The camera's code from "root/code" (0 = applied), or a NETSDK_ERR_ code.
    // *notSent (when given) tells why no request went out: NSD_NOT_SENT_*, NSD_SENT otherwise.
    int SetParam(int kind, const void *record, int channel, int sub, int *notSent = nullptr);
    // Only kind 2 (the time record): the camera's code; *describe receives its verdict.
    int CheckParam(int kind, const void *record, int channel, int sub, int *describe);
    // Fills out (outSize bytes) with the ability blocks of the request; data is an
    // optional query text sent in place of the current time.
    int GetAbility(const NSD_ABILITY_REQUEST *request, void *out, int outSize, const char *data);
    // Fetches the listed kinds over one connection (until count entries or an entry
    // -1) and writes their export files; 0 or the failure that ended the export. An
    // answer with a code other than 0 ends it with that code (NSD_CODE_NO_SUCH_OPTION for a
    // kind the camera lacks), one without settings with NETSDK_ERR_NO_RECORD; neither is
    // written. An answer that is no XML skips its kind.
    int ExportParam(const int *kinds, int count, int reserved1, int reserved2);

    // "<setPath>&auth=<id>&data=<percent-encoded xml>". A request whose text
    // would exceed kRequestLimit is refused before anything is sent.
    static std::string WritePath(const char *setPath, const std::string &authId, const std::string &xml);

    // Where the export files go: "<per-user folder>/devConfigFile"; read at each call.
    static QString ExportFolder();

    // Largest answers taken: reads, abilities and exports; writes and checks.
    static constexpr int kAnswerBuffer = 24576;
    static constexpr int kWriteAnswerBuffer = 2048;
    static constexpr int kReadPathBuffer = 1024;

private:
    // Called with each parsed answer body; its result ends the read.
    using AnswerHandler = std::function<int(MERZAN::CHXml &doc, const std::string &body)>;

    // Connects, sends the GET of pathAndQuery, reads the whole answer (at most
    // capacity bytes) within one deadline, closes; the parsed answer goes to onAnswer. A connection
    // that cannot be made sets *notConnected.
    int Exchange(const std::string &pathAndQuery, size_t capacity, const AnswerHandler &onAnswer,
                 bool *notConnected = nullptr);
    // Reads one whole answer on the open request channel and parses its body;
    // *unparsed is set when the body is no XML.
    int ReadAnswer(const QDeadlineTimer &deadline, size_t capacity, const AnswerHandler &onAnswer,
                   bool *unparsed);
    // Writes the export file of one kind from its parsed answer; 0, the answer's code, or a failure.
    int WriteExportFile(int kind, const char *file, MERZAN::CHXml &doc, const std::string &body);
};

} // namespace NETSDK
