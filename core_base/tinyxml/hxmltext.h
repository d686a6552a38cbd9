#pragma once

#include "core_base/hxmlimpl.h"

#include <string>

namespace MERZAN {

// Copies text up to its terminating zero with CR LF and lone CR turned into LF. A few zero
// bytes follow the copy: the document model's parser may look up to three bytes past the
// terminator of malformed input.
std::string NormalizeXmlText(const char *text);

// The deepest element nesting the document model reaches while it parses text with no
// encoding given (counting the elements it opens before it stops, even on an error).
// The model parses nested elements recursively, so deep input must be refused beforehand.
int XmlNestingDepth(const char *text);

// Deepest element nesting below node, found without recursion.
int XmlElementDepth(const CHXmlNode *node);

// Whether parsing text would nest elements deeper than limit.
bool XmlNestingExceeds(const char *text, int limit);

} // namespace MERZAN
