/*
 * Reads the result of the e-mail test from an answer; without the attribute the record keeps its
 * earlier status and the call still returns 0.
 */
#include "device_protocol/paramsmtptest.h"

namespace NETSDK {

int CParamSmtpTest::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_SMTP_TEST_S *>(record);
    rec->status = UIntOr(doc->SelectAttribute("root/smtptest", "status"), rec->status);
    return 0;
}

} // namespace NETSDK
