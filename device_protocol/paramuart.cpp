/*
 * Converts one serial port between its record and the XML, with a single field table serving both
 * directions. Parse goes through the "root/uart" elements and reads those of the requested channel
 * through the table; Build sends the same fields as attributes of one element. A field added to
 * the table is therefore both read and sent.
 */
#include "device_protocol/paramuart.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// In the order a write sends them.
const RecordField kUartFields[] = {
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, dataBits, "databit"),
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, stopBits, "stopbit"),
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, parity, "parity"),
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, flowControl, "flowctrl"),
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, baudRate, "buadrate"),
    NSD_NAMED_TEXT_FIELD(NSD_UART_CFG_S, devName, "devname", TextAlways),
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, gpio, "gpio"),
    NSD_NAMED_NUMBER_FIELD(NSD_UART_CFG_S, usePtz, "useptz"),
};

} // namespace

int CParamUart::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    NodeList list(doc, "root/uart");
    bool found = false;
    // The loop does not stop at a match, so a later element of the same channel is read over an
    // earlier one. The comparison is unsigned: channel -1 becomes 4294967295 and does not match an
    // element without "ch".
    for (int i = 0; i < list.Count(); ++i) {
        const MERZAN::CHXmlElement *e = list.Item(i);
        // A port without "ch" is channel 0.
        if (ToUInt(MERZAN::CHXml::GetAttribute(e, "ch"), 0) == static_cast<uint32_t>(channel)) {
            CRecordFields::Read(e, record, kUartFields);
            found = true;
        }
    }
    return Found(found);
}

int CParamUart::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("uart").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, record, kUartFields);
    // Ends the start tag begun by Open, so every attribute has to be written before this.
    w.Raw("/>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
