/*
 * Holds a camera's parameters as XML texts, parsing a text with TinyXML to edit it and printing it
 * back. reset fills entries_, while gets_ and sets_ map request keys to indexes in that list, so
 * several keys can share one document. A write finds its document by set key and follows the
 * fixture's store mode; the setters go through edit by get key. Each entry keeps its starting text
 * for restoreKinds. One mutex guards the list and both maps, so a callback run by edit must not
 * call back into the store.
 */
#include "tools/simcam/simparamstore.h"

#include <tinyxml.h>

#include <cstring>

namespace {

// Attributes that tell elements of one name apart, such as the records of two channels. sameEntry
// ignores differences in other attributes.
const char *const kKeyAttributes[] = { "ch", "id", "stream", "streamid", "profile" };

QByteArray xmlEscaped(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced here to let a value stand in a
    // single-quoted attribute too. This has to come second, or the ampersand it adds would itself
    // be escaped.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")).toUtf8();
}

QByteArray substitute(QByteArray body, const QMap<QString, QString> &vars)
{
    // A placeholder whose name is not in vars stays in the body as written.
    for (auto it = vars.begin(); it != vars.end(); ++it)
        body.replace(QByteArray("${") + it.key().toUtf8() + '}', xmlEscaped(it.value()));
    return body;
}

QByteArray print(const TiXmlDocument &doc)
{
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return QByteArray(printer.CStr());
}

bool parse(const QByteArray &text, TiXmlDocument *doc)
{
    doc->Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
    // A text can parse without error and still hold no element, for example only a comment.
    // Callers use RootElement() unchecked, so that counts as a failure too.
    return !doc->Error() && doc->RootElement();
}

// Same name, and every key attribute of the written element has the same value in the stored one.
bool sameEntry(const TiXmlElement *stored, const TiXmlElement *written)
{
    if (std::strcmp(stored->Value(), written->Value()) != 0)
        return false;
    // The image record's "profile" is its day-night mode, a value like any other.
    const bool image = std::strcmp(written->Value(), "img") == 0;
    for (const char *name : kKeyAttributes) {
        if (image && std::strcmp(name, "profile") == 0)
            continue;
        const char *w = written->Attribute(name);
        const char *s = stored->Attribute(name);
        // Only keys the written element has are compared, so the test is one-sided: a written
        // ch="0" matches a stored ch="0" stream="1", but with the two swapped it fails because
        // stream is missing.
        if (w && (!s || std::strcmp(s, w) != 0))
            return false;
    }
    return true;
}

// Every element of the fragment replaces the root's elements of its name (all of them, once).
void replaceElements(TiXmlElement *root, const QByteArray &fragment)
{
    TiXmlDocument overlay;
    // The added root lets a fragment hold several elements side by side. A fragment that does not
    // parse leaves the document as it was.
    if (!parse("<root>" + fragment + "</root>", &overlay))
        return;
    QList<QByteArray> replaced;
    for (const TiXmlElement *e = overlay.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const QByteArray name(e->Value());
        // The old elements go only when a name first comes up; otherwise the second of two new
        // elements of one name would remove the first.
        if (!replaced.contains(name)) {
            replaced << name;
            while (TiXmlElement *old = root->FirstChildElement(name.constData()))
                root->RemoveChild(old);
        }
        root->InsertEndChild(*e);
    }
}

void setText(TiXmlElement *element, const char *text)
{
    // Only the first text node changes, so child elements stay in place.
    for (TiXmlNode *child = element->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToText()) {
            child->SetValue(text);
            return;
        }
    }
    // LinkEndChild takes ownership of the new node, whereas InsertEndChild, used elsewhere here,
    // stores a copy.
    element->LinkEndChild(new TiXmlText(text));
}

// written, with the children of stored of each kept name that written has none of.
TiXmlElement keepChildren(const TiXmlElement *stored, const TiXmlElement *written,
                          const QList<QByteArray> &keep)
{
    // Starting from a copy of written means that stored attributes, text and children not named in
    // keep are dropped.
    TiXmlElement result(*written);
    for (const QByteArray &name : keep) {
        if (written->FirstChildElement(name.constData()))
            continue;
        for (const TiXmlElement *c = stored->FirstChildElement(name.constData()); c;
             c = c->NextSiblingElement(name.constData()))
            result.InsertEndChild(*c);
    }
    return result;
}

