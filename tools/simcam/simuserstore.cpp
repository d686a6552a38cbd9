/*
 * Keeps the camera's user accounts in memory and carries out the commands that change them. reset
 * fills two structures that a single mutex guards: a table indexed by user id, and a map of known
 * passwords by name. apply parses a request, takes the lock and hands over to add, modify or
 * remove, which keep the two in step. Reads build the list document from the table, while login
 * checks use the password map alone, so a listed user without a known password cannot log in.
 */
#include "tools/simcam/simuserstore.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <QCryptographicHash>

#include <tinyxml.h>

namespace {

constexpr int kParamError = 532225;
constexpr int kNoPermission = 532374;
constexpr int kUserExists = 532375;
constexpr int kPasswordChanged = 532376;
constexpr int kPasswordBytes = 16; // what the password field holds

// The attributes of the first <user> under the root, as bytes.
QMap<QByteArray, QByteArray> userAttributes(const QByteArray &xml)
{
    // A parse error, a missing root or a missing user all give an empty map. The commands then
    // fail on their missing attributes, with no separate error path.
    QMap<QByteArray, QByteArray> attributes;
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    const TiXmlElement *user = root ? root->FirstChildElement("user") : nullptr;
    for (const TiXmlAttribute *a = user ? user->FirstAttribute() : nullptr; a; a = a->Next())
        attributes.insert(QByteArray(a->Name()), QByteArray(a->Value()));
    return attributes;
}

// Writes value only on success, so callers keep their default when the text is no number or lies
// outside low to high, both ends included.
bool readInt(const QByteArray &text, int low, int high, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

QByteArray digestOf(const QByteArray &user, const QByteArray &password)
{
    // toHex gives lower-case digits, and acceptsLogin compares bytes, so a digest in upper case
    // does not match.
    return QCryptographicHash::hash(user + ':' + password, QCryptographicHash::Md5).toHex();
}

} // namespace

void SimUserStore::reset(const QByteArray &listDocument, const QByteArray &loginUser,
                         const QByteArray &loginPassword, const QByteArray &fieldKey)
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_ = {};
    passwords_.clear();
    // The login account is known even if the list document does not name it or cannot be parsed.
    passwords_.insert(loginUser, loginPassword);
    fieldKey_ = fieldKey;

    TiXmlDocument doc;
    doc.Parse(listDocument.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    for (const TiXmlElement *e = root ? root->FirstChildElement("user") : nullptr; e;
         e = e->NextSiblingElement("user")) {
        int id = -1;
        // An entry without a usable id is skipped, since the id is its place in the table: 0 to 7
        // are taken, 8 is not. If an id occurs twice, the later name wins.
        if (!e->Attribute("id") || !readInt(e->Attribute("id"), 0, kEntries - 1, &id))
            continue;
        Entry &entry = entries_[size_t(id)];
        entry.present = true;
        entry.name = e->Attribute("name") ? QByteArray(e->Attribute("name")) : QByteArray();
        if (e->Attribute("groupid"))
            readInt(e->Attribute("groupid"), 0, INT_MAX, &entry.groupid);
        if (e->Attribute("used"))
            readInt(e->Attribute("used"), 0, 1, &entry.used);
    }
}

QByteArray SimUserStore::listDocument() const
{
    TiXmlDocument doc;
    // LinkEndChild hands the node over to the document or its parent element, which deletes it;
    // nothing here may delete these nodes.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto *root = new TiXmlElement("root");
    doc.LinkEndChild(root);
    {
        // Held only while the table is read; the printing below works on the local document.
        std::lock_guard<std::mutex> lock(mutex_);
        for (int id = 0; id < kEntries; ++id) {
            const Entry &e = entries_[size_t(id)];
            if (!e.present)
                continue;
            auto *user = new TiXmlElement("user");
            user->SetAttribute("id", id);
            user->SetAttribute("name", e.name.constData());
            user->SetAttribute("groupid", e.groupid);
            user->SetAttribute("used", e.used);
            root->LinkEndChild(user);
        }
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return QByteArray(printer.CStr());
}

bool SimUserStore::acceptsLogin(const QByteArray &digest) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = passwords_.begin(); it != passwords_.end(); ++it) {
        if (digestOf(it.key(), it.value()) == digest)
            return true;
    }
    return false;
}

QList<QByteArray> SimUserStore::loginDigests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    QList<QByteArray> digests;
    for (auto it = passwords_.begin(); it != passwords_.end(); ++it)
        digests.append(digestOf(it.key(), it.value()));
    return digests;
}

