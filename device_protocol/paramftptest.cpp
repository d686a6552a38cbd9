/*
 * Takes the status number of the FTP test from the answer, keeping the record's number as the
 * fallback.
 */
#include "device_protocol/paramftptest.h"

namespace NETSDK {

int CParamFtpTest::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_FTP_TEST_S *>(record);
    rec->status = UIntOr(doc->SelectAttribute("root/ftptest", "status"), rec->status);
    return 0;
}

} // namespace NETSDK