// Merges the children of written into stored. The n-th written element of one name and key
// goes onto the n-th stored element of that name and key, or is appended.
void mergeChildren(TiXmlElement *stored, const TiXmlElement *written, bool deep,
                   const QList<QByteArray> &keep = {})
{
    QList<const TiXmlElement *> done;
    for (const TiXmlElement *w = written->FirstChildElement(); w; w = w->NextSiblingElement()) {
        int occurrence = 0;
        // Testing both ways makes the keys equal, not just compatible, so this counts the earlier
        // written elements with exactly the same name and keys.
        for (const TiXmlElement *earlier : done)
            occurrence += sameEntry(earlier, w) && sameEntry(w, earlier) ? 1 : 0;
        done.append(w);

        TiXmlElement *match = nullptr;
        for (TiXmlElement *s = stored->FirstChildElement(); s; s = s->NextSiblingElement()) {
            // occurrence drops only on a matching element. For the second of two equal written
            // elements it starts at 1, so the first match is passed over and the second is taken;
            // if there is only one match, the element is appended.
            if (sameEntry(s, w) && occurrence-- == 0) {
                match = s;
                break;
            }
        }
        if (!match) {
            stored->InsertEndChild(*w);
        } else if (!deep) {
            // ReplaceChild deletes match and stores a copy of the new element, so match must not
            // be used afterwards.
            stored->ReplaceChild(match, keepChildren(match, w, keep));
        } else {
            // A deep merge only overwrites what was written: stored attributes, text and children
            // that the written element lacks keep their values.
            for (const TiXmlAttribute *a = w->FirstAttribute(); a; a = a->Next())
                match->SetAttribute(a->Name(), a->Value());
            if (w->GetText())
                setText(match, w->GetText());
            // keep is not passed down because only the shallow branch uses it, and deep stays true
            // from here on.
            mergeChildren(match, w, true);
        }
    }
}

} // namespace

void SimParamStore::reset(const QList<SimFixture> &fixtures, const QMap<QString, QString> &vars,
                          const QMap<QString, QByteArray> &bodies)
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    gets_.clear();
    sets_.clear();
    for (const SimFixture &fixture : fixtures) {
        // The index is taken before the append, so it is the position the entry is about to get.
        const int index = entries_.size();
        Entry entry;
        entry.store = fixture.store;
        entry.document = substitute(fixture.body, vars);
        for (const QString &name : fixture.keep)
            entry.keep << name.toUtf8();
        entry.kinds = fixture.kinds;
        entries_.append(entry);
        // A key named by two fixtures ends up with the later one, as insert overwrites the earlier
        // index.
        for (const QString &get : fixture.gets)
            gets_.insert(get, index);
        for (const QString &set : fixture.sets)
            sets_.insert(set, index);
    }
    // Given bodies are stored without substitution. One that takes over a fixture's document
    // leaves its store mode, kinds and set keys in force; one under a new key gets no set key, so
    // write cannot reach it.
    for (auto it = bodies.begin(); it != bodies.end(); ++it) {
        if (gets_.contains(it.key())) {
            entries_[gets_.value(it.key())].document = it.value();
            entries_[gets_.value(it.key())].given = true;
        } else {
            gets_.insert(it.key(), entries_.size());
            Entry entry;
            entry.document = it.value();
            entry.given = true;
            entries_.append(entry);
        }
    }
    // Copied last, so that restoreKinds brings back a given body and not the fixture text it
    // replaced.
    for (Entry &entry : entries_)
        entry.initial = entry.document;
}

bool SimParamStore::restoreKinds(const QList<int> &kinds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bool restored = false;
    for (Entry &entry : entries_) {
        for (int kind : kinds) {
            if (entry.kinds.contains(kind)) {
                entry.document = entry.initial;
                // True means that a fixture names one of the kinds, even if its document had not
                // changed.
                restored = true;
            }
        }
    }
    return restored;
}

