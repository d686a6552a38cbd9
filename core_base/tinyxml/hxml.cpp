/*
 * Loads XML from memory or a file into one document and finds nodes by simple slash-separated
 * paths. Both loaders reset the document, normalise the text and check its nesting before the
 * parser runs. Lookups in CHXml go through Collect to SelectSteps, which walks down level by
 * level, and SelectNode picks one match by index for the text and attribute getters. Found nodes
 * belong to the document, so a later Parse, LoadFile or Clear makes earlier results invalid.
 */
#include "core_base/tinyxml/hxml.h"

#include "core_base/tinyxml/hxmltext.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace MERZAN {

namespace {

// Bytes from 0x80 up are accepted so that UTF-8 names work, and the range test keeps them away
// from isalpha.
bool IsStepStart(unsigned char c)
{
    return (c < 0x80 && std::isalpha(c)) || c == '_' || c >= 0x80;
}

bool IsStepChar(unsigned char c)
{
    return IsStepStart(c) || (c < 0x80 && std::isdigit(c)) || c == '-' || c == '.' || c == ':';
}

// Splits "a/b/c" into its names; false for an empty path, an empty step or a step that is
// not a plain element name.
bool SplitSteps(const char *steps, std::vector<std::pair<const char *, size_t>> *out)
{
    const char *p = steps;
    for (;;) {
        const char *start = p;
        // Tested at the start of each step, which catches an empty path, "a//b" and a trailing
        // slash as in "a/".
        if (!IsStepStart(static_cast<unsigned char>(*p)))
            return false;
        while (*p && *p != '/') {
            if (!IsStepChar(static_cast<unsigned char>(*p)))
                return false;
            ++p;
        }
        // Stored as pointer and length into steps, without a copy, so the pairs are valid while
        // that text lives.
        out->emplace_back(start, static_cast<size_t>(p - start));
        if (!*p)
            return true;
        ++p;
    }
}

// Child elements named by each step in turn, starting from start.
int SelectSteps(CHXmlNode *start, const char *steps, std::vector<CHXmlNode *> *out)
{
    std::vector<std::pair<const char *, size_t>> names;
    // The whole path is checked before the search, so a malformed one finds nothing rather than
    // matching its first steps.
    if (!start || !SplitSteps(steps, &names))
        return 0;
    // current holds the matches of the steps so far. With two a elements holding two b each, "a/b"
    // takes it from one node to two to four, in document order.
    std::vector<CHXmlNode *> current { start };
    std::vector<CHXmlNode *> next;
    for (const auto &name : names) {
        next.clear();
        for (CHXmlNode *node : current) {
            for (CHXmlElement *child = node->FirstChildElement(); child;
                 child = child->NextSiblingElement()) {
                const std::string &value = child->ValueStr();
                // Lengths are compared first because the step is not zero-terminated and "item"
                // must not match "items".
                if (value.size() == name.second && std::memcmp(value.data(), name.first, name.second) == 0)
                    next.push_back(child);
            }
        }
        current.swap(next);
        if (current.empty())
            return 0;
    }
    out->insert(out->end(), current.begin(), current.end());
    return static_cast<int>(current.size());
}

} // namespace

int EvaluatePath(CHXmlNode *context, const char *path, std::vector<CHXmlNode *> *out)
{
    if (!context || !path || !out)
        return 0;
    // A leading slash starts at the document, so the first step names the root element; otherwise
    // it names a child of context.
    if (*path == '/')
        return SelectSteps(context->GetDocument(), path + 1, out);
    return SelectSteps(context, path, out);
}

bool SelectNodes(CHXmlNode *node, CHXmlNodeList *out, const char *path)
{
    if (!node || !out)
        return false;
    // Without a path, child nodes of every kind are added and the result is true even if there are
    // none.
    if (!path) {
        for (CHXmlNode *child = node->FirstChild(); child; child = child->NextSibling())
            out->Add(child);
        return true;
    }
    std::vector<CHXmlNode *> found;
    EvaluatePath(node, path, &found);
    for (CHXmlNode *match : found)
        out->Add(match);
    return !found.empty();
}

bool SelectNodesNamed(CHXmlNode *node, CHXmlNodeList *out, const char *name, const char *path)
{
    if (!node || !out)
        return false;
    std::vector<CHXmlNode *> found;
    if (path) {
        EvaluatePath(node, path, &found);
    } else {
        for (CHXmlNode *child = node->FirstChild(); child; child = child->NextSibling())
            found.push_back(child);
    }
    for (CHXmlNode *match : found) {
        // The filter runs after the search, and the result reflects the candidates before it: true
        // can come with nothing added. A null name adds nothing.
        if (name && match->ValueStr() == name)
            out->Add(match);
    }
    return !found.empty();
}

int ChildCount(const CHXmlNode *node)
{
    int count = 0;
    for (const CHXmlNode *child = node ? node->FirstChild() : nullptr; child; child = child->NextSibling())
        ++count;
    return count;
}

void ResetDocument(CHXmlDocument *doc)
{
    if (!doc)
        return;
    // Assigning a fresh document frees the tree and clears the error and byte-order-mark state.
    const std::string name = doc->ValueStr();
    *doc = CHXmlDocument();
    // The value doubles as the file name for SaveFile, so it is put back.
    doc->SetValue(name);
}

