/*
 * Reads the camera's accounts into a list, and writes a password change for a single account. The
 * two directions take different records behind the same void pointer, so a caller can't hand the
 * result of Parse to Build as it is, but picks one entry of it.
 */
#include "device_protocol/paramuser.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

int CParamUser::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_USER_CFG_S *>(record);
    for (const auto &[index, e] : CRecordFields::IndexedElements(doc, "root/user", kMaxUsers, "id")) {
        NSD_USER_S &user = rec->user[index];
        SetText(user.name, sizeof(user.name), MERZAN::CHXml::GetAttribute(e, "name"));
        user.groupid = UIntOr(MERZAN::CHXml::GetAttribute(e, "groupid"), user.groupid);
        user.used = UIntOr(MERZAN::CHXml::GetAttribute(e, "used"), user.used);
    }
    return 0;
}

int CParamUser::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    // The cast is not checked: given a whole NSD_USER_CFG_S, this would take its first entry,
    // user[0].
    const auto *rec = static_cast<const NSD_USER_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The widths bound the texts: a new password of 16 characters fills its field and has no
    // closing zero.
    w.Open("user")
        .Attr("username", rec->name, sizeof(rec->name))
        .AttrPassword("oldpwd", rec->currentPassword, sizeof(rec->currentPassword))
        .AttrPassword("newpwd", rec->password, sizeof(rec->password))
        .Attr("groupid", "0")
        .Attr("used", "1")
        .Raw(" />\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