// Belongs straight after reset and before any edit or write: it makes the current document the new
// starting text, so earlier changes would become part of what restoreKinds puts back.
void SimParamStore::spreadChannels(const QMap<QByteArray, int> &counts)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry &entry : entries_) {
        TiXmlDocument doc;
        if (entry.given || !parse(entry.document, &doc))
            continue;
        TiXmlElement *root = doc.RootElement();
        bool spread = false;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            const char *name = it.key().constData();
            QList<const TiXmlElement *> first;
            bool othersThere = false;
            for (const TiXmlElement *e = root->FirstChildElement(name); e; e = e->NextSiblingElement(name)) {
                const char *ch = e->Attribute("ch");
                if (ch && std::strcmp(ch, "0") == 0)
                    first << e;
                else
                    othersThere = true;
            }
            // An element with another channel, or with no ch at all, means the fixture already
            // sets out its own records, so this name is left alone. That also makes a second call
            // add nothing to a name already spread.
            if (first.isEmpty() || othersThere)
                continue;
            // With a count of 4 and two elements for channel 0, this appends six copies: both for
            // channel 1, then both for channel 2, then both for channel 3.
            for (int channel = 1; channel < it.value(); ++channel) {
                for (const TiXmlElement *e : first) {
                    TiXmlElement copy(*e);
                    copy.SetAttribute("ch", channel);
                    root->InsertEndChild(copy);
                }
            }
            spread = spread || it.value() > 1;
        }
        if (spread) {
            entry.document = print(doc);
            entry.initial = entry.document;
        }
    }
}

void SimParamStore::setChannelText(const QString &getKey, const char *element, int channel, const char *child,
                                   const QString &text)
{
    edit(getKey, [&](TiXmlElement *root) {
        TiXmlElement *match = nullptr;
        for (TiXmlElement *e = root->FirstChildElement(element); e && !match; e = e->NextSiblingElement(element)) {
            int ch = 0;
            // ch is compared as a number, and an element without a readable one is passed over.
            if (e->QueryIntAttribute("ch", &ch) == TIXML_SUCCESS && ch == channel)
                match = e;
        }
        if (!match) {
            TiXmlElement added(element);
            added.SetAttribute("ch", channel);
            // InsertEndChild stores a copy and returns it; work must go on with that copy, since
            // changes to added would not reach the document.
            match = root->InsertEndChild(added)->ToElement();
        }
        TiXmlElement *leaf = match->FirstChildElement(child);
        if (!leaf)
            leaf = match->InsertEndChild(TiXmlElement(child))->ToElement();
        setText(leaf, text.toUtf8().constData());
    });
}

void SimParamStore::setElementText(const QString &getKey, const QString &element, const QString &text)
{
    edit(getKey, [&](TiXmlElement *root) {
        const QByteArray name = element.toUtf8();
        TiXmlElement *child = root->FirstChildElement(name.constData());
        if (!child)
            child = root->InsertEndChild(TiXmlElement(name.constData()))->ToElement();
        setText(child, text.toUtf8().constData());
    });
}

void SimParamStore::editElement(const QString &getKey, const char *element,
                                const std::function<void(TiXmlElement *)> &change)
{
    edit(getKey, [&](TiXmlElement *root) {
        // Without such an element change is not called. When it is, mutex_ is held, and the
        // pointer is valid only during the call because the parsed document is then discarded.
        if (TiXmlElement *child = root->FirstChildElement(element))
            change(child);
    });
}

void SimParamStore::setAbilityList(const QString &name, const QStringList &values)
{
    edit(QString::fromLatin1(abilityKey()), [&](TiXmlElement *root) {
        // For the name "x" and the values 1 and 2 this builds an xlist element holding two x
        // elements. The name is used as given, without the change of spelling that readAbilities
        // makes.
        const QByteArray item = name.toUtf8();
        const QByteArray listName = item + "list";
        TiXmlElement list(listName.constData());
        for (const QString &value : values) {
            TiXmlElement child(item.constData());
            child.InsertEndChild(TiXmlText(value.toUtf8().constData()));
            list.InsertEndChild(child);
        }
        if (TiXmlElement *old = root->FirstChildElement(listName.constData()))
            root->ReplaceChild(old, list);
        else
            root->InsertEndChild(list);
    });
}

void SimParamStore::appendElement(const QString &getKey, const QString &element)
{
    TiXmlDocument added;
    added.Parse(element.toUtf8().constData());
    // Only the first element of the text is appended. child points into added, which therefore has
    // to outlive the call of edit.
    const TiXmlElement *child = added.RootElement();
    if (!child)
        return;
    edit(getKey, [&](TiXmlElement *root) { root->InsertEndChild(*child); });
}

