/*
 * Moves the custom ONVIF identity texts between the attributes of one element and fixed-width
 * record fields. Reading takes four texts, while writing sends at most three, because the firmware
 * text is not part of a request. Neither direction treats a missing element or an empty text as an
 * error.
 */
#include "device_protocol/paramonvifex.h"

namespace NETSDK {

int CParamOnvifEx::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ONVIF_EX_CFG_S *>(record);
    const MERZAN::CHXmlElement *onvif = doc->SelectNode("root/onvif");
    auto attr = [onvif](const char *name) { return MERZAN::CHXml::GetAttribute(onvif, name); };

    CopyText(rec->manufacturer, sizeof(rec->manufacturer), attr("manufacturer"));
    CopyText(rec->hardware_name, sizeof(rec->hardware_name), attr("hardware_name"));
    CopyText(rec->firmware, sizeof(rec->firmware), attr("firmware"));
    CopyText(rec->hardware_id, sizeof(rec->hardware_id), attr("hardware_id"));
    return 0;
}

int CParamOnvifEx::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ONVIF_EX_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk).Open("onvif");
    const struct
    {
        const char *name;
        const char *text;
    } texts[] = {
        { "manufacturer", rec->manufacturer },
        { "hardware_name", rec->hardware_name },
        { "hardware_id", rec->hardware_id },
    };
    for (const auto &t : texts) {
        // With hardware_name empty and the other two filled, the request carries just manufacturer
        // and hardware_id. The width of manufacturer serves for the three fields because each is
        // 32 bytes; giving one another size needs a width per entry.
        if (t.text[0] != '\0')
            w.Attr(t.name, t.text, sizeof(rec->manufacturer));
    }
    w.Raw(" />\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
