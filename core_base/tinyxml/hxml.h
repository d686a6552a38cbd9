#pragma once

#include "core_base/hxmlimpl.h"

#include <string>
#include <vector>

namespace MERZAN {

// Node pointers in the order they were added. Owns the array, never the nodes.
class CHXmlNodeList
{
public:
    CHXmlNodeList() = default;
    virtual ~CHXmlNodeList() = default;

    void Add(CHXmlNode *node) { m_nodes.push_back(node); }
    // Null when index is not below the count.
    CHXmlNode *Item(unsigned index) const { return index < m_nodes.size() ? m_nodes[index] : nullptr; }
    int Count() const { return static_cast<int>(m_nodes.size()); }
    void Clear() { m_nodes.clear(); }

private:
    std::vector<CHXmlNode *> m_nodes;
};

// Element paths: names joined by "/". "/a/b" starts at the context's document, "a/b" at the
// context node itself; each name selects the child elements of that exact name. Any other
// form (axes, predicates, wildcards, functions, attributes, empty steps) selects nothing.
// Appends the matches in document order and returns how many were appended.
int EvaluatePath(CHXmlNode *context, const char *path, std::vector<CHXmlNode *> *out);

// Appends the nodes that path selects from node (every child when path is null).
// False when the path selects nothing.
bool SelectNodes(CHXmlNode *node, CHXmlNodeList *out, const char *path);
// As SelectNodes, appending only nodes whose value is name; true when the path selected
// anything, even when no node had that name.
bool SelectNodesNamed(CHXmlNode *node, CHXmlNodeList *out, const char *name, const char *path);
// Children of every kind.
int ChildCount(const CHXmlNode *node);
// Empties the tree and the error state of a document; its name stays.
void ResetDocument(CHXmlDocument *doc);

// A parsed XML document with look-ups by element path. Pointers and lists taken from it stay
// valid until it is parsed, loaded or cleared again, or destroyed.
class CHXml
{
public:
    // Documents nested deeper than this are refused by Parse and LoadFile.
    static constexpr int kMaxNesting = 256;

    CHXml() = default;
    virtual ~CHXml() = default;
    CHXml(const CHXml &) = delete;
    CHXml &operator=(const CHXml &) = delete;

    // The option byte is kept for callers and changes nothing.
    bool Parse(const char *text, unsigned char option = 1);
    CHXmlElement *RootElement() const;

    // With a null context, path is taken from the root element as an absolute path.
    CHXmlElement *SelectNode(const char *path, CHXmlElement *context = nullptr, int index = 0) const;
    std::string SelectText(const char *path, CHXmlElement *context = nullptr, int index = 0) const;
    bool SelectTextInto(std::string *out, const char *path, CHXmlElement *context = nullptr,
                        int index = 0) const;
    std::string SelectAttribute(const char *path, const char *name, CHXmlElement *context = nullptr,
                                int index = 0) const;
    // A new list of every match, released with FreeList; null when nothing matches.
    CHXmlNodeList *SelectNodes(const char *path, CHXmlElement *context = nullptr) const;

    static std::string GetText(const CHXmlElement *element);
    static bool GetTextInto(std::string *out, const CHXmlElement *element);
    static std::string GetAttribute(const CHXmlElement *element, const char *name);
    // The node's value; the document's own name for null.
    std::string GetName(const CHXmlNode *node) const;
    static CHXmlElement *GetParentElement(CHXmlNode *node);

    static int ListCount(const CHXmlNodeList *list);
    static CHXmlElement *ListItem(const CHXmlNodeList *list, int index);
    static void FreeList(CHXmlNodeList *list);

    bool LoadFile(const char *path, unsigned char option = 1);
    bool SaveFile() const;
    bool SaveFileAs(const char *path) const;
    void Clear();

    const CHXmlDocument &Document() const { return m_doc; }

private:
    bool ParseNormalized(const std::string &buffer);
    int Collect(const char *path, CHXmlElement *context, std::vector<CHXmlNode *> *out) const;

    CHXmlDocument m_doc;
    std::string m_path;
};

} // namespace MERZAN
