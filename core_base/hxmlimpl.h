#pragma once

// The XML document model is TinyXML; these are its classes under our names.
#include <tinyxml.h>

namespace MERZAN {

using CHXmlBase = TiXmlBase;
using CHXmlNode = TiXmlNode;
using CHXmlDocument = TiXmlDocument;
using CHXmlElement = TiXmlElement;
using CHXmlAttribute = TiXmlAttribute;
using CHXmlText = TiXmlText;
using CHXmlComment = TiXmlComment;
using CHXmlDeclaration = TiXmlDeclaration;
using CHXmlUnknown = TiXmlUnknown;
using CHXmlVisitor = TiXmlVisitor;
using CHXmlPrinter = TiXmlPrinter;

} // namespace MERZAN
