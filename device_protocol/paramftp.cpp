/*
 * Converts the FTP upload server of one channel between XML and a record. Parse uses a field table
 * for the address, user, port and folder and handles the password on its own, since it is
 * enciphered on the wire. Build names each attribute itself, so a new field has to be added in
 * both places.
 */
#include "device_protocol/paramftp.h"

#include "device_protocol/fieldtext.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

int CParamFtp::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_FTP_CFG_S *>(record);
    static const RecordField kFields[] = {
        NSD_TEXT_FIELD(NSD_FTP_CFG_S, url, TextAlways),
        NSD_TEXT_FIELD(NSD_FTP_CFG_S, user, TextAlways),
        NSD_NUMBER_FIELD(NSD_FTP_CFG_S, port),
        NSD_TEXT_FIELD(NSD_FTP_CFG_S, path, TextAlways),
    };
    const auto matches = CRecordFields::ChannelElements(doc, "root/ftp", channel);
    for (MERZAN::CHXmlElement *ftp : matches) {
        CRecordFields::Read(ftp, rec, kFields);
        // The copy runs even when the attribute is empty, unlike in CParamDdns, where an empty
        // password keeps the old one.
        CFieldText::CopyPassword(rec->psw, sizeof(rec->psw), MERZAN::CHXml::GetAttribute(ftp, "psw"));
    }
    // If no element has the channel, the old server settings, password included, are still in the
    // record.
    return Found(!matches.empty());
}

int CParamFtp::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_FTP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("ftp")
        .AttrU("ch", static_cast<uint32_t>(channel))
        .Attr("url", rec->url, sizeof(rec->url))
        .Attr("user", rec->user, sizeof(rec->user))
        .AttrPassword("psw", rec->psw, sizeof(rec->psw))
        .AttrU("port", rec->port)
        .Attr("path", rec->path, sizeof(rec->path))
        .Raw(" >\n</ftp>\n")
        .EndRoot(true);
    return 0;
}

} // namespace NETSDK
