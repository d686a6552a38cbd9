/*
 * Converts the e-mail server settings between the "smtp" element and the record. Parse picks
 * elements by channel and reads them through a field table, with the password handled apart from
 * it, and its result depends on whether an element matched. Build writes the whole record as a
 * single element.
 */
#include "device_protocol/paramsmtp.h"

#include "device_protocol/fieldtext.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

int CParamSmtp::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_SMTP_CFG_S *>(record);
    // psw is left out on purpose: it arrives enciphered and needs CopyPassword, not a plain text
    // copy.
    static const RecordField kFields[] = {
        NSD_TEXT_FIELD(NSD_SMTP_CFG_S, hub, TextAlways),
        NSD_TEXT_FIELD(NSD_SMTP_CFG_S, addr, TextAlways),
        NSD_TEXT_FIELD(NSD_SMTP_CFG_S, user, TextAlways),
        NSD_TEXT_FIELD(NSD_SMTP_CFG_S, recipient_addr, TextAlways),
        NSD_NUMBER_FIELD(NSD_SMTP_CFG_S, port),
        NSD_TEXT_FIELD(NSD_SMTP_CFG_S, title, TextAlways),
        NSD_NUMBER_FIELD(NSD_SMTP_CFG_S, enable_ssl),
    };
    const auto matches = CRecordFields::ChannelElements(doc, "root/smtp", channel);
    // Should several elements match, they are read in turn into the same record, so a later one
    // overwrites what an earlier one set.
    for (MERZAN::CHXmlElement *smtp : matches) {
        CRecordFields::Read(smtp, rec, kFields);
        CFieldText::CopyPassword(rec->psw, sizeof(rec->psw), MERZAN::CHXml::GetAttribute(smtp, "psw"));
    }
    return Found(!matches.empty());
}

int CParamSmtp::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_SMTP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // psw must go through AttrPassword, the counterpart of CopyPassword in Parse; Attr would put
    // the clear text on the wire.
    w.Open("smtp")
        .AttrU("ch", 0)
        .Attr("hub", rec->hub, sizeof(rec->hub))
        .Attr("addr", rec->addr, sizeof(rec->addr))
        .Attr("user", rec->user, sizeof(rec->user))
        .AttrPassword("psw", rec->psw, sizeof(rec->psw))
        .Attr("recipient_addr", rec->recipient_addr, sizeof(rec->recipient_addr))
        .AttrU("port", rec->port)
        .Attr("title", rec->title, sizeof(rec->title))
        .AttrU("enable_ssl", rec->enable_ssl)
        .Raw(" >\n</smtp>\n")
        .EndRoot(true);
    return 0;
}

} // namespace NETSDK