void SimParamStore::removeElements(const QString &getKey, const char *element, const QString &id)
{
    edit(getKey, [&](TiXmlElement *root) {
        TiXmlElement *child = root->FirstChildElement(element);
        while (child) {
            // Fetched before the removal, because RemoveChild deletes the node and its link to the
            // next one.
            TiXmlElement *next = child->NextSiblingElement(element);
            const char *value = child->Attribute("id");
            if (value && id == QString::fromUtf8(value))
                root->RemoveChild(child);
            child = next;
        }
    });
}

// Shared path of the setters: look up, parse, change and print under one lock, so no other write
// can fall in between. An unknown key or a document that does not parse is silently left alone.
void SimParamStore::edit(const QString &getKey, const std::function<void(TiXmlElement *root)> &change)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!gets_.contains(getKey))
        return;
    Entry &entry = entries_[gets_.value(getKey)];
    TiXmlDocument doc;
    if (!parse(entry.document, &doc))
        return;
    change(doc.RootElement());
    entry.document = print(doc);
}

bool SimParamStore::hasGet(const QString &key) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return gets_.contains(key);
}

bool SimParamStore::hasSet(const QString &key) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sets_.contains(key);
}

bool SimParamStore::read(const QString &key, QByteArray *body) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!gets_.contains(key))
        return false;
    *body = entries_[gets_.value(key)].document;
    return true;
}

bool SimParamStore::readAbilities(const QStringList &names, QByteArray *body,
                                  const QList<QByteArray> &overlays) const
{
    // Everything below works on a copy that read takes under the lock, so neither overlays nor
    // filtering touch the stored document. body is left unset on failure.
    QByteArray all;
    if (!read(QString::fromLatin1(abilityKey()), &all))
        return false;
    TiXmlDocument doc;
    if (!parse(all, &doc))
        return false;
    // Overlays come before the filter, so their elements also appear only when their names are
    // asked for.
    for (const QByteArray &overlay : overlays)
        replaceElements(doc.RootElement(), overlay);
    QStringList wanted;
    for (QString name : names) {
        // The camera answers the quality ability under its own spelling.
        if (name == QLatin1String("quality"))
            name = QStringLiteral("qulity");
        wanted << name << name + QLatin1String("list");
    }
    TiXmlElement *root = doc.RootElement();
    for (TiXmlElement *child = root->FirstChildElement(); child;) {
        TiXmlElement *next = child->NextSiblingElement();
        if (!wanted.contains(QString::fromUtf8(child->Value())))
            root->RemoveChild(child);
        child = next;
    }
    *body = print(doc);
    return true;
}

int SimParamStore::write(const QString &setKey, const QByteArray &xml)
{
    // Parsed before the key is looked up, so malformed XML gives 532225 even for an unknown key.
    TiXmlDocument written;
    if (!parse(xml, &written))
        return 532225;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sets_.contains(setKey))
        return 532228;
    Entry &entry = entries_[sets_.value(setKey)];
    switch (entry.store) {
    case SimFixture::None:
        // The write is accepted with 0 but nothing is stored.
        break;
    case SimFixture::Replace:
        // Stored byte for byte, while the merging modes print the document anew.
        entry.document = xml;
        break;
    case SimFixture::Merge:
    case SimFixture::Element: {
        TiXmlDocument stored;
        // With no usable stored document, such as an empty one, there is nothing to merge into and
        // the written one takes its place.
        if (!parse(entry.document, &stored)) {
            entry.document = xml;
            break;
        }
        // Merge goes deep, value by value; Element swaps whole children of the root, apart from
        // those in keep. The written root's own name and attributes are not used.
        mergeChildren(stored.RootElement(), written.RootElement(), entry.store == SimFixture::Merge,
                      entry.keep);
        entry.document = print(stored);
        break;
    }
    }
    return 0;
}

QString SimParamStore::getKeyOfSet(const QString &setKey) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // No get key has the index -1, so an unknown set key falls through to the empty result. If
    // several get keys share the document, the first in key order is returned.
    const int index = sets_.value(setKey, -1);
    for (auto it = gets_.begin(); it != gets_.end(); ++it) {
        if (it.value() == index)
            return it.key();
    }
    return QString();
}
