#pragma once

#include "tools/simcam/simfixture.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class TiXmlElement;

// The parameters of one camera: one XML document per fixture, answered to reads of its get keys
// and changed by writes to its set keys.
class SimParamStore
{
public:
    // Starts over from the fixtures. Every ${NAME} in a fixture becomes the XML-escaped value of
    // vars[NAME]; bodies replaces whole documents by get key (adding keys no fixture has).
    void reset(const QList<SimFixture> &fixtures, const QMap<QString, QString> &vars,
               const QMap<QString, QByteArray> &bodies = {});
    // Gives every channel its own records: each element of the fixtures' roots named in counts,
    // when only channel 0 has it, is copied for the channels 1 to count - 1 (attribute ch). The
    // copies are part of what a reset puts back; documents given whole (bodies) stay as given.
    void spreadChannels(const QMap<QByteArray, int> &counts);
    // Sets the text of the child element `child` of the root's element `element` whose ch is
    // channel, adding both as needed.
    void setChannelText(const QString &getKey, const char *element, int channel, const char *child,
                        const QString &text);
    // Sets the text of one child element of the document's root, adding the element if needed.
    void setElementText(const QString &getKey, const QString &element, const QString &text);

    // Changes the first child element of that name of the document's root in place, if there is one.
    void editElement(const QString &getKey, const char *element,
                     const std::function<void(TiXmlElement *)> &change);

    // Appends an element, given as its XML text, to the document's root.
    void appendElement(const QString &getKey, const QString &element);
    // Removes every child element of that name of the document's root whose id attribute is id.
    void removeElements(const QString &getKey, const char *element, const QString &id);

    // Replaces the list of one ability in the generic ability document by these values.
    void setAbilityList(const QString &name, const QStringList &values);

    bool hasGet(const QString &key) const;
    bool hasSet(const QString &key) const;
    // The document of a get key; false when no fixture serves it.
    bool read(const QString &key, QByteArray *body) const;
    // The ability answer for the named abilities: the children of the generic ability document
    // named after them (name or name + "list"); false when there is no such document. The elements
    // of each overlay, in order, first replace the document's elements of the same names.
    bool readAbilities(const QStringList &names, QByteArray *body,
                       const QList<QByteArray> &overlays = {}) const;
    // Applies a write; 0, or 532225 when the XML does not parse, 532228 for an unknown key.
    int write(const QString &setKey, const QByteArray &xml);
    // Puts the documents of the fixtures of these kinds back as they were at the start; false when
    // no fixture names one of them.
    bool restoreKinds(const QList<int> &kinds);
    // The get key of the fixture a set key writes to (empty when none).
    QString getKeyOfSet(const QString &setKey) const;

    static const char *abilityKey() { return "/cgi/ability.cgi"; }

private:
    // Changes the document of a get key in place, if there is one.
    void edit(const QString &getKey, const std::function<void(TiXmlElement *root)> &change);

    struct Entry
    {
        SimFixture::Store store = SimFixture::Merge;
        QByteArray document;
        QByteArray initial; // the document at the start
        QList<QByteArray> keep;
        QList<int> kinds;
        bool given = false; // a whole document given by the configuration, kept as it is
    };

    mutable std::mutex mutex_;
    QList<Entry> entries_;
    QMap<QString, int> gets_;
    QMap<QString, int> sets_;
};