bool CHXml::Parse(const char *text, unsigned char /*option*/)
{
    // Done before text is looked at, so a failure does not leave the previous tree behind. text
    // must not point into that tree.
    ResetDocument(&m_doc);
    if (!text || !*text) {
        m_doc.SetError(CHXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    return ParseNormalized(NormalizeXmlText(text));
}

bool CHXml::ParseNormalized(const std::string &buffer)
{
    // Text nested too deeply is refused before the parser sees it, so the error has to be set by
    // hand.
    if (XmlNestingExceeds(buffer.c_str(), kMaxNesting)) {
        m_doc.SetError(CHXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    m_doc.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return !m_doc.Error();
}

CHXmlElement *CHXml::RootElement() const
{
    return const_cast<CHXmlDocument &>(m_doc).FirstChildElement();
}

int CHXml::Collect(const char *path, CHXmlElement *context, std::vector<CHXmlNode *> *out) const
{
    if (!path)
        return 0;
    if (context)
        return EvaluatePath(context, path, out);
    // Without a context the path is absolute, and only a document with a root element has matches.
    if (!RootElement())
        return 0;
    // Here "/root/a" and "root/a" mean the same.
    return SelectSteps(const_cast<CHXmlDocument *>(&m_doc), *path == '/' ? path + 1 : path, out);
}

CHXmlElement *CHXml::SelectNode(const char *path, CHXmlElement *context, int index) const
{
    std::vector<CHXmlNode *> found;
    Collect(path, context, &found);
    // index counts from 0. Collect leaves found empty on failure, so this test also covers a bad
    // path.
    if (index < 0 || static_cast<size_t>(index) >= found.size())
        return nullptr;
    return found[static_cast<size_t>(index)]->ToElement();
}

std::string CHXml::SelectText(const char *path, CHXmlElement *context, int index) const
{
    // A missing node passes on as null and becomes an empty string, the same as an element without
    // text.
    return GetText(SelectNode(path, context, index));
}

bool CHXml::SelectTextInto(std::string *out, const char *path, CHXmlElement *context, int index) const
{
    return GetTextInto(out, SelectNode(path, context, index));
}

std::string CHXml::SelectAttribute(const char *path, const char *name, CHXmlElement *context, int index) const
{
    return GetAttribute(SelectNode(path, context, index), name);
}

CHXmlNodeList *CHXml::SelectNodes(const char *path, CHXmlElement *context) const
{
    std::vector<CHXmlNode *> found;
    if (Collect(path, context, &found) == 0)
        return nullptr;
    // The caller owns the list and releases it through FreeList. No match gives null, which
    // FreeList and ListCount accept.
    auto *list = new CHXmlNodeList;
    for (CHXmlNode *node : found)
        list->Add(node);
    return list;
}

std::string CHXml::GetText(const CHXmlElement *element)
{
    const char *text = element ? element->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

// Empties out when there is no text, so an old value does not survive a failed lookup.
bool CHXml::GetTextInto(std::string *out, const CHXmlElement *element)
{
    std::string text = GetText(element);
    // Read before the move, which leaves text with unspecified content.
    const bool hasText = !text.empty();
    if (out)
        *out = std::move(text);
    return hasText;
}

std::string CHXml::GetAttribute(const CHXmlElement *element, const char *name)
{
    const char *value = element && name ? element->Attribute(name) : nullptr;
    return value ? std::string(value) : std::string();
}

std::string CHXml::GetName(const CHXmlNode *node) const
{
    return node ? node->ValueStr() : m_doc.ValueStr();
}

CHXmlElement *CHXml::GetParentElement(CHXmlNode *node)
{
    CHXmlNode *parent = node ? node->Parent() : nullptr;
    // Null for a parent that is not an element, such as the document above the root.
    return parent ? parent->ToElement() : nullptr;
}

int CHXml::ListCount(const CHXmlNodeList *list)
{
    return list ? list->Count() : 0;
}

CHXmlElement *CHXml::ListItem(const CHXmlNodeList *list, int index)
{
    if (!list || index < 0)
        return nullptr;
    CHXmlNode *node = list->Item(static_cast<unsigned>(index));
    return node ? node->ToElement() : nullptr;
}

void CHXml::FreeList(CHXmlNodeList *list)
{
    delete list;
}

bool CHXml::LoadFile(const char *path, unsigned char /*option*/)
{
    // Copied first in case path points at m_path or the document's value, which change below.
    const std::string name = path ? path : "";
    ResetDocument(&m_doc);
    m_path = name;
    // Set before opening, so the name is kept even if the load fails.
    m_doc.SetValue(name);
    FILE *file = std::fopen(name.c_str(), "rb");
    if (!file) {
        m_doc.SetError(CHXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        std::printf("CHXmlFOpen(%s) is NULL\n", name.c_str());
        return false;
    }
    std::string content;
    char chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        content.append(chunk, got);
    // fread returns 0 at the end and on an error alike; ferror tells them apart and needs the file
    // still open.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        m_doc.SetError(CHXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    if (content.empty()) {
        m_doc.SetError(CHXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const bool ok = ParseNormalized(NormalizeXmlText(content.c_str()));
    m_path = name;
    return ok;
}

bool CHXml::SaveFile() const
{
    return !m_doc.ValueStr().empty() && m_doc.SaveFile();
}

bool CHXml::SaveFileAs(const char *path) const
{
    return path && *path && m_doc.SaveFile(path);
}

void CHXml::Clear()
{
    // The document's name survives, so SaveFile still has its target.
    ResetDocument(&m_doc);
}

} // namespace MERZAN
