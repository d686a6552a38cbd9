/*
 * Searches a fixed table of user entries and builds the XML that adds or modifies an account. An
 * entry counts as used when its name's first byte is not zero, and its index serves as the id.
 * Both builders escape the name, encipher the passwords and pass the attributes to one wrapper.
 */
#include "device_tools/pages/system/accountrequest.h"

#include "device_protocol/xmlwriter.h"

#include "core_base/strcipher.h"

#include <cstring>
#include <string>

namespace AccountRequest {

namespace {

constexpr int kPasswordBytes = int(sizeof(NSD_USER_S::password));

std::string Escaped(const QByteArray &text)
{
    return NETSDK::CXmlWriter::Escape(text.toStdString());
}

// The password's first 16 bytes enciphered as lower-case hex.
std::string Enciphered(const QString &password)
{
    std::string hex;
    // The cut counts UTF-8 bytes, so fewer than 16 characters fit when some take several bytes.
    MERZAN::EncryptFieldText(password.toUtf8().left(kPasswordBytes).toStdString(), &hex);
    return hex;
}

QByteArray Wrapped(const std::string &attributes)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<user ";
    xml += attributes;
    xml += " used='1'/>\n</root>\n";
    return QByteArray::fromStdString(xml);
}

} // namespace

QByteArray NameOf(const NSD_USER_S &user)
{
    // A name may fill the whole field and then has no terminating zero, hence the bounded length.
    return QByteArray(user.name, int(strnlen(user.name, sizeof(user.name))));
}

int FreeId(const NSD_USER_CFG_S &users)
{
    for (int id = 0; id < NETSDK::CParamUser::kMaxUsers; ++id) {
        if (users.user[id].name[0] == '\0')
            return id;
    }
    return -1;
}

bool HasName(const NSD_USER_CFG_S &users, const QByteArray &name)
{
    for (const NSD_USER_S &user : users.user) {
        // Unused entries are skipped, so an empty name matches nothing.
        if (user.name[0] != '\0' && NameOf(user) == name)
            return true;
    }
    return false;
}

QByteArray AddXml(int id, const QByteArray &name, const QString &password, int groupid)
{
    return Wrapped("id='" + std::to_string(unsigned(id)) + "' username='" + Escaped(name) + "' password='"
                   + Enciphered(password) + "' groupid='" + std::to_string(unsigned(groupid)) + "'");
}

QByteArray ModifyXml(const QByteArray &name, const QString &oldPassword, const QString &newPassword,
                     int groupid)
{
    return Wrapped("username='" + Escaped(name) + "' oldpwd='" + Enciphered(oldPassword) + "' newpwd='"
                   + Enciphered(newPassword) + "' groupid='" + std::to_string(unsigned(groupid)) + "'");
}

} // namespace AccountRequest