// The private helpers expect the mutex to be held and do not lock it themselves. It is not
// recursive, so they must not call the public methods.
int SimUserStore::apply(int command, const QByteArray &xml)
{
    const QMap<QByteArray, QByteArray> attributes = userAttributes(xml);
    std::lock_guard<std::mutex> lock(mutex_);
    switch (command) {
    case 733:
        return remove(attributes);
    case 734:
        // Without a field key the request is answered with 0 before its attributes are checked.
        // Delete carries no password and is therefore applied either way.
        return fieldKey_.isEmpty() ? 0 : add(attributes);
    case 735:
        return fieldKey_.isEmpty() ? 0 : modify(attributes);
    default:
        return kParamError;
    }
}

// All checks come before the first write, so a rejected request leaves both structures unchanged.
// Malformed fields are reported ahead of a duplicate name.
int SimUserStore::add(const QMap<QByteArray, QByteArray> &attributes)
{
    int id = -1;
    int group = 0;
    QByteArray password;
    const QByteArray name = attributes.value("username");
    if (!readInt(attributes.value("id"), 0, kEntries - 1, &id) || name.isEmpty()
        || !readInt(attributes.value("groupid"), 0, 2, &group)
        || !decipher(attributes.value("password"), &password))
        return kParamError;
    if (indexOf(name) >= 0)
        return kUserExists;
    Entry &entry = entries_[size_t(id)];
    // An entry that is present but nameless counts as free and may be overwritten. A named one is
    // not replaced: adding a new name at an occupied id 3 gives kParamError.
    if (entry.present && !entry.name.isEmpty())
        return kParamError;
    entry = { true, name, group, 1 };
    passwords_.insert(name, password);
    return 0;
}

// Finds the account by name and replaces its password. Where no password was known, the new one is
// stored as well, and the account can log in from then on.
int SimUserStore::modify(const QMap<QByteArray, QByteArray> &attributes)
{
    const QByteArray name = attributes.value("username");
    const int index = indexOf(name);
    QByteArray oldPassword;
    QByteArray newPassword;
    int group = 0;
    if (index < 0 || !decipher(attributes.value("oldpwd"), &oldPassword)
        || !decipher(attributes.value("newpwd"), &newPassword) || newPassword.isEmpty())
        return kParamError;
    // Validated before anything is stored, so a group outside 0 to 2 rejects the whole request,
    // even for entry 0, whose group is not changed.
    if (attributes.contains("groupid") && !readInt(attributes.value("groupid"), 0, 2, &group))
        return kParamError;
    // The old password must be the one the camera has, where it knows one.
    if (passwords_.contains(name) && passwords_.value(name) != oldPassword)
        return kParamError;
    // The administrator of entry 0 stays one.
    if (index > 0 && attributes.contains("groupid"))
        entries_[size_t(index)].groupid = group;
    passwords_.insert(name, newPassword);
    // Success has a code of its own here, not 0, so a caller must not take every non-zero answer
    // for a failure.
    return kPasswordChanged;
}

int SimUserStore::remove(const QMap<QByteArray, QByteArray> &attributes)
{
    const int index = indexOf(attributes.value("username"));
    if (index < 0)
        return kParamError;
    if (index == 0)
        return kNoPermission;
    // Must come before the entry is cleared, because the name is read from it. Clearing leaves a
    // gap in the table, and the other users keep their ids.
    passwords_.remove(entries_[size_t(index)].name);
    entries_[size_t(index)] = {};
    return 0;
}

int SimUserStore::indexOf(const QByteArray &name) const
{
    for (int id = 0; id < kEntries; ++id) {
        const Entry &e = entries_[size_t(id)];
        // Nameless entries are passed over, so a request without a username finds no account
        // instead of the first blank entry.
        if (e.present && !e.name.isEmpty() && e.name == name)
            return id;
    }
    return -1;
}

bool SimUserStore::decipher(const QByteArray &hex, QByteArray *text) const
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits and pads an odd count, so the sizes are
    // compared: "414" gives 2 bytes, and 4 is not 3. At most 16 bytes, or 32 digits, are accepted.
    if (hex.isEmpty() || bytes.size() * 2 != hex.size() || bytes.size() > kPasswordBytes)
        return false;
    QByteArray clear(bytes.size(), '\0');
    // RC4 changes its key state as it runs, so each call sets up a new one. Both passwords of a
    // modify request thus start at the beginning of the key stream. Encryption and decryption are
    // the same operation.
    RC4_KEY key;
    RC4_set_key(&key, fieldKey_.size(), reinterpret_cast<const unsigned char *>(fieldKey_.constData()));
    RC4(&key, size_t(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
        reinterpret_cast<unsigned char *>(clear.data()));
    // The text ends at the first zero byte, which drops the padding of a password shorter than its
    // field.
    const int end = clear.indexOf('\0');
    *text = end < 0 ? clear : clear.left(end);
    return true;
}
