#include "device_protocol/paramuart.h"

namespace NETSDK {

int CParamUart::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_UART_CFG_S *>(record);
    NodeList list(doc, "root/uart");
    for (int i = 0; i < list.Count(); ++i) {
        const MERZAN::CHXmlElement *e = list.Item(i);
        auto attr = [e](const char *name) { return MERZAN::CHXml::GetAttribute(e, name); };
        if (ToUInt(attr("ch"), 0) != static_cast<uint32_t>(channel))
            continue;
        rec->baudRate = UIntOr(attr("buadrate"), rec->baudRate);
        rec->dataBits = UIntOr(attr("databit"), rec->dataBits);
        rec->stopBits = UIntOr(attr("stopbit"), rec->stopBits);
        rec->parity = UIntOr(attr("parity"), rec->parity);
        rec->flowControl = UIntOr(attr("flowctrl"), rec->flowControl);
        CopyText(rec->devName, sizeof(rec->devName), attr("devname"));
        rec->gpio = UIntOr(attr("gpio"), rec->gpio);
        rec->usePtz = UIntOr(attr("useptz"), rec->usePtz);
    }
    return 0;
}

int CParamUart::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_UART_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("uart")
        .AttrU("ch", static_cast<uint32_t>(channel))
        .AttrU("databit", rec->dataBits)
        .AttrU("stopbit", rec->stopBits)
        .AttrU("parity", rec->parity)
        .AttrU("flowctrl", rec->flowControl)
        .AttrU("buadrate", rec->baudRate)
        .Attr("devname", rec->devName, sizeof(rec->devName))
        .AttrU("gpio", rec->gpio)
        .AttrU("useptz", rec->usePtz)
        .Raw("/>\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
