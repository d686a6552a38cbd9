// Parses any bytes as a camera answer and makes the look-ups record readers make. The bytes
// after the last zero byte, if any, also serve as a path.
#include "core_base/tinyxml/hxml.h"
#include "core_base/tinyxml/hxmltext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace MERZAN;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t zero = input.rfind('\0');
    const std::string path = zero == std::string::npos ? "root/code" : input.substr(zero + 1);

    CHXml xml;
    xml.Parse(input.c_str(), 1);

    // The nesting scan must never report less than the model really built.
    const std::string buffer = NormalizeXmlText(input.c_str());
    if (XmlElementDepth(&xml.Document()) > XmlNestingDepth(buffer.c_str()))
        std::abort();

    for (const char *p : { "root/code", "/root/code", path.c_str(), "" }) {
        std::string out;
        xml.SelectTextInto(&out, p);
        xml.SelectAttribute(p, "mac");
        xml.SelectNode(p, nullptr, 1);
    }
    CHXml::GetAttribute(xml.RootElement(), "mac");

    CHXmlNodeList *list = xml.SelectNodes(path.c_str());
    for (int i = 0; i < CHXml::ListCount(list); ++i) {
        CHXmlElement *item = CHXml::ListItem(list, i);
        xml.SelectText(path.c_str(), item);
        CHXml::GetText(item);
        xml.GetName(item);
        CHXml::GetParentElement(item);
    }
    CHXml::FreeList(list);

    CHXmlNodeList children;
    if (CHXmlElement *root = xml.RootElement())
        SelectNodes(root, &children, nullptr);

    CHXmlPrinter printer;
    xml.Document().Accept(&printer);
    return 0;
}
